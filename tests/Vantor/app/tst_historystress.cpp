/*
 * Pushes 20000 history records from the GUI thread and 3000 events from a second thread into one
 * window without pause. After the close it checks in p.db that no record was lost or doubled and
 * that the events kept their order. The expected counts and sums follow from the running number n
 * that each record carries.
 */
#include "historywindow.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/workerthread.h"
#include "Vantor/history/dataunit.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <algorithm>

// The GUI thread queues history records and stores events while the worker
// writes passes and another thread raises events. Built once with
// -fsanitize=thread to check that the threads share nothing unguarded.
class TestHistoryStress : public QObject
{
    Q_OBJECT

private slots:
    void recordsAndEventsFromThreeThreads();
};

void TestHistoryStress::recordsAndEventsFromThreeThreads()
{
    const int kRounds = 200;
    const int kPerRound = 100;
    const int kEvents = 3000;

    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    QTemporaryDir dir;
    HistoryWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(Fixture::loadProject(&window, dir));
    window.TickAt(QStringLiteral("2024-03-05 10:00:01"));

    // The lambda holds the window by reference, so the thread has to end before the window goes
    // out of scope.
    QThread *raiser = QThread::create([&window] {
        for (int i = 0; i < kEvents; ++i)
            window.AddNewEvent(QStringLiteral("Stress"), QString::number(i), 1003);
    });
    raiser->start();
    int n = 0;
    for (int round = 0; round < kRounds; ++round) {
        QList<CDataUnit *> records;
        for (int i = 0; i < kPerRound; ++i, ++n) {
            auto *u = new CDataUnit;
            u->m_strName = QStringLiteral("S%1").arg(n % 7);
            // Every eleventh record is a day statistic and goes to MON202403; the rest go to
            // DAY20240305.
            u->m_nType = n % 11 == 0 ? CDataUnit::DayStatistic : CDataUnit::MinuteValue;
            u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
            u->m_dValue = n;
            u->m_dAccu = n;
            records.append(u);
        }
        QVERIFY(window.SaveAnalogData(records));
        if (round % 20 == 0)
            window.StoreEvents();
        // Lets the GUI thread handle what other threads have posted to it between rounds.
        QCoreApplication::processEvents();
    }
    // A QThread must have finished before it is deleted.
    QVERIFY(raiser->wait(60000));
    delete raiser;
    // The end of the raising thread does not mean its events have arrived, so this runs the event
    // loop until all 3000 are listed, before the database closes.
    QTRY_VERIFY_WITH_TIMEOUT(std::count_if(window.Events().begin(), window.Events().end(),
                                           [](const tagEventData &e) { return e.name == QLatin1String("Stress"); })
                                 == kEvents, 30000);
    QVERIFY(window.CloseDatabase());
    GVSetMessageBoxHook({});

    const QString file = dir.filePath(QStringLiteral("p.db"));
    const int total = kRounds * kPerRound;
    // Counts the multiples of 11 from 0 to 19999, rounding up because 0 is one: 20010 / 11 = 1819,
    // which leaves 18181 minute records.
    const int daily = (total + 10) / 11;
    const int minute = total - daily;
    QCOMPARE(PySqlite::value(file, QStringLiteral("SELECT COUNT(*) FROM DAY20240305 WHERE VARIANTNAME LIKE 'S%'")).toInt(), minute);
    QCOMPARE(PySqlite::value(file, QStringLiteral("SELECT COUNT(*) FROM MON202403 WHERE VARIANTNAME LIKE 'S%'")).toInt(), daily);
    const double sum = double(total) * (total - 1) / 2;
    const double sumDaily = PySqlite::value(file, QStringLiteral("SELECT SUM(ACCU_VALUE) FROM MON202403")).toDouble();
    const double sumMinute = PySqlite::value(file, QStringLiteral("SELECT SUM(DATA) FROM DAY20240305 WHERE VARIANTNAME LIKE 'S%'")).toDouble();
    // Each n is in just one of the two sums, so together they give 19999 * 20000 / 2 = 199990000.
    QCOMPARE(sumDaily + sumMinute, sum);
    // Every event once, in the order it was raised.
    const QList<QStringList> events = PySqlite::query(file, QStringLiteral("SELECT TAG FROM EVENT20240305 WHERE CONTENT='Stress' ORDER BY ONLYNUM"));
    // A wrong count ends the test here, which keeps the index in the loop within range.
    QCOMPARE(events.size(), kEvents);
    for (int i = 0; i < kEvents; ++i)
        QCOMPARE(events.at(i).value(0), QString::number(i));
}

QTEST_MAIN(TestHistoryStress)
#include "tst_historystress.moc"
