#pragma once

#include "shapes/hmi/gvhmipicturewidget.h"

class CGVImageButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Push button drawn from two picture files: the second shows while it is
// held down.
class CGVImageButtonShape : public CGVHmiPictureWidget<CGVImageButtonShape, CGVImageButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 121;
    static constexpr const char* kBaseName = "imagebtn";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Label;

    CGVImageButtonShape();
    ~CGVImageButtonShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The normal picture's size at the shape's corner; the snap rectangle without it.
    GVPRect GetDesignRect() const;

    // The state text "102" for exactly 1, else "101".
    void SetCurrentValue(const double& value) override;
    void DoDraw(FXPainter& painter) const override;
};
