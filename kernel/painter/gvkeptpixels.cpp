#include "kernel/painter/gvkeptpixels.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GVKeptPixels {

namespace {

// A scratch as large as the device area drawn on, left clear outside what
// is being drawn, with a painter kept on it (set anew for each drawing).
struct Scratch
{
    QImage image;
    std::unique_ptr<QPainter> painter;
    ~Scratch() { painter.reset(); }
};

QPainter& scratch(const QRect& box, QImage*& image)
{
    static thread_local Scratch s;
    if (!s.painter || s.image.width() <= box.right() || s.image.height() <= box.bottom()) {
        s.painter.reset();
        const int w = std::min(kScratchLimit, std::max(s.image.width(), (box.right() / 256 + 1) * 256));
        const int h = std::min(kScratchLimit, std::max(s.image.height(), (box.bottom() / 256 + 1) * 256));
        s.image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        s.image.fill(Qt::transparent);
        s.painter.reset(new QPainter(&s.image));
    }
    image = &s.image;
    return *s.painter;
}

// x's four channels times a / 255, rounded as the raster engine rounds.
inline uint ByteMul(uint x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Turns of the hashes of keys drawn without keeping them end at this many.
const int kSeen = 8192;

} // namespace

bool Placed(QPainter* p)
{
    if (!p || !p->isActive() || !p->device())
        return false;
    if (p->testRenderHint(QPainter::Antialiasing) || p->opacity() != 1.0
        || p->compositionMode() != QPainter::CompositionMode_SourceOver || p->device()->devicePixelRatioF() != 1.0)
        return false;
    const QTransform t = p->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

QImage* Target(QPainter* p, const QRect& box)
{
    QPaintEngine* engine = p->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    // A widget is painted into its window's image: the engine's device.
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    QImage* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        || !image->isDetached() || !image->rect().contains(box) || box.right() >= kScratchLimit
        || box.bottom() >= kScratchLimit)
        return nullptr;
    // The drawing must lie wholly inside the clip: a clip cutting it cuts the
    // rasteriser's work too.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty() && !QRegion(box).subtracted(system).isEmpty())
        return nullptr;
    if (p->hasClipping() && !QRegion(box).subtracted(p->deviceTransform().map(p->clipRegion())).isEmpty())
        return nullptr;
    return image;
}

// Moved by whole pixels within one power of two, every device coordinate
// keeps its floating-point rounding, so the pixels move along unchanged.
int PlaceOf(int lo, int hi, int& place)
{
    if (lo >= 1) {
        int k = 0;
        while ((2 << k) <= lo)
            ++k;
        if (hi + 1 < (2 << k)) {
            place = k;
            return 1 << k;
        }
    }
    place = -1 - lo;
    return lo;
}

bool PlacedInPlace(QPainter* p)
{
    if (!p || !p->isActive() || !p->device())
        return false;
    return p->opacity() == 1.0 && p->compositionMode() == QPainter::CompositionMode_SourceOver
        && p->device()->devicePixelRatioF() == 1.0 && p->deviceTransform().type() <= QTransform::TxScale;
}

namespace {

// Draws into the scratch with the transform given, the device box `box`
// lying at `moved` there, and takes the runs relative to `start` in it;
// partly covered pixels are taken where `partial`.
MaskPtr Take(QPainter* p, const QRect& moved, const QTransform& transform, const QPoint& start, bool partial,
             const std::function<void(QPainter*)>& draw)
{
    QImage* image = nullptr;
    QPainter& q = scratch(moved, image);
    QImage& area = *image;
    q.setRenderHints(QPainter::RenderHints(~0u), false);
    q.setRenderHints(p->renderHints(), true);
    q.setTransform(transform);
    q.save();
    draw(&q);
    q.restore();
    auto mask = std::make_shared<Mask>();
    uchar* const bits = area.bits();
    const qsizetype perLine = area.bytesPerLine();
    for (int row = moved.top(); row <= moved.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(bits + row * perLine);
        int col = moved.left();
        while (col <= moved.right()) {
            // Clear pixels four at a time.
            quint64 pair[2];
            if (col + 3 <= moved.right()) {
                std::memcpy(pair, pixels + col, sizeof pair);
                if (!(pair[0] | pair[1])) {
                    col += 4;
                    continue;
                }
            }
            const QRgb v = pixels[col];
            if (!v) {
                ++col;
                continue;
            }
            if (qAlpha(v) != 255 && !partial)
                mask->keep = false;
            int end = col + 1;
            while (end <= moved.right() && pixels[end] == v)
                ++end;
            int colour = mask->colours.indexOf(v);
            if (colour < 0) {
                colour = mask->colours.size();
                mask->colours.append(v);
            }
            mask->runs.append({ qint16(row - start.y()), qint16(col - start.x()), qint16(end - col), quint16(colour) });
            col = end;
        }
        std::memset(pixels + moved.left(), 0, size_t(4 * moved.width()));
    }
    // Nothing may reach past the box, nor be left for the next drawing: the
    // two pixels round it stay clear (the box itself was cleared above).
    const QRect ring = moved.adjusted(-2, -2, 2, 2).intersected(area.rect());
    for (int row = ring.top(); row <= ring.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(area.scanLine(row));
        const bool inside = row >= moved.top() && row <= moved.bottom();
        for (int col = ring.left(); col <= ring.right(); ++col) {
            if (inside && col == moved.left())
                col = moved.right() + 1;
            if (col <= ring.right() && pixels[col]) {
                pixels[col] = 0;
                mask->keep = false;
            }
        }
    }
    if (!mask->keep || mask->colours.size() > 0xFFFF) {
        mask->runs.clear();
        mask->colours.clear();
        mask->keep = false;
    }
    mask->runs.squeeze();
    return mask;
}

} // namespace

MaskPtr Make(QPainter* p, const QRect& box, const QPoint& at, const QPoint& from,
             const std::function<void(QPainter*)>& draw)
{
    const QPoint shift = at - box.topLeft();
    const QTransform t = p->deviceTransform();
    const QPoint origin = QPoint(int(t.dx()), int(t.dy())) + shift;
    return Take(p, QRect(at, box.size()), QTransform::fromTranslate(origin.x(), origin.y()), from + shift, false,
                draw);
}

MaskPtr MakeInPlace(QPainter* p, const QRect& box, const std::function<void(QPainter*)>& draw)
{
    return Take(p, box, p->deviceTransform(), QPoint(), true, draw);
}

void LayDown(QImage& image, const QPoint& shift, const Mask& mask)
{
    uchar* bits = image.bits();
    const int stride = image.bytesPerLine();
    for (const Mask::Run& run : mask.runs) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + qptrdiff(shift.y() + run.y) * stride) + shift.x() + run.x;
        const QRgb c = mask.colours[run.colour];
        const uint a = qAlpha(c);
        if (a == 255) {
            std::fill(line, line + run.n, c);
            continue;
        }
        // Blended as the raster engine blends an opaque solid colour with a
        // coverage: c holds the colour times the coverage.
        for (QRgb* at = line; at != line + run.n; ++at)
            *at = c + ByteMul(*at, 255 - a);
    }
}

bool Store::DrawnBefore(uint hash)
{
    if (m_seenNow.contains(hash) || m_seenBefore.contains(hash))
        return true;
    if (m_seenNow.size() >= kSeen) {
        m_seenBefore.swap(m_seenNow);
        m_seenNow.clear();
    }
    m_seenNow.insert(hash);
    return false;
}

void Store::Clear()
{
    m_masks.Clear();
    m_seenNow.clear();
    m_seenBefore.clear();
}

void ShareEqual(QImage& image)
{
    if (image.isNull())
        return;
    const size_t bytes = size_t(image.sizeInBytes());
    ShareBytes(image, image.constBits(), bytes, uint(image.width()) * 31 + uint(image.format()),
               [bytes](const QImage& a, const QImage& b) {
                   return a.format() == b.format() && a.size() == b.size() && a.bytesPerLine() == b.bytesPerLine()
                       && std::memcmp(a.constBits(), b.constBits(), bytes) == 0;
               });
}

} // namespace GVKeptPixels
