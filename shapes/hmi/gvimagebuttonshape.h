#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVImageButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Push button drawn from two picture files.
class CGVImageButtonShape : public CGVHmiWidget<CGVRectShape, CGVImageButtonShape, CGVImageButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 121;
    static constexpr const char* kBaseName = "imagebtn";

    CGVImageButtonShape();
    ~CGVImageButtonShape() override;
};
