/*
 * Tests a list of polygons whose data is shared between copies until one of them is changed. Lists
 * are built from plain point lists and read back the same way, so order, start point and direction
 * of each polygon all count in a comparison. Most of the weight lies on SetDirections, which
 * orients outlines and holes by how deeply they are nested and moves an outermost outline to the
 * front. The remaining tests cover conversion from and to the drawing polygons, editing by
 * position and removal of contained polygons.
 */
#include "cutterpolytestutil.h"
#include "polytestutil.h"

#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <QtTest/QtTest>

using CutList = QVector<CutPoints>;
Q_DECLARE_METATYPE(CutList)

namespace {

const Vector3D kUp(0.0, 0.0, 1.0);

// Clockwise for the cutter (and on screen) is left to right along the top.
CutPoints clockwiseRect(double l, double t, double r, double b)
{
    // The arguments use screen coordinates with y pointing down, while the cutter's y points up,
    // hence the minus signs: (0, 0, 10, 10) gives (0, 0), (10, 0), (10, -10), (0, -10).
    return {{l, -t}, {r, -t}, {r, -b}, {l, -b}};
}

CutPoints reversed(CutPoints pts)
{
    // Working on a by-value copy leaves the caller's points alone. The result starts with the
    // former last point, which matters because expected lists are compared from their first point
    // on.
    std::reverse(pts.begin(), pts.end());
    return pts;
}

GVPCompleteWatcher listOf(const CutList& polys)
{
    GVPCompleteWatcher list(4, 4);
    for (const CutPoints& pts : polys)
        list.Insert(GVPCompleteWatcher(cutterPoly(pts)));
    return list;
}

CutList contents(const GVPCompleteWatcher& list)
{
    CutList out;
    // GetObject is used for reading because operator[] on a list that can be written to may append
    // a polygon.
    for (quint16 i = 0; i < list.Count(); ++i)
        out << cutterPoints(list.GetObject(i));
    return out;
}

} // namespace

class tst_GVPCompleteWatcher : public QObject
{
    Q_OBJECT

private slots:
    void fromBezierPolyPolygon();
    void readingPastTheEndAppendsNothing();
    void insertPositions_data();
    void insertPositions();
    void removeAndReplace();
    void copiesShareUntilChanged();
    void clear();
    void equality();
    void setDirections_data();
    void setDirections();
    void setDirectionsLeavesEmptyPolygonsEmpty();
    void setDirectionsOfARepeatedOutline();
    void setDirectionsOfTouchingPieces();
    void flipAndRemoveDoublePointsOfAll();
    void removeContainedPolygons_data();
    void removeContainedPolygons();
    void toPolyPolygons();
};

void tst_GVPCompleteWatcher::fromBezierPolyPolygon()
{
    YPLXPolyPolygon polys;
    polys.Insert(bezierPoly({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    polys.Insert(bezierPoly({{1, 2}, {3, 4}}));
    const GVPCompleteWatcher list(polys, 2.0);
    // The factor 2 scales both axes and y changes sign, so (10, 10) becomes (20, -20). The
    // repeated end point of the first polygon is dropped and survives as the closed state; the
    // second has no such point and stays open.
    QCOMPARE(contents(list), (CutList{{{0, 0}, {20, 0}, {20, -20}}, {{2, -4}, {6, -8}}}));
    QVERIFY(list.GetObject(0).IsClosed());
    QVERIFY(!list.GetObject(1).IsClosed());

    const GVPCompleteWatcher one(bezierPoly({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), 1.0);
    QCOMPARE(contents(one), (CutList{{{0, 0}, {10, 0}, {10, -10}}}));

    const GVPSmallWatcher poly = cutterPoly({{1, 1}, {2, 2}, {3, 1}});
    const GVPCompleteWatcher wrapped(poly);
    QCOMPARE(int(wrapped.Count()), 1);
    // Equal addresses prove that wrapping a polygon shares its points and does not copy them.
    QVERIFY(&wrapped.GetObject(0)[0] == &poly[0]);
}

void tst_GVPCompleteWatcher::readingPastTheEndAppendsNothing()
{
    GVPCompleteWatcher list = listOf({clockwiseRect(0, 0, 10, 10)});
    const GVPCompleteWatcher shared(list);
    const GVPSmallWatcher& none = list.GetObject(5);
    QCOMPARE(int(none.GetPointCount()), 0);
    QCOMPARE(int(list.Count()), 1);

    // Writing past the end appends one empty polygon, to this list only.
    GVPSmallWatcher& added = list[7];
    // Index 7 does not fill the gap: one polygon is added, at position 1. The copy taken before
    // the write still holds one.
    QCOMPARE(int(list.Count()), 2);
    QCOMPARE(int(added.GetPointCount()), 0);
    QCOMPARE(int(added.GetSize()), 4);
    QCOMPARE(int(shared.Count()), 1);
}

void tst_GVPCompleteWatcher::insertPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QVector<double>>("firstXs");
    QTest::newRow("at the front") << 0 << QVector<double>{7, 8, 1, 2};
    QTest::newRow("in the middle") << 1 << QVector<double>{1, 7, 8, 2};
    // 0xFFFF is the largest quint16 and means append; the next row shows that a position past the
    // end does the same.
    QTest::newRow("append") << 0xFFFF << QVector<double>{1, 2, 7, 8};
    QTest::newRow("beyond the count appends") << 9 << QVector<double>{1, 2, 7, 8};
}

void tst_GVPCompleteWatcher::insertPositions()
{
    QFETCH(int, position);
    QFETCH(QVector<double>, firstXs);
    GVPCompleteWatcher list = listOf({{{1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {2, 1}, {0, 1}}});
    const GVPCompleteWatcher other = listOf({{{7, 0}, {7, 1}, {0, 1}}, {{8, 0}, {8, 1}, {0, 1}}});
    list.Insert(other, quint16(position));
    // The first x of a polygon identifies it: 1 and 2 come from the list, 7 and 8 from the
    // inserted one.
    QVector<double> xs;
    for (quint16 i = 0; i < list.Count(); ++i)
        xs << list.GetObject(i)[0].x;
    QCOMPARE(xs, firstXs);
    // The inserted polygons share their points with the other list.
    QCOMPARE(int(other.Count()), 2);
}

void tst_GVPCompleteWatcher::removeAndReplace()
{
    GVPCompleteWatcher list = listOf({{{1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {2, 1}, {0, 1}}});
    list.Insert(list); // inserting a list into itself doubles it
    QCOMPARE(int(list.Count()), 4);

    // After the doubling the order is 1, 2, 1, 2, so removing position 1 hands back the polygon
    // starting at x = 2.
    const GVPSmallWatcher removed = list.Remove(1);
    QCOMPARE(removed[0].x, 2.0);
    QCOMPARE(int(list.Count()), 3);
    // A position past the end removes nothing and returns an empty polygon.
    QCOMPARE(int(list.Remove(9).GetPointCount()), 0);
    QCOMPARE(int(list.Count()), 3);

    const GVPSmallWatcher replaced = list.Replace(cutterPoly({{5, 5}, {6, 6}, {7, 5}}), 0);
    QCOMPARE(replaced[0].x, 1.0);
    QCOMPARE(list.GetObject(0)[0].x, 5.0);
    // Position 3 is one past the last of three. Replace must not append there, unlike operator[].
    QCOMPARE(int(list.Replace(cutterPoly({{9, 9}, {9, 8}, {8, 8}}), 3).GetPointCount()), 0);
    QCOMPARE(int(list.Count()), 3);
}

void tst_GVPCompleteWatcher::copiesShareUntilChanged()
{
    GVPCompleteWatcher a = listOf({clockwiseRect(0, 0, 10, 10), clockwiseRect(20, 0, 30, 10)});
    GVPCompleteWatcher b(a);
    QVERIFY(&a.GetObject(0) == &b.GetObject(0));

    // Two levels have to separate here: operator[] gives b its own list of polygons, then the flip
    // gives the polygon its own points. If either step were missing, a would change as well.
    b[1].FlipDirection();
    QCOMPARE(contents(a), (CutList{clockwiseRect(0, 0, 10, 10), clockwiseRect(20, 0, 30, 10)}));
    QCOMPARE(contents(b), (CutList{clockwiseRect(0, 0, 10, 10), reversed(clockwiseRect(20, 0, 30, 10))}));
    // The unchanged polygon still shares its points.
    QVERIFY(&a.GetObject(0)[0] == &b.GetObject(0)[0]);

    GVPCompleteWatcher c(4, 4);
    c = a;
    c.FlipDirections();
    QCOMPARE(contents(a).first(), clockwiseRect(0, 0, 10, 10));
}

void tst_GVPCompleteWatcher::clear()
{
    GVPCompleteWatcher a = listOf({clockwiseRect(0, 0, 10, 10)});
    GVPCompleteWatcher b(a);
    b.Clear();
    // Clearing is tried on shared data first and then on a list of its own; the last insertion
    // shows that a cleared list can be used again.
    QCOMPARE(int(b.Count()), 0);
    QCOMPARE(int(a.Count()), 1);
    a.Clear();
    QCOMPARE(int(a.Count()), 0);
    a.Insert(listOf({clockwiseRect(0, 0, 1, 1)}));
    QCOMPARE(int(a.Count()), 1);
}

void tst_GVPCompleteWatcher::equality()
{
    const CutList polys{clockwiseRect(0, 0, 10, 10), {{1, 1}, {2, 2}}};
    const GVPCompleteWatcher a = listOf(polys);
    // The second list is built anew and shares nothing, so equality has to go by the points.
    // Below, a different count, a single different y and a different order each make lists
    // unequal.
    QVERIFY(!(a != listOf(polys)));
    QVERIFY(a == GVPCompleteWatcher(a));
    QVERIFY(a != listOf({clockwiseRect(0, 0, 10, 10)}));
    QVERIFY(a != listOf({clockwiseRect(0, 0, 10, 10), {{1, 1}, {2, 3}}}));
    QVERIFY(a != listOf({{{1, 1}, {2, 2}}, clockwiseRect(0, 0, 10, 10)}));
}

void tst_GVPCompleteWatcher::setDirections_data()
{
    QTest::addColumn<CutList>("input");
    QTest::addColumn<CutList>("expected");
    // The three rectangles lie inside one another. Depth decides the direction: the outline at
    // depth 0 and the island at depth 2 run clockwise, the hole at depth 1 runs the other way.
    // Besides the outline that goes to the front, polygons keep their order, so island, outer,
    // hole becomes outer, island, hole.
    const CutPoints outer = clockwiseRect(0, 0, 30, 30);
    const CutPoints hole = reversed(clockwiseRect(10, 10, 20, 20));
    const CutPoints island = clockwiseRect(12, 12, 18, 18);
    QTest::newRow("already oriented") << CutList{outer, hole} << CutList{outer, hole};
    QTest::newRow("both reversed") << CutList{reversed(outer), reversed(hole)} << CutList{outer, hole};
    QTest::newRow("hole first: outer moves to the front") << CutList{hole, outer} << CutList{outer, hole};
    QTest::newRow("island in a hole stays clockwise")
        << CutList{reversed(island), outer, reversed(hole)} << CutList{outer, island, hole};
    QTest::newRow("separate outlines") << CutList{reversed(clockwiseRect(0, 0, 5, 5)), clockwiseRect(10, 0, 15, 5)}
                                       << CutList{clockwiseRect(0, 0, 5, 5), clockwiseRect(10, 0, 15, 5)};

    // Pieces that touch are judged by where they lie, not by a point on the other's outline.
    const CutPoints square = clockwiseRect(0, 0, 10, 10);
    // The piece runs from x = 10 to 20 and the square ends at x = 10, so both ends of the shared
    // edge lie on the square's border. Taking a border point as inside would turn this piece into
    // a hole.
    const CutPoints rightPiece{{10, -3}, {20, -3}, {20, -7}, {10, -7}};
    QTest::newRow("piece starting on the right edge stays an outline")
        << CutList{square, reversed(rightPiece)} << CutList{square, rightPiece};
    const CutPoints leftPiece{{0, -7}, {-10, -7}, {-10, -3}, {0, -3}};
    QTest::newRow("piece starting on the left edge stays an outline")
        << CutList{square, reversed(leftPiece)} << CutList{square, leftPiece};
    const CutPoints topPiece{{3, 0}, {3, 10}, {7, 10}, {7, 0}};
    QTest::newRow("piece starting on the top edge stays an outline")
        << CutList{square, topPiece} << CutList{square, topPiece};
    const CutPoints bottomPiece{{7, -10}, {7, -20}, {3, -20}, {3, -10}};
    QTest::newRow("piece starting on the bottom edge stays an outline")
        << CutList{square, bottomPiece} << CutList{square, bottomPiece};
    // This piece runs counter-clockwise and meets the square at (10, -10) alone, which is also its
    // first point, so it has to be reversed.
    const CutPoints cornerPiece{{10, -10}, {10, -20}, {20, -20}, {20, -10}};
    QTest::newRow("piece touching at a corner stays an outline")
        << CutList{cornerPiece, square} << CutList{reversed(cornerPiece), square};
    // The piece lies to the right of the square and still stays in front: among several outlines
    // the order in the list decides, not the position.
    const CutPoints touchingPiece{{10, 0}, {20, 0}, {20, -10}, {10, -10}};
    QTest::newRow("first of two touching pieces moves to the front")
        << CutList{touchingPiece, square} << CutList{touchingPiece, square};
    // Two corners lie on the outline's edge at x = 30 and two inside at x = 15, so here the result
    // must be a hole even though the first point is on the border.
    const CutPoints notch{{30, -10}, {15, -10}, {15, -20}, {30, -20}};
    QTest::newRow("hole starting on the outline's right edge")
        << CutList{outer, reversed(notch)} << CutList{outer, notch};
    const CutPoints leftNotch{{0, -20}, {15, -20}, {15, -10}, {0, -10}};
    QTest::newRow("hole starting on the outline's left edge")
        << CutList{outer, reversed(leftNotch)} << CutList{outer, leftNotch};
    // Both islands are given counter-clockwise. They touch the hole at x = 20 and x = 10 and each
    // other at x = 15, yet both lie at depth 2 and must come out clockwise.
    const CutPoints islandRight{{20, -12}, {15, -12}, {15, -18}, {20, -18}};
    const CutPoints islandLeft{{10, -18}, {15, -18}, {15, -12}, {10, -12}};
    QTest::newRow("islands touching the hole from inside")
        << CutList{outer, hole, islandRight, islandLeft}
        << CutList{outer, hole, reversed(islandRight), reversed(islandLeft)};
    // Every corner of this hole lies on the outline; the midpoint of its free edge decides.
    const CutPoints wide = clockwiseRect(0, 0, 20, 10);
    // The free edge runs from (10, 0) to (10, -10); its midpoint (10, -5) lies inside the wide
    // rectangle.
    const CutPoints sharedSides = clockwiseRect(0, 0, 10, 10);
    QTest::newRow("hole sharing three sides with its outline")
        << CutList{wide, sharedSides} << CutList{wide, reversed(sharedSides)};
}

void tst_GVPCompleteWatcher::setDirections()
{
    QFETCH(CutList, input);
    QFETCH(CutList, expected);
    GVPCompleteWatcher list = listOf(input);
    // This copy shares its data with the list, so the last comparison fails if SetDirections
    // writes before it has separated the two.
    const GVPCompleteWatcher before(list);
    list.SetDirections(kUp);
    QCOMPARE(contents(list), expected);
    QCOMPARE(contents(before), input);
}

void tst_GVPCompleteWatcher::setDirectionsLeavesEmptyPolygonsEmpty()
{
    GVPCompleteWatcher list(4, 4);
    // This is not a leftover: writing access to an empty list appends an empty polygon, and the
    // expected count of 2 depends on it.
    list[0];
    list.Insert(listOf({reversed(clockwiseRect(0, 0, 10, 10))}));
    list.SetDirections(kUp);
    QCOMPARE(int(list.Count()), 2);
    // The empty polygon gains no point; the outline is oriented and moves first.
    QCOMPARE(contents(list), (CutList{clockwiseRect(0, 0, 10, 10), CutPoints{}}));

    GVPCompleteWatcher empty;
    empty.SetDirections(kUp);
    QCOMPARE(int(empty.Count()), 0);
}

void tst_GVPCompleteWatcher::setDirectionsOfARepeatedOutline()
{
    // No point of either copy is off the other's outline; both are judged alike.
    const CutPoints square = clockwiseRect(0, 0, 10, 10);
    GVPCompleteWatcher list = listOf({square, reversed(square)});
    list.SetDirections(kUp);
    QCOMPARE(int(list.Count()), 2);
    // Just the agreement of the two directions is required, not which direction they take.
    QCOMPARE(list.GetObject(0).IsClockwise(kUp), list.GetObject(1).IsClockwise(kUp));
}

// Grid rectangles that may touch each other and the hole around them but never
// overlap, each started at a random corner and running either way: every one
// must come out as an outline, whatever point of a shared edge it starts on.
void tst_GVPCompleteWatcher::setDirectionsOfTouchingPieces()
{
    // A fixed seed repeats the same layouts in every run, so a failing round can be reproduced.
    // The unsigned product wraps by definition, and the upper bits are used because the low bits
    // of such a generator repeat quickly.
    quint32 seed = 4242;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    const CutPoints frame = clockwiseRect(-10, -10, 40, 40);
    const CutPoints hole = reversed(clockwiseRect(0, 0, 30, 30));
    for (int round = 0; round < 200; ++round) {
        QVector<QRect> cells;
        // The hole goes in before the frame, so the frame has to move to the front in each round
        // and the hole ends up at index 1.
        CutList input{hole, frame};
        const int count = 2 + next(4);
        // Random rectangles may find no free place, so the number of tries is limited and a round
        // can end with fewer pieces than count.
        for (int tries = 0; cells.size() < count && tries < 50; ++tries) {
            const int l = 5 * next(6), t = 5 * next(6);
            // Sizes are cut to what is left of the 30 by 30 hole: at l = 25 the range is min(3, 1)
            // = 1, which forces a width of 5; at l = 10 the width can be 5, 10 or 15.
            const QRect r(l, t, 5 * (1 + next(std::min(3, 6 - l / 5))), 5 * (1 + next(std::min(3, 6 - t / 5))));
            // QRect counts whole cells, so a rectangle from 0 with width 5 ends at 4 and does not
            // intersect one starting at 5. Shared edges are therefore let through and real overlap
            // is not.
            if (std::any_of(cells.begin(), cells.end(), [&r](const QRect& c) { return c.intersects(r); }))
                continue;
            cells << r;
            // left() + width() gives the true edge; right() is one less and would open a gap
            // between neighbouring pieces.
            CutPoints piece = clockwiseRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            const int shift = next(4);
            // The start corner moves on without changing the shape: a shift of 1 turns corners 0,
            // 1, 2, 3 into 1, 2, 3, 0.
            piece = piece.mid(shift) + piece.mid(0, shift);
            input << (next(2) ? reversed(piece) : piece);
        }
        GVPCompleteWatcher list = listOf(input);
        list.SetDirections(kUp);
        const QByteArray what = "round " + QByteArray::number(round);
        QVERIFY2(cutterPoints(list.GetObject(0)) == frame, what.constData());
        QVERIFY2(!list.GetObject(1).IsClockwise(kUp), what.constData());
        for (quint16 i = 2; i < list.Count(); ++i)
            QVERIFY2(list.GetObject(i).IsClockwise(kUp), what.constData());
    }
}

void tst_GVPCompleteWatcher::flipAndRemoveDoublePointsOfAll()
{
    // The first polygon repeats its start point both directly and at the end; both repeats must
    // go, which leaves 3 of 5 points.
    GVPCompleteWatcher list = listOf({{{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}}, {{1, 1}, {2, 2}, {2, 2}, {3, 1}}});
    const GVPCompleteWatcher before(list);
    list.RemoveDoublePoints();
    QCOMPARE(contents(list), (CutList{{{0, 0}, {5, 0}, {5, 5}}, {{1, 1}, {2, 2}, {3, 1}}}));
    list.FlipDirections();
    QCOMPARE(contents(list), (CutList{{{5, 5}, {5, 0}, {0, 0}}, {{3, 1}, {2, 2}, {1, 1}}}));
    QCOMPARE(int(contents(before)[0].size()), 5);
}

void tst_GVPCompleteWatcher::removeContainedPolygons_data()
{
    QTest::addColumn<CutList>("input");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("removed");
    QTest::addColumn<CutList>("expected");
    // With the flag off, a contained polygon goes if it runs clockwise, while a hole stays; with
    // the flag on, the hole goes too. Polygons that lie apart are kept either way.
    const CutPoints outer = clockwiseRect(0, 0, 30, 30);
    const CutPoints inner = clockwiseRect(10, 10, 20, 20);
    const CutPoints hole = reversed(inner);
    const CutPoints apart = clockwiseRect(40, 0, 50, 10);
    QTest::newRow("clockwise inner removed") << CutList{inner, outer} << false << 1 << CutList{outer};
    QTest::newRow("clockwise inner after the outer") << CutList{outer, inner} << false << 1 << CutList{outer};
    QTest::newRow("hole kept") << CutList{outer, hole} << false << 0 << CutList{outer, hole};
    QTest::newRow("hole removed with all") << CutList{outer, hole} << true << 1 << CutList{outer};
    QTest::newRow("separate outlines stay") << CutList{outer, apart} << true << 0 << CutList{outer, apart};
    // Equal outlines contain each other, so a plain containment test would drop both; exactly one
    // must remain. In the next row the survivor is the first, still reversed.
    QTest::newRow("equal outlines: one stays") << CutList{outer, outer} << false << 1 << CutList{outer};
    QTest::newRow("equal outlines, second reversed")
        << CutList{reversed(outer), outer} << false << 1 << CutList{reversed(outer)};
    // Both the inner rectangle and the one inside it lie within the outline, so two are removed in
    // a single call.
    QTest::newRow("several levels") << CutList{inner, clockwiseRect(12, 12, 18, 18), outer, apart} << false << 2
                                    << CutList{outer, apart};
    QTest::newRow("single polygon") << CutList{outer} << true << 0 << CutList{outer};
}

void tst_GVPCompleteWatcher::removeContainedPolygons()
{
    QFETCH(CutList, input);
    QFETCH(bool, all);
    QFETCH(int, removed);
    QFETCH(CutList, expected);
    GVPCompleteWatcher list = listOf(input);
    QCOMPARE(int(list.RemoveContainedPolygons(all, true)), removed);
    QCOMPARE(contents(list), expected);
}

void tst_GVPCompleteWatcher::toPolyPolygons()
{
    GVPCompleteWatcher list = listOf({clockwiseRect(0, 0, 10, 10)});
    // The false makes this polygon an open one, so no end point is added on conversion. Its
    // fractions are cut off, not rounded: (2.5, -3.5) becomes (2, 3).
    list.Insert(GVPCompleteWatcher(cutterPoly({{1, -1}, {2.5, -3.5}}, false)));
    const YPLPolyPolygon plain = list.GetPolyPolygon();
    QCOMPARE(int(plain.Count()), 2);
    QCOMPARE(pointsOf(plain.GetObject(0)), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    QCOMPARE(pointsOf(plain.GetObject(1)), (PointList{{1, 1}, {2, 3}}));

    const YPLXPolyPolygon bezier = list.GetXPolyPolygon();
    QCOMPARE(int(bezier.Count()), 2);
    // A closed polygon gets its first point again at the end, so four corners become five points.
    QCOMPARE(int(bezier.GetObject(0)->GetPointCount()), 5);
    QCOMPARE((*bezier.GetObject(0))[2], GVPPoint(10, 10));
    QVERIFY(bezier.GetObject(0)->IsClosed());
}

QTEST_GUILESS_MAIN(tst_GVPCompleteWatcher)
#include "tst_gvpcompletewatcher.moc"
