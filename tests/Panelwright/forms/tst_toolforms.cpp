/*
 * Drives the tool dialogs with simulated clicks and keys and compares the slots they reach, as
 * counted in SlotCounter::hits, with the expected ones. makeDialog turns a form name from a data
 * row into its test dialog, and click, clickEach and typeInto act on it once show has put it on
 * screen. A message handler installed before the first test gathers Qt's complaints about slots it
 * could not bind by name into g_unmatched. That list is emptied before each test and must be empty
 * again after it. The preview label, the colour picker and the text editor are checked by their
 * own state and pixels, without slot counts.
 */
#include "toolformdialogs.h"
#include "toolformtables.h"

#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/myqlabel.h"
#include "Panelwright/panels/xyz_textedit.h"
#include "Panelwright/forms/ui_xyz_texteditor.h"

#include <QtTest/QtTest>

#include <memory>

// The page tool forms as their dialogs and engineers use them: the slots
// reached by name, the search window driven by keys and clicks, the number
// ranges as typed, and the button boxes.
namespace {

// Shared by the message handler and the tests: init() empties it, building a dialog may add to it,
// and cleanup() fails the test if anything is left.
QStringList g_unmatched;
// Null until initTestCase() runs. The handler calls it without a check, so it must be set by the
// same step that installs the handler.
QtMessageHandler g_previous = nullptr;

// Notes only the warning that connectSlotsByName gives for an on_..._... slot with no object or
// signal to match. Every message is passed on, so the normal test log stays complete.
void catchUnmatched(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("No matching signal for")))
        g_unmatched << message;
    g_previous(type, context, message);
}

// Turns the counts into one line such as "on_Find_clicked() x1", so a failed comparison shows
// which slots were hit. QMap iterates in key order, so equal maps always give equal texts, and the
// order says nothing about which slot ran first. No hits gives an empty string.
QString describe(const QMap<QString, int> &hits)
{
    QStringList parts;
    for (auto it = hits.begin(); it != hits.end(); ++it)
        parts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1String(", "));
}

void click(QWidget *widget)
{
    // Check boxes and radio buttons react only on their mark and caption. In a wide widget the
    // centre can lie to the right of a short caption, so the click goes 6 pixels in from the left
    // edge, where the mark is.
    const bool box = qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget);
    const QPoint at = box ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Gives false if the window does not appear in time, so callers wrap it in QVERIFY. Clicks and
// focus changes need the window to be exposed.
bool show(QDialog &dialog)
{
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

// Each named control, clicked alone, reaches exactly the listed slots once.
void clickEach(SlotCounter &dialog, const QList<QPair<const char *, QStringList>> &clicks)
{
    // An empty slot list means that the click must reach no counted slot. A failed check returns
    // from this helper only: the test is marked as failed, but the caller carries on with its next
    // line.
    for (const auto &c : clicks) {
        auto *widget = dialog.findChild<QWidget *>(QLatin1String(c.first));
        QVERIFY2(widget, c.first);
        dialog.Reset();
        click(widget);
        QMap<QString, int> want;
        for (const QString &slot : c.second)
            want[slot] = 1;
        // Whole maps are compared, so an extra slot or a second call fails just as a missing one
        // does.
        QCOMPARE(describe(dialog.hits), describe(want));
    }
    // Leaves the counts empty for the caller. propEditSlots, shapePropSlots and reportForm go on
    // to check hits without a Reset of their own.
    dialog.Reset();
}

// The caller owns the new dialog and is expected to hold it in a unique_ptr. A form name used in a
// data table needs a branch here, since an unknown one ends the program. No return follows qFatal
// because it does not come back.
SlotCounter *makeDialog(const QString &form)
{
    if (form == QLatin1String("CHMIFindDlg"))
        return new FindTestDlg;
    if (form == QLatin1String("CHMISearchDlg"))
        return new SearchTestDlg;
    if (form == QLatin1String("CHMIFindInFilesDlg"))
        return new FindInFilesTestDlg;
    if (form == QLatin1String("CHMIReplaceInFilesDlg"))
        return new ReplaceInFilesTestDlg;
    if (form == QLatin1String("CHMIDupSetDlg"))
        return new DupSetTestDlg;
    if (form == QLatin1String("CHMIRotateDupDlg"))
        return new RotateDupTestDlg;
    if (form == QLatin1String("CHMIShapePropDlg"))
        return new ShapePropTestDlg;
    if (form == QLatin1String("CHMIToolBoxSetDlg"))
        return new ToolBoxSetTestDlg;
    if (form == QLatin1String("CHMIPropEditDlg"))
        return new PropEditTestDlg;
    if (form == QLatin1String("CHMICustomPropDlg"))
        return new CustomPropTestDlg;
    if (form == QLatin1String("CHMReportDlg"))
        return new ReportTestDlg;
    if (form == QLatin1String("CHMIColorThemeDlg"))
        return new ColorThemeTestDlg;
    qFatal("no test dialog for %s", qPrintable(form));
}

// Replaces a spin box's text by typing, as an engineer does, and ends the
// entry with Return.
void typeInto(QSpinBox *spin, const QString &typed)
{
    // Selecting all and deleting first means that the typed digits stand alone and are not mixed
    // with the old value. Each key passes the box's own validation, so this can end differently
    // from setValue: with a maximum of 399, typing 400 leaves 40, while setValue(400) would give
    // 399.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, typed);
    // Return commits the text, but a spin box lets the key travel on to the dialog, where it may
    // press the default button. Do not count on the dialog being open after this helper.
    QTest::keyClick(spin, Qt::Key_Return);
}

} // namespace

// initTestCase() runs once before everything else, while init() and cleanup() run around every
// test and, for tests with data, around every row.
class tst_ToolForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void searchFreshForm();
    void searchRadioAndReturn();
    void searchResultList();
    void findFreshForm();
    void filesFormsSlots_data();
    void filesFormsSlots();
    void filesScopeBoxes_data();
    void filesScopeBoxes();
    void typedRanges_data();
    void typedRanges();
    void shapePropKeepsShapeValues_data();
    void shapePropKeepsShapeValues();
    void shapePropSlots();
    void acceptedBindsByName_data();
    void acceptedBindsByName();
    void buttonBoxEndsDialog_data();
    void buttonBoxEndsDialog();
    void propEditTyping();
    void propEditSlots();
    void customPropForm();
    void reportForm();
    void colorThemeForm();
    void previewReticle_data();
    void previewReticle();
    void colorPickerForm();
    void textEditorOnWidget();
    void textEditorTools();
};

void tst_ToolForms::initTestCase()
{
    // This has to happen before any dialog is built, because the by-name binding and its warnings
    // come during construction.
    g_previous = qInstallMessageHandler(catchUnmatched);
}

void tst_ToolForms::init()
{
    g_unmatched.clear();
}

void tst_ToolForms::cleanup()
{
    // Makes a misspelt or orphaned on_..._... slot fail whichever test built the dialog. A test
    // that expects such a warning must clear the list itself, as acceptedBindsByName does.
    QVERIFY2(g_unmatched.isEmpty(), qPrintable(g_unmatched.join(QLatin1Char('\n'))));
}

// Works on a dialog that is never shown: these are the values set while the form is built. The
// empty hits at the end show that neither building nor retranslating fires a counted slot.
void tst_ToolForms::searchFreshForm()
{
    SearchTestDlg dialog;
    QCOMPARE(dialog.ui.Text->placeholderText(), QStringLiteral("Input text to find..."));
    QVERIFY(dialog.ui.Text->isClearButtonEnabled());
    QVERIFY(dialog.ui.Find->isDefault());
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
        QVERIFY2(box->isFlat(), qPrintable(box->objectName()));
    // The three content boxes start checked, the two settings unchecked.
    QVERIFY(dialog.ui.NamesScope->isChecked() && dialog.ui.AttrNamesScope->isChecked()
            && dialog.ui.AttrValuesScope->isChecked());
    QVERIFY(!dialog.ui.CaseSense->isChecked() && !dialog.ui.WholeWords->isChecked());
    // A later retranslateUi leaves the default button and the choices alone.
    dialog.ui.retranslateUi(&dialog);
    QVERIFY(dialog.ui.Find->isDefault());
    QVERIFY(dialog.ui.AnyObject->isChecked());
    QVERIFY(dialog.hits.isEmpty());
}

void tst_ToolForms::searchRadioAndReturn()
{
    SearchTestDlg dialog;
    QVERIFY(show(dialog));
    QVERIFY(dialog.ui.AnyObject->isChecked());
    // Each click must both set its own button and release the others, which shows that the three
    // radio buttons form one exclusive group.
    click(dialog.ui.NodesOnly);
    QVERIFY(dialog.ui.NodesOnly->isChecked());
    QVERIFY(!dialog.ui.AnyObject->isChecked());
    click(dialog.ui.EdgesOnly);
    QVERIFY(dialog.ui.EdgesOnly->isChecked());
    QVERIFY(!dialog.ui.NodesOnly->isChecked() && !dialog.ui.AnyObject->isChecked());

    // Return in the search field presses the default button.
    dialog.Reset();
    dialog.ui.Text->setFocus();
    QTest::keyClicks(dialog.ui.Text, QStringLiteral("pump"));
    QTest::keyClick(dialog.ui.Text, Qt::Key_Return);
    // The whole map is compared, so typing "pump" must not have reached any counted slot; the one
    // call comes from Return alone. The dialog must also stay open, since searching does not end
    // it.
    QCOMPARE(describe(dialog.hits), QStringLiteral("on_Find_clicked() x1"));
    QCOMPARE(dialog.ui.Text->text(), QStringLiteral("pump"));
    QVERIFY(dialog.isVisible());
    clickEach(dialog, {{"Find", {QStringLiteral("on_Find_clicked()")}}});
}

void tst_ToolForms::searchResultList()
{
    SearchTestDlg dialog;
    QTreeWidget *results = dialog.ui.Results;
    QCOMPARE(results->columnCount(), 3);
    QCOMPARE(results->headerItem()->text(0), QStringLiteral("type"));
    QCOMPARE(results->headerItem()->text(1), QStringLiteral("ID"));
    QCOMPARE(results->headerItem()->text(2), QStringLiteral("Results"));
    QCOMPARE(results->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(results->alternatingRowColors());
    QVERIFY(results->uniformRowHeights());
    QVERIFY(results->allColumnsShowFocus());
    QVERIFY(!results->showDropIndicator());
    QVERIFY(results->isSortingEnabled());
    QVERIFY(results->header()->isSortIndicatorShown());
    // A further retranslation may rewrite the header texts, but must not add or drop columns.
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(results->columnCount(), 3);

    // The rows go in as b, c, a, so they need sorting on the second column to end up as a, b, c.
    // Each item is owned by the tree it is created with.
    for (const char *name : {"b", "c", "a"})
        new QTreeWidgetItem(results, {QStringLiteral("shape"), QString::fromLatin1(name), QStringLiteral("hit")});
    QVERIFY(show(dialog));
    // A click on the "ID" header sorts by it.
    const QPoint idHeader(results->header()->sectionViewportPosition(1) + 5, results->header()->height() / 2);
    // Mouse events for a header belong to its viewport, and the position is 5 pixels inside
    // section 1. The first click on a new section is expected to sort upwards.
    QTest::mouseClick(results->header()->viewport(), Qt::LeftButton, Qt::NoModifier, idHeader);
    QCOMPARE(results->header()->sortIndicatorSection(), 1);
    QStringList ids;
    for (int i = 0; i < results->topLevelItemCount(); ++i)
        ids << results->topLevelItem(i)->text(1);
    QCOMPARE(ids, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Ctrl+click adds a second row; the dialog hears of every change.
    dialog.Reset();
    // Looks the row up when called, after the sort, so row 0 is "a" and row 2 is "c". The
    // rectangle is in viewport coordinates, which is why the clicks go to the viewport.
    auto rowCentre = [&](int row) { return results->visualItemRect(results->topLevelItem(row)).center(); };
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    QCOMPARE(results->selectedItems().size(), 2);
    // One call for the plain click and one for the Ctrl+click. updateButtons() does not follow the
    // on_object_signal pattern, so binding by name passes it over and its count stays 0.
    QCOMPARE(dialog.hits.value(QStringLiteral("on_Results_itemSelectionChanged()")), 2);
    QCOMPARE(dialog.hits.value(QStringLiteral("updateButtons()")), 0);
}

void tst_ToolForms::findFreshForm()
{
    FindTestDlg dialog;
    for (QCheckBox *box : {dialog.ui.checkType, dialog.ui.checkBack, dialog.ui.checkLine, dialog.ui.checkLink})
        QVERIFY(!box->isChecked());
    QCOMPARE(dialog.ui.spinType->value(), 0);
    QVERIFY(show(dialog));
    // Four digits are accepted whole here. The matching row in typedRanges_data types a fifth
    // digit, which is refused, and ends at 1000.
    typeInto(dialog.ui.spinType, QStringLiteral("9999"));
    QCOMPARE(dialog.ui.spinType->value(), 9999);
    // The button box stands alone in the second column, below the criteria.
    QVERIFY(dialog.ui.buttonBox->x() > dialog.ui.checkLink->x());
    QVERIFY(dialog.ui.buttonBox->y() > dialog.ui.checkLink->y());
    QVERIFY(dialog.hits.isEmpty());
}

void tst_ToolForms::filesFormsSlots_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("find") << QStringLiteral("CHMIFindInFilesDlg");
    QTest::newRow("replace") << QStringLiteral("CHMIReplaceInFilesDlg");
}

void tst_ToolForms::filesFormsSlots()
{
    QFETCH(QString, form);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    QVERIFY(show(*dialog));
    // The two forms are alike in these five controls, so one table serves both. checkId and
    // checkCase have empty lists: they only change their own state, and the dialog reads them
    // later if it needs them.
    clickEach(*dialog, {{"btnFind", {QStringLiteral("on_btnFind_clicked()")}},
                        {"btnCancel", {QStringLiteral("on_btnCancel_clicked()")}},
                        {"checkAll", {QStringLiteral("on_checkAll_clicked()")}},
                        {"checkId", {}},
                        {"checkCase", {}}});
    // The form itself closes nothing: that is the dialog's slots' work.
    QVERIFY(dialog->isVisible());
}

// The texts are compared exactly and in order, and the two forms differ in both: one has "Element
// Disable" and "Element Rotation", the other "Element disable" and "Element rotating". Changing a
// caption or the order of creation in a form means changing its row here.
void tst_ToolForms::filesScopeBoxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("find") << QStringLiteral("CHMIFindInFilesDlg")
                          << QStringList{"ID", "Element title", "All scripts", "Element input value", "Element animation",
                                         "Element visibility", "Element Disable", "Element Blink", "Element Rotation"};
    QTest::newRow("replace") << QStringLiteral("CHMIReplaceInFilesDlg")
                             << QStringList{"ID", "Element input value", "Element disable", "Element title",
                                            "Element animation", "Element blink", "All scripts", "Element visibility",
                                            "Element rotating"};
}

void tst_ToolForms::filesScopeBoxes()
{
    QFETCH(QString, form);
    QFETCH(QStringList, texts);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    auto *group = dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"));
    // The scope boxes in the order they are made, then "all", then the case box
    // outside the group.
    QStringList shown;
    // These stay null if the box is not found, so the checks after the loop test the pointer
    // before using it. Every box other than these two counts as a scope box and lands in the list
    // of captions.
    QCheckBox *all = nullptr;
    QCheckBox *caseBox = nullptr;
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        QVERIFY(!box->isChecked());
        if (box->objectName() == QLatin1String("checkAll"))
            all = box;
        else if (box->objectName() == QLatin1String("checkCase"))
            caseBox = box;
        else
            shown << box->text();
    }
    QCOMPARE(shown, texts);
    QVERIFY(all && group->isAncestorOf(all));
    QVERIFY(caseBox && !group->isAncestorOf(caseBox));
    QCOMPARE(caseBox->text(), QStringLiteral("Case sensitive"));
    // Only the find field carries its own font.
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        // resolve() fills whatever the Arial 12 font leaves unset from the dialog's font, which is
        // how a widget's own font is combined with the inherited one. Comparing with a bare QFont
        // could fail on those inherited parts.
        if (edit->objectName() == QLatin1String("editFind"))
            QCOMPARE(edit->font(), QFont(QStringLiteral("Arial"), 12).resolve(dialog->font()));
        else
            QCOMPARE(edit->font(), dialog->font());
        QVERIFY(edit->text().isEmpty());
    }
}

// The value column is what remains after the refused keys, not the nearest limit. Typing 36001
// where 36000 is the maximum leaves 3600, because only the last digit is dropped. A minus sign is
// refused in the same way where no negative value is allowed, so -1 leaves 1 and -5 leaves 5,
// while spinX and spinY keep theirs.
void tst_ToolForms::typedRanges_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    // Digits that would pass the maximum are refused as they are typed.
    QTest::newRow("type number 10000") << "CHMIFindDlg" << "spinType" << "10000" << 1000;
    QTest::newRow("rows 100") << "CHMIDupSetDlg" << "boxRows" << "100" << 10;
    QTest::newRow("row spacing 399") << "CHMIDupSetDlg" << "boxRowSpace" << "399" << 399;
    QTest::newRow("row spacing 400") << "CHMIDupSetDlg" << "boxRowSpace" << "400" << 40;
    QTest::newRow("column spacing 400") << "CHMIDupSetDlg" << "boxColSpace" << "400" << 40;
    QTest::newRow("copies 99") << "CHMIRotateDupDlg" << "spinNum" << "99" << 99;
    QTest::newRow("copies 100") << "CHMIRotateDupDlg" << "spinNum" << "100" << 10;
    QTest::newRow("angle 36000") << "CHMIRotateDupDlg" << "spinAngle" << "36000" << 36000;
    QTest::newRow("angle 36001") << "CHMIRotateDupDlg" << "spinAngle" << "36001" << 3600;
    QTest::newRow("angle -1") << "CHMIRotateDupDlg" << "spinAngle" << "-1" << 1;
    QTest::newRow("toolbox type 99999") << "CHMIToolBoxSetDlg" << "spinType" << "99999" << 99999;
    QTest::newRow("toolbox type 100000") << "CHMIToolBoxSetDlg" << "spinType" << "100000" << 10000;
    // The limit here is 255: 2 and 25 pass, and the 6 that would make 256 is refused.
    QTest::newRow("transparency 256") << "CHMIShapePropDlg" << "spinTrans" << "256" << 25;
    QTest::newRow("x -500") << "CHMIShapePropDlg" << "spinX" << "-500" << -500;
    QTest::newRow("y -99999") << "CHMIShapePropDlg" << "spinY" << "-99999" << -99999;
    QTest::newRow("arrow 150") << "CHMIShapePropDlg" << "spinArrow" << "150" << 150;
    QTest::newRow("width -5") << "CHMIShapePropDlg" << "spinW" << "-5" << 5;
}

// The dialog must be shown before typing, since typeInto relies on focus. The value is read from
// the box itself, so it does not matter whether Return has ended the dialog.
void tst_ToolForms::typedRanges()
{
    QFETCH(QString, form);
    QFETCH(QString, spin);
    QFETCH(QString, typed);
    QFETCH(int, value);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    auto *box = dialog->findChild<QSpinBox *>(spin);
    QVERIFY(box);
    QVERIFY(show(*dialog));
    typeInto(box, typed);
    QCOMPARE(box->value(), value);
}

// These numbers lie outside or at the edge of the 0 to 99 range that a QSpinBox has by default. If
// a form lost its range, -500 would silently come back as 0 and 99999 as 99.
void tst_ToolForms::shapePropKeepsShapeValues_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("value");
    QTest::newRow("x -500") << "spinX" << -500;
    QTest::newRow("x 0") << "spinX" << 0;
    QTest::newRow("x 99999") << "spinX" << 99999;
    QTest::newRow("y -500") << "spinY" << -500;
    QTest::newRow("y 0") << "spinY" << 0;
    QTest::newRow("y 99999") << "spinY" << 99999;
    QTest::newRow("arrow 150") << "spinArrow" << 150;
    QTest::newRow("arrow 0") << "spinArrow" << 0;
    QTest::newRow("width 99999") << "spinW" << 99999;
}

// What the dialog puts in from the shape is what it reads back on OK.
void tst_ToolForms::shapePropKeepsShapeValues()
{
    QFETCH(QString, spin);
    QFETCH(int, value);
    ShapePropTestDlg dialog;
    auto *box = dialog.findChild<QSpinBox *>(spin);
    // The value goes in before the dialog is shown, and setValue clamps without a word, so the
    // comparison after OK is what reveals a range that is too small.
    box->setValue(value);
    QVERIFY(show(dialog));
    QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(box->value(), value);
}

void tst_ToolForms::shapePropSlots()
{
    ShapePropTestDlg dialog;
    QVERIFY(show(dialog));
    for (QCheckBox *box : {dialog.ui.checkRotate, dialog.ui.checkMove, dialog.ui.checkMark, dialog.ui.checkResize})
        QVERIFY(!box->isChecked());
    clickEach(dialog, {{"checkRotate", {QStringLiteral("on_checkRotate_clicked()")}},
                       {"checkMove", {}}, {"checkMark", {}}, {"checkResize", {}}});
    // A key step moves the value; dragging the handle also reports the move.
    dialog.ui.sliderTrans->setFocus();
    QTest::keyClick(dialog.ui.sliderTrans, Qt::Key_Right);
    // The counts are empty at this point because clickEach ends with a Reset. A key step changes
    // the value but is not a drag, so sliderMoved must be absent.
    QCOMPARE(describe(dialog.hits), QStringLiteral("on_sliderTrans_valueChanged(int) x1"));
    dialog.Reset();
    // sliderMoved is sent only while the handle is held down, so the drag is imitated by pressing,
    // moving to 200 and letting go. The value follows during the move, so the release adds no
    // second valueChanged. In the expected text sliderMoved comes first by alphabet only.
    dialog.ui.sliderTrans->setSliderDown(true);
    dialog.ui.sliderTrans->setSliderPosition(200);
    dialog.ui.sliderTrans->setSliderDown(false);
    QCOMPARE(describe(dialog.hits),
             QStringLiteral("on_sliderTrans_sliderMoved(int) x1, on_sliderTrans_valueChanged(int) x1"));
    QCOMPARE(dialog.ui.sliderTrans->value(), 200);
    QCOMPARE(dialog.ui.sliderTrans->maximum(), 255);
    QCOMPARE(dialog.ui.sliderTrans->orientation(), Qt::Horizontal);
}

// A slot called on_<form>_accepted() is bound only if the dialog's object name equals the form
// name at the time of binding. An empty preset leaves the naming to the form, giving one call; the
// preset "other" is kept, giving none.
void tst_ToolForms::acceptedBindsByName_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("calls");
    QTest::newRow("shape setting") << "CHMIShapePropDlg" << QString() << 1;
    QTest::newRow("shape setting named otherwise") << "CHMIShapePropDlg" << "other" << 0;
    QTest::newRow("toolbox setting") << "CHMIToolBoxSetDlg" << QString() << 1;
    QTest::newRow("toolbox setting named otherwise") << "CHMIToolBoxSetDlg" << "other" << 0;
}

void tst_ToolForms::acceptedBindsByName()
{
    QFETCH(QString, form);
    QFETCH(QString, preset);
    QFETCH(int, calls);
    std::unique_ptr<SlotCounter> dialog;
    // The dialogs are made directly here because makeDialog has no way to pass the preset name to
    // the constructor.
    if (form == QLatin1String("CHMIShapePropDlg"))
        dialog.reset(new ShapePropTestDlg(preset));
    else
        dialog.reset(new ToolBoxSetTestDlg(preset));
    const QString slot = QStringLiteral("on_%1_accepted()").arg(form);
    // Confirms the rule that the rows rest on: the form sets its name only on a dialog that has
    // none yet.
    QCOMPARE(dialog->objectName(), preset.isEmpty() ? form : preset);
    if (calls == 0) {
        // Qt reports the one slot it could not bind.
        QCOMPARE(g_unmatched.size(), 1);
        QVERIFY(g_unmatched.first().contains(slot));
        // The warning was expected and has been checked, so it is removed before cleanup() can
        // count it as a failure. In the rows with one call the list is left alone and cleanup()
        // requires it to be empty.
        g_unmatched.clear();
    }
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(show(*dialog));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The dialog ends with Accepted in all rows: closing through the button box does not depend on
    // the object name, only the extra slot does.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->hits.value(slot), calls);
    // calls is 0 or 1, so it also serves as the number of different slots reached: the named one
    // or none.
    QCOMPARE(dialog->hits.size(), calls);
}

// Eight forms with two buttons each give 16 rows. The button column holds the expected dialog
// result, and the test derives from it which button to press.
void tst_ToolForms::buttonBoxEndsDialog_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("button");
    for (const char *form : {"CHMIFindDlg", "CHMIDupSetDlg", "CHMIRotateDupDlg", "CHMIShapePropDlg", "CHMIToolBoxSetDlg",
                             "CHMICustomPropDlg", "CHMReportDlg", "CHMIColorThemeDlg"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 OK").arg(QLatin1String(form)))) << QString::fromLatin1(form) << int(QDialog::Accepted);
        QTest::newRow(qPrintable(QStringLiteral("%1 Cancel").arg(QLatin1String(form)))) << QString::fromLatin1(form) << int(QDialog::Rejected);
    }
}

void tst_ToolForms::buttonBoxEndsDialog()
{
    QFETCH(QString, form);
    QFETCH(int, button);
    std::unique_ptr<SlotCounter> dialog(makeDialog(form));
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(box->buttons().size(), 2);
    QCOMPARE(box->orientation(), Qt::Horizontal);
    QVERIFY(show(*dialog));
    // A new dialog's result is already 0, the same as Rejected, so the Cancel rows would pass even
    // if nothing happened. Starting from -1 makes both outcomes a visible change.
    dialog->setResult(-1);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(box->button(button == QDialog::Accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    // Exactly one finished signal shows that the button is wired to the dialog once; a doubled
    // connection would be noticed here.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(dialog->result(), button);
    QVERIFY(!dialog->isVisible());
}

// The name and description are shown, not typed; id and value are typed.
void tst_ToolForms::propEditTyping()
{
    PropEditTestDlg dialog;
    QCOMPARE(dialog.ui.listProp->count(), 0);
    QVERIFY(show(dialog));
    dialog.ui.editName->setFocus();
    QTest::keyClicks(dialog.ui.editName, QStringLiteral("abc"));
    // The keys were sent to a focused field, so an empty text shows that the field refuses typing
    // and not that the keys went elsewhere.
    QVERIFY(dialog.ui.editName->text().isEmpty());
    dialog.ui.editDesc->setFocus();
    QTest::keyClicks(dialog.ui.editDesc, QStringLiteral("abc"));
    QVERIFY(dialog.ui.editDesc->toPlainText().isEmpty());
    QVERIFY(dialog.ui.editDesc->isReadOnly());

    // Drops the counts gathered so far, so that what follows belongs to editID alone. The single
    // slot is looked up by name instead of comparing the whole map, because Return can set off a
    // button's slot as well.
    dialog.Reset();
    dialog.ui.editID->setFocus();
    QTest::keyClicks(dialog.ui.editID, QStringLiteral("9001"));
    QTest::keyClick(dialog.ui.editID, Qt::Key_Return);
    QCOMPARE(dialog.ui.editID->text(), QStringLiteral("9001"));
    // Return may also reach the dialog's auto-default button; that is Qt's.
    QCOMPARE(dialog.hits.value(QStringLiteral("on_editID_returnPressed()")), 1);

    dialog.Reset();
    dialog.ui.editValue->setFocus();
    QTest::keyClicks(dialog.ui.editValue, QStringLiteral("12"));
    QTest::keyClick(dialog.ui.editValue, Qt::Key_Return);
    QCOMPARE(dialog.ui.editValue->text(), QStringLiteral("12"));
    QCOMPARE(dialog.hits.value(QStringLiteral("on_editValue_returnPressed()")), 1);
    // textChanged comes once per typed character, so "12" gives two calls, and Return adds none.
    QCOMPARE(dialog.hits.value(QStringLiteral("on_editValue_textChanged(QString)")), 2);
    QVERIFY(dialog.isVisible());
}

void tst_ToolForms::propEditSlots()
{
    PropEditTestDlg dialog;
    QVERIFY(show(dialog));
    // OK and Cancel are plain buttons here, with slots of their own, and do not end the dialog by
    // themselves. The loop could not go on to btnCancel, nor the check below succeed, if btnOK
    // closed it.
    clickEach(dialog, {{"btnNew", {QStringLiteral("on_btnNew_clicked()")}},
                       {"btnSelect", {QStringLiteral("on_btnSelect_clicked()")}},
                       {"btnEdit", {QStringLiteral("on_btnEdit_clicked()")}},
                       {"btnOK", {QStringLiteral("on_btnOK_clicked()")}},
                       {"btnCancel", {QStringLiteral("on_btnCancel_clicked()")}}});
    QVERIFY(dialog.isVisible());
    dialog.ui.listProp->addItem(QStringLiteral("9000 speed"));
    dialog.ui.listProp->addItem(QStringLiteral("9001 level"));
    // List items are painted on the viewport and visualItemRect is measured there, so the click is
    // sent to the viewport. Item 1 is the second entry, "9001 level".
    QTest::mouseClick(dialog.ui.listProp->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog.ui.listProp->visualItemRect(dialog.ui.listProp->item(1)).center());
    QCOMPARE(describe(dialog.hits), QStringLiteral("on_listProp_clicked(QModelIndex) x1"));
    QCOMPARE(dialog.ui.listProp->currentRow(), 1);
    // The two forms give the name btnColor to different classes.
    QVERIFY(qobject_cast<ColorButton *>(dialog.findChild<QWidget *>(QStringLiteral("btnColor"))));
    // Found as a plain QWidget first and cast afterwards, so the check is about the class and not
    // about the name being missing. The QPushButton cast that follows confirms that the second
    // form does have the button.
    CustomPropTestDlg custom;
    QVERIFY(!qobject_cast<ColorButton *>(custom.findChild<QWidget *>(QStringLiteral("btnColor"))));
    QVERIFY(qobject_cast<QPushButton *>(custom.findChild<QWidget *>(QStringLiteral("btnColor"))));
}

// Takes the form through its fresh state, its clicks, its number range and its list of kinds. The
// visibility and result checks come before the typing, because Return in a spin box may end the
// dialog.
void tst_ToolForms::customPropForm()
{
    CustomPropTestDlg dialog;
    QCOMPARE(dialog.ui.comboType->currentText(), QStringLiteral("BOOL"));
    QCOMPARE(dialog.ui.condiList->columnCount(), 0);
    QCOMPARE(dialog.ui.condiList->rowCount(), 0);
    QVERIFY(show(dialog));
    clickEach(dialog, {{"btnAdd", {QStringLiteral("on_btnAdd_clicked()")}},
                       {"btnDelete", {QStringLiteral("on_btnDelete_clicked()")}},
                       {"btnColor", {QStringLiteral("on_btnColor_clicked()")}}});
    QVERIFY(dialog.isVisible());
    // 0 is the result a dialog has before it ends, so none of the three buttons has accepted it.
    QCOMPARE(dialog.result(), 0);

    typeInto(dialog.ui.spinID, QStringLiteral("9500"));
    QCOMPARE(dialog.ui.spinID->value(), 9500);
    // The last digit would pass 9500 and is refused, which leaves 950, below the minimum. Qt
    // corrects such a text when it is committed, and which value it picks is left open here: the
    // check only asks for one from 9000 to 9500.
    typeInto(dialog.ui.spinID, QStringLiteral("9501"));
    QVERIFY(dialog.ui.spinID->value() >= 9000 && dialog.ui.spinID->value() <= 9500);
    typeInto(dialog.ui.spinID, QStringLiteral("8999"));
    QVERIFY(dialog.ui.spinID->value() >= 9000 && dialog.ui.spinID->value() <= 9500);
    // Set from code, a value below the range is clamped to the nearest limit, so 8000 gives
    // exactly 9000.
    dialog.ui.spinID->setValue(8000);
    QCOMPARE(dialog.ui.spinID->value(), 9000);

    // The kind is chosen from the list and read back by index.
    dialog.ui.comboType->setFocus();
    QTest::keyClick(dialog.ui.comboType, Qt::Key_End);
    // The list has six entries, so End goes to index 5. Because the kind is read back by index,
    // the order of the entries matters as much as their texts, and retranslateUi must keep both
    // the count and the choice.
    QCOMPARE(dialog.ui.comboType->currentIndex(), 5);
    QCOMPARE(dialog.ui.comboType->currentText(), QStringLiteral("color"));
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(dialog.ui.comboType->count(), 6);
    QCOMPARE(dialog.ui.comboType->currentIndex(), 5);
}

void tst_ToolForms::reportForm()
{
    ReportTestDlg dialog;
    const QList<QRadioButton *> periods = {dialog.ui.radioDay, dialog.ui.radioMonth, dialog.ui.radioHour,
                                           dialog.ui.radioYear, dialog.ui.radioMinute};
    // No period is preselected, so a dialog reading this form has to deal with the case where none
    // of the five is checked.
    for (QRadioButton *r : periods)
        QVERIFY(!r->isChecked());
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 8);
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY(!box->isChecked());
    QVERIFY(dialog.ui.textTags->toPlainText().isEmpty());
    QVERIFY(!dialog.ui.textTags->isReadOnly());
    QCOMPARE(dialog.ui.comboBox->currentText(), QStringLiteral("Day Maximize"));

    QVERIFY(show(dialog));
    // Every button is clicked in turn and compared with all five, which proves that they exclude
    // one another in every case and not just between neighbours.
    for (QRadioButton *chosen : periods) {
        click(chosen);
        for (QRadioButton *r : periods)
            QCOMPARE(r->isChecked(), r == chosen);
    }
    clickEach(dialog, {{"btnAdd", {QStringLiteral("on_btnAdd_clicked()")}}, {"radioDay", {}}});
    QVERIFY(dialog.isVisible());
    dialog.ui.textTags->setFocus();
    QTest::keyClicks(dialog.ui.textTags, QStringLiteral("tank1,Level,%.1f"));
    QCOMPARE(dialog.ui.textTags->toPlainText(), QStringLiteral("tank1,Level,%.1f"));
    // Index 3 is the last of the four entries. "Day Total" must still be current after
    // retranslateUi, so a refilled list that jumped back to "Day Maximize" would fail.
    dialog.ui.comboBox->setCurrentIndex(3);
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(dialog.ui.comboBox->count(), 4);
    QCOMPARE(dialog.ui.comboBox->currentText(), QStringLiteral("Day Total"));
    QCOMPARE(dialog.hits.value(QStringLiteral("slots_fruits()")), 0);
}

void tst_ToolForms::colorThemeForm()
{
    ColorThemeTestDlg dialog;
    // Neither the dialog nor its group boxes have a layout, so the widgets keep the positions
    // given in the form and do not move when the dialog is resized.
    QVERIFY(!dialog.layout());
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
        QVERIFY(!box->layout());
    const QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    QCOMPARE(spins.size(), 7);
    for (QSpinBox *spin : spins)
        QVERIFY(spin->minimum() == 0 && spin->maximum() == 99 && spin->value() == 0);
    QCOMPARE(dialog.findChildren<ColorButton *>().size(), 6);
    QVERIFY(dialog.ui.editName->text().isEmpty());

    QVERIFY(show(dialog));
    clickEach(dialog, {{"checkBold", {QStringLiteral("on_checkBold_clicked()")}},
                       {"checkItalic", {QStringLiteral("on_checkItalic_clicked()")}}});
    QVERIFY(dialog.ui.checkBold->isChecked() && dialog.ui.checkItalic->isChecked());
    typeInto(dialog.ui.spinFontSize, QStringLiteral("100"));
    // 100 is above the limit of 99, so the last zero is refused and 10 stays.
    QCOMPARE(dialog.ui.spinFontSize->value(), 10);

    // The pickers edit in place (their own doing); both width pickers take the focus by tab, click and wheel.
    for (QComboBox *picker : {static_cast<QComboBox *>(dialog.ui.comboLineWidth),
                              static_cast<QComboBox *>(dialog.ui.lineShapeWidth)})
        QCOMPARE(picker->focusPolicy(), Qt::WheelFocus);
    // Unlike the two width pickers, this one is left with the focus policy of a newly made
    // QComboBox. It is compared with a real one, so no fixed value is assumed for the platform's
    // style.
    QCOMPARE(dialog.ui.comboLineType->focusPolicy(), QComboBox().focusPolicy());

    dialog.setWindowTitle(QStringLiteral("Color Theme"));
    dialog.ui.retranslateUi(&dialog);
    // Here retranslateUi sets the title again and overwrites the one the dialog gave itself. A
    // dialog with its own title must therefore set it after every retranslation.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    // Read through the property system, so the check does not need the button's class to offer a
    // text() method.
    QCOMPARE(dialog.ui.btnFillType->property("text").toString(), QStringLiteral("..."));
}

namespace {

// The reticle the preview draws around the picked pixel (cx + 4, cy + 16),
// worked out from the label's size.
QSet<QPair<int, int>> reticleOf(const QSize &size)
{
    // Integer division, so an odd size rounds down: 299 x 265 gives cx = 149 and cy = 132, and the
    // picked pixel is (153, 148).
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    QSet<QPair<int, int>> at;
    // Nine steps draw the four sides of a square around the picked pixel, from (149, 144) to (157,
    // 152) in the example. The corners are produced twice, which the set absorbs.
    for (int i = 0; i <= 8; ++i) {
        at << qMakePair(cx + i, cy + 12) << qMakePair(cx + i, cy + 20);
        at << qMakePair(cx, cy + 12 + i) << qMakePair(cx + 8, cy + 12 + i);
    }
    // Ten steps draw the four arms. In the example the left arm covers x 140 to 149 and ends on
    // the side of the square, while the right one covers 158 to 167 and starts just outside it.
    // The upper and lower arms do the same with y 135 to 144 and 153 to 162. Nothing is drawn
    // inside the square.
    for (int i = 0; i <= 9; ++i) {
        at << qMakePair(cx - 9 + i, cy + 16) << qMakePair(cx + 9 + i, cy + 16);
        at << qMakePair(cx + 4, cy + 3 + i) << qMakePair(cx + 4, cy + 21 + i);
    }
    return at;
}

} // namespace

void tst_ToolForms::previewReticle_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("empty") << false;
    QTest::newRow("magnified picture") << true;
}

// Paints the label into an image and compares every pixel with reticleOf(): the mark's colour must
// appear at all the listed points and nowhere else.
void tst_ToolForms::previewReticle()
{
    QFETCH(bool, withPicture);
    const QRgb mark = qRgb(221, 80, 68);
    QWidget page;
    // A white page behind the label gives the empty case a known background, whatever colours the
    // desktop theme uses.
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.resize(299, 265);
    MyQLabel label(&page);
    // The label fills the page from its corner, so positions in the grabbed image are also
    // positions in the label.
    label.setGeometry(0, 0, 299, 265);
    if (withPicture) {
        // A picture with a shade of the mark's colour under the reticle.
        QPixmap picture(299, 265);
        // Only one step of blue away from the mark, so a comparison that was not exact would take
        // the whole picture for the reticle.
        picture.fill(QColor(221, 80, 69));
        label.setPixmap(picture);
    }
    // RGB32 pixels read back as fully opaque, as qRgb values are, so the plain comparison with the
    // mark works. The size check that follows stops the test early on a scaled display, where the
    // image would have more pixels than the label has units.
    const QImage shot = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(299, 265));

    const QSet<QPair<int, int>> want = reticleOf(shot.size());
    // The figures the reticle reaches on this size.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (const auto &p : want) {
        left = qMin(left, p.first);
        right = qMax(right, p.first);
        top = qMin(top, p.second);
        bottom = qMax(bottom, p.second);
    }
    // Checks the expected figures themselves for this size, so that a mistake in reticleOf() is
    // not blamed on the label. A QRect built from two points includes both of them.
    QCOMPARE(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(140, 135), QPoint(167, 162)));
    QVERIFY(want.contains(qMakePair(149, 144)) && want.contains(qMakePair(157, 152)));
    QVERIFY(!want.contains(qMakePair(153, 148)));

    QStringList wrong;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const bool marked = shot.pixel(x, y) == mark;
            // Catches errors in both directions, a missing mark and one too many. The report stops
            // at ten points, so a shifted reticle does not flood the log.
            if (marked != want.contains(qMakePair(x, y)) && wrong.size() < 10)
                wrong << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(marked ? "marked" : "not marked");
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    QCOMPARE(shot.pixel(153, 148) == mark, false);
    const QRgb centre = withPicture ? qRgb(221, 80, 69) : qRgb(255, 255, 255);
    // The picked pixel itself must show the picture, or the white page when there is none, because
    // the user judges the colour by it.
    QCOMPARE(shot.pixel(153, 148), centre);
}

void tst_ToolForms::colorPickerForm()
{
    ColorPickerTestDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Picker"));
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(QImage(QStringLiteral(":/app.ico")).size(), QSize(32, 32));
    // The cast proves that the form really creates the label class that draws the reticle. Its
    // geometry of 299 x 265 is the size for which previewReticle works out its figures.
    auto *preview = qobject_cast<MyQLabel *>(dialog.ui.previewlabel);
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), dialog.ui.groupBox);
    QCOMPARE(preview->geometry(), QRect(1, 1, 299, 265));
    QCOMPARE(preview->alignment(), Qt::AlignCenter);
    QVERIFY(preview->text().isEmpty());
    QVERIFY(dialog.ui.groupBox->title().isEmpty());
    QVERIFY(dialog.ui.groupBox->hasMouseTracking());
    // Only a part of the text is looked for, so other text or formatting around it is left free.
    QVERIFY(dialog.ui.locationLabel->text().contains(QLatin1String("X=0 , Y=0")));
    QCOMPARE(dialog.ui.locationLabel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(dialog.ui.label_19->text().contains(QLatin1String("&nbsp;")));
    // U+3000 is a full-width blank. Seven of them give the label a text without any visible glyph,
    // so only its background shows as the swatch.
    QCOMPARE(dialog.ui.colorLabel->text(), QString(7, QChar(0x3000)));

    QVERIFY(show(dialog));
    for (QLineEdit *field : {dialog.ui.decLineEdit, dialog.ui.hexLineEdit, dialog.ui.redLineEdit,
                             dialog.ui.greenLineEdit, dialog.ui.blueLineEdit}) {
        QVERIFY(field->isReadOnly());
        // Focus is set on every field first, so a text that stays empty means that the keys were
        // refused. setText still works on a read-only field, and that is the way the values get
        // in.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("12"));
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        // Only the dialog writes them.
        field->setText(QStringLiteral("255"));
        QCOMPARE(field->text(), QStringLiteral("255"));
    }
    // The swatch is white until a colour is picked.
    const QImage swatch = dialog.ui.colorLabel->grab().toImage();
    // The middle pixel is enough, since the label's text is blank and cannot cover it.
    QCOMPARE(QColor(swatch.pixel(swatch.width() / 2, swatch.height() / 2)), QColor(Qt::white));
    dialog.setWindowTitle(QStringLiteral("X"));
    dialog.ui.retranslateUi(&dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Picker"));
}

// The one form built on a plain widget; its title is set once, in setupUi.
void tst_ToolForms::textEditorOnWidget()
{
    // The editor is declared before ui and owns the widgets that setupUi creates; ui only holds
    // pointers to them and must not be used once the editor is gone.
    QWidget editor;
    Ui_XYZ_TextEditor ui;
    ui.setupUi(&editor);
    QCOMPARE(editor.objectName(), QStringLiteral("XYZ_TextEditor"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(editor.size(), QSize(893, 383));
    QCOMPARE(ui.verticalLayout->spacing(), 3);
    QCOMPARE(ui.horizontalLayout_6->spacing(), 0);
    QCOMPARE(ui.horizontalLayout_6->sizeConstraint(), QLayout::SetDefaultConstraint);

    QStringList sizes;
    for (int i = 0; i < ui.comboSize->count(); ++i)
        sizes << ui.comboSize->itemText(i);
    // The steps between sizes are uneven, so an index cannot be worked out from a size. Entry 15
    // is "36", and the list ends with "72" at index 17.
    QCOMPARE(sizes.join(QLatin1Char(' ')), QStringLiteral("6 7 8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    QCOMPARE(ui.comboSize->itemText(15), QStringLiteral("36"));
    QCOMPARE(ui.comboSize->currentText(), QStringLiteral("6"));
    QVERIFY(ui.comboSize->isEditable());
    QCOMPARE(ui.comboSize->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    // Where Arial is missing, the box shows the family that stands in for it.
    QCOMPARE(ui.comboFont->currentFont().family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    QCOMPARE(ui.comboStyle->count(), 0);
    auto *text = qobject_cast<XYZ_TextEdit *>(ui.textEdit);
    QVERIFY(text);
    // font() gives the family that was asked for, even where the system lacks it, so here the
    // plain name is right. The font box above shows the family actually found, which is why it is
    // compared through QFontInfo.
    QCOMPARE(text->font().family(), QStringLiteral("Arial"));
    QCOMPARE(text->font().pointSize(), 10);

    // A size typed by the user, then retranslateUi: the text goes back to "6",
    // the title the widget was given stays, and the list keeps its 18 entries.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    ui.comboSize->setFocus();
    // With all the text selected, the typed digits replace the "6" instead of being added to it.
    // 13 is not in the list, so it shows that the box takes free sizes.
    ui.comboSize->lineEdit()->selectAll();
    QTest::keyClicks(ui.comboSize->lineEdit(), QStringLiteral("13"));
    QCOMPARE(ui.comboSize->currentText(), QStringLiteral("13"));
    editor.setWindowTitle(QStringLiteral("X"));
    ui.retranslateUi(&editor);
    QCOMPARE(editor.windowTitle(), QStringLiteral("X"));
    QCOMPARE(ui.comboSize->currentText(), QStringLiteral("6"));
    QCOMPARE(ui.comboSize->count(), 18);
    QCOMPARE(ui.comboSize->itemText(15), QStringLiteral("36"));
}

void tst_ToolForms::textEditorTools()
{
    QWidget editor;
    Ui_XYZ_TextEditor ui;
    ui.setupUi(&editor);
    // One row per tool button. A null icon means that the button has no picture and shows the text
    // "<-" instead.
    struct Tool { QToolButton *button; const char *tip; const char *icon; bool checkable; };
    const QList<Tool> tools = {
        {ui.btnCut, "Cut", "1cut", false},
        {ui.btnCopy, "Copy", "1copy", false},
        {ui.btnPaste, "Paste", "1paste", false},
        {ui.btnTextBold, "Bold", "1textbold", true},
        {ui.btnTextItalic, "Italic", "1textitalic", true},
        {ui.btnUnderline, "Underline", "1textunder", true},
        {ui.btnAlignLeft, "Align left", "1textleft", true},
        {ui.btnAlignCenter, "Align center", "1textcenter", true},
        {ui.btnAlignRight, "Align right", "1textright", true},
        {ui.btnAlignJustify, "Align jusify", "1textjustify", true},
        {ui.btnTextColor, "Font color", "1fontColor", false},
        {ui.btnTextDirection, "TextDirection", nullptr, true},
    };
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (const Tool &t : tools) {
        const QString name = t.button->objectName();
        QCOMPARE(t.button->toolTip(), QString::fromLatin1(t.tip));
        QVERIFY2(t.button->autoRaise(), qPrintable(name));
        QCOMPARE(t.button->isCheckable(), t.checkable);
        if (t.icon) {
            // Through a pixmap, as the icon holds it.
            const QImage want = QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(t.icon))).toImage();
            // A missing resource gives a null image, and two null images compare as equal, so this
            // has to come before the comparison.
            QVERIFY2(!want.isNull(), t.icon);
            QCOMPARE(t.button->icon().pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                     want.convertToFormat(QImage::Format_ARGB32));
        } else {
            QVERIFY(t.button->icon().isNull());
            QCOMPARE(t.button->text(), QStringLiteral("<-"));
        }
        // A click toggles only the checkable ones.
        QTest::mouseClick(t.button, Qt::LeftButton);
        // After one click a checkable button is on, so it must have started off, while a plain one
        // can never be checked. Both cases come down to comparing with the checkable column.
        QCOMPARE(t.button->isChecked(), t.checkable);
    }
    QCOMPARE(ui.comboStyle->toolTip(), QStringLiteral("List"));
    QCOMPARE(ui.comboFont->toolTip(), QStringLiteral("Font"));
    QCOMPARE(ui.comboSize->toolTip(), QStringLiteral("Font size"));
}

// Creates the application object before the tests run. The moc code included below belongs to the
// Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_ToolForms)
#include "tst_toolforms.moc"
