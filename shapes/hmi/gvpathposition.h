#pragma once

#include <QtCore/QList>

class GVPPoint;
class GVPRect;

// Measuring polylines and finding points on them, in page logic units.

// The length of the polyline from points[0] to points[k]; 0 for null or k <= 0.
double GVXCalcLineLength(const GVPPoint* points, int k);

// The segment a-b on which the distance `target` from the first point falls,
// and `remainder`, how far into it. True when found. Past the total length
// it answers false with the last segment in a and b and leaves `remainder`
// alone; with fewer than two points there is no segment and nothing is
// written.
bool GVGetLabelPoint(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& remainder, double target);

// The point at distance value x scale along the polyline. Its y follows from
// the rounded x through the segment's slope, so a steep segment moves in
// steps. Past the end the last point. False, and nothing written, for fewer
// than two points.
bool GVCountCenter(const QList<GVPPoint>& points, double value, GVPPoint& result, double scale);

// The width x height rectangle centred on a point, each side truncated.
void GVCountPosition(const GVPPoint& centre, GVPRect& rect, int width, int height);
