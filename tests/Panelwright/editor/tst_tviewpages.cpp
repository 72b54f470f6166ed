/*
 * Runs the page commands of TView (new, duplicate, delete, switch, open linked page) and its file
 * loading against small documents built in memory. The test host stands in for the editor's
 * window: it records the page selector's names and current entry, and PageHost also records which
 * page files it is told to open. Dialogs and message boxes go through hooks that note what was
 * shown and answer from m_dialog and m_answer, which init resets before each row. After a command,
 * a test compares the model, the page the view shows and the host's record, since all three have
 * to agree.
 */
#include "Panelwright/dialogs/chmipagedupdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// The editor host with a page folder, recording the page files it is asked
// to open.
class PageHost : public TestEditorHost
{
public:
    // The folder is returned just as the test set it. The tests give it a trailing slash and
    // append file names to it directly.
    QString PageFolder() const override { return m_folder; }
    bool OpenPageFile(const QString &path) override
    {
        // Only notes the path and reports success; no file is read, so the linked page files may
        // hold any bytes.
        m_opened << path;
        return true;
    }
    QString m_folder;
    QStringList m_opened;
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The first two numbers choose the shape's class, its inventor and its identifier. The rectangle
// is set before the insertion, so the page never holds the shape without its size. The pointer is
// returned so that a test can mark the shape or set its properties.
CGVDrawShape *AddRect(CGVPage *page, CGVDataModel *model, const GVPRect &rect)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 2, page, model);
    shape->NbcSetLogicRect(rect);
    shape->SetModel(model);
    page->InsertObject(shape, 0xFFFF);
    return shape;
}

} // namespace

// The pages of the page file in the page editor: the untitled names, the
// selector refill, adding, duplicating and deleting pages, the pages a
// shape's actions open, and page files that cannot be read.
class tst_TViewPages : public QObject
{
    Q_OBJECT
    // Answers for the dialog runner and the message boxes.
    std::function<int(QDialog &)> m_dialog;
    QStringList m_shown;
    // An empty list is how a test shows that the user was asked nothing.
    QStringList m_messages;
    // The button that each message box returns. The hook reads it at the moment of the call, so a
    // test may set it at any time before its command.
    int m_answer = QMessageBox::Yes;

    // A view over a document of the pages, each of 800 x 600 with one
    // rectangle; the first page shown.
    static void addPages(TView &view, const QStringList &names)
    {
        CGVDataModel *model = view.GetModel();
        // The view has to stop showing its page before the loop below deletes it.
        view.GetDrawView()->HideAllPages();
        // Counts down on the model itself; the page at index 0 is removed until none is left.
        while (model->GetPageCount())
            delete model->RemovePage(0);
        for (int i = 0; i < names.size(); ++i) {
            auto *page = new CGVPage(model, 0);
            page->SetSize(GVPSize(800, 600));
            page->SetName(names.at(i));
            model->InsertPage(page, 0xFFFF);
            // The left edge is 10, 20, 30 and so on by page, which later tells from which page a
            // copy was made.
            AddRect(page, model, GVPRect(10 + 10 * i, 10, 100, 100));
        }
        view.SetCurrentPage(0);
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    // Must stay the first test: QtTest runs the slots in the order of their declaration, and the
    // numbers 1 to 3 hold only while nothing else in the process has named an untitled file.
    void untitledNumbersAreShared();
    void addPage();
    void duplicatePage_data();
    void duplicatePage();
    void deletePage_data();
    void deletePage();
    void refillWithoutPageUnblocks();
    void openPage_data();
    void openPage();
    void openPageNeedsOneMark();
    void unreadableFile_data();
    void unreadableFile();
};

void tst_TViewPages::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // A dialog that a test did not expect is rejected and leaves its class name in m_shown, where
    // a comparison can find it.
    SetHMIDialogHook([this](QDialog &dialog) {
        m_shown << QLatin1String(dialog.metaObject()->className());
        return m_dialog ? m_dialog(dialog) : int(QDialog::Rejected);
    });
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return m_answer;
    });
}

void tst_TViewPages::init()
{
    m_dialog = nullptr;
    m_shown.clear();
    m_messages.clear();
    // Needed after the row of deletePage that answers No; the following tests count on Yes.
    m_answer = QMessageBox::Yes;
}

void tst_TViewPages::cleanupTestCase()
{
    // The hooks capture this object, so they are removed before it goes away.
    SetHMIDialogHook({});
    GVSetMessageBoxHook({});
}

// The first two untitled page files of the run carry 1 and 2, whichever
// view names them; the counter only grows.
void tst_TViewPages::untitledNumbersAreShared()
{
    TestEditorHost host;
    DiagramScene sceneA, sceneB;
    TView a(&sceneA), b(&sceneB);
    // The view made second is named first and gets 1, so the number is drawn by NewFile and not
    // when the view is constructed.
    b.NewFile();
    a.NewFile();
    QCOMPARE(b.CurrentFile(), QStringLiteral("drawing1.pvg"));
    QCOMPARE(a.CurrentFile(), QStringLiteral("drawing2.pvg"));
    // "[*]" is Qt's placeholder in window titles, shown as an asterisk while the window is marked
    // as modified.
    QCOMPARE(a.ViewTitle(), QStringLiteral("drawing2.pvg[*]"));
    QVERIFY(a.IsUntitled() && b.IsUntitled());
    DiagramScene sceneC;
    TView c(&sceneC);
    c.NewFile();
    QCOMPARE(c.CurrentFile(), QStringLiteral("drawing3.pvg"));
}

// A new page takes the scene's size and the next unique name, holds one
// ellipse (50, 50)-(200, 300), and is shown, last in the selector.
void tst_TViewPages::addPage()
{
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, {QStringLiteral("Page0"), QStringLiteral("Pumps"), QStringLiteral("Tanks")});
    // Different from the 800 x 600 of the existing pages, so the new page's size can only match if
    // it was taken from the scene.
    scene.SetSize(GVPSize(1024, 768));
    CGVDataModel *model = view.GetModel();
    // Asked before the page is added, because afterwards that name is taken and the model would
    // offer another.
    const QString expected = model->GetUniquePageName();
    view.AddNewPage();
    QCOMPARE(int(model->GetPageCount()), 4);
    CGVPage *added = model->GetPage(3);
    QCOMPARE(added->GetName(), expected);
    // Page1 and Page2 are unused at this point, so the name is not simply the lowest free number.
    QCOMPARE(added->GetName(), QStringLiteral("Page3"));
    QCOMPARE(view.GetPage(), added);
    QCOMPARE(added->GetWdt(), 1024);
    QCOMPARE(added->GetHgt(), 768);
    QCOMPARE(int(added->count()), 1);
    CGVDrawShape *ellipse = added->GetObj(0);
    // 4 is the identifier of the ellipse, the same number with which unreadableFile creates one.
    QCOMPARE(int(ellipse->GetObjIdentifier()), 4);
    const GVPRect r = ellipse->GetSnapRect();
    // Both sides are built from corner points, so the inclusive edges of QRect affect them alike
    // and the four coordinates compare one to one.
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), QRect(QPoint(50, 50), QPoint(200, 300)));
    QVERIFY(!ellipse->GetKeyId1().isEmpty());
    QCOMPARE(host.m_pageNames, (QStringList{QStringLiteral("Page0"), QStringLiteral("Pumps"),
                                            QStringLiteral("Tanks"), QStringLiteral("Page3")}));
    QCOMPARE(host.m_currentName, QStringLiteral("Page3"));
    QCOMPARE(model->GetCurrPageIndex(), 3);
    // No undo step, but the page file has changed.
    QVERIFY(model->IsModified());
    QVERIFY(m_shown.isEmpty() && m_messages.isEmpty());
}

void tst_TViewPages::duplicatePage_data()
{
    // Here "shown" is the index of the current page and "pick" the list row chosen in the dialog.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("accept");
    // -1 keeps the row the dialog opened with.
    QTest::newRow("row left, shown page copied") << 1 << -1 << true;
    QTest::newRow("third page, row left") << 2 << -1 << true;
    // Page 2 is shown but row 0 is chosen, so the copy has to have the left edge 10 and not 30.
    // This catches a copy that ignores the selection.
    QTest::newRow("other row picked") << 2 << 0 << true;
    QTest::newRow("cancelled") << 1 << -1 << false;
}

// The dialog lists the pages and opens on the current one; OK copies the
// chosen page to the end and shows the copy; Cancel changes nothing.
void tst_TViewPages::duplicatePage()
{
    QFETCH(int, shown);
    QFETCH(int, pick);
    QFETCH(bool, accept);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    const QStringList names = {QStringLiteral("Page0"), QStringLiteral("Pumps"), QStringLiteral("Tanks")};
    addPages(view, names);
    view.SetCurrentPage(shown);
    CGVDataModel *model = view.GetModel();
    // Building the pages may have marked the document as changed. Clearing the mark lets the
    // cancelled row show that DupPage itself changed nothing.
    model->SetChanged(0);
    // A list without a selection reports row -1; starting at -2 keeps that apart from a dialog
    // that never ran.
    int openedOn = -2;
    QStringList listed;
    // Capturing by reference is fine here, since the dialog is run by DupPage while this method's
    // variables still exist.
    m_dialog = [&](QDialog &dialog) {
        auto *dup = qobject_cast<CHMIPageDupDlg *>(&dialog);
        if (!dup)
            return int(QDialog::Rejected);
        for (int i = 0; i < dup->listOpt->count(); ++i)
            listed << dup->listOpt->item(i)->text();
        openedOn = dup->listOpt->currentRow();
        if (!accept) {
            // The button is really clicked and the dialog's own result returned, so the test also
            // covers the link between button and result.
            QTest::mouseClick(dup->btnCancel, Qt::LeftButton);
            return dialog.result();
        }
        if (pick >= 0)
            dup->listOpt->setCurrentRow(pick);
        QTest::mouseClick(dup->btnOk, Qt::LeftButton);
        return dialog.result();
    };
    view.DupPage();
    QCOMPARE(m_shown, QStringList{QStringLiteral("CHMIPageDupDlg")});
    QCOMPARE(listed, names);
    QCOMPARE(openedOn, shown);
    if (!accept) {
        QCOMPARE(int(model->GetPageCount()), 3);
        QCOMPARE(view.GetPage(), model->GetPage(quint16(shown)));
        QVERIFY(!model->IsModified());
        return;
    }
    // With shown = 2, pick = -1 copies page 2 and pick = 0 copies page 0.
    const int source = pick >= 0 ? pick : shown;
    QCOMPARE(int(model->GetPageCount()), 4);
    CGVPage *copy = model->GetPage(3);
    QCOMPARE(view.GetPage(), copy);
    QCOMPARE(int(copy->count()), 1);
    QCOMPARE(copy->GetObj(0)->GetSnapRect().left, model->GetPage(quint16(source))->GetObj(0)->GetSnapRect().left);
    // The copy needs a shape object of its own; one shared by two pages would change on both.
    QVERIFY(copy->GetObj(0) != model->GetPage(quint16(source))->GetObj(0));
    QCOMPARE(host.m_pageNames.size(), 4);
    QCOMPARE(host.m_currentName, copy->GetName());
    QCOMPARE(model->GetCurrPageIndex(), 3);
}

void tst_TViewPages::deletePage_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("answer");
    // "left" is the number of pages that remain afterwards.
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("nowShown");
    QTest::newRow("first of two") << 2 << 0 << int(QMessageBox::Yes) << 1 << QStringLiteral("P1");
    // Page P1 is deleted from P0, P1, P2. The view goes to the last page, P2, and not back to P0.
    QTest::newRow("middle of three") << 3 << 1 << int(QMessageBox::Yes) << 2 << QStringLiteral("P2");
    QTest::newRow("declined") << 3 << 1 << int(QMessageBox::No) << 3 << QStringLiteral("P1");
    // The answer is Yes here too, so it is not a refusal that saves the page.
    QTest::newRow("the only page") << 1 << 0 << int(QMessageBox::Yes) << 1 << QStringLiteral("P0");
}

// Deleting asks first and then shows the last page; one page is never
// deleted, and then nothing is asked.
void tst_TViewPages::deletePage()
{
    QFETCH(int, pages);
    QFETCH(int, shown);
    QFETCH(int, answer);
    QFETCH(int, left);
    QFETCH(QString, nowShown);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    QStringList names;
    for (int i = 0; i < pages; ++i)
        names << QStringLiteral("P%1").arg(i);
    addPages(view, names);
    view.SetCurrentPage(shown);
    // Fills the selector before the command, since the rows in which nothing is deleted also
    // compare the host's names and its current entry.
    view.UpdatePageCombo();
    m_answer = answer;
    CGVDataModel *model = view.GetModel();
    // The name is copied now, because the page object no longer exists once it has been deleted.
    const QString gone = model->GetPage(quint16(shown))->GetName();
    view.DelPage();
    QCOMPARE(m_messages.size(), pages > 1 ? 1 : 0);
    if (pages > 1)
        QCOMPARE(m_messages.first(),
                 QStringLiteral("Do you really want to delete this page? The deleted page cannot be recovered!"));
    QCOMPARE(int(model->GetPageCount()), left);
    QCOMPARE(view.GetPage()->GetName(), nowShown);
    QCOMPARE(host.m_currentName, nowShown);
    QStringList remaining;
    model->GetAllPages(remaining);
    // The selector has to list the same names in the same order as the model.
    QCOMPARE(host.m_pageNames, remaining);
    if (left < pages)
        QVERIFY(!remaining.contains(gone));
    // The view paints what it shows.
    view.resize(400, 300);
    // grab paints the widget into a picture, so a view still holding on to the deleted page would
    // be caught using it here.
    QVERIFY(!view.grab().isNull());
}

// A refill while no page is shown does not leave page switching blocked.
void tst_TViewPages::refillWithoutPageUnblocks()
{
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    addPages(view, {QStringLiteral("Page0"), QStringLiteral("Pumps")});
    view.GetDrawView()->HideAllPages();
    QVERIFY(!view.GetPage());
    // The refill runs with no current page, the case in which an early return could leave the
    // block on switching in place.
    view.UpdatePageCombo();
    QVERIFY(view.SetCurrentPage(1));
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Pumps"));
    view.SwitchPageByName(QStringLiteral("Page0"));
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Page0"));
}

void tst_TViewPages::openPage_data()
{
    // Entries are separated by "#", the code and its argument by a comma. "logged" is the number
    // of names that have to be refused with a warning.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("logged");
    QTest::newRow("two pages, one link")
        << QStringLiteral("12,Main.pvg#10,http://example.org#12,Other.pvg")
        << QStringList{QStringLiteral("Main.pvg"), QStringLiteral("Other.pvg")} << 0;
    QTest::newRow("code read from its first two characters")
        << QStringLiteral("12x,Main.pvg") << QStringList{QStringLiteral("Main.pvg")} << 0;
    // "12Main.pvg" has no comma and "12,a.pvg,b" has one part too many. Both are passed over
    // without a warning being expected, and the valid entry after them still opens.
    QTest::newRow("no comma, three parts, empty entries")
        << QStringLiteral("12Main.pvg##12,a.pvg,b#12,Tank.pvg#")
        << QStringList{QStringLiteral("Tank.pvg")} << 0;
    QTest::newRow("empty list") << QString() << QStringList() << 0;
    QTest::newRow("other codes only") << QStringLiteral("13,prog#16,Main.pvg") << QStringList() << 0;
    // A refused name does not end the list: the entry after it is opened as usual.
    QTest::newRow("up and out") << QStringLiteral("12,../secret.pvg#12,Main.pvg")
                                << QStringList{QStringLiteral("Main.pvg")} << 1;
    QTest::newRow("absolute path") << QStringLiteral("12,/etc/passwd") << QStringList() << 1;
    QTest::newRow("sub folder") << QStringLiteral("12,sub/Main.pvg") << QStringList() << 1;
    QTest::newRow("back slash") << QStringLiteral("12,..\\Main.pvg") << QStringList() << 1;
    QTest::newRow("drive") << QStringLiteral("12,c:Main.pvg") << QStringList() << 1;
    // The name itself is plain, but in the folder it is a link to a file one level up, so looking
    // at the text alone is not enough.
    QTest::newRow("link out of the folder") << QStringLiteral("12,Away.pvg") << QStringList() << 1;
}

// The marked shape's left-click actions of code 12 open their page files
// from the project's page folder; names that are not bare file names in
// that folder are skipped and logged.
void tst_TViewPages::openPage()
{
    QFETCH(QString, actions);
    QFETCH(QStringList, opened);
    QFETCH(int, logged);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("project/pagefiles/"));
    QVERIFY(QDir().mkpath(folder));
    // The sub folder and its Main.pvg really exist, so "sub/Main.pvg" has to be refused for its
    // form and not because the file is missing.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("project/pagefiles/sub"))));
    for (const char *name : {"Main.pvg", "Other.pvg", "Tank.pvg", "sub/Main.pvg"})
        QVERIFY(WriteBytes(folder + QLatin1String(name), "x"));
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("project/secret.pvg")), "x"));
    // The first argument is the file pointed to, the second the link that is made.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("project/secret.pvg")), folder + QStringLiteral("Away.pvg")));
    PageHost host;
    host.m_folder = folder;
    DiagramScene scene;
    TView view(&scene);
    CGVDrawShape *shape = AddRect(view.GetPage(), view.GetModel(), GVPRect(10, 10, 100, 100));
    shape->PutPropStringValue(P_SHAPE_ONUP_EXP, actions);
    view.GetDrawView()->MarkObj(shape, view.GetDrawView()->GetPageViewPvNum(0));
    // One expectation per refused name. QtTest fails the test when a message announced this way
    // does not arrive.
    for (int i = 0; i < logged; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page link skipped")));
    view.OpenPage();
    QStringList expected;
    // cleanPath gives the path in its simplest form, which is the form expected from the view.
    for (const QString &name : opened)
        expected << QDir::cleanPath(folder + name);
    QCOMPARE(host.m_opened, expected);
}

// One marked shape only: none or two open nothing.
void tst_TViewPages::openPageNeedsOneMark()
{
    PageHost host;
    host.m_folder = QDir::tempPath() + QStringLiteral("/pagefiles/");
    DiagramScene scene;
    TView view(&scene);
    CGVDrawShape *a = AddRect(view.GetPage(), view.GetModel(), GVPRect(10, 10, 100, 100));
    CGVDrawShape *b = AddRect(view.GetPage(), view.GetModel(), GVPRect(200, 10, 300, 100));
    // Both shapes have a valid action, so only the number of marks can be the reason that nothing
    // opens.
    for (CGVDrawShape *shape : {a, b})
        shape->PutPropStringValue(P_SHAPE_ONUP_EXP, QStringLiteral("12,Main.pvg"));
    view.OpenPage();
    QVERIFY(host.m_opened.isEmpty());
    view.GetDrawView()->MarkObj(a, view.GetDrawView()->GetPageViewPvNum(0));
    view.GetDrawView()->MarkObj(b, view.GetDrawView()->GetPageViewPvNum(0));
    // Makes sure that the second mark was added to the first and did not replace it; otherwise the
    // next call would test a single mark.
    QCOMPARE(int(view.GetDrawView()->GetMarkedObjCount()), 2);
    view.OpenPage();
    QVERIFY(host.m_opened.isEmpty());
}

void tst_TViewPages::unreadableFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << QStringLiteral("cut");
    QTest::newRow("unknown shape type") << QStringLiteral("type");
    QTest::newRow("missing") << QStringLiteral("missing");
}

// A page file that cannot be read leaves the view with its model and its
// own file, and the bad file as it was.
void tst_TViewPages::unreadableFile()
{
    QFETCH(QString, damage);
    TestEditorHost host;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("Tank.pvg"));
    {
        // The block ends the life of this model before the view loads the file, so the view cannot
        // share anything with it.
        CGVDataModel model;
        auto *page = new CGVPage(&model, 0);
        page->SetSize(GVPSize(800, 480));
        page->SetName(QStringLiteral("Tank"));
        model.InsertPage(page);
        CGVDrawShape *ellipse = PVDraw()->MakeNewObject(100, 4, page, &model);
        ellipse->NbcSetLogicRect(GVPRect(10, 10, 60, 60));
        page->InsertObject(ellipse);
        QVERIFY(model.SaveDocument(good));
    }
    QByteArray bytes = FileBytes(good);
    // 30 bytes are cut from the end, so the start of the file is still well formed and reading
    // fails only on the way.
    if (damage == QLatin1String("cut")) {
        bytes.chop(30);
    } else if (damage == QLatin1String("type")) {
        // The ellipse's record: count 1, inventor 100, identifier 4.
        const int at = bytes.indexOf(QByteArray::fromHex("000000010000006400000004"));
        // indexOf gives -1 when the record is not found, so a change of the file format stops the
        // test here instead of damaging some other byte.
        QVERIFY(at > 0);
        // The pattern is three big-endian numbers of 4 bytes each, so offset 11 is the lowest byte
        // of the third. The identifier turns from 4 into 250.
        bytes[at + 11] = char(250);
    }
    const QString bad = dir.filePath(QStringLiteral("Bad.pvg"));
    if (damage != QLatin1String("missing"))
        QVERIFY(WriteBytes(bad, bytes));

    DiagramScene scene;
    TView view(&scene);
    // A good file is loaded first, so there is a page, a path and a name that the failed load
    // could spoil.
    QVERIFY(view.LoadFile(good));
    CGVPage *before = view.GetPage();
    QVERIFY(!view.LoadFile(bad));
    QVERIFY(!view.GetModel()->LoadError().isEmpty());
    // The message has to name the unknown identifier, 250, so that the user learns what could not
    // be read.
    if (damage == QLatin1String("type"))
        QVERIFY2(view.GetModel()->LoadError().contains(QStringLiteral("250")),
                 qPrintable(view.GetModel()->LoadError()));
    // The same page object is expected, not an equal one, so the failed load must not have rebuilt
    // the view's document.
    QCOMPARE(view.GetPage(), before);
    QCOMPARE(view.PageFilePath(), good);
    QCOMPARE(view.GetFileName(), QStringLiteral("Tank.pvg"));
    // A failed load must not write either: a damaged file keeps its bytes, and a missing one is
    // not created.
    if (damage != QLatin1String("missing"))
        QCOMPARE(FileBytes(bad), bytes);
    else
        QVERIFY(!QFileInfo::exists(bad));
}

QTEST_MAIN(tst_TViewPages)
#include "tst_tviewpages.moc"
