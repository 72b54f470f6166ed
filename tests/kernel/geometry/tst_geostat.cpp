/*
 * Checks geometry operations on points, rectangles and polygons against hand-worked integer
 * results. Most tests pair a table of rows with a function that fetches one row, runs the
 * operation in place and compares; the rest draw random input from a fixed seed or trace one fixed
 * case. Polygons are written as text, "x y" or "x y flag" per point, so a failure shows readable
 * coordinates. Angles are in hundredths of a degree, y grows downwards and positive angles turn
 * counter-clockwise on screen. Several tests also keep a copy made beforehand, to check that
 * changing one object leaves its copy alone.
 */
#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include "gvptestformat.h"
#include "xpolytestutil.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

namespace {
// Reads the same text as xpoly but carries over only the coordinates, so any flag in the text is
// lost. Converting the result back to a YPLXPolygon therefore prints flag 0 for its points. Empty
// text gives a polygon of size 0 and the loop does not run.
YPLPolygon poly(const QString& text)
{
    const YPLXPolygon x = xpoly(text);
    YPLPolygon p(x.GetPointCount());
    for (quint16 i = 0; i < x.GetPointCount(); ++i)
        p.SetPoint(x[i], i);
    return p;
}

// The angles must be set before the two Recalc calls, because sine, cosine and tangent are stored
// separately and do not follow a change of rotation or shear by themselves.
GeoStat geo(qint64 rotation, qint64 shear)
{
    GeoStat g;
    g.rotation = rotation;
    g.shear = shear;
    g.RecalcSinCos();
    g.RecalcTan();
    return g;
}
} // namespace

// Qt Test runs the private slots; a slot with a partner named with the suffix _data runs once per
// row that partner adds. The two names must stay in step, and each QFETCH name and type must match
// a column, or the test fails at run time.
class tst_GeoStat : public QObject
{
    Q_OBJECT

private slots:
    void angles_data();
    void angles();
    void normAngles_data();
    void normAngles();
    void getLen_data();
    void getLen();
    void resizePoly_data();
    void resizePoly();
    void resizeRect_data();
    void resizeRect();
    void rotatePoly_data();
    void rotatePoly();
    void shearPoly_data();
    void shearPoly();
    void mirrorPoint_data();
    void mirrorPoint();
    void mirrorMatchesReflection();
    void mirrorRectOnlyJustifies();
    void orthoDistance_data();
    void orthoDistance();
    void rect2Poly_data();
    void rect2Poly();
    void poly2Rect_data();
    void poly2Rect();
    void rectPolyRoundTrip_data();
    void rectPolyRoundTrip();
    void recalc();
    void crookPoint_data();
    void crookPoint();
    void crookRotateKeepsRadius();
    void crookWalkFindsControls();
    void bigMulDiv_data();
    void bigMulDiv();
    void kuerzen_data();
    void kuerzen();
    void polyPolygonsAndSharing();
};

void tst_GeoStat::angles_data()
{
    QTest::addColumn<GVPPoint>("v");
    QTest::addColumn<qint64>("angle");
    QTest::newRow("right") << GVPPoint(10, 0) << qint64(0);
    // A half turn is reported as -18000, not 18000: the result range includes its lower end and
    // excludes its upper one.
    QTest::newRow("left") << GVPPoint(-10, 0) << qint64(-18000);
    // Up on screen is negative y, so (0, -10) has to give +9000.
    QTest::newRow("up") << GVPPoint(0, -10) << qint64(9000);
    QTest::newRow("down") << GVPPoint(0, 10) << qint64(-9000);
    QTest::newRow("up right") << GVPPoint(10, -10) << qint64(4500);
    QTest::newRow("down left") << GVPPoint(-10, 10) << qint64(-13500);
    QTest::newRow("zero vector") << GVPPoint(0, 0) << qint64(0);
    // atan(5 / 10) is 26.565 degrees, that is 2656.5 hundredths, which rounds to 2657.
    QTest::newRow("rounded: 26.565 degrees") << GVPPoint(10, -5) << qint64(2657);
}

void tst_GeoStat::angles()
{
    QFETCH(GVPPoint, v);
    QFETCH(qint64, angle);
    QCOMPARE(GetAngle(v), angle);
}

void tst_GeoStat::normAngles_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("n180");
    QTest::addColumn<qint64>("n360");
    QTest::addColumn<int>("sector");
    // NormAngle180 yields -18000 up to 17999 and NormAngle360 yields 0 up to 35999, so 18000
    // changes in the first and stays in the second. The sector is the 0 to 35999 value divided by
    // 9000: 18000 / 9000 = 2.
    QTest::newRow("half turn") << qint64(18000) << qint64(-18000) << qint64(18000) << 2;
    // -18001 + 36000 = 17999, which lies in both ranges; 17999 / 9000 gives sector 1.
    QTest::newRow("just below minus half") << qint64(-18001) << qint64(17999) << qint64(17999) << 1;
    QTest::newRow("minus one") << qint64(-1) << qint64(-1) << qint64(35999) << 3;
    QTest::newRow("full turn") << qint64(36000) << qint64(0) << qint64(0) << 0;
    QTest::newRow("minus one degree") << qint64(-100) << qint64(-100) << qint64(35900) << 3;
    QTest::newRow("right angle") << qint64(9000) << qint64(9000) << qint64(9000) << 1;
    // The product is about 3.6e10, beyond 32 bits, so the normalising has to work in 64 bits
    // throughout. What is left after whole turns is 8999, the last value of sector 0.
    QTest::newRow("many turns") << qint64(36000) * 1000001 + 8999 << qint64(8999) << qint64(8999) << 0;
    // This value has no positive counterpart in 64 bits, so negating it first would overflow. Its
    // remainder by 36000 is -19808, and adding one turn gives 16192.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << qint64(16192) << qint64(16192) << 1;
}

void tst_GeoStat::normAngles()
{
    QFETCH(qint64, a);
    QFETCH(qint64, n180);
    QFETCH(qint64, n360);
    QFETCH(int, sector);
    QCOMPARE(NormAngle180(a), n180);
    QCOMPARE(NormAngle360(a), n360);
    QCOMPARE(int(GetAngleSector(a)), sector);
}

void tst_GeoStat::getLen_data()
{
    QTest::addColumn<GVPPoint>("v");
    QTest::addColumn<qint64>("len");
    QTest::newRow("3-4-5") << GVPPoint(3, 4) << qint64(5);
    QTest::newRow("long axis") << GVPPoint(100000, 0) << qint64(100000);
    // The length 1.414 goes to the nearest whole number, 1; in the next row 2.236 goes to 2.
    QTest::newRow("rounded up") << GVPPoint(1, 1) << qint64(1);
    QTest::newRow("2.5 rounds away") << GVPPoint(-2, -1) << qint64(2);
    // The true length is about 3037000499, more than a signed 32-bit value holds, so the largest
    // such value is expected instead.
    QTest::newRow("capped") << GVPPoint(2147483647, 2147483647) << qint64(2147483647);
}

void tst_GeoStat::getLen()
{
    QFETCH(GVPPoint, v);
    QFETCH(qint64, len);
    QCOMPARE(GetLen(v), len);
}

void tst_GeoStat::resizePoly_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<GVPPoint>("ref");
    QTest::addColumn<int>("xn");
    QTest::addColumn<int>("xd");
    QTest::addColumn<int>("yn");
    QTest::addColumn<int>("yd");
    QTest::addColumn<QString>("result");
    QTest::newRow("half and triple") << "10 10" << GVPPoint(0, 0) << 1 << 2 << 3 << 1 << "5 30 0";
    // The quotients 0.33, 0.67 and -0.67 become 0, 1 and -1: rounding is symmetric about zero,
    // where plain integer division would give 0 for all three.
    QTest::newRow("thirds round half away") << "1 0, 2 0, -2 0" << GVPPoint(0, 0) << 1 << 3 << 1 << 1
                                             << "0 0 0, 1 0 0, -1 0 0";
    // Only the distance from the reference is scaled: 10 + 5 * 2 = 20 and 10 + 10 * -1/2 = 5.
    QTest::newRow("about a reference") << "15 20" << GVPPoint(10, 10) << 2 << 1 << -1 << 2 << "20 5 0";
    // A factor 2/0 acts as 2 and 5/0 as 5: 1 + 2 * 2 = 5 and 1 + 3 * 5 = 16.
    QTest::newRow("zero denominator as n over 1") << "3 4" << GVPPoint(1, 1) << 2 << 0 << 5 << 0 << "5 16 0";
    QTest::newRow("flags kept") << "0 0, 4 4 2, 8 0" << GVPPoint(0, 0) << 1 << 2 << 1 << 2 << "0 0 0, 2 2 2, 4 0 0";
    QTest::newRow("no points") << "" << GVPPoint(0, 0) << 2 << 1 << 2 << 1 << "";
}

void tst_GeoStat::resizePoly()
{
    QFETCH(QString, points);
    QFETCH(GVPPoint, ref);
    QFETCH(int, xn);
    QFETCH(int, xd);
    QFETCH(int, yn);
    QFETCH(int, yd);
    QFETCH(QString, result);
    const YPLFraction fx(xn, xd), fy(yn, yd);
    YPLXPolygon x = xpoly(points);
    ResizeXPoly(x, ref, fx, fy);
    QCOMPARE(xtext(x), result);
    YPLPolygon p = poly(points);
    ResizePoly(p, ref, fx, fy);
    // The plain polygon has no flags, so flag 2 in the expected text is turned into 0. Coordinates
    // are followed by a space and only flags by a comma, so " 2," cannot hit a coordinate.
    // replace() alters result itself, which is why the flagged comparison comes first; a flag 2 on
    // the last point would not be replaced.
    QCOMPARE(xtext(YPLXPolygon(p)), result.replace(" 2,", " 0,"));
}

void tst_GeoStat::resizeRect_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("ref");
    QTest::addColumn<int>("xn");
    QTest::addColumn<int>("xd");
    QTest::addColumn<int>("yn");
    QTest::addColumn<int>("yd");
    QTest::addColumn<int>("noJustify");
    QTest::addColumn<GVPRect>("result");
    // With a zero denominator and zero width the rectangle first becomes one unit wide, 10 to 11,
    // and then doubles to 20 to 22. Without the widening any factor would leave the width at 0.
    QTest::newRow("zero width widened, then doubled")
        << GVPRect(10, 10, 10, 20) << GVPPoint(0, 0) << 2 << 0 << 1 << 1 << 0 << GVPRect(20, 10, 22, 20);
    // The sign of the numerator only picks the edge that moves: left goes from 10 to 9, and the
    // factor is then +2, giving 18 to 20 rather than a mirrored rectangle.
    QTest::newRow("negative numerator over 0: left moves, factor positive")
        << GVPRect(10, 10, 10, 20) << GVPPoint(0, 0) << -2 << 0 << 1 << 1 << 0 << GVPRect(18, 10, 20, 20);
    QTest::newRow("zero height widened downward")
        << GVPRect(0, 5, 10, 5) << GVPPoint(0, 0) << 1 << 1 << 3 << 0 << 0 << GVPRect(0, 15, 10, 18);
    QTest::newRow("width not zero: no widening")
        << GVPRect(10, 10, 12, 20) << GVPPoint(0, 0) << 2 << 0 << 1 << 1 << 0 << GVPRect(20, 10, 24, 20);
    // Scaling by -1 turns 10 to 20 into -10 to -20, and justifying swaps the edges so that left is
    // below right again. The next row passes noJustify and keeps the swapped order.
    QTest::newRow("mirror then justify")
        << GVPRect(10, 10, 20, 20) << GVPPoint(0, 0) << -1 << 1 << 1 << 1 << 0 << GVPRect(-20, 10, -10, 20);
    QTest::newRow("mirror without justify")
        << GVPRect(10, 10, 20, 20) << GVPPoint(0, 0) << -1 << 1 << 1 << 1 << 1 << GVPRect(-10, 10, -20, 20);
    // The left edge is -5 / 2 = -2.5 from the centre, rounded to -3, so 5 - 3 = 2; the right edge
    // is 4 / 2 = 2 from it, so 7. The result is 5 wide although half of 9 is 4.5.
    QTest::newRow("about the centre, -2.5 rounds away from zero")
        << GVPRect(0, 0, 9, 9) << GVPPoint(5, 5) << 1 << 2 << 1 << 2 << 0 << GVPRect(2, 2, 7, 7);
}

void tst_GeoStat::resizeRect()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, ref);
    QFETCH(int, xn);
    QFETCH(int, xd);
    QFETCH(int, yn);
    QFETCH(int, yd);
    QFETCH(int, noJustify);
    QFETCH(GVPRect, result);
    ResizeRect(rect, ref, YPLFraction(xn, xd), YPLFraction(yn, yd), noJustify);
    QCOMPARE(rect, result);
}

void tst_GeoStat::rotatePoly_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<GVPPoint>("ref");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("result");
    QTest::newRow("quarter turn counter-clockwise on screen") << "10 0" << GVPPoint(0, 0) << 90.0 << "0 -10 0";
    // Relative to (10, 10) the points are (10, 0) and (0, 10). The turn maps (x, y) to (y, -x),
    // giving (0, -10) and (10, 0), and adding the reference back gives the expected text.
    QTest::newRow("about a reference") << "20 10, 10 20" << GVPPoint(10, 10) << 90.0 << "10 0 0, 20 10 0";
    QTest::newRow("30 degrees, rounded") << "100 0" << GVPPoint(0, 0) << 30.0 << "87 -50 0";
    QTest::newRow("half turn") << "3 -4" << GVPPoint(0, 0) << 180.0 << "-3 4 0";
}

void tst_GeoStat::rotatePoly()
{
    QFETCH(QString, points);
    QFETCH(GVPPoint, ref);
    QFETCH(double, angle);
    QFETCH(QString, result);
    const double a = angle * M_PI / 180;
    // cos(M_PI / 2) is a tiny non-zero number in floating point, so the quarter turn passes exact
    // values instead.
    const double s = angle == 90.0 ? 1.0 : std::sin(a), c = angle == 90.0 ? 0.0 : std::cos(a);
    YPLXPolygon x = xpoly(points);
    RotateXPoly(x, ref, s, c);
    QCOMPARE(xtext(x), result);
    YPLPolygon p = poly(points);
    RotatePoly(p, ref, s, c);
    QCOMPARE(xtext(YPLXPolygon(p)), result);
}

void tst_GeoStat::shearPoly_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<GVPPoint>("ref");
    QTest::addColumn<double>("tan");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("result");
    // Horizontal shear takes the distance below the reference times the tangent from x: 0 - 10 * 1
    // = -10, while the point level with the reference stays. Vertical shear does the same to y
    // with the distance to the right.
    QTest::newRow("horizontal") << "0 10, 5 0" << GVPPoint(0, 0) << 1.0 << 0 << "-10 10 0, 5 0 0";
    QTest::newRow("vertical") << "10 0, 0 5" << GVPPoint(0, 0) << 1.0 << 1 << "10 -10 0, 0 5 0";
    // The shifts are -2.5 and +2.5 and both round away from zero, so opposite points stay
    // symmetric about the reference.
    QTest::newRow("rounded half away") << "0 5, 0 -5" << GVPPoint(0, 0) << 0.5 << 0 << "-3 5 0, 3 -5 0";
    // The point is 7 - 2 = 5 to the right of the reference, so y becomes 3 - 5 * 2 = -7.
    QTest::newRow("about a reference") << "7 3" << GVPPoint(2, 1) << 2.0 << 1 << "7 -7 0";
}

void tst_GeoStat::shearPoly()
{
    QFETCH(QString, points);
    QFETCH(GVPPoint, ref);
    QFETCH(double, tan);
    QFETCH(int, vertical);
    QFETCH(QString, result);
    YPLXPolygon x = xpoly(points);
    ShearXPoly(x, ref, tan, vertical);
    QCOMPARE(xtext(x), result);
    YPLPolygon p = poly(points);
    ShearPoly(p, ref, tan, vertical);
    QCOMPARE(xtext(YPLXPolygon(p)), result);
}

void tst_GeoStat::mirrorPoint_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<GVPPoint>("result");
    QTest::newRow("vertical line") << GVPPoint(3, 1) << GVPPoint(0, 0) << GVPPoint(0, 10) << GVPPoint(-3, 1);
    QTest::newRow("horizontal line") << GVPPoint(3, 1) << GVPPoint(0, 5) << GVPPoint(10, 5) << GVPPoint(3, 9);
    QTest::newRow("falling diagonal") << GVPPoint(3, 1) << GVPPoint(0, 0) << GVPPoint(10, 10) << GVPPoint(1, 3);
    QTest::newRow("rising diagonal") << GVPPoint(3, 1) << GVPPoint(0, 0) << GVPPoint(10, -10) << GVPPoint(-1, -3);
    // Two equal points give no direction; the line is then taken as vertical through x = 1, so 3
    // goes to 1 - 2 = -1.
    QTest::newRow("a equals b counts as vertical") << GVPPoint(3, 1) << GVPPoint(1, 1) << GVPPoint(1, 1) << GVPPoint(-1, 1);
    // The foot of the perpendicular from (0, 10) on the line is (4, 2), so the image is (8 - 0, 4
    // - 10) = (8, -6).
    QTest::newRow("slope one half") << GVPPoint(0, 10) << GVPPoint(0, 0) << GVPPoint(10, 5) << GVPPoint(8, -6);
    QTest::newRow("slope one half, shifted") << GVPPoint(100, 110) << GVPPoint(100, 100) << GVPPoint(110, 105) << GVPPoint(108, 94);
}

void tst_GeoStat::mirrorPoint()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(GVPPoint, result);
    MirrorPoint(p, a, b);
    QCOMPARE(p, result);
}

// The seed is fixed, so a failure comes back with the same points on the next run.
void tst_GeoStat::mirrorMatchesReflection()
{
    // The angle-based general case stays within a unit of the exact
    // reflection for outlines of moderate size.
    QRandomGenerator rng(42);
    for (int i = 0; i < 2000; ++i)
    {
        const GVPPoint a(rng.bounded(-500, 500), rng.bounded(-500, 500));
        const GVPPoint b(rng.bounded(-500, 500), rng.bounded(-500, 500));
        const GVPPoint p0(rng.bounded(-500, 500), rng.bounded(-500, 500));
        GVPPoint p = p0;
        MirrorPoint(p, a, b);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // With a equal to b there is no direction to project on and t would be a division by zero.
        // MirrorPoint has still been called for the pair.
        if (len2 == 0)
            continue;
        // t is the place of the perpendicular's foot along the line, 0 at a and 1 at b; the image
        // lies as far beyond the foot as p0 lies before it. For (0, 10) and the line (0, 0)-(10,
        // 5), t = 50 / 125 = 0.4, the foot is (4, 2) and the image (8, -6).
        const double t = ((p0.x - a.x) * dx + (p0.y - a.y) * dy) / len2;
        const double rx = 2 * (a.x + t * dx) - p0.x, ry = 2 * (a.y + t * dy) - p0.y;
        QVERIFY2(std::abs(p.x - rx) <= 1.0 && std::abs(p.y - ry) <= 1.0,
                 qPrintable(QStringLiteral("p (%1, %2) at (%3, %4)-(%5, %6) gave (%7, %8), exact (%9, %10)")
                                .arg(p0.x).arg(p0.y).arg(a.x).arg(a.y).arg(b.x).arg(b.y)
                                .arg(p.x).arg(p.y).arg(rx).arg(ry)));
    }
}

void tst_GeoStat::mirrorRectOnlyJustifies()
{
    GVPRect r(20, 30, 10, 5);
    MirrorRect(r, GVPPoint(0, 0), GVPPoint(0, 10), 1);
    QCOMPARE(r, GVPRect(20, 30, 10, 5));
    // r still has its edges in the wrong order from the first call, so this call shows the effect
    // of noJustify 0 alone. A real reflection at x = 0 would have given negative x values.
    MirrorRect(r, GVPPoint(0, 0), GVPPoint(0, 10), 0);
    QCOMPARE(r, GVPRect(10, 5, 20, 30));
    // A polygon of the rectangle's corners is mirrored, the rectangle is not.
    YPLPolygon p = poly("0 0, 10 0, 10 5, 0 5");
    MirrorPoly(p, GVPPoint(0, 0), GVPPoint(0, 10));
    QCOMPARE(ptext(p), QStringLiteral("0 0, -10 0, -10 5, 0 5"));
}

void tst_GeoStat::orthoDistance_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<int>("big");
    QTest::addColumn<GVPPoint>("eight");
    QTest::addColumn<GVPPoint>("four");
    // The column eight holds the nearest horizontal, vertical or diagonal position, the column
    // four only diagonals. On a diagonal, big decides whether both coordinates take the larger or
    // the smaller distance: (10, 7) becomes (10, 10) for 1 and (7, 7) for 0.
    QTest::newRow("flat: to horizontal") << GVPPoint(10, 3) << 0 << GVPPoint(10, 0) << GVPPoint(3, 3);
    QTest::newRow("steep: to vertical") << GVPPoint(3, 10) << 0 << GVPPoint(0, 10) << GVPPoint(3, 3);
    QTest::newRow("diagonal, smaller wins") << GVPPoint(10, 7) << 0 << GVPPoint(7, 7) << GVPPoint(7, 7);
    QTest::newRow("diagonal, larger wins") << GVPPoint(10, 7) << 1 << GVPPoint(10, 10) << GVPPoint(10, 10);
    QTest::newRow("on the diagonal stays") << GVPPoint(10, 10) << 1 << GVPPoint(10, 10) << GVPPoint(10, 10);
    // (0, 5) already lies on an axis, so the eight-way version leaves it alone. The four-way
    // version has no axes to offer and gives (5, 5), treating the zero x as positive.
    QTest::newRow("on an axis stays for eight") << GVPPoint(0, 5) << 1 << GVPPoint(0, 5) << GVPPoint(5, 5);
    QTest::newRow("square, big") << GVPPoint(10, 4) << 1 << GVPPoint(10, 0) << GVPPoint(10, 10);
    QTest::newRow("square, small") << GVPPoint(10, 4) << 0 << GVPPoint(10, 0) << GVPPoint(4, 4);
    QTest::newRow("negative quadrant") << GVPPoint(-10, -7) << 1 << GVPPoint(-10, -10) << GVPPoint(-10, -10);
    // big is not a plain yes or no here: the value 2 yields the smaller distance 7, where the rows
    // with 1 yield the larger one. Callers should pass 0 or 1.
    QTest::newRow("big 2 takes the second branch") << GVPPoint(7, 10) << 2 << GVPPoint(7, 7) << GVPPoint(7, 7);
}

void tst_GeoStat::orthoDistance()
{
    QFETCH(GVPPoint, p);
    QFETCH(int, big);
    QFETCH(GVPPoint, eight);
    QFETCH(GVPPoint, four);
    GVPPoint p8 = p, p4 = p;
    OrthoDistance8(GVPPoint(0, 0), p8, big);
    OrthoDistance4(GVPPoint(0, 0), p4, big);
    QCOMPARE(p8, eight);
    QCOMPARE(p4, four);
    // The same about another reference.
    GVPPoint q = GVPPoint(p.x + 100, p.y - 50);
    OrthoDistance8(GVPPoint(100, -50), q, big);
    // For (10, 3) the moved point is (110, -47) and must end at (110, -50), which is (10, 0) moved
    // by the same (100, -50).
    QCOMPARE(q, GVPPoint(eight.x + 100, eight.y - 50));
}

void tst_GeoStat::rect2Poly_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<qint64>("rotation");
    QTest::addColumn<qint64>("shear");
    QTest::addColumn<QString>("points");
    // The outline runs clockwise on screen from the top-left corner and repeats the first point at
    // the end, so four corners make five points.
    QTest::newRow("plain") << GVPRect(0, 0, 100, 50) << qint64(0) << qint64(0) << "0 0, 100 0, 100 50, 0 50, 0 0";
    // Right and bottom of -32767 count as no width and no height, so all five points fall on the
    // top-left corner.
    QTest::newRow("empty edges") << GVPRect(5, 6, -32767, -32767) << qint64(0) << qint64(0) << "5 6, 5 6, 5 6, 5 6, 5 6";
    // The top-left corner stays fixed. The corner (110, 60) is (100, 50) from it, turns to (50,
    // -100) and lands on (60, -90).
    QTest::newRow("quarter turn about the top-left")
        << GVPRect(10, 10, 110, 60) << qint64(9000) << qint64(0) << "10 10, 10 -90, 60 -90, 60 10, 10 10";
    // Positive shear pushes the lower edge left by height times tangent, here 50 * 1, while the
    // upper edge stays.
    QTest::newRow("45 degree shear") << GVPRect(0, 0, 100, 50) << qint64(0) << qint64(4500)
                                     << "0 0, 100 0, 50 50, -50 50, 0 0";
    // The sheared corners (100, 0), (50, 50) and (-50, 50) change both signs in the half turn.
    QTest::newRow("shear then rotation")
        << GVPRect(0, 0, 100, 50) << qint64(18000) << qint64(4500) << "0 0, -100 0, -50 -50, 50 -50, 0 0";
}

void tst_GeoStat::rect2Poly()
{
    QFETCH(GVPRect, rect);
    QFETCH(qint64, rotation);
    QFETCH(qint64, shear);
    QFETCH(QString, points);
    QCOMPARE(ptext(Rect2Poly(rect, geo(rotation, shear))), points);
}

void tst_GeoStat::poly2Rect_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<qint64>("rotation");
    QTest::addColumn<qint64>("shear");
    QTest::newRow("plain") << "0 0, 100 0, 100 50, 0 50, 0 0" << GVPRect(0, 0, 100, 50) << qint64(0) << qint64(0);
    // The fourth point lies above the first, so the outline is flipped. The rectangle starts at
    // that fourth point, (0, -50), and the height stays a positive 50.
    QTest::newRow("mirrored: corner from the fourth point")
        << "0 0, 100 0, 100 -50, 0 -50, 0 0" << GVPRect(0, -50, 100, 0) << qint64(0) << qint64(0);
    // The left edge leans 200 units over a height of 1, about 89.7 degrees. The limit of 8900
    // keeps the shear away from 90 degrees, where the tangent has no finite value.
    QTest::newRow("steep shear clamped to 89 degrees")
        << "0 0, 100 0, 100 1, -200 1, 0 0" << GVPRect(0, 0, 100, 1) << qint64(0) << qint64(8900);
    QTest::newRow("negative shear") << "0 0, 100 0, 150 50, 50 50, 0 0" << GVPRect(0, 0, 100, 50) << qint64(0) << qint64(-4500);
    QTest::newRow("four points are enough") << "0 0, 10 0, 10 10, 0 10" << GVPRect(0, 0, 10, 10) << qint64(0) << qint64(0);
    QTest::newRow("three points leave the rectangle") << "0 0, 10 0, 10 10" << GVPRect(1, 2, 3, 4) << qint64(0) << qint64(0);
}

void tst_GeoStat::poly2Rect()
{
    QFETCH(QString, points);
    QFETCH(GVPRect, rect);
    QFETCH(qint64, rotation);
    QFETCH(qint64, shear);
    // These odd values let the three-point row show that Poly2Rect returned without touching the
    // rectangle.
    GVPRect r(1, 2, 3, 4);
    GeoStat g;
    Poly2Rect(poly(points), r, g);
    QCOMPARE(r, rect);
    QCOMPARE(g.rotation, rotation);
    QCOMPARE(g.shear, shear);
    // Poly2Rect must also bring the stored tangent up to date. QCOMPARE allows doubles a relative
    // tolerance only, so for shear 0 the tangent has to be exactly 0.0.
    QCOMPARE(g.tanShear, shear ? std::tan(shear * M_PI / 18000) : 0.0);
}

void tst_GeoStat::rectPolyRoundTrip_data()
{
    QTest::addColumn<qint64>("rotation");
    QTest::addColumn<qint64>("shear");
    QTest::addColumn<bool>("exact");
    QTest::newRow("upright") << qint64(0) << qint64(0) << true;
    QTest::newRow("quarter turn") << qint64(9000) << qint64(0) << true;
    QTest::newRow("half turn") << qint64(18000) << qint64(0) << true;
    QTest::newRow("three quarters") << qint64(27000) << qint64(0) << true;
    // In this table -1 means that a random angle is drawn for each round, not an angle of -1.
    QTest::newRow("any rotation") << qint64(-1) << qint64(0) << false;
    QTest::newRow("any rotation and shear") << qint64(-1) << qint64(-1) << false;
}

void tst_GeoStat::rectPolyRoundTrip()
{
    QFETCH(qint64, rotation);
    QFETCH(qint64, shear);
    QFETCH(bool, exact);
    QRandomGenerator rng(7);
    for (int i = 0; i < 1000; ++i)
    {
        const int l = rng.bounded(-10000, 10000), t = rng.bounded(-10000, 10000);
        const GVPRect rect(l, t, l + rng.bounded(1000, 5000), t + rng.bounded(1000, 5000));
        const qint64 rot = rotation >= 0 ? rotation : rng.bounded(0, 36000);
        const qint64 sh = shear >= 0 ? shear : rng.bounded(-6000, 6000);
        GVPRect back;
        GeoStat g;
        // Builds the outline from the rectangle and angles and reads both back from the corners
        // alone; back and g start out fresh, so nothing of the input can leak into the result.
        Poly2Rect(Rect2Poly(rect, geo(rot, sh)), back, g);
        const QString what = QStringLiteral("%1 rotation %2 shear %3 gave %4 rotation %5 shear %6")
                                 .arg(rtext(rect)).arg(rot).arg(sh).arg(rtext(back)).arg(g.rotation).arg(g.shear);
        if (exact)
        {
            QVERIFY2(back == rect && g.rotation == rot && g.shear == sh, qPrintable(what));
            continue;
        }
        // Corners are whole units: the angles come back within the
        // resolution of a 1000-unit edge, the size within a few units.
        QVERIFY2(back.left == rect.left && back.top == rect.top, qPrintable(what));
        QVERIFY2(std::abs(back.right - rect.right) <= 2 && std::abs(back.bottom - rect.bottom) <= 2, qPrintable(what));
        // The difference is normalised because angles wrap: 35998 read back as 1 differs by
        // -35997, which becomes 3. Half a unit of rounding on a 1000-unit edge alone turns it by
        // nearly 3 hundredths of a degree.
        QVERIFY2(std::abs(NormAngle180(g.rotation - rot)) <= 6, qPrintable(what));
        QVERIFY2(std::abs(g.shear - sh) <= 12, qPrintable(what));
    }
}

void tst_GeoStat::recalc()
{
    GeoStat g;
    g.rotation = 0;
    // Sine and cosine start with wrong values so that the test shows rotation 0 also overwrites
    // them, with exactly 0 and 1. The tangent is treated the same way below.
    g.sinRotation = 0.5;
    g.cosRotation = 0.5;
    g.RecalcSinCos();
    QCOMPARE(g.sinRotation, 0.0);
    QCOMPARE(g.cosRotation, 1.0);
    g.rotation = 3000;
    g.RecalcSinCos();
    QCOMPARE(g.sinRotation, std::sin(3000 * 0.00017453292519943296));
    QCOMPARE(g.cosRotation, std::cos(3000 * 0.00017453292519943296));
    g.shear = 0;
    g.tanShear = 3;
    g.RecalcTan();
    QCOMPARE(g.tanShear, 0.0);
    g.shear = -4500;
    g.RecalcTan();
    QVERIFY(std::abs(g.tanShear + 1.0) < 1e-12);
}

void tst_GeoStat::crookPoint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("in");   // c1, p, c2 ("-" for no control point)
    QTest::addColumn<QString>("out");
    QTest::addColumn<double>("angle");
    // Centre (0, 0), radii (100, 100), reference rectangle (-200, -100, 200, 0).
    QTest::newRow("rotate: on the centre line") << "rotate" << 0 << "- | 0 -50 | -" << "- | 0 -50 | -" << 0.0;
    // The angle is the distance from the centre line over the radius: 157 / 100 = 1.57 radians,
    // just under a quarter turn. The point is moved to (0, -100) and turned by that, which ends at
    // (-100, 0) after rounding.
    QTest::newRow("rotate: a quarter round") << "rotate" << 0 << "- | -157 -100 | -" << "- | -100 0 | -" << 1.57;
    QTest::newRow("rotate: vertical") << "rotate" << 1 << "- | 100 157 | -" << "- | 0 -100 | -" << 1.57;
    // The angle is 0, so only the arm changes. It is 50 long and the control point is 50 from the
    // centre, half the radius, so the arm becomes 25.
    QTest::newRow("rotate: control arm scaled by the radius")
        << "rotate" << 0 << "- | 0 -50 | 50 -50" << "- | 0 -50 | 25 -50" << 0.0;
    // The factor comes from the control point's own distance, not from its end point's: 60 / 100 *
    // 50 = 30.
    QTest::newRow("rotate: vertical control arm")
        << "rotate" << 1 << "-60 50 | -50 0 | -" << "-60 30 | -50 0 | -" << 0.0;
    // The start line is y = -100 and the point lies 50 below it. (0, -100) turns to (-100, 0), and
    // the 50 is added unturned, giving (-100, 50). The control point's 3 units to the left turn
    // into 3 units downwards, hence 53.
    QTest::newRow("slant: distance from the start line kept")
        << "slant" << 0 << "-160 -50 | -157 -50 | -" << "-100 53 | -100 50 | -" << 1.57;
    // Slanting alone would move y from -50 to 50, as in the row above. The point is halfway down
    // the reference rectangle, so half of that shift applies: -50 + 0.5 * 100 = 0.
    QTest::newRow("stretch: scaled by the place in the reference")
        << "stretch" << 0 << "- | -157 -50 | -" << "- | -100 0 | -" << 0.0;
    // The point is 50 right of the start line x = -100. (-100, 0) turns to (0, 100), and adding
    // the 50 gives (50, 100); the reference rectangle has no influence.
    QTest::newRow("stretch: vertical is a slant")
        << "stretch" << 1 << "- | -50 157 | -" << "- | 50 100 | -" << 0.0;
}

void tst_GeoStat::crookPoint()
{
    QFETCH(QString, kind);
    QFETCH(int, vertical);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(double, angle);
    const auto parse = [](const QString& s, GVPPoint* pts, bool* has) {
        const QStringList parts = s.split('|');
        for (int k = 0; k < 3; ++k)
        {
            const QStringList v = parts[k].simplified().split(' ');
            // The whole word is compared, so a negative coordinate such as -157 is not taken for a
            // missing point.
            has[k] = v[0] != "-";
            if (has[k])
                pts[k] = GVPPoint(v[0].toInt(), v[1].toInt());
        }
    };
    GVPPoint pts[3], want[3];
    bool has[3], wantHas[3];
    parse(in, pts, has);
    parse(out, want, wantHas);
    // 9 can be neither a sine nor a cosine, so the checks at the end fail unless the call really
    // wrote both.
    double s = 9, c = 9, a = 0;
    const GVPPoint z(0, 0), rad(100, 100);
    GVPPoint* c1 = has[0] ? &pts[0] : nullptr;
    GVPPoint* c2 = has[2] ? &pts[2] : nullptr;
    if (kind == "rotate")
        a = CrookRotateXPoint(pts[1], c1, c2, z, rad, s, c, vertical);
    else if (kind == "slant")
        a = CrookSlantXPoint(pts[1], c1, c2, z, rad, s, c, vertical);
    else
        a = CrookStretchXPoint(pts[1], c1, c2, z, rad, s, c, vertical, GVPRect(-200, -100, 200, 0));
    for (int k = 0; k < 3; ++k)
    {
        if (has[k])
            QCOMPARE(pts[k], want[k]);
    }
    QCOMPARE(a, angle);
    if (kind != "stretch")
    {
        QCOMPARE(s, std::sin(angle));
        QCOMPARE(c, std::cos(angle));
    }
}

void tst_GeoStat::crookRotateKeepsRadius()
{
    // Bending a horizontal line about a centre above it lays every point on
    // the circle of the line's distance, the angle along the arc.
    YPLXPolygon x(16, 16);
    // The 21 points are appended in order, which the loop below relies on when it works out the
    // offset from the index.
    for (int i = -300; i <= 300; i += 30)
        x.Insert(0xFFFF, GVPPoint(500 + i, 100), XPOLY_NORMAL);
    const GVPPoint z(500, 400), rad(300, 300);
    CrookRotatePoly(x, z, rad, 0);
    for (quint16 i = 0; i < x.GetPointCount(); ++i)
    {
        const double dx = x[i].x - z.x, dy = x[i].y - z.y;
        QVERIFY(std::abs(std::hypot(dx, dy) - 300) <= 1.0);
        // dy is negated because y grows downwards, and the quarter turn is taken off so that the
        // spot straight above the centre counts as 0.
        const double a = std::atan2(-dy, dx) - M_PI / 2;
        // Arc length over radius gives the angle: the first point, 300 to the left, must be at 1
        // radian, point 10 at 0 and the last at -1.
        QVERIFY(std::abs(a - (-300 + 30 * i) / -300.0) < 0.01);
    }
}

void tst_GeoStat::crookWalkFindsControls()
{
    // A cubic segment: both control points follow their end points. With
    // the bend angle 0 everywhere (points on the centre's x for vertical),
    // only the control arms change: scaled by their distance over rad.x.
    YPLXPolygon x = xpoly("0 0 1, 0 20 2, 0 40 2, 0 60 0");
    // The copy is made before the bending and must still print the old points afterwards.
    const YPLXPolygon shared(x);
    CrookRotatePoly(x, GVPPoint(0, 0), GVPPoint(100, 100), 1);
    // Vertical: the angle is p.y / rad.y, the arms are bent around.
    QCOMPARE(x.GetPointCount(), quint16(4));
    QCOMPARE(xtext(shared), QStringLiteral("0 0 1, 0 20 2, 0 40 2, 0 60 0"));
    double s, c;
    GVPPoint p0(0, 0), c1(0, 20), c2(0, 40), p1(0, 60);
    // The expected text comes from calling the single-point function by hand, so this test checks
    // only the pairing: c1 goes with p0 as the control point after it, c2 with p1 as the one
    // before it. The values themselves are covered by the crookPoint rows.
    CrookRotateXPoint(p0, nullptr, &c1, GVPPoint(0, 0), GVPPoint(100, 100), s, c, 1);
    CrookRotateXPoint(p1, &c2, nullptr, GVPPoint(0, 0), GVPPoint(100, 100), s, c, 1);
    QCOMPARE(xtext(x), QStringLiteral("%1 %2 1, %3 %4 2, %5 %6 2, %7 %8 0")
                           .arg(p0.x).arg(p0.y).arg(c1.x).arg(c1.y).arg(c2.x).arg(c2.y).arg(p1.x).arg(p1.y));
}

void tst_GeoStat::bigMulDiv_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("c");
    QTest::addColumn<qint64>("result");
    QTest::newRow("10.5 rounds up") << qint64(7) << qint64(3) << qint64(2) << qint64(11);
    QTest::newRow("-10.5 rounds down") << qint64(-7) << qint64(3) << qint64(2) << qint64(-11);
    QTest::newRow("negative divisor") << qint64(7) << qint64(3) << qint64(-2) << qint64(-11);
    QTest::newRow("both negative") << qint64(-7) << qint64(3) << qint64(-2) << qint64(11);
    QTest::newRow("zero product") << qint64(0) << qint64(3) << qint64(-2) << qint64(0);
    // A zero divisor is answered with the largest 32-bit value rather than a division.
    QTest::newRow("divide by zero") << qint64(7) << qint64(3) << qint64(0) << qint64(2147483647);
    // The product 4e18 needs 64 bits, yet the quotient 1999999999 fits into 32, so the row fails
    // if the product is cut short.
    QTest::newRow("large product, small quotient")
        << qint64(2000000000) << qint64(2000000000) << qint64(2000000001) << qint64(1999999999);
    // The quotient would be 4000000000, and the expected answer for one that does not fit is 0,
    // not a capped value. The last row holds the largest quotient that still fits.
    QTest::newRow("quotient beyond 32 bits") << qint64(2000000000) << qint64(4) << qint64(2) << qint64(0);
    QTest::newRow("2^31 - 1 fits") << qint64(2147483647) << qint64(3) << qint64(3) << qint64(2147483647);
}

void tst_GeoStat::bigMulDiv()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, c);
    QFETCH(qint64, result);
    // The table values all fit into 32 bits, so the casts lose nothing even where long is that
    // narrow.
    QCOMPARE(BigMulDiv(long(a), long(b), long(c)), result);
}

void tst_GeoStat::kuerzen_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("rnum");
    QTest::addColumn<int>("rden");
    // The numerator has 20 bits and the denominator 22; dropping 12 leaves the shorter one with 8.
    // That gives 244 / 732, which reduces to 1 / 3.
    QTest::newRow("shifted by 12 bits, then reduced") << 1000001 << 3000000 << 8 << 1 << 3;
    // The shift has to work on the absolute value: shifting -1000001 directly would round down to
    // -245, and 245 / 732 does not reduce to 1 / 3.
    QTest::newRow("negative keeps its sign") << -1000001 << 3000000 << 8 << -1 << 3;
    QTest::newRow("small: unchanged") << 3 << 7 << 8 << 3 << 7;
    QTest::newRow("zero denominator: unchanged") << -5 << 0 << 8 << -5 << 0;
    QTest::newRow("numerator would vanish: unchanged") << 1 << 3000000 << 8 << 1 << 3000000;
    // 3 is already shorter than 8 bits, so nothing may be dropped; the 12 bits the numerator could
    // spare would turn the denominator into 0.
    QTest::newRow("denominator shorter than the digits") << 1000000 << 3 << 8 << 1000000 << 3;
}

void tst_GeoStat::kuerzen()
{
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, digits);
    QFETCH(int, rnum);
    QFETCH(int, rden);
    YPLFraction f(num, den);
    Kuerzen(f, unsigned(digits));
    QCOMPARE(f.GetNumerator(), long(rnum));
    QCOMPARE(f.GetDenominator(), long(rden));
}

void tst_GeoStat::polyPolygonsAndSharing()
{
    // Every member gets the single-polygon operation; shared copies stay.
    YPLPolyPolygon pp;
    pp.Insert(poly("10 10, 20 0"));
    pp.Insert(poly("-4 6"));
    const YPLPolyPolygon ppShared(pp);
    ResizePoly(pp, GVPPoint(0, 0), YPLFraction(1, 2), YPLFraction(3, 1));
    QCOMPARE(ptext(pp.GetObject(0)), QStringLiteral("5 30, 10 0"));
    QCOMPARE(ptext(pp.GetObject(1)), QStringLiteral("-2 18"));
    QCOMPARE(ptext(ppShared.GetObject(0)), QStringLiteral("10 10, 20 0"));
    ShearPoly(pp, GVPPoint(0, 0), 1.0, 0);
    RotatePoly(pp, GVPPoint(0, 0), 1.0, 0.0);
    MirrorPoly(pp, GVPPoint(0, 0), GVPPoint(0, 1));
    // The second member goes from (-2, 18) by shear to (-20, 18), by the quarter turn to (18, 20)
    // and by the mirror at x = 0 to (-18, 20). The steps do not commute, so their order matters.
    QCOMPARE(ptext(pp.GetObject(1)), QStringLiteral("-18 20"));

    YPLXPolyPolygon xpp;
    xpp.Insert(xpoly("0 0, 5 5 2, 10 5 2, 10 0 1"));
    xpp.Insert(xpoly("1 1"));
    const YPLXPolyPolygon xppShared(xpp);
    MoveXPoly(xpp, GVPSize(3, -2));
    ResizeXPoly(xpp, GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(2, 1));
    QCOMPARE(xtext(xpp[0]), QStringLiteral("6 -4 0, 16 6 2, 26 6 2, 26 -4 1"));
    QCOMPARE(xtext(xpp[1]), QStringLiteral("8 -2 0"));
    RotateXPoly(xpp, GVPPoint(0, 0), 0.0, -1.0);
    ShearXPoly(xpp, GVPPoint(0, 0), 1.0, 1);
    MirrorXPoly(xpp, GVPPoint(0, 0), GVPPoint(1, 0));
    // After move and doubling the point is (8, -2). The half turn gives (-8, 2), the vertical
    // shear 2 + 8 = 10 and the mirror at the x axis (-8, -10).
    QCOMPARE(xtext(xpp[1]), QStringLiteral("-8 -10 0"));
    QCOMPARE(xtext(*xppShared.GetObject(0)), QStringLiteral("0 0 0, 5 5 2, 10 5 2, 10 0 1"));

    YPLXPolygon x = xpoly("-157 -100, 0 -100");
    YPLXPolyPolygon bent(x);
    CrookRotatePoly(bent, GVPPoint(0, 0), GVPPoint(100, 100), 0);
    QCOMPARE(xtext(bent[0]), QStringLiteral("-100 0 0, 0 -100 0"));
    CrookSlantPoly(bent, GVPPoint(0, 0), GVPPoint(100, 100), 0);
    CrookStretchPoly(bent, GVPPoint(0, 0), GVPPoint(100, 100), 0, GVPRect(0, -100, 10, 0));
    // bent was built from x, so x must still have its first points after all three bends.
    QCOMPARE(xtext(x), QStringLiteral("-157 -100 0, 0 -100 0"));
}

// Supplies main() and runs the class. As the class is declared in a source file, its moc output
// has to be included after it, or the Q_OBJECT parts are undefined when linking.
QTEST_MAIN(tst_GeoStat)
#include "tst_geostat.moc"
