/*
 * Each test plays one end of a station link through the MainWindow singleton and the other through
 * a Peer, a Qt socket server or the program's own server classes, then checks tags, events and
 * link flags. Some tests set the role and call ConnectServer or StartListen directly. Others save
 * a demo project with the role in it, point the shared project path at it and call LoadMainData
 * before InitApp, or hand the folder to a LindrelTime engine. init registers two ports before a
 * test touches the window, and cleanup deletes theApp() and clears the project path so that the
 * next test does not inherit them.
 */
#include "../drivers/stationpeer.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/stationallowlist.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/easyclient.h"
#include "Vantor/drivers/hmiwaitserver.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/tcpserver.h"
#include "demo/demoproject.h"
#include "kernel/geometry/gvmessagebox.h"
#include "logcapture.h"
#include "projectfixture.h"

#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

#include <memory>
#include <QtWidgets/QMessageBox>

using StationPeer::Peer;

// The main window's station roles on loopback: a client's writes and
// values, a server's frames and remote writes, a standby's take-over and a
// downloaded project that the restarted engine runs.
class tst_StationRoles : public QObject
{
    Q_OBJECT
private:
    // Holds the settings, the project folders and the archive; Qt deletes it with the test object.
    QTemporaryDir m_dir;
    // The port for heartbeat links and frames, chosen anew in init.
    int m_station = 0;
    // The port for write records. It is a separate link, so a test can serve one port and leave
    // the other dead.
    int m_write = 0;

    static MainWindow *window() { return MainWindow::instance(); }

    // Each pair is a tag's id and its value, so "1:7.5" carries 7.5 for the tag with id 1.
    static QByteArray frame(const QStringList &pairs)
    {
        return StationPeer::hex(QStringList{QStringLiteral("frame")} + pairs);
    }

    // Name and code must match exactly, while the text may be just a part of the event's text. The
    // whole list is searched, so an event from earlier in the same test also counts.
    static bool hasEvent(const QString &name, const QString &text, int code)
    {
        for (const tagEventData &e : window()->Events()) {
            if (e.name == name && e.text.contains(text) && e.code == code)
                return true;
        }
        return false;
    }

    // The demo project in a folder of its own, with the given role.
    QString demo(const QString &name, int role, const QString &backup = QStringLiteral("127.0.0.1"))
    {
        const QString dir = m_dir.filePath(name);
        QDir().mkpath(dir);
        // An empty path stands for a demo that could not be written.
        if (!WriteDemoProject(dir, false))
            return QString();
        // The demo is written first, then opened again to change its station settings and saved
        // over the same file.
        CWorkSpaceObj project;
        project.OpenDocument(dir + QStringLiteral("/demo.dcp"));
        project.m_nStationRole = role;
        project.m_strServerAddress = QStringLiteral("127.0.0.1");
        project.m_strBackupAddress = backup;
        project.m_bFullScreen = false;
        project.SaveDocument(dir + QStringLiteral("/demo.dcp"));
        return dir;
    }

    // Runs station ticks until the condition holds or the ticks run out.
    template <typename F>
    static bool tickUntil(F done, int ticks = 30)
    {
        // The condition is asked before each tick, so one that already holds costs none, and once
        // more after the loop so that the last tick's effect counts. The wait runs the event loop,
        // which lets socket signals in: 30 ticks take about 3 seconds. A condition that is always
        // false gives exactly the number of ticks asked for.
        for (int i = 0; i < ticks && !done(); ++i) {
            window()->OnConnectTimer();
            QTest::qWait(100);
        }
        return done();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // QSettings takes a new path only for objects made afterwards, so this must come before
        // the settings object below.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        // Stored before any test asks for the window, which takes its allow list from these
        // settings.
        StationAllowList::Store(settings, {QStringLiteral("127.0.0.1")});
        // Questions are answered with Yes at once, since a real box would wait for a user and
        // stall the run.
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        // An engine made by a test gets the main window as its host through this factory.
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    void cleanupTestCase()
    {
        // Factory and hook are global and would outlast the test object, so both are taken back.
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
    }
    void init()
    {
        // Qt calls init before each test function and each data row, so every one of them gets its
        // own draw of ports.
        m_station = StationPeer::freePort();
        m_write = StationPeer::freePort();
        StationPorts::SetForTest(m_station, m_write);
    }
    void cleanup()
    {
        delete theApp();
        // The path is static and would otherwise carry over into the next test.
        LindrelTime::m_sProjectPath.clear();
    }

    void allowListComesFromTheSettings()
    {
        QCOMPARE(window()->AllowList().Addresses(), QStringList{QStringLiteral("127.0.0.1")});
    }

    // The operator's right is checked at his own station; what goes out is
    // one record, laid out as the server reads it.
    void clientWritesGoOutAsRecords()
    {
        Peer server(QStringLiteral("serve"), m_write);
        // The peer must be listening before the client connects, or the first attempt would fail.
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        MainWindow *w = window();
        CWorkSpaceObj *project = w->Project();
        Fixture::addTag(project, QStringLiteral("level"), Fixture::Double, 0, CGVParamObj::KindRealTime, 1);
        CGVParamObj *guarded = Fixture::addTag(project, QStringLiteral("guarded"), Fixture::Double, 0, CGVParamObj::KindRealTime, 2);
        // Zone 5 is not among the operator's zones, which hold only 1, so his write to this tag
        // must be refused.
        guarded->m_nSafetyZone = 5;
        CUserObj *user = Fixture::addUser(project, QStringLiteral("op"), QStringLiteral("pw"), {1});
        w->SetCurrentUser(user);
        w->m_nStationRole = 0;
        QVERIFY(!w->SendCommendToServer(0, QString(), QStringLiteral("level"), QStringLiteral("1"))); // no link yet
        QVERIFY(w->ConnectServer(1));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        // Only the write port is served here, so this flag speaks for the write link and not for
        // the heartbeat link.
        QTRY_VERIFY(w->IsConnected());

        QVERIFY(!w->WriteDataAsOperator(QStringLiteral("guarded"), 1));
        QVERIFY(w->WriteDataAsOperator(QStringLiteral("level"), 3.14159));
        QVERIFY(server.receivedAtLeast(96));
        // One record is 96 bytes. The extra wait gives surplus bytes time to arrive, so the exact
        // size below also proves that the refused write to the guarded tag sent nothing.
        QTest::qWait(100);
        QCOMPARE(server.received().size(), 96);
        QCOMPARE(StationPeer::run({QStringLiteral("unrecord"), QString::fromLatin1(server.received().toHex())}),
                 QStringLiteral("0\nlevel\n3.14159"));
        server.clearReceived();
        // A large value travels in exponent form: 1e11 arrives as "1e+11", not as twelve digits.
        w->WriteData(QStringLiteral("level"), 1e11);
        QVERIFY(server.receivedAtLeast(96));
        QCOMPARE(StationPeer::run({QStringLiteral("unrecord"), QString::fromLatin1(server.received().toHex())}),
                 QStringLiteral("0\nlevel\n1e+11"));

        // The link goes: the flag says so, and writes are refused.
        server.command(QStringLiteral("close"));
        // The closing is noticed through the event loop, so the flag is polled instead of read
        // once.
        QTRY_VERIFY(!w->IsConnected());
        QVERIFY(!w->SendCommendToServer(0, QString(), QStringLiteral("level"), QStringLiteral("1")));
    }

    void framesReachTheClientsTags()
    {
        TcpServer server(nullptr, 10000);
        // The server checks who connects, so loopback has to be listed for the client's link to
        // stay.
        server.SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.1")}));
        QVERIFY(server.listen(QHostAddress::Any, quint16(m_station)));
        MainWindow *w = window();
        CGVParamObj *a = Fixture::addTag(w->Project(), QStringLiteral("a"), Fixture::Double, 0, CGVParamObj::KindRealTime, 1);
        CGVParamObj *b = Fixture::addTag(w->Project(), QStringLiteral("b"), Fixture::Double, 0, CGVParamObj::KindRealTime, 2);
        w->m_nStationRole = 0;
        w->ConnectServer(1);
        // The broadcast must wait until the server counts the client, or it would go out to
        // nobody.
        QTRY_COMPARE(server.StationCount(), 1);
        // No tag has id 99; that entry must not keep ids 1 and 2 from being applied.
        const QByteArray f = frame({QStringLiteral("1:7.5"), QStringLiteral("2:-2"), QStringLiteral("99:1")});
        server.BroadcastData(f.constData(), f.size());
        QTRY_COMPARE(a->m_dCurrentValue, 7.5);
        // Both values came in the same frame, so b needs no wait of its own once a has changed.
        QCOMPARE(b->m_dCurrentValue, -2.0);
    }

    // Start-up against no server: the failure is reported, and the tick
    // reconnects once the server is there.
    void clientReconnectsFromTheTick()
    {
        LindrelTime::m_sProjectPath = demo(QStringLiteral("client"), 0, QString());
        MainWindow *w = window();
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), QStringLiteral("Connect to server!"), 1004));
        QVERIFY(!w->IsConnected());

        // An empty backup address is never used, however often the tick
        // flips to it.
        tickUntil([] { return false; }, 12);
        // Twelve ticks without a server give the client ample chance to flip, yet it still aims at
        // the primary.
        QCOMPARE(w->HeartbeatClient()->Host(), QStringLiteral("127.0.0.1"));

        // Only the write port gets a server. That is enough for IsConnected, though the heartbeat
        // port stays dead.
        Peer writes(QStringLiteral("serve"), m_write);
        QVERIFY(writes.waitFor(QStringLiteral("ready")));
        QVERIFY(tickUntil([w] { return w->IsConnected(); }, 40));
        QVERIFY(writes.waitFor(QStringLiteral("connected")));
    }

    void clientFlipsToTheBackup()
    {
        // The backup differs from the primary address, so the host name shows which of the two is
        // in use.
        LindrelTime::m_sProjectPath = demo(QStringLiteral("flip"), 0, QStringLiteral("127.0.0.2"));
        MainWindow *w = window();
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), QStringLiteral("Connect to server!"), 1004));
        // UsePrimary gives 0 while the client aims at the backup. No server is started, so the
        // failing ticks alone must bring the flip.
        QVERIFY(tickUntil([w] { return w->UsePrimary() == 0; }, 40));
        QCOMPARE(w->HeartbeatClient()->Host(), QStringLiteral("127.0.0.2"));
    }

    // A standby that hears its server keeps still; two silent ticks make
    // it listen, and frames from the server hand the role back.
    void standbyTakesOverAndHandsBack()
    {
        Peer server(QStringLiteral("serve"), m_station);
        Peer writes(QStringLiteral("serve"), m_write);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QVERIFY(writes.waitFor(QStringLiteral("ready")));
        MainWindow *w = window();
        w->m_nStationRole = 2;
        w->ConnectServer(1);
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(w->IsConnected());
        // Frames come over the heartbeat link, which connects separately from the write link, so
        // both are awaited.
        QTRY_VERIFY(w->HeartbeatClient()->IsConnected());
        const QByteArray f = frame({QStringLiteral("1:1")});
        // Each tick comes once the frame before it has been taken.
        QSignalSpy frames(w->HeartbeatClient(), &EasyClient::frameReceived);
        // A frame before every tick keeps the standby quiet for four rounds. The fourth tick is
        // already the first one after the last frame, so a single further tick without a frame
        // completes the two.
        for (int i = 0; i < 4; ++i) {
            server.send(f);
            QVERIFY(server.waitFor(QStringLiteral("sent")));
            QTRY_COMPARE(frames.size(), i + 1);
            w->OnConnectTimer();
            QVERIFY(!w->IsStandbyListening());
        }
        // The second tick after the last frame takes over.
        w->OnConnectTimer();
        QVERIFY(w->IsStandbyListening());
        // The peers still hold both ports, so the test asks only that the two servers exist, not
        // that they listen.
        QVERIFY(w->StationServer());
        QVERIFY(w->WriteServer());

        server.send(f);
        QVERIFY(server.waitFor(QStringLiteral("sent")));
        // Four frames from the loop and this one make five. It arrives over the old heartbeat
        // link, which therefore has to stay open while the standby has taken over.
        QTRY_COMPARE(frames.size(), 5);
        w->OnConnectTimer();
        QVERIFY(!w->IsStandbyListening());
        QVERIFY(!w->StationServer());
    }

    void standbyListensOnItsSecondTick()
    {
        Peer server(QStringLiteral("serve"), m_station);
        Peer writes(QStringLiteral("serve"), m_write);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QVERIFY(writes.waitFor(QStringLiteral("ready")));
        MainWindow *w = window();
        w->m_nStationRole = 2;
        w->ConnectServer(1);
        QTRY_VERIFY(w->IsConnected());
        // No frame is ever sent here, so the count of silent ticks starts with the very first
        // tick: one keeps still, two take over.
        w->OnConnectTimer();
        QVERIFY(!w->IsStandbyListening());
        w->OnConnectTimer();
        QVERIFY(w->IsStandbyListening());
    }

    // No server at start-up: the standby says so and listens at once.
    void standbyWithoutServerListens()
    {
        LindrelTime::m_sProjectPath = demo(QStringLiteral("standby"), 2);
        MainWindow *w = window();
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), QStringLiteral("Start Listen!"), 1005));
        QVERIFY(w->IsStandbyListening());
        QVERIFY(!w->IsConnected());
        // Nobody else holds the ports in this test, so the write server must really be listening.
        QVERIFY(w->WriteServer() && w->WriteServer()->IsListening());
        // A further tick with still no server must not end the listening.
        w->OnConnectTimer();
        QVERIFY(w->IsStandbyListening());
    }

    // The server's side with its engine: frames go out every tick, and a
    // listed station's remote write reaches the tag database.
    void serverBroadcastsAndAppliesRemoteWrites()
    {
        // The engine brings up the server role from the project; the test never calls StartListen
        // itself.
        LindrelTime engine(demo(QStringLiteral("server"), 1));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        MainWindow *w = window();
        QVERIFY(w->StationServer() && w->StationServer()->isListening());
        QVERIFY(w->WriteServer() && w->WriteServer()->IsListening());

        Peer station(QStringLiteral("connect"), m_station);
        QVERIFY(station.waitFor(QStringLiteral("connected")));
        QTRY_COMPARE(w->StationServer()->StationCount(), 1);
        w->OnConnectTimer();
        // The reading waits for at least 16 + 6 * 6 = 52 bytes, and the decoded text must then
        // give a count of 6 with id 1 first.
        QVERIFY(station.receivedAtLeast(16 + 6 * 6));
        const QString frameText = StationPeer::run({QStringLiteral("unframe"), QString::fromLatin1(station.received().toHex())});
        QVERIFY2(frameText.startsWith(QStringLiteral("count 6\n1 ")), qPrintable(frameText));

        // The database is read by id, while the record below names the tag, so the id is looked up
        // once here.
        const QString id = RealTimeDB::getIdByTagName(QStringLiteral("Level"));
        QVERIFY(!id.isEmpty());
        Peer client(QStringLiteral("connect"), m_write);
        QVERIFY(client.waitFor(QStringLiteral("connected")));
        client.send(StationPeer::hex({QStringLiteral("record"), QStringLiteral("0"), QStringLiteral("Level"),
                                      QStringLiteral("55.25"), QString()}));
        QTRY_COMPARE(RealTimeDB::GetData(id).toDouble(), 55.25);

        // Not on the list: nothing changes.
        w->SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.2")}));
        Peer stranger(QStringLiteral("connect"), m_write);
        // The connection itself still succeeds; the server closes it afterwards, which the peer
        // reports as "closed".
        QVERIFY(stranger.waitFor(QStringLiteral("connected")));
        stranger.send(StationPeer::hex({QStringLiteral("record"), QStringLiteral("0"), QStringLiteral("Level"),
                                        QStringLiteral("1"), QString()}));
        QVERIFY(stranger.waitFor(QStringLiteral("closed")));
        // A change that must not happen cannot be awaited, so a wrongly applied write gets 200 ms
        // to show itself.
        QTest::qWait(200);
        QCOMPARE(RealTimeDB::GetData(id).toDouble(), 55.25);
        engine.Stop();
        engine.Unload();
    }

    // A listed station's record whose value is no number writes nothing:
    // the tag keeps its value, an event names the station and the tag, and
    // the link goes on carrying good writes.
    void remoteWriteOfNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // The largest double is about 1.8e308, so this text has the form of a number but no finite
        // value.
        QTest::newRow("overflows") << "1e999";
        // Qt's text conversion accepts "nan" and "inf" as doubles, so a check for failed
        // conversion alone would let these rows through.
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("minus inf") << "-inf";
        // The text must be refused as a whole, not cut down to its leading 12.
        QTest::newRow("trailing junk") << "12abc";
        QTest::newRow("leading junk") << "x12";
    }
    void remoteWriteOfNoNumberIsRefused()
    {
        QFETCH(QString, value);
        // The hash gives each row a folder of its own without putting the raw value, which may be
        // empty, into the path.
        LindrelTime engine(demo(QStringLiteral("refuse-") + QString::number(qHash(value)), 1));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        MainWindow *w = window();
        QVERIFY(w->WriteServer() && w->WriteServer()->IsListening());
        const QString level = RealTimeDB::getIdByTagName(QStringLiteral("Level"));
        const QString pump = RealTimeDB::getIdByTagName(QStringLiteral("Pump"));
        QVERIFY(!level.isEmpty() && !pump.isEmpty());
        auto record = [](const QString &name, const QString &text) {
            return StationPeer::hex({QStringLiteral("record"), QStringLiteral("0"), name, text, QString()});
        };

        Peer client(QStringLiteral("connect"), m_write);
        QVERIFY(client.waitFor(QStringLiteral("connected")));
        // A good write first gives the tag a known value that differs from the start, so keeping
        // it can be told from never having been written.
        client.send(record(QStringLiteral("Level"), QStringLiteral("55.25")));
        QTRY_COMPARE(RealTimeDB::GetData(level).toDouble(), 55.25);
        // The pump must start at 0, or its later 1 would not prove that the second record was
        // applied.
        QCOMPARE(RealTimeDB::GetData(pump).toDouble(), 0.0);

        // Records are applied in order: once the pump's write is in, the
        // one before it has been dealt with.
        client.send(record(QStringLiteral("Level"), value) + record(QStringLiteral("Pump"), QStringLiteral("1")));
        QTRY_COMPARE(RealTimeDB::GetData(pump).toDouble(), 1.0);
        QCOMPARE(RealTimeDB::GetData(level).toDouble(), 55.25);
        // The event quotes the text as received, for example: to Level: "12abc" is not a number.
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), QStringLiteral("Refused the remote write from 127.0.0.1 to Level: \"")
                                                           + value + QStringLiteral("\" is not a number"),
                             1004));

        // The same link is used again, which shows that a refusal does not close it.
        client.send(record(QStringLiteral("Level"), QStringLiteral("12")));
        QTRY_COMPARE(RealTimeDB::GetData(level).toDouble(), 12.0);
        engine.Stop();
        engine.Unload();
    }

    // A server station whose ports another program holds says so, naming
    // each port, once.
    void serverWithTakenPortsSaysSo()
    {
        // These two sockets take the ports before the window tries, so both of its servers must
        // fail to listen.
        QTcpServer station;
        QTcpServer writes;
        QVERIFY(station.listen(QHostAddress::Any, quint16(m_station)));
        QVERIFY(writes.listen(QHostAddress::Any, quint16(m_write)));
        const QString stationText = QStringLiteral("The station server cannot listen on port %1").arg(m_station);
        const QString writeText = QStringLiteral("The remote-write server cannot listen on port %1").arg(m_write);
        LogCapture log;
        MainWindow *w = window();
        w->StartListen();
        w->StartListen(); // a standby's next try at the taken port says nothing more
        // The server objects exist even though listening failed; only their state tells.
        QVERIFY(!w->StationServer()->isListening());
        QVERIFY(!w->WriteServer()->IsListening());
        QVERIFY(hasEvent(QStringLiteral("Server"), stationText, 1002));
        QVERIFY(hasEvent(QStringLiteral("Server"), writeText, 1002));
        // Two calls on two taken ports could give four events. Two are expected, one for each
        // port, because the second call repeats nothing.
        int told = 0;
        for (const tagEventData &e : w->Events())
            told += e.text.contains(QStringLiteral("cannot listen")) ? 1 : 0;
        QCOMPARE(told, 2);
        // Each is one line of the log: its event.
        QCOMPARE(LogCapture::matching(QStringLiteral("cannot listen")).size(), 2);
    }

    // A client whose server goes away is told so, naming the station, and
    // told again when the link is back and holds.
    void clientToldOfALostServer()
    {
        // Held by pointer so that the server can be ended in the middle of the test.
        auto writes = std::make_unique<Peer>(QStringLiteral("serve"), m_write);
        QVERIFY(writes->waitFor(QStringLiteral("ready")));
        // With no backup address the ticks keep trying the one station that the events name.
        LindrelTime::m_sProjectPath = demo(QStringLiteral("losing"), 0, QString());
        MainWindow *w = window();
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QVERIFY(writes->waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(w->IsConnected());
        QTest::qWait(2100); // a link that held: its end is a loss, not a refusal
        const QString lost = QStringLiteral("Lost the link to the server station 127.0.0.1 on port %1").arg(m_write);
        writes.reset(); // the server station ends
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), lost, 1004));
        QVERIFY(!w->IsConnected());

        // The new server takes the same port, since the client goes on trying the address it lost.
        Peer back(QStringLiteral("serve"), m_write);
        QVERIFY(back.waitFor(QStringLiteral("ready")));
        const QString up = QStringLiteral("The link to the server station 127.0.0.1 on port %1 is up again").arg(m_write);
        // Up to 80 ticks, about 8 seconds, because the link has to hold for a while before it is
        // reported as up again.
        QVERIFY(tickUntil([&] { return hasEvent(QStringLiteral("Server"), up, 1004); }, 80));
    }

    // A server that does not list this station closes its link at once: the
    // client says it was refused, once, however often it tries again.
    void clientToldOfARefusal()
    {
        // The program's own write server does the refusing: its list holds only a foreign address,
        // so the loopback client is cut off after connecting.
        HMIWaitServer refusing;
        refusing.SetAllowList(StationAllowList(QStringList{QStringLiteral("10.9.8.7")}));
        QVERIFY(refusing.StartNow(m_write));
        LindrelTime::m_sProjectPath = demo(QStringLiteral("refused"), 0, QString());
        MainWindow *w = window();
        const QString refused = QStringLiteral("The server station 127.0.0.1 on port %1 refused this station").arg(m_write);
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), refused, 1004));
        // About 2 seconds of further tries, each of which could add another event if repeats were
        // not held back.
        tickUntil([] { return false; }, 20);
        int told = 0;
        for (const tagEventData &e : w->Events())
            told += e.text.contains(QStringLiteral("refused this station")) ? 1 : 0;
        QCOMPARE(told, 1);
        QVERIFY(!w->IsConnected());
    }

    // No server at start-up: the event names the station.
    void clientWithoutServerNamesIt()
    {
        LindrelTime::m_sProjectPath = demo(QStringLiteral("nameless"), 0, QString());
        MainWindow *w = window();
        const QString none = QStringLiteral("No link to the server station 127.0.0.1 on port %1").arg(m_write);
        LogCapture log;
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY(hasEvent(QStringLiteral("Server"), QStringLiteral("Connect to server! ") + none, 1004));
        // The whole list is compared, so the log must hold exactly one line with this text, made
        // of the event's code, name and text.
        QCOMPARE(LogCapture::matching(none), QStringList{QStringLiteral("Event 1004 Server: Connect to server! ") + none});
    }

    // Leaving the runtime closes every link and frees the ports.
    void exitClosesTheLinks()
    {
        MainWindow *w = window();
        // The window listens first and then connects to itself, so one object owns both servers
        // and both clients.
        w->StartListen();
        QVERIFY(w->StationServer()->isListening());
        QVERIFY(w->WriteServer()->IsListening());
        w->m_nStationRole = 0;
        w->ConnectServer(1);
        QVERIFY(w->HeartbeatClient() && w->WriteClient());
        // Both links are up before they are closed.
        QTRY_VERIFY(w->IsConnected());
        QTRY_VERIFY(w->HeartbeatClient()->IsConnected());
        QTRY_COMPARE(w->StationServer()->StationCount(), 1);
        QVERIFY(w->DoDel());
        QVERIFY(!w->StationServer());
        QVERIFY(!w->WriteServer());
        QVERIFY(!w->HeartbeatClient());
        QVERIFY(!w->WriteClient());
        // Binding the same ports again is the proof that DoDel released them and did not merely
        // drop its pointers.
        QTcpServer again;
        QVERIFY(again.listen(QHostAddress::Any, quint16(m_station)));
        QTcpServer againWrites;
        QVERIFY(againWrites.listen(QHostAddress::Any, quint16(m_write)));
    }

    // A project downloaded by a listed station replaces the one the engine
    // was started on, and the restarted engine runs it.
    void downloadedProjectRuns()
    {
        const QString running = demo(QStringLiteral("RunApp"), 1);
        const QString next = demo(QStringLiteral("next"), 1);
        {
            // The block ends the project and the page file before the archive is made; closing the
            // file writes its buffered bytes to disk.
            CWorkSpaceObj project;
            QVERIFY(project.OpenDocument(next + QStringLiteral("/demo.dcp")));
            // This tag is only in the next project, so finding it in the window tells which
            // project runs.
            Fixture::addTag(&project, QStringLiteral("Fresh"), Fixture::Double, 0, CGVParamObj::KindGlobal, 20)->m_dInitValue = 77;
            project.m_strStartPages = QStringLiteral("Overview");
            QVERIFY(project.SaveDocument(next + QStringLiteral("/demo.dcp")));
            QDir().mkpath(next + QStringLiteral("/pagefiles"));
            QFile page(next + QStringLiteral("/pagefiles/Overview.pvg"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("page");
        }
        const QString archive = m_dir.filePath(QStringLiteral("next.tar"));
        StationPeer::run({QStringLiteral("tar"), QStringLiteral("good"), archive, next});

        auto *engine = new LindrelTime(running);
        QVERIFY(engine->Load(0));
        QVERIFY(engine->Start());
        g_pLindrelTime = engine;
        MainWindow *w = window();
        QVERIFY(!w->Project()->FindParamByName(QStringLiteral("Fresh")));
        QStringList asked;
        // Still answers Yes, but keeps the questions, so the test can check that the operator was
        // asked exactly once.
        GVSetMessageBoxHook([&asked](const QString &text, int) {
            asked.append(text);
            return int(QMessageBox::Yes);
        });
        Peer designer(QStringLiteral("connect"), m_station);
        QVERIFY(designer.waitFor(QStringLiteral("connected")));
        designer.command(QStringLiteral("sendpkg ") + archive);
        // The project is fetched anew on each try, because the restart loads another one. The long
        // limit covers transfer, unpacking and restart.
        QTRY_VERIFY_WITH_TIMEOUT(w->Project()->FindParamByName(QStringLiteral("Fresh")), 10000);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(w->Project()->m_strStartPages, QStringLiteral("Overview"));
        // The new project runs from the folder the engine was started on, not from the folder it
        // was packed from.
        QCOMPARE(w->GetPvgPath(), QDir::cleanPath(running) + QStringLiteral("/pagefiles/"));
        QVERIFY(QFileInfo::exists(w->GetPvgPath() + QStringLiteral("Overview.pvg")));
        // Cleared before the engine is deleted, so the global never points at a freed object.
        g_pLindrelTime = nullptr;
        engine->Stop();
        engine->Unload();
        delete engine;
        // The hook above refers to the local list of questions and must be replaced before that
        // list goes out of scope.
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    }
};

// The macro creates the application object before any test runs, so the window always finds one.
QTEST_MAIN(tst_StationRoles)
#include "tst_stationroles.moc"
