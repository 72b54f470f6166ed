#include "shapes/hmi/gvhmiface.h"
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

namespace {

bool g_enabled = true;

// Texts of one widget: a handful of scale numbers, titles and units.
const int kMaxTexts = 64;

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
        // Stacked: the images to lay down one after the other, each with its place.
        QVector<QImage> stack;
        QVector<QPoint> stackOrigins;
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
    if (!g_enabled || !p || !p->isActive() || !p->device())
        return false;
    if (p->testRenderHint(QPainter::Antialiasing) || p->opacity() != 1.0
        || p->compositionMode() != QPainter::CompositionMode_SourceOver || p->device()->devicePixelRatioF() != 1.0)
        return false;
    const QTransform t = p->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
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
    m_boxTexts.reset();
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

// The clip the painter draws with, in device pixels: 0 none, 1 one
// rectangle, 2 any other region. A rectangle clip makes Qt round the cover
// of translucent pixels otherwise, so an image is drawn under the same kind
// of clip as the device, and only where that clip holds all of it.
int deviceClip(QPainter* p, QRegion& clip)
{
    QRegion system = p->paintEngine() ? p->paintEngine()->systemClip() : QRegion();
    QRegion user = p->hasClipping() ? p->deviceTransform().map(p->clipRegion()) : QRegion();
    if (system.isEmpty() && !p->hasClipping())
        return 0;
    clip = system.isEmpty() ? user : p->hasClipping() ? system.intersected(user) : system;
    return clip.rectCount() == 1 ? 1 : 2;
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
    QRegion clip;
    const int clipKind = deviceClip(p, clip);
    const QTransform t = p->deviceTransform();
    const QPoint shift(int(t.dx()), int(t.dy()));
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

} // namespace

void GVHmiFace::Layer(QPainter* p, int layer, const QByteArray& key, int reach,
                      const std::function<void(QPainter*)>& draw, int x, int y) const
{
    if (!Usable(p) || reach <= 0 || reach > 4096) {
        draw(p);
        return;
    }
    bool made = false, direct = false;
    const Kept::Image& image = ensureImage(kept().layers, p, layer, key, reach, draw, x, y, made, direct);
    if (direct || image.tooFar)
        draw(p);
    else if (!image.image.isNull())
        p->drawImage(image.origin, image.image);
}

namespace {
bool stackHolds(QPainter* p, int clipKind, const QRegion& clip, const QTransform& t, const QRect& box, int reach,
                const std::function<void(QPainter*)>& draw, const QVector<QImage>& stack, const QVector<QPoint>& origins,
                const QPoint& shift);
} // namespace

void GVHmiFace::Stacked(QPainter* p, int layer, const QByteArray& key, int reach,
                        const std::function<void(QPainter*, const std::function<void(const QRectF&)>&)>& draw) const
{
    const auto direct = [&] { draw(p, [](const QRectF&) {}); };
    if (!Usable(p) || reach <= 0 || reach > 4096) {
        direct();
        return;
    }
    Kept::Image& kept = this->kept().layer(layer);
    QRegion clip;
    const int clipKind = deviceClip(p, clip);
    const QTransform t = p->deviceTransform();
    const QPoint shift(int(t.dx()), int(t.dy()));
    if (!kept.valid || kept.key != key || kept.shift != shift || kept.anchor != QPoint() || kept.clipKind != clipKind) {
        QRect box;
        if (!keptBox(shift, reach, clipKind, clip, box)) {
            direct();
            return;
        }
        kept.key = key;
        kept.anchor = QPoint();
        kept.shift = shift;
        kept.clipKind = clipKind;
        kept.valid = true;
        kept.tooFar = false;
        kept.image = QImage();
        kept.stack.clear();
        kept.stackOrigins.clear();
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
            if (overflow) {
                for (int row = box.top(); row <= box.bottom(); ++row)
                    std::memset(area.scanLine(row) + 4 * box.left(), 0, size_t(4 * box.width()));
                kept.tooFar = true;
            } else {
                for (const QImage& level : qAsConst(levels)) {
                    int left = box.width(), top = box.height(), right = -1, bottom = -1;
                    const int width = level.width(), height = level.height();
                    for (int row = 0; row < height; ++row) {
                        const QRgb* pixels = reinterpret_cast<const QRgb*>(level.constScanLine(row));
                        for (int col = 0; col < width; ++col)
                            if (qAlpha(pixels[col])) {
                                left = std::min(left, col);
                                right = std::max(right, col);
                                top = std::min(top, row);
                                bottom = row;
                            }
                    }
                    if (right < 0)
                        continue;
                    kept.stack.append(level.copy(left, top, right - left + 1, bottom - top + 1));
                    kept.stackOrigins.append(QPoint(box.left() + left - shift.x(), box.top() + top - shift.y()));
                }
                // Text edges blend on some sizes otherwise into an image than
                // onto the page: such a stack is not kept.
                if (!stackHolds(p, clipKind, clip, t, box, reach, [&draw](QPainter* q) { draw(q, [](const QRectF&) {}); },
                                kept.stack, kept.stackOrigins, shift)) {
                    kept.stack.clear();
                    kept.stackOrigins.clear();
                    kept.tooFar = true;
                }
            }
        }
    }
    if (kept.tooFar) {
        direct();
        return;
    }
    for (int i = 0; i < kept.stack.size(); ++i)
        p->drawImage(kept.stackOrigins[i], kept.stack[i]);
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
        image.fill(0u);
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

bool stackHolds(QPainter* p, int clipKind, const QRegion& clip, const QTransform& t, const QRect& box, int reach,
                const std::function<void(QPainter*)>& draw, const QVector<QImage>& stack, const QVector<QPoint>& origins,
                const QPoint& shift)
{
    // On a plain grey of the device's kind: drawn, then laid down.
    const QPaintDevice* target = p->paintEngine() && p->paintEngine()->paintDevice() ? p->paintEngine()->paintDevice()
                                                                                      : p->device();
    QImage::Format format = QImage::Format_RGB32;
    if (target && target->devType() == QInternal::Image
        && static_cast<const QImage*>(target)->format() == QImage::Format_ARGB32_Premultiplied)
        format = QImage::Format_ARGB32_Premultiplied;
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
    {
        QPainter q(&area);
        if (clipKind != 0)
            q.setClipRegion(clip);
        for (int i = 0; i < stack.size(); ++i)
            q.drawImage(origins[i] + shift, stack[i]);
    }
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
    const QPaintDevice* target = p && p->paintEngine() && p->paintEngine()->paintDevice()
        ? p->paintEngine()->paintDevice()
        : p ? p->device() : nullptr;
    if (!Usable(p) || reach <= 0 || reach > 4096 || !target || target->devType() != QInternal::Image) {
        draw(p);
        return;
    }
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        draw(p);
        return;
    }
    Kept::Image& kept = this->kept().layer(layer);
    QRegion clip;
    const int clipKind = deviceClip(p, clip);
    const QTransform t = p->deviceTransform();
    const QPoint shift(int(t.dx()), int(t.dy()));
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
    if (kept.tooFar)
        draw(p);
    else if (!kept.image.isNull())
        p->drawImage(kept.origin, kept.image);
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

// ---- box texts ----

void GVHmiFace::BoxText(QPainter* p, const QRectF& box, int flags, const QString& text) const
{
    if (!g_enabled) {
        p->drawText(box, flags, text);
        return;
    }
    if (!m_boxTexts)
        m_boxTexts.reset(new GVHmiBoxText);
    m_boxTexts->Draw(p, box, flags, text);
}
