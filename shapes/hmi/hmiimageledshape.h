#pragma once

#include "shapes/hmi/gvhmipicturewidget.h"

class CHMIImageLedShapeGeoData : public CGVRectShapeGeoData
{
};

// Lamp drawn from an off and an on picture, chosen by value.
class CHMIImageLedShape : public CGVHmiPictureWidget<CHMIImageLedShape, CHMIImageLedShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 122;
    static constexpr const char* kBaseName = "imageled";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Label;
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;

    CHMIImageLedShape();
    ~CHMIImageLedShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The normal picture's size at the shape's corner; the snap rectangle without it.
    GVPRect GetDesignRect() const;

    // The state text and the shape text: "102" and "1" for exactly 1, else
    // "101" and "0".
    void SetCurrentValue(const double& value) override;
    void DoDraw(FXPainter& painter) const override;
};
