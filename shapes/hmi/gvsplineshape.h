#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

class CGVSplineShapeGeoData : public CGVPathShapeGeoData
{
};

// A smooth curve through the points of an open polyline: cubic bezier
// segments with continuous first and second derivatives at every knot.
class CGVSplineShape : public CGVHmiWidget<CGVPathShape, CGVSplineShape, CGVSplineShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 141;
    static constexpr const char* kBaseName = "spline";
    static constexpr unsigned kPathKind = 141;

    explicit CGVSplineShape(unsigned kind = kPathKind);
    CGVSplineShape(unsigned kind, const YPLXPolyPolygon& outlines);
    CGVSplineShape(unsigned kind, const YPLXPolygon& outline);
    CGVSplineShape(const GVPPoint& a, const GVPPoint& b);
    CGVSplineShape(unsigned kind, GVPPoint* points, int count, const int& closed);
    ~CGVSplineShape() override;

    // The control points of the segments through the knots: first[i] and
    // second[i] belong to the segment from knot i to knot i + 1. Appends
    // knots.size() - 1 entries to each; needs at least two knots.
    static void calculateControlPoints(const QVector<QPointF>& knots, QVector<QPointF>* first,
                                       QVector<QPointF>* second);
    // Solves the tridiagonal system of one coordinate (diagonal 2, 4 ... 4,
    // 3.5; ones beside it) for n >= 1 right-hand sides; the caller frees x.
    static void calculateFirstControlPoints(double*& x, const double* rhs, int n);

    void DoDraw(FXPainter& painter) const override;
};
