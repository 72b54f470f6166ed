#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIProgressRingShapeGeoData : public CGVRectShapeGeoData
{
};

// Circular progress ring.
class CHMIProgressRingShape : public CGVHmiWidget<CGVRectShape, CHMIProgressRingShape, CHMIProgressRingShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 127;
    static constexpr const char* kBaseName = "progressring";

    CHMIProgressRingShape();
    ~CHMIProgressRingShape() override;
};
