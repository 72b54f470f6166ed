#include "shapes/hmi/gvhmiboxtext.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QRegion>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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

// What the raster engine lays down for one glyph of a face whose left edge
// falls on a given 1/64 of a pixel: the cover of each pixel of its box,
// placed from the whole pixel left of the glyph's origin and the pixel row
// nearest to it. Laid down in an opaque colour c, a cover a leaves
// c * a / 255 + d * (255 - a) / 255 on each channel of the pixel d under it,
// each in the painter's rounding; c itself where a is 255 and d where it is
// 0.
// Each mask is checked once for each kind of device against what the
// painter drew there before it stands in for drawing.
struct GlyphMasks
{
    struct Key
    {
        quint64 face;
        quint32 glyph;
        quint32 place; // the 1/64 left of the origin, and the hints
        bool operator==(const Key& o) const { return face == o.face && glyph == o.glyph && place == o.place; }
    };
    struct Mask
    {
        int dx = 0;
        int dy = 0;
        int width = 0;
        int height = 0;
        int stride = 0; // cover bytes along a row: width and 0 up to a multiple of 8
        bool usable = false; // false where the glyph came out in colours or too large
        quint8 good = 0; // per kind of device, the checks passed
        quint8 bad = 0; // and failed
        QByteArray cover;
    };
    QHash<Key, Mask> masks;
    QImage scratch;
};

uint qHash(const GlyphMasks::Key& k, uint seed = 0)
{
    return ::qHash(k.face, seed) ^ (k.glyph * 0x9e3779b9u) ^ (k.place << 7);
}

// Masks kept on a thread, and the size of the scratch a glyph is drawn
// alone on: larger faces are drawn by the painter.
const int kMasks = 4096;
const int kMaskScratch = 192;
const qreal kMaskPixels = 48;

// The kind of device bits of GlyphMasks::Mask::good and bad stand for: the
// painter asks the font for glyphs otherwise on a window than on an image.
int deviceKind(const QPainter* p)
{
    return p->device()->devType() == QInternal::Image ? 1 : 2;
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
            quint64 face = 0; // the id of the face, see Lines::shared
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
    // which their draws then find at hand; no id is given twice.
    struct Face
    {
        QRawFont font;
        quint64 id = 0;
    };
    QVector<Face> rawFonts;
    quint64 faceIds = 0;
    GlyphMasks masks;
    qint64 laidTexts = 0;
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
    const Face& shared(const QRawFont& face);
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
        const Face& face = shared(run.rawFont());
        l.runs.append(Line::Run{ face.font, face.id, l.glyphs.size(), glyphs.size() });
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

const Lines::Face& Lines::shared(const QRawFont& face)
{
    for (const Face& f : qAsConst(rawFonts))
        if (f.font == face)
            return f;
    if (rawFonts.size() == kFonts)
        rawFonts.removeFirst();
    rawFonts.append(Face{ face, ++faceIds });
    return rawFonts.last();
}

namespace {

// x * a / 255 on each channel, in the painter's rounding.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// c * a / 255 + d * (255 - a) / 255 on the pixels of the row at `d` from
// `from` to `to`, each with its cover a from `cover`.
inline void layRow(QRgb* d, const uchar* cover, int from, int to, quint32 c)
{
    for (int col = from; col <= to; ++col) {
        const quint32 a = cover[col];
        if (a == 255)
            d[col] = c;
        else if (a)
            d[col] = byteMul(c, a) + byteMul(d[col], 255 - a);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define GV_BOXTEXT_AVX2 1
// x * a / 255 on the channels of x held in the low bytes of 16-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m256i mul8(__m256i x, __m256i a, __m256i half)
{
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), half), 8);
}

// The rows of the box eight pixels at a time, where the processor has it:
// each channel in a 16-bit lane, the rounding as above.
// The first `limit` columns of the mask, which the box holds, are laid
// eight at a time; the rest of each row pixel by pixel.
__attribute__((target("avx2"))) void layRowsAvx2(uchar* bits, qsizetype perLine, const QRect& box, const QPoint& at,
                                                 const uchar* cover, int stride, int limit, quint32 c)
{
    const __m256i low = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i colour = _mm256_set1_epi32(int(c));
    const __m256i colourLow = _mm256_and_si256(colour, low);
    const __m256i colourHigh = _mm256_and_si256(_mm256_srli_epi16(colour, 8), low);
    const int from = box.left() - at.x(), to = box.right() - at.x();
    for (int row = box.top(); row <= box.bottom(); ++row) {
        const uchar* a8 = cover + (row - at.y()) * stride;
        QRgb* d = reinterpret_cast<QRgb*>(bits + row * perLine) + at.x();
        int col = from;
        for (; col + 8 <= limit; col += 8) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a8 + col));
            if (_mm_cvtsi128_si64(bytes) == 0)
                continue;
            __m256i a = _mm256_cvtepu8_epi32(bytes);
            __m256i ia = _mm256_sub_epi32(full, a);
            a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
            ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
            __m256i* at8 = reinterpret_cast<__m256i*>(d + col);
            const __m256i w = _mm256_loadu_si256(at8);
            const __m256i sLow = mul8(colourLow, a, half);
            const __m256i sHigh = _mm256_slli_epi16(mul8(colourHigh, a, half), 8);
            const __m256i wLow = mul8(_mm256_and_si256(w, low), ia, half);
            const __m256i wHigh = _mm256_slli_epi16(mul8(_mm256_and_si256(_mm256_srli_epi16(w, 8), low), ia, half), 8);
            const __m256i sum = _mm256_add_epi32(_mm256_or_si256(sLow, sHigh), _mm256_or_si256(wLow, wHigh));
            _mm256_storeu_si256(at8, sum);
        }
        layRow(d, a8, col, to, c);
    }
}
#endif

// Lays the mask down in the opaque colour c with its top-left at `at` of
// the image, the pixels within `cut` and the image only.
void layMask(QImage& image, const QPoint& at, const GlyphMasks::Mask& m, quint32 c, const QRect& cut)
{
    const QRect box = QRect(at, QSize(m.width, m.height)).intersected(cut).intersected(image.rect());
    if (box.isEmpty())
        return;
    // The painter draws on the very pixels the image holds.
    uchar* bits = const_cast<uchar*>(image.constBits());
    const qsizetype perLine = image.bytesPerLine();
    const uchar* cover = reinterpret_cast<const uchar*>(m.cover.constData());
#ifdef GV_BOXTEXT_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        // A vector ends within the box: past it lie other pixels or none.
        layRowsAvx2(bits, perLine, box, at, cover, m.stride, std::min(m.stride, box.right() - at.x() + 1), c);
        return;
    }
#endif
    const int from = box.left() - at.x(), to = box.right() - at.x();
    for (int row = box.top(); row <= box.bottom(); ++row)
        layRow(reinterpret_cast<QRgb*>(bits + row * perLine) + at.x(), cover + (row - at.y()) * m.stride, from, to, c);
}

// The mask of the glyph at the 1/64 `place` (and with text antialiasing
// or without, bit 6), drawn alone in white on black the first time.
GlyphMasks::Mask& maskOf(GlyphMasks& g, const QRawFont& font, quint64 face, quint32 glyph, quint32 place)
{
    GlyphMasks::Mask& m = g.masks[GlyphMasks::Key{ face, glyph, place }];
    if (m.usable || m.bad == 0xFF)
        return m;
    // Tried once: a glyph that cannot be kept is drawn from now on.
    m.bad = 0xFF;
    if (!(font.pixelSize() < kMaskPixels))
        return m;
    const int size = kMaskScratch;
    if (g.scratch.isNull()) {
        g.scratch = QImage(size, size, QImage::Format_RGB32);
        g.scratch.fill(QColor(Qt::black));
    }
    const int c = size / 2;
    {
        QPainter q(&g.scratch);
        q.setRenderHint(QPainter::TextAntialiasing, (place & 64) != 0);
        q.setPen(QColor(Qt::white));
        QGlyphRun run;
        run.setRawFont(font);
        const QPointF pos(c + (place & 63) / 64.0, c);
        run.setRawData(&glyph, &pos, 1);
        q.drawGlyphRun(QPointF(0, 0), run);
    }
    // The glyph lies within half its size again around its origin; a pixel
    // on the edge of that window may be one of a glyph reaching past it.
    const int reach = std::min(c - 1, int(font.pixelSize() * 1.5) + 4);
    const int from = c - reach, to = c + reach;
    int x0 = size, y0 = size, x1 = -1, y1 = -1;
    bool grey = true;
    for (int y = from; y <= to; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(g.scratch.constScanLine(y));
        for (int x = from; x <= to; ++x) {
            const QRgb v = line[x] & 0xFFFFFFu;
            if (!v)
                continue;
            grey &= qRed(v) == qGreen(v) && qGreen(v) == qBlue(v);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const bool inside = x1 < 0 || (x0 > from && y0 > from && x1 < to && y1 < to);
    if (x1 >= 0) {
        m.dx = x0 - c;
        m.dy = y0 - c;
        m.width = x1 - x0 + 1;
        m.height = y1 - y0 + 1;
        m.stride = (m.width + 7) / 8 * 8;
        m.cover = QByteArray(m.stride * m.height, '\0');
        uchar* cover = reinterpret_cast<uchar*>(m.cover.data());
        for (int y = y0; y <= y1; ++y, cover += m.stride) {
            QRgb* line = reinterpret_cast<QRgb*>(g.scratch.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                cover[x - x0] = uchar(qRed(line[x]));
                line[x] = 0xFF000000u;
            }
        }
    } else {
        m.cover = QByteArray("");
    }
    if (grey && inside) {
        m.usable = true;
        m.bad = 0;
    }
    return m;
}

// Where the painter clips to `box` (in its coordinates, moved to the device
// by `t`): every pixel the box reaches into.
QRect deviceBox(const QRectF& box, const QTransform& t)
{
    return t.mapRect(box).toAlignedRect();
}

// The painter draws the line's glyphs at `origin`, cut to `box` where it is
// given.
void drawRuns(QPainter* p, Lines& lines, const Lines::Line& l, const QPointF& origin, const QRectF* box)
{
    if (box) {
        p->save();
        p->setClipRect(*box, Qt::IntersectClip);
    }
    for (const Lines::Line::Run& run : l.runs) {
        lines.scratch.setRawFont(run.font);
        lines.scratch.setRawData(l.glyphs.constData() + run.start, l.positions.constData() + run.start, run.count);
        p->drawGlyphRun(origin, lines.scratch);
    }
    if (box)
        p->restore();
}

// Lays the line's glyphs down at `origin` where the painter would draw them
// as they are kept, cut to `box` where it is given: false where the painter
// draws them itself.
bool layGlyphs(QPainter* p, Lines& lines, const Lines::Line& l, const QPointF& origin, const QRectF* box)
{
    if (!GVHmiFace::IsEnabled() || p->opacity() != 1.0
        || p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QImage* target = GVHmiFace::DeviceImage(p);
    if (!target)
        return false;
    const QBrush& brush = p->pen().brush();
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
        return false;
    const quint32 colour = brush.color().rgba64().toArgb32();
    const QTransform t = p->deviceTransform();
    const quint32 hints = p->testRenderHint(QPainter::TextAntialiasing) ? 64u : 0u;
    const quint8 kind = quint8(deviceKind(p));
    GlyphMasks& g = lines.masks;
    if (g.masks.size() + l.glyphs.size() > kMasks)
        g.masks.clear();
    struct Placed
    {
        GlyphMasks::Mask* mask;
        QPoint at;
    };
    QVarLengthArray<Placed, 16> placed;
    QRect all;
    bool checked = true;
    for (const Lines::Line::Run& run : l.runs) {
        for (int i = run.start; i < run.start + run.count; ++i) {
            // As the painter places it: the glyph's place from the origin,
            // moved to the device, in 1/64 of a pixel cut toward zero.
            const QPointF at = t.map(origin + l.positions[i]);
            if (!(std::fabs(at.x()) < 1e6 && std::fabs(at.y()) < 1e6))
                return false;
            const int x = int(at.x() * 64);
            const int y = int(at.y() * 64);
            // The painter takes a glyph at 0 for one on a whole pixel.
            if (x == 0)
                return false;
            GlyphMasks::Mask& m = maskOf(g, run.font, run.face, l.glyphs[i], quint32(x & 63) | hints);
            if (!m.usable || (m.bad & kind))
                return false;
            checked &= (m.good & kind) != 0;
            const QPoint corner((x >> 6) + m.dx, ((y + 32) >> 6) + m.dy);
            placed.append({ &m, corner });
            all |= QRect(corner, QSize(m.width, m.height));
        }
    }
    // What the glyphs may set: within the device and its clip, cut to the
    // box. A clip of more than one rectangle is left to the painter.
    QRect cut = target->rect();
    QRegion clip;
    const int clipKind = GVHmiFace::DeviceClip(p, clip);
    if (clipKind == 2)
        return false;
    if (clipKind == 1)
        cut &= clip.boundingRect();
    if (box)
        cut &= deviceBox(*box, t);
    if (checked) {
        for (const Placed& glyph : placed)
            layMask(*target, glyph.at, *glyph.mask, colour, cut);
        ++lines.laidTexts;
        return true;
    }
    // The first time on this kind of device: drawn by the painter, and the
    // masks laid down on the pixels that were there before must leave the
    // same.
    const QRect area = all & target->rect();
    QImage before = target->copy(area);
    drawRuns(p, lines, l, origin, box);
    for (const Placed& glyph : placed)
        layMask(before, glyph.at - area.topLeft(), *glyph.mask, colour, cut.translated(-area.topLeft()));
    const bool same = before == target->copy(area);
    for (const Placed& glyph : placed) {
        if (!(glyph.mask->good & kind))
            (same ? glyph.mask->good : glyph.mask->bad) |= kind;
    }
    return true;
}

} // namespace

qint64 GVHmiBoxText::LaidTexts()
{
    return Lines::ofThread().laidTexts;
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
    // A box of no size clips as the painter alone knows.
    if ((!clip || (box.width() > 0 && box.height() > 0)) && layGlyphs(p, lines, *l, origin, clip ? &box : nullptr))
        return;
    drawRuns(p, lines, *l, origin, clip ? &box : nullptr);
}
