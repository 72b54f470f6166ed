/*
 * Checks how a distance along a polyline is turned into a segment, a remainder and an integer
 * point. initTestCase has to come first, as Qt Test ensures: it hands the shared case list to a
 * Python script and stores the answers in m_reference by id. agreesWithShapely then picks a case
 * by index from the same list and its answer by id. The other slots need no reference and work
 * from rows with results worked out by hand.
 */
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/gvprect.h"

#include "shapelyoracle.h"

#include <QtTest/QtTest>

// Needed for GVPPoint as a test column; Qt then handles QList<GVPPoint> columns without a
// declaration of their own.
Q_DECLARE_METATYPE(GVPPoint)

namespace {

struct WalkCase
{
    // Key of the answer in m_reference, so it must differ from case to case.
    const char* id;
    QList<GVPPoint> points;
    double distance;
};

// Distances within the polyline, where shapely's interpolation is defined.
const QList<WalkCase>& walkCases()
{
    // Built once and returned by reference, so an index means the same case in every slot. For the
    // track (0, 0), (30, 40), (30, 100) the segments are 50 and 60 long: 77.25 lies 27.25 into the
    // second, and 110 is the very end.
    static const QList<WalkCase> cases {
        { "start of a line", { { 0, 0 }, { 100, 0 } }, 0.0 },
        { "inside the first segment", { { 0, 0 }, { 30, 40 }, { 30, 100 } }, 20.0 },
        { "on an inner vertex", { { 0, 0 }, { 30, 40 }, { 30, 100 } }, 50.0 },
        { "inside the second segment", { { 0, 0 }, { 30, 40 }, { 30, 100 } }, 77.25 },
        { "end of the polyline", { { 0, 0 }, { 30, 40 }, { 30, 100 } }, 110.0 },
        { "zigzag", { { -50, 20 }, { 70, -13 }, { 71, 400 }, { -300, 401 }, { -299, -7 } }, 901.5 },
        { "repeated point", { { 10, 10 }, { 10, 10 }, { 40, 50 } }, 25.0 },
        { "long diagonal", { { -1000000, -1000000 }, { 3000000, 2000000 } }, 1234567.0 },
    };
    return cases;
}

} // namespace

// The one polyline walk behind label places and the move path: against
// shapely where shapely has an answer, pinned rows where it has none.
class tst_GVPolylineWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void agreesWithShapely_data();
    void agreesWithShapely();
    void outsideThePolyline_data();
    void outsideThePolyline();
    void pointAlongSegment_data();
    void pointAlongSegment();
    void length_data();
    void length();

private:
    // Filled once in initTestCase and only read after that.
    QJsonObject m_reference;
};

void tst_GVPolylineWalk::initTestCase()
{
    QJsonArray cases;
    for (const WalkCase& c : walkCases()) {
        QJsonArray points;
        for (const GVPPoint& p : c.points)
            points.append(QJsonArray { p.x, p.y });
        cases.append(QJsonObject { { "id", c.id }, { "points", points }, { "distance", c.distance } });
    }
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/polylinewalk_oracle.py"), cases, &m_reference);
}

void tst_GVPolylineWalk::agreesWithShapely_data()
{
    addOracleCaseRows(walkCases());
}

void tst_GVPolylineWalk::agreesWithShapely()
{
    // Place of the case in walkCases(); the rows have to carry an int column of this name.
    QFETCH(int, index);
    const WalkCase& c = walkCases()[index];
    const QJsonObject expected = m_reference.value(c.id).toObject();

    GVPPoint a;
    GVPPoint b;
    // Lies outside the range accepted below, so a remainder that is never written fails the test.
    double rest = -1.0;
    QVERIFY(GVWalkPolyline(c.points, a, b, rest, c.distance));
    // The unrounded point rest along a-b is shapely's point.
    const double len = CGVDrawHelper::Distance(a, b);
    // Guards the division for a segment between two equal points, as in the repeated point case.
    const double t = len > 0 ? rest / len : 0.0;
    const QJsonArray p = expected.value("point").toArray();
    // Interpolates here in double instead of calling GVPointAlongSegment, whose rounding would
    // hide small errors. For 77.25: t is 27.25 / 60, so y is 40 + 27.25 = 67.25.
    QVERIFY(qAbs(a.x + (b.x - double(a.x)) * t - p[0].toDouble()) < 1e-6);
    QVERIFY(qAbs(a.y + (b.y - double(a.y)) * t - p[1].toDouble()) < 1e-6);
    // On an inner vertex the walk may stop at the end of one segment or at the start of the next;
    // both give the same point, so either is accepted.
    QVERIFY(rest >= 0 && rest <= len + 1e-9);

    // The second argument counts segments, one fewer than the points.
    const double total = GVPolylineLength(c.points, c.points.size() - 1);
    QVERIFY(qAbs(total - expected.value("length").toDouble()) < 1e-6);
}

void tst_GVPolylineWalk::outsideThePolyline_data()
{
    QTest::addColumn<QList<GVPPoint>>("points");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("found");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<double>("rest");
    // 50 + 60 = 110 long, so a target of 110.5 runs out by half a unit. The segment outputs are
    // written even though the walk then fails; the remainder is not.
    const QList<GVPPoint> track { { 0, 0 }, { 30, 40 }, { 30, 100 } };
    // Unwritten outputs keep what they held: a (1, 1), b (2, 2), rest -7.
    QTest::newRow("past the end keeps the last segment") << track << 110.5 << false << GVPPoint(30, 40)
                                                         << GVPPoint(30, 100) << -7.0;
    // A negative target already fits the first segment, so it succeeds and comes back unchanged as
    // a negative remainder.
    QTest::newRow("before the start stays on the first") << track << -12.5 << true << GVPPoint(0, 0)
                                                         << GVPPoint(30, 40) << -12.5;
    // Even a target of 0 fails here, since there is no segment to report.
    QTest::newRow("one point has no segment") << QList<GVPPoint> { { 5, 5 } } << 0.0 << false << GVPPoint(1, 1)
                                              << GVPPoint(2, 2) << -7.0;
    QTest::newRow("no points") << QList<GVPPoint>() << 3.0 << false << GVPPoint(1, 1) << GVPPoint(2, 2) << -7.0;
}

void tst_GVPolylineWalk::outsideThePolyline()
{
    QFETCH(QList<GVPPoint>, points);
    QFETCH(double, target);
    QFETCH(bool, found);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(double, rest);
    // These starting values are what the rows expect for untouched outputs; change both together.
    GVPPoint segStart(1, 1);
    GVPPoint segEnd(2, 2);
    double into = -7.0;
    QCOMPARE(GVWalkPolyline(points, segStart, segEnd, into, target), found);
    QCOMPARE(segStart, a);
    QCOMPARE(segEnd, b);
    QCOMPARE(into, rest);
}

void tst_GVPolylineWalk::pointAlongSegment_data()
{
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<double>("rest");
    QTest::addColumn<GVPPoint>("expected");
    QTest::newRow("horizontal") << GVPPoint(0, 0) << GVPPoint(200, 0) << 50.0 << GVPPoint(50, 0);
    QTest::newRow("leftwards") << GVPPoint(100, 0) << GVPPoint(0, 0) << 30.0 << GVPPoint(70, 0);
    QTest::newRow("diagonal") << GVPPoint(0, 0) << GVPPoint(30, 40) << 25.0 << GVPPoint(15, 20);
    QTest::newRow("vertical down rounds half away") << GVPPoint(0, 0) << GVPPoint(0, 100) << 10.5 << GVPPoint(0, 11);
    // The final coordinate is rounded, not the step: 100 - 10.5 = 89.5 gives 90, while rounding
    // the step to 11 would give 89.
    QTest::newRow("vertical up rounds half away") << GVPPoint(0, 100) << GVPPoint(0, 0) << 10.5 << GVPPoint(0, 90);
    QTest::newRow("vertical below zero") << GVPPoint(0, 0) << GVPPoint(0, -100) << 10.5 << GVPPoint(0, -11);
    // y follows from the rounded x: steps of 10 on a slope of 10.
    QTest::newRow("steep segment steps") << GVPPoint(0, 0) << GVPPoint(10, 100) << 20.0 << GVPPoint(2, 20);
    // The segment is about 100.5 long, so x is 1.39, rounded to 1, and y is 1 * 100 / 10 = 10.
    QTest::newRow("steep segment short of a step") << GVPPoint(0, 0) << GVPPoint(10, 100) << 14.0 << GVPPoint(1, 10);
    // (x - x0) * dy / dx truncates toward zero.
    QTest::newRow("slope truncates toward zero") << GVPPoint(0, 0) << GVPPoint(-3, 7) << 4.0 << GVPPoint(-2, 4);
    // -12.5 / 50 puts x at -7.5, rounded to -8; y is then -8 * 40 / 30 = -10.67, cut to -10.
    QTest::newRow("before the start runs back") << GVPPoint(0, 0) << GVPPoint(30, 40) << -12.5 << GVPPoint(-8, -10);
    // The x span of 4000000000 does not fit an int and neither does the product in the slope, so
    // both need wider arithmetic. The distance is half the length, hence the midpoint.
    QTest::newRow("far-apart points") << GVPPoint(-2000000000, 0) << GVPPoint(2000000000, 2000000000)
                                      << 2236067977.4997897 << GVPPoint(0, 1000000000);
}

void tst_GVPolylineWalk::pointAlongSegment()
{
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(double, rest);
    QFETCH(GVPPoint, expected);
    QCOMPARE(GVPointAlongSegment(a, b, rest), expected);
}

void tst_GVPolylineWalk::length_data()
{
    QTest::addColumn<QList<GVPPoint>>("points");
    QTest::addColumn<int>("segments");
    QTest::addColumn<double>("expected");
    const QList<GVPPoint> line { { 0, 0 }, { 3, 4 }, { 3, 10 } };
    QTest::newRow("no segments") << line << 0 << 0.0;
    QTest::newRow("first segment") << line << 1 << 5.0;
    QTest::newRow("all segments") << line << 2 << 11.0;
    // A count beyond the list is cut to the segments there are: 5 + 6 = 11.
    QTest::newRow("more than the list has") << line << 9 << 11.0;
    QTest::newRow("one point") << QList<GVPPoint> { { 3, 4 } } << 1 << 0.0;
    QTest::newRow("empty") << QList<GVPPoint>() << 3 << 0.0;
}

void tst_GVPolylineWalk::length()
{
    QFETCH(QList<GVPPoint>, points);
    QFETCH(int, segments);
    QFETCH(double, expected);
    QCOMPARE(GVPolylineLength(points, segments), expected);
}

// No application object is created, so nothing called from these slots may rely on one.
QTEST_APPLESS_MAIN(tst_GVPolylineWalk)
#include "tst_gvpolylinewalk.moc"
