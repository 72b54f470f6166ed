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

    // Orientation 0 (fill from the bottom) unless property 1732 says 1 (from the left).
    void DoAddCustProp() override;
    void DoDraw(FXPainter& painter) const override;
};
