// The path shape: construction, kinds and their normalisation, handles,
// transforms, the record and the conversion of segments.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdlbezwgt.h"
#include "kernel/view/gvphdllist.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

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

// Accepts any index, including -1 and one past the end, so callers can pass a neighbour without
// checking that it exists.
bool IsControl(const YPLXPolygon& poly, int i)
{
    return i >= 0 && i < poly.GetPointCount() && poly.GetFlags(quint16(i)) == XPOLY_CONTROL;
}

} // namespace

// The kind doubles as the object type. The closed flag is derived from it and has to follow each
// later change of kind.
CGVPathShape::CGVPathShape(unsigned kind)
    : m_aOutlines(16, 16)
    , m_nPathKind(kind)
{
    m_nObjType = qint32(kind);
    m_bClosed = IsClosedKind(kind) ? 1 : 0;
}

CGVPathShape::CGVPathShape(const GVPPoint& a, const GVPPoint& b)
    : CGVPathShape(2u)
{
    Create(a, b);
}

// The outline is taken as given. Points that should form a closed path must already end on the
// first one, since the closing point is added in NbcSetPathPoly, which is not used here.
CGVPathShape::CGVPathShape(unsigned kind, const YPLXPolygon& outline)
    : CGVPathShape(kind)
{
    m_aOutlines.Insert(outline);
    ImpForceKind();
}

CGVPathShape::CGVPathShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVPathShape(kind)
{
    NbcSetPathPoly(outlines);
    ImpForceKind();
}

// The kind follows the closed flag; normalising keeps a line at two points
// and a closed outline ending on its first point.
CGVPathShape::CGVPathShape(unsigned, GVPPoint* points, int count, const int& closed)
    : CGVPathShape(closed ? 8u : 2u)
{
    YPLXPolygon outline(16, 16);
    // Point indices are 16 bits wide, so points from 65535 on are dropped.
    for (int i = 0; i < count && i < 0xFFFF; ++i)
        outline.Insert(quint16(i), points[i], XPOLY_NORMAL);
    NbcSetPathPoly(YPLXPolyPolygon(outline));
    ImpForceKind();
}

CGVPathShape::~CGVPathShape() = default;

// Creates nothing. The address of this function is the type's identity, which Type and IsOf
// compare.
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

// The one place that decides which kinds are closed. Handle counting, neighbour lookup and the
// bound rectangle all depend on it.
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

// Stores the outlines and brings them into the form the other methods expect: for closed kinds, no
// empty outlines and a last point equal to the first. It sends no repaint or change notice;
// SetPathPoly adds those.
void CGVPathShape::NbcSetPathPoly(const YPLXPolyPolygon& outlines)
{
    m_aOutlines = outlines;
    // Runs before the closing step, because the kind it settles on decides whether the outlines
    // are closed at all.
    ImpForceKind();
    if (IsClosedKind(m_nPathKind)) {
        // Walks backwards, so removing an empty outline does not shift those still to be visited.
        for (int i = int(m_aOutlines.Count()) - 1; i >= 0; --i) {
            YPLXPolygon& poly = m_aOutlines[quint16(i)];
            const quint16 n = poly.GetPointCount();
            if (n == 0) {
                m_aOutlines.Remove(quint16(i));
                continue;
            }
            // The closing point repeats the first with its flag: (0, 0), (10, 0), (10, 10) gains a
            // fourth point at (0, 0). An outline that is already closed is left as it is.
            if (poly[n - 1] != poly[0])
                poly.Insert(n, GVPPoint(poly[0]), poly.GetFlags(0));
        }
    }
    SetRectsDirty(0);
}

// Makes the kind agree with the points, then derives the closed flag, text frame and angle from
// the result. Call it after any change to the outlines or the kind. Running it again on its own
// result changes nothing.
void CGVPathShape::ImpForceKind()
{
    if (m_nPathKind == 23)
        m_nPathKind = 9;
    else if (m_nPathKind == 22)
        m_nPathKind = 8;

    // One control point in any outline makes the whole path curved.
    bool curves = false;
    for (quint16 o = 0, count = m_aOutlines.Count(); o < count && !curves; ++o) {
        const YPLXPolygon& poly = *m_aOutlines.GetObject(o);
        for (quint16 i = 0, n = poly.GetPointCount(); i < n; ++i)
            if (poly.GetFlags(i) == XPOLY_CONTROL) {
                curves = true;
                break;
            }
    }
    // Straight kinds are promoted to their curved partners, open to 10 and closed to 11. Kinds
    // that are already curved or freehand keep their number.
    if (curves) {
        if (IsLineKind(m_nPathKind) || IsPolyLineKind(m_nPathKind))
            m_nPathKind = 10;
        else if (IsPolygonKind(m_nPathKind))
            m_nPathKind = 11;
    } else if (m_nPathKind == 10 || m_nPathKind == 12) {
        // No control point is left, so the kind falls back to a straight one. Kinds 14 and 15 are
        // not touched and survive without control points.
        m_nPathKind = 9;
    } else if (m_nPathKind == 11 || m_nPathKind == 13) {
        m_nPathKind = 8;
    }

    // A line is exactly one outline of two points. Kind 2 with three points becomes 9, and kind 9
    // with two points becomes 2.
    const bool twoPoints = m_aOutlines.Count() == 1 && m_aOutlines.GetObject(0)->GetPointCount() == 2;
    if (IsLineKind(m_nPathKind) && !twoPoints)
        m_nPathKind = 9;
    else if (IsPolyLineKind(m_nPathKind) && twoPoints)
        m_nPathKind = 2;

    m_bClosed = IsClosedKind(m_nPathKind) ? 1 : 0;
    if (IsLineKind(m_nPathKind)) {
        // A line takes its angle and frame from its two points. The early return keeps the reset
        // below from wiping them out.
        ImpForceLineWink();
        return;
    }
    // Any path other than a line gets its bounding box as an unturned text frame, so an earlier
    // rotation or shear is no longer recorded in the geometry. The cached sine, cosine and tangent
    // must be refreshed along with the angles.
    m_rcText = m_aOutlines.GetBoundRect();
    m_aGeo.rotation = 0;
    m_aGeo.shear = 0;
    m_aGeo.RecalcSinCos();
    m_aGeo.RecalcTan();
}

void CGVPathShape::ImpForceLineWink()
{
    // Callers may use this on any path: anything but a single two-point outline of kind 2 is left
    // alone.
    if (m_aOutlines.Count() != 1 || m_aOutlines.GetObject(0)->GetPointCount() != 2 || m_nPathKind != 2)
        return;
    const YPLXPolygon& line = *m_aOutlines.GetObject(0);
    const GVPPoint p0 = line[0];
    const GVPPoint p1 = line[1];
    m_aGeo.rotation = GetAngle(GVPPoint(p1.x - p0.x, p1.y - p0.y));
    m_aGeo.shear = 0;
    m_aGeo.RecalcSinCos();
    m_aGeo.RecalcTan();
    // The points may run right to left or upwards, so the rectangle is put in order next: (300,
    // 50) to (100, 90) becomes 100 to 300 across.
    m_rcText = GVPRect(p0.x, p0.y, p1.x, p1.y);
    m_rcText.Justify();
}

// Sets the flag of an anchor point and, for smooth ones, moves the neighbouring control points to
// fit. Anchors cannot be turned into control points here.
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
    // The first and last points of a closed outline are the same corner and have to carry the same
    // flag.
    if (closed && n > 1 && (point == 0 || point == n - 1)) {
        poly.SetFlags(0, flag);
        poly.SetFlags(quint16(n - 1), flag);
    }
    // A plain corner puts no condition on its control points, so they stay where they are.
    if (flag == XPOLY_NORMAL)
        return;
    // On a closed outline the neighbours wrap past the repeated end point: with 7 points, point 0
    // has neighbours 5 and 1, not 6 and 1.
    int before = point - 1;
    if (point == 0)
        before = closed ? n - 2 : -1;
    int after = point + 1;
    if (point == n - 1)
        after = closed ? 1 : -1;
    // The end of an open outline has a neighbour on one side only, so there is nothing to align.
    if (before < 0 || after < 0 || before >= n || after >= n)
        return;
    const bool c1 = IsControl(poly, before);
    const bool c2 = IsControl(poly, after);
    // Curves on both sides share a tangent. With a curve on one side, its control point is lined
    // up with the straight segment. Between two straight segments the flag alone is set.
    if (c1 && c2)
        poly.CalcTangent(point, quint16(before), quint16(after));
    else if (c1 || c2)
        poly.CalcSmoothJoin(point, quint16(before), quint16(after));
}

// Converts the segment that starts at point i and reports whether anything changed. A type that is
// neither line nor curve toggles the segment.
bool CGVPathShape::ImpConvertSegment(quint16 outline, quint16 i, GVPPathType type, int keepControls)
{
    if (outline >= m_aOutlines.Count())
        return false;
    YPLXPolygon& poly = m_aOutlines[outline];
    const int n = poly.GetPointCount();
    // The last point starts no segment, not even on a closed outline, where it repeats the first.
    if (n == 0 || i >= n - 1)
        return false;
    const bool curve = IsControl(poly, i + 1);
    if ((type == GVP_PATH_CURVE && curve) || (type == GVP_PATH_LINE && !curve))
        return false;
    int end;
    if (curve) {
        // A curve may have one or two control points. Once they are removed, its end point moves
        // down to i + 1.
        const quint16 controls = IsControl(poly, i + 2) ? 2 : 1;
        poly.Remove(quint16(i + 1), controls);
        end = i + 1;
    } else {
        const GVPPoint a = poly[i];
        const GVPPoint b = poly[quint16(i + 1)];
        // The control points go at one and two thirds of the line, so the curve keeps the line's
        // course: from (0, 0) to (90, 30) they are (30, 10) and (60, 20). Integer division rounds
        // uneven lengths towards zero.
        const GVPPoint t((b.x - a.x) / 3, (b.y - a.y) / 3);
        poly.Insert(quint16(i + 1), GVPPoint(a.x + t.x, a.y + t.y), XPOLY_CONTROL);
        poly.Insert(quint16(i + 2), GVPPoint(a.x + 2 * t.x, a.y + 2 * t.y), XPOLY_CONTROL);
        end = i + 3;
    }
    // ConvertAllSegments passes 1 here and realigns the joins itself when an outline is finished,
    // since the neighbours are still changing until then.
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
                // Reached for straight segments, so a request for lines has nothing to do here.
                // Any other type turns them into curves.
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
        // Begins at the second to last point. On a closed outline the last one is covered through
        // point 0, whose flag and alignment ImpSetSmoothFlag shares with it.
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
    // When no segment was converted, no repaint or change notice goes out.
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

// ---- outlines and kind ----

bool ImpIsLine(const YPLXPolyPolygon& outlines)
{
    return outlines.Count() == 1 && outlines.GetObject(0)->GetPointCount() == 2;
}

void CGVPathShape::ImpNotifyChange(const GVPRect& old)
{
    SetChanged();
    SendRepaintBroadcast(0);
    SendUserCall(GVP_USERCALL_RESIZE, old);
}

void CGVPathShape::SetPathPoly(const YPLXPolyPolygon& outlines)
{
    // The old rectangle and the first repaint must come before the outlines change, so that the
    // area the path leaves is redrawn too. The rectangle is fetched only when a user call is there
    // to receive it.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    NbcSetPathPoly(outlines);
    ImpNotifyChange(old);
}

void CGVPathShape::ChangePathPolygon(const YPLXPolyPolygon& outlines)
{
    // Replaces the outlines without a repaint, change mark or user call; those are up to the
    // caller.
    NbcSetPathPoly(outlines);
    ImpForceKind();
}

bool CGVPathShape::Create(unsigned kind, const YPLXPolyPolygon& outlines)
{
    // The kind must be set before the outlines, because NbcSetPathPoly reads it to decide whether
    // to close them.
    m_nPathKind = kind;
    m_bClosed = IsClosedKind(kind) ? 1 : 0;
    NbcSetPathPoly(outlines);
    ImpForceKind();
    return true;
}

void CGVPathShape::Create(const GVPPoint& a, const GVPPoint& b)
{
    m_nPathKind = 2;
    YPLXPolygon line(16, 16);
    line.Insert(0, a, XPOLY_NORMAL);
    line.Insert(1, b, XPOLY_NORMAL);
    // Adds to the list and does not replace it. The frame and angle are set only if this is the
    // sole outline, as in the constructor, where the list starts empty.
    m_aOutlines.Insert(line);
    m_bClosed = 0;
    ImpForceLineWink();
}

// Switches between the open and closed partner of a kind: 9 and 8, 12 and 13, 14 and 15, 10 and
// 11. A line closes to 8.
void CGVPathShape::ImpSetClosed(bool close)
{
    const unsigned k = m_nPathKind;
    if (close) {
        if (IsLineKind(k) || IsPolyLineKind(k))
            m_nPathKind = 8;
        else if (k == 12)
            m_nPathKind = 13;
        else if (k == 14)
            m_nPathKind = 15;
        else if (k == 10)
            m_nPathKind = 11;
        // Closing adds the repeated end point where it is missing, so a two-point line ends up
        // with three points. Opening changes the kind alone and removes no point.
        for (quint16 o = 0; o < m_aOutlines.Count(); ++o) {
            YPLXPolygon& poly = m_aOutlines[o];
            const quint16 n = poly.GetPointCount();
            if (n != 0 && poly[quint16(n - 1)] != poly[0])
                poly.Insert(n, GVPPoint(poly[0]), poly.GetFlags(0));
        }
        m_bClosed = 1;
    } else {
        if (IsPolygonKind(k))
            m_nPathKind = 9;
        else if (k == 13)
            m_nPathKind = 12;
        else if (k == 15)
            m_nPathKind = 14;
        else if (k == 11)
            m_nPathKind = 10;
        m_bClosed = 0;
    }
    // Settles the kind against the points: 13 without control points first opens to 12 and then
    // becomes 9 here, or 2 if a single outline of two points is left.
    ImpForceKind();
}

void CGVPathShape::ConvertToBasicFlags(const quint8* codes, quint8* flags, int count)
{
    int run = 0;
    for (int i = 0; i < count; ++i) {
        switch (codes[i]) {
        case 4:
            // Code 4 comes in threes, two control points and the curve's end: 4, 4, 4 becomes
            // control, control, smooth.
            if (++run <= 2) {
                flags[i] = XPOLY_CONTROL;
            } else {
                flags[i] = XPOLY_SMOOTH;
                run = 0;
            }
            break;
        case 2:
        case 6:
            flags[i] = XPOLY_SMOOTH;
            break;
        // Other codes leave the caller's flag as it was, so the array must be filled beforehand.
        default:
            break;
        }
    }
}

void CGVPathShape::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Path Shape");
}

void CGVPathShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Path Shape");
}

// ---- queries ----

quint32 CGVPathShape::GetPointCount() const
{
    // Counts all stored points, including control points and the repeated end of closed outlines,
    // so it can exceed the number of handles.
    quint32 n = 0;
    for (quint16 o = 0; o < m_aOutlines.Count(); ++o)
        n += m_aOutlines.GetObject(o)->GetPointCount();
    return n;
}

GVPPoint CGVPathShape::GetPoint(quint16 hdl) const
{
    // Takes a handle number, not a point index. A number without a point gives (0, 0), which a
    // real point may also have.
    quint16 o = 0, i = 0;
    if (!FindPolyPnt(hdl, o, i))
        return GVPPoint(0, 0);
    return (*m_aOutlines.GetObject(o))[i];
}

GVPPoint CGVPathShape::GetPointAt(int index) const
{
    // Works on a single outline only and takes the raw point index, control points included.
    if (m_aOutlines.Count() != 1)
        return GVPPoint(0, 0);
    const YPLXPolygon& poly = *m_aOutlines.GetObject(0);
    if (index < 0 || index >= poly.GetPointCount())
        return GVPPoint(0, 0);
    return poly[quint16(index)];
}

void CGVPathShape::GetPoints(QList<GVPPoint>& points) const
{
    // Adds to the caller's list without clearing it, and adds nothing unless there is exactly one
    // outline.
    if (m_aOutlines.Count() != 1)
        return;
    const YPLXPolygon& poly = *m_aOutlines.GetObject(0);
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        points.append(poly[i]);
}

void CGVPathShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    poly = m_aOutlines;
}

void CGVPathShape::TakeContour(YPLXPolyPolygon& contour) const
{
    CGVTextShape::TakeContour(contour);
}

// ---- handles ----

bool CGVPathShape::ImpFindPolyPnt(const YPLXPolyPolygon& outlines, bool closed, quint16 hdl, quint16& outline,
                                  quint16& point, bool controls)
{
    // Counts down over the outlines in order. With two closed squares of 5 stored points each,
    // handle 5 is point 1 of the second outline. When it returns false, the output arguments are
    // unchanged.
    quint32 left = hdl;
    for (quint16 o = 0; o < outlines.Count(); ++o) {
        const YPLXPolygon& poly = *outlines.GetObject(o);
        quint16 n = poly.GetPointCount();
        // The repeated end point of a closed outline gets no handle of its own, or the same corner
        // would have two.
        if (closed && n > 1)
            --n;
        for (quint16 i = 0; i < n; ++i) {
            if (!controls && poly.IsControl(i))
                continue;
            if (left == 0) {
                outline = o;
                point = i;
                return true;
            }
            --left;
        }
    }
    return false;
}

quint16 CGVPathShape::ImpGetHdlCount(const YPLXPolyPolygon& outlines, bool closed)
{
    // Must skip the same points as ImpFindPolyPnt does without controls, or handle numbers would
    // not match their points. Counts in 32 bits and caps the result at the largest 16-bit value.
    quint32 count = 0;
    for (quint16 o = 0; o < outlines.Count(); ++o) {
        const YPLXPolygon& poly = *outlines.GetObject(o);
        quint16 n = poly.GetPointCount();
        if (closed && n > 1)
            --n;
        for (quint16 i = 0; i < n; ++i)
            if (!poly.IsControl(i))
                ++count;
    }
    return quint16(qMin<quint32>(count, 0xFFFF));
}

bool CGVPathShape::FindPolyPnt(quint16 hdl, quint16& outline, quint16& point, bool controls) const
{
    return ImpFindPolyPnt(m_aOutlines, IsClosedKind(m_nPathKind), hdl, outline, point, controls);
}

quint16 CGVPathShape::GetHdlCount() const
{
    return ImpGetHdlCount(m_aOutlines, IsClosedKind(m_nPathKind));
}

GVPHdl* CGVPathShape::GetHdl(quint16 index) const
{
    quint16 o = 0, i = 0;
    if (!FindPolyPnt(index, o, i))
        return nullptr;
    // The caller gets a new handle. Its object is not set here; AddToHdlList sets it on the
    // handles it makes.
    return ImpNewPointHdl((*m_aOutlines.GetObject(o))[i], o, i, index);
}

GVPHdl* CGVPathShape::ImpNewPointHdl(const GVPPoint& at, quint16 outline, quint16 point, quint16 index)
{
    auto* hdl = new GVPHdl(at, GVP_HDL_POLY);
    hdl->SetPolyNum(outline);
    hdl->SetPointNum(point);
    hdl->SetObjHdlNum(index);
    hdl->SetSourceHdlNum(index);
    // The start point of each outline gets a slightly larger handle, which tells it apart from the
    // others.
    hdl->Set1PixMore(point == 0);
    return hdl;
}

void CGVPathShape::AddToHdlList(GVPHdlList& list) const
{
    // One walk over the points in handle order, as FindPolyPnt counts them:
    // asking GetHdl for each number would walk them again per handle.
    const bool closed = IsClosedKind(m_nPathKind);
    // Held in 32 bits so that the limit test works. The numbers handed out end at 65534, in line
    // with the cap in GetHdlCount.
    quint32 index = 0;
    for (quint16 o = 0; o < m_aOutlines.Count() && index < 0xFFFF; ++o) {
        const YPLXPolygon& poly = *m_aOutlines.GetObject(o);
        quint16 n = poly.GetPointCount();
        if (closed && n > 1)
            --n;
        for (quint16 i = 0; i < n && index < 0xFFFF; ++i) {
            if (poly.IsControl(i))
                continue;
            GVPHdl* hdl = ImpNewPointHdl(poly[i], o, i, quint16(index++));
            hdl->SetObj(const_cast<CGVPathShape*>(this));
            list.AddHdl(hdl);
        }
    }
}

namespace {

// The control candidates beside point i: before and after, -1 for none.
void Neighbours(const YPLXPolygon& poly, int i, bool closed, int& before, int& after)
{
    const int n = poly.GetPointCount();
    before = i - 1;
    // On a closed outline the point before the first is the second to last, because the last one
    // repeats the first.
    if (i == 0)
        before = closed && n > 1 ? n - 2 : -1;
    after = i + 1;
    if (i == n - 1)
        after = closed ? 1 : -1;
    // Covers an outline of a single point, where index 1 does not exist.
    if (after >= n)
        after = -1;
}

} // namespace

quint16 CGVPathShape::GetPlusHdlCount(const GVPHdl& hdl) const
{
    const quint16 o = hdl.GetPolyNum();
    if (o >= m_aOutlines.Count())
        return 0;
    const YPLXPolygon& poly = *m_aOutlines.GetObject(o);
    const quint16 i = hdl.GetPointNum();
    // A handle may be older than the present outlines; an index that is out of range or names a
    // control point gives no extra handles.
    if (i >= poly.GetPointCount() || poly.IsControl(i))
        return 0;
    int before = -1, after = -1;
    Neighbours(poly, i, IsClosedKind(m_nPathKind), before, after);
    // Gives 0, 1 or 2. IsControl turns the -1 of a missing neighbour into false.
    return quint16(int(IsControl(poly, before)) + int(IsControl(poly, after)));
}

GVPHdl* CGVPathShape::GetPlusHdl(const GVPHdl& hdl, quint16 index) const
{
    const quint16 o = hdl.GetPolyNum();
    if (o >= m_aOutlines.Count())
        return nullptr;
    const YPLXPolygon& poly = *m_aOutlines.GetObject(o);
    const quint16 i = hdl.GetPointNum();
    if (i >= poly.GetPointCount() || poly.IsControl(i))
        return nullptr;
    int before = -1, after = -1;
    Neighbours(poly, i, IsClosedKind(m_nPathKind), before, after);
    int at = -1;
    // Index 0 is the control point before the anchor, if there is one. Otherwise, and for other
    // indices, the one after it is used, so an anchor with a single control point after it still
    // answers to index 0.
    if (index == 0 && IsControl(poly, before))
        at = before;
    else if (IsControl(poly, after))
        at = after;
    if (at < 0)
        return nullptr;
    auto* plus = new GVPHdlBezWgt(&hdl);
    plus->SetPos(poly[quint16(at)]);
    plus->SetPolyNum(o);
    // The point number is that of the control point itself, while both handle numbers below stay
    // those of the anchor it belongs to.
    plus->SetPointNum(quint16(at));
    plus->SetPlusHdl(true);
    plus->SetSourceHdlNum(hdl.GetObjHdlNum());
    plus->SetObjHdlNum(hdl.GetObjHdlNum());
    return plus;
}

// ---- geometry ----

void CGVPathShape::RecalcSnapRect()
{
    m_rcSnap = m_aOutlines.GetBoundRect();
}

void CGVPathShape::RecalcBoundRect()
{
    m_rcBound = GetSnapRect();
    long add = ImpGetLineWdt();
    // Line ends can stick out further than the line width, but only an open path has them, so
    // closed ones use the line width alone.
    if (!IsClosedKind(m_nPathKind))
        add = qMax(add, ImpGetLineEndAdd());
    if (add != 0)
        m_rcBound.InflateRect(int(add), int(add), int(add), int(add));
    // Comes last, so the shadow is added to the rectangle that already includes the line width.
    ImpAddShadowToBoundRect();
}

void CGVPathShape::TakeUnrotatedSnapRect(GVPRect& rect) const
{
    if (m_aGeo.rotation == 0) {
        rect = GetSnapRect();
        return;
    }
    // Turns a copy of the outlines back to angle zero about the origin and takes its box, which
    // gives the unturned size.
    YPLXPolyPolygon copy(m_aOutlines);
    RotateXPoly(copy, GVPPoint(0, 0), -m_aGeo.sinRotation, m_aGeo.cosRotation);
    rect = copy.GetBoundRect();
    const GVPPoint before(rect.left, rect.top);
    YPLXPolygon one(1, 16);
    one.Insert(0, before, XPOLY_NORMAL);
    // The box's top left corner is then turned forward again, and the box is shifted so that its
    // corner lies where the turned frame has it. Its size is not changed.
    RotateXPoly(one, GVPPoint(0, 0), m_aGeo.sinRotation, m_aGeo.cosRotation);
    const GVPPoint corner = one[0];
    const int dx = corner.x - before.x;
    const int dy = corner.y - before.y;
    rect.left += dx;
    rect.top += dy;
    // An empty edge is a marker value and not a coordinate; shifting it would make the rectangle
    // look filled.
    if (rect.right != GVP_RECT_EMPTY)
        rect.right += dx;
    if (rect.bottom != GVP_RECT_EMPTY)
        rect.bottom += dy;
}

void CGVPathShape::NbcSetSnapRect(const GVPRect& r)
{
    // A copy, because the resize below changes the rectangle while the move still needs the old
    // corner.
    const GVPRect old = GetSnapRect();
    const long ow = long(old.right) - old.left;
    const long oh = long(old.bottom) - old.top;
    const long nw = r.right == GVP_RECT_EMPTY ? 0 : long(r.right) - r.left;
    const long nh = r.bottom == GVP_RECT_EMPTY ? 0 : long(r.bottom) - r.top;
    // A path with no width or height cannot be scaled to one, and a factor of 1 avoids a zero
    // denominator. Going from 0-100 to 50-250 gives 200/100, then a move by 50.
    const YPLFraction xf = ow == 0 ? YPLFraction(1, 1) : YPLFraction(nw, ow);
    const YPLFraction yf = oh == 0 ? YPLFraction(1, 1) : YPLFraction(nh, oh);
    // Setting the rectangle the path already has changes nothing: a resize
    // by one would still widen a flat line's text frame by a unit.
    if (nw != ow || nh != oh)
        NbcResize(GVPPoint(old.left, old.top), xf, yf);
    if (r.left != old.left || r.top != old.top)
        NbcMove(GVPSize(r.left - old.left, r.top - old.top));
}

void CGVPathShape::NbcMove(const GVPSize& size)
{
    // The base class moves the text frame and the outlines follow by the same amount. The other
    // transforms keep the two together in the same way.
    CGVTextShape::NbcMove(size);
    MoveXPoly(m_aOutlines, size);
    SetRectsDirty(0);
}

void CGVPathShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVTextShape::NbcResize(ref, xFact, yFact);
    ResizeXPoly(m_aOutlines, ref, xFact, yFact);
    // A line's frame follows its two points again: scaled apart, the frame
    // of a slanted line would be sheared, and the record would not match
    // what reading it back makes of the points.
    ImpForceLineWink();
    SetRectsDirty(0);
}

void CGVPathShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    // ImpForceKind is not called after turning, because it would set the angle of any path but a
    // line back to zero.
    CGVTextShape::NbcRotate(ref, angle, sn, cs);
    RotateXPoly(m_aOutlines, ref, sn, cs);
    SetRectsDirty(0);
}

void CGVPathShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    CGVTextShape::NbcShear(ref, angle, tn, vertical);
    ShearXPoly(m_aOutlines, ref, tn, vertical);
    SetRectsDirty(0);
}

void CGVPathShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVTextShape::NbcMirror(p1, p2);
    MirrorXPoly(m_aOutlines, p1, p2);
    // Mirroring changes a line's direction, so its angle and frame are derived again from the
    // mirrored points.
    ImpForceKind();
    SetRectsDirty(0);
}

void CGVPathShape::DoMap(const QTransform& t)
{
    for (quint16 o = 0; o < m_aOutlines.Count(); ++o)
        m_aOutlines[o].map(t);
    SetRectsDirty(0);
}

// ---- undo snapshot, assignment, record ----

GVPObjGeoData* CGVPathShape::NewGeoData() const
{
    return new CGVPathShapeGeoData;
}

void CGVPathShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVTextShape::SaveGeoData(geo);
    // The cast requires a snapshot made by NewGeoData of this class.
    auto& g = static_cast<CGVPathShapeGeoData&>(geo);
    g.m_aOutlines = m_aOutlines;
    g.m_nPathKind = qint32(m_nPathKind);
}

void CGVPathShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVTextShape::RestGeoData(geo);
    const auto& g = static_cast<const CGVPathShapeGeoData&>(geo);
    m_aOutlines = g.m_aOutlines;
    m_nPathKind = quint32(g.m_nPathKind);
    // Needs both the outlines and the kind restored, and replaces the frame and angle from the
    // base class with those derived from the points.
    ImpForceKind();
}

CGVDrawShape& CGVPathShape::operator=(const CGVDrawShape& src)
{
    CGVTextShape::operator=(src);
    // The type check guards the cast: another kind of shape passes on its base data and leaves the
    // outlines here as they are.
    if (src.IsA(&CGVPathShape::CreateType))
        m_aOutlines = static_cast<const CGVPathShape&>(src).m_aOutlines;
    return *this;
}

void CGVPathShape::WriteData(QDataStream& s)
{
    CGVTextShape::WriteData(s);
    // The outlines follow the base data with their count first; ReadData depends on this order.
    s << m_aOutlines;
}

void CGVPathShape::ReadData(QDataStream& s)
{
    CGVTextShape::ReadData(s);
    // Emptied before reading, so a failed read cannot leave old outlines behind.
    m_aOutlines = YPLXPolyPolygon(16, 16);
    if (s.status() == QDataStream::Ok) {
        // The count is unsigned, as the outline list writes it. Each outline
        // takes at least its 16-bit point count: a count the bytes left
        // cannot hold is a damaged record.
        quint16 count = 0;
        s >> count;
        const QIODevice* dev = s.device();
        // A count of 500 needs at least 1000 more bytes. Sequential devices cannot tell how much
        // is still to come, so there the loop relies on the stream status.
        const bool fits = !dev || dev->isSequential() || qint64(count) * 2 <= dev->bytesAvailable();
        if (s.status() == QDataStream::Ok && !fits)
            s.setStatus(QDataStream::ReadCorruptData);
        for (quint32 o = 0; o < count && s.status() == QDataStream::Ok; ++o) {
            YPLXPolygon poly(16, 16);
            s >> poly;
            // An outline that breaks off is dropped, while those read completely before it are
            // kept.
            if (s.status() == QDataStream::Ok)
                m_aOutlines.Insert(poly);
        }
    }
    // Also runs after a failed read, so that kind, closed flag and frame fit whatever was read.
    ImpForceKind();
    SetRectsDirty(0);
}

void CGVPathShape::TakeObjInfo(quint8 (&info)[3]) const
{
    // Sets or clears a single bit and keeps the rest of the byte: byte 1, bit 4, false clears 0x10
    // there.
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    // Text stands in the way of a conversion unless the shape has a model and a paragraph object
    // and is neither a text frame nor Fontwork.
    const bool textConv = !HasEditText() || (m_pModel && m_pParaObj && !IsTextFrame() && !IsFontwork());
    const bool curved = m_nPathKind == 10 || m_nPathKind == 11 || m_nPathKind == 14 || m_nPathKind == 15;
    put(1, 4, false);
    put(1, 6, false);
    // This bit and the next exclude each other: a straight path sets the first, a curved one the
    // second.
    put(1, 7, textConv && !curved);
    put(2, 0, textConv && curved);
    put(2, 1, !IsFontwork() && ((textConv && curved) || LineGeometryUsageIsNecessary()));
}

void CGVPathShape::DoInit()
{
    SetBkColor(GVPColor(0x9DC4E6));
    SetBrushType(1);
    SetLineColor(GVPColor(0x2F75B5));
    SetLineWidth(2);
}
