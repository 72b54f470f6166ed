#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMILightButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Round light button or lamp.
class CHMILightButtonShape : public CGVHmiWidget<CGVRectShape, CHMILightButtonShape, CHMILightButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 140;
    static constexpr const char* kBaseName = "lightbutton";

    CHMILightButtonShape();
    ~CHMILightButtonShape() override;
};
