#include "Vantor/app/hmiruntimehost.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/tageventdata.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "Vantor/history/hmidatabase.h"
#include "shapes/hmi/gvhmihosting.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

GVHmiEventRow rowOf(const tagEventData& event)
{
    GVHmiEventRow row;
    row.time = event.time;
    row.code = event.code;
    row.source = event.name;
    row.text = event.text;
    return row;
}

class VantorHmiHost final : public GVHmiRuntimeHost
{
public:
    bool MayOperate(CGVDrawShape* shape) const override
    {
        MainWindow* app = theApp();
        return !app || app->ShapeRight(shape);
    }

    GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget* parent) override
    {
        auto* widget = new CHMIAlarmWidget(parent);
        GVHmiAlarmWidgetParts parts;
        parts.widget = widget;
        parts.table = widget->GetTableView();
        parts.clearButton = widget->GetClearButton();
        parts.confirmButton = widget->GetConfirmButton();
        return parts;
    }

    void RefreshAlarms() override { CHMIAlarmModel::instance()->DoUpdate(); }

    qint64 EventCount() const override
    {
        MainWindow* app = theApp();
        return app ? app->EventsRaised() : 0;
    }

    QList<GVHmiEventRow> EventsFrom(qint64 first) const override
    {
        QList<GVHmiEventRow> rows;
        MainWindow* app = theApp();
        if (!app)
            return rows;
        // The list keeps the last events raised, numbered up to the count.
        const QList<tagEventData>& events = app->Events();
        const qint64 oldest = app->EventsRaised() - events.size();
        for (int i = int(qMax<qint64>(0, first - oldest)); i < events.size(); ++i)
            rows.append(rowOf(events.at(i)));
        return rows;
    }

    GVHmiEventRow EventRow(const tagEventData& event) const override { return rowOf(event); }

    bool EvaluateExpression(const QString& text, double& value) override
    {
        MainWindow* app = theApp();
        return app && app->GetExpressValue(text, value);
    }

    // Page scripts reach the history only through the read-only connection.
    GVHmiQueryResult QueryHistory(const QString& statement, const QVariantList& values) override
    {
        GVHmiQueryResult result;
        MainWindow* app = theApp();
        CHMIDatabase* db = app ? app->Database() : nullptr;
        if (!db)
            return result;
        db->RunSqlReadOnly(statement, values);
        if (db->GetAllCols(result.columns) <= 0) {
            result.columns.clear();
            return result;
        }
        const int n = db->GetRecordCount();
        for (int k = 0; k < n; ++k) {
            QStringList row;
            db->GetAllRecords(k, row);
            result.rows.append(row);
        }
        return result;
    }
};

} // namespace

void VantorRegisterHmiHost()
{
    static VantorHmiHost host;
    GVHmiSetRuntimeHost(&host);
}
