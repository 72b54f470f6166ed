// The dimension line: identity, parameters and geometry, text placement,
// transforms, undo snapshot, conversion and record.
#include "kernel/shapes/gvmeasureshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvhint.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/model/gvpobjlist.h"

#include <QtCore/QDataStream>

#include <cmath>

namespace {

// Radians per hundredth of a degree, the unit of the angles here: 18000 is a half turn, so 9000 *
// kPi18000 is pi / 2.
const double kPi18000 = 3.14159265358979323846 / 18000.0;

// A negative width is a percentage of the line width: -300 with a line width of 50 gives 150. With
// a line width of 0 such an arrow gets width 0. Zero and positive widths are taken as they are.
qint64 ArrowWidth(qint64 w, qint64 lineWidth)
{
    return w < 0 ? -w * lineWidth / 100 : w;
}

// Moves p by k units along the direction (dx, dy), which must have length 1 for k to be a
// distance. Each coordinate is rounded on its own, and a negative k moves the opposite way.
GVPPoint Along(const GVPPoint& p, double dx, double dy, qint64 k)
{
    return GVPPoint(int(p.x + GVRound(dx * double(k))), int(p.y + GVRound(dy * double(k))));
}

void SetSeg(GVPPoint (&seg)[2], const GVPPoint& a, const GVPPoint& b)
{
    seg[0] = a;
    seg[1] = b;
}

// Each segment becomes a polygon of its own, so the bound rectangle, the outline and the
// conversion see separate strokes rather than one connected path.
void AddLine(YPLXPolyPolygon& out, const GVPPoint (&seg)[2])
{
    YPLXPolygon line(2);
    line.Insert(0, seg[0], XPOLY_NORMAL);
    line.Insert(1, seg[1], XPOLY_NORMAL);
    out.Insert(line);
}

} // namespace

CGVMeasureShape::CGVMeasureShape()
{
    // Must agree with GetObjIdentifier(), which also returns 25.
    m_nObjType = 25;
    m_bNoRotate = 1;
}

CGVMeasureShape::CGVMeasureShape(const GVPPoint& p1, const GVPPoint& p2)
    : m_ptMeasure1(p1)
    , m_ptMeasure2(p2)
{
    m_nObjType = 25;
    m_bNoRotate = 1;
}

CGVMeasureShape::~CGVMeasureShape() = default;

// Never creates a shape. Its address is the type identity that Type() returns and IsOf() compares,
// so it has to stay a distinct function.
CGVDrawShape* CGVMeasureShape::CreateType()
{
    return nullptr;
}

bool CGVMeasureShape::IsOf(GVPShapeType type)
{
    return type == &CGVMeasureShape::CreateType || CGVTextShape::IsOf(type);
}

GVPShapeType CGVMeasureShape::Type() const
{
    return &CGVMeasureShape::CreateType;
}

bool CGVMeasureShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVMeasureShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (simple && simple->GetId() == 8) {
        // The repaint goes out before SetTextDirty() flags the rectangles. The base class gets
        // every hint afterwards, whether or not it was handled here.
        SendRepaintBroadcast(0);
        SetTextDirty();
    }
    CGVTextShape::Notify(b, hint);
}

yplx::properties::BaseProperties* CGVMeasureShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::MeasureProperties(*this);
}

void CGVMeasureShape::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Measure");
    const QString name = GetName();
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVMeasureShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Measure");
}

// The third byte is input as well as output: its high four bits are kept and its low four become
// 3, so 0xA7 turns into 0xA3. The caller must have set it beforehand.
void CGVMeasureShape::TakeObjInfo(quint8 (&info)[3]) const
{
    info[0] = 0xFF;
    info[1] = 0x29;
    info[2] = quint8((info[2] & 0xF0) | 0x03);
}

// The text flag is set on every call, but the rectangles are invalidated only if the bound
// rectangle is not already marked, so repeated calls between two recalculations cost little.
void CGVMeasureShape::SetTextDirty()
{
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    if (!m_bBoundRectDirty) {
        m_bBoundRectDirty = 1;
        SetRectsDirty(1);
    }
}

// ---- undo snapshot and assignment ----

GVPObjGeoData* CGVMeasureShape::NewGeoData() const
{
    return new CGVMeasureShapeGeoData;
}

// The cast is unchecked: geo must be an object made by NewGeoData() of this class or of one
// derived from it. The same holds for RestGeoData().
void CGVMeasureShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVTextShape::SaveGeoData(geo);
    auto& g = static_cast<CGVMeasureShapeGeoData&>(geo);
    g.m_ptMeasure1 = m_ptMeasure1;
    g.m_ptMeasure2 = m_ptMeasure2;
}

void CGVMeasureShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVTextShape::RestGeoData(geo);
    const auto& g = static_cast<const CGVMeasureShapeGeoData&>(geo);
    m_ptMeasure1 = g.m_ptMeasure1;
    m_ptMeasure2 = g.m_ptMeasure2;
    // The lines and the text frame are derived from the points, so the rectangles computed for the
    // replaced points no longer hold.
    SetTextDirty();
}

// Any shape may be the source. The points are copied only from another dimension line; otherwise
// this one keeps its own and takes just what the base class assigns.
CGVDrawShape& CGVMeasureShape::operator=(const CGVDrawShape& src)
{
    CGVTextShape::operator=(src);
    if (src.IsA(&CGVMeasureShape::CreateType)) {
        const auto& m = static_cast<const CGVMeasureShape&>(src);
        m_ptMeasure1 = m.m_ptMeasure1;
        m_ptMeasure2 = m.m_ptMeasure2;
    }
    return *this;
}

// ---- geometry of the lines ----

void CGVMeasureShape::ImpTakeAttr(ImpMeasureRec& rec) const
{
    rec.ptMeasure1 = m_ptMeasure1;
    rec.ptMeasure2 = m_ptMeasure2;
    // v is reset to 0 before each query, so a getter that leaves it alone yields 0 and not the
    // value of the property read before it.
    int v = 0;
    GetPropIntValue(v, P_ID_MEASURE_LINE_DIST);
    rec.nMainLineOffset = v;
    v = 0;
    GetPropIntValue(v, P_ID_MEASURE_EXT1_LENGTH);
    rec.nExt1Length = v;
    v = 0;
    GetPropIntValue(v, P_ID_MEASURE_EXT2_LENGTH);
    rec.nExt2Length = v;
    v = 0;
    GetPropBoolValue(v, P_ID_MEASURE_BELOW);
    rec.bMeasureBelow = v ? 1 : 0;
    rec.nExtGap = 20;
    rec.nExtOverhang = 0;
    // 31500 is 315 degrees, the start of the half circle of line angles at which text is not
    // turned over; see the test in ImpCalcGeometrics().
    rec.nAutoAngleView = 31500;
}

// Derives everything from rec, the text size and the line items, and changes nothing in the shape.
// Angles grow counter-clockwise while y grows downwards, so the line's direction is (cos, -sin);
// this explains the signs of the sine terms below.
void CGVMeasureShape::ImpCalcGeometrics(const ImpMeasureRec& rec, ImpMeasurePoly& poly) const
{
    const GVPPoint v(rec.ptMeasure2.x - rec.ptMeasure1.x, rec.ptMeasure2.y - rec.ptMeasure1.y);
    poly.szMeasureText = GetTextSize();
    poly.nLineLength = GetLen(v);
    const qint64 lineWidth = static_cast<const CGVCntInt32Item&>(GetItem(1002)).GetValue();
    // Half the line width, rounded up: a width of 5 gives 3. The text frame keeps this distance
    // from the main line.
    poly.nHalfLineWidth = (lineWidth + 1) / 2;

    const qint64 w1 = ArrowWidth(static_cast<const CGVCntInt32Item&>(GetItem(1006)).GetValue(), lineWidth);
    const qint64 w2 = ArrowWidth(static_cast<const CGVCntInt32Item&>(GetItem(1007)).GetValue(), lineWidth);
    YPLXPolygon start(static_cast<const XLineEndsItem&>(GetItem(1004)).GetValue());
    YPLXPolygon end(static_cast<const XLineEndsItem&>(GetItem(1005)).GetValue());
    const qint32 c1 = static_cast<const GVXCntBoolItem&>(GetItem(1008)).GetValue();
    const qint32 c2 = static_cast<const GVXCntBoolItem&>(GetItem(1009)).GetValue();
    const qint64 a1 = FXPainter::InitLineStartEnd(start, w1, c1) - 1;
    const qint64 a2 = FXPainter::InitLineStartEnd(end, w2, c2) - 1;
    poly.nArrow1Length = a1;
    poly.nArrow2Length = a2;
    poly.nArrow1Width = w1;
    poly.nArrow2Width = w2;

    const qint64 tw = poly.szMeasureText.cx;
    // The arrows move outside when the line is too short for them, or for them plus the text. With
    // widths of 200, lengths of 300 and text 400 wide, the limits are 800 and 1050, so a line of
    // 1000 gets outside arrows although its text still fits between the points.
    bool outside = poly.nLineLength < (w1 + w2) / 2 + a1 + a2 || poly.nLineLength < a1 + a2 + (w1 + w2) / 8 + tw;
    // 2 keeps the text within the line, 1 puts it before the first point. Case 1 forces outside
    // arrows, because the test above can miss it: if both arrow lengths are -1, text one unit
    // wider than the line passes.
    poly.nUsedHPos = tw <= poly.nLineLength ? 2 : 1;
    if (poly.nUsedHPos == 1)
        outside = true;

    poly.nLineAngle = GetAngle(v);
    const double a = double(poly.nLineAngle) * kPi18000;
    poly.fLineSin = std::sin(a);
    poly.fLineCos = std::cos(a);
    poly.nTextAngle = poly.nLineAngle;
    poly.bAutoUpsideDown = 0;
    // Line angles from 13500 up to but not including 31500 turn the text by a half turn to keep it
    // readable. A line at 18000 gets text angle 0, while one at 9000 keeps 9000.
    if (NormAngle360(poly.nLineAngle - rec.nAutoAngleView) >= 18000) {
        poly.nTextAngle += 18000;
        poly.bAutoUpsideDown = 1;
    }
    poly.nTextAngle = NormAngle360(poly.nTextAngle);

    const double sn = poly.fLineSin;
    const double cs = poly.fLineCos;
    // Unit vector from the measured points towards the main line, at right angles to it. For a
    // line at angle 0 it is (0, -1), upwards on screen, or (0, 1) with the below property set.
    poly.fExtDirX = rec.bMeasureBelow ? sn : -sn;
    poly.fExtDirY = rec.bMeasureBelow ? cs : -cs;
    const double dx = poly.fExtDirX;
    const double dy = poly.fExtDirY;
    const GVPPoint m1 = Along(rec.ptMeasure1, dx, dy, rec.nMainLineOffset);
    const GVPPoint m2 = Along(rec.ptMeasure2, dx, dy, rec.nMainLineOffset);
    // The extension line starts at the gap less the extra length. With a gap of 20, a length of 0
    // starts it 20 units off the point, and a length of 50 starts it 30 units beyond the point on
    // the far side.
    SetSeg(poly.aExtLine1, Along(rec.ptMeasure1, dx, dy, rec.nExtGap - rec.nExt1Length),
           Along(rec.ptMeasure1, dx, dy, rec.nMainLineOffset + rec.nExtOverhang));
    SetSeg(poly.aExtLine2, Along(rec.ptMeasure2, dx, dy, rec.nExtGap - rec.nExt2Length),
           Along(rec.ptMeasure2, dx, dy, rec.nMainLineOffset + rec.nExtOverhang));

    if (!outside) {
        // Only the first segment is drawn here, but all three are filled, so none holds unset
        // points.
        poly.nMainSegCount = 1;
        SetSeg(poly.aMainSeg1, m1, m2);
        SetSeg(poly.aMainSeg2, m1, m2);
        SetSeg(poly.aMainSeg3, m1, m2);
        return;
    }
    // Length of the outside stubs: widths of 200 and lengths of 300 give 500. If the text stands
    // outside too, the first stub is arrow length plus text width instead, so that it runs along
    // under the text.
    const qint64 stub = (a1 + w1 + a2 + w2) / 2;
    const double t1 = double(poly.nUsedHPos == 1 ? a1 + tw : stub);
    const double t2 = double(stub);
    // The first stub starts at m1 and leads away from the line; the second comes from outside and
    // ends at m2. Start and end arrows therefore sit at the measured ends, and
    // DoConvertToPolyObj() relies on these directions.
    SetSeg(poly.aMainSeg1, m1, GVPPoint(int(GVRound(m1.x - t1 * cs)), int(GVRound(m1.y + t1 * sn))));
    SetSeg(poly.aMainSeg2, GVPPoint(int(GVRound(m2.x + t2 * cs)), int(GVRound(m2.y - t2 * sn))), m2);
    SetSeg(poly.aMainSeg3, m1, m2);
    poly.nMainSegCount = 3;
}

// The order is a contract with DoConvertToPolyObj(): main segments first, then the two extension
// lines, which makes 3 polygons with inside arrows and 5 with outside ones.
void CGVMeasureShape::ImpCalcXPoly(const ImpMeasurePoly& poly, YPLXPolyPolygon& out) const
{
    out.Clear();
    AddLine(out, poly.aMainSeg1);
    if (poly.nMainSegCount > 1)
        AddLine(out, poly.aMainSeg2);
    if (poly.nMainSegCount > 2)
        AddLine(out, poly.aMainSeg3);
    AddLine(out, poly.aExtLine1);
    AddLine(out, poly.aExtLine2);
}

// Nothing is cached: each call evaluates the points, properties and text size afresh, so a caller
// needing several values should keep the result.
ImpMeasurePoly CGVMeasureShape::ImpCurrentGeometry() const
{
    ImpMeasureRec rec;
    ImpTakeAttr(rec);
    ImpMeasurePoly poly;
    ImpCalcGeometrics(rec, poly);
    return poly;
}

// ---- text ----

void CGVMeasureShape::NbcSetGVXTextParaObject(GVXTextParaObject* text)
{
    CGVTextShape::NbcSetGVXTextParaObject(text);
    if (!GetGVXTextParaObject())
        SetTextDirty();
}

// The result is 3 * column + 2, always the last row of a three by three grid counted by columns:
// 2, 5 or 8. Text outside the line gets 8 whatever its horizontal adjustment.
int CGVMeasureShape::GetCGVXOtherAnchorMode() const
{
    const ImpMeasurePoly poly = ImpCurrentGeometry();
    int column = 1;
    if (poly.nUsedHPos == 1) {
        column = 2;
    } else {
        const int adjust = GetTextHorizontalAdjust();
        column = adjust == 0 ? 0 : (adjust == 2 ? 2 : 1);
    }
    return 3 * column + 2;
}

// Lays out the text frame as if the line ran level from its first main point, then turns the
// frame's corner about that point by the line angle. Although const, it also stores the frame in
// m_rcText and the text angle in m_aGeo, and RecalcBoundRect() needs both.
void CGVMeasureShape::TakeUnrotatedSnapRect(GVPRect& rect) const
{
    const ImpMeasurePoly poly = ImpCurrentGeometry();
    const GVPSize text = poly.szMeasureText;
    // Empty text counts as one unit wide and high, so the frame never collapses through missing
    // text.
    qint64 w = qMax<qint64>(text.cx, 1) + GetTextLeftDistance() + GetTextRightDistance();
    qint64 h = qMax<qint64>(text.cy, 1) + GetTextUpperDistance() + GetTextLowerDistance();
    const GVPPoint a = poly.aMainSeg1[0];
    qint64 tx;
    qint64 ty;
    if (poly.nUsedHPos == 1) {
        tx = a.x - w - poly.nArrow1Length - poly.nHalfLineWidth;
    } else {
        tx = a.x;
        w = poly.nLineLength;
    }
    // Turned-over text has its top left corner at the opposite corner of the frame, hence the
    // shift by w and h. With the first point at (0, 0), angle 18000, length 1000, h 200 and half
    // width 10, the corner (1000, 210) turns into (-1000, -210), so the text still stands above
    // the line.
    if (poly.bAutoUpsideDown) {
        ty = a.y + poly.nHalfLineWidth;
        tx += w;
        ty += h;
    } else {
        ty = a.y - h - poly.nHalfLineWidth;
    }
    const double sn = poly.fLineSin;
    const double cs = poly.fLineCos;
    const int x = int(GVRound(cs * double(tx - a.x) + a.x + sn * double(ty - a.y)));
    const int y = int(GVRound(a.y + cs * double(ty - a.y) - sn * double(tx - a.x)));
    ++w;
    ++h;
    GVPRect r(x, y, int(x + w), int(y + h));
    r.Justify();
    auto* self = const_cast<CGVMeasureShape*>(this);
    self->m_rcText = r;
    // Sine and cosine are refreshed only when the angle changes; they must match rotation before
    // Rect2Poly() uses m_aGeo.
    if (self->m_aGeo.rotation != poly.nTextAngle) {
        self->m_aGeo.rotation = poly.nTextAngle;
        self->m_aGeo.RecalcSinCos();
    }
    rect = r;
}

// ---- rectangles ----

void CGVMeasureShape::RecalcSnapRect()
{
    YPLXPolyPolygon outline;
    ImpCalcXPoly(ImpCurrentGeometry(), outline);
    m_rcSnap = outline.GetBoundRect();
}

void CGVMeasureShape::RecalcBoundRect()
{
    YPLXPolyPolygon outline;
    ImpCalcXPoly(ImpCurrentGeometry(), outline);
    m_rcBound = outline.GetBoundRect();
    // Grows the box by the larger of line width and line end allowance, since the outline holds
    // just the centre lines.
    const long w = qMax(ImpGetLineWdt(), ImpGetLineEndAdd());
    if (w != 0)
        m_rcBound.InflateRect(int(w), int(w), int(w), int(w));
    GVPRect text;
    // Called for its side effects: it refreshes m_rcText and m_aGeo, which the frame below is
    // built from. The returned rectangle itself is not needed.
    TakeUnrotatedSnapRect(text);
    ImpAddShadowToBoundRect();
    if (HasEditText()) {
        // The text frame turned with the text.
        const YPLPolygon frame = Rect2Poly(m_rcText, m_aGeo);
        const GVPRect t = frame.GetBoundRect();
        m_rcBound.left = qMin(m_rcBound.left, t.left);
        m_rcBound.top = qMin(m_rcBound.top, t.top);
        m_rcBound.right = qMax(m_rcBound.right, t.right);
        m_rcBound.bottom = qMax(m_rcBound.bottom, t.bottom);
    }
}

// ---- transforms and points ----

void CGVMeasureShape::NbcMove(const GVPSize& size)
{
    CGVTextShape::NbcMove(size);
    m_ptMeasure1.x += size.cx;
    m_ptMeasure1.y += size.cy;
    m_ptMeasure2.x += size.cx;
    m_ptMeasure2.y += size.cy;
}

void CGVMeasureShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVTextShape::NbcResize(ref, xFact, yFact);
    // Scales the distance from the reference point, in double so the product cannot overflow an
    // integer: p = 300, r = 100 and a factor of 3/2 give 400. A zero denominator counts as 1.
    auto scale = [](int p, int r, const YPLFraction& f) {
        const double num = double(f.GetNumerator());
        const double den = f.GetDenominator() ? double(f.GetDenominator()) : 1.0;
        return int(r + GVRound(num * double(p - r) / den));
    };
    for (GVPPoint* p : { &m_ptMeasure1, &m_ptMeasure2 }) {
        p->x = scale(p->x, ref.x, xFact);
        p->y = scale(p->y, ref.y, yFact);
    }
    SetTextDirty();
}

void CGVMeasureShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    CGVTextShape::NbcRotate(ref, angle, sn, cs);
    // Taken before the turn, because rounding the turned points to whole units can change the
    // distance, and with it the measured length.
    const qint64 oldLen = GetLen(GVPPoint(m_ptMeasure2.x - m_ptMeasure1.x, m_ptMeasure2.y - m_ptMeasure1.y));
    auto turn = [&](GVPPoint& p) {
        const double dx = p.x - ref.x;
        const double dy = p.y - ref.y;
        p = GVPPoint(int(GVRound(ref.x + cs * dx + sn * dy)), int(GVRound(ref.y + cs * dy - sn * dx)));
    };
    turn(m_ptMeasure1);
    turn(m_ptMeasure2);
    const GVPPoint v(m_ptMeasure2.x - m_ptMeasure1.x, m_ptMeasure2.y - m_ptMeasure1.y);
    const qint64 newLen = GetLen(v);
    if (newLen != oldLen && newLen != 0) {
        const GVPPoint s(int(BigMulDiv(v.x, long(oldLen), long(newLen))),
                         int(BigMulDiv(v.y, long(oldLen), long(newLen))));
        // Restores the old length by moving one end along the new direction. A second point that
        // is the centre of rotation must stay put, so the first one moves; in all other cases the
        // second moves. Coinciding points were excluded above, as they would divide by zero.
        if (m_ptMeasure2 == ref)
            m_ptMeasure1 = GVPPoint(m_ptMeasure2.x - s.x, m_ptMeasure2.y - s.y);
        else
            m_ptMeasure2 = GVPPoint(m_ptMeasure1.x + s.x, m_ptMeasure1.y + s.y);
    }
    SetRectsDirty(0);
}

void CGVMeasureShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVTextShape::NbcMirror(p1, p2);
    MirrorPoint(m_ptMeasure1, p1, p2);
    MirrorPoint(m_ptMeasure2, p1, p2);
    SetRectsDirty(0);
}

void CGVMeasureShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    CGVTextShape::NbcShear(ref, angle, tn, vertical);
    for (GVPPoint* p : { &m_ptMeasure1, &m_ptMeasure2 }) {
        // Each point shifts in proportion to its distance from the reference: with tn = 0.5, a
        // point 200 units to the right moves up by 100. Points level with the reference on that
        // axis stay.
        if (vertical) {
            if (p->x != ref.x)
                p->y -= int(GVRound(tn * (p->x - ref.x)));
        } else if (p->y != ref.y) {
            p->x -= int(GVRound(tn * (p->y - ref.y)));
        }
    }
    SetTextDirty();
}

// Taken from the points rather than m_aGeo.rotation, which holds the text angle and differs by
// 18000 when the text is turned over.
long CGVMeasureShape::GetRotateAngle() const
{
    return long(GetAngle(GVPPoint(m_ptMeasure2.x - m_ptMeasure1.x, m_ptMeasure2.y - m_ptMeasure1.y)));
}

// An index above 1 changes nothing and marks nothing dirty, whereas GetPointRef() answers any such
// index with the second point.
void CGVMeasureShape::NbcSetPoint(const GVPPoint& p, quint16 index)
{
    if (index == 0)
        m_ptMeasure1 = p;
    else if (index == 1)
        m_ptMeasure2 = p;
    else
        return;
    SetRectsDirty(0);
    SetTextDirty();
}

// ---- conversion ----

CGVDrawShape* CGVMeasureShape::DoConvertToPolyObj(int withText) const
{
    YPLXPolyPolygon outline;
    ImpCalcXPoly(ImpCurrentGeometry(), outline);
    auto* group = new CGVGroupShape;
    group->SetModel(m_pModel);
    const qint32 endWidth = static_cast<const CGVCntInt32Item&>(GetItem(1007)).GetValue();
    const quint16 count = outline.Count();
    for (quint16 i = 0; i < count; ++i) {
        auto* path = new CGVPathShape(10u, YPLXPolyPolygon(*outline.GetObject(i)));
        path->SetModel(m_pModel);
        // Each path receives all the shape's attributes, arrows included, so unwanted arrows must
        // then be switched off by setting their width to 0.
        path->SetItemSet(GetItemSet());
        if (count == 3) {
            // The main line keeps both arrows, the extension lines none.
            if (i > 0) {
                path->SetItem(XLineStartWidthItem(0L));
                path->SetItem(XLineEndWidthItem(0L));
            }
        } else if (i == 0) {
            // With five polygons the first stub keeps only the start arrow and the second only the
            // end arrow; the segment between the points and both extension lines get none.
            path->SetItem(XLineEndWidthItem(0L));
        } else if (i == 1) {
            path->SetItem(XLineEndWidthItem(long(endWidth)));
            path->SetItem(XLineStartWidthItem(0L));
        } else {
            path->SetItem(XLineStartWidthItem(0L));
            path->SetItem(XLineEndWidthItem(0L));
        }
        group->GetSubList()->NbcInsertObject(path);
    }
    return ImpConvertAddText(group, withText);
}

// ---- record ----

void CGVMeasureShape::WriteData(QDataStream& s)
{
    CGVTextShape::WriteData(s);
    // The record is the base data followed by five 32-bit integers, the last a reserved 0.
    // ReadData() must take them in the same order.
    s << qint32(m_ptMeasure1.x) << qint32(m_ptMeasure1.y) << qint32(m_ptMeasure2.x) << qint32(m_ptMeasure2.y)
      << qint32(0);
}

void CGVMeasureShape::ReadData(QDataStream& s)
{
    CGVTextShape::ReadData(s);
    if (s.status() != QDataStream::Ok)
        return;
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0, reserved = 0;
    // The reserved value has to be read too, or the stream would stand four bytes early for
    // whatever follows. Reading into locals keeps the points untouched until all five values have
    // arrived.
    s >> x1 >> y1 >> x2 >> y2 >> reserved;
    // A short record leaves the points as they were and fails the load.
    if (s.status() != QDataStream::Ok)
        return;
    m_ptMeasure1 = GVPPoint(x1, y1);
    m_ptMeasure2 = GVPPoint(x2, y2);
    SetTextDirty();
}
