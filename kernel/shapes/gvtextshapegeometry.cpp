// The text frame's geometry: snap and bound rectangles, handles, the create
// and drag gestures and the data-only transforms. Shear and rotation are
// always about the frame's top-left corner.
#include "kernel/shapes/gvtextshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shape/gvframehandles.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"

#include <cstdlib>

namespace {

using namespace ImpGVShapeGeom;

// Moves the rectangle so that its top-left corner lies at p; empty edges stay.
void MoveTopLeftTo(GVPRect& r, const GVPPoint& p)
{
    r.OffsetRect(p.x - r.left, p.y - r.top);
}

void MoveBy(GVPRect& r, const GVPSize& d)
{
    r.OffsetRect(d.cx, d.cy);
}

// Turns a mirrored four-corner outline back into corner order.
void TurnPoly(YPLPolygon& poly)
{
    // Mirroring reverses the direction in which the corners run, so the neighbours 0 and 1 and the
    // neighbours 2 and 3 change places. All four are copied first because each slot is overwritten
    // while its old value is still needed. Point 4 closes the outline and has to repeat the new
    // point 0.
    const GVPPoint p0 = poly[0], p1 = poly[1], p2 = poly[2], p3 = poly[3];
    poly[0] = p1;
    poly[1] = p0;
    poly[2] = p3;
    poly[3] = p2;
    poly[4] = p1;
}

// Angles are in hundredths of a degree. The result is the nearest quarter turn, and a tie goes up:
// 13499 gives 9000, 13500 gives 18000, and 31500 or more wraps round to 0.
qint64 SnapToRightAngle(qint64 angle)
{
    angle = NormAngle360(angle);
    if (angle < 4500)
        return 0;
    if (angle < 13500)
        return 9000;
    if (angle < 22500)
        return 18000;
    if (angle < 31500)
        return 27000;
    return 0;
}

// Compares the two signs, because either part of the fraction may carry the minus: 3/-2 is
// negative, -3/-2 is not.
bool IsNegative(const YPLFraction& f)
{
    return (f.GetNumerator() < 0) != (f.GetDenominator() < 0);
}

// The drag's copy of the frame, remembered between MovDrag calls.
class RememberedRect : public GVPDragUserData
{
public:
    explicit RememberedRect(const GVPRect& r) : rect(r) {}
    // In frame coordinates, before shear and rotation, as ImpDragCalcRect returns them.
    GVPRect rect;
};

YPLXPolyPolygon OutlineOf(const YPLPolygon& poly)
{
    YPLXPolyPolygon out;
    out.Insert(YPLXPolygon(poly));
    return out;
}

} // namespace

// Shear comes first and rotation second, both about the top-left corner. ImpDragCalcRect undoes
// them in the reverse order, so a change here has to be matched there. With tanShear 0.5, a point
// 20 below the top edge moves 10 to the left before it is rotated, while points on the top edge
// stay where they are.
GVPPoint CGVTextShape::ImpTransformPoint(GVPPoint p) const
{
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    if (m_aGeo.shear != 0 && p.y != ref.y)
        p.x -= int(GVRound((p.y - ref.y) * m_aGeo.tanShear));
    if (m_aGeo.rotation != 0)
        p = RotateAbout(p, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    return p;
}

void CGVTextShape::ImpJustifyRect(GVPRect& r)
{
    // An empty edge is a marker and not a coordinate. Sorting it or widening it by 1 would turn an
    // empty rectangle into a real one.
    if (IsEmptyEdge(r.right) || IsEmptyEdge(r.bottom))
        return;
    // Edges 50 and 20 become 20 and 50. After that, equal edges such as 30 and 30 become 30 and
    // 31, so later divisions and polygons have an extent to work with.
    r.Justify();
    if (r.left == r.right)
        r.right = r.left + 1;
    if (r.top == r.bottom)
        r.bottom = r.top + 1;
}

void CGVTextShape::ImpCheckShear()
{
    // The transforms call this after Poly2Rect, which may have read a shear out of the moved
    // corners. The angle and its tangent are cleared together, because the drawing and handle code
    // tests one and multiplies by the other.
    if ((m_nTextFlags & GVP_TEXT_NOSHEAR) && m_aGeo.shear != 0) {
        m_aGeo.shear = 0;
        m_aGeo.tanShear = 0.0;
    }
}

void CGVTextShape::RecalcSnapRect()
{
    if ((m_aGeo.rotation == 0 && m_aGeo.shear == 0) || IsEmptyEdge(m_rcText.right)
        || IsEmptyEdge(m_rcText.bottom)) {
        // With no turn and no shear the frame is its own snap rectangle. An empty frame is copied
        // too, since its marker edges cannot be rotated as points.
        m_rcSnap = m_rcText;
        return;
    }
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    // The snap rectangle is the upright box around the sheared and rotated corners. A frame 100
    // wide and 50 high, turned by 9000, gets a box 50 wide and 100 high.
    YPLPolygon poly(m_rcText);
    ShearPoly(poly, ref, m_aGeo.tanShear, 0);
    RotatePoly(poly, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    m_rcSnap = poly.GetBoundRect();
}

void CGVTextShape::RecalcBoundRect()
{
    m_rcBound = GetSnapRect();
}

long CGVTextShape::GetShearAngle(int) const
{
    // The shear is reported just for frames turned by 0 or 18000. At other angles the answer is 0
    // although m_aGeo.shear may be set, so the geometry code here reads the field and not this
    // method.
    return m_aGeo.rotation == 0 || m_aGeo.rotation == 18000 ? long(m_aGeo.shear) : 0;
}

void CGVTextShape::TakeObjInfo(quint8 (&info)[3]) const
{
    const bool frame = IsTextFrame();
    // These abilities need a paragraph object and a model, and a text frame does not have them.
    const bool conv = m_pParaObj && m_pModel && !frame && !IsFontwork();
    // Sets or clears one bit and leaves the rest of the byte alone, so bits that are not named
    // below keep what the caller put there.
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    // A text frame has this bit just at quarter turns; other shapes have it at every angle.
    put(0, 2, !frame || m_aGeo.rotation % 9000 == 0);
    put(0, 3, true);
    put(0, 4, true);
    put(0, 5, true);
    put(0, 6, !frame);
    put(0, 7, !frame);
    put(1, 0, !frame);
    put(1, 1, true);
    // The cast is unchecked: item 1018 has to be an XFillStyleItem.
    put(1, 2, static_cast<const XFillStyleItem&>(GetItem(1018)).GetValue() == 2);
    put(1, 3, !frame);
    put(1, 4, true);
    put(1, 7, conv);
    put(2, 0, conv);
    put(2, 1, conv || LineGeometryUsageIsNecessary());
    put(2, 2, conv);
    put(2, 3, conv);
}

GVPPoint CGVTextShape::GetSnapPoint(quint16 index) const
{
    const GVPRect& r = m_rcText;
    // An empty edge falls back on the opposite one, so the snap points of an empty frame collapse
    // onto its left or top edge and the marker value is not used as a coordinate.
    const int right = IsEmptyEdge(r.right) ? r.left : r.right;
    const int bottom = IsEmptyEdge(r.bottom) ? r.top : r.bottom;
    GVPPoint p;
    switch (index) {
    case 0: p = GVPPoint(r.left, r.top); break;
    case 1: p = GVPPoint(right, r.top); break;
    case 2: p = GVPPoint(r.left, bottom); break;
    case 3: p = GVPPoint(right, bottom); break;
    default: p = r.Center(); break;
    }
    // The corners are numbered row by row, and an index above 3 gives the centre. The point is
    // chosen in the upright frame and transformed afterwards, so it lies on the turned shape.
    return ImpTransformPoint(p);
}

void CGVTextShape::GetBoundPts(QList<GVPPoint>& pts)
{
    pts.clear();
    // The order 0, 1, 3, 2 walks round the outline. Taking the points by number would cross from
    // the top right to the bottom left corner.
    pts << GetSnapPoint(0) << GetSnapPoint(1) << GetSnapPoint(3) << GetSnapPoint(2);
}

GVPHdl* CGVTextShape::GetHdl(quint16 index) const
{
    if (index > 7 || m_bResizeProtect)
        return nullptr;
    // Indexes 0 to 7 become the handle kinds 1 to 8. Each call makes a new handle that the shape
    // does not keep, placed on the sheared and rotated frame.
    auto* hdl = new GVPHdl(ImpTransformPoint(GVFrameHandles::Point(m_rcText, index)), GVPHdlKind(index + 1));
    hdl->SetObj(const_cast<CGVTextShape*>(this));
    hdl->SetDrehWink(m_aGeo.rotation);
    return hdl;
}

GVPPoint CGVTextShape::GetRotatePoint(int margin)
{
    const GVPPoint p = ImpTransformPoint(GVFrameHandles::Point(m_rcText, 1));
    const GVPPoint c = GetSnapRect().Center();
    // The distance from the centre to handle 1 gives a square around the centre, and the result is
    // the middle of its top edge after widening by the margin. With centre (100,100), distance 40
    // and margin 10, the point is (100,50).
    const int d = int(CGVDrawHelper::Distance(c, p));
    GVPRect r;
    r.CreateFromCenter(c, GVPSize(2 * d, 2 * d));
    r.InflateRect(margin, margin, margin, margin);
    return GVPPoint(qMin(r.left, r.right) + std::abs((r.right - r.left) / 2), qMin(r.top, r.bottom));
}

GVPSize CGVTextShape::GetRotateSize()
{
    const GVPPoint p1 = ImpTransformPoint(GVFrameHandles::Point(m_rcText, 3));
    const GVPPoint p2 = ImpTransformPoint(GVFrameHandles::Point(m_rcText, 1));
    const GVPPoint c = GetSnapRect().Center();
    // Each extent is twice the distance from the snap centre to one handle: handle 3 gives the
    // width and handle 1 the height.
    return GVPSize(2 * int(CGVDrawHelper::Distance(c, p1)), 2 * int(CGVDrawHelper::Distance(c, p2)));
}

void CGVTextShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    YPLPolygon outline(m_rcText);
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    // There is no test for an upright frame here, so m_aGeo has to hold tangent 0, sine 0 and
    // cosine 1 when nothing is turned.
    ShearPoly(outline, ref, m_aGeo.tanShear, 0);
    RotatePoly(outline, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    poly = OutlineOf(outline);
}

void CGVTextShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    GVPRect r;
    drag.TakeCreateRect(r);
    r.Justify();
    poly = OutlineOf(YPLPolygon(r));
}

void CGVTextShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    poly.Clear();
    const GVPRect r = ImpDragCalcRect(drag);
    YPLPolygon outline(r);
    if (m_aGeo.rotation != 0 || m_aGeo.shear != 0) {
        // The pivot is the corner of the stored frame and not of r, because ImpDragCalcRect took
        // the pointer back about that same corner. EndDrag makes up for the difference when the
        // new frame is stored.
        const GVPPoint ref(m_rcText.left, m_rcText.top);
        ShearPoly(outline, ref, m_aGeo.tanShear, 0);
        RotatePoly(outline, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    }
    poly = OutlineOf(outline);
}

int CGVTextShape::BegDrag(CGVDragStat& drag) const
{
    const GVPHdl* hdl = drag.GetHdl();
    if (m_bResizeProtect || !hdl || hdl->GetKind() < GVP_HDL_UPLFT || hdl->GetKind() > GVP_HDL_LWRGT)
        return 0;
    // Starting from the present frame lets the first MovDrag report no change while the pointer
    // has not moved the frame.
    drag.SetUserData(new RememberedRect(m_rcText));
    return 1;
}

int CGVTextShape::MovDrag(CGVDragStat& drag) const
{
    // The shape itself is not touched during the drag. The new rectangle lives in the drag's user
    // data until EndDrag applies it, and the return value tells whether it differs from the last
    // one.
    const GVPRect r = ImpDragCalcRect(drag);
    auto* remembered = dynamic_cast<RememberedRect*>(drag.GetUserData());
    if (!remembered) {
        drag.SetUserData(new RememberedRect(r));
        return 1;
    }
    const bool changed = remembered->rect != r;
    remembered->rect = r;
    return changed ? 1 : 0;
}

int CGVTextShape::EndDrag(CGVDragStat& drag)
{
    const auto* remembered = dynamic_cast<const RememberedRect*>(drag.GetUserData());
    GVPRect r = remembered ? remembered->rect : ImpDragCalcRect(drag);
    // r was worked out about the old corner, but the stored frame turns about its own. If an upper
    // or left handle moved that corner, it has to be put where it appears after shear and
    // rotation, or the frame would jump on release.
    if ((m_aGeo.rotation != 0 || m_aGeo.shear != 0) && (r.left != m_rcText.left || r.top != m_rcText.top))
        MoveTopLeftTo(r, ImpTransformPoint(GVPPoint(r.left, r.top)));
    if (r != m_rcText)
        SetLogicRect(r);
    // The remembered rectangle was copied into r above, so the user data can go; the pointer to it
    // must not be used after this.
    drag.SetUserData(nullptr);
    return 1;
}

void CGVTextShape::BrkDrag(CGVDragStat& drag) const
{
    drag.SetUserData(nullptr);
}

QString CGVTextShape::GetDragComment(const CGVDragStat&, int, int) const
{
    return QStringLiteral("Drag");
}

int CGVTextShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho4Allowed(1);
    return 1;
}

int CGVTextShape::MovCreate(CGVDragStat& drag)
{
    GVPRect r;
    drag.TakeCreateRect(r);
    ImpJustifyRect(r);
    drag.SetActionRect(r);
    // The frame follows the pointer while it is being created, so both derived rectangles are
    // marked dirty on every step, and a rectangle shape's XPoly as well.
    m_rcText = r;
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    if (IsA(&CGVRectShape::CreateType))
        static_cast<CGVRectShape*>(this)->SetXPolyDirty();
    return 1;
}

int CGVTextShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    drag.TakeCreateRect(m_rcText);
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    SetRectsDirty(0);
    if (IsA(&CGVRectShape::CreateType))
        static_cast<CGVRectShape*>(this)->SetXPolyDirty();
    // The frame has been stored by now whatever the result. A return of 0 says that the command
    // was not 2 and the drag has no second point yet.
    return cmd == 2 || drag.GetPointCount() > 1 ? 1 : 0;
}

GVPRect CGVTextShape::ImpDragCalcRect(const CGVDragStat& drag) const
{
    GVPRect r = m_rcText;
    const int kind = drag.GetHdl() ? int(drag.GetHdl()->GetKind()) : 0;
    const GVXDragView& view = drag.GetView() ? *drag.GetView() : GVXDragView::Defaults();

    // The pointer is taken back into frame coordinates: first the rotation is undone with the
    // negated sine, then the shear with the negated tangent. With tanShear 0.5, a pointer 20 below
    // the top gets 10 added to x, which cancels the shift ImpTransformPoint makes.
    GVPPoint p = drag.GetCurrentPoint();
    if (m_aGeo.rotation != 0)
        p = RotateAbout(p, GVPPoint(r.left, r.top), -m_aGeo.sinRotation, m_aGeo.cosRotation);
    if (m_aGeo.shear != 0 && p.y != r.top)
        p.x -= int(GVRound((p.y - r.top) * -m_aGeo.tanShear));
    GVFrameHandles::MoveEdges(r, kind, p);
    if (view.IsOrtho())
        GVFrameHandles::KeepAspect(r, m_rcText, kind, view.IsBigOrtho());
    // This has to come last: the handle kind names edges of the unsorted rectangle, and sorting
    // swaps them once the pointer has crossed the opposite edge.
    ImpJustifyRect(r);
    return r;
}

void CGVTextShape::NbcMove(const GVPSize& size)
{
    // The rectangles change between leaving the tree and entering it again; further changes to
    // them belong between the two calls. A move alters neither shear nor rotation, so all three
    // shift by the same amount.
    DoDelTree();
    MoveBy(m_rcText, size);
    MoveBy(m_rcBound, size);
    MoveBy(m_rcSnap, size);
    SetRectsDirty(1);
    DoAddTree();
}

void CGVTextShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    SetGlueReallyAbsolute(1);
    // Turning about any point equals moving the corner round that point and then adding the angle
    // to the frame's own rotation. The glue points are absolute while this happens and are rotated
    // by their own call below.
    MoveTopLeftTo(m_rcText, RotateAbout(GVPPoint(m_rcText.left, m_rcText.top), ref, sn, cs));
    // A frame that is already turned adds the angles, so 30000 plus 9000 becomes 3000, and needs a
    // new sine and cosine. An upright frame takes over the values passed in.
    if (m_aGeo.rotation != 0) {
        m_aGeo.rotation = NormAngle360(m_aGeo.rotation + angle);
        m_aGeo.RecalcSinCos();
    } else {
        m_aGeo.rotation = NormAngle360(angle);
        m_aGeo.sinRotation = sn;
        m_aGeo.cosRotation = cs;
    }
    SetRectsDirty(0);
    NbcRotateGluePoints(ref, angle, sn, cs);
    SetGlueReallyAbsolute(0);
}

void CGVTextShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    SetGlueReallyAbsolute(1);
    const bool empty = IsEmptyEdge(m_rcText.right) || IsEmptyEdge(m_rcText.bottom);
    // The corners are sheared as points, and Poly2Rect reads a frame, a rotation and a shear back
    // from them, since shearing a turned frame can change all three. An empty frame has no usable
    // corners, so its snap rectangle stands in.
    YPLPolygon poly = Rect2Poly(empty ? GetSnapRect() : m_rcText, m_aGeo);
    ShearPoly(poly, ref, tn, vertical);
    Poly2Rect(poly, m_rcText, m_aGeo);
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    ImpCheckShear();
    SetRectsDirty(0);
    NbcShearGluePoints(ref, angle, tn, vertical);
    SetGlueReallyAbsolute(0);
}

void CGVTextShape::NbcMirror(const GVPPoint& a, const GVPPoint& b)
{
    SetGlueReallyAbsolute(1);
    // The result is again at a right angle just when the frame was, without shear, and the axis is
    // vertical, horizontal or at 45 degrees, as from (0,0) to (30,-30).
    const bool rightAngle = m_aGeo.shear == 0 && m_aGeo.rotation % 9000 == 0
        && (a.x == b.x || a.y == b.y || std::abs(a.y - b.y) == std::abs(a.x - b.x));
    const qint64 oldShear = m_aGeo.shear;
    YPLPolygon poly = Rect2Poly(m_rcText, m_aGeo);
    for (quint16 i = 0; i < poly.GetSize(); ++i)
        MirrorPoint(poly[i], a, b);
    // Needed before Poly2Rect, which would otherwise read the reversed corners as a different
    // rotation.
    TurnPoly(poly);
    Poly2Rect(poly, m_rcText, m_aGeo);
    // Whole-number corners can give 8999 where 9000 is meant; the angle is put back on the quarter
    // turn and its sine and cosine follow.
    if (rightAngle && m_aGeo.rotation % 9000 != 0) {
        m_aGeo.rotation = SnapToRightAngle(m_aGeo.rotation);
        m_aGeo.RecalcSinCos();
    }
    // A shear that appears where there was none comes from rounding and is dropped together with
    // its tangent.
    if ((oldShear == 0) != (m_aGeo.shear == 0)) {
        m_aGeo.shear = 0;
        m_aGeo.RecalcTan();
    }
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    ImpCheckShear();
    SetRectsDirty(0);
    NbcMirrorGluePoints(a, b);
    SetGlueReallyAbsolute(0);
}

void CGVTextShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    const bool rightAngle = m_aGeo.shear == 0 && m_aGeo.rotation % 9000 == 0;
    const qint64 oldShear = m_aGeo.shear;
    const bool xNeg = IsNegative(xFact);
    const bool yNeg = IsNegative(yFact);
    // Taken before the frame changes, because the glue points are mirrored about the old centre.
    // The second point of each call sets the direction of the axis: one below for a vertical axis,
    // one to the right for a horizontal one.
    const GVPPoint c = GetSnapRect().Center();
    if (xNeg)
        NbcMirrorGluePoints(c, GVPPoint(c.x, c.y + 1));
    if (yNeg)
        NbcMirrorGluePoints(c, GVPPoint(c.x + 1, c.y));

    if (m_aGeo.rotation != 0 || m_aGeo.shear != 0) {
        const double xNum = double(xFact.GetNumerator());
        // A zero denominator counts as 1, which avoids a division by zero.
        const double xDen = xFact.GetDenominator() ? double(xFact.GetDenominator()) : 1.0;
        const double yNum = double(yFact.GetNumerator());
        const double yDen = yFact.GetDenominator() ? double(yFact.GetDenominator()) : 1.0;
        YPLPolygon poly = Rect2Poly(m_rcText, m_aGeo);
        for (quint16 i = 0; i < poly.GetSize(); ++i) {
            GVPPoint& p = poly[i];
            // Multiplied before dividing, so the value is rounded once: with reference 10, point
            // 40 and factor 3/2 the result is 10 + 45 = 55.
            p.x = int(ref.x + GVRound(xNum * (p.x - ref.x) / xDen));
            p.y = int(ref.y + GVRound(yNum * (p.y - ref.y) / yDen));
        }
        // One negative factor mirrors the outline and reverses its corners. Two negative factors
        // amount to a half turn and keep the order.
        if (xNeg != yNeg)
            TurnPoly(poly);
        Poly2Rect(poly, m_rcText, m_aGeo);
    } else {
        ResizeRect(m_rcText, ref, xFact, yFact, 0);
        if (yNeg) {
            m_rcText.Justify();
            const GVPRect o = m_rcText;
            // A flipped upright frame is stored as a half turn about its corner. The corner goes
            // to the old bottom right and the size stays: (10,20,110,70) becomes (110,70,210,120),
            // which covers the old area again once it is turned by 18000.
            m_rcText = GVPRect(o.right, o.bottom, 2 * o.right - o.left, 2 * o.bottom - o.top);
            m_aGeo.rotation = 18000;
            m_aGeo.RecalcSinCos();
        }
    }
    if (rightAngle) {
        if (m_aGeo.rotation % 9000 != 0) {
            m_aGeo.rotation = SnapToRightAngle(m_aGeo.rotation);
            m_aGeo.RecalcSinCos();
        }
        if ((oldShear == 0) != (m_aGeo.shear == 0)) {
            m_aGeo.shear = 0;
            m_aGeo.RecalcTan();
        }
    }
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    ImpCheckShear();
    SetRectsDirty(0);
}

void CGVTextShape::NbcSetSnapRect(const GVPRect& rect)
{
    if (m_aGeo.rotation != 0 || m_aGeo.shear != 0) {
        // Copied, because NbcResize changes the snap rectangle and the move below needs the old
        // corner. Going from (0,0,100,50) to (20,10,220,110) scales by 200/100 and 100/50 about
        // the old corner and then moves by (20,10).
        const GVPRect s = GetSnapRect();
        NbcResize(GVPPoint(s.left, s.top), YPLFraction(rect.right - rect.left, s.right - s.left),
                  YPLFraction(rect.bottom - rect.top, s.bottom - s.top));
        NbcMove(GVPSize(rect.left - s.left, rect.top - s.top));
        return;
    }
    m_rcText = rect;
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    ImpCheckShear();
    SetRectsDirty(0);
}

void CGVTextShape::NbcSetLogicRect(const GVPRect& rect)
{
    m_rcText = rect;
    ImpJustifyRect(m_rcText);
    if (IsTextFrame())
        NbcAdjustTextFrameWidthAndHeight();
    // The logic rectangle is the frame before rotation: setting it through
    // the snap rectangle would rescale a turned frame to a different one.
    if (m_aGeo.rotation == 0 && m_aGeo.shear == 0)
        CGVAttrShape::NbcSetLogicRect(rect);
    // Needed here as well, since a turned frame does not go through the base method.
    SetRectsDirty(0);
}
