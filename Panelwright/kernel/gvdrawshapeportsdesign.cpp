// Designer members of every shape around its ports: own ports, free ports
// on a side, the two numbered port kinds, quick ports, snapping a point to
// the edges or the outline, outline ports and the glue-point hit test.
// Distances are Manhattan (|dx| + |dy|) throughout.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvpgluehit.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmarkview.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The coordinates are widened to 64 bits before the subtraction, so two points at opposite ends of
// the int range don't overflow. From (3, 4) to (10, 2) the result is 7 + 2 = 9.
qint64 Manhattan(const GVPPoint& a, const GVPPoint& b)
{
    return std::llabs(qint64(a.x) - b.x) + std::llabs(qint64(a.y) - b.y);
}

// The shape's outline as plain polygons.
QList<YPLPolygon> FlatOutline(const CGVDrawShape& shape)
{
    YPLXPolyPolygon xpoly;
    shape.TakeXorPoly(xpoly, 0);
    QList<YPLPolygon> out;
    // A null entry is skipped, so the list can be shorter than xpoly.Count(). A shape without an
    // outline gives an empty list, and the loops over it then simply do nothing.
    for (quint16 i = 0; i < xpoly.Count(); ++i)
        if (const YPLXPolygon* p = xpoly.GetObject(i))
            out.append(XToSimple(*p));
    return out;
}

// Sign-aware rounding of a projected coordinate.
int RoundHalfAway(double v)
{
    // A bare int cast would cut towards zero and pull projections towards the origin. Here 2.5
    // becomes 3 and -2.5 becomes -3, the same on both sides of zero.
    return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// The projection of p onto the line through a and b when it falls on the
// segment (its ends included).
bool ProjectOnSegment(const GVPPoint& p, const GVPPoint& a, const GVPPoint& b, GVPPoint& out)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    // Two equal neighbouring points make a segment without length or direction; leaving here
    // avoids the division by zero below.
    if (len2 == 0)
        return false;
    // t is the position along the segment, 0 at a and 1 at b. For p (3, 5), a (0, 0) and b (10, 0)
    // it is 30 / 100 = 0.3, so out becomes (3, 0). When t lies outside 0 to 1, out is left
    // untouched.
    const double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2;
    if (t < 0 || t > 1)
        return false;
    out = GVPPoint(RoundHalfAway(a.x + t * dx), RoundHalfAway(a.y + t * dy));
    return true;
}

// Whether the segment meets the closed rectangle (Liang-Barsky clipping).
bool SegmentMeetsRect(const GVPPoint& a, const GVPPoint& b, const GVPRect& r)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    // One entry for each of left, right, top and bottom: p is the movement towards that edge's
    // outside, q the room left before it. For (0, 0) to (10, 0) against the rectangle (4, -2, 6,
    // 2), left raises t0 to 0.4 and right lowers t1 to 0.6; 0.4 <= 0.6, so they meet.
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { double(a.x) - r.left, double(r.right) - a.x, double(a.y) - r.top, double(r.bottom) - a.y };
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it can't be divided by p: it is either wholly
        // outside the edge (q negative) or not limited by it. A segment of no length takes this
        // branch four times and counts as a point test.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// An empty edge (-32767) stands at the other one.
GVPRect Solid(GVPRect r)
{
    // The marker is no coordinate, so it has to be replaced before a centre is computed from the
    // rectangle.
    if (r.right == GVP_RECT_EMPTY)
        r.right = r.left;
    if (r.bottom == GVP_RECT_EMPTY)
        r.bottom = r.top;
    return r;
}

// Strictly inside the triangle a, b, c: the centre, shared by the four
// side triangles, belongs to none.
bool InTriangle(const GVPPoint& p, const GVPPoint& a, const GVPPoint& b, const GVPPoint& c)
{
    // The sign tells on which side of the line o-u the point v lies. GetSidePorts passes its
    // triangles in both turning directions, hence the test for all positive or all negative. Zero
    // means a point on an edge's line, which counts as outside.
    auto cross = [](const GVPPoint& o, const GVPPoint& u, const GVPPoint& v) {
        return (qint64(u.x) - o.x) * (qint64(v.y) - o.y) - (qint64(u.y) - o.y) * (qint64(v.x) - o.x);
    };
    const qint64 d1 = cross(a, b, p);
    const qint64 d2 = cross(b, c, p);
    const qint64 d3 = cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Equality by content, not by address, so a copy of a port matches its original. The stored port
// value and the owner are not compared.
bool SamePort(const CGVPortShape& a, const CGVPortShape& b)
{
    return a.m_ptPortPos == b.m_ptPortPos && a.m_nEscDir == b.m_nEscDir && a.m_nPortId == b.m_nPortId
        && a.m_nAlign == b.m_nAlign && a.m_bNoPercent == b.m_bNoPercent
        && a.m_bReallyAbsolute == b.m_bReallyAbsolute;
}

} // namespace

GVPGluePick GVPGluePick::FromView(CGVPageView& pageView, GVBasePainter* painter)
{
    GVPGluePick pick;
    CGVBaseView& view = pageView.GetView();
    // A caller may pass no painter; the view's window painter then does the conversion. If that is
    // missing too, the pixel size below is used unconverted as the logical size.
    if (!painter)
        painter = view.GetWinPainter();
    const auto* markView = dynamic_cast<const GVPMarkView*>(&view);
    // A view that isn't a mark view has no handle size or glue settings, so the fallbacks apply: 7
    // pixels, vertex glue on, corner glue off.
    const int pixels = markView ? markView->GetMarkHdlSizePixel() : 7;
    pick.szHandle = painter ? painter->PixelToLogic(GVPSize(pixels, pixels)) : GVPSize(pixels, pixels);
    // A pointer to the page view's own set, not a copy: the pick must not be used after that set
    // is gone.
    pick.pLayers = &pageView.GetVisibleLayers();
    pick.bVertexGlue = markView ? markView->IsAutoVertexConnectors() != 0 : true;
    pick.bCornerGlue = markView ? markView->IsAutoCornerConnectors() != 0 : false;
    return pick;
}

// ---- own ports ----

int CGVDrawShape::GetOwnPortPositions(QList<GVPPoint>& out)
{
    if (const CGVPortShapeList* list = GetGluePointList())
        for (quint16 i = 0; i < list->GetCount(); ++i)
            out.append(list->GetObject(i)->GetAbsolutePos(this));
    return 1;
}

// Appends the shape's own port objects, not copies, so a write through these pointers changes the
// shape's ports. The owner is then set on the whole of out, including what was in it before; the
// callers here therefore start with an empty list.
void CGVDrawShape::GetOwnPorts(QList<CGVPortShape*>& out)
{
    if (const CGVPortShapeList* list = GetGluePointList())
        for (quint16 i = 0; i < list->GetCount(); ++i)
            out.append(list->GetObject(i));
    for (CGVPortShape* port : out)
        port->m_pPortOwner = this;
}

// Collects the ports without links on one side: 1 left, 2 top, 3 right, 4 bottom. The box is cut
// by its diagonals into four triangles meeting at the centre, and a port belongs to the side whose
// triangle holds it or whose number it carries itself. A port can so be listed for two sides, if
// its own number and its position differ.
void CGVDrawShape::GetSidePorts(QList<CGVPortShape*>& out, int side)
{
    QList<CGVPortShape*> own;
    GetOwnPorts(own);
    if (own.isEmpty())
        return;
    const GVPRect s = GetSnapRect();
    // The box is grown by 8 because InTriangle rejects points on an edge: a port at (0, 30) on the
    // snap rectangle (0, 0, 100, 60) lies strictly inside the left triangle of (-8, -8, 108, 68).
    // An empty edge collapses the box to a line, and then just the port's own side number counts.
    GVPRect r(s.left - 8, s.top - 8, s.right == GVP_RECT_EMPTY ? s.left - 8 : s.right + 8,
              s.bottom == GVP_RECT_EMPTY ? s.top - 8 : s.bottom + 8);
    const GVPPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const GVPPoint tl(r.left, r.top), tr(r.right, r.top), br(r.right, r.bottom), bl(r.left, r.bottom);
    GVPPoint a, b;
    switch (side) {
    case 1: a = tl; b = bl; break;
    case 2: a = tl; b = tr; break;
    case 3: a = br; b = tr; break;
    case 4: a = br; b = bl; break;
    default: return;
    }
    for (CGVPortShape* port : own) {
        const bool onSide = port->GetSide() == side || InTriangle(port->GetAbsolutePos(this), c, a, b);
        if (onSide && port->GetLinkCount(this) < 1)
            out.append(port);
    }
}

// ---- snapping ----

int CGVDrawShape::SnapToShapeEdges(GVPPoint& out, const GVPPoint& pt)
{
    // One pull for every caller: the edge snap the page's tools use.
    return SnapToEdge(out, pt) ? 1 : 0;
}

// Tries the outline's points and then the snap rectangle's centre, within 32 units on each axis.
// Without a match out equals pt and the result is 0.
int CGVDrawShape::SnapToOutlineVertex(GVPPoint& out, const GVPPoint& pt)
{
    out = pt;
    QList<GVPPoint> candidates;
    for (const YPLPolygon& poly : FlatOutline(*this))
        for (quint16 i = 0; i < poly.GetSize(); ++i)
            candidates.append(poly.GetPoint(i));
    candidates.append(Solid(GetSnapRect()).Center());
    qint64 bestX = INT_MAX, bestY = INT_MAX;
    qint64 offX = 0, offY = 0;
    bool kept = false;
    for (const GVPPoint& c : candidates) {
        const qint64 dx = qint64(c.x) - pt.x;
        const qint64 dy = qint64(c.y) - pt.y;
        // A later candidate replaces the kept one when it is nearer on both axes. With (10, 2)
        // kept as offset, (3, 1) replaces it but (3, 5) doesn't; on equal offsets the earlier one
        // stays.
        if (std::llabs(dx) <= 32 && std::llabs(dy) <= 32 && std::llabs(dx) < bestX && std::llabs(dy) < bestY) {
            bestX = std::llabs(dx);
            bestY = std::llabs(dy);
            offX = dx;
            offY = dy;
            kept = true;
        }
    }
    if (!kept)
        return 0;
    out = GVPPoint(int(pt.x + offX), int(pt.y + offY));
    return 1;
}

// Returns the projection on the first suitable segment in outline order, which need not be the
// nearest one. Without a match out equals pt.
int CGVDrawShape::GetOutlinePoint(GVPPoint& out, const GVPPoint& pt)
{
    out = pt;
    const GVPRect q(pt.x - 12, pt.y - 12, pt.x + 12, pt.y + 12);
    for (const YPLPolygon& poly : FlatOutline(*this)) {
        for (quint16 i = 1; i < poly.GetSize(); ++i) {
            const GVPPoint& a = poly.GetPoint(quint16(i - 1));
            const GVPPoint& b = poly.GetPoint(i);
            GVPPoint proj;
            // Both tests are needed: the box keeps away segments far from pt, whose projection
            // could still succeed, and the projection refuses a segment that pt lies beyond the
            // end of.
            if (SegmentMeetsRect(a, b, q) && ProjectOnSegment(pt, a, b, proj)) {
                out = proj;
                return 1;
            }
        }
    }
    return 0;
}

int CGVDrawShape::GetOutlinePort(const GVPPoint& pt, CGVPortShape& port)
{
    if (IsSelected() || GetObjIdentifier() == 27)
        return 0;
    GVPPoint q;
    if (!GetOutlinePoint(q, pt))
        return 0;
    GVPPoint q2;
    // The edge snap goes first and the vertex snap is tried when it fails. Both start from the
    // point on the outline, and if neither takes hold that point is used as it is.
    if (SnapToShapeEdges(q2, q) || SnapToOutlineVertex(q2, q))
        q = q2;
    // A temporary port, copied to the caller and not added to the shape's list. On the early
    // returns above, port keeps its old content.
    CGVPortShape made(GVPPoint(0, 0), 1, 0);
    made.SetAbsolutePos(q, this);
    made.m_pPortOwner = this;
    port = made;
    return 1;
}

// ---- the glue-point hit ----

int CGVDrawShape::HitGluePoint(const GVPPoint& pt, const GVPGluePick& pick, GVPGlueHit& hit)
{
    const GVPSize a = pick.szHandle;
    // The handle size is the reach in each direction, so the square is twice as wide: 7 around x =
    // 100 gives 93 to 107.
    const GVPRect q(pt.x - a.cx, pt.y - a.cy, pt.x + a.cx, pt.y + a.cy);
    // Half the handle size for the body test, but at least 1, since a size of 1 would halve to 0.
    const quint16 tolerance = quint16(qMax(a.cx / 2, 1));
    const quint16 layer = GetLayer();
    // The range check must come before the cast: layer 256 would otherwise wrap to 0 and be looked
    // up as that layer.
    if (pick.pLayers && (layer > 255 || !pick.pLayers->Contains(quint8(layer))))
        return 0;
    if (!IsNode() || !GetBoundRect().IsOver(q))
        return 0;
    const bool link = IsEdge() != 0;

    struct Candidate
    {
        GVPPoint at;
        quint16 id;
        quint32 flags;
    };
    // The order matters on ties: own ports come first, then vertex, corner and centre points. An
    // own port carries its port id and flags 0, a vertex or corner point its number from 0 to 3.
    QList<Candidate> candidates;
    if (const CGVPortShapeList* list = GetGluePointList())
        for (quint16 i = 0; i < list->GetCount(); ++i) {
            const CGVPortShape* port = list->GetObject(i);
            candidates.append({ port->GetAbsolutePos(this), port->m_nPortId, 0 });
        }
    if (pick.bVertexGlue)
        for (quint16 i = 0; i < 4; ++i)
            candidates.append({ GetVertexGluePoint(i).GetAbsolutePos(this), i, GVPGlueHit::Vertex });
    if (pick.bCornerGlue)
        for (quint16 i = 0; i < 4; ++i)
            candidates.append({ GetCornerGluePoint(i).GetAbsolutePos(this), i, GVPGlueHit::Corner });
    if (!link)
        candidates.append({ GetBoundRect().Center(), 0, GVPGlueHit::Centre });

    const Candidate* best = nullptr;
    qint64 bestDistance = 0;
    for (const Candidate& c : candidates) {
        if (!q.IsInside(c.at))
            continue;
        const qint64 d = Manhattan(c.at, pt);
        // Strictly less, so the earlier candidate wins at equal distance. The pointer into the
        // list stays valid because nothing is appended from here on.
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    if (best) {
        hit.ptPos = best->at;
        hit.nId = best->id;
        hit.pShape = this;
        hit.nFlags = best->flags;
        return 1;
    }
    // No glue point was near, so the body itself may be hit, at the very point asked for. Edges
    // give no body hit, and hit stays unwritten when 0 is returned.
    if (link || !CheckHit(pt, tolerance, pick.pLayers))
        return 0;
    hit.ptPos = pt;
    hit.nId = 0;
    hit.pShape = this;
    hit.nFlags = GVPGlueHit::Body;
    return 1;
}

// ---- the two port kinds ----

namespace {

CGVPortShape* NthOfKind(CGVDrawShape& shape, int kind, int n)
{
    QList<CGVPortShape*> own;
    shape.GetOwnPorts(own);
    // n counts down on ports of the wanted kind alone, because && stops before n-- on the others.
    // With kinds 1, 2, 1 and n = 1 the third port is returned. A negative n or one past the last
    // gives null.
    for (CGVPortShape* port : own)
        if (port->GetPortKind() == kind && n-- == 0)
            return port;
    return nullptr;
}

int CountOfKind(CGVDrawShape& shape, int kind)
{
    QList<CGVPortShape*> own;
    shape.GetOwnPorts(own);
    int count = 0;
    for (const CGVPortShape* port : own)
        count += port->GetPortKind() == kind ? 1 : 0;
    return count;
}

// Passes a null port through, so the setters below return null when there was no such port to
// store the value in.
CGVPortShape* StoreValue(CGVPortShape* port, double v)
{
    if (port)
        port->m_dPortValue = v;
    return port;
}

} // namespace

CGVPortShape* CGVDrawShape::GetKindOnePortAt(const int& n)
{
    return NthOfKind(*this, 1, n);
}

CGVPortShape* CGVDrawShape::GetKindTwoPortAt(const int& n)
{
    return NthOfKind(*this, 2, n);
}

CGVPortShape* CGVDrawShape::GetFirstKindOnePort()
{
    return GetKindOnePortAt(0);
}

CGVPortShape* CGVDrawShape::GetFirstKindTwoPort()
{
    return GetKindTwoPortAt(0);
}

int CGVDrawShape::CountKindOnePorts()
{
    return CountOfKind(*this, 1);
}

int CGVDrawShape::CountKindTwoPorts()
{
    return CountOfKind(*this, 2);
}

// A missing port reads as 0.0, the same as a stored zero; use GetKindOnePortAt to tell the two
// apart.
double CGVDrawShape::GetKindOnePortValue(const int& n)
{
    const CGVPortShape* port = GetKindOnePortAt(n);
    return port ? port->m_dPortValue : 0.0;
}

CGVPortShape* CGVDrawShape::SetFirstKindOnePortValue(const double& v)
{
    return StoreValue(GetFirstKindOnePort(), v);
}

CGVPortShape* CGVDrawShape::SetKindOnePortValue(const int& n, const double& v)
{
    return StoreValue(GetKindOnePortAt(n), v);
}

CGVPortShape* CGVDrawShape::SetFirstKindTwoPortValue(const double& v)
{
    return StoreValue(GetFirstKindTwoPort(), v);
}

CGVPortShape* CGVDrawShape::SetKindTwoPortValue(const int& n, const double& v)
{
    return StoreValue(GetKindTwoPortAt(n), v);
}

// ---- quick ports and reference points ----

CGVPortShape* CGVDrawShape::AddCentrePort()
{
    // CreateDefaultPort gives an index, which GetPortAt turns into the port. In these five methods
    // the first two arguments are the place across and down, from 0 to 1. The third is 0 here, 1
    // left, 4 top, 2 right and 8 bottom, and must not be mixed up with the side numbers 1 to 4 of
    // GetSidePorts.
    return GetPortAt(CreateDefaultPort(0.5, 0.5, 0));
}

CGVPortShape* CGVDrawShape::AddLeftPort()
{
    return GetPortAt(CreateDefaultPort(0, 0.5, 1));
}

CGVPortShape* CGVDrawShape::AddTopPort()
{
    return GetPortAt(CreateDefaultPort(0.5, 0, 4));
}

CGVPortShape* CGVDrawShape::AddRightPort()
{
    return GetPortAt(CreateDefaultPort(1, 0.5, 2));
}

CGVPortShape* CGVDrawShape::AddBottomPort()
{
    return GetPortAt(CreateDefaultPort(0.5, 1, 8));
}

namespace {

enum class RefPoint
{
    Top,
    Bottom,
    Left,
    Right,
    Centre
};

CGVPortShape* PortNear(CGVDrawShape& shape, RefPoint which)
{
    const GVPRect& s = shape.GetSnapRect();
    GVPPoint ref(s.left, s.top);
    // With an empty edge there are no side centres to compute, so each reference point falls back
    // to the top left corner.
    if (s.right != GVP_RECT_EMPTY && s.bottom != GVP_RECT_EMPTY) {
        switch (which) {
        case RefPoint::Top: ref = s.TopCenter(); break;
        case RefPoint::Bottom: ref = s.BottomCenter(); break;
        case RefPoint::Left: ref = s.LeftCenter(); break;
        case RefPoint::Right: ref = s.RightCenter(); break;
        case RefPoint::Centre: ref = s.Center(); break;
        }
    }
    const GVPRect square(ref.x - 6, ref.y - 6, ref.x + 6, ref.y + 6);
    QList<CGVPortShape*> own;
    shape.GetOwnPorts(own);
    // The first port in list order inside the square wins, even if another is nearer. Around a
    // reference point of (100, 30) the square runs from (94, 24) to (106, 36).
    for (CGVPortShape* port : own)
        if (square.IsInside(port->GetAbsolutePos(&shape)))
            return port;
    return nullptr;
}

} // namespace

// Found by position, not by how the port was made: a port from AddTopPort that has been moved away
// from the reference point is no longer returned.
CGVPortShape* CGVDrawShape::GetTopPort()
{
    return PortNear(*this, RefPoint::Top);
}

CGVPortShape* CGVDrawShape::GetBottomPort()
{
    return PortNear(*this, RefPoint::Bottom);
}

CGVPortShape* CGVDrawShape::GetLeftPort()
{
    return PortNear(*this, RefPoint::Left);
}

CGVPortShape* CGVDrawShape::GetRightPort()
{
    return PortNear(*this, RefPoint::Right);
}

CGVPortShape* CGVDrawShape::GetCenterPort()
{
    return PortNear(*this, RefPoint::Centre);
}

// ---- queries and hooks ----

int CGVDrawShape::FindPortIndex(const CGVPortShape& port) const
{
    const CGVPortShapeList* list = GetGluePointList();
    if (!list)
        return -1;
    // With several equal ports the lowest index is returned.
    for (quint16 i = 0; i < list->GetCount(); ++i)
        if (SamePort(*list->GetObject(i), port))
            return i;
    return -1;
}

int CGVDrawShape::AllPortsLinked()
{
    QList<CGVPortShape> all;
    GetAllPorts(all);
    // These are copies, good for asking but not for changing the shape's ports. A shape without
    // ports passes the loop and counts as fully linked.
    for (CGVPortShape& port : all)
        if (port.GetLinkCount(this) < 1)
            return 0;
    return 1;
}

int CGVDrawShape::PortSide(const CGVPortShape* port) const
{
    // 0 for a null port is none of the sides 1 to 4 that GetSidePorts accepts.
    return port ? port->GetSide() : 0;
}

// Adds nothing and ignores both arguments; -1 is no valid index.
int CGVDrawShape::AddGluePointAt(const CGVPortShape&, int)
{
    return -1;
}

int CGVDrawShape::AddNewPort(const GVPPoint& p, int portType, int direction, int side)
{
    const int index = AddNewPort(p, side);
    // The style and kind are set after the port exists, through the index the shorter overload
    // returned. If no port is found there, the index is still handed back unchanged. A direction
    // other than 1 or 2 clears the port's kind.
    if (CGVPortShape* port = GetPortAt(index)) {
        port->SetPortStyle(portType);
        if (direction == 1)
            port->SetOutPort();
        else if (direction == 2)
            port->SetInPort();
        else
            port->ClearPortKind();
    }
    return index;
}
