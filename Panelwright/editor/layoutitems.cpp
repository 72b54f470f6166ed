/*
 * Implements the rectangle and ellipse items of the screen layout, with their painting, resizing,
 * reshaping and copying, plus the clipboard holder and two paint helpers. The geometry lives in
 * localRect, in item coordinates, with width and height kept beside it. During a resize localRect
 * is computed from initialRect, and commitGeometry then makes the result the base of the next
 * resize. Methods that change the shape finish by calling placeHandles, directly or through
 * commitGeometry, so that the handles follow.
 */
#include "Panelwright/editor/layoutitems.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsSceneContextMenuEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cmath>
#include <cstdlib>

namespace {

const double kPi = 3.14159;

// The transform added last acts first on a point: it is moved so that origin lies at zero, scaled,
// then moved back. With origin x 10 and sx 2, x 15 becomes 20 and x 10 stays.
QTransform ScaleAbout(const QPointF &origin, double sx, double sy)
{
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(sx, sy);
    t.translate(-origin.x(), -origin.y());
    return t;
}

// Fixed factors of the edge-middle handles: 2 and 6 keep the width, 4 and 8
// the height.
void ForceEdgeFactors(int handle, double *sx, double *sy)
{
    if (handle == 2 || handle == 6)
        *sx = 1;
    if (handle == 4 || handle == 8)
        *sy = 1;
}

// The two instantiations of the template are unrelated classes, so each needs its own cast.
// Returns null for an item that is neither; otherwise the caller owns the new item.
QGraphicsItem *CloneLayoutItem(const QGraphicsItem *item)
{
    if (auto *single = dynamic_cast<const AbstractShapeType<QGraphicsItem> *>(item))
        return single->clone();
    if (auto *group = dynamic_cast<const AbstractShapeType<QGraphicsItemGroup> *>(item))
        return group->clone();
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------

GraphicsItem::GraphicsItem(QGraphicsItem *parent)
    : AbstractShapeType<QGraphicsItem>(parent)
{
    brush = QBrush(QColor((rand() % 32) * 8, (rand() % 32) * 8, (rand() % 32) * 8, 255));
    pen = QPen(Qt::NoPen);
    // The handles are children of the item, which deletes them. Handle n sits at list index n - 1,
    // and oppositeHandlePosition relies on that order.
    for (int n = 1; n <= 8; ++n)
        handles.append(new SizeHandleRect(this, n, false));
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
}

QPixmap GraphicsItem::RenderIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    pen = QPen(QBrush(Qt::black), 1, Qt::SolidLine);
    brush = QBrush(Qt::white);
    QPainter painter(&pixmap);
    // A default option carries no selected state, so the icon gets no selection frame. Item
    // coordinates are used directly as pixmap pixels.
    QStyleOptionGraphicsItem option;
    paint(&painter, &option, nullptr);
    painter.end();
    return pixmap;
}

void GraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->accept();
}

// ---------------------------------------------------------------------------

GraphicsRectItem::GraphicsRectItem(const QRect &rect, bool isRound, QGraphicsItem *parent)
    : GraphicsItem(parent)
    , isRound(isRound)
{
    width = rect.width();
    height = rect.height();
    localRect = QRectF(rect.left(), rect.top(), width, height);
    // Without this reference rectangle the first resize would scale an empty one.
    initialRect = localRect;
    if (isRound) {
        handles.append(new SizeHandleRect(this, 9, true));
        handles.append(new SizeHandleRect(this, 10, true));
    }
    // The base constructor made the size handles before localRect was known, so they get their
    // places here.
    placeHandles();
}

QRectF GraphicsRectItem::boundingRect() const
{
    return localRect;
}

// Turns the ratios into whole units, rounding to nearest: ratio 0.1 of width 200 gives 20, and 1/3
// of height 100 gives 33. A ratio of zero or less gives a square corner.
void GraphicsRectItem::radii(int *rx, int *ry) const
{
    *rx = radiusRatioX > 0 ? int(radiusRatioX * width + 0.5) : 0;
    *ry = radiusRatioY > 0 ? int(radiusRatioY * height + 0.5) : 0;
}

QPainterPath GraphicsRectItem::shape() const
{
    QPainterPath path;
    if (isRound) {
        int rx = 0, ry = 0;
        radii(&rx, &ry);
        path.addRoundedRect(localRect, rx, ry, Qt::AbsoluteSize);
    } else {
        path.addRect(localRect);
    }
    return path;
}

void GraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setPen(pen);
    painter->setBrush(brush);
    if (isRound) {
        int rx = 0, ry = 0;
        radii(&rx, &ry);
        painter->drawRoundedRect(localRect, rx, ry, Qt::AbsoluteSize);
    } else {
        painter->drawRect(localRect.toRect());
    }

    // The fixed point of the last resize.
    painter->setPen(Qt::blue);
    const int ox = int(scaleOrigin.x());
    const int oy = int(scaleOrigin.y());
    painter->drawLine(QLine(ox - 6, oy, ox + 6, oy));
    painter->drawLine(QLine(ox, oy - 6, ox, oy + 6));

    if (option && (option->state & QStyle::State_Selected))
        paintSelectionFrame(this, painter, option);

    if (image && !image->isNull()) {
        const QRect ir = localRect.toRect();
        painter->save();
        painter->translate(ir.topLeft());
        // The image is painted unscaled from the top left corner and cut off one unit short of the
        // rectangle's right and bottom edges.
        painter->setClipRect(QRect(0, 0, ir.width() - 1, ir.height() - 1));
        painter->drawImage(QPoint(0, 0), *image);
        painter->restore();
    }

    QFont font;
    font.setPointSize(25);
    painter->setFont(font);
    if (!caption.isEmpty()) {
        painter->setPen(Qt::red);
        // A caption "A" on a 200 by 100 rectangle reads "A (200 X 100)".
        const QString text = caption + QLatin1String(" (") + QString::number(width, 'g', 6)
            + QLatin1String(" X ") + QString::number(height, 'g', 6) + QLatin1Char(')');
        painter->drawText(QPoint(int(localRect.x()), int(localRect.y() + localRect.height() / 2)),
                          text);
    }
}

QString GraphicsRectItem::typeTitle() const
{
    return QCoreApplication::translate("GraphicsRectItem", "rectangle");
}

// Takes the point in parent coordinates. Handle 10 slides along the right half of the top edge and
// handle 9 along the upper half of the right edge, so a dragged ratio stays between 0 and 0.5. For
// a rectangle from x 0 to 200, dragging handle 10 to x 150 gives 50 / 200 = 0.25.
void GraphicsRectItem::dragControlPoint(int handle, const QPointF &point)
{
    const QPointF p = mapFromParent(point);
    const QRectF r = localRect;
    if (handle == 10) {
        int x = int(p.x());
        x = qMax(x, int(r.x() + r.width() / 2));
        x = qMin(x, int(r.x() + r.width()));
        const double right = r.x() + r.width();
        // The whole-number width is the divisor, so an item narrower than 1 uses 1 instead.
        int w = int(r.width());
        if (w == 0)
            w = 1;
        radiusRatioX = double(std::fabs(float(right) - float(x))) / w;
    } else if (handle == 9) {
        int y = int(p.y());
        y = qMin(y, int(r.y() + r.height() / 2));
        y = qMax(y, int(r.y()));
        int h = int(r.height());
        if (h == 0)
            h = 1;
        radiusRatioY = double(std::fabs(float(r.y()) - float(y))) / h;
    }
    prepareGeometryChange();
    placeHandles();
}

// The factors are relative to initialRect, not to the size left by the previous call. From a width
// of 100, calls with 1.5 and then 2 give 150 and 200, not 300. Call commitGeometry once the drag
// ends, or the next resize starts from the old size.
void GraphicsRectItem::resizeByHandle(int handle, double sx, double sy, const QPointF &origin)
{
    ForceEdgeFactors(handle, &sx, &sy);
    scaleOrigin = origin;
    const QTransform t = ScaleAbout(origin, sx, sy);
    prepareGeometryChange();
    localRect = t.mapRect(initialRect);
    width = localRect.width();
    height = localRect.height();
    placeHandles();
}

// Re-centres the rectangle on the item's origin without moving it on the
// screen, so that rotation and scale turn about its centre.
void GraphicsRectItem::commitGeometry()
{
    // A child, such as a group member, keeps its rectangle and position and only takes over the
    // new resize base below.
    if (!parentItem()) {
        const QPointF o = mapToScene(transformOriginPoint());
        const QPointF c = mapToScene(localRect.center());
        // Minus d is the way from the transform origin to the rectangle's centre in the scene. An
        // unrotated item at (0, 0) with rectangle (0, 0, 100, 50) has d = (-50, -25); it moves to
        // (50, 25) with rectangle (-50, -25, 100, 50) and covers the same area.
        const QPointF d = o - c;
        prepareGeometryChange();
        localRect = QRectF(-width / 2, -height / 2, width, height);
        // This translation and the one after moveBy cancel out, so the transform ends as it began
        // and the position carries the whole shift.
        setTransform(transform().translate(d.x(), d.y()));
        setTransformOriginPoint(localRect.center());
        moveBy(-d.x(), -d.y());
        setTransform(transform().translate(-d.x(), -d.y()));
        scaleOrigin = QPointF(0, 0);
        placeHandles();
    }
    initialRect = localRect;
}

void GraphicsRectItem::shiftBy(const QPointF &delta)
{
    setPos(pos() + delta);
}

// Builds a parentless copy owned by the caller, slightly above the source in z order. Caption,
// image, page and view pointers are not carried over.
QGraphicsItem *GraphicsRectItem::clone() const
{
    auto *item = new GraphicsRectItem(localRect.toRect(), isRound, nullptr);
    // The constructor took a rounded rectangle. Restoring the exact size lets commitGeometry below
    // rebuild localRect from it, so a width of 100.4 is not left at 100.
    item->width = width;
    item->height = height;
    item->setPos(pos());
    item->pen = pen;
    item->brush = brush;
    item->setTransform(transform());
    item->setTransformOriginPoint(transformOriginPoint());
    item->setRotation(rotation());
    item->setScale(scale());
    item->setZValue(zValue() + 0.1);
    item->radiusRatioX = radiusRatioX;
    item->radiusRatioY = radiusRatioY;
    item->commitGeometry();
    return item;
}

void GraphicsRectItem::placeHandles()
{
    AbstractShapeType<QGraphicsItem>::placeHandles();
    // The list size is tested as well because readFromXml can switch isRound on for an item built
    // with only the eight size handles.
    if (!isRound || handles.size() < 10)
        return;
    const QRectF r = boundingRect();
    handles.at(8)->setPos(r.x() + r.width(), r.y() + r.height() * radiusRatioY);
    handles.at(9)->setPos(r.x() + r.width() - r.width() * radiusRatioX, r.y());
}

// The target is measured in the item's coordinates as they are before the call. The current
// bounding rectangle must have a width and height other than zero, as both are divisors.
void GraphicsRectItem::fitToRect(const QRectF &target)
{
    const QRectF b = boundingRect();
    const double sx = target.width() / b.width();
    const double sy = target.height() / b.height();
    if (sx == 1 && sy == 1)
        return;
    scaleOrigin = QPointF(qRound(b.x()), qRound(b.y()));
    const QTransform t = ScaleAbout(scaleOrigin, sx, sy);
    prepareGeometryChange();
    localRect = t.mapRect(initialRect);
    width = localRect.width();
    height = localRect.height();
    placeHandles();
    commitGeometry();
    // Scaling kept the old top left corner in place, so the remaining shift is measured from it,
    // cut to whole units. From (-50, -25, 100, 50) to (0, 0, 200, 100) the factors are 2 and the
    // shift is (50, 25).
    const int dx = int(target.x() - b.x());
    const int dy = int(target.y() - b.y());
    if (dx != 0 || dy != 0)
        moveBy(dx, dy);
}

// ---------------------------------------------------------------------------

GraphicsEllipseItem::GraphicsEllipseItem(const QRect &rect)
    : GraphicsRectItem(rect, false, nullptr)
{
    // The base is built with isRound false and adds no control points, so these two take indexes 8
    // and 9 and stand for the angles.
    handles.append(new SizeHandleRect(this, 9, true));
    handles.append(new SizeHandleRect(this, 10, true));
    placeHandles();
}

QPainterPath GraphicsEllipseItem::shape() const
{
    QPainterPath path;
    if (localRect.width() == 0 && localRect.height() == 0)
        return path;
    const int a = qMin(startAngle, spanAngle);
    const int b = qMax(startAngle, spanAngle);
    const int sweep = qMin(b - a, 360);
    // A sweep of 0 or 360 and more gives the full ellipse: the default 40 to 400 is a whole turn,
    // while 30 to 120 is a 90 degree pie.
    if (sweep % 360 != 0) {
        path.moveTo(localRect.center());
        path.arcTo(localRect, a, sweep);
        path.closeSubpath();
    } else {
        path.addEllipse(localRect);
    }
    return path;
}

QRectF GraphicsEllipseItem::boundingRect() const
{
    // For a pie this is the box around the pie, not the whole ellipse, so the size handles close
    // in on the visible part. It must change together with the angles.
    return shape().controlPointRect();
}

void GraphicsEllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setPen(pen);
    painter->setBrush(QBrush(brush.color()));
    const int a = qMin(startAngle, spanAngle);
    const int b = qMax(startAngle, spanAngle);
    const int sweep = b - a;
    // QPainter counts angles in sixteenths of a degree, so a 90 degree sweep is passed as 1440.
    if (sweep <= 360 && sweep % 360 != 0)
        painter->drawPie(localRect, a * 16, sweep * 16);
    else
        painter->drawEllipse(localRect);
    if (option && (option->state & QStyle::State_Selected))
        paintSelectionFrame(this, painter, option);
}

QString GraphicsEllipseItem::typeTitle() const
{
    return QCoreApplication::translate("GraphicsEllipseItem", "ellipse");
}

void GraphicsEllipseItem::dragControlPoint(int handle, const QPointF &point)
{
    const QPointF p = mapFromScene(point);
    const QPointF c = localRect.center();
    // The sign is turned because y grows downwards while the angles run counter-clockwise: a point
    // straight above the centre gives 90, not -90.
    const int angle = int(-std::atan2(p.y() - c.y(), p.x() - c.x()) * 180 / kPi);
    if (handle == 9)
        startAngle = angle;
    else if (handle == 10)
        spanAngle = angle;
    // Keeps the start at or below the end. Dragging the end to 30 with the start at 40 turns the
    // start into -320, a sweep of 350.
    if (startAngle > spanAngle) {
        startAngle -= 360;
        if (startAngle > spanAngle)
            qSwap(startAngle, spanAngle);
    }
    // More than one turn falls back to the full ellipse: a start dragged to -10 with the end at
    // 400 would sweep 410.
    if (std::abs(spanAngle - startAngle) > 360) {
        startAngle = 40;
        spanAngle = 400;
    }
    prepareGeometryChange();
    placeHandles();
}

QGraphicsItem *GraphicsEllipseItem::clone() const
{
    auto *item = new GraphicsEllipseItem(localRect.toRect());
    item->width = width;
    item->height = height;
    item->setPos(pos());
    item->pen = pen;
    item->brush = brush;
    item->setTransform(transform());
    item->setTransformOriginPoint(transformOriginPoint());
    item->setRotation(rotation());
    item->setScale(scale());
    item->setZValue(zValue() + 0.1);
    // The angles must be set before commitGeometry, which places the angle handles from them.
    item->startAngle = startAngle;
    item->spanAngle = spanAngle;
    item->commitGeometry();
    return item;
}

void GraphicsEllipseItem::placeHandles()
{
    AbstractShapeType<QGraphicsItem>::placeHandles();
    if (handles.size() < 10)
        return;
    const QPointF c = localRect.center();
    // Negated for the downward y axis, the reverse of the conversion in dragControlPoint.
    const double a = -startAngle * kPi / 180;
    const double b = -spanAngle * kPi / 180;
    handles.at(8)->setPos(c + QPointF(std::cos(a) * width / 2, std::sin(a) * height / 2));
    handles.at(9)->setPos(c + QPointF(std::cos(b) * width / 2, std::sin(b) * height / 2));
}

// ---------------------------------------------------------------------------

ShapeMimeData::ShapeMimeData(const QList<QGraphicsItem *> &source)
{
    // Items that CloneLayoutItem cannot copy are silently left out.
    for (QGraphicsItem *item : source)
        if (QGraphicsItem *copy = CloneLayoutItem(item))
            items.append(copy);
}

ShapeMimeData::~ShapeMimeData()
{
    qDeleteAll(items);
}

// Hands out the stored pointers, not new copies. They remain owned by this object and are deleted
// with it.
QList<QGraphicsItem *> ShapeMimeData::clonedItems() const
{
    return items;
}

// ---------------------------------------------------------------------------

void paintSelectionFrame(QGraphicsItem *item, QPainter *painter,
                         const QStyleOptionGraphicsItem *option)
{
    const QRectF unit = painter->transform().mapRect(QRectF(0, 0, 1, 1));
    // Skips the frame when the transform flattens everything, or, below, when the item is under
    // one device pixel in either direction.
    if (qMax(unit.width(), unit.height()) <= 1e-12)
        return;
    const QRectF mapped = painter->transform().mapRect(item->boundingRect());
    if (qMin(mapped.width(), mapped.height()) < 1.0)
        return;

    qreal margin = 0.5;
    switch (item->type()) {
    case QGraphicsPathItem::Type:
    case QGraphicsRectItem::Type:
    case QGraphicsEllipseItem::Type:
    case QGraphicsPolygonItem::Type:
    case QGraphicsSimpleTextItem::Type:
        if (auto *shapeItem = dynamic_cast<QAbstractGraphicsShapeItem *>(item))
            margin = shapeItem->pen().widthF() / 2;
        break;
    case QGraphicsLineItem::Type:
        if (auto *lineItem = dynamic_cast<QGraphicsLineItem *>(item))
            margin = lineItem->pen().widthF() / 2;
        break;
    // The rectangle and ellipse items here report type 1012, so they come this way and keep the
    // 0.5 margin.
    default:
        break;
    }

    const QColor fg = option->palette.windowText().color();
    const QColor bg(fg.red() < 128 ? 255 : 0, fg.green() < 128 ? 255 : 0,
                    fg.blue() < 128 ? 255 : 0, 255);
    const QRectF frame = item->boundingRect().adjusted(-margin, -margin, margin, margin);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(bg, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(frame);
    painter->setPen(QPen(QColor("lightskyblue"), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(frame);
}

QPainterPath strokedShape(const QPainterPath &path, const QPen &pen)
{
    if (path == QPainterPath() || pen.style() == Qt::NoPen)
        return path;
    QPainterPathStroker stroker;
    stroker.setCapStyle(pen.capStyle());
    // A pen width of zero still needs a positive stroke width, so a tiny one is used.
    stroker.setWidth(pen.widthF() <= 0.0 ? 1e-8 : pen.widthF());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    QPainterPath result = stroker.createStroke(path);
    // The stroke covers only the band along the outline; adding the path brings in the inside.
    result.addPath(path);
    return result;
}
