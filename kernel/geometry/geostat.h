#ifndef GEOSTAT_H
#define GEOSTAT_H

// Rotation and shear state of a shape and the integer transformations with
// which shapes move, resize, rotate, shear, mirror and bend their outlines.
// Shape angles are hundredths of a degree, y axis down, counter-clockwise
// on screen; every computed coordinate is rounded half away from zero.

#include "kernel/geometry/gvprect.h"

#include <QtCore/qglobal.h>

class YPLFraction;
class YPLPolygon;
class YPLPolyPolygon;
class YPLXPolygon;
class YPLXPolyPolygon;

struct GeoStat
{
    qint64 rotation = 0;
    qint64 shear = 0;
    double tanShear = 0.0;
    double sinRotation = 0.0;
    double cosRotation = 1.0;

    void RecalcSinCos();
    void RecalcTan();
};

// One point as the outlines below move it; the drag feedback uses them too.
void ResizePoint(GVPPoint& rPnt, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact);
void RotatePoint(GVPPoint& rPnt, const GVPPoint& rRef, double sn, double cs);
void ShearPoint(GVPPoint& rPnt, const GVPPoint& rRef, double tn, int bVShear);

void MoveXPoly(YPLXPolygon& rPoly, const GVPSize& rSize);
void MoveXPoly(YPLXPolyPolygon& rPoly, const GVPSize& rSize);

// A factor with denominator 0 counts as its numerator over 1.
void ResizePoly(YPLPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact);
void ResizePoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact);
void ResizeXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact);
void ResizeXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact);
void ResizeRect(GVPRect& rRect, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact,
                int bNoJustify = 0);

void RotatePoly(YPLPolygon& rPoly, const GVPPoint& rRef, double sn, double cs);
void RotatePoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, double sn, double cs);
void RotateXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, double sn, double cs);
void RotateXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, double sn, double cs);

// tn is the tangent of the shear angle; points on the reference line stay.
void ShearPoly(YPLPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear);
void ShearPoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear);
void ShearXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear);
void ShearXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear);

void MirrorPoint(GVPPoint& rPnt, const GVPPoint& rRef1, const GVPPoint& rRef2);
void MirrorPoly(YPLPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2);
void MirrorPoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2);
void MirrorXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2);
void MirrorXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2);
void MirrorRect(GVPRect& rRect, const GVPPoint& rRef1, const GVPPoint& rRef2, int bNoJustify = 0);

// Bending about the centre rCenter with the radii rRad; the result is the
// bend angle in radians, its sine and cosine go to rSin and rCos.
double CrookRotateXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                         const GVPPoint& rRad, double& rSin, double& rCos, int bVert);
double CrookSlantXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                        const GVPPoint& rRad, double& rSin, double& rCos, int bVert);
double CrookStretchXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                          const GVPPoint& rRad, double& rSin, double& rCos, int bVert,
                          const GVPRect& rRefRect);
void CrookRotatePoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert);
void CrookRotatePoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert);
void CrookSlantPoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert);
void CrookSlantPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert);
void CrookStretchPoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert,
                      const GVPRect& rRefRect);
void CrookStretchPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert,
                      const GVPRect& rRefRect);

// Angles, lengths and snapping
qint64 GetAngle(const GVPPoint& rPnt);
qint64 NormAngle180(qint64 a);
qint64 NormAngle360(qint64 a);
quint16 GetAngleSector(qint64 a);
qint64 GetLen(const GVPPoint& rPnt);
void OrthoDistance8(const GVPPoint& rPt0, GVPPoint& rPt, int bBigOrtho);
void OrthoDistance4(const GVPPoint& rPt0, GVPPoint& rPt, int bBigOrtho);

// Rectangle with rotation and shear to its four-corner outline (closed, five
// points) and back.
YPLPolygon Rect2Poly(const GVPRect& rRect, const GeoStat& rGeo);
void Poly2Rect(const YPLPolygon& rPol, GVPRect& rRect, GeoStat& rGeo);

// (a * b) / c rounded half away from zero, without overflow of the product;
// 2147483647 for c = 0 and 0 for a quotient beyond the 32-bit range.
qint64 BigMulDiv(long nMul1, long nMul2, long nDiv);
// Keeps at most nDigits significant bits in numerator and denominator.
void Kuerzen(YPLFraction& rF, unsigned nDigits);

#endif // GEOSTAT_H
