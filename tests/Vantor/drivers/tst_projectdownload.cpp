/*
 * Plays a whole project download: a Python peer sends a tar archive in blocks to a TcpServer, a
 * message box hook answers for the operator, and the outcome is read from the server's signals,
 * the project folder and the recorded events. Most tests go through archive() and download();
 * those that need two stations, one server for many packages or their own timing set up the server
 * themselves. Each test starts from a fresh old project and ends with a check that no temporary
 * file is left. The hook outlives a test, so a test that swaps it sets the recording one again for
 * those that follow.
 */
#include "../core/recordinghost.h"
#include "Vantor/drivers/projectinstaller.h"
#include "Vantor/drivers/tcpserver.h"
#include "kernel/geometry/gvmessagebox.h"
#include "stationkit.h"
#include "stationpeer.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using StationPeer::Peer;
using namespace StationKit;

// A project package sent block by block by a Python station: unpacked and
// swapped in only when whole, harmless and allowed by the operator.
class tst_ProjectDownload : public QObject
{
    Q_OBJECT
private:
    // Holds the reported events as "Level|text" lines. Tests look at the last one or filter them,
    // so init() has to empty it.
    RecordingHost m_host;
    QTemporaryDir m_dir;
    QString m_project;
    QStringList m_asked;
    QString m_tmp;
    QDateTime m_started;

    // Has the peer script build an archive of the given kind and returns its path. The file is
    // named after the kind, so asking for the same kind again writes to the same path. Without the
    // project the script gets no folder to pack and fills in content of its own, whose main.dat
    // reads "demo.dcp".
    QString archive(const QString &kind, bool withProject = true)
    {
        const QString source = m_dir.filePath(QStringLiteral("source"));
        // The tree is made on first use and shared by later calls, so a test must not change it.
        if (!QFileInfo::exists(source)) {
            QDir().mkpath(source + QStringLiteral("/pagefiles"));
            WriteFile(source + QStringLiteral("/main.dat"), "new.dcp\n");
            WriteFile(source + QStringLiteral("/new.dcp"), "NEW");
            WriteFile(source + QStringLiteral("/pagefiles/start.pvg"), "page");
        }
        const QString path = m_dir.filePath(kind + QStringLiteral(".tar"));
        QStringList args{QStringLiteral("tar"), kind, path};
        if (withProject)
            args << source;
        StationPeer::run(args);
        return path;
    }
    void oldProject() { OldProject(m_project, "OLD"); }
    bool projectIsOld() const
    {
        // The entry count matters as much as the contents: main.dat and old.dcp make two, so one
        // file added by a refused package already fails the check.
        return ReadFile(m_project + QStringLiteral("/main.dat")) == "old.dcp\n"
            && ReadFile(m_project + QStringLiteral("/old.dcp")) == "OLD"
            && QDir(m_project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 2;
    }
    // Sends the archive to a fresh server; true when it was installed.
    bool download(const QString &file, const QString &mode = QString(), QString *reason = nullptr)
    {
        // A false result can also mean that the server or the peer did not come up, or that no
        // outcome came in time. The reason is left untouched then, so callers that expect a
        // refusal should check its text as well.
        TcpServer server(nullptr, 10000);
        if (!Serve(server, m_project))
            return false;
        // Both spies are in place before the peer sends, so an early outcome is not missed.
        QSignalSpy installed(&server, &TcpServer::packageInstalled);
        QSignalSpy refused(&server, &TcpServer::packageRefused);
        Peer peer(QStringLiteral("connect"), server.serverPort());
        if (!peer.waitFor(QStringLiteral("connected")))
            return false;
        peer.command(QStringLiteral("sendpkg ") + file + (mode.isEmpty() ? QString() : QLatin1Char(' ') + mode));
        QElapsedTimer timer;
        timer.start();
        // Waiting has to go through qWait: it runs the event loop in which the server's sockets
        // and signals are handled.
        while (installed.isEmpty() && refused.isEmpty() && timer.elapsed() < 90000)
            QTest::qWait(20);
        if (installed.isEmpty() && refused.isEmpty())
            qWarning("Gave up after %lld ms waiting for %s to be installed or refused: neither came",
                     timer.elapsed(), qPrintable(file));
        if (reason && !refused.isEmpty())
            *reason = refused.first().first().toString();
        return !installed.isEmpty();
    }

private slots:
    void initTestCase()
    {
        // Everything the install puts beside the project lands in m_dir too, where the tests look
        // for names that begin with RunApp.
        m_project = m_dir.filePath(QStringLiteral("RunApp"));
        // Received packages are kept in the temporary folder, this one here.
        m_tmp = m_dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_tmp));
        // Qt takes its temporary folder from TMPDIR on Unix. A folder of its own lets cleanup()
        // demand that it is entirely empty.
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        // Two seconds of margin, so that a file written right after the start still counts as new
        // if its time is rounded down.
        m_started = QDateTime::currentDateTime().addSecs(-2);
        // Answers Yes at once and keeps the text, so tests can count the questions and read what
        // the operator was asked.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_asked.append(text);
            return int(QMessageBox::Yes);
        });
    }
    // The hook holds a pointer to this object and must be gone before the object is.
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    void init()
    {
        oldProject();
        m_asked.clear();
        m_host.clear();
    }
    // A package, installed or refused, is gone once it was unpacked, and
    // nothing of it was written beside the program.
    void cleanup()
    {
        // Retried, since the removal may still be under way when the outcome is signalled. Hidden
        // entries are listed too, so a dot file left behind also fails the test.
        QTRY_COMPARE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/Project/RunApp.tar"));
        // A file of that name from before this run is tolerated; only one written since the start
        // is a failure.
        QVERIFY2(!beside.exists() || beside.lastModified() < m_started, qPrintable(beside.filePath()));
    }

    void goodProjectIsSwappedIn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("inside RunApp") << "good";
        QTest::newRow("at the top") << "flat";
    }
    void goodProjectIsSwappedIn()
    {
        QFETCH(QString, kind);
        // Only the "good" kind is given the source tree, which is why the two rows expect
        // different contents below.
        QVERIFY(download(archive(kind, kind == QLatin1String("good"))));
        QCOMPARE(m_asked.size(), 1);
        QVERIFY2(m_asked.first().contains(QStringLiteral("127.0.0.1")), qPrintable(m_asked.first()));
        if (kind == QLatin1String("good")) {
            QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("new.dcp\n"));
            QCOMPARE(ReadFile(m_project + QStringLiteral("/new.dcp")), QByteArray("NEW"));
            QCOMPARE(ReadFile(m_project + QStringLiteral("/pagefiles/start.pvg")), QByteArray("page"));
        } else {
            QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("demo.dcp\n"));
        }
        // The package has no old.dcp, so its absence shows that the folder was replaced and not
        // merged into.
        QVERIFY(!QFileInfo::exists(m_project + QStringLiteral("/old.dcp")));
        // Nothing is left beside the project, once the old one is removed
        // off the GUI thread.
        QTRY_COMPARE(QDir(m_dir.path()).entryList({QStringLiteral("RunApp*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("RunApp")});
        QVERIFY(m_host.events().last().startsWith(QStringLiteral("Info|New project from 127.0.0.1")));
    }

    void refusedPackagesLeaveTheProject_data()
    {
        // The first nine rows have a fault in the archive itself and send it normally; the last
        // three send a good archive in a faulty way, chosen by mode.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        // A piece of the refusal text. It ties each row to the check meant to catch it, so a
        // package refused for some other cause fails the row.
        QTest::addColumn<QString>("reason");
        QTest::newRow("absolute member") << "absolute" << "" << "leaves";
        QTest::newRow("dot dot") << "dotdot" << "" << "leaves";
        QTest::newRow("symbolic link") << "symlink" << "" << "symbolic link";
        QTest::newRow("hard link") << "hardlink" << "" << "hard link";
        QTest::newRow("device node") << "device" << "" << "device";
        QTest::newRow("pax path") << "paxpath" << "" << "leaves";
        // A pax size record overrides the size in the member's own header, and with it the place
        // where the next header is looked for. The link has to be found all the same.
        QTest::newRow("pax size hides a link") << "paxsize" << "" << "symbolic link";
        QTest::newRow("gzip") << "gzip" << "" << "compressed";
        QTest::newRow("gzip over a tar header") << "polyglot" << "" << "compressed";
        QTest::newRow("truncated block") << "good" << "truncated" << "closed inside a package";
        QTest::newRow("wrong count") << "good" << "wrongcount" << "count changed";
        QTest::newRow("out of order") << "good" << "outoforder" << "was due";
    }
    void refusedPackagesLeaveTheProject()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QString, reason);
        QString why;
        QVERIFY(!download(archive(kind), mode, &why));
        // Also rules out a false from download() that was no refusal, since the reason would then
        // be empty.
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(projectIsOld());
        // Two places outside the project where a member with an absolute path or one climbing
        // through ".." could end up. A file left at the first by an earlier run fails the row as
        // well.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/station-peer-evil")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("evil"))));
        QVERIFY(m_host.events().last().startsWith(QStringLiteral("Error|Project download refused")));
    }

    // A station that sends damaged package after damaged package is told
    // once per interval, the others counted: not a log line and a history
    // row for each.
    void damagedDownloadsAreLoggedOncePerInterval()
    {
        // One server takes all the packages, whereas download() would make a new one for each and
        // so never have a second refusal to hold back.
        TcpServer server;
        QVERIFY(Serve(server, m_project));
        QSignalSpy refused(&server, &TcpServer::packageRefused);
        const QString file = archive(QStringLiteral("good"));
        const int sent = 30;
        for (int i = 0; i < sent; ++i) {
            Peer peer(QStringLiteral("connect"), server.serverPort());
            QVERIFY(peer.waitFor(QStringLiteral("connected")));
            peer.command(QStringLiteral("sendpkg ") + file + QStringLiteral(" wrongcount"));
            // Each refusal is awaited before the next peer connects, so exactly one package is
            // under way at a time and i + 1 is the count due.
            QTRY_COMPARE_WITH_TIMEOUT(refused.size(), i + 1, 20000);
        }
        QVERIFY(projectIsOld());
        const QStringList told = m_host.events().filter(QStringLiteral("Project download refused"));
        // Thirty refusals were signalled but one line was written, the first; the signal is not
        // held back, only the log.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("Error|Project download refused: ")), qPrintable(told.first()));
        // The interval ends: the rest are told in one line with their count.
        server.SetRefusalInterval(100);
        // The first refusal already had its own line, so the summary has to count 29 and not 30.
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.events().filter(QStringLiteral("Refused %1 more damaged downloads from 127.0.0.1")
                                                             .arg(sent - 1)).isEmpty(), 10000);
        QVERIFY(projectIsOld());
    }

    // A package of 100,000 members is received, stored, checked and
    // unpacked off the GUI thread: a 20 ms timer there, the panel's frames,
    // never goes more than 500 ms without a tick from the first block to
    // the new project in place.
    void manyMembersLeaveThePanelPlaying()
    {
        const QString file = archive(QStringLiteral("many"), false);
        TcpServer server;
        QVERIFY(Serve(server, m_project));
        // Set well above the time the hook needs, so the question cannot run out while the panel
        // is being timed.
        server.SetConfirmTimeout(60000);
        bool asked = false;
        GVSetMessageBoxHook([&](const QString &, int) {
            asked = true;
            return int(QMessageBox::Yes);
        });
        QElapsedTimer clock;
        qint64 lastFrame = -1;
        qint64 longestGap = 0;
        qint64 installedAt = -1;
        bool framesAfterInstall = false;
        // Measures the time since the last sign of life and starts the next gap. Ticks at 20, 40
        // and 700 ms give gaps of 20, 20 and 660 ms, and the last would fail the 500 ms limit.
        const auto frame = [&] {
            const qint64 now = clock.elapsed();
            longestGap = qMax(longestGap, now - lastFrame);
            lastFrame = now;
        };
        QTimer frames;
        connect(&frames, &QTimer::timeout, this, [&] {
            frame();
            // Becomes true only at a tick that follows the install notice. The wait below
            // therefore lasts until the gap after the install has been measured too.
            framesAfterInstall = installedAt >= 0;
        });
        // The swap and whatever runs with the installed notice count too.
        connect(&server, &TcpServer::packageInstalled, this, [&] {
            // Called first because it sets lastFrame, from which the time of the install is taken.
            frame();
            installedAt = lastFrame;
        });
        QSignalSpy refused(&server, &TcpServer::packageRefused);
        Peer peer(QStringLiteral("connect"), server.serverPort());
        QVERIFY(peer.waitFor(QStringLiteral("connected")));
        // The clock starts once the peer is connected and lastFrame is set to match, so connecting
        // is not counted and the first gap runs from the sending.
        clock.start();
        lastFrame = 0;
        frames.start(20);
        peer.command(QStringLiteral("sendpkg ") + file);
        // A refusal ends the wait as well, so the test reports its reason instead of sitting out
        // the two minutes.
        QTRY_VERIFY2_WITH_TIMEOUT(framesAfterInstall || !refused.isEmpty(), "the package of 100,000 members installed",
                                  120000);
        frames.stop();
        // value() gives an empty default where first() would need an entry, so the message can be
        // built even when nothing was refused.
        QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("refused after %1 ms: %2")
                                                   .arg(clock.elapsed())
                                                   .arg(refused.value(0).value(0).toString())));
        // The hook in use refers to a local variable, so it has to be replaced before this
        // function returns.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_asked.append(text);
            return int(QMessageBox::Yes);
        });
        QVERIFY(asked);
        qInfo("The longest gap between frames: %lld ms in the %lld ms of the download", longestGap, installedAt);
        QVERIFY2(longestGap <= 500, qPrintable(QStringLiteral("the GUI thread went %1 ms without a frame in the %2 ms "
                                                              "of the download")
                                                   .arg(longestGap)
                                                   .arg(installedAt)));
        QCOMPARE(ReadFile(m_project + QStringLiteral("/main.dat")), QByteArray("demo.dcp\n"));
        // QDir::count() with the default filter includes "." and "..", hence the two on top of the
        // members.
        QCOMPARE(QDir(m_project + QStringLiteral("/pagefiles")).count(), 100000u + 2);
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_dir.path()).entryList({QStringLiteral("RunApp*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("RunApp")}, 120000);
    }

    void withoutConfirmationNothingChanges()
    {
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::No); });
        QString why;
        QVERIFY(!download(archive(QStringLiteral("good")), QString(), &why));
        QVERIFY2(why.contains(QStringLiteral("did not allow")), qPrintable(why));
        QVERIFY(projectIsOld());

        // Nobody at the panel: the real box answers No by itself, and No is
        // its default.
        GVSetMessageBoxHook({});
        // -1 stands for no box seen. That keeps a box that never appeared apart from one with
        // another default button, which gives 0.
        int defaultIsNo = -1;
        QTimer watch;
        // download() does not return while the box is open, so the box is inspected from a timer,
        // which the box's own event loop keeps firing.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                defaultIsNo = static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::No);
        });
        watch.start(20);
        QVERIFY(!download(archive(QStringLiteral("good")), QString(), &why));
        QCOMPARE(defaultIsNo, 1);
        QVERIFY(projectIsOld());
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_asked.append(text);
            return int(QMessageBox::Yes);
        });
    }

    void missingTarChangesNothing()
    {
        const QString tar = ProjectInstaller::TarProgram();
        ProjectInstaller::SetTarProgram(m_dir.filePath(QStringLiteral("no-tar")));
        QString why;
        const bool ok = download(archive(QStringLiteral("good")), QString(), &why);
        // Put back before the first check: a failing QVERIFY leaves the function at once, and the
        // setting is static, so later tests would inherit the missing program.
        ProjectInstaller::SetTarProgram(tar);
        QVERIFY(!ok);
        QVERIFY2(why.contains(QStringLiteral("missing")), qPrintable(why));
        QVERIFY(projectIsOld());
    }

    // A station that sends while the operator is asked about another's
    // package waits for its turn instead of being refused: both reach the
    // operator, one after the other.
    void packageWaitsForTheOneInHand()
    {
        TcpServer server(nullptr, 10000);
        server.SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.1")}));
        server.SetProjectDir(m_project);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QSignalSpy installed(&server, &TcpServer::packageInstalled);
        QSignalSpy refused(&server, &TcpServer::packageRefused);
        Peer first(QStringLiteral("connect"), server.serverPort());
        Peer second(QStringLiteral("connect"), server.serverPort());
        QVERIFY(first.waitFor(QStringLiteral("connected")));
        QVERIFY(second.waitFor(QStringLiteral("connected")));
        const QString file = archive(QStringLiteral("good"));
        int asked = 0;
        GVSetMessageBoxHook([&](const QString &, int) {
            // Only the first question starts the second station. The hook is called again for that
            // station's package, and sending there too would add a third.
            if (++asked == 1) {
                // The operator takes a while; the box's loop runs meanwhile.
                second.command(QStringLiteral("sendpkg ") + file);
                // qWait runs the event loop inside the hook, so the second station's blocks arrive
                // while the first question is still unanswered.
                QTest::qWait(1000);
            }
            return int(QMessageBox::Yes);
        });
        first.command(QStringLiteral("sendpkg ") + file);
        // The sum counts either outcome, so a refusal ends the wait early and is reported with its
        // reason below.
        QTRY_COMPARE_WITH_TIMEOUT(installed.size() + refused.size(), 2, 10000);
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_asked.append(text);
            return int(QMessageBox::Yes);
        });
        QVERIFY2(refused.isEmpty(), refused.isEmpty() ? "" : qPrintable(refused.first().first().toString()));
        QCOMPARE(installed.size(), 2);
        QCOMPARE(asked, 2);
    }

    // The station whose package is being put together holds the others
    // back; when it goes quiet, closes, sends a bad block or trickles its
    // bytes past the package's time limit, it gives up its turn, and the
    // package waiting behind it is installed.
    void holderGivesUpItsTurn_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("reason");
        QTest::newRow("goes quiet") << "" << "nothing came for 1.5 s";
        QTest::newRow("closes") << "close" << "closed inside a package";
        QTest::newRow("bad block") << "bad" << "was due";
        QTest::newRow("a byte now and then") << "trickle" << "took longer than 3 s";
    }
    void holderGivesUpItsTurn()
    {
        QFETCH(QString, then);
        QFETCH(QString, reason);
        TcpServer server(nullptr, 10000);
        server.SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.1")}));
        server.SetProjectDir(m_project);
        // The first limit is the longest silence, the second the longest time for a whole package.
        // The quiet row runs into the first, the trickling row into the second, and the texts
        // expected above name these values as 1.5 s and 3 s.
        server.SetPackageTimeout(1500);
        server.SetPackageTimeLimit(3000);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // Both kinds of outcome go into one list, so their order can be checked: the holder's
        // refusal must come first and the other station's install after it.
        QStringList outcomes;
        connect(&server, &TcpServer::packageInstalled, this, [&] { outcomes << QStringLiteral("installed"); });
        connect(&server, &TcpServer::packageRefused, this, [&](const QString &why) { outcomes << why; });
        Peer holder(QStringLiteral("connect"), server.serverPort());
        Peer waiting(QStringLiteral("connect"), server.serverPort());
        QVERIFY(holder.waitFor(QStringLiteral("connected")));
        QVERIFY(waiting.waitFor(QStringLiteral("connected")));

        const QString file = archive(QStringLiteral("good"));
        // Half of a ten-block package.
        const QByteArray blocks = StationPeer::hex({QStringLiteral("blocks"), QStringLiteral("5120"), QStringLiteral("1")});
        // Sends blocks 0 to 4, 2640 bytes. A block takes 528 bytes on the line for 512 of the 5120
        // bytes of content, which leaves 16 for its framing.
        holder.send(blocks.left(5 * 528));
        QVERIFY(holder.waitFor(QStringLiteral("sent")));
        // Gives the server time to take in the holder's blocks, so that the holder has the turn
        // before the other station starts.
        QTest::qWait(100);
        waiting.command(QStringLiteral("sendpkg ") + file);
        QTest::qWait(200);
        // Some 300 ms have passed, well under both limits, so neither package may have been
        // decided yet.
        QVERIFY(outcomes.isEmpty());
        // Block 5 is due next. The bad row sends block 6 instead, and the quiet row does nothing
        // here.
        if (then == QLatin1String("close"))
            holder.command(QStringLiteral("close"));
        else if (then == QLatin1String("bad"))
            holder.send(blocks.mid(6 * 528, 528));
        // Each byte well inside the gap allowed between bytes.
        for (int i = 0; then == QLatin1String("trickle") && outcomes.isEmpty() && i < 60; ++i) {
            // One byte of block 5 every 250 ms keeps clear of the 1.5 s silence limit, while the 3
            // s limit passes after about a dozen bytes. Even all 60 rounds, 15 s, would not
            // complete the 528 bytes of the block.
            holder.send(blocks.mid(5 * 528 + i, 1));
            QTest::qWait(250);
        }
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 2, 10000);
        QVERIFY2(outcomes.first().contains(reason), qPrintable(outcomes.first()));
        QCOMPARE(outcomes.last(), QStringLiteral("installed"));
        QCOMPARE(ReadFile(m_project + QStringLiteral("/new.dcp")), QByteArray("NEW"));
        // In these two rows time ran out on a connection the holder had left open, so the server
        // has to close it. In the "closes" row the holder did that itself.
        if (then.isEmpty() || then == QLatin1String("trickle"))
            QVERIFY(holder.waitFor(QStringLiteral("closed")));
    }

    // The station's history database and daily log stay where the runtime
    // has them open, in the folder it works in; the package's copies of
    // such files are not this station's.
    void stationDataSurvivesTheInstall()
    {
        WriteFile(m_project + QStringLiteral("/old.db"), "HISTORY");
        WriteFile(m_project + QStringLiteral("/old.db-wal"), "WAL");
        WriteFile(m_project + QStringLiteral("/2026-12-28.txt"), "line 1\n");
        const QString source = m_dir.filePath(QStringLiteral("withdata"));
        // The package carries a database and a log under the station's own file names, so a plain
        // swap of folders would show up as foreign contents.
        WriteFile(source + QStringLiteral("/RunApp/old.db"), "FOREIGN");
        WriteFile(source + QStringLiteral("/RunApp/2026-12-28.txt"), "foreign log\n");
        const QString file = m_dir.filePath(QStringLiteral("withdata.tar"));
        WriteFile(file, PackedNewProject(source, "NEW"));

        QFile database(m_project + QStringLiteral("/old.db"));
        // Stays open across the install, as in a running station; the write further down tells
        // whether the path still leads to this very file.
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Append));
        const QString working = QDir::currentPath();
        // On Unix a process stays in its working folder when that is renamed, so the old folder
        // moved aside would take the process with it.
        QVERIFY(QDir::setCurrent(m_project));
        const bool installed = download(file);
        const QString after = QDir::currentPath();
        // A relative name on purpose: it is looked up in whatever folder the process is in after
        // the install.
        QFile log(QStringLiteral("2026-12-28.txt"));
        const bool logOpen = log.open(QIODevice::WriteOnly | QIODevice::Append);
        // The folder the process worked in is restored before any result is checked, since a
        // failing check would leave the later tests inside the project.
        QDir::setCurrent(working);
        QVERIFY(installed);
        QCOMPARE(ReadFile(m_project + QStringLiteral("/new.dcp")), QByteArray("NEW"));
        QVERIFY(!QFileInfo::exists(m_project + QStringLiteral("/old.dcp")));

        // Compared in canonical form, because the current path comes back with symbolic links
        // resolved and the temporary folder may be reached through one.
        QCOMPARE(after, QFileInfo(m_project).canonicalFilePath());
        QVERIFY(logOpen);
        log.write("line 2\n");
        log.close();
        QCOMPARE(ReadFile(m_project + QStringLiteral("/2026-12-28.txt")), QByteArray("line 1\nline 2\n"));
        database.write(" MORE");
        database.close();
        // Had the database been replaced by a copy, the text written through the old handle would
        // be missing here and the file would read just HISTORY.
        QCOMPARE(ReadFile(m_project + QStringLiteral("/old.db")), QByteArray("HISTORY MORE"));
        QCOMPARE(ReadFile(m_project + QStringLiteral("/old.db-wal")), QByteArray("WAL"));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("RunApp*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("RunApp")});
    }

    // A gzip stream behind a tar header that names one harmless member
    // installs nothing of what it carries.
    void compressedPackageInstallsNothing()
    {
        const QString file = archive(QStringLiteral("polyglot"));
        QString why;
        // Calls the installer directly, without server or operator, so the refusal can only come
        // from its own look at the file.
        QVERIFY(!ProjectInstaller::Install(file, m_project, &why));
        QVERIFY2(why.contains(QStringLiteral("compressed")), qPrintable(why));
        QVERIFY(projectIsOld());
        // Searches all of m_dir, which holds the project, the folders beside it and the temporary
        // folder, so the member is found wherever it was unpacked.
        QDirIterator it(m_dir.path(), {QStringLiteral("hidden")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!it.hasNext());
    }

    // An unpacker that writes more than the checked members hold, one file
    // or in all, installs nothing.
    void unpackerWritingMoreThanCheckedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("writes");
        QTest::addColumn<QString>("reason");
        // One file of 1 MiB, which has to make the unpacker itself fail.
        QTest::newRow("a file larger than any member")
            << QByteArray("head -c 1048576 /dev/zero > \"$dir/RunApp/big\"") << "tar failed";
        // Each of the 400 files is only 9 bytes, small enough on its own, but together they make
        // 3600. The script ends normally here, so it is the count taken afterwards that has to
        // refuse them.
        QTest::newRow("more bytes than all members")
            << QByteArray("i=0; while [ $i -lt 400 ]; do printf 'demo.dcp\\n' > \"$dir/RunApp/f$i\"; i=$((i+1)); done")
            << "tar wrote";
    }
    void unpackerWritingMoreThanCheckedIsRefused()
    {
        QFETCH(QByteArray, writes);
        QFETCH(QString, reason);
        const QString fake = m_dir.filePath(QStringLiteral("fake-tar"));
        WriteFile(fake, "#!/bin/sh\n"
                        "while [ \"$1\" != -C ]; do shift; done\n"
                        "dir=\"$2\"\n"
                        "mkdir -p \"$dir/RunApp\" && printf 'demo.dcp\\n' > \"$dir/RunApp/main.dat\" || exit 1\n"
                        + writes + "\n");
        // Without the execute permission the script could not be started, and the test would see a
        // different failure.
        QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString tar = ProjectInstaller::TarProgram();
        ProjectInstaller::SetTarProgram(fake);
        QString why;
        // The archive itself is a good one and passes the checks made before unpacking; only what
        // the script writes departs from it.
        const bool ok = ProjectInstaller::Install(archive(QStringLiteral("good"), false), m_project, &why);
        ProjectInstaller::SetTarProgram(tar);
        QVERIFY(!ok);
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(projectIsOld());
    }

    // An archive without main.dat is not a project.
    void packageWithoutProjectIsRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("nomain.tar"));
        QProcess tar;
        tar.setWorkingDirectory(m_dir.path());
        WriteFile(m_dir.filePath(QStringLiteral("other.txt")), "x");
        // Python writes the archive directly, with one ordinary file at the top. Nothing about
        // that member is objectionable, so the reason checked below has to be the absent main.dat.
        tar.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QStringLiteral("import tarfile,sys; t=tarfile.open(sys.argv[1],'w'); "
                                                        "t.add(sys.argv[2], arcname='other.txt'); t.close()"),
                   path, m_dir.filePath(QStringLiteral("other.txt"))});
        QVERIFY(tar.waitForFinished());
        QString why;
        QVERIFY(!download(path, QString(), &why));
        QVERIFY2(why.contains(QStringLiteral("main.dat")), qPrintable(why));
        QVERIFY(projectIsOld());
    }
};

QTEST_MAIN(tst_ProjectDownload)
#include "tst_projectdownload.moc"
