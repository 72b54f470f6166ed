// The rectangle: construction, identity, undo snapshot, record, the cached
// outline, handles, the corner-radius drag, rectangles and transforms.
#include "kernel/shapes/gvrectshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvframehandles.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"

#include <QtCore/QDataStream>

#include <cstdlib>

namespace {

using namespace ImpGVShapeGeom;

// The default item list of list-type controls, shared by name with the
// other shape source units.
const QString gvDefaultComboItem = QStringLiteral("List item0\r\nList item1\r\nList item2\r\nList item3");

// Frame handle n (1 to 8) of the unrotated frame.
GVPPoint FramePoint(const GVPRect& r, int n)
{
    // Handles count row by row: 1 to 3 along the top, 4 and 5 at the left and right, 6 to 8 along
    // the bottom. GVFrameHandles counts from 0, hence the subtraction.
    return GVFrameHandles::Point(r, n - 1);
}

// The designer's rectangle tool shape: frame handles only.
bool ImpFrameHandlesOnly(const CGVRectShape& shape)
{
    return GV_GLOBAL::IsDesignerForm() && shape.GetObjIdentifier() == 40;
}

} // namespace

CGVRectShape::CGVRectShape()
{
    // Left at the text frame's 16 it would read back as a text frame.
    m_nObjType = 3;
    m_bClosed = 1;
}

CGVRectShape::CGVRectShape(const GVPRect& rect)
    : CGVTextShape(rect)
{
    m_nObjType = 3;
    m_bClosed = 1;
}

CGVRectShape::CGVRectShape(unsigned kind)
    : CGVTextShape(kind)
{
    m_nObjType = 3;
    m_bClosed = 1;
}

CGVRectShape::CGVRectShape(unsigned kind, const GVPRect& rect)
    : CGVTextShape(kind, rect)
{
    m_nObjType = 3;
    m_bClosed = 1;
}

CGVRectShape::~CGVRectShape()
{
    delete m_pOutline;
}

// Only the address of this function matters; it is the token that Type() returns and IsOf()
// compares.
CGVDrawShape* CGVRectShape::CreateType()
{
    return nullptr;
}

bool CGVRectShape::IsOf(GVPShapeType type)
{
    return type == &CGVRectShape::CreateType || CGVTextShape::IsOf(type);
}

GVPShapeType CGVRectShape::Type() const
{
    return &CGVRectShape::CreateType;
}

bool CGVRectShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVRectShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    CGVTextShape::Notify(b, hint);
    // The hint is not examined. Dropping the outline for a change that did not affect it costs
    // just one rebuild at the next GetXPoly().
    SetXPolyDirty();
}

yplx::properties::BaseProperties* CGVRectShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::RectangleProperties(*this);
}

QString CGVRectShape::GetBaseName() const
{
    return QStringLiteral("rect");
}

unsigned short CGVRectShape::GetObjIdentifier() const
{
    // A text frame reports its text kind, other rectangles their object type, which is 3 after
    // construction. DoInit() and the handle methods test this value for 40, so changing it changes
    // corners and handles too.
    return static_cast<unsigned short>(IsTextFrame() ? m_nTextKind : quint32(m_nObjType));
}

quint16 CGVRectShape::GetCreatePointer() const
{
    return IsTextFrame() ? 63 : 54;
}

void CGVRectShape::TakeObjNameSingul(QString& s) const
{
    if (IsTextFrame()) {
        CGVTextShape::TakeObjNameSingul(s);
        return;
    }
    const QString name = GetName();
    // The name is appended in quotes after a space, so "Box" adds " 'Box'"; an unnamed rectangle
    // adds nothing.
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVRectShape::TakeObjNamePlural(QString& s) const
{
    if (IsTextFrame())
        CGVTextShape::TakeObjNamePlural(s);
}

void CGVRectShape::TakeObjInfo(quint8 (&info)[3]) const
{
    const bool frame = IsTextFrame();
    // Convertibility depends on the text. With edit text the shape needs a paragraph object and a
    // model and must not be a text frame; without it, a text frame needs a fill or a line to have
    // something to convert.
    bool conv;
    if (HasEditText())
        conv = m_pParaObj && m_pModel && !frame;
    else
        conv = !frame || HasFill() || HasLine();
    // Sets or clears the bit, so the result for each bit listed below does not depend on what the
    // caller passed in; bits not listed keep their value.
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    // Free resizing of a text frame is limited to rotations that are multiples of 9000: 18000
    // passes, 4500 does not. Other rectangles have no such limit.
    put(0, 2, !frame || m_aGeo.rotation % 9000 == 0);
    put(0, 3, true);
    put(0, 4, true);
    put(0, 5, true);
    put(0, 6, !frame);
    put(0, 7, !frame);
    put(1, 0, !frame);
    put(1, 1, true);
    put(1, 2, static_cast<const XFillStyleItem&>(GetItem(1018)).GetValue() == 2);
    put(1, 3, !frame);
    put(1, 4, true);
    put(1, 7, conv);
    put(2, 0, conv);
    put(2, 1, conv || LineGeometryUsageIsNecessary());
}

void CGVRectShape::NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr)
{
    CGVTextShape::NbcSetStyleSheet(sheet, dontRemoveHardAttr);
    SetXPolyDirty();
}

// ---- undo snapshot and assignment ----

GVPObjGeoData* CGVRectShape::NewGeoData() const
{
    return new CGVRectShapeGeoData;
}

void CGVRectShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVTextShape::SaveGeoData(geo);
    // The cast relies on the snapshot having been made by this class's NewGeoData(); the same
    // holds for RestGeoData().
    static_cast<CGVRectShapeGeoData&>(geo).m_nCornerRadius = GetEckenradius();
}

void CGVRectShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVTextShape::RestGeoData(geo);
    const qint64 radius = static_cast<const CGVRectShapeGeoData&>(geo).m_nCornerRadius;
    // An unchanged radius is not set again. The outline is dropped in either case, since the base
    // call has just restored the frame under it.
    if (radius != GetEckenradius())
        NbcSetEckenradius(long(radius));
    SetXPolyDirty();
}

CGVDrawShape& CGVRectShape::operator=(const CGVDrawShape& src)
{
    CGVTextShape::operator=(src);
    // The cached outline is never taken over from the source; each shape owns its own and rebuilds
    // it from its own frame.
    SetXPolyDirty();
    return *this;
}

// ---- record ----

void CGVRectShape::WriteData(QDataStream& s)
{
    CGVTextShape::WriteData(s);
}

void CGVRectShape::ReadData(QDataStream& s)
{
    CGVTextShape::ReadData(s);
    // A failed read may have changed the frame or the radius already.
    SetXPolyDirty();
}

// ---- outline ----

const YPLXPolygon& CGVRectShape::GetXPoly() const
{
    // Builds the outline on first use, even from a const method. The returned reference is good
    // only until the next SetXPolyDirty() or RecalcXPoly(), both of which delete the polygon, so
    // callers must not keep it across a change to the shape.
    if (!m_pOutline)
        const_cast<CGVRectShape*>(this)->RecalcXPoly();
    return *m_pOutline;
}

void CGVRectShape::RecalcXPoly()
{
    delete m_pOutline;
    m_pOutline = new YPLXPolygon(ImpCalcXPoly(m_rcText, GetEckenradius()));
}

void CGVRectShape::SetXPolyDirty()
{
    delete m_pOutline;
    m_pOutline = nullptr;
}

YPLXPolygon CGVRectShape::ImpCalcXPoly(const GVPRect& rect, long radius, int) const
{
    // A negative radius (only a damaged record holds one) would bend the
    // corners outwards; it draws square corners instead.
    if (radius < 0)
        radius = 0;
    // The source polygon starts at a corner, but the result has to start and end at the bottom
    // centre. Its points are therefore copied in rotated order between two copies of that centre,
    // which gives n + 1 points.
    const YPLXPolygon source(rect, radius, radius);
    const quint16 n = source.GetPointCount();
    GVPPoint bc(rect.left, rect.top);
    // The minimum, absolute width and maximum make this work for a rectangle with swapped edges:
    // left 100 and right 0 still give x = 50. With an empty edge there is no centre, and the top
    // left corner stands in.
    if (!IsEmptyEdge(rect.right) && !IsEmptyEdge(rect.bottom))
        bc = GVPPoint(qMin(rect.left, rect.right) + std::abs(rect.right - rect.left) / 2, qMax(rect.top, rect.bottom));
    // The source's point 0 is skipped; its copy at the end is taken instead.
    YPLXPolygon out(quint16(n + 1));
    out.Insert(0, bc, XPOLY_NORMAL);
    // Picks the source point that follows the bottom centre; rounded corners take more points,
    // hence the larger step back. With n = 5 and no radius the order is 3, 4, 1, 2; with n = 17
    // and a radius it is 12 to 16, then 1 to 11.
    quint16 s = radius != 0 ? quint16(n - 5) : quint16(n - 2);
    for (quint16 i = 1; i < n; ++i) {
        out.Insert(i, source[s], source.GetFlags(s));
        if (++s == n)
            s = 1;
    }
    out.Insert(n, bc, XPOLY_NORMAL);
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    // Shear comes before rotation, and swapping them would give a different figure. The pivot is
    // taken from m_rcText even when another rectangle is passed, so previews turn about the same
    // point as the shape.
    if (m_aGeo.shear != 0)
        ShearXPoly(out, ref, m_aGeo.tanShear, 0);
    if (m_aGeo.rotation != 0)
        RotateXPoly(out, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    return out;
}

int CGVRectShape::PaintNeedsXPoly(long radius) const
{
    // A plain upright rectangle with square corners is the one case that can do without the
    // outline.
    return m_aGeo.rotation != 0 || m_aGeo.shear != 0 || radius != 0 ? 1 : 0;
}

// ---- rectangles ----

void CGVRectShape::TakeUnrotatedSnapRect(GVPRect& out) const
{
    out = m_rcText;
    if (m_aGeo.shear == 0)
        return;
    // The shear shifts one edge by height times tangent, and the rectangle is widened by that
    // much. With height 100, a tangent of -0.5 moves the right edge out by 50 and a tangent of 0.5
    // moves the left edge out by 50.
    const long d = GVRound((double(m_rcText.bottom) - m_rcText.top) * m_aGeo.tanShear);
    if (m_aGeo.shear < 0) {
        out.right = int(out.right - d);
        return;
    }
    out.left = int(out.left - d);
    const GVPPoint corner(m_rcText.left, m_rcText.top);
    // Moving the left edge out makes the rectangle's corner differ from the rotation pivot. The
    // whole rectangle is shifted to where the rotation carries the new corner; at rotation 0 the
    // shift is zero.
    const GVPPoint turned = RotateAbout(GVPPoint(out.left, out.top), corner, m_aGeo.sinRotation, m_aGeo.cosRotation);
    const int dx = turned.x - out.left;
    const int dy = turned.y - out.top;
    out.left += dx;
    out.top += dy;
    // An empty edge holds a marker, not a coordinate, and adding the shift would destroy it.
    if (!IsEmptyEdge(out.right))
        out.right += dx;
    if (!IsEmptyEdge(out.bottom))
        out.bottom += dy;
}

void CGVRectShape::RecalcSnapRect()
{
    // Rounded corners do not reach as far as the turned frame's corners, so the bounds come from
    // the outline itself. This reads the cache, which must have been dropped after any change of
    // frame or radius.
    if ((m_aGeo.rotation != 0 || m_aGeo.shear != 0) && GetEckenradius() != 0)
        m_rcSnap = GetXPoly().GetBoundRect();
    else
        CGVTextShape::RecalcSnapRect();
}

void CGVRectShape::RecalcBoundRect()
{
    m_rcBound = GetSnapRect();
    // Half the line lies outside the frame, rounded up so that an odd width is covered: 3 gives 2.
    long w = (ImpGetLineWdt() + 1) / 2;
    if (w != 0) {
        // The pointed corners of a turned square-cornered outline stick out further than half the
        // line width, about 1.41 times as far at 45 degrees, so the margin is doubled: width 3
        // gives 4.
        if ((m_aGeo.rotation != 0 || m_aGeo.shear != 0) && GetEckenradius() == 0)
            w *= 2;
        m_rcBound.InflateRect(int(w), int(w), int(w), int(w));
    }
    ImpAddShadowToBoundRect();
}

// ---- handles and gestures ----

quint16 CGVRectShape::GetHdlCount() const
{
    return ImpFrameHandlesOnly(*this) ? 8 : 9;
}

GVPHdl* CGVRectShape::GetHdl(quint16 index) const
{
    const bool frameOnly = ImpFrameHandlesOnly(*this);
    // An index past the end and a resize-protected shape both give null, so callers have to check
    // even for indices below GetHdlCount().
    if (index >= (frameOnly ? 8 : 9) || m_bResizeProtect)
        return nullptr;
    GVPPoint p;
    GVPHdlKind kind;
    if (frameOnly) {
        p = FramePoint(m_rcText, index + 1);
        kind = GVPHdlKind(index + 1);
    } else if (index == 0) {
        // The limit applies to the handle's position, not to the stored radius. For extents of 100
        // and 40 a radius of 80 is shown at 50, keeping the handle on the top edge.
        const long half = qMax(InclusiveExtent(m_rcText.left, m_rcText.right),
                               InclusiveExtent(m_rcText.top, m_rcText.bottom)) / 2;
        const long radius = qBound(0L, GetEckenradius(), half);
        p = GVPPoint(int(m_rcText.left + radius), m_rcText.top);
        kind = GVP_HDL_CIRC;
    } else {
        p = FramePoint(m_rcText, index);
        // Index 0 is taken by the radius handle, so the index already equals the frame handle's
        // number; without that handle, one has to be added as above.
        kind = GVPHdlKind(index);
    }
    // Positions are worked out in the unrotated frame and transformed once here. The handle is
    // newly allocated on each call and the shape keeps no pointer to it.
    auto* hdl = new GVPHdl(ImpTransformPoint(p), kind);
    hdl->SetObj(const_cast<CGVRectShape*>(this));
    hdl->SetDrehWink(m_aGeo.rotation);
    return hdl;
}

namespace {

bool IsRadiusDrag(const CGVDragStat& drag)
{
    return drag.GetHdl() && drag.GetHdl()->GetKind() == GVP_HDL_CIRC;
}

} // namespace

long CGVRectShape::ImpGetDragRadius(const CGVDragStat& drag) const
{
    GVPPoint p = drag.GetCurrentPoint();
    // The negated sine turns the pointer back into the unrotated frame, where the radius is simply
    // the distance from the left edge: with left at 100, x = 130 gives 30 and x = 90 gives 0.
    if (m_aGeo.rotation != 0)
        p = RotateAbout(p, GVPPoint(m_rcText.left, m_rcText.top), -m_aGeo.sinRotation, m_aGeo.cosRotation);
    return qMax(0L, long(p.x) - m_rcText.left);
}

int CGVRectShape::BegDrag(CGVDragStat& drag) const
{
    if (!IsRadiusDrag(drag))
        return CGVTextShape::BegDrag(drag);
    drag.SetAttributeDrag(1);
    return 1;
}

int CGVRectShape::MovDrag(CGVDragStat& drag) const
{
    if (!IsRadiusDrag(drag))
        return CGVTextShape::MovDrag(drag);
    // Nothing is stored while dragging; the preview, the comment and EndDrag() each work out the
    // radius from the drag's current point.
    return 1;
}

int CGVRectShape::EndDrag(CGVDragStat& drag)
{
    if (!IsRadiusDrag(drag)) {
        const int done = CGVTextShape::EndDrag(drag);
        // The base class has changed the frame without knowing about the cached outline.
        SetXPolyDirty();
        return done;
    }
    // Taken before anything changes, as the user call at the end reports the old bounds; without a
    // user call it is not computed.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    // The area is announced twice, here with the old look and again at the end with the new one,
    // so that both get redrawn.
    SendRepaintBroadcast(0);
    const long radius = ImpGetDragRadius(drag);
    if (radius != GetEckenradius()) {
        // The drag's view works on the shape's model; one group per change.
        if (m_pModel) {
            m_pModel->BegUndo(QStringLiteral("Undo"));
            // The action is created while the shape still holds the old radius, so it must stay
            // ahead of NbcSetEckenradius(). An unchanged radius leaves no undo step, and a shape
            // without a model changes without one.
            m_pModel->AddUndo(new CGVShapeIntAction(this, P_ID_ECKENRADIUS, int(radius), 1));
            m_pModel->EndUndo();
        }
        NbcSetEckenradius(radius);
    }
    SetChanged();
    SetRectsDirty(0);
    SetXPolyDirty();
    SendRepaintBroadcast(0);
    SendUserCall(GVP_USERCALL_RESIZE, old);
    return 1;
}

void CGVRectShape::BrkDrag(CGVDragStat& drag) const
{
    if (!IsRadiusDrag(drag))
        CGVTextShape::BrkDrag(drag);
}

QString CGVRectShape::GetDragComment(const CGVDragStat& drag, int undo, int create) const
{
    if (create)
        return QString();
    if (!IsRadiusDrag(drag))
        return CGVTextShape::GetDragComment(drag, undo, create);
    MapUnit unit {};
    return QLatin1Char('(') + GetMetrStr(ImpGetDragRadius(drag), unit) + QLatin1Char(')');
}

void CGVRectShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    poly.Clear();
    // Both previews are calculated afresh from the drag, leaving the shape and its cached outline
    // untouched: a radius drag varies the radius on the fixed frame, any other drag varies the
    // frame with the fixed radius.
    if (IsRadiusDrag(drag))
        poly.Insert(ImpCalcXPoly(m_rcText, ImpGetDragRadius(drag)));
    else
        poly.Insert(ImpCalcXPoly(ImpDragCalcRect(drag), GetEckenradius()));
}

void CGVRectShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    poly.Clear();
    poly.Insert(ImpCalcXPoly(m_rcText, GetEckenradius()));
}

void CGVRectShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    GVPRect r;
    drag.TakeCreateRect(r);
    ImpJustifyRect(r);
    poly.Clear();
    poly.Insert(ImpCalcXPoly(r, GetEckenradius()));
}

void CGVRectShape::TakeContour(YPLXPolyPolygon& contour) const
{
    CGVTextShape::TakeContour(contour);
}

// ---- geometry ----

void CGVRectShape::NbcMove(const GVPSize& size)
{
    // This method and the geometry methods after it follow one pattern: the base class changes the
    // frame, then the outline is dropped. A new method that alters the frame, shear or rotation
    // must do the same, or GetXPoly() keeps returning the old figure.
    CGVTextShape::NbcMove(size);
    SetXPolyDirty();
}

void CGVRectShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVTextShape::NbcResize(ref, xFact, yFact);
    SetXPolyDirty();
}

void CGVRectShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    CGVTextShape::NbcRotate(ref, angle, sn, cs);
    SetXPolyDirty();
}

void CGVRectShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVTextShape::NbcMirror(p1, p2);
    SetXPolyDirty();
}

void CGVRectShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    CGVTextShape::NbcShear(ref, angle, tn, vertical);
    SetXPolyDirty();
}

void CGVRectShape::NbcSetSnapRect(const GVPRect& rect)
{
    CGVTextShape::NbcSetSnapRect(rect);
    SetXPolyDirty();
}

void CGVRectShape::NbcSetLogicRect(const GVPRect& rect)
{
    CGVTextShape::NbcSetLogicRect(rect);
    SetXPolyDirty();
}

void CGVRectShape::SetTextAndRefit(const QString& text)
{
    const GVPRect frame = GetLogicRect();
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    // The frame is set to its own value, not to a new one; the call is made for the refitting,
    // with the size flag raised beforehand, and it drops the cached outline as well.
    NbcSetLogicRect(frame);
    SetText(text);
}

// ---- glue points ----

CGVPortShape CGVRectShape::ImpMakeGluePoint(GVPPoint p) const
{
    p = ImpTransformPoint(p);
    const GVPPoint c = GetSnapRect().Center();
    CGVPortShape port;
    // The offset is absolute, not a percentage, and is taken after the transformation. With the
    // snap centre at (50, 20), a transformed point (50, -1) is stored as (0, -21).
    port.m_ptPortPos = GVPPoint(p.x - c.x, p.y - c.y);
    port.m_bNoPercent = 1;
    port.m_bReallyAbsolute = 0;
    return port;
}

CGVPortShape CGVRectShape::GetVertexGluePoint(quint16 index) const
{
    // The margin follows the width item whatever the line style.
    const long w = (long(static_cast<const XLineWidthItem&>(GetItem(1002)).GetValue()) + 1) / 2;
    GVPPoint p(0, 0);
    // Indices run clockwise from the top: top, right, bottom, left. The margin is added before
    // rotation, so it still points away from the edge once the shape is turned. A line width of 3
    // moves the point out by 2.
    switch (index) {
    case 0: p = FramePoint(m_rcText, 2); p.y -= int(w); break;
    case 1: p = FramePoint(m_rcText, 5); p.x += int(w); break;
    case 2: p = FramePoint(m_rcText, 7); p.y += int(w); break;
    case 3: p = FramePoint(m_rcText, 4); p.x -= int(w); break;
    default: break;
    }
    return ImpMakeGluePoint(p);
}

CGVPortShape CGVRectShape::GetCornerGluePoint(quint16 index) const
{
    const int w = int((long(static_cast<const XLineWidthItem&>(GetItem(1002)).GetValue()) + 1) / 2);
    GVPPoint p(0, 0);
    // Clockwise from the top left corner, which is why index 2 takes frame handle 8 and index 3
    // takes handle 6. The margin applies on both axes.
    switch (index) {
    case 0: p = FramePoint(m_rcText, 1); p.x -= w; p.y -= w; break;
    case 1: p = FramePoint(m_rcText, 3); p.x += w; p.y -= w; break;
    case 2: p = FramePoint(m_rcText, 8); p.x += w; p.y += w; break;
    case 3: p = FramePoint(m_rcText, 6); p.x -= w; p.y += w; break;
    default: break;
    }
    return ImpMakeGluePoint(p);
}

// The corner radius depends on GetObjIdentifier(), so the object type has to be set before this is
// called: 40 gives radius 0, while the type 3 left by the constructors gives 15.
void CGVRectShape::DoInit()
{
    SetBkColor(GVPColor(0x9DC4E6));
    SetBrushType(1);
    SetLineColor(GVPColor(0x2F75B5));
    SetLineWidth(2);
    // The plain rectangle keeps square corners.
    PutPropIntValue(P_ID_ECKENRADIUS, GetObjIdentifier() == 40 ? 0 : 15);
}
