// The connector's routing: candidate tracks for every allowed pair of
// escape angles, their rating, the meeting point, segment offsets and the
// curve form; lazy re-routing and the re-entry guards.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvportshape.h"

#include <cstdlib>

namespace {

// Angles are in hundredths of a degree with y growing downwards: 0 leaves to the right, 9000
// upwards, 18000 to the left, 27000 downwards. The order also settles ties, as the search keeps
// the first of equally rated candidates.
constexpr long kAngles[4] = { 0, 9000, 18000, 27000 };
constexpr quint64 kBest = 0xFFFFFFFFull;
constexpr quint64 kOverflow = 0xFFFFFFFEull;

// Mask bits are 1 left, 2 right, 4 up and 8 down, so 3 allows both horizontal directions, 12 both
// vertical ones and 255 all four.
quint16 AngleBit(long angle)
{
    switch (angle) {
    case 0: return 2;
    case 9000: return 4;
    case 18000: return 1;
    default: return 8;
    }
}

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

GVPPoint CentreOf(const GVPRect& r)
{
    if (IsEmptyRect(r))
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

bool IsHorz(long angle)
{
    return angle == 0 || angle == 18000;
}

quint64 Manhattan(const GVPPoint& a, const GVPPoint& b)
{
    return quint64(std::llabs(qint64(a.x) - b.x)) + quint64(std::llabs(qint64(a.y) - b.y));
}

// A point on the edge counts as outside, so a route may run along a keep-away border without a
// conflict.
bool StrictlyInside(const GVPRect& r, const GVPPoint& p)
{
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

// The direction a step actually takes; -1 for a diagonal step.
long StepAngle(const GVPPoint& from, const GVPPoint& to)
{
    // In 64 bits: a route's points may lie the whole coordinate range apart.
    const qint64 dx = qint64(to.x) - from.x;
    const qint64 dy = qint64(to.y) - from.y;
    if (dx != 0 && dy != 0)
        return -1;
    if (dy > 0)
        return 27000;
    if (dy < 0)
        return 9000;
    return dx < 0 ? 18000 : 0;
}

// The points of one candidate: a route has at most nine, so the search of
// up to 256 candidates per connector allocates nothing.
struct CandidatePoints
{
    GVPPoint aPts[16];
    int nCount = 0;
    int GetPointCount() const { return nCount; }
    GVPPoint& operator[](quint16 i) { return aPts[i]; }
    const GVPPoint& operator[](quint16 i) const { return aPts[i]; }
    // Same signature as the polygon's Insert, so Append, ObjToCenter and Candidate work on both
    // types. The flag is ignored because candidates hold corner points only; a seventeenth point
    // is dropped.
    void Insert(quint16 pos, const GVPPoint& p, XPolyFlags)
    {
        if (nCount >= 16)
            return;
        for (int i = nCount; i > pos; --i)
            aPts[i] = aPts[i - 1];
        aPts[pos] = p;
        ++nCount;
    }
    void Remove(quint16 pos, quint16 count)
    {
        for (int i = pos; i + count < nCount; ++i)
            aPts[i] = aPts[i + count];
        nCount -= qMin<int>(count, nCount - pos);
    }
};

template <typename Poly>
void Append(Poly& poly, const GVPPoint& p)
{
    poly.Insert(quint16(poly.GetPointCount()), p, XPOLY_NORMAL);
}

// Conflicts of a track with the keep-away rectangles.
template <typename Poly>
quint64 Conflicts(const Poly& t, const GVPRect& r1, const GVPRect& r2)
{
    const int n = t.GetPointCount();
    if (n < 2)
        return 1;
    quint64 c = 0;
    for (int i = 0; i < n; ++i) {
        const GVPPoint& p = t[quint16(i)];
        const bool in1 = StrictlyInside(r1, p);
        const bool in2 = StrictlyInside(r2, p);
        quint64 added = 0;
        // An end normally lies inside the keep-away rectangle of its own shape, so it counts only
        // when it lies in both. Every point between counts once for each rectangle it is in.
        if (i == 0 || i == n - 1)
            added = (in1 && in2) ? 1 : 0;
        else
            added = (in1 ? 1 : 0) + (in2 ? 1 : 0);
        c += added;
        if (i == 0 || added)
            continue;
        const GVPPoint& q = t[quint16(i - 1)];
        for (const GVPRect* r : { &r1, &r2 }) {
            if (q.y == p.y) {
                // Catches a segment that crosses the whole rectangle with neither end inside: with
                // a rectangle from 100 to 200, a step from 50 to 250 at a height within it is one
                // conflict.
                if (r->top < p.y && p.y < r->bottom && qMin(q.x, p.x) <= r->left && qMax(q.x, p.x) >= r->right)
                    ++c;
            } else if (q.x == p.x) {
                if (r->left < q.x && q.x < r->right && qMin(q.y, p.y) <= r->top && qMax(q.y, p.y) >= r->bottom)
                    ++c;
            }
        }
    }
    return c;
}

// Shifts both ends of segment idx sideways, so the neighbours stretch and the track stays
// orthogonal. A horizontal segment (100, 50)-(200, 50) with offset (7, 12) moves to y 62 and
// ignores the 7. Indexes outside the track are skipped.
void AddOffset(YPLXPolygon& t, int idx, bool horz, const GVPPoint& ofs)
{
    const int n = t.GetPointCount();
    for (int i = idx; i <= idx + 1; ++i) {
        if (i < 0 || i >= n)
            continue;
        GVPPoint& p = t[quint16(i)];
        if (horz)
            p.y += ofs.y;
        else
            p.x += ofs.x;
    }
}

GVPPoint Half(const GVPPoint& d, int div)
{
    return GVPPoint(d.x / div, d.y / div);
}

void Sub(GVPPoint& p, const GVPPoint& d)
{
    p.x -= d.x;
    p.y -= d.y;
}

void Add(GVPPoint& p, const GVPPoint& d)
{
    p.x += d.x;
    p.y += d.y;
}

GVPPoint Diff(const GVPPoint& a, const GVPPoint& b)
{
    return GVPPoint(a.x - b.x, a.y - b.y);
}

// Turns an orthogonal track into the curve of link style 3.
void MakeCurve(YPLXPolygon& t, char form)
{
    const int n = t.GetPointCount();
    if (n <= 2)
        return;
    const GVPPoint d1 = Diff(t[1], t[0]);
    const GVPPoint d2 = Diff(t[quint16(n - 2)], t[quint16(n - 1)]);
    // The corner is split into two control points, each pulled back a third of its arm. From (0,
    // 0), (90, 0), (90, 60) come the controls (60, 0) and (90, 20).
    if (form == 'L') {
        t.SetFlags(1, XPOLY_CONTROL);
        t.Insert(2, GVPPoint(t[1]), XPOLY_CONTROL);
        const int m = t.GetPointCount();
        Sub(t[1], Half(d1, 3));
        Sub(t[quint16(m - 2)], Half(d2, 3));
        return;
    }
    if (n < 4 || n > 6)
        return;
    // The outer corners become controls pushed half an arm further on. With four points that is
    // all: (0, 0), (40, 0), (40, 100), (80, 100) gets the controls (60, 0) and (20, 100).
    t.SetFlags(1, XPOLY_CONTROL);
    t.SetFlags(quint16(n - 2), XPOLY_CONTROL);
    Add(t[1], Half(d1, 2));
    Add(t[quint16(n - 2)], Half(d2, 2));
    // Five points become seven, two curves that meet at the middle corner. That corner is moved by
    // a quarter of e1 + e2, which puts it halfway between its two new controls, as a symmetric
    // join needs.
    if (n == 5) {
        const GVPPoint c = t[2];
        const GVPPoint e1 = Diff(c, t[1]);
        const GVPPoint e2 = Diff(c, t[3]);
        t.Insert(2, c, XPOLY_CONTROL);
        t.SetFlags(3, XPOLY_SYMMTR);
        t.Insert(4, c, XPOLY_CONTROL);
        Sub(t[2], Half(e1, 2));
        Sub(t[3], Half(GVPPoint(e1.x + e2.x, e1.y + e2.y), 4));
        Sub(t[4], Half(e2, 2));
    } else if (n == 6) {
        const GVPPoint a = t[2];
        const GVPPoint b = t[3];
        t.Insert(2, a, XPOLY_CONTROL);
        t.Insert(5, b, XPOLY_CONTROL);
        // The middle segment's two corners stay as controls and their midpoint becomes the join;
        // the leftover corner is removed at index 4, after the inserts have settled the positions.
        Sub(t[3], Half(Diff(a, b), 2));
        t.SetFlags(3, XPOLY_SYMMTR);
        t.Remove(4, 1);
    }
}

} // namespace

// ---- one end's part of an orthogonal track ----

namespace {

// Builds one end's part of the route, from p towards the meeting point m. It leaves at the given
// angle, clears r, and if m lies behind that exit it turns along the side of r. It need not reach
// m; Candidate closes the gap. At most four points are added.
template <typename Poly>
void ObjToCenter(Poly& t, const GVPPoint& p, long angle, const GVPRect& r, const GVPPoint& m)
{
    Append(t, p);
    GVPPoint q = p;
    // The first line goes to the edge of r, or on to m if m is farther out. For p (100, 50), angle
    // 0 and r.right 120, an m.x of 200 gives q.x 200, an m.x of 60 gives 120.
    switch (angle) {
    case 18000: q.x = qMin(r.left, m.x); break;
    case 0: q.x = qMax(r.right, m.x); break;
    case 9000: q.y = qMin(r.top, m.y); break;
    default: q.y = qMax(r.bottom, m.y); break;
    }
    Append(t, q);
    if (IsHorz(angle)) {
        // Here m is behind the exit, so the track goes round r. Continuing with r.bottom 90 and m
        // (60, 80): from (120, 50) down to (120, 90), and then back to (60, 90), because 90 is not
        // yet m's level.
        if ((angle == 18000 && m.x > q.x) || (angle == 0 && m.x < q.x)) {
            GVPPoint s = q;
            s.y = m.y < q.y ? qMin(r.top, m.y) : qMax(r.bottom, m.y);
            Append(t, s);
            if (s.y != m.y) {
                s.x = m.x;
                Append(t, s);
            }
        }
    } else if ((angle == 9000 && m.y > q.y) || (angle == 27000 && m.y < q.y)) {
        GVPPoint s = q;
        s.x = m.x < q.x ? qMin(r.left, m.x) : qMax(r.right, m.x);
        Append(t, s);
        if (s.x != m.x) {
            s.y = m.y;
            Append(t, s);
        }
    }
}

} // namespace

YPLXPolygon CGVLinkShape::ImpCalcObjToCenter(const GVPPoint& p, long angle, const GVPRect& r, const GVPPoint& m)
{
    YPLXPolygon t(8, 8);
    ObjToCenter(t, p, angle, r, m);
    return t;
}

// ---- escape directions of a point of a shape ----

quint16 CGVLinkShape::ImpCalcEscAngle(const CGVDrawShape* shape, const GVPPoint& p)
{
    if (!shape)
        return 255;
    const GVPRect& r = shape->GetSnapRect();
    const long dxl = long(p.x) - r.left;
    const long dxr = long(r.right) - p.x;
    const long dyo = long(p.y) - r.top;
    const long dyu = long(r.bottom) - p.y;
    const bool xMid = std::labs(dxl - dxr) <= 1;
    const bool yMid = std::labs(dyo - dyu) <= 1;
    if (xMid && yMid)
        return 255;
    const long dx = qMin(dxl, dxr);
    const long dy = qMin(dyo, dyu);
    // One edge is clearly nearer, so the track leaves towards it. In a rectangle 0..100 by 0..60
    // the point (5, 30) has dx 5 and dy 30 and gets 1, left.
    if (std::labs(dx - dy) >= 2) {
        if (dx < dy)
            return xMid ? 3 : (dxl < dxr ? 1 : 2);
        return yMid ? 12 : (dyo < dyu ? 4 : 8);
    }
    quint16 esc = 0;
    if (yMid)
        esc = 12;
    if (xMid)
        esc += 3;
    // At a corner both adjacent sides are allowed: at the top-left corner dxl and dyo are the
    // smaller distances, which gives 5, left and up.
    if (dxl < dxr)
        esc += dyo < dyu ? 5 : 9;
    else
        esc += dyo < dyu ? 6 : 10;
    return esc;
}

// ---- rating of a candidate ----

namespace {

template <typename Poly>
quint64 QualityOf(const Poly& t, long a1, long a2, char form, bool direct, const GVPRect& keep1,
                  const GVPRect& keep2)
{
    // A quality that does not fit in 32 bits counts as overflowed, so the
    // first candidate still beats the 0xFFFFFFFF the search starts from.
    const int n = t.GetPointCount();
    bool overflow = false;
    quint64 len = 0;
    for (int i = 1; i < n; ++i)
        len += Manhattan(t[quint16(i - 1)], t[quint16(i)]);
    if (len > kBest)
        overflow = true;
    quint64 value = len;
    // A Z route gets no charge per point, only a small bonus for long outer arms. Arms of 40 and
    // 40 around a middle of 100 reach 3 * 25 but not 100, so the bonus is 4 and the length 180
    // rates as 176. A vertical start earns one more unit, which can decide between equal routes.
    if (form == 'Z' && n == 4) {
        const quint64 d1 = Manhattan(t[0], t[1]);
        const quint64 d2 = Manhattan(t[1], t[2]);
        const quint64 d3 = Manhattan(t[2], t[3]);
        quint64 bonus = 0;
        if (d1 + d3 >= d2)
            bonus = 6;
        else if (d1 + d3 >= 3 * (d2 / 4))
            bonus = 4;
        else if (d1 + d3 >= 2 * (d2 / 4))
            bonus = 2;
        if (t[0].y != t[1].y)
            ++bonus;
        value = bonus < len ? len - bonus : 0;
    } else if (n > 2) {
        // Each point costs 2^24, so among routes of more than two points, Z apart, fewer corners
        // win over any detour shorter than that.
        value = len + quint64(n) * 16777216ull;
        if (value > kBest || n > 15)
            overflow = true;
    }
    quint64 conflicts = direct ? 1 : 0;
    if (n >= 2) {
        // Seen from its end, each outer line has to leave at the angle that was asked for; a
        // diagonal gives -1 and never matches.
        if (StepAngle(t[0], t[1]) != a1)
            ++conflicts;
        if (StepAngle(t[quint16(n - 1)], t[quint16(n - 2)]) != a2)
            ++conflicts;
    }
    conflicts += Conflicts(t, keep1, keep2);
    // A conflict costs 2^28, as much as sixteen points, so conflicts weigh first, then points,
    // then length. More than 15 of them no longer fit in 32 bits.
    const quint64 q = value + conflicts * 268435456ull;
    return (q > kBest || conflicts > 15 || overflow || q == kBest) ? kOverflow : q;
}

} // namespace

quint64 CGVLinkShape::ImpCalcQuality(const YPLXPolygon& t, long a1, long a2, char form, bool direct,
                                     const GVPRect& keep1, const GVPRect& keep2)
{
    return QualityOf(t, a1, a2, form, direct, keep1, keep2);
}

// ---- one candidate ----

namespace {

// Steps up to the rating: the track of one pair of angles, its form and
// its quality. The form is returned.
template <typename Poly>
char Candidate(Poly& t, int style, const GVPPoint& p1, long a1, const GVPRect& b1, const GVPRect& keep1,
               const GVPPoint& p2, long a2, const GVPRect& b2, const GVPRect& keep2, quint64* quality,
               gvpLinkInfoRec* info)
{
    // Only the line counts, angles and form are reset. The user's segment offsets in the record
    // stay, because this function and FinishTrack read them.
    if (info) {
        info->cForm = 0;
        info->nStartAngle = qint32(a1);
        info->nEndAngle = qint32(a2);
        info->nStartLines = 1;
        info->nEndLines = 1;
        info->nMiddleLine = -1;
    }
    const int x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    GVPPoint m((x1 + x2 + 1) / 2, (y1 + y2 + 1) / 2);

    if (style == 2) {
        Append(t, p1);
        Append(t, p2);
        if (quality)
            *quality = Manhattan(p1, p2);
        return 0;
    }
    if (style == 1) {
        auto onSide = [](GVPPoint q, long angle, const GVPRect& r) {
            switch (angle) {
            case 0: q.x = r.right; break;
            case 9000: q.y = r.top; break;
            case 18000: q.x = r.left; break;
            default: q.y = r.bottom; break;
            }
            return q;
        };
        GVPPoint q1 = onSide(p1, a1, keep1);
        GVPPoint q2 = onSide(p2, a2, keep2);
        // This style takes its offsets here, before rating, because FinishTrack is called for
        // styles 0 and 3 only. Each is applied along the line's own direction, so the outer lines
        // stay straight and only the middle one changes its slope.
        if (info) {
            info->nStartLines = 2;
            info->nEndLines = 2;
            if (IsHorz(a1))
                q1.x += info->aStart2Ofs.x;
            else
                q1.y += info->aStart2Ofs.y;
            if (IsHorz(a2))
                q2.x += info->aEnd2Ofs.x;
            else
                q2.y += info->aEnd2Ofs.y;
        }
        Append(t, p1);
        Append(t, q1);
        Append(t, q2);
        Append(t, p2);
        if (quality)
            *quality = Manhattan(p1, q1) + Manhattan(q1, q2) + Manhattan(q2, p2);
        return 0;
    }

    // Orthogonal track around a meeting point.
    GVPRect r1 = keep1;
    // Working copies: the cases below may shrink or replace them, while the rating at the end
    // still uses keep1 and keep2.
    GVPRect r2 = keep2;
    const GVPPoint c1 = CentreOf(r1);
    const GVPPoint c2 = CentreOf(r2);
    // Default meeting point, worked out for x and y alike: the middle of the overlap, or of the
    // gap if there is none. Spans 0..100 and 60..200 give 80; 0..100 and 160..200 give 130.
    if (r1.left <= r2.right && r1.right >= r2.left)
        m.x = (qMax(r1.left, r2.left) + qMin(r1.right, r2.right) + 1) / 2;
    else if (c1.x < c2.x)
        m.x = (r1.right + r2.left + 1) / 2;
    else
        m.x = (r1.left + r2.right + 1) / 2;
    if (r1.top <= r2.bottom && r1.bottom >= r2.top)
        m.y = (qMax(r1.top, r2.top) + qMin(r1.bottom, r2.bottom) + 1) / 2;
    else if (c1.y < c2.y)
        m.y = (r1.bottom + r2.top + 1) / 2;
    else
        m.y = (r1.top + r2.bottom + 1) / 2;
    const int xmin = qMin(r1.left, r2.left);
    const int xmax = qMax(r1.right, r2.right);
    const int ymin = qMin(r1.top, r2.top);
    const int ymax = qMax(r1.bottom, r2.bottom);
    bool direct = false;

    if (a1 == a2) {
        if (IsHorz(a1))
            m.y = (y1 + y2 + 1) / 2;
        else
            m.x = (x1 + x2 + 1) / 2;
        const bool x1ok = x1 <= r2.left || x1 >= r2.right;
        const bool x2ok = x2 <= r1.left || x2 >= r1.right;
        const bool y1ok = y1 <= r2.top || y1 >= r2.bottom;
        const bool y2ok = y2 <= r1.top || y2 >= r1.bottom;
        // Both ends leave to the left and normally meet at the leftmost edge. If one end's height
        // lies within the other rectangle and that rectangle stands wholly to its left, the
        // straight way out is blocked and m.x stays in the gap between them. The other three
        // directions mirror this.
        if (a1 == 18000) {
            if ((y1ok || r1.left < r2.right) && (y2ok || r2.left < r1.right))
                m.x = xmin;
        } else if (a1 == 0) {
            if ((y1ok || r1.right > r2.left) && (y2ok || r2.right > r1.left))
                m.x = xmax;
        } else if (a1 == 9000) {
            if ((x1ok || r1.top < r2.bottom) && (x2ok || r2.top < r1.bottom))
                m.y = ymin;
        } else {
            if ((x1ok || r1.bottom > r2.top) && (x2ok || r2.bottom > r1.top))
                m.y = ymax;
        }
    } else if (IsHorz(a1) == IsHorz(a2)) {
        // Opposite angles: A is the end that leaves right or down, B the one that leaves left or
        // up, so one block covers both orders. ra and rb are references, so changes to them reach
        // r1 and r2.
        const bool startIsA = IsHorz(a1) ? a1 == 0 : a1 == 27000;
        GVPRect& ra = startIsA ? r1 : r2;
        GVPRect& rb = startIsA ? r2 : r1;
        const GVPRect& ba = startIsA ? b1 : b2;
        const GVPRect& bb = startIsA ? b2 : b1;
        const GVPPoint ca = CentreOf(ra);
        const GVPPoint cb = CentreOf(rb);
        if (IsHorz(a1)) {
            if (ra.bottom > rb.top && ra.top < rb.bottom && ra.right > rb.left) {
                const bool between = (y1 > r2.top && y1 < r2.bottom) || (y2 > r1.top && y2 < r1.bottom);
                // The margins collide but the shapes still have a gap, so the gap is shared in
                // proportion to the margins wanted. Shapes at 100 and 130 with margins of 20 each
                // have 30 to share: getA is 15 and both rectangles end at 115. wantA + wantB
                // cannot be zero, as ra.right > rb.left and space is not negative.
                if (ba.right <= bb.left && between) {
                    const long wantA = long(ra.right) - ba.right;
                    const long wantB = long(bb.left) - rb.left;
                    const long space = long(bb.left) - ba.right;
                    const long getA = long(BigMulDiv(wantA, space, wantA + wantB));
                    ra.right = int(ra.right + getA - wantA);
                    rb.left = int(ba.right + getA);
                    direct = true;
                } else {
                    // There is no way between the shapes, so the track goes round by the nearer
                    // outer edge, the upper one on a tie. m.x then goes to the far side of the
                    // shape nearest that edge.
                    const bool toMin = !(std::labs(long(ymax) - m.y) < std::labs(long(ymin) - m.y));
                    m.y = toMin ? ymin : ymax;
                    m.x = ((ca.y < cb.y) != toMin) ? rb.right : ra.left;
                }
            }
        } else if (ra.right > rb.left && ra.left < rb.right && ra.bottom > rb.top) {
            const bool between = (x1 > r2.left && x1 < r2.right) || (x2 > r1.left && x2 < r1.right);
            if (ba.bottom <= bb.top && between) {
                const long wantA = long(ra.bottom) - ba.bottom;
                const long wantB = long(bb.top) - rb.top;
                const long space = long(bb.top) - ba.bottom;
                const long getA = long(BigMulDiv(wantA, space, wantA + wantB));
                ra.bottom = int(ra.bottom + getA - wantA);
                rb.top = int(ba.bottom + getA);
                direct = true;
            } else {
                const bool toMin = !(std::labs(long(xmax) - m.x) < std::labs(long(xmin) - m.x));
                m.x = toMin ? xmin : xmax;
                m.y = ((ca.x < cb.x) != toMin) ? rb.bottom : ra.top;
            }
        }
    } else {
        const bool overlap = r1.right > r2.left && r1.left < r2.right && r1.bottom > r2.top && r1.top < r2.bottom;
        // If the keep-away rectangles overlap, the two-line route is tested and built with the
        // bare shape rectangles, which leave more room.
        const GVPRect t1 = overlap ? b1 : r1;
        const GVPRect t2 = overlap ? b2 : r2;
        const bool twoA = ((a1 == 0 && t1.right <= x2) || (a1 == 18000 && t1.left >= x2))
            && ((a2 == 27000 && t2.bottom <= y1) || (a2 == 9000 && t2.top >= y1));
        const bool twoB = ((a2 == 0 && t2.right <= x1) || (a2 == 18000 && t2.left >= x1))
            && ((a1 == 27000 && t1.bottom <= y2) || (a1 == 9000 && t1.top >= y2));
        if (twoA || twoB) {
            // One corner is enough. Leaving right from (100, 50) to an end at (200, 120) that
            // leaves upwards, with t2.top 100, the corner is (200, 50).
            m = IsHorz(a1) ? GVPPoint(x2, y1) : GVPPoint(x1, y2);
            r1 = t1;
            r2 = t2;
        } else {
            const bool threeA = ((a1 == 0 && r1.right > r2.left) || (a1 == 18000 && r1.left < r2.right))
                && ((a2 == 27000 && r2.bottom > r1.top) || (a2 == 9000 && r2.top < r1.bottom));
            const bool threeB = ((a2 == 0 && r2.right > r1.left) || (a2 == 18000 && r2.left < r1.right))
                && ((a1 == 27000 && r1.bottom > r2.top) || (a1 == 9000 && r1.top < r2.bottom));
            if (threeA || threeB) {
                // The rectangles stand in the way of a direct turn, so m is put at the outer
                // corner of both together, on the sides the two ends leave by. If this test fails
                // too, m stays at its default.
                if (a1 == 0 || a2 == 0)
                    m.x = xmax;
                if (a1 == 18000 || a2 == 18000)
                    m.x = xmin;
                if (a1 == 27000 || a2 == 27000)
                    m.y = ymax;
                if (a1 == 9000 || a2 == 9000)
                    m.y = ymin;
            }
        }
    }

    // The two end tracks, joined at the meeting point.
    ObjToCenter(t, p1, a1, r1, m);
    CandidatePoints t2;
    ObjToCenter(t2, p2, a2, r2, m);
    int k1 = t.GetPointCount();
    int k2 = t2.GetPointCount();
    if (info) {
        info->nStartLines = quint16(k1 > 1 ? k1 - 1 : k1);
        info->nEndLines = quint16(k2 > 1 ? k2 - 1 : k2);
    }
    const GVPPoint e1 = t[quint16(k1 - 1)];
    const GVPPoint e2 = t2[quint16(k2 - 1)];
    // The parts differ in both coordinates, so one corner at m is needed to join them without a
    // diagonal.
    const bool insert = e1.x != e2.x && e1.y != e2.y;
    const bool h1 = k1 > 1 && e1.y == t[quint16(k1 - 2)].y;
    const bool h2 = k2 > 1 && e2.y == t2[quint16(k2 - 2)].y;
    // Both parts arrive along the same line, so the joint is no corner. Its point is removed from
    // t, and lowering k2 leaves it out of t2: (100, 50)-(150, 50) and (200, 50)-(150, 50) become
    // one straight line.
    if ((e1 == e2 && h1 && h2 && e1.y == e2.y) || (!h1 && !h2 && e1.x == e2.x)) {
        t.Remove(quint16(k1 - 1), 1);
        --k1;
        --k2;
    }
    if (insert) {
        Append(t, m);
        if (info) {
            // The extra corner adds a line to each side. With equal counts both ends gain one;
            // otherwise the end with fewer lines gets one and the other becomes the middle line.
            if (info->nStartLines == info->nEndLines) {
                ++info->nStartLines;
                ++info->nEndLines;
            } else if (info->nEndLines < info->nStartLines) {
                ++info->nEndLines;
                info->nMiddleLine = qint16(k1 - 1);
            } else {
                ++info->nStartLines;
                info->nMiddleLine = qint16(k1);
            }
        }
    } else if (info && e1 != e2 && k1 + k2 >= 4) {
        info->nMiddleLine = qint16(k1 - 1);
    }
    int from = k2 - 1;
    if (k1 > 1 && k2 > 1 && t[quint16(k1 - 1)] == t2[quint16(k2 - 1)])
        --from;
    for (int i = from; i >= 0; --i)
        Append(t, t2[quint16(i)]);
    const int n = t.GetPointCount();

    char form = '?';
    {
        if (n == 2)
            form = 'I';
        else if (n == 3)
            form = 'L';
        else if (n == 4)
            form = a1 == a2 ? 'U' : 'Z';
        else if (n == 6 && a1 != a2) {
            const GVPPoint &q1 = t[1], &q2 = t[2], &q3 = t[3], &q4 = t[4];
            if (q1.y == q2.y)
                form = ((q1.x < q2.x) != (q3.x < q4.x)) ? 'C' : 'S';
            else
                form = ((q1.y < q2.y) != (q3.y < q4.y)) ? 'C' : 'S';
        } else if (n == 6) {
            form = '4';
        }
        // The named forms have fixed line counts, which replace those worked out above; '4' and
        // '?' keep them.
        if (info) {
            info->cForm = qint8(form);
            if (form == 'I' || form == 'L') {
                info->nStartLines = info->nEndLines = 1;
                info->nMiddleLine = -1;
            } else if (form == 'Z' || form == 'U') {
                info->nStartLines = info->nEndLines = 1;
                info->nMiddleLine = 1;
            } else if (form == 'S' || form == 'C') {
                info->nStartLines = info->nEndLines = 2;
                info->nMiddleLine = 2;
            }
        }
    }
    if (quality)
        *quality = QualityOf(t, a1, a2, form, direct, keep1, keep2);
    return form;
}

// The user's segment offsets and, for link style 3, the curve.
void FinishTrack(YPLXPolygon& t, int style, char form, const gvpLinkInfoRec* info)
{
    if (info) {
        if (info->nMiddleLine != -1)
            AddOffset(t, info->ImpGetPolyIdx(GVP_LINK_MIDDLE, t), info->ImpIsHorzLine(GVP_LINK_MIDDLE, t),
                      info->aMiddleOfs);
        const struct { int code; bool on; } steps[4] = {
            { GVP_LINK_START2, info->nStartLines >= 2 },
            { GVP_LINK_START3, info->nStartLines >= 3 },
            { GVP_LINK_END2, info->nEndLines >= 2 },
            { GVP_LINK_END3, info->nEndLines >= 3 },
        };
        for (const auto& step : steps)
            if (step.on)
                AddOffset(t, info->ImpGetPolyIdx(step.code, t), info->ImpIsHorzLine(step.code, t),
                          info->ImpGetLineVersatzPoint(step.code));
    }
    if (style == 3)
        MakeCurve(t, form);
}

} // namespace

YPLXPolygon CGVLinkShape::ImpCalcEdgeTrack(const GVPPoint& p1, long a1, const GVPRect& b1, const GVPRect& keep1,
                                           const GVPPoint& p2, long a2, const GVPRect& b2, const GVPRect& keep2,
                                           quint64* quality, gvpLinkInfoRec* info) const
{
    const int style = GetLinkStyle();
    YPLXPolygon t(16, 16);
    const char form = Candidate(t, style, p1, a1, b1, keep1, p2, a2, b2, keep2, quality, info);
    if (style == 0 || style == 3)
        FinishTrack(t, style, form, info);
    return t;
}

// ---- routing between the two ends ----

bool CGVLinkShape::ImpIsJoined(const GVPObjConnection& con) const
{
    return con.pObj && con.pObj->GetPage() == GetPage() && con.pObj->IsInserted();
}

void CGVLinkShape::ImpRectsForEnd(const GVPObjConnection& con, const GVPPoint& p, bool start, GVPRect& bound,
                                  GVPRect& keep) const
{
    if (!ImpIsJoined(con)) {
        const GVPPoint q(p.x + con.aObjOfs.x, p.y + con.aObjOfs.y);
        bound = keep = GVPRect(q.x, q.y, q.x, q.y);
        return;
    }
    // For a connector glued to itself the stored rectangle is read directly, because GetBoundRect
    // would enter the lazy routing.
    bound = con.pObj == this ? m_rcBound : con.pObj->GetBoundRect();
    bound.left += con.aObjOfs.x;
    bound.top += con.aObjOfs.y;
    if (bound.right != GVP_RECT_EMPTY)
        bound.right += con.aObjOfs.x;
    if (bound.bottom != GVP_RECT_EMPTY)
        bound.bottom += con.aObjOfs.y;
    int h = 20, v = 20;
    GetPropIntValue(h, start ? 2002 : 2004);
    GetPropIntValue(v, start ? 2003 : 2005);
    keep = GVPRect(bound.left - h, bound.top - v, bound.right + h, bound.bottom + v);
}

YPLXPolygon CGVLinkShape::ImpCalcEdgeTrack(const YPLXPolygon& track, GVPObjConnection& con1,
                                           GVPObjConnection& con2, gvpLinkInfoRec* info) const
{
    const quint16 n = track.GetPointCount();
    if (!IsFreePolyline() || n < 2)
        return ImpCalcRoutedTrack(track, con1, con2, info);
    // A free polyline keeps the user's points: only its ends go where the
    // routed track would start and end.
    gvpLinkInfoRec scratch = info ? *info : gvpLinkInfoRec();
    const YPLXPolygon routed = ImpCalcRoutedTrack(track, con1, con2, &scratch);
    YPLXPolygon kept(track);
    if (const quint16 r = routed.GetPointCount()) {
        kept[0] = routed[0];
        kept[quint16(n - 1)] = routed[quint16(r - 1)];
    }
    return kept;
}

YPLXPolygon CGVLinkShape::ImpCalcRoutedTrack(const YPLXPolygon& track, GVPObjConnection& con1,
                                             GVPObjConnection& con2, gvpLinkInfoRec* info) const
{
    GVPPoint p1(0, 0), p2(0, 0);
    // The old track supplies the ends, so a free end stays where it is; without one the bounding
    // rectangle's corners serve, and failing that the origin.
    if (track.GetPointCount() > 0) {
        p1 = track[0];
        p2 = track[quint16(track.GetPointCount() - 1)];
    } else if (!IsEmptyRect(m_rcBound)) {
        p1 = GVPPoint(m_rcBound.left, m_rcBound.top);
        p2 = GVPPoint(m_rcBound.right, m_rcBound.bottom);
    }
    const bool joined1 = ImpIsJoined(con1);
    const bool joined2 = ImpIsJoined(con2);
    GVPRect bound1, keep1, bound2, keep2;
    ImpRectsForEnd(con1, p1, true, bound1, keep1);
    ImpRectsForEnd(con2, p2, false, bound2, keep2);

    const bool tryVertex1 = joined1 && con1.bBestVertex;
    const bool tryVertex2 = joined2 && con2.bBestVertex;
    if (tryVertex1)
        con1.bAutoVertex = 1;
    if (tryVertex2)
        con2.bAutoVertex = 1;
    const int count1 = tryVertex1 ? 4 : 1;
    const int count2 = tryVertex2 ? 4 : 1;
    const quint16 keepId1 = con1.nConId;
    const quint16 keepId2 = con2.nConId;

    const int style = GetLinkStyle();
    quint64 best = kBest;
    CandidatePoints bestTrack;
    char bestForm = 0;
    bool any = false;
    gvpLinkInfoRec bestInfo = info ? *info : gvpLinkInfoRec();
    int best1 = 0, best2 = 0;
    quint16 esc1 = 255, esc2 = 255;

    auto takeEnd = [](const GVPObjConnection& con, GVPPoint& p, quint16& esc) {
        CGVPortShape port;
        if (!con.TakeGluePoint(port, true))
            return;
        p = port.m_ptPortPos;
        esc = port.m_nEscDir;
        // A zero escape mask means the direction follows from the point's place in the shape. The
        // offset is taken off first, as ImpCalcEscAngle compares with the shape's own rectangle.
        if (esc == 0)
            esc = ImpCalcEscAngle(con.pObj, GVPPoint(p.x - con.aObjOfs.x, p.y - con.aObjOfs.y));
    };

    for (int n1 = 0; n1 < count1; ++n1) {
        con1.nConId = tryVertex1 ? quint16(n1) : keepId1;
        if (joined1)
            takeEnd(con1, p1, esc1);
        for (int n2 = 0; n2 < count2; ++n2) {
            con2.nConId = tryVertex2 ? quint16(n2) : keepId2;
            if (joined2)
                takeEnd(con2, p2, esc2);
            for (long a1 : kAngles) {
                if (!(esc1 & AngleBit(a1)))
                    continue;
                for (long a2 : kAngles) {
                    if (!(esc2 & AngleBit(a2)))
                        continue;
                    // Each candidate starts from a fresh record, so the lines of a rejected one do
                    // not leak into the next.
                    gvpLinkInfoRec rec = info ? *info : gvpLinkInfoRec();
                    quint64 quality = 0;
                    CandidatePoints t;
                    const char form = Candidate(t, style, p1, a1, bound1, keep1, p2, a2, bound2, keep2, &quality, &rec);
                    if (quality < best) {
                        best = quality;
                        bestTrack = t;
                        bestForm = form;
                        any = true;
                        bestInfo = rec;
                        best1 = n1;
                        best2 = n2;
                    }
                }
            }
        }
    }
    // The search leaves the last ids tried in the connections; the winners are put back here.
    con1.nConId = tryVertex1 ? quint16(best1) : keepId1;
    con2.nConId = tryVertex2 ? quint16(best2) : keepId2;
    if (info)
        *info = bestInfo;
    YPLXPolygon result(16, 16);
    if (!any)
        return result;
    for (int i = 0; i < bestTrack.nCount; ++i)
        Append(result, bestTrack.aPts[i]);
    if (style == 0 || style == 3)
        FinishTrack(result, style, bestForm, &bestInfo);
    return result;
}

// ---- when the track is routed ----

void CGVLinkShape::ImpRecalcEdgeTrack()
{
    // A user-defined track is left alone. m_bInRecalc stops re-entry, since routing and the
    // notifications below can read this shape's rectangles and so come back here.
    if (m_bEdgeTrackUserDefined || m_bInRecalc)
        return;
    // A locked model is routed quietly, without repaint or user call, and with
    // ImpSetAttrToEdgeInfo in place of ImpSetEdgeInfoToAttr.
    if (m_pModel && m_pModel->IsLocked()) {
        m_bInRecalc = 1;
        *m_pEdgeTrack = ImpCalcEdgeTrack(*m_pEdgeTrack, m_aCon1, m_aCon2, &m_aEdgeInfo);
        ImpSetAttrToEdgeInfo();
        m_bInRecalc = 0;
        m_bEdgeTrackDirty = 0;
        SetRectsDirty(0);
        return;
    }
    m_bInRecalc = 1;
    const GVPRect old = m_pUserCall ? m_rcBound : GVPRect();
    SetRectsDirty(0);
    *m_pEdgeTrack = ImpCalcEdgeTrack(*m_pEdgeTrack, m_aCon1, m_aCon2, &m_aEdgeInfo);
    ImpSetEdgeInfoToAttr();
    // The flag is cleared before the notifications, so listeners that read the rectangles get the
    // new track; the guard stays up until they are done.
    m_bEdgeTrackDirty = 0;
    SendRepaintBroadcast();
    SendUserCall(GVP_USERCALL_RESIZE, old);
    m_bInRecalc = 0;
}

// The entry for methods that need current points. On a user-defined track the flag stays set and
// the points are used as they are.
void CGVLinkShape::ImpUndirtyEdgeTrack()
{
    if (m_bEdgeTrackDirty)
        ImpRecalcEdgeTrack();
}
