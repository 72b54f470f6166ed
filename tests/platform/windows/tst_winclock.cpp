/*
 * Tests reading and setting the system time through the layer's calls. Reading is checked by
 * taking Qt's UTC clock before and after the call. Setting is checked by a table of valid and
 * invalid dates, where result, last error, call count and stored record must agree. The last test
 * asks a separate process for the time, to show that an accepted call did not move the clock.
 */
#include "platform/windows/wincalls.h"
#include "platform/windows/winclock.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

namespace {

// The weekday stays 0 whatever the date. 5 March 2024 was a Tuesday and is still expected to be
// accepted, so the setter must not check that field.
SYSTEMTIME at(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    SYSTEMTIME t;
    t.wYear = WORD(y);
    t.wMonth = WORD(mo);
    t.wDayOfWeek = 0;
    t.wDay = WORD(d);
    t.wHour = WORD(h);
    t.wMinute = WORD(mi);
    t.wSecond = WORD(s);
    t.wMilliseconds = WORD(ms);
    return t;
}

} // namespace

// Needed for the table column that holds a whole SYSTEMTIME.
Q_DECLARE_METATYPE(SYSTEMTIME)

// The clock calls: the real time in UTC, and a setter that checks and
// records but leaves the host's clock alone.
class tst_WinClock : public QObject
{
    Q_OBJECT

private slots:
    void getSystemTimeIsUtcNow();
    void setSystemTimeChecksFields_data();
    void setSystemTimeChecksFields();
    void setSystemTimeLeavesHostClock();
};

void tst_WinClock::getSystemTimeIsUtcNow()
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    SYSTEMTIME t;
    GetSystemTime(&t);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QDateTime got(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds),
                        Qt::UTC);
    QVERIFY(got.isValid());
    // One millisecond of slack at the lower end, in case the two clock readings are cut to
    // milliseconds differently.
    QVERIFY(got >= before.addMSecs(-1));
    QVERIFY(got <= after);
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns the 7 into 0 and leaves the rest.
    QCOMPARE(int(t.wDayOfWeek), got.date().dayOfWeek() % 7); // Sunday is 0
}

void tst_WinClock::setSystemTimeChecksFields_data()
{
    QTest::addColumn<SYSTEMTIME>("time");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a plain moment") << at(2024, 3, 5, 7, 4, 9, 250) << true;
    QTest::newRow("first year") << at(1601, 1, 1, 0, 0, 0) << true;
    QTest::newRow("last year") << at(30827, 12, 31, 23, 59, 59, 999) << true;
    // 70000 does not fit in 16 bits; what is left is 70000 - 65536 = 4464, a year within the
    // range.
    QTest::newRow("70000 as its low 16 bits") << at(70000 & 0xFFFF, 6, 1, 12, 0, 0) << true;
    QTest::newRow("29 February of a leap year") << at(2024, 2, 29, 0, 0, 0) << true;
    // 1900 lies within the range of years, so only the leap year rule can refuse it: divisible by
    // 100 but not by 400.
    QTest::newRow("29 February of 1900") << at(1900, 2, 29, 0, 0, 0) << false;
    QTest::newRow("year 1600") << at(1600, 12, 31, 0, 0, 0) << false;
    QTest::newRow("year 30828") << at(30828, 1, 1, 0, 0, 0) << false;
    QTest::newRow("month 0") << at(2024, 0, 1, 0, 0, 0) << false;
    QTest::newRow("month 13") << at(2024, 13, 1, 0, 0, 0) << false;
    QTest::newRow("day 0") << at(2024, 1, 0, 0, 0, 0) << false;
    QTest::newRow("31 April") << at(2024, 4, 31, 0, 0, 0) << false;
    QTest::newRow("hour 24") << at(2024, 1, 1, 24, 0, 0) << false;
    QTest::newRow("minute 60") << at(2024, 1, 1, 0, 60, 0) << false;
    QTest::newRow("second 60") << at(2024, 1, 1, 0, 0, 60) << false;
    QTest::newRow("1000 milliseconds") << at(2024, 1, 1, 0, 0, 0, 1000) << false;
    QTest::newRow("all zero, as missing arguments give") << at(0, 0, 0, 0, 0, 0) << false;
}

void tst_WinClock::setSystemTimeChecksFields()
{
    QFETCH(SYSTEMTIME, time);
    QFETCH(bool, accepted);
    // Count and last error start from 0 for each row, so nothing of the row before is taken for
    // this call's effect.
    GvWinResetCallCounts();
    SetLastError(0);
    QCOMPARE(SetSystemTime(&time) != FALSE, accepted);
    QCOMPARE(GetLastError(), accepted ? DWORD(0) : DWORD(ERROR_INVALID_PARAMETER));
    QCOMPARE(GvWinCallCount(GVWIN_SET_SYSTEM_TIME), 1ul);
    GvWinClockRecord record;
    // A refused call is recorded too, with the time as it was passed.
    QVERIFY(GvWinLastSetSystemTime(&record));
    QCOMPARE(record.accepted != FALSE, accepted);
    QCOMPARE(record.time.wYear, time.wYear);
    QCOMPARE(record.time.wSecond, time.wSecond);
}

// An accepted call changes nothing of the machine: the system's own date
// command tells the same time before and after.
void tst_WinClock::setSystemTimeLeavesHostClock()
{
    // Asks a separate process, so the answer does not come from the layer under test. If the
    // command fails, the text reads as 0, which the check below catches.
    auto hostSeconds = []() {
        QProcess date;
        date.start(QStringLiteral("date"), {QStringLiteral("-u"), QStringLiteral("+%s")});
        date.waitForFinished();
        return date.readAllStandardOutput().trimmed().toLongLong();
    };
    const qint64 before = hostSeconds();
    QVERIFY(before > 0);
    SYSTEMTIME past = at(2001, 2, 3, 4, 5, 6);
    QVERIFY(SetSystemTime(&past));
    const qint64 after = hostSeconds();
    // Had the clock really gone to 2001, the second reading would be far below the first.
    QVERIFY(after >= before);
    // 30 seconds leave room for a slow start of the command.
    QVERIFY(after - before < 30);
    SYSTEMTIME now;
    GetSystemTime(&now);
    // The layer's own reading must not give back the time just set either.
    QVERIFY(now.wYear >= 2024);
}

// Gives the tests a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(tst_WinClock)
#include "tst_winclock.moc"
