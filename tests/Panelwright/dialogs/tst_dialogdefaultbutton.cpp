/*
 * Drives designer dialogs by keyboard and checks which button Enter presses and that Escape
 * cancels. A table pairs each dialog's class name with a function that makes it, and the data
 * function turns each entry into an Enter row and an Escape row. For a row, a dialog hook finds
 * the first field and the accepting button, records clicks, sends the key and notes the state in
 * an Outcome, which is judged once RunHMIDialog has returned. The judgement depends on the Answer
 * chosen for the dialog's name. A separate test types a project name and presses Enter to create a
 * project.
 */
#include "dialogdriver.h"

#include "Vantor/core/workspaceobj.h"
#include "Panelwright/dialogs/cgvdevicelistdlg.h"
#include "Panelwright/editor/chmipagelayoutdlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/newdialog.h"
#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"
#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/cgvnewcomdlg.h"
#include "Panelwright/dialogs/cgvnewnetdlg.h"
#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "Panelwright/dialogs/cgvnewtabledlg.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/dialogs/cgvprojectsetdlg.h"
#include "Panelwright/dialogs/cgvprojsetdlg.h"
#include "Panelwright/dialogs/cgvtablesplitdlg.h"
#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/dialogs/chmiblinksetdlg.h"
#include "Panelwright/dialogs/chmicaptionvaluedlg.h"
#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/chmicompdesigndlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmicustompropdlg.h"
#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmiexportdlg.h"
#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmifinddlg.h"
#include "Panelwright/dialogs/chmifindinfilesdlg.h"
#include "Panelwright/dialogs/chmihelplinesetdlg.h"
#include "Panelwright/dialogs/chmihidesetdlg.h"
#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmimenueditordlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chminamesetdlg.h"
#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmioutputdlg.h"
#include "Panelwright/dialogs/chmipagedupdlg.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmiportsetdlg.h"
#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectscreensetdlg.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/dialogs/chmireallinesetdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Panelwright/dialogs/chmireplaceinfilesdlg.h"
#include "Panelwright/dialogs/chmirichtextdlg.h"
#include "Panelwright/dialogs/chmirotatedupdlg.h"
#include "Panelwright/dialogs/chmirotatesetdlg.h"
#include "Panelwright/dialogs/chmiscalerefdlg.h"
#include "Panelwright/dialogs/chmisearchdlg.h"
#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "Panelwright/dialogs/chmispacesetdlg.h"
#include "Panelwright/dialogs/chmistatevaluedlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/dialogs/chmisubcondidlg.h"
#include "Panelwright/dialogs/chmisubmenudlg.h"
#include "Panelwright/dialogs/chmisubstatedlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmitaginputdlg.h"
#include "Panelwright/dialogs/chmitagsavedlg.h"
#include "Panelwright/dialogs/chmitagtypedlg.h"
#include "Panelwright/dialogs/chmitoolboxfiledlg.h"
#include "Panelwright/dialogs/chmitoolboxsetdlg.h"
#include "Panelwright/dialogs/chmiusersetdlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/dialogs/chmivaluetypedlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/dialogs/chmiwritedatadlg.h"
#include "Panelwright/dialogs/chmreportdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <memory>

// Enter and Escape in every designer dialog, as a user types them: Enter in
// the first field presses the dialog's accepting button, which accepts or
// refuses with the dialog's own message, and never a secondary button;
// Escape cancels.
class tst_DialogDefaultButton : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Supplies the usual dialog handling and collects messages. The tests replace its hook with
    // their own while a dialog runs and call install() afterwards.
    DialogDriver m_driver;
    // Replaced before each test row. Dialogs get it as a raw pointer, so a dialog has to be gone
    // before the next init(); the test functions ensure this by holding their dialogs as locals.
    std::unique_ptr<CWorkSpaceObj> m_project;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Qt Test pairs this with enterAndEscape by the _data suffix, so the two must be renamed
    // together.
    void enterAndEscape_data();
    void enterAndEscape();
    void newProjectNameThenEnter();
};

namespace {

using Factory = QDialog *(*)(CWorkSpaceObj *);

// The strings behind ExeName and OutputFolder are handed to CHMIOutputDlg by address. The table's
// factories are plain function pointers and cannot capture anything, so the strings live in
// function statics that outlast every dialog. init() sets both again, so a value written during
// one row does not carry over to the next.
QString &ExeName()
{
    static QString name;
    return name;
}

QString &OutputFolder()
{
    static QString folder;
    return folder;
}

// One entry per dialog. The name labels the test rows and is also the key AnswerOf compares, so it
// must match the spelling there. A new entry gets its two rows without further changes; it needs a
// case in AnswerOf only if Enter should do something other than accept or refuse with a message.
const struct
{
    const char *name;
    Factory make;
} kDialogs[] = {
        {"CGVDeviceListDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVDeviceListDlg; }},
        {"CGVDeviceManagerDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVDeviceManagerDlg(p); }},
        {"CGVHMISetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVHMISetDlg; }},
        {"CGVNewComDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVNewComDlg(p); }},
        {"CGVNewNetDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVNewNetDlg(p); }},
        {"CGVNewProjectDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVNewProjectDlg; }},
        {"CGVNewTableDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVNewTableDlg; }},
        {"CGVPageSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVPageSetDlg; }},
        {"CGVProjectSetDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVProjectSetDlg(p); }},
        {"CGVProjSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVProjSetDlg; }},
        {"CGVTableSplitDlg", [](CWorkSpaceObj *) -> QDialog * { return new CGVTableSplitDlg; }},
        {"CGVTagEditDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVTagEditDlg(p); }},
        {"CGVVarManagerDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CGVVarManagerDlg(p); }},
        {"CHMIAnimateSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIAnimateSetDlg; }},
        {"CHMIBlinkSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIBlinkSetDlg; }},
        {"CHMICaptionValueDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMICaptionValueDlg; }},
        {"CHMIColorThemeDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIColorThemeDlg; }},
        {"CHMICompDesignDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMICompDesignDlg; }},
        {"CHMIConditionManagerDlg", [](CWorkSpaceObj *p) -> QDialog * { return new CHMIConditionManagerDlg(p); }},
        {"CHMIConditionSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIConditionSetDlg; }},
        {"CHMICustomPropDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMICustomPropDlg; }},
        {"CHMIDupSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIDupSetDlg; }},
        {"CHMIExportDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIExportDlg; }},
        {"CHMIExportHtmlDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIExportHtmlDlg; }},
        {"CHMIExpressSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIExpressSetDlg; }},
        {"CHMIFillColorStateDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIFillColorStateDlg; }},
        {"CHMIFindDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIFindDlg; }},
        {"CHMIFindInFilesDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIFindInFilesDlg; }},
        {"CHMIHelpLineSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIHelpLineSetDlg; }},
        {"CHMIHideSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIHideSetDlg; }},
        {"CHMIImageChooseDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIImageChooseDlg; }},
        {"CHMIImageSelectDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIImageSelectDlg; }},
        {"CHMIListChoiceDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIListChoiceDlg; }},
        {"CHMIMenuEditorDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIMenuEditorDlg; }},
        {"CHMIMovePathSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIMovePathSetDlg; }},
        {"CHMINameSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMINameSetDlg; }},
        {"CHMINewActionDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMINewActionDlg; }},
        {"CHMIOutputDlg",
         [](CWorkSpaceObj *p) -> QDialog * { return new CHMIOutputDlg(p, &ExeName(), &OutputFolder()); }},
        {"CHMIPageDupDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIPageDupDlg; }},
        {"CHMIPortSetDialog", [](CWorkSpaceObj *) -> QDialog * { return new CHMIPortSetDialog; }},
        {"CHMIPortSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIPortSetDlg; }},
        {"CHMIProjectDownloadDialog", [](CWorkSpaceObj *p) -> QDialog * { return new CHMIProjectDownloadDialog(p); }},
        {"CHMIProjectScreenSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIProjectScreenSetDlg; }},
        {"CHMIProjectUploadDialog", [](CWorkSpaceObj *) -> QDialog * {
             // No address: the refusal comes before any connection.
             auto *dialog = new CHMIProjectUploadDialog(nullptr, QString());
             // This dialog is not given the project, so clearing the station address in init()
             // cannot reach it; its own field is emptied instead.
             dialog->findChild<QLineEdit *>(QStringLiteral("editAddress"))->clear();
             return dialog;
         }},
        {"CHMIPropEditDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIPropEditDlg; }},
        {"CHMIRealLineSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIRealLineSetDlg; }},
        {"CHMIRealTimeDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIRealTimeDlg; }},
        {"CHMIReplaceInFilesDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIReplaceInFilesDlg; }},
        {"CHMIRichTextDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIRichTextDlg; }},
        {"CHMIRotateDupDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIRotateDupDlg; }},
        {"CHMIRotateSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIRotateSetDlg; }},
        {"CHMIScaleRefDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIScaleRefDlg; }},
        {"CHMISearchDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMISearchDlg; }},
        {"CHMIShapePropDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIShapePropDlg; }},
        {"CHMISpaceSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMISpaceSetDlg; }},
        {"CHMIStateValueDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIStateValueDlg; }},
        {"CHMIStyleDefDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIStyleDefDlg; }},
        {"CHMISubCondiDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMISubCondiDlg; }},
        {"CHMISubMenuDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMISubMenuDlg; }},
        {"CHMISubStateDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMISubStateDlg; }},
        {"CHMITagExpressDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMITagExpressDlg; }},
        {"CHMITagInputDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMITagInputDlg; }},
        {"CHMITagSaveDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMITagSaveDlg; }},
        {"CHMITagTypeDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMITagTypeDlg; }},
        {"CHMIToolBoxFileDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIToolBoxFileDlg; }},
        {"CHMIToolBoxSetDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIToolBoxSetDlg; }},
        {"CHMIUserSetDlg", [](CWorkSpaceObj *p) -> QDialog * { (void)p; return new CHMIUserSetDlg(nullptr, p); }},
        {"CHMIValueColorDialog", [](CWorkSpaceObj *) -> QDialog * { return new CHMIValueColorDialog; }},
        {"CHMIValueTypeDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIValueTypeDlg; }},
        {"CHMIWindowsDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIWindowsDlg; }},
        {"CHMIWriteDataDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIWriteDataDlg; }},
        {"CHMReportDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMReportDlg; }},
        {"NewDialog", [](CWorkSpaceObj *) -> QDialog * { return new NewDialog; }},
        {"CHMIPageLayoutDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIPageLayoutDlg; }},
        {"CHMIScriptEditorDlg", [](CWorkSpaceObj *) -> QDialog * { return new CHMIScriptEditorDlg; }},
        {"QHMIStateDesignDlg", [](CWorkSpaceObj *) -> QDialog * { return new QHMIStateDesignDlg; }},
        {"QHMIUserManagerDlg", [](CWorkSpaceObj *p) -> QDialog * { return new QHMIUserManagerDlg(p); }},
};

// The first single-line field in the dialog's tab order.
QWidget *FirstField(QDialog &dialog)
{
    // The focus chain is a ring, so the walk starts at the dialog and ends when it comes back
    // round to it. Hidden and disabled widgets are passed over, which means the dialog must
    // already be on screen: before that, none of its children count as visible.
    QWidget *w = &dialog;
    while ((w = w->nextInFocusChain()) != &dialog) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A read-only edit is passed over, as typing into it would change nothing, and the
            // walk goes on to the next widget.
            if (!edit->isReadOnly())
                return edit;
        } else if (qobject_cast<QAbstractSpinBox *>(w)) {
            // A spin box is returned itself, while an editable combo box gives its inner line
            // edit. A combo box that is not editable is skipped, since it offers no text to type
            // into.
            return w;
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                return combo->lineEdit();
        }
    }
    // No field to type into; the caller then sends the key to the dialog itself.
    return nullptr;
}

// The button a user takes for the one that accepts: the accepting button
// of a button box, else the push button reading "OK" (or the search
// windows' "Find").
QPushButton *AcceptingButton(QDialog &dialog)
{
    // Button boxes are searched first because their roles tell which button accepts whatever its
    // text says. A box with neither role, such as one holding only Close, falls through to the
    // search by text.
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
                return qobject_cast<QPushButton *>(button);
        }
    }
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        // Mnemonic marks are dropped before comparing, so "&OK" matches "OK" and "&Find Next"
        // passes the "Find" prefix test. "OK" has to match in full, so "OK to All" would not be
        // taken.
        const QString text = button->text().remove(QLatin1Char('&'));
        if (text == QLatin1String("OK") || text.startsWith(QLatin1String("Find")))
            return button;
    }
    // Null stands for a dialog without an accepting button, which passes the Enter rows only if
    // AnswerOf says NoAccepting.
    return nullptr;
}

// What the hook saw, kept for checking after the dialog has run. QVERIFY and QCOMPARE leave the
// enclosing function with a plain return, which does not fit inside a hook that returns an int, so
// the hook only records.
struct Outcome
{
    // Neither Rejected (0) nor Accepted (1), so a hook that was not called cannot pass for a
    // cancelled dialog.
    int result = -1;
    bool hidden = false;
    QString field;
    QString accepting;
    // Names of the buttons marked as default before any key is sent; a button without an object
    // name is listed by its text.
    QStringList defaults;
    bool acceptPressed = false;
    // Buttons other than the accepting one that were clicked while the key was handled. One entry
    // is enough to fail the row.
    QStringList secondary;
    // Class names of dialogs opened from within the tested one.
    QStringList nested;
};

// What Enter leads to beyond pressing the accepting button.
enum Answer {
    AcceptsOrSays, // accepted, or refused with the dialog's message
    RefusesSilently, // an empty user refused without a word, as the dialog does
    StaysOpen, // the search window's Find searches and stays; the POU
               // dialog's OK is answered by the main window
    NoAccepting, // a manager or layout window without an OK: Enter presses nothing
};

// Names the exceptions; any other dialog gets AcceptsOrSays, the strictest of the answers that
// expect an accepting button. RefusesSilently and StaysOpen are checked alike: both must press the
// button and leave the dialog open, and neither needs a message. The Escape rows do not depend on
// the answer.
Answer AnswerOf(const QString &name)
{
    if (name == QLatin1String("CHMIUserSetDlg"))
        return RefusesSilently;
    if (name == QLatin1String("CHMISearchDlg") || name == QLatin1String("NewDialog"))
        return StaysOpen;
    if (name == QLatin1String("CGVDeviceManagerDlg") || name == QLatin1String("CGVVarManagerDlg")
        || name == QLatin1String("CHMIConditionManagerDlg") || name == QLatin1String("CHMIPageLayoutDlg"))
        return NoAccepting;
    return AcceptsOrSays;
}

} // namespace

void tst_DialogDefaultButton::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without its
    // temporary folder.
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
}

void tst_DialogDefaultButton::cleanupTestCase()
{
    DialogDriver::stop();
}

void tst_DialogDefaultButton::init()
{
    m_driver.next();
    m_project.reset(new CWorkSpaceObj);
    // No panel is dialled: the transfer dialogs refuse before connecting.
    m_project->m_strStationAddress.clear();
    ExeName().clear();
    // Points the output dialog into the temporary folder, so that whatever it writes there goes
    // away with the test.
    OutputFolder() = m_dir.filePath(QStringLiteral("out"));
}

void tst_DialogDefaultButton::enterAndEscape_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("key");
    // The row carries the table index and not a pointer, so plain int columns are enough. Entry 0
    // gives "CGVDeviceListDlg, Enter" with 0 and Key_Return, and "CGVDeviceListDlg, Escape" with 0
    // and Key_Escape.
    for (int i = 0; i < int(sizeof kDialogs / sizeof kDialogs[0]); ++i) {
        QTest::addRow("%s, Enter", kDialogs[i].name) << i << int(Qt::Key_Return);
        QTest::addRow("%s, Escape", kDialogs[i].name) << i << int(Qt::Key_Escape);
    }
}

// Runs one dialog with one key. The hook does the typing and recording while the dialog is up, and
// the checks follow once the usual hook is back in place.
void tst_DialogDefaultButton::enterAndEscape()
{
    QFETCH(int, index);
    QFETCH(int, key);
    const std::unique_ptr<QDialog> dialog(kDialogs[index].make(m_project.get()));
    Outcome out;
    // Tells the tested dialog (0) from one opened while it handles the key (above 0), since both
    // arrive at the same hook.
    int depth = 0;
    SetHMIDialogHook([&](QDialog &shown) {
        if (depth > 0) {
            // A chooser or sub-dialog a secondary button opens.
            out.nested << QLatin1String(shown.metaObject()->className());
            // Rejecting at once lets the key press return; the recorded class name fails the row
            // later.
            return int(QDialog::Rejected);
        }
        ++depth;
        shown.activateWindow();
        // Focus needs an active window. The result is not checked, so a window that does not
        // become active within a second does not fail the row by itself.
        QTest::qWaitForWindowActive(&shown, 1000);
        QPushButton *accepting = AcceptingButton(shown);
        // Read before the field is focused and the key sent, so the list shows how the dialog
        // presents itself when it opens.
        for (QPushButton *button : shown.findChildren<QPushButton *>()) {
            if (button->isDefault())
                out.defaults << (button->objectName().isEmpty() ? button->text() : button->objectName());
        }
        if (accepting) {
            out.accepting = accepting->objectName().isEmpty() ? accepting->text() : accepting->objectName();
            connect(accepting, &QAbstractButton::clicked, &shown, [&out] { out.acceptPressed = true; });
        }
        // Push buttons and tool buttons are watched, while check boxes and radio buttons are left
        // out. Cancel is watched too: QDialog handles Escape by rejecting directly, without a
        // click on Cancel, so a proper Escape leaves the list empty.
        for (QAbstractButton *button : shown.findChildren<QAbstractButton *>()) {
            if (button == accepting || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
                continue;
            const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
            connect(button, &QAbstractButton::clicked, &shown, [&out, name] { out.secondary << name; });
        }
        QWidget *target = FirstField(shown);
        if (target) {
            // A digit is typed because text fields and number fields can both take it. The field's
            // name is kept for the failure messages.
            target->setFocus();
            QTest::keyClicks(target, QStringLiteral("7"));
            out.field = target->objectName();
        } else {
            // No single-line field: Enter where no widget takes it (a list,
            // a check box), which the dialog itself receives.
            target = &shown;
        }
        QTest::keyClick(target, Qt::Key(key));
        // A filter field takes the first Escape to empty itself.
        auto *edit = qobject_cast<QLineEdit *>(target);
        // The "7" typed before makes this test work: if the edit is empty and the dialog is still
        // open, the first Escape went into clearing the text, and a second one should now reach
        // the dialog. If the text is still there, no second key is sent and the row fails on the
        // open dialog.
        if (key == Qt::Key_Escape && shown.isVisible() && edit && edit->text().isEmpty())
            QTest::keyClick(target, Qt::Key(key));
        // Both values are taken before the hook returns, while the dialog is as the key left it.
        // They are needed together, because result() is also 0, the same as Rejected, for a dialog
        // that has not been closed.
        out.hidden = !shown.isVisible();
        out.result = shown.result();
        --depth;
        return out.result;
    });
    RunHMIDialog(*dialog);
    // Must come before the first check. The hook above refers to locals of this function, and a
    // failing check returns at once, which would leave it installed with dangling references.
    m_driver.install();

    const QString where = QStringLiteral(" (typed into \"%1\")").arg(out.field);
    // These two checks hold for both keys and for every kind of answer: no other button pressed
    // and no further dialog opened.
    QVERIFY2(out.secondary.isEmpty(),
             qPrintable(QStringLiteral("pressed: ") + out.secondary.join(QLatin1Char(' ')) + where));
    QVERIFY2(out.nested.isEmpty(), qPrintable(QStringLiteral("opened: ") + out.nested.join(QLatin1Char(' ')) + where));
    const Answer answer = AnswerOf(QLatin1String(kDialogs[index].name));
    if (key == Qt::Key_Escape) {
        // Escape must not go through the accepting button, and the dialog must be both rejected
        // and off the screen.
        QVERIFY2(!out.acceptPressed, qPrintable(where));
        QCOMPARE(out.result, int(QDialog::Rejected));
        QVERIFY2(out.hidden, qPrintable(where));
        return;
    }
    if (answer == NoAccepting) {
        // If such a dialog later gains an OK or a default button, this fails and its case in
        // AnswerOf has to be changed.
        QVERIFY2(out.accepting.isEmpty(), qPrintable(out.accepting));
        QVERIFY2(out.defaults.isEmpty(), qPrintable(out.defaults.join(QLatin1Char(' '))));
        QVERIFY(!out.hidden);
        return;
    }
    // The whole lists are compared, so there must be exactly one default button and it must be the
    // accepting one. With "btnOk" as the accepting button, a default list of "btnOk" passes, while
    // an empty list or "btnOk btnAdd" fails. A dialog where no accepting button was found fails
    // here as well.
    QVERIFY2(out.defaults == QStringList{out.accepting},
             qPrintable(out.defaults.join(QLatin1Char(' ')) + QStringLiteral(" for ") + out.accepting));
    QVERIFY2(out.acceptPressed, qPrintable(QStringLiteral("Enter did not press ") + out.accepting + where));
    if (out.result == QDialog::Accepted) {
        QVERIFY(out.hidden);
        // A dialog listed as refusing silently or staying open must not start accepting unnoticed.
        QCOMPARE(answer, AcceptsOrSays);
        return;
    }
    // From here on the dialog did not accept, so it must still be open for the user to correct the
    // entry, and under AcceptsOrSays it must also have given a message.
    QVERIFY(!out.hidden);
    if (answer == AcceptsOrSays)
        QVERIFY2(!m_driver.messages.isEmpty(), qPrintable(QStringLiteral("refused without a word") + where));
}

// The first minute of a new user: a name typed into "New Project" and
// Enter make the project at the size shown, not a swapped one.
void tst_DialogDefaultButton::newProjectNameThenEnter()
{
    CGVNewProjectDlg dialog;
    bool swapped = false;
    SetHMIDialogHook([&](QDialog &shown) {
        // The project is created below the test's temporary folder, and the path is set first
        // because Enter creates it straight away.
        shown.findChild<QLineEdit *>(QStringLiteral("txtPath"))->setText(m_dir.path());
        auto *width = shown.findChild<QSpinBox *>(QStringLiteral("spinNewW"));
        auto *height = shown.findChild<QSpinBox *>(QStringLiteral("spinNewH"));
        // The two sizes differ on purpose, so an exchange of width and height shows up in the
        // final comparison as 768 by 1024.
        width->setValue(1024);
        height->setValue(768);
        // Catches the press itself, so the test also fails if the button is clicked but the sizes
        // come out unchanged.
        connect(shown.findChild<QPushButton *>(QStringLiteral("btnChange")), &QAbstractButton::clicked, &shown,
                [&swapped] { swapped = true; });
        auto *name = shown.findChild<QLineEdit *>(QStringLiteral("projName"));
        name->setFocus();
        // Any suggested name is removed first; otherwise the typed text would be added to it and
        // the folder name checked below would not match.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Plant1"));
        QTest::keyClick(name, Qt::Key_Return);
        return shown.result();
    });
    const int result = RunHMIDialog(dialog);
    // Put back before the checks for the same reason as in enterAndEscape: the hook holds
    // references to this function's locals.
    m_driver.install();
    QVERIFY(!swapped);
    QVERIFY2(m_driver.messages.isEmpty(), qPrintable(m_driver.messages.join(QLatin1Char('\n'))));
    QCOMPARE(result, int(QDialog::Accepted));
    // The dialog's members must hold what was typed and shown, and the folder named after the
    // project must exist on disk, so accepting really made the project and did not just close the
    // window.
    QCOMPARE(dialog.m_sName, QStringLiteral("Plant1"));
    QCOMPARE(dialog.m_nWidth, 1024);
    QCOMPARE(dialog.m_nHeight, 768);
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("Plant1"))).isDir());
}

// The test class is declared in this source file, so the moc output is included after it; without
// that include its meta-object code would be missing at link time.
QTEST_MAIN(tst_DialogDefaultButton)
#include "tst_dialogdefaultbutton.moc"
