#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMICustomPieShapeGeoData : public CGVRectShapeGeoData
{
};

// Pie from a list of labelled values.
class CHMICustomPieShape : public CGVHmiWidget<CGVRectShape, CHMICustomPieShape, CHMICustomPieShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 137;
    static constexpr const char* kBaseName = "custompie";

    CHMICustomPieShape();
    ~CHMICustomPieShape() override;
};
