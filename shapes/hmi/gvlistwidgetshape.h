#pragma once

#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvhmiwidget.h"

class CGVListWidgetShapeData : public CGVPKelvraBaseShapeGeoData
{
};

// List box hosting a live list widget. Its geometry, record, copy and
// pointer handling are the input-control base's; the widget template gives
// it its identity, paint frame and SVG placeholder.
class CGVListWidgetShape : public CGVHmiWidget<CGVPKelvraBaseShape, CGVListWidgetShape, CGVListWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 104;
    static constexpr const char* kBaseName = "listwidget";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;
    static constexpr bool kBaseGeometry = true;

    CGVListWidgetShape();
    ~CGVListWidgetShape() override;
};
