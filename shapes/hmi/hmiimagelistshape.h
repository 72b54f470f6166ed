#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIImageListShapeGeoData : public CGVRectShapeGeoData
{
};

// One picture of a list, chosen by value.
class CHMIImageListShape : public CGVHmiWidget<CGVRectShape, CHMIImageListShape, CHMIImageListShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 179;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIImageListShape();
    ~CHMIImageListShape() override;
};
