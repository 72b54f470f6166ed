#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtGui/qrgb.h>

#include <cstring>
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
    // Premultiplied: taken in place, a partly covered pixel's colour holds
    // the colour times the coverage and is blended as the raster engine
    // blends it.
    QVector<QRgb> colours;
    // False where the drawing left a pixel partly covered (unless taken in
    // place) or reached past its box: drawn as always.
    bool keep = true;
    int bytes() const { return int(runs.size() * sizeof(Run) + colours.size() * sizeof(QRgb)) + 64; }
};
using MaskPtr = std::shared_ptr<const Mask>;

// The bits of a number, for the words of a key.
inline quint64 KeyBits(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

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

// Whether p draws in opacity 1 and the plain composition mode, unrotated,
// one device pixel per pixel: the runs a drawing sets may then be taken at
// the very device place it is drawn at (see MakeInPlace), antialiased or
// not.
bool PlacedInPlace(QPainter* p);

// Runs `draw` on a scratch painter set as p is, at the same device place and
// transform, and takes the runs it set within the device box `box`, partly
// covered pixels included; they stand for drawing exactly there (laid down
// with a shift of none), where each pixel was blended once. A drawing that
// blends a pixel twice (a stroke and a fill) is taken as two.
MaskPtr MakeInPlace(QPainter* p, const QRect& box, const std::function<void(QPainter*)>& draw);

// Lays the runs down with `from` at the device point `shift`.
void LayDown(QImage& image, const QPoint& shift, const Mask& mask);

// Values kept under keys: those made or used since the last turn and those
// of the turn before, a turn ending when its values reach `cap` bytes, as
// `Bytes` counts them.
template <typename Value, int (*Bytes)(const Value&)>
class Turns
{
public:
    explicit Turns(int cap) : m_cap(cap) {}
    // The value kept under the key, or none; one of the turn before is kept
    // in this turn again.
    const Value* Find(const QByteArray& key)
    {
        const auto at = m_now.constFind(key);
        if (at != m_now.constEnd())
            return &at.value();
        const auto old = m_before.constFind(key);
        if (old == m_before.constEnd())
            return nullptr;
        const Value value = old.value();
        return &Add(key, value);
    }
    // Keeps the value under a copy of the key.
    const Value& Add(const QByteArray& key, const Value& value)
    {
        const int bytes = Bytes(value);
        if (m_bytes + bytes > m_cap) {
            m_before.swap(m_now);
            m_now.clear();
            m_bytes = 0;
        }
        m_bytes += bytes;
        return *m_now.insert(QByteArray(key.constData(), key.size()), value);
    }
    void Clear()
    {
        m_now.clear();
        m_before.clear();
        m_bytes = 0;
    }

private:
    int m_cap;
    int m_bytes = 0;
    QHash<QByteArray, Value> m_now;
    QHash<QByteArray, Value> m_before;
};

inline int MaskBytes(const MaskPtr& mask)
{
    return mask->bytes();
}

// Runs kept under keys on one thread (see Turns), and the hashes of keys
// drawn lately without keeping them.
class Store
{
public:
    explicit Store(int cap) : m_masks(cap) {}
    MaskPtr Find(const QByteArray& key)
    {
        const MaskPtr* mask = m_masks.Find(key);
        return mask ? *mask : MaskPtr();
    }
    // Keeps a copy of the key.
    void Add(const QByteArray& key, const MaskPtr& mask) { m_masks.Add(key, mask); }
    // Whether a key with this hash was drawn lately; it counts as drawn from
    // now on.
    bool DrawnBefore(uint hash);
    void Clear();

private:
    Turns<MaskPtr, MaskBytes> m_masks;
    QSet<uint> m_seenNow;
    QSet<uint> m_seenBefore;
};

// One copy of equal kept pixels serves every drawing that keeps them alike
// (like widgets at other places), so a page of like widgets lays them down
// from the cache rather than from memory: `v` becomes a copy sharing the
// data of an equal one kept before, else is kept. Copies are held under a
// hash of their bytes, up to kSharedBytes a thread and type; past that they
// start afresh (what callers hold stays theirs).
constexpr qsizetype kSharedBytes = 8 << 20;

// The one kept before that `same` finds equal to v, among those whose bytes
// hash alike (v's bytes being [data, data + bytes)), or v kept.
template <class T, class Same>
void ShareBytes(T& v, const void* data, size_t bytes, uint seed, Same same)
{
    struct Held
    {
        QMultiHash<uint, T> all;
        qsizetype bytes = 0;
    };
    thread_local Held held;
    const uint hash = qHashBits(data, bytes, seed);
    for (auto it = held.all.constFind(hash); it != held.all.constEnd() && it.key() == hash; ++it) {
        if (same(*it, v)) {
            v = *it;
            return;
        }
    }
    if (held.bytes + qsizetype(bytes) > kSharedBytes) {
        held.all.clear();
        held.bytes = 0;
    }
    held.all.insert(hash, v);
    held.bytes += qsizetype(bytes);
}

template <class T>
void ShareEqual(QVector<T>& v)
{
    if (v.isEmpty())
        return;
    const size_t bytes = size_t(v.size()) * sizeof(T);
    ShareBytes(v, v.constData(), bytes, 0, [bytes](const QVector<T>& a, const QVector<T>& b) {
        return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), bytes) == 0;
    });
}

// The same for an image: one of equal format, size and pixels.
void ShareEqual(QImage& image);

} // namespace GVKeptPixels
