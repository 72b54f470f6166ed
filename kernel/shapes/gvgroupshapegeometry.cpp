/*
 * Derives a group's rectangles from its children, applies geometric changes to the group and its
 * members, and handles hit testing, painting, SVG output and geometry snapshots. With children
 * present, m_rcSnap is a cache refreshed from the child list; for an empty group it is the real
 * rectangle and is changed directly. The Nbc transforms change data without a user call, while
 * their counterparts add repaint broadcasts, the changed flag and a user call carrying the
 * previous bounds. Both kinds shift the group's reference point themselves and pass the change on
 * to the children. Glue points follow through separate calls, whose order relative to the child
 * changes matters.
 */
#include "kernel/shapes/gvgroupshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvsvgexportcontext.h"
#include "kernel/shapes/gvgrouplinkuserdata.h"
#include "kernel/shapes/gvtextshapegeodata.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QFile>

#include <cmath>

namespace {

constexpr int kEmptyEdge = GVP_RECT_EMPTY;

// One edge at the marker value is enough to make the rectangle empty. Left and top may still hold
// a usable position, which snapCentre relies on.
bool isEmptyRect(const GVPRect& r)
{
    return r.right == kEmptyEdge || r.bottom == kEmptyEdge;
}

// Half away from zero: 2.5 gives 3, -2.5 gives -3.
int roundAway(double v)
{
    return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// The set is a bit array with eight layers to a byte: layer 10 is byte 1, bit 2. Ids outside 0 to
// 255 are refused before the array is indexed.
bool hasLayer(const GVSetOfByte& set, int id)
{
    return id >= 0 && id < 256 && (set.aData[id / 8] & (1u << (id % 8)));
}

// A zero denominator reads as the numerator over 1.
YPLFraction sane(const YPLFraction& f)
{
    return f.GetDenominator() == 0 ? YPLFraction(f.GetNumerator(), 1) : f;
}

bool isUnit(const YPLFraction& f)
{
    // The terms are compared without reducing them, so 4/4 counts as a factor of one just as 1/1
    // does.
    return f.GetNumerator() == f.GetDenominator();
}

// Halves are cut to whole units: left 10 and right 15 give 12. An empty rectangle falls back to
// its top left corner, because its right or bottom holds the marker and not a coordinate.
GVPPoint snapCentre(const GVPRect& r)
{
    if (isEmptyRect(r))
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

} // namespace

// ---- rectangles ----

const GVPRect& CGVGroupShape::GetBoundRect() const
{
    if (!GetCompCount())
        return m_rcSnap;
    // In the designer the bound rectangle and the snap rectangle are the same m_rcSnap.
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerSnapFromMembers();
        return m_rcSnap;
    }
    // The snap cache is refreshed here too, although the caller gets the bound rectangle, so code
    // that reads m_rcSnap directly afterwards sees current values.
    const_cast<CGVGroupShape*>(this)->m_rcSnap = GetSubList()->GetAllObjSnapRect();
    return GetSubList()->GetAllObjBoundRect();
}

// Although const, this rewrites m_rcSnap whenever there are children. The result is a reference to
// that member, so a caller that goes on to transform the group has to copy it first, as
// NbcSetSnapRect does.
const GVPRect& CGVGroupShape::GetSnapRect() const
{
    if (!GetCompCount())
        return m_rcSnap;
    const_cast<CGVGroupShape*>(this)->m_rcSnap = GetSubList()->GetAllObjSnapRect();
    return m_rcSnap;
}

const GVPRect& CGVGroupShape::GetCurrentBoundRect() const
{
    return m_bWritingRecord ? GetSnapRect() : GetBoundRect();
}

// Outside the designer there is nothing to do, because the getters work the rectangles out on
// demand.
void CGVGroupShape::RecalcBoundRect()
{
    if (GV_GLOBAL::IsDesignerForm() && GetCompCount())
        ImpDesignerSnapFromMembers();
}

// The answer comes from the first child and not from m_nRotationAngle, which adds up the turns
// applied to the group itself. An empty group reports 0 whatever that total is.
long CGVGroupShape::GetRotateAngle() const
{
    return GetCompCount() ? GetObj(0)->GetRotateAngle() : 0;
}

long CGVGroupShape::GetShearAngle(int) const
{
    return GetCompCount() ? GetObj(0)->GetShearAngle() : 0;
}

// ---- data-only transforms ----

void CGVGroupShape::NbcMove(const GVPSize& size)
{
    // The group leaves the index while its old position still holds and goes back in once the new
    // one is set.
    DoDelTree();
    m_aRefPoint.x += size.cx;
    m_aRefPoint.y += size.cy;
    if (GetCompCount()) {
        ForEachChild([&size](CGVDrawShape* c) { c->NbcMove(size); });
    } else {
        // With no children to derive it from, the stored rectangle has to move itself. With
        // children, the next getter call picks up their new positions.
        m_rcSnap.OffsetRect(size.cx, size.cy);
        SetRectsDirty(0);
    }
    DoAddTree();
}

// Scales the reference point about ref and mirrors the glue points if a factor is negative. The
// fractions are changed in place, so the caller hands its children the same cleaned factors that
// were used here.
void CGVGroupShape::ResizeRefAndGlue(const GVPPoint& ref, YPLFraction& xFact, YPLFraction& yFact)
{
    // Different signs above and below the line mean a mirror: -1/2 flips, while -1/-2 is a plain
    // scale.
    const bool mirrorX = (xFact.GetNumerator() < 0) != (xFact.GetDenominator() < 0);
    const bool mirrorY = (yFact.GetNumerator() < 0) != (yFact.GetDenominator() < 0);
    if (mirrorX || mirrorY) {
        // The centre comes from the rectangle as it stands before the children are scaled, so this
        // method has to run ahead of them. A second point one unit further in y gives a vertical
        // axis, one unit further in x a horizontal one.
        const GVPPoint c = snapCentre(GetSnapRect());
        if (mirrorX)
            NbcMirrorGluePoints(c, GVPPoint(c.x, c.y + 1));
        if (mirrorY)
            NbcMirrorGluePoints(c, GVPPoint(c.x + 1, c.y));
    }
    // The divisions below need a denominator other than zero; 5/0 is used as 5/1.
    xFact = sane(xFact);
    yFact = sane(yFact);
    // With ref.x 100, a point at 130 and a factor of 1/2, the offset 30 becomes 15 and the point
    // lands on 115. A factor of -3/2 puts it on 55, the other side of ref.
    m_aRefPoint.x = ref.x
        + roundAway(double(xFact.GetNumerator()) * (m_aRefPoint.x - ref.x) / double(xFact.GetDenominator()));
    m_aRefPoint.y = ref.y
        + roundAway(double(yFact.GetNumerator()) * (m_aRefPoint.y - ref.y) / double(yFact.GetDenominator()));
}

void CGVGroupShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFactIn, const YPLFraction& yFactIn)
{
    // Working copies are needed because ResizeRefAndGlue rewrites the factors it is given.
    YPLFraction xFact = xFactIn;
    YPLFraction yFact = yFactIn;
    ResizeRefAndGlue(ref, xFact, yFact);
    if (GetCompCount()) {
        ForEachChild([&](CGVDrawShape* c) { c->NbcResize(ref, xFact, yFact); });
    } else {
        ResizeRect(m_rcSnap, ref, xFact, yFact);
        SetRectsDirty(0);
    }
}

// The angle feeds the stored total while sn and cs move the points, so the caller must pass a sine
// and cosine that belong to that angle. The children receive all three unchanged.
void CGVGroupShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    // The flag stays set from before the children change until the glue points have been turned. A
    // return added in between would have to clear it as well.
    SetGlueReallyAbsolute(1);
    m_nRotationAngle = NormAngle360(m_nRotationAngle + angle);
    const double dx = m_aRefPoint.x - ref.x;
    const double dy = m_aRefPoint.y - ref.y;
    // With sn 1 and cs 0, a point 10 to the right of ref ends up at ref.x and ref.y - 10. Both
    // offsets are taken beforehand, since the assignment replaces the point they come from.
    m_aRefPoint = GVPPoint(roundAway(ref.x + cs * dx + sn * dy), roundAway(ref.y + cs * dy - sn * dx));
    ForEachChild([&](CGVDrawShape* c) { c->NbcRotate(ref, angle, sn, cs); });
    NbcRotateGluePoints(ref, angle, sn, cs);
    SetGlueReallyAbsolute(0);
}

void CGVGroupShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    SetGlueReallyAbsolute(1);
    MirrorPoint(m_aRefPoint, p1, p2);
    ForEachChild([&](CGVDrawShape* c) { c->NbcMirror(p1, p2); });
    NbcMirrorGluePoints(p1, p2);
    SetGlueReallyAbsolute(0);
}

void CGVGroupShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    SetGlueReallyAbsolute(1);
    // Unlike the rotation total, the shear total is added up without being normalised.
    m_nShearAngle += angle;
    // The reference point shears horizontally whatever the flag says.
    if (m_aRefPoint.y != ref.y)
        m_aRefPoint.x -= roundAway((m_aRefPoint.y - ref.y) * tn);
    ForEachChild([&](CGVDrawShape* c) { c->NbcShear(ref, angle, tn, vertical); });
    NbcShearGluePoints(ref, angle, tn, vertical);
    SetGlueReallyAbsolute(0);
}

namespace {

// The resize and move that take old onto wanted; a zero extent is not scaled.
struct SnapChange
{
    // The defaults stand for no change: factors of 1/1 and both flags off, so a caller can test
    // the flags and skip the step.
    YPLFraction x{ 1, 1 };
    YPLFraction y{ 1, 1 };
    bool resize = false;
    GVPSize move;
    bool moves = false;
};

SnapChange snapChange(const GVPRect& old, const GVPRect& wanted)
{
    long mulX = wanted.right - wanted.left;
    long divX = old.right - old.left;
    long mulY = wanted.bottom - wanted.top;
    long divY = old.bottom - old.top;
    // A width of 0 cannot be stretched to another one, and dividing by it would fail. The factor
    // becomes 1/1 and the width stays 0, whatever was wanted.
    if (divX == 0)
        mulX = divX = 1;
    if (divY == 0)
        mulY = divY = 1;
    SnapChange c;
    // From 0..100 wide to 20..220 wide gives the factor 200/100 and a move of 20. One differing
    // axis is enough to ask for a resize, and the other then keeps an equal pair such as 50/50.
    if (mulX != divX || mulY != divY) {
        c.resize = true;
        c.x = YPLFraction(mulX, divX);
        c.y = YPLFraction(mulY, divY);
    }
    if (wanted.left != old.left || wanted.top != old.top) {
        c.moves = true;
        c.move = GVPSize(wanted.left - old.left, wanted.top - old.top);
    }
    return c;
}

} // namespace

void CGVGroupShape::NbcSetSnapRect(const GVPRect& rect)
{
    // This must be a copy: GetSnapRect returns a reference to m_rcSnap, which the resize below
    // changes.
    const GVPRect old = GetSnapRect();
    const SnapChange c = snapChange(old, rect);
    // Scaling about the old top left corner leaves that corner in place, so the move worked out
    // from the old rectangle is still right afterwards.
    if (c.resize)
        NbcResize(GVPPoint(old.left, old.top), c.x, c.y);
    if (c.moves)
        NbcMove(c.move);
}

void CGVGroupShape::NbcSetRelativePos(const GVPPoint& p)
{
    // Positions are relative to the anchor: with left 50 and anchor 20 the group stands at 30, so
    // asking for 40 moves it by 10.
    const GVPRect& r = GetSnapRect();
    const GVPPoint rel(r.left - m_ptAnchor.x, r.top - m_ptAnchor.y);
    NbcMove(GVPSize(p.x - rel.x, p.y - rel.y));
}

void CGVGroupShape::NbcSetAnchorPos(const GVPPoint& p)
{
    const GVPSize d(p.x - m_ptAnchor.x, p.y - m_ptAnchor.y);
    m_ptAnchor = p;
    m_aRefPoint.x += d.cx;
    m_aRefPoint.y += d.cy;
    // Children get the new anchor itself and not the distance, so each works out its own shift.
    ForEachChild([&p](CGVDrawShape* c) { c->NbcSetAnchorPos(p); });
}

// ---- transforms with notification ----

namespace {

// Steps around a plain transform: hit index out and back in, the bound
// rectangle before the change for the user call.
struct Frame
{
    CGVGroupShape& g;
    bool reindex;
    // Holds the bounds from before the change, and is filled just when a user call is set. It is
    // initialised ahead of the constructor body, so the bounds are read while the group is still
    // in the index.
    GVPRect old;
    Frame(CGVGroupShape& group, bool index)
        : g(group)
        , reindex(index)
        , old(group.m_pUserCall ? group.GetBoundRect() : GVPRect())
    {
        if (reindex)
            g.DoDelTree();
    }
    // Must be called by the transform itself once the change is complete; a path that returns
    // early without it sets no changed flag and sends no user call. It runs before the destructor,
    // so a reindexed group is still out of the index when the user call goes out.
    void finish(GVPUserCallType kind)
    {
        g.SetChanged();
        g.SendUserCall(kind, old);
    }
    // Putting the group back here covers the early returns as well.
    ~Frame()
    {
        if (reindex)
            g.DoAddTree();
    }
};

} // namespace

void CGVGroupShape::Move(const GVPSize& size)
{
    // The frame exists before the test for a zero move, so such a move still takes the group out
    // of the index and puts it back, but notifies nobody.
    Frame f(*this, true);
    if (size.cx == 0 && size.cy == 0)
        return;
    m_aRefPoint.x += size.cx;
    m_aRefPoint.y += size.cy;
    if (GetCompCount()) {
        ForEachChildConnectorsFirst([&size](CGVDrawShape* c) { c->Move(size); });
        SendRepaintBroadcast(1);
    } else {
        // The first broadcast covers the old place and the second the new one, so the rectangle
        // has to change between them.
        SendRepaintBroadcast(0);
        m_rcSnap.OffsetRect(size.cx, size.cy);
        SetRectsDirty(0);
        SendRepaintBroadcast(0);
    }
    f.finish(GVP_USERCALL_MOVEONLY);
}

void CGVGroupShape::Resize(const GVPPoint& ref, const YPLFraction& xFactIn, const YPLFraction& yFactIn)
{
    Frame f(*this, true);
    if (isUnit(xFactIn) && isUnit(yFactIn))
        return;
    if (!GetCompCount()) {
        SendRepaintBroadcast(0);
        // NbcResize also scales the reference point and mirrors the glue points, so the empty
        // group needs no separate step for them.
        NbcResize(ref, xFactIn, yFactIn);
        SendRepaintBroadcast(0);
        f.finish(GVP_USERCALL_RESIZE);
        return;
    }
    YPLFraction xFact = xFactIn;
    YPLFraction yFact = yFactIn;
    // Runs before the children are resized because its mirror axis depends on their present
    // rectangle.
    ResizeRefAndGlue(ref, xFact, yFact);
    ForEachChildConnectorsFirst([&](CGVDrawShape* c) { c->Resize(ref, xFact, yFact); });
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_RESIZE);
}

void CGVGroupShape::Rotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    // This test comes before the frame, so a zero angle touches neither the index nor the user
    // call.
    if (angle == 0)
        return;
    Frame f(*this, true);
    SetGlueReallyAbsolute(1);
    m_nRotationAngle = NormAngle360(m_nRotationAngle + angle);
    const double dx = m_aRefPoint.x - ref.x;
    const double dy = m_aRefPoint.y - ref.y;
    m_aRefPoint = GVPPoint(roundAway(ref.x + cs * dx + sn * dy), roundAway(ref.y + cs * dy - sn * dx));
    ForEachChildConnectorsFirst([&](CGVDrawShape* c) { c->Rotate(ref, angle, sn, cs); });
    NbcRotateGluePoints(ref, angle, sn, cs);
    SetGlueReallyAbsolute(0);
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_RESIZE);
}

void CGVGroupShape::Mirror(const GVPPoint& p1, const GVPPoint& p2)
{
    Frame f(*this, false);
    SetGlueReallyAbsolute(1);
    MirrorPoint(m_aRefPoint, p1, p2);
    ForEachChildConnectorsFirst([&](CGVDrawShape* c) { c->Mirror(p1, p2); });
    NbcMirrorGluePoints(p1, p2);
    SetGlueReallyAbsolute(0);
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_RESIZE);
}

void CGVGroupShape::Shear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    if (angle == 0)
        return;
    // The designer's page index follows the sheared rectangle.
    Frame f(*this, GV_GLOBAL::IsDesignerForm());
    SetGlueReallyAbsolute(1);
    m_nShearAngle += angle;
    if (m_aRefPoint.y != ref.y)
        m_aRefPoint.x -= roundAway((m_aRefPoint.y - ref.y) * tn);
    ForEachChildConnectorsFirst([&](CGVDrawShape* c) { c->Shear(ref, angle, tn, vertical); });
    NbcShearGluePoints(ref, angle, tn, vertical);
    SetGlueReallyAbsolute(0);
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_RESIZE);
}

void CGVGroupShape::SetSnapRect(const GVPRect& rect)
{
    Frame f(*this, true);
    const GVPRect old = GetSnapRect();
    const SnapChange c = snapChange(old, rect);
    // Resize and Move notify on their own. Changing both size and position therefore sends three
    // user calls when one is set, and the last carries the bounds from before either step.
    if (c.resize)
        Resize(GVPPoint(old.left, old.top), c.x, c.y);
    if (c.moves)
        Move(c.move);
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_RESIZE);
}

void CGVGroupShape::SetRelativePos(const GVPPoint& p)
{
    const GVPRect& r = GetSnapRect();
    const GVPPoint rel(r.left - m_ptAnchor.x, r.top - m_ptAnchor.y);
    if (p.x == rel.x && p.y == rel.y)
        return;
    Move(GVPSize(p.x - rel.x, p.y - rel.y));
}

void CGVGroupShape::SetAnchorPos(const GVPPoint& p)
{
    Frame f(*this, false);
    // The comparison has to come before m_ptAnchor is overwritten. With an unchanged anchor the
    // children are still given the value, but the group sends no repaint and no user call.
    const bool changed = p.x != m_ptAnchor.x || p.y != m_ptAnchor.y;
    const GVPSize d(p.x - m_ptAnchor.x, p.y - m_ptAnchor.y);
    m_ptAnchor = p;
    m_aRefPoint.x += d.cx;
    m_aRefPoint.y += d.cy;
    ForEachChildConnectorsFirst([&p](CGVDrawShape* c) { c->SetAnchorPos(p); });
    if (!changed)
        return;
    SendRepaintBroadcast(1);
    f.finish(GVP_USERCALL_MOVEONLY);
}

// ---- transform capabilities ----

namespace {

// Bits of the three capability bytes: byte * 8 + bit.
enum Cap {
    // The numbering gives kShear the value 11, which has and set turn into byte 1, bit 3.
    kSelect = 0, kMove, kResizeFree, kResizeProp, kRotateFree, kRotate90, kMirrorFree, kMirror45,
    kMirror90 = 8, kTransparence, kGradient, kShear, kCornerRadius, kNoOrtho, kNoContortion, kToPath,
    kToPoly = 16, kToContour, kPathLineToArea, kPolyLineToArea
};

bool has(const quint8 (&info)[3], int cap)
{
    return info[cap / 8] & (1u << (cap % 8));
}

void set(quint8 (&info)[3], int cap, bool on)
{
    if (on)
        info[cap / 8] |= quint8(1u << (cap % 8));
    else
        info[cap / 8] &= quint8(~(1u << (cap % 8)));
}

} // namespace

// Narrows the capabilities the caller passes in, so info has to be filled beforehand: a bit that
// arrives cleared is not switched on again. The exception is kNoContortion, which is reset first
// and set as soon as one child reports it.
void CGVGroupShape::TakeObjInfo(quint8 (&info)[3]) const
{
    set(info, kNoContortion, false);
    // These hold for the group if every child has them: one child that cannot rotate freely takes
    // kRotateFree away from the whole group.
    static const int kCombined[] = { kMove, kResizeFree, kResizeProp, kRotateFree, kRotate90, kMirrorFree,
                                     kMirror45, kMirror90, kShear, kCornerRadius, kNoOrtho, kToPath,
                                     kToPoly, kToContour, kPathLineToArea, kPolyLineToArea };
    const unsigned long n = GetCompCount();
    for (unsigned long i = 0; i < n; ++i) {
        // A child starts with its bits on, so one that leaves a bit alone counts as capable. The
        // two bits cleared next work the other way and must be claimed by the child.
        quint8 child[3] = { 0xFF, 0xFF, 0xFF };
        set(child, kNoContortion, false);
        set(child, kToContour, false);
        GetObj(i)->TakeObjInfo(child);
        for (int cap : kCombined)
            if (!has(child, cap))
                set(info, cap, false);
        if (has(child, kNoContortion))
            set(info, kNoContortion, true);
    }
    // An empty group has nothing to turn, mirror or shear, while moving and resizing stay as the
    // caller set them, since its own rectangle can do both.
    if (n == 0) {
        for (int cap : { kRotateFree, kRotate90, kMirrorFree, kMirror45, kMirror90, kShear, kCornerRadius,
                         kTransparence, kGradient })
            set(info, cap, false);
        set(info, kNoContortion, true);
    }
    if (n != 1) {
        set(info, kTransparence, false);
        set(info, kGradient, false);
    }
    if (n && m_pPlusData) {
        if (const ImpCGVGroupShapeLinkUserData* link = GetLinkUserData()) {
            if (link->m_bFollowPosition)
                set(info, kMove, false);
            if (link->m_bFollowSize) {
                set(info, kResizeFree, false);
                set(info, kResizeProp, false);
            }
            if (link->m_bFollowRotation || link->m_bFollowShear)
                set(info, kMove, false);
            // The mere presence of a link rules these out, whatever its follow flags say.
            for (int cap : { kRotateFree, kRotate90, kMirrorFree, kMirror45, kMirror90, kShear, kNoOrtho })
                set(info, cap, false);
            set(info, kNoContortion, true);
        }
    }
}

// ---- hit testing and outlines ----

CGVDrawShape* CGVGroupShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // With children, the list decides alone. An empty group is hit on its frame and not in its
    // interior.
    if (GetCompCount())
        return GetSubList()->CheckHit(pt, tolerance, layers);
    // A null set means no layer filter. With a set, a layer above 255 cannot be in it and is never
    // hit.
    if (layers && (m_nLayer > 255 || !hasLayer(*layers, m_nLayer)))
        return nullptr;
    const GVPRect& r = m_rcSnap;
    if (isEmptyRect(r))
        return nullptr;
    // The sums are done in 64 bits so that coordinates near the int limits do not overflow when
    // the tolerance is added.
    const qint64 t = tolerance;
    const qint64 x = pt.x;
    const qint64 y = pt.y;
    const bool inGrown = x >= r.left - t && x <= r.right + t && y >= r.top - t && y <= r.bottom + t;
    // The hit band lies between a grown and a shrunk rectangle. For 0..100 and tolerance 2 they
    // span -2..102 and 3..97, so halfway down the side x = 2 hits and x = 3 misses. A rectangle
    // narrower than the band has no shrunk part and is hit throughout.
    const qint64 s = t + 1;
    const bool inShrunk = x >= r.left + s && x <= r.right - s && y >= r.top + s && y <= r.bottom - s;
    return inGrown && !inShrunk ? const_cast<CGVGroupShape*>(this) : nullptr;
}

// Tests the filled rectangle of the whole group, interior included, without asking the children.
CGVDrawShape* CGVGroupShape::CheckHit2(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The designer honours the layer set.
    if (GV_GLOBAL::IsDesignerForm() && layers && (m_nLayer > 255 || !hasLayer(*layers, m_nLayer)))
        return nullptr;
    const GVPRect& r = GetSnapRect();
    if (isEmptyRect(r))
        return nullptr;
    const qint64 t = tolerance;
    const bool in = qint64(pt.x) >= r.left - t && qint64(pt.x) <= r.right + t && qint64(pt.y) >= r.top - t
        && qint64(pt.y) <= r.bottom + t;
    return in ? const_cast<CGVGroupShape*>(this) : nullptr;
}

int CGVGroupShape::HitOnIt2(const GVPPoint& pt, quint16 tolerance) const
{
    return CheckHit2(pt, tolerance, nullptr) ? 1 : 0;
}

CGVDrawShape* CGVGroupShape::HitTest(const GVPPoint& pt, int wide) const
{
    return CheckHit(pt, wide ? 10 : 2, nullptr);
}

void CGVGroupShape::MergePoly(YPLXPolyPolygon& target, const YPLXPolyPolygon& source)
{
    for (quint16 i = 0, n = source.Count(); i < n; ++i)
        target.Insert(*source.GetObject(i));
}

void CGVGroupShape::TakeXorPoly(YPLXPolyPolygon& poly, int detail) const
{
    poly.Clear();
    ForEachChild([&](CGVDrawShape* c) {
        // Each child gets its own polygon set, because an implementation may clear its target
        // first, as this one does. A nested group writing straight into poly would wipe the
        // outlines of the siblings before it.
        YPLXPolyPolygon scratch;
        c->TakeXorPoly(scratch, detail);
        MergePoly(poly, scratch);
    });
    // If the children gave no outline, or there are none, the snap rectangle stands in, so the
    // result is not left empty.
    if (poly.Count() == 0)
        poly.Insert(YPLXPolygon(m_rcSnap, 0, 0));
}

// Returns a new group that the caller has to take over. Children without a converted form are left
// out, so the result can hold fewer members than this group, or none.
CGVDrawShape* CGVGroupShape::DoConvertToPolyObj(int bezier) const
{
    auto* group = new CGVGroupShape;
    group->SetModel(GetModel());
    ForEachChild([&](CGVDrawShape* c) {
        if (CGVDrawShape* converted = c->DoConvertToPolyObj(bezier))
            group->AddShape(converted);
    });
    return group;
}

// ---- painting and SVG ----

int CGVGroupShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerPaint(painter, info);
    if ((info.nPaintMode & 1) && m_bPlaceholder)
        return 1;
    if (GetCompCount()) {
        // A failed child paint ends here with 0 and skips the glue points. A hidden group skips
        // its children but still reaches the glue points.
        if (IsVisible() && !GetSubList()->Paint(painter, info, nullptr, 0))
            return 0;
    } else if (!info.bPrinter && m_nLayer <= 255 && hasLayer(info.aPaintLayer, m_nLayer) && IsVisible()) {
        // An empty group stays visible while editing.
        PrepareDC(painter);
        painter.OnDrawRect(m_rcSnap, 0, 0);
    }
    return PaintGluePoints(painter, info);
}

void CGVGroupShape::ExportToSVG(QString* out)
{
    if (!out)
        return;
    GVSvgExportContext local;
    // The outermost group lends its local context to the whole export, and an inner call that
    // finds one already set reuses it, which keeps ids unique across groups. The saved pointer has
    // to be restored at the end, or the member would point to a local that no longer exists.
    GVSvgExportContext* saved = m_pSvgContext;
    if (!m_pSvgContext)
        m_pSvgContext = &local;
    // The value text may hold anything, and two groups may show the same
    // value: the id is escaped and made unique within the document.
    const QString id = m_pSvgContext->UniqueId(m_strEditText);
    *out += QStringLiteral("<g id=\"%1\">\n").arg(SVG_HtmlFilter(id));
    GVSvgExportContext& context = *m_pSvgContext;
    ForEachChild([&](CGVDrawShape* c) { c->ExportToSVG(out, context); });
    SVG_AddText(*out);
    *out += QStringLiteral("\n</g>\n");
    m_pSvgContext = saved;
}

namespace {

// Extends the text shape's snapshot with the values the group keeps for itself: its reference
// point with flag and the two angle totals.
class ImpGroupGeoData : public CGVTextShapeGeoData
{
public:
    GVPPoint aRefPoint;
    qint32 bRefPoint = 0;
    qint64 nRotation = 0;
    qint64 nShear = 0;
};

} // namespace

// SaveGeoData and RestGeoData recognise this type by dynamic_cast. With any other record they
// handle the base part and leave the group's own values alone.
GVPObjGeoData* CGVGroupShape::NewGeoData() const
{
    return new ImpGroupGeoData;
}

void CGVGroupShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVTextShape::SaveGeoData(geo);
    if (auto* own = dynamic_cast<ImpGroupGeoData*>(&geo)) {
        own->aRefPoint = m_aRefPoint;
        own->bRefPoint = m_bRefPoint;
        own->nRotation = m_nRotationAngle;
        own->nShear = m_nShearAngle;
    }
}

void CGVGroupShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVTextShape::RestGeoData(geo);
    if (const auto* own = dynamic_cast<const ImpGroupGeoData*>(&geo)) {
        m_aRefPoint = own->aRefPoint;
        m_bRefPoint = own->bRefPoint;
        m_nRotationAngle = own->nRotation;
        m_nShearAngle = own->nShear;
    }
}
