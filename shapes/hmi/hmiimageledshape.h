#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIImageLedShapeGeoData : public CGVRectShapeGeoData
{
};

// Lamp drawn from two picture files by value.
class CHMIImageLedShape : public CGVHmiWidget<CGVRectShape, CHMIImageLedShape, CHMIImageLedShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 122;
    static constexpr const char* kBaseName = "imageled";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;

    CHMIImageLedShape();
    ~CHMIImageLedShape() override;
};
