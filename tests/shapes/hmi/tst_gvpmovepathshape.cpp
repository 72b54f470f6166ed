/*
 * Checks the arithmetic that places a point on a polyline, then the move path shape that uses a
 * value to place another shape along it. Each shape test builds a fresh Track, sends a value
 * through SetCurrentValue or a press, move and release through the mouse handlers, and reads back
 * the stored value and the cart's centre. The path is 200 long, so expected positions are the
 * value's share of the range times 200. A cart still centred on (110, 105) has not been placed.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvpathposition.h"
#include "shapes/hmi/gvpmovepathshape.h"

#include <QtTest/QtTest>

namespace {

QList<GVPPoint> pts(std::initializer_list<GVPPoint> list)
{
    return QList<GVPPoint>(list);
}

YPLXPolyPolygon outline(QVector<GVPPoint> points)
{
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(points.data(), nullptr, points.size(), 0));
    return outlines;
}

// A page holding a move path from (0, 0) to (200, 0) and a 20 x 10 cart it moves.
struct Track
{
    Track(double min, double max)
    {
        page = model.AllocPage(0);
        model.InsertPage(page);
        path = new CGVPMovePathShape;
        path->NbcSetPathPoly(outline({ GVPPoint(0, 0), GVPPoint(200, 0) }));
        // The link name and the cart's key differ in case on purpose, so finding the cart also
        // proves that case is ignored.
        path->SetLinkPathShape(QStringLiteral("Cart"));
        path->SetMinValue(min);
        path->SetMaxValue(max);
        // The path goes onto the page before the cart exists, so the link has to be resolved
        // later, by name, when a value or a press needs it.
        page->InsertObject(path);
        cart = new CGVRectShape;
        // The centre (110, 105) lies well off the path, so a placement cannot be mistaken for the
        // starting position.
        cart->NbcSetSnapRect(GVPRect(100, 100, 120, 110));
        cart->SetKeyId1(QStringLiteral("cart"));
        page->InsertObject(cart);
    }
    static FANY dbl(double v)
    {
        FANY f;
        f.nKind = 4;
        f.dVal = v;
        return f;
    }
    GVPPoint centre() const { return cart->GetSnapRect().Center(); }

    CGVDataModel model;
    CGVPage* page = nullptr;
    CGVPMovePathShape* path = nullptr;
    CGVRectShape* cart = nullptr;
};

} // namespace

// Data columns and QFETCH pass their cells through Qt's meta-type system, which has to know the
// type before the tables below use it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(QList<GVPPoint>)

// The move path: where a value puts its linked shape, what a drag writes,
// and the path position helpers behind both.
class tst_GVPMovePathShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it
    // fills the table of rows for the slot of the same name.
    void lineLength();
    void labelPointBeyondEndKeepsRemainder();
    void labelPointNeedsASegment();
    void countCenter_data();
    void countCenter();
    void countPosition();
    void placesLinkedShape_data();
    void placesLinkedShape();
    void emptyRangeStoresButDoesNotPlace();
    void designModeDoesNothing();
    void dragValue_data();
    void dragValue();
    void disabledPathDoesNotMove();
    void pressOutsideLinkedShapeWhenPathClicksAreOff();
    void deletedLinkedShapeIsDropped();
};

void tst_GVPMovePathShape::lineLength()
{
    // The second argument counts segments, not points: one segment is the 3-4-5 diagonal, and two
    // add the vertical 10 to give 15. A null array gives 0 whatever the count.
    GVPPoint p[] = { GVPPoint(0, 0), GVPPoint(3, 4), GVPPoint(3, 14) };
    QCOMPARE(GVXCalcLineLength(p, 0), 0.0);
    QCOMPARE(GVXCalcLineLength(nullptr, 2), 0.0);
    QCOMPARE(GVXCalcLineLength(p, 1), 5.0);
    QCOMPARE(GVXCalcLineLength(p, 2), 15.0);
}

void tst_GVPMovePathShape::labelPointBeyondEndKeepsRemainder()
{
    GVPPoint a;
    GVPPoint b;
    double rest = -7.0;
    const QList<GVPPoint> line = pts({ GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10) });
    // The line is 20 long, so 50 fails. The remainder keeps its marker -7, yet the two points are
    // still set to the last segment, which lets a caller fall back to the end.
    QVERIFY(!GVGetLabelPoint(line, a, b, rest, 50.0));
    QCOMPARE(rest, -7.0);
    QCOMPARE(a, GVPPoint(10, 0));
    QCOMPARE(b, GVPPoint(10, 10));
    // The first segment uses up 10 of the 15, leaving 5 on the second.
    QVERIFY(GVGetLabelPoint(line, a, b, rest, 15.0));
    QCOMPARE(rest, 5.0);
    // A negative distance succeeds with the first segment and a negative remainder, from which a
    // position before the start can be worked out.
    QVERIFY(GVGetLabelPoint(line, a, b, rest, -3.0));
    QCOMPARE(a, GVPPoint(0, 0));
    QCOMPARE(rest, -3.0);
}

void tst_GVPMovePathShape::labelPointNeedsASegment()
{
    GVPPoint a(1, 1);
    GVPPoint b(2, 2);
    double rest = -7.0;
    // One point makes no segment: both helpers return false and leave their outputs as they were,
    // so the values set beforehand must survive.
    QVERIFY(!GVGetLabelPoint(pts({ GVPPoint(5, 5) }), a, b, rest, 0.0));
    QCOMPARE(rest, -7.0);
    QCOMPARE(a, GVPPoint(1, 1));
    GVPPoint result(9, 9);
    QVERIFY(!GVCountCenter(pts({ GVPPoint(5, 5) }), 0.0, result, 1.0));
    QCOMPARE(result, GVPPoint(9, 9));
}

void tst_GVPMovePathShape::countCenter_data()
{
    QTest::addColumn<QList<GVPPoint>>("points");
    QTest::addColumn<double>("distance");
    QTest::addColumn<GVPPoint>("expected");
    QTest::newRow("along a horizontal line") << pts({ GVPPoint(0, 0), GVPPoint(200, 0) }) << 50.0 << GVPPoint(50, 0);
    // 10 of the 12.5 go on the first segment; the remaining 2.5 rounds up to y = 3.
    QTest::newRow("into the second segment") << pts({ GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 30) }) << 12.5
                                              << GVPPoint(10, 3);
    // 100 - 10.5 is 89.5, which rounds to 90, while the downward row rounds 10.5 to 11.
    QTest::newRow("vertical upward rounds half away")
        << pts({ GVPPoint(0, 100), GVPPoint(0, 0) }) << 10.5 << GVPPoint(0, 90);
    QTest::newRow("vertical downward") << pts({ GVPPoint(0, 0), GVPPoint(0, 100) }) << 10.5 << GVPPoint(0, 11);
    // y follows from the rounded x: a steep segment moves in steps of 10.
    QTest::newRow("steep segment steps") << pts({ GVPPoint(0, 0), GVPPoint(10, 100) }) << 20.0 << GVPPoint(2, 20);
    // The segment is about 100.5 long, so x is 14 * 10 / 100.5 = 1.39, rounded to 1. With y taken
    // from that x it is 10, not the 13.9 of an exact point.
    QTest::newRow("steep segment short of a step") << pts({ GVPPoint(0, 0), GVPPoint(10, 100) }) << 14.0
                                                   << GVPPoint(1, 10);
    // Running past the end is no failure here: the result is true and the point stops at the end.
    QTest::newRow("past the end gives the last point") << pts({ GVPPoint(0, 0), GVPPoint(10, 0) }) << 40.0
                                                       << GVPPoint(10, 0);
    QTest::newRow("before the start extends the first segment") << pts({ GVPPoint(0, 0), GVPPoint(200, 0) }) << -20.0
                                                                << GVPPoint(-20, 0);
}

void tst_GVPMovePathShape::countCenter()
{
    QFETCH(QList<GVPPoint>, points);
    QFETCH(double, distance);
    QFETCH(GVPPoint, expected);
    GVPPoint result;
    QVERIFY(GVCountCenter(points, distance, result, 1.0));
    QCOMPARE(result, expected);
}

void tst_GVPMovePathShape::countPosition()
{
    GVPRect r;
    // Each edge is the centre plus or minus half the size, cut toward zero on its own: 7.5 gives 7
    // and 12.5 gives 12.
    GVCountPosition(GVPPoint(10, 10), r, 5, 4);
    QCOMPARE(r, GVPRect(7, 8, 12, 12));
    // Around zero the cut shrinks the box: -2.5 and 2.5 become -2 and 2, so a height of 5 comes
    // out as 4.
    GVCountPosition(GVPPoint(-10, 0), r, 5, 5);
    QCOMPARE(r, GVPRect(-12, -2, -7, 2));
}

void tst_GVPMovePathShape::placesLinkedShape_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<GVPPoint>("centre");
    QTest::addColumn<double>("stored");
    QTest::newRow("quarter") << 0.0 << 100.0 << 25.0 << GVPPoint(50, 0) << 25.0;
    QTest::newRow("maximum on the last point") << 0.0 << 100.0 << 100.0 << GVPPoint(200, 0) << 100.0;
    // The stored value is clamped to 100, and the cart stops at the path's end.
    QTest::newRow("above the maximum on the last point") << 0.0 << 100.0 << 150.0 << GVPPoint(200, 0) << 100.0;
    // Placement uses the value as it came, not the clamped one: -10 / 100 * 200 puts the cart at
    // -20 while 0 is stored.
    QTest::newRow("below the minimum extends the path") << 0.0 << 100.0 << -10.0 << GVPPoint(-20, 0) << 0.0;
    // Measured from the minimum: half the range is half the path.
    QTest::newRow("minimum 10, middle value") << 10.0 << 110.0 << 60.0 << GVPPoint(100, 0) << 60.0;
    QTest::newRow("minimum 10 at the start") << 10.0 << 110.0 << 10.0 << GVPPoint(0, 0) << 10.0;
    QTest::newRow("minimum 10 at the end") << 10.0 << 110.0 << 110.0 << GVPPoint(200, 0) << 110.0;
    // (0 + 50) / 100 * 200 is 100, so zero stands in the middle.
    QTest::newRow("negative range") << -50.0 << 50.0 << 0.0 << GVPPoint(100, 0) << 0.0;
}

void tst_GVPMovePathShape::placesLinkedShape()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(GVPPoint, centre);
    QFETCH(double, stored);
    Track t(min, max);
    t.path->SetCurrentValue(value);
    QCOMPARE(t.centre(), centre);
    QCOMPARE(t.path->GetCurrentValue(), stored);
    // The text is made from the clamped value, with two decimals.
    QCOMPARE(t.path->GetEditText(), QString::number(stored, 'f', 2));
    QCOMPARE(t.path->m_pLinkShape, static_cast<CGVDrawShape*>(t.cart));
}

void tst_GVPMovePathShape::emptyRangeStoresButDoesNotPlace()
{
    // With equal limits there is no share of the range to compute. 70 is still clamped to 50 and
    // stored, but the cart stays put.
    Track t(50, 50);
    t.path->SetCurrentValue(70);
    QCOMPARE(t.path->GetCurrentValue(), 50.0);
    QCOMPARE(t.centre(), GVPPoint(110, 105));
}

void tst_GVPMovePathShape::designModeDoesNothing()
{
    Track t(0, 100);
    t.model.SetDesignMode(1);
    t.path->SetCurrentValue(50);
    QCOMPARE(t.path->GetCurrentValue(), 0.0);
    QCOMPARE(t.centre(), GVPPoint(110, 105));
    // The same press on the path starts a drag outside design mode.
    t.path->OnLButtonDown(0, CPoint(50, 0));
    QCOMPARE(t.path->m_bDragging, 0);
}

void tst_GVPMovePathShape::dragValue_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step"); // 0: steps off
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("cartX");
    QTest::newRow("quarter of the path") << 0.0 << 100.0 << 0.0 << 50 << 25.0 << 50;
    QTest::newRow("first point gives the minimum") << 10.0 << 110.0 << 0.0 << 0 << 10.0 << 0;
    QTest::newRow("last point reaches the maximum") << 10.0 << 110.0 << 0.0 << 200 << 110.0 << 200;
    QTest::newRow("middle with minimum 10") << 10.0 << 110.0 << 0.0 << 100 << 60.0 << 100;
    QTest::newRow("past the end clamps") << 0.0 << 100.0 << 0.0 << 260 << 100.0 << 200;
    // 20 of 200 over 0..79 is 7.9, stepped down to 6. The cart then shows the stepped value, not
    // the pointer: 6 / 79 * 200 is 15.19, so 15.
    QTest::newRow("7.9 steps down to 6") << 0.0 << 79.0 << 2.0 << 20 << 6.0 << 15;
    // 79 is no multiple of 2; stepping it would give 78 and leave the maximum out of reach.
    QTest::newRow("the maximum is never stepped") << 0.0 << 79.0 << 2.0 << 200 << 79.0 << 200;
}

void tst_GVPMovePathShape::dragValue()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(int, x);
    QFETCH(double, value);
    QFETCH(int, cartX);
    Track t(min, max);
    if (step > 0) {
        t.path->PutPropBoolValue(P_ID_ENABLE_GAUGE_STEP, 1);
        t.path->PutPropValue(P_ID_GAUGE_STEP_VALUE, Track::dbl(step));
    }
    // The extra 0.25 keeps this value different from each row's result, so an early write would
    // show. It also proves that a value set directly is not stepped: 39.75 with step 2 is kept.
    const double before = min + (max - min) / 2 + 0.25;
    t.path->SetCurrentValue(before);
    // The press is 3 units off the line and still takes hold of the path.
    t.path->OnLButtonDown(0, CPoint(x, 3));
    QCOMPARE(t.path->m_bDragging, 1);
    t.path->OnMouseMove(0, CPoint(x, 3));
    // The cart shows the dragged value; the value waits for the release.
    QCOMPARE(t.centre().x, cartX);
    QCOMPARE(t.path->GetCurrentValue(), before);
    // A value arriving meanwhile leaves the cart under the finger.
    t.path->SetCurrentValue(min);
    QCOMPARE(t.centre().x, cartX);
    // Let go off the path: the value is the one the cart shows.
    t.path->OnLButtonUp(0, CPoint(x, 60));
    QCOMPARE(t.path->m_bDragging, 0);
    QCOMPARE(t.path->GetCurrentValue(), value);
    QCOMPARE(t.centre().x, cartX);
    // Let go, the cart follows the value again.
    t.path->SetCurrentValue(max);
    QCOMPARE(t.centre().x, 200);
}

void tst_GVPMovePathShape::disabledPathDoesNotMove()
{
    Track t(0, 100);
    t.path->PutPropBoolValue(P_ID_DISABLED, 1);
    t.path->OnLButtonDown(0, CPoint(50, 0));
    // The refused press leaves no drag, so the flag is forced on to make the move and release
    // handlers prove that they check for the disabled state themselves.
    t.path->m_bDragging = 1;
    t.path->OnMouseMove(0, CPoint(50, 0));
    t.path->OnLButtonUp(0, CPoint(50, 0));
    QCOMPARE(t.path->GetCurrentValue(), 0.0);
    QCOMPARE(t.centre(), GVPPoint(110, 105));
}

void tst_GVPMovePathShape::pressOutsideLinkedShapeWhenPathClicksAreOff()
{
    Track t(0, 100);
    int allowed = 0;
    QVERIFY(t.path->GetPropBoolValue(allowed, P_ID_ALLOW_CLICKONPATH));
    QCOMPARE(allowed, 1);
    t.path->PutPropBoolValue(P_ID_ALLOW_CLICKONPATH, 0);
    t.path->OnLButtonDown(0, CPoint(50, 0));
    QCOMPARE(t.path->m_bDragging, 0);
    t.path->OnLButtonUp(0, CPoint(50, 0));
    QCOMPARE(t.path->GetCurrentValue(), 0.0);
    // No value has been set, so the cart is still where Track put it; a press on the cart itself
    // starts a drag even with path clicks off.
    t.path->OnLButtonDown(0, CPoint(110, 105));
    QCOMPARE(t.path->m_bDragging, 1);
}

void tst_GVPMovePathShape::deletedLinkedShapeIsDropped()
{
    Track t(0, 100);
    // Setting a value first makes the path hold a pointer to the cart, which the deletion below
    // must clear.
    t.path->SetCurrentValue(25);
    QCOMPARE(t.path->m_pLinkShape, static_cast<CGVDrawShape*>(t.cart));
    // RemoveObject hands the shape back and the test deletes it. From then on t.cart dangles, so
    // t.centre() must not be called again in this test.
    for (unsigned long i = 0; i < t.page->count(); ++i)
        if (t.page->GetObj(i) == t.cart)
            delete t.page->RemoveObject(i);
    QCOMPARE(t.path->m_pLinkShape, nullptr);
    // Without a linked shape the value is still stored.
    t.path->SetCurrentValue(50);
    QCOMPARE(t.path->GetCurrentValue(), 50.0);
    // A new shape under the name is found on the next value.
    auto* other = new CGVRectShape;
    other->NbcSetSnapRect(GVPRect(0, 0, 10, 10));
    other->SetKeyId1(QStringLiteral("Cart"));
    t.page->InsertObject(other);
    t.path->SetCurrentValue(75);
    QCOMPARE(other->GetSnapRect().Center(), GVPPoint(150, 0));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_GVPMovePathShape)
#include "tst_gvpmovepathshape.moc"
