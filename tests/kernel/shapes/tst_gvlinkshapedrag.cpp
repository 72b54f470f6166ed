/*
 * Drives connector editing with simulated mouse input and checks the resulting track, joined
 * shapes and undo steps. DragHost turns press, move and release into BegDrag, MovDrag and EndDrag
 * on the shape that owns the picked handle, and hands an undo action to the model only when
 * EndDrag accepts. DragFixture builds the scene the tests share: rectangles a and b joined by a
 * marked connector, plus c with a port to drop on. Each test makes its own fixture, so no scene
 * passes from one to the next. The creation test leaves the mouse out and calls the creation
 * methods directly.
 */
#include "kernel/items/gvundoobj.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/view/gvphdledge.h"
#include "kernel/view/gvphdllist.h"

#include "linktestkit.h"
#include "tests/kernel/view/markviewkit.h"
#include "tests/kernel/view/viewpagekit.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A page widget that drags the handle under the pointer the way the drag
// view does: the shape's own gesture, recorded as one undo step when the
// shape accepts its end.
class DragHost : public ViewHost
{
public:
    DragHost() : ViewHost(500, 350) {}
    CGVDrawView* drawView = nullptr;
    CGVPageView* pageView = nullptr;
    CGVDataModel* model = nullptr;
    int refused = 0;

protected:
    // Starts a gesture only when a handle with an owner lies under the pointer. Otherwise m_pDrag
    // stays null, which makes the move and release handlers return at once.
    void mousePressEvent(QMouseEvent* e) override
    {
        const GVPPoint p(e->pos().x(), e->pos().y());
        GVPHdl* hdl = drawView->PickHandle(p);
        if (!hdl || !hdl->GetObj())
            return;
        m_pShape = hdl->GetObj();
        m_pDrag = std::make_unique<CGVDragStat>();
        // The gesture keeps its start and a current point, as the drag view's.
        m_pDrag->Reset(p);
        m_pDrag->NextPoint();
        m_pDrag->SetHdl(hdl);
        m_pDrag->SetPageView(pageView);
        // The undo action is made before BegDrag so that it holds the geometry from before the
        // gesture; made later, it could record a shape already changed.
        m_pUndo = std::make_unique<CGVUndoGeoObj>(*m_pShape);
        if (!m_pShape->BegDrag(*m_pDrag))
            m_pDrag.reset();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_pDrag)
            return;
        m_pDrag->NextMove(GVPPoint(e->pos().x(), e->pos().y()));
        m_pShape->MovDrag(*m_pDrag);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!m_pDrag)
            return;
        // The release position is applied as one more move, so the gesture ends exactly there even
        // if no move event arrived at that point.
        m_pDrag->NextMove(GVPPoint(e->pos().x(), e->pos().y()));
        m_pShape->MovDrag(*m_pDrag);
        if (m_pShape->EndDrag(*m_pDrag)) {
            model->BegUndo(m_pShape->GetDragComment(*m_pDrag, 0, 0));
            // release() gives the action up to the model and leaves m_pUndo null, so the reset
            // below destroys an action only after a refusal.
            model->AddUndo(m_pUndo.release());
            model->EndUndo();
        } else {
            ++refused;
        }
        m_pUndo.reset();
        m_pDrag.reset();
        drawView->AdjustMarkHdl();
    }

private:
    CGVDrawShape* m_pShape = nullptr;
    std::unique_ptr<CGVDragStat> m_pDrag;
    std::unique_ptr<CGVUndoGeoObj> m_pUndo;
};

QPoint at(const GVPPoint& p)
{
    return QPoint(p.x, p.y);
}

// Presses at from, moves in steps and lets go at to.
void drag(QWidget& w, const GVPPoint& from, const GVPPoint& to)
{
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, at(from));
    // Multiplying before dividing makes the third step land exactly on the target. For a drag by
    // (30, 5) the steps are (10, 1), (20, 3) and (30, 5).
    for (int i = 1; i <= 3; ++i)
        SendMouseMove(&w, QPoint(from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3), Qt::LeftButton);
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, at(to));
}

// Finds a handle by owner and number; in these tests 0 is the start, 1 the end and 2 the segment
// handle. Returns null when the view's list has no match. The handle stays the list's, so callers
// must not delete it.
const GVPHdl* handleOf(const CGVDrawView& view, const CGVDrawShape* shape, int number)
{
    const GVPHdlList& list = view.GetHdlList();
    for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
        const GVPHdl* h = list.GetObject(i);
        if (h->GetObj() == shape && h->GetObjHdlNum() == number)
            return h;
    }
    return nullptr;
}

struct DragFixture : ViewPageFixture<DragHost>
{
    DragFixture()
        : ViewPageFixture(500, 350)
    {
        host.drawView = view.get();
        host.pageView = pv;
        host.model = vm.model.get();
        a = addRect(page, GVPRect(20, 20, 120, 70));
        b = addRect(page, GVPRect(320, 220, 420, 270));
        c = addRect(page, GVPRect(320, 20, 420, 70));
        // The port is placed by its offset from the centre of c, (370, 45): adding (-50, 0) gives
        // (320, 45), the middle of the left edge.
        CGVPortShape port;
        port.m_nPortId = 3;
        port.m_nEscDir = 1;
        port.m_bNoPercent = 1;
        port.m_ptPortPos = GVPPoint(-50, 0);
        c->ForceGluePointList()->Insert(port);
        link = addLink(page, a, b);
        link->GetBoundRect();
        view->MarkObj(link, pv);
        host.show();
    }
    CGVRectShape* a = nullptr;
    CGVRectShape* b = nullptr;
    CGVRectShape* c = nullptr;
    CGVLinkShape* link = nullptr;
};

} // namespace

// Connector editing as a user drives it: handles dragged with the mouse in
// a page view, and the undo step each gesture leaves.
class tst_GVLinkShapeDrag : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void zFormHasThreeHandles();
    void segmentDragShiftsFromDragStart();
    void lockedEndRefusesDrag();
    void unlockedEndAttachesToPort();
    void endOntoEmptySpaceStaysFree();
    void threeLineHandles();
    void creationAttachesBothEnds();
};

void tst_GVLinkShapeDrag::zFormHasThreeHandles()
{
    DragFixture f;
    QCOMPARE(int(f.link->m_aEdgeInfo.cForm), int('Z'));
    QCOMPARE(int(f.link->GetHdlCount()), 3);
    // GetHdl hands out a handle that the caller has to delete, unlike the handles in the view's
    // list.
    std::unique_ptr<GVPHdl> middle(f.link->GetHdl(2));
    auto* edge = dynamic_cast<ImpEdgeHdl*>(middle.get());
    QVERIFY(edge);
    QCOMPARE(edge->GetLineCode(), int(GVP_LINK_MIDDLE));
    QCOMPARE(int(edge->GetKind()), int(GVP_HDL_POLY));
    // The middle of a 'Z' leaving right is vertical: it is dragged sideways.
    QVERIFY(edge->IsHorzDrag());
    QVERIFY(handleOf(*f.view, f.link, 2));
}

void tst_GVLinkShapeDrag::segmentDragShiftsFromDragStart()
{
    DragFixture f;
    // This is a copy, while t further down refers to the connector's live track and so follows the
    // later Undo and Redo.
    const YPLXPolygon before = f.link->GetEdgeTrack();
    const QString beforeText = trackText(before);
    const GVPHdl* hdl = handleOf(*f.view, f.link, 2);
    QVERIFY(hdl);
    const GVPPoint from = hdl->GetPos();
    drag(f.host, from, GVPPoint(from.x + 30, from.y + 5));
    const YPLXPolygon& t = f.link->GetEdgeTrack();
    const int idx = f.link->m_aEdgeInfo.nMiddleLine;
    QCOMPARE(t[quint16(idx)].x, before[quint16(idx)].x + 30);
    QCOMPARE(t[quint16(idx + 1)].x, before[quint16(idx + 1)].x + 30);
    QCOMPARE(t[0], before[0]);
    int stored = 0;
    f.link->GetPropIntValue(stored, 2009);
    // The offset is measured from the press point: the pointer passes 10, 20 and 30 and is
    // released at 30, and adding these up would store 90 instead.
    QCOMPARE(stored, 30);
    // The drag is one undo step that brings the track and record back.
    QCOMPARE(int(f.vm.model->GetUndoActionCount()), 1);
    f.vm.model->Undo();
    QCOMPARE(trackText(f.link->GetEdgeTrack()), beforeText);
    QCOMPARE(f.link->m_aEdgeInfo.aMiddleOfs, GVPPoint(0, 0));
    // What the screen shows follows the drag: the new middle segment is drawn.
    f.vm.model->Redo();
    const QImage shot = f.host.shot();
    const GVPPoint mid((t[quint16(idx)].x + t[quint16(idx + 1)].x) / 2, (t[quint16(idx)].y + t[quint16(idx + 1)].y) / 2);
    QVERIFY(ViewHost::at(shot, mid.x, mid.y + 20) != 0xFFFFFF);
    // 30 to the left is where the segment stood before the drag; it must be blank, or the old
    // track is still being drawn.
    QCOMPARE(ViewHost::at(shot, mid.x - 30, mid.y + 20), QRgb(0xFFFFFF));
}

// The refusal comes from EndDrag, after the moves have run, so the test checks that the track, the
// joined shape b and the undo list are as they were.
void tst_GVLinkShapeDrag::lockedEndRefusesDrag()
{
    DragFixture f;
    const QString before = trackText(f.link->GetEdgeTrack());
    const GVPHdl* end = handleOf(*f.view, f.link, 1);
    QVERIFY(end);
    drag(f.host, end->GetPos(), GVPPoint(270, 45));
    QCOMPARE(f.host.refused, 1);
    QCOMPARE(trackText(f.link->GetEdgeTrack()), before);
    QCOMPARE(f.link->m_aCon2.pObj, static_cast<CGVDrawShape*>(f.b));
    QCOMPARE(int(f.vm.model->GetUndoActionCount()), 0);
}

void tst_GVLinkShapeDrag::unlockedEndAttachesToPort()
{
    DragFixture f;
    f.link->PutPropBoolValue(2013, 0);
    // A segment offset the end drag drops.
    f.link->m_aEdgeInfo.ImpSetLineVersatz(GVP_LINK_MIDDLE, f.link->GetEdgeTrack(), 12);
    // The offset goes into the attributes and into the text kept in before ahead of the drag, so
    // that undo has an offset of 12 to bring back.
    f.link->ImpSetEdgeInfoToAttr();
    const QString before = trackText(f.link->GetEdgeTrack());
    const GVPHdl* end = handleOf(*f.view, f.link, 1);
    QVERIFY(end);
    // Dropped beside the port of c, which lies at its left middle (320, 45).
    drag(f.host, end->GetPos(), GVPPoint(322, 47));
    QCOMPARE(f.host.refused, 0);
    QCOMPARE(f.link->m_aCon2.pObj, static_cast<CGVDrawShape*>(f.c));
    QCOMPARE(int(f.link->m_aCon2.nConId), 3);
    QCOMPARE(f.link->m_aCon2.bAutoVertex, 0u);
    QCOMPARE(f.link->m_aCon2.bBestConnection, 0u);
    const YPLXPolygon& t = f.link->GetEdgeTrack();
    QCOMPARE(t[quint16(t.GetPointCount() - 1)], GVPPoint(320, 45));
    const gvpLinkInfoRec& info = f.link->m_aEdgeInfo;
    for (const GVPPoint& p : { info.aStart2Ofs, info.aStart3Ofs, info.aEnd2Ofs, info.aEnd3Ofs, info.aMiddleOfs })
        QCOMPARE(p, GVPPoint(0, 0));
    QVERIFY(f.link->IsListening(*f.c->m_pPlusData->pBroadcast));
    // Undo puts the end back on b, listening to it again.
    QCOMPARE(int(f.vm.model->GetUndoActionCount()), 1);
    f.vm.model->Undo();
    QCOMPARE(f.link->m_aCon2.pObj, static_cast<CGVDrawShape*>(f.b));
    QCOMPARE(trackText(f.link->GetEdgeTrack()), before);
    // The connector was the only listener of c, so the broadcaster of c goes away when the end
    // returns to b.
    QVERIFY(!f.c->m_pPlusData->pBroadcast);
    QCOMPARE(f.link->m_aEdgeInfo.ImpGetLineVersatz(GVP_LINK_MIDDLE, f.link->GetEdgeTrack()), 12L);
}

void tst_GVLinkShapeDrag::endOntoEmptySpaceStaysFree()
{
    DragFixture f;
    f.link->PutPropBoolValue(2012, 0);
    const GVPHdl* start = handleOf(*f.view, f.link, 0);
    QVERIFY(start);
    drag(f.host, start->GetPos(), GVPPoint(200, 150));
    QVERIFY(!f.link->m_aCon1.pObj);
    QCOMPARE(f.link->GetEdgeTrack()[0], GVPPoint(200, 150));
    QVERIFY(!f.a->m_pPlusData || !f.a->m_pPlusData->pBroadcast);
}

void tst_GVLinkShapeDrag::threeLineHandles()
{
    DragFixture f;
    CGVLinkShape* three = addLink(f.page, nullptr, f.b, 30);
    three->SetPoints({ GVPPoint(200, 100), GVPPoint(370, 220) });
    three->ConnectToNode(0, f.b);
    three->GetBoundRect();
    QCOMPARE(int(three->GetEdgeTrack().GetPointCount()), 4);
    QCOMPARE(int(three->GetHdlCount()), 3);
    std::unique_ptr<GVPHdl> hdl(three->GetHdl(2));
    auto* edge = dynamic_cast<ImpEdgeHdl*>(hdl.get());
    QVERIFY(edge);
    QCOMPARE(edge->GetLineCode(), int(GVP_LINK_END2));
    // Four points make three lines. The single segment handle sits on point 2, the corner before
    // the end, and not halfway along a line.
    QCOMPARE(edge->GetPos(), three->GetEdgeTrack()[2]);
}

void tst_GVLinkShapeDrag::creationAttachesBothEnds()
{
    DragFixture f;
    // The connector is inserted in the page only after EndCreate, so joining has to work while it
    // is still outside the page's list.
    CGVLinkShape* made = makeLink(20, f.page);
    CGVDragStat drag;
    drag.Reset(GVPPoint(118, 45));
    drag.SetPageView(f.pv);
    QVERIFY(made->BegCreate(drag));
    QCOMPARE(made->m_aCon1.pObj, static_cast<CGVDrawShape*>(f.a));
    drag.NextMove(GVPPoint(200, 150));
    QVERIFY(made->MovCreate(drag));
    QVERIFY(!made->m_aCon2.pObj);
    // This is 1 off the port of c at (320, 45) in both directions; the finished track must still
    // end on the port itself.
    drag.NextMove(GVPPoint(321, 44));
    QVERIFY(made->MovCreate(drag));
    QCOMPARE(made->m_aCon2.pObj, static_cast<CGVDrawShape*>(f.c));
    drag.NextPoint();
    QVERIFY(made->EndCreate(drag, 1));
    QCOMPARE(made->BckCreate(drag), 0);
    f.page->InsertObject(made);
    made->GetBoundRect();
    const YPLXPolygon& t = made->GetEdgeTrack();
    QCOMPARE(t[quint16(t.GetPointCount() - 1)], GVPPoint(320, 45));
    QVERIFY(made->IsListening(*f.c->m_pPlusData->pBroadcast));
}

QTEST_MAIN(tst_GVLinkShapeDrag)
#include "tst_gvlinkshapedrag.moc"
