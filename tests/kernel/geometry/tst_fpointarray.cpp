/*
 * Checks FPoint and FPointArray against values worked out by hand: comparison, transforms,
 * extents, storage, lengths, reversal and conversion to a painter path. The array is read in
 * groups of four points, one cubic segment each, stored as start, first control, end, second
 * control. A group filled with the marker value separates two outlines and must come through the
 * transforms untouched. Most expected numbers below rest on that order, which differs from
 * QPainterPath's, where the end comes last.
 */
#include "kernel/geometry/fpointarray.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

// Needed before the two types can be columns of a data table and be read with QFETCH.
Q_DECLARE_METATYPE(FPoint)
Q_DECLARE_METATYPE(FPointArray)

namespace {

// The extents of an empty array start from this value, and a third of it in both coordinates reads
// as a marker.
const double kMax = std::numeric_limits<double>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds the points one at a time, so arrays that do not hold whole segments can be built too.
FPointArray pointsOf(std::initializer_list<FPoint> pts)
{
    FPointArray a;
    for (const FPoint& p : pts)
        a.addPoint(p);
    return a;
}

// The path as text, one letter and position per element. A curve takes three elements: C with the
// first control, then d with the second control and d with the end, so the stored segment 20,0
// 25,5 30,0 28,5 shows as M20,0 C25,5 d28,5 d30,0.
QString elements(const QPainterPath& path)
{
    QStringList out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        const char* kind = e.type == QPainterPath::MoveToElement ? "M"
            : e.type == QPainterPath::LineToElement               ? "L"
            : e.type == QPainterPath::CurveToElement              ? "C"
                                                                  : "d";
        out << QStringLiteral("%1%2,%3").arg(QLatin1String(kind)).arg(e.x).arg(e.y);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name without that ending, which
// then runs once per row.
class tst_FPointArray : public QObject
{
    Q_OBJECT

private slots:
    void pointEquality_data();
    void pointEquality();
    void pointTransforms();
    void markersSurviveTransforms();
    void extents_data();
    void extents();
    void storage();
    void copiesAreIndependent();
    void pointAccess();
    void segmentMeasures();
    void lengthOfASegmentThatIsNotFinite();
    void reverse_data();
    void reverse();
    void bezierClosed_data();
    void bezierClosed();
    void painterPath();
    void rotation();
};

void tst_FPointArray::pointEquality_data()
{
    QTest::addColumn<FPoint>("a");
    QTest::addColumn<FPoint>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("unequal");
    QTest::newRow("within 1e-10") << FPoint(0, 0) << FPoint(5e-11, -5e-11) << true << false;
    QTest::newRow("beyond 1e-10") << FPoint(0, 0) << FPoint(2e-10, 0) << false << true;
    QTest::newRow("y beyond") << FPoint(1, 1) << FPoint(1, 1.001) << false << true;
    // Both operators compare strictly against 1e-10, so at the limit itself neither holds. That is
    // why the table has a column for each: != is not the negation of ==.
    QTest::newRow("exactly 1e-10: neither") << FPoint(0, 0) << FPoint(1e-10, 0) << false << false;
    // Every ordered comparison with NaN is false, so a NaN point is neither equal nor unequal,
    // even to itself.
    QTest::newRow("NaN: neither") << FPoint(kNaN, 0) << FPoint(kNaN, 0) << false << false;
    QTest::newRow("NaN against a number") << FPoint(0, kNaN) << FPoint(0, 0) << false << false;
}

void tst_FPointArray::pointEquality()
{
    QFETCH(FPoint, a);
    QFETCH(FPoint, b);
    QFETCH(bool, equal);
    QFETCH(bool, unequal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, unequal);
    QCOMPARE(b == a, equal);
}

void tst_FPointArray::pointTransforms()
{
    QVERIFY(FPoint().isNull());
    // isNull takes no tolerance: this point counts as equal to the origin under ==, yet it is not
    // null.
    QVERIFY(!FPoint(0, 1e-300).isNull());
    // Rotated first, then scaled, then translated.
    const FPoint p(1, 0, 10, 20, 90, 2, 3);
    // The rotation takes (1, 0) to (0, 1), the scale to (0, 3) and the translation to (10, 23).
    QVERIFY(std::fabs(p.x() - 10) < 1e-12 && std::fabs(p.y() - 23) < 1e-12);
    // The last argument asks for the inverse, so the same six values lead back to the start.
    const FPoint back = p.transformPoint(10, 20, 90, 2, 3, true);
    QVERIFY(back == FPoint(1, 0));
    QCOMPARE(p.x(), FPoint(1, 0, 10, 20, 90, 2, 3).x());
    // The matrix form keeps the perspective terms.
    const QTransform persp(1, 0, 0.01, 0, 1, 0, 0, 0, 1);
    // The divisor is 0.01 * 100 + 1 = 2, which halves both coordinates.
    const FPoint q = FPoint(100, 50).transformPoint(persp, false);
    QVERIFY(std::fabs(q.x() - 50) < 1e-12 && std::fabs(q.y() - 25) < 1e-12);
    const FPoint r = FPoint(4, 6).transformPoint(QTransform::fromScale(2, 3), true);
    QVERIFY(r == FPoint(2, 2));
}

void tst_FPointArray::markersSurviveTransforms()
{
    FPointArray a;
    a.addQuadPoint(1, 2, 3, 4, 5, 6, 7, 8);
    a.setMarker();
    a.addQuadPoint(-1, -2, -3, -4, -5, -6, -7, -8);
    QCOMPARE(a.size(), 12);
    // The marker takes a whole group, here points 4 to 7, so the segments on both sides stay
    // aligned to multiples of four.
    for (int i = 4; i < 8; ++i)
        QVERIFY(a.isMarker(i));
    QVERIFY(!a.isMarker(0));
    a.translate(10, 20);
    a.scale(2, -1);
    a.map(QTransform(0, 1, 1, 0, 5, 5));
    for (int i = 4; i < 8; ++i) {
        QCOMPARE(a.at(i).x(), FPointArray::kMarker);
        QCOMPARE(a.at(i).y(), FPointArray::kMarker);
    }
    // (1, 2) -> (11, 22) -> (22, -22) -> swapped and moved: (-17, 27).
    QCOMPARE(a.at(0).x(), -17.0);
    QCOMPARE(a.at(0).y(), 27.0);
    QVERIFY(FPointArray::isMarkerD(kMax / 3, kMax / 3));
    // Both coordinates must hold the marker value; one alone is an ordinary point.
    QVERIFY(!FPointArray::isMarkerD(kMax / 3, kMax / 4));
}

void tst_FPointArray::extents_data()
{
    QTest::addColumn<FPointArray>("array");
    QTest::addColumn<FPoint>("minClip");
    QTest::addColumn<FPoint>("maxClip");
    QTest::addColumn<FPoint>("widthHeight");
    QTest::addColumn<QRectF>("bounds");
    // The minimum starts at the largest double and the maximum at 0. With no point to move them,
    // the bounds run from kMax with a width of 0 - kMax, while widthHeight gives zero.
    QTest::newRow("empty") << FPointArray() << FPoint(kMax, kMax) << FPoint(0, 0) << FPoint(0, 0)
                           << QRectF(kMax, kMax, -kMax, -kMax);
    // Two measures part here: widthHeight spans the points themselves, -1 - (-5) = 4, while the
    // bounds reach to the maximum that stayed at 0, so they are 5 wide.
    QTest::newRow("all negative: max stays at 0")
        << pointsOf({ FPoint(-5, -3), FPoint(-1, -2) }) << FPoint(-5, -3) << FPoint(0, 0) << FPoint(4, 1)
        << QRectF(-5, -3, 5, 3);
    QTest::newRow("two points") << pointsOf({ FPoint(1, 2), FPoint(4, 8) }) << FPoint(1, 2) << FPoint(4, 8)
                                << FPoint(3, 6) << QRectF(1, 2, 3, 6);
    // Seven points in all: two, the marker's four, and one more. A marker counted as a point would
    // push the maximum far beyond 4 and 8.
    FPointArray marked = pointsOf({ FPoint(1, 2), FPoint(4, 8) });
    marked.setMarker();
    marked.addPoint(-1, 0);
    QTest::newRow("marker left out") << marked << FPoint(-1, 0) << FPoint(4, 8) << FPoint(5, 8)
                                     << QRectF(-1, 0, 5, 8);
}

void tst_FPointArray::extents()
{
    QFETCH(FPointArray, array);
    QFETCH(FPoint, minClip);
    QFETCH(FPoint, maxClip);
    QFETCH(FPoint, widthHeight);
    QFETCH(QRectF, bounds);
    QCOMPARE(getMinClipF(array).x(), minClip.x());
    QCOMPARE(getMinClipF(array).y(), minClip.y());
    QCOMPARE(xgetMaxClipF(array).x(), maxClip.x());
    QCOMPARE(xgetMaxClipF(array).y(), maxClip.y());
    QCOMPARE(array.widthHeight().x(), widthHeight.x());
    QCOMPARE(array.widthHeight().y(), widthHeight.y());
    QCOMPARE(array.boundingRect(), bounds);
}

void tst_FPointArray::storage()
{
    FPointArray a;
    QVERIFY(a.setPoints(3, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0));
    QCOMPARE(a.size(), 3);
    QCOMPARE(a.at(2).y(), 6.0);
    // A negative count is refused and the old points stay, whereas resize further down takes a
    // negative size as 0.
    QVERIFY(!a.setPoints(-1, 0.0, 0.0));
    QCOMPARE(a.size(), 3);
    // A count of 0 stores nothing, not even the first pair.
    QVERIFY(a.setPoints(0, 9.0, 9.0));
    QVERIFY(a.isEmpty());

    a.resize(6);
    QCOMPARE(a.size(), 6);
    FPointArray src;
    src.addQuadPoint(1, 1, 2, 2, 3, 3, 4, 4);
    // Writing four points at index 8 of a six-point array grows it to 12; the gap at 6 and 7 is
    // filled with null points.
    QVERIFY(a.putPoints(8, 4, src));
    QCOMPARE(a.size(), 12);
    QVERIFY(a.at(6).isNull() && a.at(7).isNull());
    QCOMPARE(a.at(11).x(), 4.0);
    // The last argument is the index to read from: source points 2 and 3 land at 1 and 2.
    QVERIFY(a.putPoints(1, 2, src, 2));
    QCOMPARE(a.at(1).x(), 3.0);
    QCOMPARE(a.at(2).x(), 4.0);
    QVERIFY(a.putPoints(12, 2, 7.0, 8.0, 9.0, 10.0));
    QCOMPARE(a.size(), 14);
    QCOMPARE(a.at(13).y(), 10.0);
    // With a count of 0 no pair is written, but the array still grows up to the given index.
    QVERIFY(a.putPoints(20, 0, 1.0, 1.0));
    QCOMPARE(a.size(), 20);

    // The last four points, 16 to 19, come from that growth and are all null.
    QVERIFY(a.hasLastQuadPoint(0, 0, 0, 0, 0, 0, 0, 0));
    QVERIFY(src.hasLastQuadPoint(1, 1, 2, 2, 3, 3, 4, 4));
    QVERIFY(!src.hasLastQuadPoint(1, 1, 2, 2, 3, 3, 4, 4.0000001));
    QVERIFY(!FPointArray().hasLastQuadPoint(0, 0, 0, 0, 0, 0, 0, 0));
    QVERIFY(a.resize(-3));
    QVERIFY(a.isEmpty());
}

void tst_FPointArray::copiesAreIndependent()
{
    FPointArray a;
    // Segments are only added once svgInit has set up the building state, which belongs to this
    // one array.
    a.svgInit();
    a.svgMoveTo(0, 0);
    a.svgLineTo(10, 0);
    FPointArray b(a);
    FPointArray c = a.copy();
    FPointArray d;
    d = a;
    // Writing through one copy must not reach the others, whichever way each was made.
    b[0] = FPoint(99, 99);
    QCOMPARE(a.at(0).x(), 0.0);
    QCOMPARE(c.at(0).x(), 0.0);
    // Copies carry no building state: drawing on them adds nothing.
    c.svgLineTo(20, 0);
    d.svgLineTo(20, 0);
    QCOMPARE(c.size(), 4);
    QCOMPARE(d.size(), 4);
    // The source kept its state through all three copies and goes on drawing, giving its second
    // segment.
    a.svgLineTo(20, 0);
    QCOMPARE(a.size(), 8);
    // An assignment drops the target's own state as well.
    a = c;
    a.svgLineTo(30, 0);
    QCOMPARE(a.size(), 4);
}

void tst_FPointArray::pointAccess()
{
    const FPointArray a = pointsOf({ FPoint(1.5, -2.5), FPoint(2.49, -0.5) });
    double x = 0, y = 0;
    a.point(0, &x, &y);
    QCOMPARE(x, 1.5);
    QCOMPARE(y, -2.5);
    // A coordinate that is not wanted may be passed as null.
    a.point(1, nullptr, &y);
    QCOMPARE(y, -0.5);
    // Halves round upward.
    QCOMPARE(a.pointQ(0), QPoint(2, -2));
    // -0.5 becomes 0; rounding halves away from zero would give -1.
    QCOMPARE(a.pointQ(1), QPoint(2, 0));
    QCOMPARE(a.pointQF(1), QPointF(2.49, -0.5));
}

void tst_FPointArray::segmentMeasures()
{
    FPointArray line;
    // Controls lying on the ends make a straight line. Its position runs as 3t^2 - 2t^3, which is
    // exactly one half at t = 0.5, hence the 2.5 below.
    line.addQuadPoint(0, 0, 0, 0, 3, 4, 3, 4);
    QVERIFY(std::fabs(line.lenPathSeg(0) - 5) < 1e-12);
    QVERIFY(std::fabs(line.lenPathDist(0, 0, 0.5) - 2.5) < 1e-12);

    // Quarter circle of radius 100 by the usual cubic: length 50 pi within
    // the approximation and the length's own tolerance.
    const double k = 55.22847498307936;
    FPointArray arc;
    arc.addQuadPoint(100, 0, 100, k, 0, 100, k, 100);
    QVERIFY(std::fabs(arc.lenPathSeg(0) - 50 * M_PI) < 0.05);
    QVERIFY(std::fabs(arc.lenPathDist(0, 0, 1) - 50 * M_PI) < 0.05);

    FPoint p, d1, d2, tn, n;
    arc.pointDerivativesAt(0, 0, &p, &d1, &d2);
    QVERIFY(p == FPoint(100, 0));
    // At t = 0 the first derivative is three times first control minus start, and the second is
    // six times start - 2 * first control + second control.
    QVERIFY(d1 == FPoint(0, 3 * k));
    QVERIFY(d2 == FPoint(6 * (k - 100), 6 * (100 - 2 * k)));
    arc.pointDerivativesAt(0, 1, nullptr, &d1, nullptr);
    // At t = 1 it is three times end minus second control: 3 * (0 - k, 100 - 100).
    QVERIFY(d1 == FPoint(-3 * k, 0));
    arc.pointTangentNormalAt(0, 0.5, &p, &tn, &n);
    const double h = std::sqrt(0.5);
    QVERIFY(std::fabs(tn.x() + h) < 1e-12 && std::fabs(tn.y() - h) < 1e-12);
    // The normal is the tangent turned so that on this arc it points away from the centre.
    QVERIFY(n == FPoint(tn.y(), -tn.x()));
    QVERIFY(std::fabs(std::hypot(p.x(), p.y()) - 100) < 0.03);
    // A segment that does not move has no direction.
    FPointArray dot;
    dot.addQuadPoint(1, 1, 1, 1, 1, 1, 1, 1);
    dot.pointTangentNormalAt(0, 0.3, &p, &tn, nullptr);
    QVERIFY(tn.isNull());
    QVERIFY(p == FPoint(1, 1));
}

void tst_FPointArray::lengthOfASegmentThatIsNotFinite()
{
    // The halving never settles on an infinite or NaN chain; it must stop.
    FPointArray a;
    a.addQuadPoint(0, 0, kNaN, 0, 1, 1, 1, 1);
    const double l = a.lenPathSeg(0);
    QVERIFY(!std::isfinite(l));
    FPointArray b;
    // The distance from kMax to -kMax overflows to infinity. The result is not looked at; the call
    // coming back is the test.
    b.addQuadPoint(0, 0, kMax, kMax, 1, 1, -kMax, 1);
    b.lenPathSeg(0);
}

void tst_FPointArray::reverse_data()
{
    QTest::addColumn<FPointArray>("in");
    QTest::addColumn<FPointArray>("out");
    // Points swap in pairs, each end keeping its own control behind it: start, control, end,
    // control becomes end, its control, start, its control.
    QTest::newRow("one segment")
        << pointsOf({ FPoint(0, 0), FPoint(1, 0), FPoint(3, 3), FPoint(3, 2) })
        << pointsOf({ FPoint(3, 3), FPoint(3, 2), FPoint(0, 0), FPoint(1, 0) });
    FPointArray two;
    two.addQuadPoint(0, 0, 0, 0, 1, 1, 1, 1);
    two.setMarker();
    two.addQuadPoint(5, 5, 6, 6, 7, 7, 8, 8);
    FPointArray owt;
    owt.addQuadPoint(7, 7, 8, 8, 5, 5, 6, 6);
    owt.setMarker();
    owt.addQuadPoint(1, 1, 1, 1, 0, 0, 0, 0);
    QTest::newRow("segments and markers in reverse") << two << owt;
    // Only whole pairs take part, so the third point goes, and a single point leaves an empty
    // array.
    QTest::newRow("odd point dropped") << pointsOf({ FPoint(1, 1), FPoint(2, 2), FPoint(3, 3) })
                                       << pointsOf({ FPoint(1, 1), FPoint(2, 2) });
    QTest::newRow("one point") << pointsOf({ FPoint(1, 1) }) << FPointArray();
}

void tst_FPointArray::reverse()
{
    QFETCH(FPointArray, in);
    QFETCH(FPointArray, out);
    in.reverse();
    QCOMPARE(in.size(), out.size());
    // Compared one by one first, since a mismatch then shows the two numbers and not just a false
    // ==.
    for (int i = 0; i < in.size(); ++i)
        QCOMPARE(in.at(i).x(), out.at(i).x());
    QVERIFY(in == out);
}

void tst_FPointArray::bezierClosed_data()
{
    QTest::addColumn<FPointArray>("array");
    QTest::addColumn<bool>("closed");
    FPointArray a;
    a.addQuadPoint(0, 5, 0, 5, 10, 0, 10, 0);
    // Each row takes its own copy of the array, so the edits further down leave the earlier rows
    // as they were.
    a.addQuadPoint(10, 0, 10, 0, 1e-13, 5, 1e-13, 5);
    QTest::newRow("1e-13 from zero") << a << true;
    // Index 6 is the end of the second segment. A gap of 1e-11 already counts as open here,
    // although == between two points would accept it.
    a[6] = FPoint(1e-11, 5);
    QTest::newRow("1e-11 from zero") << a << false;
    // The ends differ by 1e-27 on a value of 1e-13, a ratio of 1e-14.
    a[6] = FPoint(1e-13 + 1e-27, 5);
    a[0] = FPoint(1e-13, 5);
    QTest::newRow("relative, both non-zero") << a << true;
    // Coinciding points do not help: fewer than four make no segment, and without one nothing is
    // closed.
    QTest::newRow("three points") << pointsOf({ FPoint(0, 0), FPoint(0, 0), FPoint(0, 0) }) << false;
}

void tst_FPointArray::bezierClosed()
{
    QFETCH(FPointArray, array);
    QFETCH(bool, closed);
    QCOMPARE(array.isBezierClosed(), closed);
}

void tst_FPointArray::painterPath()
{
    FPointArray line;
    line.addQuadPoint(0, 0, 0, 0, 3, 4, 3, 4);
    // A segment whose controls lie on its ends becomes a line element, not a curve.
    QCOMPARE(elements(line.toQPainterPath(false)), QStringLiteral("M0,0 L3,4"));
    QCOMPARE(elements(FPointArray().toQPainterPath(true)), QString());

    // Two sub-paths, only the first returning to its start: the first is
    // closed where the second begins, the second at the end.
    FPointArray two;
    two.addQuadPoint(0, 0, 0, 0, 10, 0, 10, 0);
    two.addQuadPoint(10, 0, 10, 0, 0, 0, 0, 0);
    two.setMarker();
    two.addQuadPoint(20, 0, 25, 5, 30, 0, 28, 5);
    QCOMPARE(elements(two.toQPainterPath(true)),
             QStringLiteral("M0,0 L10,0 L0,0 M20,0 C25,5 d28,5 d30,0 L20,0"));
    QCOMPARE(elements(two.toQPainterPath(false)),
             QStringLiteral("M0,0 L10,0 L0,0 M20,0 C25,5 d28,5 d30,0"));
}

void tst_FPointArray::rotation()
{
    // The turn goes the other way round than in the FPoint constructor, where 90 degrees took (1,
    // 0) to (0, 1). The wider tolerance allows for single precision.
    const FPoint p = xrotation_transformed(1, 0, 0, 0, 90);
    QVERIFY(std::fabs(p.x()) < 1e-7 && std::fabs(p.y() + 1) < 1e-7);
    // Single precision before the centre is added.
    const FPoint q = xrotation_transformed(0.1, 0, 1000, 1000, 0);
    // The offset -999.9 rounds to about -999.90002 as a float, so x comes back near 0.09998 even
    // though the angle is 0. The expected value repeats that rounding, which allows an exact
    // comparison.
    QCOMPARE(q.x(), double(float(0.1 - 1000)) + 1000);
    QCOMPARE(q.y(), 0.0);
}

QTEST_MAIN(tst_FPointArray)
#include "tst_fpointarray.moc"
