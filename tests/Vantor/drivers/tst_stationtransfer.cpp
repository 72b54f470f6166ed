/*
 * Plays a station against a live TcpServer over a loopback socket and checks the answers and what
 * becomes of the project on disk. The tests speak in eight-byte messages from message() and in
 * blocks cut by PackageAssembler; Station keeps unread input, so answers can be taken one at a
 * time and leftovers noticed. init() gives each test an old project and a new server, while a
 * message-box hook plays the operator, noting questions in m_asked and replying with m_answer. The
 * waits run the Qt event loop, so sockets and deferred work on this thread can proceed.
 */
#include "../../Panelwright/dialogs/tarmembers.h"
#include "../core/recordinghost.h"
#include "stationkit.h"
#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/tcpserver.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using namespace StationKit;

namespace
{
// Two little-endian 32-bit numbers: 8, which equals the size of the whole message, then the code.
// message(4) is the bytes 08 00 00 00 04 00 00 00. In these tests a station sends 1 to start a
// download, 3 to start an upload and 4 for each block it wants; the server answers 4 to go on, 0
// once installed and 5 to refuse.
QByteArray message(int code)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<qint32>(8, bytes.data());
    qToLittleEndian<qint32>(code, bytes.data() + 4);
    return bytes;
}

// A station's end as raw bytes.
class Station
{
public:
    // Waits on the socket alone, without running the event loop. The system completes the
    // connection for the listening port, so this can succeed before the server has seen the
    // station.
    bool Open(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(2000);
    }
    void Send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // The next n bytes, or fewer when the server closed or stayed silent.
    QByteArray Take(int n, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_input.size() < n && clock.elapsed() < ms) {
            m_input += m_socket.readAll();
            // A closed link ends the wait early, since no more can come; the readAll() after the
            // loop still fetches what was buffered.
            if (m_input.size() >= n || m_socket.state() != QAbstractSocket::ConnectedState)
                break;
            QTest::qWait(5);
        }
        m_input += m_socket.readAll();
        // Bytes beyond n stay in m_input for the next call: with 16 buffered, Take(8) returns the
        // first message and leaves the second.
        const QByteArray taken = m_input.left(n);
        m_input.remove(0, taken.size());
        return taken;
    }
    bool Closed(int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < ms)
            QTest::qWait(5);
        // Keeps what arrived before the close, so that Rest() can show it afterwards.
        m_input += m_socket.readAll();
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }
    // Does not wait, so a test that expects silence first lets time pass with qWait() or Closed().
    QByteArray Rest() { return m_input + m_socket.readAll(); }

private:
    QTcpSocket m_socket;
    QByteArray m_input;
};
}

// The panel's side of a transfer: requests answered, downloads confirmed
// only once installed, refusals closed, and the running project uploaded.
class tst_StationTransfer : public QObject
{
    Q_OBJECT
private:
    RecordingHost m_host;
    QTemporaryDir m_dir;
    QString m_project;
    QStringList m_asked;
    // Read by the hook at the moment of each question, so a test sets it before sending anything.
    int m_answer = QMessageBox::Yes;
    TcpServer *m_pServer = nullptr;

    // A project tree packed by GNU tar inside "RunApp".
    QByteArray package() { return PackedNewProject(m_dir.filePath(QStringLiteral("src")), QByteArray(3000, 'N')); }
    // An installed package leaves new.dcp in this file instead, so its content tells whether an
    // install took place.
    bool projectIsOld() const { return ReadFile(m_project + QStringLiteral("/main.dat")) == "old.dcp\n"; }
    quint16 port() const { return m_pServer->serverPort(); }

private slots:
    void initTestCase()
    {
        m_project = m_dir.filePath(QStringLiteral("RunApp"));
        // The hook captures this, which is why cleanupTestCase() takes it out before the object
        // goes.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_asked.append(text);
            return m_answer;
        });
    }
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    // Runs before every data row too, so a project replaced by one row is old again for the next.
    void init()
    {
        OldProject(m_project, "OLD", QByteArray(1500, 'a'));
        m_asked.clear();
        m_answer = QMessageBox::Yes;
        m_pServer = new TcpServer(nullptr, 100);
        QVERIFY(Serve(*m_pServer, m_project));
    }
    void cleanup() { Drop(m_pServer); }

    void requestedDownload_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("last");
        QTest::newRow("installed") << "tar" << int(QMessageBox::Yes) << 0;
        QTest::newRow("operator says No") << "tar" << int(QMessageBox::No) << 5;
        // The operator agrees here, so the 5 comes from the content and not from the answer.
        QTest::newRow("not a tar") << "junk" << int(QMessageBox::Yes) << 5;
    }
    void requestedDownload()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(int, last);
        m_answer = answer;
        const QByteArray bytes = kind == QLatin1String("tar") ? package() : QByteArray(1000, 'j');
        const int count = PackageAssembler::BlockCount(bytes.size());
        Station station;
        QVERIFY(station.Open(port()));
        station.Send(message(1));
        QCOMPARE(station.Take(8), message(4));
        for (int i = 0; i < count; ++i) {
            station.Send(PackageAssembler::Block(bytes, i, PackageAssembler::CommandDownload));
            // The last block is left out, because its answer tells the outcome and is checked
            // below. With three blocks the station reads 4 and 4 here, then 0 or 5.
            if (i + 1 < count)
                QCOMPARE(station.Take(8), message(4));
        }
        // Waits longer, since the question and the unpacking come before this answer.
        QCOMPARE(station.Take(8, 10000), message(last));
        // One question per package, and it is put even for the junk bytes.
        QCOMPARE(m_asked.size(), 1);
        if (last == 0) {
            QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("new.dcp\n"));
            QCOMPARE(ReadFile(m_project + QStringLiteral("/pagefiles/start.pvg")), QByteArray("page"));
        } else {
            QVERIFY(station.Closed());
            QVERIFY(projectIsOld());
        }
    }

    void refusedMessages_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answered");
        const QByteArray bytes(1000, 'x');
        QTest::newRow("unknown code") << message(7) << message(5);
        QTest::newRow("done out of turn") << message(0) << message(5);
        // Both messages leave in one write, so the server has to find the border between them
        // itself; the first is accepted and only the second refused.
        QTest::newRow("second request") << message(1) + message(1) << message(4) + message(5);
        QTest::newRow("upload block in a download")
            << message(1) + PackageAssembler::Block(bytes, 0, PackageAssembler::CommandUpload) << message(4) + message(5);
        // The first block sent has index 1 where index 0 is due.
        QTest::newRow("block out of order")
            << message(1) + PackageAssembler::Block(bytes, 1, PackageAssembler::CommandDownload) << message(4) + message(5);
    }
    void refusedMessages()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, answered);
        Station station;
        QVERIFY(station.Open(port()));
        station.Send(sent);
        QCOMPARE(station.Take(answered.size()), answered);
        QVERIFY(station.Closed());
        // The close follows the refusal directly: no byte may come after the expected answers.
        QCOMPARE(station.Rest(), QByteArray());
        // These refusals are made without asking the operator.
        QVERIFY(m_asked.isEmpty());
        QVERIFY(projectIsOld());
    }

    void messagesInPieces()
    {
        Station station;
        QVERIFY(station.Open(port()));
        const QByteArray request = message(1);
        // Three bytes do not even complete the first number, so the server must hold them until
        // the other five arrive. The pause makes it likely that it sees the two parts separately.
        station.Send(request.left(3));
        QTest::qWait(50);
        station.Send(request.mid(3));
        QCOMPARE(station.Take(8), message(4));
        const QByteArray bytes = package();
        const int count = PackageAssembler::BlockCount(bytes.size());
        for (int i = 0; i < count; ++i) {
            const QByteArray block = PackageAssembler::Block(bytes, i, PackageAssembler::CommandDownload);
            // Pieces of 100 bytes, the last one shorter if the size is no multiple of that. Only
            // the completed block may be answered.
            for (int at = 0; at < block.size(); at += 100) {
                station.Send(block.mid(at, 100));
                QTest::qWait(1);
            }
            QCOMPARE(station.Take(8, 10000), message(i + 1 < count ? 4 : 0));
        }
        QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("new.dcp\n"));
    }

    void bareBlocksStillInstall()
    {
        const QByteArray bytes = package();
        Station station;
        QVERIFY(station.Open(port()));
        QByteArray all;
        for (int i = 0; i < PackageAssembler::BlockCount(bytes.size()); ++i)
            all += PackageAssembler::Block(bytes, i, PackageAssembler::CommandDownload);
        // Set up before sending, so the signal cannot be missed; without a request there is no
        // final 0 to wait for.
        QSignalSpy installed(m_pServer, &TcpServer::packageInstalled);
        station.Send(all);
        QTRY_COMPARE_WITH_TIMEOUT(installed.size(), 1, 10000);
        QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("new.dcp\n"));
        // Nothing is answered to a station that did not ask.
        QTest::qWait(100);
        QCOMPARE(station.Rest(), QByteArray());
    }

    void upload_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("allowed") << int(QMessageBox::Yes);
        QTest::newRow("operator says No") << int(QMessageBox::No);
    }
    void upload()
    {
        QFETCH(int, answer);
        m_answer = answer;
        Station station;
        QVERIFY(station.Open(port()));
        station.Send(message(3));
        if (answer != QMessageBox::Yes) {
            QCOMPARE(station.Take(8), message(5));
            QVERIFY(station.Closed());
            QCOMPARE(m_asked.size(), 1);
            return;
        }
        // The permission repeats the request's code. Blocks come only when the station sends 4 for
        // each.
        QCOMPARE(station.Take(8), message(3));
        QCOMPARE(m_asked.size(), 1);
        QVERIFY2(m_asked.first().contains(QStringLiteral("127.0.0.1")), qPrintable(m_asked.first()));
        PackageAssembler assembler(PackageAssembler::CommandUpload);
        PackageAssembler::State state = PackageAssembler::Idle;
        int blocks = 0;
        // The bound of 1000 blocks ends the loop if the package never completes.
        while (state != PackageAssembler::Complete && blocks < 1000) {
            station.Send(message(4));
            const QByteArray block = station.Take(PackageAssembler::BlockSize);
            // The last block has the full size as well, so every read asks for the same number of
            // bytes.
            QCOMPARE(block.size(), int(PackageAssembler::BlockSize));
            state = assembler.Append(block);
            QVERIFY2(state != PackageAssembler::Failed, qPrintable(assembler.Error()));
            ++blocks;
        }
        const QString archive = m_dir.filePath(QStringLiteral("fetched.tar"));
        WriteFile(archive, assembler.TakePackage());
        station.Send(message(0));
        // One block per answer: nothing comes unasked.
        QTest::qWait(100);
        QCOMPARE(station.Rest(), QByteArray());
        QCOMPARE(TarMembers::OfArchive(archive), TarMembers::OfFolder(m_project, QStringLiteral("RunApp")));
    }

    void transferLinksTakeNoFrames()
    {
        Station asking;
        Station listening;
        QVERIFY(asking.Open(port()));
        QVERIFY(listening.Open(port()));
        asking.Send(message(1));
        QCOMPARE(asking.Take(8), message(4));
        // The server must know both links before the broadcast, or the silence checked at the end
        // would prove nothing.
        QTRY_COMPARE(m_pServer->StationCount(), 2);
        // 16 leading bytes and 6 more, 22 in all; the 16-bit number at offset 14 gives the 6.
        QByteArray frame(16 + 6, '\0');
        qToLittleEndian<quint64>(0x5BF471F4, frame.data());
        qToLittleEndian<quint16>(6, frame.data() + 14);
        m_pServer->BroadcastData(frame.constData(), frame.size());
        // Taken first: its arrival here shows that the broadcast went out, so silence on the
        // asking link means that link was passed over.
        QCOMPARE(listening.Take(frame.size()), frame);
        QTest::qWait(100);
        QCOMPARE(asking.Rest(), QByteArray());
    }

    void closeAndConnectAgain()
    {
        const QByteArray bytes = package();
        for (int round = 0; round < 10; ++round) {
            {
                // Opened and destroyed at once, so the server also meets a link that goes before
                // it has sent anything. The transfer that follows must still work.
                Station first;
                QVERIFY(first.Open(port()));
            }
            Station station;
            QVERIFY(station.Open(port()));
            station.Send(message(1));
            QCOMPARE(station.Take(8), message(4));
            const int count = PackageAssembler::BlockCount(bytes.size());
            for (int i = 0; i < count; ++i) {
                station.Send(PackageAssembler::Block(bytes, i, PackageAssembler::CommandDownload));
                QCOMPARE(station.Take(8, 10000), message(i + 1 < count ? 4 : 0));
            }
        }
        // Only init() clears m_asked, so it has gathered one question per round.
        QCOMPARE(m_asked.size(), 10);
        // Every link closed, and none left behind in the server's list.
        QTRY_COMPARE(m_pServer->StationCount(), 0);
    }

    void unlistedStationIsClosedAtOnce()
    {
        // The station connects from loopback, which is not on this list.
        m_pServer->SetAllowList(StationAllowList(QStringList{QStringLiteral("10.9.9.9")}));
        Station station;
        // Opening still succeeds, because the system completes the connection before the server
        // can look at the address.
        QVERIFY(station.Open(port()));
        station.Send(message(3));
        QVERIFY(station.Closed());
        // Not even a 5 is sent: unlike a refused request, an unlisted station gets only the close.
        QCOMPARE(station.Rest(), QByteArray());
        QVERIFY(m_asked.isEmpty());
    }
};

QTEST_MAIN(tst_StationTransfer)
#include "tst_stationtransfer.moc"
