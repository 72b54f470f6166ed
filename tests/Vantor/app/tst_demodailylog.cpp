#include "../drivers/stationpeer.h"
#include "demodevice.h"
#include "demoruntime.h"

#include "Vantor/drivers/stationports.h"
#include "Vantor/history/custommessagehandler.h"
#include "Vantor/script/runscript.h"
#include "shapes/hmi/hmilinechartshape.h"

#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>
#include <QtNetwork/QTcpServer>

// The daily log of the demo played for a while: the operator's logon, the
// Charts page whose script runs every second, a page script that fails and
// a runaway application script; the Modbus demo whose device never answers
// while another program holds the station port; a client station without
// its server. The log is read back from the runtime's folder.
class tst_DemoDailyLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void logHoldsEachEventOnceAndNoScript();
    void lostDeviceAndTakenPortAreLoggedOnce();
    void clientWithoutServerIsLoggedOnce();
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

// The runtime's daily log: while it is open the runtime runs in folder,
// where it writes the log, and logs through the log's message handler.
class DailyLog
{
public:
    explicit DailyLog(const QString &folder)
        : m_folder(folder), m_before(QDir::currentPath()), m_open(QDir::setCurrent(folder)),
          m_previous(qInstallMessageHandler(customMessageHandler))
    {
    }
    ~DailyLog() { Close(); }
    bool IsOpen() const { return m_open; }
    // Closes it; the lines it holds.
    QStringList Lines()
    {
        Close();
        return logLines(m_folder);
    }

private:
    void Close()
    {
        if (m_closed)
            return;
        m_closed = true;
        qInstallMessageHandler(m_previous);
        QDir::setCurrent(m_before);
    }

    QString m_folder;
    QString m_before;
    bool m_open = false;
    bool m_closed = false;
    QtMessageHandler m_previous = nullptr;
};

int linesWith(const QStringList &lines, const QString &part)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(part); }));
}

int eventCount(const QString &text)
{
    int n = 0;
    for (const tagEventData &e : theApp()->Events())
        n += e.text.contains(text) ? 1 : 0;
    return n;
}

// The demo with its pages under folder, a server or a client station; the
// Modbus variant's device on a loopback port where nothing answers.
QString WriteProject(const QString &folder, bool modbus, int role)
{
    return DemoDevice::writeProject(folder, modbus, true, StationPeer::freePort(), [role](CWorkSpaceObj &project) {
        project.m_nStationRole = role;
        project.m_strServerAddress = QStringLiteral("127.0.0.1");
        project.m_strBackupAddress.clear();
    });
}

// The operator opens the Setpoints page and types text into its setpoint
// box, ended by Return.
bool TypeSetpoint(GraphPage *shown, const QString &text)
{
    GraphPage *page = DemoRuntime::Open(shown, DemoRuntime::Input);
    return page && page->isVisible() && DemoRuntime::EnterSetpoint(page, text);
}
}

void tst_DemoDailyLog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DemoDailyLog::logHoldsEachEventOnceAndNoScript()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DailyLog daily(dir.path());
    QVERIFY(daily.IsOpen());
    const QString project = DemoRuntime::CopyDemo(dir.filePath(QStringLiteral("demo")));
    QVERIFY(!project.isEmpty());
    QStringList scriptLines;
    {
        DemoRuntime runtime;
        LindrelTime engine(project);
        GraphPage *main = DemoRuntime::Play(engine);
        QVERIFY(main);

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
    const QStringList log = daily.Lines();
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

// A device that never answers, a setpoint it does not take and a station
// port another program holds: each is one line of the log, its event.
void tst_DemoDailyLog::lostDeviceAndTakenPortAreLoggedOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    const QString project = WriteProject(dir.filePath(QStringLiteral("modbus")), true, 1);
    QVERIFY(!project.isEmpty());
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::Any, quint16(StationPorts::Station())));
    DailyLog daily(dir.path());
    QVERIFY(daily.IsOpen());
    const QString lost = QStringLiteral("value 55 not written to tag Setpoint: the device did not take it");
    {
        DemoRuntime runtime;
        LindrelTime engine(project);
        GraphPage *main = DemoRuntime::Play(engine);
        QVERIFY(main);
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(QStringLiteral("Device MODBUSTCP_1 does not answer")), 1, 20000);
        QVERIFY(TypeSetpoint(main, QStringLiteral("55")));
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(lost), 1, 20000);
        engine.Stop();
        engine.Unload();
    }
    const QStringList log = daily.Lines();
    const QString all = log.join(QLatin1Char('\n'));
    QCOMPARE(linesWith(log, QStringLiteral("Event 1002 MODBUSTCP_1: Device MODBUSTCP_1 does not answer")), 1);
    QCOMPARE(linesWith(log, QStringLiteral("does not answer")), 1);
    QCOMPARE(linesWith(log, QStringLiteral("Event 1002 MODBUSTCP_1: ") + lost), 1);
    QCOMPARE(linesWith(log, QStringLiteral("not written to tag Setpoint")), 1);
    QVERIFY2(!all.contains(QStringLiteral("write of tag")), qPrintable(all.right(2000)));
    const QString taken = QStringLiteral("The station server cannot listen on port %1").arg(StationPorts::Station());
    QCOMPARE(linesWith(log, QStringLiteral("Event 1002 Server: ") + taken), 1);
    QCOMPARE(linesWith(log, taken), 1);
}

// A client station whose server is not there, and the setpoint its operator
// types: the missing link and the write it stops are one line each.
void tst_DemoDailyLog::clientWithoutServerIsLoggedOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    const QString project = WriteProject(dir.filePath(QStringLiteral("client")), false, 0);
    QVERIFY(!project.isEmpty());
    DailyLog daily(dir.path());
    QVERIFY(daily.IsOpen());
    const QString none =
        QStringLiteral("No link to the server station 127.0.0.1 on port %1").arg(StationPorts::RemoteWrite());
    const QString refused = QStringLiteral("\"55\" was not written to Setpoint: no link to the server station");
    {
        DemoRuntime runtime;
        LindrelTime engine(project);
        GraphPage *main = DemoRuntime::Play(engine);
        QVERIFY(main);
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(none), 1, 20000);
        QVERIFY(TypeSetpoint(main, QStringLiteral("55")));
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(refused), 1, 20000);
        engine.Stop();
        engine.Unload();
    }
    const QStringList log = daily.Lines();
    QCOMPARE(linesWith(log, QStringLiteral("Event 1004 Server: Connect to server! ") + none), 1);
    QCOMPARE(linesWith(log, none), 1);
    QCOMPARE(linesWith(log, QStringLiteral("Event 1002 Setpoint: ") + refused), 1);
    QCOMPARE(linesWith(log, QStringLiteral("was not written to Setpoint")), 1);
}

QTEST_MAIN(tst_DemoDailyLog)
#include "tst_demodailylog.moc"
