/*
 * Runs whole drags on a CGVDragView: shapes are marked, BegDragObj() picks a method from mode,
 * handle and marked shapes, MovDragObj() moves, and EndDragObj() or a break-off finishes. The
 * results are checked from three sides: the page bytes and undo steps, the drag polygons held by
 * the page view, and the pixels that the XOR feedback leaves on a small canvas. A fixture rebuilt
 * around each data row holds the model, page and view, so marks and undo steps do not carry over.
 * Small shape doubles force the outlines and connector calls that some tests need.
 */
#include "dragviewkit.h"
#include "overlaycanvas.h"

#include "kernel/items/gvundoaction.h"
#include "kernel/shapes/gvportshape.h"

#include <QtTest/QtTest>

namespace
{
// Feedback is drawn in XOR with the drag colour: a pixel shows it when it
// differs from the pattern. The canvas keeps painting while this reads.
bool Shown(const OverlayCanvas& c, int x, int y)
{
    // The mask drops the alpha byte, so only a change of colour counts.
    return (c.image.pixel(x, y) & 0xFFFFFF) != (c.original.pixel(x, y) & 0xFFFFFF);
}

// Every changed pixel lies on the outline of r (one pixel of slack), and
// the outline is there: its four corners changed.
bool OutlineAt(const OverlayCanvas& c, const GVPRect& r)
{
    // Counts the changed pixels, because an empty canvas would otherwise pass the position test
    // below.
    int n = 0;
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x) {
            if (!Shown(c, x, y))
                continue;
            ++n;
            // A pixel may sit on a vertical edge within the height or on a horizontal edge within
            // the width; anything inside or outside that band rejects the whole canvas.
            const bool nearX = std::abs(x - r.left) <= 1 || std::abs(x - r.right) <= 1;
            const bool nearY = std::abs(y - r.top) <= 1 || std::abs(y - r.bottom) <= 1;
            const bool inX = x >= r.left - 1 && x <= r.right + 1;
            const bool inY = y >= r.top - 1 && y <= r.bottom + 1;
            if (!((nearX && inY) || (nearY && inX)))
                return false;
        }
    // Half the perimeter is enough, so an outline with gaps still passes: a 20 by 15 rectangle
    // needs 35 changed pixels.
    return n >= (r.right - r.left) + (r.bottom - r.top);
}
} // namespace

namespace
{
// A line whose outline comes back closed over three points.
class ThreePointLine : public FillShape
{
public:
    using FillShape::FillShape;
    // The third point repeats the first, so a flat rectangle yields a line that runs there and
    // back over itself.
    void TakeXorPoly(YPLXPolyPolygon& poly, int) const override
    {
        YPLXPolygon xp(3);
        xp.Insert(0, GVPPoint(m_rcSnap.left, m_rcSnap.top), XPOLY_NORMAL);
        xp.Insert(1, GVPPoint(m_rcSnap.right, m_rcSnap.bottom), XPOLY_NORMAL);
        xp.Insert(2, GVPPoint(m_rcSnap.left, m_rcSnap.top), XPOLY_NORMAL);
        poly.Insert(xp);
    }
};
} // namespace

class tst_CGVDragView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row, not just around each test function,
    // so undo counts can be compared with absolute numbers such as 0 or 1.
    void init() { f = std::make_unique<DragFixture>(); }
    void cleanup() { f.reset(); }

    void methodChoice_data();
    void methodChoice();
    void ownDragFallsBackToFrameMove();
    void dragEndsInOneUndoStep_data();
    void dragEndsInOneUndoStep();
    void breakOffChangesNothing();
    void returningToStartBreaksOff();
    void feedbackSitsAtMovedPlaceAndGoesAway_data();
    void feedbackSitsAtMovedPlaceAndGoesAway();
    void tooManyShapesShowFramePolygon_data();
    void tooManyShapesShowFramePolygon();
    void twoPointLineIsDrawnAsTwoPoints();
    void connectorFeedbackLimits_data();
    void connectorFeedbackLimits();
    void insertPointBreakOffRestoresOutline();
    void insertPointEndLeavesOneStep();
    void insertGluePointIsOneGroup();
    void insertGluePointBreakOffRemovesIt();
    void checkInsertPos_data();
    void checkInsertPos();

private:
    std::unique_ptr<DragFixture> f;
};

void tst_CGVDragView::methodChoice_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("hitMoves");
    QTest::addColumn<int>("forced");
    QTest::addColumn<QString>("method");

    // mode, handle kind (0 none), marked shapes, own drag, marked hit moves always, forced, method
    QTest::newRow("move: corner of two shapes resizes") << 0 << 8 << 2 << false << false << 0 << "Resize";
    QTest::newRow("move: body of two shapes moves") << 0 << 0 << 2 << false << false << 0 << "Move";
    QTest::newRow("resize mode: body of two moves") << 1 << 0 << 2 << false << false << 0 << "Move";
    QTest::newRow("move: frame corner of one shape, frame handles") << 0 << 3 << 1 << false << false << 0 << "Resize";
    // The same handle kind on two plain shapes resizes; a single shape that supports its own drag
    // takes over instead, both on its handle and on its body.
    QTest::newRow("move: own handle of one own-drag shape") << 0 << 8 << 1 << true << false << 0 << "ObjOwn";
    QTest::newRow("move: body of one own-drag shape") << 0 << 0 << 1 << true << false << 0 << "ObjOwn";
    QTest::newRow("move: glue point") << 0 << 15 << 1 << false << false << 0 << "Move";
    QTest::newRow("rotate: rotation centre moves the handle") << 2 << 12 << 1 << false << false << 0 << "MovHdl";
    // With no method the drag must not start at all; the next row shows that a forced method skips
    // this choice.
    QTest::newRow("kind 16 has no method") << 0 << 16 << 1 << false << false << 0 << "";
    QTest::newRow("kind 16 runs a forced one") << 0 << 16 << 1 << false << false << 1 << "MovHdl";
    QTest::newRow("rotate: corner rotates") << 2 << 1 << 1 << false << false << 0 << "Rotate";
    QTest::newRow("rotate: edge slants") << 2 << 2 << 1 << false << false << 0 << "Slant";
    QTest::newRow("rotate: body rotates") << 2 << 0 << 1 << false << false << 0 << "Rotate";
    // Body hits normally follow the mode; with this flag they move the shapes instead, as the
    // mirror, crook and gradient rows also check.
    QTest::newRow("rotate: body moves when hits move") << 2 << 0 << 1 << false << true << 0 << "Move";
    QTest::newRow("shear: corner distorts") << 4 << 8 << 1 << false << false << 0 << "Distort";
    QTest::newRow("shear: edge shears") << 4 << 5 << 1 << false << false << 0 << "Shear";
    QTest::newRow("distort: corner distorts") << 6 << 6 << 1 << false << false << 0 << "Distort";
    QTest::newRow("mirror: body mirrors") << 3 << 0 << 1 << false << false << 0 << "Mirror";
    QTest::newRow("mirror: body moves when hits move") << 3 << 0 << 1 << false << true << 0 << "Move";
    QTest::newRow("crook: edge crooks") << 5 << 4 << 1 << false << false << 0 << "Crook";
    QTest::newRow("crook: body moves when hits move") << 5 << 0 << 2 << false << true << 0 << "Move";
    QTest::newRow("transparence: no drag") << 7 << 0 << 1 << false << false << 0 << "";
    QTest::newRow("transparence: corner no drag") << 7 << 8 << 1 << false << false << 0 << "";
    QTest::newRow("transparence: forced runs") << 7 << 0 << 1 << false << false << 2 << "Move";
    QTest::newRow("gradient: no drag") << 8 << 0 << 2 << false << false << 0 << "";
    QTest::newRow("gradient: body moves when hits move") << 8 << 0 << 1 << false << true << 0 << "Move";
}

void tst_CGVDragView::methodChoice()
{
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(bool, own);
    QFETCH(bool, hitMoves);
    QFETCH(int, forced);
    QFETCH(QString, method);

    // Distorting needs a shape whose points can be warped: a path.
    const bool warp = mode == GVPDRAG_SHEAR || mode == GVPDRAG_DISTORT;
    // The casts give both branches of the conditional one common pointer type, which it needs to
    // compile.
    CGVDrawShape* a = own ? static_cast<CGVDrawShape*>(f->add<OwnBodyDragShape>(GVPRect(100, 100, 200, 200), 0xFF0000))
        : warp ? static_cast<CGVDrawShape*>(f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200) }))
               : f->rect(GVPRect(100, 100, 200, 200));
    CGVDrawShape* b = f->rect(GVPRect(250, 100, 350, 200));
    f->view->SetDragMode(GVPDragMode(mode));
    f->view->MarkObj(a, f->pv);
    if (count > 1)
        f->view->MarkObj(b, f->pv);
    f->view->SetMarkedHitMovesAlways(hitMoves);
    if (QByteArray(QTest::currentDataTag()).contains("frame handles"))
        f->view->SetFrameHandles(1);

    // Own handles come from the list; frame and other handles stand alone.
    GVPHdl loose(GVPPoint(200, 200), GVPHdlKind(kind));
    // Stays null for kind 0, which means the pointer hit the body and no handle.
    GVPHdl* hdl = nullptr;
    if (kind == 12 || (own && kind))
        hdl = f->hdl(kind);
    else if (kind)
        hdl = &loose;
    // Guards the lookup in the fixture: a handle that is not in the list would turn the row into a
    // body drag and test the wrong thing.
    if (kind)
        QVERIFY(hdl);
    // The method is created here and handed to BegDragObj(); this test does not delete it.
    CGVDragMethod* forcedMethod = nullptr;
    if (forced == 1)
        forcedMethod = new GVPDragMovHdl(*f->view);
    else if (forced == 2)
        forcedMethod = new GVPDragMove(*f->view);

    const int started = f->view->BegDragObj(GVPPoint(150, 150), nullptr, hdl, 0, forcedMethod);
    // An empty method name in the row stands for a drag that must be refused, so the two have to
    // agree.
    QCOMPARE(bool(started), !method.isEmpty());
    QCOMPARE(MethodName(f->view->GetDragMethod()), method);
    // The view and its drag state have to name the same method object, and both have to be null
    // when nothing started.
    QCOMPARE(f->view->GetDragStat().GetDragMethod(), f->view->GetDragMethod());
    // Ends the drag while loose still exists, because the view lives on until cleanup(). In the
    // refused rows it runs with no drag under way.
    f->view->BrkDragObj();
    QVERIFY(!f->view->GetDragMethod());
}

void tst_CGVDragView::ownDragFallsBackToFrameMove()
{
    // A plain shape refuses a body drag of its own: the view moves it as a frame.
    FillShape* shape = f->add<FillShape>(GVPRect(100, 100, 200, 200), 0xFF0000);
    f->view->MarkObj(shape, f->pv);
    QVERIFY(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Move"));
    QVERIFY(f->view->IsFrameDrag());
    QVERIFY(!f->view->IsSpecialDrag());
    // The offset from (150, 150) is (10, 20), which takes (100, 100, 200, 200) to (110, 120, 210,
    // 220).
    f->view->MovDragObj(GVPPoint(160, 170));
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(shape->GetSnapRect(), GVPRect(110, 120, 210, 220));
}

void tst_CGVDragView::dragEndsInOneUndoStep_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("from");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<QString>("title");

    QTest::newRow("move") << 0 << 0 << GVPPoint(150, 150) << GVPPoint(170, 160) << "Move Shapes";
    QTest::newRow("resize") << 0 << 8 << GVPPoint(200, 200) << GVPPoint(260, 230) << "Resize Shapes";
    QTest::newRow("rotate") << 2 << 3 << GVPPoint(200, 100) << GVPPoint(100, 100) << "Rotate Shapes";
    QTest::newRow("shear with resize") << 4 << 2 << GVPPoint(150, 100) << GVPPoint(190, 80) << "Drag Shear";
    // The pointer goes from x = 190 to x = 290 and so crosses the vertical axis at x = 250 that
    // the test sets up.
    QTest::newRow("mirror") << 3 << 0 << GVPPoint(190, 150) << GVPPoint(290, 150) << "Mirror Horizontal";
    QTest::newRow("crook") << 5 << 5 << GVPPoint(200, 150) << GVPPoint(220, 190) << "Crook";
    QTest::newRow("distort") << 6 << 1 << GVPPoint(100, 100) << GVPPoint(110, 100) << "Distor Shapes";
}

void tst_CGVDragView::dragEndsInOneUndoStep()
{
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(GVPPoint, from);
    QFETCH(GVPPoint, to);
    QFETCH(QString, title);

    CGVDrawShape* shape = mode == GVPDRAG_DISTORT
        ? static_cast<CGVDrawShape*>(f->polyline({ GVPPoint(100, 100), GVPPoint(200, 100), GVPPoint(200, 200) }))
        : f->rect(GVPRect(100, 100, 200, 200));
    f->view->SetDragMode(GVPDragMode(mode));
    f->view->MarkObj(shape, f->pv);
    f->view->SetFrameHandles(1);
    // Mirroring needs an axis: the two reference points make a vertical line at x = 250, to the
    // right of the shape. They are set before the handles are adjusted and before any handle is
    // looked up.
    if (mode == GVPDRAG_MIRROR) {
        f->view->SetRef1(GVPPoint(250, 50));
        f->view->SetRef2(GVPPoint(250, 250));
        f->view->AdjustMarkHdl(0);
    }
    // Taken after marking and all view setup, so a later difference can only come from the drag.
    const QByteArray before = PageBytes(f->page);
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    GVPHdl* hdl = kind ? f->hdl(kind) : nullptr;
    if (kind)
        QVERIFY(hdl);
    QCOMPARE(f->drag(from, to, hdl), 1);
    QVERIFY(!f->view->GetDragMethod());
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps + 1);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    // Without this check a drag that did nothing to the page would also pass the comparison after
    // Undo().
    QVERIFY(PageBytes(f->page) != before);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    // Neither drag polygon may keep points once the drag is over, in any page view, or old
    // feedback would remain for the next one.
    for (quint16 i = 0; i < f->view->GetPageViewCount(); ++i) {
        QCOMPARE(f->view->GetPageViewPvNum(i)->GetDragPoly().Count(), quint16(0));
        QCOMPARE(f->view->GetPageViewPvNum(i)->GetDragPoly0().Count(), quint16(0));
    }
}

void tst_CGVDragView::breakOffChangesNothing()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    const QByteArray before = PageBytes(f->page);
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    QVERIFY(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0));
    f->view->MovDragObj(GVPPoint(190, 170));
    QVERIFY(f->view->IsAction());
    // Goes through the general BrkAction() instead of BrkDragObj(), so it also proves that the
    // general call reaches a running drag.
    f->view->BrkAction();
    QVERIFY(!f->view->GetDragMethod());
    QVERIFY(!f->view->IsAction());
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), steps);
}

void tst_CGVDragView::returningToStartBreaksOff()
{
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->BegDragObj(GVPPoint(150, 150), nullptr, nullptr, 0));
    f->view->MovDragObj(GVPPoint(190, 170));
    // The pointer first leaves by (40, 20) and then comes back, so this is a drag that did move
    // but ends with no offset. EndDragObj() must report 0 and leave neither a change nor an undo
    // step.
    f->view->MovDragObj(GVPPoint(150, 150));
    QCOMPARE(f->view->EndDragObj(0), 0);
    QVERIFY(!f->view->GetDragMethod());
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_CGVDragView::feedbackSitsAtMovedPlaceAndGoesAway_data()
{
    QTest::addColumn<bool>("end");
    QTest::newRow("ended") << true;
    QTest::newRow("broken off") << false;
}

void tst_CGVDragView::feedbackSitsAtMovedPlaceAndGoesAway()
{
    QFETCH(bool, end);
    // The shape is small so that both its old place and its new one, (30, 25, 50, 40), fit on the
    // 64 by 48 canvas.
    CGVRectShape* shape = f->rect(GVPRect(10, 10, 30, 25));
    f->view->MarkObj(shape, f->pv);
    // The handles are not on this canvas; only the feedback is.
    f->view->SetDragHdlHide(0);
    OverlayCanvas canvas(64, 48);
    // Passing the canvas painter makes the view draw its feedback there; the tests that only look
    // at the model pass null.
    QVERIFY(f->view->BegDragObj(GVPPoint(20, 15), &canvas.painter, nullptr, 0));
    // At the start the outline lies on the shape's rectangle.
    QVERIFY(OutlineAt(canvas, GVPRect(10, 10, 30, 25)));
    f->view->MovDragObj(GVPPoint(40, 30));
    // Moved by (20, 15).
    QVERIFY(OutlineAt(canvas, GVPRect(30, 25, 50, 40)));
    if (end)
        QVERIFY(f->view->EndDragObj(0));
    else
        f->view->BrkDragObj();
    // XOR drawing is undone by drawing the same thing again, so a pixel left over means that one
    // show had no matching hide.
    QCOMPARE(canvas.changed(), QVector<QPoint>());
}

void tst_CGVDragView::tooManyShapesShowFramePolygon_data()
{
    QTest::addColumn<int>("shapes");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("frame");
    // Two separate limits are tested on both sides: 100 shapes and 500 outline points are still
    // drawn as they are, one more of either switches to the frame.
    QTest::newRow("100 shapes draw outlines") << 100 << 0 << false;
    QTest::newRow("101 shapes draw the frame") << 101 << 0 << true;
    QTest::newRow("outline of 500 points") << 1 << 500 << false;
    QTest::newRow("outline of 501 points") << 1 << 501 << true;
}

void tst_CGVDragView::tooManyShapesShowFramePolygon()
{
    QFETCH(int, shapes);
    QFETCH(int, points);
    QFETCH(bool, frame);
    if (points) {
        // Points run in rows of 50, 5 apart, with rows 7 apart and every odd point one lower, so
        // neighbours never share a straight row. Point 51 is at (15, 18).
        QVector<GVPPoint> pts;
        for (int i = 0; i < points; ++i)
            pts << GVPPoint(10 + (i % 50) * 5, 10 + (i / 50) * 7 + (i % 2));
        f->view->MarkObj(f->polyline(pts), f->pv);
    } else {
        // Shapes 10 wide stand in a grid with 20 to a row and a pitch of 15, so they do not
        // overlap. Shape 100 starts the sixth row at (10, 85).
        for (int i = 0; i < shapes; ++i)
            f->view->MarkObj(f->add<ThreePointLine>(GVPRect(10 + (i % 20) * 15, 10 + (i / 20) * 15,
                                                            20 + (i % 20) * 15, 20 + (i / 20) * 15),
                                                    0),
                             f->pv);
    }
    QVERIFY(f->view->BegDragObj(GVPPoint(15, 15), nullptr, nullptr, 0));
    const YPLXPolyPolygon& poly = f->pv->GetDragPoly();
    const GVPRect snap = f->pv->GetMarkSnap();
    if (!frame) {
        // Each shape adds one polygon, while the long outline is a single polygon however many
        // points it has.
        QCOMPARE(int(poly.Count()), points ? 1 : shapes);
        f->view->BrkDragObj();
        return;
    }
    QCOMPARE(poly.Count(), quint16(1));
    // The conditional yields a temporary copy that the reference keeps alive. A null entry becomes
    // an empty polygon and fails the count below instead of being dereferenced.
    const YPLXPolygon& p = poly.GetObject(0) ? *poly.GetObject(0) : YPLXPolygon();
    // 16 curve segments take three points each and one more closes the outline: 16 * 3 + 1 = 49.
    // Each side has four segments, which puts the corners at 0, 12, 24 and 36.
    QCOMPARE(p.GetPointCount(), quint16(49));
    // Clockwise from the top-left corner through 16 on-curve points.
    QCOMPARE(p[0], GVPPoint(snap.left, snap.top));
    QCOMPARE(p[12], GVPPoint(snap.right, snap.top));
    QCOMPARE(p[24], GVPPoint(snap.right, snap.bottom));
    QCOMPARE(p[36], GVPPoint(snap.left, snap.bottom));
    QCOMPARE(p[48], GVPPoint(snap.left, snap.top));
    // Two segments along the top edge, six points in, is the middle of that edge.
    QCOMPARE(p[6], GVPPoint(snap.left + (snap.right - snap.left) / 2, snap.top));
    // Each on-curve point is followed by two control points, so only multiples of 3 are on the
    // curve. The closing point at 48 is left out here.
    for (quint16 i = 0; i < 48; ++i)
        QCOMPARE(p.IsControl(i), i % 3 != 0);
    // The first control point steps in along the top edge by 8.79 % of the width.
    const int e = int((snap.right - snap.left + 1) * 0.087898847775);
    // The width counts both border columns and the product is cut to a whole number. With edges at
    // 10 and 305 the width is 296, the step is 26 and the control point is at x = 36.
    QCOMPARE(p[1], GVPPoint(snap.left + e, snap.top));
    f->view->BrkDragObj();
}


void tst_CGVDragView::twoPointLineIsDrawnAsTwoPoints()
{
    // Top and bottom are equal, so the shape delivers (10, 20), (40, 20), (10, 20), and the view
    // has to cut that down to two points.
    auto* line = f->add<ThreePointLine>(GVPRect(10, 20, 40, 20), 0);
    f->view->MarkObj(line, f->pv);
    f->view->SetDragHdlHide(0);
    OverlayCanvas canvas(64, 48);
    QVERIFY(f->view->BegDragObj(GVPPoint(20, 20), &canvas.painter, nullptr, 0));
    QCOMPARE(f->pv->GetDragPoly().Count(), quint16(1));
    QCOMPARE(f->pv->GetDragPoly().GetObject(0)->GetPointCount(), quint16(2));
    // One stroke, not there and back: the middle is inverted once, not twice.
    QVERIFY(Shown(canvas, 25, 20));
    f->view->BrkDragObj();
    QCOMPARE(canvas.changed(), QVector<QPoint>());
}

namespace
{
// A connector that records how the drag feedback asks it to draw itself.
class EdgeFeedbackDouble : public ConnectorDouble
{
public:
    using ConnectorDouble::ConnectorDouble;
    // Draws nothing and only counts, so the numbers show how often the view asked and how many of
    // those calls wanted detail.
    void NspToggleEdgeXor(const CGVDragStat&, FXPainter&, int, int, int detail) const override
    {
        ++calls;
        detailed += detail ? 1 : 0;
    }
    // Static, because the counts are summed over all connectors on the page.
    static int calls;
    static int detailed;
};
int EdgeFeedbackDouble::calls = 0;
int EdgeFeedbackDouble::detailed = 0;
} // namespace

void tst_CGVDragView::connectorFeedbackLimits_data()
{
    QTest::addColumn<int>("connectors");
    QTest::addColumn<bool>("rubber");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("detailed");
    // Up to 10 connectors are drawn in detail, 11 to 100 as rubber bands and more than 100 not at
    // all. With rubber bands off, everything above 10 is left out.
    QTest::newRow("10 in detail") << 10 << true << 10 << 10;
    QTest::newRow("11 as rubber bands") << 11 << true << 11 << 0;
    QTest::newRow("100 as rubber bands") << 100 << true << 100 << 0;
    QTest::newRow("101 not at all") << 101 << true << 0 << 0;
    QTest::newRow("rubber off: 10 in detail") << 10 << false << 10 << 10;
    QTest::newRow("rubber off: 11 not at all") << 11 << false << 0 << 0;
}

void tst_CGVDragView::connectorFeedbackLimits()
{
    QFETCH(int, connectors);
    QFETCH(bool, rubber);
    QFETCH(int, calls);
    QFETCH(int, detailed);
    // Every connector joins these two shapes, and only node gets marked, so the connectors take
    // part as edges of a marked node and not as marked shapes.
    FillShape* node = f->add<FillShape>(GVPRect(10, 10, 20, 20), 0xFF0000);
    FillShape* other = f->add<FillShape>(GVPRect(300, 10, 310, 20), 0x00FF00);
    for (int i = 0; i < connectors; ++i)
        f->add<EdgeFeedbackDouble>(GVPRect(20, 15, 300, 15), node, other);
    f->view->MarkObj(node, f->pv);
    f->view->SetRubberEdgeDragging(rubber);
    f->view->SetDragHdlHide(0);
    // The static counters outlive the fixture, so without this reset the calls of earlier rows
    // would add up. It has to come before BegDragObj(), which already draws once.
    EdgeFeedbackDouble::calls = EdgeFeedbackDouble::detailed = 0;
    OverlayCanvas canvas(64, 48);
    QVERIFY(f->view->BegDragObj(GVPPoint(15, 15), &canvas.painter, nullptr, 0));
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Move"));
    // The view must collect all connectors even in the rows that draw none, which separates a
    // display limit from a failed lookup.
    QCOMPARE(int(f->view->GetEdgesOfMarkedNodesCount()), connectors);
    // Shown once at the start.
    QCOMPARE(EdgeFeedbackDouble::calls, calls);
    QCOMPARE(EdgeFeedbackDouble::detailed, detailed);
    f->view->BrkDragObj();
}

void tst_CGVDragView::insertPointBreakOffRestoresOutline()
{
    CGVPathShape* path = f->polyline({ GVPPoint(10, 10), GVPPoint(110, 10), GVPPoint(110, 90) });
    f->view->MarkObj(path, f->pv);
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->IsInsObjPointPossible());
    // (60, 10) lies on the first edge, halfway between (10, 10) and (110, 10).
    QVERIFY(f->view->BegInsObjPoint(0, 0, GVPPoint(60, 10), 0, nullptr, 0));
    QVERIFY(f->view->IsInsObjPoint());
    QCOMPARE(f->view->GetInsertUndoComment(), QString("Insert Point"));
    // The new point is in the outline from the start of the drag, 3 + 1 = 4 points, so breaking
    // off has to take it out again and not just stop moving.
    QCOMPARE(path->GetPathPoly().GetObject(0)->GetPointCount(), quint16(4));
    f->view->MovDragObj(GVPPoint(60, 40));
    f->view->BrkDragObj();
    QVERIFY(!f->view->IsInsObjPoint());
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
}

void tst_CGVDragView::insertPointEndLeavesOneStep()
{
    CGVPathShape* path = f->polyline({ GVPPoint(10, 10), GVPPoint(110, 10), GVPPoint(110, 90) });
    f->view->MarkObj(path, f->pv);
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->BegInsObjPoint(0, 0, GVPPoint(60, 10), 0, nullptr, 0));
    f->view->MovDragObj(GVPPoint(60, 40));
    // Insertion and move together must leave one undo step, named after the insertion.
    QCOMPARE(f->view->EndInsObjPoint(2), 1);
    QVERIFY(!f->view->GetDragMethod());
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("Insert Point"));
    const YPLXPolygon& outline = *path->GetPathPoly().GetObject(0);
    QCOMPARE(outline.GetPointCount(), quint16(4));
    // Looks for the dragged point at every index, so the test does not depend on where the outline
    // starts.
    bool found = false;
    for (quint16 i = 0; i < outline.GetPointCount(); ++i)
        found = found || outline[i] == GVPPoint(60, 40);
    QVERIFY(found);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVDragView::insertGluePointIsOneGroup()
{
    // Glue point editing is switched on before marking, and the insert mode after it; both are in
    // place before the possibility is asked for.
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    f->view->SetInsGluePointMode(1);
    QVERIFY(f->view->IsInsGluePointPossible());
    const QByteArray before = PageBytes(f->page);
    // Puts a glue point under the pointer and starts moving it at once, with the ordinary Move
    // method doing the work.
    QVERIFY(f->view->BegInsGluePoint(GVPPoint(150, 150)));
    QVERIFY(f->view->IsInsGluePoint());
    QCOMPARE(MethodName(f->view->GetDragMethod()), QString("Move"));
    f->view->MovDragObj(GVPPoint(170, 160));
    // The generic EndDragObj() must also close the insertion, so that one undo takes back both the
    // new point and its move.
    QVERIFY(f->view->EndDragObj(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
    QCOMPARE(LastUndoTitle(*f->vm.model), QString("Insert Glue"));
    const CGVPortShapeList* ports = shape->GetGluePointList();
    QVERIFY(ports);
    QCOMPARE(ports->GetCount(), quint16(1));
    // The glue point is asked for its position on the page relative to its shape; it has to be
    // where the pointer was let go.
    QCOMPARE(ports->GetObject(0)->GetAbsolutePos(shape), GVPPoint(170, 160));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVDragView::insertGluePointBreakOffRemovesIt()
{
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    CGVRectShape* shape = f->rect(GVPRect(100, 100, 200, 200));
    f->view->MarkObj(shape, f->pv);
    f->view->SetInsGluePointMode(1);
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->BegInsGluePoint(GVPPoint(150, 150)));
    f->view->MovDragObj(GVPPoint(170, 160));
    // The point already exists at this moment, so the plain break-off has to remove it and drop
    // the undo step begun with it.
    f->view->BrkDragObj();
    QCOMPARE(PageBytes(f->page), before);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);
    // Nothing marked under the pointer: no glue point.
    QVERIFY(!f->view->BegInsGluePoint(GVPPoint(350, 250)));
}

void tst_CGVDragView::checkInsertPos_data()
{
    QTest::addColumn<GVPPoint>("pos");
    QTest::addColumn<GVPRect>("area");
    QTest::addColumn<GVPPoint>("expected");
    // The object is 20 by 20 and pos is its centre, so a position fits when it keeps 10 away from
    // each border.
    const GVPRect area(0, 0, 100, 100);
    QTest::newRow("inside") << GVPPoint(50, 50) << area << GVPPoint(50, 50);
    // The left edge would be 5 - 10 = -5, so the centre moves right by 5 to 10.
    QTest::newRow("past the left") << GVPPoint(5, 50) << area << GVPPoint(10, 50);
    // The edges would reach 108 and 107, so the centre moves back by 8 and 7 to (90, 90).
    QTest::newRow("past the bottom right") << GVPPoint(98, 97) << area << GVPPoint(90, 90);
    // An empty area sets no limits, so even a far negative position stays as it is.
    QTest::newRow("no area") << GVPPoint(-500, 9) << GVPRect() << GVPPoint(-500, 9);
    // Larger than the area on x: both corrections apply and add up.
    QTest::newRow("wider than the area") << GVPPoint(5, 50) << GVPRect(0, 0, 10, 100) << GVPPoint(5, 50);
}

void tst_CGVDragView::checkInsertPos()
{
    QFETCH(GVPPoint, pos);
    QFETCH(GVPRect, area);
    QFETCH(GVPPoint, expected);
    // Corrects pos in place. Both borders are measured from the position passed in: for the area
    // 10 wide, x = 5 gives edges -5 and 15, the shifts +5 and -5 cancel, and x stays 5. Correcting
    // one after the other would end at 0.
    ImpCheckInsertPos(pos, GVPSize(20, 20), area);
    QCOMPARE(pos, expected);
}

// Unlike the drag state test, this one paints, so it needs a full GUI application object.
QTEST_MAIN(tst_CGVDragView)
#include "tst_gvdragview.moc"
