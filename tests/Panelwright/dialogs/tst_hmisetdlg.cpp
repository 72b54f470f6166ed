/*
 * Opens the behaviour dialog over shapes in a page editor and compares what the shapes hold before
 * and after. Each test builds a StateEditor with a marked shape, takes a snapshot with held(), and
 * calls run() with a function that operates the dialog while it is open and returns its result.
 * Sub-dialogs are answered the same way, by a function queued before the button that opens them is
 * clicked. DialogDriver records the dialogs shown and the messages raised, which the tests compare
 * as well. The title tests go further: they save the page, read it with the runtime's form set,
 * and look at the title again.
 */
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmimenueditordlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QPushButton>

// The shape behaviour dialog as a user drives it over a page editor: every
// editor button and check box, OK and Cancel, judged by what the page's
// shapes hold afterwards.
namespace {

// The string properties the dialog edits.
const int kStringIds[] = {P_ID_ID1, P_ID_ID3, P_ID_VISIBLE_CONDITION, P_ID_BLINK_CONDITION, P_ID_VALUE_CONDITION,
                          P_ID_DISABLE_CONDITION, P_ID_VALUECHANGE_SCRIPT, P_SHAPE_ROTATE_CONDITION,
                          P_SHAPE_ROTATE_CENTERSHAPE, P_SHAPE_ONDOWN_EXP, P_SHAPE_ONWHILE_EXP, P_SHAPE_ONUP_EXP,
                          P_SHAPE_DCLICK_EXP, P_SHAPE_ONRIGHTUP_EXP, P_SHAPE_DATA_EXP, P_SHAPE_LEFT_MENU,
                          P_SHAPE_RIGHT_MENU, P_ID_EXT_CHOICELIST};
const int kIntIds[] = {P_SHAPE_ROTATE_ANGLE_START, P_SHAPE_ROTATE_ANGLE_END};
// Read through flag(), which reduces any nonzero value to 1, so a snapshot entry for these is
// either "=0" or "=1".
const int kFlagIds[] = {P_ID_FLAT, P_ID_EXT_NEEDFORDB, P_ID_WITH_SVG_EXPORT};

// Gives access to a script member by index, 0 to 6. The order is a contract: held() writes it as
// "script0" to "script6", and the rows of editorButtons encode it as -1 - index. The pointer leads
// into the shape, so full() can also write through it.
QString *script(CGVDrawShape *shape, int i)
{
    QString *scripts[7] = {&shape->m_strLDownScript, &shape->m_strLUpScript,  &shape->m_strDblClickScript,
                           &shape->m_strRUpScript,   &shape->m_strEnterScript, &shape->m_strLeaveScript,
                           &shape->m_strDataChangeScript};
    return scripts[i];
}

// v starts empty, so a property the getter does not fill reads as an empty text.
QString text(const CGVDrawShape *shape, int id)
{
    QString v;
    shape->GetPropStringValue(v, id);
    return v;
}

int number(const CGVDrawShape *shape, int id)
{
    int v = 0;
    shape->GetPropIntValue(v, id);
    return v;
}

// The flags as the runtime reads them.
int flag(const CGVDrawShape *shape, int id)
{
    int v = 0;
    shape->GetPropBoolValue(v, id);
    return v ? 1 : 0;
}

// Everything the dialog may change, one "id=value" per entry.
QStringList held(CGVDrawShape *shape)
{
    // The entries come in a fixed order, so two snapshots compare line by line and a change
    // anywhere shows up. Tests patch single entries by their key, such as "1002=" or "script6=",
    // so changing a key or its format here means changing them too.
    QStringList out;
    for (int id : kStringIds)
        out << QStringLiteral("%1=%2").arg(id).arg(text(shape, id));
    for (int id : kIntIds)
        out << QStringLiteral("%1=%2").arg(id).arg(number(shape, id));
    for (int id : kFlagIds)
        out << QStringLiteral("%1=%2").arg(id).arg(flag(shape, id));
    GVPColor blink;
    shape->GetPropColorValue(blink, P_ID_BLINK_COLOR);
    out << QStringLiteral("1542=%1").arg(quint32(blink), 0, 16);
    // Ten significant digits show the range finer than the dialog's five decimals, so its rounding
    // becomes visible: 0.123456 reads "min=0.123456" before OK and "min=0.12346" after.
    out << QStringLiteral("min=%1").arg(shape->GetMinValue(), 0, 'g', 10);
    out << QStringLiteral("max=%1").arg(shape->GetMaxValue(), 0, 'g', 10);
    out << QStringLiteral("visible=%1").arg(shape->IsVisible());
    out << QStringLiteral("caption=%1").arg(shape->GetObjectCaption());
    out << QStringLiteral("text=%1").arg(shape->GetEditText());
    for (int i = 0; i < 7; ++i)
        out << QStringLiteral("script%1=%2").arg(i).arg(*script(shape, i));
    return out;
}

// findChildren follows the order of the object tree, so the names are sorted to make the result
// independent of the layout. The sort goes by character code, which puts "checkSVG" before
// "chkVisible".
QString boxesTicked(QDialog &d)
{
    QStringList ticked;
    for (QCheckBox *box : d.findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->objectName();
    ticked.sort();
    return ticked.join(QLatin1Char(' '));
}

// A dialog that refuses OK stays open; that is reported as Rejected, so callers can tell a refusal
// from acceptance by the return value alone.
int pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

int pressCancel(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    return d.result();
}

// A sub-dialog answered with the text: typed into its expression or tag
// box or its script editor; the row-list dialogs hand it back on OK.
int answerWith(QDialog &d, const QString &value)
{
    // Blanks are put before the script and a line break after it, so every script test also needs
    // the trimming: "  Level>5" with a line end has to be stored as "Level>5".
    if (qobject_cast<CHMIScriptEditorDlg *>(&d)) {
        auto *edit = d.findChild<QTextEdit *>(QStringLiteral("widgetEditor"));
        // Typing would add to a script already there, as full() sets one, so the old text is
        // removed first.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QStringLiteral("  ") + value);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        return d.result();
    }
    // The rows are not filled in by hand. The text is assigned after OK has closed the dialog, so
    // it replaces whatever OK stored, and before this function returns, so the opener reads the
    // given text.
    if (auto *conditions = qobject_cast<CHMIConditionSetDlg *>(&d)) {
        if (pressOk(d) != QDialog::Accepted)
            return int(QDialog::Rejected);
        conditions->m_sConditions = value;
        return int(QDialog::Accepted);
    }
    if (auto *menu = qobject_cast<CHMIMenuEditorDlg *>(&d)) {
        if (pressOk(d) != QDialog::Accepted)
            return int(QDialog::Rejected);
        menu->m_sMenu = value;
        return int(QDialog::Accepted);
    }
    // The remaining dialogs are told apart by the name of their input field; the first that exists
    // gets the text.
    for (const char *name : {"tagEdit", "inputTag"}) {
        if (d.findChild<QLineEdit *>(QLatin1String(name))) {
            DialogDriver::type(d, name, value);
            return pressOk(d);
        }
    }
    // No known field: answering Rejected lets the opener go on, and the test then fails on its
    // comparisons.
    return int(QDialog::Rejected);
}

// The widget classes by identifier: whether "HMI settings" offers their
// title and what it opens with for a new one.
struct WidgetTitle
{
    // offered with an empty shown is a case of its own: the field is enabled but opens empty, as
    // for 134, 160 and 161. Where offered is false, the field has to be disabled and empty.
    quint16 id;
    bool offered;
    const char *shown;
};
const WidgetTitle kWidgets[] = {
    {100, true, "Check"},  {104, false, ""},       {120, false, ""},         {121, true, "Button"},
    {122, true, "Image"},  {123, false, ""},       {124, false, ""},         {125, false, ""},
    {126, false, ""},      {127, false, ""},       {128, false, ""},         {129, false, ""},
    {130, false, ""},      {131, false, ""},       {132, false, ""},         {133, true, "Volt"},
    {134, true, ""},       {135, false, ""},       {136, false, ""},         {137, false, ""},
    {138, true, "Ring"},   {139, true, "Frame"},   {140, false, ""},         {141, false, ""},
    {160, true, ""},       {161, true, ""},        {171, false, ""},         {173, false, ""},
    {174, false, ""},      {175, true, "FLOW RATE"}, {176, false, ""},       {177, false, ""},
    {178, false, ""},      {179, false, ""},       {180, false, ""},         {181, false, ""},
    {182, false, ""},      {183, false, ""},       {184, false, ""},         {185, false, ""},
    {186, false, ""},      {187, false, ""},       {188, false, ""},         {189, false, ""},
    {190, false, ""},      {191, false, ""},       {192, false, ""},         {193, false, ""},
    {194, false, ""},      {195, false, ""},       {196, false, ""},         {197, false, ""},
};

// The shape of the page file read back by the runtime's reader, by name.
CGVDrawShape *readBack(CGVDataModel &read, const QString &path, const QString &name)
{
    // The form is a global setting, so it is switched for the reading alone and set back before
    // the result is looked at, whether or not the page opened. Null comes back when the file did
    // not open, has no page, or holds no shape of that name. The shape belongs to the model passed
    // in, which therefore has to outlive it.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const bool opened = read.OpenDocument(path);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    CGVPage *page = opened ? read.GetPage(0) : nullptr;
    for (unsigned long i = 0; page && i < page->count(); ++i) {
        if (page->GetObj(i)->GetKeyId1() == name)
            return page->GetObj(i);
    }
    return nullptr;
}

} // namespace

class tst_HMISetDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests: answers is the queue of functions that operate the coming dialogs,
    // shown the class names of those opened, messages the texts raised.
    DialogDriver m_drive;
    std::unique_ptr<StateEditor> m_editor;

    // Replaces the editor of the previous test or row, so pointers to shapes taken from the
    // earlier one must not be used after this call. The one shape is marked, since the dialog
    // works on the marked shapes.
    CGVDrawShape *fresh()
    {
        m_editor.reset(new StateEditor);
        CGVDrawShape *shape = m_editor->add(GVPRect(10, 10, 110, 60), QStringLiteral("Lamp"));
        m_editor->mark(shape);
        return shape;
    }

    // A shape with every behaviour set.
    CGVDrawShape *full()
    {
        CGVDrawShape *shape = fresh();
        // The running number together with the property id makes each text unique, so a value
        // stored under the wrong property changes the snapshot.
        int n = 0;
        for (int id : kStringIds)
            shape->PutPropStringValue(id, QStringLiteral("v%1_%2").arg(id).arg(++n));
        // One angle is negative and the other far beyond a full turn; both have to pass through
        // the dialog unchanged.
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, -90);
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, 1800);
        // Just one of the two on-screen keyboard flags is set, because their boxes exclude each
        // other and OK could not give back both.
        shape->PutPropBoolValue(P_ID_FLAT, 1);
        shape->PutPropBoolValue(P_ID_EXT_NEEDFORDB, 0);
        // The opposite of a fresh shape, whose SVG box is ticked, so a box that ignored the stored
        // flag would be noticed.
        shape->PutPropBoolValue(P_ID_WITH_SVG_EXPORT, 0);
        shape->PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00123456));
        shape->SetMinValue(-2.5);
        shape->SetMaxValue(250);
        shape->SetObjectCaption(QStringLiteral("Pump 1"));
        shape->SetEditText(QStringLiteral("Start pump"));
        for (int i = 0; i < 7; ++i)
            *script(shape, i) = QStringLiteral("s%1()").arg(i);
        return shape;
    }

    // "HMI Setting" opened over the marked shapes; the answer drives it.
    void run(const std::function<int(QDialog &)> &answer)
    {
        // The answer is queued first because ChangeText() opens the dialog and returns only when
        // it has closed. For the same reason the answers may capture a test's locals by reference,
        // and the test may read them right after run().
        m_drive.answers << answer;
        m_editor->view.ChangeText();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
    }
    // Runs before each data row, while the registrations above are done once for the whole
    // program.
    void init() { m_drive.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    void freshShapeOpens();
    void okWritesBackUnchanged_data();
    void okWritesBackUnchanged();
    void editorButtons_data();
    void editorButtons();
    void boxesClear_data();
    void boxesClear();
    void keyboardsExclude_data();
    void keyboardsExclude();
    void refusedNumbers_data();
    void refusedNumbers();
    void scriptEditorTrims();
    void emptiedStaysTicked_data();
    void emptiedStaysTicked();
    void titleOfEveryWidget_data();
    void titleOfEveryWidget();
    void emptiedTitleStaysEmpty_data();
    void emptiedTitleStaysEmpty();
    void olderPagesKeepTheirTitles();
};

// A shape without behaviour: only "Visible" and "SVG" ticked, the range and
// mask of the defaults, red ready for the blink dialog.
void tst_HMISetDlg::freshShapeOpens()
{
    CGVDrawShape *shape = fresh();
    const QStringList before = held(shape);
    QString ticked, min, max, mask, colour, title;
    // Values are copied out while the dialog is open and compared after it has closed. The
    // comparing macros leave by a plain return, which does not fit a function that has to give
    // back a result code.
    run([&](QDialog &d) {
        title = d.windowTitle();
        ticked = boxesTicked(d);
        min = DialogDriver::child<QLineEdit>(d, "editMin")->text();
        max = DialogDriver::child<QLineEdit>(d, "editMax")->text();
        mask = DialogDriver::child<QLineEdit>(d, "editMask")->text();
        colour = qobject_cast<CGVHMISetDlg *>(&d)->m_sBlinkColor;
        return pressCancel(d);
    });
    QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVHMISetDlg")});
    QCOMPARE(title, QStringLiteral("HMI Setting"));
    QCOMPARE(ticked, QStringLiteral("checkSVG chkVisible"));
    QCOMPARE(min, QStringLiteral("0.00000"));
    QCOMPARE(max, QStringLiteral("100.00000"));
    QCOMPARE(mask, QStringLiteral("####.##"));
    QCOMPARE(colour, QStringLiteral("ffff0000"));
    // Opening and cancelling must not write anything, not even defaults the dialog filled in for
    // display.
    QCOMPARE(held(shape), before);
}

void tst_HMISetDlg::okWritesBackUnchanged_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<int>("count");
    QTest::newRow("fresh shape") << false << 1;
    QTest::newRow("every behaviour set") << true << 1;
    QTest::newRow("three marked get the first's settings") << true << 3;
}

// OK without changes stores what was loaded, the range rounded to five
// decimals; further marked shapes get the first one's settings but keep
// their names.
void tst_HMISetDlg::okWritesBackUnchanged()
{
    QFETCH(bool, everything);
    QFETCH(int, count);
    CGVDrawShape *shape = everything ? full() : fresh();
    // Set before the snapshot and with six decimals, so one more than the dialog keeps.
    shape->SetMinValue(0.123456);
    // The extra shapes stand clear of the first and of each other: with i = 1 from x 260 to 310,
    // with i = 2 from 320 to 370.
    QList<CGVDrawShape *> others;
    for (int i = 1; i < count; ++i)
        others << m_editor->add(GVPRect(200 + 60 * i, 10, 250 + 60 * i, 60), QStringLiteral("Other%1").arg(i));
    // fresh() has already marked the shape. Everything is unmarked and marked again in order,
    // because the first marked shape is the one whose settings the others receive.
    m_editor->kernel()->UnmarkAll();
    for (CGVDrawShape *s : QList<CGVDrawShape *>{shape} + others)
        m_editor->kernel()->MarkObj(s, m_editor->kernel()->GetPageViewPvNum(0));
    QStringList expected = held(shape);
    // Only the entry for the minimum contains this text, so the rounding is the one difference
    // allowed.
    expected.replaceInStrings(QStringLiteral("min=0.123456"), QStringLiteral("min=0.12346"));
    QString ticked;
    run([&](QDialog &d) {
        ticked = boxesTicked(d);
        return pressOk(d);
    });
    QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVHMISetDlg")});
    QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join(';')));
    QCOMPARE(held(shape), expected);
    for (int i = 0; i < others.size(); ++i) {
        QStringList named = expected;
        // The name entry is the one that must not be copied. The anchor keeps the pattern off
        // entries that merely contain the number, and i + 1 matches the names given above, which
        // count from 1.
        named.replaceInStrings(QRegularExpression(QStringLiteral("^1002=.*")), QStringLiteral("1002=Other%1").arg(i + 1));
        QCOMPARE(held(others.at(i)), named);
    }
    if (everything) {
        // Twenty-one boxes: checkText is missing because full() sets the other keyboard, and
        // checkSVG because full() clears that flag. The fixed names are sorted below to match what
        // boxesTicked() returns.
        QStringList all = {"checkBlink",        "checkDClickScript", "checkDChangeScript", "checkDataChange",
                           "checkDisable",      "checkDoubleClick",  "checkDownScript",    "checkInput",
                           "checkLeftDown",     "checkLeftUp",       "checkMoveInScript",  "checkMoveOutScript",
                           "checkNum",          "checkRDownScript",  "checkRightDown",     "checkRightUp",
                           "checkRotate",       "checkUpScript",     "checkValue",         "checkVisible",
                           "chkVisible"};
        all.sort();
        QCOMPARE(ticked, all.join(QLatin1Char(' ')));
    }
}

// Twenty-one buttons, each once with OK and once with Cancel, give 42 rows. An empty box name
// means the button has no check box, as for the two menus, and a null title means the title is not
// compared. The id names the snapshot entry that may change: a property id, or a negative number
// for a script.
void tst_HMISetDlg::editorButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("accepted");
    const struct {
        const char *button, *box, *dialog, *title;
        int id;
    } rows[] = {
        {"btnInput", "checkInput", "CHMITagInputDlg", nullptr, P_ID_ID3},
        {"btnValue", "checkValue", "CHMIAnimateSetDlg", nullptr, P_ID_VALUE_CONDITION},
        {"btnVisible", "checkVisible", "CHMIExpressSetDlg", "Visible Set", P_ID_VISIBLE_CONDITION},
        {"btnDisable", "checkDisable", "CHMIExpressSetDlg", "Disable Set", P_ID_DISABLE_CONDITION},
        {"btnBlink", "checkBlink", "CHMIBlinkSetDlg", "Blink Set", P_ID_BLINK_CONDITION},
        {"btnRotate", "checkRotate", "CHMIRotateSetDlg", "Rotate Set", P_SHAPE_ROTATE_CONDITION},
        {"btnLeftDown", "checkLeftDown", "CHMIConditionSetDlg", "Left Button Down Conditions", P_SHAPE_ONDOWN_EXP},
        {"btnLeftUp", "checkLeftUp", "CHMIConditionSetDlg", "Left Button Up Conditions", P_SHAPE_ONUP_EXP},
        {"btnRightDown", "checkRightDown", "CHMIConditionSetDlg", "Mouse Move On Conditions", P_SHAPE_ONWHILE_EXP},
        {"btnRightUp", "checkRightUp", "CHMIConditionSetDlg", "Right Button Up Conditions", P_SHAPE_ONRIGHTUP_EXP},
        {"btnBoubleClick", "checkDoubleClick", "CHMIConditionSetDlg", "Button Double Click Conditions",
         P_SHAPE_DCLICK_EXP},
        {"btnDataChange", "checkDataChange", "CHMIConditionSetDlg", "Data Change Conditions", P_SHAPE_DATA_EXP},
        {"leftMenu", "", "CHMIMenuEditorDlg", "Left Button Menu", P_SHAPE_LEFT_MENU},
        {"rightMenu", "", "CHMIMenuEditorDlg", "Right Button Menu", P_SHAPE_RIGHT_MENU},
        // Scripts: -1 - index.
        {"btnDownScript", "checkDownScript", "CHMIScriptEditorDlg", "JavaScript", -1},
        {"btnUpScript", "checkUpScript", "CHMIScriptEditorDlg", "JavaScript", -2},
        {"btnDClickScript", "checkDClickScript", "CHMIScriptEditorDlg", "JavaScript", -3},
        {"btnRDownScript", "checkRDownScript", "CHMIScriptEditorDlg", "JavaScript", -4},
        {"btnMoveInScript", "checkMoveInScript", "CHMIScriptEditorDlg", "JavaScript", -5},
        {"btnMoveOutScript", "checkMoveOutScript", "CHMIScriptEditorDlg", "JavaScript", -6},
        {"btnChangeScript", "checkDChangeScript", "CHMIScriptEditorDlg", "JavaScript", -7},
    };
    for (const auto &r : rows) {
        for (bool accepted : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.button),
                                                                 accepted ? QStringLiteral("OK") : QStringLiteral("Cancel"))))
                << QString::fromLatin1(r.button) << QString::fromLatin1(r.box) << QString::fromLatin1(r.dialog)
                << (r.title ? QString::fromLatin1(r.title) : QString()) << r.id << accepted;
    }
}

// Each button's editor gives the text; its box is ticked; OK stores it in
// the shape, Cancel of the behaviour dialog drops it; nothing else moves.
void tst_HMISetDlg::editorButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(int, id);
    QFETCH(bool, accepted);
    CGVDrawShape *shape = fresh();
    const QStringList before = held(shape);
    const QString given = QStringLiteral("Level>5");
    QString seenTitle;
    // Both start at the opposite of what is expected, so the test fails if the dialog never
    // opened.
    bool tickedAfter = false;
    bool tickedBefore = true;
    run([&](QDialog &d) {
        if (!box.isEmpty())
            tickedBefore = DialogDriver::child<QCheckBox>(d, qPrintable(box))->isChecked();
        // Queued from inside the running answer, so it is next in line when the click below opens
        // the sub-dialog. That click returns only after the sub-dialog has closed, so the box can
        // be read straight after it.
        m_drive.answers << [&](QDialog &sub) {
            seenTitle = sub.windowTitle();
            return answerWith(sub, given);
        };
        DialogDriver::click(d, qPrintable(button));
        if (!box.isEmpty())
            tickedAfter = DialogDriver::child<QCheckBox>(d, qPrintable(box))->isChecked();
        return accepted ? pressOk(d) : pressCancel(d);
    });
    // The order counts: the behaviour dialog first, then exactly the one editor that belongs to
    // the button.
    QCOMPARE(m_drive.shown, (QStringList{QStringLiteral("CGVHMISetDlg"), dialog}));
    if (!title.isEmpty())
        QCOMPARE(seenTitle, title);
    if (!box.isEmpty()) {
        QVERIFY(!tickedBefore);
        QVERIFY(tickedAfter);
    }
    QStringList expected = before;
    if (accepted) {
        // Turns the row's id into a snapshot key: -3 gives -1 + 3 = 2 and so "script2=", while a
        // property id is used as it is.
        const QString key = id < 0 ? QStringLiteral("script%1=").arg(-1 - id) : QStringLiteral("%1=").arg(id);
        for (QString &entry : expected)
            if (entry.startsWith(key))
                entry = key + given;
    }
    // Compares the whole snapshot, so a button that also touched a colour, an angle or another
    // text would fail. After Cancel nothing may differ, although the sub-dialog itself was
    // accepted.
    QCOMPARE(held(shape), expected);
    QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join(';')));
}

// cleared lists snapshot keys without the equals sign. An empty list means the click must leave no
// trace in the shape, either because the box does not own its text or because the dialog is
// cancelled.
void tst_HMISetDlg::boxesClear_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("cleared");
    QTest::addColumn<bool>("accepted");
    const auto key = [](int id) { return QString::number(id); };
    QTest::newRow("checkInput") << "checkInput" << QStringList{key(P_ID_ID3)} << true;
    // The value animation stays.
    QTest::newRow("checkValue") << "checkValue" << QStringList{key(P_ID_VALUE_CONDITION)} << true;
    QTest::newRow("checkVisible") << "checkVisible" << QStringList{key(P_ID_VISIBLE_CONDITION)} << true;
    QTest::newRow("checkDisable") << "checkDisable" << QStringList{key(P_ID_DISABLE_CONDITION)} << true;
    QTest::newRow("checkBlink, colour kept") << "checkBlink" << QStringList{key(P_ID_BLINK_CONDITION)} << true;
    QTest::newRow("checkRotate, angles kept") << "checkRotate" << QStringList{key(P_SHAPE_ROTATE_CONDITION)} << true;
    QTest::newRow("checkLeftDown") << "checkLeftDown" << QStringList{key(P_SHAPE_ONDOWN_EXP)} << true;
    QTest::newRow("checkLeftUp, menu kept") << "checkLeftUp" << QStringList{key(P_SHAPE_ONUP_EXP)} << true;
    QTest::newRow("checkRightDown is mouse move")
        << "checkRightDown" << QStringList{key(P_SHAPE_ONWHILE_EXP)} << true;
    QTest::newRow("checkRightUp, menu kept") << "checkRightUp" << QStringList{key(P_SHAPE_ONRIGHTUP_EXP)} << true;
    QTest::newRow("checkDoubleClick") << "checkDoubleClick" << QStringList{key(P_SHAPE_DCLICK_EXP)} << true;
    QTest::newRow("checkDataChange") << "checkDataChange" << QStringList{key(P_SHAPE_DATA_EXP)} << true;
    // Script boxes differ from the condition boxes: unticking one does not remove the script.
    QTest::newRow("script box keeps its script") << "checkUpScript" << QStringList{} << true;
    QTest::newRow("chkVisible") << "chkVisible" << QStringList{QStringLiteral("visible")} << true;
    QTest::newRow("checkSVG") << "checkSVG" << QStringList{key(P_ID_WITH_SVG_EXPORT)} << true;
    QTest::newRow("checkLeftUp, Cancel") << "checkLeftUp" << QStringList{} << false;
}

// Unticking a box clears its own text only; the two flags follow their
// boxes.
void tst_HMISetDlg::boxesClear()
{
    QFETCH(QString, box);
    QFETCH(QStringList, cleared);
    QFETCH(bool, accepted);
    // full() leaves the SVG flag off, so it is turned on here to give its box something to untick.
    // This has to come before the snapshot, which would otherwise expect 0 in the rows about other
    // boxes.
    CGVDrawShape *shape = full();
    shape->PutPropBoolValue(P_ID_WITH_SVG_EXPORT, 1);
    QStringList expected = held(shape);
    for (QString &entry : expected) {
        // Takes the key up to the first equals sign and compares it whole, so a key that is only
        // the beginning of another does not match.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        if (!cleared.contains(name))
            continue;
        // The two flags read "=0" when cleared, while a cleared text leaves nothing after the
        // equals sign.
        if (name == QLatin1String("visible") || name == QString::number(P_ID_WITH_SVG_EXPORT))
            entry = name + QStringLiteral("=0");
        else
            entry = name + QLatin1Char('=');
    }
    bool was = false, now = true;
    run([&](QDialog &d) {
        auto *check = DialogDriver::child<QCheckBox>(d, qPrintable(box));
        was = check->isChecked();
        DialogDriver::click(d, qPrintable(box));
        now = check->isChecked();
        return accepted ? pressOk(d) : pressCancel(d);
    });
    QVERIFY(was);
    QVERIFY(!now);
    QCOMPARE(held(shape), expected);
}

// checkNum is stored in P_ID_FLAT and checkText in P_ID_EXT_NEEDFORDB. The rows click in both
// orders, because ticking either one has to untick the other, and the last row ends with neither.
void tst_HMISetDlg::keyboardsExclude_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("numPad");
    QTest::addColumn<int>("textPad");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("numeric") << QStringList{"checkNum"} << 1 << 0 << "checkNum";
    QTest::newRow("numeric, then text") << QStringList{"checkNum", "checkText"} << 0 << 1 << "checkText";
    QTest::newRow("text, then numeric") << QStringList{"checkText", "checkNum"} << 1 << 0 << "checkNum";
    QTest::newRow("both unticked") << QStringList{"checkText", "checkText"} << 0 << 0 << "";
}

void tst_HMISetDlg::keyboardsExclude()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, numPad);
    QFETCH(int, textPad);
    QFETCH(QString, ticked);
    CGVDrawShape *shape = fresh();
    QString shownTicked;
    run([&](QDialog &d) {
        for (const QString &name : clicks)
            DialogDriver::click(d, qPrintable(name));
        // Collected in a fixed order, so both boxes ticked at once would read "checkNum
        // checkText", which no row expects.
        QStringList pads;
        for (const char *name : {"checkNum", "checkText"})
            if (DialogDriver::child<QCheckBox>(d, name)->isChecked())
                pads << QLatin1String(name);
        shownTicked = pads.join(QLatin1Char(' '));
        return pressOk(d);
    });
    QCOMPARE(shownTicked, ticked);
    QCOMPARE(flag(shape, P_ID_FLAT), numPad);
    QCOMPARE(flag(shape, P_ID_EXT_NEEDFORDB), textPad);
}

// A field whose name starts with "edit" is typed in the behaviour dialog itself; the others are
// buttons whose sub-dialog receives the value. named is the part of the message that points to the
// entry.
void tst_HMISetDlg::refusedNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    QTest::newRow("maximum not a number") << "editMax" << "abc" << "Maximum value";
    // A decimal comma is not accepted as a number. In the next row 500 is a number, but it lies
    // above the maximum of 100 that a fresh shape has.
    QTest::newRow("minimum not a number") << "editMin" << "1,5" << "Minimum";
    QTest::newRow("minimum above maximum") << "editMin" << "500" << "Minimum";
    QTest::newRow("angle not whole") << "btnRotate" << "90.5" << "End angle";
    QTest::newRow("angle not a number") << "btnRotate" << "9000x" << "End angle";
    // Has the right length of eight characters but holds letters outside a to f; the next row has
    // valid digits but only six of them.
    QTest::newRow("colour not hexadecimal") << "btnBlink" << "ffzz0000" << "Blink colour";
    QTest::newRow("colour too short") << "btnBlink" << "ff0000" << "Blink colour";
}

// An entry that would be stored as 0 or black is refused at OK with a
// message naming the field; the dialog stays and nothing is written.
void tst_HMISetDlg::refusedNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, named);
    CGVDrawShape *shape = fresh();
    const QStringList before = held(shape);
    // Minus one is neither Accepted nor Rejected, so the comparison below also fails if the dialog
    // never came up.
    int first = -1;
    run([&](QDialog &d) {
        if (field.startsWith(QLatin1String("edit"))) {
            DialogDriver::type(d, qPrintable(field), value);
        } else {
            // The expression is filled with a valid text, so the number or colour is the only
            // thing left to refuse.
            m_drive.answers << [&](QDialog &sub) {
                DialogDriver::type(sub, "tagEdit", QStringLiteral("Level"));
                DialogDriver::type(sub, field == QLatin1String("btnRotate") ? "editMax" : "editColor", value);
                return pressOk(sub);
            };
            DialogDriver::click(d, qPrintable(field));
        }
        first = pressOk(d);
        // A refused dialog is still open and would keep run() from returning, so it is cancelled;
        // an accepted one is already closed and gets no second press.
        return first == QDialog::Accepted ? first : pressCancel(d);
    });
    QCOMPARE(first, int(QDialog::Rejected));
    QCOMPARE(m_drive.messages.size(), 1);
    // The message has to name the field and quote the entry, so that a user can find what to
    // correct.
    QVERIFY2(m_drive.messages.first().contains(named) && m_drive.messages.first().contains(value),
             qPrintable(m_drive.messages.first()));
    QCOMPARE(held(shape), before);
}

// Blanks around a script are dropped; a script of blanks is no script.
void tst_HMISetDlg::scriptEditorTrims()
{
    CGVDrawShape *shape = fresh();
    run([&](QDialog &d) {
        // Together with the blanks and the line break answerWith() adds, the editor holds nothing
        // but white space when it is saved.
        m_drive.answers << [](QDialog &sub) { return answerWith(sub, QStringLiteral("  ")); };
        DialogDriver::click(d, "btnUpScript");
        const bool ticked = DialogDriver::child<QCheckBox>(d, "checkUpScript")->isChecked();
        return ticked ? pressCancel(d) : pressOk(d);
    });
    QCOMPARE(m_drive.shown, (QStringList{"CGVHMISetDlg", "CHMIScriptEditorDlg"}));
    QCOMPARE(shape->m_strLUpScript, QString());
}

// The keys are snapshot prefixes with their equals sign, so they can be used both to find an entry
// and as the entry for an emptied text. stays says whether the box is still ticked after its
// editor returns an empty text.
void tst_HMISetDlg::emptiedStaysTicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("stays");
    QTest::newRow("data change conditions") << "btnDataChange" << "checkDataChange" << "2197=" << true;
    QTest::newRow("data change script") << "btnChangeScript" << "checkDChangeScript" << "script6=" << true;
    QTest::newRow("left down script") << "btnDownScript" << "checkDownScript" << "script0=" << true;
    QTest::newRow("left down conditions") << "btnLeftDown" << "checkLeftDown" << "2191=" << false;
    QTest::newRow("visibility") << "btnVisible" << "checkVisible" << "1535=" << false;
}

// A text emptied in its editor is stored empty; the data-change and script
// boxes stay ticked until the dialog closes, the others are unticked.
void tst_HMISetDlg::emptiedStaysTicked()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(bool, stays);
    CGVDrawShape *shape = full();
    QStringList expected = held(shape);
    for (QString &entry : expected)
        if (entry.startsWith(key))
            entry = key;
    // Starts at the wrong value for the row, so the check below cannot pass unless the box was
    // really read.
    bool ticked = !stays;
    run([&](QDialog &d) {
        // For a script the editor ends up with white space only, for conditions the member is set
        // empty, and for visibility the expression field is cleared.
        m_drive.answers << [](QDialog &sub) { return answerWith(sub, QString()); };
        DialogDriver::click(d, qPrintable(button));
        ticked = DialogDriver::child<QCheckBox>(d, qPrintable(box))->isChecked();
        return pressOk(d);
    });
    QCOMPARE(m_drive.shown.size(), 2);
    QCOMPARE(ticked, stays);
    QCOMPARE(held(shape), expected);
}

void tst_HMISetDlg::titleOfEveryWidget_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("shown");
    for (const WidgetTitle &w : kWidgets)
        QTest::newRow(qPrintable(QString::number(w.id))) << int(w.id) << w.offered << QString::fromLatin1(w.shown);
}

// Every widget class: the dialog opens with the title the shape shows, or
// offers none when the shape shows none. A title typed and accepted is
// what the shape shows, and the page saved and read by the runtime's
// reader shows it too; a widget without a title keeps its text as it was.
void tst_HMISetDlg::titleOfEveryWidget()
{
    QFETCH(int, id);
    QFETCH(bool, offered);
    QFETCH(QString, shown);
    // Not fresh(), because the shape has to be of the row's own class. It is placed, named and
    // inserted by hand, and the name is what readBack() looks for later.
    m_editor.reset(new StateEditor);
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, quint16(id), m_editor->page(), m_editor->view.GetModel());
    QVERIFY(shape);
    shape->NbcSetLogicRect(GVPRect(20, 20, 220, 220));
    shape->SetKeyId1(QStringLiteral("Widget"));
    m_editor->page()->InsertObject(shape, 0xFFFF);
    m_editor->mark(shape);
    const QString before = shape->GetEditText();
    // The identifier makes the title different in each row, so a text left over from another
    // widget would not pass.
    const QString typed = QStringLiteral("Tank level %1").arg(id);
    bool enabled = false;
    QString opened;
    run([&](QDialog &d) {
        auto *edit = DialogDriver::child<QLineEdit>(d, "editLabel");
        enabled = edit->isEnabled();
        opened = edit->text();
        // Only an enabled field is typed into. For the others OK is pressed with the field
        // untouched, which has to leave the edit text alone.
        if (enabled)
            DialogDriver::type(d, "editLabel", typed);
        return pressOk(d);
    });
    QCOMPARE(enabled, offered);
    QCOMPARE(opened, offered ? shown : QString());
    QCOMPARE(shape->HasTitleText(), offered);
    if (!offered) {
        QCOMPARE(shape->GetEditText(), before);
        return;
    }
    QCOMPARE(shape->GetTitleText(), typed);

    // One file per identifier, so no row reads the page another row saved.
    const QString path = m_dir.filePath(QStringLiteral("title%1.pvg").arg(id));
    QVERIFY2(m_editor->view.GetModel()->SaveDocument(path), qPrintable(m_editor->view.GetModel()->SaveError()));
    // Has to stay alive to the end of the test, because back points into it and is cloned below.
    CGVDataModel read;
    CGVDrawShape *back = readBack(read, path, QStringLiteral("Widget"));
    QVERIFY2(back, qPrintable(read.LoadError()));
    QCOMPARE(back->GetObjIdentifier(), quint16(id));
    QCOMPARE(back->GetTitleText(), typed);
    // Opened again, the dialog shows what was saved.
    m_editor.reset(new StateEditor);
    // The shape read back belongs to the page of another model, so a copy made for the new
    // editor's page and model is inserted and marked instead.
    CGVDrawShape *again = back->Clone(m_editor->page(), m_editor->view.GetModel());
    m_editor->page()->InsertObject(again, 0xFFFF);
    m_editor->mark(again);
    run([&](QDialog &d) {
        opened = DialogDriver::child<QLineEdit>(d, "editLabel")->text();
        return pressCancel(d);
    });
    QCOMPARE(opened, typed);
}

// Rows only for the classes that offer a title, as emptying a disabled field is not possible.
void tst_HMISetDlg::emptiedTitleStaysEmpty_data()
{
    QTest::addColumn<int>("id");
    for (const WidgetTitle &w : kWidgets) {
        if (w.offered)
            QTest::newRow(qPrintable(QString::number(w.id))) << int(w.id);
    }
}

// A title emptied on purpose stays empty after the page is saved and read
// back; a page that never touched it (as older pages) shows the class's own.
void tst_HMISetDlg::emptiedTitleStaysEmpty()
{
    // Two shapes of the same class share the page: one keeps its title untouched, the other is
    // emptied in the dialog. This shows that an emptied title and one never touched remain
    // different after saving.
    QFETCH(int, id);
    m_editor.reset(new StateEditor);
    CGVDataModel *model = m_editor->view.GetModel();
    CGVDrawShape *kept = PVDraw()->MakeNewObject(100, quint16(id), m_editor->page(), model);
    kept->NbcSetLogicRect(GVPRect(20, 20, 220, 220));
    kept->SetKeyId1(QStringLiteral("Kept"));
    m_editor->page()->InsertObject(kept, 0xFFFF);
    // Taken before anything is edited, as the reference for the shape read back at the end.
    const QString own = kept->GetTitleText();
    CGVDrawShape *emptied = PVDraw()->MakeNewObject(100, quint16(id), m_editor->page(), model);
    emptied->NbcSetLogicRect(GVPRect(240, 20, 440, 220));
    emptied->SetKeyId1(QStringLiteral("Emptied"));
    m_editor->page()->InsertObject(emptied, 0xFFFF);
    // Only this shape is marked, so the dialog leaves the kept one alone.
    m_editor->mark(emptied);
    run([&](QDialog &d) {
        DialogDriver::type(d, "editLabel", QString());
        return pressOk(d);
    });
    QCOMPARE(emptied->GetTitleText(), QString());
    const QString path = m_dir.filePath(QStringLiteral("emptied%1.pvg").arg(id));
    QVERIFY(model->SaveDocument(path));
    CGVDataModel read;
    CGVDrawShape *back = readBack(read, path, QStringLiteral("Emptied"));
    QVERIFY2(back, qPrintable(read.LoadError()));
    QCOMPARE(back->GetTitleText(), QString());
    // A second model reads the same file afresh for the other shape, so neither result depends on
    // the earlier reading.
    CGVDataModel again;
    back = readBack(again, path, QStringLiteral("Kept"));
    QVERIFY(back);
    QCOMPARE(back->GetTitleText(), own);
}

// The demo's pages, written before titles were kept: the simple gauge still
// shows none and the switch the caption it was saved with, and the dialog
// opens with them.
void tst_HMISetDlg::olderPagesKeepTheirTitles()
{
    CGVDataModel read;
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const bool opened = read.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/main.pvg"));
    // Set back before the check below, because a failing check leaves the function at once and the
    // tests that follow would run with the runtime's form.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY2(opened, qPrintable(read.LoadError()));
    CGVPage *page = read.GetPage(0);
    QVERIFY(page);
    // insert() replaces an earlier entry, so if several shapes share an identifier, the last one
    // on the page is used.
    QMap<int, CGVDrawShape *> byId;
    for (unsigned long i = 0; i < page->count(); ++i)
        byId.insert(page->GetObj(i)->GetObjIdentifier(), page->GetObj(i));
    // value() gives null for an identifier not on the page, so both are checked before they are
    // used.
    QVERIFY(byId.value(134) && byId.value(100));
    QCOMPARE(byId.value(134)->GetTitleText(), QString());
    QCOMPARE(byId.value(100)->GetTitleText(), byId.value(100)->GetObjectCaption());
    m_editor.reset(new StateEditor);
    CGVDrawShape *gauge = byId.value(134)->Clone(m_editor->page(), m_editor->view.GetModel());
    m_editor->page()->InsertObject(gauge, 0xFFFF);
    m_editor->mark(gauge);
    // A text the field would not hold. The expected title is empty, so an empty start value would
    // pass even if the dialog had never opened.
    QString shown = QStringLiteral("<not opened>");
    run([&](QDialog &d) {
        shown = DialogDriver::child<QLineEdit>(d, "editLabel")->text();
        return pressCancel(d);
    });
    QCOMPARE(shown, QString());
}

QTEST_MAIN(tst_HMISetDlg)
#include "tst_hmisetdlg.moc"
