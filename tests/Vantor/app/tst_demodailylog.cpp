#include "demoruntime.h"

#include "Vantor/history/custommessagehandler.h"
#include "Vantor/script/runscript.h"
#include "kernel/model/gvpage.h"
#include "shapes/hmi/hmilinechartshape.h"

#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>

// The daily log of the demo played for a while: the operator's logon, the
// Charts page whose script runs every second, a page script that fails and
// a runaway application script. The log is read back from the runtime's
// folder.
class tst_DemoDailyLog : public QObject
{
    Q_OBJECT

private slots:
    void logHoldsEachEventOnceAndNoScript();
};

namespace {
QStringList logLines(const QString &folder)
{
    QStringList lines;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly))
            lines += QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

int linesWith(const QStringList &lines, const QString &part)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(part); }));
}
}

void tst_DemoDailyLog::logHoldsEachEventOnceAndNoScript()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    // The runtime writes its daily log into the folder it runs in.
    QVERIFY(QDir::setCurrent(dir.path()));
    const QtMessageHandler previous = qInstallMessageHandler(customMessageHandler);
    const QString project = DemoRuntime::CopyDemo(dir.filePath(QStringLiteral("demo")));
    QVERIFY(!project.isEmpty());
    QStringList scriptLines;
    {
        DemoRuntime runtime;
        LindrelTime engine(project);
        QVERIFY(engine.Load(0));
        QVERIFY(DemoRuntime::LogOn());
        QVERIFY(engine.Start());
        GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
        QVERIFY(main);
        QTRY_VERIFY(main->isVisible());

        // The Charts page's script fills its line chart once a second.
        GraphPage *charts = DemoRuntime::Open(main, DemoRuntime::Charts);
        QVERIFY(charts && charts->isVisible());
        auto *lines = static_cast<CHMILineChartShape *>(
            charts->GetCurPage()->FindShapeWithKey1(QStringLiteral("LineChart")));
        QVERIFY(lines);
        QTRY_VERIFY_WITH_TIMEOUT(!lines->getChart()->series().isEmpty()
                                     && qobject_cast<QtCharts::QXYSeries *>(lines->getChart()->series().at(0))
                                            ->count() >= 3,
                                 15000);
        for (const QString &script : {charts->GetCurPage()->m_strTimer1Script, charts->GetCurPage()->m_strTimer2Script,
                                      charts->GetCurPage()->m_strOpenScript})
            for (const QString &line : script.split(QLatin1Char('\n')))
                if (line.trimmed().size() > 12)
                    scriptLines << line.trimmed();
        QVERIFY(!scriptLines.isEmpty());

        // A page script that fails on its second line (the third of the
        // program it is wrapped in), and an application script stopped at
        // its time limit.
        charts->RunCode(QStringLiteral("var before = 1;\nnoSuchFunction();"), false);
        RunScript *runner = theApp()->Script();
        QVERIFY(runner);
        runner->SetTimeLimit(300);
        QVERIFY(!runner->runcode(QStringLiteral("for (;;) { var spin = 1; }"), QStringLiteral("runaway")));
        engine.Stop();
        engine.Unload();
    }
    qInstallMessageHandler(previous);
    QDir::setCurrent(before);

    const QStringList log = logLines(dir.path());
    const QString all = log.join(QLatin1Char('\n'));
    QCOMPARE(linesWith(log, QStringLiteral("Event 1001 login: operator")), 1);
    QCOMPARE(linesWith(log, QStringLiteral("noSuchFunction")), 1);
    QCOMPARE(linesWith(log, QStringLiteral("script syntax evaluate error: 3 ReferenceError")), 1);
    QCOMPARE(linesWith(log, QStringLiteral("script runaway stopped at the time limit of 300 ms")), 1);
    // Not a line of any script.
    for (const QString &line : qAsConst(scriptLines))
        QVERIFY2(!all.contains(line), qPrintable(line));
    QVERIFY2(!all.contains(QStringLiteral("var before")), qPrintable(all.right(2000)));
    QVERIFY2(!all.contains(QStringLiteral("for (;;)")), qPrintable(all.right(2000)));
    // A line names its source file, never the folders it was built in.
    const QRegularExpression path(QStringLiteral("at:[^,;]*[/\\\\]"));
    int sourced = 0;
    for (const QString &line : log) {
        QVERIFY2(!path.match(line).hasMatch(), qPrintable(line));
        sourced += line.contains(QStringLiteral(".cpp,"));
    }
#ifndef QT_NO_MESSAGELOGCONTEXT
    // This build logs its events with their source.
    QVERIFY(sourced > 0);
#endif
}

QTEST_MAIN(tst_DemoDailyLog)
#include "tst_demodailylog.moc"
