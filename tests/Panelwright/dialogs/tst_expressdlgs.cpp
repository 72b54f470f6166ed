/*
 * Tests the dialogs that edit a tag name, an expression, a blink colour or a rotation, against a
 * project of three tags. The usual path is the same: set the dialog's members, call UpdateData to
 * show them, act on the widgets, press OK, call Save and compare the members. Nested dialogs are
 * answered by functions queued in the driver before the click that opens them, and these record
 * what they saw in locals the test checks afterwards. The project made in initTestCase is shared
 * by the tests, and init() moves the driver on before each row.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmiblinksetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmirotatesetdlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmitaginputdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <functional>
#include <memory>

// The dialogs that edit one tag name or one expression of a shape, driven
// as a user drives them: typing, the "..." buttons with the variable
// manager answered as a picker through the dialog runner, OK and Cancel.
namespace {

// Searches the whole widget tree by object name and gives null when name and type do not both
// match. Callers use the result at once, so the name has to be the one set on the form.
template <class T = QWidget>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// Uses show() rather than exec(), so control comes back to the test and it can go on clicking. The
// wait is there because clicks and focus need a window that is really up.
bool shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

// OK of the dialog's button box; the dialog's answer, Rejected while a
// refused OK keeps it open.
int pressOk(QDialog &d)
{
    auto *box = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // A cancelled dialog and one still open both give Rejected here; a test that must tell them
    // apart also looks at isVisible().
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

// What the picker was asked for when it came up.
struct PickerSeen
{
    // Counts the runs so that a picker that did not open cannot pass for one that opened with the
    // defaults below.
    int runs = 0;
    QString preset;
    bool one = false;
    bool many = false;
    // Meant for comparing addresses with the dialog that opened the picker.
    QWidget *parent = nullptr;
};

// The variable manager answered as a user picks in it: the "all" category,
// a click on the tag's row (none for an empty pick), then the window closed.
DialogDriver::Answer pick(const QString &name, PickerSeen *seen = nullptr)
{
    // The name is copied but seen is kept as a pointer, so the caller's PickerSeen has to live
    // until the click that opens the picker has returned.
    return [name, seen](QDialog &dialog) {
        auto *d = qobject_cast<CGVVarManagerDlg *>(&dialog);
        // A dialog of another class is turned away untouched. The wait comes before the clicks
        // because they rely on item positions in a window on screen.
        if (!d || !QTest::qWaitForWindowExposed(d))
            return int(QDialog::Rejected);
        // Recorded ahead of the clicks, so these are the values the opener set and not ones
        // changed by picking.
        if (seen) {
            ++seen->runs;
            seen->preset = d->m_strSelName;
            seen->one = d->m_bSelectOne;
            seen->many = d->m_bSelectMany;
            seen->parent = d->parentWidget();
        }
        auto *types = child<QListWidget>(*d, "listType");
        // Item views take mouse events on their viewport, and visualItemRect is in the viewport's
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(types->item(0)).center());
        if (!name.isEmpty()) {
            auto *table = child<QTableView>(*d, "listVars");
            // Walks the rows of the filter model, because those are the rows the table shows. The
            // loop does not stop at a match; the project's names differ, so one row is clicked.
            for (int r = 0; r < d->Filter()->rowCount(); ++r) {
                const QModelIndex index = d->Filter()->index(r, 0);
                if (index.data().toString() != name)
                    continue;
                // Scrolled into view first, as a row outside the viewport has a rectangle that a
                // click cannot reach.
                table->scrollTo(index);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
            }
        }
        // The click on the row makes the choice and closing ends the dialog; whatever result it
        // then holds is passed on as the answer.
        d->close();
        return d->result();
    };
}

// One of the four dialogs with an expression field and its "..." picker.
struct ExpressionDialog
{
    // Owns the dialog. The two functions below hold a plain pointer to the same object, so they
    // may be called only while this one is alive.
    std::unique_ptr<QDialog> dialog;
    // Functions rather than a base class: each dialog has its own Save and m_sTag, which QDialog
    // does not know, so the concrete type is captured when the dialog is made.
    std::function<void()> save;
    std::function<QString()> tag;
};

ExpressionDialog makeExpressionDialog(const QString &kind, const QString &text)
{
    ExpressionDialog e;
    if (kind == QLatin1String("expression")) {
        auto *d = new CHMIExpressSetDlg;
        // The member is set before UpdateData, which carries it into the field; set afterwards, it
        // would not show.
        d->m_sTag = text;
        d->UpdateData();
        e.save = [d] { d->Save(); };
        e.tag = [d] { return d->m_sTag; };
        e.dialog.reset(d);
    } else if (kind == QLatin1String("blink")) {
        auto *d = new CHMIBlinkSetDlg;
        d->m_sTag = text;
        d->UpdateData();
        e.save = [d] { d->Save(); };
        e.tag = [d] { return d->m_sTag; };
        e.dialog.reset(d);
    } else if (kind == QLatin1String("rotation")) {
        auto *d = new CHMIRotateSetDlg;
        d->m_sTag = text;
        d->UpdateData();
        e.save = [d] { d->Save(); };
        e.tag = [d] { return d->m_sTag; };
        e.dialog.reset(d);
    } else {
        // Any kind not named above ends here, a misspelled one included.
        auto *d = new CHMITagExpressDlg;
        // The assignment has a second field that OK checks. "Valve" starts with letters, so it is
        // accepted and the rows can test the expression alone.
        d->m_sVariable = QStringLiteral("Valve");
        d->m_sTag = text;
        d->UpdateData();
        e.save = [d] { d->Save(); };
        e.tag = [d] { return d->m_sTag; };
        e.dialog.reset(d);
    }
    return e;
}

} // namespace

class tst_ExpressDlgs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Rows compare the driver's lists of dialogs and messages with exact contents, which relies on
    // init() calling next() before each of them.
    DialogDriver m_drive;
    // Lives as long as the test object, so that the active project stays valid for every picker
    // opened.
    std::unique_ptr<CWorkSpaceObj> m_project;

    // A page editor over a page of its own, for the rotation's pivots.
    struct Editor
    {
        // Declared before the view, which is built on its address; members are destroyed in
        // reverse, so the view goes first.
        DiagramScene scene;
        TView view{&scene};
        // Rectangle and key are set before the shape goes into the page. An empty key makes an
        // unnamed shape, which the list of pivots has to leave out.
        CGVDrawShape *add(const GVPRect &rect, const QString &key)
        {
            CGVPage *page = view.GetPage();
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 3, page, view.GetModel());
            shape->NbcSetLogicRect(rect);
            shape->SetKeyId1(key);
            page->InsertObject(shape, 0xFFFF);
            return shape;
        }
    };

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_drive.next(); }

    void titlesAndFields_data();
    void titlesAndFields();
    void pickIntoExpression_data();
    void pickIntoExpression();
    void presetPicker_data();
    void presetPicker();
    void blinkColour_data();
    void blinkColour();
    void rotationCentre_data();
    void rotationCentre();
    void rotationWithoutPage();
    void assignmentName_data();
    void assignmentName();
    void assignmentRefusedInConditions();
    void cancelKeepsMembers();
};

void tst_ExpressDlgs::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip every test function, so nothing runs
    // without its directory or project.
    QVERIFY(m_dir.isValid());
    m_drive.start(m_dir);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    // The picker lists the project constructed last.
    m_project.reset(new CWorkSpaceObj);
    int id = 1;
    for (const char *name : {"Level", "Pump1", "Valve"}) {
        auto *tag = new CGVParamObj;
        // The ids run from io.group0.1 to io.group0.3 and differ from the names, so a pick that
        // gave back the id instead of the name would show up.
        tag->m_strIDText = QStringLiteral("io.group0.%1").arg(id++);
        tag->m_strTagName = QLatin1String(name);
        tag->m_strName = QLatin1String(name);
        tag->m_nKind = 0;
        tag->m_Value.nKind = 2;
        tag->m_strSignalClass = QStringLiteral("Analog");
        m_project->AddParam(tag);
    }
    // The picker tests rest on this: if another project were active, every pick by name would find
    // the wrong rows.
    QCOMPARE(CWorkSpaceObj::Active(), m_project.get());
}

void tst_ExpressDlgs::cleanupTestCase()
{
    DialogDriver::stop();
}

void tst_ExpressDlgs::titlesAndFields_data()
{
    // "constructed" and "tips" are what the dialog shows before UpdateData; what it shows
    // afterwards is the same for all four kinds and so has no column.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("constructed");
    QTest::addColumn<QString>("tips");
    QTest::newRow("expression") << "expression" << "Expression Setting" << "value setting";
    QTest::newRow("blink") << "blink" << "Blink Setting" << "value setting";
    QTest::newRow("rotation") << "rotation" << "Dialog" << "Value animation";
    QTest::newRow("assignment") << "assignment" << "variable expression" << "Value animation";
}

// The constructor's title and the form's prompt until UpdateData puts the
// caller's title and prompt in; the field shows the text at 13 points with
// the focus, and Save gives back what was typed.
void tst_ExpressDlgs::titlesAndFields()
{
    QFETCH(QString, kind);
    QFETCH(QString, constructed);
    QFETCH(QString, tips);
    // A second dialog, left without UpdateData, because that call replaces the constructor's title
    // and prompt.
    std::unique_ptr<QDialog> fresh;
    if (kind == QLatin1String("expression"))
        fresh.reset(new CHMIExpressSetDlg);
    else if (kind == QLatin1String("blink"))
        fresh.reset(new CHMIBlinkSetDlg);
    else if (kind == QLatin1String("rotation"))
        fresh.reset(new CHMIRotateSetDlg);
    else
        fresh.reset(new CHMITagExpressDlg);
    QCOMPARE(fresh->windowTitle(), constructed);
    QCOMPARE(child<QLabel>(*fresh, "labelTips")->text(), tips);

    ExpressionDialog e = makeExpressionDialog(kind, QStringLiteral("Level > 5"));
    QDialog &d = *e.dialog;
    // Every dialog's defaults for the caller's title and prompt.
    QCOMPARE(d.windowTitle(), QStringLiteral("Value Animate"));
    QCOMPARE(child<QLabel>(d, "labelTips")->text(), QStringLiteral("Value Change Animate"));
    QVERIFY(shown(d));
    auto *edit = child<QLineEdit>(d, "tagEdit");
    QCOMPARE(edit->text(), QStringLiteral("Level > 5"));
    QCOMPARE(edit->font().pointSize(), 13);
    // The assignment has the variable's field ahead of the expression, and the focus starts there;
    // the other three start in the expression.
    QWidget *focus = kind == QLatin1String("assignment") ? child<QWidget>(d, "tagFirst") : edit;
    // Focus arrives with window activation through the event loop, so the check is repeated until
    // it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    edit->setFocus();
    // End drops any selection and puts the cursor last, so the keys extend "Level > 5" to "Level >
    // 5 + 1" instead of replacing it.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" + 1"));
    QCOMPARE(pressOk(d), int(QDialog::Accepted));
    e.save();
    QCOMPARE(e.tag(), QStringLiteral("Level > 5 + 1"));
}

void tst_ExpressDlgs::pickIntoExpression_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("field");
    // Four kinds by five cases give twenty rows: the insertion rule has to be the same in every
    // dialog with an expression field.
    for (const char *kind : {"expression", "blink", "rotation", "assignment"}) {
        const QString k = QLatin1String(kind);
        // The blank decides. "Level" has none, so "Pump1" takes its place; "Level >" has one, so
        // the text is kept and the pick follows after a space.
        QTest::newRow(qPrintable(k + ": one word is replaced")) << k << "Level" << "Pump1" << "Pump1";
        QTest::newRow(qPrintable(k + ": a blank extends")) << k << "Level >" << "Pump1" << "Level > Pump1";
        QTest::newRow(qPrintable(k + ": empty field takes the pick")) << k << "" << "Pump1" << "Pump1";
        QTest::newRow(qPrintable(k + ": nothing picked keeps one word")) << k << "Level" << "" << "Level";
        // The joining space is added even when the pick is empty: "Level +" becomes "Level + "
        // with a blank at the end. Without a blank in the text, as in the row before, an empty
        // pick changes nothing.
        QTest::newRow(qPrintable(k + ": nothing picked after a blank")) << k << "Level +" << "" << "Level + ";
    }
}

// "..." beside the expression runs the picker with one choice and no name
// preset; the pick goes into the field by the insertion rule, and only Save
// puts the field into the member.
void tst_ExpressDlgs::pickIntoExpression()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, picked);
    QFETCH(QString, field);
    ExpressionDialog e = makeExpressionDialog(kind, text);
    QDialog &d = *e.dialog;
    QVERIFY(shown(d));
    PickerSeen seen;
    m_drive.answers << pick(picked, &seen);
    DialogDriver::click(d, "btnSelect");
    QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVVarManagerDlg")});
    // Checked before the flags, because "many" and "preset" would also match in a PickerSeen that
    // was never filled.
    QCOMPARE(seen.runs, 1);
    QVERIFY(seen.one);
    QVERIFY(!seen.many);
    // Empty although the field may hold a tag name: an expression is not offered to the picker as
    // a selection.
    QCOMPARE(seen.preset, QString());
    QCOMPARE(seen.parent, &d);
    QCOMPARE(child<QLineEdit>(d, "tagEdit")->text(), field);
    // The field has changed by now but the member still holds the text given at the start.
    QCOMPARE(e.tag(), text);
    QCOMPARE(pressOk(d), int(QDialog::Accepted));
    e.save();
    QCOMPARE(e.tag(), field);
}

void tst_ExpressDlgs::presetPicker_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("field");
    for (const char *kind : {"input", "variable"}) {
        const QString k = QLatin1String(kind);
        QTest::newRow(qPrintable(k + ": closed without a choice keeps the name")) << k << "Pump1" << "" << ""
                                                                                  << "Pump1";
        QTest::newRow(qPrintable(k + ": a pick replaces typed text")) << k << "Pump1" << "Foo" << "Level"
                                                                      << "Level";
        // "Pump1" is the member, "Foo" the typed text. Closing the picker gives back the preset,
        // so the field returns to "Pump1" and "Foo" is lost.
        QTest::newRow(qPrintable(k + ": no choice brings the preset back")) << k << "Pump1" << "Foo" << ""
                                                                            << "Pump1";
        // With no preset there is nothing to give back, so the typed "Foo" stays and is what Save
        // stores.
        QTest::newRow(qPrintable(k + ": nothing preset, nothing picked")) << k << "" << "Foo" << "" << "Foo";
    }
}

// The input variable and the assignment's variable run the picker with
// their name preset and show what it gives back.
void tst_ExpressDlgs::presetPicker()
{
    QFETCH(QString, kind);
    QFETCH(QString, member);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, field);
    std::unique_ptr<QDialog> dialog;
    const char *edit = "inputTag";
    const char *button = "btnSelect";
    // Points into the dialog, as save does too, so both are good only while the dialog exists.
    QString *result = nullptr;
    std::function<void()> save;
    if (kind == QLatin1String("input")) {
        auto *d = new CHMITagInputDlg;
        QCOMPARE(d->windowTitle(), QStringLiteral("input variable"));
        // Title, size and label are compared before UpdateData, so they are what the constructor
        // and the form give.
        QCOMPARE(d->size(), QSize(400, 173));
        QCOMPARE(d->label->text(), QStringLiteral("Associated input variable:"));
        d->m_sTag = member;
        d->UpdateData();
        QCOMPARE(d->inputTag->font().pointSize(), 13);
        result = &d->m_sTag;
        save = [d] { d->Save(); };
        dialog.reset(d);
    } else {
        auto *d = new CHMITagExpressDlg;
        d->m_sVariable = member;
        d->m_sTag = QStringLiteral("1");
        d->UpdateData();
        edit = "tagFirst";
        button = "btnSel2";
        result = &d->m_sVariable;
        save = [d] { d->Save(); };
        dialog.reset(d);
    }
    QVERIFY(shown(*dialog));
    QCOMPARE(child<QLineEdit>(*dialog, edit)->text(), member);
    // An empty "typed" means the field is left alone, not that it is cleared.
    if (!typed.isEmpty())
        DialogDriver::type(*dialog, edit, typed);
    PickerSeen seen;
    m_drive.answers << pick(picked, &seen);
    DialogDriver::click(*dialog, button);
    QCOMPARE(seen.runs, 1);
    // The preset comes from the member and not from the field: after "Foo" is typed over "Pump1",
    // the picker is still asked for "Pump1".
    QCOMPARE(seen.preset, member);
    QVERIFY(seen.one);
    QCOMPARE(child<QLineEdit>(*dialog, edit)->text(), field);
    QCOMPARE(pressOk(*dialog), int(QDialog::Accepted));
    save();
    QCOMPARE(*result, field);
}

void tst_ExpressDlgs::blinkColour_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QColor>("offered");
    QTest::addColumn<QString>("stored");
    // An invalid colour for the rows that open no colour dialog; those rows do not compare it.
    const QColor none;
    QTest::newRow("the show-or-hide mark opens ticked") << "ffd5d6d7" << true << "" << none << "ffd5d6d7";
    // Unticking does not put a colour back: the field and the stored text both stay "ffd5d6d7",
    // which would open ticked again.
    QTest::newRow("unticked, the mark stays in the field") << "ffd5d6d7" << true << "untick" << none
                                                           << "ffd5d6d7";
    // The same digits in capitals do not tick the box, and the text is saved as it was written.
    QTest::newRow("the mark is matched exactly") << "FFD5D6D7" << false << "" << none << "FFD5D6D7";
    QTest::newRow("ticking stores the mark") << "ffff0000" << false << "tick" << none << "ffd5d6d7";
    // The chosen colour has alpha 128, but the stored text begins with ff: the alpha picked in the
    // dialog is not kept.
    QTest::newRow("red chosen at half alpha") << "ffff00ff" << false << "choose" << QColor(255, 0, 255)
                                              << "ffff0000";
    // The text is alpha, red, green, blue. The leading 00 of "0012ab34" is dropped, so the dialog
    // opens on 12, ab, 34 fully opaque; QColor's comparison includes alpha and would catch the
    // difference.
    QTest::newRow("only red, green and blue are offered") << "0012ab34" << false << "choose"
                                                          << QColor(0x12, 0xab, 0x34) << "ffff0000";
    QTest::newRow("colour dialog cancelled") << "ff00ff00" << false << "cancel" << QColor(0, 255, 0)
                                             << "ff00ff00";
    QTest::newRow("typed colour text") << "ff00ff00" << false << "type" << none << "ff123456";
}

// The blink colour as a user sets it: the tick for showing and hiding, the
// colour dialog answered through the runner, or the text typed.
void tst_ExpressDlgs::blinkColour()
{
    QFETCH(QString, given);
    QFETCH(bool, ticked);
    QFETCH(QString, action);
    QFETCH(QColor, offered);
    QFETCH(QString, stored);
    CHMIBlinkSetDlg dialog;
    // The default colour is in both the member and the field before any UpdateData.
    QCOMPARE(dialog.m_sColor, QStringLiteral("ffff00ff"));
    QCOMPARE(child<QLineEdit>(dialog, "editColor")->text(), QStringLiteral("ffff00ff"));
    dialog.m_sColor = given;
    dialog.m_sTitle = QStringLiteral("Blink Set");
    dialog.m_sTips = QStringLiteral("Blink Math Expression.");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Blink Set"));
    auto *check = child<QCheckBox>(dialog, "checkBlink");
    QCOMPARE(check->isChecked(), ticked);
    QCOMPARE(child<QLineEdit>(dialog, "editColor")->text(), given);
    QColor seen;
    QString title;
    bool alpha = false;
    if (action == QLatin1String("untick") || action == QLatin1String("tick")) {
        DialogDriver::click(dialog, "checkBlink");
        QCOMPARE(check->isChecked(), action == QLatin1String("tick"));
    } else if (action == QLatin1String("choose") || action == QLatin1String("cancel")) {
        const bool choose = action == QLatin1String("choose");
        // Captures the locals by reference, which holds because the answer runs inside the click
        // below, before this block ends.
        m_drive.answers << [&](QDialog &d) {
            auto *colours = qobject_cast<QColorDialog *>(&d);
            if (!colours)
                return int(QDialog::Rejected);
            // Read before setCurrentColor, which would overwrite the colour offered. The cancel
            // row returns after these three lines, so it checks the offer as well.
            seen = colours->currentColor();
            title = colours->windowTitle();
            alpha = colours->testOption(QColorDialog::ShowAlphaChannel);
            if (!choose)
                return int(QDialog::Rejected);
            colours->setCurrentColor(QColor(255, 0, 0, 128));
            return int(QDialog::Accepted);
        };
        DialogDriver::click(dialog, "btnColor");
        QCOMPARE(m_drive.shown, QStringList{QStringLiteral("QColorDialog")});
        QCOMPARE(seen, offered);
        QCOMPARE(title, QStringLiteral("Color"));
        QVERIFY(alpha);
        // A chosen colour goes into the member at once, ahead of OK and Save, unlike a picked tag,
        // which waits in the field. A cancelled choice leaves the member as given.
        QCOMPARE(dialog.m_sColor, choose ? stored : given);
        QCOMPARE(child<QLineEdit>(dialog, "editColor")->text(), dialog.m_sColor);
    } else if (action == QLatin1String("type")) {
        DialogDriver::type(dialog, "editColor", QStringLiteral("ff123456"));
    }
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sColor, stored);
}

void tst_ExpressDlgs::rotationCentre_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a named pivot") << "Pivot" << "Pivot" << "" << "Pivot";
    // Case counts: "pivot" is not "Pivot", so the empty entry is current and saving turns the
    // stored name into an empty one.
    QTest::newRow("matched as written") << "pivot" << "" << "" << "";
    // A name with no shape on the page falls back to the own centre in the same way, so "Gone"
    // does not survive Save.
    QTest::newRow("a pivot no longer on the page") << "Gone" << "" << "" << "";
    QTest::newRow("the own centre") << "" << "" << "" << "";
    QTest::newRow("another shape chosen") << "Pivot" << "Pivot" << "Arm" << "Arm";
}

// The pivots offered are the page's named shapes after one empty entry
// for the shape's own centre; angles go back as typed.
void tst_ExpressDlgs::rotationCentre()
{
    QFETCH(QString, stored);
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    // Declared before the dialog, which keeps a pointer to the view and is therefore destroyed
    // first.
    Editor editor;
    editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pivot"));
    // Has no name and must not be listed: three shapes give the empty entry, "Pivot" and "Arm", in
    // the order they were inserted.
    editor.add(GVPRect(100, 10, 160, 60), QString());
    editor.add(GVPRect(200, 10, 260, 60), QStringLiteral("Arm"));
    CHMIRotateSetDlg dialog(&editor.view);
    dialog.m_sTag = QStringLiteral("Level * 10");
    dialog.m_sTitle = QStringLiteral("Rotate Set");
    dialog.m_sTips = QStringLiteral("Rotate Math Expression.");
    dialog.m_sStartAngle = QStringLiteral("0");
    dialog.m_sEndAngle = QStringLiteral("36000");
    dialog.m_sCenter = stored;
    dialog.m_pView = &editor.view;
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rotate Set"));
    QCOMPARE(child<QLabel>(dialog, "labelTips")->text(), QStringLiteral("Rotate Math Expression."));
    auto *combo = child<QComboBox>(dialog, "comboCenter");
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        entries << combo->itemText(i);
        // The empty entry for the own centre has to carry an icon too.
        QVERIFY(!combo->itemIcon(i).isNull());
    }
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(entries, (QStringList{QString(), QStringLiteral("Pivot"), QStringLiteral("Arm")}));
    QCOMPARE(combo->currentText(), current);
    QVERIFY(shown(dialog));
    QCOMPARE(child<QLineEdit>(dialog, "editMin")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(dialog, "editMax")->text(), QStringLiteral("36000"));
    if (!chosen.isEmpty())
        QVERIFY(DialogDriver::choose(dialog, "comboCenter", chosen));
    // Not a number on purpose: the field takes it, OK accepts it and Save stores "9000x"
    // unchanged, so whoever reads the angle has to cope with such text.
    DialogDriver::type(dialog, "editMax", QStringLiteral("9000x"));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sCenter, saved);
    QCOMPARE(dialog.m_sStartAngle, QStringLiteral("0"));
    QCOMPARE(dialog.m_sEndAngle, QStringLiteral("9000x"));
    QCOMPARE(dialog.m_sTag, QStringLiteral("Level * 10"));
}

// Without a page editor there is nothing to list: the stored pivot is kept
// rather than lost on OK.
void tst_ExpressDlgs::rotationWithoutPage()
{
    CHMIRotateSetDlg dialog;
    dialog.m_sCenter = QStringLiteral("Pivot");
    dialog.UpdateData();
    // Not even the empty entry is there, which sets this case apart from a page without a match,
    // where the empty entry is current and the name is dropped.
    QCOMPARE(child<QComboBox>(dialog, "comboCenter")->count(), 0);
    QVERIFY(shown(dialog));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sCenter, QStringLiteral("Pivot"));
}

void tst_ExpressDlgs::assignmentName_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<bool>("refused");
    // The first two characters are "12", and 12 is at least 10. What follows them does not matter,
    // as "99x" shows as well.
    QTest::newRow("a name read as action 12") << "12abc" << true;
    QTest::newRow("the number 10 alone") << "10" << true;
    QTest::newRow("99 and more") << "99x" << true;
    QTest::newRow("one digit") << "9abc" << false;
    QTest::newRow("a digit and a letter") << "1a" << false;
    // Both characters are digits, but 05 is five, below the limit; it is the value that counts and
    // not the number of digits.
    QTest::newRow("leading zero below ten") << "05" << false;
    QTest::newRow("a letter first") << "abc12" << false;
    // An empty variable is no reason to refuse: OK accepts it and Save stores it empty.
    QTest::newRow("empty") << "" << false;
}

// A variable whose first two characters read as 10 or more would be taken
// for an action row: OK refuses it with a message and keeps the dialog open.
void tst_ExpressDlgs::assignmentName()
{
    QFETCH(QString, variable);
    QFETCH(bool, refused);
    CHMITagExpressDlg dialog;
    QVERIFY(shown(dialog));
    DialogDriver::type(dialog, "tagFirst", variable);
    DialogDriver::type(dialog, "tagEdit", QStringLiteral("1"));
    const int answer = pressOk(dialog);
    QCOMPARE(answer, refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(m_drive.messages.size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY(m_drive.messages.first().contains(variable));
        // Needed beside the answer, as Rejected alone could also mean that the dialog had closed.
        QVERIFY(dialog.isVisible());
        QCOMPARE(child<QLineEdit>(dialog, "tagFirst")->text(), variable);
        DialogDriver::type(dialog, "tagFirst", QStringLiteral("Pump1"));
        QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
        // The corrected name is what the comparison after Save has to find, so the expected value
        // changes with it.
        variable = QStringLiteral("Pump1");
    }
    dialog.Save();
    QCOMPARE(dialog.m_sVariable, variable);
    QCOMPARE(dialog.m_sTag, QStringLiteral("1"));
}

// Through the condition dialog's new-assignment button: the refused name
// never becomes a row; the corrected one does, as an assignment.
void tst_ExpressDlgs::assignmentRefusedInConditions()
{
    CHMIConditionSetDlg conditions;
    conditions.m_sTitle = QStringLiteral("Left Button Up Conditions");
    conditions.UpdateData();
    QVERIFY(shown(conditions));
    // Neither Accepted (1) nor Rejected (0), so the check below fails if the answer did not get as
    // far as the first OK.
    int firstTry = -1;
    m_drive.answers << [&](QDialog &d) {
        if (!qobject_cast<CHMITagExpressDlg *>(&d) || !QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        // As constructed: the caller filled nothing in.
        if (d.windowTitle() != QLatin1String("variable expression"))
            return int(QDialog::Rejected);
        DialogDriver::type(d, "tagFirst", QStringLiteral("12abc"));
        DialogDriver::type(d, "tagEdit", QStringLiteral("1"));
        // This OK is refused while the answer is still running; the dialog stays open and is
        // corrected within the same answer, so one queued answer covers both tries.
        firstTry = pressOk(d);
        DialogDriver::type(d, "tagFirst", QStringLiteral("Pump1"));
        return pressOk(d);
    };
    DialogDriver::click(conditions, "btnNew");
    QCOMPARE(firstTry, int(QDialog::Rejected));
    QCOMPARE(m_drive.messages.size(), 1);
    auto *table = child<QTableWidget>(conditions, "condiList");
    // One row after two presses of OK: the refused try left nothing behind in the table.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Pump1"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(pressOk(conditions), int(QDialog::Accepted));
    // Variable and expression joined by a comma. The condition dialog puts this into its member on
    // OK, with no Save call, unlike the dialogs above.
    QCOMPARE(conditions.m_sConditions, QStringLiteral("Pump1,1"));
}

// Cancel after typing and picking leaves every member as the caller set it.
void tst_ExpressDlgs::cancelKeepsMembers()
{
    CHMIBlinkSetDlg blink;
    blink.m_sTag = QStringLiteral("Level");
    blink.m_sColor = QStringLiteral("ff00ff00");
    blink.UpdateData();
    QVERIFY(shown(blink));
    m_drive.answers << pick(QStringLiteral("Pump1"));
    DialogDriver::click(blink, "btnSelect");
    // Typed rather than chosen: text in the field waits for Save, while the colour dialog writes
    // m_sColor straight away.
    DialogDriver::type(blink, "editColor", QStringLiteral("ff000000"));
    QTest::mouseClick(child<QDialogButtonBox>(blink, "buttonBox")->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    QCOMPARE(blink.result(), int(QDialog::Rejected));
    QCOMPARE(blink.m_sTag, QStringLiteral("Level"));
    QCOMPARE(blink.m_sColor, QStringLiteral("ff00ff00"));

    CHMITagInputDlg input;
    input.m_sTag = QStringLiteral("Level");
    input.UpdateData();
    QVERIFY(shown(input));
    DialogDriver::type(input, "inputTag", QStringLiteral("Valve"));
    QTest::mouseClick(input.buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(input.result(), int(QDialog::Rejected));
    QCOMPARE(input.m_sTag, QStringLiteral("Level"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ExpressDlgs)
#include "tst_expressdlgs.moc"
