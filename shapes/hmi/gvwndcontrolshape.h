#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CGVWndControlShapeData : public CGVRectShapeGeoData
{
};

// Host of a generic live control: a multi-line text box over the shape.
class CGVWndControlShape : public CGVHmiHostedWidget<CGVWndControlShape, CGVWndControlShapeData>
{
public:
    static constexpr quint16 kIdentifier = 120;
    static constexpr const char* kBaseName = "wndcontrol";
    static constexpr GVHmiHostedValue kValue = GVHmiHostedValue::Window;
    static constexpr bool kListSize = false;

    CGVWndControlShape();
    ~CGVWndControlShape() override;

    void DoDraw(FXPainter& painter) const override;
    int CreateWnd(QWidget* host, unsigned long style) override;
};
