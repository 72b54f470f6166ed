/*
 * Drives the page editor's small dialogs and checks the page afterwards. A test builds an Editor
 * with shapes it knows, marks some, queues an answer in m_driver and then calls a TView command;
 * the answer works on the dialog while that command is still running. Values seen inside the
 * dialog are copied into locals and compared once the command has returned. Several tests also
 * pass the page through readBack, which saves it and loads it in the runtime form, so that what
 * was stored is checked beside what is in memory. The answer has to be queued before the command
 * is called, and marks and the modified flag have to be set up before that too.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/dialogs/chmiportsetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpmarklist.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmirichtextshape.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <memory>

// The page editor's small shape dialogs as a user answers them: the
// editor's command opens the dialog, keys and clicks go into it, and the
// page's shapes afterwards, read back as the runtime reads the saved page,
// tell what it did.
namespace {

// Clicks OK and gives the dialog's result. A dialog that refuses OK stays visible, and then
// Rejected is returned, so a refused input cannot pass for an accepted one.
int pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

// Types into a spin box, leaving it with Tab.
void typeNumber(QDialog &d, const char *name, int value)
{
    auto *spin = DialogDriver::child<QSpinBox>(d, name);
    spin->setFocus();
    spin->selectAll();
    // Delete empties the selected text before the digits come, so typing 3 over 12 gives 3 and not
    // 123. Tab then takes the focus away, which makes the spin box settle on the typed value.
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// A page editor without a window around it: scene, view and short ways to the page, the model and
// the drawing view. Tests make a new one for themselves, so shapes, marks and undo steps do not
// carry over from row to row.
struct Editor
{
    // Declared ahead of the view, which is given its address: members are built in this order and
    // destroyed in reverse, so the scene outlives the view.
    DiagramScene scene;
    TView view{&scene};
    // Without the shape a new page starts with.
    Editor()
    {
        // Index 0 is taken again and again because the remaining shapes move up after a removal.
        // RemoveObject hands the shape back and it is deleted here. With the page empty, tests can
        // rely on exact counts and indexes.
        while (page()->count())
            delete page()->RemoveObject(0);
    }
    CGVPage *page() { return view.GetPage(); }
    CGVDataModel *model() { return view.GetModel(); }
    CGVDrawView *kernel() { return view.GetDrawView(); }

    // Gives the shape its rectangle, model and key before it goes into the page, and returns the
    // same pointer so that the caller can go on setting it up. The key is what readBack's callers
    // look the shape up by.
    CGVDrawShape *put(CGVDrawShape *shape, const GVPRect &rect, const QString &key)
    {
        shape->NbcSetLogicRect(rect);
        shape->SetModel(model());
        shape->SetKeyId1(key);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }
    CGVDrawShape *rect(const GVPRect &rect, const QString &key)
    {
        return put(PVDraw()->MakeNewObject(100, 3, page(), model()), rect, key);
    }
    // Makes the marks exactly the shapes given, in the order given. Earlier marks are dropped
    // first; otherwise a command would also work on shapes left marked by an earlier step.
    void mark(const QList<CGVDrawShape *> &shapes)
    {
        kernel()->UnmarkAll();
        for (CGVDrawShape *s : shapes)
            kernel()->MarkObj(s, kernel()->GetPageViewPvNum(0));
    }
};

} // namespace

// The QtTest class for these dialogs. QtTest calls initTestCase once at the start, init before
// each data row and cleanupTestCase at the end; a slot ending in _data supplies the rows for the
// test of the same name.
class tst_SmallDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests. A test appends callbacks to answers, and afterwards compares shown, the
    // class names of the dialogs that came up, and messages, the texts of the message boxes.
    DialogDriver m_driver;

    // The page saved and read back in the runtime's form; null when either fails.
    std::unique_ptr<CGVDataModel> readBack(Editor &editor)
    {
        const QString file = m_dir.filePath(QStringLiteral("page.pvg"));
        // The same file name serves for every call, so the old file goes first: were a save to
        // write nothing, the page of an earlier row could otherwise be read and taken for this
        // one.
        QFile::remove(file);
        if (!editor.model()->SaveDocument(file))
            return nullptr;
        // The form is a global setting, so it is switched just for the reading. The saving above
        // still runs in the designer form.
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        auto back = std::make_unique<CGVDataModel>();
        const bool read = back->OpenDocument(file);
        // Put back before the result is looked at, so that a failed read also leaves the designer
        // form for the tests that follow.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        if (!read)
            return nullptr;
        return back;
    }

    // Adds an analog tag to the project. The address makes the ID text distinct, as in io.group0.2
    // for address 2. Tag name and name get the same text, so the report lines expected for a
    // picked tag begin with it twice, as in "T1,T1".
    static CGVParamObj *addTag(CWorkSpaceObj &project, const QString &name, int address)
    {
        auto *tag = new CGVParamObj;
        tag->m_strIDText = QStringLiteral("io.group0.%1").arg(address);
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_nKind = 0;
        tag->m_Value.nKind = 2;
        tag->m_strSignalClass = QStringLiteral("Analog");
        project.AddParam(tag);
        return tag;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rotatedCopies_data();
    void rotatedCopies();
    void rotatedCopiesNeedOneClone();
    void portFigures_data();
    void portFigures();
    void portSetting_data();
    void portSetting();
    void reportSettings_data();
    void reportSettings();
    void richText_data();
    void richText();
    void rename_data();
    void rename();
    void guideLines_data();
    void guideLines();
};

void tst_SmallDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
    // The designer form is the one the editor works in here, and the one readBack returns to. It
    // is set before the shape classes are registered, and these are registered before a test makes
    // or reads a shape.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_SmallDialogs::cleanupTestCase()
{
    CWorkSpaceObj::SetActive(nullptr);
    DialogDriver::stop();
}

void tst_SmallDialogs::init()
{
    m_driver.next();
}

void tst_SmallDialogs::rotatedCopies_data()
{
    // Marked shapes, clones, total angle; the copies' angles, round by round.
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("angle");
    // One angle for each round after the first, so count - 1 entries, in hundredths of a degree:
    // 36000 over 3 gives steps of 12000 and the two entries 12000 and 24000.
    QTest::addColumn<QList<int>>("angles");
    QTest::newRow("two marked, 3 over a full turn") << 2 << 3 << 36000 << QList<int>{12000, 24000};
    QTest::newRow("4 over 18000") << 1 << 4 << 18000 << QList<int>{4500, 9000, 13500};
    QTest::newRow("6 over a full turn") << 1 << 6 << 36000 << QList<int>{6000, 12000, 18000, 24000, 30000};
    // The product is rounded, not the step: 10000 / 3 is 3333.33, and twice that is 6666.67, which
    // gives 6667. Adding up a step already rounded to 3333 would give 6666.
    QTest::newRow("steps of 3333.33 rounded") << 1 << 3 << 10000 << QList<int>{3333, 6667};
    // Steps of 0.5: halves go away from zero.
    QTest::newRow("halves") << 1 << 4 << 2 << QList<int>{1, 1, 2};
    QTest::newRow("one clone: the shape alone") << 2 << 1 << 36000 << QList<int>{};
}

// Each round past the first copies every marked shape, turned round the
// centre shape; all of it is one "Undo Dup" step, which one undo removes.
void tst_SmallDialogs::rotatedCopies()
{
    QFETCH(int, marked);
    QFETCH(int, count);
    QFETCH(int, angle);
    QFETCH(QList<int>, angles);
    Editor editor;
    editor.rect(GVPRect(390, 390, 410, 410), QStringLiteral("Hub"));
    QList<CGVDrawShape *> shapes;
    // The spokes stand 60 apart and are 40 wide, so they do not overlap: the first runs from 480
    // to 520, the second from 540 to 580. The hub is centred on (400, 400), level with them.
    for (int i = 0; i < marked; ++i)
        shapes << editor.rect(GVPRect(480 + 60 * i, 390, 520 + 60 * i, 410), QStringLiteral("Spoke%1").arg(i));
    editor.mark(shapes);
    editor.model()->ClearUndoBuffer();
    // Besides being the count to return to after undo, this is the index of the first copy, since
    // copies come after the shapes already on the page.
    const unsigned long before = editor.page()->count();

    QStringList offered;
    // Runs inside RotateDup below, while the locals captured by reference are still alive. The
    // entries of the centre box are collected before one is chosen, and compared after the
    // command.
    m_driver.answers << [&](QDialog &d) {
        typeNumber(d, "spinNum", count);
        typeNumber(d, "spinAngle", angle);
        auto *centre = DialogDriver::child<QComboBox>(d, "comboShapes");
        for (int i = 0; i < centre->count(); ++i)
            offered << centre->itemText(i);
        DialogDriver::choose(d, "comboShapes", QStringLiteral("Hub"));
        // Unticked, "Text does not rotate" lets the rectangles turn too.
        auto *textFixed = DialogDriver::child<QCheckBox>(d, "checkBox");
        // A click toggles the box, so it is given only when the box is ticked; clicking regardless
        // would tick a box that opened clear.
        if (textFixed->isChecked())
            textFixed->click();
        return pressOk(d);
    };
    editor.view.RotateDup();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIRotateDupDlg")});
    QCOMPARE(offered, (QStringList{QString(), QStringLiteral("Hub"), QStringLiteral("Spoke0")}
                       + (marked > 1 ? QStringList{QStringLiteral("Spoke1")} : QStringList())));
    QVERIFY(m_driver.messages.isEmpty());

    QCOMPARE(int(editor.page()->count() - before), marked * angles.size());
    QList<int> made;
    QSet<QString> names;
    for (unsigned long i = 0; i < editor.page()->count(); ++i) {
        CGVDrawShape *shape = editor.page()->GetObj(i);
        names.insert(shape->GetKeyId1());
        if (i >= before)
            made << int(shape->GetRotateAngle());
    }
    // Copies are made round by round, and within a round one for each marked shape. Two marked
    // with angles 12000 and 24000 therefore give 12000, 12000, 24000, 24000.
    QList<int> expected;
    for (int a : angles)
        for (int k = 0; k < marked; ++k)
            expected << a;
    QCOMPARE(made, expected);
    // A set drops duplicates, so equal sizes mean that no copy shares its key with another copy or
    // with an original.
    QCOMPARE(int(names.size()), int(editor.page()->count()));
    for (CGVDrawShape *shape : shapes)
        QCOMPARE(int(shape->GetRotateAngle()), 0);

    // With one clone there is no round past the first. Nothing is copied, and no empty undo step
    // may be left behind either.
    if (angles.isEmpty()) {
        QCOMPARE(editor.model()->GetUndoActionCount(), 0UL);
        return;
    }
    // The saved page holds the copies as they were made.
    {
        // The read page is compared by index, so this also checks that saving keeps the order of
        // the shapes.
        const std::unique_ptr<CGVDataModel> back = readBack(editor);
        QVERIFY(back);
        CGVPage *read = back->GetPage(0);
        QCOMPARE(read->count(), editor.page()->count());
        for (unsigned long i = before; i < read->count(); ++i)
            QCOMPARE(int(read->GetObj(i)->GetRotateAngle()), made.at(int(i - before)));
    }
    QCOMPARE(editor.model()->GetUndoActionCount(), 1UL);
    QCOMPARE(editor.model()->GetUndoAction(0)->GetComment(), QStringLiteral("Undo Dup"));
    editor.view.Undo();
    QCOMPARE(editor.page()->count(), before);
}

// Fewer than one clone would share the angle out over none: OK is refused
// with a message and the dialog stays open; a count typed then goes through.
void tst_SmallDialogs::rotatedCopiesNeedOneClone()
{
    Editor editor;
    editor.rect(GVPRect(390, 390, 410, 410), QStringLiteral("Hub"));
    CGVDrawShape *spoke = editor.rect(GVPRect(480, 390, 520, 410), QStringLiteral("Spoke"));
    editor.mark({spoke});
    editor.model()->ClearUndoBuffer();
    bool stayedOpen = false;
    QStringList afterZero;
    m_driver.answers << [&](QDialog &d) {
        typeNumber(d, "spinNum", 0);
        DialogDriver::choose(d, "comboShapes", QStringLiteral("Hub"));
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // A dialog that has not finished still has the result Rejected, so visible and Rejected
        // together show that the OK click did not close it.
        stayedOpen = d.isVisible() && d.result() == QDialog::Rejected;
        // Copied while the dialog is still open, which ties the message to the first OK. The total
        // of one message checked later then shows that the second OK raised none.
        afterZero = m_driver.messages;
        typeNumber(d, "spinNum", 2);
        auto *textFixed = DialogDriver::child<QCheckBox>(d, "checkBox");
        if (textFixed->isChecked())
            textFixed->click();
        return pressOk(d);
    };
    editor.view.RotateDup();
    QVERIFY(stayedOpen);
    QCOMPARE(afterZero, QStringList{QStringLiteral("The number of clones must be at least 1!")});
    QCOMPARE(m_driver.messages.size(), 1);
    QCOMPARE(editor.page()->count(), 3UL);
    // Index 2 follows the hub and the spoke, so it is the single copy. No angle was typed: 18000
    // is half of the full turn of 36000 that the dialog opens with.
    QCOMPARE(int(editor.page()->GetObj(2)->GetRotateAngle()), 18000);
    QCOMPARE(editor.model()->GetUndoActionCount(), 1UL);

    // Cancelled after a refused OK: nothing is made.
    m_driver.answers << [&](QDialog &d) {
        typeNumber(d, "spinNum", 0);
        DialogDriver::choose(d, "comboShapes", QStringLiteral("Hub"));
        // The return value is dropped on purpose: this OK is refused because of the 0, and the
        // click on Cancel is what ends the dialog.
        pressOk(d);
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    };
    editor.view.RotateDup();
    QCOMPARE(editor.page()->count(), 3UL);
    QCOMPARE(editor.model()->GetUndoActionCount(), 1UL);
}

void tst_SmallDialogs::portFigures_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<QString>("text");
    const QStringList figures{"Rect",  "Ellipse",  "Diamond",          "Fill Rect", "Line",      "Cross",
                              "New Cross", "Triangle", "Inverse Triangle", "Matlab In", "Matlab Out"};
    // The row number is the value expected in m_nType, so the order of the names above is part of
    // what is tested.
    for (int i = 0; i < figures.size(); ++i)
        QTest::newRow(qPrintable(figures.at(i))) << i << figures.at(i);
}

// The dialog opens on its defaults (In/Out, "Ellipse"), offers the eleven
// figures in order, and each one picked by keys comes back as its index.
void tst_SmallDialogs::portFigures()
{
    QFETCH(int, figure);
    QFETCH(QString, text);
    // The dialog is used directly here, without an editor command, so the test itself calls
    // UpdateData before showing it and Save after OK, and reads the members after that.
    CHMIPortSetDlg d;
    d.UpdateData();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Port Setting"));
    auto *box = DialogDriver::child<QComboBox>(d, "comboIn");
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    QCOMPARE(offered, (QStringList{"Rect", "Ellipse", "Diamond", "Fill Rect", "Line", "Cross", "New Cross",
                                   "Triangle", "Inverse Triangle", "Matlab In", "Matlab Out"}));
    QCOMPARE(box->currentText(), QStringLiteral("Ellipse"));
    QVERIFY(DialogDriver::child<QCheckBox>(d, "checkBottom")->isChecked());
    QVERIFY(DialogDriver::choose(d, "comboIn", text));
    // Odd figures also clear the box, so both directions are covered: "Ellipse" (1) expects
    // m_bInOut false, "Diamond" (2) leaves the tick and expects true.
    if (figure % 2)
        DialogDriver::click(d, "checkBottom");
    QCOMPARE(pressOk(d), int(QDialog::Accepted));
    d.Save();
    QCOMPARE(d.m_nType, figure);
    QCOMPARE(d.m_bInOut, figure % 2 == 0);
}

void tst_SmallDialogs::portSetting_data()
{
    // The port's connect value before, whether "In/Out" is clicked; the
    // box as opened and the value after.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("after");
    // A box left ticked stores 2 and a cleared one stores 1. A plain port opens ticked, so
    // accepting without a click turns its 0 into 2.
    QTest::newRow("plain port, tick kept") << 0 << false << true << 2;
    QTest::newRow("out port ticked") << 1 << true << false << 2;
    QTest::newRow("in port unticked") << 2 << true << true << 1;
}

// The marked port of the shape in port editing gets the figure and the
// direction chosen, and the page is changed.
void tst_SmallDialogs::portSetting()
{
    QFETCH(int, kind);
    QFETCH(bool, click);
    QFETCH(bool, ticked);
    QFETCH(int, after);
    Editor editor;
    CGVDrawShape *shape = editor.rect(GVPRect(100, 100, 220, 300), QStringLiteral("Block"));
    shape->AddNewPort(GVPPoint(100, 150), 2, 1, 1);
    CGVPortShape *port = shape->GetGluePointList()->GetObject(0);
    // The style is an index into the figure list: 4 opens the box on "Line", and "Inverse
    // Triangle" chosen below must come back as 8.
    port->SetPortStyle(4);
    if (kind == 1)
        port->SetOutPort();
    else if (kind == 2)
        port->SetInPort();
    else
        port->ClearPortKind();
    editor.mark({shape});
    // Marks the port by its id within the mark of its shape. This must come after mark(), which
    // drops the old marks and makes the one fetched here as number 0.
    editor.kernel()->GetMarkList().GetMark(0)->ForceMarkedGluePoints()->Insert(port->m_nPortId);
    // Building the page may already have counted as a change. Clearing the flag last makes
    // IsModified below speak for the command alone.
    editor.model()->SetChanged(0);
    bool opened = false;
    QString figure;
    m_driver.answers << [&](QDialog &d) {
        opened = DialogDriver::child<QCheckBox>(d, "checkBottom")->isChecked() == ticked;
        figure = DialogDriver::child<QComboBox>(d, "comboIn")->currentText();
        if (click)
            DialogDriver::click(d, "checkBottom");
        DialogDriver::choose(d, "comboIn", QStringLiteral("Inverse Triangle"));
        return pressOk(d);
    };
    editor.view.PortSet();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIPortSetDlg")});
    QVERIFY(opened);
    QCOMPARE(figure, QStringLiteral("Line"));
    QCOMPARE(port->GetPortStyle(), 8);
    QCOMPARE(port->GetPortKind(), after);
    QVERIFY(editor.model()->IsModified());
}

void tst_SmallDialogs::reportSettings_data()
{
    // The list the report had, whether the picker's table is turned to
    // descending names by a click on its header, the tags ticked there (the
    // project has T1, T2, T3), the period clicked; the period stored and the
    // list afterwards.
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");
    // The picker hands its names back from the bottom row up.
    QTest::newRow("T1 and T2 into an empty list") << "" << true << QStringList{"T1", "T2"} << "radioMonth" << 1
                                                  << "T1,T1,####.##\r\nT2,T2,####.##";
    // The table shows T1, T2, T3 from the top, and with T1 and T2 selected the lower one comes
    // first: T2, then T1. In the row before, the descending order puts T1 below T2, so T1 comes
    // first.
    QTest::newRow("names ascending: the bottom row first") << "" << false << QStringList{"T1", "T2"} << "radioMonth"
                                                           << 1 << "T2,T2,####.##\r\nT1,T1,####.##";
    QTest::newRow("one more line") << "Level,Level,##.#" << false << QStringList{"T3"} << "radioMinute" << 4
                                   << "Level,Level,##.#\r\nT3,T3,####.##";
    QTest::newRow("two lines and nothing picked") << "Level,Level,##.#\r\nFlow,Pump flow,#.##" << false
                                                  << QStringList{} << "radioHour" << 2
                                                  << "Level,Level,##.#\r\nFlow,Pump flow,#.##";
    QTest::newRow("annual") << "" << false << QStringList{"T3"} << "radioYear" << 3 << "T3,T3,####.##";
}

// The report's period, option and flags come into the dialog and go back
// as the user left them; "New variable..." appends a line per tag picked.
void tst_SmallDialogs::reportSettings()
{
    QFETCH(QString, list);
    QFETCH(bool, descending);
    QFETCH(QStringList, ticked);
    QFETCH(QString, period);
    QFETCH(int, type);
    QFETCH(QString, stored);
    CWorkSpaceObj project;
    for (int i = 1; i <= 3; ++i)
        addTag(project, QStringLiteral("T%1").arg(i), i);
    // Made active before the command runs, because the picker opened from the dialog has to offer
    // this project's tags.
    CWorkSpaceObj::SetActive(&project);
    Editor editor;
    auto *report = static_cast<CHMIReportShape *>(
        editor.put(new CHMIReportShape(), GVPRect(20, 20, 420, 220), QStringLiteral("Report1")));
    // Starting values that the opened dialog must show: the maximum ticked, and statistic 0 as
    // "Day Maximize". The answer changes both, so a value that was never written back would be
    // noticed.
    report->showMax = 1;
    report->dayStatistic = 0;
    if (!list.isEmpty())
        report->PutPropStringValue(P_ID_EXT_CHOICELIST, list);
    editor.mark({report});

    bool opened = false;
    QString shownList;
    m_driver.answers << [&](QDialog &d) {
        opened = DialogDriver::child<QRadioButton>(d, "radioDay")->isChecked()
                 && DialogDriver::child<QCheckBox>(d, "checkShowMax")->isChecked()
                 && DialogDriver::child<QCheckBox>(d, "checkShowFix")->isChecked()
                 && !DialogDriver::child<QCheckBox>(d, "checkShowAve")->isChecked()
                 && DialogDriver::child<QComboBox>(d, "comboBox")->currentText() == QLatin1String("Day Maximize");
        shownList = DialogDriver::child<QTextEdit>(d, "textTags")->toPlainText();
        DialogDriver::choose(d, "comboBox", QStringLiteral("Day Total"));
        DialogDriver::click(d, period.toLatin1().constData());
        // Each click flips a flag: the maximum goes from 1 to 0, the average from 0 to 1.
        // "checkShowFix" is not clicked and must keep its 1.
        for (const char *flag : {"checkShowMax", "checkShowAve", "checkShowTotal", "checkFullMonth", "checkBNot24"})
            DialogDriver::click(d, flag);
        // The picker opens from within the report dialog, so its answer is queued here, ahead of
        // the click on "btnAdd" that brings it up. Another kind of dialog in its place is
        // rejected, and the check of the shown names then fails.
        m_driver.answers << [&](QDialog &m) {
            auto *manager = qobject_cast<CGVVarManagerDlg *>(&m);
            if (!manager)
                return int(QDialog::Rejected);
            auto *table = DialogDriver::child<QTableView>(m, "listVars");
            if (descending) {
                QHeaderView *header = table->horizontalHeader();
                // The click goes to the header's viewport, in whose coordinates the section
                // position is given, at the middle of the name column. It turns the order from
                // ascending to descending.
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                                         header->height() / 2));
            }
            for (const QString &tag : ticked) {
                int row = -1;
                // The row is looked up by its text after any sorting, so the same tag is hit in
                // either order.
                for (int r = 0; r < manager->Filter()->rowCount(); ++r)
                    if (manager->Filter()->index(r, 0).data().toString() == tag)
                        row = r;
                const QPoint at = table->visualRect(manager->Filter()->index(row, 0)).center();
                // Ctrl adds the row to the selection; a plain click would drop the tag selected
                // before it.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
            }
            // The window's close button: the picker's answer.
            m.close();
            return m.result();
        };
        DialogDriver::click(d, "btnAdd");
        return pressOk(d);
    };
    editor.view.ChangeImage();
    QCOMPARE(m_driver.shown, (QStringList{QStringLiteral("CHMReportDlg"), QStringLiteral("CGVVarManagerDlg")}));
    QVERIFY(opened);
    // QTextEdit gives its plain text with "\n" between lines, while the stored list uses "\r\n",
    // so the expected text is converted first.
    QCOMPARE(shownList, QString(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Used for the report in memory and for the one read back, so both must hold the same values.
    // A failed comparison leaves just this lambda; the test is marked as failed but goes on.
    const auto check = [&](CHMIReportShape *r) {
        QCOMPARE(int(r->reportType), type);
        QCOMPARE(int(r->dayStatistic), 3);
        QCOMPARE(int(r->showMax), 0);
        QCOMPARE(int(r->showAverage), 1);
        QCOMPARE(int(r->showTotal), 1);
        QCOMPARE(int(r->wholeMonth), 1);
        QCOMPARE(int(r->non24Hour), 1);
        QCOMPARE(int(r->showFixed), 1);
        QCOMPARE(int(r->showMin), 0);
        QCOMPARE(int(r->basicForm), 0);
        QString text;
        r->GetPropStringValue(text, P_ID_EXT_CHOICELIST);
        QCOMPARE(text, stored);
    };
    check(report);
    const std::unique_ptr<CGVDataModel> back = readBack(editor);
    QVERIFY(back);
    auto *read = dynamic_cast<CHMIReportShape *>(back->GetPage(0)->FindShapeWithKey1(QStringLiteral("Report1")));
    QVERIFY(read);
    check(read);
    // The list must also have been taken apart on loading, one record for each line: "T2,..." and
    // "T1,..." give 2.
    QCOMPARE(read->columnRecords.size(), stored.split(QStringLiteral("\r\n")).size());
    // The project is a local of this row, so it must not stay the active one once the row ends.
    CWorkSpaceObj::SetActive(nullptr);
}

void tst_SmallDialogs::richText_data()
{
    QTest::addColumn<bool>("fromTree");
    QTest::addColumn<bool>("accept");
    QTest::newRow("shape settings, OK") << false << true;
    QTest::newRow("objects tree, OK") << true << true;
    QTest::newRow("cancelled") << false << false;
}

// The shape's HTML (property 1100) opens in the editor with its formats,
// and the edited text goes back as HTML that keeps them.
void tst_SmallDialogs::richText()
{
    QFETCH(bool, fromTree);
    QFETCH(bool, accept);
    Editor editor;
    const QString html = QStringLiteral("<p>Tank <b>level</b></p>");
    CGVDrawShape *shape = editor.put(new CHMIRichTextShape(), GVPRect(20, 20, 320, 120), QStringLiteral("Rich1"));
    shape->PutPropStringValue(P_ID_EXT_CHOICELIST, html);
    editor.mark({shape});
    editor.model()->SetChanged(0);
    QString opened;
    m_driver.answers << [&](QDialog &d) {
        auto *edit = d.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        opened = edit->toPlainText();
        edit->setFocus();
        // Typing goes in at the cursor, so it is first moved behind the existing text; the
        // expected result is "Tank level high".
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral(" high"));
        QTest::mouseClick(DialogDriver::child<QPushButton>(d, accept ? "btnOK" : "btnCancel"), Qt::LeftButton);
        return d.result();
    };
    if (fromTree)
        editor.view.EditShapeFromTree(shape);
    else
        editor.view.ShapeProp();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIRichTextDlg")});
    QCOMPARE(opened, QStringLiteral("Tank level"));
    // An accepted edit is a change the page must be saved for.
    QCOMPARE(bool(editor.model()->IsModified()), accept);

    const std::unique_ptr<CGVDataModel> back = readBack(editor);
    QVERIFY(back);
    CGVDrawShape *read = back->GetPage(0)->FindShapeWithKey1(QStringLiteral("Rich1"));
    QVERIFY(read);
    QString saved;
    read->GetPropStringValue(saved, P_ID_EXT_CHOICELIST);
    QString now;
    shape->GetPropStringValue(now, P_ID_EXT_CHOICELIST);
    // Checked for a cancelled edit as well: the file must hold the same HTML as the shape in
    // memory, whichever way the dialog ended.
    QCOMPARE(saved, now);
    if (!accept) {
        QCOMPARE(now, html);
        return;
    }
    // An accepted text is judged by its content and formats, not as a string, because the editor
    // writes its own markup around the same words.
    QTextDocument doc;
    doc.setHtml(now);
    QCOMPARE(doc.toPlainText(), QStringLiteral("Tank level high"));
    QTextCursor bold(&doc);
    // The format at a cursor is that of the character before it. Position 7 in "Tank level high"
    // stands behind the first "e" of "level", which must be bold; position 3 below stands behind
    // the "n" of "Tank", which must not be.
    bold.setPosition(7);
    QVERIFY(bold.charFormat().fontWeight() > QFont::Normal);
    QTextCursor plain(&doc);
    plain.setPosition(3);
    QCOMPARE(plain.charFormat().fontWeight(), int(QFont::Normal));
}

void tst_SmallDialogs::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("a free name") << "Pump2" << "" << "Pump2";
    // Case and outer spaces do not count when names are compared, so this is the shape's own name.
    // It is accepted without a message, but the key stays "Tank" and the page counts as unchanged.
    QTest::newRow("its own in other letters") << " TANK " << "" << "Tank";
    QTest::newRow("another shape's, other letters") << "valve " << "The name is already used, please try again!"
                                                    << "Tank";
    QTest::newRow("a member's inside a group") << "INNER" << "The name is already used, please try again!"
                                               << "Tank";
}

// A refused name keeps the dialog open with the typed text; closing it
// then leaves the key as it was.
void tst_SmallDialogs::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, name);
    Editor editor;
    CGVDrawShape *tank = editor.rect(GVPRect(10, 10, 60, 60), QStringLiteral("Tank"));
    editor.rect(GVPRect(100, 10, 160, 60), QStringLiteral("Valve"));
    CGVDrawShape *a = editor.rect(GVPRect(10, 100, 60, 160), QStringLiteral("Inner"));
    CGVDrawShape *b = editor.rect(GVPRect(100, 100, 160, 160), QStringLiteral("Other"));
    editor.mark({a, b});
    // After grouping, "Inner" is a member of the group and no longer stands on the page by itself,
    // so the search for a used name has to go into groups to find it. The marks are then set to
    // the tank, the shape to be renamed.
    editor.kernel()->GroupMarked();
    editor.mark({tank});
    editor.model()->SetChanged(0);
    QString keptText;
    m_driver.answers << [&](QDialog &d) {
        if (DialogDriver::child<QLineEdit>(d, "editName")->text() != QLatin1String("Tank"))
            return int(QDialog::Rejected);
        DialogDriver::type(d, "editName", typed);
        DialogDriver::click(d, "btnOK");
        // Still visible means that the name was refused. The text is read before closing, to show
        // that the user's typing was kept and not reset to the old name.
        if (d.isVisible()) {
            keptText = DialogDriver::child<QLineEdit>(d, "editName")->text();
            d.close();
        }
        return d.result();
    };
    editor.view.ReName();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMINameSetDlg")});
    QCOMPARE(m_driver.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(tank->GetKeyId1(), name);
    QCOMPARE(bool(editor.model()->IsModified()), name != QLatin1String("Tank"));
    if (!message.isEmpty())
        QCOMPARE(keptText, typed);
}

void tst_SmallDialogs::guideLines_data()
{
    // Down keys from the first row, then OK; or a double click on the row;
    // or Cancel. The kind inserted, -1 for none.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    QTest::newRow("point, as opened") << "ok" << 0 << int(GVPHELPLINE_POINT);
    QTest::newRow("vertical by keys") << "ok" << 1 << int(GVPHELPLINE_VERTICAL);
    QTest::newRow("horizontal by keys") << "ok" << 2 << int(GVPHELPLINE_HORIZONTAL);
    QTest::newRow("horizontal by a double click") << "double" << 2 << int(GVPHELPLINE_HORIZONTAL);
    QTest::newRow("cancelled") << "cancel" << 1 << -1;
}

// The guide line of the chosen kind is appended at (0, 0) to the page
// view's lines; the dialog opens on "Point".
void tst_SmallDialogs::guideLines()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, kind);
    Editor editor;
    CGVPageView *pageView = editor.kernel()->GetPageViewPvNum(0);
    QVERIFY(pageView);
    // A line that is there beforehand shows that the new one is appended: it must still be at
    // index 0 with x 50 afterwards, and the new line at index 1. After Cancel the count stays 1.
    pageView->InsertHelpLine(GVPHelpLine(GVPPoint(50, 60), GVPHELPLINE_VERTICAL));
    QStringList rows;
    int openedOn = -1;
    m_driver.answers << [&](QDialog &d) {
        auto *list = DialogDriver::child<QListWidget>(d, "listOpt");
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        openedOn = list->currentRow();
        if (how == QLatin1String("double")) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            // The single click makes the row current, and the double click then has to choose it
            // and close the dialog by itself. If the dialog is still visible after that, the
            // answer is Rejected.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        }
        list->setFocus();
        // The list opens on row 0, so the number of Down keys equals the row: two of them reach
        // "Horizontal guideline".
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return d.result();
        }
        return pressOk(d);
    };
    editor.view.HelpLine();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIHelpLineSetDlg")});
    QCOMPARE(rows, (QStringList{"Point", "Vertical guideline", "Horizontal guideline"}));
    QCOMPARE(openedOn, 0);
    const GVPHelpLineList &lines = pageView->GetHelpLines();
    QCOMPARE(int(lines.GetCount()), kind < 0 ? 1 : 2);
    QCOMPARE(lines[0].GetPos().x, 50);
    if (kind < 0)
        return;
    QCOMPARE(int(lines[1].GetKind()), kind);
    QCOMPARE(lines[1].GetPos().x, 0);
    QCOMPARE(lines[1].GetPos().y, 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_SmallDialogs)
#include "tst_smalldialogs.moc"
