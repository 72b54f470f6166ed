/*
 * Plays pointer gestures on a host widget whose draw view holds three rectangles, then checks
 * marks, geometry, undo steps, pixels and pointers. init() builds a new Fixture before each test
 * row and cleanup() destroys it, so no state carries over. gesture_data() supplies rows of three
 * callables, and gesture() runs them as setup, act and check, with a snapshot of the page taken
 * between setup and act. The other tests compare screenshots from before, during and after an
 * input, or ask the view for its pointer. Widget pixels and page units coincide here, so an event
 * position can be read straight against a shape's rectangle.
 */
#include "editviewkit.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "viewpagekit.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

// The draw view driven as a user drives it: QTest pointer events on the
// host widget, judged by what is marked, where the shapes are, what the
// undo stack holds and what the widget shows.
class tst_GVDrawViewGesture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gesture_data();
    void gesture();
    void rubberBandShowsWhileDragged();
    void handlesSitAtTheMarkedCorners();
    void creationFeedbackFollowsPointer();
    void cursorFollowsPreferedPointer_data();
    void cursorFollowsPreferedPointer();

public:
    // Public because the metatype declaration and the Step alias outside the class have to name
    // it. The three rectangles stand in a row with 40 units between neighbours, so (150, 40) lies
    // in b alone and (350, 250) on bare paper.
    struct Fixture : ViewPageFixture<>
    {
        Fixture()
        {
            // Only the 10-unit grid snaps.
            snapToGridOnly();
            // Insertion order fixes the indexes: a, b and c take 0 to 2, so an object added by a
            // gesture is looked up with GetObj(3).
            a = add(GVPRect(20, 20, 80, 60));
            b = add(GVPRect(120, 20, 180, 60));
            c = add(GVPRect(220, 20, 280, 60));
            host.show();
        }
        CGVRectShape* add(const GVPRect& r)
        {
            auto* shape = new CGVRectShape(3, r);
            page->InsertObject(shape);
            return shape;
        }
        QList<CGVDrawShape*> marked() const
        {
            QList<CGVDrawShape*> list;
            view->GetAllSelectShapes(list);
            return list;
        }
        // Marks through the view without pointer events, so a row's setup does not rely on the
        // clicking that other rows test.
        void mark(std::initializer_list<CGVDrawShape*> shapes)
        {
            for (CGVDrawShape* s : shapes)
                view->MarkObj(s, pv);
        }
        CGVRectShape* a = nullptr;
        CGVRectShape* b = nullptr;
        CGVRectShape* c = nullptr;
    };

private:
    std::unique_ptr<Fixture> f;
};

// Lets QtTest keep the callables in its data table. The macro has to stand at global scope, after
// Fixture is defined and before addColumn<Step>() needs the type; Step is an alias of the same
// type and so is covered.
Q_DECLARE_METATYPE(std::function<void(tst_GVDrawViewGesture::Fixture&)>)

namespace {

using Step = std::function<void(tst_GVDrawViewGesture::Fixture&)>;

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

void press(QWidget* w, int x, int y, Qt::KeyboardModifiers m = kNone, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(w, b, m, QPoint(x, y));
}

void release(QWidget* w, int x, int y, Qt::KeyboardModifiers m = kNone, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(w, b, m, QPoint(x, y));
}

void move(QWidget* w, int x, int y, Qt::KeyboardModifiers m = kNone)
{
    SendMouseMove(w, QPoint(x, y), Qt::NoButton, m);
}

void click(QWidget* w, int x, int y, Qt::KeyboardModifiers m = kNone)
{
    press(w, x, y, m);
    release(w, x, y, m);
}

GVPRect Snap(const CGVDrawShape* s)
{
    return s->GetSnapRect();
}

} // namespace

void tst_GVDrawViewGesture::init()
{
    f = std::make_unique<Fixture>();
}

void tst_GVDrawViewGesture::cleanup()
{
    f.reset();
}

// A QVERIFY or QCOMPARE that fails inside a check callable returns from that callable only, so
// gesture() still goes on to its undo comparison.
void tst_GVDrawViewGesture::gesture_data()
{
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Step>("act");
    QTest::addColumn<Step>("check");

    using F = Fixture;
    const Step none = [](F&) {};
    QTest::newRow("click a shape marks it")
        << none << Step([](F& x) { click(&x.host, 50, 40); })
        << Step([](F& x) { QCOMPARE(x.marked(), QList<CGVDrawShape*>{x.a}); });
    QTest::newRow("click on empty paper unmarks all")
        << Step([](F& x) { x.mark({x.a, x.b}); }) << Step([](F& x) { click(&x.host, 350, 250); })
        << Step([](F& x) { QVERIFY(x.marked().isEmpty()); });
    QTest::newRow("shift-click adds a second shape")
        << Step([](F& x) { x.mark({x.a}); }) << Step([](F& x) { click(&x.host, 150, 40, Qt::ShiftModifier); })
        << Step([](F& x) { QCOMPARE(x.marked().size(), 2); QVERIFY(x.marked().contains(x.b)); });
    QTest::newRow("shift-click again removes it, the first stays")
        << Step([](F& x) { x.mark({x.a, x.b}); })
        << Step([](F& x) { click(&x.host, 150, 40, Qt::ShiftModifier); })
        << Step([](F& x) { QCOMPARE(x.marked(), QList<CGVDrawShape*>{x.a}); });
    QTest::newRow("band over two of three marks only those")
        << none
        << Step([](F& x) {
               // The band ends at (190, 70): it encloses a and b whole and stops short of c, which
               // begins at x 220.
               press(&x.host, 10, 10);
               move(&x.host, 100, 40);
               move(&x.host, 190, 70);
               release(&x.host, 190, 70);
           })
        << Step([](F& x) {
               QCOMPARE(x.marked().size(), 2);
               QVERIFY(x.marked().contains(x.a));
               QVERIFY(x.marked().contains(x.b));
           });
    QTest::newRow("drag a marked shape moves it by the pointer's distance")
        << Step([](F& x) { x.mark({x.a}); })
        << Step([](F& x) {
               // The drag passes through an intermediate position, but only the last one counts.
               // From (50, 40) to (80, 60) is (30, 20), which takes a from (20, 20, 80, 60) to
               // (50, 40, 110, 80).
               press(&x.host, 50, 40);
               move(&x.host, 60, 50);
               move(&x.host, 80, 60);
               release(&x.host, 80, 60);
           })
        << Step([](F& x) {
               QCOMPARE(Snap(x.a), GVPRect(50, 40, 110, 80));
               QCOMPARE(x.page->count(), 3ul);
           });
    QTest::newRow("control at release copies")
        << Step([](F& x) { x.mark({x.a}); })
        << Step([](F& x) {
               // The press and the moves carry no modifier, so Control is first seen at the
               // release. The pointer ends 200 below its start with x unchanged, so the copy lies
               // at y 220 to 260 while the original stays; the detour to x 60 must leave no trace.
               press(&x.host, 50, 40);
               move(&x.host, 60, 150);
               move(&x.host, 50, 240);
               release(&x.host, 50, 240, Qt::ControlModifier);
           })
        << Step([](F& x) {
               QCOMPARE(Snap(x.a), GVPRect(20, 20, 80, 60));
               QCOMPARE(x.page->count(), 4ul);
               QCOMPARE(Snap(x.page->GetObj(3)), GVPRect(20, 220, 80, 260));
           });
    QTest::newRow("corner handle resizes about the opposite corner")
        << Step([](F& x) { x.mark({x.a}); })
        << Step([](F& x) {
               press(&x.host, 80, 60);
               move(&x.host, 90, 80);
               move(&x.host, 100, 90);
               release(&x.host, 100, 90);
           })
        << Step([](F& x) { QCOMPARE(Snap(x.a), GVPRect(20, 20, 100, 90)); });
    QTest::newRow("right press during a drag steps back")
        << Step([](F& x) { x.mark({x.a}); })
        << Step([](F& x) {
               press(&x.host, 50, 40);
               move(&x.host, 70, 50);
               move(&x.host, 90, 60);
               // The right press arrives while the left button is still down. The left release
               // that follows must then find no action to finish, or a would end up at the dragged
               // position.
               press(&x.host, 90, 60, kNone, Qt::RightButton);
               release(&x.host, 90, 60, kNone, Qt::RightButton);
               release(&x.host, 90, 60);
           })
        << Step([](F& x) {
               QCOMPARE(Snap(x.a), GVPRect(20, 20, 80, 60));
               QVERIFY(!x.view->IsAction());
           });
    QTest::newRow("rectangle tool creates one rectangle")
        << Step([](F& x) {
               x.view->SetEditMode(GVPEDITMODE_CREATE);
               x.view->SetCurrentObj(3);
           })
        << Step([](F& x) {
               press(&x.host, 200, 150);
               move(&x.host, 230, 170);
               move(&x.host, 260, 200);
               release(&x.host, 260, 200);
           })
        << Step([](F& x) {
               QCOMPARE(x.page->count(), 4ul);
               QCOMPARE(Snap(x.page->GetObj(3)), GVPRect(200, 150, 260, 200));
               QVERIFY(!x.view->IsCreateObj());
           });
    QTest::newRow("a click with the rectangle tool creates nothing")
        << Step([](F& x) {
               x.view->SetEditMode(GVPEDITMODE_CREATE);
               x.view->SetCurrentObj(3);
           })
        << Step([](F& x) { click(&x.host, 200, 150); })
        << Step([](F& x) {
               QCOMPARE(x.page->count(), 3ul);
               QVERIFY(!x.view->IsCreateObj());
           });
    QTest::newRow("polyline clicks ended by a double click")
        << Step([](F& x) {
               x.view->SetEditMode(GVPEDITMODE_CREATE);
               x.view->SetCurrentObj(9);
           })
        << Step([](F& x) {
               // The first segment is drawn by dragging, the later points by separate clicks with
               // the button up between them. The double click lands on the point just clicked and
               // ends the line there.
               press(&x.host, 50, 150);
               move(&x.host, 80, 150);
               move(&x.host, 100, 150);
               release(&x.host, 100, 150);
               move(&x.host, 120, 200);
               move(&x.host, 150, 250);
               press(&x.host, 150, 250);
               release(&x.host, 150, 250);
               move(&x.host, 200, 250);
               click(&x.host, 200, 250);
               QTest::mouseDClick(&x.host, Qt::LeftButton, kNone, QPoint(200, 250));
               release(&x.host, 200, 250);
           })
        << Step([](F& x) {
               QCOMPARE(x.page->count(), 4ul);
               auto* path = dynamic_cast<CGVPathShape*>(x.page->GetObj(3));
               // Returns from the callable when the cast fails, which keeps the lines below from
               // using a null pointer.
               QVERIFY(path);
               QVERIFY(path->GetPointCount() >= 3);
               QCOMPARE(path->GetPoint(0), GVPPoint(50, 150));
               QVERIFY(!x.view->IsCreateObj());
           });
}

// Each gesture leaves at most one undo step, and undoing it gives back the
// page's record bytes from before the gesture.
void tst_GVDrawViewGesture::gesture()
{
    QFETCH(Step, setup);
    QFETCH(Step, act);
    QFETCH(Step, check);
    // Setup comes before the snapshot, so the marks and modes it sets are not counted against the
    // gesture.
    setup(*f);
    const QByteArray before = PageBytes(f->page);
    const unsigned long steps = f->vm.model->GetUndoActionCount();
    act(*f);
    check(*f);
    const unsigned long now = f->vm.model->GetUndoActionCount();
    QVERIFY(now <= steps + 1);
    // A gesture that recorded nothing must not be undone here, as Undo() could then take back an
    // earlier step; in that case the bytes have to match as they stand.
    if (now == steps + 1)
        f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_GVDrawViewGesture::rubberBandShowsWhileDragged()
{
    const QImage idle = f->host.shot();
    // The band spans (300, 100) to (360, 200) on empty paper: (330, 100) lies on its top edge,
    // (360, 150) on its right edge and (330, 150) inside.
    press(&f->host, 300, 100);
    move(&f->host, 330, 150);
    move(&f->host, 360, 200);
    const QImage during = f->host.shot();
    // The band's edges invert the white paper; its inside stays.
    QVERIFY(ViewHost::at(during, 330, 100) != ViewHost::at(idle, 330, 100));
    QVERIFY(ViewHost::at(during, 360, 150) != ViewHost::at(idle, 360, 150));
    QCOMPARE(ViewHost::at(during, 330, 150), ViewHost::at(idle, 330, 150));
    release(&f->host, 360, 200);
    // Equality with the first shot shows both that the band is erased and that nothing was marked,
    // since a mark would bring up handles.
    QCOMPARE(f->host.shot(), idle);
}

void tst_GVDrawViewGesture::handlesSitAtTheMarkedCorners()
{
    const QImage idle = f->host.shot();
    click(&f->host, 150, 40);
    QCOMPARE(f->marked(), QList<CGVDrawShape*>{f->b});
    const QImage shown = f->host.shot();
    // Handles are drawn round each corner of the marked shape and nowhere
    // near the unmarked ones.
    for (const QPoint& corner : {QPoint(120, 20), QPoint(180, 20), QPoint(120, 60), QPoint(180, 60)})
        QVERIFY2(ViewHost::at(shown, corner.x(), corner.y()) != ViewHost::at(idle, corner.x(), corner.y()),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    for (const QPoint& corner : {QPoint(20, 20), QPoint(280, 60)})
        QCOMPARE(ViewHost::at(shown, corner.x(), corner.y()), ViewHost::at(idle, corner.x(), corner.y()));
}

void tst_GVDrawViewGesture::creationFeedbackFollowsPointer()
{
    f->view->SetEditMode(GVPEDITMODE_CREATE);
    f->view->SetCurrentObj(3);
    const QImage idle = f->host.shot();
    press(&f->host, 200, 150);
    move(&f->host, 230, 180);
    move(&f->host, 260, 200);
    const QImage first = f->host.shot();
    QVERIFY(ViewHost::at(first, 230, 200) != ViewHost::at(idle, 230, 200));
    QVERIFY(ViewHost::at(first, 260, 170) != ViewHost::at(idle, 260, 170));
    move(&f->host, 300, 250);
    const QImage second = f->host.shot();
    // With the pointer at (300, 250) the point (230, 200), once on the bottom edge, lies inside
    // the larger outline. It must look idle again, which shows that the old outline was erased
    // when the new one was drawn.
    QCOMPARE(ViewHost::at(second, 230, 200), ViewHost::at(idle, 230, 200));
    QVERIFY(ViewHost::at(second, 250, 250) != ViewHost::at(idle, 250, 250));
    QVERIFY(ViewHost::at(second, 300, 220) != ViewHost::at(idle, 300, 220));
    // The right press abandons the rectangle while the left button is still down, so the left
    // release must add nothing and the picture must return to the idle one.
    press(&f->host, 300, 250, kNone, Qt::RightButton);
    release(&f->host, 300, 250, kNone, Qt::RightButton);
    release(&f->host, 300, 250);
    QCOMPARE(f->page->count(), 3ul);
    QCOMPARE(f->host.shot(), idle);
}

void tst_GVDrawViewGesture::cursorFollowsPreferedPointer_data()
{
    QTest::addColumn<int>("dragMode");
    QTest::addColumn<bool>("rotateProtected");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("cursor");

    // A pointer of -1 means that the handle's own pointer is expected; a cursor of -1 skips the
    // cursor check.
    QTest::newRow("corner handle in move mode: its own") << 0 << false << QPoint(180, 60) << 14 << int(Qt::SizeFDiagCursor);
    QTest::newRow("corner handle in rotate mode: its own") << 2 << false << QPoint(180, 60) << -1 << -1;
    QTest::newRow("rotation not allowed: 52") << 2 << true << QPoint(180, 60) << 52 << int(Qt::ArrowCursor);
    QTest::newRow("movable marked shape: 6") << 0 << false << QPoint(150, 40) << 6 << int(Qt::ArrowCursor);
}

void tst_GVDrawViewGesture::cursorFollowsPreferedPointer()
{
    QFETCH(int, dragMode);
    QFETCH(bool, rotateProtected);
    QFETCH(QPoint, at);
    QFETCH(int, pointer);
    QFETCH(int, cursor);
    if (rotateProtected)
        f->b->SetMoveProtect(1);
    click(&f->host, 150, 40);
    f->view->SetDragMode(GVPDragMode(dragMode));
    const GVPHdl* hdl = f->view->PickHandle(GVPPoint(at.x(), at.y()));
    // Without a handle, own is -1. GetPreferedPointer() is stored as a quint16, which is never
    // negative once turned into an int, so a row that expects the handle's own pointer fails when
    // no handle is found instead of passing by accident.
    const int own = hdl ? hdl->GetPointer() : -1;
    const int expected = pointer < 0 ? own : pointer;
    const quint16 got = f->view->GetPreferedPointer(GVPPoint(at.x(), at.y()), f->view->GetWinPainter(), 0, false);
    QCOMPARE(int(got), expected);
    // A press that does something leaves the host showing that pointer.
    f->view->SetPointer(0);
    f->view->SetPointer(got);
    if (cursor >= 0)
        QCOMPARE(int(f->host.cursor().shape()), cursor);
}

QTEST_MAIN(tst_GVDrawViewGesture)
#include "tst_gvdrawviewgesture.moc"
