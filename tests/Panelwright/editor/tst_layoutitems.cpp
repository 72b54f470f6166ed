/*
 * Checks the rectangle and ellipse layout items on two levels: direct calls with hand-computed
 * geometry, and mouse events sent to a real view whose grabbed pixels are then read. Both follow
 * one gesture: take the opposite handle's position at the press, call resizeByHandle or
 * dragControlPoint for each move with values measured from the press, then commitGeometry at the
 * release, which re-centres the item on its own origin. GestureScene turns mouse events into these
 * calls, and ViewFixture keeps scene units equal to viewport pixels, so expected geometry doubles
 * as pixel positions.
 */
#include "Panelwright/editor/layoutitems.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cmath>

// The screen-layout items and their handles: geometry of each handle, the
// gestures a user makes on them in a view, and what they paint, by pixels.
class tst_LayoutItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills a table, and
    // the test runs once for each row with its values read by QFETCH.
    void construction_data();
    void construction();
    void handlePlacement_data();
    void handlePlacement();
    void resizeByHandle_data();
    void resizeByHandle();
    void commitKeepsScreenPlace_data();
    void commitKeepsScreenPlace();
    void radiusHandle_data();
    void radiusHandle();
    void ellipseAngles_data();
    void ellipseAngles();
    void clone_data();
    void clone();
    void fitToRect();
    void shapeMimeDataOwnsClones();
    void selectionShowsHandles();
    void groupMemberDeselectsItself();
    void plainGroupTakesTheSelection();
    void strokedShape_data();
    void strokedShape();

    void viewHandleDrag_data();
    void viewHandleDrag();
    void viewMove();
    void viewRadiusHandle();
    void viewAngleHandle();
    void viewSelectionFrame();
    void captionAndImage();
    void blankIcon();
};

namespace {

// Colours are compared exactly, so the fill has to differ from the white background and from the
// colours of the handles and the frame.
const QColor kFill(0, 0, 200);
const QColor kSky(135, 206, 250);

// Stands in for the screen-layout scene's select tool: a press on a shown
// handle of the single selected item resizes or drags the control point,
// the release commits; anything else is the standard scene handling.
class GestureScene : public QGraphicsScene
{
public:
    // Not owned. It keeps its last value when the selection is empty or multiple, which is why the
    // press handler tests the selection size again before using it.
    AbstractShapeType<QGraphicsItem> *item = nullptr;
    // 0 means that no handle gesture is running; 1 to 8 are size handles and higher numbers are
    // control points.
    int dragHandle = 0;
    // In scene coordinates, unlike opposite, which is in the item's own coordinates.
    QPointF pressPoint;
    QPointF opposite;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        dragHandle = 0;
        const QList<QGraphicsItem *> selected = selectedItems();
        if (selected.size() == 1)
            item = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(selected.first());
        if (item && selected.size() == 1) {
            // Searched from the end, so that where handles overlap the later one wins. A full
            // ellipse has 9 and 10 in one place, and there 10 is taken.
            for (int i = item->handles.size() - 1; i >= 0; --i) {
                SizeHandleRect *h = item->handles.at(i);
                // A handle's origin is the centre of its 10 x 10 square, so a distance of 5 each
                // way is its half size. The distance is in scene units and matches the screen
                // because the view is not scaled.
                const QPointF d = h->scenePos() - event->scenePos();
                if (h->isVisible() && qAbs(d.x()) <= 5 && qAbs(d.y()) <= 5) {
                    dragHandle = h->handleNumber;
                    break;
                }
            }
        }
        if (dragHandle) {
            pressPoint = event->scenePos();
            // Taken once at the press, so that every move of the gesture scales about the same
            // fixed point.
            opposite = item->oppositeHandlePosition(dragHandle);
            // The base class is not called for a handle press; it would apply its own selection
            // and start moving the item under the cursor.
            event->accept();
            return;
        }
        QGraphicsScene::mousePressEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (!dragHandle) {
            QGraphicsScene::mouseMoveEvent(event);
            return;
        }
        // Control points take the scene position itself, since they set a ratio or an angle and
        // not a scale.
        if (dragHandle > 8) {
            item->dragControlPoint(dragHandle, event->scenePos());
            return;
        }
        // Both points are mapped into the item's coordinates, so the factors follow the item's own
        // axes even when it is turned.
        const QPointF n = item->mapFromScene(event->scenePos());
        const QPointF o = item->mapFromScene(pressPoint);
        // Factors are totals since the press. Handle 5 of a centred 100 x 60 rectangle dragged by
        // (40, 20): opposite (-50, -30), o (50, 30), n (90, 50), so sx = 140 / 100 = 1.4 and sy =
        // 80 / 60. For an edge middle the divisor across the edge is 0 and that factor is infinite
        // or NaN; resizeByHandle must ignore it, and does.
        const double sx = (n.x() - opposite.x()) / (o.x() - opposite.x());
        const double sy = (n.y() - opposite.y()) / (o.y() - opposite.y());
        item->resizeByHandle(dragHandle, sx, sy, opposite);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (dragHandle) {
            // Control-point drags are committed too, as a changed pie can have other bounds and so
            // another centre.
            item->commitGeometry();
            dragHandle = 0;
            return;
        }
        QGraphicsScene::mouseReleaseEvent(event);
    }
};

// The scene is declared before the view, so the view is destroyed first and does not outlive the
// scene it shows. The scene deletes the items added to it.
struct ViewFixture
{
    GestureScene scene;
    QGraphicsView view;

    ViewFixture()
    {
        // A fixed scene rectangle of the same size as the view keeps the mapping one to one. Left
        // unset, it would grow with the items and could shift the scene under the view during a
        // drag.
        scene.setSceneRect(0, 0, 400, 300);
        scene.setBackgroundBrush(Qt::white);
        view.setScene(&scene);
        // A frame or scroll bars would take pixels from the viewport and offset every position the
        // tests compute.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(400, 300);
        view.show();
    }

    // Returns false on a timeout. Tests check it before they send mouse events or grab, since an
    // unexposed window may not be laid out or painted.
    bool exposed() { return QTest::qWaitForWindowExposed(&view); }

    QPoint at(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }

    QImage grab()
    {
        // Lets queued scene changes and repaints through first, so that the image shows the state
        // after the last call.
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QColor pixel(const QImage &image, const QPointF &scenePoint) const
    {
        return image.pixelColor(at(scenePoint));
    }

    // A left-button drag as a user makes it, in a few steps.
    void drag(const QPointF &from, const QPointF &to)
    {
        QWidget *vp = view.viewport();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, at(from));
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            // The last step, i = 4, lands exactly on the target, so the release adds no further
            // movement. A drag by 60 goes in steps of 15.
            const QPoint p = at(from + (to - from) * i / steps);
            // The move event is built by hand to carry the left button as held: a movable item
            // follows the mouse only while the event's buttons include it.
            QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, at(to));
    }
};

// A 100 x 60 rectangle placed at scene (100, 80) and committed, as the
// select tool leaves it after the first gesture.
GraphicsRectItem *PlacedRect(bool round)
{
    auto *item = new GraphicsRectItem(QRect(0, 0, 100, 60), round);
    item->brush = QBrush(kFill);
    item->setPos(100, 80);
    // After this the local rectangle is (-50, -30, 100, 60) and pos() is its centre, (150, 110).
    // The caller owns the item until it is added to a scene.
    item->commitGeometry();
    return item;
}

// For an unrotated item without a pen this is its rectangle in the scene. For a turned one it
// would be the larger upright box around it.
QRectF SceneRect(const QGraphicsItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

// Keeps the list's order, so comparing the result also checks the order in which the handles were
// added.
QList<int> HandleNumbers(const AbstractShapeType<QGraphicsItem> *item)
{
    QList<int> numbers;
    for (const SizeHandleRect *h : item->handles)
        numbers << h->handleNumber;
    return numbers;
}

// Both ends of the area are included, positions outside the image are skipped, and only exact
// matches count, so blended edge pixels do not.
int CountColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// A group item of the later item family: selecting a member does not pass
// to the group the way a plain QGraphicsItemGroup passes it.
class FamilyGroup : public QGraphicsItemGroup
{
public:
    // QGraphicsItem looks for its group with qgraphicsitem_cast, which compares type(). Another
    // number hides this group from that search, so Qt does not forward a member's selection to it.
    int type() const override { return QGraphicsItem::UserType + 2; }
};

} // namespace

void tst_LayoutItems::construction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain rectangle") << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "rectangle";
    // Rounded rectangles and ellipses add two control points, 9 and 10, after the eight size
    // handles.
    QTest::newRow("rounded rectangle") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                       << "rectangle";
    QTest::newRow("ellipse") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "ellipse";
}

void tst_LayoutItems::construction()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, title);
    QScopedPointer<GraphicsRectItem> item(kind == 2
        ? new GraphicsEllipseItem(QRect(0, 0, 100, 50))
        : new GraphicsRectItem(QRect(0, 0, 100, 50), kind == 1));
    // Ellipses report the same type number as rectangles, so type() cannot tell them apart; the
    // clone tests use dynamic_cast for that.
    QCOMPARE(item->type(), 1012);
    QCOMPARE(item->typeTitle(), title);
    QCOMPARE(item->width, 100.0);
    QCOMPARE(item->height, 50.0);
    QCOMPARE(item->localRect, QRectF(0, 0, 100, 50));
    QCOMPARE(item->initialRect, QRectF(0, 0, 100, 50));
    QCOMPARE(item->itemRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(HandleNumbers(item.data()), numbers);
    // Holds because the numbers run from 1 without gaps.
    QCOMPARE(item->lastHandleNumber(), numbers.size());
    for (const SizeHandleRect *h : item->handles) {
        QVERIFY(!h->isVisible());
        QCOMPARE(h->handleState, 0);
        QCOMPARE(h->type(), 3);
        QCOMPARE(h->parentItem(), item.data());
        QCOMPARE(h->isControlPoint, h->handleNumber > 8);
        QCOMPARE(h->rect(), QRectF(-5, -5, 10, 10));
        // Keeps a handle at the same size on the screen whatever the scale of the view.
        QVERIFY(h->flags() & QGraphicsItem::ItemIgnoresTransformations);
        // A control point's repaint area covers its whole circle of 16.
        QVERIFY(h->boundingRect().contains(QRectF(-8.5, -8.5, 17, 17)) == h->isControlPoint);
    }
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    // Without this flag Qt does not tell itemChange() about position changes.
    QVERIFY(item->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QCOMPARE(item->pen.style(), Qt::NoPen);
    QCOMPARE(item->brush.style(), Qt::SolidPattern);
    const QColor c = item->brush.color();
    QCOMPARE(c.alpha(), 255);
    // The test pins no particular default colour, only its grid: each channel is a multiple of 8
    // from 0 to 248.
    QVERIFY(c.red() % 8 == 0 && c.green() % 8 == 0 && c.blue() % 8 == 0);
    QVERIFY(c.red() <= 248 && c.green() <= 248 && c.blue() <= 248);
    QVERIFY(item->caption.isEmpty());
    QVERIFY(!item->image && !item->page && !item->pageScene && !item->pageView);
}

void tst_LayoutItems::handlePlacement_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPointF>("opposite");
    QTest::newRow("1 top-left") << 1 << QPointF(0, 0) << QPointF(100, 50);
    QTest::newRow("2 top middle") << 2 << QPointF(50, 0) << QPointF(50, 50);
    QTest::newRow("3 top-right") << 3 << QPointF(100, 0) << QPointF(0, 50);
    QTest::newRow("4 right middle") << 4 << QPointF(100, 25) << QPointF(0, 25);
    QTest::newRow("5 bottom-right") << 5 << QPointF(100, 50) << QPointF(0, 0);
    QTest::newRow("6 bottom middle") << 6 << QPointF(50, 50) << QPointF(50, 0);
    QTest::newRow("7 bottom-left") << 7 << QPointF(0, 50) << QPointF(100, 0);
    QTest::newRow("8 left middle") << 8 << QPointF(0, 25) << QPointF(100, 25);
    // Rounded defaults: vertical ratio 1/3 on the right edge, horizontal 0.1
    // in from the right on the top edge; no opposite for control points.
    QTest::newRow("9 vertical radius") << 9 << QPointF(100, 50.0 / 3) << QPointF();
    QTest::newRow("10 horizontal radius") << 10 << QPointF(90, 0) << QPointF();
    // A number without a handle gives a null point. That equals the real position of handle 1
    // here, so a caller cannot tell from the result that the handle is missing.
    QTest::newRow("0 lacks") << 0 << QPointF() << QPointF();
    QTest::newRow("11 lacks") << 11 << QPointF() << QPointF();
}

void tst_LayoutItems::handlePlacement()
{
    QFETCH(int, handle);
    QFETCH(QPointF, position);
    QFETCH(QPointF, opposite);
    GraphicsRectItem item(QRect(0, 0, 100, 50), true);
    QCOMPARE(item.handlePosition(handle), position);
    QCOMPARE(item.oppositeHandlePosition(handle), opposite);
}

void tst_LayoutItems::resizeByHandle_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QRectF>("result");
    // Factors 2 and 3 about the opposite handle of (0, 0, 100, 50); the edge
    // middles ignore the factor across them.
    QTest::newRow("1 about 5") << 1 << QRectF(-100, -100, 200, 150);
    // The origin is (50, 50): the top edge goes to 50 + 3 * (0 - 50) = -100 while the bottom stays
    // at 50, giving a height of 150.
    QTest::newRow("2 keeps the width") << 2 << QRectF(0, -100, 100, 150);
    QTest::newRow("3 about 7") << 3 << QRectF(0, -100, 200, 150);
    QTest::newRow("4 keeps the height") << 4 << QRectF(0, 0, 200, 50);
    QTest::newRow("5 about 1") << 5 << QRectF(0, 0, 200, 150);
    QTest::newRow("6 keeps the width") << 6 << QRectF(0, 0, 100, 150);
    // The origin is (100, 0): the left edge goes to 100 + 2 * (0 - 100) = -100 and the bottom to 3
    // * 50 = 150.
    QTest::newRow("7 about 3") << 7 << QRectF(-100, 0, 200, 150);
    QTest::newRow("8 keeps the height") << 8 << QRectF(-100, 0, 200, 50);
}

void tst_LayoutItems::resizeByHandle()
{
    QFETCH(int, handle);
    QFETCH(QRectF, result);
    for (bool ellipse : {false, true}) {
        QScopedPointer<GraphicsRectItem> item(ellipse
            ? new GraphicsEllipseItem(QRect(0, 0, 100, 50))
            : new GraphicsRectItem(QRect(0, 0, 100, 50), false));
        // Read before the first step, as a gesture does at its press.
        const QPointF origin = item->oppositeHandlePosition(handle);
        // Steps of one gesture replace each other.
        item->resizeByHandle(handle, 7, 9, origin);
        // The factors apply to initialRect and not to the previous step. Compounded, a corner
        // handle would give a width of 100 * 7 * 2 = 1400 instead of 200.
        item->resizeByHandle(handle, 2, 3, origin);
        QCOMPARE(item->localRect, result);
        QCOMPARE(item->width, result.width());
        QCOMPARE(item->height, result.height());
        QCOMPARE(item->scaleOrigin, origin);
        // initialRect stays as it was at the start of the gesture until commitGeometry replaces
        // it.
        QCOMPARE(item->initialRect, QRectF(0, 0, 100, 50));
        // Full ellipse: the size handles follow the new rectangle.
        QCOMPARE(item->handlePosition(5), result.bottomRight());
        QCOMPARE(item->handlePosition(1), result.topLeft());
        QCOMPARE(item->oppositeHandlePosition(handle), origin);
    }
}

void tst_LayoutItems::commitKeepsScreenPlace_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("rotation");
    QTest::newRow("at the origin") << QPointF(0, 0) << 0.0;
    // Re-centring moves the origin to the old centre, here from (30, -12) to (30 + 50, -12 + 25) =
    // (80, 13).
    QTest::newRow("moved") << QPointF(30, -12) << 0.0;
    // The offset (50, 25) has to be turned with the item: by 30 degrees it becomes about (30.8,
    // 46.7), so the new position is about (60.8, 34.7). Adding the unturned offset would make the
    // item jump.
    QTest::newRow("moved and turned") << QPointF(30, -12) << 30.0;
}

void tst_LayoutItems::commitKeepsScreenPlace()
{
    QFETCH(QPointF, pos);
    QFETCH(double, rotation);
    GraphicsRectItem item(QRect(0, 0, 100, 50), false);
    item.setPos(pos);
    item.setRotation(rotation);
    const QPolygonF before = item.mapToScene(item.localRect);
    item.commitGeometry();
    QCOMPARE(item.localRect, QRectF(-50, -25, 100, 50));
    QCOMPARE(item.initialRect, item.localRect);
    // The rotation point is the local origin, which is now the rectangle's centre.
    QCOMPARE(item.transformOriginPoint(), QPointF(0, 0));
    // The shift has to end up in pos(); a remaining transform would add to the rotation and to
    // later commits.
    QVERIFY(item.transform().isIdentity());
    const QPolygonF after = item.mapToScene(item.localRect);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(QLineF(before.at(i), after.at(i)).length() < 1e-9,
                 qPrintable(QString("corner %1 moved").arg(i)));
    }

    // A grown rectangle is re-centred the same way, and the next rotation
    // turns about its new centre.
    item.resizeByHandle(5, 2, 1, item.oppositeHandlePosition(5));
    // Doubled about its top-left corner, the rectangle is now (-50, -25, 200, 50) with its centre
    // at (50, 0). The commit therefore moves the origin by 50 along the item's own, possibly
    // turned, x axis.
    const QPolygonF grown = item.mapToScene(item.localRect);
    item.commitGeometry();
    QCOMPARE(item.localRect, QRectF(-100, -25, 200, 50));
    QCOMPARE(item.scaleOrigin, QPointF(0, 0));
    const QPolygonF committed = item.mapToScene(item.localRect);
    for (int i = 0; i < 4; ++i)
        QVERIFY(QLineF(grown.at(i), committed.at(i)).length() < 1e-9);
    const QPointF centre = item.mapToScene(QPointF(0, 0));
    // If the origin were not the centre, this quarter turn would carry the centre away.
    item.setRotation(rotation + 90);
    QVERIFY(QLineF(item.mapToScene(QPointF(0, 0)), centre).length() < 1e-9);
}


void tst_LayoutItems::radiusHandle_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("ratioX");
    QTest::addColumn<double>("ratioY");
    // Rectangle (0, 0, 100, 60): the horizontal handle lives on the right
    // half of the top edge, the vertical one on the upper half of the right.
    QTest::newRow("x left of the centre stops there") << 10 << QPointF(10, 0) << 0.5 << 1.0 / 3;
    // The position is clamped to the right edge, x = 100, which gives a ratio of 0.
    QTest::newRow("x past the right edge") << 10 << QPointF(150, 0) << 0.0 << 1.0 / 3;
    // The position is cut to whole units: 80.7 becomes 80 and the ratio (100 - 80) / 100 = 0.2,
    // not 0.193. The y of 33 plays no part.
    QTest::newRow("x 80") << 10 << QPointF(80.7, 33) << 0.2 << 1.0 / 3;
    // 55 is held at the middle of the height, 30, so the ratio is 30 / 60 = 0.5.
    QTest::newRow("y below the centre stops there") << 9 << QPointF(100, 55) << 0.1 << 0.5;
    QTest::newRow("y above the top") << 9 << QPointF(100, -20) << 0.1 << 0.0;
    // 15.9 is cut to 15, and 15 / 60 = 0.25; the x of 0 plays no part.
    QTest::newRow("y 15") << 9 << QPointF(0, 15.9) << 0.1 << 0.25;
    QTest::newRow("size handle changes no ratio") << 3 << QPointF(0, 0) << 0.1 << 1.0 / 3;
}

void tst_LayoutItems::radiusHandle()
{
    QFETCH(int, handle);
    QFETCH(QPointF, to);
    QFETCH(double, ratioX);
    QFETCH(double, ratioY);
    GraphicsRectItem item(QRect(0, 0, 100, 60), true);
    // The item sits at the scene's origin, so the scene position passed here is also a local one.
    item.dragControlPoint(handle, to);
    QCOMPARE(item.radiusRatioX, ratioX);
    QVERIFY(qAbs(item.radiusRatioY - ratioY) < 1e-15);
    // The handle is placed from the stored ratio and not from the mouse: 100 - 100 * 0.2 = 80 for
    // a drag to 80.7.
    QCOMPARE(item.handlePosition(10), QPointF(100 - 100 * ratioX, 0));
    QCOMPARE(item.handlePosition(9).x(), 100.0);
    QVERIFY(qAbs(item.handlePosition(9).y() - 60 * ratioY) < 1e-12);
}

void tst_LayoutItems::ellipseAngles_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("span");
    // spanAngle holds the angle where the pie ends, not its length: 40 and 90 make 50 degrees.
    QTest::newRow("end to 90: 50-degree pie") << 10 << 90.0 << 40 << 90;
    // From 10 to 400 would be 390 degrees, more than a turn, so both angles go back to the full
    // ellipse's defaults.
    QTest::newRow("start to 10: over a turn resets") << 9 << 10.0 << 40 << 400;
    // The end, 30, lies below the start, 40, so the start drops by a turn to 40 - 360 = -320 and
    // the pie covers 350 degrees.
    QTest::newRow("end to 30 wraps the start") << 10 << 30.0 << -320 << 30;
    QTest::newRow("start to 120: a 280-degree pie") << 9 << 120.0 << 120 << 400;
    // The angle is cut toward zero: with the 0.3 added below, -170.2 becomes -170. It lies below
    // 40, so the start wraps to -320 and the pie covers 150 degrees.
    QTest::newRow("end to -170") << 10 << -170.5 << -320 << -170;
    QTest::newRow("size handle only re-orders") << 2 << 0.0 << 40 << 400;
}

void tst_LayoutItems::ellipseAngles()
{
    QFETCH(int, handle);
    QFETCH(double, degrees);
    QFETCH(int, start);
    QFETCH(int, span);
    GraphicsEllipseItem item(QRect(0, 0, 200, 100));
    // The defaults (40, 400) draw a full ellipse, both points in one place.
    QCOMPARE(item.startAngle, 40);
    QCOMPARE(item.spanAngle, 400);
    // (With pi as 3.14159 the two turns differ by a few millionths.)
    QVERIFY(QLineF(item.handlePosition(9), item.handlePosition(10)).length() < 1e-2);
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 200, 100));

    // Well inside the angle's cell: the angle is truncated to whole degrees.
    const double a = (degrees + 0.3) * M_PI / 180;
    const QPointF c(100, 50);
    // Only the direction from the centre counts, not the distance of 40. The sine is negated
    // because y grows downwards while angles grow anticlockwise.
    item.dragControlPoint(handle, c + QPointF(std::cos(a) * 40, -std::sin(a) * 40));
    QCOMPARE(item.startAngle, start);
    QCOMPARE(item.spanAngle, span);
    // Needs the short pi of the item. With M_PI, a start of -320 differs by about 5e-6 radians,
    // which on a radius of 100 can exceed the 1e-9 allowed below many times over.
    const double rs = -start * 3.14159 / 180;
    // The handle's angle is applied to each radius separately, so on a flat ellipse it need not
    // lie under the mouse: 120 degrees puts it at (-50, -43.3) from the centre, seen from there at
    // about 139 degrees.
    const QPointF p9 = c + QPointF(std::cos(rs) * 100, std::sin(rs) * 50);
    QVERIFY(QLineF(item.handlePosition(9), p9).length() < 1e-9);
}

void tst_LayoutItems::clone_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::newRow("rectangle") << false;
    QTest::newRow("ellipse") << true;
}

void tst_LayoutItems::clone()
{
    QFETCH(bool, ellipse);
    QGraphicsScene scene;
    GraphicsRectItem *source = ellipse ? new GraphicsEllipseItem(QRect(0, 0, 120, 80))
                                       : new GraphicsRectItem(QRect(0, 0, 120, 80), true);
    scene.addItem(source);
    source->setPos(40, 30);
    source->commitGeometry();
    source->setRotation(15);
    source->setZValue(2);
    source->pen = QPen(Qt::red, 5);
    source->caption = "Main";
    QImage thumb(10, 10, QImage::Format_RGB32);
    // The item holds a bare pointer to an image owned by the test.
    source->image = &thumb;
    source->radiusRatioX = 0.25;
    source->radiusRatioY = 0.125;
    if (ellipse) {
        static_cast<GraphicsEllipseItem *>(source)->startAngle = 10;
        static_cast<GraphicsEllipseItem *>(source)->spanAngle = 200;
    }
    // Selected on purpose, so that the copy's being unselected says something.
    source->setSelected(true);

    // The clone comes without a scene or a parent, so the caller has to delete it or hand it on.
    QScopedPointer<QGraphicsItem> copy(source->clone());
    auto *item = dynamic_cast<GraphicsRectItem *>(copy.data());
    QVERIFY(item);
    QCOMPARE(ellipse, dynamic_cast<GraphicsEllipseItem *>(item) != nullptr);
    QVERIFY(!item->scene());
    QVERIFY(!item->parentItem());
    QVERIFY(!item->isSelected());
    // The copy is raised by 0.1 and so is stacked above its source.
    QCOMPARE(item->zValue(), 2.1);
    QVERIFY(item->caption.isEmpty());
    QVERIFY(!item->image);
    QCOMPARE(item->pen, source->pen);
    QCOMPARE(item->brush, source->brush);
    QCOMPARE(item->rotation(), 15.0);
    QCOMPARE(item->localRect, source->localRect);
    // Compared in the scene, this covers position and rotation together.
    QCOMPARE(item->mapToScene(item->localRect), source->mapToScene(source->localRect));
    QCOMPARE(HandleNumbers(item), HandleNumbers(source));
    if (ellipse) {
        QCOMPARE(static_cast<GraphicsEllipseItem *>(item)->startAngle, 10);
        QCOMPARE(static_cast<GraphicsEllipseItem *>(item)->spanAngle, 200);
    } else {
        QCOMPARE(item->radiusRatioX, 0.25);
        QCOMPARE(item->radiusRatioY, 0.125);
        QVERIFY(item->isRound);
    }
    // The image is destroyed before the scene, as it was declared later. Clearing the pointer
    // keeps the item from holding a dead one in between.
    source->image = nullptr;
}

void tst_LayoutItems::fitToRect()
{
    GraphicsRectItem *item = PlacedRect(false);
    QScopedPointer<GraphicsRectItem> owner(item);
    // Left uncommitted on purpose: the rectangle is (-50, -30, 150, 60), with its centre off the
    // origin, so a commit inside fitToRect would show below.
    item->resizeByHandle(5, 1.5, 1, item->oppositeHandlePosition(5));
    const QRectF local = item->localRect;
    const QPointF pos = item->pos();

    // Same size: neither resized nor moved, not even re-centred.
    item->fitToRect(local.translated(35, 20));
    QCOMPARE(item->localRect, local);
    QCOMPARE(item->pos(), pos);
    // Still the rectangle from the last commit, so the gesture under way is left open.
    QCOMPARE(item->initialRect, QRectF(-50, -30, 100, 60));

    // Another size: the bounding rectangle becomes the target.
    GraphicsRectItem fresh(QRect(0, 0, 100, 50), false);
    fresh.fitToRect(QRectF(0, 0, 200, 100));
    QCOMPARE(SceneRect(&fresh), QRectF(0, 0, 200, 100));
    // The result is committed: centred on the origin, with the position carrying the offset (100,
    // 50).
    QCOMPARE(fresh.localRect, QRectF(-100, -50, 200, 100));
    QCOMPARE(fresh.width, 200.0);
    GraphicsRectItem moved(QRect(0, 0, 100, 50), false);
    // Each axis is fitted by itself and proportions are not kept: 100 x 50 becomes 50 x 50, with
    // factors 0.5 and 1.
    moved.fitToRect(QRectF(10, 20, 50, 50));
    QCOMPARE(SceneRect(&moved), QRectF(10, 20, 50, 50));
}

void tst_LayoutItems::shapeMimeDataOwnsClones()
{
    GraphicsRectItem rect(QRect(0, 0, 10, 10), false);
    GraphicsEllipseItem ellipse(QRect(0, 0, 20, 10));
    QGraphicsRectItem foreign(0, 0, 5, 5);
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<GraphicsItem> first, second;
    {
        // The plain Qt item is skipped without leaving a gap, so the ellipse's clone is at index
        // 1.
        ShapeMimeData data({&rect, &foreign, &ellipse});
        const QList<QGraphicsItem *> items = data.clonedItems();
        QCOMPARE(items.size(), 2);
        // A second call gives the same objects and does not clone again.
        QCOMPARE(data.clonedItems(), items);
        QVERIFY(items.at(0) != &rect && items.at(1) != &ellipse);
        QVERIFY(dynamic_cast<GraphicsEllipseItem *>(items.at(1)));
        // The source was never committed and still starts at (0, 0); its clone is already centred.
        QCOMPARE(static_cast<GraphicsRectItem *>(items.at(0))->localRect, QRectF(-5, -5, 10, 10));
        first = dynamic_cast<GraphicsItem *>(items.at(0));
        second = dynamic_cast<GraphicsItem *>(items.at(1));
        // Without this check two pointers that were null from the start would pass the tests after
        // the block.
        QVERIFY(first && second);
    }
    QVERIFY(!first);
    QVERIFY(!second);
}

void tst_LayoutItems::selectionShowsHandles()
{
    QGraphicsScene scene;
    auto *item = new GraphicsRectItem(QRect(0, 0, 100, 50), true);
    scene.addItem(item);
    item->setSelected(true);
    for (const SizeHandleRect *h : item->handles) {
        QCOMPARE(h->handleState, 2);
        QVERIFY(h->isVisible());
    }
    item->setSelected(false);
    for (const SizeHandleRect *h : item->handles) {
        QCOMPARE(h->handleState, 0);
        QVERIFY(!h->isVisible());
    }
    // Only 0, 1 and 2 change the visibility.
    SizeHandleRect *h = item->handles.first();
    // The deselection above left the handle hidden, so its being visible now comes from state 1.
    h->setHandleState(1);
    QVERIFY(h->isVisible());
    h->setHandleState(7);
    QVERIFY(h->isVisible());
    QCOMPARE(h->handleState, 7);
    h->setHandleState(0);
    QVERIFY(!h->isVisible());
}

void tst_LayoutItems::groupMemberDeselectsItself()
{
    QGraphicsScene scene;
    auto *group = new FamilyGroup;
    // Selectable, so that its staying unselected below shows that nothing was passed on to it.
    group->setFlag(QGraphicsItem::ItemIsSelectable);
    scene.addItem(group);
    auto *member = new GraphicsRectItem(QRect(0, 0, 100, 50), false);
    scene.addItem(member);
    group->addToGroup(member);
    member->setSelected(true);
    QVERIFY(!member->isSelected());
    QVERIFY(!group->isSelected());
    QVERIFY(scene.selectedItems().isEmpty());
    for (const SizeHandleRect *h : member->handles)
        QVERIFY(!h->isVisible());

    // Taken out of the group it selects as usual.
    group->removeFromGroup(member);
    member->setSelected(true);
    QVERIFY(member->isSelected());
    QVERIFY(member->handles.first()->isVisible());
}

void tst_LayoutItems::plainGroupTakesTheSelection()
{
    QGraphicsScene scene;
    auto *member = new GraphicsRectItem(QRect(0, 0, 100, 50), false);
    scene.addItem(member);
    QGraphicsItemGroup *group = scene.createItemGroup({member});
    // Without this flag the group would refuse the selection that Qt hands to it.
    group->setFlag(QGraphicsItem::ItemIsSelectable);
    // Qt passes the selection to the group; the member only mirrors it and
    // keeps its handles hidden.
    member->setSelected(true);
    QVERIFY(group->isSelected());
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>{group});
    for (const SizeHandleRect *h : member->handles)
        QVERIFY(!h->isVisible());
}

void tst_LayoutItems::strokedShape_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("noPen");
    QTest::addColumn<QRectF>("bounds");
    // The pen has a width of 4 here as well, to show that the width is ignored when the style is
    // NoPen.
    QTest::newRow("no pen: the path") << 4 << true << QRectF(0, 0, 10, 10);
    QTest::newRow("width 4 adds 2 around") << 4 << false << QRectF(-2, -2, 14, 14);
    QTest::newRow("width 0: hairline") << 0 << false << QRectF(0, 0, 10, 10);
}

void tst_LayoutItems::strokedShape()
{
    QFETCH(int, penWidth);
    QFETCH(bool, noPen);
    QFETCH(QRectF, bounds);
    QPainterPath path;
    path.addRect(0, 0, 10, 10);
    // Mitred joins keep the corners square, so the bounds grow by exactly half the pen width, 4 /
    // 2 = 2, on each side.
    QPen pen(Qt::black, penWidth, noPen ? Qt::NoPen : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // The leading :: is required: inside the class the plain name means the test slot and hides
    // the free function.
    const QPainterPath result = ::strokedShape(path, pen);
    QVERIFY(qAbs(result.boundingRect().left() - bounds.left()) < 1e-6);
    QVERIFY(qAbs(result.boundingRect().right() - bounds.right()) < 1e-6);
    // The interior belongs to the result, not just the band along the outline, so a click inside
    // hits the item.
    QVERIFY(result.contains(QPointF(5, 5)));
    QVERIFY(::strokedShape(QPainterPath(), pen).isEmpty());
}

void tst_LayoutItems::viewHandleDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QRectF>("result");
    // The placed rectangle covers scene (100, 80)-(200, 140).
    QTest::newRow("1") << 1 << QPointF(-20, -10) << QRectF(80, 70, 120, 70);
    QTest::newRow("2") << 2 << QPointF(-20, -10) << QRectF(100, 70, 100, 70);
    QTest::newRow("3") << 3 << QPointF(20, -10) << QRectF(100, 70, 120, 70);
    QTest::newRow("4") << 4 << QPointF(20, -10) << QRectF(100, 80, 120, 60);
    // The corner opposite, (100, 80), stays, and the size goes from 100 x 60 to 140 x 80.
    QTest::newRow("5") << 5 << QPointF(40, 20) << QRectF(100, 80, 140, 80);
    QTest::newRow("6") << 6 << QPointF(40, 20) << QRectF(100, 80, 100, 80);
    QTest::newRow("7") << 7 << QPointF(-40, 20) << QRectF(60, 80, 140, 80);
    QTest::newRow("8") << 8 << QPointF(-40, 20) << QRectF(60, 80, 140, 60);
}

void tst_LayoutItems::viewHandleDrag()
{
    QFETCH(int, handle);
    QFETCH(QPointF, by);
    QFETCH(QRectF, result);
    ViewFixture f;
    GraphicsRectItem *item = PlacedRect(false);
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    // The point is well inside the rectangle. Nothing is selected yet, so the scene finds no
    // handle and Qt's own click selection runs.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(130, 125)));
    QVERIFY(item->isSelected());

    const QPointF start = item->mapToScene(item->handlePosition(handle));
    QImage before = f.grab();
    // A shown handle: yellow inside its black square, 10 screen pixels wide.
    QCOMPARE(f.pixel(before, start + QPointF(2, 2)), QColor(255, 255, 0));
    QCOMPARE(f.pixel(before, start + QPointF(-5, 0)), QColor(Qt::black));

    f.drag(start, start + by);
    QCOMPARE(SceneRect(item), result);
    // Committed: centred on its origin, still where the gesture left it.
    QCOMPARE(item->localRect.center(), QPointF(0, 0));
    // Without rotation the position is the centre of the result.
    QCOMPARE(item->pos(), result.center());

    const QImage after = f.grab();
    // A handle reaches 5 pixels inwards from a corner, so 8 is clear of it and shows the plain
    // fill.
    const QRectF inner = result.adjusted(8, 8, -8, -8);
    for (const QPointF &p : {inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                             inner.bottomRight()})
        QCOMPARE(f.pixel(after, p), kFill);
    // One pixel beyond the 5 that a handle reaches outwards, so the background has to show.
    const QRectF outer = result.adjusted(-6, -6, 6, 6);
    for (const QPointF &p : {outer.topLeft(), outer.topRight(), outer.bottomLeft(),
                             outer.bottomRight()})
        QCOMPARE(f.pixel(after, p), QColor(Qt::white));
    // The handle moved with the edge it sits on.
    const QPointF moved = item->mapToScene(item->handlePosition(handle));
    // A size that stayed the same means that the handle did not move along that axis: handle 2
    // keeps the width of 100 and moves only by -10 in y. This works as long as no row drags a
    // corner back to 100 or 60.
    QCOMPARE(moved, start + QPointF(result.width() != 100 ? by.x() : 0,
                                    result.height() != 60 ? by.y() : 0));
    QCOMPARE(f.pixel(after, moved + QPointF(2, 2)), QColor(255, 255, 0));
}

void tst_LayoutItems::viewMove()
{
    ViewFixture f;
    GraphicsRectItem *item = PlacedRect(false);
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    // The item is not selected at the press, so no handle is shown and the standard handling
    // selects and moves it in one go, by (60, 60).
    f.drag(QPointF(130, 100), QPointF(190, 160));
    QCOMPARE(SceneRect(item), QRectF(160, 140, 100, 60));
    QVERIFY(item->isSelected());
    item->shiftBy(QPointF(-10, 5));
    QCOMPARE(SceneRect(item), QRectF(150, 145, 100, 60));
    const QImage image = f.grab();
    QCOMPARE(f.pixel(image, QPointF(165, 160)), kFill);
    // Inside the old place but outside the new one: the vacated area has to be repainted.
    QCOMPARE(f.pixel(image, QPointF(120, 100)), QColor(Qt::white));
}

void tst_LayoutItems::viewRadiusHandle()
{
    ViewFixture f;
    GraphicsRectItem *item = PlacedRect(true);
    f.scene.addItem(item);
    item->radiusRatioX = 0;
    item->radiusRatioY = 0;
    // Writing the ratios directly does not move the handles; this call brings the control points
    // to the new place.
    item->placeHandles();
    QVERIFY(f.exposed());
    QImage image = f.grab();
    const QPointF corner(197, 83);
    QCOMPARE(f.pixel(image, corner), kFill);
    item->setSelected(true);
    image = f.grab();
    // Both control points sit on the top-right corner now: the last in the
    // list (10, horizontal) is taken. A circle of 16, red edge, green inside.
    const QPointF p10 = item->mapToScene(item->handlePosition(10));
    QCOMPARE(p10, QPointF(200, 80));
    // The point is 5.7 from the centre, inside the circle's radius of 8 and also inside the square
    // of size handle 3 on the same corner, so green means that the circle is painted on top.
    QCOMPARE(f.pixel(image, p10 + QPointF(-4, 4)), QColor(Qt::green));

    // Handles 3, 9 and 10 share this spot and the search from the end picks 10. The ratio becomes
    // (200 - 170) / 100 = 0.3.
    f.drag(p10, QPointF(170, 80));
    QCOMPARE(item->radiusRatioX, 0.3);
    QCOMPARE(item->mapToScene(item->handlePosition(10)), QPointF(170, 80));
    QCOMPARE(item->mapToScene(item->handlePosition(9)), QPointF(200, 80));
    // Deselected before the grab, since a shown handle would cover the corner pixel.
    item->setSelected(false);
    image = f.grab();
    // The corner is cut with a horizontal radius of 30 units; the vertical
    // radius is still 0, so the right edge stays straight.
    QCOMPARE(f.pixel(image, corner), kFill);
    item->setSelected(true);
    // Handle 10 has moved away to x = 170, so the same spot now gives handle 9, still ahead of 3.
    // The ratio becomes (101 - 80) / 60 = 0.35.
    f.drag(QPointF(200, 80), QPointF(200, 101));
    QCOMPARE(item->radiusRatioY, 0.35);
    image = f.grab();
    QCOMPARE(f.pixel(image, QPointF(200, 101) + QPointF(-4, 4)), QColor(Qt::green));
    item->setSelected(false);
    // With radii 30 and 21 the corner's ellipse is centred at (170, 101). For (197, 83) the sum
    // (27 / 30)^2 + (18 / 21)^2 is about 1.54, more than 1, so that pixel lies outside the shape.
    image = f.grab();
    // Every corner is cut now; the edge middles stay.
    for (const QPointF &p : {corner, QPointF(103, 83), QPointF(103, 137), QPointF(197, 137)})
        QCOMPARE(f.pixel(image, p), QColor(Qt::white));
    for (const QPointF &p : {QPointF(130, 110), QPointF(150, 81), QPointF(101, 110),
                             QPointF(198, 110), QPointF(150, 139)})
        QCOMPARE(f.pixel(image, p), kFill);
}

void tst_LayoutItems::viewAngleHandle()
{
    ViewFixture f;
    // Equal radii make a handle's direction from the centre the same as its angle, so it stays in
    // line with the mouse.
    auto *item = new GraphicsEllipseItem(QRect(0, 0, 200, 200));
    item->brush = QBrush(kFill);
    item->setPos(100, 50);
    item->commitGeometry();
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    const QPointF c(200, 150);
    QImage image = f.grab();
    // A full circle: left, right, above and below the centre are filled.
    for (const QPointF &d : {QPointF(-80, 0), QPointF(80, 0), QPointF(0, -80), QPointF(0, 80)})
        QCOMPARE(f.pixel(image, c + d), kFill);

    item->setSelected(true);
    const QPointF p10 = item->mapToScene(item->handlePosition(10));
    QVERIFY(QLineF(p10, item->mapToScene(item->handlePosition(9))).length() < 1e-2);
    // One unit right of the vertical gives about 89.4 degrees, cut to 89. Straight up would sit on
    // the limit between 89 and 90.
    f.drag(p10, c + QPointF(1, -90));
    QCOMPARE(item->startAngle, 40);
    QCOMPARE(item->spanAngle, 89);
    item->setSelected(false);
    image = f.grab();
    // A pie from 40 to 89 degrees: only the upper right wedge stays.
    const double mid = 65 * M_PI / 180;
    QCOMPARE(f.pixel(image, c + QPointF(std::cos(mid) * 60, -std::sin(mid) * 60)), kFill);
    // The last point is at about 97 degrees, just past the pie's end; the others are far from it.
    // All lie within the radius of 100.
    for (const QPointF &d : {QPointF(-80, 0), QPointF(80, 0), QPointF(0, 80), QPointF(-10, -80)})
        QCOMPARE(f.pixel(image, c + d), QColor(Qt::white));
    // The pie's bounds shrink to its own control points.
    QVERIFY(SceneRect(item).width() < 120);
}

void tst_LayoutItems::viewSelectionFrame()
{
    ViewFixture f;
    GraphicsRectItem *item = PlacedRect(false);
    f.scene.addItem(item);
    QVERIFY(f.exposed());
    // A strip one pixel wide and 11 high across the edge at y = 80. Its x of 125 lies between
    // handle 1, up to 105, and handle 2, from 145, so neither covers the frame; the left strip at
    // y = 100 misses handles 1 and 8 likewise.
    const QRect topEdge = QRect(f.at(QPointF(125, 75)), f.at(QPointF(125, 85)));
    const QRect leftEdge = QRect(f.at(QPointF(95, 100)), f.at(QPointF(105, 100)));
    QImage image = f.grab();
    QCOMPARE(CountColour(image, topEdge, kSky), 0);

    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(130, 125)));
    QVERIFY(item->isSelected());
    image = f.grab();
    // A light sky blue line over a white one just around the bounds.
    QCOMPARE(CountColour(image, topEdge, kSky), 2);
    QCOMPARE(CountColour(image, leftEdge, kSky), 2);
    QVERIFY(CountColour(image, topEdge, Qt::white) >= 1);
    QCOMPARE(f.pixel(image, QPointF(125, 90)), kFill);

    // A click beside it deselects: the frame and the handles go.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(300, 250)));
    QVERIFY(!item->isSelected());
    image = f.grab();
    QCOMPARE(CountColour(image, topEdge, kSky), 0);
    // This pixel lay under the square of handle 1 while the item was selected.
    QVERIFY(f.pixel(image, QPointF(102, 82)) == kFill);
}

void tst_LayoutItems::captionAndImage()
{
    GraphicsRectItem item(QRect(0, 0, 800, 480), false);
    item.brush = QBrush(Qt::white);
    item.caption = "Main";
    // Wider than the item, 900 against 800, to make the clipping visible.
    QImage thumb(900, 40, QImage::Format_RGB32);
    thumb.fill(Qt::green);
    item.image = &thumb;

    QImage shown(820, 500, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter p(&shown);
        QStyleOptionGraphicsItem option;
        // Painted without a scene or a transformation, and the item was not committed, so its
        // local coordinates are the pixels of the image.
        item.paint(&p, &option);
    }
    // The image at the top-left, clipped one unit inside the right edge.
    QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(798, 10), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(799, 10), QColor(Qt::white));
    // The image is 40 high and is not stretched, so the item's white brush shows from there on.
    QCOMPARE(shown.pixelColor(10, 45), QColor(Qt::white));

    // The label, red, 25 points, its baseline starting at the left middle.
    QImage expected(820, 500, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        QFont font;
        font.setPointSize(25);
        p.setFont(font);
        p.setPen(Qt::red);
        // Text looks different from one machine to another, so the expected label is drawn here
        // with the same font and not stored. The baseline is at half the height, 480 / 2 = 240.
        p.drawText(QPoint(0, 240), "Main (800 X 480)");
    }
    const QRect label(0, 200, 820, 60);
    QCOMPARE(shown.copy(label), expected.copy(label));
    // Guards against a match of two blank strips.
    QVERIFY(CountColour(shown, label, Qt::red) > 50);
}

void tst_LayoutItems::blankIcon()
{
    // The toolbox's blank symbol icon: a 50 x 50 rectangle from (0, 0).
    GraphicsRectItem item(QRect(QPoint(0, 0), QPoint(49, 49)), false);
    // Selected so that a frame would appear if the icon drew one.
    item.setSelected(true);
    // A format with alpha is needed to read the transparent pixels beyond the shape.
    const QImage icon = item.RenderIcon().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(64, 64));
    // Rendering the icon sets the pen and brush of the item itself, which had no pen before, so
    // the item does not look the same afterwards.
    QCOMPARE(item.pen, QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    QCOMPARE(item.brush, QBrush(Qt::white));
    QCOMPARE(icon.pixelColor(25, 25), QColor(Qt::white));
    QCOMPARE(icon.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(icon.pixelColor(49, 49), QColor(Qt::white));
    // Outline on columns and rows 0 and 50; beyond it nothing.
    QCOMPARE(icon.pixelColor(25, 0), QColor(Qt::black));
    QCOMPARE(icon.pixelColor(50, 25), QColor(Qt::black));
    QCOMPARE(icon.pixelColor(25, 50), QColor(Qt::black));
    QCOMPARE(icon.pixelColor(0, 25), QColor(Qt::black));
    QCOMPARE(icon.pixelColor(51, 25).alpha(), 0);
    QCOMPARE(icon.pixelColor(25, 51).alpha(), 0);
    QCOMPARE(icon.pixelColor(63, 63).alpha(), 0);
    // The resize origin's blue cross at the top-left corner; no frame,
    // although the item is selected.
    QCOMPARE(icon.pixelColor(3, 0), QColor(Qt::blue));
    QCOMPARE(icon.pixelColor(0, 5), QColor(Qt::blue));
    // The cross lies over the outline, and its arm has ended by 7, where the black line shows
    // again.
    QCOMPARE(icon.pixelColor(7, 0), QColor(Qt::black));
    QCOMPARE(CountColour(icon, icon.rect(), kSky), 0);
}

// Creates the application object, without which widgets and pixmaps cannot be used, and then runs
// the slots.
QTEST_MAIN(tst_LayoutItems)
#include "tst_layoutitems.moc"
