// The circle family: construction, identity, angles and their items, the
// outline, rectangles, transforms, undo snapshot and record.
#include "kernel/shapes/gvarccircshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/impgvshapegeom.h"

#include <QtCore/QDataStream>

#include <cmath>
#include <cstdlib>

namespace {

using namespace ImpGVShapeGeom;

// Shifts x in proportion to the height difference from c: 100 units below c with tn 0.5 moves the
// point 50 to the left. Calling it again with -tn undoes the shift, because y stays unchanged;
// NbcMirror relies on that.
GVPPoint ShearAbout(GVPPoint p, const GVPPoint& c, double tn)
{
    if (p.y != c.y)
        p.x -= int(GVRound((p.y - c.y) * tn));
    return p;
}

// Item value of a kind and back: 4 <-> 0, 5 <-> 1, 7 <-> 2, 6 <-> 3.
quint16 KindToItem(qint32 kind)
{
    switch (kind) {
    case 5: return 1;
    case 6: return 3;
    case 7: return 2;
    default: return 0;
    }
}

// An unknown item value keeps the current kind, so a foreign number cannot turn the shape into
// something else.
qint32 ItemToKind(quint16 value, qint32 current)
{
    switch (value) {
    case 0: return 4;
    case 1: return 5;
    case 2: return 7;
    case 3: return 6;
    default: return current;
    }
}

// Tenths of a degree of the bezier arc builder, which runs the other way.
quint16 ArcBuilderAngle(qint64 angle)
{
    // Hundredths of a degree become tenths, mirrored about the half turn: 9000 gives 900, and
    // 27000 gives -900, which the added turn makes 2700. The addition is needed because % keeps
    // the sign of a negative value. Both 0 and 36000 give 1800.
    qint64 a = 1800 - angle / 10;
    a %= 3600;
    if (a < 0)
        a += 3600;
    return quint16(a);
}

} // namespace

CGVArcCircShape::CGVArcCircShape(unsigned kind)
    : m_nCircKind(qint32(kind))
{
    ImpKindChanged();
}

CGVArcCircShape::CGVArcCircShape(unsigned kind, const GVPRect& rect)
    : CGVRectShape(rect)
    , m_nCircKind(qint32(kind))
{
    ImpKindChanged();
}

CGVArcCircShape::CGVArcCircShape(unsigned kind, const GVPRect& rect, long start, long end)
    : CGVRectShape(rect)
    , m_nCircKind(qint32(kind))
{
    ImpSetAngles(start, end);
    ImpKindChanged();
}

CGVArcCircShape::~CGVArcCircShape() = default;

// The address of this function is the type's identity, which Type returns and IsOf compares;
// calling it makes no shape.
CGVDrawShape* CGVArcCircShape::CreateType()
{
    return nullptr;
}

bool CGVArcCircShape::IsOf(GVPShapeType type)
{
    return type == &CGVArcCircShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVArcCircShape::Type() const
{
    return &CGVArcCircShape::CreateType;
}

bool CGVArcCircShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

// Normalising alone would fold the two ends of a full turn together, so a difference of exactly
// 36000 is added back: 0 and 36000 stay a full sweep instead of an empty one. Otherwise the end
// may be smaller than the start, as in 27000 to 9000, which means a sweep through angle 0.
void CGVArcCircShape::ImpSetAngles(qint64 start, qint64 end)
{
    m_nStartAngle = NormAngle360(start);
    m_nEndAngle = NormAngle360(end) + (end - start == 36000 ? 36000 : 0);
}

void CGVArcCircShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
    // The base class handles the hint first; then kind and angles are pulled from the items, so
    // that an attribute change reaches the fields the outline is built from.
    ImpSetAttrToCircInfo();
}

yplx::properties::BaseProperties* CGVArcCircShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::CircleProperties(*this);
}

void CGVArcCircShape::Create(const GVPRect& rect, const QString&)
{
    m_rcText = rect;
    m_nStartAngle = 0;
    m_nEndAngle = 36000;
    ImpKindChanged();
}

bool CGVArcCircShape::Create(const GVPRect& rect, long start, long end, const QString&)
{
    m_rcText = rect;
    ImpSetAngles(start, end);
    ImpKindChanged();
    return true;
}

QString CGVArcCircShape::GetBaseName() const
{
    switch (m_nCircKind) {
    case 5: return QStringLiteral("sect");
    case 6: return QStringLiteral("arc");
    case 7: return QStringLiteral("ccut");
    default: return QStringLiteral("circle");
    }
}

quint16 CGVArcCircShape::GetCreatePointer() const
{
    switch (m_nCircKind) {
    case 4: return 60;
    case 5: return 58;
    case 6: return 57;
    case 7: return 59;
    default: return 5;
    }
}

void CGVArcCircShape::TakeObjNameSingul(QString& s) const
{
    switch (m_nCircKind) {
    case 4: s = QStringLiteral("circle"); break;
    case 5: s = QStringLiteral("section"); break;
    case 6: s = QStringLiteral("arc"); break;
    case 7: s = QStringLiteral("ccut"); break;
    default: break;
    }
}

void CGVArcCircShape::TakeObjNamePlural(QString& s) const
{
    TakeObjNameSingul(s);
}

void CGVArcCircShape::TakeObjInfo(quint8 (&info)[3]) const
{
    bool conv = true;
    // A shape with text counts as convertible only with a paragraph object and a model, and not as
    // a text frame.
    if (HasEditText())
        conv = m_pParaObj && m_pModel && !IsTextFrame();
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    put(1, 4, false);
    put(1, 7, conv);
    put(2, 0, conv);
    put(2, 1, conv || LineGeometryUsageIsNecessary());
}

// ---- undo snapshot and assignment ----

GVPObjGeoData* CGVArcCircShape::NewGeoData() const
{
    return new CGVArcCircShapeGeoData;
}

void CGVArcCircShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVRectShape::SaveGeoData(geo);
    // The cast relies on the snapshot coming from NewGeoData of this class. The kind is not part
    // of the snapshot, only the angles are.
    auto& g = static_cast<CGVArcCircShapeGeoData&>(geo);
    g.m_nStartAngle = m_nStartAngle;
    g.m_nEndAngle = m_nEndAngle;
}

void CGVArcCircShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVRectShape::RestGeoData(geo);
    const auto& g = static_cast<const CGVArcCircShapeGeoData&>(geo);
    m_nStartAngle = g.m_nStartAngle;
    m_nEndAngle = g.m_nEndAngle;
    SetXPolyDirty();
    // The restored angles must go to the items too; otherwise the next attribute change would read
    // the old ones back through ImpSetAttrToCircInfo.
    ImpSetCircInfoToAttr();
}

CGVDrawShape& CGVArcCircShape::operator=(const CGVDrawShape& src)
{
    CGVRectShape::operator=(src);
    if (src.IsA(&CGVArcCircShape::CreateType)) {
        const auto& c = static_cast<const CGVArcCircShape&>(src);
        m_nStartAngle = c.m_nStartAngle;
        m_nEndAngle = c.m_nEndAngle;
        m_ptStart = c.m_ptStart;
        m_ptEnd = c.m_ptEnd;
    }
    return *this;
}

// ---- angle points ----

GVPPoint CGVArcCircShape::GetWinkPnt(const GVPRect& rect, long angle)
{
    // Takes the point on a circle whose radius is half the longer side, then squeezes the shorter
    // axis to fit the frame. For a frame 200 wide and 100 high at angle 4500, the circle gives
    // (71, -71) and the squeeze makes it (71, -35) from the centre. The frame's shear and rotation
    // are not applied.
    const GVPPoint c = rect.Center();
    const qint64 w = qint64(rect.right) - rect.left;
    const qint64 h = qint64(rect.bottom) - rect.top;
    const qint64 m = (qMax(w, h) + 1) / 2;
    // Angles are hundredths of a degree, counted from the right side towards the top; y is negated
    // below because it grows downwards on the page.
    const double a = angle * 0.00017453292519943296;
    qint64 x = GVRound(std::cos(a) * double(m));
    qint64 y = -GVRound(std::sin(a) * double(m));
    if (w == 0)
        x = 0;
    if (h == 0)
        y = 0;
    // A frame turned inside out by a damaged record may have a side of 0
    // against a negative one: nothing to scale by then.
    if (w > h && w != 0) {
        if (std::llabs(h) > 32767 || std::llabs(y) > 32767)
            y = BigMulDiv(long(y), long(h), long(w));
        else
            y = y * h / w;
    } else if (h > w && h != 0) {
        if (std::llabs(w) > 32767 || std::llabs(x) > 32767)
            x = BigMulDiv(long(x), long(w), long(h));
        else
            x = x * w / h;
    }
    return GVPPoint(int(c.x + x), int(c.y + y));
}

void CGVArcCircShape::Union(GVPRect& rect, const GVPPoint& p)
{
    if (p.x < rect.left)
        rect.left = p.x;
    if (p.x > rect.right)
        rect.right = p.x;
    if (p.y < rect.top)
        rect.top = p.y;
    if (p.y > rect.bottom)
        rect.bottom = p.y;
}

// ---- items ----

void CGVArcCircShape::ImpSetAttrToCircInfo()
{
    // Only items that were put (here or in the style sheet) count: the pool
    // defaults would turn every new sector, arc or cut into a full ellipse
    // at its first attribute change.
    const GVPXItemSet& set = GetItemSet();
    auto isSet = [&set](unsigned short which) { return set.GetItemState(which, 1) == GV_ITEM_SET; };
    // Whatever has no item set falls back on the current field, so a change to one attribute
    // leaves the other two as they are.
    const quint16 kindValue
        = isSet(1172) ? static_cast<const GVPEnumItem&>(set.Get(1172)).GetValue() : KindToItem(m_nCircKind);
    const qint64 start
        = isSet(1173) ? static_cast<const CGVCntInt32Item&>(set.Get(1173)).GetValue() : m_nStartAngle;
    const qint64 end = isSet(1174) ? static_cast<const CGVCntInt32Item&>(set.Get(1174)).GetValue() : m_nEndAngle;
    const qint32 oldKind = m_nCircKind;
    const qint32 kind = ItemToKind(kindValue, oldKind);
    // With equal angles only the kind can differ; if it does not, nothing is marked dirty and the
    // cached outline stays valid.
    if (start == m_nStartAngle && end == m_nEndAngle) {
        if (kind == oldKind)
            return;
        m_nCircKind = kind;
        ImpKindChanged();
        SetXPolyDirty();
        SetRectsDirty(0);
        return;
    }
    m_nCircKind = kind;
    m_nStartAngle = start;
    m_nEndAngle = end;
    ImpKindChanged();
    // The outline of a full ellipse ignores the angles, so new angles alone need no recalculation
    // while the kind stays 4.
    if (!(kind == 4 && oldKind == 4)) {
        SetXPolyDirty();
        SetRectsDirty(0);
    }
}

void CGVArcCircShape::ImpSetCircInfoToAttr()
{
    const quint16 kindValue = KindToItem(m_nCircKind);
    const bool kindSame = static_cast<const GVPEnumItem&>(GetItem(1172)).GetValue() == kindValue;
    const bool startSame = static_cast<const CGVCntInt32Item&>(GetItem(1173)).GetValue() == m_nStartAngle;
    const bool endSame = static_cast<const CGVCntInt32Item&>(GetItem(1174)).GetValue() == m_nEndAngle;
    // This is the opposite direction of ImpSetAttrToCircInfo: fields go to items. Only values that
    // differ are written, so geometry changes that leave kind and angles alone put no items.
    if (kindSame && startSame && endSame)
        return;
    yplx::properties::BaseProperties& props = GetProperties();
    if (!kindSame)
        props.SetObjectItemDirect(GVXCircKindItem(kindValue));
    if (!startSame)
        props.SetObjectItemDirect(GVXCircStartAngleItem(qint32(m_nStartAngle)));
    if (!endSame)
        props.SetObjectItemDirect(GVXCircEndAngleItem(qint32(m_nEndAngle)));
    SetXPolyDirty();
    ImpSetAttrToCircInfo();
}

// ---- outline ----

void CGVArcCircShape::RecalcXPoly()
{
    // The shape owns its outline. The old one can go first because ImpCalcXPoly works from the
    // frame, kind and angles and does not read it.
    delete m_pOutline;
    m_pOutline = new YPLXPolygon(ImpCalcXPoly(m_rcText, long(m_nStartAngle), long(m_nEndAngle)));
    m_bOutlineOpen = m_nCircKind == 6 ? 1 : 0;
}

YPLXPolygon CGVArcCircShape::ImpCalcXPoly(const GVPRect& rect, long start, long end, int) const
{
    const long rx = InclusiveExtent(rect.left, rect.right) / 2;
    const long ry = InclusiveExtent(rect.top, rect.bottom) / 2;
    const GVPPoint c = rect.Center();
    YPLXPolygon out;
    if (m_nCircKind == 4) {
        // The radii go in swapped because the quarter turn on the next line brings each back to
        // its own axis.
        out = YPLXPolygon(c, ry, -rx, 0, 3600, 1);
        RotateXPoly(out, c, -1.0, 0.0);
    } else {
        // End comes before start because ArcBuilderAngle reverses the direction: a sweep from 0 to
        // 9000 becomes 900 to 1800 for the builder.
        const YPLXPolygon arc(c, -rx, ry, ArcBuilderAngle(end), ArcBuilderAngle(start), 0);
        // Equal angles mean no sweep: a sector shrinks to a line from the centre to the arc and
        // back, arc and cut become empty. A full sweep differs by 36000 and so does not come here,
        // although its builder angles are equal.
        if (start == end) {
            if (m_nCircKind == 5) {
                out.Insert(0, c, XPOLY_NORMAL);
                out.Insert(1, arc[0], XPOLY_NORMAL);
            }
        } else {
            out = arc;
        }
        // The centre at both ends of the arc gives the sector its two straight sides.
        if (m_nCircKind == 5) {
            out.Insert(0, c, XPOLY_NORMAL);
            out.Insert(out.GetPointCount(), c, XPOLY_NORMAL);
        }
    }
    // The pivot is the corner of the shape's own frame, even when rect is another one. Shear must
    // precede rotation, the order NbcMirror also uses and then undoes backwards.
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    if (m_aGeo.shear != 0)
        ShearXPoly(out, ref, m_aGeo.tanShear, 0);
    if (m_aGeo.rotation != 0)
        RotateXPoly(out, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    return out;
}

int CGVArcCircShape::PaintNeedsXPoly() const
{
    // Any transform or partial sweep needs the polygon. An upright full ellipse needs it only for
    // a line with a width or a style from 2 up, or a fill style from 2 up. RecalcSnapRect follows
    // the same answer.
    if (m_aGeo.rotation != 0 || m_aGeo.shear != 0 || m_nCircKind != 4)
        return 1;
    const quint16 line = static_cast<const GVPEnumItem&>(GetItem(1000)).GetValue();
    const qint32 width = static_cast<const CGVCntInt32Item&>(GetItem(1002)).GetValue();
    const quint16 fill = static_cast<const GVPEnumItem&>(GetItem(1018)).GetValue();
    return (line == 1 && width != 0) || line >= 2 || fill >= 2 ? 1 : 0;
}

// ---- rectangles ----

void CGVArcCircShape::TakeUnrotatedSnapRect(GVPRect& out) const
{
    out = m_rcText;
    if (m_nCircKind >= 5 && m_nCircKind <= 7) {
        const qint64 s = m_nStartAngle;
        const qint64 e = m_nEndAngle;
        const GVPRect& r = m_rcText;
        // The rectangle starts inside out, so the first Union calls set all its sides. In a frame
        // from (0, 0) to (100, 100), a sweep from 0 to 9000 adds (100, 50) and (50, 0), which
        // leaves just the upper right quarter.
        out = GVPRect(r.right, r.bottom, r.left, r.top);
        Union(out, GetWinkPnt(r, long(s)));
        Union(out, GetWinkPnt(r, long(e)));
        const int midX = r.left + (r.right - r.left) / 2;
        const int midY = r.top + (r.bottom - r.top) / 2;
        // An extreme point of the ellipse counts only if the sweep passes it. When s is greater
        // than e the sweep wraps through 0: 27000 to 9000 covers 35000 and 1000 but not 18000.
        auto covers = [s, e](qint64 a) { return (s <= a && e >= a) || (s > e && (s <= a || e >= a)); };
        if (covers(18000))
            Union(out, GVPPoint(r.left, midY));
        if (covers(27000))
            Union(out, GVPPoint(midX, r.bottom));
        if (s > e)
            Union(out, GVPPoint(r.right, midY));
        if (covers(9000))
            Union(out, GVPPoint(midX, r.top));
        if (m_nCircKind == 5)
            Union(out, r.Center());
        if (m_aGeo.rotation != 0) {
            // The shape turns about the frame's corner, not about the corner of this smaller
            // rectangle, so the rectangle is shifted to where its own corner ends up. Its size
            // stays the same.
            const GVPPoint corner(out.left - r.left, out.top - r.top);
            const GVPPoint turned = RotateAbout(corner, GVPPoint(0, 0), m_aGeo.sinRotation, m_aGeo.cosRotation);
            out.OffsetRect(turned.x - corner.x, turned.y - corner.y);
        }
    }
    if (m_aGeo.shear == 0)
        return;
    // The sideways offset over the full height: height 100 with tangent 0.5 gives 50. A negative
    // shear adjusts the right side; a positive one moves the left side, and the new corner must
    // then be turned about the old one.
    const long d = GVRound((double(out.bottom) - out.top) * m_aGeo.tanShear);
    if (m_aGeo.shear < 0) {
        out.right = int(out.right - d);
        return;
    }
    const GVPPoint oldCorner(out.left, out.top);
    out.left = int(out.left - d);
    const GVPPoint turned
        = RotateAbout(GVPPoint(out.left, out.top), oldCorner, m_aGeo.sinRotation, m_aGeo.cosRotation);
    out.OffsetRect(turned.x - out.left, turned.y - out.top);
}

void CGVArcCircShape::RecalcSnapRect()
{
    if (PaintNeedsXPoly())
        m_rcSnap = GetXPoly().GetBoundRect();
    else
        TakeUnrotatedSnapRect(m_rcSnap);
}

void CGVArcCircShape::RecalcBoundRect()
{
    // The end points are refreshed here from frame and angles, so they match the bounds computed
    // with them; NbcMove carries them along in between.
    m_ptStart = GetWinkPnt(m_rcText, long(m_nStartAngle));
    m_ptEnd = GetWinkPnt(m_rcText, long(m_nEndAngle));
    m_rcBound = GetSnapRect();
    // Half the line width, rounded up: a width of 5 reaches 3 units beyond the outline.
    long w = (ImpGetLineWdt() + 1) / 2;
    qint64 sweep = m_nEndAngle - m_nStartAngle;
    if (sweep < 0)
        sweep += 36000;
    // Below a half turn, sector and cut have pointed corners where the line's join reaches further
    // out, so the margin is doubled. The wrap above makes 27000 to 9000 a sweep of 18000, which is
    // not doubled.
    if ((m_nCircKind == 5 || m_nCircKind == 7) && HasLine() && sweep < 18000)
        w *= 2;
    else if (m_nCircKind == 6)
        w = qMax(w, ImpGetLineEndAdd());
    if (w != 0)
        m_rcBound.InflateRect(int(w), int(w), int(w), int(w));
    ImpAddShadowToBoundRect();
}

// ---- geometry ----

void CGVArcCircShape::NbcMove(const GVPSize& size)
{
    CGVTextShape::NbcMove(size);
    m_ptStart.x += size.cx;
    m_ptStart.y += size.cy;
    m_ptEnd.x += size.cx;
    m_ptEnd.y += size.cy;
    SetXPolyDirty();
}

namespace {

bool Mirrors(const YPLFraction& f)
{
    // Signs that cancel do not mirror: -1/2 does, -1/-2 does not. A zero on either side counts as
    // no mirroring.
    return (f.GetNumerator() < 0) != (f.GetDenominator() < 0) && f.GetNumerator() != 0 && f.GetDenominator() != 0;
}

} // namespace

void CGVArcCircShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    // Paired with DoAddTree at the end; a return added between them would skip the second call.
    DoDelTree();
    // Rotation has to be read before the base class resizes the frame, since r0 and r1 must
    // describe the state before and after.
    const qint64 r0 = m_aGeo.rotation;
    bool plain = m_aGeo.rotation == 0 && m_aGeo.shear == 0;
    CGVTextShape::NbcResize(ref, xFact, yFact);
    plain = plain || (m_aGeo.rotation == 0 && m_aGeo.shear == 0);
    const qint64 r1 = m_aGeo.rotation;
    const bool xm = Mirrors(xFact);
    const bool ym = Mirrors(yFact);
    if (m_nCircKind >= 5 && m_nCircKind <= 7 && (xm || ym)) {
        qint64 s = m_nStartAngle;
        qint64 e = m_nEndAngle;
        // A mirror on one axis reverses the direction of the sweep, so the ends trade places: 0 to
        // 9000 becomes 9000 to 18000. Mirroring on both axes leaves the angles alone.
        if (plain && !(xm && ym)) {
            s = 18000 - m_nEndAngle;
            e = 18000 - m_nStartAngle;
        } else if (!plain && xm != ym) {
            // The old rotation turns frame angles into page angles, which are reflected there and
            // then reduced by the new rotation. With r0 3000 and an x mirror, 0 to 9000 goes
            // through 3000 to 12000 and becomes 6000 to 15000 before r1 is taken off.
            s += r0;
            e += r0;
            const qint64 s0 = s;
            if (xm) {
                s = 18000 - e;
                e = 18000 - s0;
            } else {
                s = -e;
                e = -s0;
            }
            s -= r1;
            e -= r1;
        }
        // Negative results are brought into range here, and a full sweep survives because the
        // reflections keep the difference at 36000.
        ImpSetAngles(s, e);
    }
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
    DoAddTree();
}

void CGVArcCircShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    CGVTextShape::NbcShear(ref, angle, tn, vertical);
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
}

void CGVArcCircShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    const bool angled = m_nCircKind >= 5 && m_nCircKind <= 7;
    // Remembered before the mirroring, because afterwards both ends are known only as points and a
    // full sweep could not be told from an empty one.
    const bool full = m_nEndAngle - m_nStartAngle == 36000;
    GVPPoint t1, t2;
    if (angled) {
        const long wi = InclusiveExtent(m_rcText.left, m_rcText.right) - 1;
        const long hi = InclusiveExtent(m_rcText.top, m_rcText.bottom) - 1;
        // The points lie on the unsqueezed circle, unlike those of GetWinkPnt, so that their
        // direction is still the angle itself. In a frame of 200 by 100, the squeezed point for
        // 4500 would read as about 2600.
        const qint64 m = (qMax(wi, hi) + 1) / 2;
        const GVPPoint c = m_rcText.Center();
        const GVPPoint ref(m_rcText.left, m_rcText.top);
        auto onCircle = [&](qint64 angle) {
            const double a = double(angle) * 0.00017453292519943296;
            GVPPoint p(int(wi == 0 ? 0 : GVRound(std::cos(a) * double(m))),
                       int(hi == 0 ? 0 : -GVRound(std::sin(a) * double(m))));
            p.x += c.x;
            p.y += c.y;
            // The frame's own transform: shear, then rotation.
            if (m_aGeo.shear != 0)
                p = ShearAbout(p, ref, m_aGeo.tanShear);
            if (m_aGeo.rotation != 0)
                p = RotateAbout(p, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
            return p;
        };
        // Both points must be taken before the base class mirrors the frame, as they depend on its
        // old position, shear and rotation.
        t1 = onCircle(m_nStartAngle);
        t2 = onCircle(m_nEndAngle);
    }
    CGVTextShape::NbcMirror(p1, p2);
    if (angled) {
        MirrorPoint(t1, p1, p2);
        MirrorPoint(t2, p1, p2);
        const GVPPoint ref(m_rcText.left, m_rcText.top);
        const GVPPoint c = m_rcText.Center();
        // Undoes the new frame's transform in reverse order, rotation before shear, and measures
        // from the new centre.
        auto back = [&](GVPPoint p) {
            if (m_aGeo.rotation != 0)
                p = RotateAbout(p, ref, -m_aGeo.sinRotation, m_aGeo.cosRotation);
            if (m_aGeo.shear != 0)
                p = ShearAbout(p, ref, -m_aGeo.tanShear);
            return GVPPoint(p.x - c.x, p.y - c.y);
        };
        // The start is read from the old end point, since a reflection reverses the direction of
        // the sweep.
        const qint64 s = GetAngle(back(t2));
        // A full sweep has one point for both ends; it stays a full sweep.
        const qint64 e = full ? s + 36000 : GetAngle(back(t1));
        ImpSetAngles(s, e);
    }
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
}

void CGVArcCircShape::NbcSetSnapRect(const GVPRect& rect)
{
    const GVPRect old = GetSnapRect();
    // A shape of no extent yet cannot be scaled to the rectangle (a factor
    // over 0): it takes the rectangle as its frame.
    const bool sized = old.right != GVP_RECT_EMPTY && old.bottom != GVP_RECT_EMPTY && old.right != old.left
        && old.bottom != old.top;
    if (sized && (m_aGeo.rotation != 0 || m_aGeo.shear != 0 || m_nCircKind != 4)) {
        // Scaling keeps the upper left snap corner in place, and the move then carries it to the
        // wanted position. The distances come from the copy in old, because the resize changes the
        // shape's own rectangles.
        NbcResize(GVPPoint(m_rcSnap.left, m_rcSnap.top), YPLFraction(rect.right - rect.left, old.right - old.left),
                  YPLFraction(rect.bottom - rect.top, old.bottom - old.top));
        NbcMove(GVPSize(rect.left - old.left, rect.top - old.top));
    } else {
        // For an upright full ellipse the frame and the snap rectangle coincide, so the rectangle
        // can be taken over directly.
        m_rcText = rect;
        ImpJustifyRect(m_rcText);
    }
    SetRectsDirty(0);
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
}

void CGVArcCircShape::NbcSetLogicRect(const GVPRect& rect)
{
    // The logic rectangle is the frame; an arc's snap rectangle is only
    // the part its sweep covers, so it must not go through NbcSetSnapRect.
    m_rcText = rect;
    ImpJustifyRect(m_rcText);
    SetRectsDirty(0);
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
}

GVPPoint CGVArcCircShape::GetSnapPoint(quint16 index) const
{
    // Index 1 is the start of the sweep and 2 its end; any other index gives the centre.
    if (index == 1)
        return GetWinkPnt(m_rcText, long(m_nStartAngle));
    if (index == 2)
        return GetWinkPnt(m_rcText, long(m_nEndAngle));
    return m_rcText.Center();
}

// ---- conversion and record ----

CGVDrawShape* CGVArcCircShape::DoConvertToPolyObj(int bezier) const
{
    // Computed anew instead of taken from m_pOutline, so the result does not depend on whether the
    // cached outline is current. The flag on the next line is false for the arc alone, matching
    // m_bOutlineOpen.
    const YPLXPolygon outline = ImpCalcXPoly(m_rcText, long(m_nStartAngle), long(m_nEndAngle));
    CGVDrawShape* made = ImpConvertMakeObj(YPLXPolyPolygon(outline), m_nCircKind != 6, bezier, 0);
    return ImpConvertAddText(made, bezier);
}

void CGVArcCircShape::WriteData(QDataStream& s)
{
    CGVRectShape::WriteData(s);
    // A full ellipse stores no angles. ReadData stops at the same condition, and the two must stay
    // in step or the fields that follow would be read from the wrong place.
    if (m_nCircKind == 4)
        return;
    s << qint32(m_nStartAngle) << qint32(m_nEndAngle);
}

void CGVArcCircShape::ReadData(QDataStream& s)
{
    // The kind is kept across the base class's read, because it decides below whether two angles
    // follow in the record.
    const qint32 kind = m_nCircKind;
    CGVRectShape::ReadData(s);
    m_nCircKind = kind;
    SetXPolyDirty();
    if (s.status() != QDataStream::Ok || kind == 4)
        return;
    qint32 start = 0;
    qint32 end = 0;
    s >> start >> end;
    // A short record leaves the shape as it was and fails the load.
    if (s.status() != QDataStream::Ok)
        return;
    m_nStartAngle = start;
    m_nEndAngle = end;
    yplx::properties::BaseProperties& props = GetProperties();
    // Fields and items must agree after loading, or a later ImpSetAttrToCircInfo could replace the
    // loaded values. A start of 0 and an end of 36000 are not put as items.
    props.SetObjectItemDirect(GVXCircKindItem(KindToItem(kind)));
    if (start != 0)
        props.SetObjectItemDirect(GVXCircStartAngleItem(start));
    if (end != 36000)
        props.SetObjectItemDirect(GVXCircEndAngleItem(end));
    SetRectsDirty(0);
}
