#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

struct GVHmiEventRow;
class QTableWidget;

class CHMIEventWidgetShapeData : public CGVRectShapeGeoData
{
};

// Event list: a six-column table of the runtime's events, kept current as
// events are raised.
class CHMIEventWidgetShape : public CGVHmiHostedWidget<CHMIEventWidgetShape, CHMIEventWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 197;
    static constexpr const char* kBaseName = "realtimecontrol";
    static constexpr const char* kDesignerBaseName = "event";

    CHMIEventWidgetShape();
    ~CHMIEventWidgetShape() override;

    void DoDraw(FXPainter& painter) const override;
    int CreateWnd(QWidget* host, unsigned long style) override;
    int GetRunValueKind() const override { return GVX_VALUE_EVENT_LIST; }
    // The first call with a table loads what the runtime holds; later calls
    // add what was raised while the page could not take it.
    void AddOtherWarning() override;
    void AddNewEvent(const tagEventData& event) override;

    QTableWidget* Table() const;

    // Set once the backlog went into the table.
    quint8 m_bRecordsLoaded = 0;
    // The number of the next event the table has not shown.
    qint64 m_nNextEvent = 0;

private:
    void AppendRow(const GVHmiEventRow& row, const QString& current);
    void FillRow(int row, const GVHmiEventRow& event, const QString& current);
    void CatchUp();
};
