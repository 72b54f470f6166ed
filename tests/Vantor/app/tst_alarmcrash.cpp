#include "projectfixture.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/timertask.h"
#include "Vantor/history/hmialarmwidget.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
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
        const QString dir = m_dir.filePath(name);
        QDir().mkpath(dir);
        CWorkSpaceObj project;
        project.m_bFullScreen = false;
        project.m_nStationRole = 1;
        project.m_bSaveAlarms = true;
        CGVParamObj *level = Fixture::addTag(&project, QStringLiteral("Level"), Fixture::Double, 0,
                                             CGVParamObj::KindRealTime, 7);
        level->m_bWarning = true;
        level->m_bWarningHigh = true;
        level->m_dHighValue = 80;
        level->m_dInitValue = 20;
        level->m_strIOConnect = QStringLiteral("Memory"); // not simulated
        Fixture::addUser(&project, QStringLiteral("Op"), QStringLiteral("pw"));
        project.SaveDocument(dir + QStringLiteral("/p.dcp"));
        QFile main(dir + QStringLiteral("/main.dat"));
        if (main.open(QIODevice::WriteOnly))
            main.write("p.dcp\n");
        return dir;
    }

    static void start(QProcess &runtime, const QString &dir, const QString &mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ALARM_RUNTIME_DIR"), dir);
        env.insert(QStringLiteral("ALARM_RUNTIME_MODE"), mode);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        runtime.setProcessEnvironment(env);
        runtime.setProcessChannelMode(QProcess::MergedChannels);
        runtime.start(QCoreApplication::applicationFilePath(), QStringList());
    }

private slots:
    void killedRuntimeKeepsAlarmAndEvent()
    {
        const QString dir = project();
        QProcess runtime;
        start(runtime, dir, QStringLiteral("raise"));
        QVERIFY(runtime.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += runtime.readAll()).contains("raised") || runtime.state() != QProcess::Running,
                                 20000);
        QVERIFY2(runtime.state() == QProcess::Running, said.constData());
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
        start(again, dir, QStringLiteral("list"));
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
            start(first, dir, QStringLiteral("raise"));
            QVERIFY(first.waitForStarted());
            QByteArray said;
            QTRY_VERIFY_WITH_TIMEOUT((said += first.readAll()).contains("raised") || first.state() != QProcess::Running,
                                     20000);
            QVERIFY2(first.state() == QProcess::Running, said.constData());
            QTest::qWait(1000);
            first.kill();
            QVERIFY(first.waitForFinished());
        }
        QProcess runtime;
        start(runtime, dir, restarted ? QStringLiteral("confirm") : QStringLiteral("raise confirm"));
        QVERIFY(runtime.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += runtime.readAll()).contains("confirmed") || runtime.state() != QProcess::Running,
                                 20000);
        QVERIFY2(runtime.state() == QProcess::Running, said.constData());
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
        start(again, dir, QStringLiteral("list"));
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
    StationPorts::SetForTest(0, 0);
    QStandardPaths::setTestModeEnabled(true);
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    const QString dir = qEnvironmentVariable("ALARM_RUNTIME_DIR");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + QStringLiteral("/settings"));
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    auto *engine = new LindrelTime(dir);
    if (!engine->Load(0) || !engine->Start())
        return 1;
    g_pLindrelTime = engine;
    if (qEnvironmentVariable("ALARM_RUNTIME_MODE") == QLatin1String("list")) {
        for (const GVP_WARNINGDATA &alarm : theApp()->Alarms())
            std::printf("alarm: %s|%s|%d\n", qPrintable(alarm.strName), qPrintable(alarm.strDescription), alarm.nConfirm);
        std::fflush(stdout);
        std::_Exit(0); // like the kill: only what was stored counts
    }
    TimerTask task;
    const QString mode = qEnvironmentVariable("ALARM_RUNTIME_MODE");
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
    if (qEnvironmentVariableIsSet("ALARM_RUNTIME_DIR"))
        return runRuntime();
    tst_AlarmCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_alarmcrash.moc"
