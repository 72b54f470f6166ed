/*
 * Drives one designer window through its Download and Upload menu commands and checks what reaches
 * the other side: an archive, a folder, an issue line, a message or a screen picture. A test first
 * starts a peer or swaps the archiver and points StationPorts at the peer's port. It then stores a
 * dialog handler in m_fx.other and triggers the command. The handler presses OK and waits inside
 * the trigger, so the checks can follow the trigger directly. Window and project are shared by all
 * the tests, while init() puts the archiver, its timeout and the issue list back before each run.
 */
#include "projectfixture.h"
#include "tests/Panelwright/stationlisten.h"

#include "../dialogs/dialogdriver.h"
#include "../dialogs/tarmembers.h"
#include "../dialogs/transferpanel.h"
#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/projectinstaller.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/history/issuesmodel.h"
#include "tests/peerrequired.h"

#include <QtNetwork/QTcpSocket>

#include <memory>

// The designer's Download and Upload commands: the saved project packed
// and sent to a Python panel and to the runtime program, and archives a
// Python panel serves unpacked only when every member is sound.
class tst_TransferCommands : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    // One window lives from initTestCase to cleanupTestCase, so a change to its project, such as
    // the station address, carries over into later tests.
    std::unique_ptr<MainWindow> m_w;
    QString m_project; // ends with "/"
    // The archiver in use at the start, kept so that init() can put it back after a test has set a
    // fake or missing one.
    QString m_tar;

    // A file that cannot be opened gives the same empty array as an empty file, so comparing two
    // results proves something only once one of them is known to have content.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Makes the parent folders first and replaces an existing file. True only when the whole of
    // data was accepted.
    static bool write(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

    bool script(const QString &path, const QByteArray &body)
    {
        return write(path, "#!/bin/sh\n" + body + "\n")
               && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }

    // The first column of each row of the shared issue list. init() empties that list, so a test
    // sees only the lines its own command added.
    static QStringList issueLines()
    {
        QStringList out;
        IssuesModel *model = IssuesModel::instance();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->data(model->index(row, 0)).toString();
        return out;
    }

    // Where the designer leaves the packed project. The file is still there after a download,
    // which lets the tests compare it with what the peer received.
    static QString stagedArchive() { return DesignerSettings::DataFolder() + QStringLiteral("/tmp/RunApp.tar"); }

    // The download dialog answered as a user does: OK pressed, the
    // transfer waited for; its result.
    void answerDownload(const std::function<void()> &beforeOk = {})
    {
        // Captures by copy, because the handler runs later, when the triggered command opens its
        // dialog and answerDownload has long returned.
        m_fx.other = [=](QDialog &dialog) {
            // A dialog of another class is rejected at once, so an unexpected one cannot block the
            // test.
            auto *dlg = qobject_cast<CHMIProjectDownloadDialog *>(&dialog);
            if (!dlg)
                return int(QDialog::Rejected);
            // Shorter than the 80 s wait below, so the dialog's own timeout can report before the
            // handler gives up.
            dlg->SetReplyTimeout(75000);
            // Set up before the click, since a spy records only signals sent after it exists.
            QSignalSpy finished(dlg, &QDialog::finished);
            dlg->show();
            // Runs ahead of the click because the handler is then busy waiting for the transfer;
            // the operator's answer for the runtime must already lie there.
            if (beforeOk)
                beforeOk();
            // Messages may have been recorded before, so the wait looks for growth: with 1
            // recorded here, the second one ends it.
            const int shown = m_fx.messages.size();
            QTest::mouseClick(dlg->Form()->btnOk, Qt::LeftButton);
            // A message ends the wait as well as the dialog's end does. Without it, a failure that
            // leaves the dialog open would cost the full 80 s.
            QTest::qWaitFor([&] { return !finished.isEmpty() || m_fx.messages.size() > shown; }, 80000);
            dlg->hide();
            // The first argument of the finished signal is the dialog's result code. A dialog that
            // never finished counts as rejected.
            return finished.isEmpty() ? int(QDialog::Rejected) : finished.first().first().toInt();
        };
    }

    void answerUpload(const QString &target)
    {
        // Works like the download handler, but types the address and the target folder too. The 5
        // s reply limit again lies below the wait of 20 s.
        m_fx.other = [=](QDialog &dialog) {
            auto *dlg = qobject_cast<CHMIProjectUploadDialog *>(&dialog);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->SetReplyTimeout(5000);
            QSignalSpy finished(dlg, &QDialog::finished);
            dlg->show();
            DialogDriver::retype(dlg->Form()->editAddress, QStringLiteral("127.0.0.1"));
            DialogDriver::retype(dlg->Form()->editPath, target);
            const int shown = m_fx.messages.size();
            QTest::mouseClick(dlg->Form()->btnOK, Qt::LeftButton);
            QTest::qWaitFor([&] { return !finished.isEmpty() || m_fx.messages.size() > shown; }, 20000);
            dlg->hide();
            return finished.isEmpty() ? int(QDialog::Rejected) : finished.first().first().toInt();
        };
    }

    // An archive built by Python's tarfile: the good project under
    // "RunApp" and, by kind, one harmful member or a cut-off end.
    QString pythonArchive(const QString &kind)
    {
        const QString path = m_fx.dir.filePath(QStringLiteral("served-") + kind + QStringLiteral(".tar"));
        // The harmful member comes after three sound files, so unpacking while reading would
        // already have changed the target. The cuts rely on tar's 512-byte blocks: folder header
        // 0-511, main.dat 512-1535, header of Plant.dcp 1536-2047, then its data. Cutting at 2600
        // leaves 552 of its 3328 bytes; cutting at 1700 leaves 164 bytes of its header. Adding or
        // resizing a member before Plant.dcp moves these places, and the cuts must move with them.
        const QString code = QStringLiteral(
            "import io, sys, tarfile\n"
            "path, kind = sys.argv[1], sys.argv[2]\n"
            "def add(t, name, data, **kw):\n"
            "    info = tarfile.TarInfo(name)\n"
            "    info.size = len(data)\n"
            "    for k, v in kw.items(): setattr(info, k, v)\n"
            "    t.addfile(info, io.BytesIO(data))\n"
            "buf = io.BytesIO()\n"
            "with tarfile.open(fileobj=buf, mode='w', format=tarfile.GNU_FORMAT) as t:\n"
            "    d = tarfile.TarInfo('RunApp'); d.type = tarfile.DIRTYPE; d.mode = 0o755; t.addfile(d)\n"
            "    add(t, 'RunApp/main.dat', b'Plant.dcp')\n"
            "    add(t, 'RunApp/Plant.dcp', bytes(range(256)) * 13)\n"
            "    add(t, 'RunApp/pagefiles/Main.pvg', b'page' * 300)\n"
            "    if kind == 'absolute': add(t, '/tmp/escaped.txt', b'x')\n"
            "    if kind == 'dotdot': add(t, 'RunApp/../../escaped.txt', b'x')\n"
            "    if kind == 'symlink': add(t, 'RunApp/link', b'', type=tarfile.SYMTYPE, linkname='/etc/passwd')\n"
            "    if kind == 'hardlink': add(t, 'RunApp/hard', b'', type=tarfile.LNKTYPE, linkname='RunApp/main.dat')\n"
            "    if kind == 'device': add(t, 'RunApp/dev', b'', type=tarfile.CHRTYPE, devmajor=1, devminor=3)\n"
            "data = buf.getvalue()\n"
            "if kind == 'truncated': data = data[:2600]\n"
            "if kind == 'cutheader': data = data[:1700]\n"
            "open(path, 'wb').write(data)\n");
        // A Python that cannot be started gives a negative code, so this covers that case as well
        // as a failing script. Callers check for the empty path.
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code, path, kind}) != 0)
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        // Read before any test calls SetTarProgram, or init() would restore a fake.
        m_tar = ProjectInstaller::TarProgram();
        m_w = std::make_unique<MainWindow>();
        const QString dcp = m_fx.newProject(*m_w, QStringLiteral("Sent"));
        QVERIFY(QFileInfo(dcp).isFile());
        m_project = QFileInfo(dcp).absolutePath() + QLatin1Char('/');
        // Puts a file in a subfolder whose size is no multiple of 512, so the archive must hold a
        // nested path and a padded last block.
        QVERIFY(write(m_project + QStringLiteral("resfiles/picture.bin"), QByteArray(5000, '\x42')));
        // answerDownload types no address, unlike answerUpload, so the project has to carry it.
        m_w->Project()->m_strStationAddress = QStringLiteral("127.0.0.1");
    }
    void cleanupTestCase() { m_w.reset(); }
    // Qt Test calls this before every data row too, so a row that sets a fake archiver or a short
    // timeout does not affect the next.
    void init()
    {
        m_fx.reset();
        IssuesModel::instance()->clear();
        ProjectInstaller::SetTarProgram(m_tar);
        MainWindow::SetArchiverTimeout(60000);
    }

    void downloadSendsTheSavedProject();
    void downloadStopsOnAFailedArchiver_data();
    void downloadStopsOnAFailedArchiver();
    void uploadUnpacksOnlySoundArchives_data();
    void uploadUnpacksOnlySoundArchives();
    void uploadAsksBeforeReplacingFiles();
    void uploadWithoutArchiver();
    void downloadToTheRuntime();
};

void tst_TransferCommands::downloadSendsTheSavedProject()
{
    // A copy left by an interrupted download is not sent.
    const QString staging = DesignerSettings::DataFolder() + QStringLiteral("/tmp");
    // Checked before writing there: the data folder must lie inside the temporary folder, or the
    // test would put files among the user's own.
    QVERIFY(staging.startsWith(m_fx.dir.path()));
    QVERIFY(write(staging + QStringLiteral("/RunApp/stale.txt"), "from an earlier download"));
    const QString received = m_fx.dir.filePath(QStringLiteral("received.tar"));
    TransferPanel panel(QStringLiteral("download"), received, QString());
    const int port = panel.Port();
    QVERIFY(port > 0);
    StationPorts::SetForTest(port, 0);
    // Has to come before the trigger, which opens the dialog and returns only when the command is
    // over.
    answerDownload();

    ProjectFixture::action(*m_w, QStringLiteral("Download to the lower computer..."))->trigger();

    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('|')));
    QCOMPARE(m_fx.shown.filter(QStringLiteral("CHMIProjectDownloadDialog")).size(), 1);
    // Python's tarfile reads the one top folder "RunApp" with every file.
    const QStringList project = TarMembers::OfFolder(m_project, QStringLiteral("RunApp"));
    // Keeps the next comparison from passing on two empty or nearly empty lists.
    QVERIFY(project.size() >= 4);
    QCOMPARE(TarMembers::OfArchive(received), project);
    // Byte for byte, so headers and padding count too, which the member list would not show.
    QCOMPARE(bytes(received), bytes(stagedArchive()));
    // The unpacked copy is gone after the download, the stale file with it; only the archive
    // stays.
    QVERIFY(!QFileInfo::exists(staging + QStringLiteral("/RunApp")));
}

void tst_TransferCommands::downloadStopsOnAFailedArchiver_data()
{
    QTest::addColumn<QByteArray>("body"); // empty: no archiver at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray()
                             << "The current program does not exist, please confirm and try again!";
    // The script's error output must turn up in the message, so the user learns the archiver's own
    // reason.
    QTest::newRow("fails") << QByteArray("echo 'cannot write' >&2; exit 2") << "Packing the project failed: cannot write";
    // With exec, sleep takes over the shell's process, so ending that process leaves no sleeping
    // child behind. Its 30 s far exceed the 1.5 s allowed by the test.
    QTest::newRow("hangs") << QByteArray("exec sleep 30")
                           << "The system failed to compress the project folder, please close all programs and try again!";
    // An exit code of 0 alone must not count as success; the archive itself has to be checked.
    QTest::newRow("writes no archive") << QByteArray("exit 0") << "is not sound";
}

void tst_TransferCommands::downloadStopsOnAFailedArchiver()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // A name for each row, so the "missing" row cannot find a script written for another.
    const QString program = m_fx.dir.filePath(QStringLiteral("fake-tar-") + QString::fromLatin1(QTest::currentDataTag()));
    if (!body.isEmpty())
        QVERIFY(script(program, body));
    ProjectInstaller::SetTarProgram(program);
    MainWindow::SetArchiverTimeout(1500);
    // No dialog is expected. Should one open, it is answered and the last check reports it.
    answerDownload();

    ProjectFixture::action(*m_w, QStringLiteral("Download to the lower computer..."))->trigger();

    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(message), qPrintable(m_fx.messages.first()));
    // Only this message is known in full, as it is built from the program's path; the other rows
    // look for a part.
    if (body.isEmpty())
        QCOMPARE(m_fx.messages.first(), QStringLiteral("Command:") + program + message);
    QVERIFY(m_fx.shown.filter(QStringLiteral("CHMIProjectDownloadDialog")).isEmpty());
}

void tst_TransferCommands::uploadUnpacksOnlySoundArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: unpacked
    QTest::newRow("good") << "good" << "";
    QTest::newRow("absolute member") << "absolute" << "leaves the project folder";
    // Unpacked under the target, "RunApp/../../escaped.txt" goes into RunApp, back to the target
    // and up once more, ending beside the target in the test's folder. That is where the test
    // looks for it.
    QTest::newRow("..") << "dotdot" << "leaves the project folder";
    QTest::newRow("symbolic link") << "symlink" << "is a symbolic link";
    // The link points at a member of the same archive and is refused all the same: the kind of
    // member decides, not where it leads.
    QTest::newRow("hard link") << "hardlink" << "is a hard link";
    QTest::newRow("device node") << "device" << "is a device node";
    QTest::newRow("truncated in a member") << "truncated" << "the archive is truncated";
    QTest::newRow("truncated in a header") << "cutheader" << "the archive ends inside a header";
}

void tst_TransferCommands::uploadUnpacksOnlySoundArchives()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString served = pythonArchive(kind);
    QVERIFY(!served.isEmpty());
    const QString target = m_fx.dir.filePath(QStringLiteral("uploaded-") + kind);
    // Serves twice: a folder that is not empty brings up the question about replacing files, and
    // the file shows afterwards whether the target was touched.
    QVERIFY(write(target + QStringLiteral("/earlier.txt"), "earlier project"));
    TransferPanel panel(QStringLiteral("upload"), served, QString());
    const int port = panel.Port();
    QVERIFY(port > 0);
    StationPorts::SetForTest(port, 0);
    answerUpload(target);

    ProjectFixture::action(*m_w, QStringLiteral("Upload from the lower computer..."))->trigger();

    // The received archive is the one served, in the runtime's blocks.
    QVERIFY2(m_fx.messages.size() == 2, qPrintable(m_fx.messages.join('|')));
    // The question comes first and the outcome second, which makes the two messages counted above.
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("holds files that the uploaded project will replace")));
    const QStringList issues = issueLines();
    QCOMPARE(issues.size(), 1);
    // /tmp is shared with other programs, so a file of that name counts only in the row that could
    // have written it.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.txt")) || kind != QLatin1String("absolute"));
    QVERIFY(!QFileInfo::exists(m_fx.dir.filePath(QStringLiteral("escaped.txt"))));
    if (reason.isEmpty()) {
        QCOMPARE(issues.first(), QStringLiteral("Upload-") + target + QStringLiteral("-OK!"));
        QDir tree(target);
        QCOMPARE(bytes(tree.filePath(QStringLiteral("main.dat"))), QByteArray("Plant.dcp"));
        QCOMPARE(bytes(tree.filePath(QStringLiteral("pagefiles/Main.pvg"))).size(), 1200);
        // 3328 bytes fill six blocks and half of a seventh, so the size also shows that the
        // padding was dropped.
        QCOMPARE(bytes(tree.filePath(QStringLiteral("Plant.dcp"))).size(), 256 * 13);
        // The upload replaces the folder's content and does not merge into it.
        QVERIFY(!QFileInfo::exists(tree.filePath(QStringLiteral("earlier.txt"))));
        QVERIFY(!QFileInfo::exists(CHMIProjectUploadDialog::ArchivePath()));
        return;
    }
    // The reason must appear in the issue list as well as in the message checked next.
    QVERIFY2(issues.first().contains(reason) && issues.first().endsWith(QStringLiteral("-Error!")),
             qPrintable(issues.first()));
    QVERIFY(m_fx.messages.last().startsWith(QStringLiteral("System decompression project failed!")));
    QVERIFY(m_fx.messages.last().contains(reason));
    // Hidden entries are listed too, so a half-unpacked folder or temporary file under a dotted
    // name would fail the test.
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("earlier.txt")});
    QCOMPARE(bytes(target + QStringLiteral("/earlier.txt")), QByteArray("earlier project"));
}

void tst_TransferCommands::uploadAsksBeforeReplacingFiles()
{
    const QString served = pythonArchive(QStringLiteral("good"));
    const QString target = m_fx.dir.filePath(QStringLiteral("kept"));
    QVERIFY(write(target + QStringLiteral("/mine.txt"), "mine"));
    TransferPanel panel(QStringLiteral("upload"), served, QString());
    const int port = panel.Port();
    QVERIFY(port > 0);
    StationPorts::SetForTest(port, 0);
    answerUpload(target);
    m_fx.answer = QMessageBox::No;

    ProjectFixture::action(*m_w, QStringLiteral("Upload from the lower computer..."))->trigger();

    // The question is the only message: after No, neither success nor failure is reported.
    QCOMPARE(m_fx.messages.size(), 1);
    QCOMPARE(issueLines(), QStringList{QStringLiteral("Upload-") + target + QStringLiteral("-Warning!")});
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("mine.txt")});
}

void tst_TransferCommands::uploadWithoutArchiver()
{
    const QString served = pythonArchive(QStringLiteral("good"));
    TransferPanel panel(QStringLiteral("upload"), served, QString());
    const int port = panel.Port();
    QVERIFY(port > 0);
    StationPorts::SetForTest(port, 0);
    // Not created beforehand, so no question about replacing files comes up and the archiver's
    // message is the only one.
    const QString target = m_fx.dir.filePath(QStringLiteral("noarchiver"));
    answerUpload(target);
    const QString program = m_fx.dir.filePath(QStringLiteral("no-such-tar"));
    ProjectInstaller::SetTarProgram(program);

    ProjectFixture::action(*m_w, QStringLiteral("Upload from the lower computer..."))->trigger();

    QCOMPARE(m_fx.messages, QStringList{QStringLiteral("command:") + program
                                        + QStringLiteral("program does not exist, please confirm and try again!")});
    // The failed upload must not even leave an empty folder.
    QVERIFY(!QFileInfo::exists(target));
}

void tst_TransferCommands::downloadToTheRuntime()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    // The runtime on a copy of the demo, 127.0.0.1 allowed to download.
    const QString runtime = m_fx.dir.filePath(QStringLiteral("panel/RunApp"));
    QVERIFY(QDir().mkpath(runtime + QStringLiteral("/pagefiles")));
    QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), runtime + QStringLiteral("/main.dat")));
    for (const QString &page : QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList({QStringLiteral("*.pvg")}))
        QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + page,
                            runtime + QStringLiteral("/pagefiles/") + page));
    {
        CWorkSpaceObj demo;
        QVERIFY(demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
        demo.m_bFullScreen = false;
        // Saved into the runtime's folder, so the demo in the source tree keeps its own setting.
        QVERIFY(demo.SaveDocument(runtime + QStringLiteral("/demo.dcp")));
    }
    const QString config = m_fx.dir.filePath(QStringLiteral("panel/config"));
    QVERIFY(write(config + QStringLiteral("/Orvane/Vantor.ini"), "[stations]\nallowed=127.0.0.1\n"));
    // Test and session script talk through files here: the test writes "shot", "answer" and
    // "quit", and a picture comes back as shot.png.
    const QString control = m_fx.dir.filePath(QStringLiteral("panel/control"));
    QVERIFY(QDir().mkpath(control));
    StationPorts::SetForTest(6000, 5657);

    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Points the runtime at the settings written above and not at the user's. The environment is
    // the child's only; the designer in this process keeps its own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_fx.dir.filePath(QStringLiteral("panel/data")));
    session.setProcessEnvironment(env);
    session.setWorkingDirectory(m_fx.dir.filePath(QStringLiteral("panel")));
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                   QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/dialogs/vantor_transfer.sh"),
                   QStringLiteral(VANTOR_EXE), runtime, control});
    QString output;
    auto touch = [&](const QString &name, const QByteArray &text) { write(control + QLatin1Char('/') + name, text); };
    // A failed check returns from the function at once, so the session is ended by a guard.
    // Declared after session, it runs before the QProcess is destroyed, and kills it if 20 s are
    // not enough.
    auto quit = qScopeGuard([&] {
        touch(QStringLiteral("quit"), QByteArray());
        if (!session.waitForFinished(20000)) {
            session.kill();
            session.waitForFinished();
        }
    });
    // Output is collected over all calls, so a failure can print the whole of it. An ended process
    // stops the wait early, and the second search for the word then decides the result.
    auto waitOutput = [&](const QString &word, int ms) {
        return QTest::qWaitFor([&] {
            output += QString::fromUtf8(session.readAll());
            return output.contains(word) || session.state() == QProcess::NotRunning;
        }, ms) && output.contains(word);
    };
    QVERIFY2(waitOutput(QStringLiteral("ready"), 40000), qPrintable(output));
    const bool listening = StationServerListening(6000);
    QVERIFY2(listening, qPrintable(output));
    QTest::qWait(500);
    auto shot = [&] {
        // Without this the wait below would be met by the previous picture.
        QFile::remove(control + QStringLiteral("/shot.png"));
        touch(QStringLiteral("shot"), QByteArray());
        // A loaded machine may take long for a grab; only a stuck one never ends.
        QTest::qWaitFor([&] { return QFileInfo::exists(control + QStringLiteral("/shot.png")); }, 120000);
        return QImage(control + QStringLiteral("/shot.png"));
    };
    // The designer's page colour, which the demo does not show.
    auto pageColoured = [&](const QImage &image) {
        // Looks at every second pixel both ways: on the 1024x768 screen 512 * 384 = 196608
        // samples. The limit of 20000 is thus about a tenth of the screen, that of 2000 about a
        // hundredth.
        int count = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                count += PageWindowFixture::similar(image.pixel(x, y), m_fx.newColour.rgb(), 6);
        return count;
    };
    // Shots until the panel shows the designer's page: the panel repaints
    // after its question box closes, which a loaded machine may delay.
    auto shotOfNewPage = [&] {
        QImage image;
        // A picture that failed to load has no rows and counts 0, so it is simply taken again.
        // When time runs out the last one is returned, which is why callers count once more.
        QTest::qWaitFor([&] {
            image = shot();
            return pageColoured(image) > 20000;
        }, 120000);
        return image;
    };
    const QImage before = shot();
    QVERIFY(!before.isNull());
    // Proves that the colour is absent at first, so finding it later can only come from the
    // download.
    QVERIFY(pageColoured(before) < 2000);

    // The operator allows the download: the runtime plays the new page.
    m_w->Project()->m_bFullScreen = false;
    answerDownload([&] { touch(QStringLiteral("answer"), "yes"); });
    ProjectFixture::action(*m_w, QStringLiteral("Download to the lower computer..."))->trigger();
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('|') + output));
    const QStringList sent = TarMembers::OfArchive(stagedArchive());
    QCOMPARE(sent, TarMembers::OfFolder(m_project, QStringLiteral("RunApp")));
    const QStringList installed = TarMembers::OfFolder(runtime, QStringLiteral("RunApp"));
    // Looks for each sent line and does not compare whole lists, since the runtime's folder may
    // hold files besides those sent.
    for (const QString &line : sent)
        QVERIFY2(installed.contains(line), qPrintable(line));
    const QImage after = shotOfNewPage();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
        before.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-before.png"));
        after.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-after.png"));
    }
    QVERIFY2(pageColoured(after) > 20000, qPrintable(QString::number(pageColoured(after)) + output));

    // Unconfirmed: nothing changes on the panel.
    QVERIFY(write(m_project + QStringLiteral("resfiles/refused.bin"), "not installed"));
    // The file added above is the difference between the two projects: it would reach the panel
    // only if the refused download were installed.
    answerDownload([&] { touch(QStringLiteral("answer"), "no"); });
    ProjectFixture::action(*m_w, QStringLiteral("Download to the lower computer..."))->trigger();
    QVERIFY2(!m_fx.messages.isEmpty() && m_fx.messages.first().contains(QStringLiteral("refused")),
             qPrintable(m_fx.messages.join('|') + output));
    QVERIFY(!QFileInfo::exists(runtime + QStringLiteral("/resfiles/refused.bin")));
    // Compared with the list of the first download, which has to be still complete after the
    // refusal.
    const QStringList still = TarMembers::OfFolder(runtime, QStringLiteral("RunApp"));
    for (const QString &line : sent)
        QVERIFY2(still.contains(line), qPrintable(line));
    QVERIFY(pageColoured(shotOfNewPage()) > 20000);
}

QTEST_MAIN(tst_TransferCommands)
#include "tst_transfercommands.moc"
