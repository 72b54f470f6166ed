#include "shapes/hmi/hmialarmwidgetshape.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

CHMIAlarmWidgetShape::CHMIAlarmWidgetShape() = default;

CHMIAlarmWidgetShape::~CHMIAlarmWidgetShape() = default;

void CHMIAlarmWidgetShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawAxisPlaceholder(*this, painter, 2);
}

QString CHMIAlarmWidgetShape::HeaderSheet() const
{
    return QStringLiteral("QHeaderView::section{background:") + GVHmi::RgbText(GetBkColor()) + QStringLiteral(";}");
}

QString CHMIAlarmWidgetShape::TableSheet() const
{
    return QStringLiteral("QTableWidget{background-color:") + GVHmi::RgbText(GetPatternColor())
        + QStringLiteral(";border:none;} QTableCornerButton::section{background:") + GVHmi::RgbText(GetBkColor())
        + QStringLiteral(";}");
}

int CHMIAlarmWidgetShape::CreateWnd(QWidget* host, unsigned long)
{
    if (m_pWidget)
        return 1;
    GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost();
    if (!host || !runtime)
        return 0;
    const GVHmiAlarmWidgetParts parts = runtime->CreateAlarmWidget(host);
    if (!parts.widget)
        return 0;
    m_pWidget = parts.widget;
    const QString back = GVHmi::RgbText(GetBkColor());
    if (auto* table = qobject_cast<QTableView*>(parts.table)) {
        table->horizontalHeader()->setStyleSheet(HeaderSheet());
        table->verticalHeader()->setStyleSheet(HeaderSheet());
    }
    if (parts.table) {
        parts.table->horizontalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::horizontal{background:") + back
                                                          + QStringLiteral(";}"));
        parts.table->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::vertical{background:") + back
                                                        + QStringLiteral(";}"));
        parts.table->setStyleSheet(TableSheet());
    }
    const QString button = QStringLiteral("QPushButton {background-color:") + back + QStringLiteral(";}");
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
