#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIRulerProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Progress bar with a ruler scale.
class CHMIRulerProgressShape : public CGVHmiWidget<CGVRectShape, CHMIRulerProgressShape, CHMIRulerProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 128;
    static constexpr const char* kBaseName = "rulerprogress";

    CHMIRulerProgressShape();
    ~CHMIRulerProgressShape() override;

    // The style (1114) as an integer custom property, 0 when the page sets none.
    void DoAddCustProp() override;
};
