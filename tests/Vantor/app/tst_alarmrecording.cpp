/*
 * Runs the main window on a project in a temporary folder, raises and handles alarms, and compares
 * its list with the rows in p.db. Every test loads the project itself, since one of them must put
 * an old history file there first. Time mostly moves by TickAt with fixed texts, which makes the
 * stored times predictable. restart() ends the window and opens another on the same folder, so
 * what the new one shows came from the file. The message box hook, the save lists and the project
 * path are global, and cleanup resets them.
 */
#include "historywindow.h"
#include "logcapture.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/history/hmialarmwidget.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

// Alarms as the operator meets them: raised by the tags' limits or by the
// project, confirmed and cleared on the alarm list, kept in the history
// file (read back by Python's sqlite3) and shown again after a restart.
class TestAlarmRecording : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedWithinASecond();
    void oneRowPerAlarmUpdatedOnConfirmation();
    void openAlarmsComeBackAtStart();
    void clearedListStaysClearedAfterRestart();
    // QtTest calls limitAlarms once for each row added here, with init and cleanup around each, so
    // every row starts with its own folder and history file.
    void limitAlarms_data();
    void limitAlarms();
    void limitAlarmHeldOverARestartIsNotRaisedAgain();
    void olderFileGetsTheStateColumns();

private:
    QString file() const { return m_dir->filePath(QStringLiteral("p.db")); }
    // Gives one text per database row with the columns joined by a bar, so a test compares plain
    // strings. A NULL comes back as "None" and an empty text as nothing, as in "A2|0||None".
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        for (const QStringList &row : PySqlite::query(file(), sql))
            out.append(row.join(QLatin1Char('|')));
        return out;
    }
    // Names come in the order of the window's list, which the tests rely on.
    QStringList alarmNames() const
    {
        QStringList names;
        for (const GVP_WARNINGDATA &alarm : m_window->Alarms())
            names.append(alarm.strName);
        return names;
    }
    // A second run of the runtime on the same project and history file.
    void restart()
    {
        // The first run has to finish its exit before its window is deleted and the next one opens
        // the file.
        QVERIFY(m_window->DoDel());
        delete m_window;
        m_window = new HistoryWindow;
        // As in init, closing must not delete the window, because restart and cleanup delete it
        // themselves.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(Fixture::loadProject(m_window, *m_dir));
    }
    // The widget has no parent, so it is kept in m_widgets for cleanup and stays alive over a
    // restart. A widget that is not exposed in time gives only a warning.
    CHMIAlarmWidget *alarmList()
    {
        auto *widget = new CHMIAlarmWidget;
        m_widgets.append(widget);
        widget->resize(760, 320);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            qWarning("alarm list not exposed");
        return widget;
    }
    // The row must exist in the view. Column 2 is just a place to click.
    static void clickRow(CHMIAlarmWidget *widget, int row)
    {
        QTableView *table = widget->GetTableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, 2)).center());
    }
    // Sets the tag's general warning flag only; the caller still switches on the single limits.
    // Returns null when the project has no such tag. After a restart the tag must be fetched
    // again, as the new window has its own project.
    CGVParamObj *checkedTag(const QString &name)
    {
        CGVParamObj *tag = m_window->Project()->FindParamByName(name);
        if (tag)
            tag->m_bWarning = true;
        return tag;
    }

    // Holds the project and p.db. It outlives the windows of a test, so a second window can find
    // what the first one stored.
    QTemporaryDir *m_dir = nullptr;
    HistoryWindow *m_window = nullptr;
    LogCapture *m_log = nullptr;
    QList<CHMIAlarmWidget *> m_widgets;
};

// The project is not loaded here; see olderFileGetsTheStateColumns, which writes p.db before the
// load.
void TestAlarmRecording::init()
{
    // Answers Yes to every message that reaches the hook, so no question can hold up the run
    // waiting for a click.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_dir = new QTemporaryDir;
    m_window = new HistoryWindow;
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_log = new LogCapture;
    // Drops what was logged so far, so matching() sees only messages of this test.
    LogCapture::clear();
}

void TestAlarmRecording::cleanup()
{
    // The alarm widgets go before the window whose alarms they show, and the folder goes after the
    // window that works in it.
    qDeleteAll(m_widgets);
    m_widgets.clear();
    delete m_log;
    m_log = nullptr;
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    // These lists are global; an entry left in them would be carried into the next test.
    g_SaveAlarmList.clear();
    g_SaveEventList.clear();
    GVSetMessageBoxHook({});
    LindrelTime::m_sProjectPath.clear();
}

// Without any history tick, an alarm and an event are in the file within
// a second of being raised.
void TestAlarmRecording::storedWithinASecond()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->AddWarning(QStringLiteral("Pump"), QDateTime::currentDateTime(), 3, QStringLiteral("no flow"), 0, 1, 0,
                         0, 0, QString());
    m_window->AddNewEvent(QStringLiteral("Operator"), QStringLiteral("pump started"), 1003);
    // Real time has to pass here, as this test makes no tick that could do the writing.
    QTest::qWait(1000);
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Description, Confirm FROM Alarm")), QStringList{"Pump|no flow|0"});
    const QDate today = QDate::currentDate();
    // Events are in a table named after the day, so the name is built from today's date. The
    // condition picks out the test's own event.
    QCOMPARE(rows(QStringLiteral("SELECT CONTENT, TAG FROM %1 WHERE CONTENT='Operator'")
                      .arg(CHMIDatabase::EventTableName(today.year(), today.month(), today.day()))),
             QStringList{"Operator|pump started"});
    // Once the alarm is in the file, nothing may still wait in the save list.
    QVERIFY(g_SaveAlarmList.isEmpty());
}

// Confirming on the alarm list updates the alarm's one row with the
// operator and the time; the exit writes no second row.
void TestAlarmRecording::oneRowPerAlarmUpdatedOnConfirmation()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:01"));
    m_window->AddWarning(QStringLiteral("A1"), m_window->Now(), 2, QStringLiteral("first"), 1, 2, 0, 0, 0, QString());
    m_window->AddWarning(QStringLiteral("A2"), m_window->Now(), 2, QStringLiteral("second"), 1, 2, 0, 0, 0, QString());
    // This tick sets the time the confirmation is stored with, 10:00:02.
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:02"));
    CHMIAlarmWidget *list = alarmList();
    clickRow(list, 0);
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_window->Alarms().first().strOperator, QStringLiteral("Op"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:03"));
    // A second confirmation keeps the first one's operator and time.
    clickRow(list, 0);
    // Had the second confirmation counted, the row would show 10:00:09 instead of 10:00:02.
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:09"));
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    QVERIFY(m_window->DoDel());
    // A1 and A2 give one row each even after the exit. A2 was never confirmed, so its operator is
    // empty and its time NULL.
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Confirm, OperatorName, ConfirmTime FROM Alarm ORDER BY ID")),
             (QStringList{"A1|1|Op|2024-03-05 10:00:02", "A2|0||None"}));
}

// The alarms nobody confirmed or cleared are in the list after a restart,
// in the order they came; confirming one there updates its old row.
void TestAlarmRecording::openAlarmsComeBackAtStart()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    // The apostrophe in the description has to survive being stored and read back.
    for (const char *name : {"A1", "A2", "A3"})
        m_window->AddWarning(QLatin1String(name), QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00"), Qt::ISODate),
                             3, QStringLiteral("it's open"), 12.5, 10, 0, 1, 2, QString());
    CHMIAlarmWidget *list = alarmList();
    clickRow(list, 1);
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    restart();
    // A2 was confirmed before the restart, so only the other two return.
    QCOMPARE(alarmNames(), (QStringList{"A1", "A3"}));
    // A reference into the window's list, so it must not be used after a restart.
    const GVP_WARNINGDATA &back = m_window->Alarms().first();
    QCOMPARE(back.time, QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00"), Qt::ISODate));
    QCOMPARE(back.strDescription, QStringLiteral("it's open"));
    QCOMPARE(back.nType, 3);
    QCOMPARE(back.dCurrentValue, 12.5);
    QCOMPARE(back.nConfirm, 0);
    // What the operator sees on a fresh alarm list.
    CHMIAlarmWidget *again = alarmList();
    QCOMPARE(again->GetTableView()->model()->rowCount(), 2);
    QCOMPARE(again->GetTableView()->model()->index(1, 1).data().toString(), QStringLiteral("A3-it's open"));
    // The new window needs its operator set again, found in its own project.
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    // Row 1 is now A3, because A2 is no longer listed; the old row of A3 must change and no fourth
    // row may appear.
    clickRow(again, 1);
    QTest::mouseClick(again->GetConfirmButton(), Qt::LeftButton);
    QVERIFY(m_window->DoDel());
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Confirm, OperatorName FROM Alarm ORDER BY ID")),
             (QStringList{"A1|0|", "A2|1|Op", "A3|1|Op"}));
}

void TestAlarmRecording::clearedListStaysClearedAfterRestart()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->AddWarning(QStringLiteral("A1"), m_window->Now(), 3, QStringLiteral("x"), 1, 2, 0, 0, 0, QString());
    m_window->AddWarning(QStringLiteral("A2"), m_window->Now(), 3, QStringLiteral("y"), 1, 2, 0, 0, 0, QString());
    restart();
    // Both alarms return first, which proves that it is the clearing, not the restart, that
    // removes them below.
    QCOMPARE(alarmNames(), (QStringList{"A1", "A2"}));
    CHMIAlarmWidget *list = alarmList();
    QTest::mouseClick(list->GetClearButton(), Qt::LeftButton);
    QVERIFY(m_window->Alarms().isEmpty());
    restart();
    QVERIFY(m_window->Alarms().isEmpty());
    // Clearing keeps the rows and gives them a ClearTime, so the history still has both alarms.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Alarm WHERE ClearTime IS NOT NULL")), QStringList{"2"});
}

void TestAlarmRecording::limitAlarms_data()
{
    QTest::addColumn<int>("valueType");
    // A comma list of the limits to switch on, or "mode" and a digit for a digital tag.
    QTest::addColumn<QString>("limits"); // switched on: ll, l, h, hh
    QTest::addColumn<QList<double>>("values");
    // The last part is 1 while ClearTime is NULL. The limits used are 0, 10, 100 and 150, which
    // explains the values in the descriptions.
    QTest::addColumn<QStringList>("alarms"); // name|description|still open
    const int analog = Fixture::Double;
    const int digital = Fixture::Digital;
    // 120 raises the alarm, 130 and 120 are still above 100 and add nothing, and 50 clears it.
    QTest::newRow("high: one alarm per crossing, cleared on return")
        << analog << "h" << QList<double>{50, 120, 130, 120, 50}
        << QStringList{"High warning| tag:<H0> Value 100.00|0"};
    QTest::newRow("crossing twice raises twice")
        << analog << "h" << QList<double>{120, 50, 120}
        << QStringList{"High warning| tag:<H0> Value 100.00|0", "High warning| tag:<H0> Value 100.00|1"};
    // At 160 the high alarm is cleared and high-high raised; back at 120 high-high is cleared and
    // a new high alarm raised, which 50 clears. That makes three rows, all closed.
    QTest::newRow("high, then high-high, then back")
        << analog << "h,hh" << QList<double>{50, 120, 160, 120, 50}
        << QStringList{"High warning| tag:<H0> Value 100.00|0", "High High warning| tag:<H0> Value 150.00|0",
                       "High warning| tag:<H0> Value 100.00|0"};
    // 120 is above 100, but that limit is off, so only 160 raises an alarm.
    QTest::newRow("high-high with high off") << analog << "hh" << QList<double>{120, 160}
                                             << QStringList{"High High warning| tag:<H0> Value 150.00|1"};
    // 5 is below 10 and raises low, -1 is below 0 and replaces it with low-low, and 5 raises a new
    // low alarm that stays open.
    QTest::newRow("low and low-low") << analog << "ll,l" << QList<double>{50, 5, -1, 5}
                                     << QStringList{"Low warning| tag:<H0> Value 10.00|0",
                                                    "Low Low warning| tag:<H0> Value 0.00|0",
                                                    "Low warning| tag:<H0> Value 10.00|1"};
    // -5 is below both limits; with low-low off it counts as low and reports 10.
    QTest::newRow("below low-low with only low on is low") << analog << "l" << QList<double>{50, -5}
                                                            << QStringList{"Low warning| tag:<H0> Value 10.00|1"};
    QTest::newRow("limits off raise nothing") << analog << "" << QList<double>{-50, 500} << QStringList{};
    // The second 1 is no change and raises nothing, 0 clears the alarm, and the last 1 raises
    // another. The value in the text is the mode number.
    QTest::newRow("digital 0 --> 1") << digital << "mode0" << QList<double>{0, 1, 1, 0, 1}
                                     << QStringList{"Warning from 0 --> 1| tag:<H0> Value 0.00|0",
                                                    "Warning from 0 --> 1| tag:<H0> Value 0.00|1"};
    QTest::newRow("digital 1 --> 0") << digital << "mode1" << QList<double>{1, 0, 1}
                                     << QStringList{"Warning from 1 --> 0| tag:<H0> Value 1.00|0"};
    // Either change raises an alarm, so the step back to 0 closes the first and opens a second.
    // The starting 0 raises none.
    QTest::newRow("digital 1 <--> 0") << digital << "mode2" << QList<double>{0, 1, 0}
                                      << QStringList{"Warning from 1 <--> 0| tag:<H0> Value 2.00|0",
                                                     "Warning from 1 <--> 0| tag:<H0> Value 2.00|1"};
}

// The tag's own limits raise alarms as its value moves, shown in the list
// and kept in the history; a return below the limit clears the alarm.
void TestAlarmRecording::limitAlarms()
{
    QFETCH(int, valueType);
    QFETCH(QString, limits);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, alarms);
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    CGVParamObj *tag = checkedTag(QStringLiteral("H0"));
    QVERIFY(tag);
    tag->m_Value.nKind = valueType;
    tag->m_dLowLowValue = 0;
    // For a digital tag the low limit holds the mode, so "mode2" gives 2; other rows use 10.
    tag->m_dLowValue = limits.startsWith(QLatin1String("mode")) ? limits.right(1).toDouble() : 10;
    tag->m_dHighValue = 100;
    tag->m_dHighHighValue = 150;
    // Whole words are compared, so "hh" does not switch on "h" too. A mode matches none of them
    // and leaves all four limits off.
    const QStringList on = limits.split(QLatin1Char(','));
    tag->m_bWarningLowLow = on.contains(QStringLiteral("ll"));
    tag->m_bWarningLow = on.contains(QStringLiteral("l"));
    tag->m_bWarningHigh = on.contains(QStringLiteral("h"));
    tag->m_bWarningHighHigh = on.contains(QStringLiteral("hh"));
    tag->m_nAlarmGroup = 4;
    // Starts at 10 so that the seconds have two digits in the time text; each value gets its own
    // tick, one second after the last.
    int second = 10;
    for (double value : values) {
        tag->m_dCurrentValue = value;
        // The value is set in both forms, since the rows cover analog and digital tags.
        tag->m_Value.bVal = value != 0;
        m_window->TickAt(QStringLiteral("2024-03-05 10:00:%1").arg(second++));
    }
    QStringList shown;
    for (const GVP_WARNINGDATA &alarm : m_window->Alarms())
        shown.append(alarm.strName + QLatin1Char('|') + alarm.strDescription);
    QStringList expectedShown;
    // Drops the open flag, which the window's list is not compared on. Cleared alarms are expected
    // in that list too, so no row is left out.
    for (const QString &alarm : alarms)
        expectedShown.append(alarm.section(QLatin1Char('|'), 0, 1));
    QCOMPARE(shown, expectedShown);
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Description, ClearTime IS NULL FROM Alarm ORDER BY ID")), alarms);
    // first() needs a list that is not empty, and the row with limits off raises nothing.
    if (!alarms.isEmpty()) {
        QCOMPARE(m_window->Alarms().first().nGroup, 4);
        QCOMPARE(LogCapture::matching(QStringLiteral(" Warning:")).size() >= 1, true);
    }
}

// An alarm taken back at start whose limit still holds is the tag's alarm:
// no second one, and the return clears the old row.
void TestAlarmRecording::limitAlarmHeldOverARestartIsNotRaisedAgain()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    CGVParamObj *tag = checkedTag(QStringLiteral("H0"));
    tag->m_bWarningHigh = true;
    tag->m_dCurrentValue = 120;
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:01"));
    QCOMPARE(alarmNames(), QStringList{"High warning"});
    restart();
    // The tag belongs to the new window's project, so it is fetched and its switches are set
    // again.
    tag = checkedTag(QStringLiteral("H0"));
    tag->m_bWarningHigh = true;
    tag->m_dCurrentValue = 125;
    m_window->TickAt(QStringLiteral("2024-03-05 10:10:01"));
    // A window that did not link the returned alarm to the tag would list "High warning" twice
    // here.
    QCOMPARE(alarmNames(), QStringList{"High warning"});
    tag->m_dCurrentValue = 50;
    m_window->TickAt(QStringLiteral("2024-03-05 10:10:02"));
    // One row with the time of the last tick shows that the return closed the alarm from before
    // the restart.
    QCOMPARE(rows(QStringLiteral("SELECT TagName, ClearTime FROM Alarm")),
             QStringList{"High warning|2024-03-05 10:10:02"});
}

// A history file of an earlier version has an alarm table without the
// confirmation and clearing times; opening it adds them and keeps the rows.
void TestAlarmRecording::olderFileGetsTheStateColumns()
{
    {
        QProcess python;
        // With -c, the argument after the script is sys.argv[1], here the path of p.db. The file
        // has to exist before loadProject opens it.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sqlite3, sys\n"
                                     "db = sqlite3.connect(sys.argv[1])\n"
                                     "db.execute('CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName "
                                     "VARCHAR(64) NOT NULL, EventTime DATETIME NOT NULL, TypeID INTEGER, CurrentValue "
                                     "FLOAT, LimitValue FLOAT, Description TEXT, Confirm INTEGER, AlarmGroup INTEGER, "
                                     "CurZone INTEGER, OperatorName VARCHAR(64))')\n"
                                     "db.execute(\"INSERT INTO Alarm (TagName, EventTime, TypeID, Confirm) VALUES "
                                     "('Old', '2024-01-01 00:00:00', 1, 0)\")\n"
                                     "db.commit()\n"),
                      file()});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
    }
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    // The old row has Confirm 0 and no clearing time, so it counts as open and is listed.
    QCOMPARE(alarmNames(), QStringList{"Old"});
    CHMIAlarmWidget *list = alarmList();
    clickRow(list, 0);
    // Sets the clock without a tick; the confirmation below is stored with this time.
    m_window->SetTime(QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00"), Qt::ISODate));
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    QVERIFY(m_window->DoDel());
    // ClearTime stays NULL, as confirming an alarm does not clear it.
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Confirm, ConfirmTime, ClearTime FROM Alarm")),
             QStringList{"Old|1|2024-03-05 10:00:00|None"});
}

QTEST_MAIN(TestAlarmRecording)
#include "tst_alarmrecording.moc"
