/*
 * Tests clipping of lines at a rectangle and the sampling of natural, clamped and B-spline curves,
 * partly from tables of expected points and partly against Python. The comparisons share one path:
 * build seeded random input, run the function under test, collect the same input as JSON, send all
 * cases to a single Python process and compare the answers by index with a small tolerance.
 * Polygons are turned into Qt point vectors on the way, since Qt Test can compare and hold those
 * in data tables. The remaining tests pin down edge cases such as single points, step counts below
 * one and curves too long for one polyline.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplline.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "shapes/chart/gvpchartgeometry.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Runs the Python program with the JSON input on stdin and reads its JSON
// answer; Debian's scipy and shapely live under /usr/bin/python3.
QJsonValue oracle(const QString& program, const QJsonValue& input)
{
    // Any failure here ends in a null value, whose toArray() is empty. The callers compare the
    // size of that array with their number of cases, so a missing interpreter or library fails the
    // test instead of passing with nothing compared.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), program });
    if (!py.waitForStarted(10000))
        return QJsonValue();
    // A JSON document needs an object or array at its top, so the input travels under "in" and the
    // answer comes back under "out".
    QJsonObject wrapped{ { "in", input } };
    py.write(QJsonDocument(wrapped).toJson(QJsonDocument::Compact));
    // The programs read stdin with json.load, which waits for the end of the stream. Without
    // closing the channel Python would block until the 60 second wait runs out.
    py.closeWriteChannel();
    if (!py.waitForFinished(60000) || py.exitCode() != 0) {
        qWarning().noquote() << py.readAllStandardError();
        return QJsonValue();
    }
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object().value("out");
}

YPLXPolygon polyOf(const QVector<QPoint>& points)
{
    // Inserting at XPOLY_MAXPOINTS appends, so the points keep the order of the vector. They all
    // get the normal flag; a test that needs a control point sets it afterwards.
    YPLXPolygon p(16, 16);
    for (const QPoint& q : points)
        p.Insert(XPOLY_MAXPOINTS, GVPPoint(q.x(), q.y()), XPOLY_NORMAL);
    return p;
}

QVector<QPoint> pointsOf(const YPLXPolygon& p)
{
    // Only the coordinates are taken over, the point flags are lost. A test that cares about flags
    // has to compare the polygons themselves.
    QVector<QPoint> out;
    for (quint16 i = 0; i < p.GetPointCount(); ++i)
        out << QPoint(p[i].x, p[i].y);
    return out;
}

QList<QVector<QPoint>> piecesOf(const YPLXPolyPolygon& pp)
{
    QList<QVector<QPoint>> out;
    for (quint16 i = 0; i < pp.Count(); ++i)
        out << pointsOf(*pp.GetObject(i));
    return out;
}

} // namespace

// The chart's clipping and splines, judged by tables and against scipy and
// shapely on fixed-seed random data.
class tst_GVPChartGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the
    // one with the same name before it. The column names must match those used in QFETCH and QTEST
    // there.
    void clipSegment_data()
    {
        QTest::addColumn<QPoint>("p0");
        QTest::addColumn<QPoint>("p1");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QPoint>("q0");
        QTest::addColumn<QPoint>("q1");
        // The rectangle is (0, 0)-(100, 50).
        QTest::newRow("inside") << QPoint(10, 10) << QPoint(20, 30) << true << QPoint(10, 10) << QPoint(20, 30);
        QTest::newRow("on the border") << QPoint(0, 50) << QPoint(100, 50) << true << QPoint(0, 50) << QPoint(100, 50);
        QTest::newRow("crossing") << QPoint(-50, 25) << QPoint(150, 25) << true << QPoint(0, 25) << QPoint(100, 25);
        // A rejected segment is expected to come back with both ends as they went in, so the last
        // two columns repeat the first two.
        QTest::newRow("outside") << QPoint(-50, -5) << QPoint(150, -5) << false << QPoint(-50, -5) << QPoint(150, -5);
        QTest::newRow("zero length inside") << QPoint(5, 5) << QPoint(5, 5) << true << QPoint(5, 5) << QPoint(5, 5);
        QTest::newRow("zero length outside") << QPoint(-5, 5) << QPoint(-5, 5) << false << QPoint(-5, 5)
                                             << QPoint(-5, 5);
        // From (50, 25) by (100, 50), the line reaches x = 100 and y = 50 together at t = 0.5, so
        // both borders give the same end point.
        QTest::newRow("diagonal out of a corner") << QPoint(50, 25) << QPoint(150, 75) << true << QPoint(50, 25)
                                                  << QPoint(100, 50);
    }

    void clipSegment()
    {
        QFETCH(QPoint, p0);
        QFETCH(QPoint, p1);
        GVPPoint a(p0.x(), p0.y()), b(p1.x(), p1.y());
        // The clip works in place: a and b are overwritten with the clipped ends, and the return
        // value tells whether anything is left. That is why the ends are checked after the call,
        // for rejected rows as well.
        QTEST(GVPCalculationHelper::clip2d(a, b, GVPRect(0, 0, 100, 50)), "kept");
        QTEST(QPoint(a.x, a.y), "q0");
        QTEST(QPoint(b.x, b.y), "q1");
    }

    void clipRoundsHalfUpTowardZero()
    {
        // Adding 0.5 and then cutting off the fraction differs from ordinary rounding for negative
        // values: -13.5 + 0.5 = -13, and -2.7 + 0.5 = -2.2, which is cut to -2 where the nearest
        // integer would be -3.
        GVPPoint e(-10, 0), f(10, -27);
        QVERIFY(GVPCalculationHelper::clip2d(e, f, GVPRect(-10, -50, 0, 50)));
        // x = 0 at t = 0.5: y = -13.5 gives -13.
        QCOMPARE(f, GVPPoint(0, -13));
        GVPPoint g(0, 0), h(-27, 10);
        QVERIFY(GVPCalculationHelper::clip2d(g, h, GVPRect(-50, 0, 50, 1)));
        // y = 1 at t = 0.1: x = -2.7 gives -2.
        QCOMPARE(h, GVPPoint(-2, 1));

        // The line wrapper follows the same contract: on success the line itself is shortened, on
        // rejection its start stays where it was.
        YPLLine line(GVPPoint(-50, 25), GVPPoint(150, 25));
        QVERIFY(GVPCalculationHelper::ClipLineAtRectangle(line, GVPRect(0, 0, 100, 50)));
        QCOMPARE(line.GetStart(), GVPPoint(0, 25));
        YPLLine away(GVPPoint(-50, -25), GVPPoint(-10, -25));
        QVERIFY(!GVPCalculationHelper::ClipLineAtRectangle(away, GVPRect(0, 0, 100, 50)));
        QCOMPARE(away.GetStart(), GVPPoint(-50, -25));
    }

    void clipPolyline_data()
    {
        QTest::addColumn<QVector<QPoint>>("line");
        QTest::addColumn<QList<QVector<QPoint>>>("pieces");
        QTest::newRow("inside stays whole")
            << QVector<QPoint>{ { 10, 10 }, { 20, 40 }, { 90, 5 } }
            << QList<QVector<QPoint>>{ { { 10, 10 }, { 20, 40 }, { 90, 5 } } };
        // Leaving the rectangle ends a piece and coming back starts a new one. The first segment
        // meets y = 50 at t = 25/55, so x = 10 + 40 * 0.4545 = 28.18, giving 28; the second meets
        // it at t = 30/55, so x = 71.82, giving 72.
        QTest::newRow("out and back in")
            << QVector<QPoint>{ { 10, 25 }, { 50, 80 }, { 90, 25 } }
            << QList<QVector<QPoint>>{ { { 10, 25 }, { 28, 50 } }, { { 72, 50 }, { 90, 25 } } };
        // Both segments shrink to the single point (0, 50). The expected result is one piece
        // holding that point once, not two pieces or a doubled point.
        QTest::newRow("touching the border once")
            << QVector<QPoint>{ { -10, 60 }, { 0, 50 }, { -10, 40 } } << QList<QVector<QPoint>>{ { { 0, 50 } } };
        QTest::newRow("wholly outside") << QVector<QPoint>{ { -10, -10 }, { -20, 80 } } << QList<QVector<QPoint>>{};
        QTest::newRow("one point inside") << QVector<QPoint>{ { 10, 10 } }
                                          << QList<QVector<QPoint>>{ { { 10, 10 } } };
        QTest::newRow("one point outside") << QVector<QPoint>{ { -10, 10 } } << QList<QVector<QPoint>>{};
    }

    void clipPolyline()
    {
        QFETCH(QVector<QPoint>, line);
        YPLXPolyPolygon result;
        // The result starts with a foreign piece that must be gone afterwards, which shows that
        // the function replaces the content of its output and does not append to it.
        result.Insert(polyOf({ { 1, 1 } }));
        GVPCalculationHelper::IntersectPolygonWithRectangle(polyOf(line), GVPRect(0, 0, 100, 50), result);
        QTEST(piecesOf(result), "pieces");

        // The second call reuses the filled result, so it too has to clear it first. The added
        // line lies wholly inside and must follow the pieces of the first, even in the rows where
        // the first yields none.
        YPLXPolyPolygon two;
        two.Insert(polyOf(line));
        two.Insert(polyOf({ { 5, 5 }, { 6, 6 } }));
        GVPCalculationHelper::IntersectPolyPolygonWithRectangle(two, GVPRect(0, 0, 100, 50), result);
        QFETCH(QList<QVector<QPoint>>, pieces);
        const QList<QVector<QPoint>> both = pieces + QList<QVector<QPoint>>{ { { 5, 5 }, { 6, 6 } } };
        QCOMPARE(piecesOf(result), both);
    }

    void insideKeepsControlPoints()
    {
        YPLXPolygon p = polyOf({ { 10, 10 }, { 20, 20 }, { 30, 10 } });
        // A polygon wholly inside must come through unchanged, including the flag of its middle
        // point. The comparison is made on the polygon because piecesOf would drop that flag.
        p.SetFlags(1, XPOLY_CONTROL);
        YPLXPolyPolygon pieces;
        GVPCalculationHelper::IntersectPolygonWithRectangle(p, GVPRect(0, 0, 100, 50), pieces);
        QCOMPARE(pieces.Count(), quint16(1));
        QVERIFY(*pieces.GetObject(0) == p);
    }

    // Random segments against shapely's intersection with the rectangle.
    void clipAgainstShapely()
    {
        QRandomGenerator rng(124);
        // Clipped points of a rectangle in positive space round by at most
        // half a unit (negative ones, +0.5 then toward zero, by up to 1.5).
        const GVPRect rect(10, 20, 170, 140);
        QJsonArray segments;
        QList<std::pair<bool, QVector<QPoint>>> ours;
        for (int i = 0; i < 400; ++i) {
            // The ends range over x from -110 to 189 and y from -90 to 149, which reaches beyond
            // the rectangle on all four sides, so segments can miss it, cross it or lie within it.
            GVPPoint a(int(rng.bounded(300)) - 110, int(rng.bounded(240)) - 90);
            GVPPoint b(int(rng.bounded(300)) - 110, int(rng.bounded(240)) - 90);
            if (i % 10 == 0)
                b.x = a.x; // vertical ones too
            // The segment must be recorded before the clip, because clip2d overwrites a and b and
            // Python would otherwise be given ends that are already clipped.
            segments.append(QJsonArray{ a.x, a.y, b.x, b.y });
            const bool kept = GVPCalculationHelper::clip2d(a, b, rect);
            ours.append({ kept, { QPoint(a.x, a.y), QPoint(b.x, b.y) } });
        }
        // Python answers with an empty list for a miss and otherwise with the first and last
        // coordinates of the intersection. A single point is written twice, so a hit consists of
        // four numbers whatever its shape.
        const QString program = QStringLiteral(
            "import json, sys\n"
            "from shapely.geometry import LineString, Point, box\n"
            "r = box(10, 20, 170, 140)\n"
            "out = []\n"
            "for x0, y0, x1, y1 in json.load(sys.stdin)['in']:\n"
            "    g = (Point(x0, y0) if (x0, y0) == (x1, y1) else LineString([(x0, y0), (x1, y1)])).intersection(r)\n"
            "    if g.is_empty:\n"
            "        out.append([])\n"
            "    else:\n"
            "        c = list(g.coords) if g.geom_type != 'Point' else [g.coords[0], g.coords[0]]\n"
            "        out.append([c[0][0], c[0][1], c[-1][0], c[-1][1]])\n"
            "print(json.dumps({'out': out}))\n");
        const QJsonArray answer = oracle(program, segments).toArray();
        QCOMPARE(answer.size(), segments.size());
        int kept = 0;
        for (int i = 0; i < answer.size(); ++i) {
            const QJsonArray want = answer[i].toArray();
            const auto& got = ours[i];
            const QString what = QStringLiteral("segment %1").arg(i);
            QCOMPARE(got.first, !want.isEmpty());
            if (want.isEmpty())
                continue;
            ++kept;
            // shapely may give the piece either way round.
            auto near = [](const QPoint& p, double x, double y) {
                return std::fabs(p.x() - x) <= 1 && std::fabs(p.y() - y) <= 1;
            };
            // Both ends have to match in the same orientation. Testing each end on its own against
            // either of the wanted ends would also accept a segment collapsed onto one of them.
            const bool same = near(got.second[0], want[0].toDouble(), want[1].toDouble())
                && near(got.second[1], want[2].toDouble(), want[3].toDouble());
            const bool swapped = near(got.second[1], want[0].toDouble(), want[1].toDouble())
                && near(got.second[0], want[2].toDouble(), want[3].toDouble());
            QVERIFY2(same || swapped,
                     qPrintable(what
                                + QStringLiteral(": (%1, %2)-(%3, %4) against %5")
                                      .arg(got.second[0].x())
                                      .arg(got.second[0].y())
                                      .arg(got.second[1].x())
                                      .arg(got.second[1].y())
                                      .arg(QString::fromUtf8(QJsonDocument(want).toJson(QJsonDocument::Compact)))));
        }
        // Guards against a run where nearly all segments miss the rectangle and the coordinate
        // comparison above is hardly reached.
        QVERIFY(kept > 50);
    }

    // The natural cubic spline of the geometry foundation against scipy.
    void naturalSplineAgainstScipy()
    {
        QRandomGenerator rng(28);
        QJsonArray cases;
        QList<QVector<QPoint>> samples;
        for (int c = 0; c < 20; ++c) {
            // Gives 3 to 10 points. Their x grows by at least 10 each time, as scipy's CubicSpline
            // demands strictly increasing x values.
            const int n = 3 + int(rng.bounded(8));
            YPLXPolygon in(16, 16);
            QJsonArray xs, ys;
            int x = int(rng.bounded(50));
            for (int i = 0; i < n; ++i) {
                const int y = int(rng.bounded(2000)) - 1000;
                in.Insert(XPOLY_MAXPOINTS, GVPPoint(x, y), XPOLY_NORMAL);
                xs.append(x);
                ys.append(y);
                x += 10 + int(rng.bounded(200));
            }
            YPLXPolygon out(16, 16);
            // The count passed is the index of the last point, n - 1, not the number of points.
            GVPCubicSpline(in, n - 1, 10, out);
            // Scipy is asked for y at the integer x values of our own output, so the samples match
            // by index and the test need not know how they are spaced.
            const QVector<QPoint> pts = pointsOf(out);
            QJsonArray at;
            for (const QPoint& p : pts)
                at.append(p.x());
            cases.append(QJsonObject{ { "x", xs }, { "y", ys }, { "at", at } });
            samples << pts;
        }
        const QString program = QStringLiteral(
            "import json, sys\n"
            "from scipy.interpolate import CubicSpline\n"
            "out = []\n"
            "for c in json.load(sys.stdin)['in']:\n"
            "    s = CubicSpline(c['x'], c['y'], bc_type='natural')\n"
            "    out.append([float(v) for v in s(c['at'])])\n"
            "print(json.dumps({'out': out}))\n");
        const QJsonArray answer = oracle(program, cases).toArray();
        QCOMPARE(answer.size(), cases.size());
        for (int c = 0; c < answer.size(); ++c) {
            const QJsonArray want = answer[c].toArray();
            QCOMPARE(want.size(), samples[c].size());
            for (int i = 0; i < want.size(); ++i)
                QVERIFY2(std::fabs(samples[c][i].y() - want[i].toDouble()) <= 1,
                         qPrintable(QStringLiteral("case %1 point %2: %3 against %4")
                                        .arg(c)
                                        .arg(i)
                                        .arg(samples[c][i].y())
                                        .arg(want[i].toDouble())));
        }
    }

    // The sampled spline with both end slopes 0 against scipy's clamped one.
    void sampledSplineAgainstScipy()
    {
        QRandomGenerator rng(33);
        QJsonArray cases;
        QList<QList<QVector<QPoint>>> curvesList;
        const int steps = 8;
        for (int c = 0; c < 20; ++c) {
            // Starts at 2 points, the smallest curve with an interval. The gaps are 8 * 2 = 16 to
            // 8 * 41 = 328 wide, so with 8 steps neighbouring samples lie 2 to 41 whole units
            // apart.
            const int n = 2 + int(rng.bounded(9));
            std::vector<std::pair<double, double>> pairs;
            QJsonArray xs, ys;
            double x = steps * double(rng.bounded(10));
            for (int i = 0; i < n; ++i) {
                const double y = double(rng.bounded(4000)) - 2000;
                pairs.push_back({ x, y });
                xs.append(x);
                ys.append(y);
                // Whole sample steps, so the sampled x need no rounding.
                x += steps * double(2 + rng.bounded(40));
            }
            YPLXPolyPolygon curves;
            GVPCalculationHelper::CalculateGVPCubicSplines(pairs, steps, curves, 2540, 2540);
            const QList<QVector<QPoint>> got = piecesOf(curves);
            // At most 10 points with 8 steps in each of 9 intervals make 73 samples, far below the
            // length at which a curve is split, so one polyline is expected.
            QCOMPARE(got.size(), 1);
            QCOMPARE(got[0].first(), QPoint(int(pairs.front().first), int(pairs.front().second)));
            QCOMPARE(got[0].last().x(), int(pairs.back().first));
            QJsonArray at;
            for (const QPoint& p : got[0])
                at.append(p.x());
            cases.append(QJsonObject{ { "x", xs }, { "y", ys }, { "at", at } });
            curvesList << got;
        }
        const QString program = QStringLiteral(
            "import json, sys\n"
            "from scipy.interpolate import CubicSpline\n"
            "out = []\n"
            "for c in json.load(sys.stdin)['in']:\n"
            "    s = CubicSpline(c['x'], c['y'], bc_type=((1, 0.0), (1, 0.0)))\n"
            "    out.append([float(v) for v in s(c['at'])])\n"
            "print(json.dumps({'out': out}))\n");
        const QJsonArray answer = oracle(program, cases).toArray();
        QCOMPARE(answer.size(), cases.size());
        for (int c = 0; c < answer.size(); ++c) {
            const QJsonArray want = answer[c].toArray();
            const QVector<QPoint>& got = curvesList[c][0];
            for (int i = 0; i < want.size(); ++i)
                QVERIFY2(std::fabs(got[i].y() - want[i].toDouble()) <= 1,
                         qPrintable(QStringLiteral("case %1 point %2: %3 against %4")
                                        .arg(c)
                                        .arg(i)
                                        .arg(got[i].y())
                                        .arg(want[i].toDouble())));
        }
    }

    void splineEdges()
    {
        // Pairs of the same x keep the first after sorting.
        gvp_SplineCalculation s({ { 0, 0 }, { 10, 5 }, { 10, 99 }, { 20, 0 } }, 0, 0);
        // Of the two pairs at x = 10 the one with y = 5 survives and 99 is dropped, leaving three
        // points.
        QCOMPARE(s.m_points.size(), size_t(3));
        QCOMPARE(s.GetInterpolatedValue(10), 5.0);
        // Backwards evaluation bisects again.
        QCOMPARE(s.GetInterpolatedValue(0), 0.0);
        gvp_SplineCalculation one({ { 3, 4 } }, 0, 0);
        // A lone pair has no interval to interpolate in; the expected value is 0, not the pair's
        // own y of 4.
        QCOMPARE(one.GetInterpolatedValue(3), 0.0);

        // Negative steps give nothing; a count past one polyline is split.
        YPLXPolyPolygon curves;
        // The old piece makes the zero count below meaningful: a negative step count must still
        // empty the output.
        curves.Insert(polyOf({ { 1, 1 }, { 2, 2 } }));
        GVPCalculationHelper::CalculateGVPCubicSplines({ { 0, 0 }, { 1e6, 10 } }, -1, curves, 0, 0);
        QCOMPARE(curves.Count(), quint16(0));
        // 70000 steps give 70001 samples. The first polyline takes 65280; the second repeats the
        // last of these as its start, so it holds 70001 - 65280 + 1 = 4722 points.
        GVPCalculationHelper::CalculateGVPCubicSplines({ { 0, 0 }, { 1e6, 10 } }, 70000, curves, 0, 0);
        QCOMPARE(curves.Count(), quint16(2));
        QCOMPARE(curves.GetObject(0)->GetPointCount(), quint16(65280));
        QCOMPARE(curves.GetObject(1)->GetPointCount(), quint16(70001 - 65280 + 1));
        // Up to the cap it is sampled; without dpi nothing is merged.
        GVPCalculationHelper::CalculateGVPCubicSplines({ { 0, 0 }, { 1e6, 10 } }, GVP_SPLINE_MAXPOINTS - 1, curves, 0,
                                                       0);
        QCOMPARE(curves.Count(), quint16(2));
        QCOMPARE(curves.GetObject(0)->GetPointCount(), quint16(65280));
        QCOMPARE(curves.GetObject(1)->GetPointCount(), quint16(GVP_SPLINE_MAXPOINTS - 65280 + 1));
        QCOMPARE((*curves.GetObject(1))[0], (*curves.GetObject(0))[65279]);
        // Equal consecutive points merge under the dpi factors.
        GVPCalculationHelper::CalculateGVPCubicSplines({ { 0, 0 }, { 4, 0 } }, 8, curves, 2540, 2540);
        QCOMPARE(piecesOf(curves), (QList<QVector<QPoint>>{ { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } } }));
    }

    // Long sampled curves, as an XY row of many points gives them: cut into
    // polylines of at most 65280 points that join end to start and hold
    // every sample.
    void longSplinesAreSplit_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("samples");
        // The last column is intervals times steps plus the starting sample: 3276 * 20 + 1 =
        // 65521, just over one polyline. The next row has 199981 samples, which fill three
        // polylines and leave a fourth with 4144 points, joints included.
        QTest::newRow("3,277 points at 20 steps") << 3277 << 20 << 3276 * 20 + 1;
        QTest::newRow("10,000 points at 20 steps") << 10000 << 20 << 9999 * 20 + 1;
        QTest::newRow("just one polyline") << 65280 << 1 << 65280;
        // The steps are reduced per interval so that the whole curve stays within
        // GVP_SPLINE_MAXSAMPLES. The integer division comes before the multiplication by the two
        // intervals, since both get the same whole number of steps.
        QTest::newRow("a step count beyond reason is thinned") << 3 << 1000000000
                                                              << 2 * ((GVP_SPLINE_MAXSAMPLES - 1) / 2) + 1;
    }
    void longSplinesAreSplit()
    {
        QFETCH(int, pairs);
        QFETCH(int, steps);
        QFETCH(int, samples);
        std::vector<std::pair<double, double>> data;
        // x far enough apart that no two samples share an x.
        for (int i = 0; i < pairs; ++i)
            data.push_back({ double(i) * (steps < 1000 ? 1000 : 1e9), 500 * std::sin(i * 0.3) });
        YPLXPolyPolygon curves;
        GVPCalculationHelper::CalculateGVPCubicSplines(data, steps, curves, 0, 0);
        QVERIFY(curves.Count() >= 1);
        int total = 0;
        for (quint16 k = 0; k < curves.Count(); ++k) {
            const YPLXPolygon& piece = *curves.GetObject(k);
            // A polyline of one point would hold nothing but the joint, so a curve that ends
            // exactly at a full piece must not start another.
            QVERIFY(piece.GetPointCount() >= 2);
            QVERIFY(piece.GetPointCount() <= 65280);
            if (k + 1 < curves.Count())
                QCOMPARE(piece.GetPointCount(), quint16(65280));
            if (k > 0)
                QCOMPARE(piece[0], (*curves.GetObject(k - 1))[curves.GetObject(k - 1)->GetPointCount() - 1]);
            // The start of each later piece repeats the end of the one before, so it is left out
            // of the sum; the total then counts each sample once.
            total += piece.GetPointCount() - (k > 0 ? 1 : 0);
        }
        QCOMPARE(total, samples);
        const YPLXPolygon& first = *curves.GetObject(0);
        const YPLXPolygon& last = *curves.GetObject(curves.Count() - 1);
        // The largest x is 2 * 1e9 in the row with the huge step count, which still fits the int
        // used here.
        QCOMPARE(first[0].x, int(data.front().first));
        QCOMPARE(last[last.GetPointCount() - 1].x, int(data.back().first));
    }

    // B-spline y values against scipy's BSpline on the clamped knots.
    void meshAgainstScipy()
    {
        QRandomGenerator rng(126);
        QJsonArray cases;
        QList<QVector<QPoint>> curvesList;
        for (int c = 0; c < 20; ++c) {
            const int n = 3 + int(rng.bounded(8)); // n + 1 control points
            const int order = 2 + int(rng.bounded(3));
            const int resolution = 5 + int(rng.bounded(20));
            YPLXPolygon control(16, 16);
            QJsonArray ys;
            for (int i = 0; i <= n; ++i) {
                const int y = int(rng.bounded(3000)) - 1500;
                control.Insert(XPOLY_MAXPOINTS, GVPPoint(40 * i, y), XPOLY_NORMAL);
                ys.append(y);
            }
            YPLXPolygon curve(16, 16);
            // Takes the index n of the last control point, not the count. The curve gets
            // resolution * n + 1 points, for example 5 * 3 + 1 = 16 for four control points at
            // resolution 5.
            GVPApproxMesh(resolution, curve, control, n, order);
            const QVector<QPoint> got = pointsOf(curve);
            QCOMPARE(got.size(), resolution * n + 1);
            QCOMPARE(got.first().x(), 0);
            QCOMPARE(got.last().x(), 40 * n);
            cases.append(QJsonObject{ { "y", ys }, { "k", order }, { "m", resolution * n } });
            curvesList << got;
        }
        // An order k is a degree of k - 1 in scipy. The knots repeat both ends k times with whole
        // numbers between: n = 3 and k = 3 give 0, 0, 0, 1, 2, 2, 2, seven knots for four
        // coefficients of degree 2. The m + 1 samples are spread evenly over the parameter from 0
        // to top, and min keeps the last one from passing the end.
        const QString program = QStringLiteral(
            "import json, sys\n"
            "from scipy.interpolate import BSpline\n"
            "out = []\n"
            "for c in json.load(sys.stdin)['in']:\n"
            "    y, k, m = c['y'], c['k'], c['m']\n"
            "    n = len(y) - 1\n"
            "    top = n - k + 2\n"
            "    t = [0.0] * k + [float(i) for i in range(1, n - k + 2)] + [float(top)] * k\n"
            "    b = BSpline(t, y, k - 1)\n"
            "    out.append([float(b(min(top, s * top / m))) for s in range(m + 1)])\n"
            "print(json.dumps({'out': out}))\n");
        const QJsonArray answer = oracle(program, cases).toArray();
        QCOMPARE(answer.size(), cases.size());
        for (int c = 0; c < answer.size(); ++c) {
            const QJsonArray want = answer[c].toArray();
            const QVector<QPoint>& got = curvesList[c];
            const int n = cases[c].toObject()["y"].toArray().size() - 1;
            QCOMPARE(want.size(), got.size());
            // The tolerance grows with the curve, one unit for each control point: a curve of 4
            // points may be off by 4. Only y is compared here; x is checked at the two ends above.
            for (int i = 0; i < want.size(); ++i)
                QVERIFY2(std::fabs(got[i].y() - want[i].toDouble()) <= n + 1,
                         qPrintable(QStringLiteral("case %1 point %2: %3 against %4")
                                        .arg(c)
                                        .arg(i)
                                        .arg(got[i].y())
                                        .arg(want[i].toDouble())));
        }
    }

    void meshEdges_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QVector<QPoint>>("control");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("points");
        // The expected count is resolution times the number of intervals plus one: 20 * 3 + 1 =
        // 61.
        QTest::newRow("4 points, order 3") << 20 << QVector<QPoint>{ { 0, 0 }, { 10, 30 }, { 20, -30 }, { 30, 0 } }
                                           << 3 << 61;
        QTest::newRow("two points, order 3") << 10 << QVector<QPoint>{ { 0, 100 }, { 100, 200 } } << 3 << 11;
        // A resolution below 1 counts as 1, which leaves one step per interval: 1 * 3 + 1 = 4
        // points here and 1 * 1 + 1 = 2 in the next row.
        QTest::newRow("resolution 0") << 0 << QVector<QPoint>{ { 0, 0 }, { 10, 30 }, { 20, -30 }, { 30, 0 } } << 3
                                      << 4;
        QTest::newRow("resolution -5") << -5 << QVector<QPoint>{ { 0, 50 }, { 10, 50 } } << 3 << 2;
        // With no interval the curve is the point itself, 20 * 0 + 1 = 1, so the checks of the
        // first and last point both look at it.
        QTest::newRow("one point") << 20 << QVector<QPoint>{ { 7, 9 } } << 3 << 1;
    }

    void meshEdges()
    {
        QFETCH(int, resolution);
        QFETCH(QVector<QPoint>, control);
        QFETCH(int, order);
        YPLXPolygon ctrl = polyOf(control);
        YPLXPolygon curve(16, 16);
        GVPApproxMesh(resolution, curve, ctrl, control.size() - 1, order);
        QTEST(int(curve.GetPointCount()), "points");
        const QVector<QPoint> got = pointsOf(curve);
        // The ends stay on the first and last control points.
        QCOMPARE(got.first(), control.first());
        QCOMPARE(got.last(), control.last());
        if (control.size() == 2) {
            // A short series draws its straight segment, not y = 0.
            for (const QPoint& p : got) {
                // The expected y is read off the segment at the x of the sample: between (0, 100)
                // and (100, 200), x = 30 gives t = 0.3 and y = 130. Both rows with two points have
                // different x values, so the divisor is not zero.
                const double t = double(p.x() - control[0].x()) / (control[1].x() - control[0].x());
                const double y = control[0].y() + t * (control[1].y() - control[0].y());
                QVERIFY2(std::fabs(p.y() - y) <= 2, qPrintable(QString::number(p.y())));
            }
        }
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(tst_GVPChartGeometry)
#include "tst_gvpchartgeometry.moc"
