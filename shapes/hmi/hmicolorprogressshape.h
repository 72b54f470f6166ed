#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIColorProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Colour band progress bar.
class CHMIColorProgressShape : public CGVHmiWidget<CGVRectShape, CHMIColorProgressShape, CHMIColorProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 177;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIColorProgressShape();
    ~CHMIColorProgressShape() override;
};
