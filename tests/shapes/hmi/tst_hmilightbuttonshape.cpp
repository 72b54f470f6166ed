/*
 * Paints the lamp into small images and judges it by single pixels. The looks test takes a style
 * and value from its table, paints, and sorts the pixel at (33, 33) into a hue instead of
 * comparing an exact colour. The other tests cover a style that cannot be read, the choice of
 * style by menu, and the circle's size in an oblong rectangle.
 */
#include "shapes/hmi/hmilightbuttonshape.h"

#include "kernel/items/gvpropids.h"
#include "hmipanelfixture.h"

#include <QtTest/QtTest>

namespace {

// A lamp whose class declares no style property, so 1114 cannot be read.
class UnstyledLamp : public CHMILightButtonShape
{
public:
    void DoAddCustProp() override {}
};

enum Hue { Blank, Green, Red, Blue };

// A channel must lead both others by more than 40 to name the hue, so shading is tolerated: (60,
// 200, 90) is Green, while (120, 150, 120) leads by only 30 and counts as Blank, like white.
Hue hueAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    if (c == QColor(Qt::white))
        return Blank;
    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
        return Green;
    if (c.red() > c.green() + 40 && c.red() > c.blue() + 40)
        return Red;
    if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40)
        return Blue;
    return Blank;
}

} // namespace

// Test columns and QFETCH need Hue as a meta type. The macro specialises a Qt template, so it must
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Hue)

// The light button's three looks, off and on, drawn into images.
class tst_HmiLightButtonShape : public QObject
{
    Q_OBJECT

private slots:
    void looks_data();
    void looks();
    void unreadableStyleDrawsNothing();
    void stylesFromTheMenu();
    void radiiFromTheShorterSide();
};

void tst_HmiLightButtonShape::looks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("value");
    QTest::addColumn<Hue>("hue");
    QTest::newRow("style 0 off") << 0 << 0.0 << Blue;
    QTest::newRow("style 0 on") << 0 << 1.0 << Green;
    // Style 0 tests for 1 itself: 0.999 and 2 are both off, where style 2 takes even -0.5 as on.
    QTest::newRow("style 0, 0.999 is off") << 0 << 0.999 << Blue;
    QTest::newRow("style 0, 2 is off") << 0 << 2.0 << Blue;
    QTest::newRow("style 1 off") << 1 << 0.0 << Blue;
    QTest::newRow("style 1 on") << 1 << 1.0 << Green;
    QTest::newRow("style 2 off is red") << 2 << 0.0 << Red;
    QTest::newRow("style 2 on") << 2 << 1.0 << Green;
    QTest::newRow("style 2, any non-zero is on") << 2 << -0.5 << Green;
    QTest::newRow("style 3 draws nothing") << 3 << 1.0 << Blank;
}

void tst_HmiLightButtonShape::looks()
{
    QFETCH(int, style);
    QFETCH(double, value);
    QFETCH(Hue, hue);
    CHMILightButtonShape lamp;
    lamp.NbcSetLogicRect(GVPRect(0, 0, 48, 48));
    lamp.SetBkColor(0x0000FF);
    // The range spans the whole table, -0.5 to 2, so no row's value meets a limit.
    lamp.SetMinValue(-10);
    lamp.SetMaxValue(10);
    lamp.SetCheckStyle(style);
    lamp.SetCurrentValue(value);
    QCOMPARE(lamp.GetCheckStyle(), style);
    const QImage image = PaintShape(lamp, 48, 48);
    // Down and right of the centre the light shows its own colour.
    QCOMPARE(hueAt(image, 33, 33), hue);
    if (hue != Blank) {
        // The lamp stays inside its circle of radius 24.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QVERIFY(image.pixelColor(24, 46) != QColor(Qt::white));
    }
}

void tst_HmiLightButtonShape::unreadableStyleDrawsNothing()
{
    UnstyledLamp lamp;
    QCOMPARE(lamp.GetCheckStyle(), 4);
    lamp.NbcSetLogicRect(GVPRect(0, 0, 48, 48));
    QVERIFY(IsBlank(PaintShape(lamp, 48, 48)));
    CHMILightButtonShape fresh;
    QCOMPARE(fresh.GetCheckStyle(), 0);
}

void tst_HmiLightButtonShape::stylesFromTheMenu()
{
    CHMILightButtonShape lamp;
    lamp.DoInit();
    QCOMPARE(lamp.GetStateString(), QStringLiteral("Style1@Style2@Style3"));
    QCOMPARE(lamp.GetStateType(), QStringLiteral("Style1"));
    // The index becomes the check style and the text the state type, so index 2 goes with Style3.
    lamp.DoSubMenuChange(2, QStringLiteral("Style3"));
    QCOMPARE(lamp.GetStateType(), QStringLiteral("Style3"));
    QCOMPARE(lamp.GetCheckStyle(), 2);
    QCOMPARE(lamp.m_szPreferred, GVPSize(48, 48));
}

void tst_HmiLightButtonShape::radiiFromTheShorterSide()
{
    CHMILightButtonShape lamp;
    lamp.NbcSetLogicRect(GVPRect(0, 0, 100, 40));
    lamp.SetBkColor(0x0000FF);
    const QImage image = PaintShape(lamp, 100, 40);
    // M = 20 around (50, 20): nothing left of x 30 or right of x 70.
    QCOMPARE(image.pixelColor(28, 20), QColor(Qt::white));
    // Both outer points lie 22 from the centre, 2 beyond the radius; a radius taken from the width
    // would cover them.
    QCOMPARE(image.pixelColor(72, 20), QColor(Qt::white));
    QVERIFY(image.pixelColor(31, 20) != QColor(Qt::white));
}

QTEST_MAIN(tst_HmiLightButtonShape)
#include "tst_hmilightbuttonshape.moc"
