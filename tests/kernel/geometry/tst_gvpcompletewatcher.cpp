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
    return {{l, -t}, {r, -t}, {r, -b}, {l, -b}};
}

CutPoints reversed(CutPoints pts)
{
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
    QCOMPARE(contents(list), (CutList{{{0, 0}, {20, 0}, {20, -20}}, {{2, -4}, {6, -8}}}));
    QVERIFY(list.GetObject(0).IsClosed());
    QVERIFY(!list.GetObject(1).IsClosed());

    const GVPCompleteWatcher one(bezierPoly({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), 1.0);
    QCOMPARE(contents(one), (CutList{{{0, 0}, {10, 0}, {10, -10}}}));

    const GVPSmallWatcher poly = cutterPoly({{1, 1}, {2, 2}, {3, 1}});
    const GVPCompleteWatcher wrapped(poly);
    QCOMPARE(int(wrapped.Count()), 1);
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

    const GVPSmallWatcher removed = list.Remove(1);
    QCOMPARE(removed[0].x, 2.0);
    QCOMPARE(int(list.Count()), 3);
    QCOMPARE(int(list.Remove(9).GetPointCount()), 0);
    QCOMPARE(int(list.Count()), 3);

    const GVPSmallWatcher replaced = list.Replace(cutterPoly({{5, 5}, {6, 6}, {7, 5}}), 0);
    QCOMPARE(replaced[0].x, 1.0);
    QCOMPARE(list.GetObject(0)[0].x, 5.0);
    QCOMPARE(int(list.Replace(cutterPoly({{9, 9}, {9, 8}, {8, 8}}), 3).GetPointCount()), 0);
    QCOMPARE(int(list.Count()), 3);
}

void tst_GVPCompleteWatcher::copiesShareUntilChanged()
{
    GVPCompleteWatcher a = listOf({clockwiseRect(0, 0, 10, 10), clockwiseRect(20, 0, 30, 10)});
    GVPCompleteWatcher b(a);
    QVERIFY(&a.GetObject(0) == &b.GetObject(0));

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
}

void tst_GVPCompleteWatcher::setDirections()
{
    QFETCH(CutList, input);
    QFETCH(CutList, expected);
    GVPCompleteWatcher list = listOf(input);
    const GVPCompleteWatcher before(list);
    list.SetDirections(kUp);
    QCOMPARE(contents(list), expected);
    QCOMPARE(contents(before), input);
}

void tst_GVPCompleteWatcher::setDirectionsLeavesEmptyPolygonsEmpty()
{
    GVPCompleteWatcher list(4, 4);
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

void tst_GVPCompleteWatcher::flipAndRemoveDoublePointsOfAll()
{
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
    const CutPoints outer = clockwiseRect(0, 0, 30, 30);
    const CutPoints inner = clockwiseRect(10, 10, 20, 20);
    const CutPoints hole = reversed(inner);
    const CutPoints apart = clockwiseRect(40, 0, 50, 10);
    QTest::newRow("clockwise inner removed") << CutList{inner, outer} << false << 1 << CutList{outer};
    QTest::newRow("clockwise inner after the outer") << CutList{outer, inner} << false << 1 << CutList{outer};
    QTest::newRow("hole kept") << CutList{outer, hole} << false << 0 << CutList{outer, hole};
    QTest::newRow("hole removed with all") << CutList{outer, hole} << true << 1 << CutList{outer};
    QTest::newRow("separate outlines stay") << CutList{outer, apart} << true << 0 << CutList{outer, apart};
    QTest::newRow("equal outlines: one stays") << CutList{outer, outer} << false << 1 << CutList{outer};
    QTest::newRow("equal outlines, second reversed")
        << CutList{reversed(outer), outer} << false << 1 << CutList{reversed(outer)};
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
    list.Insert(GVPCompleteWatcher(cutterPoly({{1, -1}, {2.5, -3.5}}, false)));
    const YPLPolyPolygon plain = list.GetPolyPolygon();
    QCOMPARE(int(plain.Count()), 2);
    QCOMPARE(pointsOf(plain.GetObject(0)), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    QCOMPARE(pointsOf(plain.GetObject(1)), (PointList{{1, 1}, {2, 3}}));

    const YPLXPolyPolygon bezier = list.GetXPolyPolygon();
    QCOMPARE(int(bezier.Count()), 2);
    QCOMPARE(int(bezier.GetObject(0)->GetPointCount()), 5);
    QCOMPARE((*bezier.GetObject(0))[2], GVPPoint(10, 10));
    QVERIFY(bezier.GetObject(0)->IsClosed());
}

QTEST_GUILESS_MAIN(tst_GVPCompleteWatcher)
#include "tst_gvpcompletewatcher.moc"
