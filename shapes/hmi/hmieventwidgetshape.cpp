/*
 * Shows the runtime's events in a hosted table and keeps a number marking how far the table has
 * got. CreateWnd builds the table, AddOtherWarning loads the backlog once, and CatchUp later adds
 * what lies between the stored number and the runtime's count. A newly raised event passes through
 * AddNewEvent, which picks one of these paths so that the event appears once and after the ones it
 * follows. The steps that add rows need the table, so CreateWnd has to come first.
 */
#include "shapes/hmi/hmieventwidgetshape.h"

#include <QtWidgets/QTableWidget>

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
}

CHMIEventWidgetShape::CHMIEventWidgetShape() = default;

CHMIEventWidgetShape::~CHMIEventWidgetShape() = default;

void CHMIEventWidgetShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawAxisPlaceholder(*this, painter, 2);
}

// Gives null while no table is hosted or when the hosted widget is of another class, so callers
// test it before adding rows.
QTableWidget* CHMIEventWidgetShape::Table() const
{
    return qobject_cast<QTableWidget*>(m_pWidget.data());
}

int CHMIEventWidgetShape::CreateWnd(QWidget* host, unsigned long)
{
    // A repeated call keeps the existing table and reports success, so rows already loaded
    // survive.
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GVHmi::IsDesignerForm())
        return 0;
    if (!host)
        return 0;
    const QStringList headers = {QStringLiteral("ID"),   QStringLiteral("时间"),     QStringLiteral("名称"),
                                 QStringLiteral("描述"), QStringLiteral("当前值 "), QStringLiteral("确认")};
    // The table starts with one blank row, which AddOtherWarning removes after loading events. The
    // host becomes its parent and so deletes it.
    auto* table = new QTableWidget(1, 6, host);
    m_pWidget = table;
    table->setColumnWidth(1, 150);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont headerFont;
    headerFont.setPointSize(12);
    headerFont.setWeight(75);
    GVHmi::StyleTable(table, *this);
    const QColor a = UToCr(GetBkColor());
    const QColor f = UToCr(GetFontColor());
    for (int c = 0; c < 6; ++c) {
        QTableWidgetItem* item = table->horizontalHeaderItem(c);
        item->setData(Qt::FontRole, headerFont);
        item->setData(Qt::BackgroundRole, a);
        item->setData(Qt::ForegroundRole, f);
    }
    return 1;
}

// Needs a table and an existing row: QTableWidget does not grow when an item is set beyond its row
// count. The table takes ownership of the new items.
void CHMIEventWidgetShape::FillRow(int row, const GVHmiEventRow& event, const QString& current)
{
    QTableWidget* table = Table();
    const QColor b = UToCr(GetPatternColor());
    const QColor f = UToCr(GetFontColor());
    const QString cells[6] = {QString::number(event.code), event.time.toString(QLatin1String(kTimeFormat)),
                              event.source, event.text, current, QStringLiteral("yes")};
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setData(Qt::BackgroundRole, b);
        item->setData(Qt::ForegroundRole, f);
        table->setItem(row, c, item);
    }
}

void CHMIEventWidgetShape::AppendRow(const GVHmiEventRow& row, const QString& current)
{
    QTableWidget* table = Table();
    const int r = table->rowCount();
    table->setRowCount(r + 1);
    FillRow(r, row, current);
}

void CHMIEventWidgetShape::AddOtherWarning()
{
    // The backlog goes only into a table that exists; before that the flag
    // stays clear, so the events are not lost.
    QTableWidget* table = Table();
    if (!table)
        return;
    GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost();
    if (m_bRecordsLoaded) {
        CatchUp();
        return;
    }
    m_bRecordsLoaded = 1;
    if (!runtime)
        return;
    const QList<GVHmiEventRow> events = runtime->EventsFrom(0);
    m_nNextEvent = runtime->EventCount();
    const int n = events.size();
    if (n == 0)
        return;
    const int r = table->rowCount();
    table->setRowCount(r + n);
    // Events go below the rows already there. With the one blank row and three events, the count
    // becomes 4, rows 1 to 3 are filled, and removing row 0 leaves just the three events.
    for (int k = 0; k < n; ++k)
        FillRow(r + k, events.at(k), QStringLiteral("0"));
    table->removeRow(0);
}

void CHMIEventWidgetShape::CatchUp()
{
    GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost();
    if (!runtime || !Table())
        return;
    const qint64 count = runtime->EventCount();
    // Nothing new was raised. With m_nNextEvent at 5 and a count of 8, the events from number 5 on
    // are appended and the mark moves to 8.
    if (count <= m_nNextEvent)
        return;
    for (const GVHmiEventRow& row : runtime->EventsFrom(m_nNextEvent))
        AppendRow(row, QStringLiteral("0.00"));
    m_nNextEvent = count;
}

void CHMIEventWidgetShape::AddNewEvent(const tagEventData& event)
{
    if (!Table())
        return;
    GVHmiRuntimeHost* runtime = GVHmiGetRuntimeHost();
    if (!runtime)
        return;
    if (!m_bRecordsLoaded) {
        // The runtime already holds the event: the backlog brings it.
        AddOtherWarning();
        return;
    }
    // Events the page missed come first, from the runtime's list; an event
    // the runtime does not hold is appended as given.
    if (runtime->EventCount() > m_nNextEvent)
        CatchUp();
    else
        AppendRow(runtime->EventRow(event), QStringLiteral("0.00"));
}
