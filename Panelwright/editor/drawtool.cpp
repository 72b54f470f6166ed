/*
 * Turns mouse gestures in the screen layout into selecting, moving and resizing. A press picks the
 * mode from the selection and the handle under the cursor, moves preview or apply it, and the
 * release commits it, clears the gesture state and writes a single page item back to its page.
 * Positions are kept in scene units from the press onwards, so each step is computed from the
 * start of the gesture and rounding does not build up. Standard scene handling is called at chosen
 * moments, because it can change the selection the tool depends on.
 */
#include "Panelwright/editor/drawtool.h"

#include "Panelwright/editor/drawscene.h"
#include "Panelwright/editor/layouttrace.h"
#include "Panelwright/editor/layoutitems.h"

#include <QtCore/QTime>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>

#include <cmath>

namespace {

using LayoutShape = AbstractShapeType<QGraphicsItem>;

LayoutShape *SingleSelected(DrawScene *scene)
{
    const QList<QGraphicsItem *> items = scene->selectedItems();
    if (items.size() != 1)
        return nullptr;
    // Null also when the one selected item is not a layout shape, so callers treat it like no
    // single selection.
    return dynamic_cast<LayoutShape *>(items.first());
}

// An opposite point never has a zero coordinate: the resize divides by it.
QPointF NonZero(const QPointF &p)
{
    return QPointF(p.x() == 0 ? 1 : p.x(), p.y() == 0 ? 1 : p.y());
}

} // namespace

DrawTool::DrawTool(DrawScene *scene, int kind)
    : kind(kind)
{
    // Registering hands the tool to the scene, which deletes it in its destructor.
    if (scene)
        scene->tools.append(this);
}

DrawTool::~DrawTool() = default;

void DrawTool::mousePressEvent(QGraphicsSceneMouseEvent *event, DrawScene *)
{
    pressPoint = event->scenePos();
    lastPoint = pressPoint;
}

void DrawTool::mouseMoveEvent(QGraphicsSceneMouseEvent *event, DrawScene *)
{
    lastPoint = event->scenePos();
}

void DrawTool::mouseReleaseEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene)
{
    // A click without a drag returns the scene to the tool of kind 0, the select tool.
    if (event->scenePos() == pressPoint && scene)
        scene->currentKind = 0;
}

void DrawTool::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *, DrawScene *)
{
}

// ---------------------------------------------------------------------------

SelectTool::SelectTool(DrawScene *scene)
    : DrawTool(scene, 0)
{
}

SelectTool::~SelectTool() = default;

int SelectTool::HandleAt(DrawScene *scene, const QPointF &point)
{
    LayoutShape *item = SingleSelected(scene);
    if (!item || scene->views().isEmpty())
        return 0;
    const QGraphicsView *view = scene->views().first();
    const QPointF a = view->mapToScene(QPoint(0, 0));
    // The catch area is measured in view pixels, so it looks the same at each zoom: 35 pixels are
    // 35 scene units at 100 percent, but 17.5 at 200 percent, giving side 17 and half 8.
    const QPointF b = view->mapToScene(QPoint(35, 35));
    int side = int(b.x() - a.x());
    // When zoomed in far, half still comes to at least 3 units.
    if (side <= 5)
        side = 6;
    const int half = side / 2;
    // Runs backwards so that the later handle wins where catch areas overlap.
    for (int i = item->handles.size() - 1; i >= 0; --i) {
        SizeHandleRect *handle = item->handles.at(i);
        const QPointF q = handle->mapFromScene(point);
        const QPointF c = handle->boundingRect().center();
        const int cx = int(c.x()), cy = int(c.y());
        const int qx = int(q.x()), qy = int(q.y());
        if (qx >= cx - half && qx <= cx + half && qy >= cy - half && qy <= cy + half)
            return handle->handleNumber;
    }
    return 0;
}

void SelectTool::mousePressEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene)
{
    DrawTool::mousePressEvent(event, scene);
    if (event->button() != Qt::LeftButton)
        return;
    // On a handle the standard press is skipped, as it could select another item or clear the
    // selection that is about to be resized.
    if (!hoverOnHandle)
        scene->mouseEvent(event);
    dragHandle = 0;
    selectMode = None;
    // Read only now, because the standard press above may have changed the selection.
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    qCDebug(lcLayoutTrace) << "---------item count:" << selected.size();
    LayoutShape *item = SingleSelected(scene);
    if (item) {
        const int handle = HandleAt(scene, pressPoint);
        // Numbers 1 to 8 resize the item; higher ones are control points.
        if (handle >= 1 && handle <= 8) {
            dragHandle = handle;
            selectMode = Size;
            opposite = NonZero(item->oppositeHandlePosition(handle));
        } else if (handle > 8) {
            dragHandle = handle;
            selectMode = Control;
        } else {
            selectMode = Move;
        }
    } else if (selected.size() > 1) {
        selectMode = Move;
    }
    // Reached with nothing selected, or with one selected item that is not a layout shape.
    if (selectMode == None)
        selectMode = NetSelect;
    qCDebug(lcLayoutTrace) << "$$$$$$$$$$$$$$$$$$$----------------" << "mode:" << selectMode;
    if (selectMode == Move && item) {
        // An outline left by a gesture that never got its release is removed first.
        delete moveOutline;
        moveOutline = new QGraphicsPathItem(item->shape());
        moveOutline->setPen(QPen(QColor(255, 0, 0), 3, Qt::SolidLine));
        moveOutline->setBrush(Qt::NoBrush);
        // The outline copies the item's placement and transformation so that it covers it exactly.
        // During the drag only the outline moves; the item follows on release.
        moveOutline->setPos(item->pos());
        moveOutline->setTransformOriginPoint(item->transformOriginPoint());
        moveOutline->setTransform(item->transform());
        moveOutline->setRotation(item->rotation());
        moveOutline->setScale(item->scale());
        moveOutline->setZValue(item->zValue());
        scene->addItem(moveOutline);
        initialPos = item->pos();
    }
}

void SelectTool::mouseMoveEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene)
{
    DrawTool::mouseMoveEvent(event, scene);
    const int count = scene->selectedItems().size();
    qCDebug(lcLayoutTrace) << "move1 item counts:" << count;
    LayoutShape *item = SingleSelected(scene);
    if (item && dragHandle != 0) {
        if (selectMode == Size) {
            // NonZero() never returns (0, 0), so that value can mark the point as not set.
            if (opposite.x() == 0 && opposite.y() == 0)
                opposite = NonZero(item->oppositeHandlePosition(dragHandle));
            const QPointF n = item->mapFromScene(lastPoint);
            const QPointF o = item->mapFromScene(pressPoint);
            // The factor counts from the press point, not from the last move. With the opposite
            // point at -50 and the press at 50, a cursor at 100 gives (100 + 50) / (50 + 50) =
            // 1.5.
            const double sx = (n.x() - opposite.x()) / (o.x() - opposite.x());
            const double sy = (n.y() - opposite.y()) / (o.y() - opposite.y());
            item->resizeByHandle(dragHandle, sx, sy, opposite);
            emit scene->itemResize(item, dragHandle, QPointF(sx, sy));
        } else if (dragHandle > 8 && selectMode == Control) {
            item->dragControlPoint(dragHandle, lastPoint);
            emit scene->itemControl(item, dragHandle, lastPoint, pressPoint);
        }
    } else if (item) {
        // Remembered for the next press, which uses it to decide whether standard handling runs.
        hoverOnHandle = HandleAt(scene, event->scenePos()) != 0;
    }
    qCDebug(lcLayoutTrace) << "move2 item counts:" << count << "**************************";
    if (selectMode == Move && moveOutline)
        moveOutline->setPos(initialPos + (lastPoint - pressPoint));
    // Several items have no outline; the standard handling drags them directly.
    if (selectMode != Size && count > 1) {
        scene->mouseEvent(event);
        qCDebug(lcLayoutTrace) << "++++++++++++++++++++++++";
    }
    qCDebug(lcLayoutTrace) << "------------select move selectMode:" << selectMode << QTime::currentTime();
}

void SelectTool::mouseReleaseEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene)
{
    DrawTool::mouseReleaseEvent(event, scene);
    if (event->button() != Qt::LeftButton)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    qCDebug(lcLayoutTrace) << "#######----------------release,itemcount:" << selected.size();
    // lastPoint changes only with move events, so a plain click commits no geometry.
    const bool moved = lastPoint != pressPoint;
    if (LayoutShape *item = SingleSelected(scene)) {
        if (selectMode == Move && moved) {
            // Computed from the position at the press: start (100, 50), press (10, 10) and last
            // point (30, 15) give (120, 55).
            item->setPos(initialPos + (lastPoint - pressPoint));
            emit scene->itemMoved(item, lastPoint - pressPoint);
        } else if ((selectMode == Size || selectMode == Control) && moved) {
            item->commitGeometry();
        }
    } else if (selected.size() > 1 && selectMode == Move && moved) {
        // The standard handling has already moved these items, so only the displacement is
        // reported.
        emit scene->itemMoved(nullptr, lastPoint - pressPoint);
    }
    delete moveOutline;
    moveOutline = nullptr;
    hoverOnHandle = false;
    qCDebug(lcLayoutTrace) << "select release selectMode:" << selectMode << QTime::currentTime();
    // The mode is cleared only after the branches above have used it.
    selectMode = None;
    dragHandle = 0;
    opposite = QPointF(0, 0);
    scene->mouseEvent(event);
    // Runs last, when the item has its final geometry, and also after a click without a drag. The
    // new position is copied even then, but WriteBack() flags a move only if it differs.
    if (GraphicsRectItem *page = scene->SinglePageItem())
        DrawScene::WriteBack(page);
}
