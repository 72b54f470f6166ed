/*
 * Drives TimerTask by hand with a settable clock and a recording host, then compares the tags it
 * leaves behind. timerUpdate() is the whole tick: it advances the counters, calls the host's hooks
 * and steps the cyclic tags, while Data_TimerFunction() is called alone where system or simulated
 * tags are the subject. The task gets the project, counters and texts through the host, so a test
 * sets those fields first, ticks, and then reads the same objects. RealTimeDB::rtdb is static and
 * outlives a test, so cleanup empties it. The last test makes no call of its own and waits for the
 * real timer.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/timertask.h"
#include "Vantor/core/timertaskhost.h"
#include "Vantor/core/workspaceobj.h"

#include <QtTest/QtTest>

// Records the main window's steps of a tick.
class TestTimerHost : public CTimerTaskHost
{
public:
    CWorkSpaceObj project;
    bool loaded = true;
    double cycle = 0;
    int seconds = 0;
    QList<CGVParamObj *> cyclic;
    QString page = QStringLiteral("main.pvg");
    QString lastEvent = QStringLiteral("login: operator");
    // Holds the hook calls in the order they came. The expression entry also carries its text, so
    // one list comparison checks order, number of calls and argument.
    QStringList calls;

    // A null result is how the task learns that no project is loaded. The cast is needed because
    // project is const inside this const method, while the interface returns a mutable pointer.
    CWorkSpaceObj *GetWorkSpace() const override { return loaded ? const_cast<CWorkSpaceObj *>(&project) : nullptr; }
    double &CycleCounter() override { return cycle; }
    // Handed out by reference, so the task counts in the host's own field and a test can preset
    // it: 41 before a tick is 42 after it.
    int &SecondsCounter() override { return seconds; }
    QList<CGVParamObj *> CyclicParams() const override { return cyclic; }
    QString CurrentPageText() const override { return page; }
    QString LastEventText() const override { return lastEvent; }
    bool ExeConditionExp(const QString &expression) override
    {
        calls << "expression " + expression;
        return true;
    }
    int DoAllConditions() override
    {
        calls << "conditions";
        return 0;
    }
    void OnConnectTimer() override { calls << "station"; }
    void HandleData() override { calls << "history"; }

    // The name is formed from the id, so two tags with one id share a name too, and tests keep the
    // returned pointers to tell them apart. A kind 0 tag without io receives simulated values;
    // pass an io text when its value must stay under the test's control.
    CGVParamObj *AddTag(int kind, int id, int valueKind, const QString &io = QString())
    {
        auto *tag = new CGVParamObj;
        tag->m_nKind = kind;
        tag->m_nID = id;
        tag->m_Value.nKind = valueKind;
        tag->m_strIOConnect = io;
        tag->m_strName = QStringLiteral("tag%1").arg(id);
        project.AddParam(tag);
        return tag;
    }
};

class tst_TimerTask : public QObject
{
    Q_OBJECT

    TestTimerHost *m_host = nullptr;
    TimerTask *m_task = nullptr;
    QDateTime m_now;

private slots:
    // QtTest runs this before each test function and again before each data row, so counters, tags
    // and recorded calls start fresh.
    void init()
    {
        m_host = new TestTimerHost;
        m_task = new TimerTask(nullptr, m_host);
        m_now = QDateTime(QDate(2024, 3, 7), QTime(15, 30, 0));
        // The lambda reads m_now at the time of the call, so a test may change m_now after init()
        // and still have the next tick use it.
        m_task->SetClock([this] { return m_now; });
    }
    // The task was given a plain pointer to the host, so the task goes first. The tags in the
    // static database are deleted before the map is cleared, as clear() would drop the pointers
    // without freeing them.
    void cleanup()
    {
        delete m_task;
        delete m_host;
        qDeleteAll(RealTimeDB::rtdb);
        RealTimeDB::rtdb.clear();
    }

    // Both entry points must leave everything alone when GetWorkSpace() gives null. The start
    // value 1234 lies outside the simulated range of 0 to 99, and a step of 10 on the cyclic tag
    // would turn its 0 into 10, so a stray write shows.
    void withoutProjectNothingChanges()
    {
        m_host->loaded = false;
        CGVParamObj *sim = m_host->AddTag(0, 1, 2);
        CGVParamObj *cyc = m_host->AddTag(0, 2, 2);
        cyc->m_nCycleStep = 10;
        m_host->cyclic << cyc;
        sim->m_dCurrentValue = 1234;
        m_task->timerUpdate();
        m_task->Data_TimerFunction();
        QCOMPARE(m_host->cycle, 0.0);
        QCOMPARE(m_host->seconds, 0);
        QCOMPARE(sim->m_dCurrentValue, 1234.0);
        QCOMPARE(cyc->m_dCurrentValue, 0.0);
        QVERIFY(m_host->calls.isEmpty());
    }

    void tickOrderAndHooks()
    {
        m_host->project.m_strTimerExpression = QStringLiteral("a=a+1");
        m_task->timerUpdate();
        QCOMPARE(m_host->calls, QStringList({"expression a=a+1", "conditions", "station", "history"}));
        QCOMPARE(m_host->seconds, 1);
    }

    // The counter runs from 1 to m_nLoopCount and restarts at 1, not 0: with a loop count of 3,
    // the tick after 3 gives 1. The tag's live number and its integer value must move together.
    void cycleCounterWraps()
    {
        m_host->project.m_nLoopCount = 3;
        CGVParamObj *counter = m_host->AddTag(2, 30019, 2);
        QList<double> seen;
        for (int i = 0; i < 7; ++i) {
            m_task->timerUpdate();
            seen << counter->m_dCurrentValue;
            QCOMPARE(counter->m_Value.nVal, int(counter->m_dCurrentValue));
        }
        QCOMPARE(seen, QList<double>({1, 2, 3, 1, 2, 3, 1}));
    }

    void cyclicTags_data()
    {
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("init");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<double>>("live");
        QTest::addColumn<QString>("text");
        // The step is added first and the result then compared with the maximum: 0, 10, 20, then
        // 30 exceeds 25 and the tag returns to its initial value 0.
        QTest::newRow("restarts at the initial value") << 2 << 0.0 << 0.0 << 10 << 25.0
                                                       << QList<double>({10, 20, 0, 10}) << QString();
        QTest::newRow("text shows two decimals") << 1 << 2.5 << 0.0 << 1 << 100.0
                                                 << QList<double>({3.5}) << "3.50";
        // Reaching the maximum is allowed, exceeding it is not: 5, 10, then 15 is above 10 and the
        // tag restarts at 5, its initial value, rather than at 0.
        QTest::newRow("maximum itself is kept") << 4 << 0.0 << 5.0 << 5 << 10.0
                                                << QList<double>({5, 10, 5}) << QString();
    }
    void cyclicTags()
    {
        QFETCH(int, valueKind);
        QFETCH(double, start);
        QFETCH(double, init);
        QFETCH(int, step);
        QFETCH(double, max);
        QFETCH(QList<double>, live);
        QFETCH(QString, text);
        // The io text keeps this kind 0 tag out of the simulation, which would otherwise overwrite
        // the stepped value.
        CGVParamObj *tag = m_host->AddTag(0, 7, valueKind, QStringLiteral("dev"));
        tag->m_dCurrentValue = start;
        tag->m_dInitValue = init;
        tag->m_nCycleStep = step;
        tag->m_dMaxValue = max;
        m_host->cyclic << tag;
        double previous = start;
        for (double expected : live) {
            m_task->timerUpdate();
            QCOMPARE(tag->m_dCurrentValue, expected);
            // The previous value must be the one from before this tick, also across a restart:
            // after 20 goes back to 0, it is 20.
            QCOMPARE(tag->m_dPrevValue, previous);
            previous = expected;
        }
        if (valueKind == 2)
            QCOMPARE(tag->m_Value.nVal, int(live.last()));
        // A null text means the row expects no string. An empty but non-null text would still be
        // compared.
        if (!text.isNull())
            QCOMPARE(tag->m_Value.strVal, text);
    }

    void systemTags_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("live");
        QTest::addColumn<QString>("text");
        const QDateTime afternoon(QDate(2024, 3, 7), QTime(15, 30, 0));
        QTest::newRow("30011 year") << afternoon << 30011 << 2024.0 << QString();
        QTest::newRow("30012 month") << afternoon << 30012 << 3.0 << QString();
        QTest::newRow("30013 day") << afternoon << 30013 << 7.0 << QString();
        // The dial value is the hour on a twelve-hour face plus the minutes as a fraction: 15:30
        // gives 3 + 30/60 = 3.5, and noon gives 0, not 12.
        QTest::newRow("30014 dial at 15:30") << afternoon << 30014 << 3.5 << QString();
        QTest::newRow("30014 dial at noon") << QDateTime(QDate(2024, 3, 7), QTime(12, 0)) << 30014 << 0.0 << QString();
        QTest::newRow("30014 dial at 09:45") << QDateTime(QDate(2024, 3, 7), QTime(9, 45)) << 30014 << 9.75 << QString();
        QTest::newRow("30015 minute") << afternoon << 30015 << 30.0 << QString();
        QTest::newRow("30031 hour") << afternoon << 30031 << 15.0 << QString();
        // For ids with a text, the live number is expected to drop from the preset 77 to 0.
        QTest::newRow("30023 date without zeros") << afternoon << 30023 << 0.0 << "3-7-2024";
        QTest::newRow("30024 time") << afternoon << 30024 << 0.0 << "15:30:00";
        QTest::newRow("30026 date and time") << afternoon << 30026 << 0.0 << "2024-03-07 15:30:00";
        QTest::newRow("30027 date") << afternoon << 30027 << 0.0 << "2024-03-07";
        QTest::newRow("30028 empty") << afternoon << 30028 << 0.0 << "";
        QTest::newRow("30029 page") << afternoon << 30029 << 0.0 << "main.pvg";
        QTest::newRow("untouched id") << afternoon << 30040 << 77.0 << "keep";
    }
    void systemTags()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, id);
        QFETCH(double, live);
        QFETCH(QString, text);
        m_now = now;
        // The row's text picks the value kind: null makes a number tag (2), anything else a text
        // tag (1). The "" of the 30028 row is not null, so that row does check for an emptied
        // string.
        CGVParamObj *tag = m_host->AddTag(2, id, text.isNull() ? 2 : 1);
        tag->m_dCurrentValue = 77;
        tag->m_Value.strVal = QStringLiteral("keep");
        m_task->Data_TimerFunction();
        QCOMPARE(tag->m_dCurrentValue, live);
        // An id the task handles moves the old 77 into the previous value. The unhandled 30040
        // keeps its default 0 there, which shows that it was not written at all.
        QCOMPARE(tag->m_dPrevValue, id == 30040 ? 0.0 : 77.0);
        if (!text.isNull())
            QCOMPARE(tag->m_Value.strVal, text);
        else if (id != 30014)
            QCOMPARE(tag->m_Value.nVal, int(live));
    }

    // The seconds counter is advanced before the tag is filled, so 41 arrives as 42. With no
    // number tag sharing the id, the text tag takes the seconds as well as the text;
    // sharedIdsReachBothTags() shows it staying at 0 when there is one.
    void lastEventTagCarriesTextAndSeconds()
    {
        CGVParamObj *tag = m_host->AddTag(2, 30032, 1);
        m_host->seconds = 41;
        m_task->timerUpdate();
        QCOMPARE(tag->m_Value.strVal, QStringLiteral("login: operator"));
        QCOMPARE(tag->m_Value.nVal, 42);
        QCOMPARE(tag->m_dCurrentValue, 42.0);
    }

    // The designer's system tags share ids 30031 and 30032 in pairs: the
    // step counter takes the seconds and the event text its text, in
    // either order of the list.
    void sharedIdsReachBothTags_data()
    {
        QTest::addColumn<bool>("eventTextFirst");
        QTest::newRow("designer order") << false;
        QTest::newRow("event text first") << true;
    }
    void sharedIdsReachBothTags()
    {
        QFETCH(bool, eventTextFirst);
        CGVParamObj *second = m_host->AddTag(2, 30016, 2);
        CGVParamObj *trueHour = m_host->AddTag(2, 30031, 2);
        CGVParamObj *alarmText = m_host->AddTag(2, 30031, 1);
        CGVParamObj *eventText = nullptr;
        CGVParamObj *allStep = nullptr;
        if (eventTextFirst) {
            eventText = m_host->AddTag(2, 30032, 1);
            allStep = m_host->AddTag(1, 30032, 2);
        } else {
            allStep = m_host->AddTag(1, 30032, 2);
            eventText = m_host->AddTag(2, 30032, 1);
        }
        // The clock's second is 42 while the tick counter goes from 9 to 10, so a mix-up between
        // tag 30016 and the step counter cannot pass unnoticed.
        m_now = QDateTime(QDate(2024, 3, 7), QTime(15, 30, 42));
        m_host->seconds = 9;
        m_task->timerUpdate();
        QCOMPARE(second->m_Value.nVal, 42);
        QCOMPARE(second->m_dCurrentValue, 42.0);
        QCOMPARE(trueHour->m_Value.nVal, 15);
        // The runtime knows no alarm text for the id: both take the hour.
        QCOMPARE(alarmText->m_Value.nVal, 15);
        QCOMPARE(allStep->m_Value.nVal, 10);
        QCOMPARE(allStep->m_dCurrentValue, 10.0);
        QCOMPARE(eventText->m_Value.strVal, QStringLiteral("login: operator"));
        QCOMPARE(eventText->m_dCurrentValue, 0.0);
    }

    void simulatedTags()
    {
        CGVParamObj *digital = m_host->AddTag(0, 1, 0);
        CGVParamObj *integer = m_host->AddTag(0, 2, 2);
        CGVParamObj *device = m_host->AddTag(0, 3, 2, QStringLiteral("MODBUSTCP_1"));
        CGVParamObj *global = m_host->AddTag(1, 4, 2);
        // 500 is outside the simulated range, so one random write to the device tag or the kind 1
        // tag would show.
        device->m_dCurrentValue = global->m_dCurrentValue = 500;
        QSet<int> digitals, integers;
        // The values are random, so many passes are needed before both digital states and more
        // than 20 different integers can be expected.
        for (int i = 0; i < 200; ++i) {
            m_task->Data_TimerFunction();
            digitals << int(digital->m_dCurrentValue);
            QCOMPARE(digital->m_Value.bVal, int(digital->m_dCurrentValue));
            const double v = integer->m_dCurrentValue;
            QVERIFY(v >= 0 && v <= 99 && v == int(v));
            QCOMPARE(integer->m_Value.nVal, int(v));
            // Unlike a cyclic tag, a simulated one has its previous value set to the new value,
            // not to the old one.
            QCOMPARE(integer->m_dPrevValue, v);
            integers << int(v);
        }
        QCOMPARE(digitals, QSet<int>({0, 1}));
        QVERIFY(integers.size() > 20);
        QCOMPARE(device->m_dCurrentValue, 500.0);
        QCOMPARE(global->m_dCurrentValue, 500.0);
    }

    // The ids sys.1 to sys.6 stand for year, month, day, hour, minute and second. The day is left
    // out on purpose: the tick must neither fail on it nor create it, and the 0 in its place in
    // the expected list is never compared.
    void dateAndTimeReachTheTagDatabase()
    {
        for (int i = 1; i <= 6; ++i)
            if (i != 3)   // a missing id is skipped
                RealTimeDB::rtdb.insert(QStringLiteral("sys.%1").arg(i), new DBTagObject);
        m_now = QDateTime(QDate(2024, 3, 7), QTime(15, 30, 9));
        m_task->timerUpdate();
        const QList<int> expected({2024, 3, 0, 15, 30, 9});
        for (int i = 1; i <= 6; ++i) {
            const QString id = QStringLiteral("sys.%1").arg(i);
            if (i == 3) {
                QVERIFY(!RealTimeDB::rtdb.contains(id));
                continue;
            }
            QCOMPARE(RealTimeDB::rtdb.value(id)->GetDataType(), TAG_DT_WORD16);
            QCOMPARE(RealTimeDB::GetData(id).toInt(), expected[i - 1]);
        }
    }

    // Nothing calls the task here; the macro runs the event loop until the task's own timer has
    // ticked once. The 2500 ms limit leaves room for a late first tick.
    void ticksEverySecond()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_host->seconds, 1, 2500);
    }
};

QTEST_MAIN(tst_TimerTask)
#include "tst_timertask.moc"
