#ifndef LAYOUTITEMS_H
#define LAYOUTITEMS_H

#include "Panelwright/editor/layouthandles.h"

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsItem>

class QXmlStreamReader;
class QXmlStreamWriter;
class QPainterPath;
class QPixmap;
class QImage;
class CGVPage;
class DiagramScene;
class TView;

// Common base of the screen-layout items over a Qt item class (QGraphicsItem
// or QGraphicsItemGroup). The scene and its tools reach every item through
// these operations alone.
template <typename BaseType>
class AbstractShapeType : public BaseType
{
public:
    explicit AbstractShapeType(QGraphicsItem *parent = nullptr) : BaseType(parent) {}
    ~AbstractShapeType() override = default;

    virtual QString typeTitle() const = 0;
    virtual void dragControlPoint(int handle, const QPointF &point) = 0;
    virtual void resizeByHandle(int handle, double sx, double sy, const QPointF &origin) = 0;
    virtual QRectF itemRect() const { return localRect; }
    virtual void commitGeometry() = 0;
    virtual void shiftBy(const QPointF &delta) { Q_UNUSED(delta); }
    virtual QGraphicsItem *clone() const = 0;
    virtual int lastHandleNumber() const { return handles.size(); }
    // Items without an XML form read and write nothing.
    virtual bool readFromXml(QXmlStreamReader *reader) { Q_UNUSED(reader); return false; }
    virtual bool writeToXml(QXmlStreamWriter *writer) { Q_UNUSED(writer); return false; }

    virtual QPointF handlePosition(int handle) const
    {
        for (int i = handles.size() - 1; i >= 0; --i)
            if (handles.at(i)->handleNumber == handle)
                return handles.at(i)->pos();
        return QPointF();
    }

    // The handle across the bounding rectangle: list index 4..7, 0..3.
    virtual QPointF oppositeHandlePosition(int handle) const
    {
        if (handle < 1 || handle > 8)
            return QPointF();
        const int index = (handle + 3) % 8;
        return index < handles.size() ? handles.at(index)->pos() : QPointF();
    }

    // Size handles 1..8 around the bounding rectangle; others stay put.
    virtual void placeHandles()
    {
        const QRectF r = this->boundingRect();
        const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
        for (SizeHandleRect *handle : qAsConst(handles)) {
            switch (handle->handleNumber) {
            case 1: handle->setPos(x, y); break;
            case 2: handle->setPos(x + w / 2, y); break;
            case 3: handle->setPos(x + w, y); break;
            case 4: handle->setPos(x + w, y + h / 2); break;
            case 5: handle->setPos(x + w, y + h); break;
            case 6: handle->setPos(x + w / 2, y + h); break;
            case 7: handle->setPos(x, y + h); break;
            case 8: handle->setPos(x, y + h / 2); break;
            default: break;
            }
        }
    }

    QBrush brush;
    QPen pen;
    QList<SizeHandleRect *> handles;
    QRectF localRect;
    double width = 0;
    double height = 0;

protected:
    // Members of a group are never selected on their own; a selected item
    // shows its handles.
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        if (change == QGraphicsItem::ItemSelectedHasChanged) {
            if (dynamic_cast<QGraphicsItemGroup *>(this->parentItem())) {
                this->setSelected(false);
                return QVariant(false);
            }
            const int state = value.toBool() ? 2 : 0;
            for (SizeHandleRect *handle : qAsConst(handles))
                handle->setHandleState(state);
        }
        return BaseType::itemChange(change, value);
    }
};

// A screen-layout item drawn on its own: random solid fill, no outline,
// eight hidden size handles; movable and selectable.
class GraphicsItem : public QObject, public AbstractShapeType<QGraphicsItem>
{
    Q_OBJECT
public:
    explicit GraphicsItem(QGraphicsItem *parent = nullptr);

    // A 64 x 64 picture of the item in black on white, as the toolbox shows
    // a blank symbol. Leaves the item's pen and brush changed.
    QPixmap RenderIcon();

    // XML form: rotate, x, y, z, width and height, shared by every item.
    void writeCommonAttributes(QXmlStreamWriter *writer) const;
    void readCommonAttributes(QXmlStreamReader *reader);

signals:
    void selectedChange(QGraphicsItem *item);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
};

// The page rectangle of the screen-layout scene, optionally with rounded
// corners and two radius control points (handles 9 and 10).
class GraphicsRectItem : public GraphicsItem
{
public:
    enum { Type = 1012 };

    GraphicsRectItem(const QRect &rect, bool isRound, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    QString typeTitle() const override;
    void dragControlPoint(int handle, const QPointF &point) override;
    void resizeByHandle(int handle, double sx, double sy, const QPointF &origin) override;
    void commitGeometry() override;
    void shiftBy(const QPointF &delta) override;
    QGraphicsItem *clone() const override;
    void placeHandles() override;
    bool readFromXml(QXmlStreamReader *reader) override;
    bool writeToXml(QXmlStreamWriter *writer) override;

    // Scales the item so that its bounding rectangle becomes target.
    void fitToRect(const QRectF &target);

    QImage *image = nullptr;
    CGVPage *page = nullptr;
    DiagramScene *pageScene = nullptr;
    TView *pageView = nullptr;
    QString caption;
    bool isRound;
    double radiusRatioY = 1.0 / 3.0;
    double radiusRatioX = 0.1;
    QRectF initialRect;
    QPointF scaleOrigin;

protected:
    // Corner radii in item units, as painted.
    void radii(int *rx, int *ry) const;
};

// An ellipse or pie between startAngle and spanAngle (degrees; spanAngle is
// the end angle), with the two angles as control points 9 and 10.
class GraphicsEllipseItem : public GraphicsRectItem
{
public:
    explicit GraphicsEllipseItem(const QRect &rect);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    QString typeTitle() const override;
    void dragControlPoint(int handle, const QPointF &point) override;
    QGraphicsItem *clone() const override;
    void placeHandles() override;
    bool readFromXml(QXmlStreamReader *reader) override;
    bool writeToXml(QXmlStreamWriter *writer) override;

    int startAngle = 40;
    int spanAngle = 400;
};

// Clipboard form of screen-layout items: owned clones of the copied items.
class ShapeMimeData : public QMimeData
{
    Q_OBJECT
public:
    explicit ShapeMimeData(const QList<QGraphicsItem *> &items);
    ~ShapeMimeData() override;

    QList<QGraphicsItem *> clonedItems() const;

private:
    QList<QGraphicsItem *> items;
};

// The frame every screen-layout item draws around itself when selected.
void paintSelectionFrame(QGraphicsItem *item, QPainter *painter,
                         const QStyleOptionGraphicsItem *option);
// The area covered by path drawn with pen (outline and inside).
QPainterPath strokedShape(const QPainterPath &path, const QPen &pen);

#endif // LAYOUTITEMS_H
