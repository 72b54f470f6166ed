#include "Vantor/core/workspaceobj.h"
#include "tests/peerrequired.h"

#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

#include <csignal>

// The real program as a child process, under the offscreen platform and
// under an X server, started on the demo project.
class tst_VantorProgram : public QObject
{
    Q_OBJECT
private:
    struct Run
    {
        int code = -1;
        QString output;
        QString log;
    };

    // The demo in its windowed form: the project's full-screen setting off.
    static QString demoCopy(const QTemporaryDir &dir)
    {
        const QString project = dir.filePath(QStringLiteral("project"));
        QDir().mkpath(project);
        QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
        QDir().mkpath(project + QStringLiteral("/pagefiles"));
        for (const char *page : {"main.pvg", "page2.pvg"})
            QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + QLatin1String(page),
                        project + QStringLiteral("/pagefiles/") + QLatin1String(page));
        CWorkSpaceObj demo;
        if (demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp"))) {
            demo.m_bFullScreen = false;
            demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
        }
        return project;
    }

    static QString readLog(const QString &dir)
    {
        QString text;
        for (const QFileInfo &f : QDir(dir).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    // Starts the program in the given working directory; with a delay it
    // sends SIGTERM after that many milliseconds.
    static Run runOffscreen(const QString &program, const QStringList &args, const QString &workDir,
                            int termAfterMs = -1)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), workDir);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        Run run;
        if (!process.waitForStarted(5000))
            return run;
        if (termAfterMs >= 0) {
            // Only once the window exists is SIGTERM handled by the program.
            QElapsedTimer waited;
            waited.start();
            while (!readLog(workDir).contains(QStringLiteral("Worker Thread")) && waited.elapsed() < 10000
                   && !process.waitForFinished(100)) {
            }
            // A program that has ended has no id: kill(0) would hit this
            // test's whole process group.
            if (!process.waitForFinished(termAfterMs) && process.state() == QProcess::Running
                && process.processId() > 0)
                ::kill(pid_t(process.processId()), SIGTERM);
        }
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.output = QString::fromUtf8(process.readAll());
        run.log = readLog(workDir);
        return run;
    }

    static Run runX(const QStringList &sessionArgs, const QString &workDir,
                    const QProcessEnvironment &extra = QProcessEnvironment())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), workDir);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("xvfb-run"),
                      QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                                  QStringLiteral(GV_TEST_DATA_DIR "/vantor_session.sh"), QStringLiteral(VANTOR_EXE)}
                          + sessionArgs);
        Run run;
        // The session's own waits give up within two minutes each, saying
        // what they waited for.
        if (!process.waitForFinished(170000)) {
            process.kill();
            process.waitForFinished();
            run.output = QStringLiteral("the session did not end within 170 s: ") + QString::fromUtf8(process.readAll());
            return run;
        }
        run.output = QString::fromUtf8(process.readAll());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("exit=(\\d+)")).match(run.output);
        run.code = m.hasMatch() ? m.captured(1).toInt() : -3;
        run.log = readLog(workDir);
        return run;
    }

private slots:
    void missingMainDataOffscreen()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(empty);
        const Run run = runOffscreen(QStringLiteral(VANTOR_EXE), {empty}, dir.path());
        QCOMPARE(run.code, 1);
        QVERIFY2(run.output.contains(QStringLiteral("Message: main.dat file is not exist, correct it and try again!")),
                 qPrintable(run.output));
        QVERIFY2(run.log.contains(QStringLiteral("The project cannot start: main.dat is neither in the project folder %1 "
                                                 "nor in the program's folder %2")
                                      .arg(empty, QFileInfo(QStringLiteral(VANTOR_EXE)).absolutePath())),
                 qPrintable(run.log));
        QVERIFY(!run.log.contains(QStringLiteral("login")));
    }

    // A main.dat whose data file is missing or lies outside the project
    // folder (by its name or by a link) ends the program with an error code
    // and says so on the screen and in the log; nothing outside is read.
    void mainDataNamesWhatCannotOpen_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing file") << "gone.dcp" << "does not exist in the project folder";
        QTest::newRow("climbing out") << "../outside.dcp" << "lies outside the project folder";
        QTest::newRow("deep climb") << "../../../../../../../../etc/passwd" << "lies outside the project folder";
        QTest::newRow("absolute name") << "/etc/passwd" << "does not exist in the project folder";
        QTest::newRow("link leading out") << "link.dcp" << "lies outside the project folder";
    }
    void mainDataNamesWhatCannotOpen()
    {
        QFETCH(QString, named);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString project = demoCopy(dir);
        // A good project beside the folder, which must not be the one played.
        QVERIFY(QFile::rename(project + QStringLiteral("/demo.dcp"), dir.filePath(QStringLiteral("outside.dcp"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside.dcp")), project + QStringLiteral("/link.dcp")));
        QFile main(project + QStringLiteral("/main.dat"));
        QVERIFY(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
        main.write(named.toUtf8() + '\n');
        main.close();
        const Run run = runOffscreen(QStringLiteral(VANTOR_EXE), {project}, dir.path(), 300);
        QCOMPARE(run.code, 1);
        const QString line = QStringLiteral("The project cannot start: the project data file %1 named in main.dat %2 %3")
                                 .arg(named, says, QDir::cleanPath(project));
        QVERIFY2(run.output.contains(QStringLiteral("Message: ") + line), qPrintable(run.output));
        QVERIFY2(run.log.contains(line), qPrintable(run.log));
        QVERIFY(!run.log.contains(QStringLiteral("Protocol is")));
        QVERIFY(!run.log.contains(QStringLiteral("login")));
    }

    void missingMainDataUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(empty);
        // The program ends before any logon dialog. Its own exit code is
        // printed under xvfb-run: xvfb-run's code is that of its tear-down
        // too, which can fail apart from the program (5: its temporary
        // folder could not be removed).
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                   QStringLiteral("\"$0\" \"$1\"; echo \"exit=$?\""),
                                                   QStringLiteral(VANTOR_EXE), empty});
        const bool ended = process.waitForFinished(20000);
        const QString output = QString::fromUtf8(process.readAll());
        QVERIFY2(ended, qPrintable(QStringLiteral("xvfb-run did not end within 20 s; it printed: ") + output));
        const QString said = QStringLiteral("xvfb-run ended with status %1, code %2, and printed: ")
                                 .arg(process.exitStatus())
                                 .arg(process.exitCode())
                             + output;
        const QRegularExpressionMatch code =
            QRegularExpression(QStringLiteral("^exit=(\\d+)$"), QRegularExpression::MultilineOption).match(output);
        QVERIFY2(code.hasMatch(), qPrintable(QStringLiteral("the program's exit code is missing; ") + said));
        QVERIFY2(code.captured(1) == QLatin1String("1"), qPrintable(said));
        QVERIFY2(output.contains(QStringLiteral("Message: main.dat file is not exist, correct it and try again!")),
                 qPrintable(said));
    }

    void cancelledLogonOffscreen()
    {
        QTemporaryDir dir;
        const Run run = runOffscreen(QStringLiteral(VANTOR_EXE), {demoCopy(dir)}, dir.path(), 300);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.log.contains(QStringLiteral("Worker Thread")), qPrintable(run.log));
        QVERIFY(!run.log.contains(QStringLiteral("login")));
        QVERIFY(!run.log.contains(QStringLiteral("Exit Application")));
    }

    void cancelledLogonUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        QTemporaryDir dir;
        const Run run = runX({demoCopy(dir), QStringLiteral("cancel")}, dir.path());
        QCOMPARE(run.code, 0);
        QVERIFY(!run.log.contains(QStringLiteral("login")));
    }

    // The demo user logs on; SIGTERM then closes the window through the
    // exit sequence, and the process ends (no thread left running).
    void logonAndCleanExitUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        QTemporaryDir dir;
        const Run run = runX({demoCopy(dir), QStringLiteral("logon"), QStringLiteral("operator"),
                              QStringLiteral("operator")}, dir.path());
        QVERIFY2(run.code == 0, qPrintable(run.output));
        QVERIFY2(run.log.contains(QStringLiteral("Event 1001 login: operator")), qPrintable(run.log));
        QVERIFY2(run.log.contains(QStringLiteral("Event 1001 Exit Application: Exit by operator")), qPrintable(run.log));
    }

    // After the logon the program serves requests through the shared block;
    // at the end its service thread is woken and joined, so the process ends.
    void requestServiceUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        QTemporaryDir dir;
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TMPDIR"), dir.path()); // keeps the block's key file apart
        extra.insert(QStringLiteral("VANTOR_SESSION_CLIENT"), QStringLiteral(MSGSERVICE_CLIENT));
        extra.insert(QStringLiteral("VANTOR_SESSION_CLIENT_ARGS"), QStringLiteral("2 b=1 a=2 -- 7 -- 2"));
        const Run run = runX({demoCopy(dir), QStringLiteral("logon"), QStringLiteral("operator"),
                              QStringLiteral("operator")}, dir.path(), extra);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral(
                     "client: 00000002" "00000002" "00000002" "0062" "ffffffff" "00000002" "0061" "ffffffff\n"
                     "client: ignored done=0\n"
                     "client: 00000002" "00000000\n")),
                 qPrintable(run.output));
        QVERIFY2(!run.log.contains(QStringLiteral("Unable to")), qPrintable(run.log));
        // The block went with the service: its key file too.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("qipc_sharedmemory_*")}), QStringList());
    }

    // Without an argument (or with two) the project is the program's own
    // folder; "RunApp" is made beside the program.
    void programFolderProject_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("two arguments ignored") << QStringList{QStringLiteral("/nonexistent/a"), QStringLiteral("/nonexistent/b")};
    }
    void programFolderProject()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("Vantor"));
        QVERIFY(QFile::copy(QStringLiteral(VANTOR_EXE), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        for (const char *name : {"main.dat", "demo.dcp"})
            QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/") + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
        const Run run = runOffscreen(program, args, dir.path(), 300);
        QCOMPARE(run.code, 0);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("RunApp"))).isDir());
        QVERIFY2(!run.output.contains(QStringLiteral("main.dat file is not exist")), qPrintable(run.output));
    }

    // The program on the demo, a server station, listens on the station port
    // and sends its replication frames to a station on its list; one that is
    // not listed is closed without a frame.
    void stationPortUnderX_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed station") << true;
        QTest::newRow("unlisted station") << false;
    }
    void stationPortUnderX()
    {
        QFETCH(bool, listed);
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        {
            // Another program on the port would answer in the runtime's place.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::Any, 6000))
                QSKIP("the station port 6000 is taken by another program");
        }
        QTemporaryDir dir;
        if (listed) {
            QDir().mkpath(dir.filePath(QStringLiteral("Orvane")));
            QFile ini(dir.filePath(QStringLiteral("Orvane/Vantor.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[stations]\nallowed=127.0.0.1\n");
        }
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VANTOR_SESSION_CLIENT"), QStringLiteral("/usr/bin/python3"));
        extra.insert(QStringLiteral("VANTOR_SESSION_CLIENT_ARGS"),
                     QStringLiteral(GV_TEST_DATA_DIR "/stationclient.py 6000 3"));
        const Run run = runX({demoCopy(dir), QStringLiteral("logon"), QStringLiteral("operator"),
                              QStringLiteral("operator")}, dir.path(), extra);
        QVERIFY2(run.code == 0, qPrintable(run.output));
        if (listed)
            QVERIFY2(run.output.contains(QStringLiteral("client: frame f471f45b00000000 97 n=")), qPrintable(run.output));
        else
            QVERIFY2(run.output.contains(QStringLiteral("client: closed")), qPrintable(run.output));
    }

    // The start page of the demo under a real X server: its shapes at their
    // places and colours, and values that change while it runs. The first shot
    // waits for the first page update and script tick after the logon.
    void demoStartPageUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
        QTemporaryDir dir;
        const QString shot = dir.filePath(QStringLiteral("shot"));
        const Run run = runX({demoCopy(dir), QStringLiteral("shot"), QStringLiteral("operator"),
                              QStringLiteral("operator"), shot, QStringLiteral("1.5"), QStringLiteral("4.5")},
                             dir.path());
        QVERIFY2(run.code == 0, qPrintable(run.output));
        QImage first(shot + QStringLiteral("-1.5.png"));
        QImage later(shot + QStringLiteral("-4.5.png"));
        QVERIFY2(!first.isNull() && !later.isNull(), qPrintable(run.output));
        const auto rgb = [](const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
        for (const QImage &image : {first, later}) {
            QCOMPARE(rgb(image, 100, 40), 0x1F3864u);  // title
            QCOMPARE(rgb(image, 40, 550), 0x1F3864u);  // this page's button
            QCOMPARE(rgb(image, 200, 550), 0xD9D9D9u); // the next page's button
            QCOMPARE(rgb(image, 250, 230), 0x808080u); // pipe, pump off
            QCOMPARE(rgb(image, 130, 285), 0x9DC3E6u); // water in the tank
        }
        // The level moves every second: its number differs between the shots.
        QVERIFY(first.copy(60, 300, 140, 35) != later.copy(60, 300, 140, 35));
    }
};

QTEST_MAIN(tst_VantorProgram)
#include "tst_vantorprogram.moc"
