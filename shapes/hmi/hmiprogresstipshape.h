#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIProgressTipShapeGeoData : public CGVRectShapeGeoData
{
};

// Progress bar with a value tip box.
class CHMIProgressTipShape : public CGVHmiWidget<CGVRectShape, CHMIProgressTipShape, CHMIProgressTipShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 130;
    static constexpr const char* kBaseName = "progesstip";

    CHMIProgressTipShape();
    ~CHMIProgressTipShape() override;
};
