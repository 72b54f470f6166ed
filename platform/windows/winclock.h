#pragma once

// The system clock calls. GetSystemTime reads the real clock; SetSystemTime
// checks its fields as Windows does and records the call, but never sets
// the host's clock: this layer runs where the machine's time is not ours.

#include "platform/windows/wintypes.h"

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME *LPSYSTEMTIME;

// Coordinated Universal Time.
void GetSystemTime(LPSYSTEMTIME time);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range (year
// 1601-30827, a day the month has, hour 0-23, ...); the day of the week is
// ignored.
BOOL SetSystemTime(const SYSTEMTIME *time);

// What the last SetSystemTime call of this process passed and answered;
// false when there was none.
struct GvWinClockRecord
{
    SYSTEMTIME time;
    BOOL accepted;
};
bool GvWinLastSetSystemTime(GvWinClockRecord *record);
