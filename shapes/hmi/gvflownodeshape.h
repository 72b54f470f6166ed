#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVFlowNodeShapeGeoData : public CGVRectShapeGeoData
{
};

// Flow-chart node.
class CGVFlowNodeShape : public CGVHmiWidget<CGVRectShape, CGVFlowNodeShape, CGVFlowNodeShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 160;
    static constexpr const char* kBaseName = "flownode";

    CGVFlowNodeShape();
    ~CGVFlowNodeShape() override;
};
