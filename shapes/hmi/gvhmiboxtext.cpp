#include "shapes/hmi/gvhmiboxtext.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>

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
    // What a lookup compares comes first, the text kept in place too: a
    // draw reads one place.
    struct Line
    {
        uint hash = 0;
        int next = -1; // the next line of the same bucket
        quint64 font = 0; // the id of the font below; no id is given twice
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int dpiX = 0;
        int dpiY = 0;
        bool placed = false; // false: drawText draws it
        bool used = true; // since the sweep for a place last passed it
        QVarLengthArray<QChar, 12> text;
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0;
        qreal width = 0;
        // The glyphs of each run one after the other, placed on the line's
        // top-left at (0, 0).
        struct Run
        {
            QRawFont font;
            int start = 0;
            int count = 0;
        };
        QVarLengthArray<Run, 1> runs;
        QVarLengthArray<quint32, 8> glyphs;
        QVarLengthArray<QPointF, 8> positions;
    };
    struct Font
    {
        QFont font;
        quint64 id = 0;
    };

    std::deque<Line> lines; // where a line stays put
    QVector<int> buckets = QVector<int>(2 * kLines, -1);
    int hand = 0; // where the sweep for a place goes on
    QVector<uint> seen = QVector<uint>(kSeen, 0);
    QVector<Font> fonts;
    int lastFont = 0;
    int nextFont = 0; // the place the next new font takes once all are taken
    quint64 fontIds = 0;
    // The faces of the last runs laid out: runs of one face share one,
    // which their draws then find at hand.
    QVector<QRawFont> rawFonts;
    // Set to each run as it is drawn.
    QGlyphRun scratch;

    static Lines& ofThread()
    {
        // Left at the thread's end on purpose: the fonts its lines hold
        // must not be let go after the application or the thread's font
        // cache. Listed where a leak check still finds them.
        static thread_local Lines* lines = nullptr;
        if (!lines) {
            lines = new Lines;
            static QMutex mutex;
            static QVector<Lines*>* all = new QVector<Lines*>;
            QMutexLocker lock(&mutex);
            all->append(lines);
        }
        return *lines;
    }

    quint64 fontId(const QFont& font)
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
        const quint64 id = fontId(font);
        const uint hash = qHash(text, uint(id) * 0x9e3779b9u ^ uint(dpiX) << 20 ^ uint(dpiY) << 8 ^ uint(direction));
        for (int i = buckets[int(hash % uint(buckets.size()))]; i >= 0; i = lines[i].next) {
            const Line& l = lines[i];
            if (l.hash == hash && l.font == id && l.direction == direction && l.dpiX == dpiX && l.dpiY == dpiY
                && l.text.size() == text.size()
                && std::equal(l.text.constBegin(), l.text.constEnd(), text.constBegin())) {
                lines[i].used = true;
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
        l.text.append(text.constData(), text.size());
        l.font = id;
        l.direction = direction;
        l.dpiX = dpiX;
        l.dpiY = dpiY;
        l.placed = layOut(l, font, text);
        if (!l.placed) {
            l.runs.clear();
            l.glyphs.clear();
            l.positions.clear();
        }
        return &l;
    }

    // A blank line of the hash in its bucket, once the table is full in
    // place of one not used since the sweep last passed it: old lines go
    // first, and a hit only marks its own line.
    int add(uint hash)
    {
        int i = int(lines.size());
        if (i < kLines) {
            lines.emplace_back();
        } else {
            while (lines[hand].used) {
                lines[hand].used = false;
                hand = (hand + 1) % kLines;
            }
            i = hand;
            hand = (hand + 1) % kLines;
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
        return i;
    }

    bool layOut(Line& l, const QFont& font, const QString& text);
    QRawFont shared(const QRawFont& face);
};

// Lays the text out as one line of unbounded width; false where drawText
// may draw it otherwise: more than one line, decorations, or runs of
// glyphs whose order of drawing could show.
bool Lines::layOut(Line& l, const QFont& font, const QString& text)
{
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    QTextLayout layout(text, font);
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
    if (more || line.textStart() != 0 || line.textLength() != text.size())
        return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (int i = 0; i < runs.size(); ++i) {
        if (runs[i].overline() || runs[i].underline() || runs[i].strikeOut())
            return false;
        for (int j = 0; j < i; ++j)
            if (runs[i].boundingRect().intersects(runs[j].boundingRect()))
                return false;
    }
    for (const QGlyphRun& run : runs) {
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        if (glyphs.size() != positions.size())
            return false;
        l.runs.append(Line::Run{ shared(run.rawFont()), l.glyphs.size(), glyphs.size() });
        l.glyphs.append(glyphs.constData(), glyphs.size());
        l.positions.append(positions.constData(), positions.size());
    }
    l.ascent = line.ascent();
    l.descent = line.descent();
    l.advance = line.horizontalAdvance();
    l.width = std::max<qreal>(0, line.naturalTextWidth());
    return true;
}

} // namespace

QRawFont Lines::shared(const QRawFont& face)
{
    for (const QRawFont& f : qAsConst(rawFonts))
        if (f == face)
            return f;
    if (rawFonts.size() == kFonts)
        rawFonts.removeFirst();
    rawFonts.append(face);
    return face;
}

int GVHmiBoxText::KeptLines()
{
    return int(Lines::ofThread().lines.size());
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
    Lines& lines = Lines::ofThread();
    const Lines::Line* l = lines.lineOf(text, p->font(), direction, p->device()->logicalDpiX(),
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
    for (const Lines::Line::Run& run : l->runs) {
        lines.scratch.setRawFont(run.font);
        lines.scratch.setRawData(l->glyphs.constData() + run.start, l->positions.constData() + run.start, run.count);
        p->drawGlyphRun(origin, lines.scratch);
    }
    if (clip)
        p->restore();
}
