#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVSplineShapeGeoData : public CGVPathShapeGeoData
{
};

// Smoothed polyline.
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
};
