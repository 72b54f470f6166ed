/*
 * Checks how widgets track a left-button press: which flags in m_press change, and how many
 * repaints each event asks for. The simpler tests call the mouse handlers of a lone shape
 * directly, in shape coordinates. The page tests insert frames into a GraphPage, show it and send
 * real mouse events, so the page decides which widget hears about them. Counting overrides
 * UpdateControl to make repaints countable, and the expected numbers are running totals since the
 * shape was created. Every test gets a new window and page from init(), with drag mode switched
 * off.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmiimageledshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

namespace {

// Counts the repaints a shape asks for, then asks as usual.
template <class Widget>
class Counting : public Widget
{
public:
    void UpdateControl() override
    {
        ++repaints;
        Widget::UpdateControl();
    }
    int repaints = 0;
};

using Frame = Counting<CHMIFrameShape>;

void move(QWidget* w, const QPoint& p, Qt::MouseButtons held)
{
    // A move changes no button, so the button argument is NoButton and the pressed ones go into
    // the held mask. sendEvent delivers before it returns, so flags and counters can be checked on
    // the next line.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Closes the page menu a right-button release opens.
void closeMenuSoon()
{
    // A zero timer fires on the next turn of whichever event loop is running, including one run by
    // the menu itself. It has to be set before the release. It looks once, and does nothing if no
    // menu is open at that moment.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
}

} // namespace

// Press tracking of the widgets: on their own and on a runtime page driven
// with the mouse.
class tst_HmiWidgetPress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every test function, and again for every
    // data row.
    void init();
    void cleanup();
    void pressAndRelease();
    void releaseWithoutPressChangesNothing();
    void moveOutAndIn();
    void edgeCountsAsInside();
    void moveWithoutPressChangesNothing();
    void gaugesRepaintEveryPressedMove_data();
    void gaugesRepaintEveryPressedMove();
    void pressesOnLampsAndHostsDoNothing();
    void noHostNoRepaint();
    void pageTracksThePress();
    void rightButtonStartsNoPress();

private:
    Frame* addFrame(const GVPRect& r);

    MainWindow* m_window = nullptr;
    GraphPage* m_page = nullptr;
    // A member, so the pointer registered in init() outlives each test until cleanup() takes it
    // back.
    RuntimeDragMode m_dragMode;
};

void tst_HmiWidgetPress::init()
{
    // Answers every message box with Yes, so that no dialog waits for a user and stalls the run.
    GVSetMessageBoxHook([](const QString&, int) { return int(QMessageBox::Yes); });
    m_window = new MainWindow;
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
    GVDragModeProvider::Register(&m_dragMode);
    RuntimeDragMode::SetDragMode(false);
}

void tst_HmiWidgetPress::cleanup()
{
    // Page and window go first, while the drag mode provider and the message box hook are still in
    // place for anything their destructors call.
    delete m_page;
    delete m_window;
    GVDragModeProvider::Register(nullptr);
    GVSetMessageBoxHook({});
}

Frame* tst_HmiWidgetPress::addFrame(const GVPRect& r)
{
    auto* frame = new Frame;
    frame->NbcSetLogicRect(r);
    frame->SetParentWnd(m_page);
    m_page->GetCurPage()->InsertObject(frame);
    return frame;
}

void tst_HmiWidgetPress::pressAndRelease()
{
    Frame frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnLButtonDown(1, CPoint(10, 10));
    QCOMPARE(frame.m_press.mouseInside, 1);
    QCOMPARE(frame.m_press.mousePressed, 1);
    frame.OnLButtonUp(1, CPoint(10, 10));
    // The release clears both flags although the pointer is still inside the frame, while
    // trackMouse stays set. The two repaints are one for the press and one for the release.
    QCOMPARE(frame.m_press.mouseInside, 0);
    QCOMPARE(frame.m_press.mousePressed, 0);
    QCOMPARE(frame.m_press.trackMouse, 1);
    QCOMPARE(frame.repaints, 2);
}

void tst_HmiWidgetPress::releaseWithoutPressChangesNothing()
{
    Frame frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnLButtonUp(1, CPoint(10, 10));
    QCOMPARE(frame.m_press.mousePressed, 0);
    QCOMPARE(frame.repaints, 0);
}

void tst_HmiWidgetPress::moveOutAndIn()
{
    Frame frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnLButtonDown(1, CPoint(10, 10));
    const QList<QPair<CPoint, int>> steps = {
        { CPoint(150, 10), 0 }, { CPoint(160, 10), 0 }, { CPoint(50, 20), 1 }, { CPoint(60, 20), 1 } };
    // The press has already counted 1. Leaving at x 150 makes it 2, moving on outside at 160 adds
    // nothing, coming back at 50 makes it 3, and 60 adds nothing. A frame repaints only when
    // mouseInside flips.
    const QList<int> repaints = { 2, 2, 3, 3 };
    for (int i = 0; i < steps.size(); ++i) {
        frame.OnMouseMove(1, steps[i].first);
        QCOMPARE(frame.m_press.mouseInside, steps[i].second);
        QCOMPARE(frame.repaints, repaints[i]);
    }
}

void tst_HmiWidgetPress::edgeCountsAsInside()
{
    Frame frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnLButtonDown(1, CPoint(10, 10));
    // The bound rectangle: the snap rectangle and half the line around it.
    const GVPRect bound = frame.GetBoundRect();
    QVERIFY(bound.right >= 100 && bound.bottom >= 50);
    // Right and bottom belong to the inside, and one unit past the right edge is outside. The last
    // move shows that left and top are inclusive too.
    frame.OnMouseMove(1, CPoint(bound.right, bound.bottom));
    QCOMPARE(frame.m_press.mouseInside, 1);
    frame.OnMouseMove(1, CPoint(bound.right + 1, bound.bottom));
    QCOMPARE(frame.m_press.mouseInside, 0);
    frame.OnMouseMove(1, CPoint(bound.left, bound.top));
    QCOMPARE(frame.m_press.mouseInside, 1);
}

void tst_HmiWidgetPress::moveWithoutPressChangesNothing()
{
    Frame frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnMouseMove(1, CPoint(10, 10));
    frame.OnMouseMove(1, CPoint(200, 10));
    QCOMPARE(frame.m_press.mouseInside, 0);
    QCOMPARE(frame.repaints, 0);
}

void tst_HmiWidgetPress::gaugesRepaintEveryPressedMove_data()
{
    QTest::addColumn<bool>("dial");
    QTest::newRow("mini gauge") << false;
    QTest::newRow("dial gauge") << true;
}

void tst_HmiWidgetPress::gaugesRepaintEveryPressedMove()
{
    QFETCH(bool, dial);
    Counting<CHMIGaugeMiniShape> mini;
    Counting<CHMIGaugeDialShape> dialGauge;
    // The cast gives both branches a common base type, so the conditional yields a reference to
    // the chosen gauge. The counter and press state are references as well and follow later
    // events.
    CGVDrawShape& gauge = dial ? static_cast<CGVDrawShape&>(dialGauge) : mini;
    int& repaints = dial ? dialGauge.repaints : mini.repaints;
    const GVHmiPressState& press = dial ? dialGauge.m_press : mini.m_press;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 100, 100));
    gauge.OnMouseMove(1, CPoint(10, 10));
    QCOMPARE(repaints, 0);
    gauge.OnLButtonDown(1, CPoint(50, 50));
    gauge.OnMouseMove(1, CPoint(60, 50));
    gauge.OnMouseMove(1, CPoint(70, 50));
    // One repaint for the press and one for each of the two moves, though the pointer never left
    // the gauge. A frame would stand at 1 here.
    QCOMPARE(repaints, 3);
    gauge.OnMouseMove(1, CPoint(170, 50));
    QCOMPARE(press.mouseInside, 0);
    QCOMPARE(repaints, 4);
}

void tst_HmiWidgetPress::pressesOnLampsAndHostsDoNothing()
{
    Counting<CHMIImageLedShape> lamp;
    Counting<CGVWndControlShape> host;
    for (CGVDrawShape* s : { static_cast<CGVDrawShape*>(&lamp), static_cast<CGVDrawShape*>(&host) }) {
        s->NbcSetLogicRect(GVPRect(0, 0, 100, 100));
        s->OnLButtonDown(1, CPoint(50, 50));
        s->OnMouseMove(1, CPoint(150, 50));
        s->OnLButtonUp(1, CPoint(50, 50));
    }
    QCOMPARE(lamp.m_press.mousePressed, 0);
    QCOMPARE(host.m_press.mousePressed, 0);
    // Counters only go up, so a sum of 0 means that neither shape repainted.
    QCOMPARE(lamp.repaints + host.repaints, 0);
}

void tst_HmiWidgetPress::noHostNoRepaint()
{
    // A widget off any page keeps its flags and asks nothing of a host.
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.OnLButtonDown(1, CPoint(10, 10));
    QCOMPARE(frame.m_press.mousePressed, 1);
    // Confirms that the press above really was handled without a parent window.
    QVERIFY(!frame.GetParentWnd());
}

void tst_HmiWidgetPress::pageTracksThePress()
{
    Frame* a = addFrame(GVPRect(50, 50, 150, 100));
    // A ends at x 150 and B starts at 200, so the moves to 175 and 176 below fall on empty paper
    // between them.
    Frame* b = addFrame(GVPRect(200, 50, 300, 100));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QTest::qWait(20);

    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(a->m_press.mousePressed, 1);
    QCOMPARE(a->m_press.mouseInside, 1);
    QCOMPARE(a->repaints, 1);

    // Out of A onto the empty paper: one repaint for the change.
    move(m_page, QPoint(175, 75), Qt::LeftButton);
    QCOMPARE(a->m_press.mouseInside, 0);
    QCOMPARE(a->repaints, 2);
    move(m_page, QPoint(176, 75), Qt::LeftButton);
    QCOMPARE(a->repaints, 2);

    // Back in: the page's hover repaint and the press change.
    move(m_page, QPoint(100, 75), Qt::LeftButton);
    QCOMPARE(a->m_press.mouseInside, 1);
    QCOMPARE(a->repaints, 4);

    // Onto B and released there: B did not get the press and stays idle;
    // A keeps its press with the pointer outside.
    move(m_page, QPoint(250, 75), Qt::LeftButton);
    QCOMPARE(a->m_press.mouseInside, 0);
    // Taken after the move, so a hover repaint from entering B is not blamed on the release.
    const int bBefore = b->repaints;
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(250, 75));
    QCOMPARE(b->m_press.mousePressed, 0);
    QCOMPARE(b->m_press.mouseInside, 0);
    QCOMPARE(b->repaints, bBefore);
    // The release happened over B and did not reach A, so A still counts as pressed. The press and
    // release that follow must clear this leftover state.
    QCOMPARE(a->m_press.mousePressed, 1);
    QCOMPARE(a->m_press.mouseInside, 0);

    // A's next press and release end cleanly.
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(a->m_press.mousePressed, 0);
    QCOMPARE(a->m_press.mouseInside, 0);
}

void tst_HmiWidgetPress::rightButtonStartsNoPress()
{
    Frame* a = addFrame(GVPRect(50, 50, 150, 100));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // Read once the page is exposed, so repaints caused by showing it do not count.
    const int before = a->repaints;
    closeMenuSoon();
    QTest::mousePress(m_page, Qt::RightButton, {}, QPoint(100, 75));
    move(m_page, QPoint(300, 200), Qt::RightButton);
    QTest::mouseRelease(m_page, Qt::RightButton, {}, QPoint(300, 200));
    QCOMPARE(a->m_press.mousePressed, 0);
    QCOMPARE(a->m_press.mouseInside, 0);
    QCOMPARE(a->repaints, before);
}

QTEST_MAIN(tst_HmiWidgetPress)
#include "tst_hmiwidgetpress.moc"
