#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CHMITableWidgetShapeData : public CGVRectShapeGeoData
{
};

// Table filled from the history database.
class CHMITableWidgetShape : public CGVHmiHostedWidget<CHMITableWidgetShape, CHMITableWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 181;
    static constexpr const char* kBaseName = "realtimecontrol";
    static constexpr GVHmiHostedValue kValue = GVHmiHostedValue::ChangedWithText;

    CHMITableWidgetShape();
    ~CHMITableWidgetShape() override;

    void DoDraw(FXPainter& painter) const override;
};
