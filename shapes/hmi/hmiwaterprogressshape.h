#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIWaterProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Water-wave progress.
class CHMIWaterProgressShape : public CGVHmiWidget<CGVRectShape, CHMIWaterProgressShape, CHMIWaterProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 176;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIWaterProgressShape();
    ~CHMIWaterProgressShape() override;
};
