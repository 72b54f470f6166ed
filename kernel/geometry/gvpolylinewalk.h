#pragma once

template <typename T> class QList;
class GVPPoint;

// Walking a polyline by distance, in page logic units: where a label sits on
// a connector or a text, where the move path puts its linked shape.

// The segment a-b on which the distance `target` from the first point falls,
// and `rest`, how far into it. Past the total length it answers false with
// the last segment in a and b and leaves `rest` alone; with fewer than two
// points there is no segment and nothing is written.
bool GVWalkPolyline(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& rest, double target);

// The point `rest` along a-b from a. x is rounded half away from zero and y
// follows from the rounded x through the slope in whole numbers, so on a
// steep segment the point moves in steps; on a vertical one y is rounded.
GVPPoint GVPointAlongSegment(const GVPPoint& a, const GVPPoint& b, double rest);

// The length of the first `segments` segments, of at most those the list has.
double GVPolylineLength(const QList<GVPPoint>& points, int segments);
