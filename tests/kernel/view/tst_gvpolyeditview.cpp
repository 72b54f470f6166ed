// The point-edit view: commands on the marked points of path shapes, driven
// on a draw view.
#include "editviewkit.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvhint.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtTest/QtTest>

using PointCmd = std::function<void(CGVDrawView&)>;
// Qt Test keeps the values of a data column in a QVariant, so a type used with addColumn and
// QFETCH must be known to the meta-type system. The macro has to stand at global scope, before the
// first use of the type.
Q_DECLARE_METATYPE(PointCmd)
Q_DECLARE_METATYPE(QVector<GVPPoint>)

class tst_CGVPolyEditView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test treats init and cleanup specially: they run around each test function, and around
    // each row of a data-driven one, so rows share no marks, shapes or undo history.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // ending, which then runs once per row. Renaming one of the pair without the other breaks the
    // link.
    void transformMarkedPoints_data();
    void transformMarkedPoints();
    void transformMovesNeighbouringControls();
    void transformOfFirstPointOfClosedPath();
    void copyFlagCopiesNothing();
    void deleteMarkedPoints_data();
    void deleteMarkedPoints();
    void deletingTwoPointLineRemovesIt();
    void ripUpClosedPathRenumbers();
    void ripUpAtTwoPointsOfClosedPath();
    void segmentKind_data();
    void segmentKind();
    void smoothing_data();
    void smoothing();
    void possibilities_data();
    void possibilities();
    void closedState();
    void closeAndOpen();
    void undoIsExact_data();
    void undoIsExact();

private:
    // The helpers stand outside the private slots section so that Qt Test doesn't run them as
    // tests.
    CGVPathShape* path(unsigned kind, const QVector<GVPPoint>& pts);
    void markPoints(CGVPathShape* shape, const QList<int>& ids);
    static QVector<GVPPoint> points(const CGVPathShape& shape, bool controls = true);
    // Model, page and view of the running test. Shape pointers taken from it must not be kept from
    // one test to the next, since init builds a new fixture.
    std::unique_ptr<MarkFixture> f;
};

namespace {

// Counts what a shape tells its listeners.
class HintCounter : public CGVListener
{
public:
    // Counts without looking at the hint, so a test compares the number of notifications and not
    // their kind.
    void Notify(CGVBroadcaster&, const CGVBaseHint&) override { ++m_nHints; }
    int m_nHints = 0;
};

} // namespace

void tst_CGVPolyEditView::init()
{
    // Built here and not in a constructor, because the test object itself lives through the whole
    // run while its fixture must be new for each row.
    f = std::make_unique<MarkFixture>();
}

void tst_CGVPolyEditView::cleanup()
{
    // Runs after a failed check too, so a test that returns early still leaves nothing behind for
    // the next one.
    f.reset();
}

// Builds a one-outline shape and puts it on top of the page. For a closed kind the caller repeats
// the first point at the end of pts, as the calls with kind 8 do. The page holds the shape
// afterwards, so the returned pointer is only borrowed; a test that takes the shape off the page
// by hand must delete it, as deleteMarkedPoints does with its probe.
CGVPathShape* tst_CGVPolyEditView::path(unsigned kind, const QVector<GVPPoint>& pts)
{
    // The shape's constructor is handed a writable pointer, which the const argument can't give,
    // hence the local copy.
    QVector<GVPPoint> copy(pts);
    auto* shape = new CGVPathShape(kind, copy.data(), copy.size(), CGVPathShape::IsClosedKind(kind) ? 1 : 0);
    f->page->InsertObject(shape);
    return shape;
}

// Marks the shape and the point handles of the ids, as clicking them does.
void tst_CGVPolyEditView::markPoints(CGVPathShape* shape, const QList<int>& ids)
{
    // A shape that is marked already is left alone, so a test may mark it first and then call this
    // with an empty list, as possibilities does.
    if (!f->view->IsObjMarked(shape))
        f->view->MarkObj(shape, f->pv);
    const GVPHdlList& list = f->view->GetHdlList();
    for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
        // Ids are matched against handle numbers, not polygon indexes. Plus handles are skipped,
        // and control points take no number of their own: in a curve with two controls, handle 1
        // is polygon index 3.
        GVPHdl* hdl = list.GetObject(i);
        if (hdl->GetKind() == GVP_HDL_POLY && !hdl->IsPlusHdl() && hdl->GetObj() == shape
            && ids.contains(hdl->GetObjHdlNum()))
            QVERIFY(f->view->MarkPoint(*hdl));
    }
    // A shape without marked points may give a null list here, which counts as zero below.
    const GVXUShortCont* marked =
        f->view->GetMarkList().GetMark(f->view->GetMarkList().FindObject(shape))->GetMarkedPoints();
    // Catches an id for which no handle was found. The ids must be distinct, since a repeated one
    // would raise the expected count but mark just one point. A failing check returns from this
    // helper alone; the calling test goes on, though it is already recorded as failed.
    QCOMPARE(marked ? marked->GetCount() : 0UL, static_cast<unsigned long>(ids.size()));
}

// Reads the first outline only, which is enough for shapes made by path(). With controls set to
// false the Bezier control points are left out and the anchor points remain, so a test can show
// that a curve still runs through the same places.
QVector<GVPPoint> tst_CGVPolyEditView::points(const CGVPathShape& shape, bool controls)
{
    QVector<GVPPoint> pts;
    const YPLXPolygon& poly = *shape.GetPathPoly().GetObject(0);
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        if (controls || !poly.IsControl(i))
            pts << poly[i];
    return pts;
}

// ---- transforms ----

void tst_CGVPolyEditView::transformMarkedPoints_data()
{
    // Rows printed by fixtures/polyedit_points.py.
    QTest::addColumn<QString>("op");
    // The meaning depends on op: rotate takes centre x, y and the angle in hundredths of a degree;
    // resize takes centre x, y and then two fractions as numerator and denominator; move takes dx,
    // dy.
    QTest::addColumn<QVector<int>>("args");
    QTest::addColumn<QVector<GVPPoint>>("expected");
    // Turns the flat list x0, y0, x1, y1 into points, so a row stays on one line. The loop steps
    // by pairs and would drop an odd value at the end.
    const auto row = [](const char* name, const char* op, QVector<int> args, QVector<int> flat) {
        QVector<GVPPoint> pts;
        for (int i = 0; i + 1 < flat.size(); i += 2)
            pts << GVPPoint(flat[i], flat[i + 1]);
        QTest::newRow(name) << QString::fromLatin1(op) << args << pts;
    };
    // With y growing downwards a positive angle turns counter-clockwise on screen: x' = x cos + y
    // sin and y' = y cos - x sin. At 90 degrees (100, 0) goes to (0, -100) and (37, -52) to (-52,
    // -37).
    row("rotate 9000 about (0,0)", "rotate", {0, 0, 9000}, {0, -100, -52, -37, 88, 15});
    row("rotate 3000 about (10,20)", "rotate", {10, 20, 3000}, {78, -42, -3, -56, 22, 91});
    row("rotate -4550 about (-7,13)", "rotate", {-7, 13, -4550}, {77, 80, 70, -1, -66, 60});
    row("rotate 18000 about (50,50)", "rotate", {50, 50, 18000}, {0, 100, 63, 152, 115, 12});
    row("rotate 12345 about (0,0)", "rotate", {0, 0, 12345}, {-55, -83, -64, -2, 82, -36});
    // The distance from the centre is scaled and rounded, halves going away from zero. For x = 37
    // that is 27 * 3/2 = 40.5, so 41 and 10 + 41 = 51; for x = -15 it is -37.5, so -38 and 10 - 38
    // = -28.
    row("resize 3/2 2/3 about (10,20)", "resize", {10, 20, 3, 2, 2, 3}, {145, 7, 51, -28, -28, 65});
    // A zero denominator counts as one, so 1/0 leaves the points where they are, and 7/0 in a
    // later row multiplies by seven: 37 becomes 259.
    row("resize 1/0 1/0 about (5,5)", "resize", {5, 5, 1, 0, 1, 0}, {100, 0, 37, -52, -15, 88});
    // A negative factor mirrors at the centre: x = 37 lies 63 to the left of 100 and lands 21 to
    // the right of it, at 121.
    row("resize -1/3 5/4 about (100,100)", "resize", {100, 100, -1, 3, 5, 4}, {100, -25, 121, -90, 138, 85});
    row("resize 7/0 2/5 about (0,0)", "resize", {0, 0, 7, 0, 2, 5}, {700, 0, 259, -21, -105, 35});
    row("move by (13,-8)", "move", {13, -8}, {113, -8, 50, -60, -2, 80});
}

void tst_CGVPolyEditView::transformMarkedPoints()
{
    QFETCH(QString, op);
    QFETCH(QVector<int>, args);
    QFETCH(QVector<GVPPoint>, expected);
    auto* p = path(9, { GVPPoint(100, 0), GVPPoint(37, -52), GVPPoint(-15, 88) });
    markPoints(p, { 0, 1, 2 });
    // Inserting the shape may have left undo steps. Dropping them makes the count of one at the
    // end speak for the command alone.
    f->vm.model->ClearUndoBuffer();
    QString title;
    if (op == "rotate") {
        f->view->RotateMarkedPoints(GVPPoint(args[0], args[1]), args[2]);
        title = "Rotate Points";
    } else if (op == "resize") {
        f->view->ResizeMarkedPoints(GVPPoint(args[0], args[1]), YPLFraction(args[2], args[3]),
                                    YPLFraction(args[4], args[5]));
        title = "Resize Points";
    } else {
        f->view->MoveMarkedPoints(GVPSize(args[0], args[1]));
        title = "Move Points";
    }
    // The three points of the path are all marked, so the whole outline is compared; a slip in
    // rounding or in the choice of centre shows as a difference of one unit.
    QCOMPARE(points(*p), expected);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
}

void tst_CGVPolyEditView::transformMovesNeighbouringControls()
{
    // A curve 0 -> 3 with controls 1, 2, then a line to 4.
    YPLXPolygon poly;
    poly.Insert(0, GVPPoint(10, 10), XPOLY_NORMAL);
    poly.Insert(1, GVPPoint(40, 0), XPOLY_CONTROL);
    poly.Insert(2, GVPPoint(70, 0), XPOLY_CONTROL);
    poly.Insert(3, GVPPoint(100, 10), XPOLY_NORMAL);
    poly.Insert(4, GVPPoint(150, 60), XPOLY_NORMAL);
    // Built from a ready polygon because path() takes plain points and has no way to pass control
    // flags.
    auto* p = new CGVPathShape(10, YPLXPolyPolygon(poly));
    f->page->InsertObject(p);
    // Handle 1 is the curve's end point.
    markPoints(p, { 1 });
    f->view->MoveMarkedPoints(GVPSize(5, 7));
    // The control next to the moved point goes with it: (70, 0) becomes (75, 7) as (100, 10)
    // becomes (105, 17). Control 1 belongs to the other end of the curve and stays at (40, 0), and
    // so do both unmarked anchors.
    QCOMPARE(points(*p), (QVector<GVPPoint>{ { 10, 10 }, { 40, 0 }, { 75, 7 }, { 105, 17 }, { 150, 60 } }));
}

void tst_CGVPolyEditView::transformOfFirstPointOfClosedPath()
{
    auto* p = path(8, { GVPPoint(10, 10), GVPPoint(110, 10), GVPPoint(110, 90), GVPPoint(10, 90), GVPPoint(10, 10) });
    // Polygon indexes 0 and 4 are the same corner and share handle 0.
    markPoints(p, { 0 });
    f->view->MoveMarkedPoints(GVPSize(-4, 6));
    const QVector<GVPPoint> pts = points(*p);
    QCOMPARE(pts.first(), GVPPoint(6, 16));
    // The repeated end point has to follow the first, or the outline would come apart: both go
    // from (10, 10) to (10 - 4, 10 + 6) = (6, 16).
    QCOMPARE(pts.last(), GVPPoint(6, 16));
    QCOMPARE(pts[1], GVPPoint(110, 10));
}

void tst_CGVPolyEditView::copyFlagCopiesNothing()
{
    auto* p = path(9, { GVPPoint(10, 10), GVPPoint(60, 10), GVPPoint(60, 60) });
    markPoints(p, { 1 });
    // The second argument asks for a copy. For points it has no effect: the marked point itself
    // moves, no second shape appears, and the undo title is that of a plain move.
    f->view->MoveMarkedPoints(GVPSize(0, 20), 1);
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(points(*p), (QVector<GVPPoint>{ { 10, 10 }, { 60, 30 }, { 60, 60 } }));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Move Points"));
}

// ---- deleting and ripping ----

void tst_CGVPolyEditView::deleteMarkedPoints_data()
{
    // The rows 5 and 6 sit on either side of the limit where deletion stops working point by point
    // and changes the outline in one go. They need to stay next to each other to pin that limit.
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("oneNotification");
    QTest::newRow("5 points notify per point") << 5 << false;
    QTest::newRow("6 points notify once") << 6 << true;
    QTest::newRow("9 points notify once") << 9 << true;
}

void tst_CGVPolyEditView::deleteMarkedPoints()
{
    QFETCH(int, marked);
    QFETCH(bool, oneNotification);
    QVector<GVPPoint> pts;
    for (int i = 0; i < 12; ++i)
        pts << GVPPoint(10 + 25 * i, i % 2 ? 40 : 80);
    // What one point's deletion tells the listeners.
    auto* probe = path(9, pts);
    HintCounter perPoint;
    probe->AddListener(perPoint);
    // How many hints a single deletion sends is measured on a throwaway shape and not written down
    // as a number, so the test holds if that count changes.
    probe->DelPoint(3);
    probe->RemoveListener(perPoint);
    QVERIFY(perPoint.m_nHints > 0);
    // Once off the page the probe belongs to the test, which deletes it. It must be gone before
    // the real shape is made, so that the page bytes compared later contain just that shape.
    f->page->RemoveObject(probe->GetOrdNum());
    delete probe;

    auto* p = path(9, pts);
    QList<int> ids;
    // Ids start at 1, so the first point survives and the gap begins right behind it.
    for (int i = 0; i < marked; ++i)
        ids << 1 + i;
    markPoints(p, ids);
    HintCounter counter;
    // Attached after marking, so hints caused by the marking itself don't count.
    p->AddListener(counter);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->DeleteMarkedPoints();

    // Detached before the undo below, whose hints would spoil the count, and before the local
    // counter goes out of scope.
    p->RemoveListener(counter);
    QCOMPARE(int(points(*p).size()), 12 - marked);
    QCOMPARE(points(*p).first(), GVPPoint(10, 80));
    // The first survivor behind the gap moves up to index 1. With 5 marked points that is the old
    // index 6, (160, 80), and 12 - 5 = 7 points are left.
    QCOMPARE(points(*p)[1], pts[marked + 1]);
    // Many points: one change notification for the whole shape.
    QCOMPARE(counter.m_nHints, oneNotification ? 1 : marked * perPoint.m_nHints);
    QVERIFY(!f->view->HasMarkedPoints());
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Delete Marked Points"));
    f->vm.model->Undo();
    // The page is compared as serialized bytes, which covers more than the points: undo has to
    // bring back the whole stored state.
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVPolyEditView::deletingTwoPointLineRemovesIt()
{
    auto* keep = path(9, { GVPPoint(5, 5), GVPPoint(50, 5), GVPPoint(50, 50) });
    auto* line = new CGVPathShape(GVPPoint(10, 100), GVPPoint(200, 150));
    f->page->InsertObject(line);
    markPoints(line, { 0, 1 });
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->DeleteMarkedPoints();

    // Deleting both points leaves no line, so the shape itself leaves the page and its mark goes
    // with it, while the unmarked path stays.
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(keep));
    QVERIFY(!f->view->IsObjMarked(line));
    // However the removal is put together, the user sees a single step.
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    // Pointer equality: undo puts the same object back in its old place in the order. The shape
    // must therefore stay alive while it is off the page.
    QCOMPARE(f->page->GetObj(1), static_cast<CGVDrawShape*>(line));
    QCOMPARE(points(*line), (QVector<GVPPoint>{ { 10, 100 }, { 200, 150 } }));
}

void tst_CGVPolyEditView::ripUpClosedPathRenumbers()
{
    auto* p = path(8, { GVPPoint(10, 10), GVPPoint(110, 10), GVPPoint(110, 90), GVPPoint(10, 90), GVPPoint(10, 10) });
    auto* above = path(9, { GVPPoint(200, 10), GVPPoint(250, 10) });
    // Nothing is marked yet, so there is nothing to open or close.
    QVERIFY(f->view->IsOpenCloseMarkedObjectsPossible() == false);
    markPoints(p, { 2 });
    QVERIFY(f->view->IsRipUpAtMarkedPointsPossible());
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->RipUpAtMarkedPoints();

    // Opened at the point: one open path that starts and ends there.
    QCOMPARE(f->page->count(), 2UL);
    // The order on the page is kept: p is changed in place at index 0 and the neighbour stays
    // above it.
    QCOMPARE(f->page->GetObj(1), static_cast<CGVDrawShape*>(above));
    QVERIFY(!CGVPathShape::IsClosedKind(p->m_nPathKind));
    const QVector<GVPPoint> pts = points(*p);
    QCOMPARE(pts.first(), GVPPoint(110, 90));
    QCOMPARE(pts.last(), GVPPoint(110, 90));
    // Still five points, since the start only moved along the outline: (110, 90), (10, 90), (10,
    // 10), (110, 10) and (110, 90) again.
    QCOMPARE(pts.size(), 5);
    QVERIFY(!f->view->HasMarkedPoints());
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("RipUp Points"));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// Opening at the higher id renumbers the other by the path's offset, so the
// second rip cuts at the same place on the outline.
void tst_CGVPolyEditView::ripUpAtTwoPointsOfClosedPath()
{
    auto* p = path(8, { GVPPoint(10, 10), GVPPoint(110, 10), GVPPoint(110, 90), GVPPoint(10, 90), GVPPoint(10, 10) });
    auto* above = path(9, { GVPPoint(200, 10), GVPPoint(250, 10) });
    // Handles 1 and 3 are the opposite corners (110, 10) and (10, 90).
    markPoints(p, { 1, 3 });
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->RipUpAtMarkedPoints();

    QCOMPARE(f->page->count(), 3UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(p));
    // The cut-off piece goes in directly above p, so the shape that was above it moves from index
    // 1 to 2.
    QCOMPARE(f->page->GetObj(2), static_cast<CGVDrawShape*>(above));
    auto* piece = dynamic_cast<CGVPathShape*>(f->page->GetObj(1));
    QVERIFY(piece);
    // Opening at handle 3 gives (10, 90), (10, 10), (110, 10), (110, 90), (10, 90). The old id 1
    // is now at (1 - 3 + 4) mod 4 = 2, where the second cut falls. p keeps the first half and the
    // piece gets the rest, with the cut point in both.
    QCOMPARE(points(*p), (QVector<GVPPoint>{ { 10, 90 }, { 10, 10 }, { 110, 10 } }));
    QCOMPARE(points(*piece), (QVector<GVPPoint>{ { 110, 10 }, { 110, 90 }, { 10, 90 } }));
    QVERIFY(f->view->IsObjMarked(p));
    QVERIFY(f->view->IsObjMarked(piece));
    QVERIFY(!piece->GetKeyId1().isEmpty());
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// ---- segment kinds and smoothing ----

void tst_CGVPolyEditView::segmentKind_data()
{
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<int>("pointCount");
    // An undo step is expected per accepted request, even when the outline doesn't change, as in
    // the row that asks for lines on lines. Requests 0 and 5 are turned down before a group is
    // opened and leave no step.
    QTest::addColumn<int>("undoSteps");
    QTest::newRow("0 asks for nothing and opens no group") << QList<int>{ 0 } << 4 << 0;
    QTest::newRow("5 asks for nothing") << QList<int>{ 5 } << 4 << 0;
    QTest::newRow("curve adds two controls per marked segment") << QList<int>{ 2 } << 8 << 1;
    QTest::newRow("curve twice leaves curves alone") << QList<int>{ 2, 2 } << 8 << 2;
    QTest::newRow("line on lines changes nothing") << QList<int>{ 1 } << 4 << 1;
    QTest::newRow("toggle makes curves") << QList<int>{ 3 } << 8 << 1;
    QTest::newRow("toggle twice gives lines back") << QList<int>{ 3, 3 } << 4 << 2;
    QTest::newRow("curve then line") << QList<int>{ 2, 1 } << 4 << 2;
}

void tst_CGVPolyEditView::segmentKind()
{
    QFETCH(QList<int>, requests);
    QFETCH(int, pointCount);
    QFETCH(int, undoSteps);
    auto* p = path(9, { GVPPoint(10, 10), GVPPoint(100, 10), GVPPoint(100, 100), GVPPoint(10, 100) });
    // A marked point stands for the segment that starts at it, so 0 and 2 pick the first and third
    // of three segments. Two controls for each give 4 + 2 * 2 = 8 points.
    markPoints(p, { 0, 2 });
    f->vm.model->ClearUndoBuffer();
    for (int r : requests)
        f->view->SetMarkedSegmentsKind(GVPPathSegmentKind(r));
    QCOMPARE(points(*p).size(), pointCount);
    // Whatever the requests, the anchors keep their places and their order; only controls come and
    // go.
    QCOMPARE(points(*p, false), (QVector<GVPPoint>{ { 10, 10 }, { 100, 10 }, { 100, 100 }, { 10, 100 } }));
    QCOMPARE(int(f->vm.model->GetUndoActionCount()), undoSteps);
    if (undoSteps)
        QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Set Kind"));
}

void tst_CGVPolyEditView::smoothing_data()
{
    // request is what the command is given, flag what the polygon stores for the point, and
    // possibility what the view reports back afterwards.
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("possibility");
    QTest::newRow("corner") << 1 << int(XPOLY_NORMAL) << 1;
    QTest::newRow("smooth") << 2 << int(XPOLY_SMOOTH) << 2;
    QTest::newRow("symmetric") << 3 << int(XPOLY_SYMMTR) << 3;
}

void tst_CGVPolyEditView::smoothing()
{
    QFETCH(int, request);
    QFETCH(int, flag);
    QFETCH(int, possibility);
    auto* p = path(9, { GVPPoint(10, 10), GVPPoint(100, 10), GVPPoint(100, 100) });
    markPoints(p, { 1 });
    // Turns the segment behind the point into a curve first, so that the smoothness is set on a
    // point that has a control beside it. The undo buffer is cleared afterwards to keep this step
    // out of the title check.
    f->view->SetMarkedSegmentsKind(GVPPATHSEGMENT_CURVE);
    f->vm.model->ClearUndoBuffer();
    f->view->SetMarkedPointsSmooth(GVPPathSmoothKind(request));
    quint16 outline = 0;
    quint16 pnt = 0;
    // Translates the handle number into outline and polygon index. The two differ as soon as
    // controls come before the point.
    QVERIFY(p->FindPolyPnt(1, outline, pnt));
    QCOMPARE(int(p->GetPathPoly().GetObject(outline)->GetFlags(pnt)), flag);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Smooth"));
    // Tells the view its marks have changed before it is asked, so the answer can't come from a
    // state worked out before the command.
    f->view->MarkListHasChanged();
    QCOMPARE(int(f->view->GetMarkedPointsSmooth()), possibility);
}

void tst_CGVPolyEditView::possibilities_data()
{
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("smoothPossible");
    QTest::addColumn<bool>("segmentPossible");
    // The value 0 goes with rows where no segment can be set, 1 with marked segments that are
    // lines.
    QTest::addColumn<int>("segmentKind");
    QTest::newRow("no marked points") << 9U << QList<int>{} << false << false << 0;
    QTest::newRow("last point of an open path has no segment") << 9U << QList<int>{ 2 } << true << false << 0;
    QTest::newRow("inner point of an open path") << 9U << QList<int>{ 1 } << true << true << 1;
    // Same three corners and the same handle as in the open row above, but here a segment leads
    // from the last corner back to the first.
    QTest::newRow("last point of a closed path") << 8U << QList<int>{ 2 } << true << true << 1;
}

void tst_CGVPolyEditView::possibilities()
{
    QFETCH(unsigned, kind);
    QFETCH(QList<int>, ids);
    QFETCH(bool, smoothPossible);
    QFETCH(bool, segmentPossible);
    QFETCH(int, segmentKind);
    QVector<GVPPoint> pts{ GVPPoint(10, 10), GVPPoint(100, 10), GVPPoint(100, 100) };
    // A closed outline repeats its first point. The polygon then has four points, yet the handles
    // still run from 0 to 2.
    if (CGVPathShape::IsClosedKind(kind))
        pts << GVPPoint(10, 10);
    auto* p = path(kind, pts);
    // Marked here so that the row without ids still has a marked shape: it is the missing points,
    // not a missing shape, that make the commands impossible.
    f->view->MarkObj(p, f->pv);
    markPoints(p, ids);
    f->view->MarkListHasChanged();
    QCOMPARE(f->view->IsSetMarkedPointsSmoothPossible(), smoothPossible);
    QCOMPARE(f->view->IsSetMarkedSegmentsKindPossible(), segmentPossible);
    QCOMPARE(int(f->view->GetMarkedSegmentsKind()), segmentKind);
}

// ---- open and closed paths ----

void tst_CGVPolyEditView::closedState()
{
    // The value 2 stands both for no marks at all and for marks on closed paths alone; 1 means
    // open paths alone and 0 a mixture.
    QCOMPARE(f->view->GetMarkedObjectsClosedState(), 2);
    auto* open = path(9, { GVPPoint(10, 10), GVPPoint(100, 10), GVPPoint(100, 100) });
    auto* closed = path(8, { GVPPoint(150, 10), GVPPoint(250, 10), GVPPoint(250, 100), GVPPoint(150, 10) });
    f->view->MarkObj(open, f->pv);
    QCOMPARE(f->view->GetMarkedObjectsClosedState(), 1);
    f->view->MarkObj(closed, f->pv);
    QCOMPARE(f->view->GetMarkedObjectsClosedState(), 0);
    // The last argument takes the mark away again, which leaves just the closed path marked.
    f->view->MarkObj(open, f->pv, 1);
    QCOMPARE(f->view->GetMarkedObjectsClosedState(), 2);
}

void tst_CGVPolyEditView::closeAndOpen()
{
    auto* open = path(9, { GVPPoint(10, 10), GVPPoint(100, 10), GVPPoint(100, 100) });
    auto* closed = path(8, { GVPPoint(150, 10), GVPPoint(250, 10), GVPPoint(250, 100), GVPPoint(150, 10) });
    // A rectangle is no path. It is marked along with the others to show that it neither blocks
    // the commands nor upsets them.
    auto* r = new CGVRectShape;
    r->NbcSetSnapRect(GVPRect(10, 150, 60, 200));
    f->page->InsertObject(r);
    f->view->MarkObj(open, f->pv);
    f->view->MarkObj(closed, f->pv);
    f->view->MarkObj(r, f->pv);
    QVERIFY(f->view->IsOpenCloseMarkedObjectsPossible());
    f->vm.model->ClearUndoBuffer();

    // Shut handles only the open point shapes.
    f->view->ShutMarkedObjects();
    QVERIFY(CGVPathShape::IsClosedKind(open->m_nPathKind));
    QVERIFY(CGVPathShape::IsClosedKind(closed->m_nPathKind));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Close Mark Object"));
    // Brings the first path back to its open state. Without this both paths would be closed when
    // the toggle below runs, and it would open the two of them.
    f->vm.model->Undo();
    QVERIFY(!CGVPathShape::IsClosedKind(open->m_nPathKind));

    // The toggle handles every path.
    f->view->CloseMarkedObjects(1, 0, 0);
    QVERIFY(CGVPathShape::IsClosedKind(open->m_nPathKind));
    QVERIFY(!CGVPathShape::IsClosedKind(closed->m_nPathKind));
}

// ---- undo exactness ----

void tst_CGVPolyEditView::undoIsExact_data()
{
    QTest::addColumn<PointCmd>("command");
    QTest::addColumn<QString>("title");
    // The lambdas are wrapped in PointCmd because the type streamed into a row must match the type
    // of its column exactly.
    QTest::newRow("delete") << PointCmd([](CGVDrawView& v) { v.DeleteMarkedPoints(); }) << "Delete Marked Points";
    // The qualified call goes straight to the base class and passes by the draw view's own
    // version. The different undo titles show which of the two ran.
    QTest::newRow("edit view delete") << PointCmd([](CGVDrawView& v) { v.CGVEditView::DeleteMarkedPoints(); })
                                      << "Delete Points";
    QTest::newRow("rip up") << PointCmd([](CGVDrawView& v) { v.RipUpAtMarkedPoints(); }) << "RipUp Points";
    QTest::newRow("edit view rip up") << PointCmd([](CGVDrawView& v) { v.CGVEditView::RipUpAtMarkedPoints(); })
                                      << "Rip Up";
    QTest::newRow("close") << PointCmd([](CGVDrawView& v) { v.CloseMarkedObjects(1, 0, 10); }) << "Close Mark Object";
    QTest::newRow("move") << PointCmd([](CGVDrawView& v) { v.MoveMarkedPoints(GVPSize(7, -3)); }) << "Move Points";
    QTest::newRow("rotate") << PointCmd([](CGVDrawView& v) { v.RotateMarkedPoints(GVPPoint(50, 50), 4500); })
                            << "Rotate Points";
    QTest::newRow("resize") << PointCmd([](CGVDrawView& v) {
        v.ResizeMarkedPoints(GVPPoint(0, 0), YPLFraction(3, 2), YPLFraction(1, 2));
    }) << "Resize Points";
    QTest::newRow("segments") << PointCmd([](CGVDrawView& v) { v.SetMarkedSegmentsKind(GVPPATHSEGMENT_CURVE); })
                              << "Set Kind";
}

void tst_CGVPolyEditView::undoIsExact()
{
    QFETCH(PointCmd, command);
    QFETCH(QString, title);
    // This path and the last one lie below and above the edited shape, so an undo that puts shapes
    // back in the wrong order shows up in the bytes.
    path(9, { GVPPoint(5, 5), GVPPoint(40, 5) });
    auto* p = path(8, { GVPPoint(10, 60), GVPPoint(110, 60), GVPPoint(110, 140), GVPPoint(10, 140), GVPPoint(10, 60) });
    path(9, { GVPPoint(150, 10), GVPPoint(250, 10), GVPPoint(250, 100), GVPPoint(300, 100) });
    markPoints(p, { 1, 2 });
    f->vm.model->ClearUndoBuffer();

    const QByteArray before = PageBytes(f->page);
    command(*f->view);
    const QByteArray after = PageBytes(f->page);
    // Guards against an empty success: a command that did nothing would pass the comparison after
    // the undo as well.
    QVERIFY(after != before);
    // Level zero means that each undo group the command opened has been closed again; a group left
    // open would swallow later edits.
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included here, after the class.
QTEST_MAIN(tst_CGVPolyEditView)
#include "tst_gvpolyeditview.moc"
