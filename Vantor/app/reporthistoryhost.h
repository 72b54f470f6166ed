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
    // answers the dialogs' parent; clock, when given, the time the history
    // is written by.
    ReportHistoryHost(std::function<CHMIDatabase*()> database, std::function<QWidget*()> parent,
                      std::function<QDateTime()> clock = {});

    int Fetch(Query query, const QString& tag, int year, int month, int day, GVReportRecord* out,
              int capacity) override;
    bool SelectDate(QDateTime& time) override;
    bool SelectRange(QDateTime& start, QDateTime& end, int& stepIndex) override;
    QDateTime Now() const override;

private:
    std::function<CHMIDatabase*()> m_database;
    std::function<QWidget*()> m_parent;
    std::function<QDateTime()> m_clock;
};

#endif
