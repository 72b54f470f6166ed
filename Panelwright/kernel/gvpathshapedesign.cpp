// Designer members of the path shape: the finish of a bezier path's
// creation and the segment points the handle painter draws.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplxpolygon.h"

void CGVPathShape::ImpDesignerFinishBezier(YPLXPolygon& poly)
{
    ImpDropDoubledEnd(poly);
    const int count = poly.GetPointCount();
    const int m = count - 1;
    if (m < 1)
        return;
    // Room for the appended point; a full outline stays as it is.
    if (count >= 0xFFFF - 1)
        return;
    if (m % 3 == 1) {
        const GVPPoint a = poly[quint16(m - 1)];
        const GVPPoint b = poly[quint16(m)];
        if (CGVDrawHelper::Distance(a, b) <= 10.0)
            return;
        const qint64 dx = qint64(b.x) - a.x;
        const qint64 dy = qint64(b.y) - a.y;
        poly[quint16(m)] = GVPPoint(int(a.x + dx / 4), int(a.y + dy / 4));
        poly.SetFlags(quint16(m), XPOLY_CONTROL);
        poly.Insert(quint16(m + 1), GVPPoint(int(a.x + 3 * dx / 4), int(a.y + 3 * dy / 4)), XPOLY_CONTROL);
        poly.Insert(quint16(m + 2), b, XPOLY_NORMAL);
    } else if (m % 3 == 2) {
        const GVPPoint a = poly[quint16(m - 2)];
        const GVPPoint q = poly[quint16(m - 1)];
        const GVPPoint b = poly[quint16(m)];
        poly[quint16(m - 1)] = GVPPoint(int(a.x + 2 * (qint64(q.x) - a.x) / 3), int(a.y + 2 * (qint64(q.y) - a.y) / 3));
        poly[quint16(m)] = GVPPoint(int(q.x + 2 * (qint64(b.x) - q.x) / 3), int(q.y + 2 * (qint64(b.y) - q.y) / 3));
        poly.SetFlags(quint16(m - 1), XPOLY_CONTROL);
        poly.SetFlags(quint16(m), XPOLY_CONTROL);
        poly.Insert(quint16(m + 1), b, XPOLY_NORMAL);
    }
}

void CGVPathShape::GetSegmentPoints(QList<GVPPoint>& points, quint16 outline, quint16 point) const
{
    points.clear();
    if (outline >= m_aOutlines.Count())
        return;
    const YPLXPolygon& poly = *m_aOutlines.GetObject(outline);
    const int c = poly.GetPointCount();
    int from = point;
    if (from >= c)
        return;
    if (from == c - 1) {
        // A closed outline repeats its first point last: its first segment follows.
        if (!IsClosedKind(m_nPathKind))
            return;
        from = 0;
    }
    const int span = from + 1 < c && poly.IsControl(quint16(from + 1)) ? 4 : 2;
    for (int i = from; i < from + span && i < c; ++i) {
        const GVPPoint& p = poly[quint16(i)];
        if (p.x != 0 || p.y != 0)
            points.append(p);
    }
}
