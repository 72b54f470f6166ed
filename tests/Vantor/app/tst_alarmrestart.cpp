#include "alarmruntime.h"
#include "projectfixture.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/history/hmialarmwidget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <cstdio>

// A level that stays above its limit over restarts of the runtime, each
// run killed with SIGKILL: the project's timer script raises "Level above
// 85" when it finds the level high, as the demo's does, at every start.
// The alarm nobody confirmed is taken back from the history each time and
// stays the one open alarm: in the history file and in the alarm list.
// The runtime is a second process of this program.
class tst_AlarmRestart : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString project()
    {
        const QString dir = m_dir.filePath(QStringLiteral("project"));
        return AlarmRuntime::Project(dir, [](CWorkSpaceObj &project, CGVParamObj *level) {
            level->m_dInitValue = 95;
            Fixture::addTag(&project, QStringLiteral("highAlarm"), Fixture::Digital, 0);
            project.m_strTimerScript = QStringLiteral(
                "var level = app.GetDTag(\"Level\");\n"
                "if (level > 85 && app.GetDTag(\"highAlarm\") < 1) {\n"
                "  app.SetDGTag(\"highAlarm\", 1);\n"
                "  app.AddAlarm3(\"Level\", \"Level above 85\", 1);\n"
                "}\n");
        });
    }

    static QStringList storedAlarms(const QString &dir)
    {
        QStringList alarms;
        for (const QStringList &row : PySqlite::query(dir + QStringLiteral("/p.db"), QStringLiteral(
                 "SELECT TagName, Description, TypeID, Confirm, ClearTime IS NULL FROM Alarm ORDER BY ID")))
            alarms.append(row.join(QLatin1Char('|')));
        return alarms;
    }

private slots:
    void openAlarmIsNotAddedAgainAtEachStart()
    {
        const QString dir = project();
        const QStringList open{QStringLiteral("Level|Level above 85|1|0|1")};
        for (int run = 0; run < 3; ++run) {
            // The runtime starts, its script has looked at the level and
            // what it raised is stored; then it is killed.
            QProcess runtime;
            QByteArray said;
            QVERIFY2(AlarmRuntime::StartUntil(runtime, dir, QStringLiteral("run"), "checked", 30000, said),
                     said.constData());
            runtime.kill();
            QVERIFY(runtime.waitForFinished());
            QCOMPARE(runtime.exitStatus(), QProcess::CrashExit);
            QCOMPARE(storedAlarms(dir), open);
        }

        // The next run's alarm list shows the one open alarm.
        QProcess again;
        AlarmRuntime::Start(again, dir, QStringLiteral("list"));
        QVERIFY(again.waitForFinished(30000));
        const QString output = QString::fromUtf8(again.readAll());
        QCOMPARE(again.exitCode(), 0);
        QVERIFY2(output.contains(QStringLiteral("rows: 1\n")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("row: Level-Level above 85\n")), qPrintable(output));
        QCOMPARE(storedAlarms(dir), open);
    }
};

namespace
{
// The runtime: started on the project, it waits until the timer script has
// looked at the level and the alarms are stored. "run" then says "checked"
// and runs until killed; "list" shows the alarm list, prints its rows and
// ends.
int runRuntime()
{
    if (!AlarmRuntime::Begin())
        return 1;
    const auto checked = [] {
        CGVParamObj *flag = theApp()->Project()->FindParamByName(QStringLiteral("highAlarm"));
        return flag && flag->m_dCurrentValue == 1 && g_SaveAlarmList.isEmpty();
    };
    if (!QTest::qWaitFor(checked, 20000))
        return 2;
    if (AlarmRuntime::Mode() == QLatin1String("list")) {
        CHMIAlarmWidget list;
        list.resize(600, 300);
        list.show();
        auto *table = list.findChild<QTableView *>();
        if (!table)
            return 3;
        const int rows = table->model()->rowCount();
        std::printf("rows: %d\n", rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QString text = table->model()->index(row, column).data().toString();
                if (text.contains(QLatin1String("Level above")))
                    std::printf("row: %s\n", qPrintable(text));
            }
        }
        std::fflush(stdout);
        std::_Exit(0); // like the kill: only what was stored counts
    }
    std::printf("checked\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (AlarmRuntime::IsRuntime())
        return runRuntime();
    tst_AlarmRestart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_alarmrestart.moc"
