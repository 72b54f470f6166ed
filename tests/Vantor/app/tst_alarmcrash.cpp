#include "alarmruntime.h"
#include "projectfixture.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/timertask.h"
#include "Vantor/history/hmialarmwidget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <cstdio>

// A runtime killed with SIGKILL a second after an alarm and an event: both
// are in the history file, and the next run shows the alarm in its list.
// The runtime is a second process of this program: the program's start-up
// without the logon, on a server project whose tag "Level" alarms above 80.
class tst_AlarmCrash : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString project(const QString &name = QStringLiteral("project"))
    {
        return AlarmRuntime::Project(m_dir.filePath(name), [](CWorkSpaceObj &, CGVParamObj *level) {
            level->m_bWarning = true;
            level->m_bWarningHigh = true;
            level->m_dHighValue = 80;
            level->m_dInitValue = 20;
        });
    }

private slots:
    void killedRuntimeKeepsAlarmAndEvent()
    {
        const QString dir = project();
        QProcess runtime;
        QByteArray said;
        QVERIFY2(AlarmRuntime::StartUntil(runtime, dir, QStringLiteral("raise"), "raised", 20000, said),
                 said.constData());
        QTest::qWait(1000);
        runtime.kill(); // SIGKILL: no exit sequence runs
        QVERIFY(runtime.waitForFinished());
        QCOMPARE(runtime.exitStatus(), QProcess::CrashExit);

        const QString file = dir + QStringLiteral("/p.db");
        QStringList alarms;
        for (const QStringList &row : PySqlite::query(file, QStringLiteral(
                 "SELECT TagName, Description, CurrentValue, Confirm, ClearTime IS NULL FROM Alarm")))
            alarms.append(row.join(QLatin1Char('|')));
        QCOMPARE(alarms, QStringList{"High warning| tag:<Level> Value 80.00|95.0|0|1"});
        const QDate today = QDate::currentDate();
        const QString events = QStringLiteral("EVENT%1").arg(today.toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(PySqlite::value(file, QStringLiteral("SELECT TAG FROM %1 WHERE CONTENT='Operator'").arg(events)),
                 QStringLiteral("pump started"));

        // The next run: the alarm nobody confirmed is in the list again.
        QProcess again;
        AlarmRuntime::Start(again, dir, QStringLiteral("list"));
        QVERIFY(again.waitForFinished(20000));
        const QString output = QString::fromUtf8(again.readAll());
        QCOMPARE(again.exitCode(), 0);
        QVERIFY2(output.contains(QStringLiteral("alarm: High warning| tag:<Level> Value 80.00|0\n")), qPrintable(output));
        QCOMPARE(output.count(QStringLiteral("alarm: ")), 1);
    }

    // The operator confirms the alarm in the alarm list, in the run that
    // raised it or in the next one, which took it back from the history;
    // a second later the runtime is killed.
    void killedRuntimeKeepsTheConfirmation_data()
    {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("in the run that raised it") << false;
        QTest::newRow("after a restart") << true;
    }
    void killedRuntimeKeepsTheConfirmation()
    {
        QFETCH(bool, restarted);
        const QString dir = project(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (restarted) {
            QProcess first;
            QByteArray said;
            QVERIFY2(AlarmRuntime::StartUntil(first, dir, QStringLiteral("raise"), "raised", 20000, said),
                     said.constData());
            QTest::qWait(1000);
            first.kill();
            QVERIFY(first.waitForFinished());
        }
        QProcess runtime;
        const QString mode = restarted ? QStringLiteral("confirm") : QStringLiteral("raise confirm");
        QByteArray said;
        QVERIFY2(AlarmRuntime::StartUntil(runtime, dir, mode, "confirmed", 20000, said), said.constData());
        QTest::qWait(1000);
        runtime.kill();
        QVERIFY(runtime.waitForFinished());
        QCOMPARE(runtime.exitStatus(), QProcess::CrashExit);

        const QString file = dir + QStringLiteral("/p.db");
        QStringList alarms;
        for (const QStringList &row : PySqlite::query(file, QStringLiteral(
                 "SELECT TagName, Confirm, OperatorName, ConfirmTime IS NOT NULL FROM Alarm")))
            alarms.append(row.join(QLatin1Char('|')));
        QCOMPARE(alarms, QStringList{"High warning|1|Op|1"});

        // The next run has no open alarm to show.
        QProcess again;
        AlarmRuntime::Start(again, dir, QStringLiteral("list"));
        QVERIFY(again.waitForFinished(20000));
        const QString output = QString::fromUtf8(again.readAll());
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(output.count(QStringLiteral("alarm: ")), 0);
    }
};

namespace
{
// The runtime: "raise" writes 95 to Level, raises an operator event, says
// "raised" and runs until killed; "list" prints the alarm list after the
// start-up and ends.
int runRuntime()
{
    if (!AlarmRuntime::Begin())
        return 1;
    if (AlarmRuntime::Mode() == QLatin1String("list")) {
        for (const GVP_WARNINGDATA &alarm : theApp()->Alarms())
            std::printf("alarm: %s|%s|%d\n", qPrintable(alarm.strName), qPrintable(alarm.strDescription), alarm.nConfirm);
        std::fflush(stdout);
        std::_Exit(0); // like the kill: only what was stored counts
    }
    TimerTask task;
    const QString mode = AlarmRuntime::Mode();
    if (mode.startsWith(QLatin1String("raise"))) {
        theApp()->WriteData(QStringLiteral("Level"), 95);
        theApp()->AddNewEvent(QStringLiteral("Operator"), QStringLiteral("pump started"), 1003);
        std::printf("raised\n");
        std::fflush(stdout);
    }
    CHMIAlarmWidget *list = nullptr;
    if (mode.endsWith(QLatin1String("confirm"))) {
        // The operator Op selects the alarm in the list and confirms it.
        if (!QTest::qWaitFor([] { return !theApp()->Alarms().isEmpty(); }, 10000))
            return 2;
        theApp()->SetCurrentUser(theApp()->Project()->FindUserByName(QStringLiteral("Op")));
        list = new CHMIAlarmWidget;
        list->resize(600, 300);
        list->show();
        auto *table = list->findChild<QTableView *>();
        QPushButton *confirm = nullptr;
        for (QPushButton *button : list->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("确认") || button->text() == QLatin1String("confirm"))
                confirm = button;
        if (!table || !confirm || table->model()->rowCount() != 1)
            return 3;
        table->selectRow(0);
        QTest::mouseClick(confirm, Qt::LeftButton);
        std::printf("confirmed\n");
        std::fflush(stdout);
    }
    const int code = QCoreApplication::exec();
    delete list;
    return code;
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (AlarmRuntime::IsRuntime())
        return runRuntime();
    tst_AlarmCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_alarmcrash.moc"
