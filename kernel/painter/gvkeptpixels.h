#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtGui/qrgb.h>

#include <functional>
#include <memory>

class QImage;
class QPainter;

// The pixels an aliased drawing in opaque solid colours sets on a raster
// image, kept as row runs in the colours they came out in, and laid down
// again in place of drawing it: such a stroke or fill sets each pixel it
// covers to its colour and leaves every other one alone.
//
// Runs stand for drawing only on a raster image of 32-bit RGB or
// premultiplied ARGB placed by whole device pixels (see Placed), where the
// drawing lies wholly inside the image and its clip; a drawing that leaves
// any pixel partly covered or reaches past its box is drawn as always.
// Runs made at one place also serve another where the device boxes of both
// lie within the same powers of two along each axis: there a move by whole
// pixels leaves every floating-point rounding of the device coordinates as
// it was, so the pixels move along unchanged. Across a power of two a vertex
// lying a hair off a step of the rasteriser's grid may round the other way.
namespace GVKeptPixels {

struct Mask
{
    struct Run
    {
        qint16 y;
        qint16 x;
        qint16 n;
        quint16 colour;
    };
    QVector<Run> runs;
    QVector<QRgb> colours;
    // False where the drawing left a pixel partly covered or reached past
    // its box: drawn as always.
    bool keep = true;
    int bytes() const { return int(runs.size() * sizeof(Run) + colours.size() * sizeof(QRgb)) + 64; }
};
using MaskPtr = std::shared_ptr<const Mask>;

// Larger devices are drawn on as always.
constexpr int kScratchLimit = 4096;

// Whether p draws without antialiasing, opacity or another composition
// mode, placed by whole device pixels, one per unit.
bool Placed(QPainter* p);

// The image p draws into where runs may stand for drawing within the device
// box `box`, else none.
QImage* Target(QPainter* p, const QRect& box);

// Where a drawing is made in the scratch along one axis, for the device span
// [lo, hi] it reaches: at the start of the power of two the span lies in, or
// where it lies when it crosses one; `place` tells which it was.
int PlaceOf(int lo, int hi, int& place);

// Runs `draw` on a scratch painter set as p is, its device box `box` moved
// to `at` (see PlaceOf), and takes the runs it set there, relative to the
// device point `from` of p.
MaskPtr Make(QPainter* p, const QRect& box, const QPoint& at, const QPoint& from,
             const std::function<void(QPainter*)>& draw);

// Lays the runs down with `from` at the device point `shift`.
void LayDown(QImage& image, const QPoint& shift, const Mask& mask);

// Runs kept under keys on one thread: those made or used since the last turn
// and those of the turn before, a turn ending when its runs reach `cap`
// bytes; and the hashes of keys drawn lately without keeping them.
class Store
{
public:
    explicit Store(int cap) : m_cap(cap) {}
    MaskPtr Find(const QByteArray& key);
    // Keeps a copy of the key.
    void Add(const QByteArray& key, const MaskPtr& mask);
    // Whether a key with this hash was drawn lately; it counts as drawn from
    // now on.
    bool DrawnBefore(uint hash);
    void Clear();

private:
    int m_cap;
    int m_bytes = 0;
    QHash<QByteArray, MaskPtr> m_now;
    QHash<QByteArray, MaskPtr> m_before;
    QSet<uint> m_seenNow;
    QSet<uint> m_seenBefore;
};

} // namespace GVKeptPixels
