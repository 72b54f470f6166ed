#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVWaterRoundShapeGeoData : public CGVRectShapeGeoData
{
};

// Round water tank filled by value.
class CGVWaterRoundShape : public CGVHmiWidget<CGVRectShape, CGVWaterRoundShape, CGVWaterRoundShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 126;
    static constexpr const char* kBaseName = "RoundWater";
    // The rectangle's count, while GetHdl still shifts by one: the ninth gives none.
    static constexpr quint16 kHdlCount = 9;

    CGVWaterRoundShape();
    ~CGVWaterRoundShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    void DoDraw(FXPainter& painter) const override;
};
