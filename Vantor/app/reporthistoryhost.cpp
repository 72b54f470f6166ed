/*
 * Supplies report shapes with history records and lets the user pick their dates. The database and
 * the dialog parent are asked for at each use instead of being stored, so a database that is
 * opened or closed later is noticed. Fetch copies query results into the caller's records. Both
 * dialog methods fill the dialog, run it and read it back, and they leave the caller's values
 * untouched when it is cancelled.
 */
#include "Vantor/app/reporthistoryhost.h"

#include "Vantor/app/hmidateseldlg.h"
#include "Vantor/app/settimedlg.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// The most records any one query hands back.
const int kQueryMax = 512;
}

ReportHistoryHost::ReportHistoryHost(std::function<CHMIDatabase*()> database, std::function<QWidget*()> parent,
                                     std::function<QDateTime()> clock)
    : m_database(std::move(database))
    , m_parent(std::move(parent))
    , m_clock(std::move(clock))
{
}

QDateTime ReportHistoryHost::Now() const
{
    return m_clock ? m_clock() : GVReportHistory::Now();
}

// Returns the number of records written to out; 0 stands for no data as well as for no open
// database. MonthData does not use the day.
int ReportHistoryHost::Fetch(Query query, const QString& tag, int year, int month, int day, GVReportRecord* out,
                             int capacity)
{
    CHMIDatabase* db = m_database ? m_database() : nullptr;
    if (!db || capacity <= 0)
        return 0;
    // The queries fill up to their own limit; the caller's array may be
    // smaller, so they fill a buffer of that limit first.
    std::unique_ptr<CDataUnit[]> units(new CDataUnit[kQueryMax]);
    int n = 0;
    switch (query) {
    case HourData: n = db->GetHourData(tag, year, month, day, units.get()); break;
    case MinuteData: n = db->GetMinuteData(tag, year, month, day, units.get()); break;
    case CurveData: n = db->GetCurveData(tag, year, month, day, units.get()); break;
    case MonthData: n = db->GetMonthData(tag, year, month, units.get()); break;
    }
    // Records beyond the caller's array are dropped: 300 found with a capacity of 100 gives 100. A
    // negative count becomes 0. The capacity test above keeps the upper bound from falling below
    // the lower one.
    n = std::clamp(n, 0, std::min(capacity, kQueryMax));
    for (int i = 0; i < n; ++i) {
        const CDataUnit& u = units[i];
        GVReportRecord& r = out[i];
        r.hour = u.m_nHour;
        r.minute = u.m_nMinute;
        r.dayf = u.m_nDay;
        r.data = u.m_dValue;
        r.max = u.m_dMax;
        r.min = u.m_dMin;
        r.avg = u.m_dAvg;
        r.accu = u.m_dAccu;
    }
    return n;
}

bool ReportHistoryHost::SelectDate(QDateTime& time)
{
    CHMIDateSelDlg dlg(m_parent ? m_parent() : nullptr);
    dlg.m_dateTime = time;
    dlg.Update();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Save();
    time = dlg.m_dateTime;
    return true;
}

bool ReportHistoryHost::SelectRange(QDateTime& start, QDateTime& end, int& stepIndex)
{
    CSetTimeDlg dlg;
    dlg.m_timeStart = start;
    dlg.m_timeEnd = end;
    dlg.m_nQueryTime = stepIndex;
    dlg.Update();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Save();
    start = dlg.m_timeStart;
    end = dlg.m_timeEnd;
    stepIndex = dlg.m_nQueryTime;
    return true;
}
