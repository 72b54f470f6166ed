#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMILCDShapeGeoData : public CGVRectShapeGeoData
{
};

// Seven-segment number display.
class CHMILCDShape : public CGVHmiWidget<CGVRectShape, CHMILCDShape, CHMILCDShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 180;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMILCDShape();
    ~CHMILCDShape() override;
};
