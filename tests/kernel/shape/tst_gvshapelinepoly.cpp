/*
 * Checks how CreateLinePoly turns a shape's outline and line items into a GVXLineGeometry.
 * AttrShape uses the outline of its rectangle, while OutlineShape hands back whatever outline the
 * test stored in it, so that unusual inputs can be fed in. Each test sets items or an outline,
 * calls CreateLinePoly with three integer switches and takes ownership of the result, which is
 * null when no usable piece remains.
 */
#include "kernel/geometry/yplxdash.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvxlinegeometry.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// A shape with line items.
class AttrShape : public CGVDrawShape
{
public:
    AttrShape() { NbcSetSnapRect(GVPRect(10, 20, 110, 70)); }
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override
    {
        return new yplx::properties::AttributeProperties(*this);
    }
};

// A shape whose outline is given by the test; records the detail asked for.
class OutlineShape : public AttrShape
{
public:
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override
    {
        nDetail = detail;
        poly = aOutline;
    }
    YPLXPolyPolygon aOutline;
    // Starts at -1, so the later check for 1 fails if TakeXorPoly is not called. It is mutable
    // because that method is const.
    mutable int nDetail = -1;
};

YPLXPolygon polyOf(std::initializer_list<GVPPoint> pts)
{
    YPLXPolygon poly;
    // Inserting at the current point count appends, so the points keep the order of the list; an
    // empty list gives an empty polygon.
    for (const GVPPoint& p : pts)
        poly.Insert(poly.GetPointCount(), p, XPOLY_NORMAL);
    return poly;
}

} // namespace

// addColumn and QFETCH look the outline type up in Qt's meta-type system, which needs this
// declaration.
Q_DECLARE_METATYPE(YPLXPolyPolygon)

class tst_GVShapeLinePoly : public QObject
{
    Q_OBJECT

private slots:
    void outlineBecomesTheLine();
    void forceFlags_data();
    void forceFlags();
    void onlyPiecesOfTwoPointsOrMore_data();
    void onlyPiecesOfTwoPointsOrMore();
};

// The base outline is the bound rectangle; the line keeps the line items.
void tst_GVShapeLinePoly::outlineBecomesTheLine()
{
    AttrShape shape;
    shape.SetItem(XLineWidthItem(40));
    shape.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    // One dot of 50 and one dash of 100, each followed by a gap of 60, come out as 50, 60, 100, 60
    // and add up to 270. The lengths are absolute here, so the line width of 40 does not scale
    // them.
    shape.SetItem(XLineDashItem(QString(), YPLXDash(YPLXDashStyle(0), 1, 50, 1, 100, 60)));
    // A negative width is a percentage of the line width: 50 percent of 40 gives the 20 checked
    // below.
    shape.SetItem(XLineEndWidthItem(-50));
    shape.SetItem(XLineJointItem(YPLXLineJoint(2)));
    FXVirPainter device(0);

    std::unique_ptr<GVXLineGeometry> line(shape.CreateLinePoly(device, 0, 0, 0));
    QVERIFY(line);
    YPLXPolyPolygon outline;
    // Detail 1 is also what CreateLinePoly asks for, so the two outlines can be compared point by
    // point.
    shape.TakeXorPoly(outline, 1);
    QCOMPARE(line->aLinePolyPolygon.Count(), quint16(1));
    QVERIFY(*line->aLinePolyPolygon.GetObject(0) == *outline.GetObject(0));
    QCOMPARE(line->aLinePolyPolygon.GetBoundRect(), shape.GetBoundRect());
    QCOMPARE(line->aAreaPolyPolygon.Count(), quint16(0));
    QCOMPARE(line->nLineWidth, 40);
    QCOMPARE(line->nEndWidth, 20);
    QCOMPARE(line->nJoint, quint16(2));
    QCOMPARE(line->aDotDashArray, (std::vector<double>{ 50, 60, 100, 60 }));
    QCOMPARE(line->fFullDotDashLen, 270.0);
    QCOMPARE(line->nPackFlags, quint32(0));
    QCOMPARE(line->nForceFlags, quint32(0));
}

void tst_GVShapeLinePoly::forceFlags_data()
{
    QTest::addColumn<int>("onePixel");
    QTest::addColumn<int>("twoPixel");
    QTest::addColumn<int>("draft");
    QTest::addColumn<quint32>("force");
    QTest::addColumn<bool>("hairline");
    QTest::newRow("none") << 0 << 0 << 0 << quint32(0) << false;
    QTest::newRow("one pixel") << 1 << 0 << 0 << quint32(GVXLineGeometry::FORCE_ONE_PIXEL) << true;
    QTest::newRow("two pixels") << 0 << 1 << 0 << quint32(GVXLineGeometry::FORCE_TWO_PIXEL) << true;
    QTest::newRow("both") << 1 << 1 << 0
                          << quint32(GVXLineGeometry::FORCE_ONE_PIXEL | GVXLineGeometry::FORCE_TWO_PIXEL) << true;
    QTest::newRow("draft alone is a hairline") << 0 << 0 << 1 << quint32(0) << true;
}

// Any of the three arguments measures the dashes as a hairline; only the
// first two are kept as force flags.
void tst_GVShapeLinePoly::forceFlags()
{
    QFETCH(int, onePixel);
    QFETCH(int, twoPixel);
    QFETCH(int, draft);
    QFETCH(quint32, force);
    QFETCH(bool, hairline);

    AttrShape shape;
    shape.SetItem(XLineWidthItem(40));
    // One dot of 100 percent and a gap of 50 percent, so the first array entry equals the unit
    // itself.
    shape.SetItem(XLineDashItem(QString(), YPLXDash(YPLXDashStyle(2), 1, 100, 0, 0, 50)));
    FXVirPainter device(0);
    std::unique_ptr<GVXLineGeometry> line(shape.CreateLinePoly(device, onePixel, twoPixel, draft));
    QVERIFY(line);
    QCOMPARE(line->nForceFlags, force);
    QCOMPARE(bool(line->nPackFlags & ImpLineStyleParameterPack::FORCE_HAIRLINE), hairline);
    // A relative dash: its lengths follow the width, or the hairline unit.
    QCOMPARE(line->aDotDashArray.front(), hairline ? 26.95 : 40.0);
    // Measuring the dashes as a hairline leaves the stored line width at 40.
    QCOMPARE(line->nLineWidth, 40);
}

void tst_GVShapeLinePoly::onlyPiecesOfTwoPointsOrMore_data()
{
    QTest::addColumn<YPLXPolyPolygon>("outline");
    QTest::addColumn<int>("pieces");

    YPLXPolyPolygon dots;
    dots.Insert(polyOf({ GVPPoint(5, 5) }));
    dots.Insert(polyOf({ GVPPoint(9, 9) }));
    // Four pieces of 1, 2, 0 and 3 points, of which the second and the fourth survive.
    YPLXPolyPolygon mixed;
    mixed.Insert(polyOf({ GVPPoint(5, 5) }));
    mixed.Insert(polyOf({ GVPPoint(0, 0), GVPPoint(40, 0) }));
    mixed.Insert(YPLXPolygon());
    mixed.Insert(polyOf({ GVPPoint(0, 10), GVPPoint(40, 10), GVPPoint(40, 30) }));

    QTest::newRow("no outline") << YPLXPolyPolygon() << 0;
    QTest::newRow("single points only") << dots << 0;
    QTest::newRow("points and empties dropped") << mixed << 2;
}

void tst_GVShapeLinePoly::onlyPiecesOfTwoPointsOrMore()
{
    QFETCH(YPLXPolyPolygon, outline);
    QFETCH(int, pieces);

    OutlineShape shape;
    shape.aOutline = outline;
    FXVirPainter device(0);
    std::unique_ptr<GVXLineGeometry> line(shape.CreateLinePoly(device, 0, 0, 0));
    // Checked before the early return, so the rows without a result also prove that the outline
    // was asked for.
    QCOMPARE(shape.nDetail, 1);
    // With no piece left the result is a null pointer, not a geometry with an empty line.
    if (!pieces) {
        QVERIFY(!line);
        return;
    }
    QVERIFY(line);
    QCOMPARE(int(line->aLinePolyPolygon.Count()), pieces);
    for (quint16 i = 0; i < line->aLinePolyPolygon.Count(); ++i)
        QVERIFY(line->aLinePolyPolygon.GetObject(i)->GetPointCount() >= 2);
    QCOMPARE(line->aAreaPolyPolygon.Count(), quint16(0));
}


QTEST_MAIN(tst_GVShapeLinePoly)
#include "tst_gvshapelinepoly.moc"
