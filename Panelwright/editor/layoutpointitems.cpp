/*
 * Draws and edits shapes built from vertices (polygon, line, curve or polyline) and groups that
 * hold other items. Resizing scales a snapshot, initialPoints or a group's initialRect, into the
 * live geometry, and commitGeometry makes the live geometry the next snapshot. Lines and curves
 * reuse the polygon's editing code and supply their own pointPath, from which shape and
 * boundingRect follow. A group passes resize, commit and clone on to its members and skips the
 * handles that are also among its children.
 */
#include "Panelwright/editor/layoutpointitems.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cstdlib>

namespace {

// QTransform applies the step added last first, so a point is moved by -origin, scaled and moved
// back: with origin x = 10 and sx = 2, x = 15 becomes 5, then 10, then 20.
QTransform ScaleAbout(const QPointF &origin, double sx, double sy)
{
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(sx, sy);
    t.translate(-origin.x(), -origin.y());
    return t;
}

// Edge-middle handles keep one dimension: 2 and 6 the width, 4 and 8 the
// height.
void ForceEdgeFactors(int handle, double *sx, double *sy)
{
    if (handle == 2 || handle == 6)
        *sx = 1;
    if (handle == 4 || handle == 8)
        *sy = 1;
}

bool IsHandle(const QGraphicsItem *item)
{
    return item->type() == 3;
}

// The layout operations of a member, whichever base it has.
void ResizeMember(QGraphicsItem *item, int handle, double sx, double sy, const QPointF &origin)
{
    // The two instantiations of the template are unrelated types, so each needs its own cast; an
    // item of neither type is left as it is.
    if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
        single->resizeByHandle(handle, sx, sy, origin);
    else if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
        group->resizeByHandle(handle, sx, sy, origin);
}

void CommitMember(QGraphicsItem *item)
{
    if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
        single->commitGeometry();
    else if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
        group->commitGeometry();
}

QGraphicsItem *CloneMember(const QGraphicsItem *item)
{
    if (auto *single = dynamic_cast<const AbstractShapeType<QGraphicsItem> *>(item))
        return single->clone();
    if (auto *group = dynamic_cast<const AbstractShapeType<QGraphicsItemGroup> *>(item))
        return group->clone();
    return nullptr;
}

// The rectangle of a group's members in the group's coordinates, their
// own handles left out.
QRectF MembersRect(const QGraphicsItem *group)
{
    QRectF rect;
    const QList<QGraphicsItem *> members = group->childItems();
    for (const QGraphicsItem *member : members) {
        if (IsHandle(member))
            continue;
        QRectF r = member->boundingRect();
        // A nested group that has not been committed yet still has an empty itemsRect, so it is
        // measured from its own members.
        if (r.width() == 0 && r.height() == 0 && dynamic_cast<const QGraphicsItemGroup *>(member))
            r = MembersRect(member);
        rect |= member->mapRectToParent(r);
    }
    return rect;
}

} // namespace

// ---------------------------------------------------------------------------

GraphicsPolygonItem::GraphicsPolygonItem(QGraphicsItem *parent)
    : GraphicsItem(parent)
{
    pen = QPen(QBrush(Qt::black), 1, Qt::SolidLine);
}

QPainterPath GraphicsPolygonItem::pointPath() const
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.addPolygon(points);
    // addPolygon leaves the outline open; this adds the edge from the last vertex to the first.
    path.closeSubpath();
    return path;
}

QString GraphicsPolygonItem::elementName() const
{
    return QStringLiteral("polygon");
}

QPainterPath GraphicsPolygonItem::shape() const
{
    return strokedShape(pointPath(), pen);
}

QRectF GraphicsPolygonItem::boundingRect() const
{
    // Cheaper than the exact bounds and never smaller, though a curve may get a larger rectangle.
    // It depends on points, so prepareGeometryChange has to come before they change.
    return shape().controlPointRect();
}

void GraphicsPolygonItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QColor c = brush.color();
    const QRectF r = boundingRect();
    QLinearGradient gradient(r.topLeft(), r.topRight());
    gradient.setColorAt(0, c.darker(150));
    gradient.setColorAt(0.5, c.lighter(200));
    gradient.setColorAt(1, c.darker(150));
    painter->setPen(pen);
    painter->setBrush(gradient);
    painter->drawPolygon(points, Qt::OddEvenFill);
    if (option && (option->state & QStyle::State_Selected))
        paintSelectionFrame(this, painter, option);
}

QString GraphicsPolygonItem::typeTitle() const
{
    return QCoreApplication::translate("GraphicsPolygonItem", "polygon");
}

void GraphicsPolygonItem::updateRectFromPoints()
{
    localRect = points.boundingRect();
    width = localRect.width();
    height = localRect.height();
}

void GraphicsPolygonItem::dragControlPoint(int handle, const QPointF &point)
{
    // Vertex handles are numbered from 9, so handle 11 moves points[2]. Numbers up to 8 would give
    // a negative index and are turned away.
    const int index = handle - 9;
    if (handle <= 8 || index >= points.size())
        return;
    prepareGeometryChange();
    points[index] = mapFromScene(point);
    updateRectFromPoints();
    // Without a new snapshot the next resize would put the vertex back in its old place.
    initialPoints = points;
    placeHandles();
}

void GraphicsPolygonItem::resizeByHandle(int handle, double sx, double sy, const QPointF &origin)
{
    ForceEdgeFactors(handle, &sx, &sy);
    const QTransform t = ScaleAbout(origin, sx, sy);
    prepareGeometryChange();
    // Mapping the snapshot makes the factors count from the last commit: a width of 10 with
    // factors 1.5 and then 2 ends at 20, not 30.
    points = t.map(initialPoints);
    updateRectFromPoints();
    placeHandles();
}

// Re-centres the vertices on the item's origin without moving them on the
// screen.
void GraphicsPolygonItem::commitGeometry()
{
    // An item with a parent keeps its origin; only its snapshot is renewed.
    if (!parentItem()) {
        QPolygonF s = mapToScene(points);
        const QPointF o = mapToScene(transformOriginPoint());
        const QPointF c = mapToScene(boundingRect().center());
        // Leads from the shape's centre to the transform origin, in scene coordinates. With the
        // origin at (0, 0) and the centre at (30, 20), d is (-30, -20): the vertices shift by d
        // and the item moves by (30, 20) to make up for it.
        const QPointF d = o - c;
        s.translate(d);
        prepareGeometryChange();
        // Has to happen before the item moves, since mapFromScene goes by the current position.
        points = mapFromScene(s);
        updateRectFromPoints();
        setTransform(transform().translate(d.x(), d.y()));
        moveBy(-d.x(), -d.y());
        setTransform(transform().translate(-d.x(), -d.y()));
        placeHandles();
    }
    initialPoints = points;
}

void GraphicsPolygonItem::placeHandles()
{
    AbstractShapeType<QGraphicsItem>::placeHandles();
    const int first = sizeHandleCount();
    // Vertex handles follow the size handles in the list. The second bound stops at vertices that
    // have no handle.
    for (int i = 0; i < points.size() && first + i < handles.size(); ++i)
        handles.at(first + i)->setPos(points.at(i));
}

// vertexCount counts from 1, so the first vertex gets number 9. Handles must be added in vertex
// order, because placeHandles finds them by list index.
void GraphicsPolygonItem::addVertexHandle(int vertexCount, int state)
{
    const bool control = !(firstVertexPlain() && vertexCount == 1);
    auto *handle = new SizeHandleRect(this, vertexCount + 8, control);
    handle->setHandleState(state);
    handles.append(handle);
}

// The new vertex's handle shows on it at once.
void GraphicsPolygonItem::appendPoint(const QPointF &scenePoint)
{
    points.append(mapFromScene(scenePoint));
    addVertexHandle(points.size(), 2);
    handles.last()->setPos(points.last());
}

// A double click ends the entry with a repeated last point (or one a pixel
// to its right); that point is dropped.
void GraphicsPolygonItem::finishPoints()
{
    const int n = points.size();
    // Two points are kept even if they coincide.
    if (n > 2) {
        const QPointF last = points.at(n - 1);
        const QPointF before = points.at(n - 2);
        const bool repeated = last == before
            || (last.x() == before.x() + 1 && last.y() == before.y());
        if (repeated) {
            for (int i = handles.size() - 1; i >= 0; --i) {
                if (handles.at(i)->handleNumber == n + 8) {
                    delete handles.takeAt(i);
                    break;
                }
            }
            points.removeLast();
            // For a polygon with n = 4, handle 12 is gone by now and 8 + 3 = 11 handles may stay.
            const int keep = sizeHandleCount() + n - 1;
            while (handles.size() > keep)
                delete handles.takeLast();
        }
    }
    initialPoints = points;
}

void GraphicsPolygonItem::copyPointsTo(GraphicsPolygonItem *copy) const
{
    copy->width = width;
    copy->height = height;
    copy->points = points;
    for (int i = 1; i <= points.size(); ++i)
        copy->addVertexHandle(i, 0);
    copy->setPos(pos());
    copy->pen = pen;
    copy->brush = brush;
    copy->setTransform(transform());
    copy->setTransformOriginPoint(transformOriginPoint());
    copy->setRotation(rotation());
    copy->setScale(scale());
    copy->setZValue(zValue() + 0.1);
    // Comes last because the polygon's version re-centres through the position and transform set
    // above. It also fills the copy's initialPoints, which are not copied here.
    copy->commitGeometry();
}

QGraphicsItem *GraphicsPolygonItem::clone() const
{
    auto *copy = new GraphicsPolygonItem(nullptr);
    copyPointsTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------

GraphicsLineItem::GraphicsLineItem(QGraphicsItem *parent)
    : GraphicsPolygonItem(parent)
{
    // Without size handles, vertex i sits at list index i, while its handle number is still i + 9.
    // The list is cleared as well because qDeleteAll leaves the dead pointers in it.
    qDeleteAll(handles);
    handles.clear();
}

QPainterPath GraphicsLineItem::pointPath() const
{
    QPainterPath path;
    if (points.size() >= 2) {
        path.moveTo(points.at(0));
        path.lineTo(points.at(1));
    }
    return path;
}

QString GraphicsLineItem::elementName() const
{
    return QStringLiteral("line");
}

void GraphicsLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(pen);
    if (points.size() >= 2)
        painter->drawLine(points.at(0), points.at(1));
}

QString GraphicsLineItem::typeTitle() const
{
    return QCoreApplication::translate("GraphicsLineItem", "line");
}

void GraphicsLineItem::commitGeometry()
{
    // A line is not re-centred as a polygon is, and its handles are not placed here.
    initialPoints = points;
}

QGraphicsItem *GraphicsLineItem::clone() const
{
    auto *copy = new GraphicsLineItem(nullptr);
    copyPointsTo(copy);
    // Needed because the line's commitGeometry, called from copyPointsTo, leaves the new handles
    // where they were created.
    copy->placeHandles();
    return copy;
}

QPointF GraphicsLineItem::oppositeHandlePosition(int handle) const
{
    int index = -1;
    switch (handle) {
    case 1: case 2: case 3: case 4: case 8: index = 1; break;
    case 5: case 6: case 7: index = 0; break;
    default: break;
    }
    // A number not listed above, or a vertex without a handle, gives (0, 0).
    if (index < 0 || index >= handles.size())
        return QPointF();
    return handles.at(index)->pos();
}

void GraphicsLineItem::placeHandles()
{
    for (int i = 0; i < points.size() && i < handles.size(); ++i)
        handles.at(i)->setPos(points.at(i));
}

// ---------------------------------------------------------------------------

GraphicsBezier::GraphicsBezier(bool isBezier, QGraphicsItem *parent)
    : GraphicsPolygonItem(parent)
    , isBezier(isBezier)
{
    // QPainter fills an open path as if it were closed, so a curve starts without a fill.
    brush = QBrush(Qt::NoBrush);
}

QPainterPath GraphicsBezier::pointPath() const
{
    QPainterPath path;
    const int n = points.size();
    if (n == 0)
        return path;
    path.moveTo(points.at(0));
    int i = 1;
    // A cubic uses up three vertices. With n = 6, vertices 1 to 3 make one curve and the next loop
    // joins 4 and 5 by straight lines; with n = 7 there are two curves. A polyline skips this
    // loop.
    while (isBezier && i + 2 < n) {
        path.cubicTo(points.at(i), points.at(i + 1), points.at(i + 2));
        i += 3;
    }
    for (; i < n; ++i)
        path.lineTo(points.at(i));
    return path;
}

QString GraphicsBezier::elementName() const
{
    return isBezier ? QStringLiteral("bezier") : QStringLiteral("polyline");
}

void GraphicsBezier::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawPath(pointPath());
    if (option && (option->state & QStyle::State_Selected)) {
        // Joins the vertices so that the control points can be seen along the curve. Width 0 is a
        // cosmetic pen, one pixel wide at any zoom.
        painter->setPen(QPen(QBrush(Qt::lightGray), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(points);
        paintSelectionFrame(this, painter, option);
    }
}

QString GraphicsBezier::typeTitle() const
{
    return QCoreApplication::translate("GraphicsBezier", "bezier");
}

QGraphicsItem *GraphicsBezier::clone() const
{
    auto *copy = new GraphicsBezier(isBezier, nullptr);
    copyPointsTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------

GraphicsItemGroup::GraphicsItemGroup(QGraphicsItem *parent)
    : AbstractShapeType<QGraphicsItemGroup>(parent)
{
    brush = QBrush(QColor((rand() % 32) * 8, (rand() % 32) * 8, (rand() % 32) * 8, 255));
    pen = QPen(Qt::NoPen);
    for (int n = 1; n <= 8; ++n)
        handles.append(new SizeHandleRect(this, n, false));
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
}

GraphicsItemGroup *GraphicsItemGroup::createGroupFrom(const QList<QGraphicsItem *> &items)
{
    // The deepest item that is an ancestor of every listed item.
    QList<QGraphicsItem *> ancestors;
    if (!items.isEmpty())
        for (QGraphicsItem *p = items.first()->parentItem(); p; p = p->parentItem())
            ancestors.append(p);
    // ancestors runs from the first item's parent up to the root, so a larger index lies higher;
    // -1 means there is no common ancestor.
    int deepest = ancestors.isEmpty() ? -1 : 0;
    for (int i = 1; i < items.size() && deepest >= 0; ++i) {
        int met = -1;
        for (QGraphicsItem *p = items.at(i); p && met < 0; p = p->parentItem())
            met = ancestors.indexOf(p);
        // The higher meeting point covers the items seen so far: with ancestors A, B, C and items
        // meeting at B and then at A, the result stays B, index 1.
        deepest = met < 0 ? -1 : qMax(deepest, met);
    }

    auto *group = new GraphicsItemGroup(deepest >= 0 ? ancestors.at(deepest) : nullptr);
    for (QGraphicsItem *item : items) {
        item->setSelected(false);
        // An item that is already in a group stays there, though it has been deselected.
        if (dynamic_cast<QGraphicsItemGroup *>(item->parentItem()))
            continue;
        group->addToGroup(item);
    }
    return group;
}

QRectF GraphicsItemGroup::boundingRect() const
{
    // Empty on a new group until commitGeometry measures the members.
    return itemsRect;
}

void GraphicsItemGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (option && (option->state & QStyle::State_Selected))
        paintSelectionFrame(this, painter, option);
}

QString GraphicsItemGroup::typeTitle() const
{
    return QCoreApplication::translate("GraphicsItemGroup", "group");
}

void GraphicsItemGroup::dragControlPoint(int handle, const QPointF &point)
{
    Q_UNUSED(point);
    if (handle >= 8)
        placeHandles();
}

void GraphicsItemGroup::resizeByHandle(int handle, double sx, double sy, const QPointF &origin)
{
    ForceEdgeFactors(handle, &sx, &sy);
    const QList<QGraphicsItem *> members = childItems();
    // The origin is converted for each member, since a member resizes in its own coordinates.
    for (QGraphicsItem *member : members)
        if (!IsHandle(member))
            ResizeMember(member, handle, sx, sy, member->mapFromParent(origin));
    const QTransform t = ScaleAbout(origin, sx, sy);
    prepareGeometryChange();
    // mapRect gives a positive size even for a negative factor, so the rectangle stays valid when
    // a side is pulled across the origin.
    itemsRect = t.mapRect(initialRect);
    width = itemsRect.width();
    height = itemsRect.height();
    placeHandles();
}

void GraphicsItemGroup::commitGeometry()
{
    // Only an empty rectangle is measured; one that has been resized is kept.
    if (itemsRect.width() == 0 && itemsRect.height() == 0) {
        prepareGeometryChange();
        itemsRect = MembersRect(this);
    }
    // Both points are read before the transform, origin and position change, as each of these
    // alters the mapping. When the origin is already at the centre, d is (0, 0) and a repeated
    // commit shifts nothing.
    const QPointF o = mapToScene(transformOriginPoint());
    const QPointF c = mapToScene(itemsRect.center());
    const QPointF d = o - c;
    initialRect = itemsRect;
    width = itemsRect.width();
    height = itemsRect.height();
    setTransform(transform().translate(d.x(), d.y()));
    setTransformOriginPoint(itemsRect.center());
    setPos(pos() - d);
    const QList<QGraphicsItem *> members = childItems();
    // The members' snapshots are renewed together with initialRect, or the next resize would scale
    // them from different states.
    for (QGraphicsItem *member : members)
        if (!IsHandle(member))
            CommitMember(member);
    placeHandles();
}

QGraphicsItem *GraphicsItemGroup::clone() const
{
    QList<QGraphicsItem *> copies;
    const QList<QGraphicsItem *> members = childItems();
    for (const QGraphicsItem *member : members)
        if (!IsHandle(member))
            if (QGraphicsItem *copy = CloneMember(member))
                copies.append(copy);
    // The group has no transform yet, so addToGroup leaves the copies with the coordinates they
    // had in the source group. Position and transform then act on them as a whole.
    GraphicsItemGroup *group = createGroupFrom(copies);
    group->setPos(pos());
    group->pen = pen;
    group->brush = brush;
    group->setTransform(transform());
    group->setTransformOriginPoint(transformOriginPoint());
    group->setRotation(rotation());
    group->setScale(scale());
    group->setZValue(zValue() + 0.1);
    // The new group's rectangle is still empty, so this measures the copies.
    group->commitGeometry();
    group->width = width;
    group->height = height;
    return group;
}

QVariant GraphicsItemGroup::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = AbstractShapeType<QGraphicsItemGroup>::itemChange(change, value);
    // This notice arrives after the change, so isSelected() is up to date. The commit gives a
    // group selected for the first time its rectangle and places its handles.
    if (change == QGraphicsItem::ItemSelectedHasChanged && value.toBool() && isSelected())
        commitGeometry();
    return result;
}
