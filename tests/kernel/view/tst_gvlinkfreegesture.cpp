/*
 * Edits a connector's track through real mouse events on the designer's view and checks the track,
 * the undo count and the routed flag afterwards. Each test gets a fresh page with two rectangles
 * and a connector joined to both. The connector starts out routed; most tests first turn it into a
 * free polyline with makeFree(), which also marks it so that its handles can be hit. Coordinates
 * are passed to the widget unchanged, so the tests rely on one unit being one pixel.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/view/gvphdl.h"
#include "tests/kernel/shapes/linktestkit.h"
#include "viewpagekit.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

void press(QWidget* w, const GVPPoint& p, Qt::KeyboardModifiers m = kNone)
{
    QTest::mousePress(w, Qt::LeftButton, m, QPoint(p.x, p.y));
}

void release(QWidget* w, const GVPPoint& p, Qt::KeyboardModifiers m = kNone)
{
    QTest::mouseRelease(w, Qt::LeftButton, m, QPoint(p.x, p.y));
}

// A drag in steps, as a hand moves.
void drag(QWidget* w, const GVPPoint& from, const GVPPoint& to)
{
    press(w, from);
    // Each step is computed from the start, not from the step before, so rounding does not add up:
    // a distance of 30 gives 7, 15, 22 and 30. The last step lies exactly on the release point.
    for (int k = 1; k <= 4; ++k)
        SendMouseMove(w, QPoint(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4), Qt::LeftButton);
    release(w, to);
}

void click(QWidget* w, const GVPPoint& p, Qt::KeyboardModifiers m = kNone)
{
    press(w, p, m);
    release(w, p, m);
}

GVPPoint handleAt(const CGVLinkShape& link, quint16 n)
{
    // The caller owns the handle that GetHdl returns. Without a handle the answer is (-1, -1), a
    // point outside the widget.
    std::unique_ptr<GVPHdl> hdl(link.GetHdl(n));
    return hdl ? hdl->GetPos() : GVPPoint(-1, -1);
}

} // namespace

// The connector's free polyline driven as a user drives it: QTest pointer
// gestures on the designer's draw view, each one undo step.
class tst_GVLinkFreeGesture : public QObject
{
    Q_OBJECT

private slots:
    // The form has to be set before the first fixture builds its view, since a view takes its
    // start values from it. It is global, so the Linux form is put back at the end.
    void initTestCase() { GV_GLOBAL::SetForm(GV_FORM_DESIGNER); }
    void cleanupTestCase() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    void init();
    void cleanup();
    void insertTurnsRoutedIntoFree();
    void dragOnePoint();
    void dragMarkedPoints();
    void movingJoinedShapeMovesOnlyItsEnd();
    void deleteMiddlePointEndsRefused();

private:
    struct Fixture : ViewPageFixture<>
    {
        Fixture()
        {
            // Snapping goes off first; otherwise a dragged point could land on a grid line and not
            // where the pointer was released.
            snapOff();
            a = new CGVRectShape(3, GVPRect(20, 20, 80, 60));
            b = new CGVRectShape(3, GVPRect(300, 200, 360, 240));
            page->InsertObject(a);
            page->InsertObject(b);
            link = addLink(page, a, b);
            link->DoInit();
            // The returned rectangle is not used; the call brings the connector's geometry up to
            // date before a test reads it.
            link->GetSnapRect();
            host.show();
        }
        unsigned long steps() const { return vm.model->GetUndoActionCount(); }
        void markLink()
        {
            // Unmarking first leaves the connector as the only marked object, so a click near a
            // corner meets its handles and no others.
            view->UnmarkAllObj();
            view->MarkObj(link, pv);
        }
        // Makes the connector a free polyline of the given corners between its joined ends.
        void makeFree(std::initializer_list<GVPPoint> inner)
        {
            // The joined ends become the first and last point, so two inner corners give a track
            // of four points: 0 and 3 are the ends, 1 and 2 the corners.
            YPLXPolygon t(16, 16);
            t.Insert(0, link->GetPoint(0), XPOLY_NORMAL);
            for (const GVPPoint& p : inner)
                t.Insert(t.GetPointCount(), p, XPOLY_NORMAL);
            t.Insert(t.GetPointCount(), link->GetPoint(1), XPOLY_NORMAL);
            *link->m_pEdgeTrack = t;
            // With the routed flag off the connector keeps the given corners instead of computing
            // its own.
            link->m_nRouted = 0;
            link->PutPropIntValue(P_SHAPE_LINK_STYLE, 2);
            link->SetRectsDirty(0);
            // Marking comes last, so the handles belong to the new track.
            markLink();
        }
        CGVRectShape* a = nullptr;
        CGVRectShape* b = nullptr;
        CGVLinkShape* link = nullptr;
    };
    std::unique_ptr<Fixture> f;
};

void tst_GVLinkFreeGesture::init()
{
    f = std::make_unique<Fixture>();
}

void tst_GVLinkFreeGesture::cleanup()
{
    f.reset();
}

void tst_GVLinkFreeGesture::insertTurnsRoutedIntoFree()
{
    f->markLink();
    f->view->SetInsPointMode(1);
    QCOMPARE(f->link->m_nRouted, 1);
    // A copy, not a reference: the drag changes the connector's track, and the old one is needed
    // for comparison.
    const YPLXPolygon routed = f->link->GetEdgeTrack();
    const QString routedText = trackText(routed);
    QVERIFY(routed.GetPointCount() >= 3);
    // A quarter along the longest leg: away from every handle.
    quint16 leg = 0;
    int longest = 0;
    for (quint16 i = 0; i + 1 < routed.GetPointCount(); ++i) {
        // The sum of both differences equals the length for horizontal and vertical legs. Of
        // equally long legs the first is kept, since only a greater length replaces it.
        const int len = qAbs(routed[quint16(i + 1)].x - routed[i].x) + qAbs(routed[quint16(i + 1)].y - routed[i].y);
        if (len > longest) {
            longest = len;
            leg = i;
        }
    }
    const GVPPoint p0 = routed[leg];
    const GVPPoint p1 = routed[quint16(leg + 1)];
    const GVPPoint at(p0.x + (p1.x - p0.x) / 4, p0.y + (p1.y - p0.y) / 4);
    const GVPPoint to(at.x + 15, at.y + 25);
    const unsigned long before = f->steps();
    drag(&f->host, at, to);
    // The release goes on to the next point of a chain; Escape ends it
    // and the chain's unplaced point goes.
    QVERIFY(f->view->IsInsObjPoint());
    f->view->BrkAction();
    // Insertion, switch to a free line and the cancelled next point together make one undo step.
    QCOMPARE(f->steps(), before + 1);
    QCOMPARE(f->link->m_nRouted, 0);
    QCOMPARE(f->link->GetLinkStyle(), 2);
    const YPLXPolygon& track = f->link->GetEdgeTrack();
    // The new point goes between the two ends of the leg that was hit, at index leg + 1, and the
    // other points stay.
    QCOMPARE(int(track.GetPointCount()), int(routed.GetPointCount()) + 1);
    QCOMPARE(track[quint16(leg + 1)], to);
    QCOMPARE(int(f->link->GetHdlCount()), int(track.GetPointCount()));
    // The first handle stands one pixel larger.
    std::unique_ptr<GVPHdl> first(f->link->GetHdl(0));
    QVERIFY(first && first->GetKind() == GVP_HDL_POLY);

    f->vm.model->Undo();
    // One undo has to take back both the point and the change of kind: routed flag, style 0 and
    // the old track.
    QCOMPARE(f->link->m_nRouted, 1);
    QCOMPARE(f->link->GetLinkStyle(), 0);
    QCOMPARE(trackText(f->link->GetEdgeTrack()), routedText);
    f->vm.model->Redo();
    QCOMPARE(f->link->m_nRouted, 0);
    QCOMPARE(f->link->GetEdgeTrack()[quint16(leg + 1)], to);
}

void tst_GVLinkFreeGesture::dragOnePoint()
{
    f->makeFree({ GVPPoint(200, 40), GVPPoint(200, 220) });
    const QString was = trackText(f->link->GetEdgeTrack());
    const unsigned long before = f->steps();
    // Handle 1 stands on corner 1. Only this point may move; its neighbour at (200, 220) is
    // checked to have stayed.
    drag(&f->host, handleAt(*f->link, 1), GVPPoint(230, 70));
    QCOMPARE(f->steps(), before + 1);
    const YPLXPolygon& t = f->link->GetEdgeTrack();
    QCOMPARE(t[1], GVPPoint(230, 70));
    QCOMPARE(t[2], GVPPoint(200, 220));
    QCOMPARE(f->link->m_nRouted, 0);
    f->vm.model->Undo();
    QCOMPARE(trackText(f->link->GetEdgeTrack()), was);
}

void tst_GVLinkFreeGesture::dragMarkedPoints()
{
    f->makeFree({ GVPPoint(200, 40), GVPPoint(200, 220) });
    const GVPPoint h1 = handleAt(*f->link, 1);
    const GVPPoint h2 = handleAt(*f->link, 2);
    click(&f->host, h1);
    // Shift adds the second point to the marked ones. The drag that follows starts on one marked
    // handle and has to take both along.
    click(&f->host, h2, Qt::ShiftModifier);
    QVERIFY(f->view->HasMarkedPoints());
    const unsigned long before = f->steps();
    drag(&f->host, h1, GVPPoint(h1.x + 30, h1.y + 10));
    QCOMPARE(f->steps(), before + 1);
    const YPLXPolygon& t = f->link->GetEdgeTrack();
    // Both corners move by (30, 10): (200, 40) to (230, 50) and (200, 220) to (230, 230).
    QCOMPARE(t[1], GVPPoint(230, 50));
    QCOMPARE(t[2], GVPPoint(230, 230));
    // Ends joined to shapes stay where they were.
    QCOMPARE(t[0], f->link->GetPoint(0));
}

void tst_GVLinkFreeGesture::movingJoinedShapeMovesOnlyItsEnd()
{
    f->makeFree({ GVPPoint(200, 40), GVPPoint(200, 220) });
    const YPLXPolygon was = f->link->GetEdgeTrack();
    // With the connector unmarked its handles are out of the way and the press reaches the
    // rectangle.
    f->view->UnmarkAllObj();
    const unsigned long before = f->steps();
    // Press on a's body marks it and drags it.
    drag(&f->host, GVPPoint(50, 50), GVPPoint(50, 110));
    QCOMPARE(f->a->GetSnapRect(), GVPRect(20, 80, 80, 120));
    // Shape and connector end move within one undo step.
    QCOMPARE(f->steps(), before + 1);
    // Called before the track is read, so that the end has followed the shape.
    f->link->GetSnapRect();
    const YPLXPolygon& t = f->link->GetEdgeTrack();
    QCOMPARE(int(t.GetPointCount()), int(was.GetPointCount()));
    QVERIFY(t[0] != was[0]);
    QCOMPARE(t[0].y - was[0].y, 60);
    // Starts at 1, since only the end joined to the moved shape may change; the end on the other
    // shape is included in the loop.
    for (quint16 i = 1; i < t.GetPointCount(); ++i)
        QCOMPARE(t[i], was[i]);
    QCOMPARE(f->link->m_nRouted, 0);
}

void tst_GVLinkFreeGesture::deleteMiddlePointEndsRefused()
{
    f->makeFree({ GVPPoint(200, 40), GVPPoint(200, 220) });
    const YPLXPolygon was = f->link->GetEdgeTrack();
    click(&f->host, handleAt(*f->link, 1));
    QVERIFY(f->view->HasMarkedPoints());
    const unsigned long before = f->steps();
    // With a point marked, the command deletes that point and not the connector, which must stay
    // on the page.
    f->view->DeleteMarked();
    QCOMPARE(f->steps(), before + 1);
    QVERIFY(f->link->IsInserted());
    // The track text has one section per point, separated by spaces. Section 0 plus everything
    // from section 2 on is the old track without point 1.
    QCOMPARE(trackText(f->link->GetEdgeTrack()),
             trackText(was).section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                 + trackText(was).section(QLatin1Char(' '), 2));
    f->vm.model->Undo();
    QCOMPARE(trackText(f->link->GetEdgeTrack()), trackText(was));

    // The two ends cannot go.
    for (const quint16 end : { quint16(0), quint16(3) }) {
        f->markLink();
        click(&f->host, handleAt(*f->link, end));
        // Makes sure that an end really is marked, so that the unchanged track below shows a
        // refusal and not a missed click.
        QVERIFY(f->view->HasMarkedPoints());
        f->view->DeleteMarked();
        QCOMPARE(trackText(f->link->GetEdgeTrack()), trackText(was));
        QVERIFY(f->link->IsInserted());
    }
}

QTEST_MAIN(tst_GVLinkFreeGesture)
#include "tst_gvlinkfreegesture.moc"
