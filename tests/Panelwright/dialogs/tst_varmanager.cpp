/*
 * Drives the variable manager dialog through its menus, table, category list and in-place editors,
 * then compares the project's tag list, the host's remembered types and the dialog's results with
 * expected values. A test builds a project, opens the manager on it and queues an answer in
 * m_drive before an action that raises a further dialog. The answer runs inside the triggering
 * call, so checks after that call see the finished result. Helpers turn tag names into view
 * positions, because the sorted, filtered view numbers rows differently from the project. The
 * tests share m_drive, m_host and m_dir; init() resets the host between them.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/dialogs/tagiotablemodel.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <memory>

namespace {

// The designer's side of the manager, as the main window keeps it.
struct TestHost : VarManagerHost
{
    // Category the manager opens on and writes back when the user changes it: 0 Real Time, 1
    // Global, 2 System, the same numbers as in a tag's m_nKind.
    int varType = 0;
    // Value type the tag editor offers for the next new tag, in the numbering of m_Value.nKind: 2
    // is int, 3 float, 4 double.
    int valueType = 2;
    // False makes CreateTagLabels() refuse, as with no page to put the labels on.
    bool pageOpen = true;
    // One entry for each request that was served, in call order, so labels() can count requests as
    // well as read their names.
    QList<QStringList> labels;
    int LastVarType() const override { return varType; }
    void SetLastVarType(int type) override { varType = type; }
    int LastValueType() const override { return valueType; }
    void SetLastValueType(int type) override { valueType = type; }
    bool CreateTagLabels(const QStringList &names) override
    {
        // A refused request must leave the list as it was; labels() tells the two cases apart by
        // the list's size.
        if (!pageOpen)
            return false;
        labels << names;
        return true;
    }
};

// A dialog of the kind that picks a tag: its button runs the manager as
// the behaviour dialogs do and keeps what came back.
class PickingDialog : public QDialog
{
public:
    CWorkSpaceObj *project = nullptr;
    QString preset;
    // Chooses between m_bSelectMany and m_bSelectOne. In both modes the names come back in
    // pickedNames; in the many mode the tests expect picked to stay empty.
    bool many = false;
    QString picked;
    QStringList pickedNames;
    QString title;
    int category = -1;

    PickingDialog()
    {
        auto *button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(QStringLiteral("btnSelect"));
        // The manager is a local of this slot, so its results have to be copied into the members
        // before the slot ends.
        connect(button, &QPushButton::clicked, this, [this] {
            CGVVarManagerDlg dlg(project, this);
            dlg.m_strSelName = preset;
            // As the designer's pickers ask for one tag or for many.
            if (many)
                dlg.m_bSelectMany = true;
            else
                dlg.m_bSelectOne = true;
            // Preset and mode are in place before the manager fills itself and is shown: its title
            // and starting category depend on the preset, such as "Find-Pump1" on Global for the
            // tag Pump1.
            dlg.UpdateData();
            // The result code is not looked at, because a manager left by its close button reports
            // Rejected and still hands back the selected names.
            RunHMIDialog(dlg);
            picked = dlg.m_strSelName;
            pickedNames = dlg.m_listSelNames;
        });
    }
};

} // namespace

// The variable manager as an engineer drives it: menus, the table and
// the category list by mouse and keys, the tag editor answered through the
// dialog runner; judged by the project's tag list afterwards.
class tst_VarManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_drive;
    TestHost m_host;

    // Appends a tag to the project and returns the object the project itself holds, so a test can
    // compare it by pointer with FindParamByName() or Model()->Tag(). The name goes into both name
    // fields, which the manager is expected to change together. The description is left unset, and
    // the project does not count as modified afterwards.
    static CGVParamObj *addTag(CWorkSpaceObj &project, const QString &id, const QString &name, int kind = 0,
                               int valueType = 2)
    {
        auto *tag = new CGVParamObj;
        tag->m_strIDText = id;
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_nKind = kind;
        tag->m_Value.nKind = valueType;
        tag->m_strSignalClass = QStringLiteral("Analog");
        project.AddParam(tag);
        return tag;
    }

    static void addDevice(CWorkSpaceObj &project, const QString &name)
    {
        auto *o = new DeviceInfoObject;
        // Numbered from the current list size, so the identifiers stay unique as long as devices
        // are only added.
        o->m_nID = project.Devices().list().size() + 1;
        o->m_strText2 = QStringLiteral("TCP-IP");
        o->m_strName = name;
        o->m_strPortSettings = QStringLiteral("127.0.0.1|502|0|0");
        project.Devices().insert(o);
    }

    // Opens a manager the way most tests need it: filled by UpdateData(), shown and active. The
    // caller owns it and must keep the project alive longer, since the dialog works on that very
    // object.
    static std::unique_ptr<CGVVarManagerDlg> open(CWorkSpaceObj &project)
    {
        std::unique_ptr<CGVVarManagerDlg> d(new CGVVarManagerDlg(&project));
        d->UpdateData();
        d->show();
        d->activateWindow();
        // Key input and in-place editing depend on the active window. A failure only warns here,
        // because a helper that returns a value cannot use the QVERIFY macros.
        if (!QTest::qWaitForWindowActive(d.get()))
            qWarning("manager not active");
        return d;
    }

    static QTableView *table(QDialog &d) { return DialogDriver::child<QTableView>(d, "listVars"); }

    // Names in the order the user sees them, read from the sorting and filtering model. Row r here
    // is in general not row r of Model() or of the project's list.
    static QStringList shown(CGVVarManagerDlg &d)
    {
        QStringList names;
        for (int r = 0; r < d.Filter()->rowCount(); ++r)
            names << d.Filter()->index(r, 0).data().toString();
        return names;
    }

    // Gives -1 for a tag hidden by the category or the search text, so a caller has to bring the
    // tag into view first.
    static int viewRow(CGVVarManagerDlg &d, const QString &name)
    {
        return shown(d).indexOf(name);
    }

    // Centre of a cell in viewport coordinates, the ones QTest::mouseClick() expects when it is
    // given the viewport.
    static QPoint cell(CGVVarManagerDlg &d, int row, int column)
    {
        QTableView *t = table(d);
        // Scrolling has to come first: it moves the rectangles, and a cell outside the viewport
        // could not be hit.
        t->scrollTo(d.Filter()->index(row, column));
        return t->visualRect(d.Filter()->index(row, column)).center();
    }

    // The modifier decides what becomes of the earlier selection: none replaces it, Ctrl adds the
    // cell and Shift extends from the last one.
    static void click(CGVVarManagerDlg &d, const QString &name, int column = 0,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(table(d)->viewport(), Qt::LeftButton, mods, cell(d, viewRow(d, name), column));
    }

    // The position is worked out once, before the first press. The plain click ahead of the double
    // click makes the cell current and drops other selected rows, which picker() relies on when it
    // expects R7 alone.
    static void doubleClick(CGVVarManagerDlg &d, const QString &name, int column)
    {
        const QPoint at = cell(d, viewRow(d, name), column);
        QTest::mouseClick(table(d)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table(d)->viewport(), Qt::LeftButton, {}, at);
    }


    // Clicks with the mouse instead of setting the current row, so the manager reacts as it does
    // to a user, including the write to the host. The row equals the m_nKind it lists: 0, 1 or 2.
    static void category(CGVVarManagerDlg &d, int row)
    {
        auto *list = DialogDriver::child<QListWidget>(d, "listType");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static int currentCategory(CGVVarManagerDlg &d)
    {
        return DialogDriver::child<QListWidget>(d, "listType")->currentRow();
    }

    // The tag editor shown as the runner would show it.
    static CGVTagEditDlg *editor(QDialog &dialog)
    {
        // Null for a dialog of another class. The answers then return Rejected, so an unexpected
        // dialog ends instead of being typed into.
        auto *e = qobject_cast<CGVTagEditDlg *>(&dialog);
        if (e) {
            e->show();
            if (!QTest::qWaitForWindowExposed(e))
                qWarning("editor not exposed");
        }
        return e;
    }

    // The in-place editor of the table's cell.
    static QLineEdit *cellEditor(CGVVarManagerDlg &d)
    {
        // Qt's item delegates create their editors as children of the viewport. A closed one is
        // hidden first and deleted later from the event loop, so only a visible one counts as
        // open.
        for (QLineEdit *e : table(d)->viewport()->findChildren<QLineEdit *>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }

    static QStringList tabs(CGVTagEditDlg &e)
    {
        auto *w = DialogDriver::child<QTabWidget>(e, "tabWidget");
        QStringList t;
        for (int i = 0; i < w->count(); ++i)
            t << w->tabText(i);
        return t;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
        // The manager is reached by the host through this pointer, not a copy. Tests may therefore
        // change m_host at any time, and cleanupTestCase() has to take the pointer back before the
        // object goes.
        VarManagerHost::Register(&m_host);
    }
    void cleanupTestCase()
    {
        VarManagerHost::Register(nullptr);
        DialogDriver::stop();
    }
    void init()
    {
        m_drive.next();
        // Assigns into the registered object, which keeps its address, so no new Register() call
        // is needed. Categories and value types left by one test cannot reach the next.
        m_host = TestHost();
    }

    void window();
    void menuBarShownWhole();
    void newTags_data();
    void newTags();
    void systemTagChangesCategory();
    void copy_data();
    void copy();
    void modify_data();
    void modify();
    void alarmCellOpensAlarmPage_data();
    void alarmCellOpensAlarmPage();
    void inPlaceEdits_data();
    void inPlaceEdits();
    void remove_data();
    void remove();
    void search();
    void picker_data();
    void picker();
    void labels();
    void contextMenu();
    void bulkChanges_data();
    void bulkChanges();
    void systemRowPink();
    void savedReadBack();
};

// The manager starts in the category the host remembers and reports a change back. Both tags are
// Real Time, so starting in category 1 shows an empty table, and clicking category 0 brings them
// up sorted as a, b although b was added first.
void tst_VarManager::window()
{
    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("b"));
    addTag(project, QStringLiteral("io.group0.2"), QStringLiteral("a"));
    m_host.varType = 1;
    auto d = open(project);
    QCOMPARE(d->windowTitle(), QStringLiteral("Variable Manager"));
    QCOMPARE(d->size(), QSize(1362, 662));
    // Equal limits mean the user cannot resize the dialog.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QCOMPARE(currentCategory(*d), 1);
    QCOMPARE(d->Filter()->FilterMode(), 1);
    QVERIFY(shown(*d).isEmpty());
    category(*d, 0);
    QCOMPARE(m_host.varType, 0);
    QCOMPARE(shown(*d), (QStringList{"a", "b"}));
    QCOMPARE(table(*d)->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(table(*d)->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Open and Save are not offered; Quit accepts.
    QVERIFY(!DialogDriver::command(*d, QStringLiteral("File"), QStringLiteral("Open...")));
    QVERIFY(!DialogDriver::command(*d, QStringLiteral("File"), QStringLiteral("Save...")));
    QVERIFY(DialogDriver::command(*d, QStringLiteral("File"), QStringLiteral("Quit...")));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
}

// The menu bar lies inside the dialog above the table: each of its menus
// is shown whole, none cut by the dialog's top edge.
void tst_VarManager::menuBarShownWhole()
{
    CWorkSpaceObj project;
    auto d = open(project);
    auto *bar = d->findChild<QMenuBar *>();
    QVERIFY(bar && bar->isVisible());
    QVERIFY(bar->geometry().top() >= 0);
    // A bar squeezed below its size hint would cut its texts even while it lies inside the dialog.
    QVERIFY(bar->height() >= bar->sizeHint().height());
    const QWidget *below = DialogDriver::child<QWidget>(*d, "layoutWidget");
    QVERIFY(bar->geometry().bottom() < below->geometry().top());
    QCOMPARE(bar->actions().size(), 2);
    for (QAction *menu : bar->actions()) {
        // actionGeometry() is relative to the bar, so its corner is mapped into the dialog before
        // the comparison. QRect::contains() then asks for the whole rectangle, not just an
        // overlap.
        const QRect shown(bar->mapTo(d.get(), bar->actionGeometry(menu).topLeft()), bar->actionGeometry(menu).size());
        QVERIFY2(d->rect().contains(shown), qPrintable(menu->text()));
    }
}

// Names and identifiers are numbered from different sources. With Z at io.group0.4 in the last row
// and 9 as the largest number, a batch of three gives Temp5 to Temp7 but io.group0.10 to
// io.group0.12. Addresses advance by the register space of 2: 100, 102, 104.
void tst_VarManager::newTags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("picked");

    QTest::newRow("batch of three") << "Temp" << "3" << true << QStringList{"Temp5", "Temp6", "Temp7"}
                                    << QStringList{"io.group0.10", "io.group0.11", "io.group0.12"}
                                    << QStringList{"100", "102", "104"} << "";
    // A single tag keeps the typed name without a number, and it alone becomes the pick.
    QTest::newRow("one tag is picked") << "Level" << "1" << true << QStringList{"Level"}
                                       << QStringList{"io.group0.10"} << QStringList{"100"} << "Level";
    // Cancelling must leave no trace: no tag, no pick, an unmodified project and the host's value
    // type still 4.
    QTest::newRow("cancelled") << "Temp" << "3" << false << QStringList{} << QStringList{} << QStringList{} << "";
}

void tst_VarManager::newTags()
{
    QFETCH(QString, name);
    QFETCH(QString, count);
    QFETCH(bool, accept);
    QFETCH(QStringList, names);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, addresses);
    QFETCH(QString, picked);

    CWorkSpaceObj project;
    addDevice(project, QStringLiteral("ModbusTCP"));
    // The table's last row numbers the batch; the identifiers continue
    // after the project's largest.
    addTag(project, QStringLiteral("io.group0.9"), QStringLiteral("A"));
    addTag(project, QStringLiteral("io.group0.4"), QStringLiteral("Z"));
    // Set to double, unlike the int the answer chooses, so both the offered type and the one
    // remembered afterwards can be told apart.
    m_host.valueType = 4;
    auto d = open(project);
    // Watches the proxy model while rows are inserted and turns a broken signal order or index
    // into a test failure. Declared after the dialog, it is destroyed before the model it watches.
    QAbstractItemModelTester tester(d->Filter(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList offered;
    m_drive.messageAnswer = QMessageBox::Yes;
    // Runs while the menu command below is still in progress, so capturing the locals by reference
    // holds.
    m_drive.answers << [&](QDialog &dialog) {
        CGVTagEditDlg *e = editor(dialog);
        if (!e)
            return int(QDialog::Rejected);
        offered << dialog.windowTitle() << tabs(*e).join(QLatin1Char('|'))
                << DialogDriver::child<QComboBox>(dialog, "comboBox")->currentText()
                << DialogDriver::child<QComboBox>(dialog, "comboType")->currentText();
        DialogDriver::type(dialog, "editVariableName", name);
        DialogDriver::type(dialog, "editBatchNum", count);
        DialogDriver::type(dialog, "editRegisterSpace", QStringLiteral("2"));
        DialogDriver::choose(dialog, "comboBox", QStringLiteral("int"));
        auto *pages = DialogDriver::child<QTabWidget>(dialog, "tabWidget");
        // The IO page is brought to the front first, because its widgets must be visible to take
        // clicks and typing.
        pages->setCurrentIndex(1);
        DialogDriver::click(dialog, "chkIsIOConnect");
        DialogDriver::choose(dialog, "cboDeviceName", QStringLiteral("ModbusTCP"));
        DialogDriver::choose(dialog, "cboRegisterSection", QStringLiteral("AO"));
        DialogDriver::type(dialog, "editRegisterAddress", QStringLiteral("100"));
        if (!accept) {
            DialogDriver::click(dialog, "btnCancel");
            // The cancel button has already closed the dialog; its own result is passed on so the
            // manager sees a real cancel.
            return dialog.result();
        }
        return DialogDriver::ok(dialog);
    };
    // As a picker of one tag, which takes the one new tag as its pick.
    d->m_bSelectOne = true;
    // Starts empty, so a name found here afterwards can only come from the new tag. After a batch
    // of three it must still be empty.
    d->m_strSelName.clear();
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable...")));
    QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVTagEditDlg")});
    // "double" comes from the host's value type 4 and "Real Time" from the current category 0.
    QCOMPARE(offered, (QStringList{"New", "Basic|IO interface|Alarm", "double", "Real Time"}));

    QCOMPARE(project.Params().size(), 2 + names.size());
    QCOMPARE(d->Model()->rowCount(), project.Params().size());
    QStringList gotNames, gotIds, gotAddresses;
    // New tags are appended, so they follow the two that were set up. Model row i must be the very
    // object at index i of the project's list.
    for (int i = 2; i < project.Params().size(); ++i) {
        const CGVParamObj *t = project.Params().at(i);
        QCOMPARE(d->Model()->Tag(i), t);
        gotNames << t->m_strTagName;
        gotIds << t->m_strIDText;
        // The register address is the tenth comma-separated field of the IO connection text;
        // section() counts from 0.
        gotAddresses << t->m_strIOConnect.section(QLatin1Char(','), 9, 9);
        QCOMPARE(t->m_Value.nKind, 2);
        QVERIFY(shown(*d).contains(t->m_strTagName));
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotIds, ids);
    QCOMPARE(gotAddresses, addresses);
    QCOMPARE(d->m_strSelName, picked);
    // Setting up tags and devices does not mark the project, so the flag reflects the accepted
    // editor alone.
    QCOMPARE(project.IsModified(), accept);
    // The next New offers the value type of this one.
    QCOMPARE(m_host.valueType, accept ? 2 : 4);
}

// A new tag of another kind takes the manager to its category. The first New turns the tag into a
// System one, which moves the list to row 2 and the host to 2; the second New then has to offer
// System from the start.
void tst_VarManager::systemTagChangesCategory()
{
    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("R"));
    auto d = open(project);
    QCOMPARE(currentCategory(*d), 0);
    m_drive.answers << [&](QDialog &dialog) {
        if (!editor(dialog))
            return int(QDialog::Rejected);
        DialogDriver::type(dialog, "editVariableName", QStringLiteral("Sys"));
        DialogDriver::type(dialog, "editBatchNum", QStringLiteral("1"));
        DialogDriver::choose(dialog, "comboType", QStringLiteral("System"));
        return DialogDriver::ok(dialog);
    };
    QString offeredType;
    // The second answer only reads what is offered and rejects, so the project stays at two tags.
    m_drive.answers << [&](QDialog &dialog) {
        offeredType = DialogDriver::child<QComboBox>(dialog, "comboType")->currentText();
        return int(QDialog::Rejected);
    };
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable...")));
    QCOMPARE(project.Params().size(), 2);
    QCOMPARE(project.Params().last()->m_nKind, 2);
    QCOMPARE(currentCategory(*d), 2);
    QCOMPARE(m_host.varType, 2);
    QCOMPARE(shown(*d), QStringList{"Sys"});
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable...")));
    QCOMPARE(offeredType, QStringLiteral("System"));
    QCOMPARE(project.Params().size(), 2);
}

// A copy takes the first free number after its source's and builds the name from it. P7 at
// io.group0.7 tries 8, finds it taken and becomes io.group0.9 / Var9.
void tst_VarManager::copy_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");

    // Rows: T5 (id "T5"), P7 (io.group0.7), and Var8 / io.group0.8 taken.
    QTest::newRow("io identifier, next taken") << "P7" << "io.group0.9" << "Var9";
    // An identifier outside the io.group0 pattern leads to T1 and Var1, not to a number following
    // the 5 in T5.
    QTest::newRow("other identifier") << "T5" << "T1" << "Var1";
    QTest::newRow("last row") << "Var8" << "io.group0.9" << "Var9";
    // With nothing current, Copy adds no tag.
    QTest::newRow("no current row") << "" << "" << "";
}

void tst_VarManager::copy()
{
    QFETCH(QString, current);
    QFETCH(QString, id);
    QFETCH(QString, name);

    CWorkSpaceObj project;
    CGVParamObj *t5 = addTag(project, QStringLiteral("T5"), QStringLiteral("T5"));
    // T5 and P7 carry different connection, alarm, description and value type, so a copy made from
    // another row than the current one would show up below.
    t5->m_strIOConnect = QStringLiteral("1,0,0,Dev");
    t5->m_strDefDescription = QStringLiteral("five");
    CGVParamObj *p7 = addTag(project, QStringLiteral("io.group0.7"), QStringLiteral("P7"), 0, 3);
    p7->m_strAlarm = QStringLiteral("1,0");
    p7->m_strDefDescription = QStringLiteral("seven");
    addTag(project, QStringLiteral("io.group0.8"), QStringLiteral("Var8"));
    auto d = open(project);
    if (!current.isEmpty())
        click(*d, current, 3);
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Copy variable...")));
    if (current.isEmpty()) {
        QCOMPARE(project.Params().size(), 3);
        return;
    }
    QCOMPARE(project.Params().size(), 4);
    const CGVParamObj *source = project.FindParamByName(current);
    const CGVParamObj *copy = project.Params().last();
    QCOMPARE(d->Model()->Tag(3), copy);
    QCOMPARE(copy->m_strIDText, id);
    QCOMPARE(copy->m_strTagName, name);
    QCOMPARE(copy->m_strName, name);
    // The copy has to be findable by name at once, so the project's name lookup must take it in
    // along with the list.
    QCOMPARE(project.FindParamByName(name), copy);
    QCOMPARE(copy->m_strDefDescription, source->m_strDefDescription);
    QCOMPARE(copy->m_strIOConnect, source->m_strIOConnect);
    QCOMPARE(copy->m_strAlarm, source->m_strAlarm);
    QCOMPARE(copy->m_Value.nKind, source->m_Value.nKind);
    QCOMPARE(copy->m_strSignalClass, source->m_strSignalClass);
    QVERIFY(shown(*d).contains(name));
}

// The columns left out, 0, 2 and 3, are edited in the table itself and are covered by
// inPlaceEdits().
void tst_VarManager::modify_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");

    QTest::newRow("menu") << true << 0 << true;
    for (int c : {1, 4, 5, 6, 7})
        QTest::newRow(qPrintable(QStringLiteral("double click column %1").arg(c))) << false << c << true;
}

// One edit changes name, description, kind and value type together, and the tag object must stay
// the same with its new name replacing the old one in the lookup. Changing the kind to Global also
// moves the row out of the category on show.
void tst_VarManager::modify()
{
    QFETCH(bool, byMenu);
    QFETCH(int, column);
    QFETCH(bool, opens);

    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("First"));
    CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.2"), QStringLiteral("Pump"));
    tag->m_strDefDescription = QStringLiteral("old");
    auto d = open(project);
    QAbstractItemModelTester tester(d->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList seen;
    m_drive.answers << [&](QDialog &dialog) {
        if (!editor(dialog))
            return int(QDialog::Rejected);
        seen << dialog.windowTitle() << DialogDriver::child<QLineEdit>(dialog, "editVariableName")->text();
        DialogDriver::type(dialog, "editVariableName", QStringLiteral("Pump2"));
        DialogDriver::type(dialog, "editDescription", QStringLiteral("new"));
        DialogDriver::choose(dialog, "comboType", QStringLiteral("Global"));
        DialogDriver::choose(dialog, "comboBox", QStringLiteral("float"));
        return DialogDriver::ok(dialog);
    };
    if (byMenu) {
        click(*d, QStringLiteral("Pump"), 3);
        QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Modify variable...")));
    } else {
        doubleClick(*d, QStringLiteral("Pump"), column);
    }
    QCOMPARE(m_drive.shown.size(), opens ? 1 : 0);
    QCOMPARE(seen, (QStringList{"Modify", "Pump"}));
    QCOMPARE(tag->m_strTagName, QStringLiteral("Pump2"));
    QCOMPARE(tag->m_strName, QStringLiteral("Pump2"));
    QCOMPARE(tag->m_strDefDescription, QStringLiteral("new"));
    QCOMPARE(tag->m_nKind, 1);
    QCOMPARE(tag->m_Value.nKind, 3);
    QCOMPARE(project.FindParamByName(QStringLiteral("Pump2")), tag);
    // The old name must leave the lookup, or references to it would still find the renamed tag.
    QCOMPARE(project.FindParamByName(QStringLiteral("Pump")), nullptr);
    // The row shows the new texts and the global colours at once.
    QCOMPARE(d->Model()->index(1, 0).data().toString(), QStringLiteral("Pump2"));
    QCOMPARE(d->Model()->index(1, 4).data().toString(), QStringLiteral("Global"));
    QCOMPARE(d->Model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    // Pump2 is Global now, so category 0 lists First alone; the checks above read Model(), where
    // the tag is still row 1.
    QCOMPARE(shown(*d), QStringList{"First"});
    category(*d, 1);
    QCOMPARE(shown(*d), QStringList{"Pump2"});

    // Without a current cell Modify does nothing.
    auto fresh = open(project);
    // The editor opened earlier in the test is on record here and would hide whether Modify opened
    // another.
    m_drive.shown.clear();
    QVERIFY(DialogDriver::command(*fresh, QStringLiteral("Edit"), QStringLiteral("Modify variable...")));
    QVERIFY(m_drive.shown.isEmpty());
}

// The same double click leads to different pages: column 6 goes to the alarm page, while column 5
// stays on the first one.
void tst_VarManager::alarmCellOpensAlarmPage_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("page");
    QTest::newRow("Alarm cell") << 6 << "tabAlarm";
    QTest::newRow("IO Connect cell") << 5 << "tabBase";
}

// A double click on the "Alarm" cell opens the tag editor on its Alarm
// page, where the limit given there goes into the tag.
void tst_VarManager::alarmCellOpensAlarmPage()
{
    QFETCH(int, column);
    QFETCH(QString, page);
    CWorkSpaceObj project;
    CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Level"), 0, 4);
    auto d = open(project);
    QString current;
    m_drive.answers << [&](QDialog &dialog) {
        if (!editor(dialog))
            return int(QDialog::Rejected);
        current = DialogDriver::child<QTabWidget>(dialog, "tabWidget")->currentWidget()->objectName();
        auto *tabs = DialogDriver::child<QTabWidget>(dialog, "tabWidget");
        // Needed for the IO Connect row, whose editor opens on another page; the alarm widgets
        // have to be visible before they are clicked.
        tabs->setCurrentWidget(DialogDriver::child<QWidget>(dialog, "tabAlarm"));
        DialogDriver::click(dialog, "checkIsAlarm");
        DialogDriver::choose(dialog, "cboAIAlarmMode", QStringLiteral("Exceeded upper limit alarm"));
        DialogDriver::type(dialog, "editAlarmHValue", QStringLiteral("80"));
        return DialogDriver::ok(dialog);
    };
    doubleClick(*d, QStringLiteral("Level"), column);
    QCOMPARE(m_drive.shown.size(), 1);
    QCOMPARE(current, page);
    QVERIFY(m_drive.messages.isEmpty());
    QVERIFY(tag->m_bWarning && tag->m_bWarningHigh);
    // The typed text "80" arrives as the number 80.0 in the tag, together with the two flags
    // checked above.
    QCOMPARE(tag->m_dHighValue, 80.0);
    QCOMPARE(d->Model()->index(0, 6).data().toString(), QStringLiteral("Alarm Linked"));
}

// These three columns open an editor in the cell, where a double click elsewhere opens the tag
// editor dialog.
void tst_VarManager::inPlaceEdits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");

    QTest::newRow("name") << 0 << "Renamed";
    QTest::newRow("data type") << 2 << "Digital";
    QTest::newRow("description") << 3 << "a new text";
}

void tst_VarManager::inPlaceEdits()
{
    QFETCH(int, column);
    QFETCH(QString, typed);

    CWorkSpaceObj project;
    CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Old"));
    auto d = open(project);
    QVERIFY(project.FindParamByName(QStringLiteral("Old")));
    doubleClick(*d, QStringLiteral("Old"), column);
    // No dialog may have been raised; the double click must lead to the line edit in the table.
    QVERIFY(m_drive.shown.isEmpty());
    QLineEdit *edit = cellEditor(*d);
    QVERIFY(edit);
    DialogDriver::retype(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // The delegate commits after the key, from the event loop.
    QTRY_VERIFY(!cellEditor(*d));
    // Indexed by table column. Column 1 holds an empty text only to keep the positions right, as
    // the value type is not edited in place.
    const QString texts[] = {tag->m_strTagName, QString(), tag->m_strSignalClass, tag->m_strDefDescription};
    QCOMPARE(texts[column], typed);
    // A rename is more than a text change: both name fields follow and the lookup swaps the old
    // name for the new one.
    if (column == 0) {
        QCOMPARE(tag->m_strName, typed);
        QCOMPARE(project.FindParamByName(typed), tag);
        QCOMPARE(project.FindParamByName(QStringLiteral("Old")), nullptr);
    }
    QVERIFY(project.IsModified());
}

// The expected names are those left in the project, in the view's order. The row called "rows 1
// and 3" counts from 1 and means A and C.
void tst_VarManager::remove_data()
{
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");

    // Several selected cells of one row must delete that row once; deleting once per cell would
    // take neighbours with it.
    QTest::newRow("two cells of one row") << QStringList{"B", "B"} << QList<int>{0, 3} << int(Qt::ShiftModifier) << int(QMessageBox::Yes)
                                          << QStringList{"A", "C", "D"};
    QTest::newRow("rows 1 and 3") << QStringList{"A", "C"} << QList<int>{1, 5} << int(Qt::ControlModifier) << int(QMessageBox::Yes)
                                  << QStringList{"B", "D"};
    QTest::newRow("answered No") << QStringList{"A", "C"} << QList<int>{0, 0} << int(Qt::ControlModifier) << int(QMessageBox::No)
                                 << QStringList{"A", "B", "C", "D"};
    // The question is asked even with nothing selected, and Yes then deletes nothing.
    QTest::newRow("nothing selected") << QStringList{} << QList<int>{} << 0 << int(QMessageBox::Yes)
                                      << QStringList{"A", "B", "C", "D"};
}

// Selected view rows have to be mapped to the project's rows before deletion. Stored as C, A, D,
// B, the tags A and C sit at view rows 0 and 2 but at list rows 1 and 0; using the view rows on
// the list would delete C and D.
void tst_VarManager::remove()
{
    QFETCH(QStringList, select);
    QFETCH(QList<int>, columns);
    QFETCH(int, modifier);
    QFETCH(int, answer);
    QFETCH(QStringList, left);

    CWorkSpaceObj project;
    // Stored in another order than the view shows.
    for (const char *n : {"C", "A", "D", "B"})
        addTag(project, QStringLiteral("io.group0.%1").arg(project.Params().size() + 1), QLatin1String(n));
    auto d = open(project);
    QAbstractItemModelTester tester(d->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The first click starts a fresh selection, and only the later one carries the modifier that
    // extends it.
    for (int i = 0; i < select.size(); ++i)
        click(*d, select.at(i), columns.at(i), i == 0 ? Qt::NoModifier : Qt::KeyboardModifiers(modifier));
    if (select.size() == 2 && select.at(0) == select.at(1)) {
        // Two cells of the row are selected.
        QModelIndexList cells = table(*d)->selectionModel()->selectedIndexes();
        QVERIFY(cells.size() >= 2);
        for (const QModelIndex &c : cells)
            QCOMPARE(c.row(), cells.first().row());
    }
    m_drive.messageAnswer = answer;
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Delete variable...")));
    QCOMPARE(m_drive.messages, QStringList{QStringLiteral(
                                   "Do you really need to delete all selected variables? Deleted variables cannot "
                                   "be recovered!")});
    QCOMPARE(shown(*d), left);
    QStringList names;
    for (int i = 0; i < project.Params().size(); ++i) {
        names << project.Params().at(i)->m_strTagName;
        // Model and project must still agree row by row after the removal, as the edits address
        // tags by model row.
        QCOMPARE(d->Model()->Tag(i), project.Params().at(i));
    }
    // The project keeps its stored order, B for instance after D, while the expected list is
    // alphabetical.
    names.sort();
    QCOMPARE(names, left);
}

// The search matches the text anywhere in the name and ignores case: "ab" finds ABC, Tab1 and
// xaby, while "a_b" and "other" drop out. It works together with the category, so GlobalAb appears
// only under Global, and the search text stays in force when the category changes.
void tst_VarManager::search()
{
    CWorkSpaceObj project;
    for (const char *n : {"Tab1", "ABC", "xaby", "other", "a_b"})
        addTag(project, QStringLiteral("io.group0.%1").arg(project.Params().size() + 1), QLatin1String(n));
    addTag(project, QStringLiteral("io.group0.9"), QStringLiteral("GlobalAb"), 1);
    auto d = open(project);
    DialogDriver::type(*d, "lineEdit", QStringLiteral("ab"));
    QCOMPARE(shown(*d), (QStringList{"ABC", "Tab1", "xaby"}));
    category(*d, 1);
    QCOMPARE(shown(*d), QStringList{"GlobalAb"});
    category(*d, 0);
    // An empty text lifts the search and brings back the five Real Time tags, not the Global one.
    DialogDriver::type(*d, "lineEdit", QString());
    QCOMPARE(shown(*d).size(), 5);
}

void tst_VarManager::picker_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("many");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("pickedNames");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("category");

    // Names come back with the highest row of the project first, hence R7 before R4 although R4 is
    // clicked first. A single pick of the two is R4, the last in this list.
    const QStringList both{"R7", "R4"};
    QTest::newRow("single, close button") << "" << false << "close" << "R4" << both << "Variable Manager" << 0;
    QTest::newRow("single preset, close button") << "Pump1" << false << "close" << "R4" << both << "Find-Pump1"
                                                 << 1;
    // File > Quit leaves with the selection, as the close button does.
    QTest::newRow("single preset, Quit") << "Pump1" << false << "quit" << "R4" << both << "Find-Pump1" << 1;
    // Escape gives up the selection: the preset comes back unchanged and the name list is empty.
    QTest::newRow("single preset, Escape") << "Pump1" << false << "escape" << "Pump1" << QStringList{}
                                           << "Find-Pump1" << 1;
    QTest::newRow("unknown preset keeps the category") << "Nobody" << false << "escape" << "Nobody"
                                                       << QStringList{} << "Find-Nobody" << 0;
    QTest::newRow("multiple, close button") << "" << true << "close" << "" << both << "Variable Manager" << 0;
    QTest::newRow("multiple, Quit") << "" << true << "quit" << "" << both << "Variable Manager" << 0;
    // A double click picks its row and leaves, opening no tag editor.
    QTest::newRow("single, double click") << "Pump1" << false << "double click" << "R7" << QStringList{"R7"}
                                          << "Find-Pump1" << 1;
    QTest::newRow("multiple, double click") << "" << true << "double click" << "" << QStringList{"R7"}
                                            << "Variable Manager" << 0;
    QTest::newRow("multiple, Escape") << "" << true << "escape" << "" << QStringList{} << "Variable Manager" << 0;
    // Closing with nothing selected leaves the empty preset as it was.
    QTest::newRow("single, close without selection") << "" << false << "close none" << "" << QStringList{}
                                                     << "Variable Manager" << 0;
    // The pick was made when the tag was created, so closing without a selection must not wipe it.
    QTest::newRow("new tag picked, close without selection") << "" << false << "new" << "Level" << QStringList{}
                                                             << "Variable Manager" << 0;
}

// Checks the way out of the manager as a caller sees it. The nested answer selects R4 and R7 and
// leaves in the manner given by "how"; the caller's slot then copies the results, which are
// compared after the button click returns.
void tst_VarManager::picker()
{
    QFETCH(QString, preset);
    QFETCH(bool, many);
    QFETCH(QString, how);
    QFETCH(QString, picked);
    QFETCH(QStringList, pickedNames);
    QFETCH(QString, title);
    QFETCH(int, category);

    CWorkSpaceObj project;
    for (int i = 1; i <= 8; ++i)
        addTag(project, QStringLiteral("io.group0.%1").arg(i), QStringLiteral("R%1").arg(i));
    addTag(project, QStringLiteral("io.group0.20"), QStringLiteral("Pump1"), 1);

    PickingDialog caller;
    caller.project = &project;
    caller.preset = preset;
    caller.many = many;
    caller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));
    int result = -1;
    QString seenTitle;
    int seenCategory = -1;
    m_drive.answers << [&](QDialog &dialog) {
        auto *d = qobject_cast<CGVVarManagerDlg *>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        if (!QTest::qWaitForWindowExposed(d))
            return int(QDialog::Rejected);
        seenTitle = d->windowTitle();
        seenCategory = currentCategory(*d);
        // A preset of Pump1 opens the manager on Global, where the R tags are hidden, so the click
        // helpers would find no row for them.
        if (!preset.isEmpty())
            tst_VarManager::category(*d, 0);
        // View rows 4 and 7 (R4 and R7), the upper one first.
        click(*d, QStringLiteral("R4"), 2);
        // Ctrl keeps R4 selected, so every case starts from a selection of two rows.
        click(*d, QStringLiteral("R7"), 6, Qt::ControlModifier);
        if (how == QLatin1String("close")) {
            d->close();
        } else if (how == QLatin1String("double click")) {
            doubleClick(*d, QStringLiteral("R7"), 4);
        } else if (how == QLatin1String("quit")) {
            DialogDriver::command(*d, QStringLiteral("File"), QStringLiteral("Quit..."));
        } else if (how == QLatin1String("escape")) {
            // Sent to the table, which has the focus in use; Qt passes an unhandled Escape up to
            // the dialog, which rejects.
            QTest::keyClick(table(*d), Qt::Key_Escape);
        } else {
            if (how == QLatin1String("new")) {
                // Queued from inside the running answer and placed in front, so the tag editor
                // raised by the next command is the dialog that takes it.
                m_drive.answers.prepend([](QDialog &e) {
                    if (!editor(e))
                        return int(QDialog::Rejected);
                    DialogDriver::type(e, "editVariableName", QStringLiteral("Level"));
                    DialogDriver::type(e, "editBatchNum", QStringLiteral("1"));
                    return DialogDriver::ok(e);
                });
                DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable..."));
            }
            // Without this the selected rows would become the pick on closing, and the two cases
            // could not show what happens with no selection.
            table(*d)->clearSelection();
            d->close();
        }
        // -1 stands for a manager that is still open and matches neither Accepted nor Rejected.
        result = d->isVisible() ? -1 : d->result();
        return result;
    };
    DialogDriver::click(caller, "btnSelect");
    QCOMPARE(m_drive.shown.first(), QStringLiteral("CGVVarManagerDlg"));
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenCategory, category);
    // The close button delivers names too but reports Rejected, so the code alone does not tell
    // whether something was picked.
    const bool accepted = how == QLatin1String("quit") || how == QLatin1String("double click");
    QCOMPARE(result, int(accepted ? QDialog::Accepted : QDialog::Rejected));
    if (how == QLatin1String("double click"))
        QCOMPARE(m_drive.shown.filter(QStringLiteral("CGVTagEditDlg")).size(), 0);
    QCOMPARE(caller.picked, picked);
    QCOMPARE(caller.pickedNames, pickedNames);
}

// Labels are requested in descending order of the project's rows, whatever the click or view
// order. Stored as c, a, b, d, the selection a, b, c sits at rows 1, 2 and 0 and is handed over as
// b, a, c.
void tst_VarManager::labels()
{
    CWorkSpaceObj project;
    for (const char *n : {"c", "a", "b", "d"})
        addTag(project, QStringLiteral("io.group0.%1").arg(project.Params().size() + 1), QLatin1String(n));
    auto d = open(project);
    click(*d, QStringLiteral("a"));
    click(*d, QStringLiteral("b"), 0, Qt::ControlModifier);
    click(*d, QStringLiteral("c"), 0, Qt::ControlModifier);
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Create label graphic...")));
    // The highest row of the project's list first.
    QCOMPARE(m_host.labels, QList<QStringList>{(QStringList{"b", "a", "c"})});
    QVERIFY(d->isVisible());
    m_host.pageOpen = false;
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Create label graphic...")));
    // The selection was still there, so only the host's refusal keeps the count at 1.
    QCOMPARE(m_host.labels.size(), 1);
    // Select all, then labels for every tag.
    m_host.pageOpen = true;
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Select all...")));
    QCOMPARE(table(*d)->selectionModel()->selectedRows().size(), 4);
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Create label graphic...")));
    QCOMPARE(m_host.labels.last(), (QStringList{"d", "b", "a", "c"}));
}

// The context menu offers the Edit commands under its own texts, and its Copy entry has to act on
// the row clicked before: One at io.group0.1 gives Var2.
void tst_VarManager::contextMenu()
{
    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("One"));
    auto d = open(project);
    click(*d, QStringLiteral("One"));
    const QPoint at = cell(*d, 0, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table(*d)->viewport()->mapToGlobal(at));
    // The checks go on only if the menu opens without running a loop of its own, since sendEvent()
    // returns only when the handler has finished.
    QApplication::sendEvent(table(*d)->viewport(), &event);
    QMenu *menu = nullptr;
    // The popup may appear a little later from the event loop, so it is polled for instead of read
    // once.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{"Add", "Copy", "Edit", "Delete", "Select All", "Create label graphic...",
                                 "Modify variable type...", "Modify value type...", "Save..."}));
    QCOMPARE(menu->actions().at(0)->statusTip(), QStringLiteral("Add New Tag..."));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
    QCOMPARE(project.Params().size(), 2);
    QCOMPARE(project.Params().last()->m_strTagName, QStringLiteral("Var2"));
}

// "row" is the entry clicked in the small dialog's list: 1 is Global among the variable types, 2
// is int among the value types. Only the change to Global alters what the current category shows,
// leaving B.
void tst_VarManager::bulkChanges_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shownAfter");

    QTest::newRow("variable type to Global") << "Modify variable type..." << "CHMITagTypeDlg"
                                             << QStringList{"A", "C"} << 1 << QStringList{"B"};
    QTest::newRow("value type to int") << "Modify value type..." << "CHMIValueTypeDlg" << QStringList{"A", "C"} << 2
                                       << QStringList{"A", "B", "C"};
    QTest::newRow("saved") << "Save..." << "CHMITagSaveDlg" << QStringList{"A", "C"} << 1
                           << QStringList{"A", "B", "C"};
    // The empty dialog name says that no dialog may open; the queued answer is then never taken.
    QTest::newRow("no selection opens nothing") << "Modify variable type..." << "" << QStringList{} << 1
                                                << QStringList{"A", "B", "C"};
}

// A and C are selected and B between them is not, so B shows whether a change spreads to
// unselected rows.
void tst_VarManager::bulkChanges()
{
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    QFETCH(QStringList, select);
    QFETCH(int, row);
    QFETCH(QStringList, shownAfter);

    CWorkSpaceObj project;
    CGVParamObj *a = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("A"), 0, 1);
    // A starts with text that reads as a number and C with one that does not, to follow both
    // through the change to int.
    a->m_Value.strVal = QStringLiteral("12");
    CGVParamObj *b = addTag(project, QStringLiteral("io.group0.2"), QStringLiteral("B"), 0, 1);
    CGVParamObj *c = addTag(project, QStringLiteral("io.group0.3"), QStringLiteral("C"), 0, 1);
    c->m_Value.strVal = QStringLiteral("pump");
    auto d = open(project);
    for (int i = 0; i < select.size(); ++i)
        click(*d, select.at(i), 1, i ? Qt::ControlModifier : Qt::NoModifier);
    m_drive.answers << [&](QDialog &picker) {
        picker.show();
        if (!QTest::qWaitForWindowExposed(&picker))
            return int(QDialog::Rejected);
        auto *list = DialogDriver::child<QListWidget>(picker, "listTag");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        return DialogDriver::ok(picker);
    };
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), entry));
    QCOMPARE(m_drive.shown, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(shown(*d), shownAfter);
    const bool changed = !select.isEmpty();
    QCOMPARE(project.IsModified(), changed);
    // B must keep its kind, value type and save flag in every case, whichever dialog ran.
    QCOMPARE(b->m_nKind, 0);
    QCOMPARE(b->m_Value.nKind, 1);
    QVERIFY(!b->m_bSaveData);
    if (!changed) {
        QCOMPARE(a->m_nKind, 0);
        return;
    }
    if (dialog == QLatin1String("CHMITagTypeDlg")) {
        QCOMPARE(a->m_nKind, 1);
        QCOMPARE(c->m_nKind, 1);
        category(*d, 1);
        QCOMPARE(shown(*d), (QStringList{"A", "C"}));
        QCOMPARE(d->Model()->index(0, 4).data().toString(), QStringLiteral("Global"));
    } else if (dialog == QLatin1String("CHMIValueTypeDlg")) {
        // The value follows its new type.
        QCOMPARE(a->m_Value.nKind, 2);
        QCOMPARE(a->m_Value.nVal, 12);
        QCOMPARE(c->m_Value.nKind, 2);
        // Text without a number becomes 0, where "12" in A becomes 12.
        QCOMPARE(c->m_Value.nVal, 0);
        QCOMPARE(d->Model()->index(0, 1).data().toString(), QStringLiteral("int"));
    } else {
        QVERIFY(a->m_bSaveData);
        QVERIFY(c->m_bSaveData);
        QCOMPARE(d->Model()->index(2, 7).data().toString(), QStringLiteral("Data Save"));
    }
}

// Reads the colours from the painted table rather than from the model, so a delegate or style
// sheet that covers the model's colour would be noticed. Real Time rows are blue, Global white and
// System pink.
void tst_VarManager::systemRowPink()
{
    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("RealTime"), 0);
    addTag(project, QStringLiteral("io.group0.2"), QStringLiteral("Global"), 1);
    addTag(project, QStringLiteral("io.group0.3"), QStringLiteral("System"), 2);
    // A kind outside 0 to 2: it is listed with the Real Time tags but painted pink like a System
    // one.
    addTag(project, QStringLiteral("io.group0.4"), QStringLiteral("Odd"), -1);
    auto d = open(project);
    // The background of a row, read beside its texts.
    auto colour = [&](const QString &name) {
        const int row = viewRow(*d, name);
        // An invalid colour matches none of the expected ones, so a hidden row fails the
        // comparison.
        if (row < 0)
            return QColor();
        // Column 3 is the description, which addTag() leaves empty, and the point lies near its
        // right edge, away from any text. The image is taken of the viewport because visualRect()
        // uses its coordinates.
        const QRect r = table(*d)->visualRect(d->Filter()->index(row, 3));
        const QImage shot = table(*d)->viewport()->grab().toImage();
        return QColor(shot.pixel(r.right() - 4, r.center().y()));
    };
    QCOMPARE(shown(*d), (QStringList{"Odd", "RealTime"}));
    QCOMPARE(colour(QStringLiteral("RealTime")), QColor(223, 239, 255));
    QCOMPARE(colour(QStringLiteral("Odd")), QColor(255, 223, 223));
    category(*d, 1);
    // A selected row is painted in the selection colour, which would cover the background being
    // checked.
    table(*d)->clearSelection();
    QCOMPARE(colour(QStringLiteral("Global")), QColor(255, 255, 255));
    category(*d, 2);
    table(*d)->clearSelection();
    QCOMPARE(shown(*d), QStringList{"System"});
    QCOMPARE(colour(QStringLiteral("System")), QColor(255, 223, 223));
}

// What the manager changed is what the runtime's project reader finds in
// the saved data file.
void tst_VarManager::savedReadBack()
{
    CWorkSpaceObj project;
    addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Keep"));
    addTag(project, QStringLiteral("io.group0.2"), QStringLiteral("Gone"));
    auto d = open(project);
    click(*d, QStringLiteral("Keep"));
    // Copied while Gone still holds io.group0.2, so the copy of Keep skips to io.group0.3 and is
    // named Var3.
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Copy variable...")));
    // A plain click replaces the selection, so the deletion takes Gone and leaves Keep.
    click(*d, QStringLiteral("Gone"));
    m_drive.messageAnswer = QMessageBox::Yes;
    QVERIFY(DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Delete variable...")));
    doubleClick(*d, QStringLiteral("Keep"), 3);
    QLineEdit *edit = cellEditor(*d);
    QVERIFY(edit);
    DialogDriver::retype(edit, QStringLiteral("kept"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The new description reaches the tag only when the editor has closed, so the wait must come
    // before the dialog is destroyed and the project saved.
    QTRY_VERIFY(!cellEditor(*d));
    // Destroying the manager first shows that its changes live in the project and need no dialog
    // to be saved.
    d.reset();

    const QString file = m_dir.filePath(QStringLiteral("tags.dcp"));
    QVERIFY(project.SaveDocument(file));
    // A second project object starts empty, so what it finds can only come from the file.
    CWorkSpaceObj runtime;
    QVERIFY(runtime.OpenDocument(file));
    // Two tags remain of three: Keep and its copy Var3.
    QCOMPARE(runtime.Params().size(), 2);
    const CGVParamObj *keep = runtime.FindParamByName(QStringLiteral("Keep"));
    QVERIFY(keep);
    QCOMPARE(keep->m_strDefDescription, QStringLiteral("kept"));
    const CGVParamObj *copy = runtime.FindParamByName(QStringLiteral("Var3"));
    QVERIFY(copy);
    QCOMPARE(copy->m_strIDText, QStringLiteral("io.group0.3"));
    QVERIFY(!runtime.FindParamByName(QStringLiteral("Gone")));
}

QTEST_MAIN(tst_VarManager)
#include "tst_varmanager.moc"
