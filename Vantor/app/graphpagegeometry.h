#pragma once

#include <QtCore/QList>

class CPoint;
class GVPPoint;
class GVPRect;

// Where a move path puts its linked shape.

// The segment of the polyline on which the distance from its first point
// falls, and how far into that segment. Beyond the end, or with fewer than
// two points, the last point and a remainder of 0.
void GVGetLabelPoint2(const QList<GVPPoint> &points, GVPPoint &start, GVPPoint &end, double &rest,
                      double distance);
// The point at fraction x length along the polyline.
void GVCountCenter2(const QList<GVPPoint> &points, double fraction, GVPPoint &point, double length);
// A width x height rectangle centred on the centre, each side truncated.
void GVCountPosition2(const CPoint &centre, GVPRect &rect, int width, int height);
