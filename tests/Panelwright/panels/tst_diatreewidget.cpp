/*
 * Drives the project tree with synthesized clicks and dialog input, then compares tree entries,
 * files on disk and open windows. A command runs along one path: entry finds the item by its text,
 * select clicks it, openMenu sends the context menu event and command clicks the action. A name
 * dialog raised on the way is answered by answerName through the fixture's hook, so m_typed,
 * m_cancel and m_fx.answer have to be set before command is called. One main window and one
 * project serve all the tests; init puts folders, tree and recorded messages back before each of
 * them.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "tests/modebinds.h"
#include "tests/peerrequired.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// An unreadable file and an empty one both give an empty array, so a comparison is only meaningful
// against bytes known not to be empty, as m_mainBytes is checked to be.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, and a short write counts as failure. The file closes on return,
// so the tree or the kernel can read it straight afterwards.
bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A page file of one 800 x 480 page with a filled rectangle, written by the
// kernel's writer.
bool WritePageFile(const QString &path, quint32 fill)
{
    CGVDataModel model;
    auto *page = new CGVPage(&model, 0);
    page->SetSize(GVPSize(800, 480));
    page->SetName(QStringLiteral("Page0"));
    model.InsertPage(page, 0xFFFF);
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page, &model);
    // renamedCopyPlaysInRuntime samples pixel (200, 150) of the runtime's picture, so that point
    // has to stay inside this rectangle.
    shape->NbcSetLogicRect(GVPRect(100, 100, 300, 200));
    shape->SetModel(&model);
    // The fill is given as 0xRRGGBB: the runtime test passes 0x20B040 and expects exactly that
    // value back from the screen.
    shape->SetBkColor(GVPColor(fill));
    shape->SetBrushType(1);
    page->InsertObject(shape, 0xFFFF);
    return model.SaveDocument(path);
}

// The number of shapes on the first page of a page file; -1 when it
// cannot be read.
int ShapeCount(const QString &path)
{
    CGVDataModel model;
    // A file that opens but holds no page also gives -1, which keeps it apart from a page with no
    // shapes, which gives 0.
    if (!model.OpenDocument(path) || !model.GetPageCount())
        return -1;
    return int(model.GetPage(0)->count());
}

// Every file below the folder, relative to it.
QStringList AllFiles(const QString &folder)
{
    QStringList files;
    // Hidden and System bring in dot files and links that lead nowhere, so a stray file of either
    // kind shows up in a comparison. Folders themselves are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Directory iteration has no fixed order; two snapshots can be compared as lists only once
    // they are sorted.
    files.sort();
    return files;
}

} // namespace

// The project tree of the designer's main window as its user drives it:
// clicks, the context menu and the name dialog, with the page folder
// checked against the tree after every command; what it saved is played by
// the runtime program.
class tst_DiaTreeWidget : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;
    // Made in initTestCase after the fixture is set up and dropped in cleanupTestCase. Being
    // declared after m_fx, it is also destroyed before it.
    std::unique_ptr<MainWindow> m_w;
    // The project file, as newProject returned it; its folder is what the runtime is started with.
    QString m_dcp;
    QString m_project;
    // This path, like m_project and m_media, ends in a slash, so file names are appended to it
    // directly.
    QString m_pages;
    QString m_media;
    // Main.pvg as the new project wrote it. init restores the page from these bytes, and tests
    // reuse them wherever they need a valid page under another name.
    QByteArray m_mainBytes;
    // The name typed into the name dialog, the proposal it showed and
    // whether it is cancelled.
    QString m_typed;
    QString m_proposal;
    // The dialog's title and its label joined by a bar, for example "New File|New File Name:", so
    // that one comparison covers both.
    QString m_label;
    bool m_cancel = false;

    MainWindow &w() { return *m_w; }
    DiaTreeWidget *tree() { return w().ProjectTree(); }

    // Keeps the tree's own order, because the order of the media entries is itself under test. A
    // null parent gives an empty list.
    QStringList children(QTreeWidgetItem *parent)
    {
        QStringList names;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            names << parent->child(i)->text(0);
        return names;
    }
    // Sorted to match pageFiles, so the order of the page entries is not checked. The sort goes by
    // character code: "MAIN2.PVG" comes before "Main.pvg", and "Main-1-1.pvg" before "Main-1.pvg"
    // because '-' sorts before '.'.
    QStringList screens()
    {
        QStringList names = children(tree()->ScreenItem());
        names.sort();
        return names;
    }
    // The page files as the tree lists them: suffix without case.
    QStringList pageFiles()
    {
        QStringList names;
        // Hidden is needed for ".pvg.pvg", which newPage creates and which starts with a dot.
        // Links are left out, as linksNeverWrittenThrough expects of the tree too.
        for (const QString &name : QDir(m_pages).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            // suffix() is the part after the last dot, so ".pvg.pvg" and "MAIN2.PVG" both count as
            // pages while "notes.txt" does not.
            if (QFileInfo(name).suffix().compare(QLatin1String("pvg"), Qt::CaseInsensitive) == 0)
                names << name;
        }
        names.sort();
        return names;
    }
    QTreeWidgetItem *entry(const QString &text)
    {
        // Searches all levels for the whole text. When nothing matches, value(0) yields null,
        // which select turns into a plain false; when several entries match, the first one is
        // taken.
        const QList<QTreeWidgetItem *> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    // Clicks the entry, as the user selects it.
    bool select(QTreeWidgetItem *item)
    {
        if (!item)
            return false;
        tree()->scrollToItem(item);
        const QRect rect = tree()->visualItemRect(item);
        // An entry that is not laid out, for example one under a collapsed branch, has an empty
        // rectangle; a click at its centre would land on something else.
        if (rect.isEmpty())
            return false;
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree widget around it.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, rect.center());
        // True only if the click left exactly this entry selected, which shows that it reached the
        // intended row.
        return tree()->selectedItems() == QList<QTreeWidgetItem *>{item};
    }
    // The context menu over the selected entry, null when none opens.
    QMenu *openMenu(QTreeWidgetItem *item)
    {
        if (!select(item))
            return nullptr;
        // Taken after select, since scrolling the entry into view may have moved its rectangle.
        const QPoint at = tree()->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree()->viewport()->mapToGlobal(at));
        // sendEvent returns once the event is handled, and the menu is looked up after that, so
        // the tree has to show its menu without blocking.
        QApplication::sendEvent(tree()->viewport(), &event);
        QMenu *menu = tree()->ContextMenu();
        if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return nullptr;
        return menu;
    }
    // An empty list means that no menu opened or that the entry could not be selected;
    // contextMenus therefore checks its rows without a menu separately.
    QStringList menuTexts(QTreeWidgetItem *item)
    {
        QMenu *menu = openMenu(item);
        QStringList texts;
        if (!menu)
            return texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        // An open popup would catch the clicks of the next step.
        menu->close();
        return texts;
    }
    // The entry's menu command, clicked.
    bool command(const QString &text, const QString &action)
    {
        // The entry is looked up by text at each call, so item pointers from before a tree refresh
        // are not reused. A true result means that the action was clicked and the menu went away,
        // not that the file operation succeeded.
        QMenu *menu = openMenu(entry(text));
        if (!menu)
            return false;
        for (QAction *a : menu->actions()) {
            if (a->text() != action)
                continue;
            // actionGeometry is relative to the menu, which is why the click is sent to the menu
            // itself.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000);
        }
        // The action is not in the menu: it is closed so that it cannot disturb later clicks, and
        // the false result fails the caller's check.
        menu->close();
        return false;
    }
    QList<QMdiSubWindow *> openWindows()
    {
        QList<QMdiSubWindow *> open;
        // A closed subwindow can stay in the list, hidden, until it is deleted, so hidden ones do
        // not count as open.
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            if (!window->isHidden())
                open << window;
        }
        return open;
    }
    QStringList windowTitles()
    {
        QStringList titles;
        for (QMdiSubWindow *window : openWindows())
            titles << window->windowTitle().remove(QStringLiteral("[*]"));
        return titles;
    }
    // Drops the changed mark first, so that pages a test left edited are closed as unmodified
    // ones.
    void closeAll()
    {
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
        w().MdiArea()->closeAllSubWindows();
        // Subwindows deleted on close go through deleteLater, which otherwise waits for the event
        // loop. Delivering those deletions here keeps old windows from reaching into the next test
        // or outliving the main window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types the name into the name dialog and presses OK (or Cancel).
    int answerName(QDialog &dialog)
    {
        // Any dialog other than an input dialog is rejected; the caller then finds m_label and
        // m_proposal as empty as init left them.
        auto *input = qobject_cast<QInputDialog *>(&dialog);
        if (!input)
            return QDialog::Rejected;
        m_label = input->windowTitle() + QLatin1Char('|') + input->labelText();
        // Read before the typing below replaces it.
        m_proposal = input->textValue();
        auto *edit = input->findChild<QLineEdit *>();
        auto *buttons = input->findChild<QDialogButtonBox *>();
        if (!edit || !buttons)
            return QDialog::Rejected;
        // The proposal is cleared explicitly because an empty m_typed sends no keys and would
        // leave it standing. With the proposal "newscreen" and m_typed "Tank" the field ends up
        // holding just "Tank".
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, m_typed);
        QTest::mouseClick(buttons->button(m_cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // The button click has already finished the dialog, so the result tells OK from Cancel.
        return input->result();
    }
    // Whether a read-only folder keeps this user from writing into it.
    static bool readOnlyBites(const QString &folder)
    {
        // Tries to create a file instead of looking at the mode or the user, since a privileged
        // user may write despite the mode. The folder has to end in a slash, and the probe is
        // removed again if it was created.
        QFile probe(folder + QStringLiteral("probe"));
        const bool writable = probe.open(QIODevice::WriteOnly);
        probe.close();
        probe.remove();
        return !writable;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void treeFilledWhenProjectOpens();
    void contextMenus_data();
    void contextMenus();
    void newPage_data();
    void newPage();
    void unsafeNames_data();
    void unsafeNames();
    void renamePage();
    void renameOpenPage();
    void duplicatePage();
    void deleteEntries();
    void closeAndCopyName();
    void failures_data();
    void failures();
    void linksNeverWrittenThrough();
    void rootPaintedAsButton();
    void handleMouse();
    void renamedCopyPlaysInRuntime();
    // Qt Test runs the slots in the order they are declared. This one closes the project and
    // nothing opens it again, so it has to stay last.
    void noMenuWithoutProject();
};

void tst_DiaTreeWidget::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    // The fixture is set up before the window exists, so whatever the window does while being
    // built already runs under it.
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    w().setWindowState(Qt::WindowNoState);
    w().resize(1400, 1000);
    w().show();
    w().activateWindow();
    // Typing into dialogs needs keyboard focus, which calls for an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // cleanupTestCase registers null before the window is destroyed, so the registration does not
    // outlast the window.
    GVPageFolderProvider::Register(&w());
    m_dcp = m_fx.newProject(w(), QStringLiteral("Tree"));
    QVERIFY(w().IsProjectOpen());
    m_project = QFileInfo(m_dcp).absolutePath() + QLatin1Char('/');
    m_pages = m_project + QStringLiteral("pagefiles/");
    m_media = m_project + QStringLiteral("resfiles/");
    // The tests write files straight into m_pages, so this path put together by hand has to be the
    // one the window itself uses.
    QCOMPARE(w().GetPvgPath(), m_pages);
    m_mainBytes = FileBytes(m_pages + QStringLiteral("Main.pvg"));
    // FileBytes gives an empty array on failure; going on with that would make init write an empty
    // start page before every test.
    QVERIFY(!m_mainBytes.isEmpty());
    // The side panel shows the tree.
    w().SideTabs()->setCurrentWidget(tree());
}

// Runs before each test and also repairs what a failed one left behind. Windows are closed before
// the folders are emptied, so none is left that could write a page back, and the tree is refreshed
// once the files are in place.
void tst_DiaTreeWidget::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.answer = QMessageBox::Yes;
    m_typed.clear();
    m_proposal.clear();
    m_label.clear();
    m_cancel = false;
    // Name dialogs raised by a command are handed to answerName, which reads m_typed and m_cancel
    // at that moment.
    m_fx.other = [this](QDialog &dialog) { return answerName(dialog); };
    closeAll();
    for (const QString &folder : {m_pages, m_media}) {
        // Entries cannot be removed from a folder without write permission, so the mode is
        // restored before the clearing.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir dir(folder);
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            // A link to a folder is removed as a link; going into it would delete files outside
            // the project.
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
    }
    QVERIFY(WriteBytes(m_pages + QStringLiteral("Main.pvg"), m_mainBytes));
    tree()->UpdateScreens(w().GetPvgPath());
    tree()->UpdateResources(w().GetMediaPath());
    // Qt Test skips the test itself when init fails, so the tests can rely on starting from this
    // one page.
    QCOMPARE(screens(), QStringList{QStringLiteral("Main.pvg")});
}

// Also runs after a check that failed halfway, such as in failures, so a read-only folder does not
// outlast its test and the fixture's folder can be removed at the end.
void tst_DiaTreeWidget::cleanup()
{
    QFile::setPermissions(m_pages, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_media, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_DiaTreeWidget::cleanupTestCase()
{
    closeAll();
    // The registration is withdrawn while the window still exists; after the reset its pointer
    // would dangle.
    GVPageFolderProvider::Register(nullptr);
    m_w.reset();
}

// Opening a project fills both file branches from its folders: page files
// whatever the case of their suffix, media files smallest first, shown
// under expanded branches.
void tst_DiaTreeWidget::treeFilledWhenProjectOpens()
{
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Tank.pvg"), 0x2040C0));
    QVERIFY(WriteBytes(m_pages + QStringLiteral("MAIN2.PVG"), m_mainBytes));
    QVERIFY(WriteBytes(m_pages + QStringLiteral("notes.txt"), "x"));
    // The sizes are 300, 10 and 120 bytes, so smallest first gives small, mid, big. Neither the
    // order of writing nor that of the names would produce this list.
    QVERIFY(WriteBytes(m_media + QStringLiteral("big.png"), QByteArray(300, 'b')));
    QVERIFY(WriteBytes(m_media + QStringLiteral("small.mp3"), QByteArray(10, 's')));
    QVERIFY(WriteBytes(m_media + QStringLiteral("mid.jpg"), QByteArray(120, 'm')));
    // Both branches are emptied first, so the entries checked below can only come from opening the
    // project.
    tree()->UpdateScreens(QString());
    tree()->UpdateResources(QString());
    QVERIFY(screens().isEmpty());

    // Set before the trigger, because the command runs to its end inside that call.
    m_fx.chosenFile = m_dcp;
    ProjectFixture::action(w(), QStringLiteral("Open project..."))->trigger();
    QVERIFY(w().IsProjectOpen());
    QCOMPARE(tree()->RootItem()->text(0), QStringLiteral("Panelwright--Tree"));
    QCOMPARE(screens(), pageFiles());
    // The literal list is checked besides pageFiles, which would otherwise decide alone which
    // files count as pages.
    QCOMPARE(screens(), (QStringList{QStringLiteral("MAIN2.PVG"), QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")}));
    QCOMPARE(children(tree()->ResourceItem()),
             (QStringList{QStringLiteral("small.mp3"), QStringLiteral("mid.jpg"), QStringLiteral("big.png")}));
    // Every page entry keeps its text as user data too, and is on screen.
    for (int i = 0; i < tree()->ScreenItem()->childCount(); ++i) {
        QTreeWidgetItem *item = tree()->ScreenItem()->child(i);
        QCOMPARE(item->data(0, Qt::UserRole).toString(), item->text(0));
        tree()->scrollToItem(item);
        QVERIFY(!tree()->visualItemRect(item).isEmpty());
    }
    // A double click on a page entry opens it through the main window.
    QTreeWidgetItem *tank = entry(QStringLiteral("Tank.pvg"));
    QVERIFY(select(tank));
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(tank).center());
    QTRY_COMPARE(windowTitles(), QStringList{QStringLiteral("Tank.pvg")});
}

// An empty menu list stands for an entry on which no menu may open.
void tst_DiaTreeWidget::contextMenus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("menu");
    const QStringList page{QStringLiteral("New"),          QStringLiteral("delete"),    QStringLiteral("Rename"),
                           QStringLiteral("clone screen"), QStringLiteral("Copy Name"), QStringLiteral("Close")};
    QTest::newRow("page") << QStringLiteral("Main.pvg") << page;
    // The page is listed whatever the case of its suffix, but the menu is offered only for the
    // lower-case one.
    QTest::newRow("upper-case page") << QStringLiteral("MAIN2.PVG") << QStringList();
    QTest::newRow("other resources") << QStringLiteral("Other resources")
                                     << QStringList{QStringLiteral("Importing external files...")};
    QTest::newRow("picture") << QStringLiteral("a.png") << QStringList{QStringLiteral("delete"), QStringLiteral("Copy Name")};
    QTest::newRow("sound") << QStringLiteral("b.mp3") << QStringList{QStringLiteral("delete"), QStringLiteral("Copy Name")};
    QTest::newRow("screen branch") << QStringLiteral("Screen") << QStringList();
    QTest::newRow("other media") << QStringLiteral("c.txt") << QStringList();
}

void tst_DiaTreeWidget::contextMenus()
{
    QFETCH(QString, text);
    QFETCH(QStringList, menu);
    // The files of all rows are written for each row, so whichever entry the row names can be
    // found.
    QVERIFY(WriteBytes(m_pages + QStringLiteral("MAIN2.PVG"), m_mainBytes));
    for (const char *name : {"a.png", "b.mp3", "c.txt"})
        QVERIFY(WriteBytes(m_media + QLatin1String(name), "data"));
    tree()->UpdateScreens(w().GetPvgPath());
    tree()->UpdateResources(w().GetMediaPath());
    QVERIFY(entry(text));
    if (menu.isEmpty()) {
        // menuTexts would give an empty list for a failed selection too, so the click is verified
        // here before the missing menu means anything.
        QVERIFY(select(entry(text)));
        const QPoint at = tree()->visualItemRect(entry(text)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree()->viewport(), &event);
        // Gives a menu that opens with a delay the time to show up before its absence is accepted.
        QTest::qWait(50);
        // A menu object may remain from an earlier row; null and hidden both count as no menu.
        QVERIFY(!tree()->ContextMenu() || !tree()->ContextMenu()->isVisible());
        return;
    }
    QCOMPARE(menuTexts(entry(text)), menu);
}

// A taken name gets the first free number: with Main.pvg and Main1.pvg present, "Main" becomes
// Main2.pvg. A typed ".pvg" is dropped before that, so "Main.pvg" becomes Main1.pvg, unless it is
// the whole name, as in the row that creates ".pvg.pvg".
void tst_DiaTreeWidget::newPage_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("created");
    QTest::newRow("free name") << QStringList() << QStringLiteral("Tank") << QStringLiteral("Tank.pvg");
    QTest::newRow("taken name") << QStringList() << QStringLiteral("Main") << QStringLiteral("Main1.pvg");
    QTest::newRow("taken twice") << QStringList{QStringLiteral("Main1.pvg")} << QStringLiteral("Main")
                                 << QStringLiteral("Main2.pvg");
    QTest::newRow("typed extension") << QStringList() << QStringLiteral("Main.pvg") << QStringLiteral("Main1.pvg");
    QTest::newRow("extension only") << QStringList() << QStringLiteral(".pvg") << QStringLiteral(".pvg.pvg");
    QTest::newRow("cancelled") << QStringList() << QString() << QString();
}

// "New" from a page's menu asks for the name, writes the page file, lists
// it and opens it.
void tst_DiaTreeWidget::newPage()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, created);
    for (const QString &name : existing)
        QVERIFY(WriteBytes(m_pages + name, m_mainBytes));
    tree()->UpdateScreens(w().GetPvgPath());
    const QStringList before = pageFiles();
    m_typed = typed;
    // The row with nothing typed is the cancelled one; its created name is empty as well.
    m_cancel = typed.isEmpty();
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("New")));
    QCOMPARE(m_label, QStringLiteral("New File|New File Name:"));
    QCOMPARE(m_proposal, QStringLiteral("newscreen"));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    QStringList expected = before;
    if (!created.isEmpty()) {
        expected << created;
        expected.sort();
        QTRY_COMPARE(windowTitles(), QStringList{created});
        // A freshly made page file already holds one shape, so 1 is expected here and not 0.
        QCOMPARE(ShapeCount(m_pages + created), 1);
    } else {
        QVERIFY(openWindows().isEmpty());
    }
    QCOMPARE(pageFiles(), expected);
    QCOMPARE(screens(), pageFiles());
}

// Two commands with six names each give twelve rows. "a..b" shows that two dots in a row are
// refused even where they are no step in a path.
void tst_DiaTreeWidget::unsafeNames_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    for (const char *action : {"New", "Rename"}) {
        for (const char *typed : {"../escaped", "sub/page", "sub\\page", "..", "a..b", "../../../tmp/x"})
            QTest::addRow("%s %s", action, typed) << QString::fromLatin1(action) << QString::fromLatin1(typed);
    }
}

// A typed name that could leave the page folder is refused with a message;
// nothing is written anywhere and the tree stays as it was.
void tst_DiaTreeWidget::unsafeNames()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    // The whole fixture folder is listed and not just the page folder, because "../escaped" would
    // end up in the project folder above it.
    const QStringList before = AllFiles(m_fx.dir.path());
    m_typed = typed;
    QVERIFY(command(QStringLiteral("Main.pvg"), action));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("\"..\"")));
    QCOMPARE(AllFiles(m_fx.dir.path()), before);
    QCOMPARE(screens(), QStringList{QStringLiteral("Main.pvg")});
    QVERIFY(openWindows().isEmpty());
}

// "Rename" proposes the name without ".pvg"; the file and its entry take
// the new name; the unchanged proposal and a cancel change nothing.
void tst_DiaTreeWidget::renamePage()
{
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Tank.pvg"), 0x40A040));
    QVERIFY(WriteBytes(m_pages + QStringLiteral("Boiler.pvg"), m_mainBytes));
    tree()->UpdateScreens(w().GetPvgPath());
    const QByteArray tank = FileBytes(m_pages + QStringLiteral("Tank.pvg"));

    // The typed name equals the entry's own. Were the page's own file counted as taken, it would
    // become Tank1.pvg and the next command would not find its entry.
    m_typed = QStringLiteral("Tank");
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("Rename")));
    QCOMPARE(m_proposal, QStringLiteral("Tank"));
    m_typed = QStringLiteral("Mixer");
    m_cancel = true;
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("Rename")));
    QCOMPARE(screens(), pageFiles());
    QVERIFY(pageFiles().contains(QStringLiteral("Tank.pvg")));

    m_cancel = false;
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("Rename")));
    QCOMPARE(pageFiles(), (QStringList{QStringLiteral("Boiler.pvg"), QStringLiteral("Main.pvg"), QStringLiteral("Mixer.pvg")}));
    QCOMPARE(screens(), pageFiles());
    // A rename has to keep the contents byte for byte, which is why they were read before the
    // first command.
    QCOMPARE(FileBytes(m_pages + QStringLiteral("Mixer.pvg")), tank);

    // A taken name gets a number, as a new page's does.
    m_typed = QStringLiteral("Boiler");
    QVERIFY(command(QStringLiteral("Mixer.pvg"), QStringLiteral("Rename")));
    QCOMPARE(pageFiles(), (QStringList{QStringLiteral("Boiler.pvg"), QStringLiteral("Boiler1.pvg"), QStringLiteral("Main.pvg")}));
    QCOMPARE(screens(), pageFiles());
    QCOMPARE(FileBytes(m_pages + QStringLiteral("Boiler1.pvg")), tank);
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
}

// Renaming a page whose window is open saves and closes the window first:
// the renamed file holds the unsaved change and no window writes the old
// name again.
void tst_DiaTreeWidget::renameOpenPage()
{
    QTreeWidgetItem *main = entry(QStringLiteral("Main.pvg"));
    QVERIFY(select(main));
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(main).center());
    QTRY_COMPARE(windowTitles(), QStringList{QStringLiteral("Main.pvg")});
    auto *child = qobject_cast<MdiChild *>(openWindows().first());
    QVERIFY(child);
    TView *view = child->GetView();
    // Counted on disk before the edit. The final count of one more holds only if the window's
    // change was saved before the file got its new name.
    const int shapes = ShapeCount(m_pages + QStringLiteral("Main.pvg"));
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, view->GetPage(), view->GetModel());
    shape->NbcSetLogicRect(GVPRect(10, 10, 60, 60));
    shape->SetModel(view->GetModel());
    view->GetPage()->InsertObject(shape, 0xFFFF);
    // The shape went straight into the model, so the page is marked as changed by hand. The window
    // is closed by the rename below, after which child, view and shape must not be used.
    view->GetModel()->SetChanged(1);

    m_typed = QStringLiteral("Start");
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("Rename")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    QVERIFY(openWindows().isEmpty());
    QCOMPARE(pageFiles(), QStringList{QStringLiteral("Start.pvg")});
    QCOMPARE(screens(), pageFiles());
    QCOMPARE(ShapeCount(m_pages + QStringLiteral("Start.pvg")), shapes + 1);
}

// "clone screen" copies the page file: Main-1.pvg, then Main-1-1.pvg.
void tst_DiaTreeWidget::duplicatePage()
{
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("clone screen")));
    QCOMPARE(pageFiles(), (QStringList{QStringLiteral("Main-1.pvg"), QStringLiteral("Main.pvg")}));
    QCOMPARE(screens(), pageFiles());
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("clone screen")));
    QCOMPARE(pageFiles(),
             (QStringList{QStringLiteral("Main-1-1.pvg"), QStringLiteral("Main-1.pvg"), QStringLiteral("Main.pvg")}));
    QCOMPARE(screens(), pageFiles());
    QCOMPARE(FileBytes(m_pages + QStringLiteral("Main-1.pvg")), m_mainBytes);
    QCOMPARE(FileBytes(m_pages + QStringLiteral("Main-1-1.pvg")), m_mainBytes);
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(m_fx.shown.isEmpty());
}

// "delete" asks first; No keeps everything. A page's open window is saved
// and closed first; pictures go from the media folder; a sound entry's
// "delete" does nothing.
void tst_DiaTreeWidget::deleteEntries()
{
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Tank.pvg"), 0x40A040));
    QVERIFY(WriteBytes(m_media + QStringLiteral("logo.png"), "png"));
    QVERIFY(WriteBytes(m_media + QStringLiteral("alarm.mp3"), "mp3"));
    tree()->UpdateScreens(w().GetPvgPath());
    tree()->UpdateResources(w().GetMediaPath());

    // The question is recorded in m_fx.messages as well, so one message is expected although
    // nothing is deleted.
    m_fx.answer = QMessageBox::No;
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("delete")));
    QCOMPARE(m_fx.messages.size(), 1);
    // A literal piece of the message, so its spelling has to stay the same as in the program.
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("cann't be restored")));
    QCOMPARE(screens(), (QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")}));
    QCOMPARE(screens(), pageFiles());

    QVERIFY(w().OpenPageFile(m_pages + QStringLiteral("Tank.pvg")));
    QCOMPARE(windowTitles(), QStringList{QStringLiteral("Tank.pvg")});
    m_fx.answer = QMessageBox::Yes;
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("delete")));
    QVERIFY(openWindows().isEmpty());
    QCOMPARE(screens(), QStringList{QStringLiteral("Main.pvg")});
    QCOMPARE(screens(), pageFiles());

    // Messages add up over the commands of a test; without clearing them the count of one below
    // would not hold.
    m_fx.messages.clear();
    QVERIFY(command(QStringLiteral("logo.png"), QStringLiteral("delete")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("from the resource")));
    QCOMPARE(QDir(m_media).entryList(QDir::Files), QStringList{QStringLiteral("alarm.mp3")});
    QCOMPARE(children(tree()->ResourceItem()), QStringList{QStringLiteral("alarm.mp3")});

    m_fx.messages.clear();
    QVERIFY(command(QStringLiteral("alarm.mp3"), QStringLiteral("delete")));
    // A sound entry offers "delete" in its menu, yet no question appears and the file and its
    // entry stay.
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(QDir(m_media).entryList(QDir::Files), QStringList{QStringLiteral("alarm.mp3")});
    QCOMPARE(children(tree()->ResourceItem()), QStringList{QStringLiteral("alarm.mp3")});
}

// "Close" saves and closes the page's window; "Copy Name" puts the entry's
// text on the clipboard.
void tst_DiaTreeWidget::closeAndCopyName()
{
    QVERIFY(w().OpenPageFile(m_pages + QStringLiteral("Main.pvg")));
    QCOMPARE(windowTitles(), QStringList{QStringLiteral("Main.pvg")});
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("Close")));
    QVERIFY(openWindows().isEmpty());
    QCOMPARE(FileBytes(m_pages + QStringLiteral("Main.pvg")).isEmpty(), false);

    // A known text goes in first, so that "Main.pvg" on the clipboard can only come from the
    // command.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("Copy Name")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Main.pvg"));
    QVERIFY(WriteBytes(m_media + QStringLiteral("clip.mp4"), "mp4"));
    tree()->UpdateResources(w().GetMediaPath());
    QVERIFY(command(QStringLiteral("clip.mp4"), QStringLiteral("Copy Name")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip.mp4"));
    QVERIFY(m_fx.messages.isEmpty());
}

// Two blockers with five operations each give ten rows. The target's suffix decides which folder
// the test blocks.
void tst_DiaTreeWidget::failures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("blocker");
    for (const char *blocker : {"read-only folder", "in the way"}) {
        QTest::addRow("new, %s", blocker) << QStringLiteral("New") << QStringLiteral("Tank.pvg") << blocker;
        QTest::addRow("rename, %s", blocker) << QStringLiteral("Rename") << QStringLiteral("Tank.pvg") << blocker;
        QTest::addRow("clone, %s", blocker) << QStringLiteral("clone screen") << QStringLiteral("Tank.pvg") << blocker;
        QTest::addRow("delete page, %s", blocker) << QStringLiteral("delete") << QStringLiteral("Tank.pvg") << blocker;
        QTest::addRow("delete picture, %s", blocker) << QStringLiteral("delete") << QStringLiteral("logo.png") << blocker;
    }
}

// A file operation that fails says so and leaves file and entry as they
// were. The read-only rows run bound by the folder's mode, root too; the
// other rows put something in the way that fails for every user.
void tst_DiaTreeWidget::failures()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(QString, blocker);
    // The files are written before the folder becomes read-only, since it would refuse them
    // afterwards.
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Tank.pvg"), 0x40A040));
    QVERIFY(WriteBytes(m_media + QStringLiteral("logo.png"), "png"));
    const bool picture = target.endsWith(QLatin1String(".png"));
    const QString folder = picture ? m_media : m_pages;
    // Root, as CI runs, is bound by the folder's mode while this lives.
    std::optional<ModeBinds> binds;
    if (blocker == QLatin1String("read-only folder")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Created only for the read-only rows and kept until the function returns, so it still
        // holds while the command runs below.
        binds.emplace();
        GV_REQUIRE_PEER(readOnlyBites(folder), "a user a read-only folder binds (root without CAP_DAC_OVERRIDE)",
                        "the operations refused by a read-only folder");
    }
    // The tree is filled before the obstacles are set up. The row that removes its file thus still
    // has an entry to click, with no file behind it.
    tree()->UpdateScreens(w().GetPvgPath());
    tree()->UpdateResources(w().GetMediaPath());
    m_typed = QStringLiteral("Mixer");
    if (blocker == QLatin1String("in the way")) {
        if (action == QLatin1String("delete")) {
            // A folder with a file in it where the listed file was.
            QVERIFY(QFile::remove(folder + target));
            // mkpath turns the target itself into a folder with a subfolder "inside", so it is
            // neither a file nor an empty folder that a simple removal could take away.
            QVERIFY(QDir(folder).mkpath(target + QStringLiteral("/inside")));
        } else if (action == QLatin1String("Rename") || action == QLatin1String("New")) {
            // Longer than a file name may be.
            m_typed = QString(300, QLatin1Char('M'));
        } else {
            // Gone behind the tree's back.
            QVERIFY(QFile::remove(folder + target));
        }
    }
    // The snapshots are taken after the obstacle is in place, so a difference later on comes from
    // the command alone.
    const QStringList pagesBefore = screens();
    const QStringList mediaBefore = children(tree()->ResourceItem());
    const QStringList filesBefore = AllFiles(m_project);
    QVERIFY(command(target, action));
    QVERIFY2(!m_fx.messages.isEmpty(), "no failure reported");
    // The last message is examined because "delete" asks its question first and reports the
    // failure after it.
    QVERIFY2(m_fx.messages.last().contains(QStringLiteral("could not")), qPrintable(m_fx.messages.last()));
    QCOMPARE(screens(), pagesBefore);
    QCOMPARE(children(tree()->ResourceItem()), mediaBefore);
    QCOMPARE(AllFiles(m_project), filesBefore);
    QVERIFY(entry(target));
    QVERIFY(openWindows().isEmpty());
}

// A click handled by the tree opens a page entry; a collapsed top-level
// entry is expanded, the expanded one collapsed first.
void tst_DiaTreeWidget::handleMouse()
{
    // A null entry is accepted without effect, and the "Screen" branch, which is not a top-level
    // entry, keeps its expanded state.
    tree()->handleMouse(nullptr);
    tree()->handleMouse(entry(QStringLiteral("Screen")));
    QVERIFY(openWindows().isEmpty());
    QVERIFY(tree()->ScreenItem()->isExpanded());
    tree()->handleMouse(entry(QStringLiteral("Main.pvg")));
    // Compared at once, without waiting: the page is open by the time handleMouse returns.
    QCOMPARE(windowTitles(), QStringList{QStringLiteral("Main.pvg")});

    // A second top-level entry next to the root, so that expanding one can be seen to collapse the
    // other.
    auto *second = new QTreeWidgetItem(tree(), {QStringLiteral("Second")});
    new QTreeWidgetItem(second, {QStringLiteral("inside")});
    QVERIFY(tree()->RootItem()->isExpanded());
    tree()->handleMouse(second);
    QVERIFY(second->isExpanded());
    QVERIFY(!tree()->RootItem()->isExpanded());
    tree()->handleMouse(tree()->RootItem());
    QVERIFY(tree()->RootItem()->isExpanded());
    QVERIFY(!second->isExpanded());
    // Deleting the entry takes it and its child out of the tree, which the tests share.
    delete second;
}

// A link in the page folder is never written through, even one that leads
// nowhere: a rename to its name takes the next number, a clone that would
// land on it is refused.
void tst_DiaTreeWidget::linksNeverWrittenThrough()
{
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Tank.pvg"), 0x40A040));
    const QString outside = m_fx.dir.filePath(QStringLiteral("outside.pvg"));
    // The link's target does not exist, and QFile::exists is false for such a link, so a plain
    // check would take both names as free. Writing through either link would create the outside
    // file, which is what the checks below look for.
    QVERIFY(QFile::link(outside, m_pages + QStringLiteral("Mixer.pvg")));
    QVERIFY(QFile::link(outside, m_pages + QStringLiteral("Tank-1.pvg")));
    tree()->UpdateScreens(w().GetPvgPath());
    QCOMPARE(screens(), (QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Tank.pvg")}));

    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("clone screen")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("in the way")));
    QVERIFY(!QFileInfo::exists(outside));

    m_typed = QStringLiteral("Mixer");
    QVERIFY(command(QStringLiteral("Tank.pvg"), QStringLiteral("Rename")));
    QVERIFY(!QFileInfo::exists(outside));
    // Mixer.pvg is occupied by the link, so the rename moves on to Mixer1.pvg. pageFiles leaves
    // both links out of the list.
    QCOMPARE(pageFiles(), (QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Mixer1.pvg")}));
    QCOMPARE(screens(), pageFiles());
}

// The root is painted as a push button holding its text; entries below it
// are a little taller than the plain delegate's.
void tst_DiaTreeWidget::rootPaintedAsButton()
{
    QTreeWidgetItem *root = tree()->RootItem();
    QTreeWidgetItem *main = entry(QStringLiteral("Main.pvg"));
    QVERIFY(root && main);
    QStyleOptionViewItem option;
    option.initFrom(tree());
    option.decorationSize = tree()->iconSize();
    // The first child of the root entry, used to measure a row below the root.
    const QModelIndex index = tree()->model()->index(0, 0, tree()->model()->index(0, 0));
    QItemDelegate plain;
    // The tree's delegate adds 2 to the width and 10 to the height of what a plain QItemDelegate
    // asks for.
    QCOMPARE(tree()->itemDelegate()->sizeHint(option, index), plain.sizeHint(option, index) + QSize(2, 10));

    tree()->scrollToTop();
    const QRect rect = tree()->visualItemRect(root);
    QVERIFY(!rect.isEmpty());
    const QImage image = tree()->viewport()->grab(rect).toImage();
    const QColor base = tree()->palette().color(QPalette::Base);
    // The button panel covers the row; the text shows in its middle.
    int differ = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Looks along one line near the top edge, away from the text. More than half of it has to
        // differ from the tree's background for the panel to count as covering the row.
        if (QColor(image.pixel(x, 2)) != base)
            ++differ;
    }
    QVERIFY2(differ > image.width() / 2, qPrintable(QString::number(differ)));
    // A point close to the left edge at half height stands for the panel's own colour; in the
    // middle third, pixels of another colour are counted as text.
    const QColor panel(image.pixel(6, image.height() / 2));
    int textPixels = 0;
    for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)) != panel)
                ++textPixels;
        }
    }
    QVERIFY(textPixels > 10);
}

// A page made in another file is cloned, the copy renamed to the start
// page's name after the start page is deleted, all from the tree; the
// runtime shows the copy's rectangle.
void tst_DiaTreeWidget::renamedCopyPlaysInRuntime()
{
    QVERIFY(WritePageFile(m_pages + QStringLiteral("Mixer.pvg"), 0x20B040));
    tree()->UpdateScreens(w().GetPvgPath());
    QVERIFY(command(QStringLiteral("Mixer.pvg"), QStringLiteral("clone screen")));
    // The start page has to go before the rename; with Main.pvg still there the copy would become
    // Main1.pvg and the runtime would show the original page.
    QVERIFY(command(QStringLiteral("Main.pvg"), QStringLiteral("delete")));
    m_typed = QStringLiteral("Main");
    QVERIFY(command(QStringLiteral("Mixer-1.pvg"), QStringLiteral("Rename")));
    QCOMPARE(pageFiles(), (QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Mixer.pvg")}));
    QCOMPARE(screens(), pageFiles());
    // The one message is the question before the deletion; cloning and renaming raise none.
    QCOMPARE(m_fx.messages.size(), 1);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {QFileInfo(m_dcp).absolutePath(), QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The mask drops the alpha byte, leaving 0xRRGGBB to compare with the fill given to
    // WritePageFile.
    QCOMPARE(image.pixel(200, 150) & 0xFFFFFFu, 0x20B040u);
}

// Without an open project the tree shows no menu and its branches are
// empty.
void tst_DiaTreeWidget::noMenuWithoutProject()
{
    QTreeWidgetItem *main = entry(QStringLiteral("Main.pvg"));
    // Selects the page while the project is still open. Closing the project empties the branch, so
    // this pointer is not used after that.
    QVERIFY(select(main));
    ProjectFixture::action(w(), QStringLiteral("Close the project"))->trigger();
    QVERIFY(!w().IsProjectOpen());
    QVERIFY(screens().isEmpty());
    QTreeWidgetItem *screen = entry(QStringLiteral("Screen"));
    QVERIFY(select(screen));
    // Closing the project removed the page entries, so one is added by hand. With a project open,
    // an entry of this name gets the full page menu, so its absence here is due to the missing
    // project.
    auto *stray = new QTreeWidgetItem(screen, {QStringLiteral("Main.pvg")});
    QVERIFY(select(stray));
    const QPoint at = tree()->visualItemRect(stray).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree()->viewport(), &event);
    QTest::qWait(50);
    QVERIFY(!tree()->ContextMenu() || !tree()->ContextMenu()->isVisible());
    delete stray;
}

// Creates the QApplication the widgets need and runs the slots. The class is declared in a source
// file, so its moc output has to be included below.
QTEST_MAIN(tst_DiaTreeWidget)
#include "tst_diatreewidget.moc"
