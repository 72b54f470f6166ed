#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CGVWndControlShapeData : public CGVRectShapeGeoData
{
};

// Host of a generic live control placed over the shape.
class CGVWndControlShape : public CGVHmiHostedWidget<CGVWndControlShape, CGVWndControlShapeData>
{
public:
    static constexpr quint16 kIdentifier = 120;
    static constexpr const char* kBaseName = "wndcontrol";

    CGVWndControlShape();
    ~CGVWndControlShape() override;
};
