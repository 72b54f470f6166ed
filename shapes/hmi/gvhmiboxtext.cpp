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

// Laid-out lines kept for a thread, and the texts only seen so far: a text
// is laid out when it comes back while still remembered as seen.
const int kLines = 4096;
const int kSeen = 1 << 15;
// Fonts told apart at once; a font beyond them takes the place of another,
// whose lines are no longer found and age out.
const int kFonts = 32;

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

// One table per thread, shared by every widget drawing there: fonts are
// bound to the thread that made them.
struct Lines
{
    struct Line
    {
        QString text;
        quint32 font = 0; // the id of the font in the fonts below
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpiX = 0;
        int dpiY = 0;
        uint hash = 0;
        bool placed = false; // false: drawText draws it
        QList<QGlyphRun> runs; // placed on the line's top-left at (0, 0)
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0;
        qreal width = 0;
        int next = -1; // the next line of the same bucket
        int newer = -1;
        int older = -1;
    };
    struct Font
    {
        QFont font;
        quint32 id = 0;
    };

    QVector<Line> lines;
    QVector<int> buckets = QVector<int>(2 * kLines, -1);
    int newest = -1;
    int oldest = -1;
    QVector<uint> seen = QVector<uint>(kSeen, 0);
    QVector<Font> fonts;
    int lastFont = 0;
    int nextFont = 0; // the place the next new font takes once all are taken
    quint32 fontIds = 0;

    static Lines& ofThread()
    {
        // Left at the thread's end on purpose: the fonts its lines hold
        // must not be let go after the application that made them.
        static thread_local Lines* lines = nullptr;
        if (!lines)
            lines = new Lines;
        return *lines;
    }

    quint32 fontId(const QFont& font)
    {
        const int n = fonts.size();
        for (int k = 0; k < n; ++k) {
            const int i = (lastFont + k) % n;
            if (fonts[i].font == font) {
                lastFont = i;
                return fonts[i].id;
            }
        }
        Font f{ font, ++fontIds };
        if (n < kFonts) {
            fonts.append(f);
            lastFont = n;
        } else {
            fonts[nextFont] = f;
            lastFont = nextFont;
            nextFont = (nextFont + 1) % kFonts;
        }
        return f.id;
    }

    // The line of the text, laid out now if it was seen before; null while
    // it is only seen.
    const Line* lineOf(const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpiX, int dpiY)
    {
        const quint32 id = fontId(font);
        const uint hash = qHash(text, id * 0x9e3779b9u ^ uint(dpiX) << 20 ^ uint(dpiY) << 8 ^ uint(direction));
        for (int i = buckets[int(hash % uint(buckets.size()))]; i >= 0; i = lines[i].next) {
            const Line& l = lines[i];
            if (l.hash == hash && l.font == id && l.direction == direction && l.dpiX == dpiX && l.dpiY == dpiY
                && l.text == text) {
                touch(i);
                return &l;
            }
        }
        // Another text of the same hash seen passes for this one: it is
        // only laid out early.
        uint& s = seen[int(hash % uint(kSeen))];
        if (s != hash) {
            s = hash;
            return nullptr;
        }
        s = 0;
        const int i = add(hash);
        Line& l = lines[i];
        l.text = text;
        l.font = id;
        l.direction = direction;
        l.dpiX = dpiX;
        l.dpiY = dpiY;
        l.placed = layOut(l, font);
        if (!l.placed)
            l.runs.clear();
        return &l;
    }

    void unlink(int i)
    {
        Line& l = lines[i];
        (l.newer >= 0 ? lines[l.newer].older : newest) = l.older;
        (l.older >= 0 ? lines[l.older].newer : oldest) = l.newer;
        l.newer = l.older = -1;
    }

    void pushNewest(int i)
    {
        lines[i].older = newest;
        if (newest >= 0)
            lines[newest].newer = i;
        newest = i;
        if (oldest < 0)
            oldest = i;
    }

    void touch(int i)
    {
        if (i != newest) {
            unlink(i);
            pushNewest(i);
        }
    }

    // A blank line of the hash in its bucket, in place of the one unused
    // longest once the table is full.
    int add(uint hash)
    {
        int i = lines.size();
        if (i < kLines) {
            lines.append(Line());
        } else {
            i = oldest;
            unlink(i);
            int* link = &buckets[int(lines[i].hash % uint(buckets.size()))];
            while (*link != i)
                link = &lines[*link].next;
            *link = lines[i].next;
            lines[i] = Line();
        }
        int& head = buckets[int(hash % uint(buckets.size()))];
        lines[i].hash = hash;
        lines[i].next = head;
        head = i;
        pushNewest(i);
        return i;
    }

    static bool layOut(Line& l, const QFont& font);
};

// Lays the text out as one line of unbounded width; false where drawText
// may draw it otherwise: more than one line, decorations, or runs of
// glyphs whose order of drawing could show.
bool Lines::layOut(Line& l, const QFont& font)
{
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    QTextLayout layout(l.text, font);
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

} // namespace

int GVHmiBoxText::KeptLines()
{
    return Lines::ofThread().lines.size();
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
    const Lines::Line* l = Lines::ofThread().lineOf(text, p->font(), direction, p->device()->logicalDpiX(),
                                                    p->device()->logicalDpiY());
    // A passing value is not worth laying out: only a text shown again is.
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
