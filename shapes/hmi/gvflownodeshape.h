#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVFlowNodeShapeGeoData : public CGVRectShapeGeoData
{
};

// Flow-chart node: a rounded box with the shape's text in the middle.
class CGVFlowNodeShape : public CGVHmiWidget<CGVRectShape, CGVFlowNodeShape, CGVFlowNodeShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 160;
    static constexpr const char* kBaseName = "flownode";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Caption;

    CGVFlowNodeShape();
    ~CGVFlowNodeShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    void DoDraw(FXPainter& painter) const override;
};
