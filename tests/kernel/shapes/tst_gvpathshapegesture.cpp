/*
 * Drives path shapes through scripted creation and drag gestures and compares the resulting
 * outlines, written as text, with the expected ones. A string such as "down 0,0;click 100,0" goes
 * to a small interpreter that sets up the drag state and calls the shape's create methods in the
 * order a mouse would cause. The drag tests build a shape from text, fetch its handles and make
 * the begin, move and end calls themselves. The drag state carries per-gesture data between calls,
 * so several tests also check that this data is gone once the gesture finishes. The last tests
 * change an outline by command and check that saved geometry brings it back.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/impgvppathcreateuser.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvxdragview.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// The view settings a creation or drag reads, with a painter that maps
// pixels one to one.
class View : public GVXDragView
{
public:
    // The overrides read plain fields at call time, so a test or a "tool" step can change a
    // setting halfway through a gesture and the next call sees it.
    int IsOrtho() const override { return ortho; }
    int IsBigOrtho() const override { return bigOrtho; }
    int IsCreate1stPointAsCenter() const override { return centre; }
    int GetEditMode() const override { return 1; }
    unsigned short GetCurrentObjIdentifier() const override { return tool; }
    int IsAngleSnapEnabled() const override { return angleSnap; }
    int IsEliminatePolyPoints() const override { return eliminate; }
    const GVBasePainter* GetPainter() const override { return &painter; }
    int ortho = 0;
    int bigOrtho = 1;
    int centre = 0;
    int angleSnap = 0;
    int eliminate = 0;
    unsigned short tool = 0;
    GVBasePainter painter;
};

// Outlines are split at '|', points at spaces and numbers at commas; a third number gives the
// point's flag. "0,0 0,30,2|5,5" yields two outlines, the first with flag 2 on its second point.
// Each point needs at least x and y, since both are read without a check. An empty string gives no
// outlines.
YPLXPolyPolygon parse(const QString& spec)
{
    YPLXPolyPolygon out(16, 16);
    for (const QString& o : spec.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        YPLXPolygon poly(16, 16);
        const QStringList pts = o.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < pts.size(); ++i) {
            const QStringList v = pts[i].split(QLatin1Char(','));
            poly.Insert(quint16(i), GVPPoint(v[0].toInt(), v[1].toInt()), XPolyFlags(v.size() > 2 ? v[2].toInt() : 0));
        }
        out.Insert(poly);
    }
    return out;
}

// Inverse of parse for comparing results. A normal flag is left out, so expected strings carry a
// third number only on smooth or control points; in this data those are 1 and 2.
QString text(const YPLXPolyPolygon& polys)
{
    QStringList outlines;
    for (quint16 o = 0; o < polys.Count(); ++o) {
        const YPLXPolygon& poly = *polys.GetObject(o);
        QStringList pts;
        for (quint16 i = 0; i < poly.GetPointCount(); ++i) {
            QString p = QStringLiteral("%1,%2").arg(poly[i].x).arg(poly[i].y);
            if (poly.GetFlags(i) != XPOLY_NORMAL)
                p += QStringLiteral(",%1").arg(int(poly.GetFlags(i)));
            pts << p;
        }
        outlines << pts.join(QLatin1Char(' '));
    }
    return outlines.join(QLatin1Char('|'));
}

GVPPoint at(const QString& p)
{
    const QStringList v = p.split(QLatin1Char(','));
    return GVPPoint(v[0].toInt(), v[1].toInt());
}

// Drives a creation as the create view does. Steps: "down x,y" presses,
// "move x,y" moves with the button down, "hover x,y" moves with it up,
// "click x,y" / "next x,y" / "end x,y" move there and send next point, next
// object or force end, "back" steps back, "tool n" switches the tool.
struct Gesture
{
    // Shape and view are borrowed and must outlive the gesture. The drag state is kept between
    // calls to run, so a test can run some steps, inspect the feedback and then go on with "end".
    // The ended field holds the result of the latest EndCreate and stays as it was through moves.
    CGVPathShape& shape;
    View& view;
    CGVDragStat drag;
    int ended = 0;

    // QVERIFY returns from the function it stands in, so a failed BegCreate leaves run but not the
    // calling test, whose own checks still execute. Steps with a position need it as the second
    // word.
    void run(const QString& steps)
    {
        for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList a = step.trimmed().split(QLatin1Char(' '));
            const QString& op = a[0];
            if (op == QLatin1String("down")) {
                // Reset forgets the view; the start and the moving point follow.
                drag.Reset(at(a[1]));
                drag.SetView(&view);
                drag.NextPoint();
                drag.SetMouseUp(0);
                QVERIFY(shape.BegCreate(drag));
            } else if (op == QLatin1String("move") || op == QLatin1String("hover")) {
                drag.SetMouseUp(op == QLatin1String("hover"));
                drag.NextMove(at(a[1]));
                shape.MovCreate(drag);
            } else if (op == QLatin1String("tool")) {
                // Only the view changes here. The shape learns of the new tool at its next create
                // call, which is why scripts put a "hover" after "tool".
                view.tool = quint16(a[1].toInt());
            } else if (op == QLatin1String("back")) {
                // The drag state drops its point first, so the shape is called with the shortened
                // list.
                drag.PrevPoint();
                shape.BckCreate(drag);
            } else {
                // The move comes before EndCreate so that the shape has already followed the mouse
                // to the final position when the point is fixed.
                drag.SetMouseUp(1);
                drag.NextMove(at(a[1]));
                shape.MovCreate(drag);
                // Every word not recognised above lands here, and one that is neither "click" nor
                // "next" counts as force end. A misspelt step therefore ends the creation instead
                // of failing.
                const int cmd = op == QLatin1String("click") ? 0 : op == QLatin1String("next") ? 1 : 2;
                ended = shape.EndCreate(drag, cmd);
                // A new point is opened only while creation goes on. A "line" finishes at its
                // first click, so nothing more may be added after it.
                if (!ended)
                    drag.NextPoint();
            }
        }
    }
};

} // namespace

class tst_GVPathShapeGesture : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once after the last test, when the shapes made inside the tests are
    // already destroyed.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void creation_data();
    void creation();
    void formsShowInFeedbackOnly_data();
    void formsShowInFeedbackOnly();
    void arcFormAngleSnap_data();
    void arcFormAngleSnap();
    void breakClearsEverything();
    void pointDrag_data();
    void pointDrag();
    void markedPointsMoveTogether();
    void endDragFallsBackToFirstOutline();
    void undoSnapshotRestores();
    void geometryUndoOfPointCommands_data();
    void geometryUndoOfPointCommands();
};

// An empty "want" skips the outline comparison, for rows whose curve points are checked in another
// way. "wantKind" is the kind after the gesture, which can differ from the starting one, and
// "done" tells whether the last step ended the creation.
void tst_GVPathShapeGesture::creation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("centre");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("want");
    QTest::addColumn<int>("wantKind");
    QTest::addColumn<bool>("done");
    QTest::newRow("line") << 2 << 0 << "down 10,10;move 50,30;end 60,40" << "10,10 60,40" << 2 << true;
    QTest::newRow("line ends at the first click") << 2 << 0 << "down 10,10;move 50,30;click 60,40" << "10,10 60,40" << 2 << true;
    // The first point is the middle of the line: the end 140,70 lies 40 right and 30 up from
    // 100,100, so the start becomes 60,130.
    QTest::newRow("line with first point as centre") << 2 << 1 << "down 100,100;move 130,80;end 140,70"
                                                     << "60,130 140,70" << 2 << true;
    // The end repeats the position of the last click and adds no second 100,100. The closing 0,0
    // comes from the closed kind 8.
    QTest::newRow("polygon A B C then force end") << 8 << 0 << "down 0,0;click 100,0;hover 100,100;click 100,100;end 100,100"
                                                  << "0,0 100,0 100,100 0,0" << 8 << true;
    QTest::newRow("second click at one position appends once") << 9 << 0
        << "down 0,0;click 100,0;click 100,0;hover 100,100;click 100,100;end 100,100" << "0,0 100,0 100,100" << 9 << true;
    // The finished outline gets its start repeated, the kind goes from 9 to 8, and a new outline
    // begins with a single point at the mouse. Creation is still running, hence false.
    QTest::newRow("next object closes the outline") << 9 << 0 << "down 0,0;click 100,0;hover 100,100;next 100,100"
                                                    << "0,0 100,0 100,100 0,0|100,100" << 8 << false;
    // The new outline's first point still follows the mouse: it starts at 100,100, and the hover
    // moves it to 200,100 before the click fixes it.
    QTest::newRow("next object then a second outline") << 9 << 0
        << "down 0,0;click 100,0;hover 100,100;next 100,100;hover 200,100;click 200,100;hover 200,200;click 200,200;"
           "hover 100,200;end 100,200"
        << "0,0 100,0 100,100 0,0|200,100 200,200 100,200 200,100" << 8 << true;
    // The clicks at 30,0 and 60,30 are replaced by controls 34,-14 and 74,25, chosen so that the
    // curve from 0,0 to 60,60 still passes through about those two places. The last stretch has
    // too few points for a curve and stays straight.
    QTest::newRow("bezier path every third point") << 10 << 0
        << "down 0,0;click 30,0;hover 60,30;click 60,30;hover 60,60;click 60,60;hover 90,90;end 90,90"
        << "0,0 34,-14,2 74,25,2 60,60 90,90" << 10 << true;
    // Counting from the press, point 3 is 60,30 and point 6 is 120,150. These stay as curve ends
    // while the points between them give way to controls. The exact controls are not listed;
    // creation checks their properties.
    QTest::newRow("freehand gathers curves 0..3 and 3..6") << 12 << 0
        << "down 0,0;move 20,0;move 40,10;move 60,30;move 80,60;move 100,100;move 120,150;move 140,200"
        << "" << 10 << false;
    // 25,4 and 26,5 are too close to 20,0 to add points of their own, so the last point just
    // follows the mouse and ends at 26,5. With no curve formed the kind is 9, not 10.
    QTest::newRow("freehand ignores moves under the minimum") << 12 << 0 << "down 0,0;move 20,0;move 25,4;move 26,5"
                                                             << "0,0 20,0 26,5" << 9 << false;
    // The end at 3,2 is near enough to 0,0 to close the path, so the kind becomes 11 and the last
    // point must equal the first.
    QTest::newRow("freehand closing near its start") << 12 << 0
        << "down 0,0;move 50,0;move 100,50;move 50,100;move 0,50;end 3,2" << "" << 11 << true;
    // Stepping back removes the clicked 100,100, and the point under the mouse at 0,100 takes its
    // place.
    QTest::newRow("step back") << 9 << 0 << "down 0,0;click 100,0;hover 100,100;click 100,100;hover 0,100;back"
                               << "0,0 100,0 0,100" << 9 << false;
}

void tst_GVPathShapeGesture::creation()
{
    QFETCH(int, kind);
    QFETCH(int, centre);
    QFETCH(QString, steps);
    QFETCH(QString, want);
    QFETCH(int, wantKind);
    QFETCH(bool, done);
    CGVPathShape shape{ unsigned(kind) };
    View view;
    view.centre = centre;
    view.tool = quint16(kind);
    Gesture g{ shape, view, {}, 0 };
    g.run(steps);
    if (!want.isEmpty())
        QCOMPARE(text(shape.GetPathPoly()), want);
    QCOMPARE(int(shape.m_nPathKind), wantKind);
    QCOMPARE(bool(g.ended), done);
    // The per-creation data must exist exactly as long as creation is unfinished: null when done,
    // set otherwise.
    QCOMPARE(g.drag.GetUserData() == nullptr, done);

    if (QByteArray(QTest::currentDataTag()).startsWith("freehand gathers")) {
        const YPLXPolygon& poly = *shape.GetPathPoly().GetObject(0);
        // Two joined curves need seven points: ends at 0, 3 and 6, with two controls before each
        // of the last two.
        QVERIFY(poly.GetPointCount() >= 7);
        for (quint16 i : { 1, 2, 4, 5 })
            QCOMPARE(poly.GetFlags(i), XPOLY_CONTROL);
        QCOMPARE(poly.GetFlags(3), XPOLY_SMOOTH);
        QCOMPARE(poly[0], GVPPoint(0, 0));
        QCOMPARE(poly[3], GVPPoint(60, 30));
        QCOMPARE(poly[6], GVPPoint(120, 150));
        // The smooth join: both controls on one line through point 3.
        const GVPPoint a(poly[2].x - poly[3].x, poly[2].y - poly[3].y);
        const GVPPoint b(poly[4].x - poly[3].x, poly[4].y - poly[3].y);
        // The cross product is zero for directions on one line, but coordinates are whole numbers,
        // so the limit grows with their size. For a = -20,-10 and b = 21,10 it is 10, well within
        // 2 * 61 = 122.
        QVERIFY(std::abs(double(a.x) * b.y - double(a.y) * b.x) <= 2.0 * (std::abs(a.x) + std::abs(a.y) + std::abs(b.x) + std::abs(b.y)));
    }
    if (QByteArray(QTest::currentDataTag()).startsWith("freehand closing")) {
        const YPLXPolygon& poly = *shape.GetPathPoly().GetObject(0);
        QCOMPARE(poly[quint16(poly.GetPointCount() - 1)], poly[0]);
    }
}

// The first segment runs right along y = 0, so each form is built on that tangent at 100,0. An
// empty "feedback" means the outline is computed and checked by its ends only.
void tst_GVPathShapeGesture::formsShowInFeedbackOnly_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<bool>("shown");
    // From the corner 100,0 the form first follows the tangent to 160,0 and then turns to the
    // mouse. Flag 1 marks the smooth join at the corner.
    QTest::newRow("rectangle") << 3 << "160,40" << "0,0 100,0,1 160,0 160,40" << true;
    // The mouse is 60 along and 40 across the tangent, so the line goes along it to 160,0. In the
    // next row it is 10 along and 60 across, so the line turns to 100,60 and the corner stays
    // unsmoothed.
    QTest::newRow("line continues the tangent") << 2 << "160,40" << "0,0 100,0,1 160,0" << true;
    QTest::newRow("line turns a right angle") << 2 << "110,60" << "0,0 100,0 100,60" << true;
    QTest::newRow("arc") << 5 << "150,50" << "" << true;
    // No circle can leave along the tangent and come back to a point on it, so no form is active
    // and the feedback is a plain line to the mouse.
    QTest::newRow("arc with the chord along the tangent") << 5 << "180,0" << "0,0 100,0 180,0" << false;
}

// Two points are set with kind 9 before the tool changes, giving the form a segment to take its
// tangent from. The form may show in the polygon from TakeCreatePoly but must never reach the
// shape's own outline.
void tst_GVPathShapeGesture::formsShowInFeedbackOnly()
{
    QFETCH(int, tool);
    QFETCH(QString, to);
    QFETCH(QString, feedback);
    QFETCH(bool, shown);
    CGVPathShape shape(9u);
    View view;
    view.tool = 9;
    Gesture g{ shape, view, {}, 0 };
    g.run(QStringLiteral("down 0,0;click 100,0;tool %1;hover %2").arg(tool).arg(to));
    auto* user = CGVPathShape::ImpCreateUser(g.drag);
    QVERIFY(user);
    QCOMPARE(bool(user->m_bMixedCreate), true);
    QCOMPARE(bool(user->m_bCircleMode || user->m_bLineMode || user->m_bRectMode), shown);
    YPLXPolyPolygon poly;
    shape.TakeCreatePoly(g.drag, poly);
    if (!feedback.isEmpty())
        QCOMPARE(text(poly), feedback);
    if (tool == 5 && shown) {
        // The arc starts at the corner and ends at the mouse.
        const YPLXPolygon& last = *poly.GetObject(0);
        // The smallest arc here has five points: the start, the corner, two controls and the end.
        QVERIFY(last.GetPointCount() > 4);
        QCOMPARE(last[1], GVPPoint(100, 0));
        QCOMPARE(last[quint16(last.GetPointCount() - 1)], at(to));
        QVERIFY(user->m_nCircleRadius > 0);
    }
    // Ending keeps the clicked points only.
    g.run(QStringLiteral("end %1").arg(to));
    QVERIFY(g.ended);
    // The end point is the raw mouse position: for the rectangle row the path ends at 160,40 with
    // no point at 160,0.
    QCOMPARE(text(shape.GetPathPoly()), QStringLiteral("0,0 100,0 %1").arg(to));
}

// Angles are in hundredths of a degree. An arc's sweep is twice the angle between its tangent and
// its chord, so a chord at 2200 gives 4400, which snaps to 4500.
void tst_GVPathShapeGesture::arcFormAngleSnap_data()
{
    QTest::addColumn<int>("chordAngle");
    QTest::addColumn<int>("want");
    QTest::newRow("4400 becomes 4500") << 2200 << 4500;
    QTest::newRow("-4300 becomes -4500") << -2150 << -4500;
    QTest::newRow("9000 stays") << 4500 << 9000;
}

void tst_GVPathShapeGesture::arcFormAngleSnap()
{
    QFETCH(int, chordAngle);
    QFETCH(int, want);
    View view;
    view.angleSnap = 1;
    ImpPathCreateUser user;
    const double a = chordAngle * M_PI / 18000.0;
    const GVPPoint p1(1000, 1000);
    // y grows downwards: a positive angle points up.
    const GVPPoint p2(int(1000 + std::lround(10000 * std::cos(a))), int(1000 - std::lround(10000 * std::sin(a))));
    user.CalcCircle(p1, p2, GVPPoint(100, 0), view);
    QCOMPARE(int(user.m_nCircleSweep), want);
    QVERIFY(user.m_bAngleSnapped);
    QVERIFY(user.m_bCircleMode);
}

void tst_GVPathShapeGesture::breakClearsEverything()
{
    CGVPathShape shape(8u);
    View view;
    view.tool = 8;
    Gesture g{ shape, view, {}, 0 };
    g.run(QStringLiteral("down 0,0;click 100,0"));
    // Creation is still open after the click, so the break has both an outline and per-creation
    // data to drop.
    shape.BrkCreate(g.drag);
    QCOMPARE(shape.GetPathPoly().Count(), quint16(0));
    QVERIFY(!g.drag.GetUserData());
    QCOMPARE(shape.GetCreatePointer(), quint16(55));
}

// "hdl" counts base points only: in an outline with two controls between ends, handle 1 is the
// point at index 3. "plus" picks one of that handle's controls, and -1 drags the base point
// itself.
void tst_GVPathShapeGesture::pointDrag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<int>("hdl");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("ortho");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("want");
    QTest::newRow("free") << 9 << "0,0 100,0 100,100" << 1 << -1 << 0 << "130,20" << "0,0 130,20 100,100";
    // 130,20 is 30 across and 20 down from the point's old place, so the move counts as horizontal
    // and y stays 0. In the next row 110,60 is 10 across and 60 down, so x stays 100.
    QTest::newRow("orthogonal keeps the horizontal neighbour's y") << 9 << "0,0 100,0 100,100" << 1 << -1 << 1
                                                                   << "130,20" << "0,0 130,0 100,100";
    QTest::newRow("orthogonal keeps the vertical neighbour's x") << 9 << "0,0 100,0 100,100" << 1 << -1 << 1
                                                                 << "110,60" << "0,0 100,60 100,100";
    QTest::newRow("point 0 of a polygon moves its repeat") << 8 << "0,0 100,0 100,100" << 0 << -1 << 0 << "-10,-10"
                                                           << "-10,-10 100,0 100,100 -10,-10";
    // The base point moves by 10,10 and its control goes from 30,30 to 40,40. The control at 0,30
    // belongs to the other end and stays.
    QTest::newRow("base point carries its controls") << 10 << "0,0 0,30,2 30,30,2 30,0" << 1 << -1 << 0 << "40,10"
                                                     << "0,0 0,30,2 40,40,2 40,10";
    // Handle 1 is the join at 30,0 and control 1 is the point at 40,0, which is dragged to 40,10.
    QTest::newRow("control of a smooth join turns the other") << 10 << "0,0 10,0,2 20,0,2 30,0,1 40,0,2 50,0,2 60,0"
                                                               << 1 << 1 << 0 << "40,10" << "0,0 10,0,2 20,0,2 30,0,1 40,10,2 50,0,2 60,0";
}

void tst_GVPathShapeGesture::pointDrag()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    QFETCH(int, hdl);
    QFETCH(int, plus);
    QFETCH(int, ortho);
    QFETCH(QString, to);
    QFETCH(QString, want);
    CGVPathShape shape(unsigned(kind), parse(outlines));
    View view;
    view.ortho = ortho;
    view.bigOrtho = 0;
    // The test owns both handles, and the drag state gets a plain pointer to one of them.
    // Declaring the handles before the drag state makes them outlive it.
    std::unique_ptr<GVPHdl> base(shape.GetHdl(quint16(hdl)));
    std::unique_ptr<GVPHdl> grip(plus >= 0 ? shape.GetPlusHdl(*base, quint16(plus)) : nullptr);
    GVPHdl* h = grip ? grip.get() : base.get();
    CGVDragStat drag;
    drag.Reset(h->GetPos());
    drag.SetView(&view);
    drag.SetHdl(h);
    QVERIFY(shape.BegDrag(drag));
    drag.NextMove(at(to));
    QVERIFY(shape.MovDrag(drag));
    YPLXPolyPolygon feedback;
    shape.TakeDragPoly(drag, feedback);
    QVERIFY(feedback.Count() >= 1);
    // Until EndDrag the shape itself must not change; only the feedback shows the move. Comparing
    // with a fresh shape, not the input text, allows for points the shape adds itself, such as the
    // repeat that closes a polygon.
    QCOMPARE(text(shape.GetPathPoly()), text(parse(outlines).Count() ? CGVPathShape(unsigned(kind), parse(outlines)).GetPathPoly() : YPLXPolyPolygon()));
    QVERIFY(shape.EndDrag(drag));
    if (plus >= 0) {
        // The opposite control now lies on the line through the join.
        const YPLXPolygon& poly = *shape.GetPathPoly().GetObject(0);
        QCOMPARE(poly[4], GVPPoint(40, 10));
        // The dragged control is 10 right and 10 down from the join at 30,0, so the opposite one
        // must be left of and above it.
        QVERIFY(poly[2].y < 0);
        QVERIFY(poly[2].x < 30);
        return;
    }
    QCOMPARE(text(shape.GetPathPoly()), want);
    QVERIFY(!drag.GetUserData());
}

// Dragging one selected handle by 10,5 must move the other selected point too, 100,100 to 110,105,
// along with the closing repeat of point 0. The unselected points stay.
void tst_GVPathShapeGesture::markedPointsMoveTogether()
{
    CGVPathShape shape(8u, parse("0,0 100,0 100,100 0,100"));
    GVPHdlList list;
    shape.AddToHdlList(list);
    list.GetObject(0)->SetSelected(true);
    list.GetObject(2)->SetSelected(true);
    CGVDragStat drag;
    drag.Reset(GVPPoint(0, 0));
    drag.NextPoint();
    drag.SetHdl(list.GetObject(0));
    QVERIFY(shape.BegDrag(drag));
    drag.NextMove(GVPPoint(10, 5));
    QVERIFY(shape.MovDrag(drag));
    YPLXPolyPolygon feedback;
    shape.TakeDragPoly(drag, feedback);
    QCOMPARE(text(feedback), QStringLiteral("10,5 100,0 110,105 0,100 10,5"));
    QVERIFY(shape.EndDrag(drag));
    QCOMPARE(text(shape.GetPathPoly()), QStringLiteral("10,5 100,0 110,105 0,100 10,5"));
}

void tst_GVPathShapeGesture::endDragFallsBackToFirstOutline()
{
    CGVPathShape shape(9u, parse("0,0 100,0 100,100"));
    std::unique_ptr<GVPHdl> h(shape.GetHdl(1));
    CGVDragStat drag;
    drag.Reset(h->GetPos());
    drag.SetHdl(h.get());
    QVERIFY(shape.BegDrag(drag));
    drag.NextMove(GVPPoint(120, 10));
    QVERIFY(shape.MovDrag(drag));
    // The handle now names an outline index equal to the count.
    h->SetPolyNum(1);
    QVERIFY(shape.EndDrag(drag));
    QCOMPARE(text(shape.GetPathPoly()), QStringLiteral("0,0 120,10 100,100"));
}

void tst_GVPathShapeGesture::undoSnapshotRestores()
{
    CGVPathShape shape(9u, parse("0,0 100,0 100,100"));
    // The caller owns the snapshot. It has to be filled before the edits, as RestGeoData brings
    // back what was saved, including kind and closed state.
    std::unique_ptr<GVPObjGeoData> geo(shape.NewGeoData());
    shape.SaveGeoData(*geo);
    shape.ToggleClosed(5);
    // The call needs a variable to write to. The temporary lives until the end of the full
    // statement, so the reference is valid during the call.
    shape.NbcInsPoint(GVPPoint(50, 3), 0, 0, *std::make_unique<int>(0));
    QCOMPARE(int(shape.m_nPathKind), 8);
    shape.RestGeoData(*geo);
    QCOMPARE(int(shape.m_nPathKind), 9);
    QCOMPARE(text(shape.GetPathPoly()), QStringLiteral("0,0 100,0 100,100"));
    QVERIFY(!shape.m_bClosed);
}

void tst_GVPathShapeGesture::geometryUndoOfPointCommands_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("after");
    QTest::newRow("insert point") << "ins" << "0,0 50,3 100,0 100,100";
    QTest::newRow("delete point") << "del" << "0,0 100,100";
    QTest::newRow("close") << "close" << "0,0 100,0 100,100 0,0";
    // Controls are placed at one and two thirds of each straight segment, cut to whole numbers: 33
    // and 66 on a length of 100.
    QTest::newRow("to curves") << "curve" << "0,0 33,0,2 66,0,2 100,0 100,33,2 100,66,2 100,100";
}

// A view's point command records the path's geometry before it runs; undo
// brings back the outlines and the kind, redo the change.
void tst_GVPathShapeGesture::geometryUndoOfPointCommands()
{
    QFETCH(QString, op);
    QFETCH(QString, after);
    CGVPathShape shape(9u, parse(QStringLiteral("0,0 100,0 100,100")));
    const QString before = text(shape.GetPathPoly());
    CGVUndoGeoObj undo(shape);
    int next = 0;
    if (op == QLatin1String("ins"))
        shape.NbcInsPoint(GVPPoint(50, 3), 0, 0, next);
    else if (op == QLatin1String("del"))
        shape.NbcDelPoint(1);
    else if (op == QLatin1String("close"))
        shape.ToggleClosed(5);
    else
        shape.ConvertAllSegments(GVP_PATH_CURVE);
    QCOMPARE(text(shape.GetPathPoly()), after);
    // The rows do not list the kind each command leaves, so it is read here, before Undo, to
    // compare with after Redo.
    const int kindAfter = int(shape.m_nPathKind);
    undo.Undo();
    QCOMPARE(text(shape.GetPathPoly()), before);
    QCOMPARE(int(shape.m_nPathKind), 9);
    QVERIFY(!shape.m_bClosed);
    undo.Redo();
    QCOMPARE(text(shape.GetPathPoly()), after);
    QCOMPARE(int(shape.m_nPathKind), kindAfter);
}

// Supplies main. The moc include after it is needed because the Q_OBJECT class is declared in a
// source file; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(tst_GVPathShapeGesture)
#include "tst_gvpathshapegesture.moc"
