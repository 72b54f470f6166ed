/*
 * Checks a caption shape, a box with a tail from a free tip to the box's edge, mostly by comparing
 * exact integer coordinates. Small helpers turn a tail into text, set the tail kind through the
 * property interface, replay a mouse gesture and save a page to bytes. The constructor leaves the
 * tail points after the tip at zero, so a test that needs a whole tail first calls ImpRecalcTail
 * or reaches the calculation through an item change or a drag. Many tests start from the same box
 * and the tip (20, 200), which give the tail 20,200 60,130 100,130.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QTextOption>
#include <QtTest/QtTest>

#include <memory>

// QTest::addColumn and QFETCH carry values in QVariant, so the two geometry types must be
// registered as metatypes before the data tables use them.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)

namespace {

// 200 wide and 60 high with its middle at (200, 130); the expected tails, drags and rectangles
// below are worked out from these numbers.
const GVPRect kBox(100, 100, 300, 160);

// Flattens a polygon to "x,y x,y", so one string compare covers both the coordinates and the
// number of points, and a failed test prints the whole tail.
QString pointsOf(const YPLPolygon& poly)
{
    QStringList out;
    for (quint16 i = 0; i < poly.GetSize(); ++i)
        out << QStringLiteral("%1,%2").arg(poly.GetPoint(i).x).arg(poly.GetPoint(i).y);
    return out.join(QLatin1Char(' '));
}

// Goes through PutPropValue, as a caller outside the class would, instead of writing a member. It
// does not ask for a new tail, so callers follow it with a step that computes one.
void setKind(CGVCaptionShape& c, int kind)
{
    FANY v;
    v.nKind = 2;
    v.nVal = kind;
    c.PutPropValue(2020, v);
}

// A gesture as a view runs it: the points from the first to the current.
void gesture(CGVDragStat& drag, const QList<GVPPoint>& points, GVPHdl* hdl = nullptr)
{
    // The drag is emptied and refilled on each call, so a caller passes the press point again
    // together with the current one.
    drag.Clear(false);
    for (const GVPPoint& p : points)
        drag.AddPoint(p);
    // Set on each call as well: leaving the argument out resets the handle to null, which turns
    // the gesture into one on the shape's body. The drag gets a raw pointer, and the callers keep
    // the handle alive in their own unique_ptr.
    drag.SetHdl(hdl);
}

// Saves the page into memory, so that two states can be compared byte by byte or read back through
// a second stream.
QByteArray pageBytes(CGVPage& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    page.Save(out);
    return bytes;
}

} // namespace

// The caption: its tail kinds against the formulas, the escape side, the
// snap rectangle, the record (alone and followed by another shape),
// creation and drags, conversion, and attribute undo.
class tst_GVCaptionShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once after the last test function. The shapes are locals of the tests and
    // are gone by then, so none of them outlives the pool.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void factoryAndIdentity();
    void constructorsComputeNoTail();
    void tailKinds_data();
    void tailKinds();
    void escapeBestFit_data();
    void escapeBestFit();
    void snapRectMakesRoomForTip_data();
    void snapRectMakesRoomForTip();
    void recordMatchesFixture();
    void recordFollowedByAnotherShape_data();
    void recordFollowedByAnotherShape();
    void handles();
    void hitOnBoxAndTail();
    void createWithMouse();
    void createRefusedWithoutBox();
    void dragBoxHandle();
    void dragTailTip();
    void moveStartsOnBoxOnly();
    void dragPreview();
    void geometryUndoOneStep();
    void conversionGivesGroup();
    void attributeUndoClearsOnlyOpenItems();
    void captionPropertiesRecalcTail();
    void moveAndResizeCarryTail();
    void paintsTailAndBox();
    void textAsMeasured_data();
    void textAsMeasured();
};

void tst_GVCaptionShape::factoryAndIdentity()
{
    // The second argument picks the shape: 21 is also what GetObjIdentifier answers. The
    // unique_ptr takes over the new object, and the null check comes before the first call on it.
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 21, nullptr, nullptr));
    QVERIFY(s && s->IsA(&CGVCaptionShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 21);
    QCOMPARE(s->GetBaseName(), QString("caption"));
    QCOMPARE(int(s->GetCreatePointer()), 64);
    QString name;
    s->TakeObjNamePlural(name);
    QCOMPARE(name, QString("Caption"));
    s->TakeObjNameSingul(name);
    QCOMPARE(name, QString("Caption"));
    QCOMPARE(int(static_cast<CGVCaptionShape*>(s.get())->m_nTextKind), 16);
    QCOMPARE(int(s->GetSnapPointCount()), 0);
}

// Pins down that construction stores the box and the tip but derives nothing; a tail computed this
// early would break the zero points expected here.
void tst_GVCaptionShape::constructorsComputeNoTail()
{
    CGVCaptionShape a;
    QCOMPARE(pointsOf(a.m_aTail), QString("0,0 0,0 0,0"));
    CGVCaptionShape b(kBox, GVPPoint(5, 6));
    // The tip goes into point 0, and the other two points wait at zero for the first
    // recalculation.
    QCOMPARE(pointsOf(b.m_aTail), QString("5,6 0,0 0,0"));
    QCOMPARE(b.GetLogicRect(), kBox);
}

// Each row gives a kind and a tip, and the tail and the box they must lead to. The box is a column
// of its own because kind 0 moves it.
void tst_GVCaptionShape::tailKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("tip");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<GVPRect>("box");
    // Box 100..300 x 100..160: side escapes at y 130, top and bottom at x 200.
    QTest::newRow("2 left, bend half way") << 2 << GVPPoint(20, 200) << "20,200 60,130 100,130" << kBox;
    // The bend lies half way between the tip's x and the escape edge, at the escape height: (400 +
    // 300) / 2 = 350.
    QTest::newRow("2 right") << 2 << GVPPoint(400, 50) << "400,50 350,130 300,130" << kBox;
    // The box's middle is x 200, and a tip exactly there counts as right: the bend is (200 + 300)
    // / 2 = 250.
    QTest::newRow("2 half way takes the right") << 2 << GVPPoint(200, 300) << "200,300 250,130 300,130" << kBox;
    // One unit further left the tail flips to the left edge. The halving drops the fraction: (199
    // + 100) / 2 = 149.
    QTest::newRow("2 one left of half way") << 2 << GVPPoint(199, 300) << "199,300 149,130 100,130" << kBox;
    QTest::newRow("3 as 2") << 3 << GVPPoint(20, 200) << "20,200 60,130 100,130" << kBox;
    // A straight tail has two points, so the recalculation must also shorten the polygon from the
    // three it was constructed with.
    QTest::newRow("1 straight") << 1 << GVPPoint(20, 200) << "20,200 100,130" << kBox;
    // The tail is level here, so the box gives way: it keeps its height of 60 and slides until its
    // bottom edge lies at the tip's y of 200.
    QTest::newRow("0 below moves the box down") << 0 << GVPPoint(20, 200) << "20,200 200,200"
                                                << GVPRect(100, 140, 300, 200);
    // The mirror case: the top edge comes to the tip's y of 10, and the bottom follows to 70.
    QTest::newRow("0 above moves the box up") << 0 << GVPPoint(50, 10) << "50,10 200,10" << GVPRect(100, 10, 300, 70);
    // With a kind outside the known ones the points stay as the constructor left them; nothing is
    // cleared and the box stays put.
    QTest::newRow("unknown kind keeps all") << 7 << GVPPoint(20, 200) << "20,200 0,0 0,0" << kBox;
}

void tst_GVCaptionShape::tailKinds()
{
    QFETCH(int, kind);
    QFETCH(GVPPoint, tip);
    QFETCH(QString, tail);
    QFETCH(GVPRect, box);
    CGVCaptionShape c(kBox, tip);
    // The kind has to be in place before the recalculation, which reads it to choose the tail's
    // form.
    setKind(c, kind);
    c.ImpRecalcTail();
    QCOMPARE(pointsOf(c.m_aTail), tail);
    QCOMPARE(c.GetLogicRect(), box);
    // The snap rectangle covers the box and the tail.
    GVPRect snap = box;
    // For the tip (20, 200) and the unmoved box, the union is (20, 100, 300, 200).
    snap.Union(c.m_aTail.GetBoundRect());
    QCOMPARE(c.GetSnapRect(), snap);
}

// The rows cover a choice between two candidate escape points: the middle of the nearer side edge,
// and the middle of the top or bottom edge.
void tst_GVCaptionShape::escapeBestFit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("tip");
    QTest::addColumn<GVPPoint>("escape");
    QTest::addColumn<int>("side");
    // Best fit: the nearer of the side and the top-or-bottom candidates for
    // kinds 1 to 3, the farther for kind 0.
    QTest::newRow("tip far below: bottom") << 2 << GVPPoint(200, 400) << GVPPoint(200, 160) << int(ESC_BOTTOM);
    // The left candidate (100, 130) is 300 away on a level line, while the top and bottom ones at
    // x 200 are at least 400 away.
    QTest::newRow("tip far left: left") << 2 << GVPPoint(-200, 130) << GVPPoint(100, 130) << int(ESC_LEFT);
    // The same tip as in the first row, but the choice is reversed: the bottom point (200, 160) is
    // nearer and loses to (300, 130). The tip at the middle x 200 takes the right side, as in the
    // tail table.
    QTest::newRow("kind 0 far below: the side") << 0 << GVPPoint(200, 400) << GVPPoint(300, 130) << int(ESC_RIGHT);
}

// Calls the escape calculation directly on a parameter block, without a shape, so the choice of
// side is tested apart from the layout of the tail.
void tst_GVCaptionShape::escapeBestFit()
{
    QFETCH(int, kind);
    QFETCH(GVPPoint, tip);
    QFETCH(GVPPoint, escape);
    QFETCH(int, side);
    ImpCaptParams p;
    p.kind = kind;
    // With 2 the calculation weighs both candidates by their distance, which is what the rows
    // need.
    p.escapeDirection = 2;
    GVPPoint e;
    EscDir dir;
    p.CalcEscPos(tip, kBox, e, dir);
    QCOMPARE(e, escape);
    QCOMPARE(int(dir), side);
    // A gap and an offset instead of the per cent.
    ImpCaptParams q;
    q.gap = 10;
    q.escapeIsPercent = 0;
    q.escapeOffset = 15;
    q.CalcEscPos(GVPPoint(0, 0), kBox, e, dir);
    // The tip lies to the left, so the point leaves the left edge by the gap, 100 - 10 = 90, and
    // sits the offset below the top, 100 + 15 = 115.
    QCOMPARE(e, GVPPoint(90, 115));
}

// The starting box is (400, 100, 600, 160) and the requested rectangle (0, 0, 500, 200). A tip
// outside the box takes its distance from the box off the requested rectangle on that side.
void tst_GVCaptionShape::snapRectMakesRoomForTip_data()
{
    QTest::addColumn<GVPPoint>("tip");
    QTest::addColumn<GVPRect>("box");
    QTest::newRow("tip 300 left") << GVPPoint(100, 130) << GVPRect(300, 0, 500, 200);
    // The tip lies 210 - 160 = 50 below the box, so the new bottom is 200 - 50 = 150.
    QTest::newRow("tip 50 below") << GVPPoint(500, 210) << GVPRect(0, 0, 500, 150);
    QTest::newRow("tip inside") << GVPPoint(450, 130) << GVPRect(0, 0, 500, 200);
}

// The requested rectangle is meant for box and tail together, so the box may get less than was
// asked for, while the tip must stay exactly where it was.
void tst_GVCaptionShape::snapRectMakesRoomForTip()
{
    QFETCH(GVPPoint, tip);
    QFETCH(GVPRect, box);
    CGVCaptionShape c(GVPRect(400, 100, 600, 160), tip);
    setKind(c, 1);
    c.NbcSetSnapRect(GVPRect(0, 0, 500, 200));
    QCOMPARE(c.GetLogicRect(), box);
    QCOMPARE(c.GetTailPos(), tip);
    // A box without edges takes nothing.
    CGVCaptionShape empty(GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY), tip);
    // With the right edge still marked empty there is no box to fit, and the call must leave that
    // mark in place instead of inventing a width.
    empty.NbcSetSnapRect(GVPRect(0, 0, 500, 200));
    QCOMPARE(empty.GetLogicRect().right, GVP_RECT_EMPTY);
}

// Ties the written bytes to a stored fixture, and then reads the fixture into a fresh shape and
// writes it again, so writer and reader cannot drift apart together unnoticed.
void tst_GVCaptionShape::recordMatchesFixture()
{
    const QByteArray fixture = hexFixture("caption_left");
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    // Without this the record would carry the zero points of the constructor and differ from the
    // fixture.
    c.ImpRecalcTail();
    QCOMPARE(recordOf(c).toHex(), fixture.toHex());
    // Reading starts from a factory shape with neither box nor tip, so what is compared afterwards
    // must come from the record.
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 21, nullptr, nullptr));
    readRecord(*s, fixture);
    auto* back = static_cast<CGVCaptionShape*>(s.get());
    QCOMPARE(pointsOf(back->m_aTail), QString("20,200 60,130 100,130"));
    QCOMPARE(back->GetLogicRect(), kBox);
    QCOMPARE(recordOf(*s).toHex(), fixture.toHex());
}

void tst_GVCaptionShape::recordFollowedByAnotherShape_data()
{
    QTest::addColumn<bool>("inModel");
    QTest::newRow("page of a model") << true;
    QTest::newRow("list without a model") << false;
}

// A caption that read too few or too many bytes would spoil the rectangle behind it, so the
// rectangle's type and coordinates are the real check on the record's length.
void tst_GVCaptionShape::recordFollowedByAnotherShape()
{
    // Written in one state and read in another, the caption's record ends
    // where the next shape's begins.
    QFETCH(bool, inModel);
    QByteArray bytes;
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* c = new CGVCaptionShape(kBox, GVPPoint(20, 200));
        // Text makes the caption's record longer than in the fixture test, which puts more data
        // between its start and the next shape.
        c->SetEditText(QStringLiteral("Pump"));
        page->InsertObject(c);
        page->InsertObject(new CGVRectShape(GVPRect(1, 2, 30, 40)));
        // Taken while the model is alive; the block then ends and destroys it, so the reading half
        // has the bytes alone to work from.
        bytes = pageBytes(*page);
    }
    std::unique_ptr<CGVDataModel> model(inModel ? new CGVDataModel : nullptr);
    CGVPage* page = nullptr;
    // The second row loads into a list with no model behind it; the reader must find the record's
    // end without asking one.
    GVPObjList list(nullptr, nullptr);
    QDataStream in(bytes);
    if (inModel) {
        page = model->AllocPage(0);
        model->InsertPage(page);
        QVERIFY(page->Load(in, page));
    } else {
        QVERIFY(list.Load(in, nullptr));
    }
    // Both branches are lvalues and a page is a GVPObjList, so this binds a reference to the
    // loaded object and copies nothing.
    GVPObjList& got = inModel ? *page : list;
    QCOMPARE(int(got.count()), 2);
    auto* c = static_cast<CGVCaptionShape*>(got.GetObj(0));
    QVERIFY(c->IsA(&CGVCaptionShape::CreateType));
    QCOMPARE(pointsOf(c->m_aTail), QString("20,200 60,130 100,130"));
    CGVDrawShape* rect = got.GetObj(1);
    // 3 is the identifier of the rectangle written after the caption; another value would mean
    // that the reader lost its place in the stream.
    QCOMPARE(int(rect->GetObjIdentifier()), 3);
    QCOMPARE(rect->GetLogicRect(), GVPRect(1, 2, 30, 40));
    if (inModel)
        QCOMPARE(pageBytes(*page).toHex(), bytes.toHex());
}

// Handles 1 to 8 belong to the box, and the tail's points follow from 9 on. GetPolyNum tells the
// two apart: 0 for the box, 1 for the tail.
void tst_GVCaptionShape::handles()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    QCOMPARE(int(c.GetHdlCount()), 10);
    std::unique_ptr<GVPHdl> tip(c.GetHdl(9));
    QVERIFY(tip);
    QCOMPARE(int(tip->GetKind()), 9);
    QCOMPARE(int(tip->GetPolyNum()), 1);
    QCOMPARE(int(tip->GetPointNum()), 0);
    QCOMPARE(tip->GetPos(), GVPPoint(20, 200));
    std::unique_ptr<GVPHdl> box(c.GetHdl(1));
    QCOMPARE(int(box->GetPolyNum()), 0);
    // Handle 10 is tail point 1, the bend.
    std::unique_ptr<GVPHdl> bend(c.GetHdl(10));
    QCOMPARE(bend->GetPos(), GVPPoint(60, 130));
    // A number past the tail's points yields null, so a caller has to check the result before
    // using it.
    QVERIFY(!c.GetHdl(12));
}

void tst_GVCaptionShape::hitOnBoxAndTail()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    QCOMPARE(c.CheckHit(GVPPoint(200, 130), 0), static_cast<CGVDrawShape*>(&c));
    // (40, 165) is the exact middle of the leg from (20, 200) to (60, 130), so it hits even with
    // tolerance 0.
    QCOMPARE(c.CheckHit(GVPPoint(40, 165), 0), static_cast<CGVDrawShape*>(&c));
    // Two units below the level leg at y 130, within the tolerance of 3.
    QCOMPARE(c.CheckHit(GVPPoint(80, 132), 3), static_cast<CGVDrawShape*>(&c));
    // Twenty units below that leg and left of the box: inside the snap rectangle, yet not a hit.
    QVERIFY(!c.CheckHit(GVPPoint(80, 150), 2));
    GVSetOfByte none;
    // The point hit the box a few lines above, so here it is the layer set alone that turns it
    // down.
    QVERIFY(!c.CheckHit(GVPPoint(200, 130), 0, &none));
}

// Runs a creation through its stages, with the drag refilled before the begin and the move, as the
// pointer would advance.
void tst_GVCaptionShape::createWithMouse()
{
    // Press at the tip, drag the box's top-left corner out.
    CGVCaptionShape c(GVPRect(0, 0, 200, 60));
    CGVDragStat drag;
    gesture(drag, { GVPPoint(20, 200), GVPPoint(20, 200) });
    QVERIFY(c.BegCreate(drag));
    // The box keeps its 200 x 60 and hangs its top-left corner on the pointer at (100, 100), which
    // gives exactly kBox, while the press point stays as the tip.
    gesture(drag, { GVPPoint(20, 200), GVPPoint(100, 100) });
    QVERIFY(c.MovCreate(drag));
    QCOMPARE(drag.GetActionRect(), kBox);
    QVERIFY(c.EndCreate(drag, 0));
    QCOMPARE(c.GetLogicRect(), kBox);
    QCOMPARE(pointsOf(c.m_aTail), QString("20,200 60,130 100,130"));
    YPLXPolyPolygon poly;
    c.TakeCreatePoly(drag, poly);
    // Two polygons: the box and the tail.
    QCOMPARE(int(poly.Count()), 2);
    // A single point ends a creation only when forced.
    gesture(drag, { GVPPoint(100, 100) });
    QVERIFY(!c.EndCreate(drag, 0));
    QVERIFY(c.EndCreate(drag, 2));
    QVERIFY(!c.BckCreate(drag));
}

// Creation drags out a box whose size is already known, so a rectangle with empty edges leaves
// nothing to place and the start is refused.
void tst_GVCaptionShape::createRefusedWithoutBox()
{
    CGVCaptionShape c(GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    CGVDragStat drag;
    gesture(drag, { GVPPoint(1, 1) });
    QVERIFY(!c.BegCreate(drag));
}

void tst_GVCaptionShape::dragBoxHandle()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    RecordingUserCall calls;
    c.m_pUserCall = &calls;
    std::unique_ptr<GVPHdl> h(c.GetHdl(8)); // lower-right
    CGVDragStat drag;
    // Press and handle position are the same, (300, 160), so the drag starts without an offset.
    gesture(drag, { h->GetPos() }, h.get());
    QVERIFY(c.BegDrag(drag));
    QVERIFY(drag.IsGeoAndAttributeDrag());
    gesture(drag, { h->GetPos(), GVPPoint(400, 200) }, h.get());
    c.MovDrag(drag);
    QVERIFY(c.EndDrag(drag));
    QCOMPARE(c.GetLogicRect(), GVPRect(100, 100, 400, 200));
    // The new box is 100 high, so the escape height moves from 130 to 150. The left edge and the
    // tip are unchanged, and with them the bend's x of 60.
    QCOMPARE(pointsOf(c.m_aTail), QString("20,200 60,150 100,150"));
    // The listener must have been told of the change; the last call it recorded has kind 1.
    QCOMPARE(calls.kinds().last(), 1);
    // Locals are destroyed in reverse order, so the listener goes before the shape; the shape must
    // not keep a pointer to it.
    c.m_pUserCall = nullptr;
}

void tst_GVCaptionShape::dragTailTip()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    std::unique_ptr<GVPHdl> h(c.GetHdl(9));
    CGVDragStat drag;
    gesture(drag, { GVPPoint(20, 200) }, h.get());
    QVERIFY(c.BegDrag(drag));
    QVERIFY(drag.IsOrtho8Allowed());
    gesture(drag, { GVPPoint(20, 200), GVPPoint(420, 100) }, h.get());
    QVERIFY(c.MovDrag(drag));
    QVERIFY(c.EndDrag(drag));
    QCOMPARE(c.GetLogicRect(), kBox);
    // The tip has crossed the box's middle, so the tail changes to the right edge and its bend to
    // (420 + 300) / 2 = 360.
    QCOMPARE(pointsOf(c.m_aTail), QString("420,100 360,130 300,130"));
    // A handle on another tail point does not start.
    std::unique_ptr<GVPHdl> bend(c.GetHdl(10));
    gesture(drag, { bend->GetPos() }, bend.get());
    QVERIFY(!c.BegDrag(drag));
}

// A press without a handle moves the box, but only when it lands on the box; the tail answers a
// hit test yet starts no move.
void tst_GVCaptionShape::moveStartsOnBoxOnly()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    CGVDragStat drag;
    gesture(drag, { GVPPoint(40, 165) });
    QVERIFY(!c.BegDrag(drag));
    gesture(drag, { GVPPoint(150, 120) });
    QVERIFY(c.BegDrag(drag));
    QVERIFY(drag.IsNoSnap());
    gesture(drag, { GVPPoint(150, 120), GVPPoint(160, 90) });
    QVERIFY(c.MovDrag(drag));
    // The pointer went by (10, -30), and the box follows by the same amount.
    QCOMPARE(drag.GetActionRect(), GVPRect(110, 70, 310, 130));
    QVERIFY(c.EndDrag(drag));
    // The box moves, the tip stays.
    QCOMPARE(c.GetLogicRect(), GVPRect(110, 70, 310, 130));
    QCOMPARE(c.GetTailPos(), GVPPoint(20, 200));
    c.m_bMoveProtect = 1;
    // The point lies inside the box at its new place, so it is the move protection that refuses
    // it.
    gesture(drag, { GVPPoint(150, 100) });
    QVERIFY(!c.BegDrag(drag));
}

// The preview must work on a copy: it shows the tail as the drag would leave it, recalculated to
// the right edge, before anything is committed.
void tst_GVCaptionShape::dragPreview()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    std::unique_ptr<GVPHdl> h(c.GetHdl(9));
    CGVDragStat drag;
    gesture(drag, { GVPPoint(20, 200), GVPPoint(420, 100) }, h.get());
    YPLXPolyPolygon poly;
    c.TakeDragPoly(drag, poly);
    QCOMPARE(int(poly.Count()), 2);
    QCOMPARE(poly[1].GetPointCount(), quint16(3));
    QCOMPARE(poly[1][0], GVPPoint(420, 100));
    QCOMPARE(poly[1][2], GVPPoint(300, 130));
    // The shape itself has not moved.
    QCOMPARE(c.GetTailPos(), GVPPoint(20, 200));
}

void tst_GVCaptionShape::geometryUndoOneStep()
{
    // Each drag is one geometry step: its snapshot brings back box and tail.
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    // The snapshot is taken before the drag; taken later, it would hold the new tip and Undo would
    // change nothing.
    CGVUndoGeoObj step(c);
    std::unique_ptr<GVPHdl> h(c.GetHdl(9));
    CGVDragStat drag;
    gesture(drag, { GVPPoint(20, 200), GVPPoint(420, 100) }, h.get());
    QVERIFY(c.BegDrag(drag));
    QVERIFY(c.EndDrag(drag));
    step.Undo();
    QCOMPARE(pointsOf(c.m_aTail), QString("20,200 60,130 100,130"));
    QCOMPARE(c.GetLogicRect(), kBox);
    // Redo needs the state that Undo replaced, so the two are called in this order.
    step.Redo();
    QCOMPARE(c.GetTailPos(), GVPPoint(420, 100));
}

// The result is a group with two path shapes, the tail first and the box second, and the tests
// below rely on that order.
void tst_GVCaptionShape::conversionGivesGroup()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.SetLineColor(GVPColor(0x0000FF));
    c.SetLineWidth(1);
    c.SetPenStyle(1);
    c.SetNullPen(0);
    c.SetBrushType(1);
    c.ImpRecalcTail();
    std::unique_ptr<CGVDrawShape> result(c.DoConvertToPolyObj(0));
    QVERIFY(result);
    QVERIFY(result->IsA(&CGVGroupShape::CreateType));
    GVPObjList* list = result->GetSubList();
    QCOMPARE(int(list->count()), 2);
    auto* tail = list->GetObj(0);
    QVERIFY(tail->IsA(&CGVPathShape::CreateType));
    // Three points with the tip first and the edge point last: the path keeps the tail's
    // direction.
    YPLXPolyPolygon outline = static_cast<CGVPathShape*>(tail)->GetPathPoly();
    QCOMPARE(int(outline[0].GetPointCount()), 3);
    QCOMPARE(outline[0][0], GVPPoint(20, 200));
    QCOMPARE(outline[0][2], GVPPoint(100, 130));
    auto* box = list->GetObj(1);
    QVERIFY(box->IsA(&CGVPathShape::CreateType));
    const GVPRect r = box->GetSnapRect();
    QCOMPARE(r, kBox);
}

namespace {

// Records which items attribute undo clears.
class ClearLog : public CGVCaptionShape
{
public:
    using CGVCaptionShape::CGVCaptionShape;
    // Notes the item and then forwards to the base class, so undo still has its normal effect
    // while the order and number of calls stay visible.
    void ClearItem(int which) override
    {
        cleared << which;
        CGVCaptionShape::ClearItem(which);
    }
    QList<int> cleared;
};

class RectClearLog : public CGVRectShape
{
public:
    using CGVRectShape::CGVRectShape;
    void ClearItem(int which) override
    {
        cleared << which;
        CGVRectShape::ClearItem(which);
    }
    QList<int> cleared;
};

} // namespace

// Caption and rectangle undo differ in how they clear: the caption goes item by item and spares
// those held in the undo set, the rectangle makes one call with 0.
void tst_GVCaptionShape::attributeUndoClearsOnlyOpenItems()
{
    ClearLog c(kBox, GVPPoint(20, 200));
    c.SetItem(XLineWidthItem(35L));
    // The snapshot holds the width of 35 and no colour, so the two changes that follow cover an
    // item to restore and an item to drop.
    CGVUndoAttrObj undo(c);
    c.SetItem(XLineWidthItem(70L));
    c.SetItem(XLineColorItem(QString(), 0x123456));
    // Empties the log, so that what it holds afterwards was cleared by Undo and not by the setup.
    c.cleared.clear();
    undo.Undo();
    QVERIFY(!c.cleared.contains(0));
    // The width was set in the undo set and is not cleared; the colour was not.
    QVERIFY(!c.cleared.contains(1002));
    QVERIFY(c.cleared.contains(1003));
    QCOMPARE(static_cast<const CGVCntInt32Item&>(c.GetItem(1002)).GetValue(), 35);
    QVERIFY(c.GetItemSet().GetItemState(1003, 0) != GV_ITEM_SET);

    RectClearLog r(kBox);
    r.SetItem(XLineWidthItem(35L));
    CGVUndoAttrObj other(r);
    r.SetItem(XLineWidthItem(70L));
    r.cleared.clear();
    other.Undo();
    QCOMPARE(r.cleared, QList<int>{ 0 });
}

void tst_GVCaptionShape::captionPropertiesRecalcTail()
{
    // An item change recomputes the tail from the tip and the box.
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    // No calculation has run yet, which shows that the tail below comes from SetItem alone.
    QCOMPARE(pointsOf(c.m_aTail), QString("20,200 0,0 0,0"));
    c.SetItem(XLineWidthItem(5L));
    QCOMPARE(pointsOf(c.m_aTail), QString("20,200 60,130 100,130"));
}

void tst_GVCaptionShape::moveAndResizeCarryTail()
{
    CGVCaptionShape c(kBox, GVPPoint(20, 200));
    c.ImpRecalcTail();
    c.NbcMove(GVPSize(10, -5));
    // Tip, bend and edge point are all shifted by (10, -5), like the box.
    QCOMPARE(pointsOf(c.m_aTail), QString("30,195 70,125 110,125"));
    QCOMPARE(c.GetLogicRect(), GVPRect(110, 95, 310, 155));
    c.NbcSetRelativePos(GVPPoint(0, 0));
    QCOMPARE(c.GetRelativePos(), GVPPoint(0, 0));
    CGVCaptionShape d(kBox, GVPPoint(20, 200));
    d.ImpRecalcTail();
    d.NbcResize(GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(1, 1));
    // The factor 2 applies to x around the origin: the box edges 100 and 300 become 200 and 600,
    // and the tail's 20, 60 and 100 become 40, 120 and 200. The y values stay.
    QCOMPARE(d.GetLogicRect(), GVPRect(200, 100, 600, 160));
    QCOMPARE(pointsOf(d.m_aTail), QString("40,200 120,130 200,130"));
}

void tst_GVCaptionShape::paintsTailAndBox()
{
    CGVCaptionShape c(GVPRect(60, 20, 160, 60), GVPPoint(10, 90));
    c.SetLineColor(GVPColor(0x0000FF));
    c.SetLineWidth(1);
    c.SetPenStyle(1);
    c.SetNullPen(0);
    c.SetBkColor(GVPColor(0xFF0000));
    c.SetBrushType(1);
    c.SetShadow(1);
    c.ImpRecalcTail();
    // Called after the last property is set and before painting, here as in the text test.
    c.DoPreProp();
    QImage img = Canvas(200, 120);
    // QCOMPARE returns on failure, and inside a lambda that leaves just the lambda; the failure is
    // still recorded, but the pixel checks below run on.
    PaintOnShapePainter(img, [&](FXPainter& p) { QCOMPARE(c.Paint(p, GVXPaintInfoRec()), 1); });
    // The mask drops the alpha byte, so the colour alone is compared.
    QCOMPARE(img.pixel(100, 30) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(img.pixel(60, 40) & 0xFFFFFF, 0x0000FFu);
    // The tail's last leg runs along y 40 from the bend at x 35.
    QCOMPARE(img.pixel(45, 40) & 0xFFFFFF, 0x0000FFu);
    // No shadow whatever the shadow properties say.
    QCOMPARE(img.pixel(165, 65) & 0xFFFFFF, 0xFFFFFFu);
}

void tst_GVCaptionShape::textAsMeasured_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one narrow letter") << QStringLiteral("i");
    QTest::newRow("one wide letter") << QStringLiteral("W");
    QTest::newRow("words") << QStringLiteral("Tank 3 full");
    QTest::newRow("two lines") << QStringLiteral("Tank 3\nfull");
}

// The text stands in the box where the caption put it when it measured the
// text for the rectangle it centres it on.
void tst_GVCaptionShape::textAsMeasured()
{
    QFETCH(QString, text);
    auto caption = [](const QString& t) {
        auto c = std::make_unique<CGVCaptionShape>(GVPRect(60, 20, 180, 80), GVPPoint(10, 110));
        c->SetBkColor(GVPColor(0xFFFF00));
        c->SetBrushType(1);
        c->SetFontColor(GVPColor(0x000000));
        c->SetEditText(t);
        c->ImpRecalcTail();
        c->DoPreProp();
        return c;
    };
    auto c = caption(text);
    QImage written = Canvas(200, 130);
    PaintOnShapePainter(written, [&](FXPainter& p) { c->Paint(p, GVXPaintInfoRec()); });
    // An identical caption without text supplies the same box and tail, so a difference between
    // the images can come from the text alone.
    auto blank = caption(QString());
    QImage measured = Canvas(200, 130);
    PaintOnShapePainter(measured, [&](FXPainter& p) { blank->Paint(p, GVXPaintInfoRec()); });
    {
        // The painter has to end before its image is compared, hence the block of its own.
        CDC dc(&measured);
        dc.setRenderHint(QPainter::Antialiasing, false);
        const QFont font = c->GetDrawFont();
        const QTextOption option = c->GetTextOption();
        dc.setPen(QColor(0, 0, 0));
        dc.setFont(font);
        // The origin moves to the middle of the text rectangle of the caption that has the text,
        // since gv_draw_text places text around the origin.
        const GVPRect& r = c->m_rcText;
        dc.translate(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
        const QFontMetrics metrics(font);
        const int w = metrics.horizontalAdvance(text);
        const int h = metrics.height();
        // The rectangle is centred on the origin by whole numbers: a width of 7 starts at 7 / -2 =
        // -3, as integer division drops the fraction.
        c->gv_draw_text(font, QRectF(w / -2, h / -2, w, h), 0, &option, text, nullptr, 0, nullptr, 0, &dc);
    }
    QCOMPARE(written, measured);
}

// The test class with its Q_OBJECT lives in a .cpp, so the generated moc source has to be included
// after it for the program to link.
QTEST_MAIN(tst_GVCaptionShape)
#include "tst_gvcaptionshape.moc"
