#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeDialShapeGeoData : public CGVRectShapeGeoData
{
};

// Dial gauge an operator sets by dragging.
class CHMIGaugeDialShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeDialShape, CHMIGaugeDialShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 136;
    static constexpr const char* kBaseName = "dialgauge";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::GaugeSnap;

    CHMIGaugeDialShape();
    ~CHMIGaugeDialShape() override;
};
