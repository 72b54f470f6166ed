/*
 * Feeds point lists to a spline and checks the chain of Bezier points it produces. For n input
 * points the chain holds 3n - 2 entries: the input points at indices 0, 3, 6 and so on, with two
 * control points between neighbours. The tests compare these entries with hand-computed positions
 * or, for random input, with geometric conditions that hold for smooth joins. They also cover
 * input too short for a spline and reuse of one object.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/gvpsplinegeometry.h"

#include "gvptestformat.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

namespace {
bool near(const GVPFloat& a, double x, double y)
{
    return std::abs(a.x - x) < 1e-9 && std::abs(a.y - y) < 1e-9;
}

// Twice the signed area of the triangle o, a, b; it is zero when the three points lie on one line.
double cross(const GVPFloat& o, const GVPFloat& a, const GVPFloat& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
} // namespace

class tst_GVPSplineGeometry : public QObject
{
    Q_OBJECT

private slots:
    void tooFewPoints_data();
    void tooFewPoints();
    void clear();
    void chainLayout_data();
    void chainLayout();
    void uniformIsCatmullRom();
    void linearTypeIsThePolyline();
    void fullTensionAndClamping();
    void smoothJoins();
    void closedJoinsAtTheStart();
};

void tst_GVPSplineGeometry::tooFewPoints_data()
{
    // This is the count handed to the constructor, not the length of the array, which always holds
    // three points.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("closed");
    QTest::newRow("two points, closed 0") << 2 << 0;
    QTest::newRow("two points, closed 1") << 2 << 1;
    QTest::newRow("no points") << 0 << 0;
    QTest::newRow("negative count") << -3 << 0;
}

void tst_GVPSplineGeometry::tooFewPoints()
{
    QFETCH(int, count);
    QFETCH(int, closed);
    const QVector<GVPPoint> pts = points({0, 0, 10, 0, 20, 5});
    GVPSplineGeometry g(pts.constData(), count, GVP_SPLINE_TCB, closed, 0, 0, 0);
    QVERIFY(g.IsNull());
    QVERIFY(g.GetPoints().isEmpty());
    // The closed flag is taken over even when there are too few points to build a chain.
    QCOMPARE(g.IsClosed(), closed != 0);
}

void tst_GVPSplineGeometry::clear()
{
    const QVector<GVPPoint> pts = points({0, 0, 10, 0, 20, 5});
    GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_TCB, 0, 0, 0, 0);
    QVERIFY(!g.IsNull());
    QVERIFY(!g.IsClosed());
    g.Clear();
    QVERIFY(g.IsNull());
    // The spline was built open, so the closed state seen here comes from Clear itself.
    QVERIFY(g.IsClosed());
    // Reading new points forgets the old chain.
    g.SetPoints(pts.constData(), 3, GVP_SPLINE_LINEAR, 0, 0, 0, 0);
    // Three points give 3 * 3 - 2 = 7 entries.
    QCOMPARE(g.GetPoints().size(), 7);
    // Two points are too few, and the seven entries from the previous call must not survive.
    g.SetPoints(pts.constData(), 2, GVP_SPLINE_LINEAR, 0, 0, 0, 0);
    QVERIFY(g.IsNull());
}

void tst_GVPSplineGeometry::chainLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("closed");
    QTest::newRow("linear, open") << 0 << 0;
    QTest::newRow("tcb, open") << 1 << 0;
    QTest::newRow("tcb, closed") << 1 << 1;
    QTest::newRow("any other type shapes tangents") << 7 << 0;
}

void tst_GVPSplineGeometry::chainLayout()
{
    QFETCH(int, type);
    QFETCH(int, closed);
    // The first and last points are equal because a closed spline expects its start repeated at
    // the end.
    const QVector<GVPPoint> pts = points({0, 0, 30, 10, 60, -20, 90, 40, 0, 0});
    // Tension, continuity and bias are all nonzero to show that they move only control points; the
    // curve still passes through the input points.
    const GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_TYPE(type), closed, 0.2, -0.3, 0.1);
    const QList<GVPFloat>& chain = g.GetPoints();
    QCOMPARE(chain.size(), 3 * pts.size() - 2);
    for (int i = 0; i < pts.size(); ++i)
        QVERIFY(near(chain[3 * i], pts[i].x, pts[i].y));
}

void tst_GVPSplineGeometry::uniformIsCatmullRom()
{
    // Equal chords, no tension, continuity or bias: the uniform
    // Catmull-Rom spline, whose control points are P1 + (P2 - P0) / 6 and
    // P2 - (P3 - P1) / 6.
    const QVector<GVPPoint> pts = points({0, 0, 10, 0, 10, 10, 0, 10});
    const GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_TCB, 0, 0, 0, 0);
    const QList<GVPFloat>& c = g.GetPoints();
    // Entries 4 and 5 belong to the segment from (10,0) to (10,10). The first is (10,0) + ((10,10)
    // - (0,0)) / 6, the second (10,10) - ((0,10) - (10,0)) / 6, which puts both at x = 11.67.
    QVERIFY(near(c[4], 10 + 10.0 / 6, 10.0 / 6));
    QVERIFY(near(c[5], 10 + 10.0 / 6, 10 - 10.0 / 6));
    // The open ends point along their chord.
    QVERIFY(near(c[1], 10.0 / 3, 0));
}

void tst_GVPSplineGeometry::linearTypeIsThePolyline()
{
    const QVector<GVPPoint> pts = points({0, 0, 30, 10, 60, -20});
    // The three shape values are nonzero but must have no effect for this type: control points sit
    // at one and two thirds of each chord, such as (10, 3.33) and (20, 6.67) on the way to
    // (30,10).
    const GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_LINEAR, 0, 0.5, 0.5, 0.5);
    const QList<GVPFloat>& c = g.GetPoints();
    QVERIFY(near(c[1], 10, 10.0 / 3));
    QVERIFY(near(c[2], 20, 20.0 / 3));
    QVERIFY(near(c[4], 40, 0));
    QVERIFY(near(c[5], 50, -10));
}

void tst_GVPSplineGeometry::fullTensionAndClamping()
{
    // Tension 1 removes the tangents: every control point sits on its end
    // point. Values beyond 1 are limited to 1.
    const QVector<GVPPoint> pts = points({0, 0, 30, 10, 60, -20, 90, 40});
    for (double t : {1.0, 5.0})
    {
        // Continuity and bias are nonzero on purpose: full tension has to cancel them as well.
        const GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_TCB, 0, t, 0.3, -0.8);
        const QList<GVPFloat>& c = g.GetPoints();
        for (int i = 0; i + 1 < pts.size(); ++i)
        {
            QVERIFY(near(c[3 * i + 1], pts[i].x, pts[i].y));
            QVERIFY(near(c[3 * i + 2], pts[i + 1].x, pts[i + 1].y));
        }
    }
    QList<GVPFloat> list;
    for (const GVPPoint& p : pts)
        list.append(GVPFloat(p.x, p.y));
    // A count of 0 leaves both splines empty, so their chains come only from the list overload of
    // SetPoints below.
    GVPSplineGeometry a(pts.constData(), 0, GVP_SPLINE_TCB, 0, 0, 0, 0);
    GVPSplineGeometry b(pts.constData(), 0, GVP_SPLINE_TCB, 0, 0, 0, 0);
    // Each value lies outside -1 to 1, and the second spline gets the nearest limit: -9 becomes
    // -1, 2 becomes 1 and -1.5 becomes -1.
    a.SetPoints(list, GVP_SPLINE_TCB, 0, -9, 2, -1.5);
    b.SetPoints(list, GVP_SPLINE_TCB, 0, -1, 1, -1);
    for (int i = 0; i < a.GetPoints().size(); ++i)
        QVERIFY(near(a.GetPoints()[i], b.GetPoints()[i].x, b.GetPoints()[i].y));
}

void tst_GVPSplineGeometry::smoothJoins()
{
    // With continuity 0 the curve leaves each inner point in the direction
    // it arrived: both control points next to it lie on one line with it.
    QRandomGenerator rng(3);
    for (int round = 0; round < 200; ++round)
    {
        QVector<GVPPoint> pts;
        for (int i = 0; i < 6; ++i)
            pts.append(GVPPoint(rng.bounded(-1000, 1000), rng.bounded(-1000, 1000)));
        // Tension and bias vary over -1 to 1, while continuity stays 0 because any other value may
        // put a corner at the join.
        const double t = rng.generateDouble() * 2 - 1, b = rng.generateDouble() * 2 - 1;
        const GVPSplineGeometry g(pts.constData(), pts.size(), GVP_SPLINE_TCB, 0, t, 0, b);
        const QList<GVPFloat>& c = g.GetPoints();
        // Only points 1 to 4 have a control point on both sides.
        for (int i = 1; i + 1 < pts.size(); ++i)
        {
            const GVPFloat& in = c[3 * i - 1];
            const GVPFloat& p = c[3 * i];
            const GVPFloat& out = c[3 * i + 1];
            // The cross and dot products grow with the product of both distances, so the tolerance
            // grows with it. The lower limit of 1 keeps it from vanishing when a control point
            // falls on its end point.
            const double scale = std::hypot(in.x - p.x, in.y - p.y) * std::hypot(out.x - p.x, out.y - p.y);
            QVERIFY(std::abs(cross(p, in, out)) <= 1e-9 * std::max(1.0, scale));
            // Opposite sides of the point.
            QVERIFY((in.x - p.x) * (out.x - p.x) + (in.y - p.y) * (out.y - p.y) <= 1e-9 * std::max(1.0, scale));
        }
    }
}

void tst_GVPSplineGeometry::closedJoinsAtTheStart()
{
    // A closed spline takes the point before the repeated last one as the
    // first point's predecessor: the curve runs through the start smoothly.
    const QVector<GVPPoint> pts = points({0, 0, 100, 0, 100, 100, 0, 100, 0, 0});
    const GVPSplineGeometry closed(pts.constData(), pts.size(), GVP_SPLINE_TCB, 1, 0, 0, 0);
    const QList<GVPFloat>& c = closed.GetPoints();
    QVERIFY(closed.IsClosed());
    // The predecessor of the start is (0,100) and its successor (100,0), so the tangent is
    // (100,-100), and a sixth of it is added to the start.
    QVERIFY(near(c[1], 0 + 100.0 / 6, -100.0 / 6));
    // The last control point is the mirror image of the first about the start, so the curve
    // arrives in the direction in which it leaves.
    QVERIFY(near(c[c.size() - 2], -100.0 / 6, 100.0 / 6));
    const GVPSplineGeometry open(pts.constData(), pts.size(), GVP_SPLINE_TCB, 0, 0, 0, 0);
    // The same points taken as open ignore the repeated end: the first control point lies a third
    // along the first chord.
    QVERIFY(near(open.GetPoints()[1], 100.0 / 3, 0));
}

QTEST_MAIN(tst_GVPSplineGeometry)
#include "tst_gvpsplinegeometry.moc"
