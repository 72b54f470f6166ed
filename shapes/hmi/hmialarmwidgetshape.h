#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CHMIAlarmWidgetShapeData : public CGVRectShapeGeoData
{
};

// Alarm list.
class CHMIAlarmWidgetShape : public CGVHmiHostedWidget<CHMIAlarmWidgetShape, CHMIAlarmWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 182;
    static constexpr const char* kBaseName = "realtimecontrol";

    CHMIAlarmWidgetShape();
    ~CHMIAlarmWidgetShape() override;
};
