#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVWaterLineShapeGeoData : public CGVPathShapeGeoData
{
};

// Pipe along a polyline whose dashes move while its value is positive.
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
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    // Stores the value unclamped; a positive whole part starts the flow, a
    // zero whole part stops it, a negative one leaves it as it is.
    void SetCurrentValue(const double& value) override;
    void OnTimer(int id) override;
    // One step of the dashes along the pipe.
    void DoAnimate() override;
    void DoDraw(FXPainter& painter) const override;

    // Dash offset of the moving dashes; never stored.
    double m_dFlowPhase = 0.0;
};
