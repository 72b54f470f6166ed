/*
 * Raises four dated alarms on a fresh main window for every test and checks that alarm widgets and
 * the window's own records agree. The widgets are children of the window and show its list through
 * the one shared CHMIAlarmModel, so a change made in one widget is visible in the others. Tests
 * act by mouse and key events, then compare the displayed texts with Alarms(). The order T1 to T4
 * set up in init is what the row numbers in the tests refer to.
 */
#include "Vantor/app/mainwindow.h"
#include "Vantor/history/hmialarmfiltermodel.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "Vantor/history/hmifilteredit.h"

#include <QtCore/QThread>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

// Alarms raised on the main window, shown and handled in alarm widgets.
class TestAlarmList : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after each test slot, so no alarm carries over from one
    // test to the next.
    void init();
    void cleanup();
    void widgetsShowWhatIsRaised();
    void filterKeepsTheMayAlarms();
    void confirmChangesTheWindowsRecords();
    void eachWidgetConfirmsItsOwnSelection();
    void clearButtonEmptiesTheWindowsList();
    void clearAlarmResetsTheViews();
    void alarmFromAnotherThread();
    void windowGoneLeavesNoRows();

private:
    CHMIAlarmWidget *makeWidget();
    void raise(const QString &name, const QString &time, int type);
    void clickRow(CHMIAlarmWidget *widget, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static QStringList texts(const CHMIAlarmWidget *widget, int column);

    MainWindow *m_window = nullptr;
    // Watches the shared model during a test and reports a broken model signal or index as a test
    // failure.
    QAbstractItemModelTester *m_tester = nullptr;
};

// The tester is attached before the first alarm, so the four insertions are checked as well.
void TestAlarmList::init()
{
    m_window = new MainWindow;
    m_tester = new QAbstractItemModelTester(CHMIAlarmModel::instance(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    raise(QStringLiteral("T1"), QStringLiteral("2024-04-30 23:59:59"), 1);
    raise(QStringLiteral("T2"), QStringLiteral("2024-05-01 00:00:00"), 2);
    raise(QStringLiteral("T3"), QStringLiteral("2024-05-20 10:00:00"), 3);
    raise(QStringLiteral("T4"), QStringLiteral("2024-06-02 10:00:00"), 0);
}

// The tester goes first, so it no longer watches the model while the window is taken down.
void TestAlarmList::cleanup()
{
    delete m_tester;
    m_tester = nullptr;
    delete m_window;
    m_window = nullptr;
}

// The window is the parent and deletes the widget, so tests must not delete it or use it after the
// window is gone.
CHMIAlarmWidget *TestAlarmList::makeWidget()
{
    // A page's child, as an alarm list shape places it.
    auto *widget = new CHMIAlarmWidget(m_window);
    widget->setGeometry(0, 0, 760, 300);
    widget->show();
    return widget;
}

// The time must match the format exactly, or the QDateTime is invalid. The description is fixed,
// so T1 reads "T1-limit" in column 1.
void TestAlarmList::raise(const QString &name, const QString &time, int type)
{
    m_window->AddWarning(name, QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss")), type,
                         QStringLiteral("limit"), 12.5, 10, 0, 1, 0, QStringLiteral("op"));
}

// The row is the one shown in the view, after any filter. The click goes to the viewport because
// visualRect gives viewport coordinates.
void TestAlarmList::clickRow(CHMIAlarmWidget *widget, int row, Qt::KeyboardModifiers modifiers)
{
    QTableView *table = widget->GetTableView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                      table->visualRect(table->model()->index(row, 2)).center());
}

// Reads the view's own model, so rows hidden by the filter are left out.
QStringList TestAlarmList::texts(const CHMIAlarmWidget *widget, int column)
{
    QStringList out;
    const QAbstractItemModel *model = widget->GetTableView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, column).data().toString());
    return out;
}

void TestAlarmList::widgetsShowWhatIsRaised()
{
    CHMIAlarmWidget *widget = makeWidget();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(texts(widget, 1), (QStringList{"T1-limit", "T2-limit", "T3-limit", "T4-limit"}));
    // A widget made earlier sees what is raised afterwards.
    raise(QStringLiteral("T5"), QStringLiteral("2024-06-03 10:00:00"), 2);
    QCOMPARE(widget->GetTableView()->model()->rowCount(), 5);
    QCOMPARE(texts(widget, 5).last(), QStringLiteral("高"));
    // Numbers are handed out in sequence: the fifth alarm has the number of the fourth, at index
    // 3, plus one.
    QCOMPARE(m_window->Alarms().last().nID, m_window->Alarms().at(3).nID + 1);
}

void TestAlarmList::filterKeepsTheMayAlarms()
{
    CHMIAlarmWidget *widget = makeWidget();
    widget->GetFilterEdit()->setFocus();
    QTest::keyClicks(widget->GetFilterEdit(), QStringLiteral("2024-05"));
    // T1 is one second before May and T2 is at its first second, so both sides of the month's
    // start are tested.
    QCOMPARE(texts(widget, 0), (QStringList{"2024-05-01 00:00:00", "2024-05-20 10:00:00"}));
    QTest::keyClick(widget->GetFilterEdit(), Qt::Key_Down);
    QCOMPARE(widget->GetTableView()->currentIndex().row(), 0);
    QTest::keyClick(widget->GetFilterEdit(), Qt::Key_Escape);
    QCOMPARE(widget->GetTableView()->model()->rowCount(), 4);
}

void TestAlarmList::confirmChangesTheWindowsRecords()
{
    CHMIAlarmWidget *widget = makeWidget();
    clickRow(widget, 1);
    // Control adds row 2 to the selection; a plain click would replace row 1.
    clickRow(widget, 2, Qt::ControlModifier);
    QTest::mouseClick(widget->GetConfirmButton(), Qt::LeftButton);
    QList<int> flags;
    for (const GVP_WARNINGDATA &alarm : m_window->Alarms())
        flags.append(alarm.nConfirm);
    QCOMPARE(flags, (QList<int>{0, 1, 1, 0}));
    QCOMPARE(texts(widget, 6), (QStringList{"未确认", "确认", "确认", "未确认"}));
}

void TestAlarmList::eachWidgetConfirmsItsOwnSelection()
{
    CHMIAlarmWidget *first = makeWidget();
    CHMIAlarmWidget *second = makeWidget();
    clickRow(first, 0);
    clickRow(second, 3);
    QTest::mouseClick(first->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_window->Alarms().at(0).nConfirm, 1);
    // The second widget has row 3 selected, but the click on the first widget's button must leave
    // that alarm alone.
    QCOMPARE(m_window->Alarms().at(3).nConfirm, 0);
    clickRow(second, 3);
    QTest::mouseClick(second->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_window->Alarms().at(3).nConfirm, 1);
    QCOMPARE(m_window->Alarms().at(1).nConfirm + m_window->Alarms().at(2).nConfirm, 0);
}

void TestAlarmList::clearButtonEmptiesTheWindowsList()
{
    CHMIAlarmWidget *first = makeWidget();
    CHMIAlarmWidget *second = makeWidget();
    QTest::mouseClick(first->GetClearButton(), Qt::LeftButton);
    QVERIFY(m_window->Alarms().isEmpty());
    QCOMPARE(first->GetTableView()->model()->rowCount(), 0);
    QCOMPARE(second->GetTableView()->model()->rowCount(), 0);
}

void TestAlarmList::clearAlarmResetsTheViews()
{
    CHMIAlarmWidget *widget = makeWidget();
    QSignalSpy reset(CHMIAlarmModel::instance(), &QAbstractItemModel::modelReset);
    m_window->ClearAlarm();
    // Exactly one reset is expected; the spy is made after the alarms were raised and counts only
    // what ClearAlarm causes.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(widget->GetTableView()->model()->rowCount(), 0);
}

void TestAlarmList::alarmFromAnotherThread()
{
    CHMIAlarmWidget *widget = makeWidget();
    QThread *thread = QThread::create([this] { raise(QStringLiteral("W"), QStringLiteral("2024-07-01 00:00:00"), 3); });
    thread->start();
    // The main thread is blocked here and handles no events, so AddWarning has to return in the
    // worker without waiting for it.
    QVERIFY(thread->wait(5000));
    delete thread;
    // The row may arrive only once the main thread's event loop runs again, so this retries
    // instead of comparing once.
    QTRY_COMPARE(widget->GetTableView()->model()->rowCount(), 5);
    QCOMPARE(texts(widget, 1).last(), QStringLiteral("W-limit"));
}

void TestAlarmList::windowGoneLeavesNoRows()
{
    delete m_window;
    // Set to null so that the delete in cleanup does nothing.
    m_window = nullptr;
    // The shared model outlives the window and must then hold no list and report zero rows.
    QCOMPARE(CHMIAlarmModel::AlarmList(), nullptr);
    QCOMPARE(CHMIAlarmModel::instance()->rowCount(), 0);
}

QTEST_MAIN(TestAlarmList)
#include "tst_alarmlist.moc"
