/*
 * Tests the colour theme dialog through its own widgets, checking the style that Save() leaves in
 * m_style and, for the colour buttons, the pixels of the grabbed dialog. A test fills m_style
 * first, calls UpdateData() to bring the fields into the boxes, shows the dialog, works it with
 * mouse and keys, presses OK and then calls Save(). That order matters: values set after
 * UpdateData() would not be in the boxes, and m_style holds the user's choices only after Save().
 * One test goes through RunHMIDialog() with an answer queued in the driver, while the others show
 * the dialog directly.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/penpickerbase.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// The colour theme editor as a user drives it: a style opened and OK
// pressed, boxes clicked and typed into, the arrow pickers chosen with the
// mouse; judged by the style handed back and by the dialog's picture.
namespace {

// The name must be the exact object name of a spin box in the dialog: findChild() gives null for
// an unknown one, and the callers use the result at once.
QSpinBox *Spin(QDialog &d, const char *name)
{
    return d.findChild<QSpinBox *>(QLatin1String(name));
}

// Picks the entry of that value in one of the pen pickers with the mouse.
bool PickValue(PenPickerCombo *combo, int value)
{
    // The index in the value list doubles as the row in the list widget below, so the two must
    // keep the same order. A value that is not listed ends here with false, before any popup
    // opens.
    const int row = combo->ValueList().indexOf(value);
    if (row < 0)
        return false;
    combo->showPopup();
    if (!QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000))
        return false;
    QListWidget *list = combo->ListWidget();
    list->scrollToItem(list->item(row));
    // Each entry is a widget of its own laid over its list item, so the click goes to that widget
    // in its own coordinates and not to the list's viewport. Scrolling comes first, because a row
    // outside the visible part has no useful place on screen.
    QWidget *entry = list->itemWidget(list->item(row));
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    // The popup closing is the sign that the click was taken as a choice; an entry that ignored it
    // would leave the popup open and give false after five seconds.
    return QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 5000);
}

int PressOk(QDialog &d)
{
    // The click is delivered before mouseClick() returns, so result() can be read straight after.
    // If OK does not close a fresh dialog, the result is still 0, which is Rejected, and the
    // callers' comparison with Accepted fails.
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.result();
}

QString Describe(const CGVPShapeDefaultStyle &s)
{
    // Used for the failure message only. Each single arg() fills the lowest number still open, so
    // the ten plain values must follow the order of %3 to %12; the seven colours then take %13 to
    // %19 together.
    return QStringLiteral("name %1 face %2 size %3 weight %4 italic %5 width %6 brush %7 shadow %8 open %9 pen %10 "
                          "arrows %11 %12 colours %13 %14 %15 %16 %17 %18 %19")
        .arg(s.m_strStyleName, s.m_strFaceName)
        .arg(s.m_nPointSize)
        .arg(s.m_nWeight)
        .arg(s.m_nItalic)
        .arg(s.m_nLineWidth)
        .arg(s.m_nBrushType)
        .arg(s.m_nShadow)
        .arg(s.m_nOpenLineWidth)
        .arg(s.m_nPenStyle)
        .arg(s.m_nStartArrow)
        .arg(s.m_nEndArrow)
        .arg(s.m_crFont.name(), s.m_crLine.name(), s.m_crBk.name(), s.m_crPattern.name(), s.m_crShadow.name(),
             s.m_crPreviewBk.name(), s.m_crOpenLine.name());
}

// The style's stream form, as the designer's style table stores it.
QByteArray Stream(CGVPShapeDefaultStyle s)
{
    // The style comes in by value, so Serialize() works on a copy and the caller's style stays as
    // it was for the comparisons.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    s.Serialize(out, 1);
    return bytes;
}

} // namespace

// Lets a whole style be a column type for addColumn() and QFETCH. It has to stand at global scope
// and ahead of the first use of the type as a metatype.
Q_DECLARE_METATYPE(CGVPShapeDefaultStyle)

class tst_ColorThemeDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Started once for the whole run; next() is called from init(), so it comes before every data
    // row and not just before every test function.
    DialogDriver m_driver;

private slots:
    void initTestCase() { m_driver.start(m_dir); }
    void init() { m_driver.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }
    void untouchedComesBack_data();
    void untouchedComesBack();
    void boldBox_data();
    void boldBox();
    void typedBeyondTheFormRange();
    void fontChosen();
    void arrowCodes_data();
    void arrowCodes();
    void arrowPickersInTurn();
    void colourButtonsShowTheStyle();
};

void tst_ColorThemeDlg::untouchedComesBack_data()
{
    QTest::addColumn<CGVPShapeDefaultStyle>("style");
    const CGVPShapeDefaultStyle basic;
    QTest::newRow("default style (weight 500, arrows -1)") << basic;
    CGVPShapeDefaultStyle light = basic;
    light.m_nWeight = 400;
    light.m_nItalic = 1;
    QTest::newRow("weight 400") << light;
    CGVPShapeDefaultStyle arrows = basic;
    arrows.m_nStartArrow = -1;
    arrows.m_nEndArrow = 3;
    arrows.m_nPenStyle = 0;
    QTest::newRow("start arrow -1, end 3") << arrows;
    // Every number here lies above 99: a box limited to 0 to 99 would clamp 150, 120, 250 or 101
    // and the untouched style would come back changed.
    CGVPShapeDefaultStyle big = basic;
    big.m_nPointSize = 150;
    big.m_nLineWidth = 120;
    big.m_nOpenLineWidth = 250;
    big.m_nBrushType = 101;
    QTest::newRow("size 150 and other values above 99") << big;
    CGVPShapeDefaultStyle song = basic;
    // The family name has to survive as text, whatever fonts the machine has, so a font box that
    // swapped in a substitute would fail this row. The shadow fields are set to values of their
    // own so that losing them on the way through shows.
    song.m_strFaceName = QStringLiteral("宋体");
    song.m_strStyleName = QStringLiteral("样式");
    song.m_nShadow = 7;
    song.m_crShadow = QColor(1, 2, 3);
    QTest::newRow("family 宋体, shadow passed through") << song;
}

// A style opened and accepted without a touch comes back field for field,
// and so does its stream form.
void tst_ColorThemeDlg::untouchedComesBack()
{
    QFETCH(CGVPShapeDefaultStyle, style);
    CHMIColorThemeDlg dlg;
    // The dialog holds the name apart from the style, so both are set before UpdateData() and both
    // are checked at the end.
    dlg.m_style = style;
    dlg.m_strName = style.m_strStyleName;
    dlg.UpdateData();
    // The answer runs while RunHMIDialog() has the dialog open. If the window never becomes
    // visible it returns Rejected, and the comparison with Accepted reports that instead of a
    // click going nowhere.
    m_driver.answers << [](QDialog &d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        return PressOk(d);
    };
    QCOMPARE(RunHMIDialog(dlg), int(QDialog::Accepted));
    dlg.Save();
    // Equality and the byte streams are compared separately: a serialized field that the
    // comparison operator did not look at would still show up as a difference in the bytes.
    QVERIFY2(dlg.m_style == style, qPrintable(Describe(dlg.m_style) + QStringLiteral(" / ") + Describe(style)));
    QCOMPARE(Stream(dlg.m_style), Stream(style));
    QCOMPARE(dlg.m_strName, style.m_strStyleName);
}

void tst_ColorThemeDlg::boldBox_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("stored");
    // The weights in the rows place the change from plain to bold above 400 and no higher than
    // 500. The row with two clicks ends where it began, so 300 must stay 300 and not become 400.
    QTest::newRow("500 shown bold, turned off: 400") << 500 << true << 1 << 400;
    QTest::newRow("400 shown plain, turned on: 700") << 400 << false << 1 << 700;
    QTest::newRow("300 turned on and off again: kept") << 300 << false << 2 << 300;
    QTest::newRow("900 untouched: kept") << 900 << true << 0 << 900;
    QTest::newRow("600 turned off: 400") << 600 << true << 1 << 400;
}

// The bold box gives 700 when the user turns it on and 400 when off; the
// weight stays as it was while the box shows what it showed at first.
void tst_ColorThemeDlg::boldBox()
{
    QFETCH(int, weight);
    QFETCH(bool, shown);
    QFETCH(int, clicks);
    QFETCH(int, stored);
    CHMIColorThemeDlg dlg;
    dlg.m_style.m_nWeight = weight;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *bold = dlg.findChild<QCheckBox *>(QStringLiteral("checkBold"));
    QCOMPARE(bold->isChecked(), shown);
    for (int i = 0; i < clicks; ++i)
        DialogDriver::click(dlg, "checkBold");
    // An odd number of clicks turns the box over and an even number restores it: 500 with one
    // click goes from checked to unchecked, 300 with two clicks ends unchecked again.
    QCOMPARE(bold->isChecked(), (clicks % 2) ? !shown : shown);
    QCOMPARE(PressOk(dlg), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_style.m_nWeight, stored);
}

// The boxes take what their fields hold, not only 0 to 99: a typed size
// of 150 and arrows of -1 are kept.
void tst_ColorThemeDlg::typedBeyondTheFormRange()
{
    CHMIColorThemeDlg dlg;
    // Both arrows start at 2 because a new style already has -1; typing -1 over -1 would prove
    // nothing.
    dlg.m_style.m_nStartArrow = 2;
    dlg.m_style.m_nEndArrow = 2;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const struct
    {
        const char *box;
        const char *typed;
        int value;
    } rows[] = {{"spinFontSize", "150", 150},  {"spinLineWidth", "240", 240},  {"spinLineShapeWidth", "100", 100},
                {"spinStartArrow", "-1", -1}, {"spinEndArrow", "-1", -1}, {"spinFillType", "120", 120}};
    for (const auto &row : rows) {
        QSpinBox *spin = Spin(dlg, row.box);
        spin->setFocus();
        // Clearing the box first keeps the typed digits from joining the old ones, and Tab ends
        // the edit. With a maximum of 99 the box would refuse the last digit of 150 and hold 15;
        // with a minimum of 0 it would refuse the minus sign and hold 1.
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, QLatin1String(row.typed));
        QTest::keyClick(spin, Qt::Key_Tab);
        QVERIFY2(spin->value() == row.value, row.box);
    }
    QCOMPARE(PressOk(dlg), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_style.m_nPointSize, 150);
    QCOMPARE(dlg.m_style.m_nLineWidth, 240);
    QCOMPARE(dlg.m_style.m_nOpenLineWidth, 100);
    QCOMPARE(dlg.m_style.m_nStartArrow, -1);
    QCOMPARE(dlg.m_style.m_nEndArrow, -1);
    QCOMPARE(dlg.m_style.m_nBrushType, 120);
}

// A family chosen in the font box is what the style keeps.
void tst_ColorThemeDlg::fontChosen()
{
    CHMIColorThemeDlg dlg;
    dlg.m_style.m_strFaceName = QStringLiteral("宋体");
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *fonts = dlg.findChild<QFontComboBox *>(QStringLiteral("comboFont"));
    GV_REQUIRE_PEER(fonts->count() >= 2, "two fonts (fonts-dejavu-core, fonts-liberation)", "a font chosen in the dialog");
    const QString shown = fonts->currentFont().family();
    fonts->setFocus();
    QTest::keyClick(fonts, Qt::Key_Home);
    // If Home leaves the first family in place, Down moves to the next entry. The check below
    // insists on a real change, since otherwise a dialog that ignored the font box would pass as
    // well.
    if (fonts->currentFont().family() == shown)
        QTest::keyClick(fonts, Qt::Key_Down);
    const QString chosen = fonts->currentFont().family();
    QVERIFY(chosen != shown);
    QCOMPARE(PressOk(dlg), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_style.m_strFaceName, chosen);
}

void tst_ColorThemeDlg::arrowCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The index is the code and each pair is start, then end: code 5 gives {0, 2}, code 7 gives
    // {3, 0}. Codes 0, 10 and 11 all clear both arrows.
    const int pairs[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 2}, {3, 0}, {0, 3}, {3, 3}, {0, 0}, {0, 0}};
    for (int code = 0; code <= 11; ++code)
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code << pairs[code][0] << pairs[code][1];
}

// Each arrow code through the start picker sets both arrows from the pair
// table, through the end picker only the end arrow. Code 11 is not in the
// pickers' list: it reaches the slots as a picker would report it.
void tst_ColorThemeDlg::arrowCodes()
{
    QFETCH(int, code);
    QFETCH(int, start);
    QFETCH(int, end);
    CHMIColorThemeDlg dlg;
    // No pair holds a 7, so an arrow still at 7 was surely not written, whereas a starting value
    // of 0 could not be told from one that was set to 0.
    dlg.m_style.m_nStartArrow = 7;
    dlg.m_style.m_nEndArrow = 7;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *startPicker = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeStart"));
    auto *endPicker = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeEnd"));
    // The end picker goes first, because the start picker writes both arrows and would wipe out
    // the 7 that proves the start arrow was left alone. For code 7 the boxes read 7 and 0 here,
    // then 3 and 0 after the start picker.
    if (code <= 10)
        QVERIFY(PickValue(endPicker, code));
    else
        endPicker->onClickPenWidget(code);
    QCOMPARE(Spin(dlg, "spinStartArrow")->value(), 7);
    QCOMPARE(Spin(dlg, "spinEndArrow")->value(), end);
    if (code <= 10)
        QVERIFY(PickValue(startPicker, code));
    else
        startPicker->onClickPenWidget(code);
    QCOMPARE(Spin(dlg, "spinStartArrow")->value(), start);
    QCOMPARE(Spin(dlg, "spinEndArrow")->value(), end);
    QCOMPARE(PressOk(dlg), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_style.m_nStartArrow, start);
    QCOMPARE(dlg.m_style.m_nEndArrow, end);
}

// Code 5 at the start gives 0 and 2, code 7 at the end then 0 and 0; a
// start code chosen after an end one overwrites the end arrow.
void tst_ColorThemeDlg::arrowPickersInTurn()
{
    CHMIColorThemeDlg dlg;
    dlg.UpdateData();
    QCOMPARE(Spin(dlg, "spinStartArrow")->value(), -1);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *start = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeStart"));
    auto *end = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeEnd"));
    // Reads the boxes anew on each call, as a list of start and end, so that one comparison covers
    // both arrows after every pick.
    const auto arrows = [&dlg] {
        return QList<int>{Spin(dlg, "spinStartArrow")->value(), Spin(dlg, "spinEndArrow")->value()};
    };
    QVERIFY(PickValue(start, 5));
    QCOMPARE(arrows(), (QList<int>{0, 2}));
    QVERIFY(PickValue(end, 7));
    QCOMPARE(arrows(), (QList<int>{0, 0}));
    QVERIFY(PickValue(end, 9));
    // Code 9 stands for {3, 3}, yet only its second half is taken at the end picker and the start
    // arrow stays 0.
    QCOMPARE(arrows(), (QList<int>{0, 3}));
    QVERIFY(PickValue(start, 4));
    QCOMPARE(arrows(), (QList<int>{2, 0}));
    QCOMPARE(PressOk(dlg), int(QDialog::Accepted));
    dlg.Save();
    QCOMPARE(dlg.m_style.m_nStartArrow, 2);
    QCOMPARE(dlg.m_style.m_nEndArrow, 0);
}

// The six colour buttons show the style's six colours.
void tst_ColorThemeDlg::colourButtonsShowTheStyle()
{
    CHMIColorThemeDlg dlg;
    // The six colours differ from each other, so a button that showed another field's colour would
    // fail. The assignments below go by index, so reordering the rows means reordering them too.
    const struct
    {
        const char *button;
        QRgb colour;
    } rows[] = {{"btnFontColor", 0xC01020},    {"btnLineColor", 0x10A040},   {"btnBackColor", 0x2040E0},
                {"btnPatternColor", 0xE0C010}, {"btnCanvasColor", 0x10C0C0}, {"btnLineShapeColor", 0x8020A0}};
    dlg.m_style.m_crFont = QColor(rows[0].colour);
    dlg.m_style.m_crLine = QColor(rows[1].colour);
    dlg.m_style.m_crBk = QColor(rows[2].colour);
    dlg.m_style.m_crPattern = QColor(rows[3].colour);
    dlg.m_style.m_crPreviewBk = QColor(rows[4].colour);
    dlg.m_style.m_crOpenLine = QColor(rows[5].colour);
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::processEvents();
    const QImage shot = dlg.grab().toImage();
    for (const auto &row : rows) {
        auto *button = dlg.findChild<ColorButton *>(QLatin1String(row.button));
        QVERIFY(button);
        // The picture is of the whole dialog, so the button's corner is mapped into dialog
        // coordinates. These serve directly as pixel positions, which holds at a device pixel
        // ratio of 1.
        const QRect r(button->mapTo(&dlg, QPoint(0, 0)), button->size());
        int hits = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // The mask drops the alpha byte, as the table's colours have none: 0xFFC01020 in
                // the picture becomes 0xC01020. The match is exact, so blended pixels at the
                // swatch's rim do not count.
                if ((shot.pixel(x, y) & 0xFFFFFF) == row.colour)
                    ++hits;
            }
        }
        // A swatch of some 10 x 10 pixels at least; no other button has it.
        QVERIFY2(hits >= 60, qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(row.button)).arg(hits)));
    }
}

QTEST_MAIN(tst_ColorThemeDlg)
#include "tst_colorthemedlg.moc"
