/*
 * Drives the generated forms through small test dialogs that count which of their slots ran, and
 * checks that clicks, texts, grids, ranges and button boxes behave as the dialogs rely on. Qt
 * binds slots by object name when a dialog is built and only warns when a name does not match, so
 * a message handler collects those warnings in a shared list. The list is emptied before each test
 * and must be empty after it, which makes an unexpected warning a failure in whichever test built
 * the dialog. Tests that expect a warning have to take it out of the list themselves. The data
 * functions name forms by class, and a factory turns the name into a dialog that the test then
 * owns.
 */
#include "behaviourformdialogs.h"
#include "behaviourformtables.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

// The shape behaviour forms as their dialogs and engineers use them: the slots
// reached by name, the grids the dialog reads by position, the operator help
// and the resizing range.
namespace {

// Shared by the message handler, init, cleanup and the tests that expect a warning. Whatever is
// still in it when a test ends fails that test.
QStringList g_unmatched;
// The handler that was active before ours. catchUnmatched calls it without a null check, so it has
// to be set as part of installing that handler.
QtMessageHandler g_previous = nullptr;

// Keeps a copy of each warning about a slot that could not be bound by name, and passes every
// message on, so the normal test log stays complete.
void catchUnmatched(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // This is the wording of QMetaObject::connectSlotsByName. The match is on the text alone, so a
    // different wording would leave the list empty and the tests that count warnings would fail.
    if (message.contains(QLatin1String("No matching signal for")))
        g_unmatched << message;
    g_previous(type, context, message);
}

// Turns the hit counts into one line, such as "on_btnNew_clicked() x1". QMap iterates in key
// order, so equal maps give equal texts, and a failed comparison prints the slots by name. An
// empty map gives an empty string.
QString describe(const QMap<QString, int> &hits)
{
    QStringList parts;
    for (auto it = hits.begin(); it != hits.end(); ++it)
        parts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1String(", "));
}

// Sends a real left click rather than calling click(), so a widget that is hidden, disabled or
// covered by layout mistakes shows up.
void click(QWidget *widget)
{
    // A check box reacts only over its indicator and label. In a wide box without text the centre
    // is empty space, so the click goes 6 pixels from the left edge, at half height.
    const QPoint at = qobject_cast<QCheckBox *>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

bool show(QDialog &dialog)
{
    // Mouse and geometry checks need a window that is really on screen. The result is false if it
    // is not exposed before Qt's timeout, so callers wrap this in QVERIFY.
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

// Each named control, clicked alone, reaches exactly the listed slots once.
void clickEach(SlotCounter &dialog, const QList<QPair<const char *, QStringList>> &clicks)
{
    // The dialog must already be shown. The clicks run in list order on the same dialog, so a
    // check box stays toggled for whatever follows. A failed check here returns only from this
    // helper: the test is marked as failed, but its caller carries on.
    for (const auto &c : clicks) {
        auto *widget = dialog.findChild<QWidget *>(QLatin1String(c.first));
        QVERIFY2(widget, c.first);
        // Hits left from the previous control would otherwise be counted against this one.
        dialog.Reset();
        click(widget);
        // Comparing the whole map also catches extra slots and double calls. An empty slot list
        // gives an empty map, which demands that the click reaches nothing at all.
        QMap<QString, int> want;
        for (const QString &slot : c.second)
            want[slot] = 1;
        QCOMPARE(describe(dialog.hits), describe(want));
    }
    // Leaves the counters empty, so the caller can go on without seeing the last click.
    dialog.Reset();
}

// Gives null both for an empty place and for an item that is no widget, such as a spacer or a
// nested layout. A widget spanning several cells is found at each of them.
QWidget *cell(QGridLayout *grid, int row, int column)
{
    QLayoutItem *item = grid->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

// The help text, byte for byte: the empty entries and the blanks after some
// commas are part of it.
const QByteArray expressionHelp =
    "+,-,*,/,(,),!,%,=,==,!=,=,<,>,<=,>=,|,&,abs,acos,asin,atan,avg,bin,,ceil,cos, cosh,fact, floor,"
    "hex,if,isNaN,log, log10, max, min, rand, round, sin, sinh,,sqrt, sum, tan, tanh";

// The test dialog of a form, by the form's class.
SlotCounter *makeDialog(const QString &form)
{
    // The new dialog has no parent and belongs to the caller, who keeps it in a unique_ptr.
    // Building it may already add a warning to g_unmatched.
    if (form == QLatin1String("CGVHMISetDlg"))
        return new HmiSetTestDlg;
    if (form == QLatin1String("CHMIBlinkSetDlg"))
        return new BlinkSetTestDlg;
    if (form == QLatin1String("CHMIRotateSetDlg"))
        return new RotateSetTestDlg;
    if (form == QLatin1String("CHMIScaleRefDlg"))
        return new ScaleRefTestDlg;
    if (form == QLatin1String("CHMITagExpressDlg"))
        return new TagExpressTestDlg;
    if (form == QLatin1String("CHMIAnimateSetDlg"))
        return new AnimateSetTestDlg;
    if (form == QLatin1String("CHMISubStateDlg"))
        return new SubStateTestDlg;
    if (form == QLatin1String("QHMIStateDesignDlg"))
        return new StateDesignTestDlg;
    if (form == QLatin1String("CHMISubCondiDlg"))
        return new SubCondiTestDlg;
    if (form == QLatin1String("CHMIConditionSetDlg"))
        return new ConditionSetTestDlg;
    if (form == QLatin1String("CHMIMenuEditorDlg"))
        return new MenuEditorTestDlg;
    if (form == QLatin1String("CHMIValueColorDialog"))
        return new ValueColorTestDlg;
    if (form == QLatin1String("CHMIFillColorStateDlg"))
        return new FillColorTestDlg;
    if (form == QLatin1String("CHMIImageChooseDlg"))
        return new ImageChooseTestDlg;
    if (form == QLatin1String("CHMIPortSetDlg"))
        return new PortSetTestDlg;
    if (form == QLatin1String("CHMIPortSetDialog"))
        return new PortSetDialogTestDlg;
    // qFatal ends the program, so a mistyped form name in a data table stops the run here instead
    // of handing a null dialog to the test. It also means no return is needed after it.
    qFatal("no test dialog for %s", qPrintable(form));
}

// The unbindable slot the menu editor declares; Qt reports it, and only it.
const QString menuActionWarning = QStringLiteral("on_btnAction_clicked()");

// To be called after any step that may have built a menu editor, or cleanup fails the test. It
// removes only the warnings naming that slot and leaves others in place; for the other forms there
// is nothing to remove.
void dropMenuActionWarning()
{
    g_unmatched.erase(std::remove_if(g_unmatched.begin(), g_unmatched.end(),
                                     [](const QString &m) { return m.contains(menuActionWarning); }),
                      g_unmatched.end());
}

} // namespace

// QtTest runs the private slots as tests, apart from the reserved ones: initTestCase runs once,
// init and cleanup run around each test and each data row, and a slot ending in _data supplies the
// rows for the test of the same name.
class tst_BehaviourForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hmiSetSlots();
    void hmiSetGrids();
    void hmiSetFreshAndBounded();
    void blinkSetSlots();
    void rotateAcceptedBindsByName_data();
    void rotateAcceptedBindsByName();
    void tagExpressSlots();
    void expressionHelpIsExact_data();
    void expressionHelpIsExact();
    void resizingKeepsValues_data();
    void resizingKeepsValues();
    void resizingTakesTyping();
    void retranslateKeepsChoices();
    void rowListSlots_data();
    void rowListSlots();
    void rowListAcceptedBindsByName_data();
    void rowListAcceptedBindsByName();
    void menuHasNoAction();
    void rowListTables();
    void subConditionTypes();
    void colourAndImageSlots();
    void fillColourReachesBothOverloads();
    void portTypes_data();
    void portTypes();
    void portSpins();
    void portFormPlaces();
    void buttonBoxEndsDialog_data();
    void buttonBoxEndsDialog();
};

void tst_BehaviourForms::initTestCase()
{
    // Guards the reference text itself, which is pieced together from two literals: a blank lost
    // while editing it fails here, before it is compared with any form. A failure in initTestCase
    // keeps the tests from running.
    QCOMPARE(expressionHelp.size(), 174);
    g_previous = qInstallMessageHandler(catchUnmatched);
}

void tst_BehaviourForms::init()
{
    // Runs before each data row as well, so a warning from one row cannot be blamed on the next.
    g_unmatched.clear();
}

void tst_BehaviourForms::cleanup()
{
    // The joined warnings become the failure message, one per line, so the log names the slots
    // that found no signal.
    QVERIFY2(g_unmatched.isEmpty(), qPrintable(g_unmatched.join(QLatin1Char('\n'))));
}

void tst_BehaviourForms::hmiSetSlots()
{
    // One dialog serves the whole list, so no click may close it or cover a later control.
    HmiSetTestDlg dialog;
    QVERIFY(show(dialog));
    QList<QPair<const char *, QStringList>> clicks;
    // The expected slot is built from the control's name: "btnInput" must reach
    // "on_btnInput_clicked()" and nothing else. Only literals are stored in the pairs, so the raw
    // pointers stay valid.
    for (const char *name : {"btnInput", "btnValue", "btnVisible", "btnDisable", "btnBlink", "btnRotate",
                             "btnLeftDown", "btnLeftUp", "btnRightDown", "btnRightUp", "btnBoubleClick",
                             "btnDataChange", "chkVisible", "leftMenu", "rightMenu", "checkSVG",
                             "btnDownScript", "btnUpScript", "btnMoveInScript", "btnMoveOutScript",
                             "btnDClickScript", "btnRDownScript", "btnChangeScript", "checkValue",
                             "checkVisible", "checkDisable", "checkBlink", "checkRotate", "checkLeftDown",
                             "checkLeftUp", "checkRightDown", "checkRightUp", "checkDoubleClick",
                             "checkDataChange", "checkNum", "checkText", "checkDChangeScript"})
        clicks << qMakePair(name, QStringList{QStringLiteral("%1_clicked()").arg(QLatin1String("on_") + QLatin1String(name))});
    // The input box reports both the click and its new state.
    clicks << qMakePair(static_cast<const char *>("checkInput"), QStringList{QStringLiteral("on_checkInput_clicked()"),
                                                   QStringLiteral("on_checkInput_stateChanged(int)")});
    // The other script boxes are read directly and reach no slot.
    for (const char *name : {"checkDownScript", "checkUpScript", "checkMoveInScript", "checkMoveOutScript",
                             "checkDClickScript", "checkRDownScript"})
        clicks << qMakePair(name, QStringList());
    clickEach(dialog, clicks);
}

void tst_BehaviourForms::hmiSetGrids()
{
    // A plain QDialog has no slots of its own to bind, so this looks at the form alone. Grid
    // positions can be read without showing it.
    QDialog dialog;
    Ui_CGVHMISetDlg ui;
    ui.setupUi(&dialog);
    const QStringList behaviours = {QStringLiteral("Input"), QStringLiteral("Display value"), QStringLiteral("Visible"),
                                    QStringLiteral("Disable"), QStringLiteral("Blink"), QStringLiteral("Rotate")};
    const QStringList events = {QStringLiteral("Left mouse button down"), QStringLiteral("Left mouse button up"),
                                QStringLiteral("Mouse move"), QStringLiteral("Right mouse button up"),
                                QStringLiteral("Double click"), QStringLiteral("Data change")};
    // Six behaviours in column 1, six events in column 4, each with an
    // unlabelled box to its left; the two menus beside the button-up events.
    QCOMPARE(ui.gridLayout->rowCount(), 6);
    // Each row is checked across: row 0, for example, needs "Input" in column 1, "Left mouse
    // button down" in column 4, and check boxes with no text in columns 0 and 3.
    for (int row = 0; row < 6; ++row) {
        auto *behaviour = qobject_cast<QPushButton *>(cell(ui.gridLayout, row, 1));
        auto *event = qobject_cast<QPushButton *>(cell(ui.gridLayout, row, 4));
        QVERIFY(behaviour && event);
        QCOMPARE(behaviour->text(), behaviours[row]);
        QCOMPARE(event->text(), events[row]);
        for (int column : {0, 3}) {
            auto *box = qobject_cast<QCheckBox *>(cell(ui.gridLayout, row, column));
            QVERIFY(box);
            QVERIFY(box->text().isEmpty());
        }
        QWidget *menu = cell(ui.gridLayout, row, 5);
        // Only rows 1 and 3 have a menu box. For rows 0, 2, 4 and 5 the expected value is null, so
        // column 5 must be empty there.
        QCOMPARE(menu, row == 1 ? ui.leftMenu : row == 3 ? ui.rightMenu : nullptr);
    }
    // The misnamed event buttons and boxes sit where their texts say.
    QCOMPARE(cell(ui.gridLayout, 2, 4), ui.btnRightDown);
    // Row 2 carries the text "Mouse move" although its widgets are called checkRightDown and
    // btnRightDown. Code that looks them up by name must go by this position.
    QCOMPARE(cell(ui.gridLayout, 2, 3), ui.checkRightDown);
    QCOMPARE(cell(ui.gridLayout, 4, 4), ui.btnBoubleClick);

    // Seven script pairs, in the order of the shape's event scripts.
    const QList<QPair<QCheckBox *, QString>> scripts = {
        {ui.checkDownScript, QStringLiteral("Left mouse button down")},
        {ui.checkUpScript, QStringLiteral("Left mouse button up")},
        {ui.checkMoveInScript, QStringLiteral("Mouse Enter")},
        {ui.checkMoveOutScript, QStringLiteral("Mouse away")},
        {ui.checkDClickScript, QStringLiteral("Double click")},
        {ui.checkRDownScript, QStringLiteral("Right mouse button up")},
        {ui.checkDChangeScript, QStringLiteral("Data change")},
    };
    QCOMPARE(ui.gridLayout_3->rowCount(), 7);
    // The box in column 1 is compared by identity and the button in column 2 by its text, so
    // swapping two rows is caught even where the widgets look the same.
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(cell(ui.gridLayout_3, row, 1), scripts[row].first);
        auto *button = qobject_cast<QPushButton *>(cell(ui.gridLayout_3, row, 2));
        QVERIFY(button);
        QCOMPARE(button->text(), scripts[row].second);
    }

    int unlabelled = 0;
    // Each empty text adds one. The two box columns of the first grid account for 6 + 6 = 12,
    // which leaves 7 more boxes without a label in the rest of the form.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        unlabelled += box->text().isEmpty();
    QCOMPARE(unlabelled, 19);
}

void tst_BehaviourForms::hmiSetFreshAndBounded()
{
    QDialog dialog;
    Ui_CGVHMISetDlg ui;
    ui.setupUi(&dialog);
    // A fresh form must not suggest settings the shape does not have, so this is checked before
    // the dialog is shown or touched.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    QVERIFY(show(dialog));
    // Asks for far more than the form should allow, so that its size limit is what decides the
    // outcome.
    dialog.resize(2000, 2000);
    // Lets the resize and the layout take effect before the picture is taken.
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    // The picture is in device pixels. At a ratio of 2 a dialog 900 wide gives an image 1800 wide,
    // so dividing brings it back to the units of the limits below.
    const QSize shown = shot.size() / shot.devicePixelRatio();
    QVERIFY2(shown.width() <= 900 && shown.height() <= 1000,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    QDir out(QCoreApplication::applicationDirPath());
    // mkpath also succeeds when the folder exists. If it cannot be created, the save below fails
    // and reports it.
    out.mkpath(QStringLiteral("form_pictures"));
    QVERIFY(shot.save(out.filePath(QStringLiteral("form_pictures/CGVHMISetDlg_grown.png"))));
}

void tst_BehaviourForms::blinkSetSlots()
{
    BlinkSetTestDlg dialog;
    QVERIFY(show(dialog));
    QVERIFY(!dialog.ui.checkBlink->isChecked());
    clickEach(dialog, {{"btnSelect", {QStringLiteral("on_btnSelect_clicked()")}},
                       {"btnColor", {QStringLiteral("on_btnColor_clicked()")}},
                       {"checkBlink", {QStringLiteral("on_checkBlink_clicked()")}}});
    // The box started unchecked and was clicked once above, so the click must have changed its
    // state as well as reached the slot.
    QVERIFY(dialog.ui.checkBlink->isChecked());
    // The colour button reaches down into the button box's row.
    int r, c, rs, cs;
    dialog.ui.gridLayout->getItemPosition(dialog.ui.gridLayout->indexOf(dialog.ui.btnColor), &r, &c, &rs, &cs);
    // The cell range is treated as a rectangle with columns as x and rows as y, so the point (2,
    // 7) is column 2, row 7. A button starting in row 6 and spanning two rows would cover it.
    QCOMPARE(QRect(c, r, cs, rs).contains(2, 7), true);
}

void tst_BehaviourForms::rotateAcceptedBindsByName_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("calls");
    // An empty preset leaves the naming to the form, which then uses its class name. A preset name
    // must be kept.
    QTest::newRow("own name") << QString() << QStringLiteral("CHMIRotateSetDlg") << 1;
    QTest::newRow("named otherwise") << QStringLiteral("other") << QStringLiteral("other") << 0;
}

void tst_BehaviourForms::rotateAcceptedBindsByName()
{
    // Qt looks for an object called like the middle part of the slot name.
    // on_CHMIRotateSetDlg_accepted() is therefore bound only while the dialog itself bears that
    // name when the form is set up.
    QFETCH(QString, preset);
    QFETCH(QString, name);
    QFETCH(int, calls);
    RotateSetTestDlg dialog(preset);
    QCOMPARE(dialog.objectName(), name);
    // Qt reports the slot it could not bind; that is the case checked here.
    if (calls == 0) {
        QCOMPARE(g_unmatched.size(), 1);
        QVERIFY(g_unmatched.first().contains(QLatin1String("on_CHMIRotateSetDlg_accepted()")));
        // The expected warning has been checked, so it must go before cleanup sees it. In the
        // other case nothing is cleared, and cleanup proves that the slot was bound.
        g_unmatched.clear();
    }
    QVERIFY(show(dialog));
    QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // OK must accept the dialog under either name; only the call of the named slot depends on it.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.hits.value(QStringLiteral("on_CHMIRotateSetDlg_accepted()")), calls);
    dialog.Reset();
    // Accepting from code has to reach the slot as often as the OK button does: once under the
    // form's own name, not at all under another.
    dialog.accept();
    QCOMPARE(dialog.hits.value(QStringLiteral("on_CHMIRotateSetDlg_accepted()")), calls);
    dialog.Reset();
    // Accepting has hidden the dialog, and a hidden window cannot take the click that follows.
    QVERIFY(show(dialog));
    clickEach(dialog, {{"btnSelect", {QStringLiteral("on_btnSelect_clicked()")}}});
    // The form brings no entries of its own for this list.
    QCOMPARE(dialog.ui.comboCenter->count(), 0);
}

void tst_BehaviourForms::tagExpressSlots()
{
    TagExpressTestDlg dialog;
    QVERIFY(show(dialog));
    clickEach(dialog, {{"btnSelect", {QStringLiteral("on_btnSelect_clicked()")}},
                       {"btnSel2", {QStringLiteral("on_btnSel2_clicked()")}}});
}

void tst_BehaviourForms::expressionHelpIsExact_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("label");
    QTest::newRow("blink") << QStringLiteral("CHMIBlinkSetDlg") << QStringLiteral("label_3");
    QTest::newRow("rotation") << QStringLiteral("CHMIRotateSetDlg") << QStringLiteral("label_3");
    QTest::newRow("variable") << QStringLiteral("CHMITagExpressDlg") << QStringLiteral("label_3");
    QTest::newRow("value animation") << QStringLiteral("CHMIAnimateSetDlg") << QStringLiteral("label_3");
    // The help sits in label_4 here and in label_3 on the other four forms, which is why the label
    // is part of the data.
    QTest::newRow("sub-condition") << QStringLiteral("CHMISubCondiDlg") << QStringLiteral("label_4");
}

void tst_BehaviourForms::expressionHelpIsExact()
{
    QFETCH(QString, form);
    QFETCH(QString, label);
    std::unique_ptr<QDialog> dialog;
    if (form == QLatin1String("CHMIBlinkSetDlg"))
        dialog.reset(new BlinkSetTestDlg);
    else if (form == QLatin1String("CHMIRotateSetDlg"))
        dialog.reset(new RotateSetTestDlg);
    else if (form == QLatin1String("CHMIAnimateSetDlg"))
        dialog.reset(new AnimateSetTestDlg);
    else if (form == QLatin1String("CHMISubCondiDlg"))
        dialog.reset(new SubCondiTestDlg);
    else
        dialog.reset(new TagExpressTestDlg);
    // Searching for a QLabel by name gives null if the name now belongs to another kind of widget,
    // and the next check stops the test before it is used.
    auto *help = dialog->findChild<QLabel *>(label);
    QVERIFY(help);
    // Compared as UTF-8 bytes, so a lost blank or a look-alike character counts as a difference.
    QCOMPARE(help->text().toUtf8(), expressionHelp);
    QCOMPARE(help->textFormat(), Qt::AutoText);
    QCOMPARE(help->frameShape(), QFrame::StyledPanel);
    QVERIFY(help->wordWrap());
    // Shown in full: wrapped to the dialog's width, never cut.
    QVERIFY(show(*dialog));
    // Being narrower than the text on a single line shows that wrapping is really needed. Without
    // this the height check below could pass on a very wide dialog.
    QVERIFY(help->width() < help->fontMetrics().horizontalAdvance(help->text()));
    // heightForWidth gives the height the wrapped text needs at the present width, so anything
    // lower would cut off the last line.
    QVERIFY(help->height() >= help->heightForWidth(help->width()));
}

void tst_BehaviourForms::resizingKeepsValues_data()
{
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("kept");
    // A double spin box left at Qt's defaults runs from 0 to 99.99 with two decimals. It would
    // turn -50 into 0 and 100 into 99.99, so these rows fail if the form's limits are lost.
    QTest::newRow("-50") << -50.0 << -50.0;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("2.7") << 2.7 << 2.7;
    QTest::newRow("100") << 100.0 << 100.0;
    QTest::newRow("1000") << 1000.0 << 1000.0;
    QTest::newRow("1e6") << 1e6 << 1e6;
    // Setting a value rounds it to the decimals of the field, so 0.125 survives only with three or
    // more.
    QTest::newRow("three decimals") << 0.125 << 0.125;
    // Values outside the range are clamped to the nearer end: 5e9 becomes 1e9.
    QTest::newRow("beyond 1e9") << 5e9 << 1e9;
    QTest::newRow("beyond -1e9") << -5e9 << -1e9;
}

// A shape's minimum and maximum go through the fields unchanged.
void tst_BehaviourForms::resizingKeepsValues()
{
    QFETCH(double, given);
    QFETCH(double, kept);
    ScaleRefTestDlg dialog;
    QCOMPARE(dialog.ui.spinMin->value(), 0.0);
    QCOMPARE(dialog.ui.spinMax->value(), 0.0);
    // Both fields must have the same range and precision, so each row is tried on both.
    for (QDoubleSpinBox *spin : {dialog.ui.spinMin, dialog.ui.spinMax}) {
        spin->setValue(given);
        QCOMPARE(spin->value(), kept);
    }
}

void tst_BehaviourForms::resizingTakesTyping()
{
    ScaleRefTestDlg dialog;
    QVERIFY(show(dialog));
    QDoubleSpinBox *spin = dialog.ui.spinMax;
    spin->setFocus();
    // Selecting the old text makes the keys replace it instead of adding to it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("1000"));
    // Enter makes the spin box take over the typed text before the value is read.
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(spin->value(), 1000.0);
    spin->selectAll();
    // Typing is checked against the range key by key, so the minus sign gets in only if the range
    // goes below zero.
    QTest::keyClicks(spin, QStringLiteral("-50"));
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(spin->value(), -50.0);
    // The arrow keys step by one from there.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), -49.0);
}

// A language switch resets the texts but not what the engineer picked.
void tst_BehaviourForms::retranslateKeepsChoices()
{
    ScaleRefTestDlg dialog;
    QVERIFY(show(dialog));
    dialog.ui.comboType->setFocus();
    // End selects the last entry, index 2 of 3. The choice must differ from the initial one, or a
    // reset by the language switch would go unnoticed.
    QTest::keyClick(dialog.ui.comboType, Qt::Key_End);
    QTest::keyClick(dialog.ui.comboOrigin, Qt::Key_Down);
    // These entries are added at run time and are not part of the form, so setting the texts again
    // must neither clear nor rename them.
    dialog.ui.comboShapes->addItems({QStringLiteral("Rect1"), QStringLiteral("Ellipse2")});
    dialog.ui.comboShapes->setCurrentIndex(1);
    dialog.ui.spinMax->setValue(250.5);
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(dialog.ui.comboType->currentIndex(), 2);
    // Still three entries: the texts are replaced in place, not appended a second time.
    QCOMPARE(dialog.ui.comboType->count(), 3);
    QCOMPARE(dialog.ui.comboType->currentText(), QStringLiteral("Width + Height"));
    QCOMPARE(dialog.ui.comboOrigin->currentIndex(), 1);
    QCOMPARE(dialog.ui.comboOrigin->count(), 3);
    QCOMPARE(dialog.ui.comboShapes->count(), 2);
    QCOMPARE(dialog.ui.comboShapes->currentIndex(), 1);
    QCOMPARE(dialog.ui.spinMax->value(), 250.5);
}

void tst_BehaviourForms::rowListSlots_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("doubleClick");
    // The five buttons shared by the row lists. Each form's data row copies the list and adds its
    // own extra buttons.
    const QStringList rows = {QStringLiteral("btnNew"), QStringLiteral("btnDel"), QStringLiteral("btnDelAll"),
                              QStringLiteral("btnUp"), QStringLiteral("btnDown")};
    const QStringList index = {QStringLiteral("on_condiList_doubleClicked(QModelIndex)")};
    QTest::newRow("value animation") << QStringLiteral("CHMIAnimateSetDlg")
        << (QStringList(rows) << QStringLiteral("btnSelect") << QStringLiteral("btnLine") << QStringLiteral("btnText")
                              << QStringLiteral("btnState") << QStringLiteral("btnCaption")) << index;
    QTest::newRow("sub-state") << QStringLiteral("CHMISubStateDlg")
        << (QStringList(rows) << QStringLiteral("btnBack") << QStringLiteral("btnLine") << QStringLiteral("btnFont")) << index;
    QTest::newRow("state design") << QStringLiteral("QHMIStateDesignDlg") << rows << index;
    // This form has two slots for a double click, one taking the index and one the item, and a
    // single double click must reach both.
    QTest::newRow("condition") << QStringLiteral("CHMIConditionSetDlg") << (QStringList(rows) << QStringLiteral("btnAction"))
        << (QStringList(index) << QStringLiteral("on_condiList_itemDoubleClicked(QTableWidgetItem*)"));
    QTest::newRow("menu") << QStringLiteral("CHMIMenuEditorDlg") << rows << index;
    // No double-click slot is listed here, and the empty list makes the test stop after the
    // buttons.
    QTest::newRow("sub-condition") << QStringLiteral("CHMISubCondiDlg")
        << QStringList{QStringLiteral("btnVar"), QStringLiteral("pushButton")} << QStringList();
}

void tst_BehaviourForms::rowListSlots()
{
    QFETCH(QString, form);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, doubleClick);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    // The factory may just have built the menu editor, whose one known warning would otherwise
    // fail cleanup.
    dropMenuActionWarning();
    QVERIFY(show(*dialog));
    QList<QPair<const char *, QStringList>> clicks;
    // The click list holds bare pointers into these byte arrays, so they need an owner that lives
    // until clickEach is done. A temporary from toLatin1() would be gone after its own statement.
    QList<QByteArray> names;
    for (const QString &b : buttons)
        names << b.toLatin1();
    for (const QByteArray &n : names)
        clicks << qMakePair(n.constData(), QStringList{QStringLiteral("on_%1_clicked()").arg(QLatin1String(n))});
    clickEach(*dialog, clicks);
    if (doubleClick.isEmpty())
        return;
    // A double click on a filled cell, as the dialog's rows are.
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("condiList"));
    // Some of these tables start with no columns or rows, and an item outside the table's size
    // would not be shown, so the size is set first.
    table->setColumnCount(2);
    table->setRowCount(1);
    // The table takes ownership of the item.
    table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("a=1")));
    dialog->Reset();
    // The rectangle is in the coordinates of the viewport, so the clicks go to the viewport and
    // not to the table, whose headers would shift them.
    const QPoint at = table->visualItemRect(table->item(0, 1)).center();
    // An item view reports a double click only on the cell that was pressed before, so an ordinary
    // click comes first, as it does with a real mouse.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMap<QString, int> want;
    for (const QString &slot : doubleClick)
        want[slot] = 1;
    QCOMPARE(describe(dialog->hits), describe(want));
}

void tst_BehaviourForms::rowListAcceptedBindsByName_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("calls");
    QTest::newRow("own name") << QString() << 1;
    QTest::newRow("named otherwise") << QStringLiteral("other") << 0;
}

void tst_BehaviourForms::rowListAcceptedBindsByName()
{
    QFETCH(QString, preset);
    QFETCH(int, calls);
    AnimateSetTestDlg dialog(preset);
    QCOMPARE(dialog.objectName(), preset.isEmpty() ? QStringLiteral("CHMIAnimateSetDlg") : preset);
    // One bound slot means no warning, and none bound means exactly one: 1 - 1 = 0 and 1 - 0 = 1.
    QCOMPARE(g_unmatched.size(), 1 - calls);
    g_unmatched.clear();
    dialog.accept();
    QCOMPARE(dialog.hits.value(QStringLiteral("on_CHMIAnimateSetDlg_accepted()")), calls);
    // The other row lists bind their own accepted() the same way.
    for (const char *form : {"CHMISubStateDlg", "QHMIStateDesignDlg", "CHMIConditionSetDlg", "CHMIMenuEditorDlg"}) {
        std::unique_ptr<SlotCounter> other(makeDialog(QLatin1String(form)));
        dropMenuActionWarning();
        QVERIFY(show(*other));
        // Here the whole way is tested, from the OK button through the dialog's accepted signal to
        // the slot named after the form.
        QTest::mouseClick(other->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Comparing the full text also shows that no other slot ran on the way.
        QCOMPARE(describe(other->hits), QStringLiteral("on_%1_accepted() x1").arg(QLatin1String(form)));
    }
}

void tst_BehaviourForms::menuHasNoAction()
{
    MenuEditorTestDlg dialog;
    // With no object of this name on the form, the slot named after it has nothing to bind to, and
    // the warning below follows from that.
    QVERIFY(!dialog.findChild<QObject *>(QStringLiteral("btnAction")));
    QCOMPARE(g_unmatched.size(), 1);
    QVERIFY(g_unmatched.first().contains(menuActionWarning));
    // Cleared by hand, because the exact count had to be checked first.
    g_unmatched.clear();
    QVERIFY(show(dialog));
    // One slot without a partner must not keep the others from being bound.
    QTest::mouseClick(dialog.ui.btnNew, Qt::LeftButton);
    QCOMPARE(describe(dialog.hits), QStringLiteral("on_btnNew_clicked() x1"));
}

void tst_BehaviourForms::rowListTables()
{
    AnimateSetTestDlg animate;
    QTableWidget *values = animate.ui.condiList;
    QCOMPARE(values->columnCount(), 2);
    QCOMPARE(values->rowCount(), 0);
    // The columns exist but have no header items, so code must not read a title from them without
    // a null check.
    QVERIFY(!values->horizontalHeaderItem(0) && !values->horizontalHeaderItem(1));
    // The dialogs are not shown in this test, so isVisible() would be false for every widget.
    // isHidden() tells whether the widget itself was hidden on purpose.
    QVERIFY(values->horizontalHeader()->isHidden());
    QVERIFY(values->horizontalHeader()->cascadingSectionResizes());
    QVERIFY(values->horizontalHeader()->isSortIndicatorShown());
    QVERIFY(values->horizontalHeader()->stretchLastSection());
    QVERIFY(!values->verticalHeader()->isSortIndicatorShown());
    QVERIFY(!values->verticalHeader()->stretchLastSection());
    QVERIFY(!values->verticalHeader()->isHidden());

    SubStateTestDlg subState;
    StateDesignTestDlg design;
    ConditionSetTestDlg condition;
    MenuEditorTestDlg menu;
    dropMenuActionWarning();
    // These tables come without columns, so their number has to be set before rows can be filled.
    for (QTableWidget *table : {subState.ui.condiList, design.ui.condiList, condition.ui.condiList, menu.ui.condiList}) {
        QCOMPARE(table->columnCount(), 0);
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(!table->horizontalHeader()->isHidden());
    }
    // The button is called btnNew as on the other row lists, but its text on this form differs.
    QCOMPARE(subState.ui.btnNew->text(), QStringLiteral("Hide"));
}

void tst_BehaviourForms::subConditionTypes()
{
    SubCondiTestDlg dialog;
    QVERIFY(dialog.isSizeGripEnabled());
    QCOMPARE(dialog.ui.comboType->count(), 2);
    QCOMPARE(dialog.ui.comboType->itemText(0), QStringLiteral("=True"));
    QCOMPARE(dialog.ui.comboType->itemText(1), QStringLiteral("=False"));
    QCOMPARE(dialog.ui.comboType->currentIndex(), 0);
    QVERIFY(show(dialog));
    QTest::keyClick(dialog.ui.comboType, Qt::Key_Down);
    QCOMPARE(dialog.ui.comboType->currentIndex(), 1);
    // Spoiling the text first proves that the language switch really writes it again. The choice
    // at index 1 and the count of 2 must stay as they are.
    dialog.ui.comboType->setItemText(1, QStringLiteral("changed"));
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(dialog.ui.comboType->count(), 2);
    QCOMPARE(dialog.ui.comboType->currentIndex(), 1);
    QCOMPARE(dialog.ui.comboType->itemText(1), QStringLiteral("=False"));
}

void tst_BehaviourForms::colourAndImageSlots()
{
    ValueColorTestDlg value;
    QVERIFY(show(value));
    clickEach(value, {{"btnColor", {QStringLiteral("on_btnColor_clicked()")}}});
    ImageChooseTestDlg image;
    QVERIFY(show(image));
    clickEach(image, {{"btnSel1", {QStringLiteral("on_btnSel1_clicked()")}},
                      {"btnSel2", {QStringLiteral("on_btnSel2_clicked()")}}});
    PortSetDialogTestDlg port;
    QVERIFY(show(port));
    clickEach(port, {{"checkAuto", {QStringLiteral("on_checkAuto_clicked()")}}});
    // The single click above must also have ticked the box, which therefore started unticked.
    QVERIFY(port.ui.checkAuto->isChecked());
}

void tst_BehaviourForms::fillColourReachesBothOverloads()
{
    FillColorTestDlg dialog;
    QVERIFY(show(dialog));
    QCOMPARE(dialog.ui.comboShapes->count(), 0);
    // The colour button stands between the colour field and the push button.
    auto *picker = qobject_cast<ColorButton *>(dialog.ui.btnColor_2);
    QVERIFY(picker);
    // The two neighbours have similar names but different classes, and this keeps the colour
    // button from being turned into a push button.
    QVERIFY(!qobject_cast<QPushButton *>(static_cast<QWidget *>(dialog.ui.btnColor_2)));
    QCOMPARE(picker->property("text").toString(), QStringLiteral("..."));
    // All three lie left to right without overlapping: the last pixel of one comes before the
    // first of the next.
    QVERIFY(dialog.ui.editColor->geometry().right() < picker->geometry().left());
    QVERIFY(picker->geometry().right() < dialog.ui.btnColor->geometry().left());
    QTest::mouseClick(dialog.ui.btnColor, Qt::LeftButton);
    // Both overloads are bound to the same clicked signal, so one click runs each of them once.
    // The text lists them in key order, where ")" sorts before "b".
    QCOMPARE(describe(dialog.hits), QStringLiteral("on_btnColor_clicked() x1, on_btnColor_clicked(bool) x1"));
    // Although two slots run, the colour may be picked only once, or the user would be asked twice
    // for one click.
    QCOMPARE(dialog.picks, 1);
    QCOMPARE(dialog.ui.editColor->text(), QStringLiteral("ff00ff00"));
    // The colour button itself reaches neither.
    dialog.Reset();
    // No slot is named after this button, so its click must leave the counters empty.
    dialog.ui.btnColor_2->click();
    QVERIFY(dialog.hits.isEmpty());
}

void tst_BehaviourForms::portTypes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("combo");
    QTest::newRow("port in") << QStringLiteral("CHMIPortSetDlg") << QStringLiteral("comboIn");
    QTest::newRow("new port in") << QStringLiteral("CHMIPortSetDialog") << QStringLiteral("comboIn");
    QTest::newRow("new port out") << QStringLiteral("CHMIPortSetDialog") << QStringLiteral("comboOut");
}

void tst_BehaviourForms::portTypes()
{
    QFETCH(QString, form);
    QFETCH(QString, combo);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    auto *types = dialog->findChild<QComboBox *>(combo);
    const QStringList want = {QStringLiteral("Rect"), QStringLiteral("Ellipse"), QStringLiteral("Diamond"),
                              QStringLiteral("Fill Rect"), QStringLiteral("Line"), QStringLiteral("Cross"),
                              QStringLiteral("New Cross"), QStringLiteral("Triangle"), QStringLiteral("Inverse Triangle"),
                              QStringLiteral("Matlab In"), QStringLiteral("Matlab Out")};
    // Reads the entries anew at each call, so the same check serves before and after the language
    // switch.
    auto shown = [&] {
        QStringList texts;
        for (int i = 0; i < types->count(); ++i)
            texts << types->itemText(i);
        return texts;
    };
    QCOMPARE(shown(), want);
    QCOMPARE(types->currentIndex(), 0);
    QVERIFY(show(*dialog));
    types->setFocus();
    // End selects the last of the 11 entries, index 10, which must still be selected at the end.
    QTest::keyClick(types, Qt::Key_End);
    QCOMPARE(types->currentText(), QStringLiteral("Matlab Out"));
    types->setItemText(4, QStringLiteral("changed"));
    // The form's ui is reached through the concrete dialog class. The data names only two forms,
    // so a dialog that is not the first must be the second, and the static_cast relies on that.
    if (auto *one = qobject_cast<PortSetTestDlg *>(dialog.get()))
        one->ui.retranslateUi(one);
    else
        static_cast<PortSetDialogTestDlg *>(dialog.get())->ui.retranslateUi(dialog.get());
    QCOMPARE(shown(), want);
    QCOMPARE(types->currentIndex(), 10);
}

void tst_BehaviourForms::portSpins()
{
    PortSetDialogTestDlg dialog;
    QVERIFY(show(dialog));
    QSpinBox *start = dialog.ui.spinStart;
    QCOMPARE(start->value(), 1);
    // A value below the range is raised to its lower end, so 0 becomes 1 and numbering cannot
    // start at zero.
    start->setValue(0);
    QCOMPARE(start->value(), 1);
    start->setFocus();
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("999"));
    QTest::keyClick(start, Qt::Key_Enter);
    QCOMPARE(start->value(), 999);
    // At the upper end a further step must neither go past 999 nor wrap round to 1.
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->value(), 999);
    // These five run from 0 to 99: 100 is cut to 99, and -1 is raised to 0.
    for (QSpinBox *spin : {dialog.ui.spinTop, dialog.ui.spinLeft, dialog.ui.spinRight, dialog.ui.spinBottom,
                           dialog.ui.spinHight}) {
        QCOMPARE(spin->value(), 0);
        spin->setValue(100);
        QCOMPARE(spin->value(), 99);
        spin->setValue(-1);
        QCOMPARE(spin->value(), 0);
    }
    // The four side boxes read alike; only their places tell them apart.
    for (QCheckBox *side : {dialog.ui.checkTop, dialog.ui.checkLeft, dialog.ui.checkRight, dialog.ui.checkBottom})
        QCOMPARE(side->text(), QStringLiteral("In/Out"));
    QCOMPARE(dialog.ui.frame->frameShape(), QFrame::Box);
}

void tst_BehaviourForms::portFormPlaces()
{
    PortSetTestDlg dialog;
    // Without a layout nothing moves the widgets, so the positions below are fixed pixel values
    // and count as part of the form.
    QVERIFY(!dialog.layout());
    // From x = -40 with a width of 341 the box ends at pixel 300, inside the dialog's width of
    // 316.
    QCOMPARE(dialog.ui.buttonBox->geometry(), QRect(-40, 130, 341, 32));
    QCOMPARE(dialog.width(), 316);
    QVERIFY(show(dialog));
    // The box reaches past the dialog's left edge; OK and Cancel still show.
    QCOMPARE(dialog.ui.buttonBox->x(), -40);
    // The centre of each button is converted to the dialog's coordinates, because its own position
    // counts from the box, which starts 40 pixels too far left to compare directly.
    for (QAbstractButton *b : dialog.ui.buttonBox->buttons())
        QVERIFY(dialog.rect().contains(b->mapTo(&dialog, b->rect().center())));
}

void tst_BehaviourForms::buttonBoxEndsDialog_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("button");
    // Each of the 16 forms gives two rows. The number stored is the expected dialog result, and
    // the test also uses it to choose which button to press.
    for (const char *form : {"CGVHMISetDlg", "CHMIBlinkSetDlg", "CHMIRotateSetDlg", "CHMIScaleRefDlg", "CHMITagExpressDlg",
                             "CHMIAnimateSetDlg", "CHMISubStateDlg", "QHMIStateDesignDlg", "CHMISubCondiDlg",
                             "CHMIConditionSetDlg", "CHMIMenuEditorDlg", "CHMIValueColorDialog",
                             "CHMIFillColorStateDlg", "CHMIImageChooseDlg", "CHMIPortSetDlg", "CHMIPortSetDialog"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 OK").arg(QLatin1String(form)))) << QString::fromLatin1(form) << int(QDialog::Accepted);
        QTest::newRow(qPrintable(QStringLiteral("%1 Cancel").arg(QLatin1String(form)))) << QString::fromLatin1(form) << int(QDialog::Rejected);
    }
}

void tst_BehaviourForms::buttonBoxEndsDialog()
{
    QFETCH(QString, form);
    QFETCH(int, button);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    dropMenuActionWarning();
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // Only OK and Cancel are expected; a third button would be an exit this test does not cover.
    QCOMPARE(box->buttons().size(), 2);
    QVERIFY(show(*dialog));
    // A new dialog's result is 0, the same as Rejected, so the Cancel rows would pass without any
    // click having worked. With -1 the result has to be written by the button.
    dialog->setResult(-1);
    // The spy must exist before the click, since it records only what is emitted afterwards.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(box->button(button == QDialog::Accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    // Exactly one signal: a button wired to the dialog twice would end it twice.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(dialog->result(), button);
    QVERIFY(!dialog->isVisible());
}

// Supplies main() with an application object and runs the class. The class with Q_OBJECT is
// defined in this source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(tst_BehaviourForms)
#include "tst_behaviourforms.moc"
