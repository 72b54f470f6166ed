#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeClockShapeGeoData : public CGVRectShapeGeoData
{
};

// Analogue clock.
class CHMIGaugeClockShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeClockShape, CHMIGaugeClockShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 174;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIGaugeClockShape();
    ~CHMIGaugeClockShape() override;
};
