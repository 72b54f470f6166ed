/*
 * Turns point lists into cutter and bezier polygons and back, so that a test can state its input
 * and expected result as plain coordinates and a mismatch is printed point by point.
 */
#ifndef CUTTERPOLYTESTUTIL_H
#define CUTTERPOLYTESTUTIL_H

// Helpers of the cutter polygon tests: cutter polygons from point lists.

#include "kernel/geometry/gvpsmallwatcher.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QPointF>
#include <QVector>
#include <QtTest/QtTest>

using CutPoints = QVector<QPointF>;

// A cutter polygon holding exactly these points (cutter coordinates).
inline GVPSmallWatcher cutterPoly(const CutPoints& pts, bool closed = true)
{
    GVPSmallWatcher poly(4, 4);
    for (int i = 0; i < pts.size(); ++i)
        poly[quint16(i)] = Vector3D(pts[i].x(), pts[i].y(), 0.0);
    poly.SetClosed(closed);
    return poly;
}

// Only x and y come back; z is left out, so equal lists say nothing about z.
inline CutPoints cutterPoints(const GVPSmallWatcher& poly)
{
    CutPoints pts;
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        pts << QPointF(poly[i].x, poly[i].y);
    return pts;
}

inline YPLXPolygon bezierPoly(const QVector<QPoint>& pts)
{
    YPLXPolygon poly(quint16(pts.size()), 4);
    for (int i = 0; i < pts.size(); ++i)
        poly[quint16(i)] = GVPPoint(pts[i].x(), pts[i].y());
    return poly;
}

namespace QTest {
// QtTest releases this text with delete[], so it has to be a qstrdup copy and not the byte array's
// own data.
template <> inline char* toString(const CutPoints& pts)
{
    QByteArray text = "(";
    for (const QPointF& p : pts)
        text += " (" + QByteArray::number(p.x()) + "," + QByteArray::number(p.y()) + ")";
    return qstrdup(text + " )");
}
} // namespace QTest

#endif
