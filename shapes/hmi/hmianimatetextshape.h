#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIAnimateTextShapeGeoData : public CGVRectShapeGeoData
{
};

// Animated text: one line of a list, chosen by value.
class CHMIAnimateTextShape : public CGVHmiWidget<CGVRectShape, CHMIAnimateTextShape, CHMIAnimateTextShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 183;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIAnimateTextShape();
    ~CHMIAnimateTextShape() override;
};
