/*
 * Places the eight handles of a frame and turns a handle drag into a new rectangle. MoveEdges
 * first puts the dragged edges at the pointer; KeepAspect then compares the result with the
 * rectangle before the drag and corrects one axis. Scale factors are exact integer ratios, so no
 * floating-point rounding enters. Handle kinds are the handle indexes plus one.
 */
#include "kernel/shape/gvframehandles.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A reduced ratio of two magnitudes; a zero denominator is kept as it is.
struct Ratio
{
    qint64 num;
    qint64 den;
};

qint64 Gcd(qint64 a, qint64 b)
{
    while (b != 0) {
        const qint64 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Drops the signs, so a mirrored frame gives the same factor as an unmirrored one; 200 over -100
// becomes 2/1.
Ratio MakeRatio(qint64 num, qint64 den)
{
    num = std::llabs(num);
    den = std::llabs(den);
    if (den != 0) {
        const qint64 g = Gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
    return Ratio{ num, den };
}

// Cross-multiplies in 128 bits, as the product of two 64-bit values may not fit in 64. A zero
// denominator on either side compares as not less.
bool IsLess(const Ratio& a, const Ratio& b)
{
    if (a.den == 0 || b.den == 0)
        return false;
    return __int128(a.num) * b.den < __int128(b.num) * a.den;
}

// value * num / den exactly; a zero den leaves the product undivided and a
// quotient beyond 64 bits counts as 0.
qint64 ScaleBy(qint64 value, const Ratio& r)
{
    __int128 p = __int128(value) * r.num;
    if (r.den != 0)
        p /= r.den;
    if (p > __int128(INT64_MAX) || p < __int128(INT64_MIN))
        return 0;
    return qint64(p);
}

bool MovesLeft(int kind)
{
    return kind == 1 || kind == 4 || kind == 6;
}

bool MovesRight(int kind)
{
    return kind == 3 || kind == 5 || kind == 8;
}

bool MovesTop(int kind)
{
    return kind == 1 || kind == 2 || kind == 3;
}

bool MovesBottom(int kind)
{
    return kind == 6 || kind == 7 || kind == 8;
}

} // namespace

namespace GVFrameHandles {

GVPPoint Point(const GVPRect& r, int index)
{
    const bool empty = r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
    const GVPPoint corner(r.left, r.top);
    // An empty edge falls back to the opposite one, so the marker value never ends up in a handle
    // position.
    const int right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
    const int bottom = r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom;
    const int midX = qMin(r.left, r.right) + std::abs((r.right - r.left) / 2);
    const int midY = r.top + (r.bottom - r.top) / 2;
    switch (index) {
    case 0: return corner;
    case 1: return empty ? corner : GVPPoint(midX, qMin(r.top, r.bottom));
    case 2: return GVPPoint(right, r.top);
    case 3: return empty ? corner : GVPPoint(qMin(r.left, r.right), midY);
    case 4: return empty ? corner : GVPPoint(qMax(r.left, r.right), midY);
    case 5: return GVPPoint(r.left, bottom);
    case 6: return empty ? corner : GVPPoint(midX, qMax(r.top, r.bottom));
    default: return GVPPoint(right, bottom);
    }
}

void MoveEdges(GVPRect& r, int kind, const GVPPoint& p)
{
    if (MovesLeft(kind))
        r.left = p.x;
    if (MovesRight(kind))
        r.right = p.x;
    if (MovesTop(kind))
        r.top = p.y;
    if (MovesBottom(kind))
        r.bottom = p.y;
}

void KeepAspect(GVPRect& r, const GVPRect& before, int kind, bool big)
{
    const qint64 w0 = qint64(before.right) - before.left;
    const qint64 h0 = qint64(before.bottom) - before.top;
    const qint64 w1 = qint64(r.right) - r.left;
    const qint64 h1 = qint64(r.bottom) - r.top;
    const Ratio xf = MakeRatio(w1, w0);
    const Ratio yf = MakeRatio(h1, h0);
    const bool corner = kind == 1 || kind == 3 || kind == 6 || kind == 8;
    if (corner) {
        // With 100 x 50 dragged by kind 8 to 200 x 75, the factors are 2/1 and 3/2. Without big
        // the width follows the height, giving 150 x 75; with big the height follows the width,
        // giving 200 x 100.
        if (IsLess(xf, yf) == big) {
            qint64 w = ScaleBy(w0, yf);
            // The factor has no sign, so a drag past the opposite edge must get its flipped
            // direction back here.
            if ((w1 < 0) != (w0 < 0))
                w = -w;
            if (MovesLeft(kind))
                r.left = int(r.right - w);
            if (MovesRight(kind))
                r.right = int(r.left + w);
        } else {
            qint64 h = ScaleBy(h0, xf);
            if ((h1 < 0) != (h0 < 0))
                h = -h;
            if (MovesTop(kind))
                r.top = int(r.bottom - h);
            if (MovesBottom(kind))
                r.bottom = int(r.top + h);
        }
    } else if ((kind == 4 || kind == 5) && xf.den != 0) {
        // Half of the growth goes above the old top: a height of 50 from 0, with the width
        // doubled, becomes -25 to 75.
        const qint64 h = ScaleBy(h0, xf);
        r.top = int(before.top - (h - h0) / 2);
        r.bottom = int(r.top + h);
    } else if ((kind == 2 || kind == 7) && yf.den != 0) {
        const qint64 w = ScaleBy(w0, yf);
        r.left = int(before.left - (w - w0) / 2);
        r.right = int(r.left + w);
    }
}

} // namespace GVFrameHandles
