#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CHMIAlarmWidgetShapeData : public CGVRectShapeGeoData
{
};

// Alarm list: the runtime's alarm list widget over the one alarm model.
class CHMIAlarmWidgetShape : public CGVHmiHostedWidget<CHMIAlarmWidgetShape, CHMIAlarmWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 182;
    static constexpr const char* kBaseName = "realtimecontrol";
    static constexpr const char* kDesignerBaseName = "alarm";

    CHMIAlarmWidgetShape();
    ~CHMIAlarmWidgetShape() override;

    void DoDraw(FXPainter& painter) const override;
    // Without a runtime to make the alarm list widget nothing is made.
    int CreateWnd(QWidget* host, unsigned long style) override;
    int GetRunValueKind() const override { return GVX_VALUE_ALARM_LIST; }
    void AddOtherWarning() override;
    void AddNewAlarm(const GVP_WARNINGDATA& alarm) override;

    // Set by the first AddOtherWarning.
    quint8 m_bRecordsLoaded = 0;
};
