#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVWaterHighShapeGeoData : public CGVPathShapeGeoData
{
};

// Path-shaped vessel filled to a level by value.
class CGVWaterHighShape : public CGVHmiWidget<CGVPathShape, CGVWaterHighShape, CGVWaterHighShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 125;
    static constexpr const char* kBaseName = "waterhigh";
    static constexpr unsigned kPathKind = 8;

    explicit CGVWaterHighShape(unsigned kind = kPathKind);
    CGVWaterHighShape(unsigned kind, const YPLXPolyPolygon& outlines);
    CGVWaterHighShape(unsigned kind, const YPLXPolygon& outline);
    CGVWaterHighShape(const GVPPoint& a, const GVPPoint& b);
    CGVWaterHighShape(unsigned kind, GVPPoint* points, int count, const int& closed);
    ~CGVWaterHighShape() override;
};
