/*
 * Reads the host's UTC time into Windows fields, and checks and remembers times passed for
 * setting. The last record and its flag are shared by all threads, so both are touched only under
 * recordLock.
 */
#include "platform/windows/winclock.h"

#include "platform/windows/wincalls.h"

#include <ctime>
#include <mutex>

namespace {

std::mutex recordLock;
GvWinClockRecord lastRecord;
bool recorded = false;

bool leapYear(int year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

bool validFields(const SYSTEMTIME &t)
{
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12)
        return false;
    // The month must be checked before this, because daysInMonth indexes its table with month - 1.
    if (t.wDay < 1 || t.wDay > daysInMonth(t.wYear, t.wMonth))
        return false;
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

} // namespace

void GetSystemTime(LPSYSTEMTIME time)
{
    GvWinCount(GVWIN_GET_SYSTEM_TIME);
    if (!time)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    const std::time_t seconds = now.tv_sec;
    gmtime_r(&seconds, &utc);
    // The C fields count years from 1900 and months from 0; weekdays start at Sunday = 0 in both
    // forms.
    time->wYear = WORD(utc.tm_year + 1900);
    time->wMonth = WORD(utc.tm_mon + 1);
    time->wDayOfWeek = WORD(utc.tm_wday);
    time->wDay = WORD(utc.tm_mday);
    time->wHour = WORD(utc.tm_hour);
    time->wMinute = WORD(utc.tm_min);
    // A leap second reads as the last second of the minute.
    time->wSecond = WORD(utc.tm_sec > 59 ? 59 : utc.tm_sec);
    time->wMilliseconds = WORD(now.tv_nsec / 1000000);
}

BOOL SetSystemTime(const SYSTEMTIME *time)
{
    GvWinCount(GVWIN_SET_SYSTEM_TIME);
    if (!time) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BOOL accepted = validFields(*time) ? TRUE : FALSE;
    {
        // Refused times are recorded too, with accepted FALSE; only a null pointer leaves the
        // previous record in place.
        std::lock_guard<std::mutex> guard(recordLock);
        lastRecord.time = *time;
        lastRecord.accepted = accepted;
        recorded = true;
    }
    if (!accepted)
        SetLastError(ERROR_INVALID_PARAMETER);
    return accepted;
}

bool GvWinLastSetSystemTime(GvWinClockRecord *record)
{
    std::lock_guard<std::mutex> guard(recordLock);
    // A null record just asks whether there was a call.
    if (recorded && record)
        *record = lastRecord;
    return recorded;
}
