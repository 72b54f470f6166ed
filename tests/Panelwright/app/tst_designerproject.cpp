/*
 * Drives a real main window through the life of a project and checks what reaches the disk, the
 * tree, the recent list and the page windows. The tests share one ProjectFixture: a test sets the
 * file to choose, the answer to a question or a handler for other dialogs before it calls the
 * window, then reads the recorded messages and dialog names. init() resets these inputs and
 * records and removes the stored settings, so a test function or data row does not inherit them. A
 * window going out of scope stands for the end of a run, and a second window for the next start.
 * Project names differ between tests and rows, since the fixture itself lives as long as the whole
 * run.
 */
#include "projectfixture.h"
#include "tests/filebytes.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/app/filesystemwatcher.h"
#include "Panelwright/app/shapetypedefault.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvprojectsetdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvarccircshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

// The project life cycle of the designer's main window: new, open, save,
// autosave and close, the system tags, the saved state and page windows.
class tst_DesignerProject : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // Runs the script in a separate interpreter, so files are judged without the designer's own
    // readers. The arguments arrive as sys.argv[1] onwards. Error output is appended to normal
    // output, so a Python traceback shows up in the failing comparison, and trimming removes the
    // newline that print adds at the end.
    static QString python(const QString &script, const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    }

    // Lists the visible page windows in the order they were created, so last() is the newest one.
    // A closed window can stay in the area's list until its deferred delete has run; leaving out
    // hidden ones keeps it from being counted.
    static QList<MdiChild *> pageWindows(MainWindow &w)
    {
        QList<MdiChild *> children;
        for (QMdiSubWindow *window : w.MdiArea()->subWindowList()) {
            auto *child = qobject_cast<MdiChild *>(window);
            if (child && !child->isHidden())
                children << child;
        }
        return children;
    }

    // A project made with New Project in a window of its own.
    QString makeProject(const QString &name)
    {
        // The window is destroyed on return, so the caller gets a project that exists on disk but
        // is open nowhere. SaveProj() matters here: a new project's file has no system tags until
        // its first save, and callers rely on finding 21.
        MainWindow w;
        const QString dcp = m_fx.newProject(w, name);
        w.SaveProj();
        return dcp;
    }

private slots:
    // QtTest calls initTestCase() once and init() before every test function and every data row. A
    // slot ending in _data fills the rows for the slot of the same name.
    void initTestCase();
    void init();
    void newProjectMakesFolder();
    void systemTags_data();
    void systemTags();
    void recentList_data();
    void recentList();
    void refusedProjectFile_data();
    void refusedProjectFile();
    void failedSaveKeepsModified();
    void cancelledPagePromptKeepsProject_data();
    void cancelledPagePromptKeepsProject();
    void nextProjectStartsWithoutUsers();
    void closingAsksForModifiedProject_data();
    void closingAsksForModifiedProject();
    void watcherFollowsOpenedProject();
    void cancelledOpenChangesNothing();
    void autosave();
    void projectSettings();
    void savedStateAtExit();
    void damagedAppSet_data();
    void damagedAppSet();
    void appSetFuzz();
    void pageWindowsFromTree();
    void dropPageFiles();
    void saveQuitReopenFromRecentList();
    void newProjectOnceInRecentList();
};

void tst_DesignerProject::initTestCase()
{
    // A failed QVERIFY returns from the function, so setUp() never works with a folder that could
    // not be created.
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_DesignerProject::init()
{
    // Yes is the standing answer, so a test that wants No, Cancel or Discard has to set it itself.
    // Clearing the handler matters too, as one left from an earlier test would go on answering
    // dialogs.
    m_fx.messages.clear();
    m_fx.answer = QMessageBox::Yes;
    m_fx.chosenFile.clear();
    m_fx.shown.clear();
    m_fx.other = nullptr;
    // Several tests compare the first recent entry or expect default settings. Both stores outlive
    // a window, so they are removed before the test creates one.
    QFile::remove(DesignerSettings::RecentStorePath());
    QFile::remove(DesignerSettings::AppSetPath());
}

// New Project leaves the folder the runtime reads; the data file gets the
// system tags only with the next save.
void tst_DesignerProject::newProjectMakesFolder()
{
    // A window without a project has its save action disabled; the action has to come alive when
    // the project is made.
    MainWindow w;
    QVERIFY(!w.SaveProjectAction()->isEnabled());
    const QString dcp = m_fx.newProject(w, QStringLiteral("Plant"));
    QVERIFY(w.IsProjectOpen());
    QVERIFY(w.SaveProjectAction()->isEnabled());
    const QString folder = QFileInfo(dcp).absolutePath();
    // The script prints the folder listing and the raw bytes of main.dat. The b'...' form would
    // reveal a trailing newline or any extra byte after the project's file name.
    const QString check = python(QStringLiteral(R"(
import os, sys
d = sys.argv[1]
names = sorted(os.listdir(d))
print(names)
print(open(os.path.join(d, 'main.dat'), 'rb').read())
print(sorted(os.listdir(os.path.join(d, 'pagefiles'))), os.listdir(os.path.join(d, 'resfiles')), os.listdir(os.path.join(d, 'srcfiles')))
print(os.path.getsize(os.path.join(d, 'Plant.dcp')) > 0)
)"), {folder});
    QCOMPARE(check, QStringLiteral("['Plant.dcp', 'main.dat', 'pagefiles', 'resfiles', 'srcfiles']\n"
                                   "b'Plant.dcp'\n['Main.pvg'] [] []\nTrue"));
    QCOMPARE(FileBytes(folder + QStringLiteral("/main.dat")), QByteArray("Plant.dcp"));

    // The page file is loaded into a model of its own, so these checks concern what was written
    // and not what the window holds in memory.
    CGVDataModel model;
    QVERIFY(model.OpenDocument(folder + QStringLiteral("/pagefiles/Main.pvg")));
    QCOMPARE(int(model.GetPageCount()), 1);
    CGVPage *page = model.GetPage(0);
    QCOMPARE(page->GetName(), QStringLiteral("Page0"));
    QCOMPARE(int(page->count()), 1);
    auto *circle = dynamic_cast<CGVArcCircShape *>(page->GetObj(0));
    // dynamic_cast gives null for any other kind of shape, and the check stops the test before the
    // pointer is used.
    QVERIFY(circle);
    QCOMPARE(int(circle->GetObjIdentifier()), 4);
    QCOMPARE(circle->GetLogicRect(), GVPRect(50, 50, 200, 300));
    QCOMPARE(page->GetWdt(), 800);
    QCOMPARE(page->GetHgt(), 480);
    // The mask drops the top byte, so only the three colour bytes are compared. The same 0xFFF0C0
    // is looked for on screen in saveQuitReopenFromRecentList().
    QCOMPARE(quint32(page->GetBackgroundColor()) & 0xFFFFFF, 0xFFF0C0u);

    QVERIFY(ProjectFixture::treeItem(w, QStringLiteral("Main.pvg")));
    QCOMPARE(w.RecentFileActions().first()->data().toString(), dcp);
    QVERIFY(w.RecentFileActions().first()->isVisible());
    // The tags exist only in memory at this point, which is why the new project counts as modified
    // although its file has just been written. The save below brings the file from 0 to 21 tags.
    QVERIFY(ProjectFixture::tagNames(dcp).isEmpty());
    QVERIFY(w.Project()->IsModified());
    w.SaveProj();
    const QStringList names = ProjectFixture::tagNames(dcp);
    QCOMPARE(names.size(), 21);
    QCOMPARE(names.first(), QStringLiteral("xyear"));
    QCOMPARE(names.last(), QStringLiteral("xeventtext"));
    QVERIFY(!w.Project()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());
}

void tst_DesignerProject::systemTags_data()
{
    QTest::addColumn<QStringList>("before");   // name:id:kind
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("kept");         // a tag that must stay as it was
    QTest::newRow("empty project") << QStringList() << 21 << QString();
    // The user's tag takes the place of the system tag with that name: 1 kept and 20 added make
    // 21. Its id 7 and kind 0 must not be replaced by the system values.
    QTest::newRow("user xyear kept") << QStringList{"xyear:7:0"} << 21 << "xyear:7:0";
    // Names are compared with case, so all 21 system tags are added beside the user's one, which
    // makes 22.
    QTest::newRow("XYEAR is not xyear") << QStringList{"XYEAR:7:0"} << 22 << "XYEAR:7:0";
    // An id in use does not keep a system tag out. xyear is added with the same id 30011, so the
    // count is 1 + 21 = 22.
    QTest::newRow("an id used by another name") << QStringList{"mine:30011:0"} << 22 << "mine:30011:0";
    QTest::newRow("all there already") << QStringList{"xeventtext:5:1"} << 21 << "xeventtext:5:1";
}

void tst_DesignerProject::systemTags()
{
    QFETCH(QStringList, before);
    QFETCH(int, count);
    QFETCH(QString, kept);
    // The three tables run in parallel: the position of a name here selects its id and its value
    // kind below. Ids repeat (30031 belongs to xtruehour and xalarmtext, 30032 to xallstep and
    // xeventtext), so a tag has to be looked up by name. A new system tag needs an entry in each
    // table at the same position, and new counts in the tests.
    static const QStringList order = {
        "xyear", "xmonth", "xday", "xhour", "xtruehour", "xminute", "xsecond", "xappstep", "xallstep", "xtimer1step",
        "xtimer2step", "xrand", "xdate", "xtime", "xweekday", "xfulldate", "xdateymd", "xusername", "xappname",
        "xalarmtext", "xeventtext"};
    static const int ids[] = {30011, 30012, 30013, 30014, 30031, 30015, 30016, 30019, 30032, 30020, 30021,
                              30022, 30023, 30024, 30025, 30026, 30027, 30028, 30029, 30031, 30032};
    static const int valueKinds[] = {2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // No project is opened; the window has a project object to fill even so.
    MainWindow w;
    CWorkSpaceObj *project = w.Project();
    for (const QString &row : before) {
        const QStringList parts = row.split(QLatin1Char(':'));
        auto *tag = new CGVParamObj;
        tag->m_strName = parts[0];
        tag->m_nID = parts[1].toInt();
        tag->m_nKind = parts[2].toInt();
        project->AddParam(tag);
    }
    // The second round finds every name present and must add nothing, so the count stays the same.
    // The flag is cleared before each call because registering has to mark the project modified
    // even when no tag is added.
    for (int round = 0; round < 2; ++round) {
        project->m_bModified = false;
        w.registerSystemVariables();
        QVERIFY(project->IsModified());
        QCOMPARE(project->Params().size(), count);
    }
    // System tags are appended behind the user's tags, so skipping the first before.size() entries
    // leaves the added ones in their table order.
    QStringList added;
    for (CGVParamObj *tag : project->Params().mid(before.size()))
        added << tag->m_strName;
    QStringList expected = order;
    // section() takes the part before the first colon, so "xyear:7:0" removes "xyear" from the
    // expected names. For "XYEAR" and "mine" nothing matches and all 21 stay expected.
    if (!kept.isEmpty())
        expected.removeAll(kept.section(QLatin1Char(':'), 0, 0));
    QCOMPARE(added, expected);
    for (CGVParamObj *tag : project->Params().mid(before.size())) {
        const int row = order.indexOf(tag->m_strName);
        QCOMPARE(tag->m_nID, ids[row]);
        QCOMPARE(tag->m_Value.nKind, valueKinds[row]);
        // The four names ending in "step" are xappstep, xallstep, xtimer1step and xtimer2step.
        // They get kind 1 and the cycle flag, the other system tags kind 2 without it.
        const bool global = tag->m_strName.endsWith(QLatin1String("step"));
        QCOMPARE(tag->m_nKind, global ? 1 : 2);
        QCOMPARE(tag->m_bCycle, global);
    }
    // Rows with a kept tag put exactly one tag in beforehand, so it is the first of the list and
    // can be checked there field by field.
    if (!kept.isEmpty()) {
        const QStringList parts = kept.split(QLatin1Char(':'));
        CGVParamObj *tag = project->Params().first();
        QCOMPARE(tag->m_strName, parts[0]);
        QCOMPARE(tag->m_nID, parts[1].toInt());
        QCOMPARE(tag->m_nKind, parts[2].toInt());
    }
}

void tst_DesignerProject::recentList_data()
{
    QTest::addColumn<QStringList>("added");     // project names in order; "-x" deletes x's file first
    QTest::addColumn<QStringList>("expected");  // newest first
    QTest::newRow("newest first") << QStringList{"A", "B"} << QStringList{"B", "A"};
    // The list has five places, so adding F as the sixth drops A, the oldest.
    QTest::newRow("a sixth pushes the oldest out") << QStringList{"A", "B", "C", "D", "E", "F"}
                                                   << QStringList{"F", "E", "D", "C", "B"};
    QTest::newRow("again moves to the front") << QStringList{"A", "B", "C", "A"} << QStringList{"A", "C", "B"};
    // "-A" removes the file and then adds its path again. The entry must go instead of moving to
    // the front, which leaves only B.
    QTest::newRow("a deleted file drops out") << QStringList{"A", "B", "-A"} << QStringList{"B"};
    // "=x" spells x's path with "//" and "/./": still one project.
    QTest::newRow("one project, two spellings") << QStringList{"A", "B", "=A"} << QStringList{"A", "B"};
    QTest::newRow("unclean first, clean again") << QStringList{"=A", "B", "A"} << QStringList{"A", "B"};
}

void tst_DesignerProject::recentList()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    // A single arg() call replaces both %1 markers, so "A" becomes Work/A/A.dcp inside the
    // temporary folder.
    const auto path = [&dir](const QString &name) {
        return dir.filePath(QStringLiteral("Work/%1/%1.dcp").arg(name));
    };
    MainWindow w;
    for (QString name : added) {
        const bool drop = name.startsWith(QLatin1Char('-'));
        const bool unclean = name.startsWith(QLatin1Char('='));
        name.remove(QLatin1Char('-'));
        name.remove(QLatin1Char('='));
        // The files have to exist, because an entry whose file is gone is dropped from the list.
        // Their content does not matter, so opening them for writing is enough.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        if (drop)
            QFile::remove(path(name));
        else
            QFile(path(name)).open(QIODevice::WriteOnly);
        // For "=A" the path has the form <folder>//Work/./A//A.dcp. It must be listed in its clean
        // spelling and match an entry made from the plain path.
        w.addRecentFile(unclean ? dir.path() + QStringLiteral("//Work/./%1//%1.dcp").arg(name) : path(name));
    }
    const QList<QAction *> actions = w.RecentFileActions();
    // There are always five actions; places without an entry are hidden, not removed.
    QCOMPARE(actions.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(actions[i]->isVisible(), i < expected.size());
        if (i >= expected.size())
            continue;
        QCOMPARE(actions[i]->data().toString(), path(expected[i]));
        // With A and B added, the first text is "&1 B.dcp-" followed by B's folder, and the
        // ampersand makes the digit a keyboard mnemonic. The last two values go in through one
        // arg() call, so a percent sign within a path is not taken for another marker.
        QCOMPARE(actions[i]->text(), QStringLiteral("&%1 %2.dcp-%3").arg(i + 1).arg(expected[i],
                                                                          QFileInfo(path(expected[i])).absolutePath()));
    }
    // The list is kept across runs.
    MainWindow again;
    // The first window still exists here, so the list must be available to a new window as soon as
    // it changes and not only once the old window is destroyed.
    QCOMPARE(again.RecentFileActions().first()->data().toString(), path(expected.first()));
}

// A project file that cannot be read is refused with its reason, left as
// it is and opens nothing, so no save or autosave can overwrite it.
void tst_DesignerProject::refusedProjectFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder named .dcp") << "folder";
    QTest::newRow("truncated file") << "truncated";
    QTest::newRow("missing file") << "missing";
}

void tst_DesignerProject::refusedProjectFile()
{
    QFETCH(QString, kind);
    // The row's kind is part of the name, so each row makes its own project.
    const QString good = makeProject(QStringLiteral("Good") + kind);
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("Bad.dcp"));
    if (kind == QLatin1String("folder")) {
        QDir().mkdir(bad);
    } else if (kind == QLatin1String("truncated")) {
        // Only the first 40 bytes of a readable project are written. The file object ends with
        // this block, so the bytes are on disk before the test reads them back. For "missing"
        // neither branch runs and nothing is created.
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(FileBytes(good).left(40));
    }
    const QByteArray before = FileBytes(bad);
    MainWindow w;
    w.addRecentFile(bad);
    // A good project is opened first, so the refusal happens with one already open. Afterwards no
    // project may be open, neither the refused one nor the previous one.
    m_fx.chosenFile = good;
    w.OpenProj();
    QVERIFY(w.IsProjectOpen());
    m_fx.chosenFile = bad;
    w.OpenProj();
    QVERIFY(!w.IsProjectOpen());
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(bad), qPrintable(m_fx.messages.first()));
    // Both saves run while no project is open, just after the refused path was chosen. The checks
    // below would show a changed file, a folder turned into a file or a path that came into being.
    w.slotFileAutoSave();
    w.SaveProj();
    QCOMPARE(FileBytes(bad), before);
    QCOMPARE(QFileInfo(bad).isDir(), kind == QLatin1String("folder"));
    QCOMPARE(QFileInfo::exists(bad), kind != QLatin1String("missing"));
    // An autosave copy or a data file written beside the refused path would raise this count above
    // 1, or above 0 in the missing row.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             kind == QLatin1String("missing") ? 0 : 1);
    // The good project was saved on the way and is untouched since.
    QCOMPARE(ProjectFixture::tagNames(good).size(), 21);
    QStringList recent;
    for (QAction *a : w.RecentFileActions()) {
        if (a->isVisible())
            recent << a->data().toString();
    }
    // Refusal alone does not remove an entry. The truncated project is still a plain file and
    // stays listed; the folder and the missing path do not.
    QCOMPARE(recent.contains(bad), kind == QLatin1String("truncated"));
}

// A save that fails says where and keeps the project marked modified.
void tst_DesignerProject::failedSaveKeepsModified()
{
    const QString dcp = makeProject(QStringLiteral("Locked"));
    const QString folder = QFileInfo(dcp).absolutePath();
    MainWindow w;
    m_fx.chosenFile = dcp;
    w.OpenProj();
    // Opening is no edit; a setting changed afterwards is one.
    QVERIFY(!w.Project()->IsModified());
    // The field is written directly, with no call that tells the project about it, and
    // IsModified() has to notice all the same.
    w.Project()->m_nBlinkInterval += 100;
    QVERIFY(w.Project()->IsModified());
    const QByteArray before = FileBytes(dcp);
    // Something in the way of both files: the saves cannot replace them.
    QVERIFY(QFile::remove(folder + QStringLiteral("/main.dat")));
    // Both names are taken by folders that are not empty, so neither a file renamed over them nor
    // a plain folder removal can clear the way.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/main.dat/x")));
    // The saved bytes move to ".keep", where the test can later confirm that no failed save or
    // autosave touched them.
    QVERIFY(QFile::rename(dcp, dcp + QStringLiteral(".keep")));
    QVERIFY(QDir().mkpath(dcp + QStringLiteral("/x")));
    m_fx.messages.clear();
    w.SaveProj();
    QVERIFY(w.Project()->IsModified());
    // Two messages, project file first and main.dat second: a failure of the first write does not
    // keep the second from being tried and reported.
    QCOMPARE(m_fx.messages.size(), 2);
    QVERIFY2(m_fx.messages[0].contains(dcp), qPrintable(m_fx.messages[0]));
    QVERIFY2(m_fx.messages[1].contains(folder + QStringLiteral("/main.dat")), qPrintable(m_fx.messages[1]));
    // Autosave writes only its copy beside the data file, which it can.
    m_fx.messages.clear();
    w.slotFileAutoSave();
    QVERIFY(w.Project()->IsModified());
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
    QVERIFY(QFileInfo(dcp + QStringLiteral(".autosave")).isFile());
    QCOMPARE(FileBytes(dcp + QStringLiteral(".keep")), before);
    // Nor does the project close or give way to another one.
    const QString other = makeProject(QStringLiteral("LockedOther"));
    // The answer is still Yes, so open, new and close each meet the save that cannot succeed. None
    // of them may go on, as the unsaved change would be lost with the project.
    m_fx.chosenFile = other;
    w.OpenProj();
    m_fx.newProject(w, QStringLiteral("LockedNew"));
    w.CloseProj();
    QCOMPARE(w.ProjectName(), QStringLiteral("Locked"));
    // The project in memory must be whole too and not emptied halfway through a switch.
    QVERIFY(w.Project()->Params().size() == 21);
    // Once the way is free the next save goes through.
    QDir(dcp).removeRecursively();
    QDir(folder + QStringLiteral("/main.dat")).removeRecursively();
    m_fx.messages.clear();
    // This save succeeds only because both obstructing folders are gone; it recreates the files
    // from memory, as the old project file now bears another name.
    w.SaveProj();
    QVERIFY(!w.Project()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(FileBytes(folder + QStringLiteral("/main.dat")), QByteArray("Locked.dcp"));
}

// A page whose save prompt is cancelled stops the switch: the old project
// stays open with its page window.
void tst_DesignerProject::cancelledPagePromptKeepsProject_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "open";
    QTest::newRow("new") << "new";
    QTest::newRow("close") << "close";
}

void tst_DesignerProject::cancelledPagePromptKeepsProject()
{
    QFETCH(QString, command);
    const QString first = makeProject(QStringLiteral("First") + command);
    const QString other = makeProject(QStringLiteral("Other") + command);
    MainWindow w;
    m_fx.chosenFile = first;
    w.OpenProj();
    QVERIFY(w.OpenPageFile(w.GetPvgPath() + QStringLiteral("Main.pvg")));
    // The page opened last is at the end of the list. The pointer is kept so that the test can
    // tell the same window from one that was closed and opened again.
    MdiChild *page = pageWindows(w).last();
    // Marking the model as changed is enough to bring up the page's save prompt; the page itself
    // is not edited.
    page->GetView()->GetModel()->SetChanged(1);
    m_fx.answer = QMessageBox::Cancel;
    // These bytes show later that the project was not saved before the page prompt was cancelled.
    const QByteArray before = FileBytes(first);
    if (command == QLatin1String("open")) {
        m_fx.chosenFile = other;
        w.OpenProj();
    } else if (command == QLatin1String("new")) {
        m_fx.newProject(w, QStringLiteral("Third"));
    } else {
        w.CloseProj();
    }
    QCOMPARE(w.ProjectName(), QStringLiteral("First") + command);
    // Comparing pointers shows that the window survived, and that the refused command opened no
    // other page.
    QCOMPARE(pageWindows(w), QList<MdiChild *>{page});
    QCOMPARE(FileBytes(first), before);
    QVERIFY(w.Project()->Params().size() == 21);
    // The page still counts as changed when the window goes out of scope, so a prompt from here on
    // is answered with Discard and no longer with Cancel.
    m_fx.answer = QMessageBox::Discard;
}

void tst_DesignerProject::nextProjectStartsWithoutUsers()
{
    const QString first = makeProject(QStringLiteral("Users"));
    MainWindow w;
    m_fx.chosenFile = first;
    w.OpenProj();
    auto *user = new CUserObj;
    user->m_strName = QStringLiteral("operator");
    // The user object is handed to the project and not deleted here.
    w.Project()->AddUser(user);
    // The standing answer Yes lets the close save the added user, while the project in memory must
    // be emptied. The separate object further down reads the file to show that the emptying did
    // not reach it.
    w.CloseProj();
    QVERIFY(w.Project()->Users().isEmpty());
    m_fx.newProject(w, QStringLiteral("NoUsers"));
    QVERIFY(w.Project()->Users().isEmpty());
    // The closed project kept its user in its file.
    CWorkSpaceObj saved;
    QVERIFY(saved.OpenDocument(first));
    QCOMPARE(saved.Users().size(), 1);
}

void tst_DesignerProject::closingAsksForModifiedProject_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("tags");
    // The expected tag counts tell a save from none: a new project's file holds 0 system tags, and
    // a save makes it 21. With No and Cancel it must stay at 0.
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << 21;
    QTest::newRow("no leaves the file") << int(QMessageBox::No) << true << 0;
    QTest::newRow("cancel stays") << int(QMessageBox::Cancel) << false << 0;
}

void tst_DesignerProject::closingAsksForModifiedProject()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, tags);
    MainWindow w;
    w.show();
    const QString dcp = m_fx.newProject(w, QStringLiteral("Ask%1").arg(answer));
    m_fx.answer = answer;
    // Messages from creating the project are dropped, so the single one counted below belongs to
    // close().
    m_fx.messages.clear();
    QCOMPARE(w.close(), closed);
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("Ask%1").arg(answer)));
    QCOMPARE(ProjectFixture::tagNames(dcp).size(), tags);
    // A saved project closes without a question.
    w.SaveProj();
    m_fx.messages.clear();
    // Closing does not destroy this window, as it lives on the stack. It can be shown again and
    // closed a second time, now with nothing left to save.
    w.show();
    QVERIFY(w.close());
    QVERIFY(m_fx.messages.isEmpty());
}

// The watcher follows the project being opened; the designer's own saves
// are no outside change, a change by another program is shown once.
void tst_DesignerProject::watcherFollowsOpenedProject()
{
    const QString a = makeProject(QStringLiteral("WatchA"));
    const QString b = makeProject(QStringLiteral("WatchB"));
    MainWindow w;
    m_fx.chosenFile = a;
    w.OpenProj();
    QCOMPARE(w.Watcher()->watchedPaths(), QStringList{QFileInfo(a).absolutePath()});
    m_fx.chosenFile = b;
    w.OpenProj();
    // The whole list is compared, so the folder of the first project must be gone from it and not
    // merely joined by the second.
    QCOMPARE(w.Watcher()->watchedPaths(), QStringList{QFileInfo(b).absolutePath()});
    QSignalSpy batches(w.Watcher(), &FileSystemWatcher::pathsChanged);
    m_fx.messages.clear();
    w.SaveProj();
    w.slotFileAutoSave();
    // wait() returns false when no signal arrives within 900 ms. A save followed by an autosave
    // must stay silent for that long, as a late report of the designer's own writing would count
    // as an outside change.
    QVERIFY(!batches.wait(900));
    QVERIFY(m_fx.messages.isEmpty());
    // Creating an unrelated file in the project folder is enough; the project file itself is not
    // touched.
    QFile outside(QFileInfo(b).absolutePath() + QStringLiteral("/note.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    QVERIFY(batches.wait(3000));
    QCOMPARE(m_fx.messages, QStringList{QStringLiteral(
        "The project file has been modified externally, it is recommended to close the project and reopen it!")});
    w.CloseProj();
    QVERIFY(w.Watcher()->watchedPaths().isEmpty());
}

// A cancelled file dialog, from the menu or from a double click on the
// window itself, neither saves nor closes anything.
void tst_DesignerProject::cancelledOpenChangesNothing()
{
    const QString dcp = makeProject(QStringLiteral("Cancel"));
    MainWindow w;
    m_fx.chosenFile = dcp;
    w.OpenProj();
    w.SaveProj();
    // The project is saved and its file then deleted, so any save made by the cancelled commands
    // would show as the file coming back.
    QFile::remove(dcp);
    // With no chosen file the fixture's file dialog counts as cancelled.
    m_fx.chosenFile.clear();
    m_fx.shown.clear();
    ProjectFixture::action(w, QStringLiteral("Open project..."))->trigger();
    QTest::mouseDClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One entry for each way of asking. Without this check the test would also pass if neither of
    // them opened a dialog.
    QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("QFileDialog")}));
    QCOMPARE(w.ProjectName(), QStringLiteral("Cancel"));
    QVERIFY(!QFileInfo::exists(dcp));
}

void tst_DesignerProject::autosave()
{
    MainWindow w;
    QTimer *timer = w.AutoSaveTimer();
    QVERIFY(timer->isActive());
    // The interval is in milliseconds: 180000 is three minutes.
    QCOMPARE(timer->interval(), 180000);
    // Without a project the timer fires and nothing happens.
    w.slotFileAutoSave();
    QVERIFY(!w.IsProjectOpen());
    const QString dcp = m_fx.newProject(w, QStringLiteral("Auto"));
    QVERIFY(ProjectFixture::tagNames(dcp).isEmpty());
    // The project's unsaved data goes into a copy beside its file, which
    // keeps what was saved; the project stays modified.
    const QByteArray saved = FileBytes(dcp);
    // The signal is raised by name instead of waiting three minutes. With a direct connection the
    // call returns only after the signal has been emitted, so the files can be checked at once.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(FileBytes(dcp), saved);
    // The copy holds the 21 tags that so far exist only in memory, while the project file beside
    // it must be byte for byte as before.
    QCOMPARE(ProjectFixture::tagNames(dcp + QStringLiteral(".autosave")).size(), 21);
    QVERIFY(w.Project()->IsModified());
    // Saved, the copy goes; autosave of a clean project makes none.
    w.SaveProj();
    QCOMPARE(ProjectFixture::tagNames(dcp).size(), 21);
    QVERIFY(!QFileInfo::exists(dcp + QStringLiteral(".autosave")));
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QVERIFY(!QFileInfo::exists(dcp + QStringLiteral(".autosave")));
    QVERIFY(timer->isActive());
    // The timer must still run on its full interval; the margin of 10000 ms allows for the time
    // the test has taken so far.
    QVERIFY(timer->remainingTime() > 170000);
    // Save all leaves a running timer alone and starts a stopped one.
    timer->start(50000);
    w.SaveTotal();
    // Coarse timers may run a little over; a restart would show 180000.
    QVERIFY2(timer->remainingTime() <= 60000, qPrintable(QString::number(timer->remainingTime())));
    // The interval is still 50000 from above. After the save it must read 180000, so a stopped
    // timer is started with the autosave interval and not with the one it last had.
    timer->stop();
    w.SaveTotal();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 180000);
}

void tst_DesignerProject::projectSettings()
{
    MainWindow w;
    m_fx.newProject(w, QStringLiteral("Settings"));
    w.SaveProj();
    // The fixture hands other dialogs to this function and uses the returned number as the
    // dialog's result. Any dialog that is not the settings dialog is rejected.
    m_fx.other = [](QDialog &dialog) {
        auto *dlg = qobject_cast<CGVProjectSetDlg *>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        // Save takes the fields into the members after OK.
        dlg->findChild<QSpinBox *>(QStringLiteral("boxWidth"))->setValue(1024);
        dlg->findChild<QLineEdit *>(QStringLiteral("startPage"))->setText(QStringLiteral("Other.pvg"));
        // A blink value of 500 shows that the dialog was filled from the project. With any other
        // value it is rejected, and the page width check below fails.
        return dlg->findChild<QSpinBox *>(QStringLiteral("spinBlink"))->value() == 500 ? int(QDialog::Accepted)
                                                                                       : int(QDialog::Rejected);
    };
    QTreeWidgetItem *item = ProjectFixture::treeItem(w, QStringLiteral("Project Settings"));
    QVERIFY(item);
    // Emitting the tree's signal takes the path of a real double click and needs no mouse
    // position.
    emit w.ProjectTree()->itemDoubleClicked(item, 0);
    QCOMPARE(w.Project()->m_nPageWidth, 1024);
    QCOMPARE(w.Project()->m_strStartPages, QStringLiteral("Other.pvg"));
    QVERIFY(w.Project()->IsModified());
    // Cancel changes nothing.
    w.SaveProj();
    // The field is changed to 5000 before the dialog is rejected, so the width stays 1024 only if
    // a rejected dialog's fields are ignored.
    m_fx.other = [](QDialog &dialog) {
        if (auto *dlg = qobject_cast<CGVProjectSetDlg *>(&dialog))
            dlg->findChild<QSpinBox *>(QStringLiteral("boxWidth"))->setValue(5000);
        return int(QDialog::Rejected);
    };
    w.ProjectSettings();
    QCOMPARE(w.Project()->m_nPageWidth, 1024);
    QVERIFY(!w.Project()->IsModified());
}

// "appset.dat" and "setting.ini" as other programs read them.
void tst_DesignerProject::savedStateAtExit()
{
    const QString dcp = makeProject(QStringLiteral("State"));
    {
        // The values are written when this window is destroyed at the end of the block; close() is
        // never called.
        MainWindow w;
        w.m_bFindScript = false;
        w.m_bFindInput = false;
        w.m_nNewTagType = 4;
        w.m_nReserved = 7;
        w.m_nVarTypeRow = 2;
    }
    const QString decoded = python(QStringLiteral(R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
print(len(data), struct.unpack('>i9?3i', data))
)"), {DesignerSettings::AppSetPath()});
    // The format is big-endian without padding: 4 bytes of style count, 9 flags of one byte and 3
    // numbers of 4 bytes make 25. The two False values come from the find flags cleared above, and
    // 4, 7 and 2 are the numbers set there. Without shape defaults nothing follows, not even a
    // zero count.
    QCOMPARE(decoded, QStringLiteral("25 (0, True, False, True, True, True, True, True, True, False, 4, 7, 2)"));
    const QString ini = python(QStringLiteral(R"(
import configparser, sys
c = configparser.ConfigParser()
c.read(sys.argv[1], encoding='utf-8')
print(c['General']['recentFileList'])
)"), {DesignerSettings::RecentStorePath()});
    QCOMPARE(ini, dcp);
    const QString window = python(QStringLiteral(R"(
import configparser, sys
c = configparser.ConfigParser()
c.read(sys.argv[1], encoding='utf-8')
print(sorted(c['General'].keys()))
)"), {DesignerSettings::WindowStorePath()});
    QCOMPARE(window, QStringLiteral("['pos', 'size']"));
    // Read back at the next start, styles included.
    {
        // This window reads what the first one left and, when destroyed, writes its own state with
        // one style added. The third window may be created only after that.
        MainWindow w;
        QCOMPARE(w.m_nNewTagType, 4);
        QVERIFY(!w.m_bFindScript);
        auto *style = new CGVPShapeDefaultStyle;
        style->m_strStyleName = QStringLiteral("Pipe");
        style->m_nLineWidth = 3;
        w.ShapeDefaultStyles().append(style);
    }
    MainWindow w;
    QCOMPARE(w.ShapeDefaultStyles().size(), 1);
    QCOMPARE(w.ShapeDefaultStyles().first()->m_strStyleName, QStringLiteral("Pipe"));
    QCOMPARE(w.ShapeDefaultStyles().first()->m_nLineWidth, 3);
    QCOMPARE(w.m_nVarTypeRow, 2);
}

// A damaged "appset.dat" keeps the defaults.
void tst_DesignerProject::damagedAppSet_data()
{
    QTest::addColumn<QByteArray>("content");
    // A valid record whose values differ from the defaults: all flags false, 4 for the tag type, 1
    // for the row. If a reader took over part of a damaged record, the checks in damagedAppSet()
    // would see it.
    QByteArray good;
    {
        QDataStream s(&good, QIODevice::WriteOnly);
        CGVPShapeDefaultStyle style;
        s << qint32(1);
        style.Serialize(s, 1);
        for (int i = 0; i < 9; ++i)
            s << false;
        s << qint32(4) << qint32(0) << qint32(1);
    }
    QByteArray withDefaults = good;
    {
        QDataStream s(&withDefaults, QIODevice::Append);
        ShapeTypeDefault entry;
        entry.m_nType = 3;
        entry.m_strFaceName = QStringLiteral("Arial");
        s << qint32(1) << entry;
    }
    QTest::newRow("cut in the style") << good.left(30);
    // The three numbers take 12 bytes, so cutting 14 also removes two flags and leaves seven of
    // the nine.
    QTest::newRow("cut in the flags") << good.left(good.size() - 14);
    QTest::newRow("cut in the numbers") << good.left(good.size() - 2);
    // The first four bytes are the big-endian style count. Here it becomes 2147483647 and in the
    // next row -1, while the rest of the record stays valid.
    QTest::newRow("huge style count") << QByteArray::fromHex("7fffffff") + good.mid(4);
    QTest::newRow("negative style count") << QByteArray::fromHex("ffffffff") + good.mid(4);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the shape defaults") << withDefaults.left(withDefaults.size() - 3);
    // The first part is complete and only the count that follows it is bad; mid() skips the good
    // count and keeps the entry behind it. The expected result is still all defaults, so the
    // record counts as a whole or not at all.
    QTest::newRow("huge shape-default count")
        << good + QByteArray::fromHex("7fffffff") + withDefaults.mid(good.size() + 4);
    QTest::newRow("negative shape-default count")
        << good + QByteArray::fromHex("ffffffff") + withDefaults.mid(good.size() + 4);
}

void tst_DesignerProject::damagedAppSet()
{
    QFETCH(QByteArray, content);
    {
        // The block closes the file before the window is created, because the window reads it
        // while it starts.
        QFile f(DesignerSettings::AppSetPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    MainWindow w;
    QVERIFY(w.ShapeDefaultStyles().isEmpty());
    QVERIFY(w.ShapeDefaults().isEmpty());
    // The record holds false for both flags, so true here means that the defaults were kept.
    QVERIFY(w.m_bFindId && w.m_bFindInput);
    QCOMPARE(w.m_nNewTagType, 2);
    QCOMPARE(w.m_nVarTypeRow, 0);
}

// Cut and flipped records never crash the reader; run under ASan by hand.
void tst_DesignerProject::appSetFuzz()
{
    QByteArray good;
    {
        QDataStream s(&good, QIODevice::WriteOnly);
        s << qint32(2);
        for (int i = 0; i < 2; ++i) {
            CGVPShapeDefaultStyle style;
            style.m_strStyleName = QStringLiteral("Style %1").arg(i);
            style.Serialize(s, 1);
        }
        for (int i = 0; i < 9; ++i)
            s << true;
        s << qint32(2) << qint32(0) << qint32(0);
        // Two per-type shape defaults after the record.
        s << qint32(2);
        for (int type : {3, 4}) {
            ShapeTypeDefault entry;
            entry.m_nType = type;
            entry.m_strFaceName = QStringLiteral("Face %1").arg(type);
            s << entry;
        }
    }
    MainWindow w;
    // An unset, zero or non-numeric variable gives 0 and leads to 300 rounds; a larger number
    // allows a longer run without rebuilding.
    const int rounds = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") > 0 ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") : 300;
    // The fixed seed makes every run use the same inputs, so a failing round can be repeated.
    // Unsigned arithmetic wraps at 32 bits by definition; the first value drawn is 3554416254.
    quint32 seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < rounds; ++round) {
        // The modulus is the size plus one, so the cut can yield anything from an empty record to
        // the complete one.
        QByteArray data = good.left(int(next() % quint32(good.size() + 1)));
        // Zero to three bytes are overwritten. An empty record is skipped, as its size would be a
        // modulus of zero. The new byte comes from the higher bits, because the low bits of such a
        // generator repeat after a short period.
        for (int flips = int(next() % 4); flips > 0 && !data.isEmpty(); --flips)
            data[int(next() % quint32(data.size()))] = char(next() >> 16);
        QDataStream s(data);
        w.ReadAppSet(s);
        // The same window reads every round, so this also covers leftovers: for a record cut to 0
        // bytes the style list must be empty, even if the round before read two.
        QVERIFY(w.ShapeDefaultStyles().size() <= data.size());
        // The valid record holds two shape defaults, and a count changed by a flip must not
        // produce more.
        QVERIFY(w.ShapeDefaults().size() <= 2);
    }
}

// The project tree opens pages and project dialogs; a page opens once.
void tst_DesignerProject::pageWindowsFromTree()
{
    MainWindow w;
    QTreeWidgetItem *main = ProjectFixture::treeItem(w, QStringLiteral("Variable Manager"));
    emit w.ProjectTree()->itemDoubleClicked(main, 0);
    QVERIFY(m_fx.shown.isEmpty());   // no project, nothing happens
    m_fx.newProject(w, QStringLiteral("Pages"));
    m_fx.shown.clear();
    // Page windows opened by New Project are closed first, so the counts below begin at zero.
    QVERIFY(w.CloseAllPageWindows());
    QTreeWidgetItem *page = ProjectFixture::treeItem(w, QStringLiteral("Main.pvg"));
    QVERIFY(page);
    emit w.ProjectTree()->itemDoubleClicked(page, 0);
    // The second double click must find the window that is already open and not add another.
    emit w.ProjectTree()->itemDoubleClicked(page, 0);
    QCOMPARE(pageWindows(w).size(), 1);
    MdiChild *child = pageWindows(w).first();
    QCOMPARE(child->PageTitle(), QStringLiteral("Main.pvg"));
    QVERIFY(child->isMaximized());
    QCOMPARE(w.FindMdiChild(child->GetView()), child);
    QCOMPARE(w.FindMdiChildByScene(child->GetScene()), child);
    QCOMPARE(w.FindMdiChild(nullptr), nullptr);
    // Windows closed above are only marked for deletion. This runs the pending deletes, since
    // SubWindowCount() has to come out as 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.SubWindowCount(), 1);

    // Matched with case.
    page->setText(0, QStringLiteral("variable manager"));
    emit w.ProjectTree()->itemDoubleClicked(page, 0);
    QVERIFY(m_fx.shown.isEmpty());
    emit w.ProjectTree()->itemDoubleClicked(main, 0);
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVVarManagerDlg")});

    // Only the last ".pvg" goes; a file named ".pvg" never opens.
    const QString dotted = w.GetPvgPath() + QStringLiteral("a.b.pvg");
    const QString bare = w.GetPvgPath() + QStringLiteral(".pvg");
    QVERIFY(QFile::copy(w.GetPvgPath() + QStringLiteral("Main.pvg"), dotted));
    QVERIFY(QFile::copy(w.GetPvgPath() + QStringLiteral("Main.pvg"), bare));
    QVERIFY(w.OpenPageFile(dotted));
    QCOMPARE(pageWindows(w).last()->PageTitle(), QStringLiteral("a.b.pvg"));
    QVERIFY(!w.OpenPageFile(bare));
    QVERIFY(!w.OpenPageFile(w.GetPvgPath() + QStringLiteral("missing.pvg")));
    // Main.pvg and a.b.pvg are open; the two refused files must not leave an empty window behind.
    QCOMPARE(pageWindows(w).size(), 2);

    // Closing by name saves first.
    child->GetView()->GetModel()->SetChanged(1);
    const QDateTime before = QFileInfo(w.GetPvgPath() + QStringLiteral("Main.pvg")).lastModified();
    // The pause lets the clock move on, so a file rewritten by the close gets a later time than
    // the one just read.
    QTest::qWait(20);
    w.ClosePageWindow(QStringLiteral("Main.pvg"));
    QCOMPARE(pageWindows(w).size(), 1);
    QVERIFY(QFileInfo(w.GetPvgPath() + QStringLiteral("Main.pvg")).lastModified() > before);

    // A new page file from the tree's command.
    w.CreatePageFile(QStringLiteral("Second.pvg"));
    QVERIFY(QFileInfo::exists(w.GetPvgPath() + QStringLiteral("Second.pvg")));
    QTreeWidgetItem *second = ProjectFixture::treeItem(w, QStringLiteral("Second.pvg"));
    QVERIFY(second);
    // The item carries the file name as data as well as in its visible text.
    QCOMPARE(second->data(0, Qt::UserRole).toString(), QStringLiteral("Second.pvg"));
}

// Dropped page files open, 33 at most; an upper-case ending is let in but
// not opened.
void tst_DesignerProject::dropPageFiles()
{
    MainWindow w;
    m_fx.newProject(w, QStringLiteral("Drop"));
    QVERIFY(w.CloseAllPageWindows());
    QList<QUrl> urls;
    // Forty files are seven more than the limit, so p0 to p32 open and p33 is the first one left
    // out.
    for (int i = 0; i < 40; ++i) {
        const QString path = w.GetPvgPath() + QStringLiteral("p%1.pvg").arg(i);
        QVERIFY(QFile::copy(w.GetPvgPath() + QStringLiteral("Main.pvg"), path));
        urls << QUrl::fromLocalFile(path);
    }
    const QString upper = w.GetPvgPath() + QStringLiteral("UP.PVG");
    QVERIFY(QFile::copy(w.GetPvgPath() + QStringLiteral("Main.pvg"), upper));

    // The event keeps only a pointer to the mime data, so the data has to live until the event has
    // been handled.
    QMimeData upperOnly;
    upperOnly.setUrls({QUrl::fromLocalFile(upper)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &upperOnly, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared before sending, so an accepted event afterwards can only be the window's
    // doing.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropUpper(QPointF(10, 10), Qt::CopyAction, &upperOnly, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &dropUpper);
    QCOMPARE(pageWindows(w).size(), 0);

    QMimeData text;
    text.setText(QStringLiteral("no files"));
    QDragEnterEvent none(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    none.setAccepted(false);
    QCoreApplication::sendEvent(&w, &none);
    QVERIFY(!none.isAccepted());

    QMimeData pages;
    pages.setUrls(urls);
    QDragEnterEvent enterPages(QPoint(10, 10), Qt::CopyAction, &pages, Qt::LeftButton, Qt::NoModifier);
    enterPages.setAccepted(false);
    QCoreApplication::sendEvent(&w, &enterPages);
    QVERIFY(enterPages.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &pages, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &drop);
    QCOMPARE(pageWindows(w).size(), 33);
    QStringList titles;
    for (MdiChild *child : pageWindows(w))
        titles << child->PageTitle();
    // Checking both sides of the limit shows that the files are taken in the order of the drop:
    // the 33rd is open, the 34th is not.
    QVERIFY(titles.contains(QStringLiteral("p32.pvg")));
    QVERIFY(!titles.contains(QStringLiteral("p33.pvg")));
}

// The user's round: New Project, Save, quit, start again and open it from
// the recent list; the page window shows the circle.
void tst_DesignerProject::saveQuitReopenFromRecentList()
{
    QString dcp;
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dcp = m_fx.newProject(w, QStringLiteral("Round"));
        ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        m_fx.messages.clear();
        // Everything was saved through the menu action, so closing must not ask anything.
        QVERIFY(w.close());
        QVERIFY(m_fx.messages.isEmpty());
    }
    QCOMPARE(ProjectFixture::tagNames(dcp).size(), 21);
    // The first window has been destroyed by now. This one knows the project only from what was
    // stored.
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAction *recent = w.RecentFileActions().first();
    QVERIFY(recent->isVisible());
    QCOMPARE(recent->text(), QStringLiteral("&1 Round.dcp-") + QFileInfo(dcp).absolutePath());
    recent->trigger();
    QCOMPARE(w.ProjectName(), QStringLiteral("Round"));
    QCOMPARE(w.ProjectTree()->RootItem()->text(0), QStringLiteral("Panelwright--Round"));
    emit w.ProjectTree()->itemDoubleClicked(ProjectFixture::treeItem(w, QStringLiteral("Main.pvg")), 0);
    MdiChild *child = w.activeMdiChild();
    QVERIFY(child);
    QCOMPARE(child->PageTitle(), QStringLiteral("Main.pvg"));
    TView *view = child->GetView();
    // Waiting runs the event loop, so the new page window can be laid out and painted before its
    // picture is taken.
    QTest::qWait(50);
    const QImage shot = view->viewport()->grab().toImage();
    const auto at = [&](double x, double y) {
        // mapFromScene() gives viewport coordinates, which are also the picture's pixel
        // coordinates as long as the screen is not scaled.
        const QPoint p = view->mapFromScene(QPointF(x, y));
        return shot.pixel(p) & 0xFFFFFF;
    };
    // The first two points are page background, the second of them left of the circle, whose left
    // edge is at 50. The other two lie inside the circle, the last one 10 units below its top edge
    // at 50.
    QCOMPARE(at(400, 100), 0xFFF0C0u);
    QCOMPARE(at(30, 175), 0xFFF0C0u);
    QCOMPARE(at(125, 175), 0x9DC4E6u);
    QCOMPARE(at(125, 60), 0x9DC4E6u);
}

// A project made under a folder typed with a trailing "/" and opened again
// by its plain path is one entry of the recent list, in its clean form.
void tst_DesignerProject::newProjectOnceInRecentList()
{
    MainWindow w;
    // init() does not reset the parent folder or the name, so a test added after this one would
    // find the trailing slash here unless they are set again.
    m_fx.newParent = m_fx.dir.path() + QLatin1Char('/');
    m_fx.newName = QStringLiteral("Plant2");
    ProjectFixture::action(w, QStringLiteral("New project..."))->trigger();
    QVERIFY(w.IsProjectOpen());
    const QString dcp = m_fx.dir.filePath(QStringLiteral("Plant2/Plant2.dcp"));
    ProjectFixture::action(w, QStringLiteral("Close the project"))->trigger();
    QVERIFY(!w.IsProjectOpen());
    m_fx.chosenFile = dcp;
    ProjectFixture::action(w, QStringLiteral("Open project..."))->trigger();
    QVERIFY(w.IsProjectOpen());
    QStringList shown;
    for (QAction *action : w.RecentFileActions()) {
        if (action->isVisible())
            shown << action->data().toString();
    }
    // Making and reopening the project both add to the list. Two spellings would give two entries,
    // and a single uncleaned one would not equal the plain path.
    QCOMPARE(shown, QStringList{dcp});
}

// The macro supplies main() with an application object. The class is declared in a .cpp file, so
// its generated meta-object code has to be included at the end.
QTEST_MAIN(tst_DesignerProject)
#include "tst_designerproject.moc"
