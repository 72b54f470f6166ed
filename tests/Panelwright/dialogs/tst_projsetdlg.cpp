/*
 * Drives two settings dialogs with mouse and key events and checks each stage: members carried
 * into the widgets by UpdateData, edits made by the user, and members read back after Save. The
 * dialogs are shown without a modal loop, so the test body clicks the button itself, reads the
 * result and decides whether to call Save. Table-driven tests take their rows from the _data slot
 * of the same name. The port default test goes further and carries its values through the global
 * gfxData and the user's settings file, which is why it resets gfxData before and after.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvprojsetdlg.h"
#include "Panelwright/dialogs/chmiprojectscreensetdlg.h"
#include "Panelwright/forms/ui_cgvprojsetdlg.h"
#include "Panelwright/forms/ui_chmiprojectscreensetdlg.h"
#include "kernel/items/gvglobal.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

// The designer's options and the project screen-size dialog driven with
// mouse and keys, as their owners run them: members in, UpdateData, the
// user, OK or Cancel, Save on OK.
class tst_ProjSetDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // show() returns at once, unlike exec(), so the calling test stays in control and can drive
    // the widgets. The wait comes first because clicks and keys need a window that is really up.
    template <class D>
    static bool shown(D &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    // The click is delivered before mouseClick returns, so the result can be read straight away.
    // The dialog must contain a button box that has the requested button, as neither pointer is
    // checked.
    static int press(QDialog &d, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
        return d.result();
    }

    // Goes through the keyboard so that the spin box validates each keystroke, where setValue()
    // would simply clamp. After Delete the text is empty and not yet acceptable, and the old value
    // stands until acceptable digits arrive.
    static void retype(QAbstractSpinBox *spin, const QString &text)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    }

    // What the designer's options owner does with the designer-wide values:
    // them into the dialog, and back after OK.
    static void toDialog(CGVProjSetDlg &d)
    {
        // Has to run before UpdateData, which carries the members into the widgets. Automatic
        // linking is an int in gfxData and a bool in the dialog, so a nonzero value of any size
        // ticks the box.
        d.m_nPortType = int(gfxData.m_nPortMarkStyle);
        d.m_nPortWidth = int(gfxData.m_nPortMarkWidth);
        d.m_nPortHeight = int(gfxData.m_nPortMarkHeight);
        d.m_bAutoLink = gfxData.m_nAutoLink != 0;
    }
    static void fromDialog(const CGVProjSetDlg &d)
    {
        // Has to run after Save, since until then the members still hold what toDialog put there.
        // The link flag goes back as exactly 1 or 0.
        gfxData.m_nPortMarkStyle = quint32(d.m_nPortType);
        gfxData.m_nPortMarkWidth = quint32(d.m_nPortWidth);
        gfxData.m_nPortMarkHeight = quint32(d.m_nPortHeight);
        gfxData.m_nAutoLink = d.m_bAutoLink ? 1 : 0;
    }

    // The options section of the settings file as Python's configparser
    // reads it: "key=value" lines.
    static QStringList readOptions(const QString &path)
    {
        // configparser skips a file it cannot open, and the fallback covers a missing section as
        // well as a missing key. A settings file that was not written therefore gives four "-"
        // lines, not a script error.
        static const char kScript[] = "import configparser, sys\n"
                                      "c = configparser.ConfigParser()\n"
                                      "c.read(sys.argv[1])\n"
                                      "for k in ('portstyle', 'portwidth', 'portheight', 'autoconnect'):\n"
                                      "    print(k + '=' + c.get('options', k, fallback='-'))\n";
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
        // A timeout, a failed start or a nonzero exit code returns the error text as the single
        // entry, so the caller's comparison with four lines fails.
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return {QString::fromUtf8(python.readAllStandardError())};
        return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    }
    // QtTest calls this before each data row as well as before each plain test, so the driver
    // moves on row by row and a row can check messages for itself.
    void init() { m_driver.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    void optionsShownAndTaken();
    void dxfScale_data();
    void dxfScale();
    void portDefaultsRoundTrip_data();
    void portDefaultsRoundTrip();
    void screenFontRules_data();
    void screenFontRules();
    void screenSizes_data();
    void screenSizes();
};

// The owner's values shown; what the user typed taken at OK.
void tst_ProjSetDlg::optionsShownAndTaken()
{
    CGVProjSetDlg d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Project Setting"));
    // What the owner overwrites.
    QCOMPARE(d.m_nAutoSave, 3);
    // The dialog's own starting values, 5, 12 and 12, differ from the 6, 10 and 10 that gfxData
    // resets to. An owner that did not fill the members would show the wrong defaults.
    QCOMPARE(d.m_nPortType, 5);
    QCOMPARE(d.m_nPortWidth, 12);
    QCOMPARE(d.m_nPortHeight, 12);
    QCOMPARE(d.m_dDXFScale, 2.0);
    d.m_nAutoSave = 7;
    d.m_nPortType = 9;
    // 0 and 99 have to reach the boxes unchanged. A spin box clamps values outside its range, so a
    // range narrower than 0 to 99 would fail the comparisons below.
    d.m_nPortWidth = 0;
    d.m_nPortHeight = 99;
    d.m_bAutoLink = false;
    d.UpdateData();
    QVERIFY(shown(d));
    Ui_CGVProjSetDlg &ui = *d.Form();
    QCOMPARE(ui.autoTime->value(), 7);
    QCOMPARE(ui.spinType->value(), 9);
    QCOMPARE(ui.spinBoxW->value(), 0);
    QCOMPARE(ui.spinBoxH->value(), 99);
    QVERIFY(!ui.checkAutoLink->isChecked());
    retype(ui.autoTime, QStringLiteral("15"));
    QTest::keyClick(ui.spinType, Qt::Key_Up);
    // Out of range: the box keeps what it had.
    retype(ui.spinBoxH, QStringLiteral("150"));
    DialogDriver::click(d, "checkAutoLink");
    QCOMPARE(press(d, QDialogButtonBox::Ok), int(QDialog::Accepted));
    d.Save();
    QCOMPARE(d.m_nAutoSave, 15);
    QCOMPARE(d.m_nPortType, 10);
    // Typing 150 goes in as 1, then 15. The final 0 would make it too large and is refused, so 15
    // remains and not the earlier 99.
    QCOMPARE(d.m_nPortHeight, 15);
    QVERIFY(d.m_bAutoLink);
    QVERIFY(m_driver.messages.isEmpty());
}

void tst_ProjSetDlg::dxfScale_data()
{
    // An empty "typed" leaves the box alone and tests that a plain OK keeps the value. Numbers in
    // the text columns are written with a decimal point and turned into the locale's form by the
    // test.
    QTest::addColumn<double>("given");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // Fractions such as 2.5 and 0.25 would come back as 2 and 0 if the value passed through an
    // integer on its way in or out.
    QTest::newRow("2.5 untouched") << 2.5 << QString() << "2.50" << 2.5;
    QTest::newRow("0.25 untouched") << 0.25 << QString() << "0.25" << 0.25;
    QTest::newRow("2 typed as 3.75") << 2.0 << "3.75" << "2.00" << 3.75;
    QTest::newRow("2.5 typed as 12") << 2.5 << "12" << "2.50" << 12.0;
}

// The DXF scale is shown and stored as the fraction it is.
void tst_ProjSetDlg::dxfScale()
{
    QFETCH(double, given);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    CGVProjSetDlg d;
    d.m_dDXFScale = given;
    d.UpdateData();
    // The fetched column named "shown" hides the static helper of the same name in this function,
    // hence the qualified call.
    QVERIFY(tst_ProjSetDlg::shown(d));
    QDoubleSpinBox *spin = d.Form()->spinDXF;
    // The box displays and parses by locale: where the decimal sign is a comma, 2.50 reads 2,50.
    // Building both the expected text and the keystrokes with QLocale keeps the test independent
    // of the machine's settings.
    QCOMPARE(spin->text(), QLocale().toString(shown.toDouble(), 'f', 2));
    if (!typed.isEmpty())
        retype(spin, QLocale().toString(typed.toDouble()));
    QCOMPARE(press(d, QDialogButtonBox::Ok), int(QDialog::Accepted));
    d.Save();
    QCOMPARE(d.m_dDXFScale, stored);
}

void tst_ProjSetDlg::portDefaultsRoundTrip_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The port defaults and automatic linking start at 6, 10, 10 and on, go
// through the dialog into the designer-wide values, into the settings file
// that Python reads back, and come back from it at the next start.
void tst_ProjSetDlg::portDefaultsRoundTrip()
{
    QFETCH(bool, accept);
    // gfxData is global and keeps its values from one row to the next, so each row forces the
    // defaults before it compares anything.
    gfxData.ResetFormValues();
    QCOMPARE(gfxData.m_nPortMarkStyle, 6u);
    QCOMPARE(gfxData.m_nPortMarkWidth, 10u);
    QCOMPARE(gfxData.m_nPortMarkHeight, 10u);
    QCOMPARE(gfxData.m_nAutoLink, 1);
    CGVProjSetDlg d;
    toDialog(d);
    d.UpdateData();
    QVERIFY(shown(d));
    Ui_CGVProjSetDlg &ui = *d.Form();
    QCOMPARE(ui.spinType->value(), 6);
    QCOMPARE(ui.spinBoxW->value(), 10);
    QCOMPARE(ui.spinBoxH->value(), 10);
    QVERIFY(ui.checkAutoLink->isChecked());
    retype(ui.spinType, QStringLiteral("8"));
    retype(ui.spinBoxW, QStringLiteral("20"));
    retype(ui.spinBoxH, QStringLiteral("15"));
    DialogDriver::click(d, "checkAutoLink");
    // Save and the copy back depend on acceptance, but SaveDesignerOptions below runs in both
    // rows. After Cancel the file must therefore hold the untouched 6, 10, 10 and 1.
    if (press(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) == QDialog::Accepted) {
        d.Save();
        fromDialog(d);
    }
    gfxData.SaveDesignerOptions();
    const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("OrvaneDraw"),
                                   QStringLiteral("OrvaneDraw"))
                             .fileName();
    // If the user-scope path lay outside the temporary directory, the test would be working on a
    // settings file that is not its own.
    QVERIFY(path.startsWith(m_dir.path()));
    const QStringList file = readOptions(path);
    if (accept)
        QCOMPARE(file, (QStringList{"portstyle=8", "portwidth=20", "portheight=15", "autoconnect=0"}));
    else
        QCOMPARE(file, (QStringList{"portstyle=6", "portwidth=10", "portheight=10", "autoconnect=1"}));
    // The next start.
    gfxData.ResetFormValues();
    // The globals are back at their defaults here, so the 8, 20, 15 and 0 expected in the OK row
    // can come only from the file.
    gfxData.LoadDesignerOptions();
    QCOMPARE(gfxData.m_nPortMarkStyle, accept ? 8u : 6u);
    QCOMPARE(gfxData.m_nPortMarkWidth, accept ? 20u : 10u);
    QCOMPARE(gfxData.m_nPortMarkHeight, accept ? 15u : 10u);
    QCOMPARE(gfxData.m_nAutoLink, accept ? 0 : 1);
    gfxData.ResetFormValues();
}

void tst_ProjSetDlg::screenFontRules_data()
{
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<QStringList>("clicks");
    // Allow, enlarge, reduce ticked; enlarge step, reduce step enabled.
    QTest::addColumn<QString>("state");
    QTest::newRow("opened off") << false << false << QStringList() << "00000";
    QTest::newRow("opened off, enlarge stored") << false << true << QStringList() << "00000";
    // "10101" reads: allow ticked, enlarge not, reduce ticked, enlarge step disabled, reduce step
    // enabled. With allow on, a false m_bFontAdd means reduce; the test sets no separate member
    // for it.
    QTest::newRow("opened to reduce") << true << false << QStringList() << "10101";
    QTest::newRow("opened to enlarge") << true << true << QStringList() << "11010";
    QTest::newRow("allow unticked") << true << true << QStringList{"checkBoxAllow"} << "00000";
    QTest::newRow("allow unticked after enlarge") << true << false
                                                  << QStringList{"checkBoxFontAdd", "checkBoxAllow"} << "00000";
    QTest::newRow("allow ticked again") << true << false << QStringList{"checkBoxAllow", "checkBoxAllow"} << "10101";
    // The stored choice comes back, not the box last clicked.
    QTest::newRow("allow ticked, enlarge stored") << false << true << QStringList{"checkBoxAllow"} << "11010";
    // Starts at 10101; the enlarge click gives 11010, unticking allow gives 00000, and ticking it
    // again gives 10101. Save has not run yet, so m_bFontAdd is still false and decides the
    // choice.
    QTest::newRow("allow ticked after enlarge clicked") << true << false
                                                        << QStringList{"checkBoxFontAdd", "checkBoxAllow",
                                                                       "checkBoxAllow"}
                                                        << "10101";
    // Clicking a box that is already ticked leaves it ticked, so the second click changes nothing.
    QTest::newRow("enlarge clicked twice") << true << false << QStringList{"checkBoxFontAdd", "checkBoxFontAdd"}
                                           << "11010";
    QTest::newRow("reduce clicked twice") << true << true << QStringList{"checkBoxFontSub", "checkBoxFontSub"}
                                          << "10101";
    // The pair still reacts while allow is off, and Save stores that mix as it stands:
    // m_bAllowFont false, m_bFontAdd true.
    QTest::newRow("enlarge clicked, allow off") << false << false << QStringList{"checkBoxFontAdd"} << "01010";
}

// Unticking "Allow font adjustment" unticks both font boxes and disables
// both steps; the font boxes act as a pair; Save takes the boxes.
void tst_ProjSetDlg::screenFontRules()
{
    QFETCH(bool, allow);
    QFETCH(bool, enlarge);
    QFETCH(QStringList, clicks);
    QFETCH(QString, state);
    CHMIProjectScreenSetDlg d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Project Screen"));
    d.m_bAllowFont = allow;
    d.m_bFontAdd = enlarge;
    // The two steps differ so that swapped boxes would be noticed. Both must come back from Save
    // even where their box ended up disabled.
    d.m_nAddStep = 3;
    d.m_nSubStep = 4;
    d.UpdateData();
    QVERIFY(shown(d));
    Ui_CHMIProjectScreenSetDlg &ui = *d.Form();
    QCOMPARE(ui.spinBoxAdd->value(), 3);
    QCOMPARE(ui.spinBoxSub->value(), 4);
    // Each click acts on the state the previous one left, so the order of the names in a row
    // matters.
    for (const QString &box : clicks)
        DialogDriver::click(d, box.toLatin1().constData());
    const auto bit = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    const QString now = QString() + bit(ui.checkBoxAllow->isChecked()) + bit(ui.checkBoxFontAdd->isChecked())
                        + bit(ui.checkBoxFontSub->isChecked()) + bit(ui.spinBoxAdd->isEnabled())
                        + bit(ui.spinBoxSub->isEnabled());
    QCOMPARE(now, state);
    QCOMPARE(press(d, QDialogButtonBox::Ok), int(QDialog::Accepted));
    d.Save();
    // The first three characters serve twice, for the boxes before OK and for the members after
    // Save. The last two describe enabling, which Save does not store.
    QCOMPARE(d.m_bAllowFont, state.at(0) == QLatin1Char('1'));
    QCOMPARE(d.m_bFontAdd, state.at(1) == QLatin1Char('1'));
    QCOMPARE(d.m_bFontSub, state.at(2) == QLatin1Char('1'));
    QCOMPARE(d.m_nAddStep, 3);
    QCOMPARE(d.m_nSubStep, 4);
}

void tst_ProjSetDlg::screenSizes_data()
{
    // oldSize and newSize are the members expected at the end, not inputs. Every row starts with
    // both sizes at 1024 x 600.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<bool>("same");
    QTest::newRow("untouched") << QString() << QString() << true << QSize(1024, 600) << QSize(1024, 600) << true;
    QTest::newRow("new width") << "spinNewW" << "800" << true << QSize(1024, 600) << QSize(800, 600) << false;
    QTest::newRow("new height") << "spinNewH" << "768" << true << QSize(1024, 600) << QSize(1024, 768) << false;
    // The current size as edited at OK is the current size from then on.
    QTest::newRow("current edited") << "spinOldH" << "480" << true << QSize(1024, 480) << QSize(1024, 600) << false;
    // 50 is not acceptable at any point while it is typed, so the value stays 1024. An entry that
    // is too large loses its last digit instead, as with 150 in optionsShownAndTaken.
    QTest::newRow("below range") << "spinNewW" << "50" << true << QSize(1024, 600) << QSize(1024, 600) << true;
    QTest::newRow("cancelled") << "spinNewW" << "800" << false << QSize(1024, 600) << QSize(1024, 600) << true;
}

// The sizes typed are what Save gives; the same size as before is seen as
// such, and the dialog asks nothing either way.
void tst_ProjSetDlg::screenSizes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QSize, oldSize);
    QFETCH(QSize, newSize);
    QFETCH(bool, same);
    CHMIProjectScreenSetDlg d;
    d.m_nOldWidth = d.m_nNewWidth = 1024;
    d.m_nOldHeight = d.m_nNewHeight = 600;
    d.UpdateData();
    QVERIFY(shown(d));
    if (!box.isEmpty())
        retype(d.findChild<QSpinBox *>(box), typed);
    // In the cancelled row the new width box already holds 800, but without Save the members keep
    // 1024 x 600.
    if (press(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) == QDialog::Accepted)
        d.Save();
    QCOMPARE(QSize(d.m_nOldWidth, d.m_nOldHeight), oldSize);
    QCOMPARE(QSize(d.m_nNewWidth, d.m_nNewHeight), newSize);
    // Asked after Save, so it compares the edited sizes: in the "current edited" row 1024 x 480
    // against 1024 x 600 gives false.
    QCOMPARE(d.SameSize(), same);
    QVERIFY(m_driver.messages.isEmpty());
    QVERIFY(m_driver.shown.isEmpty());
}

// Runs the private slots in the order they are declared. The Q_OBJECT class is defined in this
// source file, so its moc file has to be included after it.
QTEST_MAIN(tst_ProjSetDlg)
#include "tst_projsetdlg.moc"
