#include "kernel/items/gvpropids.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "tests/shapes/hmi/hmigaugetesthelpers.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace GaugeTest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// A 180 x 60 bar: box red, progress green, lines blue, labels black.
void makeBar(CHMIRulerProgressShape& bar, int style)
{
    bar.NbcSetLogicRect(GVPRect(0, 0, 180, 60));
    bar.SetShadowColor(GVPColor(0xFF0000));
    bar.SetBkColor(GVPColor(0x00FF00));
    bar.SetLineColor(GVPColor(0x0000FF));
    bar.SetLineWidth(1);
    bar.SetFontColor(GVPColor(0x000000));
    if (style >= 0)
        bar.PutPropIntValue(P_ID_CHECKBOX_STYLE, style);
}

// The label band: the rows between the ticks and the far edge.
QRect labelBand(bool top)
{
    return top ? QRect(1, 16, 178, 42) : QRect(1, 1, 178, 42);
}

// What the band holds besides the box and progress fills: the labels.
QSet<QPair<int, int>> labelInk(const QImage& image, bool top)
{
    QSet<QPair<int, int>> ink;
    const QRect band = labelBand(top);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (at(image, x, y) != kRed && at(image, x, y) != kGreen)
                ink.insert({ x, y });
    return ink;
}

// The labels as the device painter draws them in the line colour (the
// ruler's pen) over the same fills, at the ruler's baseline rule.
QImage expectedLabels(const QFont& font, const QList<int>& values, bool top, int filled)
{
    QImage image = Canvas(180, 60);
    image.fill(kRed);
    CDC p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, filled, 60), QColor(kGreen));
    p.setFont(font);
    p.setPen(QColor(kBlue));
    const QFontMetrics metrics(font);
    for (int v : values) {
        const QString text = QString::number(v);
        const double x = v * 1.8;
        const double w = metrics.horizontalAdvance(text);
        const double h = metrics.height();
        p.drawText(QPointF(x - 0.5 * w, top ? h + 15 : 59 - 0.5 * h - 15), text);
    }
    p.end();
    return image;
}

} // namespace

// The ruler progress bar painted into images and judged by its pixels.
class tst_HmiRulerProgressShape : public QObject
{
    Q_OBJECT

private slots:
    void newBar();
    void fillEdgeFollowsValue_data();
    void fillEdgeFollowsValue();
    void topRulerTicksAndLabels();
    void bottomRuler();
    void ticksOfARange_data();
    void ticksOfARange();
    void styleCorners_data();
    void styleCorners();
    void openRangeDrawsBoxAndOneTick();
};

void tst_HmiRulerProgressShape::newBar()
{
    CHMIRulerProgressShape bar;
    QCOMPARE(bar.GetCheckStyle(), 0);
    QCOMPARE(bar.GetCurrentValue(), 20.0);
    QCOMPARE(bar.m_szPreferred, GVPSize(180, 60));
    QCOMPARE(int(bar.GetObjIdentifier()), 128);
}

void tst_HmiRulerProgressShape::fillEdgeFollowsValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("lastFilled");
    QTest::newRow("new bar: 36 of 180") << 20.0 << 35;
    QTest::newRow("minimum: nothing") << 0.0 << -1;
    QTest::newRow("maximum: all") << 100.0 << 179;
    QTest::newRow("truncates 33.33 x 1.8") << 33.33 << 58;
}

void tst_HmiRulerProgressShape::fillEdgeFollowsValue()
{
    QFETCH(double, value);
    QFETCH(int, lastFilled);
    CHMIRulerProgressShape bar;
    makeBar(bar, 2);
    bar.SetCurrentValue(value);
    const QImage image = paint(bar, 180, 60);
    for (int x = 1; x < 179; ++x)
        QVERIFY2(at(image, x, 40) == (x <= lastFilled ? kGreen : kRed), qPrintable(QString::number(x)));
}

void tst_HmiRulerProgressShape::topRulerTicksAndLabels()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, -1);
    const QImage image = paint(bar, 180, 60);
    // Ticks every 9 units: 6 long, 10 at the odd tens, 15 at multiples of 20.
    for (int x = 1; x < 179; ++x) {
        QVERIFY2((at(image, x, 3) == kBlue) == (x % 9 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 8) == kBlue) == (x % 18 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 12) == kBlue) == (x % 36 == 0), qPrintable(QString::number(x)));
    }
    QCOMPARE(at(image, 90, 0), kBlue);
    bar.DoPreProp();
    QCOMPARE(labelInk(image, true), labelInk(expectedLabels(bar.GetDrawFont(), { 20, 40, 60, 80 }, true, 36), true));
}

void tst_HmiRulerProgressShape::bottomRuler()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, 1);
    const QImage image = paint(bar, 180, 60);
    for (int x = 1; x < 179; ++x) {
        QVERIFY2((at(image, x, 56) == kBlue) == (x % 9 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 47) == kBlue) == (x % 36 == 0), qPrintable(QString::number(x)));
        QVERIFY(at(image, x, 3) != kBlue);
    }
    bar.DoPreProp();
    QCOMPARE(labelInk(image, false), labelInk(expectedLabels(bar.GetDrawFont(), { 20, 40, 60, 80 }, false, 36), false));
}

void tst_HmiRulerProgressShape::ticksOfARange_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("ticks6");
    QTest::addColumn<int>("ticks10");
    QTest::addColumn<int>("ticks15");
    QTest::addColumn<bool>("labels");
    QTest::newRow("3..103: all short, no label") << 3.0 << 103.0 << 21 << 0 << 0 << false;
    QTest::newRow("-50..50") << -50.0 << 50.0 << 10 << 6 << 5 << true;
    QTest::newRow("0..100") << 0.0 << 100.0 << 10 << 5 << 6 << true;
}

void tst_HmiRulerProgressShape::ticksOfARange()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, ticks6);
    QFETCH(int, ticks10);
    QFETCH(int, ticks15);
    QFETCH(bool, labels);
    CHMIRulerProgressShape bar;
    makeBar(bar, 0);
    bar.SetMinValue(minimum);
    bar.SetMaxValue(maximum);
    bar.SetCurrentValue(minimum);
    const QImage image = paint(bar, 181, 60);
    // Count tick columns by the length reached (x 0 and 180 are the box edges too).
    int n6 = 0, n10 = 0, n15 = 0;
    for (int k = 1; k < 20; ++k) {
        const int x = 9 * k;
        QCOMPARE(at(image, x, 3), kBlue);
        if (at(image, x, 12) == kBlue)
            ++n15;
        else if (at(image, x, 8) == kBlue)
            ++n10;
        else
            ++n6;
    }
    // Add the two end ticks as their values say.
    auto lengthOf = [](int v) { return v % 20 == 0 ? 15 : (v % 10 == 0 ? 10 : 6); };
    for (int v : { int(minimum), int(maximum) })
        (lengthOf(v) == 15 ? n15 : (lengthOf(v) == 10 ? n10 : n6))++;
    QCOMPARE(n6, ticks6);
    QCOMPARE(n10, ticks10);
    QCOMPARE(n15, ticks15);
    QCOMPARE(!labelInk(image, true).isEmpty(), labels);
}

void tst_HmiRulerProgressShape::styleCorners_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<bool>("ruler");
    QTest::newRow("3 rounded, no ruler") << 3 << true << false;
    QTest::newRow("2 square, no ruler") << 2 << false << false;
    QTest::newRow("7 square, no ruler") << 7 << false << false;
    QTest::newRow("0 square, ruler") << 0 << false << true;
}

void tst_HmiRulerProgressShape::styleCorners()
{
    QFETCH(int, style);
    QFETCH(bool, rounded);
    QFETCH(bool, ruler);
    CHMIRulerProgressShape bar;
    makeBar(bar, style);
    bar.SetCurrentValue(100);
    const QImage image = paint(bar, 180, 60);
    // Radius 15: the corner pixel (2, 2) lies outside the rounded box.
    QCOMPARE(at(image, 2, 2) == kWhite, rounded);
    QCOMPARE(at(image, 177, 57) == kWhite, rounded);
    QCOMPARE(at(image, 90, 30), kGreen);
    QCOMPARE(at(image, 9, 3) == kBlue, ruler);
}

void tst_HmiRulerProgressShape::openRangeDrawsBoxAndOneTick()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, 0);
    bar.SetMinValue(50);
    bar.SetMaxValue(50);
    bar.m_dCurrentValue = 70;
    const QImage image = paint(bar, 180, 60);
    QCOMPARE(CountColor(image, 0x00FF00), 0);
    QCOMPARE(at(image, 90, 30), kRed);
    for (int x = 1; x < 179; ++x)
        QVERIFY(at(image, x, 5) != kBlue);
    QVERIFY(labelInk(image, true).isEmpty());
}

QTEST_MAIN(tst_HmiRulerProgressShape)
#include "tst_hmirulerprogressshape.moc"
