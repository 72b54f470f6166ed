/*
 * Checks which side of a rectangle a point belongs to and how a shape's ports are painted. Ports
 * are added at fixed page points, paintGlue draws them on a 120 by 120 image, and the tests read
 * single pixels or compare the image with a white one. The last test covers the rule that, in a
 * page view, ports appear only for shapes in the list being edited.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>

Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace {

QImage paintGlue(const CGVDrawShape& shape, const GVXPaintInfoRec& info)
{
    QImage image = Canvas(120, 120);
    PaintOnShapePainter(image, [&](FXPainter& painter) {
        // Starting without a brush means that any filled area in the image comes from
        // PaintGluePoints itself.
        painter.SetBrush(QBrush(Qt::NoBrush));
        shape.PaintGluePoints(painter, info);
    });
    return image;
}

quint32 rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// A port fixed at a page point, with the given alignment.
void addPort(CGVDrawShape& s, const GVPPoint& at, quint16 align = 0, bool noPercent = false)
{
    CGVPortShape port;
    // An absolute port needs no conversion through the shape's rectangle, so it can be inserted
    // fully set and works even on a shape without one.
    port.m_bReallyAbsolute = 1;
    port.m_ptPortPos = at;
    port.m_nAlign = align;
    port.m_bNoPercent = noPercent ? 1 : 0;
    s.ForceGluePointList()->Insert(port);
}

QImage white()
{
    // QImage equality covers size and format as well as pixels, so this must match what paintGlue
    // returns.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class tst_GVShapeGlue : public QObject
{
    Q_OBJECT

private slots:
    void dirMode_data();
    void dirMode();
    void markerStyles_data();
    void markerStyles();
    void noMarkerStillTicks();
    void noPortsDrawNothing();
    void onlyTheEditedListShowsGluePoints();
};

void tst_GVShapeGlue::dirMode_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPRect>("rect");
    // As the rows show, 1 is left, 2 top, 3 right, 4 bottom and 5 the centre.
    QTest::addColumn<int>("side");

    const GVPRect wide(0, 0, 200, 100);
    const GVPRect tall(0, 0, 100, 200);
    QTest::newRow("centre") << GVPPoint(100, 50) << wide << 5;
    // The rows fit a split along the diagonals. At x = 1 the wide rectangle's diagonal is at y =
    // 0.5, so (1, 1) lies below it, on the left; in the tall one it is at y = 2, so the same point
    // belongs to the top.
    QTest::newRow("top-left corner, wide, is left") << GVPPoint(1, 1) << wide << 1;
    QTest::newRow("top-left corner, tall, is top") << GVPPoint(1, 1) << tall << 2;
    QTest::newRow("bottom-right corner, tall, is bottom") << GVPPoint(99, 199) << tall << 4;
    QTest::newRow("top-right corner, wide, is right") << GVPPoint(199, 1) << wide << 3;
    QTest::newRow("top edge") << GVPPoint(60, 5) << wide << 2;
    QTest::newRow("bottom edge") << GVPPoint(60, 95) << wide << 4;
    QTest::newRow("left edge") << GVPPoint(5, 40) << wide << 1;
    QTest::newRow("right edge") << GVPPoint(190, 40) << wide << 3;
}

void tst_GVShapeGlue::dirMode()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPRect, rect);
    QFETCH(int, side);
    QCOMPARE(CGVPortShapeList::GetDirMode(p, rect), side);
}

void tst_GVShapeGlue::markerStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QPoint>>("points");
    // Colours are matched to points by index, so both lists of a row need the same length.
    QTest::addColumn<QList<quint32>>("colours");

    // One port at (60,60); the marks are 25 x 25 around it.
    const quint32 grey = 0x4F4F4F, white = 0xFFFFFF, blue = 0x0000FF, green = 0x00DE47;
    // A mark 25 wide centred on 60 covers 48 to 72, so x = 48 is its left edge.
    QTest::newRow("0 rounded square") << 0 << QList<QPoint>{ { 48, 60 }, { 60, 60 } } << QList<quint32>{ grey, white };
    QTest::newRow("1 green rings") << 1 << QList<QPoint>{ { 60, 48 }, { 60, 60 } } << QList<quint32>{ grey, green };
    // The corner (48, 48) of the box lies outside a diamond and stays white, which tells it from a
    // square.
    QTest::newRow("2 diamond") << 2 << QList<QPoint>{ { 60, 48 }, { 48, 48 } } << QList<quint32>{ grey, white };
    QTest::newRow("3 triangle up") << 3 << QList<QPoint>{ { 60, 48 }, { 60, 72 } } << QList<quint32>{ grey, grey };
    // The second point lies two right and two up, on a diagonal stroke of the cross.
    QTest::newRow("5 cross, blue middle") << 5 << QList<QPoint>{ { 60, 60 }, { 62, 58 } } << QList<quint32>{ blue, blue };
    QTest::newRow("6 cross by default") << 6 << QList<QPoint>{ { 60, 60 }, { 40, 60 } } << QList<quint32>{ blue, white };
    QTest::newRow("11 no mark") << 11 << QList<QPoint>{ { 60, 60 }, { 48, 60 } } << QList<quint32>{ white, white };
}

void tst_GVShapeGlue::markerStyles()
{
    QFETCH(int, style);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<quint32>, colours);

    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(20, 20, 100, 100));
    // The row for 6 leaves the property unset, so it tests the default style and not a stored 6.
    if (style != 6)
        s.PutPropIntValue(P_ID_PORTTYPE, style);
    addPort(s, GVPPoint(60, 60));
    const QImage got = paintGlue(s, GVXPaintInfoRec());
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(rgb(got, points[i].x(), points[i].y()) == colours[i],
                 qPrintable(QStringLiteral("%1,%2: %3").arg(points[i].x()).arg(points[i].y())
                                .arg(rgb(got, points[i].x(), points[i].y()), 6, 16)));
}

void tst_GVShapeGlue::noMarkerStillTicks()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(20, 20, 100, 100));
    s.PutPropIntValue(P_ID_PORTTYPE, -1);
    // Ticks need an alignment and a position kept without percentages; the second shape has the
    // same alignment but uses percentages and stays blank.
    addPort(s, GVPPoint(60, 60), 0x0101, true);
    const QImage got = paintGlue(s, GVXPaintInfoRec());
    // Left tick at x - 3 and top tick at y - 3, nothing at the port itself.
    QCOMPARE(rgb(got, 57, 60), 0x4F4F4Fu);
    QCOMPARE(rgb(got, 60, 57), 0x4F4F4Fu);
    QCOMPARE(rgb(got, 63, 63), 0xFFFFFFu);

    CGVDrawShape percent;
    percent.PutPropIntValue(P_ID_PORTTYPE, -1);
    addPort(percent, GVPPoint(60, 60), 0x0101, false);
    QCOMPARE(paintGlue(percent, GVXPaintInfoRec()), white());
}

void tst_GVShapeGlue::noPortsDrawNothing()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(20, 20, 100, 100));
    QCOMPARE(paintGlue(s, GVXPaintInfoRec()), white());
}

void tst_GVShapeGlue::onlyTheEditedListShowsGluePoints()
{
    CGVDataModel model;
    CGVPage page{ &model };
    CGVPage other{ &model };
    auto* s = new CGVDrawShape;
    // The page takes the shape over, so the test does not delete it.
    page.InsertObject(s);
    s->NbcSetSnapRect(GVPRect(20, 20, 100, 100));
    addPort(*s, GVPPoint(60, 60));

    // A page view stand-in: only its address is looked at.
    int view = 0;
    GVXPaintInfoRec info;
    info.pPV = reinterpret_cast<CGVPageView*>(&view);
    QVERIFY(paintGlue(*s, info) != white()); // the page's own list is edited
    info.pEnteredList = &other;
    QCOMPARE(paintGlue(*s, info), white()); // a group elsewhere is entered
    // The other page is still the entered list, so this shows that the list is not considered
    // without a view.
    info.pPV = nullptr;
    QVERIFY(paintGlue(*s, info) != white()); // no view: always drawn
}

QTEST_MAIN(tst_GVShapeGlue)
#include "tst_gvshapeglue.moc"
