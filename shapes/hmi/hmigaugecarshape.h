#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeCarShapeGeoData : public CGVRectShapeGeoData
{
};

// Car speedometer gauge.
class CHMIGaugeCarShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeCarShape, CHMIGaugeCarShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 132;
    static constexpr const char* kBaseName = "cargauge";

    CHMIGaugeCarShape();
    ~CHMIGaugeCarShape() override;
};
