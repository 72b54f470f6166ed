#include "../drivers/stationpeer.h"
#include "demodevice.h"
#include "demoruntime.h"
#include "serverstation.h"

#include "Vantor/drivers/easyclient.h"
#include "Vantor/drivers/hmiwaitserver.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtNetwork/QTcpSocket>

#include <csignal>
#include <cstring>
#include <memory>

#include <sys/types.h>

using DemoDevice::tagValue;

namespace
{
// The stations the server lists: this process on 127.0.0.1 (the client
// runtime) and on the other loopback addresses (stations that send records).
const QStringList kStations{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"),
                            QStringLiteral("127.0.0.4"), QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6")};
// Where the input page shows the setpoint: its value text and its ruler bar.
const QRect kSetpointShown[] = {QRect(320, 330, 160, 35), QRect(520, 100, 240, 50)};
// How often the server tells the refusals of one station.
const int kRefusalIntervalMs = 1000;

// The tags this test adds to the Modbus demo, on registers of their own.
struct AddedTag {
    const char *name;
    int id;
    int address;
    double min;
    double max;
    int zone;
};
const AddedTag kAdded[] = {
    {"Limited", 20, 20, 0, 100, -1},
    // Only a user with right 1 may write it.
    {"Guarded", 21, 21, 0, 100, 1},
};

// The slave's log line of a write of a double to the holding registers
// from address on: its four words, the lowest first.
QString doubleWrite(int address, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QString line = QStringLiteral("hr %1").arg(address);
    for (int word = 0; word < 4; ++word)
        line += QLatin1Char(' ') + QString::number((bits >> (16 * word)) & 0xFFFF);
    return line;
}
}

// Two runtimes on the Modbus demo: this process as a client station whose
// operator types into the setpoint box, and a second process of this
// program as the server station, polling a pymodbus slave that logs every
// write it receives. The setpoint is a double here, so that what the
// operator types can reach the device exactly. What a client writes reaches
// the slave as typed or not at all, and is then told; a server that stops
// (SIGSTOP) is told on the client and takes no write late; records from a
// listed station are checked as the server's own operator's writes are.
class tst_StationClientWrites : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    DemoDevice::WriteLogSlave m_slave{m_dir.filePath(QStringLiteral("writes.log"))};
    QProcess m_server;
    QByteArray m_said;
    QStringList m_messages;
    std::unique_ptr<DemoRuntime> m_runtime;
    GraphPage *m_input = nullptr;
    int m_station = 0;
    int m_write = 0;
    // Writes the slave logged before the case that asks for them.
    int m_seen = 0;
    // The last value a case wrote to Limited to mark its end.
    int m_marker = 40;

    QString project(const QString &name, int role)
    {
        return ServerStation::Project(m_dir.filePath(name), role, [](CWorkSpaceObj &demo) {
            CGVParamObj *setpoint = demo.FindParamByName(QStringLiteral("Setpoint"));
            setpoint->m_Value.nKind = 4;
            setpoint->m_strIOConnect.replace(QStringLiteral("Word16"), QStringLiteral("Double"));
            for (const AddedTag &added : kAdded) {
                auto *tag = new CGVParamObj;
                tag->m_nID = added.id;
                tag->m_strIDText = QString::number(added.id);
                tag->m_strTagName = tag->m_strName = QLatin1String(added.name);
                tag->m_nKind = CGVParamObj::KindRealTime;
                tag->m_Value.nKind = 2;
                tag->m_strSignalClass = QStringLiteral("Analog");
                tag->m_strIOConnect =
                    QStringLiteral("0,0,0,MODBUSTCP_1,读写,1,9999,AO,0,%1,0,Word16,1,0,0").arg(added.address);
                tag->m_dMinValue = added.min;
                tag->m_dMaxValue = added.max;
                tag->m_nSafetyZone = added.zone;
                demo.AddParam(tag);
            }
        });
    }

    bool startServer()
    {
        return ServerStation::Start(m_server, m_dir.filePath(QStringLiteral("server")), m_station, m_write, m_said);
    }

    // All the server printed so far: its events are lines of its log.
    const QByteArray &said() { return m_said += m_server.readAll(); }
    int saidCount(const QString &text) { return said().count(text.toUtf8()); }

    // The slave's writes since the last call.
    QStringList newWrites()
    {
        const QStringList all = m_slave.writes();
        const QStringList since = all.mid(m_seen);
        m_seen = all.size();
        return since;
    }

    static MainWindow *client() { return MainWindow::instance(); }

    // A station's record writing value to the tag.
    static QByteArray record(const QString &name, const QString &value)
    {
        RemoteWriteRecord r;
        r.name = name;
        r.value = value;
        return r.Encode();
    }

    // The state letter of a process ('T' stopped), as /proc gives it.
    static char processState(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray line = stat.readAll();
        const int end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
    }

    // The client's events since the first-th, as "source|text".
    static QStringList eventsSince(int first)
    {
        QStringList told;
        const QList<tagEventData> &events = client()->Events();
        for (int i = first; i < events.size(); ++i)
            told << events.at(i).name + QLatin1Char('|') + events.at(i).text;
        return told;
    }

    QList<QImage> setpointShown() const
    {
        QList<QImage> shown;
        for (const QRect &r : kSetpointShown)
            shown << m_input->grab(r).toImage();
        return shown;
    }

    // The operator types text into the setpoint box and ends it with Return.
    void typeSetpoint(const QString &text) { QVERIFY(DemoRuntime::EnterSetpoint(m_input, text)); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_runtime = std::make_unique<DemoRuntime>(&m_messages);
        QVERIFY(m_slave.start(5020));
        m_station = StationPeer::freePort();
        m_write = StationPeer::freePort();
        StationPorts::SetForTest(m_station, m_write);
        project(QStringLiteral("server"), 1);
        QVERIFY(startServer());

        LindrelTime::m_sProjectPath = project(QStringLiteral("client"), 0);
        MainWindow *w = client();
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY_WITH_TIMEOUT(w->IsConnected(), 10000);
        w->openGraphPage(QStringLiteral("input.pvg"));
        m_input = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("input"));
        QVERIFY(m_input && m_input->isVisible());
        newWrites();
    }
    void cleanupTestCase()
    {
        m_runtime.reset();
        if (m_server.state() == QProcess::Running)
            ::kill(pid_t(m_server.processId()), SIGCONT);
        m_server.kill();
        m_server.waitForFinished();
        m_slave.stop();
    }
    void init() { m_messages.clear(); }

    // What the operator types is what the device gets, however many
    // decimals it has, as long as the record's field holds it.
    void typedValueReachesTheDeviceExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("three decimals") << "12.345" << 12.345;
        QTest::newRow("below a hundredth") << "0.004" << 0.004;
        QTest::newRow("eleven characters") << "99.99999999" << 99.99999999;
        QTest::newRow("whole") << "42" << 42.0;
    }
    void typedValueReachesTheDeviceExactly()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        typeSetpoint(typed);
        const QString expected = doubleWrite(2, value);
        QStringList writes;
        QVERIFY2(QTest::qWaitFor([&] { return !(writes += newWrites()).isEmpty(); }, 10000),
                 "the slave logged no write");
        QCOMPARE(writes, QStringList{expected});
        QCOMPARE(m_messages, QStringList());
    }

    // A value the record's field cannot carry exactly is not rounded on its
    // way: the operator is told, the event names the tag, and nothing
    // reaches the device.
    void valueTheRecordCannotCarryIsRefused()
    {
        const int events = client()->Events().size();
        const double before = tagValue(QStringLiteral("Setpoint"));
        typeSetpoint(QStringLiteral("3.14159265358979"));
        const QString why =
            QStringLiteral("\"3.14159265358979\" was not written to Setpoint: it needs more than the 11 characters "
                           "a remote write carries to reach the server exactly");
        QCOMPARE(m_messages, QStringList{why});
        QVERIFY2(eventsSince(events).contains(QStringLiteral("Setpoint|") + why),
                 qPrintable(eventsSince(events).join(QLatin1Char('\n'))));
        QCOMPARE(tagValue(QStringLiteral("Setpoint")), before);

        // The next entry is the first write the slave sees.
        typeSetpoint(QStringLiteral("7.5"));
        QStringList writes;
        QVERIFY2(QTest::qWaitFor([&] { return !(writes += newWrites()).isEmpty(); }, 10000),
                 "the slave logged no write");
        QCOMPARE(writes, QStringList{doubleWrite(2, 7.5)});
    }

    // The server stops (SIGSTOP) while its links stay open. The client finds
    // it silent, says so on the panel and in its events, withdraws the write
    // the server had not taken and shows the value as it was; new entries
    // are refused. The server goes on (SIGCONT) without the withdrawn write,
    // and the client's next entry is the first write the slave sees.
    void stoppedServerIsToldAndTakesNoWriteLate()
    {
        MainWindow *w = client();
        const auto server = pid_t(m_server.processId());
        // Stopped once the last write has been taken (two frames later) and
        // right after a frame, so that it falls silent a whole bound after
        // the next entry.
        QSignalSpy frames(w->HeartbeatClient(), &EasyClient::frameReceived);
        QVERIFY2(QTest::qWaitFor([&] { return frames.size() >= 3; }, 15000), "the server sent no frames");
        QVERIFY2(frames.wait(10000), "the server sent no frame");
        QCOMPARE(::kill(server, SIGSTOP), 0);
        QVERIFY2(QTest::qWaitFor([&] { return processState(server) == 'T'; }, 10000), "the server did not stop");

        const double before = tagValue(QStringLiteral("Setpoint"));
        w->redrawTimeout();
        const QList<QImage> shown = setpointShown();
        const int events = w->Events().size();
        newWrites();
        typeSetpoint(QStringLiteral("62"));
        // Sent: the server is not known to be silent yet.
        QCOMPARE(m_messages, QStringList());

        const QString lost =
            QStringLiteral("The server station 127.0.0.1 does not answer: writes are refused until it does");
        QVERIFY2(QTest::qWaitFor([&] { return eventsSince(events).contains(QStringLiteral("Server|") + lost); }, 20000),
                 qPrintable(eventsSince(events).join(QLatin1Char('\n'))));
        const QString withdrawn = QStringLiteral(
            "62 was not written to Setpoint: the server station 127.0.0.1 stopped answering before it took it");
        QCOMPARE(m_messages, QStringList{lost + QLatin1Char('\n') + withdrawn});
        QVERIFY2(eventsSince(events).contains(QStringLiteral("Setpoint|") + withdrawn),
                 qPrintable(eventsSince(events).join(QLatin1Char('\n'))));
        QVERIFY(!w->IsConnected());
        QCOMPARE(tagValue(QStringLiteral("Setpoint")), before);
        w->redrawTimeout();
        QVERIFY(setpointShown() == shown);

        // While it is silent, an entry is refused and told.
        m_messages.clear();
        typeSetpoint(QStringLiteral("63"));
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral(
                     "\"63\" was not written to Setpoint: the server station 127.0.0.1 does not answer")});
        QCOMPARE(tagValue(QStringLiteral("Setpoint")), before);

        // The server goes on: the client hears it again and writes through it.
        QCOMPARE(::kill(server, SIGCONT), 0);
        const QString back = QStringLiteral("Server|The server station 127.0.0.1 answers again");
        QVERIFY2(QTest::qWaitFor([&] { return eventsSince(events).contains(back) && w->IsConnected(); }, 20000),
                 qPrintable(eventsSince(events).join(QLatin1Char('\n'))));
        QVERIFY2(QTest::qWaitFor([&] { return saidCount(QStringLiteral("Dropped 1 remote write record(s) that "
                                                                        "127.0.0.1 withdrew")) == 1; }, 10000),
                 m_said.constData());
        m_messages.clear();
        typeSetpoint(QStringLiteral("64"));
        QStringList writes;
        QVERIFY2(QTest::qWaitFor([&] { return !(writes += newWrites()).isEmpty(); }, 10000),
                 "the slave logged no write");
        QCOMPARE(writes, QStringList{doubleWrite(2, 64)});
        QCOMPARE(m_messages, QStringList());
    }

    // Records from a listed station are checked on the server as its own
    // operator's writes are: the register type and the tag's range, and a
    // tag with a safety zone takes none, since no user stands behind a
    // record. A refused record writes nothing, and the server's event names
    // the station and the tag; the station's next record is written.
    void remoteWriteIsCheckedOnTheServer_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("outside the range") << "127.0.0.2" << "Limited" << "500"
                                           << "outside the range of the tag, 0 to 100";
        QTest::newRow("safety zone") << "127.0.0.3" << "Guarded" << "77"
                                     << "the tag has a safety zone, and no user stands behind a remote write";
        QTest::newRow("not whole") << "127.0.0.4" << "Limited" << "2.5" << "not a whole number";
        QTest::newRow("no such tag") << "127.0.0.5" << "Nowhere" << "5" << "the project has no tag of that name";
    }
    void remoteWriteIsCheckedOnTheServer()
    {
        QFETCH(QString, station);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        // The values of the tag the client is shown, frame by frame.
        QList<double> seen;
        QObject watching;
        connect(client()->HeartbeatClient(), &EasyClient::frameReceived, &watching, [&] { seen << tagValue(tag); });
        const int marker = ++m_marker;
        newWrites();
        QTcpSocket link;
        QVERIFY(link.bind(QHostAddress(station)));
        link.connectToHost(QHostAddress::LocalHost, quint16(m_write));
        QVERIFY(link.waitForConnected(10000));
        link.write(record(tag, value) + record(QStringLiteral("Limited"), QString::number(marker)));

        // Records are applied in order: once the second is written, the
        // first has been dealt with.
        QStringList writes;
        QVERIFY2(QTest::qWaitFor([&] { return !(writes += newWrites()).isEmpty(); }, 10000),
                 "the slave logged no write");
        QCOMPARE(writes, QStringList{QStringLiteral("hr 20 %1").arg(marker)});
        const QString refused = QStringLiteral("Refused the remote write of %1 from %2 to %3: %4")
                                    .arg(value, station, tag, reason);
        QVERIFY2(QTest::qWaitFor([&] { return saidCount(refused) == 1; }, 10000), m_said.constData());
        // The client sees the written value and never the refused one.
        QVERIFY2(QTest::qWaitFor([&] { return tagValue(QStringLiteral("Limited")) == marker; }, 10000),
                 qPrintable(QString::number(tagValue(QStringLiteral("Limited")))));
        QVERIFY(!seen.contains(value.toDouble()));
    }

    // A station that goes on sending refused records is told once at once,
    // then once per interval with their count.
    void refusedRemoteWritesAreRateLimited()
    {
        const QString station = QStringLiteral("127.0.0.6");
        QTcpSocket link;
        QVERIFY(link.bind(QHostAddress(station)));
        link.connectToHost(QHostAddress::LocalHost, quint16(m_write));
        QVERIFY(link.waitForConnected(10000));
        const QString first = QStringLiteral(
            "Refused the remote write of 501 from 127.0.0.6 to Limited: outside the range of the tag, 0 to 100");
        const QString last = QStringLiteral(
            "Refused the remote write of 503 from 127.0.0.6 to Limited: outside the range of the tag, 0 to 100");
        const QString summary =
            QStringLiteral("Refused 2 more remote writes from 127.0.0.6 in the last 1 s; the last: ") + last;
        newWrites();
        // At once: the first is told, the other two fall in its interval.
        link.write(record(QStringLiteral("Limited"), QStringLiteral("501"))
                   + record(QStringLiteral("Guarded"), QStringLiteral("502"))
                   + record(QStringLiteral("Limited"), QStringLiteral("503")));
        QVERIFY2(QTest::qWaitFor([&] { return saidCount(summary) == 1; }, 10000), m_said.constData());
        QCOMPARE(saidCount(first), 1);
        QCOMPARE(saidCount(QStringLiteral("Refused the remote write of 502")), 0);
        QCOMPARE(saidCount(last), 1);
        QCOMPARE(newWrites(), QStringList());
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (ServerStation::IsServer())
        return ServerStation::Run(kStations, [] {
            HMIWaitServer *writes = MainWindow::instance()->WriteServer();
            if (!writes)
                return false;
            writes->SetRefusalInterval(kRefusalIntervalMs);
            return true;
        });
    tst_StationClientWrites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stationclientwrites.moc"
