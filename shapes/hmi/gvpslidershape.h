#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVPSliderShapeGeoData : public CGVRectShapeGeoData
{
};

// Slider an operator sets a value with by dragging.
class CGVPSliderShape : public CGVHmiWidget<CGVRectShape, CGVPSliderShape, CGVPSliderShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 185;
    static constexpr const char* kBaseName = "simpplegauge";

    CGVPSliderShape();
    ~CGVPSliderShape() override;
};
