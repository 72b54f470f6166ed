/*
 * Holds YPLLine to known answers for crossing another segment, clipping to a rectangle, nearest
 * point, signed distance and length. Hand-worked rows come from the _data slots, which Qt Test
 * runs before the slot of the same name, calling that slot once per row. The two Shapely slots
 * instead loop over numbers that tableRows reads from a text table. Columns are bound by name, so
 * addColumn and QFETCH have to agree in both name and type.
 */
#include "kernel/geometry/yplline.h"

#include <QtTest/QtTest>

#include <cmath>

Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(YPLLine)

namespace QTest {
// QCOMPARE calls this to print a point when a comparison fails. Qt frees the text with delete[],
// so it has to be a qstrdup copy; the QByteArray it is built from dies at the end of the
// statement.
template <> char* toString(const GVPPoint& p)
{
    return qstrdup(QByteArray("(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")").constData());
}
} // namespace QTest

namespace {
YPLLine line(int x0, int y0, int x1, int y1)
{
    return YPLLine(GVPPoint(x0, y0), GVPPoint(x1, y1));
}

// Rows of the shapely-made table beside this test, split into numbers.
QList<QStringList> tableRows(const QString& kind)
{
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/yplline_table.txt"));
    QList<QStringList> rows;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!f.atEnd()) {
        const QStringList fields = QString::fromLatin1(f.readLine()).simplified().split(' ');
        if (fields.value(0) == kind)
            rows << fields.mid(1);
    }
    return rows;
}
} // namespace

class tst_YPLLine : public QObject
{
    Q_OBJECT

private slots:
    void segmentIntersection_data();
    void segmentIntersection();
    void intersectionAgainstShapely();
    void clipToRect_data();
    void clipToRect();
    void nearestPoint_data();
    void nearestPoint();
    void signedDistance_data();
    void signedDistance();
    void nearestAndDistanceAgainstShapely();
    void lengthAndAccess();
};

void tst_YPLLine::segmentIntersection_data()
{
    QTest::addColumn<YPLLine>("a");
    QTest::addColumn<YPLLine>("b");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<GVPPoint>("point");
    QTest::newRow("cross") << line(0, 0, 10, 10) << line(0, 10, 10, 0) << true << GVPPoint(5, 5);
    QTest::newRow("common end") << line(0, 0, 10, 0) << line(10, 0, 20, 5) << true << GVPPoint(10, 0);
    QTest::newRow("parallel") << line(0, 0, 10, 0) << line(0, 1, 10, 1) << false << GVPPoint();
    QTest::newRow("collinear overlap counts as parallel") << line(0, 0, 10, 0) << line(5, 0, 15, 0) << false
                                                          << GVPPoint();
    QTest::newRow("beyond other segment") << line(0, 0, 10, 0) << line(5, 1, 5, 10) << false << GVPPoint();
    QTest::newRow("beyond this segment") << line(0, 0, 4, 0) << line(5, -1, 5, 10) << false << GVPPoint();
    // b climbs from y = -1 to 1 while x goes from 1 to 2, so it crosses y = 0 at x = 1.5, which
    // becomes 2.
    QTest::newRow("rounded half away") << line(0, 0, 3, 0) << line(1, -1, 2, 1) << true << GVPPoint(2, 0);
}

void tst_YPLLine::segmentIntersection()
{
    QFETCH(YPLLine, a);
    QFETCH(YPLLine, b);
    QFETCH(bool, hit);
    QFETCH(GVPPoint, point);
    // A marker no row expects as a crossing: on a miss Intersection has to leave its output
    // argument as it was.
    GVPPoint p(-99, -99);
    QCOMPARE(a.Intersection(b, p), hit);
    if (hit)
        QCOMPARE(p, point);
    else
        QCOMPARE(p, GVPPoint(-99, -99));
}

void tst_YPLLine::intersectionAgainstShapely()
{
    const QList<QStringList> rows = tableRows("cross");
    // Without this a missing or empty table would pass, as the loop would have nothing to check.
    QVERIFY(rows.size() >= 100);
    for (const QStringList& r : rows) {
        // Fields 0 to 3 are segment a, 4 to 7 segment b, 8 is 1 for a hit; 9 and 10 hold the
        // crossing and are read only on a hit.
        const YPLLine a = line(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
        const YPLLine b = line(r[4].toInt(), r[5].toInt(), r[6].toInt(), r[7].toInt());
        double x = 0;
        double y = 0;
        const bool hit = a.Intersection(b, x, y);
        QVERIFY2(hit == (r[8] == "1"), qPrintable(r.join(' ')));
        if (hit) {
            QVERIFY2(std::abs(x - r[9].toDouble()) < 1e-9 && std::abs(y - r[10].toDouble()) < 1e-9,
                     qPrintable(r.join(' ') + QString(" got %1 %2").arg(x).arg(y)));
        }
    }
}

void tst_YPLLine::clipToRect_data()
{
    QTest::addColumn<YPLLine>("l");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<YPLLine>("expected");
    const GVPRect box(0, 0, 10, 10);
    QTest::newRow("right edge before left") << line(-10, 5, 20, 5) << box << true << line(10, 5, 0, 5);
    // At x = 10 the line is at y = 2 + 3 * 8 / 18 = 3.33, rounded to 3. The crossing comes first
    // and the inner end second, so the reversed line in the next row gives the same pair.
    QTest::newRow("one crossing back to start") << line(2, 2, 20, 5) << box << true << line(10, 3, 2, 2);
    QTest::newRow("one crossing on to end") << line(20, 5, 2, 2) << box << true << line(10, 3, 2, 2);
    QTest::newRow("fully inside unchanged") << line(1, 1, 9, 9) << box << true << line(1, 1, 9, 9);
    QTest::newRow("outside") << line(20, 20, 30, 25) << box << false << YPLLine();
    // The line x + y = 0 meets the box just at (0, 0), where the left and top edges join. Both
    // ends fall on that corner, and it still counts as a hit.
    QTest::newRow("through a corner twice") << line(-5, 5, 5, -5) << box << true << line(0, 0, 0, 0);
    // With GVP_RECT_EMPTY as right edge, that edge lies at left = 0, and the result shrinks to the
    // single point (0, 5).
    QTest::newRow("empty right edge is left") << line(-5, 5, 15, 5) << GVPRect(0, 0, GVP_RECT_EMPTY, 10) << true
                                             << line(0, 5, 0, 5);
}

void tst_YPLLine::clipToRect()
{
    QFETCH(YPLLine, l);
    QFETCH(GVPRect, rect);
    QFETCH(bool, hit);
    QFETCH(YPLLine, expected);
    YPLLine out;
    QCOMPARE(l.Intersection(rect, out), hit);
    if (hit) {
        QCOMPARE(out.GetStart(), expected.GetStart());
        QCOMPARE(out.GetEnd(), expected.GetEnd());
    }
}

void tst_YPLLine::nearestPoint_data()
{
    QTest::addColumn<YPLLine>("l");
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPPoint>("expected");
    QTest::newRow("foot") << line(0, 0, 10, 0) << GVPPoint(5, 5) << GVPPoint(5, 0);
    QTest::newRow("before start") << line(0, 0, 10, 0) << GVPPoint(-3, 4) << GVPPoint(0, 0);
    QTest::newRow("past end") << line(0, 0, 10, 0) << GVPPoint(20, 1) << GVPPoint(10, 0);
    // A line of no length has no direction to project on, so its one point is the answer.
    QTest::newRow("degenerate") << line(3, 3, 3, 3) << GVPPoint(9, 9) << GVPPoint(3, 3);
    QTest::newRow("diagonal") << line(0, 0, 10, 10) << GVPPoint(10, 0) << GVPPoint(5, 5);
}

void tst_YPLLine::nearestPoint()
{
    QFETCH(YPLLine, l);
    QFETCH(GVPPoint, p);
    QFETCH(GVPPoint, expected);
    QCOMPARE(l.NearestPoint(p), expected);
}

void tst_YPLLine::signedDistance_data()
{
    QTest::addColumn<YPLLine>("l");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("below the line") << line(0, 0, 10, 0) << 5.0 << 5.0 << -5.0;
    QTest::newRow("above the line") << line(0, 0, 10, 0) << 5.0 << -5.0 << 5.0;
    // Past an end the distance is measured to that end, here hypot(3, 4) = 5 from (10, 0). It
    // keeps the sign of its side: larger y is negative for a line running towards larger x.
    QTest::newRow("past end, negated") << line(0, 0, 10, 0) << 13.0 << 4.0 << -5.0;
    QTest::newRow("before start") << line(0, 0, 10, 0) << -3.0 << -4.0 << 5.0;
    QTest::newRow("degenerate positive") << line(1, 1, 1, 1) << 4.0 << 5.0 << 5.0;
    QTest::newRow("on the line") << line(0, 0, 10, 0) << 7.0 << 0.0 << 0.0;
}

void tst_YPLLine::signedDistance()
{
    QFETCH(YPLLine, l);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a relative error, so the row expecting 0 needs an exact 0.
    QCOMPARE(l.GetDistance(x, y), expected);
}

void tst_YPLLine::nearestAndDistanceAgainstShapely()
{
    const QList<QStringList> rows = tableRows("near");
    QVERIFY(rows.size() >= 100);
    for (const QStringList& r : rows) {
        const YPLLine l = line(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
        const int px = r[4].toInt();
        const int py = r[5].toInt();
        const double nx = r[6].toDouble();
        const double ny = r[7].toDouble();
        const double dist = r[8].toDouble();
        // The table holds unsigned distances, so the sign is dropped here and rests on the
        // signedDistance rows.
        QVERIFY2(std::abs(std::abs(l.GetDistance(px, py)) - dist) < 1e-9, qPrintable(r.join(' ')));
        // The nearest point is shapely's, rounded half away from zero;
        // rows landing near a half are checked to one unit.
        const GVPPoint n = l.NearestPoint(GVPPoint(px, py));
        // Near a half, a tiny error can tip the rounding to the other neighbour: 2.4999999 becomes
        // 2 and 2.5000001 becomes 3. Both lie about half a unit away, which is the limit such rows
        // are held to.
        const bool nearHalf = std::abs(std::abs(nx - std::trunc(nx)) - 0.5) < 1e-6
                || std::abs(std::abs(ny - std::trunc(ny)) - 0.5) < 1e-6;
        if (nearHalf)
            QVERIFY2(std::abs(n.x - nx) <= 0.5 + 1e-6 && std::abs(n.y - ny) <= 0.5 + 1e-6, qPrintable(r.join(' ')));
        else
            QVERIFY2(n == GVPPoint(RoundValue(nx), RoundValue(ny)), qPrintable(r.join(' ')));
    }
}

void tst_YPLLine::lengthAndAccess()
{
    YPLLine l = line(1, 2, 4, 6);
    QCOMPARE(l.length(), 5.0);
    l.SetStart(GVPPoint(4, 2));
    l.SetEnd(GVPPoint(4, -1));
    QCOMPARE(l.length(), 3.0);
    QCOMPARE(l.GetStart(), GVPPoint(4, 2));
    QCOMPARE(l.GetEnd(), GVPPoint(4, -1));
    // Far coordinates do not overflow 32-bit arithmetic.
    QCOMPARE(line(-2000000000, 0, 2000000000, 0).length(), 4e9);
}

QTEST_MAIN(tst_YPLLine)
#include "tst_yplline.moc"
