#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIFrameShapeGeoData : public CGVRectShapeGeoData
{
};

// Titled frame.
class CHMIFrameShape : public CGVHmiWidget<CGVRectShape, CHMIFrameShape, CHMIFrameShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 139;
    static constexpr const char* kBaseName = "frame";

    CHMIFrameShape();
    ~CHMIFrameShape() override;
};
