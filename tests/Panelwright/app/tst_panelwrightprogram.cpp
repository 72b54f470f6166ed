#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <csignal>

// The real designer program from the README's line, a page it saves played
// by the runtime program, and saves cut short in a child process.
class tst_PanelwrightProgram : public QObject
{
    Q_OBJECT

private:
    static QProcessEnvironment environment(const QString &dir, const QString &platform)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("GV_BUILD_DIR"), QStringLiteral(GV_BUILD_DIR));
        return env;
    }

    // Every file below the folder, by path relative to it.
    static QStringList listing(const QString &dir)
    {
        QStringList files;
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(dir).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // The demo in its windowed form, as the runtime's own test makes it.
    static QString demoCopy(const QString &dir)
    {
        const QString project = dir + QStringLiteral("/project");
        QDir().mkpath(project + QStringLiteral("/pagefiles"));
        QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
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

private slots:
    void initTestCase();
    void offscreenStartAndClose();
    void screenshotUnderX();
    void savedPagePlaysInRuntime();
    void saveCutShortKeepsOldFile();
    void projectReopenedFromRecentList();
};

void tst_PanelwrightProgram::initTestCase()
{
    // The designer made in this process keeps its state out of the user's home.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
}

// The README's line under the offscreen platform: the program comes up,
// ends on SIGTERM with code 0, and writes nothing into the working folder
// or beside the program.
void tst_PanelwrightProgram::offscreenStartAndClose()
{
    QTemporaryDir dir;
    const QString programDir = QFileInfo(QStringLiteral(PANELWRIGHT_EXE)).absolutePath();
    const QStringList besideBefore = listing(programDir);
    QProcess process;
    process.setProcessEnvironment(environment(dir.path(), QStringLiteral("offscreen")));
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(GV_SOURCE_DIR "/scripts/designer.sh"), QStringList());
    QVERIFY(process.waitForStarted());
    // The script builds, then becomes the program.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo(exe).symLinkTarget() != QFileInfo(QStringLiteral(PANELWRIGHT_EXE)).canonicalFilePath()
           && waited.elapsed() < 120000 && process.state() == QProcess::Running)
        QTest::qWait(100);
    QCOMPARE(process.state(), QProcess::Running);
    // Past the 4 s splash, into the event loop.
    QTest::qWait(6000);
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(20000));
    const QString output = QString::fromUtf8(process.readAll());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("AddressSanitizer")), qPrintable(output));
    QCOMPARE(listing(programDir), besideBefore);
    for (const QString &file : listing(dir.path()))
        QVERIFY2(file.startsWith(QStringLiteral("config/OrvaneDraw/")), qPrintable(file));
}

// The README's line under an X server: the maximised window with the
// project dock, the status bar and the blank page, then Ctrl+Q ends it.
void tst_PanelwrightProgram::screenshotUnderX()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess process;
    process.setProcessEnvironment(environment(dir.path(), QStringLiteral("xcb")));
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                   QStringLiteral(GV_TEST_DATA_DIR "/panelwright_session.sh"),
                   QStringLiteral(GV_SOURCE_DIR "/scripts/designer.sh"), shot});
    QVERIFY(process.waitForFinished(180000));
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("still running")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("AddressSanitizer")), qPrintable(output));
    const QImage image(shot);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // Maximised: the window reaches the screen's corners (the bare root is black).
    QVERIFY(rgb(2, 1020) != 0 && rgb(1277, 1020) != 0 && rgb(1277, 2) != 0);
    // The row through the page view: the project dock's tree (white) on the
    // left, then grey outside the page, the white page, grey again.
    const int y = 512;
    QCOMPARE(rgb(60, y), 0xFFFFFFu);
    QStringList runs;
    for (int x = 300; x < 1270; ++x) {
        const QRgb c = rgb(x, y);
        const QString kind = c == 0xA0A0A0u ? QStringLiteral("grey") : c == 0xFFFFFFu ? QStringLiteral("page")
                                                                                       : QString();
        if (!kind.isEmpty() && (runs.isEmpty() || runs.last() != kind))
            runs << kind;
    }
    QVERIFY2(runs.join(QLatin1Char(' ')).contains(QStringLiteral("grey page grey")), qPrintable(runs.join(' ')));
    // The status bar along the bottom shows the position field "X: 0 Y: 0":
    // not one colour across.
    QSet<QRgb> bar;
    for (int x = 0; x < 300; ++x)
        bar.insert(rgb(x, 1012));
    QVERIFY(bar.size() > 2);
}

// A page the designer saves into a copy of the demo plays in the runtime
// with its shapes at their places and its new background.
void tst_PanelwrightProgram::savedPagePlaysInRuntime()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = demoCopy(dir.path());
    const QString page = project + QStringLiteral("/pagefiles/main.pvg");
    const QByteArray before = [&page] {
        QFile f(page);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Discard); });
        SetHMIDialogHook([&page](QDialog &dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
                files->selectFile(page);
                return int(QDialog::Accepted);
            }
            if (auto *pageSet = qobject_cast<CGVPageSetDlg *>(&dialog)) {
                pageSet->Form()->btnCanvasColor->setColor(QColor(0xFF, 0xF0, 0xC0));
                pageSet->Form()->btnOK->click();
                return pageSet->result();
            }
            return int(QDialog::Rejected);
        });
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.open();
        MdiChild *child = window.activeMdiChild();
        QVERIFY(child);
        QCOMPARE(child->PageTitle(), QStringLiteral("main.pvg"));
        window.PageSet();
        window.Save();
        QVERIFY(!child->GetView()->GetModel()->IsModified());
        SetHMIDialogHook(nullptr);
        GVSetMessageBoxHook(nullptr);
    }
    QFile saved(page);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() != before);

    const QString shot = dir.filePath(QStringLiteral("shot"));
    QProcess process;
    QProcessEnvironment env = environment(dir.path(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                   QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), QStringLiteral(VANTOR_EXE),
                   project, QStringLiteral("shot"), QStringLiteral("operator"), QStringLiteral("operator"), shot,
                   QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    QCOMPARE(rgb(100, 40), 0x1F3864u);  // title
    QCOMPARE(rgb(40, 550), 0x1F3864u);  // this page's button
    QCOMPARE(rgb(200, 550), 0xD9D9D9u); // the next page's button
    QCOMPARE(rgb(250, 230), 0x808080u); // pipe, pump off
    QCOMPARE(rgb(790, 595), 0xFFF0C0u); // the background the designer gave the page
    QCOMPARE(rgb(10, 450), 0xFFF0C0u);
}

// A write cut short by the file-size limit keeps the old file and the
// page's changed mark, and says why.
void tst_PanelwrightProgram::saveCutShortKeepsOldFile()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("main.pvg"));
    QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/main.pvg"), page));
    QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner);
    QFile original(page);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    QVERIFY(before.size() > 2048);
    QProcess process;
    process.setProcessEnvironment(environment(dir.path(), QStringLiteral("offscreen")));
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(PAGESAVE_CHILD), {page, QStringLiteral("1024")});
    QVERIFY(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(output.contains(QStringLiteral("modified=1")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("message: The page could not be saved to %1: ").arg(page)),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("too large"), Qt::CaseInsensitive), qPrintable(output));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
    // No half-written file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("main.pvg")});
}

// New Project with its dialog answered, Save project and quit; then the
// real program under X opens the project from the recent list and a double
// click on "Main.pvg" in the project tree (below the two rows of toolbars)
// shows the page with its circle.
void tst_PanelwrightProgram::projectReopenedFromRecentList()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    ProjectFixture fx;
    fx.setUp();
    QString dcp;
    {
        MainWindow w;
        w.show();
        dcp = fx.newProject(w, QStringLiteral("Round"));
        ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        QVERIFY(w.close());
    }
    SetHMIDialogHook(nullptr);
    GVSetMessageBoxHook(nullptr);
    QVERIFY(fx.messages.isEmpty());
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import os, sys; d = sys.argv[1]; "
                                                      "print(sorted(os.listdir(d)), open(d + '/main.dat', 'rb').read(), "
                                                      "os.listdir(d + '/pagefiles'))"),
                 QFileInfo(dcp).absolutePath()});
    QVERIFY(check.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()).trimmed(),
             QStringLiteral("['Round.dcp', 'main.dat', 'pagefiles', 'resfiles', 'srcfiles'] b'Round.dcp' ['Main.pvg']"));

    const QString shot = fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    QProcessEnvironment env = environment(fx.dir.path(), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), fx.dir.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(fx.dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                   QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/app/project_session.sh"),
                   QStringLiteral(PANELWRIGHT_EXE), shot, QStringLiteral("94"), QStringLiteral("363")});
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    QVERIFY(finished);
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));

    // The tree names the project and lists its page; the page window shows
    // the page's colour with the circle's fill in it, beside the tree.
    const QImage project(shot + QStringLiteral("-project.png"));
    const QImage page(shot + QStringLiteral("-page.png"));
    QVERIFY(!project.isNull() && !page.isNull());
    const auto count = [](const QImage &image, QRgb colour, const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        }
        return n;
    };
    const QRect mdi(300, 100, 700, 600);
    QCOMPARE(count(project, 0xFFF0C0, mdi), 0);
    QCOMPARE(count(project, 0x9DC4E6, mdi), 0);
    const int fill = count(page, 0x9DC4E6, mdi);
    const int back = count(page, 0xFFF0C0, mdi);
    // The circle's frame is 150 x 250 of an 800 x 480 page.
    QVERIFY2(fill > 5000 && back > 10 * fill, qPrintable(QStringLiteral("%1 %2").arg(fill).arg(back)));
}

QTEST_MAIN(tst_PanelwrightProgram)
#include "tst_panelwrightprogram.moc"
