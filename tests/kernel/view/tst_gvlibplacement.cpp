/*
 * Drives the two drag methods that place a ready-made shape, one by resizing it and one by moving
 * it, without a real create view. press() or its inline equivalent prepares the view's drag state,
 * then Beg, Mov and End are called in that order. CreateDouble hands the methods the shape and the
 * page view, and the result is read from the shape after End.
 */
#include "dragviewkit.h"

#include <QtTest/QtTest>

namespace
{
// Stands for the create view: holds the shape being placed and counts the
// feedback calls.
class CreateDouble : public GVXCreateFeedback
{
public:
    // Neither pointer is owned. The tests declare the shape before the double, so it outlives both
    // the double and the drag method.
    CreateDouble(CGVDrawShape* shape, CGVPageView* pageView)
        : m_pShape(shape), m_pPV(pageView) {}
    CGVDrawShape* GetCreateObj() const override { return m_pShape; }
    CGVPageView* GetCreatePV() const override { return m_pPV; }
    // Show and hide only count, which lets a test check that each outline shown was also hidden.
    void ShowCreateObj(GVBasePainter*) override { ++shows; }
    void HideCreateObj(GVBasePainter*) override { ++hides; }
    void DrawCreateObj(GVBasePainter*, int) const override {}
    CGVDrawShape* m_pShape;
    CGVPageView* m_pPV;
    int shows = 0;
    int hides = 0;
};

// A view whose creations grow from their first point as the centre.
class CentreView : public CGVDrawView
{
public:
    using CGVDrawView::CGVDrawView;
    // Makes the resize method take the press point as the centre of the new shape instead of its
    // corner.
    int IsCreate1stPointAsCenter() const override { return 1; }
};
} // namespace

class tst_ImpgvpCreateLibObj : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<DragFixture>(); }
    void cleanup() { f.reset(); }

    void resizeFactors_data();
    void resizeFactors();
    void resizeFromCentre();
    void moveCentresOnPointer();
    void moveSnapsWholeRectangle();
    void clickWithoutMovePlacesNothing();

private:
    // The drag state as the create view prepares it for a placement.
    void press(CGVDragView& view, const GVPPoint& p)
    {
        CGVDragStat& drag = view.GetDragStat();
        // Reset comes first because it starts the drag record anew at p; view, page view and
        // minimum move are then filled in for this drag.
        drag.Reset(p);
        drag.SetView(static_cast<GVXDragView*>(&view));
        drag.SetPageView(f->pv);
        // A minimum of one unit lets the smallest real movement count as a drag, while a press
        // without any movement still does not.
        drag.SetMinMove(1);
    }
    std::unique_ptr<DragFixture> f;
};

void tst_ImpgvpCreateLibObj::resizeFactors_data()
{
    QTest::addColumn<GVPPoint>("pointer");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("xNum");
    QTest::addColumn<int>("xDen");
    QTest::addColumn<int>("yNum");
    QTest::addColumn<int>("yDen");
    QTest::addColumn<GVPRect>("result");
    // A 100 x 50 shape pressed at (10, 10).
    QTest::newRow("2 and 1/2") << GVPPoint(210, 35) << false << false << 2 << 1 << 1 << 2 << GVPRect(10, 10, 210, 35);
    // With proportions kept, one factor serves both axes. Normally it is the smaller one, 1/2,
    // giving 50 x 25; with big-orthogonal set, as in the next row, it is the larger one, 2, giving
    // 200 x 100.
    QTest::newRow("keep proportions: 1/2") << GVPPoint(210, 35) << true << false << 1 << 2 << 1 << 2
                                           << GVPRect(10, 10, 60, 35);
    QTest::newRow("keep proportions, big-orthogonal: 2") << GVPPoint(210, 35) << true << true << 2 << 1 << 2 << 1
                                                         << GVPRect(10, 10, 210, 110);
    // The pointer lies 200 to the left, so x gets -200 / 100 = -2 and the shape extends from 10
    // back to -190.
    QTest::newRow("left of the press point: negative x") << GVPPoint(-190, 35) << false << false << -2 << 1 << 1 << 2
                                                         << GVPRect(-190, 10, 10, 35);
}

void tst_ImpgvpCreateLibObj::resizeFactors()
{
    QFETCH(GVPPoint, pointer);
    QFETCH(bool, keep);
    QFETCH(bool, big);
    QFETCH(int, xNum);
    QFETCH(int, xDen);
    QFETCH(int, yNum);
    QFETCH(int, yDen);
    QFETCH(GVPRect, result);
    std::unique_ptr<CGVRectShape> shape(keep ? new RestrictedShape(GVPRect(0, 0, 100, 50), 0x04)
                                             : new CGVRectShape(GVPRect(0, 0, 100, 50)));
    shape->NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    // Ortho is off in each row, so IsKeepProportions() can be true only on account of the shape
    // itself.
    f->view->SetOrtho(0);
    f->view->SetBigOrtho(big);
    CreateDouble create(shape.get(), f->pv);
    press(*f->view, GVPPoint(10, 10));
    ImpgvpCreateLibObjResize method(*f->view, create);
    QVERIFY(method.Beg());
    QCOMPARE(bool(method.IsKeepProportions()), keep);
    // Beg has already moved the shape's top left corner onto the press point, at its full size. No
    // outline exists until the first Mov, unlike in the move method, which shows one at once.
    QCOMPARE(shape->GetSnapRect(), GVPRect(10, 10, 110, 60));
    QCOMPARE(f->pv->GetDragPoly().Count(), quint16(0));
    method.Mov(pointer);
    QCOMPARE(method.GetXFact(), YPLFraction(xNum, xDen));
    QCOMPARE(method.GetYFact(), YPLFraction(yNum, yDen));
    QVERIFY(f->pv->GetDragPoly().Count() > 0);
    QVERIFY(method.End(0));
    GVPRect r = shape->GetSnapRect();
    // A negative factor mirrors the shape; Justify puts the edges in order so that the rectangle
    // can be compared with the row's.
    r.Justify();
    QCOMPARE(r, result);
    QCOMPARE(create.shows, create.hides);
}

void tst_ImpgvpCreateLibObj::resizeFromCentre()
{
    CentreView view(f->vm.model.get());
    view.ShowPage(f->page, GVPPoint(0, 0));
    // With snapping on, the grid could pull the pointer and change the factors.
    view.SetSnapEnabled(0);
    view.SetOrtho(0);
    CGVRectShape shape(GVPRect(0, 0, 100, 50));
    CreateDouble create(&shape, view.GetPageViewPvNum(0));
    CGVDragStat& drag = view.GetDragStat();
    drag.Reset(GVPPoint(100, 100));
    drag.SetView(static_cast<GVXDragView*>(&view));
    drag.SetMinMove(1);
    ImpgvpCreateLibObjResize method(view, create);
    QVERIFY(method.Beg());
    // Factors against half the size: (50, 25) away gives 1 and 1.
    method.Mov(GVPPoint(150, 125));
    QCOMPARE(method.GetXFact(), YPLFraction(1, 1));
    QCOMPARE(method.GetYFact(), YPLFraction(1, 1));
    QVERIFY(method.End(0));
    // The press point is the centre of the placed shape.
    QCOMPARE(shape.GetSnapRect(), GVPRect(50, 75, 150, 125));
}

void tst_ImpgvpCreateLibObj::moveCentresOnPointer()
{
    CGVRectShape shape(GVPRect(0, 0, 100, 50));
    CreateDouble create(&shape, f->pv);
    press(*f->view, GVPPoint(200, 200));
    ImpgvpCreateLibObjMove method(*f->view, create);
    QVERIFY(method.Beg());
    // The drag state's own snapping of the pointer is off, because this method snaps the shape's
    // rectangle instead, as the next test shows.
    QVERIFY(f->view->GetDragStat().IsNoSnap());
    // The outline is centred on the press point at once.
    QCOMPARE(f->pv->GetDragPoly().GetBoundRect().Center(), GVPPoint(200, 200));
    method.Mov(GVPPoint(300, 300));
    QCOMPARE(f->pv->GetDragPoly().GetBoundRect().Center(), GVPPoint(300, 300));
    QVERIFY(method.End(0));
    // Half the size, (50, 25), to either side of the pointer at (300, 300).
    QCOMPARE(shape.GetSnapRect(), GVPRect(250, 275, 350, 325));
    QVERIFY(method.IsMoveOnly());
}

void tst_ImpgvpCreateLibObj::moveSnapsWholeRectangle()
{
    f->view->SetSnapEnabled(1);
    f->view->SetGridSnap(1);
    f->view->SetSnapGridSize(GVPSize(100, 100));
    // Only the 100-unit grid: no finer snap width of the view's defaults.
    f->view->SetSnapGridWidth(YPLFraction(0, 1), YPLFraction(0, 1));
    f->view->SetSnapDist(GVPSize(5, 5));
    CGVRectShape shape(GVPRect(0, 0, 100, 50));
    CreateDouble create(&shape, f->pv);
    press(*f->view, GVPPoint(200, 200));
    ImpgvpCreateLibObjMove method(*f->view, create);
    QVERIFY(method.Beg());
    // The pointer itself lies far from the grid; the left edge is one unit off it.
    method.Mov(GVPPoint(349, 358));
    QVERIFY(method.End(0));
    QCOMPARE(shape.GetSnapRect(), GVPRect(300, 333, 400, 383));
}

void tst_ImpgvpCreateLibObj::clickWithoutMovePlacesNothing()
{
    CGVRectShape a(GVPRect(0, 0, 100, 50));
    CreateDouble createA(&a, f->pv);
    press(*f->view, GVPPoint(200, 200));
    ImpgvpCreateLibObjMove move(*f->view, createA);
    QVERIFY(move.Beg());
    // End reports failure when the pointer never moved, and the shape keeps the rectangle it had
    // before Beg.
    QVERIFY(!move.End(0));
    QCOMPARE(a.GetSnapRect(), GVPRect(0, 0, 100, 50));

    CGVRectShape b(GVPRect(0, 0, 100, 50));
    CreateDouble createB(&b, f->pv);
    press(*f->view, GVPPoint(200, 200));
    ImpgvpCreateLibObjResize resize(*f->view, createB);
    QVERIFY(resize.Beg());
    // Only the return value is checked here: for a resize, Beg has already shifted the shape to
    // the press point.
    QVERIFY(!resize.End(0));
}

QTEST_MAIN(tst_ImpgvpCreateLibObj)
#include "tst_gvlibplacement.moc"
