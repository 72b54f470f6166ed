#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIGaugeMiniShapeGeoData : public CGVRectShapeGeoData
{
};

// Small round gauge an operator sets by dragging.
class CHMIGaugeMiniShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeMiniShape, CHMIGaugeMiniShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 131;
    static constexpr const char* kBaseName = "minigauge";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::GaugeBound;

    CHMIGaugeMiniShape();
    ~CHMIGaugeMiniShape() override;
};
