#include "dragviewkit.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvpageobj.h"
#include "kernel/shapes/gvlinkshape.h"

#include <QtTest/QtTest>

class tst_CGVExchangeView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pasteCentresOnPosition();
    void pasteScalesOtherUnitFirst();
    void pasteMarks_data();
    void pasteMarks();
    void pasteRelinksConnectors();
    void pasteIsPulledIntoWorkArea();
    void pasteRefusals();
    void pasteTextMakesPageSizedFrame();
    void pasteTextOnLockedLayerIsRefused();
    void markedModelPutsControlsLast();
    void markedModelCopiesPageThumbnail();
    void drawMarkedObjPaintsAtOrigin();

private:
    CGVRectShape* sourceRect(const GVPRect& r);
    std::unique_ptr<DragFixture> f;
    std::unique_ptr<ViewModel> src;
    CGVPage* srcPage = nullptr;
};

void tst_CGVExchangeView::init()
{
    f = std::make_unique<DragFixture>();
    src = std::make_unique<ViewModel>();
    srcPage = src->addPage(800, 600);
}

void tst_CGVExchangeView::cleanup()
{
    f.reset();
    src.reset();
}

CGVRectShape* tst_CGVExchangeView::sourceRect(const GVPRect& r)
{
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(r);
    srcPage->InsertObject(shape);
    return shape;
}

void tst_CGVExchangeView::pasteCentresOnPosition()
{
    sourceRect(GVPRect(0, 0, 100, 100));
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->Paste(*src->model, GVPPoint(500, 500), f->page, 0));
    QCOMPARE(f->page->count(), 1ul);
    QCOMPARE(f->page->GetObj(0)->GetSnapRect(), GVPRect(450, 450, 550, 550));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("paste"));
    QVERIFY(f->view->IsObjMarked(f->page->GetObj(0)));
    // The source keeps its shape.
    QCOMPARE(srcPage->count(), 1ul);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVExchangeView::pasteScalesOtherUnitFirst()
{
    // Source in 1/10 mm, target in 1/100 mm: ten times larger, still centred.
    src->model->SetScaleUnit(GVPMapUnit(1));
    sourceRect(GVPRect(0, 0, 10, 10));
    sourceRect(GVPRect(20, 0, 30, 10));
    QVERIFY(f->view->Paste(*src->model, GVPPoint(200, 150), f->page, 0));
    QCOMPARE(f->page->count(), 2ul);
    QCOMPARE(f->page->GetObj(0)->GetSnapRect(), GVPRect(50, 100, 150, 200));
    QCOMPARE(f->page->GetObj(1)->GetSnapRect(), GVPRect(250, 100, 350, 200));
}

void tst_CGVExchangeView::pasteMarks_data()
{
    QTest::addColumn<unsigned>("options");
    QTest::addColumn<bool>("oldMarked");
    QTest::addColumn<bool>("newMarked");
    QTest::newRow("default: only the pasted shapes") << 0u << false << true;
    QTest::newRow("1: old marks stay, new unmarked") << 1u << true << false;
    QTest::newRow("2: old marks kept, new added") << 2u << true << true;
    QTest::newRow("3: old marks kept, new unmarked") << 3u << true << false;
}

void tst_CGVExchangeView::pasteMarks()
{
    QFETCH(unsigned, options);
    QFETCH(bool, oldMarked);
    QFETCH(bool, newMarked);
    CGVRectShape* old = f->rect(GVPRect(10, 10, 50, 50));
    f->view->MarkObj(old, f->pv);
    sourceRect(GVPRect(0, 0, 40, 40));
    QVERIFY(f->view->Paste(*src->model, GVPPoint(200, 150), f->page, options));
    QCOMPARE(bool(f->view->IsObjMarked(old)), oldMarked);
    QCOMPARE(bool(f->view->IsObjMarked(f->page->GetObj(1))), newMarked);
}

void tst_CGVExchangeView::pasteRelinksConnectors()
{
    CGVRectShape* a = sourceRect(GVPRect(0, 0, 40, 40));
    CGVRectShape* b = sourceRect(GVPRect(200, 0, 240, 40));
    auto* link = new CGVLinkShape;
    srcPage->InsertObject(link);
    link->ConnectToNode(0, a);
    link->ConnectToNode(1, b);
    QCOMPARE(link->GetConnectedNode(0), static_cast<CGVDrawShape*>(a));
    QVERIFY(f->view->Paste(*src->model, GVPPoint(200, 150), f->page, 0));
    QCOMPARE(f->page->count(), 3ul);
    CGVDrawShape* pastedLink = f->page->GetObj(2);
    QCOMPARE(pastedLink->GetConnectedNode(0), f->page->GetObj(0));
    QCOMPARE(pastedLink->GetConnectedNode(1), f->page->GetObj(1));
    // The source connector still joins the source shapes.
    QCOMPARE(link->GetConnectedNode(0), static_cast<CGVDrawShape*>(a));
}

void tst_CGVExchangeView::pasteIsPulledIntoWorkArea()
{
    sourceRect(GVPRect(0, 0, 100, 100));
    f->view->SetWorkArea(GVPRect(0, 0, 300, 200));
    QVERIFY(f->view->Paste(*src->model, GVPPoint(500, 500), f->page, 0));
    QCOMPARE(f->page->GetObj(0)->GetSnapRect(), GVPRect(250, 150, 350, 250));
    GVPPoint p(-20, 90);
    QVERIFY(f->view->ImpLimitToWorkArea(p, nullptr));
    QCOMPARE(p, GVPPoint(0, 90));
    QVERIFY(!f->view->ImpLimitToWorkArea(p, nullptr));
}

void tst_CGVExchangeView::pasteRefusals()
{
    f->rect(GVPRect(0, 0, 10, 10));
    const QByteArray before = PageBytes(f->page);
    // Its own model, no target list, an empty text.
    QVERIFY(!f->view->Paste(*f->vm.model, GVPPoint(50, 50), f->page, 0));
    sourceRect(GVPRect(0, 0, 10, 10));
    CGVDrawView pageless(f->vm.model.get());
    QVERIFY(!pageless.Paste(*src->model, GVPPoint(50, 50), nullptr, 0));
    QVERIFY(!f->view->Paste(QString(), GVPPoint(50, 50), f->page, 0));
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_CGVExchangeView::pasteTextMakesPageSizedFrame()
{
    QVERIFY(f->view->Paste(QStringLiteral("Pump 3"), GVPPoint(200, 150), f->page, 0));
    QCOMPARE(f->page->count(), 1ul);
    auto* frame = dynamic_cast<CGVRectShape*>(f->page->GetObj(0));
    QVERIFY(frame);
    QCOMPARE(frame->GetObjectCaption(), QStringLiteral("Pump 3"));
    const GVPRect r = frame->GetLogicRect();
    QCOMPARE(r.right - r.left, f->page->GetSize().cx);
    QCOMPARE(r.bottom - r.top, f->page->GetSize().cy);
    QCOMPARE(r.left + (r.right - r.left) / 2, 200);
    const GVPXItemSet& set = frame->GetItemSet();
    QCOMPARE(int(static_cast<const XLineStyleItem&>(set.Get(1000)).GetValue()), 0);
    QCOMPARE(int(static_cast<const XFillStyleItem&>(set.Get(1018)).GetValue()), 0);
    QVERIFY(f->view->IsObjMarked(frame));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
}

void tst_CGVExchangeView::pasteTextOnLockedLayerIsRefused()
{
    f->view->SetActiveLayer(QStringLiteral("B"));
    f->pv->SetLayerLocked(QStringLiteral("B"), 1);
    QVERIFY(!f->view->Paste(QStringLiteral("x"), GVPPoint(200, 150), f->page, 0));
    QCOMPARE(f->page->count(), 0ul);
    f->pv->SetLayerLocked(QStringLiteral("B"), 0);
    QVERIFY(f->view->Paste(QStringLiteral("x"), GVPPoint(200, 150), f->page, 0));
    QCOMPARE(int(f->page->GetObj(0)->GetLayer()), 1);
}

void tst_CGVExchangeView::markedModelPutsControlsLast()
{
    const int controls = f->vm.model->GetLayerAdmin().GetLayerID(QStringLiteral("Controls"), 0);
    CGVRectShape* c = f->rect(GVPRect(10, 10, 20, 20));
    c->SetLayer(quint8(controls));
    CGVRectShape* a = f->rect(GVPRect(30, 10, 40, 20));
    CGVRectShape* b = f->rect(GVPRect(50, 10, 60, 20));
    f->view->MarkObj(c, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->MarkObj(a, f->pv);
    std::unique_ptr<CGVDataModel> copy(f->view->GetMarkedObjModel());
    QVERIFY(copy);
    QCOMPARE(copy->GetPageCount(), quint16(1));
    CGVPage* page = copy->GetPage(0);
    QCOMPARE(page->count(), 3ul);
    QCOMPARE(page->GetObj(0)->GetSnapRect(), a->GetSnapRect());
    QCOMPARE(page->GetObj(1)->GetSnapRect(), b->GetSnapRect());
    QCOMPARE(page->GetObj(2)->GetSnapRect(), c->GetSnapRect());
    QCOMPARE(int(page->GetObj(2)->GetLayer()), controls);
    // Copies, not the shapes themselves.
    QCOMPARE(f->page->count(), 3ul);
    QVERIFY(page->GetObj(0) != a);
}

void tst_CGVExchangeView::markedModelCopiesPageThumbnail()
{
    auto* thumb = new CGVPageObj(GVPRect(10, 10, 90, 70), 3);
    f->page->InsertObject(thumb);
    f->view->MarkObj(thumb, f->pv);
    std::unique_ptr<CGVDataModel> copy(f->view->GetMarkedObjModel());
    CGVPage* page = copy->GetPage(0);
    QCOMPARE(page->count(), 1ul);
    auto* copied = dynamic_cast<CGVPageObj*>(page->GetObj(0));
    QVERIFY(copied);
    QCOMPARE(copied->GetPageNum(), quint16(3));
    QCOMPARE(copied->GetSnapRect(), GVPRect(10, 10, 90, 70));
    QVERIFY(copied->GetKeyId1() != QString());
}

void tst_CGVExchangeView::drawMarkedObjPaintsAtOrigin()
{
    FillShape* shape = f->add<FillShape>(GVPRect(20, 20, 29, 29), 0xFF0000);
    f->view->MarkObj(shape, f->pv);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        f->view->DrawMarkedObj(painter, GVPPoint(20, 20));
    }
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(9, 9) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(shape->m_nLastMode & 0x20, 0x20);
}

QTEST_MAIN(tst_CGVExchangeView)
#include "tst_gvexchangeview.moc"
