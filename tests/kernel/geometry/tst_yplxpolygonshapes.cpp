/*
 * Checks the points, flags and bounds YPLXPolygon produces for ellipses, arcs, rounded rectangles,
 * fitted outlines and spline samples, and how it splits a Bezier. Outlines travel as text: xpoly
 * builds a polygon from a string and xtext writes one back as "x y flag" triples, so a changed
 * flag fails a comparison just as a changed coordinate does. Flag 2 marks a control point, 1 a
 * smooth join and 0 a plain point. Angles are tenths of a degree and y grows downwards, which puts
 * angle 900 at negative y.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "xpolytestutil.h"

#include <QtTest/QtTest>

#include <cmath>
#include <vector>

// Lets a GVPRect be stored in a QVariant, which the data columns and QFETCH depend on.
Q_DECLARE_METATYPE(GVPRect)

class tst_YPLXPolygonShapes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a private slot once per row of the slot with the same name plus _data, so a
    // test and its table must be renamed together.
    void ellipsePoints_data();
    void ellipsePoints();
    void arcCounts_data();
    void arcCounts();
    void arcPointsLieOnTheEllipse();
    void roundedRect_data();
    void roundedRect();
    void roundedRectClampsRadii();
    void fitted_data();
    void fitted();
    void fittedCurveFillsByItsBounds();
    void cubicSpline_data();
    void cubicSpline();
    void cubicSplineRefusesBadInput();
    void subdivide();
    void checkAngles_data();
    void checkAngles();
};

// A quarter circle of radius 100 has its controls 55 units along the tangents (0.5523 * 100,
// fraction dropped). The arc from 450 to 1350 cuts two such quarters at t = 0.5: the kept half of
// the first has controls 52.5 -88.75 and 27.5 -100, expected as 52 -88 and 27 -100.
void tst_YPLXPolygonShapes::ellipsePoints_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("close");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full circle runs counter-clockwise from angle 0")
        << 0 << 3600 << 0
        << "100 0 1, 100 -55 2, 55 -100 2, 0 -100 1, -55 -100 2, -100 -55 2, -100 0 1, "
           "-100 55 2, -55 100 2, 0 100 1, 55 100 2, 100 55 2, 100 0 1";
    QTest::newRow("quarter arc closed through the centre")
        << 0 << 900 << 1 << "100 0 0, 100 -55 2, 55 -100 2, 0 -100 0, 0 0 0";
    QTest::newRow("arc 450 to 1350 trimmed at the curve's middle")
        << 450 << 1350 << 0
        << "70 -70 0, 52 -88 2, 27 -100 2, 0 -100 1, -27 -100 2, -52 -88 2, -70 -70 0";
}

void tst_YPLXPolygonShapes::ellipsePoints()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, close);
    QFETCH(QString, expected);

    const YPLXPolygon aArc(GVPPoint(0, 0), 100, 100, quint16(start), quint16(end), close);
    QCOMPARE(xtext(aArc), expected);
}

// The rows probe where quadrant counting changes. From 50 to 40 the arc covers the rest of the
// first quadrant, three whole ones and the start of the first again: 5 * 3 + 1 = 16 points, and
// the centre makes 17.
void tst_YPLXPolygonShapes::arcCounts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("full");

    // Three points per quadrant touched plus one; a pie adds the centre.
    QTest::newRow("full ellipse") << 0 << 3600 << 0 << 13 << true;
    QTest::newRow("full ellipse ignores close") << 0 << 3600 << 1 << 13 << true;
    QTest::newRow("one quadrant") << 0 << 900 << 0 << 4 << false;
    QTest::newRow("one quadrant pie") << 0 << 900 << 1 << 5 << false;
    QTest::newRow("inside one quadrant") << 100 << 200 << 0 << 4 << false;
    QTest::newRow("second quadrant exactly") << 900 << 1800 << 0 << 4 << false;
    QTest::newRow("last quadrant up to 3600") << 3000 << 3600 << 0 << 4 << false;
    QTest::newRow("two quadrants") << 450 << 1350 << 0 << 7 << false;
    QTest::newRow("two quadrants pie") << 450 << 1350 << 1 << 8 << false;
    QTest::newRow("across angle 0") << 2700 << 900 << 0 << 7 << false;
    // Same 13 points as the full ellipse, but start 0 with end 0 is still an arc: its ends stay
    // plain and a pie gets its centre.
    QTest::newRow("0 to 0 is four open quadrants") << 0 << 0 << 0 << 13 << false;
    QTest::newRow("0 to 0 pie") << 0 << 0 << 1 << 14 << false;
    QTest::newRow("end 7200 wraps to 0") << 0 << 7200 << 0 << 13 << false;
    // Whole turns are taken off first: 4500 - 3600 = 900, which leaves the single quadrant from
    // 900 to 1800.
    QTest::newRow("start 4500 wraps to 900") << 4500 << 1800 << 0 << 4 << false;
    QTest::newRow("five quadrants pie fills the record") << 50 << 40 << 1 << 17 << false;
    QTest::newRow("start equals end goes once round") << 900 << 900 << 0 << 13 << false;
}

void tst_YPLXPolygonShapes::arcCounts()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, close);
    QFETCH(int, count);
    QFETCH(bool, full);

    const YPLXPolygon aArc(GVPPoint(10, 20), 300, 200, quint16(start), quint16(end), close);
    QCOMPARE(int(aArc.GetPointCount()), count);
    // A pie stores its centre last, so the arc ends one index earlier: with 8 points the arc's end
    // is 6 and the centre 7. A full ellipse has no centre even when close is set.
    const int nLastArc = close && !full ? count - 2 : count - 1;
    const int nEndFlag = full ? 1 : 0;
    QCOMPARE(int(aArc.GetFlags(0)), nEndFlag);
    QCOMPARE(int(aArc.GetFlags(quint16(nLastArc))), nEndFlag);
    // Points repeat as join, control, control, so an inner index divisible by 3 is a smooth join
    // and the others are controls.
    for (int i = 1; i < nLastArc; ++i)
        QCOMPARE(int(aArc.GetFlags(quint16(i))), i % 3 ? 2 : 1);
    if (close && !full)
    {
        QCOMPARE(aArc[quint16(count - 1)].x, 10);
        QCOMPARE(aArc[quint16(count - 1)].y, 20);
        QCOMPARE(int(aArc.GetFlags(quint16(count - 1))), 0);
    }
    if (full)
        QVERIFY(aArc.IsClosed());
}

// Sweeps 24 start angles against 17 end angles, including ends below the start, which run through
// angle 0. Dividing by the radii maps the ellipse to the unit circle, where a point's distance
// from the origin must be 1.
void tst_YPLXPolygonShapes::arcPointsLieOnTheEllipse()
{
    const double rx = 3000, ry = 2000;
    for (int nStart = 0; nStart < 3600; nStart += 150)
    {
        for (int nEnd = 0; nEnd <= 3600; nEnd += 225)
        {
            const YPLXPolygon aArc(GVPPoint(0, 0), long(rx), long(ry), quint16(nStart),
                                   quint16(nEnd), 0);
            for (quint16 i = 0; i < aArc.GetPointCount(); ++i)
            {
                // Control points lie off the curve, so they would fail the radius check.
                if (aArc.IsControl(i))
                    continue;
                const double x = aArc[i].x / rx, y = aArc[i].y / ry;
                const double fRadius = std::sqrt(x * x + y * y);
                // The slack covers whole-unit coordinates: one unit on the shorter radius of 2000
                // is already 0.0005.
                QVERIFY2(std::fabs(fRadius - 1.0) < 0.001,
                         qPrintable(QStringLiteral("%1-%2 point %3").arg(nStart).arg(nEnd).arg(i)));
            }
        }
    }
}

// Four corners of four points each, plus the first point repeated, make 17. A corner starts on one
// side and ends on the next; with radius 10 its controls move 5 units (5.5, fraction dropped) from
// the arc's ends. The closing point carries flag 0 although the first carries 1.
void tst_YPLXPolygonShapes::roundedRect_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("ry");
    QTest::addColumn<QString>("expected");

    QTest::newRow("radii 10 run clockwise on the page")
        << GVPRect(0, 0, 100, 50) << 10 << 10
        << "0 10 1, 0 5 2, 5 0 2, 10 0 1, 90 0 1, 95 0 2, 100 5 2, 100 10 1, 100 40 1, "
           "100 45 2, 95 50 2, 90 50 1, 10 50 1, 5 50 2, 0 45 2, 0 40 1, 0 10 0";
    QTest::newRow("zero radius gives the corners") << GVPRect(0, 0, 100, 50) << 0 << 10
                                                   << "0 0 0, 100 0 0, 100 50 0, 0 50 0, 0 0 0";
    QTest::newRow("one zero radius gives the corners") << GVPRect(0, 0, 100, 50) << 10 << 0
                                                       << "0 0 0, 100 0 0, 100 50 0, 0 50 0, 0 0 0";
    // The right edge is replaced by left = 0, so the width is zero and the corners collapse in
    // pairs; the outline still has its five points.
    QTest::newRow("empty right edge counts as the left")
        << GVPRect(0, 0, GVP_RECT_EMPTY, 50) << 10 << 10 << "0 0 0, 0 0 0, 0 50 0, 0 50 0, 0 0 0";
}

void tst_YPLXPolygonShapes::roundedRect()
{
    QFETCH(GVPRect, rect);
    QFETCH(int, rx);
    QFETCH(int, ry);
    QFETCH(QString, expected);

    const YPLXPolygon aPoly(rect, long(rx), long(ry));
    QCOMPARE(xtext(aPoly), expected);
}

// Each radius is limited to half its side: 100 becomes 50 across the width of 100 and 25 down the
// height of 50. Without the limit neighbouring corners would overlap.
void tst_YPLXPolygonShapes::roundedRectClampsRadii()
{
    const YPLXPolygon aBig(GVPRect(0, 0, 100, 50), 100, 100);
    const YPLXPolygon aClamped(GVPRect(0, 0, 100, 50), 50, 25);
    QCOMPARE(xtext(aBig), xtext(aClamped));
    QCOMPARE(int(aBig.GetPointCount()), 17);
    // Clamped radii make the inscribed ellipse: its bounds are the rectangle.
    QCOMPARE(rtext(aBig.GetBoundRect()), QStringLiteral("0 0 100 50"));
}

// Points are moved and scaled from their own bounds to the target rectangle. The triangle's 10 by
// 10 box goes to 20 by 40, so the factors are 2 and 4, and 10 10 lands on 100 + 20, 100 + 40.
// Closing appends the first point.
void tst_YPLXPolygonShapes::fitted_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("close");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<QString>("expected");

    QTest::newRow("triangle scaled and moved, closed")
        << "0 0, 10 0, 10 10" << 1 << GVPRect(100, 100, 120, 140)
        << "100 100 0, 120 100 0, 120 140 0, 100 100 0";
    QTest::newRow("open") << "0 0, 10 0, 10 10" << 0 << GVPRect(100, 100, 120, 140)
                          << "100 100 0, 120 100 0, 120 140 0";
    // A source without width would divide by zero, so x is only moved: 5 goes to the left edge 0
    // while y still scales by 10.
    QTest::newRow("vertical line keeps its width factor 1")
        << "5 0, 5 10" << 0 << GVPRect(0, 0, 100, 100) << "0 0 0, 0 100 0";
    // The factors are 5 / 3 and 3: point 1 1 maps to -8.33 -7 and is stored as -8 -7, point 2 0 to
    // -6.67 -10 and stored as -7 -10.
    QTest::newRow("flags kept, coordinates rounded")
        << "0 0 0, 1 1 2, 2 0 1, 3 3" << 0 << GVPRect(-10, -10, -5, -1)
        << "-10 -10 0, -8 -7 2, -7 -10 1, -5 -1 0";
}

void tst_YPLXPolygonShapes::fitted()
{
    QFETCH(QString, points);
    QFETCH(int, close);
    QFETCH(GVPRect, rect);
    QFETCH(QString, expected);

    const YPLXPolygon aSrc = xpoly(points);
    const int n = aSrc.GetPointCount();
    // The constructor under test takes points and flags as parallel raw arrays of n entries, so
    // both are copied out of the parsed polygon.
    std::vector<GVPPoint> aPts(aSrc.GetConstPointAry(), aSrc.GetConstPointAry() + n);
    std::vector<unsigned char> aFlags(aSrc.DoGetFlagAry(), aSrc.DoGetFlagAry() + n);
    const YPLXPolygon aFit(rect, aPts.data(), aFlags.data(), n, close);
    QCOMPARE(xtext(aFit), expected);
}

// With controls at y = 100 the curve itself peaks at 75, so the height factor is 150 / 75 = 2. The
// controls therefore land at y = 200, below the rectangle, while the curve fills it exactly.
void tst_YPLXPolygonShapes::fittedCurveFillsByItsBounds()
{
    // The curve's bounds, not its control points, are fitted to the rectangle.
    GVPPoint aPts[4] = {GVPPoint(0, 0), GVPPoint(0, 100), GVPPoint(100, 100), GVPPoint(100, 0)};
    unsigned char aFlags[4] = {0, 2, 2, 0};
    const YPLXPolygon aFit(GVPRect(0, 0, 200, 150), aPts, aFlags, 4, 0);
    QCOMPARE(xtext(aFit), QStringLiteral("0 0 0, 0 200 2, 200 200 2, 200 0 0"));
    QCOMPARE(rtext(aFit.GetBoundRect()), QStringLiteral("0 0 200 150"));
}

// Each segment yields the given number of samples, and the last knot is added once at the end: 2
// segments of 2 samples give 5 points. Sampled values lose their fraction, so 6.875 is expected as
// 6.
void tst_YPLXPolygonShapes::cubicSpline_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("expected");

    QTest::newRow("straight line") << "0 0, 10 10" << 5 << "0 0 0, 2 2 0, 4 4 0, 6 6 0, 8 8 0, 10 10 0";
    // Natural spline through a peak: S(5) = 7.5 - 0.3 * 125 / 60 = 6.875.
    QTest::newRow("peak, natural ends") << "0 0, 10 10, 20 0" << 2 << "0 0 0, 5 6 0, 10 10 0, 15 6 0, 20 0 0";
}

void tst_YPLXPolygonShapes::cubicSpline()
{
    QFETCH(QString, points);
    QFETCH(int, samples);
    QFETCH(QString, expected);

    YPLXPolygon aIn = xpoly(points);
    YPLXPolygon aOut(16, 16);
    // The second argument is the index of the last knot, one less than the point count.
    GVPCubicSpline(aIn, aIn.GetPointCount() - 1, samples, aOut);
    QCOMPARE(xtext(aOut), expected);
    QCOMPARE(xtext(aIn), xtext(xpoly(points)));
}

// Equal x values leave a segment of zero length, zero samples give no step, and index 5 lies
// beyond a two-point polygon. Each call must return with the output's old point intact.
void tst_YPLXPolygonShapes::cubicSplineRefusesBadInput()
{
    YPLXPolygon aOut = xpoly("1 1");
    YPLXPolygon aEqualX = xpoly("0 0, 0 10, 10 0");
    GVPCubicSpline(aEqualX, 2, 4, aOut);
    YPLXPolygon aFine = xpoly("0 0, 10 10");
    GVPCubicSpline(aFine, 1, 0, aOut);
    GVPCubicSpline(aFine, 5, 2, aOut);
    QCOMPARE(xtext(aOut), QStringLiteral("1 1 0"));

    // More samples than a polygon holds: the rest is dropped, nothing wraps.
    YPLXPolygon aWide = xpoly("0 0, 1000000 0");
    // The 70000 samples exceed 65535, the largest value a quint16 point count can hold.
    YPLXPolygon aMany(16, 4096);
    GVPCubicSpline(aWide, 1, 70000, aMany);
    QCOMPARE(int(aMany.GetPointCount()), 65535);
}

// Halving at t = 0.5 meets the curve at 50 75. The second argument picks the half that replaces
// the four points: true keeps the one from the old start, false the one up to the old end.
void tst_YPLXPolygonShapes::subdivide()
{
    YPLXPolygon aKeepEnd = xpoly("0 0, 0 100 2, 100 100 2, 100 0");
    aKeepEnd.SubdivideBezier(0, false, 0.5);
    QCOMPARE(xtext(aKeepEnd), QStringLiteral("50 75 0, 75 75 2, 100 50 2, 100 0 0"));

    YPLXPolygon aKeepStart = xpoly("0 0, 0 100 2, 100 100 2, 100 0");
    aKeepStart.SubdivideBezier(0, true, 0.5);
    QCOMPARE(xtext(aKeepStart), QStringLiteral("0 0 0, 0 50 2, 25 75 2, 50 75 0"));

    // A Bezier needs four points from the given position; with three the polygon stays as it was.
    YPLXPolygon aShort = xpoly("0 0, 0 100 2, 100 100 2");
    aShort.SubdivideBezier(0, true, 0.5);
    QCOMPARE(xtext(aShort), QStringLiteral("0 0 0, 0 100 2, 100 100 2"));
}

// One call handles one quadrant: a1 and a2 are the arc's part of it, measured from the quadrant's
// start, next is where the following call begins, and last tells that the end was reached. For 450
// to 1350 the first call gives 450 to 900 and moves on to 900; the next row is the second call, 0
// to 450, and finishes.
void tst_YPLXPolygonShapes::checkAngles_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("a1");
    QTest::addColumn<int>("a2");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("last");

    QTest::newRow("inside one quadrant") << 100 << 200 << 100 << 200 << 900 << true;
    QTest::newRow("to the quadrant's end") << 450 << 1350 << 450 << 900 << 900 << false;
    QTest::newRow("end in the next quadrant") << 900 << 1350 << 0 << 450 << 1800 << true;
    // A start of 3600 is first taken as 0 and an end of 0 as 3600, so a whole turn lies ahead and
    // this quadrant is not the last.
    QTest::newRow("3600 with end 0") << 3600 << 0 << 0 << 900 << 900 << false;
    QTest::newRow("3600 wraps to 0") << 3600 << 400 << 0 << 400 << 900 << true;
    QTest::newRow("end 0 counts as 3600") << 2700 << 0 << 0 << 900 << 3600 << true;
}

void tst_YPLXPolygonShapes::checkAngles()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, a1);
    QFETCH(int, a2);
    QFETCH(int, next);
    QFETCH(bool, last);

    // The start is passed by reference and overwritten with the next quadrant's start, so it needs
    // a variable of its own.
    quint16 s = quint16(start), r1 = 0, r2 = 0;
    QCOMPARE(YPLXPolygon::CheckAngles(s, quint16(end), r1, r2), last);
    QCOMPARE(int(r1), a1);
    QCOMPARE(int(r2), a2);
    QCOMPARE(int(s), next);
}

QTEST_MAIN(tst_YPLXPolygonShapes)
#include "tst_yplxpolygonshapes.moc"
