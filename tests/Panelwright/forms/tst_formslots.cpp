/*
 * Runs each dialog the way a user would and checks which by-name slots answer. A test shows a
 * dialog, sends mouse or key events to its controls, and compares the dialog's count of slot
 * calls, as text, with the exact set expected, so a missing, doubled or extra call fails alike.
 * Counts add up until Reset, so each step clears them or relies on the step before having done so.
 * Alongside this, a message handler installed once collects Qt's warnings about slots that found
 * no signal, and the check after each test fails if any are left.
 */
#include "projectformdialogs.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

// Qt's own by-name binding between the forms and their dialogs: each dialog
// slot the forms name is reached exactly once by the user action on its
// control, and no slot is left without a matching signal.
namespace {

// Filled by the message handler while a dialog is being built, emptied before each test, and
// required to be empty after it.
QStringList g_unmatched;
// The handler that was active before this one. It must be set before any message arrives, since
// catchUnmatched calls it without a check.
QtMessageHandler g_previous = nullptr;

// Sees every Qt message in the process. It copies the ones of interest and passes all of them on,
// so the test log still shows warnings as usual.
void catchUnmatched(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // This is the wording of the warning that Qt's connectSlotsByName prints. The match is on
    // text, so the check depends on that wording staying the same.
    if (message.contains(QLatin1String("No matching signal for")))
        g_unmatched << message;
    g_previous(type, context, message);
}

using Hits = QMap<QString, int>;

// Turns counts into one line, so a failed QCOMPARE prints the slot names. A single call to
// on_btnOk_clicked() gives "on_btnOk_clicked() x1", and no calls give an empty string. QMap
// iterates in key order, so equal counts always give equal text, whatever order the calls came in.
QString describe(const Hits &hits)
{
    QStringList parts;
    for (auto it = hits.begin(); it != hits.end(); ++it)
        parts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1String(", "));
}

// Clicks where a user would: check boxes near their box, buttons mid-way.
void click(QWidget *widget)
{
    // A check box can be wider than its box and label, and a click in the blank part does not
    // toggle it, so the centre is no good here. A box 20 pixels high is clicked at (6, 10).
    const QPoint at = qobject_cast<QCheckBox *>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Controls on a page that is not current are hidden, so a test switches page before using them. A
// failed check here or in the other helpers marks the test as failed but returns only from the
// helper.
void showPage(QTabWidget *tabs, int page)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    QCOMPARE(tabs->currentIndex(), page);
}

// A double click as the platform delivers it: a click, then the second press
// arriving as the double click.
void doubleClick(QWidget *viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

// Down moves a closed combo to its next entry and emits its change signals. There has to be a next
// entry: on the last one nothing changes and no slot is called.
void nextEntry(QComboBox *combo)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
}

void show(QDialog &dialog)
{
    dialog.show();
    // Click positions are taken from the laid-out geometry, so tests wait for the window to be on
    // screen before they aim at anything.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Fills an empty combo as its dialog does; the slot calls this causes are not
// the user's.
using Clicks = QList<QPair<QWidget *, const char *>>;

// Each control, clicked alone, reaches its own slot once and nothing else.
void clickEach(SlotCounter &dialog, const Clicks &clicks)
{
    // The reset before each click keeps the rows independent, so one row's calls cannot hide in
    // the next row's count. Check boxes stay toggled afterwards, which some tests go on to check.
    for (const auto &c : clicks) {
        dialog.Reset();
        click(c.first);
        QCOMPARE(describe(dialog.hits), describe(Hits({{c.second, 1}})));
    }
    // Leaves the counts empty, so the caller can act and compare straight away without a reset of
    // its own.
    dialog.Reset();
}

void fill(SlotCounter &dialog, QComboBox *combo)
{
    // Adding to an empty combo moves its index from -1 to 0, which already emits the change
    // signals. The reset below drops those calls, so a following nextEntry, from 0 to 1, is
    // counted as exactly one.
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->setCurrentIndex(0);
    dialog.Reset();
}

} // namespace

// Qt Test runs the private slots in the order declared, apart from initTestCase, which runs once
// first, and init and cleanup, which run around each test. A new test needs its declaration here
// to be run.
class tst_FormSlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unmatchedSlotIsCaught();
    void tagEditor();
    void newProject();
    void serialDevice();
    void networkDevice();
    void variableManager();
    void tagTypePicker();
    void valueTypePicker();
    void projectSettings();
    void pageSettings();
    void pageInitScriptActsOnce();
    void userSettings();
    void options();
    void screenSize();
    void releaseOutput();
    void download();
    void upload();
    void exportDxf();
};

void tst_FormSlots::initTestCase()
{
    // Installed before the first dialog is built, because the warnings come out during setupUi.
    g_previous = qInstallMessageHandler(catchUnmatched);
}

void tst_FormSlots::init()
{
    g_unmatched.clear();
}

void tst_FormSlots::cleanup()
{
    // Runs after every test, so each one also checks that all the dialogs it built were bound in
    // full. The collected warnings become the failure text.
    QVERIFY2(g_unmatched.isEmpty(), qPrintable(g_unmatched.join(QLatin1Char('\n'))));
}

// The hook itself: a slot named after no signal of the form is reported.
class StraySlotDlg : public QDialog
{
    Q_OBJECT
public:
    // setupUi ends by calling connectSlotsByName, so the warning is printed while the constructor
    // runs.
    StraySlotDlg() { ui.setupUi(this); }
    Ui_CHMITagTypeDlg ui;
public slots:
    // Has to be a declared slot, since the binding looks only at methods known to the meta-object.
    // The empty body is enough, as it is the name that matters.
    void on_btnApply_clicked() {}
};

void tst_FormSlots::unmatchedSlotIsCaught()
{
    { StraySlotDlg stray; }
    // Exactly one shows both that the hook works and that the form itself adds no warning. Without
    // this test, a hook that caught nothing would let every other test pass.
    QCOMPARE(g_unmatched.size(), 1);
    QVERIFY(g_unmatched.first().contains(QLatin1String("on_btnApply_clicked")));
    // The warning was wanted here, so it is removed before cleanup would fail the test over it.
    g_unmatched.clear();
}

void tst_FormSlots::tagEditor()
{
    TagEditTestDlg d;
    show(d);
    // Building and showing the dialog must not call any slot by itself.
    QCOMPARE(describe(d.hits), describe(Hits()));
    click(d.ui.btnOk);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnOk_clicked()", 1}})));
    d.Reset();
    click(d.ui.btnCancel);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnCancel_clicked()", 1}})));
    d.Reset();
    nextEntry(d.ui.cboDataType);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_cboDataType_currentIndexChanged(QString)", 1}})));
    d.Reset();
    // The counts were reset before this page change, so the comparison below would also show a
    // slot called by the change of tab.
    showPage(d.ui.tabWidget, 1);
    nextEntry(d.ui.cboAttribute);
    // One change of entry emits the signal in both its text and its index form, and the dialog has
    // a slot for each, so two calls are expected.
    QCOMPARE(describe(d.hits), describe(Hits({{"on_cboAttribute_currentIndexChanged(QString)", 1},
                           {"on_cboAttribute_currentIndexChanged(int)", 1}})));

    showPage(d.ui.tabWidget, 2);
    const QList<QPair<QAbstractButton *, const char *>> boxes = {
        {d.ui.chkIsIOConnect, "on_chkIsIOConnect_clicked(bool)"},
        {d.ui.chkGlobal, "on_chkGlobal_clicked(bool)"},
        {d.ui.chkIsSelfVariable, "on_chkIsSelfVariable_clicked(bool)"},
    };
    for (const auto &box : boxes) {
        d.Reset();
        click(box.first);
        // Shows that the click landed on the box and that the form starts it unchecked.
        QVERIFY(box.first->isChecked());
        QCOMPARE(describe(d.hits), describe(Hits({{box.second, 1}})));
    }
    // This combo has no entries of its own, so it gets two to let Down move from the first to the
    // second.
    fill(d, d.ui.cboDeviceName);
    nextEntry(d.ui.cboDeviceName);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_cboDeviceName_currentTextChanged(QString)", 1}})));

    showPage(d.ui.tabWidget, 3);
    d.Reset();
    click(d.ui.checkIsAlarm);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_checkIsAlarm_clicked(bool)", 1}})));
    showPage(d.ui.tabWidget, 4);
    d.Reset();
    click(d.ui.checkIsSaveDisk);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_checkIsSaveDisk_clicked(bool)", 1}})));
}

void tst_FormSlots::newProject()
{
    NewProjectTestDlg d;
    // connectSlotsByName also matches the dialog itself by its object name. The slots named
    // on_CGVNewProjectDlg_... bind only while the name is exactly this.
    QCOMPARE(d.objectName(), QStringLiteral("CGVNewProjectDlg"));
    show(d);
    const QList<QPair<QAbstractButton *, const char *>> buttons = {
        {d.ui.btnDir, "on_btnDir_clicked()"},
        {d.ui.btnCancel, "on_btnCancel_clicked()"},
        {d.ui.btnChange, "on_btnChange_clicked()"},
    };
    for (const auto &button : buttons) {
        d.Reset();
        click(button.first);
        QCOMPARE(describe(d.hits), describe(Hits({{button.second, 1}})));
    }
    d.Reset();
    nextEntry(d.ui.comboBox);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_comboBox_currentIndexChanged(QString)", 1}})));
    // OK accepts: the dialog's own signals reach its slots too.
    d.Reset();
    click(d.ui.btnOK);
    // The order written here does not matter. Capitals sort before small letters, so both sides
    // read on_CGVNewProjectDlg_accepted(), then on_CGVNewProjectDlg_finished(int), then
    // on_btnOK_clicked().
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnOK_clicked()", 1}, {"on_CGVNewProjectDlg_accepted()", 1},
                           {"on_CGVNewProjectDlg_finished(int)", 1}})));
}

// Shared by both device dialogs. Dlg has to be a SlotCounter and a QDialog whose form has btnOk,
// btnExit and comboDevice.
template <typename Dlg>
static void deviceDialog()
{
    Dlg d;
    show(d);
    click(d.ui.btnOk);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnOk_clicked()", 1}})));
    d.Reset();
    click(d.ui.btnExit);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnExit_clicked()", 1}})));
    // The reset inside fill also clears the count left by btnExit.
    fill(d, d.ui.comboDevice);
    nextEntry(d.ui.comboDevice);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_comboDevice_currentIndexChanged(QString)", 1}})));
}

void tst_FormSlots::serialDevice()
{
    deviceDialog<NewComTestDlg>();
}

void tst_FormSlots::networkDevice()
{
    deviceDialog<NewNetTestDlg>();
}

void tst_FormSlots::variableManager()
{
    VarManagerTestDlg d;
    // The cells can stay empty. The model only has to give the view a second row and column to
    // click in.
    QStandardItemModel model(2, 2);
    d.ui.listVars->setModel(&model);
    show(d);
    // One letter means one textChanged; a longer text would count once for each key.
    QTest::keyClicks(d.ui.lineEdit, QStringLiteral("a"));
    QCOMPARE(describe(d.hits), describe(Hits({{"on_lineEdit_textChanged(QString)", 1}})));
    d.Reset();
    QListWidget *types = d.ui.listType;
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier, types->visualItemRect(types->item(1)).center());
    QCOMPARE(describe(d.hits), describe(Hits({{"on_listType_itemClicked(QListWidgetItem*)", 1}})));
    d.Reset();
    const QPoint cell = d.ui.listVars->visualRect(model.index(1, 1)).center();
    doubleClick(d.ui.listVars->viewport(), cell);
    // The single click that opens a double click must not reach any slot, so only the double click
    // is counted.
    QCOMPARE(describe(d.hits), describe(Hits({{"on_listVars_doubleClicked(QModelIndex)", 1}})));
}

template <typename Dlg>
static void typePicker()
{
    Dlg d;
    show(d);
    click(d.ui.btnOk);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnOk_clicked()", 1}})));
    d.Reset();
    click(d.ui.btnCancel);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnCancel_clicked()", 1}})));
    d.Reset();
    QListWidget *list = d.ui.listTag;
    // Uses the second entry, so the form's list must hold at least two.
    doubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
    QCOMPARE(describe(d.hits), describe(Hits({{"on_listTag_itemDoubleClicked(QListWidgetItem*)", 1}})));
}

void tst_FormSlots::tagTypePicker()
{
    typePicker<TagTypeTestDlg>();
}

void tst_FormSlots::valueTypePicker()
{
    typePicker<ValueTypeTestDlg>();
}

void tst_FormSlots::projectSettings()
{
    ProjectSetTestDlg d;
    show(d);
    QCOMPARE(describe(d.hits), describe(Hits()));
    clickEach(d, {{d.ui.btnSelect, "on_btnSelect_clicked()"},
                  {d.ui.btnStartScript, "on_btnStartScript_clicked()"},
                  {d.ui.btnTimerScript, "on_btnTimerScript_clicked()"},
                  {d.ui.btnExitScript, "on_btnExitScript_clicked()"},
                  {d.ui.btnInit, "on_btnInit_clicked()"},
                  {d.ui.btnTimer1, "on_btnTimer1_clicked()"},
                  {d.ui.btnClose, "on_btnClose_clicked()"},
                  {d.ui.checkS1, "on_checkS1_clicked()"},
                  {d.ui.checkT1, "on_checkT1_clicked()"},
                  {d.ui.checkE1, "on_checkE1_clicked()"},
                  {d.ui.checkRightMenu, "on_checkRightMenu_clicked()"}});
    // Still checked from its single click in the list above.
    QVERIFY(d.ui.checkS1->isChecked());
    nextEntry(d.ui.comboType);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_comboType_currentIndexChanged(int)", 1}})));
    QCOMPARE(d.ui.comboType->currentIndex(), 1);
    // The button box closes the dialog both ways.
    QSignalSpy accepted(&d, &QDialog::accepted);
    click(d.ui.buttonBox->button(QDialogButtonBox::Ok));
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Accepting hid the dialog, so it is shown again before Cancel can be tried.
    show(d);
    QSignalSpy rejected(&d, &QDialog::rejected);
    click(d.ui.buttonBox->button(QDialogButtonBox::Cancel));
    QCOMPARE(rejected.size(), 1);
    QVERIFY(!d.isVisible());
}

void tst_FormSlots::pageSettings()
{
    PageSetTestDlg d;
    show(d);
    // btnInitScript is left out because one click on it reaches two slots, while clickEach expects
    // one. The next test covers it.
    clickEach(d, {{d.ui.btnOK, "on_btnOK_clicked()"},
                  {d.ui.btnCancel, "on_btnCancel_clicked()"},
                  {d.ui.showGrid, "on_showGrid_clicked()"},
                  {d.ui.gridSnap, "on_gridSnap_clicked()"},
                  {d.ui.BorderSnap, "on_BorderSnap_clicked()"},
                  {d.ui.AngleSnap, "on_AngleSnap_clicked()"},
                  {d.ui.Ortho, "on_Ortho_clicked()"},
                  {d.ui.BigOrtho, "on_BigOrtho_clicked()"},
                  {d.ui.btnSelect, "on_btnSelect_clicked()"},
                  {d.ui.btnInit, "on_btnInit_clicked()"},
                  {d.ui.btnTimer1, "on_btnTimer1_clicked()"},
                  {d.ui.btnTimer2, "on_btnTimer2_clicked()"},
                  {d.ui.btnClose, "on_btnClose_clicked()"},
                  {d.ui.btnTimer1Script, "on_btnTimer1Script_clicked()"},
                  {d.ui.btnTimer2Script, "on_btnTimer2Script_clicked()"},
                  {d.ui.btnCloseScript, "on_btnCloseScript_clicked()"},
                  {d.ui.checkInit, "on_checkInit_clicked()"},
                  {d.ui.checkTimer1, "on_checkTimer1_clicked()"},
                  {d.ui.checkTimer2, "on_checkTimer2_clicked()"},
                  {d.ui.checkClose, "on_checkClose_clicked()"},
                  {d.ui.checkHelpLine, "on_checkHelpLine_clicked()"},
                  {d.ui.checkSpot, "on_checkSpot_clicked()"}});
    // Read and written by name only: no slot answers them.
    for (QWidget *w : QList<QWidget *>{d.ui.checkCenterSnap, d.ui.checkAutoClose, d.ui.closeFocus}) {
        // No reset is needed between these clicks, because the count must stay empty from the end
        // of clickEach onwards.
        click(w);
        QCOMPARE(describe(d.hits), describe(Hits()));
    }
    nextEntry(d.ui.comboType);
    QCOMPARE(describe(d.hits), describe(Hits()));
}

void tst_FormSlots::pageInitScriptActsOnce()
{
    PageSetTestDlg d;
    show(d);
    click(d.ui.btnInitScript);
    // Both declarations bind to clicked, each reached once; one acts.
    QCOMPARE(describe(d.hits), describe(Hits({{"on_btnInitScript_clicked()", 1}, {"on_btnInitScript_clicked(bool)", 1}})));
    QCOMPARE(d.scriptEdits, 1);
    // Space presses a focused button just as a click does, so the edit count goes from 1 to 2,
    // again one step for two slot calls.
    QTest::keyClick(d.ui.btnInitScript, Qt::Key_Space);
    QCOMPARE(d.scriptEdits, 2);
}

void tst_FormSlots::userSettings()
{
    UserSetTestDlg d;
    show(d);
    clickEach(d, {{d.ui.btnOK, "on_btnOK_clicked()"},
                  {d.ui.btnCancel, "on_btnCancel_clicked()"},
                  {d.ui.btnSel, "on_btnSel_clicked()"}});
    // The chooser's result lands in the field, which takes typing as well.
    d.ui.editAllowPage->setText(QStringLiteral("Main"));
    // setText leaves the cursor at the end, so the typed text follows "Main". A read-only field
    // would keep "Main" and fail the comparison.
    QTest::keyClicks(d.ui.editAllowPage, QStringLiteral(",Alarms"));
    QCOMPARE(d.ui.editAllowPage->text(), QStringLiteral("Main,Alarms"));
}

void tst_FormSlots::options()
{
    ProjSetTestDlg d;
    show(d);
    clickEach(d, {{d.ui.checkAutoLink, "on_checkAutoLink_clicked()"}});
    QSignalSpy rejected(&d, &QDialog::rejected);
    click(d.ui.buttonBox->button(QDialogButtonBox::Cancel));
    QCOMPARE(rejected.size(), 1);
}

void tst_FormSlots::screenSize()
{
    ScreenSetTestDlg d;
    show(d);
    clickEach(d, {{d.ui.checkBoxAllow, "on_checkBoxAllow_clicked(bool)"},
                  {d.ui.checkBoxFontAdd, "on_checkBoxFontAdd_clicked(bool)"},
                  {d.ui.checkBoxFontSub, "on_checkBoxFontSub_clicked(bool)"}});
    // The form leaves both font boxes free; keeping one is the dialog's work.
    QVERIFY(d.ui.checkBoxFontAdd->isChecked() && d.ui.checkBoxFontSub->isChecked());
    click(d.ui.buttonBox->button(QDialogButtonBox::Ok));
    // OK comes from the button box, so the only slot reached is the one bound to the dialog's own
    // accepted signal through its object name.
    QCOMPARE(describe(d.hits), describe(Hits({{"on_CHMIProjectScreenSetDlg_accepted()", 1}})));
}

void tst_FormSlots::releaseOutput()
{
    OutputTestDlg d;
    show(d);
    clickEach(d, {{d.ui.btnSel, "on_btnSel_clicked()"},
                  {d.ui.btnOK, "on_btnOK_clicked()"},
                  {d.ui.btnCel, "on_btnCel_clicked()"}});
    nextEntry(d.ui.comboTar);
    QCOMPARE(describe(d.hits), describe(Hits({{"on_comboTar_currentIndexChanged(QString)", 1}})));
    // Ties the order of the form's entries to the test: one step down from the starting entry has
    // to land on this one.
    QCOMPARE(d.ui.comboTar->currentText(), QStringLiteral("Linux"));
}

void tst_FormSlots::download()
{
    DownloadTestDlg d;
    show(d);
    // The object name must be spelled just as in on_btnCancal_clicked(). Changing one without the
    // other breaks the binding.
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("btnCancal")), d.ui.btnCancal);
    clickEach(d, {{d.ui.btnOk, "on_btnOk_clicked()"}, {d.ui.btnCancal, "on_btnCancal_clicked()"}});
}

void tst_FormSlots::upload()
{
    UploadTestDlg d;
    show(d);
    clickEach(d, {{d.ui.btnSelectPath, "on_btnSelectPath_clicked()"},
                  {d.ui.btnOK, "on_btnOK_clicked()"},
                  {d.ui.btnCancel, "on_btnCancel_clicked()"}});
    // Help has no handler.
    click(d.ui.pushButton);
    QCOMPARE(describe(d.hits), describe(Hits()));
    // The click must not close the dialog either.
    QVERIFY(d.isVisible());
}

void tst_FormSlots::exportDxf()
{
    ExportTestDlg d;
    show(d);
    clickEach(d, {{d.ui.btnDir, "on_btnDir_clicked()"},
                  {d.ui.btnOK, "on_btnOK_clicked()"},
                  {d.ui.btnCancel, "on_btnCancel_clicked()"}});
}

// Creates the application object that widgets need and runs the tests. The include below it brings
// in the moc output for the Q_OBJECT classes defined in this source file, which would not link
// without it.
QTEST_MAIN(tst_FormSlots)
#include "tst_formslots.moc"
