#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMICustomRingShapeGeoData : public CGVRectShapeGeoData
{
};

// Two concentric rings from labelled values.
class CHMICustomRingShape : public CGVHmiWidget<CGVRectShape, CHMICustomRingShape, CHMICustomRingShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 138;
    static constexpr const char* kBaseName = "customring";

    CHMICustomRingShape();
    ~CHMICustomRingShape() override;
};
