/*
 * Tests the Run and Output commands of the main window by what they leave on disk, list as issues,
 * say in messages and start. initTestCase() puts recording shell scripts where the runtimes
 * belong, Output2 for Linux and Output for Windows, and makes the project RunMe that the tests
 * share. A test sets m_fx.other to answer dialogs and m_fx.answer to answer questions, triggers
 * the command, then reads the issue lines, the messages and the target folder. Tests that change
 * the project or the templates must undo it, because later tests use the same ones.
 */
#include "projectfixture.h"

#include "Panelwright/app/shapelib/shapelibrary.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmioutputdlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/issuesdock.h"
#include "Vantor/history/issuesmodel.h"

#include "xdisplay.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/items/gvuserproperties.h"
#include "tests/peerrequired.h"

#include <QtCore/QDirIterator>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QButtonGroup>

#include <csignal>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <memory>

// Run on this computer and the release into a folder, with runtime
// templates of scripts that record how they were started.
class tst_RunRelease : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    QString m_project; // ends with "/"
    // URLs that would open in the desktop's file manager, collected by openedUrl().
    // releaseTargets() clears the list before it triggers the command.
    QList<QUrl> m_opened;

    static QString app() { return QCoreApplication::applicationDirPath(); }

    // An unreadable file yields a marker holding its path, so it does not compare equal to an
    // empty file or to another unreadable one.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable " + path.toUtf8() + ">");
    }

    // Makes the parent folders first and replaces an existing file. A short write counts as
    // failure, since the written length is compared with the data's.
    static bool write(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

    // A runtime stand-in: writes its working folder and arguments, one a
    // line, into the record file.
    static bool writeRecorder(const QString &path, const QString &record)
    {
        // The record is written under a .part name and then renamed, so a test waiting for the
        // file does not read half of it. printf repeats its format for each argument: started in
        // /w with the argument /p, the script records the lines /w and /p.
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '" + record.toUtf8() + ".part' && mv '"
                                  + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n";
        return write(path, script)
               && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup
                                                  | QFile::ExeOther);
    }

    // For dialogs with a standard button box. When the dialog refuses the input, result() stays
    // what it was, which is Rejected for a new dialog.
    static int pressOk(QDialog &dialog)
    {
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    }

    // Takes every user out of the project; the guard puts copies of them
    // back.
    static auto withoutUsers(CWorkSpaceObj *project)
    {
        // The users are copied before any is removed, so what the guard puts back does not depend
        // on what RemoveUser() does with the originals.
        QList<CUserObj *> kept;
        for (CUserObj *user : project->Users())
            kept << user->Copy();
        while (!project->Users().isEmpty())
            project->RemoveUser(project->Users().first());
        // The caller must keep the guard in a named variable; dropped, it would put the users back
        // at once. It first removes those the test added, then adds the copies, so none of the
        // test's own users stay in the shared project.
        return qScopeGuard([project, kept] {
            while (!project->Users().isEmpty())
                project->RemoveUser(project->Users().first());
            for (CUserObj *user : kept)
                project->AddUser(user);
        });
    }

    // Empty parts are skipped, so the newline at the end gives no extra entry: a record of /w and
    // /p, each ended by a newline, gives two lines. An empty argument would vanish the same way.
    static QStringList lines(const QString &path)
    {
        return QString::fromUtf8(bytes(path)).split(QLatin1Char('\n'), QString::SkipEmptyParts);
    }

    static QStringList issueLines()
    {
        QStringList out;
        IssuesModel *model = IssuesModel::instance();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->data(model->index(row, 0)).toString();
        return out;
    }

    // Relative paths of the files below the folder, sorted.
    static QStringList files(const QString &folder)
    {
        // Hidden files are included and folders are not, so an empty folder leaves no trace here.
        // Links to folders are not descended into. The iterator promises no order, hence the sort
        // before lists are compared.
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    // Every file of the project has the same bytes in the copy.
    static void compareProjectFiles(const QString &project, const QString &copy)
    {
        // These two names are checked first, since an empty list would let the loop pass without
        // comparing anything. The check runs one way: files found in the copy alone are left to
        // the callers.
        const QStringList names = files(project);
        QVERIFY(names.contains(QStringLiteral("main.dat")));
        QVERIFY(names.contains(QStringLiteral("pagefiles/Main.pvg")));
        for (const QString &name : names) {
            // The runtime's own file replaces one of this name, so the bytes may differ;
            // runLaysOutTheSavedProject() puts such a file into the project.
            if (name == QLatin1String("Lindrel"))
                continue;
            QVERIFY2(bytes(project + name) == bytes(copy + QLatin1Char('/') + name), qPrintable(name));
        }
    }

    // The release dialog answered as a user does: folder, platform and
    // runtime name typed, OK pressed.
    void answerRelease(const QString &folder, int platform, const QString &name, bool pressOk = true)
    {
        // Captures by value, because the handler runs after this function has returned. A dialog
        // of another class is rejected.
        m_fx.other = [=](QDialog &dialog) {
            auto *dlg = qobject_cast<CHMIOutputDlg *>(&dialog);
            if (!dlg)
                return int(QDialog::Rejected);
            Ui_CHMIOutputDlg *ui = dlg->Form();
            // Index 0 is the Windows target and 1 the Linux one, as in the project's
            // m_nTargetPlatform.
            ui->comboTar->setCurrentIndex(platform);
            ui->editExeName->setText(name);
            ui->editPath->setText(folder);
            // Accepts without clicking OK, so the checks tied to that button do not run;
            // releaseRechecksTheFolder() needs this.
            if (!pressOk)
                return int(QDialog::Accepted);
            // If OK refuses the folder, the dialog is not accepted and result() still says
            // Rejected, which the command takes as a cancel.
            QTest::mouseClick(ui->btnOK, Qt::LeftButton);
            return dialog.result();
        };
    }

public slots:
    // Called by name through setUrlHandler(), so it has to stay a slot with this name and a single
    // QUrl argument.
    void openedUrl(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
        QVERIFY(writeRecorder(app() + QStringLiteral("/Output2/Lindrel"), m_fx.dir.filePath(QStringLiteral("linux-record"))));
        QVERIFY(write(app() + QStringLiteral("/Output2/py.db"), "dictionary"));
        // The Windows runtime is a shell script too, so it can be started here under its .exe
        // name.
        QVERIFY(writeRecorder(app() + QStringLiteral("/Output/Vantor.exe"),
                              m_fx.dir.filePath(QStringLiteral("windows-record"))));
        QVERIFY(write(app() + QStringLiteral("/Output/runtime.dll"), "library"));
        m_w = std::make_unique<MainWindow>();
        const QString dcp = m_fx.newProject(*m_w, QStringLiteral("RunMe"));
        QVERIFY(QFileInfo(dcp).isFile());
        m_project = QFileInfo(dcp).absolutePath() + QLatin1Char('/');
        QCOMPARE(m_w->ProjectFolder(), m_project);
        QVERIFY(write(m_project + QStringLiteral("srcfiles/notes.txt"), "kept"));
        // A user who may log on, as the engineer has made one before
        // running.
        auto *op = new CUserObj;
        op->m_strName = QStringLiteral("op");
        op->SetPassword(QStringLiteral("op-pw"));
        // Without a user who may log on, Run and Output would first ask about it, and the tests
        // that expect no message or an exact list of them would fail.
        m_w->Project()->AddUser(op);
    }
    void cleanupTestCase()
    {
        m_w.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        for (const char *folder : {"/Output", "/Output2", "/tmp3"})
            QDir(app() + QLatin1String(folder)).removeRecursively();
    }
    void init() { m_fx.reset(); }

    void copyAndClearFolder();
    void runLaysOutTheSavedProject();
    void brokenReferencesListed();
    void runWithoutTemplate_data();
    void runWithoutTemplate();
    void releaseTargets_data();
    void releaseTargets();
    void releaseRechecksTheFolder_data();
    void releaseRechecksTheFolder();
    void cancelledReleaseLeavesFourLines_data();
    void cancelledReleaseLeavesFourLines();
    void windowsReleaseStartsTheRuntime();
    void releaseWithoutTemplate_data();
    void releaseWithoutTemplate();
    void noUserIsSaidBeforeStarting_data();
    void noUserIsSaidBeforeStarting();
    void userMadeBeforeRunLogsOn();
    // Last: it puts the runtime program in place of the recording template.
    void runPlaysInTheRuntime();
};

void tst_RunRelease::copyAndClearFolder()
{
    const QString source = m_fx.dir.filePath(QStringLiteral("tree"));
    QVERIFY(write(source + QStringLiteral("/a.txt"), "a"));
    QVERIFY(write(source + QStringLiteral("/.hidden"), "h"));
    QVERIFY(write(source + QStringLiteral("/sub/deeper/b.bin"), QByteArray(3000, '\x7f')));
    // files() cannot see an empty folder, so its copy is checked with isDir() below.
    QVERIFY(QDir().mkpath(source + QStringLiteral("/empty")));
    const QString target = m_fx.dir.filePath(QStringLiteral("tree-copy"));
    QVERIFY(write(target + QStringLiteral("/a.txt"), "older"));

    QVERIFY(MainWindow::copyFolder(source, target, true));
    QCOMPARE(files(target), files(source));
    for (const QString &name : files(source))
        QCOMPARE(bytes(target + QLatin1Char('/') + name), bytes(source + QLatin1Char('/') + name));
    QVERIFY(QFileInfo(target + QStringLiteral("/empty")).isDir());

    // A target that cannot be made: false, nothing claimed.
    QVERIFY(!MainWindow::copyFolder(source, source + QStringLiteral("/a.txt/inside"), true));

    // Everything below goes, hidden entries and links too; the folder stays.
    QVERIFY(QFile::link(source + QStringLiteral("/sub"), target + QStringLiteral("/sub/link")));
    QVERIFY(MainWindow::clearFolder(target));
    QVERIFY(QFileInfo(target).isDir());
    // The filter includes hidden and system entries, so a dot file or a dangling link left behind
    // would be seen.
    QVERIFY(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    // The three are .hidden, a.txt and sub/deeper/b.bin. Had clearFolder() gone through the link
    // into the source's sub folder, b.bin would be missing and the size 2.
    QCOMPARE(files(source).size(), 3); // the link's target untouched
}

void tst_RunRelease::runLaysOutTheSavedProject()
{
    const QString record = m_fx.dir.filePath(QStringLiteral("linux-record"));
    const QString work = app() + QStringLiteral("/tmp3");
    // A file of the project named like the runtime's is overwritten by it.
    QVERIFY(write(m_project + QStringLiteral("Lindrel"), "project's own"));
    QVERIFY(write(m_project + QStringLiteral("resfiles/old.png"), "old picture"));
    QVERIFY(write(work + QStringLiteral("/leftover/of/another.dcp"), "another project"));
    // Removed before the command, so that a record found afterwards comes from this start.
    QFile::remove(record);

    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    // The script runs in a process of its own, so its record turns up some time after trigger()
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    // The shell reports its folder with links resolved, while the argument is the path as passed;
    // the two differ when the program's folder is reached through a link.
    const QString canonical = QFileInfo(work).canonicalFilePath();
    QCOMPARE(lines(record), (QStringList{canonical, QDir(work).absolutePath()}));
    compareProjectFiles(m_project, work);
    QCOMPARE(bytes(work + QStringLiteral("/Lindrel")), bytes(app() + QStringLiteral("/Output2/Lindrel")));
    QCOMPARE(bytes(work + QStringLiteral("/py.db")), QByteArray("dictionary"));
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/leftover")));
    QCOMPARE(bytes(work + QStringLiteral("/main.dat")), QByteArray("RunMe.dcp"));
    QVERIFY(m_fx.messages.isEmpty());

    // The second run rebuilds the folder: what the project lost is gone.
    QVERIFY(QFile::remove(m_project + QStringLiteral("resfiles/old.png")));
    // Taken out again so that later tests find the project without it.
    QVERIFY(QFile::remove(m_project + QStringLiteral("Lindrel")));
    QFile::remove(record);
    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/resfiles/old.png")));
    compareProjectFiles(m_project, work);
}

// A page that opens a page the project lacks, and shapes bound to a tag
// the project lacks: Run and Release list each in the issues list, naming
// the page and the shape, and go on; shapes bound to tags the project has
// are not listed.
void tst_RunRelease::brokenReferencesListed()
{
    const QString page = m_project + QStringLiteral("pagefiles/Nav.pvg");
    // Removes the page on each way out, also after a failed check, because later tests compare the
    // project's files with their copies.
    auto removePage = qScopeGuard([&] { QFile::remove(page); });
    {
        CGVDataModel model;
        model.SetDesignMode(1);
        CGVPage *first = model.AllocPage(0);
        first->SetName(QStringLiteral("Page0"));
        first->SetSize(GVPSize(800, 480));
        model.InsertPage(first);
        auto place = [&](quint16 kind, int top, const QString &name) {
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, kind, first, nullptr);
            shape->NbcSetLogicRect(GVPRect(10, top, 200, top + 40));
            shape->SetKeyId1(name);
            first->InsertObject(shape);
            return shape;
        };
        FANY actions;
        actions.nKind = 1;
        // One page the project has and one it lacks: only Gone.pvg may be reported.
        actions.strVal = QStringLiteral("12,Main.pvg|Gone.pvg");
        CGVDrawShape *button = place(3, 10, QStringLiteral("NavGone"));
        // PutPropValue() tells whether the value was taken; if not, the shape gets a new property
        // object holding it.
        if (!button->PutPropValue(P_SHAPE_ONUP_EXP, actions))
            button->AddNewPropertyPtr(new CGVUserProperties(quint16(P_SHAPE_ONUP_EXP), actions));
        place(185, 60, QStringLiteral("Slider9"))->SetKeyId3(QStringLiteral("Ghost"));
        // The counterpart to Ghost: a bound shape that must not be listed, although the test adds
        // no such tag to the project.
        place(185, 110, QStringLiteral("Seconds"))->SetKeyId3(QStringLiteral("xsecond"));
        QVERIFY(model.SaveDocument(page));
    }
    // Each line ends with the shape's key once more. Seconds and Main.pvg are absent, so a line
    // about either makes the comparison fail.
    const QStringList expected{
        QStringLiteral("Nav.pvg-NavGone opens the page Gone.pvg, which does not exist-NavGone"),
        QStringLiteral("Nav.pvg-Slider9 is bound to the tag Ghost, which the project does not have-Slider9")};

    const QString record = m_fx.dir.filePath(QStringLiteral("linux-record"));
    QFile::remove(record);
    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    QCOMPARE(issueLines(), expected);
    // Asks whether the dock would show if the window did, since isVisible() is false while the
    // window itself is hidden.
    QVERIFY(m_w->Issues()->isVisibleTo(m_w.get()));

    const QString folder = m_fx.dir.filePath(QStringLiteral("out/references/"));
    QVERIFY(QDir().mkpath(folder));
    answerRelease(folder, 1, QStringLiteral("player"));
    ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();
    const QStringList issues = issueLines();
    // The release writes three lines first: Output exe, Save project and Create main.dat. The two
    // findings therefore stand at 3 and 4, and the copying follows.
    QCOMPARE(issues.mid(3, 2), expected);
    QVERIFY2(issues.last().startsWith(QStringLiteral("Finished-")), qPrintable(issues.join('\n')));
    QVERIFY(QFileInfo(folder + QStringLiteral("pagefiles/Nav.pvg")).isFile());
    QDir(folder).removeRecursively();
}

void tst_RunRelease::runWithoutTemplate_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("message");
    QTest::newRow("Windows target")
        << 0 << "The system cannot find the output folder, please check or contact Orvane technical support!";
    QTest::newRow("Linux target")
        << 1 << "The system cannot find the Linux output folder, please check or contact Orvane technical support!";
}

void tst_RunRelease::runWithoutTemplate()
{
    QFETCH(int, platform);
    QFETCH(QString, message);
    // Output2 is moved away for both rows: Run takes the Linux template whatever the project's
    // target is, and the target decides only the wording of the message.
    const QString templ = app() + QStringLiteral("/Output2");
    QVERIFY(QDir().rename(templ, templ + QStringLiteral(".away")));
    const int before = m_w->Project()->m_nTargetPlatform;
    m_w->Project()->m_nTargetPlatform = platform;
    const QString record = m_fx.dir.filePath(QStringLiteral("linux-record"));
    QFile::remove(record);

    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    // The platform and the folder are put back before the first comparison, because a failed one
    // returns and would leave the later tests without a template.
    m_w->Project()->m_nTargetPlatform = before;
    QVERIFY(QDir().rename(templ + QStringLiteral(".away"), templ));
    QCOMPARE(m_fx.messages, QStringList{message});
    // Time for a script started by mistake to write its record; without the wait its absence would
    // prove little.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(record));
    // The project was saved before the template was looked for.
    QCOMPARE(bytes(m_project + QStringLiteral("main.dat")), QByteArray("RunMe.dcp"));
}

void tst_RunRelease::releaseTargets_data()
{
    QTest::addColumn<QString>("folder"); // "@" is the test's folder
    QTest::addColumn<QStringList>("before"); // files in it first
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("refusal"); // part of the message, empty when released
    QTest::addColumn<QString>("name");

    // A folder holding this file counts as an earlier release and is emptied without a question.
    const QString stamp = CHMIOutputDlg::ReleaseStampName();
    QTest::newRow("empty folder") << "@/out/empty/" << QStringList() << int(QMessageBox::Yes) << false << "" << "player";
    // The answer is No on purpose: were the question asked after all, the release would be
    // cancelled and the row would fail.
    QTest::newRow("earlier release") << "@/out/stamped/" << QStringList{stamp, QStringLiteral("stale/old.txt")}
                                     << int(QMessageBox::No) << false << "" << "player";
    QTest::newRow("no stamp, Yes") << "@/out/asked/" << QStringList{QStringLiteral("keep.txt")}
                                   << int(QMessageBox::Yes) << true << "" << "player";
    QTest::newRow("no stamp, No") << "@/out/refused/" << QStringList{QStringLiteral("keep.txt")}
                                  << int(QMessageBox::No) << true << "cancel" << "player";
    QTest::newRow("runtime keeps its name") << "@/out/samename/" << QStringList() << int(QMessageBox::Yes) << false
                                            << "" << "Lindrel";
    QTest::newRow("project folder") << "@/RunMe/" << QStringList() << int(QMessageBox::Yes) << false
                                    << "must lie outside the project folder" << "player";
    QTest::newRow("inside the project") << "@/RunMe/pagefiles/" << QStringList() << int(QMessageBox::Yes) << false
                                        << "must lie outside the project folder" << "player";
    QTest::newRow("project's parent") << "@/" << QStringList() << int(QMessageBox::Yes) << false
                                      << "must lie outside the project folder" << "player";
    QTest::newRow("root") << "/" << QStringList() << int(QMessageBox::Yes) << false << "root folder" << "player";
    QTest::newRow("relative") << "out/relative/" << QStringList() << int(QMessageBox::Yes) << false
                              << "not a full path" << "player";
    // Made by the release.
    QTest::newRow("folder not there yet") << "@/fresh/release/" << QStringList() << int(QMessageBox::Yes) << false
                                          << "" << "player";
    QTest::newRow("home") << QDir::homePath() << QStringList() << int(QMessageBox::Yes) << false << "home folder"
                          << "player";
}

void tst_RunRelease::releaseTargets()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, before);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, refusal);
    QFETCH(QString, name);
    folder.replace(QStringLiteral("@"), m_fx.dir.path());
    for (const QString &file : before)
        QVERIFY(write(folder + file, "earlier"));
    // Rows under /out/ start with their folder there. The fresh/release row does not match, so the
    // release has to make it; nor does the relative path, where no slash stands before out.
    if (folder.contains(QStringLiteral("/out/")))
        QVERIFY(QDir().mkpath(folder));
    const QStringList untouched = files(m_project);
    // Only the test's own folders are listed, not "/" or the home.
    const bool own = folder.startsWith(m_fx.dir.path() + QStringLiteral("/out/"));
    const QStringList existing = own ? files(folder) : QStringList();
    m_fx.answer = answer;
    m_opened.clear();
    answerRelease(folder, 1, name);

    ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();

    const QString question = QStringLiteral("holds files that the release will delete");
    QCOMPARE(m_fx.messages.filter(question).size(), asked ? 1 : 0);
    const QStringList issues = issueLines();
    if (!refusal.isEmpty()) {
        // The word cancel is a mark, not message text: in that row the user answered No, so no
        // refusal is expected.
        if (refusal != QLatin1String("cancel"))
            QVERIFY2(m_fx.messages.filter(refusal).size() == 1, qPrintable(m_fx.messages.join('\n')));
        QCOMPARE(issues.last(), QStringLiteral("Cancel operation--Warning!"));
        QCOMPARE(issues.size(), 4);
        if (own)
            QCOMPARE(files(folder), existing);
        QCOMPARE(files(m_project), untouched);
        QVERIFY(m_opened.isEmpty());
        return;
    }
    const QString target = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString templ = app() + QStringLiteral("/Output2/");
    // The whole list is compared, so order counts as well: the project is copied before the
    // runtime template, which is why the runtime wins over a project file of its name.
    QCOMPARE(issues, (QStringList{QStringLiteral("Output exe--Start..."), QStringLiteral("Save project--OK!"),
                                  QStringLiteral("Create main.dat--OK!"),
                                  QStringLiteral("Copy file-") + m_project + QStringLiteral(" to ") + target
                                      + QStringLiteral("-OK!"),
                                  QStringLiteral("Copy file-") + templ + QStringLiteral(" to ") + target
                                      + QStringLiteral("-OK!"),
                                  QStringLiteral("Rename--OK!"),
                                  // A Linux release is written, not started.
                                  QStringLiteral("Finished-") + target + QStringLiteral("-OK!")}));
    QVERIFY(issues.filter(QStringLiteral("Running")).isEmpty());
    QCOMPARE(m_fx.messages.last(), QStringLiteral("Finished!"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    compareProjectFiles(m_project, target);
    // Only the project, the runtime under its new name and the stamp.
    QStringList expected = files(m_project);
    // A project file of this name gives way to the runtime and is counted under the name typed.
    // With Lindrel as the new name, it comes back through the next line. Old files such as
    // stale/old.txt and keep.txt are not expected, so a leftover fails the comparison.
    expected.removeAll(QStringLiteral("Lindrel"));
    expected << name << QStringLiteral("py.db") << CHMIOutputDlg::ReleaseStampName();
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(files(target), expected);
    QCOMPARE(bytes(target + name), bytes(templ + QStringLiteral("Lindrel")));
    QCOMPARE(m_w->ReleaseFolder(), folder);
    QCOMPARE(m_w->ReleaseFileName(), name);
}

void tst_RunRelease::releaseRechecksTheFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("root") << "/";
    QTest::newRow("project folder") << "@/RunMe/";
    QTest::newRow("empty") << "";
}

void tst_RunRelease::releaseRechecksTheFolder()
{
    // A dialog accepted without its OK: the release checks for itself.
    QFETCH(QString, folder);
    folder.replace(QStringLiteral("@"), m_fx.dir.path());
    const QStringList untouched = files(m_project);
    answerRelease(folder, 1, QStringLiteral("player"), false);
    ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();
    const QStringList issues = issueLines();
    QCOMPARE(issues.size(), 4);
    QVERIFY2(issues.last().startsWith(QStringLiteral("Output folder-")), qPrintable(issues.last()));
    QVERIFY(issues.last().endsWith(QStringLiteral("-Error!")));
    QCOMPARE(m_fx.messages.size(), 1);
    QCOMPARE(files(m_project), untouched);
}

// From the menu command and from the project tree's "Release" entry.
void tst_RunRelease::cancelledReleaseLeavesFourLines_data()
{
    QTest::addColumn<bool>("fromTree");
    QTest::newRow("Output") << false;
    QTest::newRow("tree entry") << true;
}

void tst_RunRelease::cancelledReleaseLeavesFourLines()
{
    QFETCH(bool, fromTree);
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    // The window is shown for the tree row only.
    auto hide = qScopeGuard([&] { m_w->hide(); });
    if (fromTree) {
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        // Removed behind the running designer's back: it says so once.
        QVERIFY(QFile::remove(m_project + QStringLiteral("main.dat")));
        // Awaited and cleared first, so this message cannot come up between the click and the
        // release dialog.
        QTRY_COMPARE(m_fx.messages,
                     QStringList{QStringLiteral("The project file has been modified externally, it is recommended "
                                                "to close the project and reopen it!")});
        m_fx.messages.clear();
        QTreeWidget *tree = m_w->ProjectTree();
        const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Release"), Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        tree->scrollToItem(found.first());
        QTRY_VERIFY(tree->isVisible());
        // visualItemRect() is in viewport coordinates, which is why the mouse events go to the
        // viewport. itemAt() confirms that the row is really under the point after scrolling.
        const QPoint p = tree->visualItemRect(found.first()).center();
        QCOMPARE(tree->itemAt(p), found.first());
        // A user's double click begins with a single one, so both are sent; the check of
        // m_fx.shown below makes sure that just one dialog came of it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    } else {
        // Deleted so that finding it again at the end proves that the save came before the
        // cancelled dialog.
        QVERIFY(QFile::remove(m_project + QStringLiteral("main.dat")));
        ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();
    }
    QCOMPARE(issueLines(), (QStringList{QStringLiteral("Output exe--Start..."),
                                        QStringLiteral("Save project--OK!"),
                                        QStringLiteral("Create main.dat--OK!"),
                                        QStringLiteral("Cancel operation--Warning!")}));
    QCOMPARE(m_fx.shown.filter(QStringLiteral("CHMIOutputDlg")).size(), 1);
    // Saved before the dialog.
    QCOMPARE(bytes(m_project + QStringLiteral("main.dat")), QByteArray("RunMe.dcp"));
    QVERIFY(m_w->Issues()->isVisible() || m_w->Issues()->isVisibleTo(m_w.get()));
}

void tst_RunRelease::windowsReleaseStartsTheRuntime()
{
    const QString record = m_fx.dir.filePath(QStringLiteral("windows-record"));
    QFile::remove(record);
    const QString folder = m_fx.dir.filePath(QStringLiteral("out/windows/"));
    QVERIFY(QDir().mkpath(folder));
    answerRelease(folder, 0, QStringLiteral("myplayer.exe"));
    ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    // The shell gives the resolved folder without a last slash; the argument is the folder as
    // typed, slash included.
    QCOMPARE(lines(record), (QStringList{QFileInfo(folder).canonicalFilePath(), folder}));
    QVERIFY(QFileInfo(folder + QStringLiteral("runtime.dll")).isFile());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Vantor.exe")));
    QCOMPARE(issueLines().last(), QStringLiteral("Running--OK!"));
    QVERIFY(!m_fx.messages.contains(QStringLiteral("Finished!")));
    compareProjectFiles(m_project, folder);
}

void tst_RunRelease::releaseWithoutTemplate_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("Windows") << 0 << "Output" << "The system cannot find the output folder Output--Error!"
                             << "The system cannot find the output folder, please check or contact Orvane technical support!";
    QTest::newRow("Linux") << 1 << "Output2" << "The system cannot find the Linux output folder Output2--Error!"
                           << "The system cannot find the Linux output folder, please check or contact Orvane technical support!";
}

void tst_RunRelease::releaseWithoutTemplate()
{
    QFETCH(int, platform);
    QFETCH(QString, templ);
    QFETCH(QString, line);
    QFETCH(QString, message);
    const QString path = app() + QLatin1Char('/') + templ;
    // Unlike Run, Output looks for the template of the chosen platform, so each row moves away a
    // different folder.
    QVERIFY(QDir().rename(path, path + QStringLiteral(".away")));
    const QString folder = m_fx.dir.filePath(QStringLiteral("out/untemplated/"));
    QVERIFY(QDir().mkpath(folder));
    answerRelease(folder, platform, QStringLiteral("player"));
    ProjectFixture::action(*m_w, QStringLiteral("Output"))->trigger();
    QVERIFY(QDir().rename(path + QStringLiteral(".away"), path));
    QCOMPARE(issueLines().last(), line);
    QCOMPARE(m_fx.messages, QStringList{message});
    QCOMPARE(files(folder), QStringList());
}

// The built runtime as the template: Run starts it from "tmp3" on an X
// display, the operator logs on, and the page follows the clock.
void tst_RunRelease::runPlaysInTheRuntime()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString templ = app() + QStringLiteral("/Output2/");
    // QFile::copy() does not overwrite, so the script and its dictionary must go first.
    QFile::remove(templ + QStringLiteral("Lindrel"));
    QFile::remove(templ + QStringLiteral("py.db"));
    QVERIFY(QFile::copy(QStringLiteral(VANTOR_EXE), templ + QStringLiteral("Lindrel")));
    QVERIFY(QFile::copy(QFileInfo(QStringLiteral(VANTOR_EXE)).absolutePath() + QStringLiteral("/py.db"),
                        templ + QStringLiteral("py.db")));
    {
        // The block ends the life of the settings object, which writes the values out before the
        // runtime reads them.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"), QStringLiteral("Vantor"));
        CMaintenanceUser::Store(settings, QStringLiteral("operator"), QStringLiteral("operator"));
    }
    // The start page drawn as a user does: a rectangle from the palette
    // and the mouse, hidden on odd seconds through "HMI settings...".
    m_w->setWindowState(Qt::WindowNoState);
    m_w->resize(1400, 900);
    m_w->show();
    m_w->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    QVERIFY(m_w->CloseAllPageWindows());
    QVERIFY(m_w->OpenPageFile(m_project + QStringLiteral("pagefiles/Main.pvg")));
    if (!m_w->MdiArea()->activeSubWindow())
        m_w->MdiArea()->setActiveSubWindow(m_w->MdiArea()->subWindowList().last());
    MdiChild *child = m_w->activeMdiChild();
    QVERIFY(child);
    child->showMaximized();
    TView *view = child->GetView();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    CGVPage *page = view->GetPage();
    // RemoveObject() hands the shape to the caller, who deletes it. Index 0 is used throughout, as
    // the rest move up.
    while (page->count())
        delete page->RemoveObject(0);
    view->SetScale(1);
    // This is the middle of the rectangle drawn next, from (150, 100) to (650, 380), so the whole
    // drag stays around the centre of the view.
    view->centerOn(QPointF(400, 240));
    QCoreApplication::processEvents();
    auto at = [&](int px, int py) { return view->mapFromScene(QPointF(px, py)); };
    QTest::mouseClick(m_w->ToolGroup()->button(4), Qt::LeftButton);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(150, 100));
    // Five steps of 100 across and 56 down end at (650, 380), the release point. The events are
    // built by hand to carry the left button as held, which marks them as a drag.
    for (int i = 1; i <= 5; ++i) {
        const QPoint p = at(150 + 100 * i, 100 + 56 * i);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), view->viewport()->mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(650, 380));
    QCoreApplication::processEvents();
    QCOMPARE(int(page->count()), 1);
    CGVDrawShape *block = page->GetObj(0);
    // The grey has three equal bytes, so it reads the same in either byte order and can be
    // searched for in the shots under the same number.
    block->SetBkColor(GVPColor(0x808080));
    block->SetBrushType(1);
    // The select tool again, then a click marks the rectangle.
    QTest::mouseClick(m_w->ToolGroup()->button(1), Qt::LeftButton);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(400, 240));
    QCoreApplication::processEvents();
    QCOMPARE(int(page->count()), 1);
    QCOMPARE(int(view->GetDrawView()->GetMarkedObjCount()), 1);
    QCOMPARE(view->GetDrawView()->GetMarkedObjByIndex(0), block);
    // The handler is entered twice, one call inside the other: the click on btnVisible in the
    // settings dialog opens the expression dialog, which is answered before the click returns.
    m_fx.other = [](QDialog &d) -> int {
        if (qobject_cast<CHMIExpressSetDlg *>(&d)) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
            edit->selectAll();
            // The remainder goes from 0 to 1 and back with the seconds, 6 giving 0 and 7 giving 1,
            // so the block changes between shown and hidden.
            QTest::keyClicks(edit, QStringLiteral("xsecond % 2"));
            return pressOk(d);
        }
        if (qobject_cast<CGVHMISetDlg *>(&d)) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnVisible")), Qt::LeftButton);
            return pressOk(d);
        }
        return int(QDialog::Rejected);
    };
    QAction *settings = m_w->Command(QStringLiteral("HMI settings..."));
    QVERIFY(settings && settings->isEnabled());
    settings->trigger();
    QCOMPARE(m_fx.shown.filter(QStringLiteral("CHMIExpressSetDlg")).size(), 1);

    // A value text dragged from the shipped "HMI Control" page below the
    // block, given the seconds through the value page of "HMI settings...".
    CGVToolBoxWnd controls;
    FillHmiControlPage(controls);
    CGVToolBoxItem *valueItem = nullptr;
    for (int i = 0; i < controls.count(); ++i) {
        auto *item = dynamic_cast<CGVToolBoxItem *>(controls.item(i));
        if (item && item->m_strCaption == QLatin1String("Value text"))
            valueItem = item;
    }
    QVERIFY(valueItem);
    // No QDrag takes over the data here, so the test owns it and keeps it alive for the three
    // events below.
    std::unique_ptr<QMimeData> drag(controls.MakeDragData(valueItem));
    // The events go straight to the viewport, since a real QDrag would run a loop of its own and
    // follow the actual pointer. QDragMoveEvent takes the type, so one lambda serves both enter
    // and move.
    auto dragEvent = [&](QEvent::Type type, int px, int py) {
        QDragMoveEvent e(at(px, py), Qt::CopyAction | Qt::MoveAction, drag.get(), Qt::LeftButton, Qt::NoModifier,
                         type);
        QApplication::sendEvent(view->viewport(), &e);
        return e.isAccepted();
    };
    QVERIFY(dragEvent(QEvent::DragEnter, 300, 470));
    dragEvent(QEvent::DragMove, 250, 450);
    {
        QDropEvent e(QPointF(at(210, 440)), Qt::CopyAction | Qt::MoveAction, drag.get(), Qt::LeftButton,
                     Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }
    QCoreApplication::processEvents();
    QCOMPARE(int(page->count()), 2);
    CGVDrawShape *counter = page->GetObj(1);
    QCOMPARE(int(counter->GetObjIdentifier()), 27);
    const GVPRect counterRect = counter->GetSnapRect();
    // Below the block, whose bottom is at 380, and above 480. The text must not overlap the block,
    // or the grey turning on and off would change the picture compared below.
    QVERIFY(counterRect.top > 390 && counterRect.bottom < 480);
    // Placing the text may have left it marked; unmarking first makes the marked count of 1 come
    // from the click.
    view->GetDrawView()->UnmarkAllObj(nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(210, 440));
    QCOMPARE(int(view->GetDrawView()->GetMarkedObjCount()), 1);
    QCOMPARE(view->GetDrawView()->GetMarkedObjByIndex(0), counter);
    m_fx.other = [](QDialog &d) -> int {
        if (qobject_cast<CGVHMISetDlg *>(&d)) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnValue")), Qt::LeftButton);
            return pressOk(d);
        }
        if (qobject_cast<CHMIAnimateSetDlg *>(&d)) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("xsecond"));
            return pressOk(d);
        }
        return int(QDialog::Rejected);
    };
    settings->trigger();
    m_fx.other = {};
    QString bound;
    // Reads the property itself, so the binding is proved to have reached the shape and not just
    // the dialog.
    counter->GetPropStringValue(bound, P_ID_VALUE_CONDITION);
    QCOMPARE(bound, QStringLiteral("xsecond"));
    m_w->Project()->m_bFullScreen = false;

    XDisplay display;
    QVERIFY(display.start(QStringLiteral("1024x768x24")));
    const QProcessEnvironment x = display.environment();
    // The started runtime inherits this process's environment, so the display is set here for the
    // start. The platform is kept to be put back afterwards; the test itself goes on with the
    // platform plugin it has loaded.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (const char *name : {"DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"})
        qputenv(name, x.value(QLatin1String(name)).toLocal8Bit());
    qputenv("VANTOR_MESSAGE_ANSWER", "yes");
    const QString work = app() + QStringLiteral("/tmp3");
    const QString runtime = work + QStringLiteral("/Lindrel");
    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    qputenv("QT_QPA_PLATFORM", platform);
    qunsetenv("VANTOR_MESSAGE_ANSWER");
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('|')));

    // The runtime started from the work folder with it as its project.
    qint64 pid = 0;
    // The test holds no process object for the runtime and finds it through /proc: a folder with a
    // numeric name whose exe link leads to the copied program. The link is fully resolved, so the
    // path is compared in canonical form.
    auto findRuntime = [&] {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 id = entry.toLongLong(&number);
            if (number && QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).symLinkTarget()
                              == QFileInfo(runtime).canonicalFilePath()) {
                pid = id;
                return true;
            }
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor(findRuntime, 20000));
    // Set up only after the search succeeded, because kill() with pid 0 would signal the test's
    // own process group. The guard runs before display is destroyed, so the runtime is stopped
    // while its display is there. It gets up to 20 seconds to leave after SIGTERM before SIGKILL.
    auto stop = qScopeGuard([&] {
        ::kill(pid_t(pid), SIGTERM);
        QTest::qWaitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 20000);
        ::kill(pid_t(pid), SIGKILL);
    });
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget(), QFileInfo(work).canonicalFilePath());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    // The arguments in cmdline are separated by null bytes, with the program at 0; value(1) gives
    // an empty array when there is no argument, so the comparison fails instead of reading past
    // the end.
    QCOMPARE(cmdline.readAll().split('\0').value(1), QDir(work).absolutePath().toLocal8Bit());

    // A new project has no users: the maintenance user's name is shown
    // already, only the password is typed.
    QProcess logon;
    logon.setProcessEnvironment(x);
    logon.setWorkingDirectory(work);
    logon.start(QStringLiteral(GV_SOURCE_DIR "/scripts/vantor-logon.sh"),
                {QString(), QStringLiteral("operator"), work});
    // The logon gives up within two minutes, saying what the log held.
    QVERIFY(logon.waitForFinished(150000));
    QVERIFY2(logon.exitCode() == 0, logon.readAllStandardOutput().constData());

    // Shots a second or so apart until the block has been seen shown, in
    // place, and hidden.
    auto grey = [](const QImage &image) {
        // One pixel in 16 is sampled. The block of 500 by 280 gives about 125 * 70 = 8750 samples
        // when shown, well above the 4000 asked for; up to 100 are allowed for other grey when
        // hidden.
        int n = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                n += PageWindowFixture::similar(image.pixel(x, y), 0x808080, 8);
        return n;
    };
    // The value text's face: its pixels, one picture per text shown.
    const QRect face(counterRect.left + 2, counterRect.top + 2, counterRect.right - counterRect.left - 4,
                     counterRect.bottom - counterRect.top - 4);
    QSet<QByteArray> faces;
    auto faceOf = [&](const QImage &image) {
        // One fixed format makes the bytes comparable. It has four bytes to a pixel and so no
        // padding at line ends, which could differ between equal pictures. The bytes are copied,
        // as part ends with the lambda.
        const QImage part = image.copy(face).convertToFormat(QImage::Format_RGB32);
        return QByteArray(reinterpret_cast<const char *>(part.constBits()), int(part.sizeInBytes()));
    };
    auto colours = [&](const QImage &image) {
        QSet<QRgb> seen;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen.size();
    };
    int most = 0, least = INT_MAX, mostColours = 0;
    QImage shown;
    // Stops as soon as the block was seen both shown and hidden and three different faces were
    // collected, or after 15 shots. least starts at INT_MAX, so the first shot sets it, and shown
    // keeps the shot with the most grey for the check of the position.
    for (int attempt = 0; attempt < 15 && (most < 4000 || least > 100 || faces.size() < 3); ++attempt) {
        const QImage image = display.shot(QStringLiteral("run-%1").arg(attempt));
        const int n = grey(image);
        if (n > most) {
            most = n;
            shown = image;
        }
        least = qMin(least, n);
        faces.insert(faceOf(image));
        mostColours = qMax(mostColours, colours(image));
        QTest::qWait(700);
    }
    QVERIFY2(most >= 4000 && least <= 100, qPrintable(QStringLiteral("shown %1, hidden %2").arg(most).arg(least)));
    // The text counts: its face changed from shot to shot, and it holds
    // drawn digits, not one flat colour.
    QVERIFY2(faces.size() >= 3, qPrintable(QStringLiteral("%1 faces").arg(faces.size())));
    QVERIFY2(mostColours >= 3, qPrintable(QStringLiteral("%1 colours").arg(mostColours)));
    // Where it was drawn: the page at the screen's top left, unscaled.
    QVERIFY(PageWindowFixture::similar(shown.pixel(400, 240), 0x808080, 8));
    // The block begins at (150, 100), so this point outside its corner must not be grey; it would
    // be if the page were drawn shifted or scaled by enough to cover it.
    QVERIFY(!PageWindowFixture::similar(shown.pixel(120, 80), 0x808080, 8));
}

void tst_RunRelease::noUserIsSaidBeforeStarting_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("started");
    // No means go on without a user, Yes opens the user manager first, and Cancel stops the
    // command.
    QTest::newRow("Run, user manager") << "Run" << int(QMessageBox::Yes) << true;
    QTest::newRow("Run as it is") << "Run" << int(QMessageBox::No) << true;
    QTest::newRow("Run cancelled") << "Run" << int(QMessageBox::Cancel) << false;
    QTest::newRow("Output, user manager") << "Output" << int(QMessageBox::Yes) << true;
    QTest::newRow("Output cancelled") << "Output" << int(QMessageBox::Cancel) << false;
}

// A project without a user who may log on (none at all, or only one who
// may not) is said so before Run and Release start anything, with the user
// manager offered; Cancel starts nothing.
void tst_RunRelease::noUserIsSaidBeforeStarting()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, started);
    CWorkSpaceObj *project = m_w->Project();
    const auto restore = withoutUsers(project);
    // One user remains, but m_nLogon of 0 bars it, so the project counts as having no one who may
    // log on.
    auto *barred = new CUserObj;
    barred->m_strName = QStringLiteral("viewer");
    barred->m_nLogon = 0;
    project->AddUser(barred);

    const QString record = m_fx.dir.filePath(QStringLiteral("linux-record"));
    QFile::remove(record);
    const QString released = m_fx.dir.filePath(QStringLiteral("released-users"));
    QVERIFY(QDir().mkpath(released));
    answerRelease(released, 1, QStringLiteral("Lindrel"));
    const auto release = m_fx.other;
    m_fx.answer = answer;
    // The release dialog goes to the handler kept above; the user manager is closed with 0, so
    // nobody is added and the command goes on all the same.
    m_fx.other = [&](QDialog &dialog) { return qobject_cast<CHMIOutputDlg *>(&dialog) ? release(dialog) : 0; };
    ProjectFixture::action(*m_w, command)->trigger();
    QVERIFY(!m_fx.messages.isEmpty());
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("no user who may log on")),
             qPrintable(m_fx.messages.first()));
    QCOMPARE(m_fx.shown.contains(QStringLiteral("QHMIUserManagerDlg")), answer == QMessageBox::Yes);
    if (command == QLatin1String("Run")) {
        if (started)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
        else
            QVERIFY(!QFileInfo::exists(record));
    } else {
        QCOMPARE(m_fx.shown.contains(QStringLiteral("CHMIOutputDlg")), started);
        // main.dat in the target shows that the release ran through to copying the project.
        QCOMPARE(QFileInfo::exists(released + QStringLiteral("/main.dat")), started);
    }
    QDir(released).removeRecursively();
}

// The user added in the offered user manager is saved with the run and
// logs on to the runtime program playing the project.
void tst_RunRelease::userMadeBeforeRunLogsOn()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
    CWorkSpaceObj *project = m_w->Project();
    const auto restore = withoutUsers(project);
    const QString record = m_fx.dir.filePath(QStringLiteral("linux-record"));
    QFile::remove(record);
    // Clicking Add inside the manager opens the user dialog, and the handler is called again for
    // it before the click returns.
    m_fx.other = [](QDialog &dialog) -> int {
        if (auto *manager = qobject_cast<QHMIUserManagerDlg *>(&dialog)) {
            manager->show();
            if (QTest::qWaitForWindowExposed(manager))
                QTest::mouseClick(manager->btnAdd, Qt::LeftButton);
            return int(QDialog::Accepted);
        }
        if (dialog.metaObject()->className() == QByteArray("CHMIUserSetDlg")) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            auto type = [&](const char *name, const QString &text) {
                auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name));
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            type("editName", QStringLiteral("nightop"));
            type("editPass", QStringLiteral("night-pw7"));
            type("editPassAgain", QStringLiteral("night-pw7"));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            return dialog.result();
        }
        return int(QDialog::Rejected);
    };
    ProjectFixture::action(*m_w, QStringLiteral("Run"))->trigger();
    // Here the recording script is still the template, so Run starts that; the real runtime is
    // started separately below on the same folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    QCOMPARE(m_fx.shown, (QStringList{"QHMIUserManagerDlg", "CHMIUserSetDlg"}));
    // A second object reads the project file from disk, so the user is proved to be saved and not
    // just held by the open project.
    CWorkSpaceObj saved;
    QVERIFY(saved.OpenDocument(m_project + QStringLiteral("RunMe.dcp")));
    QVERIFY(saved.FindUserByName(QStringLiteral("nightop")));

    // The runtime program on what Run laid out, in user folders without a
    // maintenance user: only the project's users can log on.
    const QString session = m_fx.dir.filePath(QStringLiteral("nightop-session"));
    QVERIFY(QDir().mkpath(session));
    const RuntimeSession::Ended run =
        RuntimeSession::run(QStringLiteral(VANTOR_EXE), session,
                            {app() + QStringLiteral("/tmp3"), QStringLiteral("logon"), QStringLiteral("nightop"),
                             QStringLiteral("night-pw7")});
    QVERIFY2(run.ended, "the session did not end");
    QVERIFY2(run.output.contains(QStringLiteral("exit=0")), qPrintable(run.output));
    QVERIFY2(run.log.contains(QStringLiteral("Event 1001 login: nightop")), qPrintable(run.output + run.log));
}

QTEST_MAIN(tst_RunRelease)
#include "tst_runrelease.moc"
