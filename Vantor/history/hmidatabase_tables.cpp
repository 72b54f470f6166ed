/*
 * Keeps measured values and events in tables split by date, with the date as part of the table
 * name: value and event tables per day, statistics tables per month. Writing and reading meet only
 * if both build that name through the same helpers. WriteDataUnits stores a pass of units in one
 * transaction. The readers, GetUsedVol aside, run on the shared cursor m_pQuery, which the next
 * such read replaces, so they copy their rows out before returning and must not overlap on one
 * object.
 */
#include "Vantor/history/hmidatabase.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/saveevent.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace
{
// Fixed width, largest field first and a 24-hour clock, so these texts sort in time order:
// 2024-03-05 09:30:00 comes before 2024-03-05 14:00:00.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Drains the query from its current position and turns each row into texts in column order. A
// query whose exec failed is not active and gives an empty list, just as one without matches does;
// a NULL field becomes an empty string.
QList<QStringList> rowsOf(QSqlQuery *query)
{
    QList<QStringList> rows;
    if (!query->isActive())
        return rows;
    while (query->next()) {
        const QSqlRecord record = query->record();
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row.append(record.value(i).toString());
        rows.append(row);
    }
    return rows;
}

// The first row's value of the column, or 0 without one.
float firstValue(QSqlQuery &query, const char *column)
{
    // The caller must have prepared the query and bound its values. A failed statement, such as
    // one on a table that does not exist, cannot be told from an empty result here.
    if (!query.exec() || !query.next())
        return 0;
    return query.value(QLatin1String(column)).toFloat();
}
}

// Zero padding keeps the names unambiguous and of one length for four-digit years: 2024, 3, 5
// gives DAY20240305. Table names cannot be bound as SQL parameters, so the callers paste this text
// into their statements; it is built from integers alone.
QString CHMIDatabase::DayTableName(int year, int month, int day)
{
    return QString::asprintf("DAY%04d%02d%02d", year, month, day);
}

QString CHMIDatabase::MonthTableName(int year, int month)
{
    return QString::asprintf("MON%04d%02d", year, month);
}

QString CHMIDatabase::EventTableName(int year, int month, int day)
{
    return QString::asprintf("EVENT%04d%02d%02d", year, month, day);
}

// The rows hold a time but no date, since the date is in the table name. There is no IF NOT
// EXISTS, so the database rejects the statement when the table is already there.
bool CHMIDatabase::CreateDayTable(int year, int month, int day)
{
    return runCreate(QStringLiteral("CREATE TABLE ") + DayTableName(year, month, day)
                     + QStringLiteral(" (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "VARIANTNAME VARCHAR(64), VALHOUR INTEGER, VALMINUTE INTEGER, "
                                      "VALSECOND INTEGER, TYPE INTEGER, DATA REAL)"));
}

// Meant for a row per tag and day, with DAYF as the day of the month. No constraint enforces this:
// a second insert for the same tag and day adds another row.
bool CHMIDatabase::CreateMonthTable(int year, int month)
{
    return runCreate(QStringLiteral("CREATE TABLE ") + MonthTableName(year, month)
                     + QStringLiteral(" (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "VARIANTNAME VARCHAR(64), DAYF INTEGER, MAX_VALUE REAL, "
                                      "MIN_VALUE REAL, AVERAGE_VALUE REAL, ACCU_VALUE REAL)"));
}

bool CHMIDatabase::CreateDayEvent(int year, int month, int day)
{
    return runCreate(QStringLiteral("CREATE TABLE ") + EventTableName(year, month, day)
                     + QStringLiteral(" (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, "
                                      "TYPE INTEGER, CONTENT VARCHAR(120), TAG VARCHAR(64), "
                                      "DEVICE VARCHAR(64))"));
}

// Fills records with the rows of one tag and one type and returns how many were written. The
// caller provides room for 512 units; further rows are left unread. There is no ORDER BY, so the
// order is whatever the database yields. A missing table gives 0, like a day without data.
int CHMIDatabase::QueryDayTable(const QString &tag, int year, int month, int day, int type,
                                CDataUnit *records)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM ") + DayTableName(year, month, day)
                      + QStringLiteral(" WHERE VARIANTNAME=? AND TYPE=?"));
    m_pQuery->addBindValue(tag);
    m_pQuery->addBindValue(type);
    if (!m_pQuery->exec())
        return 0;
    int count = 0;
    // The limit is tested before next(), so the array is never indexed past 511.
    while (count < 512 && m_pQuery->next()) {
        CDataUnit &unit = records[count++];
        // Name and date come from the arguments: the query has already matched the name, and the
        // table has no date columns.
        unit.m_strName = tag;
        unit.m_nYear = year;
        unit.m_nMonth = month;
        unit.m_nDay = day;
        unit.m_nType = m_pQuery->value(QStringLiteral("TYPE")).toInt();
        unit.m_nHour = m_pQuery->value(QStringLiteral("VALHOUR")).toInt();
        unit.m_nMinute = m_pQuery->value(QStringLiteral("VALMINUTE")).toInt();
        unit.m_nSecond = m_pQuery->value(QStringLiteral("VALSECOND")).toInt();
        unit.m_dValue = m_pQuery->value(QStringLiteral("DATA")).toDouble();
    }
    return count;
}

int CHMIDatabase::GetCurveData(const QString &tag, int year, int month, int day, CDataUnit *records)
{
    return QueryDayTable(tag, year, month, day, CDataUnit::CurveValue, records);
}

int CHMIDatabase::GetMinuteData(const QString &tag, int year, int month, int day, CDataUnit *records)
{
    return QueryDayTable(tag, year, month, day, CDataUnit::MinuteValue, records);
}

int CHMIDatabase::GetHourData(const QString &tag, int year, int month, int day, CDataUnit *records)
{
    return QueryDayTable(tag, year, month, day, CDataUnit::HourValue, records);
}

// Reads the daily statistics of one tag for a month, a unit per row, and returns their number. The
// caller provides room for 64 units; the value and time fields of a unit are not touched.
int CHMIDatabase::GetMonthData(const QString &tag, int year, int month, CDataUnit *records)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM ") + MonthTableName(year, month)
                      + QStringLiteral(" WHERE VARIANTNAME=?"));
    m_pQuery->addBindValue(tag);
    if (!m_pQuery->exec())
        return 0;
    int count = 0;
    while (count < 64 && m_pQuery->next()) {
        CDataUnit &unit = records[count++];
        unit.m_strName = tag;
        unit.m_nYear = year;
        unit.m_nMonth = month;
        unit.m_nDay = m_pQuery->value(QStringLiteral("DAYF")).toInt();
        unit.m_dAvg = m_pQuery->value(QStringLiteral("AVERAGE_VALUE")).toDouble();
        unit.m_dMax = m_pQuery->value(QStringLiteral("MAX_VALUE")).toDouble();
        unit.m_dMin = m_pQuery->value(QStringLiteral("MIN_VALUE")).toDouble();
        unit.m_dAccu = m_pQuery->value(QStringLiteral("ACCU_VALUE")).toDouble();
    }
    return count;
}

// Takes the highest value of the end day less the lowest value of the start day, as for a running
// counter: a start minimum of 120 and an end maximum of 150.5 give 30.5. A missing row enters as
// 0. The local queries leave the shared cursor alone.
void CHMIDatabase::GetUsedVol(const QString &tag, const QDateTime &start, const QDateTime &end,
                              float &result)
{
    const QString table = MonthTableName(start.date().year(), start.date().month());
    const QString select = QStringLiteral("SELECT * FROM ") + table
                           + QStringLiteral(" WHERE VARIANTNAME=? AND DAYF=?");
    QSqlQuery first(m_db);
    first.prepare(select);
    first.addBindValue(tag);
    first.addBindValue(start.date().day());
    const float minimum = firstValue(first, "MIN_VALUE");
    // The end day's row lives in the end's own month table.
    QSqlQuery last(m_db);
    last.prepare(QStringLiteral("SELECT * FROM ")
                 + MonthTableName(end.date().year(), end.date().month())
                 + QStringLiteral(" WHERE VARIANTNAME=? AND DAYF=?"));
    last.addBindValue(tag);
    last.addBindValue(end.date().day());
    const float maximum = firstValue(last, "MAX_VALUE");
    result = maximum - minimum;
}

// Writes the ACCU_VALUE of day d to values[d - 1], so the caller provides 31 floats. Days without
// a row keep what the array held before, which is why the caller should preset it; with several
// rows for a day the last one read stays.
bool CHMIDatabase::GetDayUsedDataInMonth(const QString &tag, int year, int month, float *values)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM ") + MonthTableName(year, month)
                      + QStringLiteral(" WHERE VARIANTNAME=?"));
    m_pQuery->addBindValue(tag);
    if (!m_pQuery->exec())
        return true;
    while (m_pQuery->next()) {
        const int day = m_pQuery->value(QStringLiteral("DAYF")).toInt();
        // DAYF is used as an array index below, so a stored day outside 1 to 31 must be dropped
        // first.
        if (day < 1 || day > 31)
            continue;
        values[day - 1] = m_pQuery->value(QStringLiteral("ACCU_VALUE")).toFloat();
    }
    return true;
}

void CHMIDatabase::GetMonthUsedData(const QString &tag, int year, int month, float &result)
{
    // Set before the query, so that a failed statement, for instance on a month without a table,
    // leaves 0 and not the caller's old value.
    result = 0;
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM ") + MonthTableName(year, month)
                      + QStringLiteral(" WHERE VARIANTNAME=?"));
    m_pQuery->addBindValue(tag);
    if (!m_pQuery->exec())
        return;
    float sum = 0;
    while (m_pQuery->next())
        sum += m_pQuery->value(QStringLiteral("AVERAGE_VALUE")).toFloat();
    result = sum;
}

// Returns the number of events copied. The user argument is compared with the DEVICE column and
// text with TAG, both as whole, case-sensitive matches; an empty argument lets every row through.
// The caller provides room for 28000 events.
int CHMIDatabase::GetDayEvent(int year, int month, int day, const QString &user,
                              const QString &text, CSaveEvent *events)
{
    replaceCursor(new QSqlQuery(m_db));
    if (!m_pQuery->exec(QStringLiteral("SELECT * FROM ") + EventTableName(year, month, day)))
        return 0;
    int count = 0;
    // count grows only for accepted rows, so filtered ones do not use up the limit.
    while (count < 28000 && m_pQuery->next()) {
        const QString device = m_pQuery->value(QStringLiteral("DEVICE")).toString();
        const QString tag = m_pQuery->value(QStringLiteral("TAG")).toString();
        if ((!user.isEmpty() && device != user) || (!text.isEmpty() && tag != text))
            continue;
        CSaveEvent &event = events[count++];
        event.m_nHour = m_pQuery->value(QStringLiteral("VALHOUR")).toInt();
        event.m_nMinute = m_pQuery->value(QStringLiteral("VALMINUTE")).toInt();
        event.m_nSecond = m_pQuery->value(QStringLiteral("VALSECOND")).toInt();
        event.m_nType = m_pQuery->value(QStringLiteral("TYPE")).toInt();
        event.m_strContent = m_pQuery->value(QStringLiteral("CONTENT")).toString();
        event.m_strDevice = device;
        event.m_strTag = tag;
    }
    return count;
}

// Gives the rows of a tag from RealData as texts. A failed exec needs no check here, because
// rowsOf returns an empty list for it.
QList<QStringList> CHMIDatabase::QueryData(const QString &tag)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM RealData WHERE TagName=?"));
    m_pQuery->addBindValue(tag);
    m_pQuery->exec();
    return rowsOf(m_pQuery);
}

// Both ends of the time span are included. The bounds are bound as text in kTimeFormat, which
// drops milliseconds, so the stored EventTime has to use the same layout for the comparison to
// hold.
QList<QStringList> CHMIDatabase::GetTagData(const QString &tag, const QDateTime &start,
                                            const QDateTime &end)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral(
        "SELECT * FROM RealData WHERE EventTime>=? AND EventTime<=? AND TagName=?"));
    m_pQuery->addBindValue(start.toString(QLatin1String(kTimeFormat)));
    m_pQuery->addBindValue(end.toString(QLatin1String(kTimeFormat)));
    m_pQuery->addBindValue(tag);
    m_pQuery->exec();
    return rowsOf(m_pQuery);
}

int CHMIDatabase::GetTimeValue(const QDateTime &time, QStringList &, float *)
{
    replaceCursor(new QSqlQuery(m_db));
    m_pQuery->prepare(QStringLiteral("SELECT * FROM ")
                      + DayTableName(time.date().year(), time.date().month(), time.date().day())
                      + QStringLiteral(" WHERE TYPE=3 AND VALHOUR=? AND VALMINUTE=?"));
    m_pQuery->addBindValue(time.time().hour());
    // Integer division rounds the minute down to a multiple of five: 47 / 5 * 5 is 45.
    m_pQuery->addBindValue(time.time().minute() / 5 * 5);
    m_pQuery->exec();
    rowsOf(m_pQuery);
    return 0;
}

// Inserts the whole pass or nothing: a failed prepare, insert or commit rolls back and returns
// false. Units are only read and stay with the caller. The tables must exist beforehand, as
// nothing here creates them.
bool CHMIDatabase::WriteDataUnits(const QSqlDatabase &db, const QList<CDataUnit *> &pass)
{
    // A QSqlDatabase copy refers to the same connection; it is needed because transaction() cannot
    // be called on the const reference.
    QSqlDatabase conn = db;
    if (!conn.transaction())
        return false;
    // One prepared insert per table the pass touches.
    QHash<QString, std::shared_ptr<QSqlQuery>> inserts;
    for (const CDataUnit *unit : pass) {
        // Units that are null or have no name are passed over without failing the pass; a pass of
        // nothing else commits an empty transaction and returns true.
        if (!unit || unit->m_strName.isEmpty())
            continue;
        // Day statistics go to the month table, all other types to the day table. Three minute
        // values of one day plus its statistic thus need two prepared statements.
        const bool day = unit->m_nType == CDataUnit::DayStatistic;
        const QString table = day ? MonthTableName(unit->m_nYear, unit->m_nMonth)
                                  : DayTableName(unit->m_nYear, unit->m_nMonth, unit->m_nDay);
        // A reference into the hash: a new table starts with a null pointer, filled below. It
        // dangles once inserts is cleared, so the error paths return without using it again.
        std::shared_ptr<QSqlQuery> &query = inserts[table];
        if (!query) {
            query = std::make_shared<QSqlQuery>(conn);
            const QString text = day
                ? QStringLiteral(" (VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, AVERAGE_VALUE, "
                                 "ACCU_VALUE) VALUES (?, ?, ?, ?, ?, ?)")
                : QStringLiteral(" (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) "
                                 "VALUES (?, ?, ?, ?, ?, ?)");
            if (!query->prepare(QStringLiteral("INSERT INTO ") + table + text)) {
                inserts.clear();
                conn.rollback();
                return false;
            }
        }
        // Values are bound by position and must follow the column list of the matching text above.
        // After exec the binding starts again at the first placeholder, which lets the statement
        // serve the next unit.
        query->addBindValue(unit->m_strName);
        if (day) {
            query->addBindValue(unit->m_nDay);
            query->addBindValue(unit->m_dMax);
            query->addBindValue(unit->m_dMin);
            query->addBindValue(unit->m_dAvg);
            query->addBindValue(unit->m_dAccu);
        } else {
            query->addBindValue(unit->m_nHour);
            query->addBindValue(unit->m_nMinute);
            query->addBindValue(unit->m_nSecond);
            query->addBindValue(unit->m_nType);
            query->addBindValue(unit->m_dValue);
        }
        if (!query->exec()) {
            inserts.clear();
            conn.rollback();
            return false;
        }
    }
    // Destroys the statements before the transaction ends, since a database may refuse to commit
    // or roll back while statements are still open. The error paths keep the same order.
    inserts.clear();
    if (conn.commit())
        return true;
    conn.rollback();
    return false;
}
