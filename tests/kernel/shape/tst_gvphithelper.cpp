/*
 * Checks the hit index of a page against plain scans: shapes get random or hand-picked rectangles,
 * enter the index, and each point, inside or touching query must return the shapes a walk over the
 * rectangles finds. Some tests read the tree as well, counting its entries or writing it out as
 * text, to show that moving, removing and rebuilding leave the right cells behind. The helpers
 * sort answers by address, so the order of shapes counts just where a test compares unsorted
 * lists. A shape remembers the rectangle it was entered under in m_rcHitIndex, and tests that put
 * one shape in two indexes must swap that value themselves. The random generators have fixed
 * seeds, so that a run can be repeated.
 */
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shape/gvphittreenode.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QVector>
#include <QtTest/QtTest>

#include <algorithm>
#include <functional>
#include <limits>

// Qt Test carries column values in QVariant, so a GVPRect can be a column, and a QVector of them
// too, once the type is declared here.
Q_DECLARE_METATYPE(GVPRect)

namespace
{

using ShapeList = QVector<CGVDrawShape*>;

// Orders by address, which means nothing in itself but is the same for the same shapes, so two
// lists compare as sets. Duplicates stay in: a query that returns a shape twice does not match a
// scan that found it once. The list is taken by value and the caller's copy keeps its order.
ShapeList sorted(ShapeList v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Keeps the order of the set, so that callers can compare the order too; those who do not care
// sort the result.
ShapeList toList(const CGVDrawShapeSet& set)
{
    ShapeList v;
    for (long i = 0; i < set.GetCount(); ++i)
        v << set.GetAt(i);
    return v;
}

// What each query must answer, by a scan of the page's shapes.
ShapeList scan(const CGVPage& page, const std::function<bool(const GVPRect&)>& test)
{
    ShapeList v;
    for (unsigned long i = 0; i < page.count(); ++i) {
        CGVDrawShape* s = page.GetObj(i);
        if (test(s->GetSimpleRect()))
            v << s;
    }
    // Sorted here once, so that the result compares directly with what pointQuery and rectQuery
    // return.
    return sorted(v);
}

// Without a tolerance a shape counts when the point is in its rectangle. With one, the point
// becomes a square and a shape counts when the two rectangles meet: (100, 50) with tolerance 4
// asks for (96, 46)-(104, 54). The two cases use different rectangle tests, so tolerance 0 is not
// simply a square without extent.
ShapeList pointScan(const CGVPage& page, const GVPPoint& p, int tol)
{
    if (tol <= 0)
        return scan(page, [&](const GVPRect& r) { return CGVDrawHelper::GVPtInRect(p, r); });
    const GVPRect sq(p.x - tol, p.y - tol, p.x + tol, p.y + tol);
    return scan(page, [&](const GVPRect& r) { return CGVDrawHelper::Intersection(r, sq); });
}

// Takes a new set for each call, so nothing found by an earlier query can slip into the answer.
ShapeList pointQuery(CGVPHitHelper& index, const GVPPoint& p, int tol)
{
    CGVDrawShapeSet set;
    index.PointItems(&set, p, tol);
    return sorted(toList(set));
}

// With inside set, a shape must lie wholly within r to count; otherwise it is enough that it meets
// r. The rectangle goes to the index as it stands, so a caller can pass swapped corners on
// purpose.
ShapeList rectQuery(CGVPHitHelper& index, const GVPRect& r, bool inside)
{
    CGVDrawShapeSet set;
    if (inside)
        index.InRectItems(&set, r);
    else
        index.OutRectItems(&set, r);
    return sorted(toList(set));
}

// Coordinates on a coarse grid now and then, so that shapes and queries
// meet the cells' halving lines exactly.
int coord(QRandomGenerator& rng, int lo, int hi)
{
    // The upper bound of bounded() is exclusive; the added one makes hi itself reachable.
    const int v = int(rng.bounded(lo, hi + 1));
    // One value in three is cut to a multiple of 25 by integer division, 137 becoming 125. The
    // division rounds towards zero, so -20 becomes 0, and with the lower bounds used here, all
    // zero or less, the result stays in range. Halving lines such as x = 400 and y = 300 are
    // multiples of 25 and so are hit often.
    return rng.bounded(3) == 0 ? v / 25 * 25 : v;
}

// The first corner falls inside the area, but the rectangle may reach past it by up to maxSide.
// Both sides are zero or more, so the corners are never swapped. Each draw is a statement of its
// own, which fixes the order of the draws and with it the rectangle that a seed gives.
GVPRect randomRect(QRandomGenerator& rng, const GVPRect& area, int maxSide)
{
    const int l = coord(rng, area.left, area.right);
    const int t = coord(rng, area.top, area.bottom);
    // Zero extents now and then: points and lines on the halving lines.
    const int w = rng.bounded(6) == 0 ? 0 : coord(rng, 0, maxSide);
    const int h = rng.bounded(6) == 0 ? 0 : coord(rng, 0, maxSide);
    return GVPRect(l, t, l + w, t + h);
}

// Counts entries, not shapes: a shape cut by cell borders counts once for each piece. A null node
// counts as zero, so the children of a leaf and an index without a root need no check by the
// caller.
int countEntries(const CGVPHitTreeNode* node)
{
    if (!node)
        return 0;
    return node->GetEntries().size() + countEntries(node->GetFirst()) + countEntries(node->GetSecond());
}

// The most entries any one cell holds.
int mostInACell(const CGVPHitTreeNode* node)
{
    if (!node)
        return 0;
    // The cast is needed because std::max on a braced list wants one type for all its values.
    return std::max({ int(node->GetEntries().size()), mostInACell(node->GetFirst()), mostInACell(node->GetSecond()) });
}

// The cells and their entries, in order, as text: two indexes built by
// different calls compare equal when they hold the same.
QString dump(const CGVPHitTreeNode* node, const QVector<CGVDrawShape*>& shapes)
{
    if (!node)
        return QStringLiteral("-");
    // Each node is written as its rectangle, its entries and then both children in brackets. A
    // missing child is written as a dash, so two trees with the same entries but a different split
    // give different texts.
    const GVPRect& c = node->GetRect();
    QString s = QStringLiteral("[%1 %2 %3 %4:").arg(c.left).arg(c.top).arg(c.right).arg(c.bottom);
    // Shapes are written as their position in the given list, not as an address, so a test can
    // search the text for shape 0. Entries keep the order they have in the cell, which makes a
    // changed order show up as a difference. A shape that is not in the list would appear as -1.
    for (const CGVPHitRect& e : node->GetEntries())
        s += QStringLiteral(" %1(%2 %3 %4 %5 %6)")
                 .arg(shapes.indexOf(e.GetShape()))
                 .arg(e.left)
                 .arg(e.top)
                 .arg(e.right)
                 .arg(e.bottom)
                 .arg(e.GetEdges());
    return s + QLatin1Char(' ') + dump(node->GetFirst(), shapes) + QLatin1Char(' ') + dump(node->GetSecond(), shapes)
        + QLatin1Char(']');
}

} // namespace

// Qt Test runs the private slots as tests, apart from init, which it calls before each test and
// each data row, and the slots ending in _data, which supply the rows for the slot with the rest
// of the name.
class tst_GVPHitHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void queriesMatchScan_data();
    void queriesMatchScan();
    void bandCountsNeverOverstate_data();
    void bandCountsNeverOverstate();
    void queriesOnHalvingLines_data();
    void queriesOnHalvingLines();
    void straddlingShapeIsCutAndReportedOnce();
    void insideQueryOfOddShapes_data();
    void insideQueryOfOddShapes();
    void insideQueriesFollowChanges_data();
    void insideQueriesFollowChanges();
    void shapeEnteredTwiceAndReversedQueries();
    void rootAndCellSize_data();
    void rootAndCellSize();
    void removal();
    void shapeOnTheNotEnteredMark_data();
    void shapeOnTheNotEnteredMark();
    void moveIsRemoveAndInsert();
    void narrowPageKeepsFewCells_data();
    void narrowPageKeepsFewCells();
    void withoutRoot();
    void createFromSet();
    void pageKeepsIndexCurrent();
    void turnedShapeMovesInPageIndex();
    void shapesPastThePageSpreadOverCells_data();
    void shapesPastThePageSpreadOverCells();
    void pageQueriesSortBackToFront();
    void shapeSet();
    void rectWithin_data();
    void rectWithin();
    void treeMapGroupTotals();
};

void tst_GVPHitHelper::init()
{
    // Both settings are global and feed the cell size, so a value left by one test would change
    // the trees of the next. The cell sizes in rootAndCellSize_data hold for these values, except
    // where a row brings its own margin.
    gfxData.m_nHitIndexMargin = 10;
    gfxData.m_nHitIndexCellCap = 150;
}

void tst_GVPHitHelper::queriesMatchScan_data()
{
    // The value streamed into a row must have exactly the type of its column, hence the u behind
    // the seeds.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<GVPRect>("page");
    QTest::addColumn<GVPRect>("area"); // where shapes and queries fall
    QTest::addColumn<int>("shapes");
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<bool>("buildFirst"); // index built before the shapes arrive

    QTest::newRow("800x600, 3000 shapes") << 11u << GVPRect(0, 0, 800, 600) << GVPRect(-20, -20, 820, 620) << 3000 << 120 << false;
    QTest::newRow("800x600, shapes entered one by one") << 12u << GVPRect(0, 0, 800, 600) << GVPRect(0, 0, 800, 600) << 2000 << 60 << true;
    QTest::newRow("wide page, 4000 small shapes") << 13u << GVPRect(0, 0, 12000, 800) << GVPRect(0, 0, 12000, 800) << 4000 << 40 << false;
    // The root is 300 by 200 while shapes and queries lie up to 3000 away from it, so most of the
    // work falls on shapes outside the root.
    QTest::newRow("shapes far beyond the root") << 14u << GVPRect(0, 0, 300, 200) << GVPRect(-3000, -2000, 3000, 2000) << 2500 << 400 << false;
    // 2000 shapes with sides up to 30 share 100 by 100 units, so they overlap heavily and many
    // entries land in the same cells.
    QTest::newRow("dense crowd on a small page") << 15u << GVPRect(0, 0, 100, 100) << GVPRect(0, 0, 100, 100) << 2000 << 30 << true;
}

void tst_GVPHitHelper::queriesMatchScan()
{
    QFETCH(quint32, seed);
    QFETCH(GVPRect, page);
    QFETCH(GVPRect, area);
    QFETCH(int, shapes);
    QFETCH(int, maxSide);
    QFETCH(bool, buildFirst);

    QRandomGenerator rng(seed);
    CGVPage pg;
    CGVPHitHelper& index = *pg.GetHitHelper();
    // Built now, the tree is empty and every shape reaches it through InsertObject. Built after
    // the loop, it takes them from the page in one go. Both ways have to give the same answers.
    if (buildFirst)
        index.CreatePage(page, &pg);
    for (int i = 0; i < shapes; ++i) {
        auto* s = new CGVDrawShape;
        // The rectangle is set before the shape joins the page, so that a shape inserted into an
        // index already built is entered at its final place.
        s->NbcSetSnapRect(randomRect(rng, area, maxSide));
        pg.InsertObject(s);
    }
    if (!buildFirst)
        index.CreatePage(page, &pg);

    // Compares 200 random points and rectangles with a scan. QFAIL returns from the lambda and not
    // from the test function: the test counts as failed, but the phases after it still run. The
    // phase name in the message tells them apart.
    const auto check = [&](const char* phase) {
        for (int q = 0; q < 200; ++q) {
            const GVPPoint p(coord(rng, area.left, area.right), coord(rng, area.top, area.bottom));
            // Every third query has no tolerance; the others get 1 to 19, since the upper bound is
            // exclusive.
            const int tol = q % 3 == 0 ? 0 : int(rng.bounded(1, 20));
            if (pointQuery(index, p, tol) != pointScan(pg, p, tol))
                QFAIL(qPrintable(QStringLiteral("%1: point (%2, %3) tolerance %4").arg(phase).arg(p.x).arg(p.y).arg(tol)));
            // Queries may be three times as long as the shapes, otherwise few shapes would lie
            // wholly inside one.
            const GVPRect r = randomRect(rng, area, maxSide * 3);
            if (rectQuery(index, r, true) != scan(pg, [&](const GVPRect& s) { return GVPRectWithin(s, r); }))
                QFAIL(qPrintable(QStringLiteral("%1: inside (%2 %3 %4 %5)").arg(phase).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
            if (rectQuery(index, r, false) != scan(pg, [&](const GVPRect& s) { return CGVDrawHelper::Intersection(s, r); }))
                QFAIL(qPrintable(QStringLiteral("%1: touching (%2 %3 %4 %5)").arg(phase).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
            // A query with a limit answers as the full one, in its order, up to
            // the limit, and stops with one shape more beyond it.
            CGVDrawShapeSet full;
            GVPRect ordered = r;
            ordered.NormalizeRect();
            index.OutRectItems(&full, ordered);
            // Left unsorted, because the limited query below has to deliver the same shapes in the
            // same order.
            const ShapeList all = toList(full);
            // The first two limits sit on either side of the border. With 7 shapes found, limit 6
            // must return false and leave all 7 in the list, while limit 7 must return true with
            // the same 7. With none found the first limit is -1, and the call must return false
            // with an empty list.
            for (const int limit : { all.size() - 1, all.size(), int(rng.bounded(0, 30)) }) {
                ShapeList upTo;
                const bool within = index.OutRectItemsUpTo(&upTo, ordered, limit);
                const bool ok = within ? all.size() <= limit && upTo == all
                                       : all.size() > limit && upTo.size() == limit + 1 && upTo == all.mid(0, limit + 1);
                if (!ok)
                    QFAIL(qPrintable(QStringLiteral("%1: touching up to %2 (%3 %4 %5 %6)").arg(phase).arg(limit).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
            }
        }
    };
    check("built");

    // Shapes change, leave and die; the index follows.
    for (int i = 0; i < shapes / 4; ++i) {
        // At most a quarter of the shapes are deleted in this loop, so the page does not run empty
        // and there is a position left to draw.
        CGVDrawShape* s = pg.GetObj(rng.bounded(quint32(pg.count())));
        switch (rng.bounded(3)) {
        case 0:
            s->Move(GVPSize(int(rng.bounded(-50, 51)), int(rng.bounded(-50, 51))));
            break;
        case 1:
            s->SetSnapRect(randomRect(rng, area, maxSide));
            break;
        default:
            // RemoveObject takes the shape off the page and hands it back, so it is deleted here.
            // The index must have let go of it by then, or the next query would reach a dead
            // shape.
            delete pg.RemoveObject(s->GetOrdNum());
            break;
        }
    }
    check("changed");
    // Builds a new tree from the changed page. It has to answer just as the tree that followed the
    // changes one by one did.
    index.CreatePage(page, &pg);
    check("rebuilt");
}

void tst_GVPHitHelper::bandCountsNeverOverstate_data()
{
    // The rows are shared. The buildFirst column is not fetched there, so the two rows that set it
    // run with the index built after the shapes as well.
    queriesMatchScan_data();
}

// A band across the page or down it is told to meet more than a limit of
// shapes only when the limited query stops; where the shapes lie about the
// page that is told most of the times it stops, before and after shapes
// change.
void tst_GVPHitHelper::bandCountsNeverOverstate()
{
    QFETCH(quint32, seed);
    QFETCH(GVPRect, page);
    QFETCH(GVPRect, area);
    QFETCH(int, shapes);
    QFETCH(int, maxSide);

    QRandomGenerator rng(seed);
    CGVPage pg;
    CGVPHitHelper& index = *pg.GetHitHelper();
    for (int i = 0; i < shapes; ++i) {
        auto* s = new CGVDrawShape;
        s->NbcSetSnapRect(randomRect(rng, area, maxSide));
        pg.InsertObject(s);
    }
    index.CreatePage(page, &pg);

    // stops counts the limited queries that ended early, told those among them that SurelyMoreThan
    // had announced. Their ratio shows how useful the quick answer is, not just that it is right.
    int stops = 0, told = 0;
    const auto check = [&](const char* phase) {
        for (int q = 0; q < 100; ++q) {
            const int x = coord(rng, page.left, page.right), y = coord(rng, page.top, page.bottom);
            // A band spans the whole page one way and is 0 to 28 units thick the other way.
            const int half = int(rng.bounded(0, 15));
            for (const GVPRect& band : { GVPRect(page.left, y - half, page.right, y + half),
                                         GVPRect(x - half, page.top, x + half, page.bottom) }) {
                CGVDrawShapeSet full;
                index.OutRectItems(&full, band);
                const int n = int(full.GetCount());
                // For n shapes, n - 1 is the largest limit that may be called exceeded, and n the
                // smallest that may not. If the band meets nothing, n - 1 is -1 and is skipped
                // below.
                for (const int limit : { n - 1, n, n / 2, int(rng.bounded(0, 30)) }) {
                    if (limit < 0)
                        continue;
                    // Sides are sorted for an index asked twice unchanged.
                    index.SurelyMoreThan(band, limit);
                    const bool more = index.SurelyMoreThan(band, limit);
                    // The promise goes one way. True with n at or under the limit is an error;
                    // false is allowed at any time and merely costs the caller the full query.
                    if (more && n <= limit)
                        QFAIL(qPrintable(QStringLiteral("%1: %2 shapes told more than %3 (%4 %5 %6 %7)")
                                             .arg(phase)
                                             .arg(n)
                                             .arg(limit)
                                             .arg(band.left)
                                             .arg(band.top)
                                             .arg(band.right)
                                             .arg(band.bottom)));
                    ShapeList upTo;
                    if (!index.OutRectItemsUpTo(&upTo, band, limit)) {
                        ++stops;
                        // Adds 1 or 0. A true answer counts here only when the limited query
                        // stopped too.
                        told += more;
                    }
                }
            }
        }
    };
    check("built");
    for (int i = 0; i < shapes / 4; ++i) {
        CGVDrawShape* s = pg.GetObj(rng.bounded(quint32(pg.count())));
        if (rng.bounded(2))
            s->Move(GVPSize(int(rng.bounded(-50, 51)), int(rng.bounded(-50, 51))));
        else
            delete pg.RemoveObject(s->GetOrdNum());
    }
    check("changed");
    // Without any stop, the share tested below would say nothing.
    QVERIFY(stops > 0);
    // Shapes reaching far past the page are not counted by the sides.
    GVPRect near = page;
    // The share is asked for only where the shapes lie within maxSide of the page. The row with a
    // page of 300 by 200 and maxSide 400 gives (-400, -400)-(700, 600), which does not hold its
    // area of 3000 each way, so that row is let off.
    near.InflateRect(maxSide, maxSide, maxSide, maxSide);
    if (GVPRectWithin(area, near))
        QVERIFY2(told * 2 > stops, qPrintable(QStringLiteral("told %1 of %2 stops").arg(told).arg(stops)));
}

void tst_GVPHitHelper::queriesOnHalvingLines_data()
{
    QTest::addColumn<GVPRect>("query");
    QTest::addColumn<bool>("findsLeft");
    QTest::addColumn<bool>("findsRight");

    // The root (0,0)-(800,600) is halved at x = 400; the left shape ends on
    // the line, the right one starts there.
    QTest::newRow("zero width on the line") << GVPRect(400, 150, 400, 350) << true << true;
    // This query and the next two stay at the height of one shape, 100 to 200 for the left and 300
    // to 400 for the right, so exactly one can be found.
    QTest::newRow("starting on the line") << GVPRect(400, 150, 450, 160) << true << false;
    QTest::newRow("ending on the line") << GVPRect(350, 320, 400, 330) << false << true;
    QTest::newRow("a point on the line") << GVPRect(400, 300, 400, 300) << false << true;
    // The query is tall enough to pass both shapes, so x alone decides: 401 is one unit past the
    // left shape's edge at 400, while the right shape runs on to 500.
    QTest::newRow("just right of the line") << GVPRect(401, 150, 450, 350) << false << true;
}

void tst_GVPHitHelper::queriesOnHalvingLines()
{
    QFETCH(GVPRect, query);
    QFETCH(bool, findsLeft);
    QFETCH(bool, findsRight);

    // The shapes live on the stack and belong to no page. The index is declared after them and so
    // destroyed first, and its entries do not outlive the shapes they point to.
    CGVDrawShape left, right;
    left.NbcSetSnapRect(GVPRect(100, 100, 400, 200));
    right.NbcSetSnapRect(GVPRect(400, 300, 500, 400));
    CGVPHitHelper index;
    index.CreatePage(GVPRect(0, 0, 800, 600), nullptr);
    index.insertLeaf(&left);
    index.insertLeaf(&right);
    // Makes sure the two shapes have really split the root at x = 400. In a single cell no query
    // would cross a halving line, and the rows would prove nothing.
    QVERIFY(index.GetRoot()->GetFirst() && index.GetRoot()->GetSecond());
    QCOMPARE(index.GetRoot()->GetFirst()->GetRect(), GVPRect(0, 0, 400, 600));

    ShapeList expected;
    if (findsLeft)
        expected << &left;
    if (findsRight)
        expected << &right;
    QCOMPARE(rectQuery(index, query, false), sorted(expected));
}

void tst_GVPHitHelper::straddlingShapeIsCutAndReportedOnce()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(300, 100, 500, 140));
    CGVPHitHelper index;
    index.CreatePage(GVPRect(0, 0, 800, 600), nullptr);
    index.insertLeaf(&s);
    // The shape remembers its whole rectangle, not the pieces it was cut into.
    QCOMPARE(s.m_rcHitIndex, GVPRect(300, 100, 500, 140));
    // The first line at x = 400 already makes two pieces. More than two shows that the cutting
    // goes on in the cells below.
    QVERIFY(countEntries(index.GetRoot()) > 2);

    QCOMPARE(pointQuery(index, GVPPoint(320, 120), 0), ShapeList{&s});
    QCOMPARE(pointQuery(index, GVPPoint(480, 120), 0), ShapeList{&s});
    // The square (395, 115)-(405, 125) meets pieces on both sides of the line, yet the shape must
    // come back once.
    QCOMPARE(pointQuery(index, GVPPoint(400, 120), 5), ShapeList{&s});
    QCOMPARE(rectQuery(index, GVPRect(0, 0, 800, 600), false), ShapeList{&s});
    QCOMPARE(rectQuery(index, GVPRect(0, 0, 800, 600), true), ShapeList{&s});
    // The pieces right of x = 350 lie inside the query, but the shape begins at 300. A test of
    // single pieces would report it wrongly; the whole rectangle has to count.
    QCOMPARE(rectQuery(index, GVPRect(350, 0, 800, 600), true), ShapeList{});
}

void tst_GVPHitHelper::insideQueryOfOddShapes_data()
{
    QTest::addColumn<GVPRect>("shape");
    QTest::addColumn<GVPRect>("query");
    QTest::addColumn<bool>("inside");

    // The root (0,0)-(800,600) is halved at x = 400, then at y = 300.
    QTest::newRow("inside") << GVPRect(100, 100, 120, 120) << GVPRect(90, 90, 130, 130) << true;
    QTest::newRow("the query itself") << GVPRect(100, 100, 140, 140) << GVPRect(100, 100, 140, 140) << true;
    QTest::newRow("one unit over the right") << GVPRect(100, 100, 141, 140) << GVPRect(100, 100, 140, 140) << false;
    QTest::newRow("one unit over the top") << GVPRect(100, 99, 140, 140) << GVPRect(100, 100, 140, 140) << false;
    // The shape lies across the point (400, 300), where both halving lines cross, so it is held as
    // pieces in all four quarters.
    QTest::newRow("cut four ways, inside") << GVPRect(390, 290, 410, 310) << GVPRect(380, 280, 420, 320) << true;
    QTest::newRow("cut, far corner outside") << GVPRect(390, 290, 410, 310) << GVPRect(380, 280, 405, 320) << false;
    QTest::newRow("cut, near corner outside") << GVPRect(390, 290, 410, 310) << GVPRect(395, 280, 420, 320) << false;
    // The pieces left of the line end at 400 and would fit the query exactly, but the shape itself
    // runs on to 410.
    QTest::newRow("cut, query ends on a cut") << GVPRect(390, 290, 410, 310) << GVPRect(380, 280, 400, 320) << false;
    QTest::newRow("a point on both lines, same query") << GVPRect(400, 300, 400, 300) << GVPRect(400, 300, 400, 300) << true;
    QTest::newRow("a point on both lines") << GVPRect(400, 300, 400, 300) << GVPRect(399, 299, 401, 301) << true;
    QTest::newRow("a line on the halving line") << GVPRect(400, 100, 400, 200) << GVPRect(395, 90, 405, 210) << true;
    QTest::newRow("a line, query a point on it") << GVPRect(400, 100, 400, 200) << GVPRect(400, 150, 400, 150) << false;
    QTest::newRow("empty query on a shape") << GVPRect(100, 100, 120, 120) << GVPRect(110, 110, 110, 110) << false;
    QTest::newRow("corners swapped") << GVPRect(140, 140, 100, 100) << GVPRect(90, 90, 150, 150) << true;
    QTest::newRow("corners swapped across a line") << GVPRect(410, 100, 390, 120) << GVPRect(380, 90, 420, 130) << true;
    QTest::newRow("corners swapped, one outside") << GVPRect(410, 100, 390, 120) << GVPRect(380, 90, 405, 130) << false;
    QTest::newRow("upside down") << GVPRect(100, 100, 140, 90) << GVPRect(90, 80, 150, 110) << true;
    QTest::newRow("upside down across a line") << GVPRect(350, 310, 450, 290) << GVPRect(340, 280, 460, 320) << true;
    // Swapped corners are accepted for a shape but not for the query: no x is at or past 130 and
    // at or before 90 at once, so nothing can be inside.
    QTest::newRow("query corners swapped") << GVPRect(100, 100, 120, 120) << GVPRect(130, 130, 90, 90) << false;
    QTest::newRow("beyond the root") << GVPRect(-100, -100, -50, -50) << GVPRect(-120, -120, -40, -40) << true;
    QTest::newRow("over the whole root") << GVPRect(-10, -10, 810, 610) << GVPRect(-20, -20, 820, 620) << true;
    // The shape ends at x = 810, outside the root's 800 and one unit past the query's 809. The
    // part beyond the root still decides the answer.
    QTest::newRow("over the root, one unit short")
        << GVPRect(-10, -10, 810, 610) << GVPRect(-10, -10, 809, 610) << false;
    // A right side at the empty marker is read one past it.
    QTest::newRow("right at the empty marker") << GVPRect(-40000, 10, GVP_RECT_EMPTY, 20)
                                               << GVPRect(-50000, 0, -30000, 30) << true;
    QTest::newRow("query left at the empty marker")
        << GVPRect(50, 50, 60, 60) << GVPRect(GVP_RECT_EMPTY, 0, 100, 100) << true;
    QTest::newRow("query top at the empty marker, shape reaching it")
        << GVPRect(50, GVP_RECT_EMPTY + 1, 60, 60) << GVPRect(0, GVP_RECT_EMPTY, 100, 100) << true;
    // Held with its right side at the marker, where its left side stands in
    // for it: found by the left side only.
    QTest::newRow("held with the right at the empty marker")
        << GVPRect(-40000, -40000, GVP_RECT_EMPTY - 1, GVP_RECT_EMPTY) << GVPRect(-50000, -50000, -35000, -30000)
        << true;
}

// The shape among a crowd that splits the cells down to the smallest; the
// query must answer as a scan of the shapes does, before and after the
// shape moves away and back, and not at all once it has left.
void tst_GVPHitHelper::insideQueryOfOddShapes()
{
    QFETCH(GVPRect, shape);
    QFETCH(GVPRect, query);
    QFETCH(bool, inside);

    CGVPage pg;
    CGVPHitHelper& index = *pg.GetHitHelper();
    index.CreatePage(GVPRect(0, 0, 800, 600), &pg);
    QRandomGenerator rng(5);
    for (int i = 0; i < 400; ++i) {
        auto* s = new CGVDrawShape;
        s->NbcSetSnapRect(randomRect(rng, GVPRect(0, 0, 800, 600), 60));
        pg.InsertObject(s);
        index.insertLeaf(s);
    }
    auto* odd = new CGVDrawShape;
    odd->NbcSetSnapRect(shape);
    pg.InsertObject(odd);
    index.insertLeaf(odd);
    const auto expected = [&] { return scan(pg, [&](const GVPRect& r) { return GVPRectWithin(r, query); }); };
    // Checks the row itself first: the scan must agree with the expected value before the index is
    // asked.
    QCOMPARE(expected().contains(odd), inside);
    QCOMPARE(rectQuery(index, query, true), expected());
    // This setter does not bring the index up to date here, so moveLeaf has to follow before the
    // next query. Until then m_rcHitIndex still names the old rectangle, which is where the old
    // pieces are to be found. A shape at (100, 100)-(120, 120) goes to (137, 123)-(157, 143).
    odd->NbcSetSnapRect(GVPRect(shape.left + 37, shape.top + 23, shape.right + 37, shape.bottom + 23));
    index.moveLeaf(odd);
    QCOMPARE(rectQuery(index, query, true), expected());
    odd->NbcSetSnapRect(shape);
    index.moveLeaf(odd);
    QCOMPARE(rectQuery(index, query, true).contains(odd), inside);
    QCOMPARE(rectQuery(index, query, true), expected());

    // The shape leaves the index but stays on the page, so a scan would still find it. That is why
    // the next check looks for this one shape instead of comparing with the scan.
    index.removeLeaf(odd);
    QVERIFY(!rectQuery(index, query, true).contains(odd));
    index.insertLeaf(odd);
    QCOMPARE(rectQuery(index, query, true), expected());
}

void tst_GVPHitHelper::insideQueriesFollowChanges_data()
{
    QTest::addColumn<int>("change");
    // The numbers select the case in the switch of insideQueriesFollowChanges and also shift its
    // seed, so each row works on its own set of shapes.
    QTest::newRow("moved") << 0;
    QTest::newRow("turned about a point") << 1;
    QTest::newRow("given a new rectangle") << 2;
    QTest::newRow("taken out and put back") << 3;
}

// Small inside queries at the corners of each changed shape, where its old
// and new pieces lie, against a scan, while the page keeps its index.
void tst_GVPHitHelper::insideQueriesFollowChanges()
{
    QFETCH(int, change);

    CGVDataModel model;
    auto* page = new CGVPage(&model);
    CGVPHitHelper& index = *page->GetHitHelper();
    index.CreatePage(GVPRect(0, 0, 800, 600), page);
    QRandomGenerator rng(118 + quint32(change));
    for (int i = 0; i < 1500; ++i) {
        auto* s = new CGVDrawShape;
        s->NbcSetSnapRect(randomRect(rng, GVPRect(0, 0, 800, 600), 50));
        page->InsertObject(s);
    }
    // Returns the outcome instead of failing by itself, because QFAIL and QVERIFY leave with a
    // plain return and do not fit a lambda that yields a bool. The caller can then name the step
    // and both rectangles.
    const auto checkAround = [&](const GVPRect& r) {
        for (const GVPPoint& p : { GVPPoint(r.left, r.top), GVPPoint(r.right, r.bottom), r.Center() }) {
            // Half sizes 0, 4 and 20 give a single point and squares of 8 and 40 units. With
            // shapes up to 50 long, many pieces fit a query while their shape does not.
            for (const int half : { 0, 4, 20 }) {
                const GVPRect q(p.x - half, p.y - half, p.x + half, p.y + half);
                const ShapeList expected = scan(*page, [&](const GVPRect& s) { return GVPRectWithin(s, q); });
                if (rectQuery(index, q, true) != expected)
                    return false;
            }
        }
        return true;
    };
    for (int step = 0; step < 300; ++step) {
        CGVDrawShape* s = page->GetObj(rng.bounded(quint32(page->count())));
        // A copy, not a reference: the change below overwrites the shape's own rectangle.
        const GVPRect before = s->GetSimpleRect();
        switch (change) {
        case 0:
            s->Move(GVPSize(int(rng.bounded(-40, 41)), int(rng.bounded(-40, 41))));
            break;
        case 1:
            // The angle counts 9000 to a quarter turn, so this is one to three quarters about any
            // point of the page. A centre far from the shape throws it far away, even off the
            // page.
            s->RotateShape(9000 * double(rng.bounded(1, 4)), double(rng.bounded(800)), double(rng.bounded(600)));
            break;
        case 2:
            s->SetSnapRect(randomRect(rng, GVPRect(0, 0, 800, 600), 80));
            break;
        default: {
            CGVDrawShape* out = page->RemoveObject(s->GetOrdNum());
            QVERIFY(checkAround(before));
            // Shapes do not move in this row, so all of them lie between 0 and 850 and this query
            // covers every one. The removed shape must be missing although its object still
            // exists.
            QVERIFY(!rectQuery(index, GVPRect(-1000, -1000, 2000, 2000), true).contains(out));
            page->InsertObject(out);
            break;
        }
        }
        // The old place shows pieces left behind, the new place shows pieces that were not
        // entered.
        if (!checkAround(before) || !checkAround(s->GetSimpleRect()))
            QFAIL(qPrintable(QStringLiteral("step %1: shape from (%2 %3 %4 %5) to (%6 %7 %8 %9)")
                                 .arg(step)
                                 .arg(before.left).arg(before.top).arg(before.right).arg(before.bottom)
                                 .arg(s->GetSimpleRect().left).arg(s->GetSimpleRect().top)
                                 .arg(s->GetSimpleRect().right).arg(s->GetSimpleRect().bottom)));
    }
    delete page;
}

void tst_GVPHitHelper::shapeEnteredTwiceAndReversedQueries()
{
    // Only one piece of a shape looks at the shape in an ordered query; a
    // shape entered twice must still come back once, and a query with its
    // corners swapped is answered piece by piece as before.
    CGVPage pg;
    CGVPHitHelper& index = *pg.GetHitHelper();
    index.CreatePage(GVPRect(0, 0, 800, 600), &pg);
    QRandomGenerator rng(77);
    for (int i = 0; i < 300; ++i) {
        auto* s = new CGVDrawShape;
        s->NbcSetSnapRect(randomRect(rng, GVPRect(0, 0, 800, 600), 150));
        pg.InsertObject(s);
    }
    // Calls insertLeaf again for the shapes at positions 0, 3, 6 and so on; the expected answers
    // stay those of a page where each shape exists once.
    for (unsigned long i = 0; i < pg.count(); i += 3)
        index.insertLeaf(pg.GetObj(i));
    for (int q = 0; q < 300; ++q) {
        const GVPRect r = randomRect(rng, GVPRect(0, 0, 800, 600), 300);
        QCOMPARE(rectQuery(index, r, false), scan(pg, [&](const GVPRect& s) { return CGVDrawHelper::Intersection(s, r); }));
        QCOMPARE(rectQuery(index, r, true), scan(pg, [&](const GVPRect& s) { return GVPRectWithin(s, r); }));
        const GVPPoint p(r.left, r.top);
        QCOMPARE(pointQuery(index, p, 0), pointScan(pg, p, 0));
        const GVPRect swapped(r.right, r.bottom, r.left, r.top);
        // The expected answer comes from the rectangle's own IsIntersection here, not from
        // CGVDrawHelper::Intersection as for the ordered query. The two need not agree on swapped
        // corners.
        QCOMPARE(rectQuery(index, swapped, false), scan(pg, [&](const GVPRect& s) { return s.IsIntersection(swapped); }));
    }
    // Built from a list naming shapes twice, and after a rebuild from the
    // page: once each as well.
    CGVDrawShapeSet twice;
    // Every fifth shape is added a second time, so the list has 360 entries for 300 shapes.
    for (unsigned long i = 0; i < pg.count(); ++i) {
        twice.AddTail(pg.GetObj(i));
        if (i % 5 == 0)
            twice.AddTail(pg.GetObj(i));
    }
    // This index and the page's own now hold the same shapes, although a shape remembers just one
    // rectangle. They can share it because no shape moves from here on.
    CGVPHitHelper listed;
    listed.Create(GVPRect(0, 0, 800, 600), &twice);
    index.CreatePage(GVPRect(0, 0, 800, 600), &pg);
    for (int q = 0; q < 200; ++q) {
        const GVPRect r = randomRect(rng, GVPRect(0, 0, 800, 600), 300);
        const ShapeList touching = scan(pg, [&](const GVPRect& s) { return CGVDrawHelper::Intersection(s, r); });
        QCOMPARE(rectQuery(listed, r, false), touching);
        QCOMPARE(rectQuery(index, r, false), touching);
        const GVPPoint p(r.left, r.top);
        QCOMPARE(pointQuery(listed, p, 3), pointScan(pg, p, 3));
    }
}

void tst_GVPHitHelper::rootAndCellSize_data()
{
    QTest::addColumn<QVector<GVPRect>>("pages"); // built in turn on one index
    QTest::addColumn<int>("margin");
    QTest::addColumn<GVPRect>("root");
    QTest::addColumn<int>("cell");

    using Pages = QVector<GVPRect>;
    QTest::newRow("800x600") << Pages{GVPRect(0, 0, 800, 600)} << 10 << GVPRect(0, 0, 800, 600) << 16;
    // Compare with the row below that builds the same 300 by 200 page after a wide one. Here the
    // root is widened to 500 by 500 and the cell is 14; there the root stays at 300 by 200 with a
    // cell of 8. The result depends on what the index was built for before.
    QTest::newRow("small page grows to 500x500") << Pages{GVPRect(0, 0, 300, 200)} << 10 << GVPRect(0, 0, 500, 500) << 14;
    QTest::newRow("wide page replaces the remembered one")
        << Pages{GVPRect(0, 0, 300, 200), GVPRect(0, 0, 12000, 800)} << 10 << GVPRect(0, 0, 12000, 800) << 20;
    QTest::newRow("after a wide page small pages keep their own")
        << Pages{GVPRect(0, 0, 12000, 800), GVPRect(0, 0, 300, 200)} << 10 << GVPRect(0, 0, 300, 200) << 8;
    // The 150 here is the cap that init sets in m_nHitIndexCellCap.
    QTest::newRow("cell size capped") << Pages{GVPRect(0, 0, 9000, 9000)} << 10 << GVPRect(0, 0, 9000, 9000) << 150;
    QTest::newRow("wider margin") << Pages{GVPRect(0, 0, 800, 600)} << 300 << GVPRect(0, 0, 800, 600) << 24;
    // A page with negative sides is kept as the root unchanged, and the cell size still comes out
    // as 2, not zero or less.
    QTest::newRow("tiny page, smallest cell") << Pages{GVPRect(0, 0, 12000, 800), GVPRect(0, 0, -100, -100)} << 10
                                              << GVPRect(0, 0, -100, -100) << 2;
}

void tst_GVPHitHelper::rootAndCellSize()
{
    QFETCH(QVector<GVPRect>, pages);
    QFETCH(int, margin);
    QFETCH(GVPRect, root);
    QFETCH(int, cell);

    // Set before the index is built, since the cell size is worked out then. init puts the usual
    // margin back for the next row.
    gfxData.m_nHitIndexMargin = margin;
    CGVPHitHelper index;
    // All pages of a row go through one index, because what it remembers from earlier pages is
    // part of the test. Root and cell size are checked after the last one.
    for (const GVPRect& p : pages)
        QCOMPARE(index.CreatePage(p, nullptr), 1);
    QCOMPARE(index.GetRoot()->GetRect(), root);
    QCOMPARE(index.GetMinCellSize(), cell);
}

void tst_GVPHitHelper::removal()
{
    CGVDrawShape a, b, never;
    a.NbcSetSnapRect(GVPRect(10, 10, 700, 500));
    b.NbcSetSnapRect(GVPRect(50, 50, 60, 60));
    // Has the very rectangle of b but is not entered. Removing it must not take b's entries away,
    // so the rectangle alone may not decide what goes.
    never.NbcSetSnapRect(GVPRect(50, 50, 60, 60));
    CGVPHitHelper index;
    index.CreatePage(GVPRect(0, 0, 800, 600), nullptr);
    index.insertLeaf(&a);
    index.insertLeaf(&b);
    const int entries = countEntries(index.GetRoot());

    index.removeLeaf(&never);
    index.removeLeaf(nullptr);
    QCOMPARE(countEntries(index.GetRoot()), entries);
    // A right side at the marker means that the shape is not in the index; after a real removal
    // the bottom carries the marker too.
    QCOMPARE(never.m_rcHitIndex.right, GVP_RECT_EMPTY);

    index.removeLeaf(&a);
    QCOMPARE(a.m_rcHitIndex.right, GVP_RECT_EMPTY);
    QCOMPARE(a.m_rcHitIndex.bottom, GVP_RECT_EMPTY);
    // The large shape covered this point as well and was cut over many cells. Taking it out must
    // leave b untouched in the cells they shared.
    QCOMPARE(pointQuery(index, GVPPoint(55, 55), 0), ShapeList{&b});
    QCOMPARE(pointQuery(index, GVPPoint(600, 400), 0), ShapeList{});
    // Taking it out twice changes nothing.
    const int left = countEntries(index.GetRoot());
    index.removeLeaf(&a);
    QCOMPARE(countEntries(index.GetRoot()), left);

    // Emptied cells go: only the root remains.
    index.removeLeaf(&b);
    QCOMPARE(countEntries(index.GetRoot()), 0);
    QVERIFY(index.GetRoot()->IsEmpty());
}

void tst_GVPHitHelper::shapeOnTheNotEnteredMark_data()
{
    QTest::addColumn<GVPRect>("rect");
    // A point well inside the shape at which it must be found. It travels as a QPoint, which Qt
    // already knows as a column type, and becomes a GVPPoint in the test.
    QTest::addColumn<QPoint>("at");
    // Far up and left, the right or the bottom edge of the simple rectangle
    // on the very coordinate that marks a shape as not entered (a snap
    // edge on the marker is read one past it).
    QTest::newRow("right edge") << GVPRect(-32800, -32800, GVP_RECT_EMPTY - 1, GVP_RECT_EMPTY) << QPoint(-32780, -32780);
    QTest::newRow("bottom edge") << GVPRect(-32800, -32800, GVP_RECT_EMPTY, GVP_RECT_EMPTY - 1) << QPoint(-32780, -32780);
}

// Such a shape is found, moved and taken out like any other: taking it out
// leaves nothing of it in the index, and moving it leaves it there once.
void tst_GVPHitHelper::shapeOnTheNotEnteredMark()
{
    QFETCH(GVPRect, rect);
    QFETCH(QPoint, at);
    const GVPPoint inside(at.x(), at.y());
    CGVDrawShape shape, other;
    shape.NbcSetSnapRect(rect);
    // Makes sure the row does put an edge on the marker; otherwise the test would pass without
    // touching the special case.
    QVERIFY(shape.GetSimpleRect().right == GVP_RECT_EMPTY || shape.GetSimpleRect().bottom == GVP_RECT_EMPTY);
    other.NbcSetSnapRect(GVPRect(100, 100, 150, 150));
    CGVPHitHelper index;
    index.CreatePage(GVPRect(0, 0, 800, 600), nullptr);
    index.insertLeaf(&other);
    // The entries of the other shape alone, the count to which the index must return once the odd
    // shape is out.
    const int alone = countEntries(index.GetRoot());
    index.insertLeaf(&shape);
    QCOMPARE(pointQuery(index, inside, 0), ShapeList{ &shape });
    QVERIFY(countEntries(index.GetRoot()) > alone);

    // Moved onto the same rectangle and a unit along: one entry still.
    index.moveLeaf(&shape);
    const int once = countEntries(index.GetRoot());
    // Goes one unit up and left and then back. If a move mistook the edge on the marker for a
    // shape not entered, it would leave the old pieces in place and the count would grow past the
    // one just taken.
    shape.NbcSetSnapRect(GVPRect(rect.left - 1, rect.top - 1, rect.right - 1, rect.bottom - 1));
    index.moveLeaf(&shape);
    shape.NbcSetSnapRect(rect);
    index.moveLeaf(&shape);
    QCOMPARE(countEntries(index.GetRoot()), once);
    QCOMPARE(pointQuery(index, inside, 0), ShapeList{ &shape });

    index.removeLeaf(&shape);
    QCOMPARE(countEntries(index.GetRoot()), alone);
    QCOMPARE(pointQuery(index, inside, 0), ShapeList{});
    QCOMPARE(pointQuery(index, GVPPoint(120, 120), 0), ShapeList{ &other });
}

// A shape moved in one walk leaves the index as taking it out and entering
// it again would: the same cells, the same entries in the same order. The
// moves keep near the old place (turns, small steps) and jump far, onto
// halving lines and to zero extents; shapes not yet entered are entered.
void tst_GVPHitHelper::moveIsRemoveAndInsert()
{
    QRandomGenerator rng(118);
    const GVPRect area(0, 0, 1000, 800);
    QVector<CGVDrawShape*> shapes;
    // No page owns these shapes; the test deletes them itself at the end.
    for (int i = 0; i < 60; ++i)
        shapes << new CGVDrawShape;
    CGVPHitHelper moved, reentered;
    moved.CreatePage(area, nullptr);
    reentered.CreatePage(area, nullptr);
    // Each shape stands in both indexes under the rectangle of its own index.
    QVector<GVPRect> inMoved(shapes.size()), inReentered(shapes.size());
    // A shape has a single m_rcHitIndex but stands in two indexes here. The rectangle of the index
    // at work is put in before the call and saved after it. Without that, the second index would
    // search for old pieces where the first had just moved the shape, and would miss its own.
    const auto enter = [&](CGVPHitHelper& index, QVector<GVPRect>& held, int i, bool move) {
        CGVDrawShape* s = shapes[i];
        s->m_rcHitIndex = held[i];
        if (move)
            index.moveLeaf(s);
        else {
            index.removeLeaf(s);
            index.insertLeaf(s);
        }
        held[i] = s->m_rcHitIndex;
    };
    for (int i = 0; i < shapes.size(); ++i) {
        // The marker on right and bottom says not entered. For every third shape it stays that
        // way, so that its first step calls moveLeaf on a shape the index does not know.
        inMoved[i] = inReentered[i] = GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
        if (i % 3 == 0)
            continue; // entered by its first move
        shapes[i]->NbcSetSnapRect(randomRect(rng, area, 300));
        enter(moved, inMoved, i, false);
        enter(reentered, inReentered, i, false);
    }
    for (int step = 0; step < 3000; ++step) {
        const int i = int(rng.bounded(shapes.size()));
        CGVDrawShape* s = shapes[i];
        GVPRect r = s->GetSimpleRect();
        switch (rng.bounded(4)) {
        case 0:
            r = randomRect(rng, area, 300);
            break;
        case 1:
            r.OffsetRect(int(rng.bounded(-6, 7)), int(rng.bounded(-6, 7)));
            break;
        case 2: {
            // A quarter turn about the middle.
            const GVPPoint c = r.Center();
            // Swaps width and height about the centre: (100, 100)-(140, 120) has centre (120, 110)
            // and becomes (110, 90)-(130, 130). The far corner is the near one plus the full side,
            // so an odd length is not shortened by the halving.
            const int w = r.right - r.left, h = r.bottom - r.top;
            r = GVPRect(c.x - h / 2, c.y - w / 2, c.x - h / 2 + h, c.y - w / 2 + w);
            break;
        }
        default:
            break; // the same rectangle again
        }
        s->NbcSetSnapRect(r);
        enter(moved, inMoved, i, true);
        enter(reentered, inReentered, i, false);
        // Both ways must also leave the shape remembering the same rectangle, since the next move
        // or removal looks for its pieces by it.
        QCOMPARE(inMoved[i], inReentered[i]);
        if (step % 100 == 0)
            QCOMPARE(dump(moved.GetRoot(), shapes), dump(reentered.GetRoot(), shapes));
    }
    QCOMPARE(dump(moved.GetRoot(), shapes), dump(reentered.GetRoot(), shapes));
    // Entered as a set, the shapes give the cells of entering them one by one
    // and of the lists handed down cell by cell.
    CGVDrawShapeSet all;
    // Leaves out shapes whose right side is on the marker, as one that has not been given a
    // rectangle would be.
    for (CGVDrawShape* s : shapes)
        if (s->GetSimpleRect().right != GVP_RECT_EMPTY)
            all.AddTail(s);
    CGVPHitHelper asSet, oneByOne, asLists;
    asSet.CreatePage(area, nullptr);
    oneByOne.CreatePage(area, nullptr);
    asLists.CreatePage(area, nullptr);
    asSet.insertLeafs(&all);
    QList<CGVPHitRect> entries;
    for (long i = 0; i < all.GetCount(); ++i) {
        oneByOne.insertLeaf(all.GetAt(i));
        // Pairs each rectangle with its shape, the form in which a cell holds its entries, so that
        // the list can go straight to the root without the index's own calls.
        entries.append(CGVPHitRect(all.GetAt(i)->GetSimpleRect(), all.GetAt(i)));
    }
    asLists.GetRoot()->AddNodes(&entries, asLists.GetMinCellSize());
    QCOMPARE(dump(asSet.GetRoot(), shapes), dump(oneByOne.GetRoot(), shapes));
    QCOMPARE(dump(asSet.GetRoot(), shapes), dump(asLists.GetRoot(), shapes));
    for (CGVDrawShape* s : shapes) {
        // Other indexes have used these shapes since, so the rectangle under which this index
        // holds each one is put back first. Removal then has to empty the tree completely.
        s->m_rcHitIndex = inMoved[shapes.indexOf(s)];
        moved.removeLeaf(s);
    }
    QVERIFY(moved.GetRoot()->IsEmpty());
    // Deleted only after the removals above, which still read the shapes.
    qDeleteAll(shapes);
}

void tst_GVPHitHelper::narrowPageKeepsFewCells_data()
{
    QTest::addColumn<GVPRect>("page");
    QTest::addColumn<GVPRect>("shape");

    // The widths built from this reach the limits of int. The shape from -big to big is twice that
    // wide, so its width does not fit an int at all.
    const int big = std::numeric_limits<int>::max();
    // From a damaged page file: a page 637535008 wide and 600 high, a shape
    // reaching 16777215 across and far above the page.
    QTest::newRow("damaged file's page and shape") << GVPRect(0, 0, 637535008, 600) << GVPRect(10, 20, 16777215, -268435386);
    QTest::newRow("widest page, shape across it") << GVPRect(0, 0, big, 500) << GVPRect(0, 0, big, 500);
    QTest::newRow("tallest page, shape beyond it") << GVPRect(0, 0, 500, big) << GVPRect(-big, -big, big, big);
}

void tst_GVPHitHelper::narrowPageKeepsFewCells()
{
    QFETCH(GVPRect, page);
    QFETCH(GVPRect, shape);

    CGVDrawShape s;
    s.NbcSetSnapRect(shape);
    CGVPHitHelper index;
    index.CreatePage(page, nullptr);
    index.insertLeaf(&s);
    // A cell sized by the shorter side alone would cut the shape into
    // millions of pieces here.
    QVERIFY2(countEntries(index.GetRoot()) <= 4 * 65536, qPrintable(QString::number(countEntries(index.GetRoot()))));

    // The corners, the middle and an ordinary point. For the middle each coordinate is halved
    // before adding, so that the sum stays within int on the largest pages.
    const QVector<GVPPoint> points{GVPPoint(page.left, page.top), GVPPoint(page.right, page.bottom),
                                   GVPPoint(page.left / 2 + page.right / 2, page.top / 2 + page.bottom / 2),
                                   GVPPoint(shape.left, shape.top), GVPPoint(100, 30)};
    for (const GVPPoint& p : points) {
        const ShapeList expected = CGVDrawHelper::GVPtInRect(p, s.GetSimpleRect()) ? ShapeList{&s} : ShapeList{};
        QCOMPARE(pointQuery(index, p, 0), expected);
    }
    QCOMPARE(rectQuery(index, page, false), ShapeList{&s});

    // Removal has to find every piece of the huge shape again; one piece left behind would keep
    // its cell alive.
    index.removeLeaf(&s);
    QVERIFY(index.GetRoot()->IsEmpty());
}

void tst_GVPHitHelper::withoutRoot()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(0, 0, 10, 10));
    CGVPHitHelper index;
    QVERIFY(!index.GetRoot());
    index.insertLeaf(&s);
    // Even without a tree the shape's rectangle is remembered, as if it had been entered.
    QCOMPARE(s.m_rcHitIndex, GVPRect(0, 0, 10, 10));

    CGVDrawShapeSet set;
    // The set starts with a shape that would match all three queries. Without a root they must
    // neither add it again nor clear what the set already holds.
    set.AddTail(&s);
    index.PointItems(&set, GVPPoint(5, 5), 0);
    index.InRectItems(&set, GVPRect(0, 0, 10, 10));
    index.OutRectItems(&set, GVPRect(0, 0, 10, 10));
    QCOMPARE(toList(set), ShapeList{&s});

    index.CreatePage(GVPRect(0, 0, 100, 100), nullptr);
    index.Destroy();
    QVERIFY(!index.GetRoot());
}

void tst_GVPHitHelper::createFromSet()
{
    CGVDrawShape a, b;
    a.NbcSetSnapRect(GVPRect(10, 10, 20, 20));
    b.NbcSetSnapRect(GVPRect(15, 15, 30, 30));
    CGVDrawShapeSet set;
    set.AddTail(&a);
    // The cast picks the overload: AddTail takes a shape or another set, and a bare nullptr would
    // fit both. The null entry must be passed over when the index is built.
    set.AddTail(static_cast<CGVDrawShape*>(nullptr));
    set.AddTail(&b);
    CGVPHitHelper index;
    QCOMPARE(index.Create(GVPRect(0, 0, 800, 600), &set), 1);
    QCOMPARE(pointQuery(index, GVPPoint(17, 17), 0), sorted({&a, &b}));
    // b also begins inside this rectangle but ends at 30, past the 25, so a alone is inside.
    QCOMPARE(rectQuery(index, GVPRect(0, 0, 25, 25), true), ShapeList{&a});

    // Building again starts from an empty tree; null sets and pages add nothing.
    QCOMPARE(index.CreatePage(GVPRect(0, 0, 800, 600), nullptr), 1);
    index.DoInit(nullptr);
    index.insertLeafs(nullptr);
    index.removeLeafs(nullptr);
    QCOMPARE(pointQuery(index, GVPPoint(17, 17), 0), ShapeList{});
}

void tst_GVPHitHelper::pageKeepsIndexCurrent()
{
    CGVDataModel model;
    auto* page = new CGVPage(&model);
    page->GetHitHelper()->CreatePage(GVPRect(0, 0, 800, 600), page);
    auto* a = new CGVDrawShape;
    auto* b = new CGVDrawShape;
    a->NbcSetSnapRect(GVPRect(10, 10, 50, 50));
    b->NbcSetSnapRect(GVPRect(100, 100, 150, 150));
    page->InsertObject(a);
    page->InsertObject(b);
    // The page has marked the shape as being in the tree; removing a shape from the page clears
    // this flag again, as checked for b below.
    QCOMPARE(a->m_bInHitTree, 1);
    CGVPHitHelper& index = *page->GetHitHelper();
    QCOMPARE(pointQuery(index, GVPPoint(20, 20), 0), ShapeList{a});

    // A move made on the shape itself must reach the index through the page with no further call.
    // The shape now runs from x = 510 to 550 and should be gone from its old place.
    a->Move(GVPSize(500, 0));
    QCOMPARE(pointQuery(index, GVPPoint(20, 20), 0), ShapeList{});
    QCOMPARE(pointQuery(index, GVPPoint(520, 20), 0), ShapeList{a});

    // Entering again does not leave the old rectangle behind.
    page->DoAddTree(a);
    // The rectangle shrinks without the index hearing of it, so the tree still holds the pieces
    // around (520, 20). Adding the shape again has to clear those before entering the new ones.
    a->NbcSetSnapRect(GVPRect(0, 0, 5, 5));
    page->DoAddTree(a);
    QCOMPARE(pointQuery(index, GVPPoint(520, 20), 0), ShapeList{});

    CGVDrawShape* out = page->RemoveObject(b->GetOrdNum());
    QCOMPARE(out, b);
    QCOMPARE(b->m_bInHitTree, 0);
    QCOMPARE(pointQuery(index, GVPPoint(120, 120), 0), ShapeList{});
    // Once removed, the shape belongs to the caller and no longer goes with the page.
    delete b;

    // Dead shapes leave the index: nothing dangles for the next query.
    page->Clear();
    QCOMPARE(countEntries(index.GetRoot()), 0);
    auto* c = new CGVDrawShape;
    c->NbcSetSnapRect(GVPRect(0, 0, 800, 600));
    page->InsertObject(c);
    QCOMPARE(pointQuery(index, GVPPoint(2, 2), 0), ShapeList{c});
    delete page;
}

void tst_GVPHitHelper::turnedShapeMovesInPageIndex()
{
    CGVDataModel model;
    auto* page = new CGVPage(&model);
    page->GetHitHelper()->CreatePage(GVPRect(0, 0, 800, 600), page);
    CGVPHitHelper& index = *page->GetHitHelper();
    // Three shapes in one small cell; a turns about its own middle.
    QVector<CGVDrawShape*> shapes;
    // The squares share the centre (110, 110) and lie inside one another, so their entries come
    // together in the same cells and their order can be seen.
    for (const GVPRect& r : { GVPRect(100, 100, 120, 120), GVPRect(102, 102, 118, 118), GVPRect(104, 104, 116, 116) }) {
        auto* s = new CGVDrawShape;
        s->NbcSetSnapRect(r);
        page->InsertObject(s);
        shapes << s;
    }
    CGVDrawShape* a = shapes[0];
    const QString before = dump(index.GetRoot(), shapes);
    // Confirms that shape 0 stands before shape 1. If a turn took the shape out and entered it
    // again, it would go behind the others and the text would change.
    QVERIFY(before.indexOf(QLatin1String(" 0(")) < before.indexOf(QLatin1String(" 1(")));

    // A square turned a quarter about its middle covers what it did: no
    // entry changes its place, a still comes first in its cells.
    a->RotateShape(9000, 110, 110);
    QCOMPARE(a->GetSnapRect(), GVPRect(100, 100, 120, 120));
    QCOMPARE(dump(index.GetRoot(), shapes), before);
    a->RotateShape(18000, 110, 110);
    QCOMPARE(dump(index.GetRoot(), shapes), before);
    QCOMPARE(pointQuery(index, GVPPoint(101, 101), 0), ShapeList{ a });

    // Turned about a point away from it, it is found at its new place only.
    a->RotateShape(9000, 200, 200);
    const GVPRect turned = a->GetSnapRect();
    // The centre (110, 110) lies 90 left of and 90 above the turning point. A quarter turn takes
    // it to 90 right of and 90 above, which is (290, 110), and the sides of 20 give this
    // rectangle.
    QCOMPARE(turned, GVPRect(280, 100, 300, 120));
    QCOMPARE(pointQuery(index, GVPPoint(101, 101), 0), ShapeList{});
    QCOMPARE(pointQuery(index, GVPPoint(290, 110), 0), ShapeList{ a });
    QCOMPARE(rectQuery(index, GVPRect(90, 90, 130, 130), true), sorted({ shapes[1], shapes[2] }));
    // And back again: found where it was, the index as entering it last.
    a->RotateShape(-9000, 200, 200);
    QCOMPARE(pointQuery(index, GVPPoint(290, 110), 0), ShapeList{});
    QCOMPARE(pointQuery(index, GVPPoint(101, 101), 0), ShapeList{ a });
    CGVPHitHelper fresh;
    fresh.CreatePage(GVPRect(0, 0, 800, 600), nullptr);
    // Shape 0 is entered last because turning it away and back has put it behind the other two in
    // the page's index.
    for (CGVDrawShape* s : { shapes[1], shapes[2], shapes[0] }) {
        const GVPRect held = s->m_rcHitIndex;
        // Marked as not entered, the shape goes into the fresh index without a search for older
        // pieces. The rectangle is put back afterwards, because the page's index needs it to find
        // the shape later.
        s->m_rcHitIndex = GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
        fresh.insertLeaf(s);
        s->m_rcHitIndex = held;
    }
    QCOMPARE(dump(index.GetRoot(), shapes), dump(fresh.GetRoot(), shapes));
    delete page;
}

void tst_GVPHitHelper::shapesPastThePageSpreadOverCells_data()
{
    QTest::addColumn<bool>("turnFirst"); // turned before the index is built again
    QTest::newRow("entered one by one, turned") << false;
    QTest::newRow("built over the page, turned") << true;
}

void tst_GVPHitHelper::shapesPastThePageSpreadOverCells()
{
    QFETCH(bool, turnFirst);

    // A page of 1,000 x 1,000 whose grid of shapes runs on far below it, as
    // on a runtime page turning them every tick: the pieces past the page
    // must not pile up in the cells along its border, where every move
    // would walk all of them.
    CGVDataModel model;
    CGVPage page(&model);
    page.SetSize(GVPSize(1000, 1000));
    for (int i = 0; i < 4000; ++i) {
        auto* s = new CGVDrawShape;
        // Forty columns 24 apart and a hundred rows 38 apart. The last shape starts at (956,
        // 3782), and from row 26 on, where y is 1008, the shapes lie wholly below the page.
        const int x = 20 + (i % 40) * 24, y = 20 + (i / 40) * 38;
        s->NbcSetSnapRect(GVPRect(x, y, x + 20, y + 30));
        page.InsertObject(s);
    }
    CGVPHitHelper& index = *page.GetHitHelper();
    if (turnFirst)
        index.CreatePage(GVPRect(0, 0, 1000, 1000), &page);
    // The first turn makes the shapes 30 wide on a pitch of 24, so neighbours overlap; the second
    // makes them 20 by 30 again. The limit on entries must hold in both positions.
    for (int turn = 0; turn < 2; ++turn) {
        for (unsigned long i = 0; i < page.count(); ++i) {
            CGVDrawShape* s = page.GetObj(i);
            const GVPPoint c = s->GetSnapRect().Center();
            s->RotateShape(9000, c.x, c.y);
        }
        QVERIFY2(mostInACell(index.GetRoot()) <= 16, qPrintable(QString::number(mostInACell(index.GetRoot()))));
        // The root may have grown beyond the page to take in the shapes below, but it must still
        // cover the page itself.
        QVERIFY(GVPRectWithin(GVPRect(0, 0, 1000, 1000), index.GetRoot()->GetRect()));
    }
    // The answers are a scan's, on the page and far below it.
    QRandomGenerator rng(137);
    // Runs past the lowest shapes, which end near 3812, so that some queries fall on empty ground
    // as well.
    const GVPRect area(-50, -50, 1050, 3900);
    for (int q = 0; q < 300; ++q) {
        const GVPPoint p(coord(rng, area.left, area.right), coord(rng, area.top, area.bottom));
        const int tol = q % 3 == 0 ? 0 : int(rng.bounded(1, 20));
        QCOMPARE(pointQuery(index, p, tol), pointScan(page, p, tol));
        const GVPRect r = randomRect(rng, area, 400);
        QCOMPARE(rectQuery(index, r, true), scan(page, [&](const GVPRect& s) { return GVPRectWithin(s, r); }));
        QCOMPARE(rectQuery(index, r, false),
                 scan(page, [&](const GVPRect& s) { return CGVDrawHelper::Intersection(s, r); }));
    }
    // Every shape leaves the widened index whole.
    page.Clear();
    QCOMPARE(countEntries(index.GetRoot()), 0);
}

void tst_GVPHitHelper::pageQueriesSortBackToFront()
{
    CGVPage page;
    page.GetHitHelper()->CreatePage(GVPRect(0, 0, 800, 600), &page);
    ShapeList inOrder;
    for (int i = 0; i < 40; ++i) {
        auto* s = new CGVDrawShape;
        // The rectangles are nested, from (10, 10)-(200, 200) down to (49, 49)-(161, 161), so the
        // queries near (100, 100) find all forty.
        s->NbcSetSnapRect(GVPRect(10 + i, 10 + i, 200 - i, 200 - i));
        // Even shapes go to the front and odd ones to the end, which gives the page order 38, 36
        // ... 2, 0, 1, 3 ... 39. Neither creation order nor its reverse would pass for the right
        // answer.
        page.InsertObject(s, i % 2 ? 0xFFFF : 0); // mixes list and creation order
        inOrder << s;
    }
    // Painting numbers the shapes back to front; the queries sort by that.
    ShapeList expected;
    for (unsigned long i = 0; i < page.count(); ++i) {
        expected << page.GetObj(i);
        page.GetObj(i)->m_nPaintPos = qint32(i);
    }

    // One set serves every query without being cleared here, so each call has to replace what the
    // one before it left.
    CGVDrawShapeSet set;
    page.ShapesAtPt(&set, CPoint(100, 100), 4);
    QCOMPARE(toList(set), expected);
    // Rectangles are normalised first.
    QCOMPARE(page.ShapesInRect(&set, CRect(300, 300, 0, 0)), 40L);
    QCOMPARE(toList(set), expected);
    // Once put in order, this is a small square inside every shape. It meets all forty although it
    // holds none of them.
    QCOMPARE(page.ShapesOutRect(&set, CRect(105, 105, 100, 100)), 40L);
    QCOMPARE(toList(set), expected);
    QCOMPARE(page.ShapesOutRect(&set, CRect(700, 700, 790, 790)), 0L);
}

void tst_GVPHitHelper::shapeSet()
{
    CGVDrawShape s[3];
    CGVDrawShapeSet set;
    QVERIFY(set.IsEmpty());
    // On an empty set the reading and removing calls give null, even for a position that does not
    // exist.
    QVERIFY(!set.GetHead() && !set.GetTail() && !set.RemoveHead() && !set.RemoveAt(5));
    set.AddTail(&s[1]);
    set.AddHead(&s[0]);
    set.AddTail(&s[2]);
    QCOMPARE(toList(set), (ShapeList{&s[0], &s[1], &s[2]}));
    // The set already holds this shape, so the call adds nothing and the count stays at three.
    set.AddTailNoBackup(&s[1]);
    QCOMPARE(set.GetCount(), 3L);
    QCOMPARE(set.FindIndex(&s[2]), 2L);

    CGVDrawShapeSet other;
    other.AddHead(&set);
    // The shapes of the other set are put at the front one after another, so they end up in
    // reverse.
    QCOMPARE(toList(other), (ShapeList{&s[2], &s[1], &s[0]}));
    // The set is added to itself: the loop must stop after the three shapes it began with and not
    // chase the ones it adds. The result is 2, 1, 0, 2, 1, 0, on which the removals below rely.
    other.AddTail(&other);
    QCOMPARE(other.GetCount(), 6L);
    QCOMPARE(other.RemoveTail(), &s[0]);
    QCOMPARE(other.RemoveAt(1), &s[1]);
    QCOMPARE(other.FindIndex(nullptr), -1L);
    other.RemoveAll();
    QVERIFY(other.IsEmpty());
    QCOMPARE(other.FindIndex(&s[0]), -1L);

    // Position 65535 appends only while the set holds at most 65535 shapes.
    CGVDrawShapeSet big;
    CGVDrawShape extra;
    for (int i = 0; i < 65536; ++i)
        big.AddTail(&s[0]);
    // The set holds 65536 shapes here, at positions 0 to 65535. The new one therefore goes in at
    // 65535 instead of the end and pushes the last of the others to 65536, where it remains the
    // tail.
    big.AddTail(&extra);
    QCOMPARE(big.GetCount(), 65537L);
    QCOMPARE(big.FindIndex(&extra), 65535L);
    QCOMPARE(big.GetTail(), &s[0]);
}

void tst_GVPHitHelper::rectWithin_data()
{
    QTest::addColumn<GVPRect>("a");
    QTest::addColumn<GVPRect>("b");
    QTest::addColumn<bool>("within");
    QTest::newRow("inside") << GVPRect(10, 10, 20, 20) << GVPRect(0, 0, 100, 100) << true;
    QTest::newRow("same rectangle") << GVPRect(0, 0, 100, 100) << GVPRect(0, 0, 100, 100) << true;
    QTest::newRow("one unit over") << GVPRect(0, 0, 101, 100) << GVPRect(0, 0, 100, 100) << false;
    QTest::newRow("empty right and bottom use left and top") << GVPRect(5, 5, GVP_RECT_EMPTY, GVP_RECT_EMPTY)
                                                             << GVPRect(0, 0, 10, 10) << true;
    QTest::newRow("empty right only") << GVPRect(5, 5, GVP_RECT_EMPTY, 8) << GVPRect(0, 0, 10, 10) << true;
    QTest::newRow("corners swapped") << GVPRect(20, 20, 10, 10) << GVPRect(0, 0, 100, 100) << true;
    // The outer rectangle is taken as it stands: 10 is not at or past its left side of 100. The
    // inner one in the row above is put in order first, so the two arguments cannot be exchanged.
    QTest::newRow("within corners swapped") << GVPRect(10, 10, 20, 20) << GVPRect(100, 100, 0, 0) << false;
    QTest::newRow("left of it") << GVPRect(-1, 10, 20, 20) << GVPRect(0, 0, 100, 100) << false;
}

void tst_GVPHitHelper::rectWithin()
{
    QFETCH(GVPRect, a);
    QFETCH(GVPRect, b);
    QFETCH(bool, within);
    QCOMPARE(GVPRectWithin(a, b), within);
}

void tst_GVPHitHelper::treeMapGroupTotals()
{
    CGVPTreeMapGroup group;
    for (double v : {3.0, -2.0, 5.0}) {
        auto* n = new CGVPHitTreeNode;
        n->m_dValue = v;
        group.AddSubNode(n); // at the front: order 5, -2, 3
    }
    // Both positions are included, and the negative value is left out of the total: 5 and 3 make
    // 8, where a plain sum would give 6.
    QCOMPARE(group.GetChildrenTotal(0, 2), 8.0);
    QCOMPARE(group.GetChildrenTotal(1, 2), 3.0);
    // A range whose start lies behind its end is empty and totals zero.
    QCOMPARE(group.GetChildrenTotal(2, 1), 0.0);
    group.RemoveAll();
    QVERIFY(group.m_lstSubNodes.isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_GVPHitHelper)
#include "tst_gvphithelper.moc"
