#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeSimpleShapeGeoData : public CGVRectShapeGeoData
{
};

// Simple round gauge.
class CHMIGaugeSimpleShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeSimpleShape, CHMIGaugeSimpleShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 134;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIGaugeSimpleShape();
    ~CHMIGaugeSimpleShape() override;
};
