// The screen-layout scene and its view on their own, without the designer:
// items without a page, control points, double clicks, the screen frame.
#include "testeditorhost.h"

#include "Panelwright/editor/chmilayoutview.h"
#include "Panelwright/editor/drawscene.h"
#include "Panelwright/editor/drawtool.h"
#include "Panelwright/editor/layoutitems.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

class LayoutHost : public TestEditorHost
{
public:
    bool LayoutScreenSize(int *width, int *height) const override
    {
        *width = 800;
        *height = 480;
        return true;
    }
};

} // namespace

class tst_DrawScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemWithoutPageMovesOnly();
    void controlPointAndHandleClick();
    void doubleClickDoesNothing();
    void screenFrameAndText();
    void commandsWithoutSelection();

private:
    QPoint at(const QPointF &p) const { return m_view->mapFromScene(p); }
    void drag(const QPointF &from, const QPointF &to, bool hover = false);

    LayoutHost *m_host = nullptr;
    DrawScene *m_scene = nullptr;
    CHMILayoutView *m_view = nullptr;
};

void tst_DrawScene::init()
{
    m_host = new LayoutHost;
    m_scene = new DrawScene;
    m_scene->setSceneRect(-500, -500, 3000, 2500);
    m_view = new CHMILayoutView(m_scene);
    m_view->resize(900, 700);
    m_view->setScale(1);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->centerOn(QPointF(400, 300));
}

void tst_DrawScene::cleanup()
{
    delete m_view;
    delete m_scene;
    delete m_host;
}

void tst_DrawScene::drag(const QPointF &from, const QPointF &to, bool hover)
{
    QWidget *port = m_view->viewport();
    const QPoint a = at(from), b = at(to);
    const auto move = [&](const QPoint &p, Qt::MouseButtons held) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), port->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    if (hover)
        move(a, Qt::NoButton);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
    for (int i = 1; i <= 4; ++i)
        move(a + (b - a) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
}

// A page item that is not linked to a page moves and resizes, and keeps
// its snapshot; the scene deletes the snapshot with itself.
void tst_DrawScene::itemWithoutPageMovesOnly()
{
    auto *item = new GraphicsRectItem(QRect(0, 0, 200, 100), false);
    item->setPos(100, 100);
    item->image = new QImage(50, 50, QImage::Format_ARGB32);
    QImage *kept = item->image;
    m_scene->addItem(item);
    QPointF moved;
    connect(m_scene, &DrawScene::itemMoved, this, [&](QGraphicsItem *i, QPointF d) {
        QCOMPARE(i, item);
        moved = d;
    });
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(150, 150)));
    QVERIFY(item->isSelected());
    drag(QPointF(150, 150), QPointF(190, 170));
    QCOMPARE(moved, QPointF(40, 20));
    QCOMPARE(DrawScene::IntRect(item), QRect(140, 120, 200, 100));
    QCOMPARE(item->image, kept);
    // Resized by handle 5, about handle 1.
    drag(item->handles.at(4)->scenePos(), item->handles.at(4)->scenePos() + QPointF(100, 50), true);
    const QRect r = DrawScene::IntRect(item);
    QVERIFY(qAbs(r.width() - 300) <= 1 && qAbs(r.height() - 150) <= 1);
    // The fixed point is handle 1 moved off zero by one unit.
    QVERIFY((r.topLeft() - QPoint(140, 120)).manhattanLength() <= 2);
}

// A control point of a rounded item drags its radius; a click on a frame
// handle without movement does not commit the geometry.
void tst_DrawScene::controlPointAndHandleClick()
{
    auto *item = new GraphicsRectItem(QRect(0, 0, 300, 150), true);
    item->setPos(100, 100);
    m_scene->addItem(item);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(150, 200)));
    QVERIFY(item->isSelected());
    const QPointF corner = item->handles.at(4)->scenePos();
    m_view->viewport()->setMouseTracking(true);
    QMouseEvent hover(QEvent::MouseMove, QPointF(at(corner)), m_view->viewport()->mapToGlobal(at(corner)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &hover);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at(corner));
    QCOMPARE(item->itemRect(), QRectF(0, 0, 300, 150));
    // Handle 9 sits on the right edge at a third of the height.
    const double ratio = item->radiusRatioY;
    const QPointF control = item->handles.at(8)->scenePos();
    drag(control, control + QPointF(0, -20), true);
    QVERIFY(item->radiusRatioY < ratio);
    QCOMPARE(DrawScene::IntRect(item), QRect(100, 100, 300, 150));
}

void tst_DrawScene::doubleClickDoesNothing()
{
    auto *item = new GraphicsRectItem(QRect(0, 0, 200, 100), false);
    item->setPos(100, 100);
    m_scene->addItem(item);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(150, 150)));
    QCOMPARE(DrawScene::IntRect(item), QRect(100, 100, 200, 100));
}

// On an 800 x 480 screen the frame lines run to (800, 0), (0, 480),
// (800, 500) and (820, 480), and " (800 X 480)" starts at (730, 530).
void tst_DrawScene::screenFrameAndText()
{
    m_view->centerOn(QPointF(650, 450));
    QCoreApplication::processEvents();
    const QImage image = m_view->viewport()->grab().toImage();
    const auto dark = [&](const QPointF &p) {
        const QColor c(image.pixel(at(p)));
        return c.red() < 90 && c.green() < 90 && c.blue() < 90;
    };
    QVERIFY(dark(QPointF(700, 0)));
    QVERIFY(dark(QPointF(800, 300)));
    QVERIFY(dark(QPointF(800, 498)));
    QVERIFY(!dark(QPointF(800, 506)));
    QVERIFY(dark(QPointF(818, 480)));
    QVERIFY(!dark(QPointF(826, 480)));
    const QColor back(image.pixel(at(QPointF(1000, 300))));
    QCOMPARE(back, QColor(250, 250, 230));
    // Red text right of x 730 and above its baseline 530, none left of it.
    const auto redIn = [&](const QRectF &area) {
        const QRect v(at(area.topLeft()), at(area.bottomRight()));
        for (int x = v.left(); x <= v.right(); ++x)
            for (int y = v.top(); y <= v.bottom(); ++y) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    QVERIFY(redIn(QRectF(730, 500, 120, 30)));
    QVERIFY(!redIn(QRectF(650, 500, 78, 30)));
    QVERIFY(!redIn(QRectF(730, 548, 200, 10)));
}

// Hiding, aligning and centring with nothing selected change nothing.
void tst_DrawScene::commandsWithoutSelection()
{
    auto *item = new GraphicsRectItem(QRect(0, 0, 200, 100), false);
    item->setPos(100, 100);
    m_scene->addItem(item);
    for (QAction *a : {m_scene->actHidePage, m_scene->actAlignLeft, m_scene->actAlignRight, m_scene->actAlignTop,
                       m_scene->actAlignBottom, m_scene->actCenter})
        a->trigger();
    QCOMPARE(m_scene->items().contains(item), true);
    QCOMPARE(DrawScene::IntRect(item), QRect(100, 100, 200, 100));
    item->setSelected(true);
    m_scene->actCenter->trigger();
    QCOMPARE(DrawScene::IntRect(item), QRect(300, 190, 200, 100));
    m_scene->actHidePage->trigger();
    QVERIFY(!m_scene->items().contains(item));
}

QTEST_MAIN(tst_DrawScene)
#include "tst_drawscene.moc"
