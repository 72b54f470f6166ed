#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMINavButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Navigation button bar.
class CHMINavButtonShape : public CGVHmiWidget<CGVRectShape, CHMINavButtonShape, CHMINavButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 178;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMINavButtonShape();
    ~CHMINavButtonShape() override;
};
