#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtGlobal>

class GVBasePainter;
class YPLPolygon;
class YPLXPolygon;

// Largest number of points a flattened bezier polygon holds.
constexpr quint16 XPOLY_MAXFLAT = 65520;

// Flattens a bezier polygon. The painter is only tested for being given: with
// one, or with a rough step, each curve gets pieces by its extent.
YPLPolygon XToSimple(const YPLXPolygon& rXPoly, const GVBasePainter* pPainter = nullptr,
                     quint16 nRough = 0);
qint64 XToBezierStepCount(const YPLXPolygon& rXPoly, quint16 nIndex,
                          const GVBasePainter* pPainter, quint16 nRough);
void XToBezier(const YPLXPolygon& rXPoly, quint16 nIndex, YPLPolygon& rPoly,
               quint16 nPolyIndex, qint64 nPieces);

// Bounding rectangle of the outline; curves are subdivided only where they
// may leave the rectangle of the ordinary points.
GVPRect XCalcPoly(const YPLXPolygon& rXPoly, const GVBasePainter* pPainter = nullptr);
void XOutIterateBezier(const YPLXPolygon& rBez, GVPRect& rRect, quint16 nDepth);
void SplitBezier(const YPLXPolygon& rBez, YPLXPolygon& rSplit, int bFirstHalf);
int IsBezierStraight(const YPLXPolygon& rBez);

// A flagged polygon flattened to within one unit.
YPLPolygon ImplSubdivideBezier2(const YPLPolygon& rPoly);
