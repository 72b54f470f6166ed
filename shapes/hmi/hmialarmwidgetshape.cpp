/*
 * Hosts an alarm list that the runtime builds, and tells the runtime to refresh when alarms
 * arrive. CreateWnd must have stored a widget before AddOtherWarning or AddNewAlarm has any
 * visible effect; the alarm records themselves are not kept here.
 */
#include "shapes/hmi/hmialarmwidgetshape.h"

#include <QtWidgets/QPushButton>

CHMIAlarmWidgetShape::CHMIAlarmWidgetShape() = default;

CHMIAlarmWidgetShape::~CHMIAlarmWidgetShape() = default;

void CHMIAlarmWidgetShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawAxisPlaceholder(*this, painter, 2);
}

int CHMIAlarmWidgetShape::CreateWnd(QWidget* host, unsigned long)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GVHmi::IsDesignerForm())
        return 0;
    GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost();
    if (!host || !runtime)
        return 0;
    const GVHmiAlarmWidgetParts parts = runtime->CreateAlarmWidget(host);
    // m_pWidget is still unset on this failure, so a later call can try again.
    if (!parts.widget)
        return 0;
    m_pWidget = parts.widget;
    GVHmi::StyleTable(parts.table, *this);
    const QString button = GVHmi::ButtonSheet(*this);
    // The runtime may deliver the widget without either button.
    if (parts.clearButton)
        parts.clearButton->setStyleSheet(button);
    if (parts.confirmButton)
        parts.confirmButton->setStyleSheet(button);
    return 1;
}

void CHMIAlarmWidgetShape::AddOtherWarning()
{
    if (m_bRecordsLoaded)
        return;
    // Set before the widget is checked, so a first call without a widget also counts and later
    // calls do nothing.
    m_bRecordsLoaded = 1;
    if (m_pWidget)
        if (GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost())
            runtime->RefreshAlarms();
}

void CHMIAlarmWidgetShape::AddNewAlarm(const GVP_WARNINGDATA&)
{
    // The model already holds the record; its views only re-read it.
    if (m_pWidget)
        if (GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost())
            runtime->RefreshAlarms();
}
