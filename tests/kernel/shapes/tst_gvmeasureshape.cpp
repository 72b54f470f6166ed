/*
 * Checks the dimension line from its computed geometry through handles, creation and undo to its
 * stored record, page file and pixels. Many tests use a line from (0, 0) to (1000, 0) with y
 * growing downwards, whose main line lies 100 above it. Property 1617 holds that distance, 1618
 * the side, and 1615 and 1616 the two extension lines. geometryOf reads the computed segments,
 * dragHandle runs a whole handle drag, and decode has a Python script read written bytes, so that
 * writing is not just checked by the shape's own reading.
 */
#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxdragview.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>

// Needed for GVPPoint columns: QtTest hands the values of a row over as QVariant.
Q_DECLARE_METATYPE(GVPPoint)

namespace {

// A drag view with fixed answers, so a test decides by constructor arguments whether a drag is
// orthogonal or starts from the centre. The first point never counts as the centre here.
class View : public GVXDragView
{
public:
    View(int ortho = 0, int big = 0, int centre = 0) : nOrtho(ortho), nBig(big), nCentre(centre) {}
    int IsOrtho() const override { return nOrtho; }
    int IsBigOrtho() const override { return nBig; }
    int IsCreate1stPointAsCenter() const override { return 0; }
    int IsCreateFromCenter() const override { return nCentre; }
    int nOrtho;
    int nBig;
    int nCentre;
};

// 100 and 25 are the pair under which the factory makes a measure shape; the static cast relies on
// it. The shape gets neither page nor model, and the caller owns it.
std::unique_ptr<CGVMeasureShape> fromFactory()
{
    return std::unique_ptr<CGVMeasureShape>(
        static_cast<CGVMeasureShape*>(PVDraw()->MakeNewObject(100, 25, nullptr, nullptr)));
}

// Works in two steps, as the geometry is computed from a set of attributes: first they are
// collected from the shape, then the segments are derived. The shape is const and stays as it was.
ImpMeasurePoly geometryOf(const CGVMeasureShape& s)
{
    ImpMeasureRec rec;
    s.ImpTakeAttr(rec);
    ImpMeasurePoly poly;
    s.ImpCalcGeometrics(rec, poly);
    return poly;
}

// The value comes back through the first argument. It starts at 0, so a call that left it alone
// would read as 0.
int prop(const CGVDrawShape& s, int id)
{
    int v = 0;
    s.GetPropIntValue(v, id);
    return v;
}

int boolProp(const CGVDrawShape& s, int id)
{
    int v = 0;
    s.GetPropBoolValue(v, id);
    return v;
}

// Puts a single record into the form that GVPObjList::Load reads: the count 1, then 100 and 25 for
// the factory, then the record. writeRawData adds no length, which a plain << of the byte array
// would put in front.
QByteArray listOf(const QByteArray& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(1) << qint32(100) << qint32(25);
    out.writeRawData(record.constData(), record.size());
    return bytes;
}

// Hands the record to the script as hex text and reads lines of the form key=value. Asking the map
// for a missing key gives an empty string, so a test can check that there is no "error".
QMap<QString, QString> decode(const QByteArray& record)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/circlerecord.py"),
                                                  QStringLiteral("measure"), QStringLiteral("25"),
                                                  QString::fromLatin1(record.toHex()) });
    // qFatal ends the program, since an empty map would otherwise let the check for no error pass.
    if (!p.waitForFinished(10000))
        qFatal("decoder did not finish");
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int eq = line.indexOf('=');
        // Splits at the first '=' and leaves any later one in the value.
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

// Runs a handle drag to the point and ends it.
void dragHandle(CGVMeasureShape& s, int handle, const GVPPoint& to, const GVXDragView* view)
{
    // drag keeps the bare pointer from hdl.get(). hdl is declared first, so it is destroyed after
    // drag. A failed check in here leaves just this helper; the calling test runs on, with the
    // failure recorded.
    std::unique_ptr<GVPHdl> hdl(s.GetHdl(quint16(handle)));
    CGVDragStat drag;
    drag.Reset(hdl->GetPos());
    drag.SetHdl(hdl.get());
    drag.SetView(const_cast<GVXDragView*>(view));
    QVERIFY(s.BegDrag(drag));
    // Handles 2 and 3 move the measured points; the others change properties and are attribute
    // drags.
    QCOMPARE(drag.IsAttributeDrag(), handle == 2 || handle == 3 ? 0 : 1);
    drag.NextMove(to);
    QVERIFY(s.MovDrag(drag));
    YPLXPolyPolygon feedback;
    s.TakeDragPoly(drag, feedback);
    // The main line and two extension lines are the least a dimension line can show. Arrows
    // outside add two stubs.
    QVERIFY(feedback.Count() >= 3);
    QVERIFY(s.EndDrag(drag));
}

} // namespace

// The dimension line: geometry, text placement, handles, creation,
// painting, hit test, conversion and record.
class tst_GVMeasureShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void identity();
    void geometry_data();
    void geometry();
    void textTurnsUpright();
    void arrowsOutside();
    void hitTest();
    void handles();
    void handleDrags_data();
    void handleDrags();
    void orthoHandleZeroIsTwoUndoSteps();
    void creation_data();
    void creation();
    void transforms();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void writtenRecordDecodes();
    void damagedRecordFailsTheLoad();
    void fuzzedRecordsNeverCrash();
    void roundTripThroughPageFile();
    void conversion_data();
    void conversion();
    void painting();
};

// Fixes what the rest of the program sees of a new shape: type, names, handle count, info bytes
// and default properties. A change here can show in menus or stored pages even when the geometry
// is right.
void tst_GVMeasureShape::identity()
{
    auto s = fromFactory();
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVMeasureShape::CreateType));
    QVERIFY(s->IsA(&CGVTextShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 25);
    QCOMPARE(s->GetBaseName(), QString("measure"));
    QCOMPARE(int(s->GetCreatePointer()), 5);
    QCOMPARE(int(s->m_bNoRotate), 1);
    QString n;
    s->TakeObjNameSingul(n);
    QCOMPARE(n, QString("Measure"));
    // A shape with a name of its own shows it in the singular form; the plural, checked below,
    // leaves it out.
    s->ImpSetStrAttr(0, QStringLiteral("Width"), 0);
    s->TakeObjNameSingul(n);
    QCOMPARE(n, QString("Measure 'Width'"));
    s->TakeObjNamePlural(n);
    QCOMPARE(n, QString("Measure"));
    QCOMPARE(int(s->GetHdlCount()), 6);
    QCOMPARE(int(s->GetPointCount()), 2);
    QCOMPARE(s->BegTextEdit(), 0);
    CGVDragStat drag;
    QCOMPARE(s->GetDragComment(drag, 0, 0), QString());
    // The last byte starts out as 0xA5 and must end as 0xA3: the bit of value 4 goes, the bit of
    // value 2 comes. Starting from zero would not show what happens to bits that are already set.
    quint8 info[3] = { 0, 0, 0xA5 };
    s->TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0xFF);
    QCOMPARE(int(info[1]), 0x29);
    QCOMPARE(int(info[2]), 0xA3);
    // The defaults of properties 1615-1618.
    QCOMPARE(prop(*s, 1615), 0);
    QCOMPARE(prop(*s, 1616), 0);
    QCOMPARE(prop(*s, 1617), 100);
    QCOMPARE(boolProp(*s, 1618), 0);
    // The text stays what was set: no measurement of its own.
    s->NbcSetText(QStringLiteral("L1"));
    QCOMPARE(s->m_strCaption, QString("L1"));
}

// The main line lies at distance 100 to the left of the way from p1 to p2, which is above for a
// line to the right. The side therefore follows the direction: with the points swapped it goes
// from y -100 to +100 with no property changed. The extension lines begin 20 from the points.
void tst_GVMeasureShape::geometry_data()
{
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("ext1");
    QTest::addColumn<GVPPoint>("m1");
    QTest::addColumn<GVPPoint>("m2");
    QTest::addColumn<GVPPoint>("e1");
    QTest::addColumn<GVPPoint>("e2");
    QTest::newRow("defaults") << GVPPoint(0, 0) << GVPPoint(1000, 0) << 0 << 0 << GVPPoint(0, -100)
                              << GVPPoint(1000, -100) << GVPPoint(0, -20) << GVPPoint(1000, -20);
    QTest::newRow("below") << GVPPoint(0, 0) << GVPPoint(1000, 0) << 1 << 0 << GVPPoint(0, 100)
                           << GVPPoint(1000, 100) << GVPPoint(0, 20) << GVPPoint(1000, 20);
    QTest::newRow("reversed points") << GVPPoint(1000, 0) << GVPPoint(0, 0) << 0 << 0 << GVPPoint(1000, 100)
                                     << GVPPoint(0, 100) << GVPPoint(1000, 20) << GVPPoint(0, 20);
    QTest::newRow("upright line") << GVPPoint(0, 0) << GVPPoint(0, -500) << 0 << 0 << GVPPoint(-100, 0)
                                  << GVPPoint(-100, -500) << GVPPoint(-20, 0) << GVPPoint(-20, -500);
    // A positive value shortens the gap: 20 - 15 leaves 5 at the first point. The second keeps its
    // 20, as 1616 is not set.
    QTest::newRow("extension 15 towards the point") << GVPPoint(0, 0) << GVPPoint(1000, 0) << 0 << 15
                                                    << GVPPoint(0, -100) << GVPPoint(1000, -100) << GVPPoint(0, -5)
                                                    << GVPPoint(1000, -20);
}

// Both extension lines have to end exactly on the ends of the main line, hence the comparison of
// their second points with m1 and m2.
void tst_GVMeasureShape::geometry()
{
    QFETCH(GVPPoint, p1);
    QFETCH(GVPPoint, p2);
    QFETCH(int, below);
    QFETCH(int, ext1);
    QFETCH(GVPPoint, m1);
    QFETCH(GVPPoint, m2);
    QFETCH(GVPPoint, e1);
    QFETCH(GVPPoint, e2);
    CGVMeasureShape s(p1, p2);
    s.PutPropBoolValue(1618, below);
    s.PutPropIntValue(1615, ext1);
    const ImpMeasurePoly g = geometryOf(s);
    QCOMPARE(int(g.nMainSegCount), 1);
    QCOMPARE(g.aMainSeg1[0], m1);
    QCOMPARE(g.aMainSeg1[1], m2);
    QCOMPARE(g.aExtLine1[0], e1);
    QCOMPARE(g.aExtLine1[1], m1);
    QCOMPARE(g.aExtLine2[0], e2);
    QCOMPARE(g.aExtLine2[1], m2);
    YPLXPolyPolygon outline;
    s.TakeXorPoly(outline, 0);
    QCOMPARE(int(outline.Count()), 3);
    // The snap rectangle is the bounding box of the three outline lines, so it changes with
    // distance and side and not just with the two points.
    QCOMPARE(s.GetSnapRect(), outline.GetBoundRect());
}

void tst_GVMeasureShape::textTurnsUpright()
{
    CGVMeasureShape forward(GVPPoint(0, 0), GVPPoint(1000, 0));
    // The text rectangle and the rotation are read straight from members, so GetBoundRect has to
    // bring them up to date first.
    forward.GetBoundRect();
    QCOMPARE(geometryOf(forward).bAutoUpsideDown, 0);
    QCOMPARE(forward.m_aGeo.rotation, qint64(0));
    // Above the main line at -100.
    QCOMPARE(forward.m_rcText, GVPRect(0, -121, 1001, -99));

    CGVMeasureShape back(GVPPoint(1000, 0), GVPPoint(0, 0));
    back.GetBoundRect();
    const ImpMeasurePoly g = geometryOf(back);
    QCOMPARE(NormAngle360(g.nLineAngle), qint64(18000));
    QCOMPARE(g.bAutoUpsideDown, 1);
    QCOMPARE(g.nTextAngle, qint64(0));
    // The main line lies at +100; the text is above it on the screen.
    QCOMPARE(back.m_rcText, GVPRect(0, 79, 1001, 101));
    QVERIFY(back.m_rcText.top < 100);

    // Lines from 13500 up to 31500 turn their text.
    for (int a : { 13400, 13500, 20000, 31400, 31500, 0 }) {
        // Angles run counterclockwise while y grows downwards, hence the minus before the sine.
        // The line is 10000 long, so rounding its end to whole units shifts the angle by less than
        // a hundredth of a degree and 13400 stays well apart from 13500.
        const double r = a * M_PI / 18000;
        CGVMeasureShape t(GVPPoint(0, 0), GVPPoint(int(std::lround(10000 * std::cos(r))), int(std::lround(-10000 * std::sin(r)))));
        // The range is half open: 13500 itself turns the text, 31500 no longer does.
        QCOMPARE(geometryOf(t).bAutoUpsideDown, a >= 13500 && a < 31500 ? 1 : 0);
    }
    CGVMeasureShape up(GVPPoint(0, 0), GVPPoint(0, -1000));
    QCOMPARE(geometryOf(up).bAutoUpsideDown, 0);
    QCOMPARE(up.GetRotateAngle(), 9000L);
    // The anchor: bottom row, column from the adjustment.
    QCOMPARE(forward.GetCGVXOtherAnchorMode(), 3 * 1 + 2);
}

void tst_GVMeasureShape::arrowsOutside()
{
    // Arrows 20 wide and 40 long: shorter than 100 puts them outside.
    CGVMeasureShape s(GVPPoint(0, 0), GVPPoint(50, 0));
    // The line is 50 long, but two arrows take 2 * 40. Each goes on a stub of 60 outside, from x 0
    // to -60 and from 50 to 110. The arrow tips are at the first point of segment 1 and at the
    // second point of segment 2; conversion relies on the same order.
    const ImpMeasurePoly g = geometryOf(s);
    QCOMPARE(g.nArrow1Length, qint64(40));
    QCOMPARE(int(g.nMainSegCount), 3);
    QCOMPARE(g.aMainSeg1[0], GVPPoint(0, -100));
    QCOMPARE(g.aMainSeg1[1], GVPPoint(-60, -100));
    QCOMPARE(g.aMainSeg2[0], GVPPoint(110, -100));
    QCOMPARE(g.aMainSeg2[1], GVPPoint(50, -100));
    QCOMPARE(g.aMainSeg3[0], GVPPoint(0, -100));
    QCOMPARE(g.aMainSeg3[1], GVPPoint(50, -100));
    YPLXPolyPolygon outline;
    s.TakeXorPoly(outline, 0);
    // Three segments and two extension lines.
    QCOMPARE(int(outline.Count()), 5);
    // Just long enough keeps them inside.
    CGVMeasureShape t(GVPPoint(0, 0), GVPPoint(100, 0));
    // 100 is the shortest length with the arrows inside: the limit belongs to the inner case.
    QCOMPARE(int(geometryOf(t).nMainSegCount), 1);
}

// The main line lies at y -100 and the tolerance is 2, so y -98 still hits and y -96 does not. The
// outline is hit, never the area between its lines.
void tst_GVMeasureShape::hitTest()
{
    CGVMeasureShape s(GVPPoint(0, 0), GVPPoint(50, 0));
    // The middle segment between the arrows.
    QVERIFY(s.CheckHit(GVPPoint(25, -100), 2));
    QVERIFY(s.CheckHit(GVPPoint(25, -98), 2));
    QVERIFY(!s.CheckHit(GVPPoint(25, -96), 2));
    // The stubs outside and the extension lines.
    QVERIFY(s.CheckHit(GVPPoint(-40, -101), 2));
    QVERIFY(s.CheckHit(GVPPoint(100, -100), 2));
    QVERIFY(s.CheckHit(GVPPoint(1, -50), 2));
    QVERIFY(!s.CheckHit(GVPPoint(25, -50), 2));
    // Nothing between the points and the start of the extension lines.
    QVERIFY(!s.CheckHit(GVPPoint(0, -10), 2));
    GVSetOfByte layers;
    // The same point was hit above. With a freshly made layer set it is not, so the layers count
    // besides the geometry.
    QVERIFY(!s.CheckHit(GVPPoint(25, -100), 2, &layers));
}

// Fixes the order on which dragHandle and the drag rows rely: 0 and 1 start the extension lines, 2
// and 3 are the measured points, 4 and 5 the ends of the main line.
void tst_GVMeasureShape::handles()
{
    CGVMeasureShape s(GVPPoint(0, 0), GVPPoint(1000, 0));
    const GVPPoint want[] = { GVPPoint(0, -20),   GVPPoint(1000, -20), GVPPoint(0, 0),
                              GVPPoint(1000, 0),  GVPPoint(0, -100),   GVPPoint(1000, -100) };
    for (quint16 i = 0; i < 6; ++i) {
        // GetHdl hands out a new handle that the caller has to delete; an index past the last one
        // gives null.
        std::unique_ptr<GVPHdl> h(s.GetHdl(i));
        QVERIFY(h);
        QCOMPARE(h->GetPos(), want[i]);
        QCOMPARE(int(h->GetKind()), int(GVP_HDL_USER));
        QCOMPARE(int(h->GetObjHdlNum()), int(i));
        QCOMPARE(h->GetObj(), static_cast<CGVDrawShape*>(&s));
    }
    QVERIFY(!s.GetHdl(6));
    CGVDragStat none;
    // A drag without a handle tells the shape nothing about what to change, and it refuses to
    // begin.
    QVERIFY(!s.BegDrag(none));
}

// The columns after ortho are the complete state expected after the drag, so each row also checks
// that the values it doesn't aim at stay the same.
void tst_GVMeasureShape::handleDrags_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<int>("ortho");
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::addColumn<int>("ext1");
    QTest::addColumn<int>("ext2");
    QTest::addColumn<int>("dist");
    QTest::addColumn<int>("below");
    const GVPPoint a(0, 0), b(1000, 0);
    QTest::newRow("4 further out") << 4 << GVPPoint(0, -150) << 0 << a << b << 0 << 0 << 150 << 0;
    // The pointer at y 80 is on the other side of the points, so the distance becomes 80 and the
    // side flips. Its x of 3 plays no part, as just the distance across the line counts.
    QTest::newRow("4 across the points") << 4 << GVPPoint(3, 80) << 0 << a << b << 0 << 0 << 80 << 1;
    QTest::newRow("4 across, ortho keeps 1617") << 4 << GVPPoint(3, 80) << 1 << a << b << 0 << 0 << 100 << 1;
    QTest::newRow("5 closer") << 5 << GVPPoint(1000, -60) << 0 << a << b << 0 << 0 << 60 << 0;
    // The pointer's signed distance from the measured point becomes the value as it stands: y -30
    // gives -30 here, and y 12 gives 12 in the next row.
    QTest::newRow("0 alone") << 0 << GVPPoint(0, -30) << 0 << a << b << -30 << 0 << 100 << 0;
    QTest::newRow("1 alone") << 1 << GVPPoint(1000, 12) << 0 << a << b << 0 << 12 << 100 << 0;
    // With ortho on, one extension handle sets both properties, so the two lines stay equally
    // long.
    QTest::newRow("0 ortho sets both") << 0 << GVPPoint(0, -30) << 1 << a << b << -30 << -30 << 100 << 0;
    QTest::newRow("2 moves the first point") << 2 << GVPPoint(-40, 25) << 0 << GVPPoint(-40, 25) << b << 0 << 0
                                             << 100 << 0;
    // Seen from the other point the pointer is 1040 away in x and 25 in y. The smaller part is
    // dropped and y stays 0.
    QTest::newRow("2 ortho keeps a horizontal line") << 2 << GVPPoint(-40, 25) << 1 << GVPPoint(-40, 0) << b << 0
                                                     << 0 << 100 << 0;
    QTest::newRow("3 moves the second point") << 3 << GVPPoint(900, 300) << 0 << a << GVPPoint(900, 300) << 0 << 0
                                              << 100 << 0;
}

// Each row starts from a new shape with default properties, so no drag builds on the result of
// another.
void tst_GVMeasureShape::handleDrags()
{
    QFETCH(int, handle);
    QFETCH(GVPPoint, to);
    QFETCH(int, ortho);
    QFETCH(GVPPoint, p1);
    QFETCH(GVPPoint, p2);
    QFETCH(int, ext1);
    QFETCH(int, ext2);
    QFETCH(int, dist);
    QFETCH(int, below);
    CGVMeasureShape s(GVPPoint(0, 0), GVPPoint(1000, 0));
    View view(ortho);
    dragHandle(s, handle, to, &view);
    QCOMPARE(s.m_ptMeasure1, p1);
    QCOMPARE(s.m_ptMeasure2, p2);
    QCOMPARE(prop(s, 1615), ext1);
    QCOMPARE(prop(s, 1616), ext2);
    QCOMPARE(prop(s, 1617), dist);
    QCOMPARE(boolProp(s, 1618), below);
}

// Undo needs a model and a page that holds the shape. The points are set before the count is
// taken, so that just the drag's own steps are counted.
void tst_GVMeasureShape::orthoHandleZeroIsTwoUndoSteps()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* s = static_cast<CGVMeasureShape*>(PVDraw()->MakeNewObject(100, 25, page, &model));
    s->NbcSetPoint(GVPPoint(0, 0), 0);
    s->NbcSetPoint(GVPPoint(1000, 0), 1);
    page->InsertObject(s);
    const unsigned long before = model.GetUndoActionCount();
    View ortho(1);
    dragHandle(*s, 0, GVPPoint(0, -30), &ortho);
    QCOMPARE(prop(*s, 1615), -30);
    QCOMPARE(prop(*s, 1616), -30);
    QCOMPARE(model.GetUndoActionCount(), before + 2);
    // Undone one at a time.
    model.Undo();
    // The second extension goes back first, so the drag writes 1615 before 1616. In between the
    // two differ, a state the user can see after a single undo.
    QCOMPARE(prop(*s, 1616), 0);
    QCOMPARE(prop(*s, 1615), -30);
    model.Undo();
    QCOMPARE(prop(*s, 1615), 0);

    // Handle 4 across the points: offset and side, one step each.
    View plain;
    const unsigned long mid = model.GetUndoActionCount();
    dragHandle(*s, 4, GVPPoint(0, 70), &plain);
    // Both earlier steps are undone by now, so the drag starts from distance 100 on the upper side
    // and changes two properties.
    QCOMPARE(model.GetUndoActionCount(), mid + 2);
    QCOMPARE(prop(*s, 1617), 70);
    QCOMPARE(boolProp(*s, 1618), 1);
}

// Each gesture begins at (10, 20) and ends at (310, 20). result is what EndCreate returns, 1 when
// the shape is finished and 0 when it still lacks a point.
void tst_GVMeasureShape::creation_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("result");
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::newRow("two clicks") << 2 << 0 << 0 << 1 << GVPPoint(10, 20) << GVPPoint(310, 20);
    // With one point the gesture's only point follows the pointer.
    QTest::newRow("one point fails") << 1 << 0 << 0 << 0 << GVPPoint(310, 20) << GVPPoint(310, 20);
    // Command 2 ends the creation in any case: both points then fall on the pointer, and the line
    // has length 0.
    QTest::newRow("one point, forced end") << 1 << 2 << 0 << 1 << GVPPoint(310, 20) << GVPPoint(310, 20);
    // The start is the middle, so the first point is mirrored about it: 10 - 300 = -290.
    QTest::newRow("from the centre") << 2 << 0 << 1 << 1 << GVPPoint(-290, 20) << GVPPoint(310, 20);
}

void tst_GVMeasureShape::creation()
{
    QFETCH(int, points);
    QFETCH(int, cmd);
    QFETCH(int, centre);
    QFETCH(int, result);
    QFETCH(GVPPoint, p1);
    QFETCH(GVPPoint, p2);
    CGVMeasureShape s;
    View view(0, 0, centre);
    CGVDragStat drag;
    drag.Reset(GVPPoint(10, 20));
    drag.SetView(&view);
    // NextPoint has to come before the move. It fixes the start and adds a second point, which the
    // move then takes along; without it the move carries off the only point there is.
    if (points > 1)
        drag.NextPoint();
    drag.NextMove(GVPPoint(310, 20));
    QVERIFY(s.BegCreate(drag));
    // Checked after BegCreate, which is the call that prepares the drag for this shape.
    QVERIFY(drag.IsOrtho8Allowed());
    QVERIFY(s.MovCreate(drag));
    QCOMPARE(s.EndCreate(drag, cmd), result);
    QCOMPARE(s.m_ptMeasure1, p1);
    QCOMPARE(s.m_ptMeasure2, p2);
    // A dimension line has no earlier step to go back to during creation.
    QCOMPARE(s.BckCreate(drag), 0);
    YPLXPolyPolygon feedback;
    s.TakeCreatePoly(drag, feedback);
    // A line of length 0 has its arrows outside.
    QCOMPARE(int(feedback.Count()), points > 1 ? 3 : 5);
}

// The steps build on each other, so a new one in between changes the numbers of those after it:
// moved by (5, 7), halved about (5, 7), turned about the same point, then mirrored.
void tst_GVMeasureShape::transforms()
{
    CGVMeasureShape s(GVPPoint(0, 0), GVPPoint(1000, 0));
    s.NbcMove(GVPSize(5, 7));
    QCOMPARE(s.m_ptMeasure1, GVPPoint(5, 7));
    QCOMPARE(s.m_ptMeasure2, GVPPoint(1005, 7));
    // x is halved from the reference: 5 + 1000 / 2 = 505. Both points lie at the reference height
    // 7, and the fraction 3/0 with its zero denominator must not move them.
    s.NbcResize(GVPPoint(5, 7), YPLFraction(1, 2), YPLFraction(3, 0));
    QCOMPARE(s.m_ptMeasure2, GVPPoint(505, 7));
    // A turn keeps the measured length.
    s.NbcRotate(GVPPoint(5, 7), 3000, std::sin(M_PI / 6), std::cos(M_PI / 6));
    QCOMPARE(GetLen(GVPPoint(s.m_ptMeasure2.x - s.m_ptMeasure1.x, s.m_ptMeasure2.y - s.m_ptMeasure1.y)), qint64(500));
    QCOMPARE(s.m_ptMeasure1, GVPPoint(5, 7));
    QCOMPARE(s.GetRotateAngle(), 3000L);
    // The axis is the vertical line through x 0, so x 5 becomes -5 and y stays.
    s.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10));
    QCOMPARE(s.m_ptMeasure1, GVPPoint(-5, 7));
    // Undo snapshot.
    std::unique_ptr<GVPObjGeoData> geo(s.NewGeoData());
    s.SaveGeoData(*geo);
    const GVPPoint keep = s.m_ptMeasure2;
    s.NbcSetPoint(GVPPoint(1, 1), 1);
    // Index 2 names no point, and the call must leave both as they are.
    s.NbcSetPoint(GVPPoint(9, 9), 2);
    QCOMPARE(s.m_ptMeasure2, GVPPoint(1, 1));
    s.RestGeoData(*geo);
    QCOMPARE(s.m_ptMeasure2, keep);
    CGVMeasureShape copy;
    copy = s;
    QCOMPARE(copy.m_ptMeasure1, s.m_ptMeasure1);
    QCOMPARE(copy.m_ptMeasure2, s.m_ptMeasure2);
}

// The fixtures are records as hex text. The second has its points swapped, so its text is turned
// by 180 degrees, and that state has to be written as well.
void tst_GVMeasureShape::recordRoundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::newRow("plain") << "measure_plain" << GVPPoint(0, 0) << GVPPoint(1000, 0);
    QTest::newRow("reversed, text turned") << "measure_reversed" << GVPPoint(1000, 0) << GVPPoint(0, 0);
}

void tst_GVMeasureShape::recordRoundTrip()
{
    QFETCH(QString, fixture);
    QFETCH(GVPPoint, p1);
    QFETCH(GVPPoint, p2);
    const QByteArray bytes = hexFixture(fixture.toLatin1().constData());
    auto s = fromFactory();
    readRecord(*s, bytes);
    QCOMPARE(s->m_ptMeasure1, p1);
    QCOMPARE(s->m_ptMeasure2, p2);
    QCOMPARE(recordOf(*s).toHex(), bytes.toHex());
    // A shape made from the points writes the same bytes.
    CGVMeasureShape made(p1, p2);
    // Made by its constructor and not by the factory, so the type is set here; it is part of the
    // bytes being compared.
    made.SetObjType(25);
    QCOMPARE(recordOf(made).toHex(), bytes.toHex());
}

// The values are chosen to show a wrong width or sign: -7 and -9 are negative, and 123456 doesn't
// fit into 16 bits.
void tst_GVMeasureShape::writtenRecordDecodes()
{
    CGVMeasureShape s(GVPPoint(-7, 30000), GVPPoint(123456, -9));
    s.SetObjType(25);
    const QByteArray bytes = recordOf(s);
    const QMap<QString, QString> f = decode(bytes);
    QCOMPARE(f.value("error"), QString());
    QCOMPARE(f.value("p1"), QString("-7,30000"));
    QCOMPARE(f.value("p2"), QString("123456,-9"));
    QCOMPARE(f.value("reserved"), QString("0"));
    QCOMPARE(f.value("identifier"), QString("25"));
    // Exactly 20 bytes after the text frame's record.
    CGVTextShape plain;
    // The captions may differ in length and take two bytes per character, so that part is taken
    // out before the sizes are compared.
    QCOMPARE(bytes.size() - recordOf(plain).size() - 2 * (s.m_strCaption.size() - plain.m_strCaption.size()), 20);
}

// Cuts one to twenty bytes off the end, which is the whole part that the measure shape adds to a
// text shape. A short read in there must fail the load with the list's own message and not leave
// half-set points.
void tst_GVMeasureShape::damagedRecordFailsTheLoad()
{
    const QByteArray good = hexFixture("measure_plain");
    for (int cut = 1; cut <= 20; ++cut) {
        QDataStream in(listOf(good.left(good.size() - cut)));
        GVPObjList list(nullptr, nullptr);
        QVERIFY(!list.Load(in, nullptr));
        QCOMPARE(list.LoadError(), QString("The shape list ends early; the page file is damaged."));
    }
    QDataStream in(listOf(good));
    GVPObjList list(nullptr, nullptr);
    // The uncut record loads, so the failures above come from the cuts and not from the way listOf
    // wraps the bytes.
    QVERIFY(list.Load(in, nullptr));
}

// First cuts the list at every length short of the full one, each of which must fail. Then it
// changes bytes at random; such a list may load or not, but a refused one must give a reason.
void tst_GVMeasureShape::fuzzedRecordsNeverCrash()
{
    const QByteArray good = listOf(hexFixture("measure_reversed"));
    for (int n = 0; n < good.size(); ++n) {
        QDataStream in(good.left(n));
        GVPObjList list(nullptr, nullptr);
        QVERIFY(!list.Load(in, nullptr));
    }
    quint32 seed = 4242;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        for (int m = 0; m < 3; ++m) {
            // The seed is fixed, so a failing round can be repeated. The arithmetic is unsigned,
            // where overflow wraps by definition, and the shifts skip the low bits, which vary
            // least in a generator of this kind.
            seed = seed * 1103515245u + 12345u;
            const int at = int((seed >> 8) % quint32(bytes.size()));
            seed = seed * 1103515245u + 12345u;
            bytes[at] = char(seed >> 16);
        }
        QDataStream in(bytes);
        GVPObjList list(nullptr, nullptr);
        if (!list.Load(in, nullptr)) {
            QVERIFY(!list.LoadError().isEmpty());
            continue;
        }
        // What did load is put to use, since a wild coordinate may do its damage just when the
        // geometry is computed. The results are not checked.
        for (unsigned long i = 0; i < list.count(); ++i) {
            CGVDrawShape* s = list.GetObj(i);
            s->GetBoundRect();
            s->CheckHit(GVPPoint(0, 0), 3);
        }
    }
}

// Saves a shape with non-default values, loads it and saves it again. Equal bytes in both files
// mean that loading neither loses nor adds anything that is stored.
void tst_GVMeasureShape::roundTripThroughPageFile()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("measure.pvg");
    const QString second = dir.filePath("again.pvg");
    {
        // The block ends the first model before the file is opened, so what is read below can come
        // from the file alone.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* s = static_cast<CGVMeasureShape*>(PVDraw()->MakeNewObject(100, 25, page, &model));
        s->NbcSetPoint(GVPPoint(100, 400), 0);
        s->NbcSetPoint(GVPPoint(700, 400), 1);
        s->PutPropIntValue(1617, 150);
        s->PutPropBoolValue(1618, 1);
        s->PutPropIntValue(1616, 12);
        s->NbcSetText(QStringLiteral("600 mm"));
        page->InsertObject(s);
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), 1);
    auto* s = static_cast<CGVMeasureShape*>(page->GetObj(0));
    QVERIFY(s->IsA(&CGVMeasureShape::CreateType));
    QCOMPARE(s->m_ptMeasure1, GVPPoint(100, 400));
    QCOMPARE(s->m_ptMeasure2, GVPPoint(700, 400));
    QCOMPARE(prop(*s, 1617), 150);
    QCOMPARE(boolProp(*s, 1618), 1);
    QCOMPARE(prop(*s, 1616), 12);
    QCOMPARE(s->m_strCaption, QString("600 mm"));
    // The side is below, so the distance is added: 400 + 150 = 550.
    QCOMPARE(geometryOf(*s).aMainSeg1[0], GVPPoint(100, 550));
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

// One width per member of the group: the main segments come first, then the two extension lines,
// whose widths are 0. With the arrows outside, the first stub has its arrow at the start and the
// second at the end.
void tst_GVMeasureShape::conversion_data()
{
    QTest::addColumn<GVPPoint>("p2");
    QTest::addColumn<QList<int>>("startWidths");
    QTest::addColumn<QList<int>>("endWidths");
    QTest::newRow("arrows inside: the main line keeps both")
        << GVPPoint(1000, 0) << QList<int>{ 20, 0, 0 } << QList<int>{ 20, 0, 0 };
    QTest::newRow("arrows outside: one per stub")
        << GVPPoint(50, 0) << QList<int>{ 20, 0, 0, 0, 0 } << QList<int>{ 0, 20, 0, 0, 0 };
}

// Takes the outline from the shape itself before converting it, and expects one path per outline
// line in the same order.
void tst_GVMeasureShape::conversion()
{
    QFETCH(GVPPoint, p2);
    QFETCH(QList<int>, startWidths);
    QFETCH(QList<int>, endWidths);
    CGVMeasureShape s(GVPPoint(0, 0), p2);
    YPLXPolyPolygon outline;
    s.TakeXorPoly(outline, 0);
    std::unique_ptr<CGVDrawShape> made(s.DoConvertToPolyObj(0));
    // The caller owns the result. The paths read below belong to the group and must not be deleted
    // one by one.
    QVERIFY(made);
    QVERIFY(made->IsA(&CGVGroupShape::CreateType));
    auto* group = static_cast<CGVGroupShape*>(made.get());
    QCOMPARE(int(group->GetCompCount()), startWidths.size());
    for (int i = 0; i < startWidths.size(); ++i) {
        CGVDrawShape* m = group->GetObj(quint32(i));
        QVERIFY(m->IsA(&CGVPathShape::CreateType));
        auto* path = static_cast<CGVPathShape*>(m);
        // Made as open paths (10); the path class keeps a two-point
        // outline as a line.
        QCOMPARE(int(path->GetObjIdentifier()), 2);
        QVERIFY(!CGVPathShape::IsClosedKind(path->GetObjIdentifier()));
        QCOMPARE(*path->GetPathPoly().GetObject(0), *outline.GetObject(quint16(i)));
        QCOMPARE(int(static_cast<const CGVCntInt32Item&>(path->GetItem(1006)).GetValue()), startWidths[i]);
        QCOMPARE(int(static_cast<const CGVCntInt32Item&>(path->GetItem(1007)).GetValue()), endWidths[i]);
    }
}

// The points lie at y 150 and the distance is 100, which puts the main line at y 50. Blue lines
// and green text on white let single pixels tell which part was drawn.
void tst_GVMeasureShape::painting()
{
    const quint32 line = 0x0000FF;
    CGVMeasureShape s(GVPPoint(20, 150), GVPPoint(220, 150));
    s.SetLineColor(GVPColor(line));
    s.SetLineWidth(1);
    s.SetPenStyle(1);
    s.SetNullPen(0);
    s.SetFontColor(GVPColor(0x00C000));
    // Called after the attributes are set and before Paint, here and again after the shape is
    // hidden.
    s.DoPreProp();
    s.NbcSetText(QStringLiteral("WWWW"));
    QImage got = Canvas(260, 200);
    PaintOnShapePainter(got, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });
    // The main line at y 50, extension lines from y 130 up to it.
    QCOMPARE(Rgb(got, 120, 50), line);
    QCOMPARE(Rgb(got, 20, 90), line);
    QCOMPARE(Rgb(got, 220, 90), line);
    // y 140 lies in the gap between the measured point at 150 and the start of the extension line
    // at 130, so it stays white.
    QCOMPARE(Rgb(got, 20, 140), 0xFFFFFFu);
    // Filled arrow heads at both ends, pointing outwards, 20 wide and 40 long.
    QCOMPARE(Rgb(got, 50, 55), line);
    QCOMPARE(Rgb(got, 50, 45), line);
    QCOMPARE(Rgb(got, 190, 55), line);
    QCOMPARE(Rgb(got, 50, 61), 0xFFFFFFu);
    QCOMPARE(Rgb(got, 120, 55), 0xFFFFFFu);
    // The text sits above the main line, inside its text frame.
    int text = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (Rgb(got, x, y) == 0x00C000u) {
                // Only pixels in the exact text colour count; blended ones at the edges of letters
                // are passed over.
                ++text;
                QVERIFY2(y < 50 && y >= 20 && x > 20 && x < 220, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    // Without this a shape that paints no text would pass, as the loop would find nothing to
    // object to.
    QVERIFY(text > 20);

    // Invisible: nothing at all.
    s.SetVisible(0);
    s.DoPreProp();
    QImage none = Canvas(260, 200);
    // Paint still has to report success for a hidden shape; the untouched canvas shows that
    // nothing was drawn.
    PaintOnShapePainter(none, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });
    QCOMPARE(none, Canvas(260, 200));
}

QTEST_MAIN(tst_GVMeasureShape)
#include "tst_gvmeasureshape.moc"
