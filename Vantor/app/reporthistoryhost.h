#ifndef VANTOR_APP_REPORTHISTORYHOST_H
#define VANTOR_APP_REPORTHISTORYHOST_H

#include "shapes/controls/gvreporthistory.h"

#include <functional>

class CHMIDatabase;
class QWidget;

// The report shapes' window onto the runtime: the history database that
// the main window owns, and the date and range dialogs.
class ReportHistoryHost : public GVReportHistory
{
public:
    // database answers the database to query (null: none open); parent
    // answers the dialogs' parent.
    ReportHistoryHost(std::function<CHMIDatabase*()> database, std::function<QWidget*()> parent);

    int Fetch(Query query, const QString& tag, int year, int month, int day, GVReportRecord* out,
              int capacity) override;
    bool SelectDate(QDateTime& time) override;
    bool SelectRange(QDateTime& start, QDateTime& end, int& stepIndex) override;

private:
    std::function<CHMIDatabase*()> m_database;
    std::function<QWidget*()> m_parent;
};

#endif
