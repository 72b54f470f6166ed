#pragma once

class QDateTime;
class QString;

// One history record as the report reads it.
struct GVReportRecord
{
    int hour = 0;
    int minute = 0;
    int dayf = 0;
    double data = 0;
    double max = 0;
    double min = 0;
    double avg = 0;
    double accu = 0;
};

// What the report shape needs of the runtime: the history queries and its
// two dialogs. The runtime registers one at start-up; without it (designer,
// shape tests) every query finds nothing and every dialog is cancelled.
class GVReportHistory
{
public:
    enum Query { HourData, MinuteData, CurveData, MonthData };

    virtual ~GVReportHistory();
    // Fills at most capacity records; returns how many it filled. The
    // month query ignores day.
    virtual int Fetch(Query query, const QString& tag, int year, int month, int day,
                      GVReportRecord* out, int capacity) = 0;
    // The date selection dialog on time; true with the chosen time.
    virtual bool SelectDate(QDateTime& time) = 0;
    // The range dialog on start, end and step index; true when accepted.
    virtual bool SelectRange(QDateTime& start, QDateTime& end, int& stepIndex) = 0;
    // The time the history is written by; the computer's clock by default.
    virtual QDateTime Now() const;

    // Not owned; null removes it.
    static void Register(GVReportHistory* history);
    static GVReportHistory* Get();
};
