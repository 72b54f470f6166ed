/*
 * Checks YPLPolygon through its public calls: shared point records, optional per-point flags, the
 * shape constructors, geometric queries, transforms, path output and the two stream forms. Each
 * check builds its polygons with makePoly and reads them back with pointsOf, so expectations are
 * written as plain lists of points. Table-driven checks take their rows from the slot with the
 * same name plus _data, and their columns are fetched by name and type. Here == tells whether two
 * polygons share one record, while IsEqual compares content, and much of the copy-on-write
 * checking rests on that difference. Byte layouts are compared as hex, so a change in the stored
 * format shows up as a failure here.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "polytestutil.h"

#include <QPainterPath>
#include <QtTest/QtTest>

#include <cmath>

// QTest data columns carry their values in QVariant, which can hold these list types once they are
// declared as metatypes. Without this, addColumn and QFETCH on them would not compile.
Q_DECLARE_METATYPE(PointList)
Q_DECLARE_METATYPE(FlagList)

class tst_YPLPolygon : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs private slots as test functions. A slot ending in _data is not a test itself: it
    // fills the table for the slot with the same stem, so the two names must be changed together.
    void sharingAndCopyOnWrite();
    void noChangeKeepsSharing();
    void flags();
    void equality();
    void insertRemove_data();
    void insertRemove();
    void growthBeyondCapIsRefused();
    void rectConstructor();
    void ellipse_data();
    void ellipse();
    void ellipseQuarters();
    void arc_data();
    void arc();
    void roundedRect_data();
    void roundedRect();
    void bezierCurve();
    void area_data();
    void area();
    void boundRect();
    void isRect_data();
    void isRect();
    void isInside_data();
    void isInside();
    void transforms_data();
    void transforms();
    void distort();
    void genPath();
    void plainStream_data();
    void plainStream();
    void flaggedStream_data();
    void flaggedStream();
    void streamAtTheCoordinateLimit_data();
    void streamAtTheCoordinateLimit();
    void damagedStream_data();
    void damagedStream();
    void booleanOpsDoNothing();
};

void tst_YPLPolygon::sharingAndCopyOnWrite()
{
    YPLPolygon a = makePoly({{1, 2}, {3, 4}});
    YPLPolygon b(a);
    QVERIFY(a == b);
    // Writing through the non-const index operator must first give b a record of its own.
    // Otherwise (9, 9) would show up in a as well.
    b[0] = GVPPoint(9, 9);
    QVERIFY(!(a == b));
    QCOMPARE(pointsOf(a), PointList({{1, 2}, {3, 4}}));
    QCOMPARE(pointsOf(b), PointList({{9, 9}, {3, 4}}));

    YPLPolygon c;
    c = a;
    c = c; // self-assignment keeps the record alive
    QVERIFY(c == a);
    // Clear on a shared polygon must let go of the record rather than empty it, because a still
    // uses it and has to keep its two points.
    c.Clear();
    QCOMPARE(c.GetSize(), quint16(0));
    QCOMPARE(a.GetSize(), quint16(2));

    // Empty polygons share one record.
    QVERIFY(YPLPolygon() == YPLPolygon(quint16(0)));
    // A polygon that was cleared ends up on the same shared empty record as one built empty, so
    // identity holds here and not just equal content.
    QVERIFY(YPLPolygon() == c);
}

void tst_YPLPolygon::noChangeKeepsSharing()
{
    YPLPolygon a = makePoly({{0, 0}, {10, 0}, {10, 10}});
    YPLPolygon b(a);
    // None of the next five calls changes a point: 3600 tenths of a degree is a full turn, the
    // move is zero, position 3 equals the count, the remove count is 0, and 3 is already the size.
    // Each must return before detaching, or a == b would fail by identity even though the points
    // still match.
    b.Rotate(GVPPoint(5, 5), quint16(3600));
    b.Move(0, 0);
    b.Remove(3, 1);
    b.Remove(0, 0);
    b.SetSize(3);
    QVERIFY(a == b);
    // A real change does detach, and the original keeps x = 0 at its first point.
    b.Move(1, 0);
    QVERIFY(!(a == b));
    QCOMPARE(a.GetPoint(0).x, 0);
}

void tst_YPLPolygon::flags()
{
    YPLPolygon a = makePoly({{0, 0}, {1, 1}, {2, 2}});
    // A polygon built without flags has no flag array at all. Readers must therefore cope with a
    // null array and report 0 for each point.
    QVERIFY(!a.HasFlags());
    QVERIFY(!a.GetConstFlagAry());
    QCOMPARE(a.GetFlags(1), quint8(0));
    QVERIFY(!a.IsControl(1));
    // Setting even the normal flag creates the array, so HasFlags tells whether an array exists,
    // not whether some flag differs from 0.
    a.SetFlags(1, YPL_POLY_NORMAL);
    QVERIFY(a.HasFlags());
    for (quint16 i = 0; i < 3; ++i)
        QCOMPARE(a.GetFlags(i), quint8(0));

    a.SetFlags(0, YPL_POLY_SMOOTH);
    a.SetFlags(1, YPL_POLY_CONTROL);
    a.SetFlags(2, YPL_POLY_SYMMTR);
    // IsSmooth answers true for both the smooth and the symmetric flag, as point 2 shows, and
    // false for a control point.
    QVERIFY(a.IsSmooth(0) && !a.IsControl(0));
    QVERIFY(a.IsControl(1) && !a.IsSmooth(1));
    QVERIFY(a.IsSmooth(2));

    // Inserting keeps flags aligned with the points.
    a.Insert(1, GVPPoint(7, 7));
    QCOMPARE(a.GetFlags(1), quint8(0));
    QCOMPARE(a.GetFlags(2), quint8(YPL_POLY_CONTROL));
    // The flags before this call are smooth, 0, control, symmetric. Putting the flagged polygon in
    // front shifts them by one, giving control, smooth, 0, control, symmetric.
    a.Insert(0, makePoly({{5, 5}}, {YPL_POLY_CONTROL}));
    QCOMPARE(a.GetSize(), quint16(5));
    QCOMPARE(a.GetFlags(0), quint8(YPL_POLY_CONTROL));
    QCOMPARE(a.GetFlags(1), quint8(YPL_POLY_SMOOTH));
    // Dropping the first two points leaves the flags 0, control, symmetric, so index 1 holds the
    // control flag again.
    a.Remove(0, 2);
    QCOMPARE(a.GetFlags(1), quint8(YPL_POLY_CONTROL));

    // A flagged point or polygon inserted into an empty one brings its flag.
    YPLPolygon e;
    e.Insert(0, GVPPoint(1, 1), YPL_POLY_CONTROL);
    QVERIFY(e.HasFlags());
    QCOMPARE(e.GetFlags(0), quint8(YPL_POLY_CONTROL));
    YPLPolygon f;
    f.Insert(0, a);
    QVERIFY(f.IsEqual(a));
    QVERIFY(f.HasFlags());
}

void tst_YPLPolygon::equality()
{
    const YPLPolygon a = makePoly({{0, 0}, {5, 5}});
    // This polygon has a flag array filled with zeros while a has none. IsEqual must treat the two
    // as the same, in both directions.
    const YPLPolygon b = makePoly({{0, 0}, {5, 5}}, {0, 0});
    QVERIFY(a.IsEqual(b));
    QVERIFY(b.IsEqual(a));
    QVERIFY(!(a == b)); // identity, not content
    QVERIFY(!a.IsEqual(makePoly({{0, 0}, {5, 5}}, {0, 2})));
    QVERIFY(!a.IsEqual(makePoly({{0, 0}, {5, 6}})));
    QVERIFY(!a.IsEqual(makePoly({{0, 0}})));
}

void tst_YPLPolygon::insertRemove_data()
{
    QTest::addColumn<int>("op"); // 0 insert point, 1 remove
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("count");
    QTest::addColumn<PointList>("expected");
    const PointList base{{0, 0}, {1, 1}, {2, 2}};
    Q_UNUSED(base)
    QTest::newRow("insert at front") << 0 << 0 << 1 << PointList{{9, 9}, {0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("insert in middle") << 0 << 2 << 1 << PointList{{0, 0}, {1, 1}, {9, 9}, {2, 2}};
    // A position past the end is not an error but means append, so callers can pass 0xFFFF without
    // knowing the count.
    QTest::newRow("insert beyond count appends") << 0 << 60000 << 1 << PointList{{0, 0}, {1, 1}, {2, 2}, {9, 9}};
    QTest::newRow("insert at 0xFFFF appends") << 0 << 0xFFFF << 1 << PointList{{0, 0}, {1, 1}, {2, 2}, {9, 9}};
    QTest::newRow("remove one") << 1 << 1 << 1 << PointList{{0, 0}, {2, 2}};
    // Starting at 1 there are two points left, so a count of 500 is cut to 2 and the first point
    // stays.
    QTest::newRow("remove past end is bounded") << 1 << 1 << 500 << PointList{{0, 0}};
    QTest::newRow("remove at count does nothing") << 1 << 3 << 1 << PointList{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("remove zero does nothing") << 1 << 0 << 0 << PointList{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("remove all") << 1 << 0 << 3 << PointList{};
}

void tst_YPLPolygon::insertRemove()
{
    QFETCH(int, op);
    QFETCH(int, pos);
    QFETCH(int, count);
    QFETCH(PointList, expected);
    YPLPolygon poly = makePoly({{0, 0}, {1, 1}, {2, 2}});
    // This copy shares the record with poly, so the operation must detach before it edits. The
    // last check would fail if the edit were made in place.
    const YPLPolygon before(poly);
    if (op == 0)
        poly.Insert(quint16(pos), GVPPoint(9, 9));
    else
        poly.Remove(quint16(pos), quint16(count));
    QCOMPARE(pointsOf(poly), expected);
    QCOMPARE(pointsOf(before), PointList({{0, 0}, {1, 1}, {2, 2}}));
}

void tst_YPLPolygon::growthBeyondCapIsRefused()
{
    // The count is a quint16, so 65535 points is the most a polygon can hold. An insert at that
    // size must leave both the count and the existing points alone.
    YPLPolygon full(quint16(0xFFFF));
    full[0xFFFE] = GVPPoint(7, 8);
    full.Insert(0, GVPPoint(1, 1));
    QCOMPARE(full.GetSize(), quint16(0xFFFF));
    QCOMPARE(full.GetPoint(0).x, 0);
    // A refused insert must have no side effect. The flag it brings must not cause a flag array to
    // be created.
    full.Insert(0xFFFF, GVPPoint(1, 1), YPL_POLY_CONTROL);
    QCOMPARE(full.GetSize(), quint16(0xFFFF));
    QVERIFY(!full.HasFlags());

    YPLPolygon nearly(quint16(0xFFFE));
    // 65534 + 2 is 65536, which would wrap to 0 in 16 bits. The insert is refused as a whole
    // rather than taking the one point that would fit.
    nearly.Insert(0, makePoly({{1, 1}, {2, 2}}));
    QCOMPARE(nearly.GetSize(), quint16(0xFFFE));
    // One point brings the count to exactly 65535, so the limit itself is allowed.
    nearly.Insert(0, makePoly({{1, 1}}));
    QCOMPARE(nearly.GetSize(), quint16(0xFFFF));
    QCOMPARE(nearly.GetPoint(0).x, 1);

    // Inserting a polygon into itself near the cap.
    YPLPolygon half(quint16(40000));
    // The doubled size would be 80000, which 16 bits would turn into 14464, so the sum has to be
    // formed in a wider type before it is compared with the limit.
    half.Insert(0, half);
    QCOMPARE(half.GetSize(), quint16(40000));
    YPLPolygon small = makePoly({{1, 2}, {3, 4}});
    // Source and target are the same object, so the inserted points must be those from before the
    // gap is opened. The two original points land between the old first and second point.
    small.Insert(1, small);
    QCOMPARE(pointsOf(small), PointList({{1, 2}, {1, 2}, {3, 4}, {3, 4}}));
}

void tst_YPLPolygon::rectConstructor()
{
    // The outline is closed: five points, starting at the top left, going right first and
    // repeating the first point at the end.
    QCOMPARE(pointsOf(YPLPolygon(GVPRect(1, 2, 30, 40))),
             PointList({{1, 2}, {30, 2}, {30, 40}, {1, 40}, {1, 2}}));
    QCOMPARE(YPLPolygon(GVPRect()).GetSize(), quint16(0));
    // One side marked GVP_RECT_EMPTY is enough to make the rectangle empty, and an empty rectangle
    // gives no points instead of a degenerate outline.
    QCOMPARE(YPLPolygon(GVPRect(0, 0, 10, GVP_RECT_EMPTY)).GetSize(), quint16(0));
}

void tst_YPLPolygon::ellipse_data()
{
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("ry");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // A count of 0 asks the constructor to choose one from the radii. The circumference here is
    // about 628, far beyond the 256 seen as the largest automatic count, and 256 is then halved to
    // 128.
    QTest::newRow("radius 100 halves 256") << 100 << 100 << 0 << 128;
    // The result matches the circumference, about 62.8, rounded up to a multiple of 4. For radius
    // 32 below it is about 201.1, which gives 204.
    QTest::newRow("radius 10 takes 64") << 10 << 10 << 0 << 64;
    QTest::newRow("tiny radius floors at 32") << 1 << 1 << 0 << 32;
    QTest::newRow("radius 32 not halved") << 32 << 32 << 0 << 204;
    // The radii add up to 10000, so the halving does not apply. With 3000 and 3000 the sum is
    // 6000, below 8192, and it does.
    QTest::newRow("large sum not halved") << 5000 << 5000 << 0 << 256;
    QTest::newRow("sum below 8192 halved") << 3000 << 3000 << 0 << 128;
    QTest::newRow("radius x 0 is empty") << 0 << 10 << 0 << 0;
    // A zero radius wins over an explicit count: 12 points are asked for and none are made.
    QTest::newRow("radius y 0 is empty") << 10 << 0 << 12 << 0;
    QTest::newRow("count rounded up to 4") << 10 << 10 << 5 << 8;
    QTest::newRow("count 1 gives 4") << 10 << 10 << 1 << 4;
    // Rounding 65534 up to a multiple of 4 gives 65536, which does not fit the count. The result
    // is 65532, the largest multiple of 4 that does.
    QTest::newRow("count near the cap does not wrap") << 10 << 10 << 65534 << 65532;
}

void tst_YPLPolygon::ellipse()
{
    QFETCH(int, rx);
    QFETCH(int, ry);
    QFETCH(int, n);
    QFETCH(int, expected);
    const YPLPolygon poly(GVPPoint(0, 0), rx, ry, quint16(n));
    QCOMPARE(int(poly.GetSize()), expected);
}

void tst_YPLPolygon::ellipseQuarters()
{
    const YPLPolygon poly(GVPPoint(0, 0), 100, 100);
    QCOMPARE(poly.GetSize(), quint16(128));
    // Each quarter has 128 / 4 = 32 points and includes both of its ends, so neighbouring quarters
    // repeat the point they share: indices 31 and 32 are both (0, -100). With y growing downward,
    // the run goes from the right over the top to the left and then the bottom.
    QCOMPARE(poly.GetPoint(0), GVPPoint(100, 0));
    QCOMPARE(poly.GetPoint(31), GVPPoint(0, -100));
    QCOMPARE(poly.GetPoint(32), GVPPoint(0, -100));
    QCOMPARE(poly.GetPoint(63), GVPPoint(-100, 0));
    QCOMPARE(poly.GetPoint(64), GVPPoint(-100, 0));
    QCOMPARE(poly.GetPoint(95), GVPPoint(0, 100));
    QCOMPARE(poly.GetPoint(127), GVPPoint(100, 0));
    QVERIFY(!poly.HasFlags());
    // Off-centre, the points keep their distance within rounding.
    const YPLPolygon moved(GVPPoint(1000, -500), 40, 20, 0);
    for (quint16 i = 0; i < moved.GetSize(); ++i) {
        const double dx = (moved.GetPoint(i).x - 1000) / 40.0, dy = (moved.GetPoint(i).y + 500) / 20.0;
        // Dividing by the radii maps the ellipse to a unit circle, where the squares add up to 1.
        // Rounding moves a coordinate by up to 0.5, which is 0.0125 of radius 40 and 0.025 of
        // radius 20. That shifts the sum by less than 0.06, so 0.1 leaves some room.
        QVERIFY2(std::fabs(dx * dx + dy * dy - 1.0) < 0.1, qPrintable(QString::number(i)));
    }
}

void tst_YPLPolygon::arc_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("arcCount");
    // Bound (0,0)-(200,200): centre (100,100), radii 100, full count 128.
    QTest::newRow("quarter from right to top") << QPoint(200, 100) << QPoint(100, 0) << 31;
    // The sweep counts are one below the matching share of 128 points: 31 for a quarter, 63 for a
    // half and 95 for three quarters.
    QTest::newRow("half from right to left") << QPoint(200, 100) << QPoint(0, 100) << 63;
    QTest::newRow("three quarters right to bottom") << QPoint(200, 100) << QPoint(100, 200) << 95;
    // The end point lies inside the ellipse, because just its direction from the centre matters.
    // Both points lie straight to the right, so the sweep is zero and the minimum of 16 points is
    // used.
    QTest::newRow("same direction has no sweep") << QPoint(200, 100) << QPoint(150, 100) << 16;
    // From the centre the end lies 100 right and 10 up, about 5.7 degrees. That is roughly 2 of
    // 128 points, which is raised to the minimum of 16.
    QTest::newRow("short sweep takes 16") << QPoint(200, 100) << QPoint(200, 90) << 16;
}

void tst_YPLPolygon::arc()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(int, arcCount);
    const GVPRect bound(0, 0, 200, 200);
    const YPLPolygon arcPoly(bound, GVPPoint(start), GVPPoint(end), YPL_POLY_ARC);
    const YPLPolygon pie(bound, GVPPoint(start), GVPPoint(end), YPL_POLY_PIE);
    const YPLPolygon chord(bound, GVPPoint(start), GVPPoint(end), YPL_POLY_CHORD);
    QCOMPARE(int(arcPoly.GetSize()), arcCount);
    // A pie starts and ends at the centre, adding two points to the arc. A chord adds one, a copy
    // of its first point, which closes it.
    QCOMPARE(int(pie.GetSize()), arcCount + 2);
    QCOMPARE(int(chord.GetSize()), arcCount + 1);
    QCOMPARE(pie.GetPoint(0), GVPPoint(100, 100));
    QCOMPARE(pie.GetPoint(pie.GetSize() - 1), GVPPoint(100, 100));
    QCOMPARE(pie.GetPoint(1), arcPoly.GetPoint(0));
    QCOMPARE(chord.GetPoint(chord.GetSize() - 1), chord.GetPoint(0));
    QVERIFY(chord.IsClosed());
    // The arc starts at the start direction on the ellipse.
    const double a = std::atan2(100.0 - start.y(), start.x() - 100.0);
    // The y term is subtracted because screen y grows downward while the angle is
    // counter-clockwise. A start of (200, 100) gives angle 0 and the point (200, 100).
    QCOMPARE(arcPoly.GetPoint(0), GVPPoint(RoundValue(100 + 100 * std::cos(a)), RoundValue(100 - 100 * std::sin(a))));
    // Two rows have 16 points, and equal y values single out the one without a sweep. All of its
    // points must fall on the same spot.
    if (arcCount == 16 && start.y() == end.y()) {
        for (quint16 i = 1; i < arcPoly.GetSize(); ++i)
            QCOMPARE(arcPoly.GetPoint(i), arcPoly.GetPoint(0));
    }
}

void tst_YPLPolygon::roundedRect_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("count");
    // 65 is the 64 points an ellipse of radius 10 takes, plus a closing copy of the first point.
    QTest::newRow("plain radii") << 10 << 10 << 65;
    // The 100 by 60 rectangle limits the radii to 50 and 30. The count is then 256 plus the
    // closing point.
    QTest::newRow("radii beyond half are bounded") << 500 << 500 << 257;
    QTest::newRow("both radii 0 is the rectangle") << 0 << 0 << 5;
    QTest::newRow("one radius 0 is the rectangle") << 10 << 0 << 5;
}

void tst_YPLPolygon::roundedRect()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, count);
    const GVPRect rect(0, 0, 100, 60);
    const YPLPolygon poly(rect, quint32(h), quint32(v));
    QCOMPARE(int(poly.GetSize()), count);
    QCOMPARE(poly.GetPoint(poly.GetSize() - 1), poly.GetPoint(0));
    const GVPRect bound = poly.GetBoundRect();
    QCOMPARE(bound.left, 0);
    QCOMPARE(bound.top, 0);
    QCOMPARE(bound.right, 100);
    QCOMPARE(bound.bottom, 60);
    // With a zero radius the result must equal the plain rectangle point by point, including where
    // it starts, not just cover the same area.
    if (count == 5)
        QVERIFY(poly.IsEqual(YPLPolygon(rect)));
    if (h == 500) {
        // Bounded to (50, 30): the corners meet at the middle of the sides.
        QCOMPARE(poly.GetPoint(0), GVPPoint(100, 30));
    }
    QVERIFY(YPLPolygon(GVPRect(), 5, 5).GetSize() == 0);
}

void tst_YPLPolygon::bezierCurve()
{
    // The end point is the third argument and the second control point the fourth. The controls
    // sit at one and two thirds of the line, so x = 30t, and point 12 of 0 to 24 has t = 0.5 and x
    // = 15.
    const YPLPolygon line(GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(30, 0), GVPPoint(20, 0));
    QCOMPARE(line.GetSize(), quint16(25));
    QCOMPARE(line.GetPoint(0), GVPPoint(0, 0));
    QCOMPARE(line.GetPoint(24), GVPPoint(30, 0));
    QCOMPARE(line.GetPoint(12), GVPPoint(15, 0));
    // A count of 1 is raised to 2, since a curve needs both its start and its end.
    const YPLPolygon two(GVPPoint(0, 0), GVPPoint(0, 100), GVPPoint(100, 100), GVPPoint(100, 0), 1);
    QCOMPARE(pointsOf(two), PointList({{0, 0}, {100, 100}}));
    // The midpoint of a symmetric arch: 0.125*0 + 0.375*100*2 + 0.125*0 = 75.
    const YPLPolygon arch(GVPPoint(0, 0), GVPPoint(0, 100), GVPPoint(100, 0), GVPPoint(100, 100), 3);
    QCOMPARE(arch.GetPoint(1), GVPPoint(50, 75));
}

void tst_YPLPolygon::area_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<double>("signedArea");
    // The signed area is twice the enclosed area: a 10 by 10 square gives 200, not 100. It is
    // positive when the points run clockwise on a screen with y pointing down.
    QTest::newRow("clockwise square") << PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}} << 200.0;
    QTest::newRow("counter-clockwise square") << PointList{{0, 10}, {10, 10}, {10, 0}, {0, 0}} << -200.0;
    QTest::newRow("closed square same area") << PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}} << 200.0;
    QTest::newRow("two points") << PointList{{0, 0}, {10, 0}} << 0.0;
    // Twice the square of 2000000000 is 8.0e18, far beyond 32 bits, so the products must be formed
    // in a wider type than the coordinates.
    QTest::newRow("far coordinates do not overflow")
        << PointList{{0, 0}, {2000000000, 0}, {2000000000, 2000000000}, {0, 2000000000}} << 8.0e18;
}

void tst_YPLPolygon::area()
{
    QFETCH(PointList, points);
    QFETCH(double, signedArea);
    const YPLPolygon poly = makePoly(points);
    QCOMPARE(poly.GetSignedArea(), signedArea);
    QCOMPARE(poly.GetArea(), std::fabs(signedArea));
    // A zero area, as with two points, counts as right orientated.
    QCOMPARE(poly.IsRightOrientated(), signedArea >= 0);
}

void tst_YPLPolygon::boundRect()
{
    const GVPRect empty = YPLPolygon().GetBoundRect();
    QCOMPARE(empty.left, 0);
    QCOMPARE(empty.top, 0);
    // An empty polygon reports the empty marker for right and bottom, which keeps it apart from a
    // single point at the origin.
    QCOMPARE(empty.right, GVP_RECT_EMPTY);
    QCOMPARE(empty.bottom, GVP_RECT_EMPTY);
    const GVPRect r = makePoly({{5, -3}, {-7, 9}, {2, 2}}).GetBoundRect();
    QCOMPARE(r, GVPRect(-7, -3, 5, 9));
    QCOMPARE(makePoly({{3, 4}, {6, 8}}).CalcDistance(0, 1), 5.0);
}

void tst_YPLPolygon::isRect_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<FlagList>("flags");
    QTest::addColumn<bool>("isRect");
    QTest::addColumn<bool>("isClosed");
    QTest::newRow("four corners") << PointList{{0, 0}, {10, 0}, {10, 5}, {0, 5}} << FlagList{} << true << false;
    QTest::newRow("closed five") << PointList{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}} << FlagList{} << true << true;
    QTest::newRow("five not closed") << PointList{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 1}} << FlagList{} << false << false;
    // The corners form a proper rectangle, but IsRect accepts just the order whose first edge is
    // horizontal.
    QTest::newRow("starts vertical") << PointList{{0, 0}, {0, 5}, {10, 5}, {10, 0}} << FlagList{} << false << false;
    // A flag array rules out a rectangle even when its flags are all 0, so the answer depends on
    // whether the array exists.
    QTest::newRow("with flags") << PointList{{0, 0}, {10, 0}, {10, 5}, {0, 5}} << FlagList{0, 0, 0, 0} << false << false;
    QTest::newRow("skewed") << PointList{{0, 0}, {10, 0}, {11, 5}, {0, 5}} << FlagList{} << false << false;
    QTest::newRow("empty") << PointList{} << FlagList{} << false << false;
}

void tst_YPLPolygon::isRect()
{
    QFETCH(PointList, points);
    QFETCH(FlagList, flags);
    QFETCH(bool, isRect);
    QFETCH(bool, isClosed);
    const YPLPolygon poly = makePoly(points, flags);
    QCOMPARE(poly.IsRect(), isRect);
    QCOMPARE(poly.IsClosed(), isClosed);
}

void tst_YPLPolygon::isInside_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<bool>("inside");
    const PointList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PointList closed = square;
    // Two extra copies of the start point make edges of zero length, which must not add crossings
    // and flip the result.
    closed << QPoint(0, 0) << QPoint(0, 0);
    const PointList diamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    const PointList ushape{{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("centre") << square << QPoint(5, 5) << true;
    QTest::newRow("outside bound") << square << QPoint(11, 5) << false;
    QTest::newRow("closing points do not change it") << closed << QPoint(5, 5) << true;
    QTest::newRow("two points") << PointList{{0, 0}, {10, 10}} << QPoint(5, 5) << false;
    // A horizontal ray from (2, 5) meets a corner in either direction, (10, 5) or (0, 5). Two
    // edges share that corner, and counting both would make the number of crossings even and the
    // point appear outside.
    QTest::newRow("ray through a vertex counts once") << diamond << QPoint(2, 5) << true;
    QTest::newRow("inside bound outside diamond") << diamond << QPoint(1, 1) << false;
    // At y = 3 the outline is crossed at x = 0, 3, 7 and 10. From x = 5 there are two crossings on
    // either side, so the even count puts the notch outside.
    QTest::newRow("in the notch of a U") << ushape << QPoint(5, 3) << false;
    QTest::newRow("in the arm of a U") << ushape << QPoint(1, 3) << true;
    QTest::newRow("in the base of a U") << ushape << QPoint(5, 8) << true;
}

void tst_YPLPolygon::isInside()
{
    QFETCH(PointList, points);
    QFETCH(QPoint, pt);
    QFETCH(bool, inside);
    QCOMPARE(makePoly(points).IsInside(GVPPoint(pt)), inside);
}

void tst_YPLPolygon::transforms_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<PointList>("points");
    QTest::addColumn<PointList>("expected");
    QTest::newRow("move") << "move" << PointList{{1, 2}} << PointList{{4, -2}};
    QTest::newRow("translate") << "translate" << PointList{{1, 2}} << PointList{{4, -2}};
    // The halves are cut toward zero on both sides: 1.5 gives 1 and -1.5 gives -1. Rounding down
    // would turn -1.5 into -2.
    QTest::newRow("scale truncates toward zero") << "scale" << PointList{{3, -3}, {5, 7}} << PointList{{1, -1}, {2, 3}};
    QTest::newRow("rotate 90 is counter-clockwise on screen")
        << "rotate900" << PointList{{10, 0}, {0, -10}} << PointList{{0, -10}, {-10, 0}};
    // Angles are in tenths of a degree. The offset (10, 0) becomes (8.66, -5), and the result is
    // rounded to (109, 95), unlike scaling, which truncates.
    QTest::newRow("rotate 30 degrees about a centre")
        << "rotate300" << PointList{{110, 100}} << PointList{{109, 95}};
    // An angle above 3600 has to be reduced first. Two full turns about a distant centre bring the
    // point back exactly.
    QTest::newRow("rotate 7200 is a full turn") << "rotate7200" << PointList{{3, 4}} << PointList{{3, 4}};
    // The point (0, 10) is 5 below the reference line: x gains 0.5 * 5 = 2.5, cut to 2, and y
    // becomes 5 + 0.8 * 5 = 9. Above the line the shift is -2.5, cut to -2.
    QTest::newRow("slant x") << "slantx" << PointList{{0, 10}, {0, 0}} << PointList{{2, 9}, {-2, 1}};
    // The shift has the opposite sign to SlantX: a point 5 to the right of the reference goes up
    // by 2.5, cut to -2, and x becomes 5 + 0.8 * 5 = 9.
    QTest::newRow("slant y") << "slanty" << PointList{{10, 0}, {0, 0}} << PointList{{9, -2}, {1, 2}};
}

void tst_YPLPolygon::transforms()
{
    QFETCH(QString, op);
    QFETCH(PointList, points);
    QFETCH(PointList, expected);
    YPLPolygon poly = makePoly(points);
    if (op == "move")
        poly.Move(3, -4);
    else if (op == "translate")
        poly.Translate(GVPPoint(3, -4));
    else if (op == "scale")
        poly.Scale(0.5, 0.5);
    else if (op == "rotate900")
        poly.Rotate(GVPPoint(0, 0), quint16(900));
    else if (op == "rotate300")
        poly.Rotate(GVPPoint(100, 100), quint16(300));
    else if (op == "rotate7200")
        poly.Rotate(GVPPoint(100, 100), quint16(7200));
    else if (op == "slantx") // reference y 5, sine 0.5, cosine 0.8
        poly.SlantX(5, 0.5, 0.8);
    else if (op == "slanty")
        poly.SlantY(5, 0.5, 0.8);
    QCOMPARE(pointsOf(poly), expected);
}

void tst_YPLPolygon::distort()
{
    YPLPolygon poly = makePoly({{0, 0}, {10, 0}, {10, 10}, {5, 5}});
    const YPLPolygon quad = makePoly({{0, 0}, {22, 0}, {22, 33}, {0, 33}});
    // Inclusive reference width 11 maps 0..11 onto 0..22.
    poly.Distort(GVPRect(0, 0, 10, 10), quad);
    // Coordinate 10 lands at 10 * 22 / 11 = 20 and 10 * 33 / 11 = 30, short of the far corner
    // because the reference width counts both edges. The point (5, 5) goes to (10, 15).
    QCOMPARE(pointsOf(poly), PointList({{0, 0}, {20, 0}, {20, 30}, {10, 15}}));
    YPLPolygon same = makePoly({{1, 1}});
    // An empty reference rectangle has no usable size to divide by, so the points must come back
    // unchanged.
    same.Distort(GVPRect(0, 0, 10, GVP_RECT_EMPTY), quad);
    QCOMPARE(pointsOf(same), PointList({{1, 1}}));
}

void tst_YPLPolygon::genPath()
{
    QPainterPath path;
    makePoly({{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 0}, {0, 0}}, {0, 2, 2, 0, 0, 0}).GenPath(path);
    // GenPath adds to the path it is given: this polygon starts a new subpath at element 6, and
    // the empty polygon after it adds nothing.
    makePoly({{100, 100}, {110, 100}}).GenPath(path);
    YPLPolygon().GenPath(path);
    // move, cubic (3 elements), line, line, close is implicit in the last line
    QVector<QPainterPath::ElementType> types;
    for (int i = 0; i < path.elementCount(); ++i)
        types << path.elementAt(i).type;
    const QVector<QPainterPath::ElementType> expected{
        QPainterPath::MoveToElement, QPainterPath::CurveToElement, QPainterPath::CurveToDataElement,
        QPainterPath::CurveToDataElement, QPainterPath::LineToElement, QPainterPath::LineToElement,
        QPainterPath::MoveToElement, QPainterPath::LineToElement};
    QCOMPARE(types, expected);
    // Element 3 is the end of the cubic, the first plain point after the two controls, which is
    // (30, 0).
    QCOMPARE(path.elementAt(3).x, 30.0);
    QCOMPARE(path.elementAt(7).x, 110.0);

    // Controls without a plain end point are drawn as lines.
    QPainterPath lines;
    makePoly({{0, 0}, {10, 0}, {20, 10}}, {0, 2, 2}).GenPath(lines);
    QCOMPARE(lines.elementCount(), 3);
    QCOMPARE(lines.elementAt(2).type, QPainterPath::LineToElement);
}

void tst_YPLPolygon::plainStream_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << PointList{} << fromHex("0000");
    // The layout is a 16-bit count followed by runs. A run has a type byte, a 16-bit length and
    // its points, with 16-bit coordinates for type 01 and 32-bit ones for type 00. Here that is
    // three points in one run of type 01.
    QTest::newRow("triangle in one short run")
        << PointList{{0, 0}, {10, 0}, {0, 10}} << fromHex("0003 01 0003 0000 0000 000a 0000 0000 000a");
    // 40000 does not fit a signed 16-bit value, so that point needs a long run. The short points
    // around it cannot be merged across it, which gives three runs.
    QTest::newRow("short, long, short runs")
        << PointList{{0, 0}, {5, 5}, {40000, 0}, {1, 1}}
        << fromHex("0004 01 0002 0000 0000 0005 0005 00 0001 00009c40 00000000 01 0001 0001 0001");
    // -32768 and 32767 still fit the short form. -32769 does not, and one such coordinate makes
    // the whole point long even though its y is 0.
    QTest::newRow("short range limits")
        << PointList{{-32768, 32767}, {-32769, 0}}
        << fromHex("0002 01 0001 8000 7fff 00 0001 ffff7fff 00000000");
    QTest::newRow("long run of two")
        << PointList{{0, 40000}, {-100000, 2}} << fromHex("0002 00 0002 00000000 00009c40 fffe7960 00000002");
}

void tst_YPLPolygon::plainStream()
{
    QFETCH(PointList, points);
    QFETCH(QByteArray, bytes);
    // The polygon carries a flag on each point, yet the bytes are the same as without: the plain
    // form does not store flags.
    QCOMPARE(toHex(streamed(makePoly(points, FlagList(points.size(), 2)))), toHex(bytes));

    // The target starts with a flagged point, so the read must replace the old content and also
    // drop the old flags.
    YPLPolygon read = makePoly({{7, 7}}, {2});
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(pointsOf(read), points);
    QVERIFY(!read.HasFlags());
}

void tst_YPLPolygon::flaggedStream_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<FlagList>("flags");
    QTest::addColumn<QByteArray>("bytes");
    // This form is the plain one followed by a 32-bit word telling whether flags follow, and then
    // one byte for each point. The word is written even for an empty polygon.
    QTest::newRow("empty") << PointList{} << FlagList{} << fromHex("0000 00000000");
    QTest::newRow("no flags") << PointList{{1, 2}} << FlagList{} << fromHex("0001 01 0001 0001 0002 00000000");
    QTest::newRow("bezier flags")
        << PointList{{0, 0}, {1, 0}, {2, 0}, {3, 0}} << FlagList{0, 2, 2, 1}
        << fromHex("0004 01 0004 0000 0000 0001 0000 0002 0000 0003 0000 00000001 00 02 02 01");
}

void tst_YPLPolygon::flaggedStream()
{
    QFETCH(PointList, points);
    QFETCH(FlagList, flags);
    QFETCH(QByteArray, bytes);
    const YPLPolygon poly = makePoly(points, flags);
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        poly.Write(out);
    }
    QCOMPARE(toHex(written), toHex(bytes));
    YPLPolygon read;
    QDataStream in(bytes);
    read.Read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QVERIFY(read.IsEqual(poly));
    // The array must also be absent after reading when it was absent before, which IsEqual would
    // not notice because it takes missing flags as zeros.
    QCOMPARE(read.HasFlags(), !flags.isEmpty());
}

// Whatever the writers write their readers take: coordinates past the
// readers' limit are stored at the limit, in both forms.
void tst_YPLPolygon::streamAtTheCoordinateLimit_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PointList>("readBack");
    QTest::newRow("at the limit")
        << PointList{{1000000, -1000000}} << fromHex("0001 00 0001 000f4240 fff0bdc0")
        << PointList{{1000000, -1000000}};
    // Each coordinate is limited on its own: 1000001 is stored as 1000000 while the 5 beside it
    // stays.
    QTest::newRow("just past the limit")
        << PointList{{1000001, 5}, {-1000001, -1000001}}
        << fromHex("0002 00 0002 000f4240 00000005 fff0bdc0 fff0bdc0")
        << PointList{{1000000, 5}, {-1000000, -1000000}};
    // Limiting does not turn a point into a short one: 1000000 still needs 32 bits, so the middle
    // point keeps its own long run.
    QTest::newRow("moved to two million, among short points")
        << PointList{{0, 0}, {2000000, 2000010}, {7, 7}}
        << fromHex("0003 01 0001 0000 0000 00 0001 000f4240 000f4240 01 0001 0007 0007")
        << PointList{{0, 0}, {1000000, 1000000}, {7, 7}};
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int,
    // and negating it would give a wider type than the list expects.
    QTest::newRow("largest coordinates")
        << PointList{{2147483647, -2147483647 - 1}} << fromHex("0001 00 0001 000f4240 fff0bdc0")
        << PointList{{1000000, -1000000}};
}

void tst_YPLPolygon::streamAtTheCoordinateLimit()
{
    QFETCH(PointList, points);
    QFETCH(QByteArray, bytes);
    QFETCH(PointList, readBack);
    const YPLPolygon poly = makePoly(points, FlagList(points.size(), 2));
    QCOMPARE(toHex(streamed(poly)), toHex(bytes));
    YPLPolygon plain;
    {
        QDataStream in(bytes);
        in >> plain;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
    }
    QCOMPARE(pointsOf(plain), readBack);
    // Writing what was read must give the same bytes again, so limiting happens once and repeated
    // saving does not drift.
    QCOMPARE(toHex(streamed(plain)), toHex(bytes));

    QByteArray flagged;
    {
        QDataStream out(&flagged, QIODevice::WriteOnly);
        poly.Write(out);
    }
    // The flagged form is exactly the plain bytes, then the word 1, then one flag byte for each
    // point. Both writers must therefore limit coordinates in the same way.
    QCOMPARE(toHex(flagged), toHex(bytes + fromHex("00000001") + QByteArray(points.size(), char(2))));
    YPLPolygon read;
    QDataStream in(flagged);
    read.Read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(pointsOf(read), readBack);
    QCOMPARE(int(read.GetFlags(0)), 2);
}

void tst_YPLPolygon::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("count");
    QTest::addColumn<PointList>("firstPoints");
    QTest::addColumn<int>("leftOver");
    // The announced count is kept as the size even when the points are missing, so callers have to
    // look at the stream status to learn that the data was cut short.
    QTest::newRow("count only") << fromHex("0003") << false << int(QDataStream::ReadPastEnd) << 3 << PointList{} << 0;
    QTest::newRow("truncated in a point")
        << fromHex("0002 01 0002 0001 0002 0003") << false << int(QDataStream::ReadPastEnd) << 2
        << PointList{{1, 2}} << 0;
    // Empty runs bring the reader no closer to its count. It has to stop on the stream status, or
    // it would keep looping once the data has ended.
    QTest::newRow("zero-length runs then the end")
        << fromHex("0002 01 0000 00 0000 01 0000") << false << int(QDataStream::ReadPastEnd) << 2 << PointList{} << 0;
    QTest::newRow("zero-length run before real run")
        << fromHex("0001 01 0000 01 0001 0005 0006") << false << int(QDataStream::Ok) << 1
        << PointList{{5, 6}} << 0;
    // The run claims three points where one is expected. The surplus two are still read off the
    // stream, so the next byte, ee, is the one left over, and the status reports corrupt data.
    QTest::newRow("run passing the count is consumed, not stored")
        << fromHex("0001 01 0003 0001 0002 0003 0004 0005 0006 ee") << false
        << int(QDataStream::ReadCorruptData) << 1 << PointList{{1, 2}} << 1;
    QTest::newRow("largest count with no data")
        << fromHex("ffff 00 ffff 00000001") << false << int(QDataStream::ReadPastEnd) << 0xFFFF << PointList{} << 0;
    // The flags word promises two bytes but one is there, so both points survive and the second
    // flag stays unread.
    QTest::newRow("flags truncated")
        << fromHex("0002 01 0002 0001 0002 0003 0004 00000001 02") << true << int(QDataStream::ReadPastEnd) << 2
        << PointList{{1, 2}, {3, 4}} << 0;
    QTest::newRow("has-flags missing")
        << fromHex("0001 01 0001 0001 0002 0000") << true << int(QDataStream::ReadPastEnd) << 1
        << PointList{{1, 2}} << 0;
}

void tst_YPLPolygon::damagedStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, flagged);
    QFETCH(int, status);
    QFETCH(int, count);
    QFETCH(PointList, firstPoints);
    QFETCH(int, leftOver);
    // The old content uses values that the rows do not expect, so leftover points or flags would
    // show up after a failed read.
    YPLPolygon poly = makePoly({{9, 9}, {9, 9}, {9, 9}}, {2, 2, 2});
    QDataStream in(bytes);
    if (flagged)
        poly.Read(in);
    else
        in >> poly;
    QCOMPARE(int(in.status()), status);
    QCOMPARE(int(poly.GetSize()), count);
    // Just the leading points that arrived whole are compared. A point cut in the middle has no
    // stated value.
    QCOMPARE(pointsOf(poly).mid(0, firstPoints.size()), firstPoints);
    QCOMPARE(int(in.device()->bytesAvailable()), leftOver);
    // This picks the row with truncated flags: the missing second flag must read as 0, not as the
    // 2 the polygon held before.
    if (flagged && count == 2)
        QCOMPARE(poly.GetFlags(1), quint8(0));
}

void tst_YPLPolygon::booleanOpsDoNothing()
{
    const YPLPolygon poly = makePoly({{0, 0}, {10, 0}, {10, 10}});
    const YPLPolyPolygon other(makePoly({{5, 5}, {20, 5}, {20, 20}}));
    // The result starts with content of its own and the operands overlap, so a call that cleared
    // it or stored a real outcome would be noticed.
    YPLPolyPolygon result(makePoly({{1, 1}, {2, 2}}));
    const YPLPolyPolygon before(result);
    poly.GetUnion(other, result);
    poly.GetIntersection(other, result);
    poly.GetDifference(other, result);
    poly.GetXOR(other, result);
    QVERIFY(result == before);
}

// Supplies main, which creates the application object and runs the slots. The include after it
// brings in the meta-object code for the Q_OBJECT class defined in this source, without which the
// program would not link.
QTEST_MAIN(tst_YPLPolygon)
#include "tst_yplpolygon.moc"
