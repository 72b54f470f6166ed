#pragma once

// Hit tests of points and small rectangles against shape outlines, in the
// page's integer logical units. Closed outlines follow the even-odd rule over
// all their polygons; crossings are half-open and their products exact.

#include "kernel/geometry/gvdrawhelper.h"

class GVBasePainter;
class GVPPoint;
class GVPRect;
class YPLPolygon;
class YPLPolyPolygon;
class YPLXPolygon;
class YPLXPolyPolygon;

// The running record of one rectangle-against-outline test: the geometry
// foundation's, so that every caller decides hits with the same code.
using ImpPolyHitCalc = CGVPolyHitCalc;

// Feeds one polygon into the record; the counters run on across calls.
void CheckPolyHit(const YPLPolygon& poly, ImpPolyHitCalc& calc);

// Whether the rectangle (normalised) touches or lies inside the closed area.
bool IsRectTouchesPoly(const YPLPolygon& poly, const GVPRect& rect);
bool IsRectTouchesPoly(const YPLPolyPolygon& poly, const GVPRect& rect);
bool IsRectTouchesPoly(const YPLXPolygon& poly, const GVPRect& rect, GVBasePainter* painter);
bool IsRectTouchesPoly(const YPLXPolyPolygon& poly, const GVPRect& rect, GVBasePainter* painter);

// Whether the rectangle (normalised) touches the open outline; an open
// polyline has no segment from its last point back to its first.
bool IsRectTouchesLine(const GVPPoint& a, const GVPPoint& b, const GVPRect& rect);
bool IsRectTouchesLine(const YPLPolygon& poly, const GVPRect& rect);
bool IsRectTouchesLine(const YPLPolyPolygon& poly, const GVPRect& rect);
bool IsRectTouchesLine(const YPLXPolygon& poly, const GVPRect& rect, GVBasePainter* painter);
bool IsRectTouchesLine(const YPLXPolyPolygon& poly, const GVPRect& rect, GVBasePainter* painter);

// 0 outside, 1 inside, 2 on the outline; 0 for fewer than 2 points.
int CheckPointTouchesPoly(const YPLPolygon& poly, const GVPPoint& pt);

// Inside or on the outline; over several polygons by the even-odd rule,
// and always true on any polygon's outline.
bool IsPointInsidePoly(const YPLPolygon& poly, const GVPPoint& pt);
bool IsPointInsidePoly(const YPLPolyPolygon& poly, const GVPPoint& pt);
bool IsPointInsidePoly(const YPLXPolygon& poly, const GVPPoint& pt, GVBasePainter* painter);
bool IsPointInsidePoly(const YPLXPolyPolygon& poly, const GVPPoint& pt, GVBasePainter* painter);
