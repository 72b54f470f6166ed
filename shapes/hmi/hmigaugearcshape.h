#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeArcShapeGeoData : public CGVRectShapeGeoData
{
};

// Arc gauge.
class CHMIGaugeArcShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeArcShape, CHMIGaugeArcShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 135;
    static constexpr const char* kBaseName = "arcgauge";

    CHMIGaugeArcShape();
    ~CHMIGaugeArcShape() override;
};
