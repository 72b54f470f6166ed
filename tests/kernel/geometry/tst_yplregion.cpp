/*
 * Checks a pixel region that can be held as horizontal bands of spans or, until rectangles are
 * needed, as polygons, together with the scanner that turns outlines into spans. Rects lists a
 * region's rectangles; Pixels and IsCanonical build on it, the first to compare coverage, the
 * second to check that the band form is in its one normal shape. Fixed cases cover rectangles,
 * polygons, scaling, hit tests and enumeration. Two randomized tests with fixed seeds then compare
 * set operations with plain pixel sets and polygon filling with Qt's odd-even rule. Coordinates
 * are inclusive throughout, so 0 to 9 means ten pixels.
 */
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplpolyscanner.h"
#include "kernel/geometry/yplregion.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>
#include "polytestutil.h"

#include <QtTest/QtTest>

namespace {

using RectList = QList<QRect>;
using PixelSet = QSet<QPair<int, int>>;

// Both rectangle types count right and bottom as covered, and the QRect constructor from two
// corner points keeps that. The one from width and height would need right - left + 1.
QRect Q(const GVPRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// Takes the region by value, so the enumeration runs on a copy and callers can pass const regions.
// For an empty region BeginEnumRects returns null; GetEnumRects then gives false at once and the
// list stays empty.
RectList Rects(YPLRegion aRegion)
{
    RectList aList;
    YPLRegionEnumState* pState = aRegion.BeginEnumRects();
    GVPRect r;
    while (aRegion.GetEnumRects(pState, r))
        aList << Q(r);
    aRegion.EndEnumRects(pState);
    return aList;
}

// Overlapping rectangles would vanish in the set, so this compares coverage only; finding overlaps
// or needless splits is the task of IsCanonical.
PixelSet Pixels(const YPLRegion& rRegion)
{
    PixelSet aSet;
    for (const QRect& r : Rects(rRegion))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                aSet.insert({x, y});
    return aSet;
}

// Bands ordered and disjoint, spans ordered and apart, no equal neighbours.
bool IsCanonical(const YPLRegion& rRegion, QString* pWhy = nullptr)
{
    // The rectangles are first grouped into bands of equal top and bottom. Each is compared with
    // the last band only, which relies on enumeration from top to bottom. A rectangle with the
    // same top but another bottom opens a new band and then fails the overlap check, as its top is
    // not below the previous bottom.
    const RectList aList = Rects(rRegion);
    QList<RectList> aBands;
    for (const QRect& r : aList) {
        if (aBands.isEmpty() || aBands.last().first().top() != r.top()
            || aBands.last().first().bottom() != r.bottom())
            aBands.append(RectList());
        aBands.last() << r;
    }
    // Returns false in every case, so a check can store its reason and leave in one statement.
    auto fail = [&](const QString& s) {
        if (pWhy)
            *pWhy = s;
        return false;
    };
    for (int i = 0; i < aBands.size(); ++i) {
        const RectList& b = aBands[i];
        // Spans need at least one free pixel between them: 0 to 4 and 6 to 9 pass, but 0 to 4 and
        // 5 to 9 fail, since 4 + 1 >= 5, and belong in one span.
        for (int j = 1; j < b.size(); ++j)
            if (b[j - 1].right() + 1 >= b[j].left())
                return fail(QStringLiteral("spans touch in band %1").arg(i));
        if (i == 0)
            continue;
        const RectList& p = aBands[i - 1];
        if (p.first().bottom() >= b.first().top())
            return fail(QStringLiteral("band %1 overlaps its predecessor").arg(i));
        // Only bands without a row between them can be joined. Equal spans in rows 0 to 9 and 12
        // to 13 are correct as two bands.
        if (p.first().bottom() + 1 == b.first().top() && p.size() == b.size()) {
            bool bSame = true;
            for (int j = 0; j < b.size(); ++j)
                bSame = bSame && p[j].left() == b[j].left() && p[j].right() == b[j].right();
            if (bSame)
                return fail(QStringLiteral("band %1 equals its neighbour").arg(i));
        }
    }
    // The region's own count must agree with the enumeration, or one of the two skips or repeats
    // rectangles.
    if (quint64(aList.size()) != rRegion.GetRectCount())
        return fail(QStringLiteral("rectangle count"));
    return true;
}


} // namespace

// Lets polygons be used as a column in polygonScan_data. QRect and lists of it are known to Qt
// already.
Q_DECLARE_METATYPE(YPLPolygon)

class tst_YPLRegion : public QObject
{
    Q_OBJECT

private slots:
    void rectangleOps_data();
    void rectangleOps();
    void nullAndEmpty();
    void polygonScan_data();
    void polygonScan();
    void polygonLazy();
    void moveAndScale_data();
    void moveAndScale();
    void scaleKeepsBandForm_data();
    void scaleKeepsBandForm();
    void hitTests();
    void addRectBottomUp();
    void equality();
    void enumerationSurvivesChange();
    void copyOnWrite();
    void setOpsAgainstPixels();
    void scanner();
    void scanAgainstQtEvenOdd();
};

void tst_YPLRegion::rectangleOps_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QRect>("other");
    QTest::addColumn<RectList>("expected");
    // Stands for the region every row starts from, which rectangleOps builds as 0, 0, 9, 9; the
    // two must be changed together.
    const QRect aBase(QPoint(0, 0), QPoint(9, 9));
    QTest::newRow("union touching spans merge") << "union" << QRect(QPoint(10, 0), QPoint(19, 9))
                                                << RectList{QRect(QPoint(0, 0), QPoint(19, 9))};
    QTest::newRow("union adjacent bands merge") << "union" << QRect(QPoint(0, 10), QPoint(9, 19))
                                                << RectList{QRect(QPoint(0, 0), QPoint(9, 19))};
    // The hole cuts the square into three bands: rows 0 to 2 whole, rows 3 to 5 with one span on
    // either side of the hole, rows 6 to 9 whole. The expected order is top to bottom, then left
    // to right.
    QTest::newRow("exclude hole") << "exclude" << QRect(QPoint(3, 3), QPoint(5, 5))
                                  << RectList{QRect(QPoint(0, 0), QPoint(9, 2)),
                                              QRect(QPoint(0, 3), QPoint(2, 5)),
                                              QRect(QPoint(6, 3), QPoint(9, 5)),
                                              QRect(QPoint(0, 6), QPoint(9, 9))};
    QTest::newRow("intersect overlap") << "intersect" << QRect(QPoint(5, 5), QPoint(20, 20))
                                       << RectList{QRect(QPoint(5, 5), QPoint(9, 9))};
    QTest::newRow("intersect disjoint") << "intersect" << QRect(QPoint(50, 50), QPoint(60, 60))
                                        << RectList{};
    // The shared columns 5 to 9 drop out, leaving 0 to 4 and 10 to 14 in one band.
    QTest::newRow("xor overlap") << "xor" << QRect(QPoint(5, 0), QPoint(14, 9))
                                 << RectList{QRect(QPoint(0, 0), QPoint(4, 9)),
                                             QRect(QPoint(10, 0), QPoint(14, 9))};
    // Rows 10 and 11 stay uncovered, so the bands must not merge although their spans are equal.
    QTest::newRow("union below leaves gap") << "union" << QRect(QPoint(0, 12), QPoint(9, 13))
                                            << RectList{aBase, QRect(QPoint(0, 12), QPoint(9, 13))};
}

void tst_YPLRegion::rectangleOps()
{
    QFETCH(QString, op);
    QFETCH(QRect, other);
    QFETCH(RectList, expected);
    const GVPRect o(other.left(), other.top(), other.right(), other.bottom());
    // Each row runs twice on a fresh region, through the overload for a rectangle and the one for
    // a region, which must agree. Any name other than the first three ends up in XOr, so a
    // misspelt op would test that instead.
    for (bool bRegionArg : {false, true}) {
        YPLRegion aRegion(GVPRect(0, 0, 9, 9));
        const YPLRegion aOther(o);
        if (op == "union")
            bRegionArg ? aRegion.Union(aOther) : aRegion.Union(o);
        else if (op == "exclude")
            bRegionArg ? aRegion.Exclude(aOther) : aRegion.Exclude(o);
        else if (op == "intersect")
            bRegionArg ? aRegion.Intersect(aOther) : aRegion.Intersect(o);
        else
            bRegionArg ? aRegion.XOr(aOther) : aRegion.XOr(o);
        QCOMPARE(Rects(aRegion), expected);
        QVERIFY(IsCanonical(aRegion));
        // The type follows from the number of rectangles: none is empty, one is a rectangle, more
        // are complex.
        QCOMPARE(aRegion.GetType(), expected.isEmpty() ? REGION_EMPTY
                                    : expected.size() == 1 ? REGION_RECTANGLE : REGION_COMPLEX);
    }
}

void tst_YPLRegion::nullAndEmpty()
{
    YPLRegion aRect(GVPRect(0, 0, 9, 9));
    QCOMPARE(aRect.GetType(), REGION_RECTANGLE);
    QCOMPARE(aRect.GetRectCount(), quint64(1));
    QCOMPARE(aRect.GetBoundRect(), GVPRect(0, 0, 9, 9));

    YPLRegion aEmptyCut(aRect);
    // A default GVPRect covers nothing, so the intersection must be empty instead of leaving the
    // region as it was.
    aEmptyCut.Intersect(GVPRect());
    QVERIFY(aEmptyCut.IsEmpty());

    // A null region is not an empty one. It contains no point and has empty bounds, yet
    // intersecting it with a rectangle yields that rectangle, as if it had no limits, where an
    // empty region would stay empty.
    YPLRegion aNull(REGION_NULL);
    QVERIFY(!aNull.IsInside(GVPPoint(0, 0)));
    QCOMPARE(aNull.GetBoundRect(), GVPRect());
    // The copy is made before Intersect changes aNull, so Union also starts from a null region.
    YPLRegion aNull2(aNull);
    aNull.Intersect(GVPRect(5, 5, 20, 20));
    QCOMPARE(Rects(aNull), RectList{QRect(QPoint(5, 5), QPoint(20, 20))});
    aNull2.Union(GVPRect(5, 5, 20, 20));
    QCOMPARE(Rects(aNull2), RectList{QRect(QPoint(5, 5), QPoint(20, 20))});

    YPLRegion aEmpty;
    // Nothing to enumerate means no state object, and GetEnumRects must accept the null pointer
    // and report the end.
    QVERIFY(!aEmpty.BeginEnumRects());
    GVPRect r;
    QVERIFY(!aEmpty.GetEnumRects(nullptr, r));
    QVERIFY(!(aEmpty == YPLRegion(REGION_NULL)));
    aEmpty.Exclude(GVPRect(0, 0, 5, 5));
    QVERIFY(aEmpty.IsEmpty());
    YPLRegion aUnbounded(REGION_NULL);
    aUnbounded.Intersect(YPLRegion(GVPRect(1, 1, 2, 2)));
    QCOMPARE(Rects(aUnbounded), RectList{QRect(QPoint(1, 1), QPoint(2, 2))});

    // Excluding everything leaves the empty region, not a record without bands.
    YPLRegion aGone(GVPRect(0, 0, 3, 3));
    aGone.Exclude(YPLRegion(GVPRect(-5, -5, 10, 10)));
    QCOMPARE(aGone.GetType(), REGION_EMPTY);
}

void tst_YPLRegion::polygonScan_data()
{
    QTest::addColumn<YPLPolygon>("poly");
    QTest::addColumn<RectList>("expected");
    // The pixels on the right and bottom edges belong to the region, so a square drawn from 0 to
    // 10 covers 11 by 11 pixels.
    QTest::newRow("square covers both edges")
        << makePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}) << RectList{QRect(QPoint(0, 0), QPoint(10, 10))};
    // Row y reaches from 0 to y. No two rows have the same span, so none of them can merge into a
    // taller band.
    QTest::newRow("triangle one rect per row")
        << makePoly({{0, 0}, {4, 4}, {0, 4}})
        << RectList{QRect(QPoint(0, 0), QPoint(0, 0)), QRect(QPoint(0, 1), QPoint(1, 1)),
                    QRect(QPoint(0, 2), QPoint(2, 2)), QRect(QPoint(0, 3), QPoint(3, 3)),
                    QRect(QPoint(0, 4), QPoint(4, 4))};
    QTest::newRow("flat polygon is its row") << makePoly({{0, 3}, {5, 3}, {9, 3}})
                                             << RectList{QRect(QPoint(0, 3), QPoint(9, 3))};
    // In row 4 two edges meet at each side vertex. Counting both would upset the pairing of
    // crossings there; the row must be the single span 0 to 8.
    QTest::newRow("diamond passes its side vertices once")
        << makePoly({{4, 0}, {8, 4}, {4, 8}, {0, 4}})
        << RectList{QRect(QPoint(4, 0), QPoint(4, 0)), QRect(QPoint(3, 1), QPoint(5, 1)),
                    QRect(QPoint(2, 2), QPoint(6, 2)), QRect(QPoint(1, 3), QPoint(7, 3)),
                    QRect(QPoint(0, 4), QPoint(8, 4)), QRect(QPoint(1, 5), QPoint(7, 5)),
                    QRect(QPoint(2, 6), QPoint(6, 6)), QRect(QPoint(3, 7), QPoint(5, 7)),
                    QRect(QPoint(4, 8), QPoint(4, 8))};
    QTest::newRow("two points give nothing") << makePoly({{0, 0}, {5, 5}}) << RectList{QRect(QPoint(0, 0), QPoint(5, 5))};
}

void tst_YPLRegion::polygonScan()
{
    QFETCH(YPLPolygon, poly);
    QFETCH(RectList, expected);
    YPLRegion aRegion(poly);
    if (poly.GetSize() < 3) {
        // A two-point outline has no area but a bounding box; it is kept as
        // polygon form and converts to nothing.
        QCOMPARE(aRegion.GetType(), REGION_COMPLEX);
        // Asking for the count converts the polygon form to bands, so the REGION_COMPLEX check has
        // to come before it.
        QCOMPARE(aRegion.GetRectCount(), quint64(0));
        QVERIFY(aRegion.IsEmpty());
        return;
    }
    QCOMPARE(Rects(aRegion), expected);
    QVERIFY(IsCanonical(aRegion));
}

void tst_YPLRegion::polygonLazy()
{
    YPLRegion aRegion(makePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    QCOMPARE(aRegion.GetType(), REGION_COMPLEX);
    QVERIFY(aRegion.HasPolyPolygon());
    // Moving does not need rectangles, so the region stays in polygon form, and the bounds shift
    // from 0 to 10 to 5 to 15.
    aRegion.Move(5, 5);
    QVERIFY(aRegion.HasPolyPolygon());
    QCOMPARE(aRegion.GetBoundRect(), GVPRect(5, 5, 15, 15));
    // This call triggers the conversion. Afterwards the polygons are gone and the type, complex
    // until now, turns out to be a rectangle, so the order of these checks matters.
    QCOMPARE(aRegion.GetRectCount(), quint64(1));
    QVERIFY(!aRegion.HasPolyPolygon());
    QCOMPARE(aRegion.GetType(), REGION_RECTANGLE);
    QCOMPARE(aRegion.GetPolyPolygon().Count(), quint16(0));
}

void tst_YPLRegion::moveAndScale_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("move");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<QRect>("expected");
    // In rows with move set, fx and fy are offsets, not factors, and are cast to whole numbers
    // before the call.
    QTest::newRow("move") << QRect(QPoint(0, 0), QPoint(9, 9)) << true << 5.0 << -3.0
                          << QRect(QPoint(5, -3), QPoint(14, 6));
    // Vertically 1 * 0.5 = 0.5 becomes 1 and 3 * 0.5 = 1.5 becomes 2, while horizontally 1 to 3
    // becomes 2 to 6.
    QTest::newRow("scale halves round away")
        << QRect(QPoint(1, 1), QPoint(3, 3)) << false << 2.0 << 0.5 << QRect(QPoint(2, 1), QPoint(6, 2));
    // A factor of zero means no scaling along that axis, so x stays 1 to 3 and does not collapse
    // to 0.
    QTest::newRow("zero factor keeps axis") << QRect(QPoint(1, 1), QPoint(3, 3)) << false << 0.0 << 2.0
                                            << QRect(QPoint(1, 2), QPoint(3, 6));
    // Mirroring turns 1 to 3 into -1 to -3, so left and right must be swapped to give -3 to -1.
    QTest::newRow("negative factor mirrors") << QRect(QPoint(1, 1), QPoint(3, 3)) << false << -1.0 << 1.0
                                             << QRect(QPoint(-3, 1), QPoint(-1, 3));
}

void tst_YPLRegion::moveAndScale()
{
    QFETCH(QRect, rect);
    QFETCH(bool, move);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(QRect, expected);
    YPLRegion aRegion(GVPRect(rect.left(), rect.top(), rect.right(), rect.bottom()));
    if (move)
        aRegion.Move(qint64(fx), qint64(fy));
    else
        aRegion.Scale(fx, fy);
    QCOMPARE(Rects(aRegion), RectList{expected});
    QVERIFY(IsCanonical(aRegion));
}

void tst_YPLRegion::scaleKeepsBandForm_data()
{
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    // Rows 2, 3 and 4 scale to 0.6, 0.9 and 1.2 and all land on row 1, so their spans have to be
    // combined in one band.
    QTest::newRow("shrink rows collapse") << 1.0 << 0.3;
    // In row 0 the spans 0 to 3 and 6 to 7 become 0 to 1 and 2 to 2. They now touch and have to
    // merge into 0 to 2.
    QTest::newRow("shrink spans meet") << 0.3 << 1.0;
    QTest::newRow("both shrink") << 0.25 << 0.25;
    QTest::newRow("mirror both") << -0.5 << -0.7;
    QTest::newRow("grow") << 3.0 << 2.5;
}

void tst_YPLRegion::scaleKeepsBandForm()
{
    QFETCH(double, fx);
    QFETCH(double, fy);
    // A staircase with many one-row bands and gaps between spans.
    YPLRegion aRegion;
    // Row i holds the spans i to i + 3 and i + 6 to i + 7, two pixels apart. Each row is shifted
    // by one against the last, so no bands merge and the region starts with 12 bands of two spans.
    for (int i = 0; i < 12; ++i) {
        aRegion.Union(GVPRect(i, i, i + 3, i));
        aRegion.Union(GVPRect(i + 6, i, i + 7, i));
    }
    QVERIFY(IsCanonical(aRegion));
    YPLRegion aScaled(aRegion);
    aScaled.Scale(fx, fy);
    QString aWhy;
    QVERIFY2(IsCanonical(aScaled, &aWhy), qPrintable(aWhy));
    // Every scaled span edge is still covered.
    for (const QRect& r : Rects(aRegion)) {
        // Rounds the corner with the same function the expected values are based on. Under a
        // negative factor the left edge becomes the right one, but its pixel must be covered all
        // the same.
        const GVPPoint p(RoundValue(r.left() * fx), RoundValue(r.top() * fy));
        QVERIFY(aScaled.IsInside(p));
    }
    QVERIFY(IsCanonical(aRegion)); // the shared original is untouched
}

void tst_YPLRegion::hitTests()
{
    const YPLRegion aRegion(GVPRect(0, 0, 9, 9));
    QVERIFY(aRegion.IsInside(GVPRect(2, 2, 3, 3)));
    // Only columns and rows 8 and 9 of this rectangle lie in the region: enough for IsOver, not
    // for IsInside.
    QVERIFY(!aRegion.IsInside(GVPRect(8, 8, 12, 12)));
    QVERIFY(aRegion.IsOver(GVPRect(8, 8, 12, 12)));
    QVERIFY(!aRegion.IsOver(GVPRect(20, 20, 22, 22)));
    QCOMPARE(aRegion.GetOverlapType(GVPRect(2, 2, 3, 3)), REGION_INSIDE);
    QCOMPARE(aRegion.GetOverlapType(GVPRect(8, 8, 12, 12)), REGION_OVER);
    QCOMPARE(aRegion.GetOverlapType(GVPRect(20, 20, 22, 22)), REGION_OUTSIDE);
    // An empty rectangle overlaps nothing and counts as outside.
    QCOMPARE(aRegion.GetOverlapType(GVPRect()), REGION_OUTSIDE);
    // Column 9 is the last one covered, column 10 the first beyond it.
    QVERIFY(aRegion.IsInside(GVPPoint(9, 9)));
    QVERIFY(!aRegion.IsInside(GVPPoint(10, 9)));
}

void tst_YPLRegion::addRectBottomUp()
{
    YPLRegion aRegion;
    // ImplAddRect is used between the begin and end calls. The lower rectangle comes first, so the
    // bands must be put in order, and rows 0 to 4 and 5 to 9, having the same span, must end up as
    // one rectangle.
    aRegion.ImplBeginAddRect();
    aRegion.ImplAddRect(GVPRect(0, 5, 9, 9));
    aRegion.ImplAddRect(GVPRect(0, 0, 9, 4));
    aRegion.ImplEndAddRect();
    QVERIFY(aRegion == YPLRegion(GVPRect(0, 0, 9, 9)));
    QCOMPARE(aRegion.GetType(), REGION_RECTANGLE);

    YPLRegion aNone;
    aNone.ImplBeginAddRect();
    // Adding an empty rectangle must leave no band behind.
    aNone.ImplAddRect(GVPRect());
    aNone.ImplEndAddRect();
    QVERIFY(aNone.IsEmpty());
}

void tst_YPLRegion::equality()
{
    YPLRegion aHalves(GVPRect(0, 0, 4, 9));
    aHalves.Union(GVPRect(5, 0, 9, 9));
    const YPLRegion aWhole(GVPRect(0, 0, 9, 9));
    // Regions compare by the area covered, unlike the polygon lists with their ==: columns 0 to 4
    // joined with 5 to 9 equal the whole square, and so does the polygon form below.
    QVERIFY(aHalves == aWhole);
    YPLRegion aPoly(makePoly({{0, 0}, {9, 0}, {9, 9}, {0, 9}}));
    QVERIFY(aPoly == aWhole);
    QVERIFY(!(YPLRegion(GVPRect(0, 0, 9, 8)) == aWhole));
}

void tst_YPLRegion::enumerationSurvivesChange()
{
    YPLRegion aRegion(GVPRect(0, 0, 9, 9));
    YPLRegionEnumState* pState = aRegion.BeginEnumRects();
    // The state keeps the rectangles as they were at the begin call, so neither the cut nor
    // emptying the region may affect it. It still has to be handed back through EndEnumRects.
    aRegion.Exclude(GVPRect(0, 0, 9, 4));
    aRegion.SetEmpty();
    GVPRect r;
    QVERIFY(aRegion.GetEnumRects(pState, r));
    QCOMPARE(r, GVPRect(0, 0, 9, 9));
    QVERIFY(!aRegion.GetEnumRects(pState, r));
    aRegion.EndEnumRects(pState);

    YPLRegionInfo aInfo;
    qint64 x, y, w, h;
    // Building the region inside a lambda allows aTwo to be const, so both calls below run on a
    // const region; the position between them is carried by aInfo.
    const YPLRegion aTwo = [] {
        YPLRegion a(GVPRect(0, 0, 1, 1));
        a.Union(GVPRect(5, 0, 6, 1));
        return a;
    }();
    QVERIFY(aTwo.ImplGetFirstRect(aInfo, x, y, w, h));
    // This interface reports sizes, not far edges: columns 0 to 1 have a width of 2.
    QCOMPARE((QList<qint64>{x, y, w, h}), (QList<qint64>{0, 0, 2, 2}));
    QVERIFY(aTwo.ImplGetNextRect(aInfo, x, y, w, h));
    QCOMPARE((QList<qint64>{x, y, w, h}), (QList<qint64>{5, 0, 2, 2}));
    QVERIFY(!aTwo.ImplGetNextRect(aInfo, x, y, w, h));
}

void tst_YPLRegion::copyOnWrite()
{
    const YPLRegion aOriginal(GVPRect(0, 0, 9, 9));
    YPLRegion aCopy(aOriginal);
    aCopy.Exclude(GVPRect(0, 0, 4, 9));
    // Excluding leaves columns 5 to 9, and the move takes them to 105 to 109, while the original,
    // which shared the record, stays as it was.
    aCopy.Move(100, 0);
    QCOMPARE(Rects(aOriginal), RectList{QRect(QPoint(0, 0), QPoint(9, 9))});
    QCOMPARE(Rects(aCopy), RectList{QRect(QPoint(105, 0), QPoint(109, 9))});
    YPLRegion aSelf(aOriginal);
    // Target and argument are the same object, so an operation must not change its bands while
    // still reading them as the other operand.
    aSelf.Union(aSelf);
    aSelf.Intersect(aSelf);
    QVERIFY(aSelf == aOriginal);
    aSelf.Exclude(aSelf);
    QVERIFY(aSelf.IsEmpty());
}

void tst_YPLRegion::setOpsAgainstPixels()
{
    // Random rectangle sets: every operation matches a plain pixel set.
    QRandomGenerator aRand(4711);
    auto randRect = [&] {
        // The upper limit of bounded is excluded, so corners lie in -10 to 29 and the extent adds
        // 0 to 11. As both edges count, a rectangle is 1 to 12 pixels wide and never empty, and
        // four of them often overlap.
        const int x = aRand.bounded(-10, 30), y = aRand.bounded(-10, 30);
        return GVPRect(x, y, x + aRand.bounded(0, 12), y + aRand.bounded(0, 12));
    };
    auto pixelsOf = [](const GVPRect& r) {
        PixelSet s;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                s.insert({x, y});
        return s;
    };
    for (int nRound = 0; nRound < 200; ++nRound) {
        YPLRegion aA, aB;
        PixelSet sA, sB;
        for (int i = 0; i < 4; ++i) {
            const GVPRect r = randRect();
            aA.Union(r);
            sA += pixelsOf(r);
            const GVPRect q = randRect();
            aB.Union(q);
            sB += pixelsOf(q);
        }
        // Each operation gets its own copy, so aA remains the first operand for the next one. The
        // copies share a record at first, which tests detaching as well.
        YPLRegion aU(aA), aI(aA), aE(aA), aX(aA);
        aU.Union(aB);
        aI.Intersect(aB);
        aE.Exclude(aB);
        aX.XOr(aB);
        QCOMPARE(Pixels(aU), sA + sB);
        // QSet changes itself in intersect and subtract, hence the temporary copy of sA.
        QCOMPARE(Pixels(aI), PixelSet(sA).intersect(sB));
        QCOMPARE(Pixels(aE), PixelSet(sA).subtract(sB));
        // The exclusive or is computed independently as the union less the intersection.
        QCOMPARE(Pixels(aX), (sA + sB).subtract(PixelSet(sA).intersect(sB)));
        for (const YPLRegion* p : {&aA, &aU, &aI, &aE, &aX}) {
            QString aWhy;
            QVERIFY2(IsCanonical(*p, &aWhy), qPrintable(aWhy));
        }
    }
}

void tst_YPLRegion::scanner()
{
    YPLPolyScanner aRect(GVPRect(2, 1, 5, 3));
    YPLPolyScanSegment aSeg;
    // Scanlines are indexed by their actual row, not from 0: row 1 is the first of this rectangle,
    // and row 0 above it gives null.
    QVERIFY(aRect[1]->GetFirstSegment(aSeg));
    QCOMPARE(aSeg.mnStart, qint64(2));
    QCOMPARE(aSeg.mnEnd, qint64(5));
    QVERIFY(!aRect[1]->GetNextSegment(aSeg));
    QVERIFY(!aRect[0]);
    QVERIFY(!YPLPolyScanner(GVPRect())[0]);

    YPLPolyScanline aLine;
    // Points go in unsorted and come out sorted and paired: 1 to 3, 5 to 7. With an odd number the
    // last has no partner and forms a segment of its own, 9 to 9.
    for (qint64 x : {5, 1, 9, 3, 7})
        aLine.Insert(x);
    QVector<qint64> aSeen;
    for (bool b = aLine.GetFirstSegment(aSeg); b; b = aLine.GetNextSegment(aSeg))
        aSeen << aSeg.mnStart << aSeg.mnEnd;
    QCOMPARE(aSeen, (QVector<qint64>{1, 3, 5, 7, 9, 9}));

    // Three equal points still mark one pixel.
    YPLPolyScanner aPoint(makePoly({{4, 4}, {4, 4}, {4, 4}}));
    QVERIFY(aPoint[4]->GetFirstSegment(aSeg));
    QCOMPARE(aSeg.mnStart, qint64(4));
    QCOMPARE(aSeg.mnEnd, qint64(4));
    YPLPolyScanner aSquare(makePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    QVERIFY(aSquare[5]->GetFirstSegment(aSeg));
    QCOMPARE(aSeg.mnStart, qint64(0));
    QCOMPARE(aSeg.mnEnd, qint64(10));
}

void tst_YPLRegion::scanAgainstQtEvenOdd()
{
    // Random outlines, self-intersecting ones included: away from the
    // outline (more than a pixel) the region holds exactly the pixels that
    // Qt's odd-even fill holds.
    QRandomGenerator aRand(1217);
    // Distance from p to the segment from a to b. The position t along it is limited to 0 to 1, so
    // beyond an end the end point counts: for a (0, 0), b (10, 0) and p (13, 4), t is 1 and the
    // distance 5.
    auto distance = [](const QPointF& p, const QPointF& a, const QPointF& b) {
        const QPointF d = b - a;
        const double fLen2 = QPointF::dotProduct(d, d);
        // Two neighbouring vertices may coincide; t = 0 then avoids dividing by a zero length.
        const double t = fLen2 > 0 ? qBound(0.0, QPointF::dotProduct(p - a, d) / fLen2, 1.0) : 0.0;
        const QPointF q = a + t * d - p;
        return std::sqrt(QPointF::dotProduct(q, q));
    };
    // A turn-back vertex left of a horizontal run on one row: the end points
    // of different vertices must not cancel each other.
    const YPLRegion aRun(makePoly({{3, 34}, {32, -8}, {-3, 29}, {-2, 3}, {-13, 24}, {8, 3}, {12, 3}, {11, 39}}));
    // Row 3 contains the vertex (-2, 3) and the run from 8 to 12. Column 10 lies on the run and
    // must be covered, column 14 is past its end.
    QVERIFY(aRun.IsInside(GVPPoint(10, 3)));
    QVERIFY(!aRun.IsInside(GVPPoint(14, 3)));
    for (int nRound = 0; nRound < 120; ++nRound) {
        const int n = aRand.bounded(3, 9);
        PointList aPts;
        // Every other outline on a coarse grid: many vertices share rows
        // and horizontal runs appear.
        const int nGrid = nRound % 2 ? 10 : 1;
        // Odd rounds use only the rows -20, -10 and so on up to 30; even rounds spread y over -20
        // to 38. With x from -20 to 39, all outlines fit inside the window of -21 to 41 scanned
        // below.
        for (int i = 0; i < n; ++i)
            aPts << QPoint(aRand.bounded(-20, 40), aRand.bounded(-2, 4) * nGrid + (nGrid == 1 ? aRand.bounded(-18, 36) : 0));
        const YPLPolygon aPoly = makePoly(aPts);
        QPainterPath aPath;
        aPath.setFillRule(Qt::OddEvenFill);
        aPath.addPolygon(QPolygonF(QPolygon(aPts)));
        // addPolygon does not join the last point to the first. This adds that edge, matching the
        // wrap-around with (i + 1) % n below.
        aPath.closeSubpath();
        const YPLRegion aRegion(aPoly);
        int nChecked = 0;
        for (int y = -21; y <= 41; ++y) {
            for (int x = -21; x <= 41; ++x) {
                const QPointF p(x, y);
                double d = 1e9;
                for (int i = 0; i < n; ++i)
                    d = std::min(d, distance(p, aPts[i], aPts[(i + 1) % n]));
                // The region also covers pixels its edges pass through, while Qt tests exact
                // points, so the two may differ close to the outline.
                if (d <= 1.0)
                    continue;
                ++nChecked;
                if (aRegion.IsInside(GVPPoint(x, y)) != aPath.contains(p)) {
                    // On a mismatch the message lists the vertices and the spans of the failing
                    // row, enough to turn the case into a fixed one like aRun.
                    QString aDump;
                    for (const QPoint& q : aPts)
                        aDump += QStringLiteral("(%1,%2) ").arg(q.x()).arg(q.y());
                    for (const QRect& r : Rects(aRegion))
                        if (r.top() <= y && y <= r.bottom())
                            aDump += QStringLiteral("[%1..%2] ").arg(r.left()).arg(r.right());
                    QFAIL(qPrintable(QStringLiteral("round %1 pixel %2,%3: %4").arg(nRound).arg(x).arg(y).arg(aDump)));
                }
            }
        }
        // A round in which every pixel was skipped would pass without having tested anything.
        QVERIFY(nChecked > 0);
        QVERIFY(IsCanonical(aRegion));
    }
}

QTEST_MAIN(tst_YPLRegion)
#include "tst_yplregion.moc"
