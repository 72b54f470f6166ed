#ifndef DXFPEERPOINTS_H
#define DXFPEERPOINTS_H

// Judging converted outlines by ezdxf's flattening of the same curve
// (page_points.py): page points as [x, y] pairs of doubles.

#include "kernel/geometry/gvprect.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRectF>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>

inline double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Every point lies within the tolerance of the peer's polyline, and the two
// span the same box: the same part of the curve, not a piece of it.
inline bool FollowsPeerOutline(const QVector<GVPPoint>& points, const QJsonArray& peer, double tolerance)
{
    if (points.size() < 2 || peer.size() < 2)
        return false;
    QVector<QPointF> theirs;
    for (const QJsonValue& v : peer)
        theirs.append(QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()));
    double minX = theirs[0].x(), maxX = minX, minY = theirs[0].y(), maxY = minY;
    for (const QPointF& p : theirs) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    int ourMinX = points[0].x, ourMaxX = ourMinX, ourMinY = points[0].y, ourMaxY = ourMinY;
    for (const GVPPoint& p : points) {
        ourMinX = std::min(ourMinX, p.x);
        ourMaxX = std::max(ourMaxX, p.x);
        ourMinY = std::min(ourMinY, p.y);
        ourMaxY = std::max(ourMaxY, p.y);
        double nearest = HUGE_VAL;
        for (int i = 0; i + 1 < theirs.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(p.x, p.y, theirs[i].x(), theirs[i].y(),
                                                          theirs[i + 1].x(), theirs[i + 1].y()));
        if (nearest > tolerance)
            return false;
    }
    return std::fabs(ourMinX - minX) <= tolerance && std::fabs(ourMaxX - maxX) <= tolerance
           && std::fabs(ourMinY - minY) <= tolerance && std::fabs(ourMaxY - maxY) <= tolerance;
}

#endif // DXFPEERPOINTS_H
