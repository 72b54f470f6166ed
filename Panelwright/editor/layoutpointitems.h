#ifndef LAYOUTPOINTITEMS_H
#define LAYOUTPOINTITEMS_H

#include "Panelwright/editor/layoutitems.h"

#include <QtGui/QPolygonF>

// A closed polygon drawn point by point: eight size handles followed by one
// control point per vertex (vertex i is handle i + 9 at list index i + 8).
class GraphicsPolygonItem : public GraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    explicit GraphicsPolygonItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    QString typeTitle() const override;
    void dragControlPoint(int handle, const QPointF &point) override;
    void resizeByHandle(int handle, double sx, double sy, const QPointF &origin) override;
    void commitGeometry() override;
    void shiftBy(const QPointF &delta) override { Q_UNUSED(delta); }
    QGraphicsItem *clone() const override;
    void placeHandles() override;
    bool readFromXml(QXmlStreamReader *reader) override;
    bool writeToXml(QXmlStreamWriter *writer) override;

    // Point entry: a vertex at a scene point, then the end of the entry.
    virtual void appendPoint(const QPointF &scenePoint);
    virtual void finishPoints();

    QPolygonF points;
    QPolygonF initialPoints;

protected:
    // The outline through the vertices, item coordinates.
    virtual QPainterPath pointPath() const;
    virtual QString elementName() const;
    // Size handles ahead of the vertex handles (8, or 0 for a line).
    virtual int sizeHandleCount() const { return 8; }
    virtual bool firstVertexPlain() const { return false; }

    void addVertexHandle(int vertexCount, int state);
    void copyPointsTo(GraphicsPolygonItem *copy) const;
    void readPoints(QXmlStreamReader *reader);
    void updateRectFromPoints();
};

// A line through its vertices of which only the first segment is drawn; no
// size handles, the first vertex handle is a plain square.
class GraphicsLineItem : public GraphicsPolygonItem
{
public:
    explicit GraphicsLineItem(QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    QString typeTitle() const override;
    void commitGeometry() override;
    QGraphicsItem *clone() const override;
    int lastHandleNumber() const override { return handles.size() + 8; }
    QPointF oppositeHandlePosition(int handle) const override;
    void placeHandles() override;
    bool readFromXml(QXmlStreamReader *reader) override;

protected:
    QPainterPath pointPath() const override;
    QString elementName() const override;
    int sizeHandleCount() const override { return 0; }
    bool firstVertexPlain() const override { return true; }
};

// Cubic segments through the vertices (two control points and an end point
// each, the rest straight), or a plain polyline when isBezier is false.
class GraphicsBezier : public GraphicsPolygonItem
{
public:
    explicit GraphicsBezier(bool isBezier, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    QString typeTitle() const override;
    QGraphicsItem *clone() const override;
    bool readFromXml(QXmlStreamReader *reader) override;

    bool isBezier;

protected:
    QPainterPath pointPath() const override;
    QString elementName() const override;
};

// A group of screen-layout items with eight size handles around its
// rectangle; resizing scales every member.
class GraphicsItemGroup : public QObject, public AbstractShapeType<QGraphicsItemGroup>
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 2 };

    explicit GraphicsItemGroup(QGraphicsItem *parent = nullptr);

    // Groups the items under their deepest common ancestor; the caller adds
    // the group to a scene.
    static GraphicsItemGroup *createGroupFrom(const QList<QGraphicsItem *> &items);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    QString typeTitle() const override;
    void dragControlPoint(int handle, const QPointF &point) override;
    void resizeByHandle(int handle, double sx, double sy, const QPointF &origin) override;
    void commitGeometry() override;
    void shiftBy(const QPointF &delta) override { Q_UNUSED(delta); }
    QGraphicsItem *clone() const override;
    bool readFromXml(QXmlStreamReader *reader) override;
    bool writeToXml(QXmlStreamWriter *writer) override;

    QRectF itemsRect;
    QRectF initialRect;

signals:
    void selectedChange(QGraphicsItem *item);

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override;
};

#endif // LAYOUTPOINTITEMS_H
