// The object-edit view: no text edit and no macro area ever held, and the
// routing of actions and attributes to the layers below.
#include "editviewkit.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shape/gvpobjuserdata.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvmouseevent.h"

#include <QtTest/QtTest>

// Qt Test calls init() before and cleanup() after every test function and every data row, so
// marks, shapes and undo actions never carry over from one to the next.
class tst_CGVObjEditView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshLayerState();
    void inputHooksConsumeNothing();
    void textEditNeverStarts();
    void textEditHitIsFalseEverywhere_data();
    void textEditHitIsFalseEverywhere();
    void macroOnOrdinaryShapeStartsNothing();
    void macroTrackingRoutesTheActions();
    void getAttributesAsTheEditView();
    void setAttributesReachesMarksAndDefaults_data();
    void setAttributesReachesMarksAndDefaults();
    void rubberBandStillRunsThroughTheLayer();

private:
    CGVRectShape* rect(const GVPRect& r);
    // Lives for one test function or data row only; pointers to shapes or page views taken from it
    // must not be kept longer.
    std::unique_ptr<MarkFixture> f;
};

namespace {

// A shape with a macro area: counts its macro runs.
class MacroShape : public FillShape
{
public:
    using FillShape::FillShape;
    // A non-zero answer is what lets BegMacroObj() track this shape; the plain rectangle of
    // macroOnOrdinaryShapeStartsNothing() is turned down.
    int HasMacro() const override { return 1; }
    // Only counts, so a test can prove from m_nRuns that no macro ran.
    int DoMacro(const GVPObjMacroHitRec&) override { return ++m_nRuns; }
    int m_nRuns = 0;
};

} // namespace

void tst_CGVObjEditView::init()
{
    f = std::make_unique<MarkFixture>();
}

void tst_CGVObjEditView::cleanup()
{
    f.reset();
}

// The shape goes straight into the fixture's page, and no test deletes it. It is unmarked and
// carries no attributes of its own until a test sets them.
CGVRectShape* tst_CGVObjEditView::rect(const GVPRect& r)
{
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(r);
    f->page->InsertObject(shape);
    return shape;
}

void tst_CGVObjEditView::freshLayerState()
{
    CGVObjEditView& v = *f->view;
    QCOMPARE(v.GetScriptType(), 0);
    QCOMPARE(v.IsQuickTextEditMode(), 1);
    QCOMPARE(v.IsMacroMode(), 1);
    QVERIFY(!v.IsTextEdit());
    QVERIFY(!v.IsMacroObj());
    QCOMPARE(v.ImpGetTextEditBackgroundColor(), 0xFFFFFFu);
    // Quick text edit and macro mode are separate switches: turning the first off must leave the
    // second at 1.
    v.SetQuickTextEditMode(0);
    QCOMPARE(v.IsQuickTextEditMode(), 0);
    QCOMPARE(v.IsMacroMode(), 1);
}

void tst_CGVObjEditView::inputHooksConsumeNothing()
{
    CGVObjEditView& v = *f->view;
    MouseEvent press;
    press.aPos = GVPPoint(30, 30);
    press.nCode = MouseEvent::LEFT;
    press.nClicks = 1;
    // This layer's own hooks: the draw view above it dispatches the pointer.
    QVERIFY(!v.CGVObjEditView::MouseButtonDown(press, &f->host));
    QVERIFY(!v.CGVObjEditView::MouseMove(press, &f->host));
    QVERIFY(!v.CGVObjEditView::MouseButtonUp(press, &f->host));
    // The null event checks that this layer answers without looking at what it was given.
    QVERIFY(!v.CGVObjEditView::Command(nullptr, &f->host));
    QVERIFY(!v.Yank());
    QVERIFY(!v.Cut());
    QVERIFY(!v.Paste(&f->host));
    // Without a text edit the event keeps its position.
    v.AddTextEditOfs(press);
    QCOMPARE(press.aPos, GVPPoint(30, 30));
}

void tst_CGVObjEditView::textEditNeverStarts()
{
    auto* text = new CGVTextShape;
    text->NbcSetSnapRect(GVPRect(20, 20, 120, 60));
    f->page->InsertObject(text);
    CGVObjEditView& v = *f->view;
    // Called once with every argument and once with the defaults, since both forms must refuse. A
    // refusal may leave nothing behind: no edit object, no frame and no running action.
    QVERIFY(!v.BegTextEdit(text, f->pv, nullptr, 1, nullptr, nullptr, 0, 0));
    QVERIFY(!v.BegTextEdit(text, f->pv, nullptr));
    QVERIFY(!v.IsTextEdit());
    QVERIFY(!v.GetTextEditObject());
    QVERIFY(!v.IsTextEditFrame());
    // Ending without a running edit is allowed and answers 0.
    QCOMPARE(v.EndTextEdit(), 0);
    QVERIFY(!v.IsAction());
}

void tst_CGVObjEditView::textEditHitIsFalseEverywhere_data()
{
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<int>("tolerance");
    // The shape spans 20 to 120 by 20 to 60, so the rows take a point well inside, its top left
    // corner with a tolerance of 3, and a point far away with a wide tolerance.
    QTest::newRow("inside the text shape") << GVPPoint(50, 40) << 0;
    QTest::newRow("on its frame") << GVPPoint(20, 20) << 3;
    QTest::newRow("outside the page") << GVPPoint(-500, 900) << 100;
}

void tst_CGVObjEditView::textEditHitIsFalseEverywhere()
{
    QFETCH(GVPPoint, point);
    QFETCH(int, tolerance);
    auto* text = new CGVTextShape;
    text->NbcSetSnapRect(GVPRect(20, 20, 120, 60));
    f->page->InsertObject(text);
    // The text shape is marked first, because a marked text would be the likeliest one to count as
    // hit.
    f->view->MarkObj(text, f->pv);
    QVERIFY(!f->view->IsTextEditHit(point, qint16(tolerance)));
    QVERIFY(!f->view->IsTextEditFrameHit(point));
}

void tst_CGVObjEditView::macroOnOrdinaryShapeStartsNothing()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    CGVObjEditView& v = *f->view;
    // The shape has no macro, so no tracking starts even though the point (30, 30) lies inside it
    // and a window is given.
    QVERIFY(!v.BegMacroObj(GVPPoint(30, 30), 2, a, f->pv, f->view->GetWinPainter()));
    QVERIFY(!v.IsAction());
    // A running rubber band stays the action.
    QVERIFY(v.BegMarkObj(GVPPoint(100, 100)));
    QVERIFY(v.IsAction());
    // A refused macro must not break off the action that is already running: the rubber band has
    // to survive the call and end only through BrkAction().
    QVERIFY(!v.BegMacroObj(GVPPoint(30, 30), 2, a, f->pv, f->view->GetWinPainter()));
    QVERIFY(v.IsAction());
    QVERIFY(v.IsMarkObj());
    v.BrkAction();
    QVERIFY(!v.IsAction());
}

void tst_CGVObjEditView::macroTrackingRoutesTheActions()
{
    auto* m = f->add<MacroShape>(GVPRect(10, 20, 60, 70), 0xFF0000);
    CGVPageView* pv = f->pv;
    // A page offset that differs in x and y makes a forgotten or swapped offset show up in the
    // action rectangle below.
    f->view->SetPagePos(pv, GVPPoint(5, 7));
    CGVObjEditView& v = *f->view;
    // No window: nothing starts.
    QVERIFY(!v.BegMacroObj(GVPPoint(30, 30), 2, m, pv, nullptr));
    QVERIFY(!v.IsMacroObj());
    GVBasePainter* window = f->view->GetWinPainter();
    QVERIFY(window);
    // Started, though the answer is false in every case.
    QVERIFY(!v.BegMacroObj(GVPPoint(30, 30), 2, m, pv, window));
    // BegMacroObj() returns false whether or not it starts, so the state has to be asked for
    // separately.
    QVERIFY(v.IsMacroObj());
    QVERIFY(v.IsAction());
    GVPRect r;
    v.TakeActionRect(r);
    // The shape knows its bounds in page coordinates while the action rectangle is in view
    // coordinates. The page position makes the difference: a corner at (10, 20) turns into (15,
    // 27).
    GVPRect expected = m->GetCurrentBoundRect();
    expected.OffsetRect(5, 7);
    QCOMPARE(r, expected);
    // Less the page offset this is (30, 29), still inside the shape, and the tracking goes on.
    v.MovAction(GVPPoint(35, 36));
    QVERIFY(v.IsMacroObj());
    // The pressed form is never shown by the layer itself: ending runs nothing.
    v.EndAction();
    QVERIFY(!v.IsMacroObj());
    QVERIFY(!v.IsAction());
    QCOMPARE(m->m_nRuns, 0);
    // Tracking can start again after EndAction(), and BrkAction() is the second way out; both must
    // clear the macro object.
    QVERIFY(!v.BegMacroObj(GVPPoint(30, 30), 2, m, pv, window));
    v.BrkAction();
    QVERIFY(!v.IsMacroObj());
}

void tst_CGVObjEditView::getAttributesAsTheEditView()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(70, 10, 120, 60));
    a->SetItem(XLineWidthItem(12));
    b->SetItem(XLineWidthItem(12));
    // The width is set alike on both shapes but the colour on one only, so the marks give the
    // query both a shared and a one-sided attribute to merge.
    a->SetItem(XLineColorItem(0, GVPColor(0xFF0000)));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    GVPXItemSet viaLayer(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    GVPXItemSet viaEdit(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    QVERIFY(static_cast<CGVObjEditView&>(*f->view).GetAttributes(viaLayer, 1));
    // The qualified name skips any override, which gives the edit view's own answer to compare
    // with.
    QVERIFY(f->view->CGVEditView::GetAttributes(viaEdit, 1));
    for (quint16 which = 1000; which <= 1294; ++which)
        QCOMPARE(viaLayer.GetItemState(which, 0), viaEdit.GetItemState(which, 0));
    // Equal item states could still hide different values, so the shared width is compared by
    // value as well.
    QCOMPARE(static_cast<const CGVCntInt32Item&>(viaLayer.Get(1002)).GetValue(),
             static_cast<const CGVCntInt32Item&>(viaEdit.Get(1002)).GetValue());
    bool ok = false;
    QVERIFY(!f->view->GetStyleSheet(ok));
}

void tst_CGVObjEditView::setAttributesReachesMarksAndDefaults_data()
{
    QTest::addColumn<bool>("marked");
    QTest::newRow("the marked shape") << true;
    QTest::newRow("the view defaults") << false;
}

// Dialogs set attributes on the draw view: they reach the marks, or the
// defaults when nothing is marked.
void tst_CGVObjEditView::setAttributesReachesMarksAndDefaults()
{
    QFETCH(bool, marked);
    auto* a = rect(GVPRect(10, 10, 60, 60));
    // Without a mark the same call has to go to the view defaults and leave the shape alone.
    if (marked)
        f->view->MarkObj(a, f->pv);
    GVPXItemSet set(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XLineWidthItem(31));
    QVERIFY(static_cast<CGVObjEditView&>(*f->view).SetAttributes(set, 0));
    // 1002 is the id under which the line width is read back. An unmarked shape keeps its 0, a
    // marked one takes the 31.
    QCOMPARE(static_cast<const CGVCntInt32Item&>(a->GetItem(1002)).GetValue(), marked ? 31 : 0);
    // Changing a marked shape records one undo action; changing the defaults records none.
    QCOMPARE(f->vm.model->GetUndoActionCount(), marked ? 1UL : 0UL);
    // With nothing marked GetAttributes() reads the defaults, so the mark has to go before they
    // can be checked.
    f->view->UnmarkAllObj();
    GVPXItemSet got(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    QVERIFY(f->view->GetAttributes(got, 1));
    const bool defaultSet = got.GetItemState(1002, 0) == GV_ITEM_SET
                            && static_cast<const CGVCntInt32Item&>(got.Get(1002)).GetValue() == 31;
    // The value lands in exactly one place: on the marked shape or in the defaults, never in both.
    QCOMPARE(defaultSet, !marked);
}

void tst_CGVObjEditView::rubberBandStillRunsThroughTheLayer()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(200, 10, 260, 60));
    // The band from (5, 5) to (100, 100) encloses the first rectangle, which ends at 60, and does
    // not reach the second, which starts at 200.
    QVERIFY(f->view->BegMarkObj(GVPPoint(5, 5)));
    f->view->MovAction(GVPPoint(100, 100));
    f->view->EndAction();
    QVERIFY(f->view->IsObjMarked(a));
    QVERIFY(!f->view->IsObjMarked(b));
}

QTEST_MAIN(tst_CGVObjEditView)
#include "tst_gvobjeditview.moc"
