/*
 * Pins the integer rectangle, point and size types: sizes, centres, set operations, hit tests, Qt
 * conversions and stream bytes. Two rules run through the rows: a GVPRect includes its right and
 * bottom edges, so width is right - left + 1, and GVP_RECT_EMPTY in the right or bottom edge marks
 * it as empty. Rows from the _data slots feed the slot of the same name, while againstShapely
 * loops over tables read from a text file. Slots share no state apart from the constant E and the
 * isEmpty helper.
 */
#include "kernel/geometry/gvprect.h"

#include "testhelpers.h"

#include <QtTest/QtTest>

#include <limits>

// Lets the three types be stored in test columns and fetched again.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPSize)

namespace QTest {
// Used by QCOMPARE to print a rectangle when a comparison fails. Qt Test frees the text with
// delete[], so it has to be a qstrdup copy. The numbers contain no percent sign, so a later
// replace cannot hit text already inserted.
template <> char* toString(const GVPRect& r)
{
    return qstrdup(QByteArray("GVPRect(%1, %2, %3, %4)")
                       .replace("%1", QByteArray::number(r.left))
                       .replace("%2", QByteArray::number(r.top))
                       .replace("%3", QByteArray::number(r.right))
                       .replace("%4", QByteArray::number(r.bottom))
                       .constData());
}
// The temporary byte array lives until the end of the full expression, long enough for qstrdup to
// copy it.
template <> char* toString(const GVPPoint& p)
{
    return qstrdup(QByteArray("GVPPoint(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")").constData());
}
template <> char* toString(const GVPSize& s)
{
    return qstrdup(QByteArray("GVPSize(" + QByteArray::number(s.cx) + ", " + QByteArray::number(s.cy) + ")").constData());
}
} // namespace QTest

namespace {
// Short name for the marker; it is an ordinary int, -32767, as its stream bytes further down show.
const int E = GVP_RECT_EMPTY;

// One marked edge is enough. The left and top edges are not looked at, as they can hold a real
// position in an empty rectangle.
bool isEmpty(const GVPRect& r)
{
    return r.right == E || r.bottom == E;
}
} // namespace

class tst_GVPRect : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void roundValue_data();
    void roundValue();
    void setSize_data();
    void setSize();
    void getSize_data();
    void getSize();
    void centers_data();
    void centers();
    void normalizeAndJustify_data();
    void normalizeAndJustify();
    void inflateDeflateOffset();
    void movesStopAtTheIntRange_data();
    void movesStopAtTheIntRange();
    void unionRect_data();
    void unionRect();
    void intersection_data();
    void intersection();
    void pointInside_data();
    void pointInside();
    void rectInside_data();
    void rectInside();
    void isIntersection_data();
    void isIntersection();
    void againstShapely();
    void createFromCenter();
    void centerOfAFrameWiderThanAnInt();
    void pointAndSizeConstructor();
    void qtConversions();
    void manhattanLengthIsEuclidean();
    void streamForms_data();
    void streamForms();
    void streamReadsBackEmptyRect();
    void streamBoundsCoordinates();
    void truncatedStreamSetsStatus();
};

void tst_GVPRect::defaults()
{
    GVPRect r;
    // An empty rectangle still has a position: left and top are 0 and only the far edges carry the
    // marker.
    QCOMPARE(r, GVPRect(0, 0, E, E));
    QVERIFY(isEmpty(r));
    // The marker must not enter the arithmetic: the size is 0 by 0, not a large negative number.
    QCOMPARE(r.GetSize(), GVPSize(0, 0));
    QCOMPARE(r.Center(), GVPPoint(0, 0));
    QVERIFY(!r.IsInside(GVPPoint(0, 0)));

    // CRect has no such marker in its default; all four edges start at 0.
    CRect c;
    QCOMPARE(c, CRect(0, 0, 0, 0));
    QCOMPARE(CPoint(), CPoint(0, 0));
    QCOMPARE(CSize(), CSize(0, 0));
}

void tst_GVPRect::roundValue_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("expected");
    QTest::newRow("half up") << 0.5 << 1;
    // Halves go away from zero on both sides. Adding 0.5 and truncating would give 0 here.
    QTest::newRow("negative half away") << -0.5 << -1;
    QTest::newRow("just under minus half") << -0.49 << 0;
    QTest::newRow("2.5 to 3") << 2.5 << 3;
    QTest::newRow("-2.5 to -3") << -2.5 << -3;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("below half") << 1.49999 << 1;
    QTest::newRow("negative below half") << -7.2 << -7;
}

void tst_GVPRect::roundValue()
{
    QFETCH(double, v);
    QFETCH(int, expected);
    QCOMPARE(RoundValue(v), expected);
}

void tst_GVPRect::setSize_data()
{
    QTest::addColumn<GVPSize>("size");
    QTest::addColumn<GVPRect>("expected");
    // The far edge is 100 + 10 - 1 = 109, because both edges belong to the rectangle.
    QTest::newRow("positive") << GVPSize(10, 5) << GVPRect(100, 200, 109, 204);
    // A negative size runs backwards and the unit goes the other way: 100 - 10 + 1 = 91.
    QTest::newRow("negative") << GVPSize(-10, -5) << GVPRect(100, 200, 91, 196);
    // Inclusive edges cannot express a width of 0, since equal edges already mean 1, so the marker
    // is written on that axis alone.
    QTest::newRow("zero width empties") << GVPSize(0, 5) << GVPRect(100, 200, E, 204);
    QTest::newRow("zero height empties") << GVPSize(3, 0) << GVPRect(100, 200, 102, E);
    QTest::newRow("one by one") << GVPSize(1, 1) << GVPRect(100, 200, 100, 200);
}

void tst_GVPRect::setSize()
{
    QFETCH(GVPSize, size);
    QFETCH(GVPRect, expected);
    // SetSize must keep 100 and 200 and replace both 7 and 8, whatever they held before.
    GVPRect r(100, 200, 7, 8);
    r.SetSize(size);
    QCOMPARE(r, expected);
    if (size.cx == 0 || size.cy == 0)
        QVERIFY(isEmpty(r));
    else
        QCOMPARE(r.GetSize(), size);
}

void tst_GVPRect::getSize_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPSize>("expected");
    QTest::newRow("ordered") << GVPRect(0, 0, 9, 4) << GVPSize(10, 5);
    // A reversed axis counts both ends as well: 0 - 9 - 1 = -10. This makes GetSize the inverse of
    // SetSize for negative sizes.
    QTest::newRow("reversed") << GVPRect(9, 4, 0, 0) << GVPSize(-10, -5);
    QTest::newRow("single unit") << GVPRect(3, 3, 3, 3) << GVPSize(1, 1);
    // Each axis looks at its own marker, so one can be 0 while the other is still measured.
    QTest::newRow("empty right only") << GVPRect(0, 0, E, 4) << GVPSize(0, 5);
    QTest::newRow("empty bottom only") << GVPRect(0, 0, 9, E) << GVPSize(10, 0);
}

void tst_GVPRect::getSize()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPSize, expected);
    QCOMPARE(rect.GetSize(), expected);
}

void tst_GVPRect::centers_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("centerPoint");
    QTest::addColumn<GVPPoint>("center");
    QTest::addColumn<GVPPoint>("top");
    QTest::addColumn<GVPPoint>("bottom");
    QTest::addColumn<GVPPoint>("leftC");
    QTest::addColumn<GVPPoint>("rightC");
    QTest::newRow("ordered") << GVPRect(0, 0, 10, 20) << GVPPoint(5, 10) << GVPPoint(5, 10)
                             << GVPPoint(5, 0) << GVPPoint(5, 20) << GVPPoint(0, 10) << GVPPoint(10, 10);
    // CenterPoint halves the sum, and -3 / 2 is cut toward zero to -1. Center adds half the span
    // to the left edge: -3 + 3 / 2 = -2. The two differ when the sum is negative and odd.
    QTest::newRow("negative odd span differs") << GVPRect(-3, 0, 0, 0) << GVPPoint(-1, 0) << GVPPoint(-2, 0)
                                               << GVPPoint(-2, 0) << GVPPoint(-2, 0) << GVPPoint(-3, 0)
                                               << GVPPoint(0, 0);
    // The side centres follow position, not field names: TopCenter has y 0 although the top field
    // holds 20.
    QTest::newRow("reversed") << GVPRect(10, 20, 0, 0) << GVPPoint(5, 10) << GVPPoint(5, 10)
                              << GVPPoint(5, 0) << GVPPoint(5, 20) << GVPPoint(0, 10) << GVPPoint(10, 10);
    // CenterPoint does not test for emptiness and averages the marker in: (4 - 32767) / 2 =
    // -16381. The other five return the top-left corner instead.
    QTest::newRow("empty gives top-left") << GVPRect(4, 6, E, E) << GVPPoint(-16381, -16380)
                                          << GVPPoint(4, 6) << GVPPoint(4, 6) << GVPPoint(4, 6)
                                          << GVPPoint(4, 6) << GVPPoint(4, 6);
}

void tst_GVPRect::centers()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, centerPoint);
    QFETCH(GVPPoint, center);
    QFETCH(GVPPoint, top);
    QFETCH(GVPPoint, bottom);
    QFETCH(GVPPoint, leftC);
    QFETCH(GVPPoint, rightC);
    QCOMPARE(rect.CenterPoint(), centerPoint);
    QCOMPARE(rect.Center(), center);
    QCOMPARE(rect.TopCenter(), top);
    QCOMPARE(rect.BottomCenter(), bottom);
    QCOMPARE(rect.LeftCenter(), leftC);
    QCOMPARE(rect.RightCenter(), rightC);
}

// A frame from a damaged file: the span does not fit an int, the centre does.
void tst_GVPRect::centerOfAFrameWiderThanAnInt()
{
    // The span is 2148794277, just over the largest int, so it has to be taken in a wider type.
    // Half of it added to -1310630 gives 1073086508.
    QCOMPARE(GVPRect(-1310630, 0, 2147483647, 10).Center(), GVPPoint(1073086508, 5));
    // Here the x axis is reversed too, so the wide span is negative.
    QCOMPARE(GVPRect(2147483647, -2147483647, -2147483647, 2147483647).Center(), GVPPoint(0, 0));
}

void tst_GVPRect::normalizeAndJustify_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPRect>("normalized");
    QTest::addColumn<GVPRect>("justified");
    QTest::newRow("reversed") << GVPRect(10, 20, 0, 5) << GVPRect(0, 5, 10, 20) << GVPRect(0, 5, 10, 20);
    QTest::newRow("ordered unchanged") << GVPRect(1, 2, 3, 4) << GVPRect(1, 2, 3, 4) << GVPRect(1, 2, 3, 4);
    // NormalizeRect orders the edges without regard to the marker, which ends up in left and top,
    // so the result no longer counts as empty. Justify leaves marked edges in place.
    QTest::newRow("empty marker kept by Justify")
        << GVPRect(5, 6, E, E) << GVPRect(E, E, 5, 6) << GVPRect(5, 6, E, E);
    // Justify still orders the axis without a marker: top 9 and bottom 1 are swapped while left
    // and right stay.
    QTest::newRow("one empty edge") << GVPRect(5, 9, E, 1) << GVPRect(E, 1, 5, 9) << GVPRect(5, 1, E, 9);
}

void tst_GVPRect::normalizeAndJustify()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPRect, normalized);
    QFETCH(GVPRect, justified);
    // Both calls change the rectangle in place, so each works on its own copy.
    GVPRect n(rect);
    n.NormalizeRect();
    QCOMPARE(n, normalized);
    GVPRect j(rect);
    j.Justify();
    QCOMPARE(j, justified);
}

void tst_GVPRect::inflateDeflateOffset()
{
    GVPRect r(10, 20, 30, 40);
    // The arguments follow the order left, top, right, bottom and count outwards: 10 - 1, 20 - 2,
    // 30 + 3, 40 + 4.
    r.InflateRect(1, 2, 3, 4);
    QCOMPARE(r, GVPRect(9, 18, 33, 44));
    r.DeflateRect(1, 2, 3, 4);
    QCOMPARE(r, GVPRect(10, 20, 30, 40));
    r.OffsetRect(-5, 7);
    QCOMPARE(r, GVPRect(5, 27, 25, 47));

    GVPRect e;
    // Only left and top move. Shifting the marker by 5 would turn it into a normal coordinate and
    // the rectangle would no longer be empty.
    e.OffsetRect(5, 5);
    QCOMPARE(e, GVPRect(5, 5, E, E));
    QVERIFY(isEmpty(e));

    // No test for emptiness: an inflated empty rectangle stops being empty.
    GVPRect i;
    i.InflateRect(0, 0, 1, 1);
    QCOMPARE(i, GVPRect(0, 0, E + 1, E + 1));
}

void tst_GVPRect::movesStopAtTheIntRange_data()
{
    // op: 0 inflate, 1 deflate, 2 offset (by a and b)
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<GVPRect>("expected");
    const int hi = std::numeric_limits<int>::max();
    const int lo = std::numeric_limits<int>::min();
    // Each edge stops at the limit by itself: left and top still move out by 100 while right and
    // bottom stay at the largest int.
    QTest::newRow("inflate a page of the largest size") << GVPRect(0, 0, hi, hi) << 0 << 100 << 100
                                                        << GVPRect(-100, -100, hi, hi);
    // 0 minus the largest int is one above the lowest int, so left and top fit exactly; 100 plus
    // the largest int has to stop.
    QTest::newRow("inflate by the largest amount") << GVPRect(0, 0, 100, 100) << 0 << hi << hi
                                                   << GVPRect(-hi, -hi, hi, hi);
    QTest::newRow("inflate from the lowest edge") << GVPRect(lo, lo, 0, 0) << 0 << 5 << 5 << GVPRect(lo, lo, 5, 5);
    // The lowest int has no positive counterpart in 32 bits, so subtracting it from 100 needs
    // wider arithmetic before the result is cut to the largest int.
    QTest::newRow("deflate by the lowest amount") << GVPRect(0, 0, 100, 100) << 1 << lo << lo
                                                  << GVPRect(lo, lo, hi, hi);
    // The edges may cross: deflating does not keep left below right, it only stops each at its end
    // of the range.
    QTest::newRow("deflate past the ends") << GVPRect(hi - 1, hi - 1, lo + 1, lo + 1) << 1 << 9 << 9
                                           << GVPRect(hi, hi, lo, lo);
    // The near edges move the full 100 while the far ones stop after 5, so at the limit an offset
    // changes the size.
    QTest::newRow("offset past the high end") << GVPRect(10, 10, hi - 5, hi - 5) << 2 << 100 << 100
                                              << GVPRect(110, 110, hi, hi);
    QTest::newRow("offset past the low end") << GVPRect(lo + 5, lo + 5, 0, 0) << 2 << lo << lo
                                             << GVPRect(lo, lo, lo, lo);
    // Left and top are already at the limit and stay, and the marked edges are not moved at all.
    QTest::newRow("offset keeps the empty marker") << GVPRect(hi, hi, E, E) << 2 << 1 << 1 << GVPRect(hi, hi, E, E);
}

void tst_GVPRect::movesStopAtTheIntRange()
{
    QFETCH(GVPRect, rect);
    QFETCH(int, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(GVPRect, expected);
    // The same a serves left and right and the same b serves top and bottom, so a row needs two
    // amounts at most.
    if (op == 0)
        rect.InflateRect(a, b, a, b);
    else if (op == 1)
        rect.DeflateRect(a, b, a, b);
    else
        rect.OffsetRect(a, b);
    QCOMPARE(rect, expected);
}

void tst_GVPRect::unionRect_data()
{
    QTest::addColumn<GVPRect>("a");
    QTest::addColumn<GVPRect>("b");
    QTest::addColumn<GVPRect>("expected");
    QTest::newRow("empty takes other") << GVPRect() << GVPRect(1, 2, 3, 4) << GVPRect(1, 2, 3, 4);
    QTest::newRow("empty other ignored") << GVPRect(1, 2, 3, 4) << GVPRect() << GVPRect(1, 2, 3, 4);
    // The other rectangle is ordered first, to 15..20 on both axes, and then joined with 0..10 to
    // give 0..20.
    QTest::newRow("other reversed") << GVPRect(0, 0, 10, 10) << GVPRect(20, 20, 15, 15) << GVPRect(0, 0, 20, 20);
    QTest::newRow("this reversed") << GVPRect(30, 0, 20, 10) << GVPRect(0, 0, 5, 5) << GVPRect(0, 0, 30, 10);
    // A single marked edge makes the other rectangle empty, so its left, top and right of 5, 5 and
    // 9 do not widen the result.
    QTest::newRow("half-empty other ignored") << GVPRect(0, 0, 1, 1) << GVPRect(5, 5, 9, E) << GVPRect(0, 0, 1, 1);
}

void tst_GVPRect::unionRect()
{
    QFETCH(GVPRect, a);
    QFETCH(GVPRect, b);
    QFETCH(GVPRect, expected);
    GVPRect& result = a.Union(b);
    // Compares addresses: Union changes a and returns a reference to it, not a copy.
    QCOMPARE(&result, &a);
    QCOMPARE(a, expected);
}

void tst_GVPRect::intersection_data()
{
    QTest::addColumn<GVPRect>("a");
    QTest::addColumn<GVPRect>("b");
    QTest::addColumn<GVPRect>("expected");
    QTest::newRow("overlap") << GVPRect(0, 0, 10, 10) << GVPRect(5, 5, 20, 20) << GVPRect(5, 5, 10, 10);
    // With nothing in common the whole rectangle goes back to the default, left and top included,
    // not just the far edges.
    QTest::newRow("disjoint") << GVPRect(0, 0, 10, 10) << GVPRect(11, 0, 20, 10) << GVPRect();
    // The column x = 10 belongs to both, so the result is one unit wide with left equal to right.
    QTest::newRow("touching overlaps one unit") << GVPRect(0, 0, 10, 10) << GVPRect(10, 0, 20, 10)
                                                << GVPRect(10, 0, 10, 10);
    QTest::newRow("both reversed") << GVPRect(10, 10, 0, 0) << GVPRect(20, 20, 5, 5) << GVPRect(5, 5, 10, 10);
    // An empty rectangle returns early and keeps its position (3, 4), while in the next row an
    // empty argument resets everything to the default.
    QTest::newRow("empty this unchanged") << GVPRect(3, 4, E, E) << GVPRect(0, 0, 10, 10) << GVPRect(3, 4, E, E);
    QTest::newRow("empty other empties") << GVPRect(0, 0, 10, 10) << GVPRect(1, 1, E, 5) << GVPRect();
    QTest::newRow("contained") << GVPRect(0, 0, 10, 10) << GVPRect(2, 3, 4, 5) << GVPRect(2, 3, 4, 5);
}

void tst_GVPRect::intersection()
{
    QFETCH(GVPRect, a);
    QFETCH(GVPRect, b);
    QFETCH(GVPRect, expected);
    // Copied before Intersection overwrites a, since IsOver has to be asked about the original
    // edges.
    const GVPRect original(a);
    const bool overlaps = original.IsOver(b);
    GVPRect& result = a.Intersection(b);
    QCOMPARE(&result, &a);
    QCOMPARE(a, expected);
    // IsOver leaves the rectangle alone and agrees with Intersection.
    QCOMPARE(overlaps, !isEmpty(expected));
}

void tst_GVPRect::pointInside_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("middle") << GVPRect(0, 0, 10, 10) << GVPPoint(5, 5) << true;
    // The edges are ordered for the test, so a reversed rectangle contains the same points as the
    // ordered one.
    QTest::newRow("reversed rect") << GVPRect(10, 10, 0, 0) << GVPPoint(5, 5) << true;
    QTest::newRow("edge included") << GVPRect(0, 0, 10, 10) << GVPPoint(10, 10) << true;
    QTest::newRow("just outside") << GVPRect(0, 0, 10, 10) << GVPPoint(11, 10) << false;
    QTest::newRow("empty rect") << GVPRect() << GVPPoint(0, 0) << false;
    // x = 5 lies within 0..10, but the marked bottom already makes the answer false.
    QTest::newRow("half-empty rect") << GVPRect(0, 0, 10, E) << GVPPoint(5, 0) << false;
}

void tst_GVPRect::pointInside()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, point);
    QFETCH(bool, inside);
    // Three names for one question; they must not drift apart for a point.
    QCOMPARE(rect.IsInside(point), inside);
    QCOMPARE(rect.PtInRect(point), inside);
    QCOMPARE(rect.HitTest(point), inside);
}

void tst_GVPRect::rectInside_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPRect>("other");
    QTest::addColumn<bool>("inside");
    QTest::newRow("contained") << GVPRect(0, 0, 10, 10) << GVPRect(2, 2, 5, 5) << true;
    // The marker in the other rectangle is not used as a coordinate; at -32767 it would lie far
    // outside and give false.
    QTest::newRow("empty right uses left") << GVPRect(0, 0, 10, 10) << GVPRect(2, 2, 5, E) << true;
    QTest::newRow("empty other at top-left") << GVPRect(0, 0, 10, 10) << GVPRect(3, 3, E, E) << true;
    // Both corners have to be inside: (2, 2) is, but x = 11 is one past the right edge.
    QTest::newRow("far corner outside") << GVPRect(0, 0, 10, 10) << GVPRect(2, 2, 11, 5) << false;
    QTest::newRow("near corner outside") << GVPRect(0, 0, 10, 10) << GVPRect(-1, 2, 5, 5) << false;
}

void tst_GVPRect::rectInside()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPRect, other);
    QFETCH(bool, inside);
    QCOMPARE(rect.IsInside(other), inside);
    QCOMPARE(rect.HitTest(other), inside);
}

void tst_GVPRect::isIntersection_data()
{
    QTest::addColumn<GVPRect>("a");
    QTest::addColumn<GVPRect>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("touching corner") << GVPRect(0, 0, 10, 10) << GVPRect(10, 10, 20, 20) << true;
    QTest::newRow("apart on x") << GVPRect(0, 0, 10, 10) << GVPRect(11, 0, 20, 10) << false;
    QTest::newRow("other contains this") << GVPRect(2, 2, 3, 3) << GVPRect(0, 0, 10, 10) << true;
    // Neither rectangle has a corner inside the other, so a test of corners would miss this;
    // comparing the ranges on each axis finds it.
    QTest::newRow("cross shape") << GVPRect(0, 4, 10, 6) << GVPRect(4, 0, 6, 10) << true;
    QTest::newRow("apart on y") << GVPRect(0, 0, 10, 10) << GVPRect(0, 11, 10, 20) << false;
}

void tst_GVPRect::isIntersection()
{
    QFETCH(GVPRect, a);
    QFETCH(GVPRect, b);
    QFETCH(bool, expected);
    // Asked both ways round, since the answer must not depend on which rectangle is the argument.
    QCOMPARE(a.IsIntersection(b), expected);
    QCOMPARE(b.IsIntersection(a), expected);
}

void tst_GVPRect::againstShapely()
{
    const QList<QStringList> rects = readTable(QStringLiteral("gvprect_table.txt"), QStringLiteral("rects"));
    // Without this an empty or cut-off table would pass, as the loop would check little or
    // nothing.
    QVERIFY(rects.size() >= 100);
    for (const QStringList& f : rects) {
        QVector<int> v;
        for (const QString& s : f)
            v << s.toInt();
        // A row holds 17 numbers: rectangle a, rectangle b, a flag for whether they meet, then the
        // intersection in 9 to 12 and the union in 13 to 16.
        const GVPRect a(v[0], v[1], v[2], v[3]);
        const GVPRect b(v[4], v[5], v[6], v[7]);
        const bool meets = v[8] != 0;
        // The whole row serves as the failure message. It is kept in a variable because
        // constData() points into it.
        const QByteArray row = f.join(' ').toLatin1();
        GVPRect i(a);
        i.Intersection(b);
        // The intersection columns count only when the flag is set; otherwise the default empty
        // rectangle is expected.
        QVERIFY2(i == (meets ? GVPRect(v[9], v[10], v[11], v[12]) : GVPRect()), row.constData());
        QVERIFY2(a.IsOver(b) == meets, row.constData());
        GVPRect u(a);
        u.Union(b);
        QVERIFY2(u == GVPRect(v[13], v[14], v[15], v[16]), row.constData());
        // Reversed intervals hold nothing for IsIntersection, so only
        // ordered rectangles agree with the plane.
        if (a.left <= a.right && a.top <= a.bottom && b.left <= b.right && b.top <= b.bottom)
            QVERIFY2(a.IsIntersection(b) == meets, row.constData());
    }
    const QList<QStringList> points = readTable(QStringLiteral("gvprect_table.txt"), QStringLiteral("point"));
    QVERIFY(points.size() >= 100);
    for (const QStringList& f : points) {
        // These rows hold seven fields: four edges, the point, and 1 or another value for inside
        // or outside.
        const GVPRect r(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
        QVERIFY2(r.IsInside(GVPPoint(f[4].toInt(), f[5].toInt())) == (f[6] == "1"), qPrintable(f.join(' ')));
    }
}

void tst_GVPRect::createFromCenter()
{
    GVPRect r;
    // Half the size goes to each side, cut to a whole number: 100 - 5 and 100 + 5, 100 - 3 and 100
    // + 3. With inclusive edges an even width of 10 therefore covers 11 units, while an odd height
    // of 7 covers exactly 7.
    r.CreateFromCenter(GVPPoint(100, 100), GVPSize(10, 7));
    QCOMPARE(r, GVPRect(95, 97, 105, 103));
    // -5 / 2 is cut to -2, so the edges come out reversed, with left at 2 and right at -2.
    r.CreateFromCenter(GVPPoint(0, 0), GVPSize(-5, -5));
    QCOMPARE(r, GVPRect(2, 2, -2, -2));
}

void tst_GVPRect::pointAndSizeConstructor()
{
    // This constructor adds the size to the point without taking one off, so GetSize reports one
    // more on each axis. SetSize below takes the one off and returns the size it was given.
    const GVPRect r(GVPPoint(0, 0), GVPSize(10, 5));
    QCOMPARE(r, GVPRect(0, 0, 10, 5));
    QCOMPARE(r.GetSize(), GVPSize(11, 6));
    GVPRect s(0, 0, 1, 1);
    s.SetSize(GVPSize(10, 5));
    QCOMPARE(s, GVPRect(0, 0, 9, 4));
    // A zero size is a degenerate rectangle, not the empty marker.
    QCOMPARE(GVPRect(GVPPoint(3, 4), GVPSize(0, 0)), GVPRect(3, 4, 3, 4));
}

void tst_GVPRect::qtConversions()
{
    // QRect's four-number constructor takes a width and height, so UToQr passes right - left = 10,
    // not the 11 that GetSize would report.
    const QRect q = UToQr(GVPRect(0, 0, 10, 10));
    QCOMPARE(q, QRect(0, 0, 10, 10));
    // QRect::right() is left + width - 1 = 9, and the conversion takes that edge as it is.
    QCOMPARE(GVPRect(QRect(0, 0, 10, 10)), GVPRect(0, 0, 9, 9));
    // A round trip loses a unit on the right and at the bottom.
    QCOMPARE(GVPRect(UToQr(GVPRect(2, 3, 12, 13))), GVPRect(2, 3, 11, 12));
    // A QRect built from two corner points includes both, so CRect gets the same four numbers
    // back.
    QCOMPARE(CRect(QRect(QPoint(1, 2), QPoint(3, 4))), CRect(1, 2, 3, 4));

    QCOMPARE(UToQt(GVPPoint(-3, 8)), QPoint(-3, 8));
    QCOMPARE(CPoint(QPoint(4, -5)), CPoint(4, -5));
    QCOMPARE(CSize(QSize(6, 7)), CSize(6, 7));

    GVPPoint p;
    // Assignment from the Qt and the C types is checked as well as construction, and must give the
    // same values.
    p = QPoint(1, 2);
    QCOMPARE(p, GVPPoint(1, 2));
    p = CPoint(3, 4);
    QCOMPARE(p, GVPPoint(3, 4));
    GVPSize s;
    s = QSize(5, 6);
    QCOMPARE(s, GVPSize(5, 6));
    s = CSize(7, 8);
    QCOMPARE(s, GVPSize(7, 8));
    GVPRect r;
    r = QRect(0, 0, 4, 4);
    QCOMPARE(r, GVPRect(0, 0, 3, 3));
    r = CRect(1, 2, 3, 4);
    QCOMPARE(r, GVPRect(1, 2, 3, 4));
}

void tst_GVPRect::manhattanLengthIsEuclidean()
{
    // Despite the name this is the straight-line length: the square root of 9 + 16 is 5, where the
    // sum of the absolute values would be 7.
    QCOMPARE(GVPPoint(3, -4).ManhattanLength(), 5.0);
    QCOMPARE(GVPPoint(0, 0).ManhattanLength(), 0.0);
    // Large coordinates do not overflow 32 bits.
    QCOMPARE(GVPPoint(100000, 0).ManhattanLength(), 100000.0);
}

void tst_GVPRect::streamForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("hex");
    // Four 32-bit big-endian integers in the order left, top, right, bottom, with no header. These
    // bytes are a fixed format: a change of order or width makes existing data unreadable.
    QTest::newRow("CRect(1,2,3,4)") << streamed(CRect(1, 2, 3, 4)) << QByteArray("00000001000000020000000300000004");
    // The marker is written like any other coordinate, so its value is part of the stored form and
    // cannot be changed freely.
    QTest::newRow("empty GVPRect") << streamed(GVPRect()) << QByteArray("0000000000000000ffff8001ffff8001");
    QTest::newRow("CPoint(-1,258)") << streamed(CPoint(-1, 258)) << QByteArray("ffffffff00000102");
    QTest::newRow("GVPPoint(7,-2)") << streamed(GVPPoint(7, -2)) << QByteArray("00000007fffffffe");
    QTest::newRow("CSize(65536,3)") << streamed(CSize(65536, 3)) << QByteArray("0001000000000003");
    QTest::newRow("GVPSize(-10,5)") << streamed(GVPSize(-10, 5)) << QByteArray("fffffff600000005");
}

void tst_GVPRect::streamForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, hex);
    QCOMPARE(bytes.toHex(), hex);
}

void tst_GVPRect::streamReadsBackEmptyRect()
{
    // Besides the empty one, a reversed and a half-empty rectangle: the stream must neither order
    // the edges nor clear the rest.
    const GVPRect values[] = {GVPRect(), GVPRect(-5, 6, -7, 8), GVPRect(1, 2, E, 4)};
    for (const GVPRect& v : values) {
        QByteArray bytes = streamed(v);
        QDataStream in(bytes);
        // Starts with values that none of the rectangles contain, so a field the reader leaves
        // alone shows up.
        GVPRect back(9, 9, 9, 9);
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(back, v);
    }
    // A point directly followed by a size: each reader must take exactly its eight bytes, which
    // the atEnd check confirms.
    QByteArray bytes = streamed(GVPPoint(-3, 4)) + streamed(GVPSize(5, -6));
    QDataStream in(bytes);
    GVPPoint p;
    GVPSize s;
    in >> p >> s;
    QCOMPARE(p, GVPPoint(-3, 4));
    QCOMPARE(s, GVPSize(5, -6));
    QVERIFY(in.atEnd());
}

// Coordinates past the readers' limit are written at the limit and read
// back; read from a stream they mark it corrupt and read as 0.
void tst_GVPRect::streamBoundsCoordinates()
{
    const int hi = std::numeric_limits<int>::max();
    const int lo = std::numeric_limits<int>::min();
    const int L = GVP_COORD_LIMIT;
    // Mixes values beyond the limit with some exactly on it; -L and L pass through unchanged,
    // while lo and hi are pulled in to them.
    QByteArray bytes = streamed(GVPRect(lo, -L, L, hi)) + streamed(GVPPoint(hi, 3)) + streamed(GVPSize(-4, lo));
    QDataStream in(bytes);
    GVPRect r;
    GVPPoint p;
    GVPSize sz;
    in >> r >> p >> sz;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(r, GVPRect(-L, -L, L, L));
    QCOMPARE(p, GVPPoint(L, 3));
    QCOMPARE(sz, GVPSize(-4, -L));

    QByteArray raw;
    {
        // Writes plain integers because the rectangle's own writer would pull L + 1 back to the
        // limit. The block ends the writing stream before raw is read.
        QDataStream out(&raw, QIODevice::WriteOnly);
        out << qint32(1) << qint32(2) << qint32(L + 1) << qint32(4);
    }
    QDataStream far(raw);
    GVPRect back(9, 9, 9, 9);
    far >> back;
    QCOMPARE(far.status(), QDataStream::ReadCorruptData);
    // One coordinate past the limit clears all four, although 1, 2 and 4 were in range and the
    // rectangle started with 9s.
    QCOMPARE(back, GVPRect(0, 0, 0, 0));
}

void tst_GVPRect::truncatedStreamSetsStatus()
{
    // Twelve bytes are three of the four edges, so the read of the last one runs past the end. The
    // caller learns this from the stream status.
    QByteArray bytes = QByteArray::fromHex("000000010000000200000003");
    QDataStream in(bytes);
    CRect r;
    in >> r;
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

QTEST_MAIN(tst_GVPRect)
#include "tst_gvprect.moc"
