#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

using namespace Fixture;

namespace {

// A pointer move as the window system delivers it, held buttons included.
void move(QWidget *w, const QPoint &p, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

YPLXPolyPolygon line(const GVPPoint &a, const GVPPoint &b)
{
    GVPPoint points[] = { a, b };
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(points, nullptr, 2, 0));
    return outlines;
}

} // namespace

// Widgets that act on the page: a slider and a move path dragged by the
// pointer write their tag, references size and turn other shapes of the
// page, and the page's timers drive them.
class tst_GraphPageLinkedShapes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sliderDragWritesTheTag_data();
    void sliderDragWritesTheTag();
    void rightButtonDragWritesNothing();
    void movePathDragStepsTheValue();
    void dragLetGoOverAnotherShape_data();
    void dragLetGoOverAnotherShape();
    void movePathPlacesFromTheMinimum();
    void scaleReferenceSizesFromTheMinimum_data();
    void scaleReferenceSizesFromTheMinimum();
    void waterLineFlowsOnThePageTimer();
    void rotateReferenceTurnsOnThePageTimer();
    void deletedLinkedShapesAreForgotten();

private:
    double speed() const { return m_window->Project()->FindParamByName(QStringLiteral("Speed"))->m_dCurrentValue; }
    template <class T>
    T *add(T *shape)
    {
        m_page->GetCurPage()->InsertObject(shape);
        shape->SetParentWnd(m_page);
        return shape;
    }
    void remove(CGVDrawShape *shape)
    {
        CGVPage *page = m_page->GetCurPage();
        for (unsigned long i = 0; i < page->count(); ++i)
            if (page->GetObj(i) == shape)
                delete page->RemoveObject(i);
    }
    CGVRectShape *box(const GVPRect &r, const QString &key)
    {
        auto *shape = new CGVRectShape;
        shape->NbcSetSnapRect(r);
        shape->SetKeyId1(key);
        return add(shape);
    }
    // A slider at (0, 100)-(240, 180) writing the tag Speed.
    CGVPSliderShape *slider(double min = 0, double max = 100)
    {
        auto *shape = new CGVPSliderShape;
        shape->NbcSetSnapRect(GVPRect(0, 100, 240, 180));
        shape->SetMinValue(min);
        shape->SetMaxValue(max);
        shape->SetKeyId3(QStringLiteral("Speed"));
        return add(shape);
    }
    // Closes the page menu a right-button release opens.
    static void closeMenuSoon()
    {
        QTimer::singleShot(0, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
    }

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
};

void tst_GraphPageLinkedShapes::init()
{
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("Speed"), Double, -1);
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
}

void tst_GraphPageLinkedShapes::cleanup()
{
    delete m_page;
    delete m_window;
}

void tst_GraphPageLinkedShapes::sliderDragWritesTheTag_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("value");
    QTest::newRow("0..100 to the middle") << 0.0 << 100.0 << 120 << 50.0;
    QTest::newRow("-50..50 a quarter in") << -50.0 << 50.0 << 70 << -25.0;
    QTest::newRow("to the end of the rule") << 0.0 << 100.0 << 220 << 100.0;
}

void tst_GraphPageLinkedShapes::sliderDragWritesTheTag()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, x);
    QFETCH(double, value);
    slider(min, max);
    // The knob is laid out by the first paint, where the tag's -1 stands:
    // 4 units high from 147, on a rule from 20 to 220.
    const QImage before = m_page->grab().toImage();
    const int knob = 20 + int(qBound(0.0, (-1 - min) / (max - min), 1.0) * 200);
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(knob, 150));
    move(m_page, QPoint(x, 150), Qt::LeftButton);
    // While held, the tip shows beside the knob; nothing is written yet.
    QVERIFY(m_page->grab().toImage() != before);
    QCOMPARE(speed(), -1.0);
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(x, 150));
    QCOMPARE(speed(), value);
}

void tst_GraphPageLinkedShapes::rightButtonDragWritesNothing()
{
    slider();
    auto *path = add(new CGVPMovePathShape);
    path->NbcSetPathPoly(line(GVPPoint(10, 250), GVPPoint(210, 250)));
    path->SetKeyId1(QStringLiteral("Track"));
    path->SetKeyId3(QStringLiteral("Speed"));
    path->SetLinkPathShape(QStringLiteral("Cart"));
    CGVRectShape *cart = box(GVPRect(0, 240, 20, 260), QStringLiteral("Cart"));
    cart->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Track"));
    m_page->grab();
    QTest::mousePress(m_page, Qt::RightButton, {}, QPoint(20, 150));
    move(m_page, QPoint(120, 150), Qt::RightButton);
    closeMenuSoon();
    QTest::mouseRelease(m_page, Qt::RightButton, {}, QPoint(120, 150));
    QTest::mousePress(m_page, Qt::RightButton, {}, QPoint(10, 250));
    move(m_page, QPoint(110, 250), Qt::RightButton);
    closeMenuSoon();
    QTest::mouseRelease(m_page, Qt::RightButton, {}, QPoint(110, 250));
    QCOMPARE(speed(), -1.0);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(10, 250));
}

void tst_GraphPageLinkedShapes::movePathDragStepsTheValue()
{
    auto *path = add(new CGVPMovePathShape);
    path->NbcSetPathPoly(line(GVPPoint(10, 250), GVPPoint(210, 250)));
    path->SetKeyId1(QStringLiteral("Track"));
    path->SetKeyId3(QStringLiteral("Speed"));
    path->SetLinkPathShape(QStringLiteral("Cart"));
    path->SetMaxValue(79);
    path->PutPropBoolValue(P_ID_ENABLE_GAUGE_STEP, 1);
    path->PutPropDoubleValue(P_ID_GAUGE_STEP_VALUE, 2.0);
    CGVRectShape *cart = box(GVPRect(0, 240, 20, 260), QStringLiteral("Cart"));
    // The cart names its path, so presses on it drive the path.
    cart->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Track"));
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(10, 250));
    // 20 of 200 units along a 0..79 range is 7.9, stepped down to 6: the
    // cart shows it, and nothing is written while it is held.
    move(m_page, QPoint(30, 250), Qt::LeftButton);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(25, 250));
    QCOMPARE(speed(), -1.0);
    // Past the end reaches the maximum, never stepped.
    move(m_page, QPoint(300, 250), Qt::LeftButton);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(210, 250));
    QCOMPARE(speed(), -1.0);
    // Let go off the path and the cart, the drag still ends in one write.
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(300, 250));
    QCOMPARE(speed(), 79.0);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(210, 250));
}

void tst_GraphPageLinkedShapes::dragLetGoOverAnotherShape_data()
{
    QTest::addColumn<bool>("slides");
    QTest::newRow("slider") << true;
    QTest::newRow("move path") << false;
}

void tst_GraphPageLinkedShapes::dragLetGoOverAnotherShape()
{
    QFETCH(bool, slides);
    CGVRectShape *cart = nullptr;
    if (slides) {
        slider();
    } else {
        auto *path = add(new CGVPMovePathShape);
        path->NbcSetPathPoly(line(GVPPoint(10, 250), GVPPoint(210, 250)));
        path->SetKeyId1(QStringLiteral("Track"));
        path->SetKeyId3(QStringLiteral("Speed"));
        path->SetLinkPathShape(QStringLiteral("Cart"));
        cart = box(GVPRect(0, 240, 20, 260), QStringLiteral("Cart"));
        cart->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Track"));
    }
    // A shape beside the track, where the finger ends.
    const int y = slides ? 150 : 250;
    box(GVPRect(100, y + 30, 140, y + 50), QStringLiteral("Other"));
    m_page->grab();
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(slides ? 20 : 10, y));
    move(m_page, QPoint(slides ? 120 : 110, y), Qt::LeftButton);
    move(m_page, QPoint(slides ? 120 : 110, y + 40), Qt::LeftButton);
    QCOMPARE(speed(), -1.0);
    // The button comes up over the other shape: the drag ends all the same,
    // with the one write of the middle of the range it shows.
    QTest::mouseRelease(m_page, Qt::LeftButton, {}, QPoint(slides ? 120 : 110, y + 40));
    QCOMPARE(speed(), 50.0);
    if (cart)
        QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(110, 250));
    // Let go, the shape follows its tag again.
    m_window->Project()->FindParamByName(QStringLiteral("Speed"))->m_dCurrentValue = 25;
    m_page->UpdateParamData(m_page->GetCurPage());
    m_page->grab();
    CGVDrawShape *dragged = m_page->GetCurPage()->GetObj(0);
    QCOMPARE(dragged->GetCurrentValue(), 25.0);
    if (cart)
        QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(60, 250));
    else
        QCOMPARE(static_cast<CGVPSliderShape *>(dragged)->m_dKnobX, 70.0);
}

void tst_GraphPageLinkedShapes::movePathPlacesFromTheMinimum()
{
    auto *path = add(new CGVPMovePathShape);
    path->NbcSetPathPoly(line(GVPPoint(0, 100), GVPPoint(200, 100)));
    path->SetKeyId3(QStringLiteral("Speed"));
    path->SetLinkPathShape(QStringLiteral("Cart"));
    path->SetMinValue(10);
    path->SetMaxValue(110);
    CGVRectShape *cart = box(GVPRect(300, 0, 320, 10), QStringLiteral("Cart"));
    path->SetCurrentValue(60);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(100, 100));
    QCOMPARE(speed(), 60.0);
    path->SetCurrentValue(110);
    QCOMPARE(cart->GetSnapRect().Center(), GVPPoint(200, 100));
}

// The link names the shape by its key, or by its caption as the designer's
// scale dialog gives it.
void tst_GraphPageLinkedShapes::scaleReferenceSizesFromTheMinimum_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::newRow("by key") << QStringLiteral("Bar") << QString();
    QTest::newRow("by caption") << QStringLiteral("rect3") << QStringLiteral("Bar");
}

void tst_GraphPageLinkedShapes::scaleReferenceSizesFromTheMinimum()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    auto *ref = add(new CGVPScaleRefShape);
    ref->NbcSetLogicRect(GVPRect(100, 100, 300, 200));
    ref->SetLinkPathShape(QStringLiteral("Bar"));
    ref->SetKeyId3(QStringLiteral("Speed"));
    ref->SetMinValue(50);
    ref->SetMaxValue(150);
    // Another shape whose caption is the key looked for comes second.
    CGVRectShape *bar = box(GVPRect(0, 0, 50, 50), key);
    bar->SetObjectCaption(caption);
    CGVRectShape *other = box(GVPRect(0, 300, 50, 350), QStringLiteral("Other"));
    other->SetObjectCaption(caption.isEmpty() ? QStringLiteral("Bar") : QString());
    ref->SetCurrentValue(100);
    QCOMPARE(bar->GetSnapRect(), GVPRect(100, 0, 200, 50));
    QCOMPARE(speed(), 100.0);
    // At least 4 wide, and not clamped above the frame.
    ref->SetCurrentValue(50);
    QCOMPARE(bar->GetSnapRect(), GVPRect(100, 0, 104, 50));
    ref->SetCurrentValue(250);
    QCOMPARE(bar->GetSnapRect(), GVPRect(100, 0, 500, 50));
    QCOMPARE(other->GetSnapRect(), GVPRect(0, 300, 50, 350));
}

void tst_GraphPageLinkedShapes::waterLineFlowsOnThePageTimer()
{
    auto *pipe = add(new CGVWaterLineShape);
    pipe->NbcSetPathPoly(line(GVPPoint(10, 10), GVPPoint(100, 10)));
    pipe->SetCurrentValue(1);
    const int id = pipe->m_nFlashTimerId;
    QVERIFY(id > 0);
    m_page->DoTimerEvent(id);
    QCOMPARE(pipe->m_dFlowPhase, 5.5);
    // A tick of the timer arrives within a second.
    QTRY_VERIFY_WITH_TIMEOUT(pipe->m_dFlowPhase > 5.5, 2000);
    remove(pipe);
    // The page no longer delivers to the deleted shape.
    m_page->DoTimerEvent(id);
}

void tst_GraphPageLinkedShapes::rotateReferenceTurnsOnThePageTimer()
{
    auto *ref = add(new CHMIRotateRefShape);
    ref->SetLinkPathShape(QStringLiteral("Fan"));
    ref->SetMaxValue(4);
    CGVRectShape *fan = box(GVPRect(50, 50, 90, 70), QStringLiteral("Fan"));
    ref->SetCurrentValue(1);
    QVERIFY(ref->m_nTimerId > 0);
    QTRY_COMPARE_WITH_TIMEOUT(fan->m_nRotateState, 0, 100);
    QTRY_VERIFY_WITH_TIMEOUT(fan->m_nRotateState == 9000, 3000);
    const int id = ref->m_nTimerId;
    remove(ref);
    m_page->DoTimerEvent(id);
}

void tst_GraphPageLinkedShapes::deletedLinkedShapesAreForgotten()
{
    auto *ref = add(new CGVPScaleRefShape);
    ref->NbcSetLogicRect(GVPRect(100, 100, 300, 200));
    ref->SetLinkPathShape(QStringLiteral("Bar"));
    auto *turn = add(new CHMIRotateRefShape);
    turn->SetLinkPathShape(QStringLiteral("Bar"));
    auto *path = add(new CGVPMovePathShape);
    path->NbcSetPathPoly(line(GVPPoint(0, 100), GVPPoint(200, 100)));
    path->SetLinkPathShape(QStringLiteral("Bar"));
    CGVRectShape *bar = box(GVPRect(0, 0, 50, 50), QStringLiteral("Bar"));
    ref->SetCurrentValue(30);
    turn->SetCurrentValue(1);
    path->SetCurrentValue(30);
    QCOMPARE(ref->m_pLinkShape, static_cast<CGVDrawShape *>(bar));
    remove(bar);
    QCOMPARE(ref->m_pLinkShape, nullptr);
    QCOMPARE(turn->m_pLinkShape, nullptr);
    QCOMPARE(path->m_pLinkShape, nullptr);
    // New values and ticks after the shape went run clean.
    ref->SetCurrentValue(60);
    turn->SetCurrentValue(0);
    turn->SetCurrentValue(1);
    m_page->DoTimerEvent(turn->m_nTimerId);
    path->SetCurrentValue(60);
    m_page->grab();
}

QTEST_MAIN(tst_GraphPageLinkedShapes)
#include "tst_graphpagelinkedshapes.moc"
