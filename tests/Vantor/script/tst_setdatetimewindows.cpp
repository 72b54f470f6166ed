/*
 * Runs the script function SetDateTime under the Windows runtime form and checks which UTC fields
 * reach SetSystemTime, what the script gets back, and that the machine's own clock keeps its time.
 * The zone and the form are set once for the whole process. Each data row then puts SetDateTime
 * into a fresh engine by hand, evaluates one call and compares the recorded system time with the
 * expected fields.
 */
#include "Vantor/script/scriptfunctions.h"
#include "platform/windows/wincalls.h"
#include "platform/windows/winclock.h"
#include "kernel/items/gvglobal.h"

#include <QtScript/QScriptEngine>
#include <QtTest/QtTest>

#include <ctime>

// The clock setter of the Windows runtime form: six local values become a
// UTC system time for SetSystemTime; the answer says whether the clock took it.
class tst_SetDateTimeWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setsUtcFromLocalValues_data();
    void setsUtcFromLocalValues();
    void registeredInNoEngine();
    void hostClockStaysAsItIs();
};

void tst_SetDateTimeWindows::initTestCase()
{
    // Local time eight hours ahead of UTC, all year: the expected values
    // below do not depend on the machine's zone.
    qputenv("TZ", "XST-8");
    // Makes the C library take up the TZ just written. In POSIX notation the minus sign means east
    // of UTC, so 07:00 local is 23:00 UTC of the day before.
    tzset();
    GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
}

void tst_SetDateTimeWindows::cleanup()
{
    // The runner set in setsUtcFromLocalValues captures a local list by reference, so it must not
    // stay installed after that row has returned.
    SetScriptCommandRunner({});
}

void tst_SetDateTimeWindows::setsUtcFromLocalValues_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("utc"); // year, month, day, hour, minute, second as passed on
    QTest::newRow("six valid values") << "SetDateTime(2024, 3, 5, 7, 4, 9)" << 1
                                      << QList<int>{2024, 3, 4, 23, 4, 9};
    QTest::newRow("fractions truncate toward zero") << "SetDateTime(2024.9, 3.2, 5.99, 10.9, 4.5, 9.7)" << 1
                                                    << QList<int>{2024, 3, 5, 2, 4, 9};
    QTest::newRow("-0.5 becomes 0") << "SetDateTime(2024, 3, 5, -0.5, 0, 0)" << 1
                                    << QList<int>{2024, 3, 4, 16, 0, 0};
    QTest::newRow("into the year before") << "SetDateTime(2025, 1, 1, 3, 0, 0)" << 1
                                          << QList<int>{2024, 12, 31, 19, 0, 0};
    // The year field is 16 bits wide: 70000 - 65536 = 4464. The hour still shifts, 12 - 8 = 4.
    QTest::newRow("year 70000 as its low 16 bits") << "SetDateTime(70000, 6, 1, 12, 0, 0)" << 1
                                                   << QList<int>{4464, 6, 1, 4, 0, 0};
    // Refused rows expect the values as given, without the shift of eight hours: hour 0 stays 0
    // and does not become 16 of the day before.
    QTest::newRow("month 13 is refused") << "SetDateTime(2024, 13, 1, 0, 0, 0)" << 0
                                         << QList<int>{2024, 13, 1, 0, 0, 0};
    QTest::newRow("hour 24 is refused") << "SetDateTime(2024, 1, 1, 24, 0, 0)" << 0
                                        << QList<int>{2024, 1, 1, 24, 0, 0};
    QTest::newRow("missing arguments are 0 and refused") << "SetDateTime(2024, 3)" << 0
                                                         << QList<int>{2024, 3, 0, 0, 0, 0};
    QTest::newRow("text is no number") << "SetDateTime('2024; rm -rf /', 1, 2, 3, 4, 5)" << 0
                                       << QList<int>{0, 1, 2, 3, 4, 5};
}

void tst_SetDateTimeWindows::setsUtcFromLocalValues()
{
    QFETCH(QString, call);
    QFETCH(int, result);
    QFETCH(QList<int>, utc);
    QStringList commands;
    SetScriptCommandRunner([&](const QString &program, const QStringList &) {
        commands << program;
        return 0;
    });
    QScriptEngine engine;
    engine.globalObject().setProperty("SetDateTime", engine.newFunction(SetDateTime));
    GvWinResetCallCounts();
    SYSTEMTIME now;
    GetSystemTime(&now);
    QCOMPARE(engine.evaluate(call).toInt32(), result);
    QVERIFY(commands.isEmpty()); // no shell command in this form
    // One of the two reads is the direct call above, which leaves one for SetDateTime.
    QCOMPARE(GvWinCallCount(GVWIN_GET_SYSTEM_TIME), 2ul);
    QCOMPARE(GvWinCallCount(GVWIN_SET_SYSTEM_TIME), 1ul);
    GvWinClockRecord record;
    // A refused time is recorded too, so rows with result 0 also compare their fields.
    QVERIFY(GvWinLastSetSystemTime(&record));
    QCOMPARE(record.accepted != FALSE, result == 1);
    const QList<int> passed = {record.time.wYear, record.time.wMonth, record.time.wDay,
                               record.time.wHour, record.time.wMinute, record.time.wSecond};
    QCOMPARE(passed, utc);
    QVERIFY(record.time.wMilliseconds < 1000); // the moment's own
    QVERIFY(record.time.wDayOfWeek < 7);
}

void tst_SetDateTimeWindows::registeredInNoEngine()
{
    QScriptEngine engine;
    AddGlobalScriptFunctions(&engine);
    // typeof answers undefined for an undeclared name instead of throwing. The check of
    // SwitchGraphPage shows that the registration did fill this engine.
    QCOMPARE(engine.evaluate("typeof SetDateTime").toString(), QStringLiteral("undefined"));
    QCOMPARE(engine.evaluate("typeof SwitchGraphPage").toString(), QStringLiteral("function"));
}

void tst_SetDateTimeWindows::hostClockStaysAsItIs()
{
    // The time comes from a separate process. Without output from it toLongLong yields 0, and the
    // checks below fail.
    auto hostSeconds = []() {
        QProcess date;
        date.start(QStringLiteral("date"), {QStringLiteral("-u"), QStringLiteral("+%s")});
        date.waitForFinished();
        return date.readAllStandardOutput().trimmed().toLongLong();
    };
    const qint64 before = hostSeconds();
    QScriptEngine engine;
    engine.globalObject().setProperty("SetDateTime", engine.newFunction(SetDateTime));
    // The call reports success for 2001; had it moved the host clock, the second reading would lie
    // far below the first.
    QCOMPARE(engine.evaluate("SetDateTime(2001, 2, 3, 4, 5, 6)").toInt32(), 1);
    const qint64 after = hostSeconds();
    QVERIFY(before > 0);
    QVERIFY(after >= before && after - before < 30);
    QVERIFY(QDateTime::currentDateTimeUtc().date().year() >= 2024);
}

QTEST_MAIN(tst_SetDateTimeWindows)
#include "tst_setdatetimewindows.moc"
