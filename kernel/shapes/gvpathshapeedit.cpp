// Point-level editing of a path: set, insert, delete and rip points, smooth
// flags and opening or closing the outlines.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplbigint.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/view/gvphdl.h"

#include <cmath>

namespace {

// Takes an int and answers false outside the outline, so callers can pass -1 for a missing
// neighbour, or an index one past the end, without checking first.
bool IsCtrl(const YPLXPolygon& poly, int i)
{
    return i >= 0 && i < poly.GetPointCount() && poly.IsControl(quint16(i));
}

long RoundAway(double v)
{
    return long(v < 0 ? v - 0.5 : v + 0.5);
}

} // namespace

// Returns the squared distance, (0,0) to (3,4) giving 25, which orders distances without a root.
// The products are formed in YPLBigInt because a difference of 100000 already squares to more than
// 32 bits hold.
double GetQDist(const GVPPoint& a, const GVPPoint& b)
{
    YPLBigInt dx(long(b.x) - a.x);
    YPLBigInt dy(long(b.y) - a.y);
    YPLBigInt dx2(dx);
    dx2 *= dx;
    YPLBigInt dy2(dy);
    dy2 *= dy;
    dx2 += dy2;
    return double(dx2);
}

// Squared distance to the segment, not to the endless line. For a = (0,0) and b = (10,0), the
// point (4,3) lies above the segment and gives 9, while (13,4) lies past b and gives its distance
// to b, 25.
double GetLineQDist(const GVPPoint& p, const GVPPoint& a, const GVPPoint& b)
{
    const double bx = double(b.x) - a.x;
    const double by = double(b.y) - a.y;
    const double px = double(p.x) - a.x;
    const double py = double(p.y) - a.y;
    // Turn the segment onto the positive x axis.
    const double len = std::hypot(bx, by);
    // Coinciding end points have no direction, so the unrotated axes are used; this avoids a
    // division by zero, and the segment then has length 0.
    const double cs = len == 0 ? 1.0 : bx / len;
    const double sn = len == 0 ? 0.0 : by / len;
    const long rbx = RoundAway(bx * cs + by * sn);
    const long rpx = RoundAway(px * cs + py * sn);
    const long rpy = RoundAway(-px * sn + py * cs);
    if (rpx >= 0 && rpx <= rbx) {
        YPLBigInt y(rpy);
        YPLBigInt y2(y);
        y2 *= y;
        return double(y2);
    }
    return rpx < 0 ? GetQDist(p, a) : GetQDist(p, b);
}

// Handle numbers skip controls, so FindPolyPnt first translates the number into outline and index;
// an unknown number changes nothing. Moving point 0 of a closed outline also moves its closing
// copy, which has to stay equal.
void CGVPathShape::NbcSetPoint(const GVPPoint& p, quint16 hdl)
{
    quint16 o = 0, i = 0;
    if (!FindPolyPnt(hdl, o, i))
        return;
    YPLXPolygon& poly = m_aOutlines[o];
    poly[i] = p;
    if (IsClosedKind(m_nPathKind) && i == 0 && poly.GetPointCount() > 1)
        poly[quint16(poly.GetPointCount() - 1)] = p;
    if (m_nPathKind == 2)
        ImpForceLineWink();
    else
        m_rcText = m_aOutlines.GetBoundRect();
    SetRectsDirty(0);
}

// Inserts before or after the handle and returns the new point's handle number, or 0xFFFF if the
// handle does not exist. Controls have no handle number, so the new one is simply hdl or hdl + 1,
// even if a curve is split.
int CGVPathShape::ImpInsPointAt(YPLXPolyPolygon& outlines, bool closed, quint16 hdl, const GVPPoint& p, int after,
                                int atHandle)
{
    if (hdl >= ImpGetHdlCount(outlines, closed))
        return 0xFFFF;
    quint16 o = 0, pt = 0;
    if (!ImpFindPolyPnt(outlines, closed, hdl, o, pt))
        return 0xFFFF;
    YPLXPolygon& poly = outlines[o];
    const GVPPoint q = atHandle && poly.GetPointCount() ? GVPPoint(poly[pt]) : p;
    int i;
    int result;
    if (after) {
        i = pt + 1;
        // When a curve starts at the point, the insertion index moves past both controls to the
        // curve's end, which selects the splitting branch below.
        if (IsCtrl(poly, i))
            i += 2;
        result = hdl + 1;
    } else {
        i = pt;
        result = hdl;
    }
    if (i == 0 || !IsCtrl(poly, i - 1)) {
        poly.Insert(quint16(i), q, XPOLY_NORMAL);
    } else {
        // Split the curve ending at i at p; the join is smooth.
        const GVPPoint end = poly[quint16(i)];
        const GVPPoint start = poly[quint16(i - 3)];
        // The new controls lie a third of the way from p to the curve's ends. For start (0,0), end
        // (90,0) and p = (30,60) they are (20,40) and (50,40).
        const GVPPoint c1(p.x + (end.x - p.x) / 3, p.y + (end.y - p.y) / 3);
        const GVPPoint c0(p.x + (start.x - p.x) / 3, p.y + (start.y - p.y) / 3);
        // The three new entries go between the two old controls. Each old control thus stays next
        // to its own end point, and both halves have the required two controls.
        const quint16 at = quint16(i - 1);
        poly.Insert(at, c0, XPOLY_CONTROL);
        poly.Insert(quint16(at + 1), p, XPOLY_SMOOTH);
        poly.Insert(quint16(at + 2), c1, XPOLY_CONTROL);
        poly.CalcTangent(quint16(at + 1), at, quint16(at + 2));
    }
    return result;
}

int CGVPathShape::NbcInsPoint(quint16 hdl, const GVPPoint& p, int after, int newOutline, int atHandle)
{
    if (newOutline) {
        // A new outline starts as three copies of p. The handle count is read before the insertion
        // and returned as the new point's number. A path that was open becomes closed once it
        // holds more than one outline.
        YPLXPolygon poly(16, 16);
        for (quint16 k = 0; k < 3; ++k)
            poly.Insert(k, p, XPOLY_NORMAL);
        const quint16 before = GetHdlCount();
        m_aOutlines.Insert(poly);
        if (!IsClosedKind(m_nPathKind) && m_aOutlines.Count() > 1)
            ImpSetClosed(true);
        SetRectsDirty(0);
        return before;
    }
    const int result = ImpInsPointAt(m_aOutlines, IsClosedKind(m_nPathKind), hdl, p, after, atHandle);
    if (result == 0xFFFF)
        return result;
    ImpForceKind();
    return result;
}

// Finds the segment nearest to p and expresses the insert position as a handle number plus a side.
// It returns false if no outline has two points, or if no squared distance is below the starting
// value of best.
bool CGVPathShape::ImpFindInsertPlace(const YPLXPolyPolygon& outlines, bool closed, const GVPPoint& p, quint16& hdlOut,
                                      int& after, int& insNextAfter)
{
    FXVirPainter flatPainter;
    double best = 2147483647.0;
    int bestOutline = -1;
    int bestStart = 0;
    GVPPoint bestA, bestB;
    bool bestLast = false;
    for (quint16 o = 0; o < outlines.Count(); ++o) {
        const YPLXPolygon& poly = *outlines.GetObject(o);
        const int n = poly.GetPointCount();
        if (n < 2)
            continue;
        const int last = n - 1;
        for (int s = 0; s < last;) {
            // Curves advance by three entries and lines by one, so s always rests on a real point.
            // Curves are flattened for measuring, but the hit is recorded with the stored index s,
            // not with the flattened piece.
            const bool curve = IsCtrl(poly, s + 1) && s + 3 <= last;
            const int step = curve ? 3 : 1;
            YPLPolygon piece;
            if (curve) {
                YPLXPolygon seg(4, 16);
                for (quint16 k = 0; k < 4; ++k)
                    seg.Insert(k, poly[quint16(s + k)], poly.GetFlags(quint16(s + k)));
                piece = XToSimple(seg, &flatPainter);
            } else {
                piece = YPLPolygon(2);
                piece[0] = poly[quint16(s)];
                piece[1] = poly[quint16(s + 1)];
            }
            for (quint16 k = 0; k + 1 < piece.GetSize(); ++k) {
                const double d = GetLineQDist(p, piece[k], piece[quint16(k + 1)]);
                if (d < best) {
                    best = d;
                    bestOutline = o;
                    bestStart = s;
                    bestA = poly[quint16(s)];
                    bestB = poly[quint16(s + step)];
                    bestLast = s + step >= last;
                }
            }
            s += step;
        }
    }
    if (bestOutline < 0)
        return false;

    const YPLXPolygon& poly = *outlines.GetObject(quint16(bestOutline));
    const int last = poly.GetPointCount() - 1;
    bool atEnd = false;
    bool appendEnd = false;
    int bestIndex = bestStart;
    // Only an open path can be extended beyond its ends. The sign of the dot product tells whether
    // p lies behind an end: with P0 = (0,0), P1 = (10,0) and p = (-3,2) it is -30, so p goes
    // before the start. If p is behind both ends, the nearer one is taken.
    if (!closed) {
        YPLPolygon flat = XToSimple(poly, &flatPainter);
        const quint16 fn = flat.GetSize();
        if (fn >= 2) {
            const GVPPoint P0 = flat[0], P1 = flat[1];
            const GVPPoint Pn = flat[quint16(fn - 1)], Pm = flat[quint16(fn - 2)];
            const auto dot = [](const GVPPoint& a, const GVPPoint& b, const GVPPoint& c, const GVPPoint& d) {
                return (double(a.x) - b.x) * (double(c.x) - d.x) + (double(a.y) - b.y) * (double(c.y) - d.y);
            };
            const bool before = bestStart == 0 && dot(p, P0, P1, P0) <= 0;
            const bool beyond = bestLast && dot(p, Pn, Pm, Pn) <= 0;
            if (before) {
                atEnd = true;
                if (beyond && GetQDist(p, poly[quint16(last)]) < GetQDist(p, poly[0])) {
                    appendEnd = true;
                    bestIndex = last;
                }
            } else if (beyond) {
                atEnd = true;
                appendEnd = true;
                bestIndex = last;
            }
        }
    }

    // Handle number of the chosen point.
    int hdl = 0;
    // Handle numbers run through all outlines and count real points only. The closing copy of a
    // closed outline has none and is excluded, or every later number would be too high.
    for (int o = 0; o < bestOutline; ++o) {
        const YPLXPolygon& other = *outlines.GetObject(quint16(o));
        int n = other.GetPointCount();
        if (closed && n > 1)
            --n;
        for (int k = 0; k < n; ++k)
            if (!other.IsControl(quint16(k)))
                ++hdl;
    }
    for (int k = 0; k < bestIndex; ++k)
        if (!poly.IsControl(quint16(k)))
            ++hdl;

    // Tells the caller on which side the next point should go. At an open end it continues
    // outwards; inside a segment it is after the new point when p is nearer to the segment's
    // start.
    if (atEnd)
        insNextAfter = appendEnd ? 1 : 0;
    else
        insNextAfter = GetQDist(p, bestA) < GetQDist(p, bestB) ? 1 : 0;
    after = !atEnd || appendEnd;
    hdlOut = quint16(hdl);
    return true;
}

int CGVPathShape::NbcInsPoint(const GVPPoint& p, int newOutline, int atHandle, int& insNextAfter)
{
    // Nothing has to be searched for a new outline, so the handle number passed on is a mere
    // placeholder.
    if (newOutline) {
        insNextAfter = 1;
        return NbcInsPoint(0, p, 0, newOutline, atHandle);
    }
    quint16 hdl = 0;
    int after = 0;
    if (!ImpFindInsertPlace(m_aOutlines, IsClosedKind(m_nPathKind), p, hdl, after, insNextAfter))
        return 0xFFFF;
    const int result = NbcInsPoint(hdl, p, after, 0, atHandle);
    ImpForceKind();
    return result;
}

// Removes a point along with the controls that lose their purpose, so that the remaining curves
// still have exactly two each. Index n - 1 of a closed outline repeats point 0, which is why the
// neighbours of point 0 are n - 2 and 1.
bool CGVPathShape::ImpDelPoint(YPLXPolyPolygon& outlines, bool closed, quint16 hdl)
{
    quint16 o = 0, d = 0;
    if (!ImpFindPolyPnt(outlines, closed, hdl, o, d))
        return false;
    YPLXPolygon& poly = outlines[o];
    const int n = poly.GetPointCount();
    const int prev = d > 0 ? d - 1 : (closed ? n - 2 : -1);
    const int next = d < n - 1 ? d + 1 : (closed ? 1 : -1);
    const bool before = IsCtrl(poly, prev);
    const bool afterCtrl = IsCtrl(poly, next);
    // Two curves merge into one that keeps the outer controls: deleting 3 from points 0, 3, 6 with
    // controls 1, 2, 4, 5 leaves 0 1 5 6. For point 0 of a closed outline, control 2 is first
    // saved into slot n - 2, because the removal at the front would lose it.
    if (before && afterCtrl) {
        if (d == 0 && closed) {
            poly[quint16(n - 2)] = GVPPoint(poly[2]);
            poly.Remove(0, 3);
        } else {
            poly.Remove(quint16(d - 1), 3);
        }
    } else if (!before && !afterCtrl) {
        poly.Remove(d, 1);
    } else if (before) {
        if (d > 0) {
            poly.Remove(quint16(d - 2), 3);
        } else {
            poly.Remove(quint16(n - 3), 2);
            poly.Remove(0, 1);
        }
    } else {
        poly.Remove(d, 3);
    }
    const quint16 left = poly.GetPointCount();
    // If point 0 was deleted, the closing copy still shows the old position, so it is always
    // renewed from the present first point.
    if (closed && left > 0) {
        poly[quint16(left - 1)] = GVPPoint(poly[0]);
        poly.SetFlags(quint16(left - 1), poly.GetFlags(0));
    }
    // An open outline needs two points and a closed one three, counting its copy; anything shorter
    // is dropped.
    if ((closed && left < 3) || (!closed && left < 2))
        outlines.Remove(o);
    return true;
}

int CGVPathShape::NbcDelPoint(quint16 hdl)
{
    if (ImpDelPoint(m_aOutlines, IsClosedKind(m_nPathKind), hdl)) {
        SetRectsDirty(0);
        ImpForceKind();
    }
    // Tells whether any outline is left, not whether a point was deleted.
    return m_aOutlines.Count() != 0 ? 1 : 0;
}

// Cuts the path at a point. An open path is split and the second half returned as a new shape; a
// closed one is only opened and returns null, so null does not mean failure. Only outline 0 can be
// cut.
CGVDrawShape* CGVPathShape::NbcRipPoint(quint16 hdl, quint16& newIndex)
{
    quint16 o = 0, r = 0;
    if (!FindPolyPnt(hdl, o, r) || o != 0)
        return nullptr;
    YPLXPolygon& poly = m_aOutlines[0];
    const int n = poly.GetPointCount();
    if (n < 2)
        return nullptr;
    CGVPathShape* clone = nullptr;
    if (IsClosedKind(m_nPathKind)) {
        const int last = n - 1;
        // The points are rotated so that the cut point comes first and again last. Five stored
        // points cut at 2 become 2 3 0 1 2, and newIndex is 2, the handle number that the former
        // point 0 has now.
        YPLXPolygon turned(quint16(n), 16);
        newIndex = 0;
        bool passed = false;
        for (int i = 0; i < last; ++i) {
            const int from = (r + i) % last;
            if (from == 0)
                passed = true;
            if (!passed && !poly.IsControl(quint16(from)))
                ++newIndex;
            turned.Insert(quint16(i), poly[quint16(from)], poly.GetFlags(quint16(from)));
        }
        turned.Insert(quint16(last), GVPPoint(turned[0]), turned.GetFlags(0));
        poly = turned;
        ImpSetClosed(false);
    } else if (n != 2 && r != 0 && r != n - 1) {
        clone = static_cast<CGVPathShape*>(Clone());
        YPLXPolygon& theirs = clone->m_aOutlines[0];
        theirs.Remove(0, r);
        poly.Remove(quint16(r + 1), quint16(n - r - 1));
        clone->SetRectsDirty(0);
        clone->ImpForceKind();
        SetRectsDirty(0);
    }
    ImpForceKind();
    return clone;
}

void CGVPathShape::NbcSetSmoothFlag(const GVPHdl* hdl, XPolyFlags flag)
{
    if (!hdl)
        return;
    ImpSetSmoothFlag(hdl->GetPolyNum(), hdl->GetPointNum(), flag);
    ImpForceKind();
    SetRectsDirty(0);
}

// Wraps NbcSetSmoothFlag with repaint and notification. The old rectangle must be fetched before
// the change, and only if a user call is set.
void CGVPathShape::SetSmoothFlag(const GVPHdl* hdl, XPolyFlags flag)
{
    if (!hdl)
        return;
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    NbcSetSmoothFlag(hdl, flag);
    ImpNotifyChange(old);
}

XPolyFlags CGVPathShape::GetSmoothFlag(const GVPHdl* hdl) const
{
    if (!hdl || hdl->GetPolyNum() >= m_aOutlines.Count())
        return XPOLY_NORMAL;
    const YPLXPolygon& poly = *m_aOutlines.GetObject(hdl->GetPolyNum());
    if (hdl->GetPointNum() >= poly.GetPointCount())
        return XPOLY_NORMAL;
    return poly.GetFlags(hdl->GetPointNum());
}

// Opens or closes every outline with more than two points; shorter ones stay as they are, and if
// none qualifies nothing is broadcast.
void CGVPathShape::ToggleClosed(long distance)
{
    const bool wasClosed = IsClosedKind(m_nPathKind);
    bool changed = false;
    for (quint16 o = 0; o < m_aOutlines.Count(); ++o) {
        YPLXPolygon& poly = m_aOutlines[o];
        const int n = poly.GetPointCount();
        if (n <= 2)
            continue;
        changed = true;
        if (wasClosed) {
            // Opening pulls the closing copy back along the last segment by distance: from a =
            // (0,0) towards b = (30,40) with distance 10 it lands on (6,8). A zero length is
            // replaced by 1 to avoid dividing by zero, and the point then stays put.
            const GVPPoint a = poly[quint16(n - 1)];
            const GVPPoint b = poly[quint16(n - 2)];
            double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            if (len == 0)
                len = 1;
            poly[quint16(n - 1)] = GVPPoint(a.x + long((b.x - a.x) * double(distance) / len),
                                            a.y + long((b.y - a.y) * double(distance) / len));
        } else {
            const GVPPoint first = poly[0];
            const GVPPoint end = poly[quint16(n - 1)];
            const long gap = std::lround(std::hypot(double(end.x) - first.x, double(end.y) - first.y));
            quint16 closing;
            // The size of the gap decides how to close. With a gap of 5, a distance of 2 appends a
            // copy of the first point, while a distance of 10 moves the end point onto it.
            if (distance < gap) {
                closing = quint16(n);
                poly.Insert(closing, first, poly.GetFlags(0));
            } else {
                closing = quint16(n - 1);
                poly[closing] = first;
            }
            // The closing entry must match point 0 in flags as well as position. If that point is
            // smooth, the join is recalculated across the seam, where the two sides have only now
            // met.
            poly.SetFlags(closing, poly.GetFlags(0));
            if (poly.IsSmooth(0) && closing >= 1)
                poly.CalcSmoothJoin(0, 1, quint16(closing - 1));
        }
    }
    if (!changed)
        return;
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    ImpSetClosed(!wasClosed);
    ImpForceKind();
    SetRectsDirty(0);
    ImpNotifyChange(old);
}
