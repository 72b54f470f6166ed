/*
 * Checks the integer geometry of line ends on a CGVDrawShape: the polygons of several arrow heads,
 * the shift that shortens a line, and the rounding of floats. Each table method fills rows for the
 * test of the matching name, which Qt Test runs once per row on a new shape. Results are compared
 * exactly, so direction, point order and rounding all count.
 */
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>

#include <functional>

Q_DECLARE_METATYPE(GVPPoint)

using ArrowMaker = std::function<int(const CGVDrawShape&, GVPPoint*, int, int, const GVPPoint&, const GVPPoint&)>;
// The shape is the first parameter, so pointers to member functions convert to this type and a
// table column can carry the head style.
Q_DECLARE_METATYPE(ArrowMaker)

class tst_GVShapeArrow : public QObject
{
    Q_OBJECT

private slots:
    void headPolygons_data();
    void headPolygons();
    void cutLengths_data();
    void cutLengths();
    void moreNear_data();
    void moreNear();
};

namespace {

// A bare braced list gives the row operator no type to deduce; this names the type of the expected
// column.
QList<GVPPoint> pts(std::initializer_list<GVPPoint> l)
{
    return QList<GVPPoint>(l);
}

} // namespace

void tst_GVShapeArrow::headPolygons_data()
{
    QTest::addColumn<ArrowMaker>("make");
    QTest::addColumn<GVPPoint>("tip");
    QTest::addColumn<GVPPoint>("from");
    QTest::addColumn<QList<GVPPoint>>("expected");

    const ArrowMaker dart = &CGVDrawShape::CreateArrow;
    const ArrowMaker triangle = &CGVDrawShape::CreateArrow2;
    const ArrowMaker base = &CGVDrawShape::CreateArrow3;
    const ArrowMaker box = &CGVDrawShape::CreateArrow4;
    const ArrowMaker diamond = &CGVDrawShape::CreateArrow5;
    const ArrowMaker slash = &CGVDrawShape::CreateArrow6;

    // L = 10, W = 7 throughout: the head of the default length 6 and width 2.
    const GVPPoint tip(100, 0);
    const GVPPoint from(0, 0);
    // The line runs along +x, so the barbs sit at 100 - 2 * 10 = 80 and the notch at 100 - 10 =
    // 90.
    QTest::newRow("dart reaches 2L back, notch at L")
        << dart << tip << from << pts({ { 100, 0 }, { 80, 7 }, { 90, 0 }, { 80, -7 } });
    QTest::newRow("triangle") << triangle << tip << from << pts({ { 100, 0 }, { 90, 7 }, { 90, -7 } });
    QTest::newRow("triangle on the line end") << base << tip << from << pts({ { 90, 0 }, { 100, 7 }, { 100, -7 } });
    QTest::newRow("rectangle") << box << tip << from << pts({ { 90, 7 }, { 90, -7 }, { 100, -7 }, { 100, 7 } });
    QTest::newRow("diamond") << diamond << tip << from << pts({ { 100, 0 }, { 95, 7 }, { 90, 0 }, { 95, -7 } });
    QTest::newRow("slash") << slash << tip << from << pts({ { 90, 7 }, { 100, -7 }, { 90, 0 } });

    // Pointing up the page (negative y): n turns to +x.
    QTest::newRow("triangle pointing up")
        << triangle << GVPPoint(0, -50) << GVPPoint(0, 0) << pts({ { 0, -50 }, { 7, -40 }, { -7, -40 } });
    // 45 degrees: offsets of 7.071 and 4.950 rounded after adding.
    QTest::newRow("triangle at 45 degrees")
        << triangle << GVPPoint(10, 10) << GVPPoint(0, 0) << pts({ { 10, 10 }, { -2, 8 }, { 8, -2 } });
    // With tip and start equal there is no direction to normalise; +x puts the base at 5 - 10 =
    // -5, with corners at 5 + 7 and 5 - 7.
    QTest::newRow("no direction points along +x")
        << triangle << GVPPoint(5, 5) << GVPPoint(5, 5) << pts({ { 5, 5 }, { -5, 12 }, { -5, -2 } });
    // Reversing the line flips the sideways offset too, so the first barb has y = -7.
    QTest::newRow("dart leftwards")
        << dart << GVPPoint(0, 0) << GVPPoint(100, 0) << pts({ { 0, 0 }, { 20, -7 }, { 10, 0 }, { 20, 7 } });
}

void tst_GVShapeArrow::headPolygons()
{
    QFETCH(ArrowMaker, make);
    QFETCH(GVPPoint, tip);
    QFETCH(GVPPoint, from);
    QFETCH(QList<GVPPoint>, expected);

    CGVDrawShape shape;
    GVPPoint out[4];
    QCOMPARE(make(shape, out, 7, 10, tip, from), 0);
    // Heads with three points leave the fourth entry of out uncompared.
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(out[i].x, expected[i].x);
        QCOMPARE(out[i].y, expected[i].y);
    }
}

void tst_GVShapeArrow::cutLengths_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<int>("cut");
    QTest::addColumn<GVPPoint>("expected");

    QTest::newRow("start moves towards b") << true << GVPPoint(0, 0) << GVPPoint(100, 0) << 10 << GVPPoint(10, 0);
    // The shift follows b - a, here -x, so ten units give -10.
    QTest::newRow("end moves back towards a") << false << GVPPoint(100, 0) << GVPPoint(0, 0) << 10 << GVPPoint(-10, 0);
    // The line is 50 long: 7 * 30 / 50 = 4.2 gives 4, and 7 * 40 / 50 = 5.6 gives 6.
    QTest::newRow("diagonal rounds") << true << GVPPoint(0, 0) << GVPPoint(30, 40) << 7 << GVPPoint(4, 6);
    QTest::newRow("equal points stay") << true << GVPPoint(5, 5) << GVPPoint(5, 5) << 10 << GVPPoint(0, 0);
    QTest::newRow("no cut stays") << false << GVPPoint(0, 0) << GVPPoint(100, 0) << 0 << GVPPoint(0, 0);
}

void tst_GVShapeArrow::cutLengths()
{
    QFETCH(bool, start);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(int, cut);
    QFETCH(GVPPoint, expected);

    CGVDrawShape shape;
    // Starting at the origin, not at a or b, makes the result equal to the shift itself.
    GVPPoint pt(0, 0);
    if (start)
        shape.GetStartArrowCutLength(pt, a, b, cut);
    else
        shape.GetEndArrowCutLength(pt, a, b, cut);
    QCOMPARE(pt.x, expected.x);
    QCOMPARE(pt.y, expected.y);
}

void tst_GVShapeArrow::moreNear_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("expected");

    QTest::newRow("half rounds up") << 2.5f << 3;
    QTest::newRow("below half rounds down") << 2.49f << 2;
    // Halves go away from zero; adding 0.5 and taking the floor would give -2.
    QTest::newRow("negative half rounds away") << -2.5f << -3;
    QTest::newRow("negative below half") << -2.4f << -2;
    QTest::newRow("zero") << 0.0f << 0;
}

void tst_GVShapeArrow::moreNear()
{
    QFETCH(float, x);
    QFETCH(int, expected);
    CGVDrawShape shape;
    QCOMPARE(shape.MoreNear(x), expected);
}

QTEST_MAIN(tst_GVShapeArrow)
#include "tst_gvshapearrow.moc"
