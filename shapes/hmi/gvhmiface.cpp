#include "shapes/hmi/gvhmiface.h"

#include "kernel/painter/gvkeptpixels.h"
#include "shapes/hmi/gvhmiboxtext.h"

#include <QtCore/QPoint>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QPaintDevice>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool g_enabled = true;
// Set while GVHmiFace::Under works out where its parts touch: parts kept
// inside them are drawn directly then (their scratch images are in use).
thread_local int t_probing = 0;
// Set while GVHmiFace::Under draws on the device what it keeps: stacks
// inside it are drawn directly then, as their laid blends may leave a pixel
// a level off Qt's own on some devices, and what Under keeps is laid down
// again and again.
thread_local int t_keepingUnder = 0;

// Texts of one widget: a handful of scale numbers, titles and units.
const int kMaxTexts = 64;

// Kept pixels along a device row from (x, y): `length` of them from `pixel` on.
struct Run
{
    int x;
    int y;
    int pixel;
    int length;
};

// Kept pixels along a device row from (x, y), `length` of them filled in
// the colour of part `value`.
struct Span
{
    qint16 x;
    qint16 y;
    quint16 length;
    quint32 value;
};

// Kept opaque pixels, row after row: on each row from the device's (x, y)
// `length` pixels from `at` on, and their marks (0xff where a pixel is laid
// down, 0 where the one there stays).
struct PixelRows
{
    struct Row
    {
        int x;
        int y;
        int length;
        int at;
    };
    QVector<Row> rows;
    QVector<QRgb> pixels;
    QVector<quint8> marks;
};

// A box kept under parts, row after row: on each row the pixels from its
// first to its last marked one, as they lay there before the parts were
// drawn (one colour, where every marked one was that colour) and as the
// parts left them, and the marks (0xff where the parts may change a pixel,
// 0 where they leave it as it is). An empty code holds no rows.
struct UnderCode
{
    struct Row
    {
        int from; // the first pixel, from the box's left
        int length;
        int at; // where its pixels start in `after` and `marks`
        // Where they start in `before`; -1 where every marked one was `flat`.
        int was;
        QRgb flat;
    };
    QVector<Row> rows;
    QVector<QRgb> before;
    QVector<QRgb> after;
    QVector<quint8> marks;
    bool isEmpty() const { return rows.isEmpty(); }
};

} // namespace

struct GVHmiFace::Kept
{
    struct Image
    {
        QByteArray key;
        QImage image;
        QPoint origin; // of the image's top-left, in the painter's units
        QPoint anchor;
        QPoint shift; // the painter's device translation it was drawn at
        int clipKind = 0; // of the device's clip it was drawn under
        bool valid = false;
        bool tooFar = false; // reaching past its box: drawn directly
        // Parts: the part (1 up) on each pixel of `image`, and the image in
        // the colours last asked for.
        QVector<QRgb> colours;
        QImage coloured;
        // Stacked: the device box it was made for, and runs of pixels to
        // lay down one after the other. Layer: the runs of `image`, made
        // from the image with that cache key.
        QRect box;
        QVector<Run> runs;
        QVector<QRgb> runPixels;
        qint64 runsOf = 0;
        // Parts: `image` as spans, made from the image with that cache key
        // and for that many parts. Solid: `image` as rows, made from the
        // image with that cache key.
        QVector<Span> spans;
        qint64 spansOf = 0;
        int spanParts = 0;
        PixelRows solid;
        qint64 solidOf = 0;
        // Under: the clip the parts were drawn under, the size of their box
        // (at `anchor`), which of its pixels they touch and, row after row,
        // those pixels before and what the parts left there (see
        // UnderCode); the code is empty until made. The codes of the
        // last pages before it they were drawn over, the latest first.
        QRegion clip;
        QSize underSize;
        QVector<quint8> underNear;
        UnderCode underCode;
        QVector<UnderCode> underEarlier;
    };
    struct Glyphs
    {
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool laidOut = false;
        QList<QGlyphRun> runs;
        qreal ascent = 0;
        int advance = 0;
        bool advanced = false;
    };
    QVector<Image> layers;
    QVector<Glyphs> texts;
    Image& layer(int n)
    {
        if (layers.size() <= n)
            layers.resize(n + 1);
        return layers[n];
    }
    QVector<Memo> memos;
    // The resolution the texts were laid out for.
    int dpiX = 0;
    int dpiY = 0;

    // The entry of the text in the font; the reference holds until the next call.
    Glyphs& glyphsOf(const QFont& font, const QString& text)
    {
        for (Glyphs& g : texts)
            if (g.text == text && g.font == font)
                return g;
        if (texts.size() >= kMaxTexts)
            texts.clear();
        Glyphs g;
        g.text = text;
        g.font = font;
        texts.append(g);
        return texts.last();
    }
};

GVHmiFace::GVHmiFace() = default;

GVHmiFace::~GVHmiFace() = default;

GVHmiFace::GVHmiFace(const GVHmiFace&) {}

GVHmiFace& GVHmiFace::operator=(const GVHmiFace&)
{
    Clear();
    return *this;
}

void GVHmiFace::SetEnabled(bool on)
{
    g_enabled = on;
}

bool GVHmiFace::IsEnabled()
{
    return g_enabled;
}

bool GVHmiFace::Usable(QPainter* p)
{
    return g_enabled && !t_probing && GVKeptPixels::Placed(p);
}

QImage* GVHmiFace::DeviceImage(QPainter* p)
{
    QPaintEngine* engine = p->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    QImage* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || image->devicePixelRatioF() != 1.0)
        return nullptr;
    return image;
}

int GVHmiFace::DeviceClip(QPainter* p, QRegion& clip)
{
    const QRegion system = p->paintEngine() ? p->paintEngine()->systemClip() : QRegion();
    if (system.isEmpty() && !p->hasClipping())
        return 0;
    const QRegion user = p->hasClipping() ? p->deviceTransform().map(p->clipRegion()) : QRegion();
    clip = system.isEmpty() ? user : p->hasClipping() ? system.intersected(user) : system;
    return clip.rectCount() == 1 ? 1 : 2;
}

GVHmiFace::Kept& GVHmiFace::kept() const
{
    if (!m_kept)
        m_kept.reset(new Kept);
    return *m_kept;
}

void GVHmiFace::Clear()
{
    m_kept.reset();
}

GVHmiFace::Memo& GVHmiFace::Recall(int slot) const
{
    QVector<Memo>& memos = kept().memos;
    if (memos.size() <= slot)
        memos.resize(slot + 1);
    return memos[slot];
}

namespace {

// Layers are drawn at the very device coordinates the painter has, into a
// scratch image as large as the device area they reach: moved by whole
// pixels, coordinates would round differently. Larger areas are drawn
// directly.
const int kScratchLimit = 4096;

// The device box within the scratch that a layer reaching `reach` around
// the painter's origin at `shift` covers; false where it cannot be kept
// (past the scratch, or cut by the device's clip).
bool keptBox(const QPoint& shift, int reach, int clipKind, const QRegion& clip, QRect& box)
{
    const QRect reached(shift.x() - reach, shift.y() - reach, 2 * reach, 2 * reach);
    box = reached.intersected(QRect(0, 0, kScratchLimit, kScratchLimit));
    return reached.right() < kScratchLimit && reached.bottom() < kScratchLimit
        && (clipKind == 0 || QRegion(box).subtracted(clip).isEmpty());
}

// The scratch image, grown (in steps of 256, up to the limit) to hold the box.
QImage& scratch(const QRect& box)
{
    static thread_local QImage image;
    if (image.width() <= box.right() || image.height() <= box.bottom()) {
        const int w = std::min(kScratchLimit, std::max(image.width(), (box.right() / 256 + 1) * 256));
        const int h = std::min(kScratchLimit, std::max(image.height(), (box.bottom() / 256 + 1) * 256));
        image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

// A painter on the scratch drawing as the page's painter does, under the
// device's own kind of clip.
// The scratch at the device's resolution, so that fonts take the same size.
QImage& atResolutionOf(QImage& area, const QPainter* p)
{
    const QPaintDevice* device = p->device();
    const int dpmX = qRound(device->logicalDpiX() / 0.0254);
    const int dpmY = qRound(device->logicalDpiY() / 0.0254);
    if (area.logicalDpiX() != device->logicalDpiX() || area.logicalDpiY() != device->logicalDpiY()) {
        area.setDotsPerMeterX(dpmX);
        area.setDotsPerMeterY(dpmY);
    }
    return area;
}

void takeState(QPainter& q, const QPainter* p, int clipKind, const QRegion& clip, const QTransform& t)
{
    if (clipKind != 0)
        q.setClipRegion(clip);
    q.setRenderHints(p->renderHints());
    q.setLayoutDirection(p->layoutDirection());
    q.setFont(p->font());
    q.setPen(p->pen());
    q.setBrush(p->brush());
    q.setTransform(t);
}

// Where a painter draws on its device: the clip in device pixels and its
// kind (see GVHmiFace::DeviceClip), the device transform and its
// whole-pixel shift.
struct DevicePlace
{
    QRegion clip;
    int clipKind = 0;
    QTransform transform;
    QPoint shift;
};

DevicePlace placeOf(QPainter* p)
{
    DevicePlace place;
    place.clipKind = GVHmiFace::DeviceClip(p, place.clip);
    place.transform = p->deviceTransform();
    place.shift = QPoint(int(place.transform.dx()), int(place.transform.dy()));
    return place;
}

// Clears the scratch around box out to margin and tells whether anything
// was drawn there: a layer that reaches past its box (by up to twice its
// reach, far more than any widget strays) is not kept, and nothing is left
// behind for the next one.
bool strayAround(QImage& area, const QRect& box, int margin)
{
    const QRect ring = box.adjusted(-margin, -margin, margin, margin).intersected(area.rect());
    // Clears [from, to) and tells whether anything was there; the plain
    // scan first, as nearly always nothing is.
    const auto clear = [](QRgb* pixels, int from, int to) {
        quint32 any = 0;
        for (int col = from; col < to; ++col)
            any |= pixels[col];
        if (!any)
            return false;
        std::fill(pixels + from, pixels + to, QRgb(0));
        return true;
    };
    bool stray = false;
    for (int row = ring.top(); row <= ring.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(area.scanLine(row));
        if (row >= box.top() && row <= box.bottom()) {
            stray |= clear(pixels, ring.left(), std::max(ring.left(), box.left()));
            stray |= clear(pixels, std::min(ring.right() + 1, box.right() + 1), ring.right() + 1);
        } else {
            stray |= clear(pixels, ring.left(), ring.right() + 1);
        }
    }
    return stray;
}

// The image of `layer` for `key`, drawn anew through `draw` when it is not.
template <class Image>
Image& ensureImage(QVector<Image>& layers, QPainter* p, int layer, const QByteArray& key, int reach,
                   const std::function<void(QPainter*)>& draw, int x, int y, bool& made, bool& direct)
{
    if (layers.size() <= layer)
        layers.resize(layer + 1);
    Image& kept = layers[layer];
    made = false;
    direct = false;
    const auto [clip, clipKind, t, shift] = placeOf(p);
    if (kept.valid && kept.key == key && kept.anchor == QPoint(x, y) && kept.shift == shift
        && kept.clipKind == clipKind)
        return kept;
    // What the layer may reach on the device; what lies left of or above
    // the device's origin is not seen at this place.
    const QRect reached(x + shift.x() - reach, y + shift.y() - reach, 2 * reach, 2 * reach);
    const QRect box = reached.intersected(QRect(0, 0, kScratchLimit, kScratchLimit));
    if (reached.right() >= kScratchLimit || reached.bottom() >= kScratchLimit
        || (clipKind != 0 && !QRegion(box).subtracted(clip).isEmpty())) {
        direct = true;
        return kept;
    }
    kept.key = key;
    kept.anchor = QPoint(x, y);
    kept.shift = shift;
    kept.clipKind = clipKind;
    kept.valid = true;
    kept.tooFar = false;
    kept.image = QImage();
    made = true;
    if (box.isEmpty())
        return kept;
    QImage& area = scratch(box);
    {
        QPainter q(&atResolutionOf(area, p));
        // Under the device's own clip; without one none, as even a region
        // rounds the cover of some translucent pixels otherwise.
        takeState(q, p, clipKind, clip, t);
        draw(&q);
    }
    if (strayAround(area, box, 2 * reach)) {
        for (int row = box.top(); row <= box.bottom(); ++row)
            std::memset(area.scanLine(row) + 4 * box.left(), 0, size_t(4 * box.width()));
        kept.tooFar = true;
        return kept;
    }
    // Only what was drawn is kept, and the scratch is cleared behind it.
    int left = box.right() + 1, top = box.bottom() + 1, right = -1, bottom = -1;
    for (int row = box.top(); row <= box.bottom(); ++row) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(area.constScanLine(row));
        for (int col = box.left(); col <= box.right(); ++col) {
            if (qAlpha(pixels[col])) {
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = row;
            }
        }
    }
    if (right < 0)
        return kept;
    kept.image = area.copy(left, top, right - left + 1, bottom - top + 1);
    // In the painter's units: the device position less the painter's shift.
    kept.origin = QPoint(left - shift.x(), top - shift.y());
    for (int row = top; row <= bottom; ++row)
        std::memset(area.scanLine(row) + 4 * left, 0, size_t(4 * (right - left + 1)));
    return kept;
}


// The image a kept part reaching `reach` may be laid into; none where it is
// drawn directly.
QImage* keptTarget(QPainter* p, int reach)
{
    return GVHmiFace::Usable(p) && reach > 0 && reach <= 4096 ? GVHmiFace::DeviceImage(p) : nullptr;
}

void makeRuns(const QVector<QImage>& levels, const QPoint& at, QVector<Run>& runs, QVector<QRgb>& pixels);
void layRuns(QImage& target, const QVector<Run>& runs, const QVector<QRgb>& pixels);

// The image the painter draws on, where the kept image may be laid straight
// into it (the device's clip holds all of it), with the image's runs made
// for it; else none.
template <class Image>
QImage* runsTarget(QPainter* p, Image& kept)
{
    QImage* target = GVHmiFace::DeviceImage(p);
    const QPoint at = kept.origin + kept.shift;
    QRegion clip;
    if (!target
        || (GVHmiFace::DeviceClip(p, clip) != 0 && !QRegion(QRect(at, kept.image.size())).subtracted(clip).isEmpty()))
        return nullptr;
    if (kept.runsOf != kept.image.cacheKey()) {
        kept.runs.clear();
        kept.runPixels.clear();
        makeRuns({ kept.image }, at, kept.runs, kept.runPixels);
        kept.runsOf = kept.image.cacheKey();
    }
    return target;
}

// Lays a kept image down where the painter draws it: as runs of its pixels
// straight into the painter's image where it may, else through the painter.
template <class Image>
void layImage(QPainter* p, Image& kept)
{
    if (QImage* target = runsTarget(p, kept))
        layRuns(*target, kept.runs, kept.runPixels);
    else
        p->drawImage(kept.origin, kept.image);
}

// The image the painter draws on, where the kept image may be laid straight
// into it (the device's clip holds all of it); else none.
template <class Image>
QImage* spansTarget(QPainter* p, const Image& kept)
{
    QImage* target = GVHmiFace::DeviceImage(p);
    QRegion clip;
    if (!target
        || (GVHmiFace::DeviceClip(p, clip) != 0
            && !QRegion(QRect(kept.origin + kept.shift, kept.image.size())).subtracted(clip).isEmpty()))
        return nullptr;
    return target;
}

// The parts in `image` (their numbers, 1 up, up to `parts`) at device `at`,
// as spans of one part each: `value` the part, 0 up.
void makePartSpans(const QImage& image, const QPoint& at, quint32 parts, QVector<Span>& spans)
{
    const auto partOf = [parts](QRgb v) {
        const quint32 part = v & 0xFFFFFFu;
        return qAlpha(v) && part >= 1 && part <= parts ? part : 0u;
    };
    for (int row = 0; row < image.height(); ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int col = 0; col < image.width();) {
            const quint32 part = partOf(line[col]);
            int end = col + 1;
            while (end < image.width() && partOf(line[end]) == part)
                ++end;
            if (part)
                spans.append({ qint16(at.x() + col), qint16(at.y() + row), quint16(end - col), part - 1 });
            col = end;
        }
    }
}

// Lays the spans down onto the image, cut to it, filled in `colours[value]`.
void laySpans(QImage& target, const QVector<Span>& spans, const QRgb* colours)
{
    // The painter draws on the very pixels the image holds.
    uchar* bits = const_cast<uchar*>(target.constBits());
    const qsizetype perLine = target.bytesPerLine();
    const int width = target.width(), height = target.height();
    for (const Span& span : spans) {
        if (span.y < 0 || span.y >= height)
            continue;
        const int from = std::max(0, -int(span.x));
        const int to = std::min(int(span.length), width - span.x);
        if (from >= to)
            continue;
        QRgb* d = reinterpret_cast<QRgb*>(bits + span.y * perLine) + span.x;
        std::fill(d + from, d + to, colours[span.value]);
    }
}

// Lays the parts kept in `kept.image` (their numbers, 1 up) down in the
// opaque colours `colours` gives them, as spans straight into the painter's
// image; false where that cannot be done (then the painter lays them down).
template <class Image>
bool layParts(QPainter* p, Image& kept, const QVector<QRgb>& colours)
{
    QImage* target = spansTarget(p, kept);
    if (!target)
        return false;
    if (kept.spansOf != kept.image.cacheKey() || kept.spanParts != colours.size()) {
        kept.spans.clear();
        makePartSpans(kept.image, kept.origin + kept.shift, quint32(colours.size()), kept.spans);
        kept.spans.squeeze();
        kept.spansOf = kept.image.cacheKey();
        kept.spanParts = colours.size();
    }
    laySpans(*target, kept.spans, colours.constData());
    return true;
}

} // namespace

void GVHmiFace::Layer(QPainter* p, int layer, const QByteArray& key, int reach,
                      const std::function<void(QPainter*)>& draw, int x, int y) const
{
    if (!Usable(p) || reach <= 0 || reach > 4096) {
        draw(p);
        return;
    }
    bool made = false, direct = false;
    Kept::Image& image = ensureImage(kept().layers, p, layer, key, reach, draw, x, y, made, direct);
    if (direct || image.tooFar)
        draw(p);
    else if (!image.image.isNull())
        layImage(p, image);
}

namespace {
void makeSolidRows(const QImage& image, const QPoint& at, PixelRows& rows);
void laySolidRows(QImage& target, const PixelRows& rows);
void foldOntoOpaque(QImage::Format format, int clipKind, const QRegion& clip, const QRect& box, QVector<QImage>& levels);
bool stackHolds(QPainter* p, QImage::Format format, int clipKind, const QRegion& clip, const QTransform& t,
                const QRect& box, int reach, const std::function<void(QPainter*)>& draw,
                const QVector<Run>& runs, const QVector<QRgb>& pixels);
} // namespace

void GVHmiFace::Stacked(QPainter* p, int layer, const QByteArray& key, int reach,
                        const std::function<void(QPainter*, const std::function<void(const QRectF&)>&)>& draw) const
{
    const auto direct = [&] { draw(p, [](const QRectF&) {}); };
    // The kept pixels are laid straight into the image the painter draws on.
    QImage* target = t_keepingUnder ? nullptr : keptTarget(p, reach);
    if (!target) {
        direct();
        return;
    }
    Kept::Image& kept = this->kept().layer(layer);
    const auto [clip, clipKind, t, shift] = placeOf(p);
    // The levels are folded as the device's pixel format blends.
    const QImage::Format format = target->format();
    const int kind = clipKind + 4 * int(format);
    if (!kept.valid || kept.key != key || kept.shift != shift || kept.anchor != QPoint() || kept.clipKind != kind) {
        QRect box;
        if (!keptBox(shift, reach, clipKind, clip, box)) {
            direct();
            return;
        }
        kept.key = key;
        kept.anchor = QPoint();
        kept.shift = shift;
        kept.clipKind = kind;
        kept.valid = true;
        kept.tooFar = false;
        kept.image = QImage();
        kept.box = box;
        kept.runs.clear();
        kept.runPixels.clear();
        if (!box.isEmpty()) {
            QImage& area = scratch(box);
            // Per pixel of the box: how many parts lie on it since the last
            // opaque one, and the images of the first, second... of them.
            QVector<quint8> depth(box.width() * box.height(), 0);
            QVector<QImage> levels;
            bool overflow = false;
            const auto take = [&](const QRectF& touched) {
                const QRect r = touched.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(box);
                for (int row = r.top(); row <= r.bottom(); ++row) {
                    QRgb* pixels = reinterpret_cast<QRgb*>(area.scanLine(row));
                    for (int col = r.left(); col <= r.right(); ++col) {
                        const QRgb v = pixels[col];
                        if (!qAlpha(v))
                            continue;
                        pixels[col] = 0;
                        quint8& d = depth[(row - box.top()) * box.width() + (col - box.left())];
                        if (qAlpha(v) == 255) {
                            for (int j = 1; j < d && j < levels.size(); ++j)
                                reinterpret_cast<QRgb*>(levels[j].scanLine(row - box.top()))[col - box.left()] = 0;
                            d = 0;
                        }
                        if (d == 255) {
                            overflow = true;
                            continue;
                        }
                        if (levels.size() <= d) {
                            QImage level(box.size(), QImage::Format_ARGB32_Premultiplied);
                            level.fill(Qt::transparent);
                            levels.append(level);
                        }
                        reinterpret_cast<QRgb*>(levels[d].scanLine(row - box.top()))[col - box.left()] = v;
                        ++d;
                    }
                }
            };
            {
                QPainter q(&atResolutionOf(area, p));
                takeState(q, p, clipKind, clip, t);
                draw(&q, take);
            }
            // Whatever no part claimed, or drawn past the box, would be lost:
            // then drawn directly.
            if (strayAround(area, box, 2 * reach))
                overflow = true;
            for (int row = box.top(); row <= box.bottom() && !overflow; ++row) {
                const QRgb* pixels = reinterpret_cast<const QRgb*>(area.constScanLine(row));
                for (int col = box.left(); col <= box.right(); ++col)
                    if (pixels[col]) {
                        overflow = true;
                        break;
                    }
            }
            // A line the device's edge cuts is drawn otherwise than on the
            // larger scratch: a stack with pixels past the device's right or
            // bottom edge is drawn directly (every upper level pixel lies on
            // one of the lowest level).
            if (!overflow && !levels.isEmpty() && (box.right() >= target->width() || box.bottom() >= target->height())) {
                const QImage& lowest = levels[0];
                for (int row = 0; row < box.height() && !overflow; ++row) {
                    const QRgb* pixels = reinterpret_cast<const QRgb*>(lowest.constScanLine(row));
                    const int from = box.top() + row >= target->height() ? 0 : std::max(0, target->width() - box.left());
                    for (int col = from; col < box.width(); ++col)
                        if (pixels[col]) {
                            overflow = true;
                            break;
                        }
                }
            }
            if (overflow) {
                for (int row = box.top(); row <= box.bottom(); ++row)
                    std::memset(area.scanLine(row) + 4 * box.left(), 0, size_t(4 * box.width()));
                kept.tooFar = true;
            } else {
                foldOntoOpaque(format, clipKind, clip, box, levels);
                makeRuns(levels, box.topLeft(), kept.runs, kept.runPixels);
                // Text edges blend on some sizes otherwise into an image than
                // onto the page: such a stack is not kept.
                if (!stackHolds(p, format, clipKind, clip, t, box, reach,
                                [&draw](QPainter* q) { draw(q, [](const QRectF&) {}); }, kept.runs, kept.runPixels)) {
                    kept.runs.clear();
                    kept.runPixels.clear();
                    kept.tooFar = true;
                }
            }
        }
    }
    // Under a clip that no longer holds the whole box, drawn as always.
    if (kept.tooFar || (clipKind != 0 && !QRegion(kept.box).subtracted(clip).isEmpty())) {
        direct();
        return;
    }
    layRuns(*target, kept.runs, kept.runPixels);
}

void GVHmiFace::Parts(QPainter* p, int layer, const QByteArray& key, int reach, int parts,
                      const std::function<void(QPainter*, const std::function<QColor(int)>&)>& draw,
                      const std::function<QColor(int)>& colour) const
{
    QVector<QRgb> now(parts);
    bool opaque = true;
    for (int i = 0; i < parts; ++i) {
        const QColor c = colour(i);
        opaque &= c.alpha() == 255;
        now[i] = c.rgba();
    }
    if (!opaque || !Usable(p) || parts <= 0 || parts >= 0xFFFFFF || reach <= 0 || reach > 4096) {
        draw(p, colour);
        return;
    }
    bool made = false, direct = false;
    // Each part in a colour of its own: its number.
    Kept::Image& kept = ensureImage(
        this->kept().layers, p, layer, key, reach,
        [&draw](QPainter* q) { draw(q, [](int i) { return QColor(QRgb(0xFF000000u | quint32(i + 1))); }); }, 0, 0,
        made, direct);
    if (made) {
        kept.colours.clear();
        kept.coloured = QImage();
    }
    if (direct || kept.tooFar) {
        draw(p, colour);
        return;
    }
    if (kept.image.isNull())
        return;
    if (layParts(p, kept, now))
        return;
    if (kept.colours != now) {
        QImage coloured(kept.image.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < coloured.height(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(kept.image.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(coloured.scanLine(y));
            for (int x = 0; x < coloured.width(); ++x) {
                const quint32 part = from[x] & 0xFFFFFFu;
                to[x] = qAlpha(from[x]) && part >= 1 && int(part) <= parts ? now[int(part) - 1] : 0u;
            }
        }
        kept.coloured = coloured;
        kept.colours = now;
    }
    p->drawImage(kept.origin, kept.coloured);
}

namespace {

// The scratch in the device's own format (kept clear outside what is drawn),
// grown as the other one.
QImage& scratchIn(QImage::Format format, const QRect& box)
{
    static thread_local QImage images[2];
    QImage& image = images[format == QImage::Format_RGB32 ? 0 : 1];
    if (image.width() <= box.right() || image.height() <= box.bottom()) {
        const int w = std::min(kScratchLimit, std::max(image.width(), (box.right() / 256 + 1) * 256));
        const int h = std::min(kScratchLimit, std::max(image.height(), (box.bottom() / 256 + 1) * 256));
        image = QImage(w, h, format);
        // All bits clear, alpha too (fill would set an RGB32 image's alpha).
        std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    }
    return image;
}

void fillBox(QImage& area, const QRect& box, QRgb v)
{
    for (int row = box.top(); row <= box.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(area.scanLine(row));
        std::fill(pixels + box.left(), pixels + box.right() + 1, v);
    }
}

} // namespace

namespace {


// Where the lowest level's pixel is opaque, what the levels above it leave
// there no longer depends on the page: they are laid over it once, on an
// image of the device's format under its kind of clip, and the result
// takes the lowest level's place and leaves the upper levels.
void foldOntoOpaque(QImage::Format format, int clipKind, const QRegion& clip, const QRect& box, QVector<QImage>& levels)
{
    if (levels.size() < 2)
        return;
    QImage& area = scratchIn(format, box);
    {
        QPainter q(&area);
        if (clipKind != 0)
            q.setClipRegion(clip);
        for (const QImage& level : qAsConst(levels))
            q.drawImage(box.topLeft(), level);
    }
    for (int row = 0; row < box.height(); ++row) {
        QRgb* base = reinterpret_cast<QRgb*>(levels[0].scanLine(row));
        const QRgb* laid = reinterpret_cast<const QRgb*>(area.constScanLine(box.top() + row)) + box.left();
        for (int col = 0; col < box.width(); ++col) {
            // An opaque result is laid down as it stands; anything else
            // would blend again.
            if (qAlpha(base[col]) != 255 || qAlpha(laid[col]) != 255)
                continue;
            base[col] = laid[col];
            for (int j = 1; j < levels.size(); ++j)
                reinterpret_cast<QRgb*>(levels[j].scanLine(row))[col] = 0;
        }
    }
    fillBox(area, box, 0u);
}

// The pixels of the levels, lowest first, as runs along their rows (at the
// device position `at` of the levels' top-left). A run spans gaps of a few
// transparent pixels, which lay down as nothing.
void makeRuns(const QVector<QImage>& levels, const QPoint& at, QVector<Run>& runs, QVector<QRgb>& pixels)
{
    const int kGap = 12;
    for (const QImage& level : levels) {
        for (int row = 0; row < level.height(); ++row) {
            const QRgb* line = reinterpret_cast<const QRgb*>(level.constScanLine(row));
            const int width = level.width();
            int col = 0;
            while (col < width) {
                while (col < width && !line[col])
                    ++col;
                if (col == width)
                    break;
                int end = col + 1, gap = 0;
                for (int x = end; x < width && gap <= kGap; ++x) {
                    if (line[x]) {
                        end = x + 1;
                        gap = 0;
                    } else {
                        ++gap;
                    }
                }
                // Whole groups of eight, the added pixels transparent.
                const int length = (end - col + 7) / 8 * 8;
                runs.append({ at.x() + col, at.y() + row, pixels.size(), length });
                for (int x = col; x < col + length; ++x)
                    pixels.append(x < end ? line[x] : 0u);
                col = end;
            }
        }
    }
    pixels.squeeze();
    GVKeptPixels::ShareEqual(pixels);
}

// What the painter leaves laying the premultiplied pixel s over d (source
// over): s + d * (255 - alpha of s) / 255 on each channel, in its rounding,
// x * a / 255 as (x * a + (x * a >> 8) + 128) >> 8. It gives s where s is
// opaque and d where s is transparent.
inline quint32 over(quint32 s, quint32 d)
{
    const quint32 a = 255 - (s >> 24);
    quint32 t = (d & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    quint32 u = ((d >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return s + (t | u);
}

#ifdef __SSE2__
// The same on four pixels at once, each channel in a 16-bit lane.
inline __m128i over4(__m128i s, __m128i d)
{
    const __m128i low = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i a = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    __m128i t = _mm_mullo_epi16(_mm_and_si128(d, low), a);
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    __m128i u = _mm_mullo_epi16(_mm_srli_epi16(d, 8), a);
    u = _mm_andnot_si128(low, _mm_add_epi16(_mm_add_epi16(u, _mm_srli_epi16(u, 8)), half));
    return _mm_add_epi32(s, _mm_or_si128(t, u));
}
#endif

// One run laid down from `from` on, four and one pixels at a time.
inline void layTail(const QRgb* s, QRgb* d, int from, int to)
{
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; from + 4 <= to; from += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from));
        __m128i* at = reinterpret_cast<__m128i*>(d + from);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xffff)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, opaque), opaque)) == 0xffff)
            _mm_storeu_si128(at, v);
        else
            _mm_storeu_si128(at, over4(v, _mm_loadu_si128(at)));
    }
#endif
    for (; from < to; ++from)
        d[from] = over(s[from], d[from]);
}

// Where a run lands on the image: its pixels from `from` to `to` onto the
// row at `d`; false where it lies off the image.
inline bool placeRun(const Run& run, uchar* bits, qsizetype perLine, int width, int height, QRgb*& d, int& from,
                     int& to)
{
    if (run.y < 0 || run.y >= height)
        return false;
    from = std::max(0, -run.x);
    to = std::min(run.length, width - run.x);
    d = reinterpret_cast<QRgb*>(bits + run.y * perLine) + run.x;
    return true;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define GV_FACE_AVX2 1
// The same on eight pixels at once, where the processor has it; returns
// where it stopped.
__attribute__((target("avx2"), always_inline)) inline int over8(const QRgb* s, QRgb* d, int from, int to)
{
    const __m256i low = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
    for (; from + 8 <= to; from += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from));
        __m256i* at = reinterpret_cast<__m256i*>(d + from);
        // All transparent: nothing; all opaque: themselves.
        if (_mm256_testz_si256(v, v))
            continue;
        if (_mm256_testc_si256(v, opaque)) {
            _mm256_storeu_si256(at, v);
            continue;
        }
        const __m256i w = _mm256_loadu_si256(at);
        __m256i a = _mm256_sub_epi32(full, _mm256_srli_epi32(v, 24));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        __m256i t = _mm256_mullo_epi16(_mm256_and_si256(w, low), a);
        t = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), half), 8);
        __m256i u = _mm256_mullo_epi16(_mm256_srli_epi16(w, 8), a);
        u = _mm256_andnot_si256(low, _mm256_add_epi16(_mm256_add_epi16(u, _mm256_srli_epi16(u, 8)), half));
        _mm256_storeu_si256(at, _mm256_add_epi32(v, _mm256_or_si256(t, u)));
    }
    return from;
}

// Every run in one pass, eight pixels at a time where the processor has it.
__attribute__((target("avx2"))) void layRunsAvx2(uchar* bits, qsizetype perLine, int width, int height,
                                                 const QVector<Run>& runs, const QRgb* all)
{
    for (const Run& run : runs) {
        QRgb* d;
        int from, to;
        if (!placeRun(run, bits, perLine, width, height, d, from, to))
            continue;
        const QRgb* s = all + run.pixel;
        layTail(s, d, over8(s, d, from, to), to);
    }
}
#endif

// Lays the runs down onto the image as its painter lays down premultiplied
// pixels, cut to the image.
void layRuns(QImage& target, const QVector<Run>& runs, const QVector<QRgb>& pixels)
{
    // The painter draws on the very pixels the image holds.
    uchar* bits = const_cast<uchar*>(target.constBits());
    const qsizetype perLine = target.bytesPerLine();
    const int width = target.width(), height = target.height();
    const QRgb* all = pixels.constData();
#ifdef GV_FACE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        layRunsAvx2(bits, perLine, width, height, runs, all);
        return;
    }
#endif
    for (const Run& run : runs) {
        QRgb* d;
        int from, to;
        if (placeRun(run, bits, perLine, width, height, d, from, to))
            layTail(all + run.pixel, d, from, to);
    }
}

bool stackHolds(QPainter* p, QImage::Format format, int clipKind, const QRegion& clip, const QTransform& t,
                const QRect& box, int reach, const std::function<void(QPainter*)>& draw,
                const QVector<Run>& runs, const QVector<QRgb>& pixels)
{
    // On a plain grey of the device's kind: drawn, then laid down.
    const QRgb grey = 0xFF7F8081u;
    QImage& area = scratchIn(format, box);
    fillBox(area, box, grey);
    {
        QPainter q(&atResolutionOf(area, p));
        takeState(q, p, clipKind, clip, t);
        draw(&q);
    }
    const QImage drawn = area.copy(box);
    fillBox(area, box, grey);
    layRuns(area, runs, pixels);
    const bool holds = area.copy(box) == drawn;
    fillBox(area, box, 0u);
    strayAround(area, box, 2 * reach);
    return holds;
}

} // namespace

void GVHmiFace::Solid(QPainter* p, int layer, const QByteArray& key, int reach,
                      const std::function<void(QPainter*)>& draw) const
{
    // A widget is painted into its window's image: the engine's device.
    const QImage* target = keptTarget(p, reach);
    if (!target) {
        draw(p);
        return;
    }
    const QImage::Format format = target->format();
    Kept::Image& kept = this->kept().layer(layer);
    const auto [clip, clipKind, t, shift] = placeOf(p);
    // The format is part of the key: pixels come out as that format draws them.
    const int kind = clipKind + 4 * int(format);
    if (!kept.valid || kept.key != key || kept.shift != shift || kept.anchor != QPoint() || kept.clipKind != kind) {
        QRect box;
        if (!keptBox(shift, reach, clipKind, clip, box)) {
            draw(p);
            return;
        }
        kept.key = key;
        kept.anchor = QPoint();
        kept.shift = shift;
        kept.clipKind = kind;
        kept.valid = true;
        kept.tooFar = false;
        kept.image = QImage();
        if (!box.isEmpty()) {
            // Drawn on black and on white: a pixel covered comes out alike on
            // both, one left alone shows each; any other was blended.
            const QRgb under[2] = { 0xFF000000u, 0xFFFFFFFFu };
            QImage drawn[2];
            QImage& area = scratchIn(format, box);
            for (int pass = 0; pass < 2 && !kept.tooFar; ++pass) {
                fillBox(area, box, under[pass]);
                {
                    QPainter q(&atResolutionOf(area, p));
                    takeState(q, p, clipKind, clip, t);
                    draw(&q);
                }
                drawn[pass] = area.copy(box);
                fillBox(area, box, 0u);
                if (strayAround(area, box, 2 * reach))
                    kept.tooFar = true;
            }
            if (!kept.tooFar) {
                QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
                int left = box.width(), top = box.height(), right = -1, bottom = -1;
                for (int row = 0; row < box.height() && !kept.tooFar; ++row) {
                    const QRgb* a = reinterpret_cast<const QRgb*>(drawn[0].constScanLine(row));
                    const QRgb* b = reinterpret_cast<const QRgb*>(drawn[1].constScanLine(row));
                    QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(row));
                    for (int col = 0; col < box.width(); ++col) {
                        if (a[col] == under[0] && b[col] == under[1]) {
                            to[col] = 0;
                        } else if (a[col] == b[col] && (format == QImage::Format_RGB32 || qAlpha(a[col]) == 255)) {
                            to[col] = a[col] | 0xFF000000u;
                            left = std::min(left, col);
                            right = std::max(right, col);
                            top = std::min(top, row);
                            bottom = row;
                        } else {
                            kept.tooFar = true;
                            break;
                        }
                    }
                }
                if (!kept.tooFar && right >= 0) {
                    kept.image = image.copy(left, top, right - left + 1, bottom - top + 1);
                    kept.origin = QPoint(box.left() + left - shift.x(), box.top() + top - shift.y());
                }
            }
        }
    }
    if (kept.tooFar || kept.image.isNull()) {
        if (kept.tooFar)
            draw(p);
        return;
    }
    // As spans straight into the painter's image where it may, else through
    // the painter.
    QImage* into = spansTarget(p, kept);
    if (!into) {
        p->drawImage(kept.origin, kept.image);
        return;
    }
    if (kept.solidOf != kept.image.cacheKey()) {
        makeSolidRows(kept.image, kept.origin + kept.shift, kept.solid);
        kept.solidOf = kept.image.cacheKey();
    }
    laySolidRows(*into, kept.solid);
}

namespace {

// Codes of the pages parts were drawn over before the last one.
constexpr int kUnderPages = 2;

// The code of the box's pixels `near` marks, in `before` and, after the
// parts were drawn, on the device.
void codeUnder(const QImage& before, const QImage& device, const QRect& box, const QVector<quint8>& near,
               UnderCode& code)
{
    code = UnderCode();
    code.rows.resize(box.height());
    for (int row = 0; row < box.height(); ++row) {
        const quint8* marks = near.constData() + row * box.width();
        int first = 0, last = box.width() - 1;
        while (first <= last && !marks[first])
            ++first;
        while (last >= first && !marks[last])
            --last;
        UnderCode::Row& r = code.rows[row];
        if (first > last) {
            r = { 0, 0, code.after.size(), -1, 0 };
            continue;
        }
        // Whole groups of eight where the box is that wide, the added
        // pixels unmarked.
        const int length = std::min((last - first + 8) / 8 * 8, box.width());
        r = { std::min(first, box.width() - length), length, code.after.size(), -1, 0 };
        first = r.from;
        const QRgb* was = reinterpret_cast<const QRgb*>(before.constScanLine(row)) + first;
        const QRgb* now = reinterpret_cast<const QRgb*>(device.constScanLine(box.top() + row)) + box.left() + first;
        // Most rows lie over one colour of the page: kept as that colour.
        r.flat = was[last - first];
        bool flat = true;
        for (int i = 0; i < r.length; ++i) {
            code.after.append(now[i]);
            code.marks.append(marks[first + i] ? 0xff : 0);
            flat &= !marks[first + i] || was[i] == r.flat;
        }
        if (!flat) {
            r.was = code.before.size();
            for (int i = 0; i < r.length; ++i)
                code.before.append(was[i]);
        }
    }
    code.before.squeeze();
    code.after.squeeze();
    code.marks.squeeze();
    GVKeptPixels::ShareEqual(code.rows);
    GVKeptPixels::ShareEqual(code.before);
    GVKeptPixels::ShareEqual(code.after);
    GVKeptPixels::ShareEqual(code.marks);
}

// Whether the n pixels from d are those from `was` (or all *was, flat)
// wherever `marks` says.
template <bool Flat>
inline bool rowHolds(const QRgb* d, const QRgb* was, const quint8* marks, int n)
{
    quint32 differ = 0;
    for (int i = 0; i < n; ++i)
        differ |= (d[i] ^ was[Flat ? 0 : i]) & (marks[i] ? ~0u : 0u);
    return !differ;
}

// Puts the pixels from v (or *v, flat) on the n from d wherever `marks` says.
template <bool Flat>
inline void rowPut(QRgb* d, const QRgb* v, const quint8* marks, int n)
{
    for (int i = 0; i < n; ++i)
        if (marks[i])
            d[i] = v[Flat ? 0 : i];
}

#ifdef GV_FACE_AVX2
template <bool Flat>
__attribute__((target("avx2"), always_inline)) inline __m256i load8(const QRgb* v, int i)
{
    return Flat ? _mm256_set1_epi32(int(*v)) : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + i));
}

template <bool Flat>
__attribute__((target("avx2"), always_inline)) inline bool rowHoldsAvx2(const QRgb* d, const QRgb* was,
                                                                        const quint8* marks, int n)
{
    __m256i differ = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i m = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(marks + i)));
        const __m256i x =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)), load8<Flat>(was, i));
        differ = _mm256_or_si256(differ, _mm256_and_si256(x, m));
    }
    return _mm256_testz_si256(differ, differ)
        && (i == n || rowHolds<Flat>(d + i, was + (Flat ? 0 : i), marks + i, n - i));
}

template <bool Flat>
__attribute__((target("avx2"), always_inline)) inline void rowPutAvx2(QRgb* d, const QRgb* v, const quint8* marks,
                                                                      int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i m = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(marks + i)));
        __m256i* at = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), load8<Flat>(v, i), m));
    }
    if (i < n)
        rowPut<Flat>(d + i, v + (Flat ? 0 : i), marks + i, n - i);
}
#endif

// The rows of a code on the device: the first pixel of each, and the row
// `ahead` rows further on fetched while this one is compared (rows lie far
// apart on the page).
struct UnderRows
{
    uchar* bits;
    qsizetype perLine;
    QPoint at;
    const UnderCode& code;
    QRgb* line(int row) const
    {
        return reinterpret_cast<QRgb*>(bits + (at.y() + row) * perLine) + at.x() + code.rows[row].from;
    }
    void fetch(int row) const
    {
#ifdef __SSE2__
        const int kAhead = 4;
        if (row + kAhead >= code.rows.size())
            return;
        const char* ahead = reinterpret_cast<const char*>(line(row + kAhead));
        for (int b = 0; b < 4 * code.rows[row + kAhead].length + 63; b += 64)
            _mm_prefetch(ahead + b, _MM_HINT_T0);
#else
        Q_UNUSED(row);
#endif
    }
};

// Lays the rows down as far as each holds what it kept from before; where
// one does not, the rows above take back what they held. Whether all held.
// `holds` and `put` take whether the pixels they get are one flat colour.
template <typename Holds, typename Put>
inline bool layUnderRows(const UnderRows& rows, Holds holds, Put put)
{
    const UnderCode& code = rows.code;
    const QRgb* before = code.before.constData();
    const QRgb* after = code.after.constData();
    const quint8* marks = code.marks.constData();
    const auto was = [before](const UnderCode::Row& r) { return r.was < 0 ? &r.flat : before + r.was; };
    for (int row = 0; row < code.rows.size(); ++row) {
        const UnderCode::Row& r = code.rows[row];
        rows.fetch(row);
        if (!r.length)
            continue;
        QRgb* d = rows.line(row);
        if (!holds(r.was < 0, d, was(r), marks + r.at, r.length)) {
            for (int done = 0; done < row; ++done) {
                const UnderCode::Row& back = code.rows[done];
                put(back.was < 0, rows.line(done), was(back), marks + back.at, back.length);
            }
            return false;
        }
        put(false, d, after + r.at, marks + r.at, r.length);
    }
    return true;
}

#ifdef GV_FACE_AVX2
// Flattened: the row loop and the row steps in one body.
__attribute__((target("avx2"), flatten)) bool layUnderAvx2(const UnderRows& rows)
{
    return layUnderRows(
        rows,
        [](bool flat, const QRgb* d, const QRgb* was, const quint8* m, int n) __attribute__((target("avx2"))) {
            return flat ? rowHoldsAvx2<true>(d, was, m, n) : rowHoldsAvx2<false>(d, was, m, n);
        },
        [](bool flat, QRgb* d, const QRgb* v, const quint8* m, int n) __attribute__((target("avx2"))) {
            if (flat)
                rowPutAvx2<true>(d, v, m, n);
            else
                rowPutAvx2<false>(d, v, m, n);
        });
}
#endif

// Where the device's pixels in the box are those the code keeps from
// before, lays down what the parts left there and says so; else leaves the
// device as it was.
bool layUnder(const QImage& device, const QRect& box, const UnderCode& code)
{
    if (code.rows.size() != box.height())
        return false;
    // The painter draws on the very pixels the image holds.
    const UnderRows rows { const_cast<uchar*>(device.constBits()), device.bytesPerLine(), box.topLeft(), code };
#ifdef GV_FACE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return layUnderAvx2(rows);
#endif
    return layUnderRows(
        rows,
        [](bool flat, const QRgb* d, const QRgb* was, const quint8* m, int n) {
            return flat ? rowHolds<true>(d, was, m, n) : rowHolds<false>(d, was, m, n);
        },
        [](bool flat, QRgb* d, const QRgb* v, const quint8* m, int n) {
            if (flat)
                rowPut<true>(d, v, m, n);
            else
                rowPut<false>(d, v, m, n);
        });
}

// The opaque pixels of `image` at device `at`, as rows: on each row from
// its first to its last one, in whole groups of eight where the image is
// that wide.
void makeSolidRows(const QImage& image, const QPoint& at, PixelRows& rows)
{
    rows = PixelRows();
    const int width = image.width();
    for (int row = 0; row < image.height(); ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        int first = 0, last = width - 1;
        while (first <= last && !line[first])
            ++first;
        while (last >= first && !line[last])
            --last;
        if (first > last)
            continue;
        const int length = std::min((last - first + 8) / 8 * 8, width);
        first = std::min(first, width - length);
        rows.rows.append({ at.x() + first, at.y() + row, length, rows.pixels.size() });
        for (int i = first; i < first + length; ++i) {
            rows.pixels.append(line[i]);
            rows.marks.append(line[i] ? 0xff : 0);
        }
    }
    rows.rows.squeeze();
    rows.pixels.squeeze();
    rows.marks.squeeze();
    GVKeptPixels::ShareEqual(rows.pixels);
    GVKeptPixels::ShareEqual(rows.marks);
}

template <typename Put>
inline void layPixelRows(QImage& target, const PixelRows& rows, Put put)
{
    // The painter draws on the very pixels the image holds.
    uchar* bits = const_cast<uchar*>(target.constBits());
    const qsizetype perLine = target.bytesPerLine();
    const int width = target.width(), height = target.height();
    const QRgb* pixels = rows.pixels.constData();
    const quint8* marks = rows.marks.constData();
    for (const PixelRows::Row& r : rows.rows) {
        if (r.y < 0 || r.y >= height)
            continue;
        QRgb* d = reinterpret_cast<QRgb*>(bits + r.y * perLine) + r.x;
        const int from = std::max(0, -r.x);
        const int to = std::min(r.length, width - r.x);
        if (from == 0 && to == r.length)
            put(d, pixels + r.at, marks + r.at, r.length);
        else if (from < to)
            rowPut<false>(d + from, pixels + r.at + from, marks + r.at + from, to - from);
    }
}

#ifdef GV_FACE_AVX2
// Flattened: the row loop and the row step in one body.
__attribute__((target("avx2"), flatten)) void layPixelRowsAvx2(QImage& target, const PixelRows& rows)
{
    layPixelRows(target, rows, [](QRgb* d, const QRgb* v, const quint8* m, int n) __attribute__((target("avx2"))) {
        rowPutAvx2<false>(d, v, m, n);
    });
}
#endif

// Lays the rows down onto the image, cut to it.
void laySolidRows(QImage& target, const PixelRows& rows)
{
#ifdef GV_FACE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        layPixelRowsAvx2(target, rows);
        return;
    }
#endif
    layPixelRows(target, rows, rowPut<false>);
}

} // namespace

void GVHmiFace::Under(QPainter* p, int layer, const QByteArray& key, int reach,
                      const std::function<void(QPainter*)>& draw) const
{
    const QImage* target = keptTarget(p, reach);
    if (!target) {
        draw(p);
        return;
    }
    const QImage& device = *target;
    const QImage::Format format = device.format();
    Kept::Image& kept = this->kept().layer(layer);
    const auto [clip, clipKind, t, shift] = placeOf(p);
    const int kind = clipKind + 4 * int(format);
    // Drawn over what lies in the box now, and kept with it.
    const auto keep = [&](const QRect& box) {
        const QImage before = device.copy(box);
        ++t_keepingUnder;
        draw(p);
        --t_keepingUnder;
        if (!kept.underCode.isEmpty()) {
            if (kept.underEarlier.size() >= kUnderPages)
                kept.underEarlier.removeLast();
            kept.underEarlier.prepend(std::move(kept.underCode));
        }
        codeUnder(before, device, box, kept.underNear, kept.underCode);
    };
    if (kept.valid && kept.key == key && kept.shift == shift && kept.clipKind == kind && kept.clip == clip) {
        const QRect box(shift + kept.anchor, kept.underSize);
        if (kept.tooFar || !device.rect().contains(box)) {
            draw(p);
            return;
        }
        // What the parts left, in place of everything in the box; where
        // something else lies there now, drawn over it and kept again.
        if (!kept.underCode.isEmpty() && layUnder(device, box, kept.underCode))
            return;
        // What lies under them may go back to what it was (a neighbour's lit
        // tick under a scale number).
        for (int i = 0; i < kept.underEarlier.size(); ++i) {
            if (layUnder(device, box, kept.underEarlier[i])) {
                std::swap(kept.underCode, kept.underEarlier[i]);
                std::rotate(kept.underEarlier.begin(), kept.underEarlier.begin() + i, kept.underEarlier.begin() + i + 1);
                return;
            }
        }
        keep(box);
        return;
    }
    kept.key = key;
    kept.shift = shift;
    kept.clipKind = kind;
    kept.clip = clip;
    kept.valid = true;
    kept.tooFar = true;
    kept.image = QImage();
    kept.underSize = QSize(0, 0);
    kept.underNear.clear();
    kept.underCode = UnderCode();
    kept.underEarlier.clear();
    // Where the parts touch the page: what they change on black or on white
    // (each blend is monotone in each channel of the page's pixel, and one
    // leaving both black and white alike leaves any pixel alike). Other
    // pixels are neither compared nor laid down: the parts leave them as
    // they are.
    QRect reached;
    if (!keptBox(shift, reach, clipKind, clip, reached) || reached.isEmpty()) {
        draw(p);
        return;
    }
    QRect touched;
    QVector<quint8> changed(reached.width() * reached.height(), 0);
    bool stray = false;
    {
        QImage& area = scratchIn(format, reached);
        const QRgb fill[2] = { 0xFF000000u, 0xFFFFFFFFu };
        for (int pass = 0; pass < 2; ++pass) {
            fillBox(area, reached, fill[pass]);
            {
                QPainter q(&atResolutionOf(area, p));
                takeState(q, p, clipKind, clip, t);
                ++t_probing;
                draw(&q);
                --t_probing;
            }
            for (int row = reached.top(); row <= reached.bottom(); ++row) {
                const QRgb* pixels = reinterpret_cast<const QRgb*>(area.constScanLine(row));
                quint8* marks = changed.data() + (row - reached.top()) * reached.width();
                int left = reached.right() + 1, right = -1;
                for (int col = reached.left(); col <= reached.right(); ++col)
                    if (pixels[col] != fill[pass]) {
                        left = std::min(left, col);
                        right = col;
                        marks[col - reached.left()] = 1;
                    }
                if (right >= 0)
                    touched |= QRect(left, row, right - left + 1, 1);
            }
            fillBox(area, reached, 0u);
            stray |= strayAround(area, reached, 2 * reach);
        }
    }
    if (stray) {
        draw(p);
        return;
    }
    kept.tooFar = false;
    if (touched.isEmpty()) {
        draw(p);
        kept.anchor = QPoint();
        return;
    }
    // Nothing lies left of or above the device's origin on any device; a
    // box the device's right or bottom edge cuts is drawn as always, as a
    // larger device shows more of the parts.
    const QRect box = touched & QRect(0, 0, kScratchLimit, kScratchLimit);
    kept.anchor = box.topLeft() - shift;
    kept.underSize = box.size();
    kept.underNear.resize(box.width() * box.height());
    for (int row = box.top(); row <= box.bottom(); ++row) {
        const quint8* marks = changed.constData() + (row - reached.top()) * reached.width() + (box.left() - reached.left());
        quint8* near = kept.underNear.data() + (row - box.top()) * box.width();
        std::copy(marks, marks + box.width(), near);
    }
    if (device.rect().contains(box))
        keep(box);
    else
        draw(p);
}

void GVHmiFace::Text(QPainter* p, const QPointF& pos, const QString& text) const
{
    if (!Usable(p) || text.isEmpty()) {
        p->drawText(pos, text);
        return;
    }
    Resolution(p);
    Kept::Glyphs& g = kept().glyphsOf(p->font(), text);
    if (!g.laidOut || g.direction != p->layoutDirection()) {
        QTextLayout layout(text, g.font);
        QTextOption option;
        option.setTextDirection(p->layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        g.runs = layout.glyphRuns();
        g.ascent = line.ascent();
        g.direction = p->layoutDirection();
        g.laidOut = true;
    }
    const QPointF top(pos.x(), pos.y() - g.ascent);
    for (const QGlyphRun& run : qAsConst(g.runs))
        p->drawGlyphRun(top, run);
}

void GVHmiFace::Resolution(const QPainter* p) const
{
    if (!p || !p->device())
        return;
    Kept& k = kept();
    const int x = p->device()->logicalDpiX(), y = p->device()->logicalDpiY();
    if (k.dpiX != x || k.dpiY != y) {
        k.texts.clear();
        k.dpiX = x;
        k.dpiY = y;
    }
}

int GVHmiFace::Advance(const QFont& font, const QString& text) const
{
    if (!g_enabled)
        return QFontMetrics(font).horizontalAdvance(text);
    Kept::Glyphs& g = kept().glyphsOf(font, text);
    if (!g.advanced) {
        g.advance = QFontMetrics(font).horizontalAdvance(text);
        g.advanced = true;
    }
    return g.advance;
}

// ---- keys ----

GVHmiFaceKey& GVHmiFaceKey::operator<<(qint64 v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

GVHmiFaceKey& GVHmiFaceKey::operator<<(double v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

GVHmiFaceKey& GVHmiFaceKey::operator<<(const QColor& v)
{
    const QRgba64 c = v.rgba64();
    const quint64 raw = c;
    m_bytes.append(reinterpret_cast<const char*>(&raw), sizeof raw);
    return *this;
}

GVHmiFaceKey& GVHmiFaceKey::operator<<(const QString& v)
{
    *this << qint64(v.size());
    m_bytes.append(reinterpret_cast<const char*>(v.constData()), int(v.size() * sizeof(QChar)));
    return *this;
}

GVHmiFaceKey& GVHmiFaceKey::operator<<(const QFont& v)
{
    return *this << v.key() << v.pixelSize() << v.pointSizeF();
}

GVHmiFaceKey& GVHmiFaceKey::operator<<(const QByteArray& v)
{
    *this << qint64(v.size());
    m_bytes.append(v);
    return *this;
}

// ---- box texts ----

void GVHmiFace::BoxText(QPainter* p, const QRectF& box, int flags, const QString& text) const
{
    if (!g_enabled) {
        p->drawText(box, flags, text);
        return;
    }
    GVHmiBoxText::Draw(p, box, flags, text);
}
