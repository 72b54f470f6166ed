/*
 * Sends mouse and key events to a DesignerEditor, or calls CGVDrawView directly, and then checks
 * marks, picked shapes, page bytes and undo counts. init sets the global form to designer and
 * builds a Fixture that ties model, page, editor and view together; cleanup drops it and sets the
 * runtime form. Some tests switch the form or the design mode halfway to show how the same call
 * answers differently. Shapes are put straight into the page by Rect or ViewModel::fill, which
 * adds no undo action, so the tests can expect exact undo counts without clearing the buffer.
 */
#include "designereditor.h"
#include "editviewkit.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"

#include <QtTest/QtTest>

#include <memory>

// The designer's draw view driven as the page editor drives it.
class tst_GVDrawViewDesigner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pointerMapsToPage_data();
    void pointerMapsToPage();
    void clickPicksTopShape_data();
    void clickPicksTopShape();
    void hitTestLooksAtMarkedShapesOnly();
    void runtimeHitTestAsksThePage();
    void pickTopShapeWithinHalfD_data();
    void pickTopShapeWithinHalfD();
    void pickTopShapeInGroup();
    void pickShapeNear();
    void escapeCancelsDrag();
    void escapeCancelsRubberBand();
    void escapeWithNothingRunning();
    void deleteMarkedOneUndoStep();
    void deleteRemovesSelectedHelpLineOnce();
    void cloneMarkedOneUndoStep();
    void cloneWithoutMarksDoesNothing();
    void mouseHandlersAnswer();

private:
    struct Fixture
    {
        // The view is built from the model and the editor, and the editor gets a borrowed pointer
        // back to the view. That circle is why the wiring is done here step by step and undone by
        // hand in the destructor.
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(400, 300);
            view = std::make_unique<CGVDrawView>(vm.model.get(), &editor);
            editor.view = view.get();
            pv = view->ShowPage(page, GVPPoint(0, 0));
            view->SetActiveLayer(QStringLiteral("A"));
            editor.show();
        }
        ~Fixture()
        {
            // The borrowed pointer is cleared first, so that the editor can't reach a view that is
            // being destroyed. The view then goes while the editor and the model it was built from
            // are still alive.
            editor.view = nullptr;
            view.reset();
        }
        // Members are destroyed in reverse order, so the model declared here outlives the host and
        // the editor.
        ViewModel vm;
        DesignerHostDouble host;
        DesignerEditor editor;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
        CGVPageView* pv = nullptr;
    };
    std::unique_ptr<Fixture> f;
};

namespace {

CGVDrawShape* Rect(CGVPage* page, const GVPRect& r)
{
    // The rectangle is set before the insertion, so the page receives the shape at its final
    // place.
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 3, page, nullptr);
    shape->NbcSetSnapRect(r);
    page->InsertObject(shape);
    return shape;
}

// Turns a page position into a widget pixel with the host's current zoom and origin, so a test can
// click in page units. At zoom 2 and origin (0, 0), page point (80, 80) becomes pixel (160, 160).
// Set host.zoom before calling it.
QPoint Px(const DesignerHostDouble& host, int x, int y)
{
    GVPPoint p(x, y);
    host.MapFromScene(nullptr, &p, 1);
    return QPoint(p.x, p.y);
}

} // namespace

void tst_GVDrawViewDesigner::init()
{
    // The form is global and outlives a test. It is set before the fixture is built, and again for
    // each test because several of them leave it on runtime.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    f = std::make_unique<Fixture>();
}

void tst_GVDrawViewDesigner::cleanup()
{
    // The fixture goes first, so the view is torn down before the form changes; a test that
    // switched the form itself is the exception.
    f.reset();
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVDrawViewDesigner::pointerMapsToPage_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<GVPPoint>("origin");
    QTest::addColumn<GVPPoint>("pixel");
    QTest::addColumn<GVPPoint>("logic");
    // The rows follow logic = pixel / zoom + origin. For "zoom 2 scrolled" that is 120 / 2 + 100 =
    // 160 and 80 / 2 + 50 = 90.
    QTest::newRow("zoom 1") << 1.0 << GVPPoint(0, 0) << GVPPoint(120, 80) << GVPPoint(120, 80);
    QTest::newRow("zoom 2") << 2.0 << GVPPoint(0, 0) << GVPPoint(120, 80) << GVPPoint(60, 40);
    QTest::newRow("zoom 2 scrolled") << 2.0 << GVPPoint(100, 50) << GVPPoint(120, 80) << GVPPoint(160, 90);
    QTest::newRow("zoom 1 scrolled") << 1.0 << GVPPoint(30, 20) << GVPPoint(1, 2) << GVPPoint(31, 22);
}

void tst_GVDrawViewDesigner::pointerMapsToPage()
{
    QFETCH(double, zoom);
    QFETCH(GVPPoint, origin);
    QFETCH(GVPPoint, pixel);
    QFETCH(GVPPoint, logic);
    f->host.zoom = zoom;
    f->host.origin = origin;
    // Two points go in to exercise a count above 1, but the checks look at the first one, and it
    // alone is mapped back.
    GVPPoint points[2] = { pixel, GVPPoint(0, 0) };
    f->view->GVDPtoLP(points, 2);
    QCOMPARE(points[0], logic);
    // The host double remembers the widget it was asked to map for, which has to be the view's own
    // editor.
    QCOMPARE(f->host.lastEditor, static_cast<QWidget*>(&f->editor));
    f->view->GVLPtoDP(points, 1);
    QCOMPARE(points[0], pixel);

    // A click at the pixel marks the shape lying at the page position.
    CGVDrawShape* shape = ViewModel::fill(f->page, GVPRect(logic.x - 5, logic.y - 5, logic.x + 5, logic.y + 5), 0xFF0000);
    // A decoy down and to the right of the click: were the pixel taken for a page position or the
    // origin left out, the mark count or the marked shape could come out wrong.
    ViewModel::fill(f->page, GVPRect(logic.x + 40, logic.y + 40, logic.x + 60, logic.y + 60), 0x00FF00);
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(pixel.x, pixel.y));
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    QVERIFY(f->view->IsObjMarked(shape));
}

void tst_GVDrawViewDesigner::clickPicksTopShape_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 2") << 2.0;
}

void tst_GVDrawViewDesigner::clickPicksTopShape()
{
    QFETCH(double, zoom);
    f->host.zoom = zoom;
    CGVDrawShape* bottom = ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    CGVDrawShape* top = ViewModel::fill(f->page, GVPRect(60, 60, 140, 140), 0x0000FF);
    // (80, 80) lies where the two shapes overlap, from 60 to 100 each way, so the one inserted
    // last has to win. (30, 30) further down lies in the bottom shape alone, and a click there
    // without a modifier replaces the earlier mark.
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, Px(f->host, 80, 80));
    QVERIFY(f->view->IsObjMarked(top));
    QVERIFY(!f->view->IsObjMarked(bottom));
    QCOMPARE(f->view->PickTopShape(GVPPoint(80, 80)), top);
    QTest::mouseClick(&f->editor, Qt::LeftButton, Qt::NoModifier, Px(f->host, 30, 30));
    QVERIFY(f->view->IsObjMarked(bottom));
    QVERIFY(!f->view->IsObjMarked(top));
}

void tst_GVDrawViewDesigner::hitTestLooksAtMarkedShapesOnly()
{
    CGVDrawShape* a = ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    CGVDrawShape* b = ViewModel::fill(f->page, GVPRect(60, 60, 140, 140), 0x0000FF);
    // With nothing marked the answer is null, although two shapes lie under the point.
    QVERIFY(!f->view->HitTest(GVPPoint(80, 80)));
    f->view->MarkObj(a, f->pv);
    QCOMPARE(f->view->HitTest(GVPPoint(80, 80)), a);
    // The right edge of a is at 100, so this point is 6 outside and hits, while (110, 50) is 10
    // outside and misses.
    QCOMPARE(f->view->HitTest(GVPPoint(106, 50)), a); // tolerance 8
    QVERIFY(!f->view->HitTest(GVPPoint(110, 50)));
    // Inside b, which is not marked yet, and 30 beyond a both ways.
    QVERIFY(!f->view->HitTest(GVPPoint(130, 130)));
    // In mark order, not paint order.
    f->view->MarkObj(b, f->pv);
    QCOMPARE(f->view->HitTest(GVPPoint(80, 80)), a);
    QCOMPARE(f->view->HitTest(GVPPoint(130, 130)), b);
}

void tst_GVDrawViewDesigner::runtimeHitTestAsksThePage()
{
    // In the runtime form the marks play no part: b, on top, answers with nothing marked and also
    // when a alone is marked. The designer form would give null and a for the same two calls.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDrawShape* a = ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    CGVDrawShape* b = ViewModel::fill(f->page, GVPRect(60, 60, 140, 140), 0x0000FF);
    QCOMPARE(f->view->HitTest(GVPPoint(80, 80)), b);
    f->view->MarkObj(a, f->pv);
    QCOMPARE(f->view->HitTest(GVPPoint(80, 80)), b);
}

void tst_GVDrawViewDesigner::pickTopShapeWithinHalfD_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("hit");
    // The shape's right edge is at 100 and the reach is half of D. With D 20 the last hit is at
    // 100 + 10 = 110 and 111 misses; with D 40 the limit moves to 120.
    QTest::newRow("D 20 inside") << 20 << 100 << true;
    QTest::newRow("D 20 at 10") << 20 << 110 << true;
    QTest::newRow("D 20 at 11") << 20 << 111 << false;
    QTest::newRow("D 40 at 20") << 40 << 120 << true;
    QTest::newRow("D 40 at 21") << 40 << 121 << false;
}

void tst_GVDrawViewDesigner::pickTopShapeWithinHalfD()
{
    QFETCH(int, d);
    QFETCH(int, x);
    QFETCH(bool, hit);
    f->host.snapDistance = d;
    CGVDrawShape* shape = ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    QCOMPARE(f->view->PickTopShape(GVPPoint(x, 50)), hit ? shape : nullptr);
    // For a shape that is in no group both calls have to give the same answer.
    QCOMPARE(f->view->PickTopShapeInGroup(GVPPoint(x, 50)), hit ? shape : nullptr);
    shape->SetVisible(false);
    // (50, 50) is well inside the shape, so the null comes from its being hidden and not from the
    // distance.
    QVERIFY(!f->view->PickTopShape(GVPPoint(50, 50)));
}

void tst_GVDrawViewDesigner::pickTopShapeInGroup()
{
    CGVDrawShape* group = PVDraw()->MakeNewObject(100, 1, f->page, nullptr);
    // The cast is unchecked and relies on the pair 100, 1 producing a group; the members below
    // come from 100, 3.
    auto* g = static_cast<CGVGroupShape*>(group);
    CGVDrawShape* left = PVDraw()->MakeNewObject(100, 3, f->page, nullptr);
    left->NbcSetSnapRect(GVPRect(20, 20, 60, 60));
    CGVDrawShape* right = PVDraw()->MakeNewObject(100, 3, f->page, nullptr);
    right->NbcSetSnapRect(GVPRect(100, 20, 140, 60));
    g->AddShape(left);
    g->AddShape(right);
    f->page->InsertObject(group);
    // The member's outline at its left edge; the group itself in the gap.
    QCOMPARE(f->view->PickTopShapeInGroup(GVPPoint(100, 40)), right);
    QCOMPARE(f->view->PickTopShape(GVPPoint(100, 40)), group);
    QCOMPARE(f->view->PickTopShapeInGroup(GVPPoint(20, 40)), left);
    QVERIFY(!f->view->PickTopShapeInGroup(GVPPoint(300, 200)));
}

void tst_GVDrawViewDesigner::pickShapeNear()
{
    CGVDrawShape* low = ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    CGVDrawShape* high = ViewModel::fill(f->page, GVPRect(60, 60, 140, 140), 0x0000FF);
    // Bottom first: the lower shape answers where both are near.
    QCOMPARE(f->view->PickShapeNear(0, GVPPoint(80, 80)), low);
    // This point is also only 10 above high, whose top edge is at 60, so low answers because of
    // the bottom-first order and not because it is nearer.
    QCOMPARE(f->view->PickShapeNear(1, GVPPoint(124, 50)), low); // 24 beside it
    // 20 beyond high's corner at (140, 140) in both directions still hits, and 26 beyond it in
    // both directions misses. low ends at 100 and is too far away for either.
    QCOMPARE(f->view->PickShapeNear(0, GVPPoint(160, 160)), high);
    QVERIFY(!f->view->PickShapeNear(0, GVPPoint(166, 166)));
}

void tst_GVDrawViewDesigner::escapeCancelsDrag()
{
    CGVDrawShape* shape = ViewModel::fill(f->page, GVPRect(50, 50, 100, 100), 0xFF0000);
    const QByteArray before = PageBytes(f->page);
    const GVPRect rect = shape->GetSnapRect();
    // The press lands inside the shape, so the moves that follow drag it instead of drawing a
    // band.
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
    f->editor.moveTo(QPoint(120, 130));
    f->editor.moveTo(QPoint(150, 160));
    QVERIFY(f->view->IsAction());
    QTest::keyClick(&f->editor, Qt::Key_Escape);
    QVERIFY(!f->view->IsAction());
    // The button is still down when Escape arrives. This late release must find no drag to finish,
    // or the shape would move after all and leave an undo action.
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 160));
    QCOMPARE(shape->GetSnapRect(), rect);
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

void tst_GVDrawViewDesigner::escapeCancelsRubberBand()
{
    CGVDrawShape* shape = ViewModel::fill(f->page, GVPRect(50, 50, 100, 100), 0xFF0000);
    // The press is on empty paper and the move goes to (150, 150), so the band encloses the shape.
    // If Escape had not ended it, the release could mark the shape.
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    f->editor.moveTo(QPoint(150, 150));
    QVERIFY(f->view->IsAction());
    QTest::keyClick(&f->editor, Qt::Key_Escape);
    QVERIFY(!f->view->IsAction());
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QVERIFY(!f->view->IsObjMarked(shape));
}

void tst_GVDrawViewDesigner::escapeWithNothingRunning()
{
    CGVDrawShape* shape = ViewModel::fill(f->page, GVPRect(50, 50, 100, 100), 0xFF0000);
    f->view->MarkObj(shape, f->pv);
    const QByteArray before = PageBytes(f->page);
    QTest::keyClick(&f->editor, Qt::Key_Escape);
    // Escape without a running action keeps the marks; it does not fall back to unmarking.
    QVERIFY(f->view->IsObjMarked(shape));
    QCOMPARE(PageBytes(f->page), before);
}

void tst_GVDrawViewDesigner::deleteMarkedOneUndoStep()
{
    CGVDrawShape* a = Rect(f->page, GVPRect(20, 20, 80, 80));
    Rect(f->page, GVPRect(120, 20, 180, 80));
    CGVDrawShape* c = Rect(f->page, GVPRect(220, 20, 280, 80));
    const QByteArray before = PageBytes(f->page);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(c, f->pv);
    QTest::keyClick(&f->editor, Qt::Key_Delete);
    // The unmarked middle shape stays. Both deletions share one undo action, so a single Undo has
    // to bring back a and c together.
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(f->page->count(), 3UL);
    QCOMPARE(PageBytes(f->page), before);
}

void tst_GVDrawViewDesigner::deleteRemovesSelectedHelpLineOnce()
{
    CGVDrawShape* a = Rect(f->page, GVPRect(20, 20, 80, 80));
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(100, 0), GVPHELPLINE_VERTICAL));
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(0, 150), GVPHELPLINE_HORIZONTAL));
    f->pv->InsertHelpLine(GVPHelpLine(GVPPoint(200, 0), GVPHELPLINE_VERTICAL));
    QCOMPARE(f->pv->GetFirstSelectedHelpLine(), -1);
    // What the guide-line pick leaves: the last picked line selected.
    f->pv->GetHelpLines()[1].SetSelected(1);
    f->pv->GetHelpLines()[2].SetSelected(1);
    QVERIFY(f->pv->HasSelectedHelpLine());
    f->view->MarkObj(a, f->pv);
    QTest::keyClick(&f->editor, Qt::Key_Delete);
    // Shapes and the first selected line in one command.
    QCOMPARE(f->page->count(), 0UL);
    QCOMPARE(f->pv->GetHelpLines().GetCount(), quint16(2));
    // The line at (0, 150) went, so the one at (200, 0) moved from index 2 to index 1 and is still
    // selected.
    QCOMPARE(f->pv->GetHelpLines()[1].GetPos(), GVPPoint(200, 0));
    // No shape is marked any more, and the selected line alone is enough for the command to act.
    // The third Delete finds neither, so the line at (100, 0) stays.
    QTest::keyClick(&f->editor, Qt::Key_Delete);
    QCOMPARE(f->pv->GetHelpLines().GetCount(), quint16(1));
    QCOMPARE(f->pv->GetHelpLines()[0].GetPos(), GVPPoint(100, 0));
    QTest::keyClick(&f->editor, Qt::Key_Delete);
    QCOMPARE(f->pv->GetHelpLines().GetCount(), quint16(1));

    // The runtime form deletes no help line.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    // DeleteMarked is called directly here, with a line selected that the designer form would have
    // removed.
    f->pv->GetHelpLines()[0].SetSelected(1);
    f->view->DeleteMarked();
    QCOMPARE(f->pv->GetHelpLines().GetCount(), quint16(1));
}

void tst_GVDrawViewDesigner::cloneMarkedOneUndoStep()
{
    CGVDrawShape* a = Rect(f->page, GVPRect(20, 20, 80, 80));
    CGVDrawShape* b = Rect(f->page, GVPRect(120, 20, 180, 80));
    Rect(f->page, GVPRect(220, 20, 280, 80));
    const QByteArray before = PageBytes(f->page);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->CloneMarked();
    // Three shapes and two clones make 5. The clones go on top, at indexes 3 and 4, in the order
    // of their originals and with the same rectangles.
    QCOMPARE(f->page->count(), 5UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    // The clones are marked in place of their originals.
    QCOMPARE(f->view->GetMarkedObjCount(), 2u);
    QVERIFY(!f->view->IsObjMarked(a));
    QCOMPARE(f->page->GetObj(3)->GetSnapRect(), GVPRect(20, 20, 80, 80));
    QCOMPARE(f->page->GetObj(4)->GetSnapRect(), GVPRect(120, 20, 180, 80));
    // A clone gets a key of its own; sharing the original's would leave two shapes on the page
    // with one key.
    QVERIFY(f->page->GetObj(3)->GetKeyId1() != a->GetKeyId1());
    f->vm.model->Undo();
    QCOMPARE(f->page->count(), 3UL);
    QCOMPARE(PageBytes(f->page), before);
}

void tst_GVDrawViewDesigner::cloneWithoutMarksDoesNothing()
{
    Rect(f->page, GVPRect(20, 20, 80, 80));
    f->view->CloneMarked();
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
    // The runtime's clone does nothing, marks or not.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    // A shape is marked this time, so it is the form and not a lack of marks that stops the clone.
    f->view->MarkObj(f->page->GetObj(0), f->pv);
    f->view->CloneMarked();
    QCOMPARE(f->page->count(), 1UL);
}

void tst_GVDrawViewDesigner::mouseHandlersAnswer()
{
    ViewModel::fill(f->page, GVPRect(20, 20, 100, 100), 0xFF0000);
    // In design mode the view keeps the presses.
    QVERIFY(f->view->OnLButtonDown(0, CPoint(50, 50)) != 0);
    QVERIFY(f->view->OnRButtonDown(0, CPoint(300, 200)) != 0);
    // Design mode is the model's switch and separate from the form, which stays on designer here.
    // With it off, a press on empty paper answers 0, and one on the shape answers 1 and leaves a
    // current shape.
    f->vm.model->SetDesignMode(0);
    QCOMPARE(f->view->OnLButtonDown(0, CPoint(300, 200)), 0);
    QCOMPARE(f->view->OnRButtonDown(0, CPoint(300, 200)), 0);
    QCOMPARE(f->view->OnLButtonDown(0, CPoint(50, 50)), 1);
    QVERIFY(f->view->GetCurrentShape());
}

QTEST_MAIN(tst_GVDrawViewDesigner)
#include "tst_gvdrawviewdesigner.moc"
