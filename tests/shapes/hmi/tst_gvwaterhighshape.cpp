/*
 * Drives a water vessel shape through its range, value and orientation and judges it by the pixels
 * it paints. Vessel builds the polygon, colours it and paints it into a 120 x 220 image, and the
 * tests then measure where the level colour lies and how many pixels it covers. The level rows set
 * the limits, the orientation and the raw value before paint(), since the picture is taken at that
 * moment and later changes do not reach it.
 */
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvwaterhighshape.h"
#include "hmipixels.h"

#include <QtTest/QtTest>

using namespace HmiPixels;

namespace {

const QRgb kVessel = qRgb(0, 0, 255);
const QRgb kLevel = qRgb(255, 0, 0);

// A closed vessel over the snap rectangle (0, 0)-(99, 199), blue with a red level.
struct Vessel
{
    Vessel()
    {
        // The polygon's far edges are not painted: corners at 99 and 199 give columns 0 to 98 and
        // rows 0 to 198, which is why the expected rectangles end at (98, 198).
        GVPPoint points[] = { GVPPoint(0, 0), GVPPoint(99, 0), GVPPoint(99, 199), GVPPoint(0, 199) };
        YPLXPolyPolygon outlines;
        outlines.Insert(YPLXPolygon(points, nullptr, 4, 1));
        shape.NbcSetPathPoly(outlines);
        shape.SetLineWidth(0);
        shape.SetBkColor(GVPColor(0x0000FF));
        shape.SetPatternColor(GVPColor(0xFF0000));
    }
    QImage paint()
    {
        shape.DoPreProp();
        return draw(120, 220, [this](FXPainter& p) { shape.DoDraw(p); });
    }
    CGVWaterHighShape shape;
};

} // namespace

// The water level: a vessel of any outline filled to the value's share of
// the range, drawn into images.
class tst_GVWaterHighShape : public QObject
{
    Q_OBJECT

private slots:
    void startsAtTwenty();
    void level_data();
    void level();
    void selfCrossingVesselFillsOddEven();
};

void tst_GVWaterHighShape::startsAtTwenty()
{
    CGVWaterHighShape shape;
    QCOMPARE(shape.GetCurrentValue(), 20.0);
    QCOMPARE(int(shape.GetObjIdentifier()), 125);
    // Starting from -1 shows that the call really stores the 0 and does not merely leave the
    // variable alone.
    int orientation = -1;
    QVERIFY(shape.GetPropIntValue(orientation, P_ID_BORDER_TYPE));
    QCOMPARE(orientation, 0);
}

void tst_GVWaterHighShape::level_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("filled"); // null: no level
    QTest::newRow("half from the bottom") << 0.0 << 100.0 << 50.0 << 0 << QRect(QPoint(0, 100), QPoint(98, 198));
    QTest::newRow("half from the left") << 0.0 << 100.0 << 50.0 << 1 << QRect(QPoint(0, 0), QPoint(48, 198));
    // The cut lies between 1.9 and 2: a value of 2 already paints rows 196 to 198, 1.9 paints
    // none.
    QTest::newRow("2 fills 2 percent") << 0.0 << 100.0 << 2.0 << 0 << QRect(QPoint(0, 196), QPoint(98, 198));
    QTest::newRow("1.9 draws no level") << 0.0 << 100.0 << 1.9 << 0 << QRect();
    QTest::newRow("1 draws no level") << 0.0 << 100.0 << 1.0 << 0 << QRect();
    // Measured from the minimum.
    QTest::newRow("range 20..120 at 70") << 20.0 << 120.0 << 70.0 << 0 << QRect(QPoint(0, 100), QPoint(98, 198));
    QTest::newRow("range 20..120 at its minimum") << 20.0 << 120.0 << 20.0 << 0 << QRect();
    QTest::newRow("range 20..120 at its maximum") << 20.0 << 120.0 << 120.0 << 0 << QRect(QPoint(0, 0), QPoint(98, 198));
    QTest::newRow("above the range fills it all") << 0.0 << 100.0 << 300.0 << 0 << QRect(QPoint(0, 0), QPoint(98, 198));
    // 0.2..0.9 truncates to 0..0: nothing to divide by.
    QTest::newRow("truncated empty range") << 0.2 << 0.9 << 50.0 << 0 << QRect();
}

void tst_GVWaterHighShape::level()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(int, orientation);
    QFETCH(QRect, filled);
    Vessel v;
    v.shape.SetMinValue(min);
    v.shape.SetMaxValue(max);
    v.shape.PutPropIntValue(P_ID_BORDER_TYPE, orientation);
    v.shape.m_dCurrentValue = value;
    const QImage image = v.paint();
    // An image without the level colour must give the null rectangle, whose width and height are
    // both 0, so the count below is then 0 as well.
    QCOMPARE(bounds(image, kLevel), filled);
    QCOMPARE(count(image, kLevel), filled.width() * filled.height());
    // Level and vessel together cover 99 x 199 = 19701 pixels, so no outline or blended colour may
    // take one.
    QCOMPARE(count(image, kVessel) + count(image, kLevel), 99 * 199);
}

void tst_GVWaterHighShape::selfCrossingVesselFillsOddEven()
{
    Vessel v;
    // Two overlapping squares in one outline: the overlap stays unfilled.
    GVPPoint points[] = { GVPPoint(0, 0),   GVPPoint(60, 0),  GVPPoint(60, 60), GVPPoint(0, 60), GVPPoint(0, 0),
                          GVPPoint(30, 30), GVPPoint(90, 30), GVPPoint(90, 90), GVPPoint(30, 90), GVPPoint(30, 30) };
    // The path joins the squares by the diagonal (0, 0)-(30, 30) and closes back along it, so that
    // edge is passed twice and cancels.
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(points, nullptr, 10, 1));
    v.shape.NbcSetPathPoly(outlines);
    v.shape.m_dCurrentValue = 0;
    const QImage image = v.paint();
    QCOMPARE(image.pixel(45, 45), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10, 10), kVessel);
    QCOMPARE(image.pixel(80, 80), kVessel);
}

QTEST_MAIN(tst_GVWaterHighShape)
#include "tst_gvwaterhighshape.moc"
