#include "shapes/hmi/hmilcdshape.h"

#include "hmipanelfixture.h"

#include <QtTest/QtTest>

namespace {

// Segment centres of an 80 x 120 display at (10, 10), in the bit order of
// the usual encoding: a top, b upper right, c lower right, d bottom,
// e lower left, f upper left, g middle.
const QPoint kCentres[7] = { { 50, 34 }, { 66, 48 }, { 66, 90 }, { 50, 106 }, { 34, 90 }, { 34, 48 }, { 50, 70 } };

const quint32 kPanel = 0x0000FF;
const quint32 kSegment = 0xFF0000;

QImage paintDigit(double value)
{
    CHMILCDShape lcd;
    lcd.NbcSetLogicRect(GVPRect(10, 10, 90, 130));
    lcd.SetMinValue(-1000);
    lcd.SetMaxValue(1000);
    lcd.SetBkColor(kPanel);
    lcd.SetPatternColor(kPanel);
    lcd.SetFontColor(kSegment);
    lcd.SetLineColor(kSegment);
    lcd.SetCurrentValue(value);
    return PaintShape(lcd, 100, 140);
}

} // namespace

// The seven-segment digit, drawn into images.
class tst_HmiLcdShape : public QObject
{
    Q_OBJECT

private slots:
    void litSegments_data();
    void litSegments();
    void panelFillsTheShape();
    void constructorDefaults();
};

void tst_HmiLcdShape::litSegments_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    const int codes[10] = { 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F };
    for (int d = 0; d < 10; ++d)
        QTest::addRow("digit %d", d) << double(d) << codes[d];
    QTest::newRow("7.9 truncates to 7") << 7.9 << 0x07;
    QTest::newRow("9.99 is 9") << 9.99 << 0x6F;
    QTest::newRow("-0.5 truncates to 0") << -0.5 << 0x3F;
    QTest::newRow("10 shows the panel only") << 10.0 << 0;
    QTest::newRow("-1 shows the panel only") << -1.0 << 0;
    QTest::newRow("NaN shows the panel only") << std::nan("") << 0;
}

void tst_HmiLcdShape::litSegments()
{
    QFETCH(double, value);
    QFETCH(int, code);
    const QImage image = paintDigit(value);
    for (int bit = 0; bit < 7; ++bit) {
        const quint32 expected = (code >> bit) & 1 ? kSegment : kPanel;
        QCOMPARE(Rgb(image, kCentres[bit].x(), kCentres[bit].y()), expected);
    }
}

void tst_HmiLcdShape::panelFillsTheShape()
{
    const QImage image = paintDigit(8);
    // The panel covers the snap rectangle exactly.
    QCOMPARE(Rgb(image, 10, 10), kPanel);
    QCOMPARE(Rgb(image, 89, 129), kPanel);
    QCOMPARE(Rgb(image, 9, 10), 0xFFFFFFu);
    QCOMPARE(Rgb(image, 90, 129), 0xFFFFFFu);
    QCOMPARE(Rgb(image, 89, 130), 0xFFFFFFu);
    // The top segment runs from x 22 to 58 along its outer edge (y 20).
    QCOMPARE(Rgb(image, 10 + 33, 10 + 21), kSegment);
    QCOMPARE(Rgb(image, 50, 50), kPanel); // inside the upper loop
}

void tst_HmiLcdShape::constructorDefaults()
{
    CHMILCDShape lcd;
    QCOMPARE(lcd.m_nMargin, 20);
    QCOMPARE(lcd.m_szPreferred, GVPSize(80, 120));
    QCOMPARE(lcd.m_press.trackMouse, 1);
}

QTEST_MAIN(tst_HmiLcdShape)
#include "tst_hmilcdshape.moc"
