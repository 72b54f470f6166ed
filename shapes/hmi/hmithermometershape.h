#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIThermometerShapeGeoData : public CGVRectShapeGeoData
{
};

// Thermometer with scale and bulb.
class CHMIThermometerShape : public CGVHmiWidget<CGVRectShape, CHMIThermometerShape, CHMIThermometerShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 129;
    static constexpr const char* kBaseName = "thermometer";

    CHMIThermometerShape();
    ~CHMIThermometerShape() override;
};
