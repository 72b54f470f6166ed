#include "shapes/hmi/gvhmiboxtext.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A widget's value, title and unit, and the last values it showed.
const int kKept = 16;
// The texts only seen so far, by their hash: one shown again within so
// many texts of this widget (its last paint or two) is laid out, one that
// comes back later passes for a new one.
const int kSeen = 8;
const quint64 kRecent = 4;

// The flags whose drawing is placed here; any other goes to drawText.
const int kPlaced = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop
    | Qt::AlignBottom | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextIncludeTrailingSpaces
    | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

// The width of a line laid out without wrapping.
const qreal kLineWidth = 0x01000000;

// A coordinate as the text engine keeps it: 1/64 units, cut toward zero.
qreal fixed(qreal v)
{
    return int(v * 64) / 64.0;
}

// Left and right trade places in a right-to-left text unless absolute;
// no horizontal flag is left.
int visualFlags(Qt::LayoutDirection direction, int flags)
{
    if (!(flags & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    if (!(flags & Qt::AlignAbsolute) && (flags & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            flags ^= Qt::AlignLeft | Qt::AlignRight;
        flags |= Qt::AlignAbsolute;
    }
    return flags;
}

// Whether glyphs drawn here land where drawText lands them: a raster
// painter moved by whole device pixels only.
bool placeable(QPainter* p, int flags)
{
    if (!p || !p->isActive() || !p->device() || !p->paintEngine() || (flags & ~kPlaced))
        return false;
    if (p->paintEngine()->type() != QPaintEngine::Raster || p->device()->devicePixelRatioF() != 1.0
        || p->pen().style() == Qt::NoPen)
        return false;
    const QTransform t = p->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// One line of plain characters without white space at its ends.
bool plainText(const QString& text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace

struct GVHmiBoxText::Kept
{
    struct Line
    {
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpiX = 0;
        int dpiY = 0;
        bool placed = false; // false: drawText draws it
        QList<QGlyphRun> runs; // placed on the line's top-left at (0, 0)
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0;
        qreal width = 0;
    };
    // Side by side: the hash of each line's text, looked through first,
    // when it was used last, and the line.
    QVector<uint> hashes;
    QVector<quint64> stamps;
    QVector<Line> lines;
    // The hashes of the texts only seen, and when (0: a free place).
    uint seen[kSeen] = {};
    quint64 seenAt[kSeen] = {};
    quint64 clock = 0;

    // The line of the text, laid out now if it was seen a moment ago;
    // null while it is only seen.
    Line* lineOf(const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpiX, int dpiY)
    {
        ++clock;
        const uint hash = qHash(text);
        const uint* h = hashes.constData();
        for (int i = 0; i < hashes.size(); ++i) {
            if (h[i] != hash)
                continue;
            Line& l = lines[i];
            if (l.direction == direction && l.dpiX == dpiX && l.dpiY == dpiY && l.text == text && l.font == font) {
                stamps[i] = clock;
                return &l;
            }
        }
        // Another text of the same hash seen passes for this one: it is
        // only laid out a paint early.
        int oldest = 0;
        for (int i = 0; i < kSeen; ++i) {
            if (seen[i] == hash && seenAt[i] != 0) {
                if (clock - seenAt[i] > kRecent) {
                    seenAt[i] = clock;
                    return nullptr;
                }
                seenAt[i] = 0;
                return &add(hash, text, font, direction, dpiX, dpiY);
            }
            if (seenAt[i] < seenAt[oldest])
                oldest = i;
        }
        seen[oldest] = hash;
        seenAt[oldest] = clock;
        return nullptr;
    }

    // A new line for the text, laid out, in place of the one unused longest.
    Line& add(uint hash, const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpiX, int dpiY)
    {
        int at = lines.size();
        if (at < kKept) {
            lines.append(Line());
            hashes.append(hash);
            stamps.append(clock);
        } else {
            at = int(std::min_element(stamps.constBegin(), stamps.constEnd()) - stamps.constBegin());
            lines[at] = Line();
            hashes[at] = hash;
            stamps[at] = clock;
        }
        Line& l = lines[at];
        l.text = text;
        l.font = font;
        l.direction = direction;
        l.dpiX = dpiX;
        l.dpiY = dpiY;
        l.placed = layOut(l);
        if (!l.placed)
            l.runs.clear();
        return l;
    }

    static bool layOut(Line& l);
};

// Lays the text out as one line of unbounded width; false where drawText
// may draw it otherwise: more than one line, decorations, or runs of
// glyphs whose order of drawing could show.
bool GVHmiBoxText::Kept::layOut(Line& l)
{
    if (l.font.underline() || l.font.overline() || l.font.strikeOut())
        return false;
    QTextLayout layout(l.text, l.font);
    QTextOption option;
    option.setTextDirection(l.direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return false;
    }
    line.setLineWidth(kLineWidth);
    line.setPosition(QPointF(0, 0));
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (more || line.textStart() != 0 || line.textLength() != l.text.size())
        return false;
    l.runs = line.glyphRuns();
    if (l.runs.isEmpty())
        return false;
    for (int i = 0; i < l.runs.size(); ++i) {
        if (l.runs[i].overline() || l.runs[i].underline() || l.runs[i].strikeOut())
            return false;
        for (int j = 0; j < i; ++j)
            if (l.runs[i].boundingRect().intersects(l.runs[j].boundingRect()))
                return false;
    }
    l.ascent = line.ascent();
    l.descent = line.descent();
    l.advance = line.horizontalAdvance();
    l.width = std::max<qreal>(0, line.naturalTextWidth());
    return true;
}

GVHmiBoxText::GVHmiBoxText() = default;

GVHmiBoxText::~GVHmiBoxText() = default;

void GVHmiBoxText::Clear()
{
    m_kept.reset();
}

void GVHmiBoxText::Draw(QPainter* p, const QRectF& box, int flags, const QString& text)
{
    // Coordinates the text engine can hold in its 1/64 units.
    const auto held = [](qreal v) { return std::isfinite(v) && std::fabs(v) < 1e6; };
    if (!placeable(p, flags) || !plainText(text) || !held(box.x()) || !held(box.y()) || !held(box.width())
        || !held(box.height())) {
        if (p)
            p->drawText(box, flags, text);
        return;
    }
    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight
        : (flags & Qt::TextForceRightToLeft)                                  ? Qt::RightToLeft
                                                                              : p->layoutDirection();
    if (!m_kept)
        m_kept.reset(new Kept);
    const Kept::Line* l = m_kept->lineOf(text, p->font(), direction, p->device()->logicalDpiX(),
                                         p->device()->logicalDpiY());
    // A passing value is not worth laying out: only a text shown again at
    // once is.
    if (!l || !l->placed) {
        p->drawText(box, flags, text);
        return;
    }
    const int align = visualFlags(direction, flags);
    const qreal height = l->ascent + l->descent;
    qreal yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = box.height() - height;
    else if (align & Qt::AlignVCenter)
        yoff = (box.height() - height) / 2;
    qreal xoff = 0;
    if (align & Qt::AlignRight)
        xoff = box.width() - l->width;
    else if (align & Qt::AlignHCenter)
        xoff = (box.width() - l->width) / 2;
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(QRectF(box.x() + xoff, box.y() + yoff, l->width, height));
    // The line itself is placed by its advance.
    xoff = 0;
    if (align & Qt::AlignRight)
        xoff = box.width() - l->advance;
    else if (align & Qt::AlignHCenter)
        xoff = (box.width() - l->advance) / 2;
    const QPointF origin(fixed(box.x() + xoff), fixed(box.y() + yoff));
    if (clip) {
        p->save();
        p->setClipRect(box, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : qAsConst(l->runs))
        p->drawGlyphRun(origin, run);
    if (clip)
        p->restore();
}
