#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVWaterLineShapeGeoData : public CGVPathShapeGeoData
{
};

// Pipe along a polyline with a flowing animation.
class CGVWaterLineShape : public CGVHmiWidget<CGVPathShape, CGVWaterLineShape, CGVWaterLineShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 124;
    static constexpr const char* kBaseName = "waterline";
    static constexpr unsigned kPathKind = 124;

    explicit CGVWaterLineShape(unsigned kind = kPathKind);
    CGVWaterLineShape(unsigned kind, const YPLXPolyPolygon& outlines);
    CGVWaterLineShape(unsigned kind, const YPLXPolygon& outline);
    CGVWaterLineShape(const GVPPoint& a, const GVPPoint& b);
    CGVWaterLineShape(unsigned kind, GVPPoint* points, int count, const int& closed);
    ~CGVWaterLineShape() override;
};
