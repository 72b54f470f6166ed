/*
 * Puts a CGVCheckShape into a known state by a value, a mouse press and release, or a direct write
 * to m_bChecked, then checks the state, the caption, pixels of the painted shape or the bytes of
 * its record. A `_data` slot supplies rows of input and expected result, and the slot of the same
 * name runs once per row on a fresh shape. The painting tests set rectangle and colours first,
 * because the probe points and expected colours depend on both. The global form outlives a test,
 * so the one that changes it puts it back.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvcheckshape.h"
#include "tests/shapes/hmi/hmigaugetesthelpers.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

using namespace GaugeTest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kDark = qRgb(21, 21, 21);

// Gives line, background and pattern distinct colours, so a probe pixel tells which part of the
// switch was painted there. The colours expected in the style rows count on these settings.
void colour(CGVCheckShape& s)
{
    s.SetLineColor(GVPColor(0x000000));
    s.SetLineWidth(1);
    s.SetFontColor(GVPColor(0x000000));
    s.SetBkColor(GVPColor(0x0000FF));
    s.SetPatternColor(GVPColor(0xFFFF00));
}

// Takes a fixed red and green with a blue of 219 to 227, so a probe on the gradient fill still
// passes when its exact step shifts: (70, 165, 222) and (70, 165, 226) both count, (70, 165, 230)
// does not.
bool isGradient(QRgb c)
{
    return qRed(c) == 70 && qGreen(c) == 165 && qBlue(c) >= 219 && qBlue(c) <= 227;
}

// The stream keeps QDataStream's default big-endian order, which the expected hex and the Python
// check rely on.
QByteArray record(CGVCheckShape& s)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    s.WriteData(out);
    return bytes;
}

} // namespace

// The switch: its eight looks, its value, its click and its record.
class tst_GVCheckShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a test's rows by the `_data` suffix, so a slot and its twin have to be renamed
    // together.
    void newSwitch();
    void stylesOnAndOff_data();
    void stylesOnAndOff();
    void unknownStylesDrawNothing_data();
    void unknownStylesDrawNothing();
    void checkMarkAndCaption();
    void valueSetsState_data();
    void valueSetsState();
    void windowsFormKeepsTheText_data();
    void windowsFormKeepsTheText();
    void releaseToggles_data();
    void releaseToggles();
    void leaveTracksThePointer();
    void recordMatchesPythonStruct_data();
    void recordMatchesPythonStruct();
    void storedFiveCountsAsOn();
    void copyTakesTheState();
};

// A new switch is off but reads "Check", not "0": the state becomes text when a value is set.
void tst_GVCheckShape::newSwitch()
{
    CGVCheckShape s;
    QCOMPARE(s.GetCheckStyle(), 1);
    QCOMPARE(s.m_bChecked, 0);
    QCOMPARE(s.m_strCaption, QStringLiteral("Check"));
    QCOMPARE(int(s.GetObjIdentifier()), 100);
    s.SetCheckStyle(6);
    QCOMPARE(s.GetCheckStyle(), 6);
}

// Each row has one point for the on look and one for the off look, chosen where the two looks
// differ. In the 120 wide switch the round knob is probed at x = 90 for on and x = 30 for off; in
// the 40 x 100 one the on end is at the bottom, y = 80 against y = 20.
void tst_GVCheckShape::stylesOnAndOff_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("onPoint");
    QTest::addColumn<QRgb>("onColour");
    QTest::addColumn<QPoint>("offPoint");
    QTest::addColumn<QRgb>("offColour");
    const QRect wide(0, 0, 120, 60);
    const QRect tall(0, 0, 40, 100);
    // Points on the part that moves: the on look there, the off look elsewhere.
    QTest::newRow("0 rocker") << 0 << wide << QPoint(60, 14) << kGreen << QPoint(60, 46) << kRed;
    QTest::newRow("1 lever") << 1 << wide << QPoint(35, 10) << kGreen << QPoint(35, 50) << kRed;
    QTest::newRow("2 flat") << 2 << wide << QPoint(100, 10) << kBlue << QPoint(20, 10) << kDark;
    QTest::newRow("2 flat portrait") << 2 << tall << QPoint(20, 90) << kYellow << QPoint(20, 20) << kYellow;
    QTest::newRow("3 round knob") << 3 << wide << QPoint(90, 15) << kYellow << QPoint(30, 15) << kYellow;
    QTest::newRow("3 portrait") << 3 << tall << QPoint(20, 80) << kYellow << QPoint(20, 20) << kYellow;
    QTest::newRow("4 square knob") << 4 << wide << QPoint(100, 3) << kYellow << QPoint(20, 3) << kYellow;
    QTest::newRow("5 slim") << 5 << wide << QPoint(90, 5) << kYellow << QPoint(30, 5) << kYellow;
    // The box styles have no part that changes sides, so both probes use the same point and expect
    // its colour to change.
    QTest::newRow("6 check box") << 6 << wide << QPoint(16, 17) << qRgb(70, 165, 222) << QPoint(16, 17) << kYellow;
    QTest::newRow("7 filled box") << 7 << wide << QPoint(29, 30) << qRgb(70, 165, 222) << QPoint(29, 30) << kYellow;
}

void tst_GVCheckShape::stylesOnAndOff()
{
    QFETCH(int, style);
    QFETCH(QRect, rect);
    QFETCH(QPoint, onPoint);
    QFETCH(QRgb, onColour);
    QFETCH(QPoint, offPoint);
    QFETCH(QRgb, offColour);
    CGVCheckShape s;
    // The far edges are left + width and top + height, since QRect::right() and bottom() are one
    // less: the wide row has to end at 120, not 119.
    s.NbcSetLogicRect(GVPRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()));
    colour(s);
    s.SetCheckStyle(style);
    s.SetCurrentValue(1);
    const QImage on = paint(s, 130, 110);
    s.SetCurrentValue(0);
    const QImage off = paint(s, 130, 110);
    // Two gradient colours count as equal even when their blues differ; other colours have to
    // match exactly.
    auto same = [](QRgb a, QRgb b) { return a == b || (isGradient(a) && isGradient(b)); };
    QVERIFY2(same(at(on, onPoint), onColour), qPrintable(QString::number(at(on, onPoint), 16)));
    QVERIFY2(same(at(off, offPoint), offColour), qPrintable(QString::number(at(off, offPoint), 16)));
    // The cross checks: neither point may show its colour in the opposite state. Without them a
    // switch that ignored its value could pass the rows with yellow at both points.
    QVERIFY(!same(at(off, onPoint), onColour));
    QVERIFY(!same(at(on, offPoint), offColour));
}

void tst_GVCheckShape::unknownStylesDrawNothing_data()
{
    // The values just outside the drawn styles 0 to 7.
    QTest::addColumn<int>("style");
    QTest::newRow("8") << 8;
    QTest::newRow("-1") << -1;
}

void tst_GVCheckShape::unknownStylesDrawNothing()
{
    QFETCH(int, style);
    CGVCheckShape s;
    s.NbcSetLogicRect(GVPRect(0, 0, 120, 60));
    colour(s);
    s.SetCheckStyle(style);
    // Both states are painted, so neither branch of the drawing may fall back to a default look.
    for (double v : { 0.0, 1.0 }) {
        s.SetCurrentValue(v);
        QVERIFY(IsBlank(paint(s, 130, 70)));
    }
}

void tst_GVCheckShape::checkMarkAndCaption()
{
    CGVCheckShape s;
    s.NbcSetLogicRect(GVPRect(0, 0, 120, 60));
    colour(s);
    s.SetCheckStyle(6);
    // Setting the value also replaces the caption "Check" by "1", the text looked for below.
    s.SetCurrentValue(1);
    QImage image = paint(s, 130, 70);
    // The white mark inside the box's inner square (19, 20)..(39, 40).
    QCOMPARE(at(image, 29, 40), qRgb(255, 255, 255));
    // The caption "1" right of the box, dark; disabled, it turns grey.
    auto count = [](const QImage& img, int lo, int hi) {
        // Counts pixels right of the box whose three channels are equal and lie from lo to hi.
        // Demanding equal channels keeps the coloured parts of the switch out of the count.
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 48; x < 128; ++x) {
                const QRgb c = at(img, x, y);
                n += qRed(c) >= lo && qRed(c) <= hi && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            }
        return n;
    };
    QVERIFY(count(image, 0, 100) > 0);
    s.PutPropBoolValue(P_ID_DISABLED, 1);
    image = paint(s, 130, 70);
    // The first check shows that the dark text is gone, the second that text is still drawn; a
    // switch that dropped its caption when disabled would pass the first alone.
    QCOMPARE(count(image, 0, 180), 0);
    QVERIFY(count(image, 190, 194) > 0);
}

// The fraction is dropped before the value is judged: 0.99 becomes 0 and switches off, 2.5 becomes
// 2 and switches on. Negative whole numbers, NaN and values beyond int32 leave the state alone,
// yet the caption is still rewritten from it, which is why the NaN row expects "1" and not
// "Check".
void tst_GVCheckShape::valueSetsState_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.99 switches off") << 1 << 0.99 << 0 << "0";
    QTest::newRow("2.5 switches on") << 0 << 2.5 << 1 << "1";
    QTest::newRow("1 switches on") << 0 << 1.0 << 1 << "1";
    QTest::newRow("-2 keeps on") << 1 << -2.0 << 1 << "1";
    QTest::newRow("-2 keeps off") << 0 << -2.0 << 0 << "0";
    QTest::newRow("NaN keeps") << 1 << std::numeric_limits<double>::quiet_NaN() << 1 << "1";
    QTest::newRow("beyond int32 keeps") << 0 << 1e12 << 0 << "0";
}

void tst_GVCheckShape::valueSetsState()
{
    QFETCH(int, before);
    QFETCH(double, value);
    QFETCH(int, after);
    QFETCH(QString, text);
    CGVCheckShape s;
    // Written directly, because SetCurrentValue would already change the caption under test.
    s.m_bChecked = before;
    s.SetCurrentValue(value);
    QCOMPARE(s.m_bChecked, after);
    QCOMPARE(s.m_strCaption, text);
}

void tst_GVCheckShape::windowsFormKeepsTheText_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("after");
    QTest::newRow("0.7 truncates to 0: off") << 1 << 0.7 << 0;
    QTest::newRow("-0.7 truncates to 0: off") << 1 << -0.7 << 0;
    QTest::newRow("3.0 switches on") << 0 << 3.0 << 1;
    QTest::newRow("1 switches on") << 0 << 1.0 << 1;
    QTest::newRow("-2 keeps on") << 1 << -2.0 << 1;
    QTest::newRow("-2 keeps off") << 0 << -2.0 << 0;
    QTest::newRow("NaN keeps on") << 1 << std::numeric_limits<double>::quiet_NaN() << 1;
    QTest::newRow("NaN keeps off") << 0 << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("infinity keeps off") << 0 << std::numeric_limits<double>::infinity() << 0;
}

// The Windows forms follow the value the same way but never write the text.
void tst_GVCheckShape::windowsFormKeepsTheText()
{
    QFETCH(int, before);
    QFETCH(double, value);
    QFETCH(int, after);
    GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
    CGVCheckShape s;
    s.m_strCaption = QStringLiteral("Pump");
    s.m_bChecked = before;
    s.SetCurrentValue(value);
    // Put back before the first QCOMPARE, because a failing one returns from the function and
    // would leave the Windows form set for the tests that follow.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QCOMPARE(s.m_bChecked, after);
    QCOMPARE(s.m_strCaption, QStringLiteral("Pump"));
    // NaN does not equal itself, so it needs its own test. In the other rows the value comes back
    // untruncated: 0.7 switches off but still reads as 0.7.
    if (std::isnan(value))
        QVERIFY(std::isnan(s.GetCurrentValue()));
    else
        QCOMPARE(s.GetCurrentValue(), value);
}

// The right and bottom edges belong to the switch: with the rectangle (0, 0, 100, 60) a release at
// (100, 60) toggles, and one at x = 101 does not.
void tst_GVCheckShape::releaseToggles_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("after");
    QTest::newRow("inside toggles") << true << QPoint(50, 30) << false << 1;
    QTest::newRow("the edge counts") << true << QPoint(100, 60) << false << 1;
    QTest::newRow("outside keeps") << true << QPoint(101, 30) << false << 0;
    QTest::newRow("without its press keeps") << false << QPoint(50, 30) << false << 0;
    QTest::newRow("disabled keeps") << true << QPoint(50, 30) << true << 0;
}

void tst_GVCheckShape::releaseToggles()
{
    QFETCH(bool, pressed);
    QFETCH(QPoint, release);
    QFETCH(bool, disabled);
    QFETCH(int, after);
    CGVCheckShape s;
    s.NbcSetLogicRect(GVPRect(0, 0, 100, 60));
    if (disabled)
        s.PutPropBoolValue(P_ID_DISABLED, 1);
    if (pressed)
        s.OnLButtonDown(1, CPoint(50, 30));
    // This holds in the disabled row too: a disabled switch still notes the press, and it is the
    // toggle that is withheld.
    QCOMPARE(s.m_bPtInside, pressed ? 1 : 0);
    s.OnLButtonUp(1, CPoint(release.x(), release.y()));
    QCOMPARE(s.m_bChecked, after);
    // The release clears the press whether or not it toggled, so a later release without a press
    // has nothing to act on.
    QCOMPARE(s.m_bPtInside, 0);
    QCOMPARE(s.m_press.mousePressed, 0);
}

void tst_GVCheckShape::leaveTracksThePointer()
{
    CGVCheckShape s;
    s.NbcSetLogicRect(GVPRect(0, 0, 100, 60));
    // The flag follows the point passed with the event, so a leave reported at (50, 30), still
    // inside, sets it instead of clearing it.
    s.OnMouseLeave(0, CPoint(50, 30));
    QCOMPARE(s.m_bPtInside, 1);
    s.OnMouseLeave(0, CPoint(150, 30));
    QCOMPARE(s.m_bPtInside, 0);
}

void tst_GVCheckShape::recordMatchesPythonStruct_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("hexTail");
    QTest::newRow("off") << 0 << "00000000";
    QTest::newRow("on") << 1 << "00000001";
    QTest::newRow("stored 5") << 5 << "00000005";
}

void tst_GVCheckShape::recordMatchesPythonStruct()
{
    QFETCH(int, state);
    QFETCH(QString, hexTail);
    CGVCheckShape s;
    s.NbcSetLogicRect(GVPRect(10, 20, 130, 80));
    s.SetCheckStyle(3);
    s.m_bChecked = state;
    const QByteArray bytes = record(s);
    // The rectangle record, then the state as a big-endian int32.
    QByteArray rect;
    {
        // The qualified call bypasses the virtual WriteData and writes just the base part, so its
        // length is measured here instead of being fixed in the test.
        QDataStream out(&rect, QIODevice::WriteOnly);
        s.CGVHmiWidget<CGVRectShape, CGVCheckShape, CGVCheckShapeGeoData>::WriteData(out);
    }
    QCOMPARE(bytes.left(rect.size()), rect);
    QCOMPARE(bytes.mid(rect.size()).toHex(), hexTail.toLatin1());
    // Decodes the state without Qt. The format '>i' takes exactly four bytes, so the slice after
    // the base part must hold the state and nothing more.
    const QString decoded = GaugeTest::python(
        QStringLiteral("import struct\nb = bytes.fromhex('%1')\nprint(struct.unpack('>i', b[%2:])[0])")
            .arg(QString::fromLatin1(bytes.toHex()))
            .arg(rect.size()));
    QCOMPARE(decoded.toInt(), state);

    CGVCheckShape back;
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Properties travel as indices into the page's table, so only the
    // state is checked here.
    QCOMPARE(back.m_bChecked, state);
    // Writing the read shape again gives the same bytes, so a stored 5 is kept as 5 and not turned
    // into 1.
    QCOMPARE(record(back), bytes);
}

void tst_GVCheckShape::storedFiveCountsAsOn()
{
    CGVCheckShape five;
    five.NbcSetLogicRect(GVPRect(0, 0, 120, 60));
    colour(five);
    five.m_bChecked = 5;
    CGVCheckShape one;
    one.NbcSetLogicRect(GVPRect(0, 0, 120, 60));
    colour(one);
    one.m_bChecked = 1;
    QCOMPARE(paint(five, 130, 70), paint(one, 130, 70));
    // A value of -1 keeps the state but refreshes the caption, which shows "1" for a stored 5.
    five.SetCurrentValue(-1);
    QCOMPARE(five.m_strCaption, QStringLiteral("1"));
    // A click takes 5 straight to 0, as it would 1.
    five.OnLButtonDown(1, CPoint(10, 10));
    five.OnLButtonUp(1, CPoint(10, 10));
    QCOMPARE(five.m_bChecked, 0);
}

void tst_GVCheckShape::copyTakesTheState()
{
    CGVCheckShape a;
    a.m_bChecked = 1;
    a.OnLButtonDown(1, CPoint(0, 0));
    CGVCheckShape b;
    // Set beforehand, so the check below proves that the copy clears the flag instead of finding
    // it clear.
    b.m_bPtInside = 1;
    // The cast selects the assignment of CGVDrawShape, the way a shape is copied when its own
    // class is not known.
    static_cast<CGVDrawShape&>(b) = a;
    QCOMPARE(b.m_bChecked, 1);
    QCOMPARE(b.m_bPtInside, 0);
    QCOMPARE(b.m_press.mousePressed, 0);
}

QTEST_MAIN(tst_GVCheckShape)
#include "tst_gvcheckshape.moc"
