/*
 * Implements the integer point, size and rectangle types: edge arithmetic, overlap tests, Qt
 * conversion and streaming. A rectangle's right and bottom edges are inclusive, and a marker value
 * in either one means it is empty; Union, Intersection and IsInside check for that marker before
 * using the edges. Edges may also be reversed, with right below left, and Justify orders them
 * without moving the marker. Reading from a stream checks the coordinates and zeroes the whole
 * object when one is refused.
 */
#include "kernel/geometry/gvprect.h"

#include "kernel/geometry/gvdrawhelper.h"

#include <QtCore/QDataStream>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isEmptyRect(const CRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

void makeEmpty(CRect& r)
{
    r.left = 0;
    r.top = 0;
    r.right = GVP_RECT_EMPTY;
    r.bottom = GVP_RECT_EMPTY;
}

// Closed interval written low bound first; a reversed one holds nothing.
bool inInterval(int v, int lo, int hi)
{
    return lo <= v && v <= hi;
}

// Edges moved past the int range (a damaged page's size or line width)
// stop at its end instead of wrapping.
int saturated(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool between(int v, int a, int b)
{
    // Accepts the bounds in either order, which is how IsInside copes with reversed rectangles.
    return a <= b ? inInterval(v, a, b) : inInterval(v, b, a);
}

// Inclusive far edge of an extent, or the empty marker for a zero extent.
int farEdge(int origin, int extent)
{
    // Origin 10 with extent 5 ends at 14; extent -5 ends at 6, a reversed rectangle that still
    // covers five units.
    if (extent > 0)
        return origin + extent - 1;
    if (extent < 0)
        return origin + extent + 1;
    return GVP_RECT_EMPTY;
}

int inclusiveExtent(int origin, int edge)
{
    if (edge == GVP_RECT_EMPTY)
        return 0;
    // Undoes farEdge: 10 to 14 gives 5, 10 to 6 gives -5. Equal edges count as 1, so 0 is left for
    // the empty marker.
    return edge >= origin ? edge - origin + 1 : edge - origin - 1;
}

} // namespace

int RoundValue(double v)
{
    return CGVDrawHelper::RoundValue(v);
}

CPoint::CPoint(const QPoint& p) : x(p.x()), y(p.y()) {}

CSize::CSize(const QSize& s) : cx(s.width()), cy(s.height()) {}

CRect::CRect(const QRect& r) : left(r.left()), top(r.top()), right(r.right()), bottom(r.bottom()) {}

GVPPoint& GVPPoint::operator=(const CPoint& p)
{
    x = p.x;
    y = p.y;
    return *this;
}

GVPPoint& GVPPoint::operator=(const QPoint& p)
{
    x = p.x();
    y = p.y();
    return *this;
}

double GVPPoint::ManhattanLength() const
{
    const double dx = x;
    const double dy = y;
    // Straight-line length, so (3, 4) gives 5. The squares are taken in double because they could
    // overflow an int.
    return std::sqrt(dx * dx + dy * dy);
}

GVPSize& GVPSize::operator=(const CSize& s)
{
    cx = s.cx;
    cy = s.cy;
    return *this;
}

GVPSize& GVPSize::operator=(const QSize& s)
{
    cx = s.width();
    cy = s.height();
    return *this;
}

GVPRect& GVPRect::operator=(const CRect& r)
{
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
    return *this;
}

GVPRect& GVPRect::operator=(const QRect& r)
{
    return *this = CRect(r);
}

void GVPRect::SetSize(const CSize& s)
{
    right = farEdge(left, s.cx);
    bottom = farEdge(top, s.cy);
}

GVPSize GVPRect::GetSize() const
{
    return GVPSize(inclusiveExtent(left, right), inclusiveExtent(top, bottom));
}

GVPPoint GVPRect::CenterPoint() const
{
    // Halves the sum, which truncates toward zero, so it can differ from Center: edges -3 and 0
    // give -1 here and -2 there.
    return GVPPoint((left + right) / 2, (top + bottom) / 2);
}

GVPPoint GVPRect::Center() const
{
    if (isEmptyRect(*this))
        return GVPPoint(left, top);
    // In 64 bits: a frame read from a damaged file may span more than an int.
    return GVPPoint(int(left + (qint64(right) - left) / 2), int(top + (qint64(bottom) - top) / 2));
}

GVPPoint GVPRect::TopCenter() const
{
    if (isEmptyRect(*this))
        return GVPPoint(left, top);
    // Works for reversed edges too: left 10 and right 4 give 4 + 3 = 7.
    return GVPPoint(std::min(left, right) + std::abs((right - left) / 2), std::min(top, bottom));
}

GVPPoint GVPRect::BottomCenter() const
{
    if (isEmptyRect(*this))
        return GVPPoint(left, top);
    return GVPPoint(std::min(left, right) + std::abs((right - left) / 2), std::max(top, bottom));
}

GVPPoint GVPRect::LeftCenter() const
{
    if (isEmptyRect(*this))
        return GVPPoint(left, top);
    return GVPPoint(std::min(left, right), top + (bottom - top) / 2);
}

GVPPoint GVPRect::RightCenter() const
{
    if (isEmptyRect(*this))
        return GVPPoint(left, top);
    return GVPPoint(std::max(left, right), top + (bottom - top) / 2);
}

void GVPRect::NormalizeRect()
{
    // Swaps without looking for the empty marker; Justify is the variant that leaves it in place.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void GVPRect::Justify()
{
    // A marker swapped into left would no longer mark the rectangle as empty on this axis.
    if (right != GVP_RECT_EMPTY && right < left)
        std::swap(left, right);
    if (bottom != GVP_RECT_EMPTY && bottom < top)
        std::swap(top, bottom);
}

void GVPRect::InflateRect(int l, int t, int r, int b)
{
    left = saturated(qint64(left) - l);
    top = saturated(qint64(top) - t);
    right = saturated(qint64(right) + r);
    bottom = saturated(qint64(bottom) + b);
}

void GVPRect::DeflateRect(int l, int t, int r, int b)
{
    left = saturated(qint64(left) + l);
    top = saturated(qint64(top) + t);
    right = saturated(qint64(right) - r);
    bottom = saturated(qint64(bottom) - b);
}

void GVPRect::OffsetRect(int dx, int dy)
{
    left = saturated(qint64(left) + dx);
    top = saturated(qint64(top) + dy);
    // The marker is a flag, not a position; shifted, it would turn an empty rectangle into one
    // with an extent.
    if (right != GVP_RECT_EMPTY)
        right = saturated(qint64(right) + dx);
    if (bottom != GVP_RECT_EMPTY)
        bottom = saturated(qint64(bottom) + dy);
}

GVPRect& GVPRect::Union(const GVPRect& o)
{
    if (isEmptyRect(o))
        return *this;
    if (isEmptyRect(*this)) {
        *this = o;
        return *this;
    }
    // Both edges of each rectangle enter both searches, so reversed input gives an ordered result:
    // 10..4 with 6..20 becomes 4..20. The old edges are needed until the last search, hence the
    // locals.
    const int l = std::min({left, right, o.left, o.right});
    const int r = std::max({left, right, o.left, o.right});
    const int t = std::min({top, bottom, o.top, o.bottom});
    const int b = std::max({top, bottom, o.top, o.bottom});
    left = l;
    right = r;
    top = t;
    bottom = b;
    return *this;
}

GVPRect& GVPRect::Intersection(const GVPRect& o)
{
    if (isEmptyRect(*this))
        return *this;
    if (isEmptyRect(o)) {
        makeEmpty(*this);
        return *this;
    }
    GVPRect other(o);
    Justify();
    other.Justify();
    left = std::max(left, other.left);
    right = std::min(right, other.right);
    top = std::max(top, other.top);
    bottom = std::min(bottom, other.bottom);
    // Edges are inclusive: 0..10 and 10..20 share the single column 10, while 0..10 and 11..20
    // leave left 11 past right 10 and become empty.
    if (bottom < top || right < left)
        makeEmpty(*this);
    return *this;
}

bool GVPRect::IsInside(const GVPPoint& p) const
{
    if (isEmptyRect(*this))
        return false;
    return between(p.x, left, right) && between(p.y, top, bottom);
}

bool GVPRect::IsInside(const GVPRect& o) const
{
    if (!IsInside(GVPPoint(o.left, o.top)))
        return false;
    // An empty side collapses onto its origin, so a rectangle empty on both axes is tested as one
    // point.
    const int r = o.right == GVP_RECT_EMPTY ? o.left : o.right;
    const int b = o.bottom == GVP_RECT_EMPTY ? o.top : o.bottom;
    return IsInside(GVPPoint(r, b));
}

bool GVPRect::IsOver(const GVPRect& o) const
{
    // Intersection overwrites its object, hence the copy.
    GVPRect copy(*this);
    return !isEmptyRect(copy.Intersection(o));
}

bool GVPRect::IsIntersection(const GVPRect& o) const
{
    // Testing both ways catches one span lying wholly within the other. Edges are used as they
    // stand, without Justify or the empty test: two spans that are both reversed never meet here,
    // though IsOver can find them overlapping.
    const bool xPass = inInterval(o.left, left, right) || inInterval(o.right, left, right)
            || inInterval(left, o.left, o.right) || inInterval(right, o.left, o.right);
    const bool yPass = inInterval(o.top, top, bottom) || inInterval(o.bottom, top, bottom)
            || inInterval(top, o.top, o.bottom) || inInterval(bottom, o.top, o.bottom);
    return xPass && yPass;
}

void GVPRect::CreateFromCenter(const GVPPoint& c, const GVPSize& s)
{
    // Whole-number halves: sizes 4 and 5 around 10 both give 8..12.
    left = c.x - s.cx / 2;
    top = c.y - s.cy / 2;
    right = c.x + s.cx / 2;
    bottom = c.y + s.cy / 2;
}

bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }

bool operator==(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }

QPoint UToQt(const GVPPoint& p)
{
    return QPoint(p.x, p.y);
}

QRect UToQr(const GVPRect& r)
{
    // Qt's corner is inclusive as well, so the last column and row are dropped: 0..10 becomes a
    // QRect 10 wide, where GetSize says 11. The CRect constructor copies right() and bottom()
    // unchanged, so the two conversions are not inverses.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QDataStream& operator<<(QDataStream& s, const CPoint& p)
{
    return s << GVPStoredCoord(p.x) << GVPStoredCoord(p.y);
}

bool GVPCheckCoord(QDataStream& s, qint64 v)
{
    if (GVPCoordHeld(v))
        return true;
    s.setStatus(QDataStream::ReadCorruptData);
    return false;
}

QDataStream& operator>>(QDataStream& s, CPoint& p)
{
    s >> p.x >> p.y;
    // One refused coordinate clears both, so no half-read point is left.
    if (!GVPCheckCoord(s, p.x) || !GVPCheckCoord(s, p.y))
        p = CPoint();
    return s;
}

QDataStream& operator<<(QDataStream& s, const CSize& sz)
{
    return s << GVPStoredCoord(sz.cx) << GVPStoredCoord(sz.cy);
}

QDataStream& operator>>(QDataStream& s, CSize& sz)
{
    s >> sz.cx >> sz.cy;
    if (!GVPCheckCoord(s, sz.cx) || !GVPCheckCoord(s, sz.cy))
        sz = CSize();
    return s;
}

QDataStream& operator<<(QDataStream& s, const CRect& r)
{
    return s << GVPStoredCoord(r.left) << GVPStoredCoord(r.top) << GVPStoredCoord(r.right)
             << GVPStoredCoord(r.bottom);
}

QDataStream& operator>>(QDataStream& s, CRect& r)
{
    s >> r.left >> r.top >> r.right >> r.bottom;
    if (!GVPCheckCoord(s, r.left) || !GVPCheckCoord(s, r.top) || !GVPCheckCoord(s, r.right)
        || !GVPCheckCoord(s, r.bottom))
        r.left = r.top = r.right = r.bottom = 0;
    return s;
}
