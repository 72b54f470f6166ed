// The path shape: construction, kinds and their normalisation, and the
// conversion of all segments to lines or curves.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvvisualproxy.h"

namespace {

bool IsLineKind(unsigned kind)
{
    return PVDraw()->IsLineType(quint16(kind)) != 0;
}

bool IsPolyLineKind(unsigned kind)
{
    return PVDraw()->IsPolyLineType(quint16(kind)) != 0;
}

bool IsPolygonKind(unsigned kind)
{
    return PVDraw()->IsPolygonType(quint16(kind)) != 0;
}

bool IsControl(const YPLXPolygon& poly, int i)
{
    return i >= 0 && i < poly.GetPointCount() && poly.GetFlags(quint16(i)) == XPOLY_CONTROL;
}

} // namespace

CGVPathShape::CGVPathShape(unsigned kind)
    : m_aOutlines(16, 16)
    , m_nPathKind(kind)
{
    m_nObjType = qint32(kind);
    m_bClosed = IsClosedKind(kind) ? 1 : 0;
}

CGVPathShape::CGVPathShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVPathShape(kind)
{
    NbcSetPathPoly(outlines);
    ImpForceKind();
}

CGVPathShape::~CGVPathShape() = default;

CGVDrawShape* CGVPathShape::CreateType()
{
    return nullptr;
}

bool CGVPathShape::IsOf(GVPShapeType type)
{
    return type == &CGVPathShape::CreateType || CGVTextShape::IsOf(type);
}

GVPShapeType CGVPathShape::Type() const
{
    return &CGVPathShape::CreateType;
}

bool CGVPathShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

bool CGVPathShape::IsClosedKind(unsigned kind)
{
    return kind == 8 || kind == 11 || kind == 13 || kind == 15 || kind == 22;
}

QString CGVPathShape::GetBaseName() const
{
    if (IsLineKind(m_nPathKind))
        return QStringLiteral("line");
    if (IsPolyLineKind(m_nPathKind))
        return QStringLiteral("polyline");
    if (IsPolygonKind(m_nPathKind))
        return QStringLiteral("polygon");
    switch (m_nPathKind) {
    case 10: return QStringLiteral("pathline");
    case 11: return QStringLiteral("fillpath");
    case 12: return QStringLiteral("freeline");
    case 13: return QStringLiteral("fillfree");
    case 14: return QStringLiteral("spline");
    case 15: return QStringLiteral("fillspline");
    default: return QStringLiteral("path");
    }
}

void CGVPathShape::NbcSetPathPoly(const YPLXPolyPolygon& outlines)
{
    m_aOutlines = outlines;
    ImpForceKind();
    if (IsClosedKind(m_nPathKind)) {
        for (int i = int(m_aOutlines.Count()) - 1; i >= 0; --i) {
            YPLXPolygon& poly = m_aOutlines[quint16(i)];
            const quint16 n = poly.GetPointCount();
            if (n == 0) {
                m_aOutlines.Remove(quint16(i));
                continue;
            }
            if (poly[n - 1] != poly[0])
                poly.Insert(n, GVPPoint(poly[0]), poly.GetFlags(0));
        }
    }
    SetRectsDirty(0);
}

void CGVPathShape::ImpForceKind()
{
    if (m_nPathKind == 23)
        m_nPathKind = 9;
    else if (m_nPathKind == 22)
        m_nPathKind = 8;

    bool curves = false;
    for (quint16 o = 0, count = m_aOutlines.Count(); o < count && !curves; ++o) {
        const YPLXPolygon& poly = *m_aOutlines.GetObject(o);
        for (quint16 i = 0, n = poly.GetPointCount(); i < n; ++i)
            if (poly.GetFlags(i) == XPOLY_CONTROL) {
                curves = true;
                break;
            }
    }
    if (curves) {
        if (IsLineKind(m_nPathKind) || IsPolyLineKind(m_nPathKind))
            m_nPathKind = 10;
        else if (IsPolygonKind(m_nPathKind))
            m_nPathKind = 11;
    } else if (m_nPathKind == 10 || m_nPathKind == 12) {
        m_nPathKind = 9;
    } else if (m_nPathKind == 11 || m_nPathKind == 13) {
        m_nPathKind = 8;
    }

    const bool twoPoints = m_aOutlines.Count() == 1 && m_aOutlines.GetObject(0)->GetPointCount() == 2;
    if (IsLineKind(m_nPathKind) && !twoPoints)
        m_nPathKind = 9;
    else if (IsPolyLineKind(m_nPathKind) && twoPoints)
        m_nPathKind = 2;

    m_bClosed = IsClosedKind(m_nPathKind) ? 1 : 0;
    m_nObjType = qint32(m_nPathKind);
    if (IsLineKind(m_nPathKind)) {
        ImpForceLineWink();
        return;
    }
    m_rcText = m_aOutlines.GetBoundRect();
    m_aGeo.rotation = 0;
    m_aGeo.shear = 0;
    m_aGeo.RecalcSinCos();
    m_aGeo.RecalcTan();
}

void CGVPathShape::ImpForceLineWink()
{
    if (m_aOutlines.Count() != 1 || m_aOutlines.GetObject(0)->GetPointCount() != 2 || m_nPathKind != 2)
        return;
    const YPLXPolygon& line = *m_aOutlines.GetObject(0);
    const GVPPoint p0 = line[0];
    const GVPPoint p1 = line[1];
    m_aGeo.rotation = GetAngle(GVPPoint(p1.x - p0.x, p1.y - p0.y));
    m_aGeo.shear = 0;
    m_aGeo.RecalcSinCos();
    m_aGeo.RecalcTan();
    m_rcText = GVPRect(p0.x, p0.y, p1.x, p1.y);
    m_rcText.Justify();
}

void CGVPathShape::ImpSetSmoothFlag(quint16 outline, quint16 point, XPolyFlags flag)
{
    if (flag == XPOLY_CONTROL || outline >= m_aOutlines.Count())
        return;
    YPLXPolygon& poly = m_aOutlines[outline];
    const int n = poly.GetPointCount();
    if (point >= n)
        return;
    const bool closed = IsClosedKind(m_nPathKind);
    poly.SetFlags(point, flag);
    if (closed && n > 1 && (point == 0 || point == n - 1)) {
        poly.SetFlags(0, flag);
        poly.SetFlags(quint16(n - 1), flag);
    }
    if (flag == XPOLY_NORMAL)
        return;
    int before = point - 1;
    if (point == 0)
        before = closed ? n - 2 : -1;
    int after = point + 1;
    if (point == n - 1)
        after = closed ? 1 : -1;
    if (before < 0 || after < 0 || before >= n || after >= n)
        return;
    const bool c1 = IsControl(poly, before);
    const bool c2 = IsControl(poly, after);
    if (c1 && c2)
        poly.CalcTangent(point, quint16(before), quint16(after));
    else if (c1 || c2)
        poly.CalcSmoothJoin(point, quint16(before), quint16(after));
}

bool CGVPathShape::ImpConvertSegment(quint16 outline, quint16 i, GVPPathType type, int keepControls)
{
    if (outline >= m_aOutlines.Count())
        return false;
    YPLXPolygon& poly = m_aOutlines[outline];
    const int n = poly.GetPointCount();
    if (n == 0 || i >= n - 1)
        return false;
    const bool curve = IsControl(poly, i + 1);
    if ((type == GVP_PATH_CURVE && curve) || (type == GVP_PATH_LINE && !curve))
        return false;
    int end;
    if (curve) {
        const quint16 controls = IsControl(poly, i + 2) ? 2 : 1;
        poly.Remove(quint16(i + 1), controls);
        end = i + 1;
    } else {
        const GVPPoint a = poly[i];
        const GVPPoint b = poly[quint16(i + 1)];
        const GVPPoint t((b.x - a.x) / 3, (b.y - a.y) / 3);
        poly.Insert(quint16(i + 1), GVPPoint(a.x + t.x, a.y + t.y), XPOLY_CONTROL);
        poly.Insert(quint16(i + 2), GVPPoint(a.x + 2 * t.x, a.y + 2 * t.y), XPOLY_CONTROL);
        end = i + 3;
    }
    if (!keepControls) {
        const XPolyFlags startFlag = poly.GetFlags(i);
        if (startFlag == XPOLY_SMOOTH || startFlag == XPOLY_SYMMTR)
            ImpSetSmoothFlag(outline, i, startFlag);
        const XPolyFlags endFlag = poly.GetFlags(quint16(end));
        if (endFlag == XPOLY_SMOOTH || endFlag == XPOLY_SYMMTR)
            ImpSetSmoothFlag(outline, quint16(end), endFlag);
    }
    return true;
}

void CGVPathShape::ConvertAllSegments(GVPPathType type)
{
    bool changed = false;
    for (quint16 o = 0; o < m_aOutlines.Count(); ++o) {
        const YPLXPolygon& poly = m_aOutlines[o];
        if (poly.GetPointCount() <= 1)
            continue;
        bool outlineChanged = false;
        int j = poly.GetPointCount() - 1;
        while (j > 0) {
            if (IsControl(m_aOutlines[o], j - 1)) {
                // A curve that ends before index 3 lacks its start: it starts at 0.
                const int start = j >= 3 ? j - 3 : 0;
                if (type != GVP_PATH_CURVE)
                    outlineChanged |= ImpConvertSegment(o, quint16(start), GVP_PATH_LINE, 1);
                else if (j < 3)
                    break;
                j = start;
            } else {
                if (type != GVP_PATH_LINE)
                    outlineChanged |= ImpConvertSegment(o, quint16(j - 1), GVP_PATH_CURVE, 1);
                j = j - 1;
            }
        }
        if (!outlineChanged)
            continue;
        changed = true;
        // Smooth joins are realigned to their new neighbours.
        const YPLXPolygon& now = m_aOutlines[o];
        for (int i = int(now.GetPointCount()) - 2; i >= 0; --i) {
            const XPolyFlags flag = m_aOutlines[o].GetFlags(quint16(i));
            if (flag != XPOLY_SMOOTH && flag != XPOLY_SYMMTR)
                continue;
            const bool curveAfter = IsControl(m_aOutlines[o], i + 1);
            const bool curveBefore = i > 0 && IsControl(m_aOutlines[o], i - 1);
            if (curveAfter || curveBefore)
                ImpSetSmoothFlag(o, quint16(i), flag);
        }
    }
    if (!changed)
        return;
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    ImpForceKind();
    SetRectsDirty(0);
    SetChanged();
    SendRepaintBroadcast(0);
    SendUserCall(GVP_USERCALL_RESIZE, old);
}

void CGVPathShape::GetPoints(QList<GVPPoint>& points) const
{
    if (m_aOutlines.Count() != 1)
        return;
    const YPLXPolygon& outline = *m_aOutlines.GetObject(0);
    for (quint16 i = 0; i < outline.GetPointCount(); ++i)
        points.append(outline[i]);
}
