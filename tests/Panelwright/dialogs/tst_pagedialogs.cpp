/*
 * Checks the page and shape dialogs by filling their public members, working the widgets with
 * simulated keys and clicks, and reading the members back after OK, Save or Cancel. The dialogs
 * are built on the stack and opened with show(), not exec(), so a test runs straight on and reads
 * result() after the closing click. Where a dialog opens another one, the test first queues a
 * lambda in the shared driver; it plays the user in the nested dialog and returns that dialog's
 * result. The driver is started once, moved on before each test, and its recorded messages and
 * class names are compared afterwards.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiexportdlg.h"
#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmipagedupdlg.h"
#include "Panelwright/dialogs/chmreportdlg.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

// The dialogs of the page commands and the shape editors as a user drives
// them: members into the widgets, keys and clicks, OK, and the members back.
class tst_PageDialogs : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // One driver serves the whole run: started in initTestCase, moved on in init, stopped in
    // cleanupTestCase. A test that expects a nested dialog must append to its answers before the
    // click that opens it.
    DialogDriver m_driver;

    // Opens the dialog without a nested event loop, so the test keeps control, and waits until the
    // window is exposed. It is false when the wait runs out, so callers wrap it in QVERIFY and
    // stop before they click into a window that is not up.
    static bool shown(QDialog &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }
    static QCheckBox *box(QWidget &w, const char *name) { return DialogDriver::child<QCheckBox>(w, name); }

private slots:
    // Qt Test finds these slots by name: initTestCase and cleanupTestCase run once, init runs
    // before each test function and again before each data row, and a slot ending in _data fills
    // the table of the test it is named after.
    void initTestCase();
    void init() { m_driver.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }
    void pageDupPicksTheRow_data();
    void pageDupPicksTheRow();
    void exportDxf();
    void exportDxfFolderChooser_data();
    void exportDxfFolderChooser();
    void exportHtml();
    void reportPeriods_data();
    void reportPeriods();
    void reportMembers();
    void hmiSetDefaults();
    void hmiSetBoxes();
    void hmiSetKeyboards();
    void hmiSetVisibleExpression_data();
    void hmiSetVisibleExpression();
};

void tst_PageDialogs::initTestCase()
{
    // The order matters: the temporary directory must exist before its path goes into
    // XDG_DATA_HOME, and the variable is set before the driver starts. exportHtml relies on it,
    // since it requires the data folder to lie in this directory.
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    m_driver.start(m_dir);
}

// "selected" is the row handed to the dialog, "row" the one expected in m_nSel afterwards, both
// counted from 0. Up goes from 2 to 1; the double click starts on 1 so that its move to 0 can be
// seen; Cancel must give the 1 back.
void tst_PageDialogs::pageDupPicksTheRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("row");
    QTest::newRow("OK on the row given") << 2 << QStringLiteral("ok") << int(QDialog::Accepted) << 2;
    QTest::newRow("up, then OK") << 2 << QStringLiteral("up") << int(QDialog::Accepted) << 1;
    QTest::newRow("double click on the first") << 1 << QStringLiteral("double") << int(QDialog::Accepted) << 0;
    QTest::newRow("cancel") << 1 << QStringLiteral("cancel") << int(QDialog::Rejected) << 1;
}

// The list shows the names in order on the given row; OK and a double
// click take the row, Cancel keeps it.
void tst_PageDialogs::pageDupPicksTheRow()
{
    QFETCH(int, selected);
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, row);
    CHMIPageDupDlg dlg;
    dlg.m_listPages = QStringList{QStringLiteral("Main"), QStringLiteral("Pumps"), QStringLiteral("Tanks")};
    dlg.m_nSel = selected;
    // UpdateData comes after the member assignments because it carries the members into the
    // widgets; the list count and current row checked below depend on that.
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Dup Page"));
    QCOMPARE(dlg.listOpt->count(), 3);
    QCOMPARE(dlg.listOpt->item(2)->text(), QStringLiteral("Tanks"));
    QCOMPARE(dlg.listOpt->currentRow(), selected);
    if (how == QLatin1String("up")) {
        // The key goes to the list itself, so it moves the current row; OK then has to pick up the
        // moved row and not the given one.
        QTest::keyClick(dlg.listOpt, Qt::Key_Up);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    } else if (how == QLatin1String("ok")) {
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    } else if (how == QLatin1String("double")) {
        // visualItemRect answers in viewport coordinates, which is why the mouse events go to
        // viewport() and not to the list widget.
        const QRect r = dlg.listOpt->visualItemRect(dlg.listOpt->item(0));
        // The single click makes row 0 current, as the first press of a real double click would;
        // the double click then has to close the dialog without btnOk.
        QTest::mouseClick(dlg.listOpt->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(dlg.listOpt->viewport(), Qt::LeftButton, {}, r.center());
    } else {
        QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    }
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    QCOMPARE(dlg.m_nSel, row);
}

// Opening shows the defaults; what is typed reaches the members on Save.
void tst_PageDialogs::exportDxf()
{
    CHMIExportDlg dlg;
    // UpdateData is not called here, so the values compared below are what the dialog shows from
    // its construction and opening alone.
    QVERIFY(shown(dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Export DXF"));
    auto *name = DialogDriver::child<QLineEdit>(dlg, "projName");
    auto *path = DialogDriver::child<QLineEdit>(dlg, "txtPath");
    auto *width = DialogDriver::child<QSpinBox>(dlg, "spinNewW");
    auto *height = DialogDriver::child<QSpinBox>(dlg, "spinNewH");
    QCOMPARE(name->text(), QStringLiteral("Sample.dxf"));
    QCOMPARE(path->text(), QStringLiteral("c:/temp/"));
    QCOMPARE(width->value(), 1000);
    QCOMPARE(height->value(), 1000);
    QCOMPARE(width->minimum(), 100);
    QCOMPARE(height->maximum(), 99999);
    // Saving once before any edit shows that the displayed defaults reach the members too, so the
    // later comparisons differ only by what was typed.
    dlg.Save();
    QCOMPARE(dlg.m_strName, QStringLiteral("Sample.dxf"));
    QCOMPARE(dlg.m_nWidth, 1000);
    DialogDriver::type(dlg, "projName", QStringLiteral("Line2.dxf"));
    DialogDriver::type(dlg, "txtPath", QStringLiteral("/tmp/out/"));
    width->setFocus();
    // Selecting everything makes the digits replace the 1000 on show instead of being added to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("2400"));
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("1500"));
    // Tab takes the focus out of the height box, which makes a spin box finish its edit before OK
    // is clicked. The width box got the same when the focus moved on to the height.
    QTest::keyClick(height, Qt::Key_Tab);
    QTest::mouseClick(DialogDriver::child<QPushButton>(dlg, "btnOK"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The dialog is only hidden after OK, so its widgets still hold the input. The test calls Save
    // itself before reading, so these comparisons judge Save and not what OK does to the members.
    dlg.Save();
    QCOMPARE(dlg.m_strName, QStringLiteral("Line2.dxf"));
    QCOMPARE(dlg.m_strPath, QStringLiteral("/tmp/out/"));
    QCOMPARE(dlg.m_nWidth, 2400);
    QCOMPARE(dlg.m_nHeight, 1500);
}

void tst_PageDialogs::exportDxfFolderChooser_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled empties the path") << false;
}

// The folder button's chooser: a chosen folder lands in the path with
// forward slashes; a cancelled one empties it.
void tst_PageDialogs::exportDxfFolderChooser()
{
    QFETCH(bool, accept);
    const QString folder = m_dir.filePath(QStringLiteral("dxf"));
    QVERIFY(QDir().mkpath(folder));
    QString title;
    // Queued before the click, because the chooser opens inside it. The lambda holds the test's
    // locals by reference, so it has to be used up before the test returns.
    m_driver.answers << [&](QDialog &d) {
        title = d.windowTitle();
        auto *files = qobject_cast<QFileDialog *>(&d);
        // The title is noted before this test so that both rows can check it. A dialog that is no
        // file dialog is rejected too, and then shows up in the comparisons after the click.
        if (!files || !accept)
            return int(QDialog::Rejected);
        files->setDirectory(folder);
        files->selectFile(folder);
        return int(QDialog::Accepted);
    };
    CHMIExportDlg dlg;
    QVERIFY(shown(dlg));
    DialogDriver::click(dlg, "btnDir");
    QCOMPARE(title, QStringLiteral("Open Directory"));
    const QString path = DialogDriver::child<QLineEdit>(dlg, "txtPath")->text();
    // cleanPath on both sides makes a trailing slash irrelevant: ".../dxf/" and ".../dxf" compare
    // equal.
    if (accept)
        QCOMPARE(QDir::cleanPath(path), QDir::cleanPath(folder));
    else
        QVERIFY(path.isEmpty());
    QTest::mouseClick(DialogDriver::child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

// OK with an empty folder is refused with a message and the dialog stays;
// Browse starts in the data folder's "UploadNow", made on the way; the
// folder falls back to "OutProjects" there.
void tst_PageDialogs::exportHtml()
{
    const QString data = DesignerSettings::DataFolder();
    // Checked before the dialog exists: Browse creates a folder below the data folder, and that
    // must happen inside the temporary directory.
    QVERIFY(data.startsWith(m_dir.path()));
    CHMIExportHtmlDlg dlg;
    QVERIFY(shown(dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Export HTML"));
    QCOMPARE(dlg.size(), QSize(667, 154));
    // A QRect made of two corner points includes both, so this is 511 wide (15 to 525) and 25 high
    // (58 to 82).
    QCOMPARE(dlg.editPath->geometry(), QRect(QPoint(15, 58), QPoint(525, 82)));
    // GetFolder gives the fallback while the path box is empty, yet OK is refused right after. The
    // refusal therefore goes by the box and not by GetFolder.
    QCOMPARE(dlg.GetFolder(), data + QStringLiteral("/OutProjects"));
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    QCOMPARE(m_driver.messages, QStringList{QStringLiteral("Please set the export file path correctly!")});
    QVERIFY(dlg.isVisible());

    QString start;
    m_driver.answers << [&](QDialog &d) {
        auto *files = qobject_cast<QFileDialog *>(&d);
        // An empty start marks a dialog that was no file dialog, and makes the comparison after
        // the click fail.
        start = files ? files->directory().absolutePath() : QString();
        return int(QDialog::Rejected);
    };
    // The folder has to be missing before the click, or finding it afterwards would prove nothing.
    QVERIFY(!QFileInfo::exists(data + QStringLiteral("/UploadNow")));
    QTest::mouseClick(dlg.btnSelectPath, Qt::LeftButton);
    QVERIFY(QFileInfo(data + QStringLiteral("/UploadNow")).isDir());
    QCOMPARE(start, data + QStringLiteral("/UploadNow"));
    QVERIFY(dlg.editPath->text().isEmpty());

    DialogDriver::type(dlg, "editPath", QStringLiteral("/tmp/site"));
    QCOMPARE(dlg.GetFolder(), QStringLiteral("/tmp/site"));
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Still the one message of the first OK: the second, with a path typed in, raised none.
    QCOMPARE(m_driver.messages.size(), 1);
}

// "type" is the number expected in m_nType. The numbers do not run from short to long periods: day
// 0, month 1, hour 2, year 3, minute 4.
void tst_PageDialogs::reportPeriods_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("editable");
    QTest::newRow("daily") << QStringLiteral("radioDay") << 0 << false;
    QTest::newRow("monthly") << QStringLiteral("radioMonth") << 1 << true;
    QTest::newRow("hourly") << QStringLiteral("radioHour") << 2 << false;
    QTest::newRow("annual") << QStringLiteral("radioYear") << 3 << true;
    QTest::newRow("minute") << QStringLiteral("radioMinute") << 4 << true;
}

// Each period's button sets the type at once; the options box is editable
// for the monthly, annual and minute reports only.
void tst_PageDialogs::reportPeriods()
{
    QFETCH(QString, radio);
    QFETCH(int, type);
    QFETCH(bool, editable);
    CHMReportDlg dlg;
    // Starts on a type other than the one under test, 2 for the daily row and 0 for the rest, so
    // that the click has something to change. A click on a radio button that is already checked
    // toggles nothing.
    dlg.m_nType = type == 0 ? 2 : 0;
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Report Setting"));
    // The temporary byte array lives until the end of the full expression, so the name pointer
    // stays valid for the whole call.
    DialogDriver::click(dlg, radio.toLatin1().constData());
    QCOMPARE(dlg.m_nType, type);
    QCOMPARE(DialogDriver::child<QComboBox>(dlg, "comboBox")->isEditable(), editable);
}

// The members reach the widgets and come back as the user left them; a
// type outside the five checks no period.
void tst_PageDialogs::reportMembers()
{
    // Only constructed, neither updated nor shown, so the checked daily period and the enabled Add
    // button come from the constructor.
    CHMReportDlg fresh;
    QVERIFY(DialogDriver::child<QRadioButton>(fresh, "radioDay")->isChecked());
    QVERIFY(DialogDriver::child<QPushButton>(fresh, "btnAdd")->isEnabled());
    CHMReportDlg dlg;
    dlg.m_nType = 3;
    dlg.m_bShowMax = true;
    dlg.m_bNot24 = true;
    dlg.m_nOption = 2;
    // The lines go in with "\r\n" but come back with "\n" further down: a text edit keeps lines as
    // blocks and joins them with "\n" in its plain text.
    dlg.m_strTags = QStringLiteral("Level,Level,####.##\r\nTemp,Temp,####.##");
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    QVERIFY(DialogDriver::child<QRadioButton>(dlg, "radioYear")->isChecked());
    QVERIFY(box(dlg, "checkShowMax")->isChecked());
    QVERIFY(!box(dlg, "checkShowMin")->isChecked());
    // Option 2 under the annual type 3 is the entry "Day Average"; the number itself must come
    // back unchanged on Save.
    QCOMPARE(DialogDriver::child<QComboBox>(dlg, "comboBox")->currentText(), QStringLiteral("Day Average"));
    DialogDriver::click(dlg, "checkShowMax");
    DialogDriver::click(dlg, "checkShowTotal");
    DialogDriver::click(dlg, "checkSimple");
    auto *tags = DialogDriver::child<QTextEdit>(dlg, "textTags");
    // The cursor goes to the end first, so that Return and the new line are added after the last
    // tag wherever the cursor stood.
    tags->moveCursor(QTextCursor::End);
    QTest::keyClick(tags, Qt::Key_Return);
    QTest::keyClicks(tags, QStringLiteral("Flow,Flow,##.#"));
    dlg.Save();
    // Each box clicked once has flipped: the maximum from on to off, total and simple from off to
    // on. m_bNot24 was never clicked and has to survive the trip through the widgets.
    QVERIFY(!dlg.m_bShowMax);
    QVERIFY(dlg.m_bShowTotal);
    QVERIFY(dlg.m_bSimple);
    QVERIFY(dlg.m_bNot24);
    QCOMPARE(dlg.m_nOption, 2);
    QCOMPARE(dlg.m_strTags, QStringLiteral("Level,Level,####.##\nTemp,Temp,####.##\nFlow,Flow,##.#"));
    QCOMPARE(dlg.m_nType, 3);

    CHMReportDlg outside;
    // 7 lies outside the types 0 to 4. A fresh dialog has the daily button checked, as shown
    // above, so UpdateData has to clear that one and not just leave the others alone.
    outside.m_nType = 7;
    outside.UpdateData();
    for (const char *name : {"radioDay", "radioMonth", "radioHour", "radioYear", "radioMinute"})
        QVERIFY2(!DialogDriver::child<QRadioButton>(outside, name)->isChecked(), name);
}

// A shape without behaviour: only "Visible" and "SVG" ticked, the range
// 0 to 100; every editor button is on.
void tst_PageDialogs::hmiSetDefaults()
{
    CGVHMISetDlg dlg;
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("HMI Setting"));
    QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editMin")->text(), QStringLiteral("0"));
    QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editMax")->text(), QStringLiteral("100"));
    QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editName")->font().pointSize(), 13);
    // Gathers the ticked boxes among all check boxes instead of testing named ones, so a further
    // box that is ticked by default fails the comparison too.
    QStringList ticked;
    for (QCheckBox *check : dlg.findChildren<QCheckBox *>()) {
        if (check->isChecked())
            ticked << check->objectName();
    }
    ticked.sort();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Sorted, "checkSVG" comes before "chkVisible", since "e" precedes "k".
    QCOMPARE(ticked, (QStringList{QStringLiteral("checkSVG"), QStringLiteral("chkVisible")}));
    QVERIFY(DialogDriver::child<QPushButton>(dlg, "btnVisible")->isEnabled());
    QVERIFY(DialogDriver::child<QPushButton>(dlg, "btnDisable")->isEnabled());
    QVERIFY(DialogDriver::child<QPushButton>(dlg, "btnBlink")->isEnabled());
    QVERIFY(DialogDriver::child<QPushButton>(dlg, "btnChangeScript")->isEnabled());
}

// A box is ticked for every behaviour in use; unticking one clears its
// text only (the left-up box keeps the left menu); the texts come back
// as typed on Save.
void tst_PageDialogs::hmiSetBoxes()
{
    CGVHMISetDlg dlg;
    dlg.m_sLeftUp = QStringLiteral("x>1,12,Main.pvg");
    dlg.m_sLeftMenu = QStringLiteral("Start,12,Main.pvg");
    // Only the menu is given for the right button, yet checkRightUp is expected ticked: a menu
    // alone counts as behaviour in use.
    dlg.m_sRightMenu = QStringLiteral("Stop,16,Main.pvg");
    dlg.m_sBlinkExpr = QStringLiteral("Alarm>0");
    dlg.m_sBlinkColor = QStringLiteral("ffff0000");
    // Index 3 is the script shown by checkRDownScript; checkDownScript has to stay off.
    dlg.m_sScripts[3] = QStringLiteral("print(1)");
    dlg.m_sInputTag = QStringLiteral("Level");
    dlg.m_sName = QStringLiteral("Tank1");
    dlg.m_sMax = QStringLiteral("100.00000");
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    for (const char *name : {"checkLeftUp", "checkRightUp", "checkBlink", "checkRDownScript", "checkInput"})
        QVERIFY2(box(dlg, name)->isChecked(), name);
    for (const char *name : {"checkLeftDown", "checkValue", "checkDownScript", "checkDataChange"})
        QVERIFY2(!box(dlg, name)->isChecked(), name);
    QVERIFY(DialogDriver::child<QPushButton>(dlg, "leftMenu")->font().bold());
    // The box was ticked, so this click unticks it. The text must be gone at once, without a Save.
    DialogDriver::click(dlg, "checkLeftUp");
    QVERIFY(dlg.m_sLeftUp.isEmpty());
    QCOMPARE(dlg.m_sLeftMenu, QStringLiteral("Start,12,Main.pvg"));
    DialogDriver::click(dlg, "checkBlink");
    QVERIFY(dlg.m_sBlinkExpr.isEmpty());
    QCOMPARE(dlg.m_sBlinkColor, QStringLiteral("ffff0000"));
    // A script's box has no say over its script.
    DialogDriver::click(dlg, "checkRDownScript");
    QCOMPARE(dlg.m_sScripts[3], QStringLiteral("print(1)"));
    // Ticking a box sets nothing.
    DialogDriver::click(dlg, "checkInput");
    // The click before unticked the box and cleared "Level"; this one ticks it again, and the tag
    // must stay empty.
    DialogDriver::click(dlg, "checkInput");
    QVERIFY(dlg.m_sInputTag.isEmpty());
    // chkVisible is the plain flag that Save writes to m_bVisible. The similarly named
    // checkVisible belongs to the visibility expression.
    DialogDriver::click(dlg, "chkVisible");
    DialogDriver::type(dlg, "editName", QStringLiteral("Tank2"));
    DialogDriver::type(dlg, "editMax", QStringLiteral("abc"));
    DialogDriver::type(dlg, "editLabel", QStringLiteral("Level"));
    dlg.Save();
    QCOMPARE(dlg.m_sName, QStringLiteral("Tank2"));
    // Save takes the limit as text: "abc" arrives as it is, with no conversion to a number.
    QCOMPARE(dlg.m_sMax, QStringLiteral("abc"));
    QCOMPARE(dlg.m_sText, QStringLiteral("Level"));
    QCOMPARE(dlg.m_bVisible, 0);
    QCOMPARE(dlg.m_bSvg, 1);
}

// The two keyboards exclude each other; both may be off.
void tst_PageDialogs::hmiSetKeyboards()
{
    CGVHMISetDlg dlg;
    dlg.m_bTextPad = true;
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    // Ticking one box has to untick the other and swap both members immediately; Save is called
    // only at the end.
    DialogDriver::click(dlg, "checkNum");
    QVERIFY(box(dlg, "checkNum")->isChecked());
    QVERIFY(!box(dlg, "checkText")->isChecked());
    QVERIFY(dlg.m_bNumPad && !dlg.m_bTextPad);
    DialogDriver::click(dlg, "checkText");
    QVERIFY(!box(dlg, "checkNum")->isChecked());
    QVERIFY(dlg.m_bTextPad && !dlg.m_bNumPad);
    // The text box was on, so this click turns it off, and the number box must not come on in its
    // place.
    DialogDriver::click(dlg, "checkText");
    dlg.Save();
    QVERIFY(!dlg.m_bTextPad && !dlg.m_bNumPad);
}

// "emptied" accepts an empty text, which has to clear the expression and untick the box. In the
// cancelled row "typed" is never entered, because the answer rejects first.
void tst_PageDialogs::hmiSetVisibleExpression_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::newRow("visible set") << QStringLiteral("btnVisible") << QStringLiteral("checkVisible")
                                 << QStringLiteral("Visible Set") << QStringLiteral("Level>10") << true;
    QTest::newRow("disable set") << QStringLiteral("btnDisable") << QStringLiteral("checkDisable")
                                 << QStringLiteral("Disable Set") << QStringLiteral("Run==0") << true;
    QTest::newRow("emptied") << QStringLiteral("btnVisible") << QStringLiteral("checkVisible")
                             << QStringLiteral("Visible Set") << QString() << true;
    QTest::newRow("cancelled") << QStringLiteral("btnDisable") << QStringLiteral("checkDisable")
                               << QStringLiteral("Disable Set") << QStringLiteral("Run==0") << false;
}

// The visibility and disable buttons edit their expression in the
// expression dialog; OK takes it and ticks the box by it, Cancel keeps all.
void tst_PageDialogs::hmiSetVisibleExpression()
{
    QFETCH(QString, button);
    QFETCH(QString, check);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    CGVHMISetDlg dlg;
    // Both expressions start as "old>0", the value that the cancelled row expects to find again.
    dlg.m_sVisibleExpr = QStringLiteral("old>0");
    dlg.m_sDisableExpr = QStringLiteral("old>0");
    dlg.UpdateData();
    QVERIFY(shown(dlg));
    QString seenTitle;
    m_driver.answers << [&](QDialog &d) {
        seenTitle = d.windowTitle();
        auto *edit = d.findChild<QLineEdit *>(QStringLiteral("tagEdit"));
        // Without the edit field the dialog is rejected, which leaves "old>0" in place and fails
        // the accepting rows.
        if (!edit || !accept)
            return int(QDialog::Rejected);
        DialogDriver::retype(edit, typed);
        return int(QDialog::Accepted);
    };
    DialogDriver::click(dlg, button.toLatin1().constData());
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIExpressSetDlg")});
    QCOMPARE(seenTitle, title);
    // Refers to the member that the button edits. The expected tick is derived from the same text,
    // so an empty expression means an unticked box.
    const QString &text = button == QLatin1String("btnVisible") ? dlg.m_sVisibleExpr : dlg.m_sDisableExpr;
    QCOMPARE(text, accept ? typed : QStringLiteral("old>0"));
    QCOMPARE(box(dlg, check.toLatin1().constData())->isChecked(), !text.isEmpty());
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_PageDialogs)
#include "tst_pagedialogs.moc"
