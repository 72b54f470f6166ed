#ifndef DRAWTOOL_H
#define DRAWTOOL_H

#include <QtCore/QPointF>

class QGraphicsPathItem;
class QGraphicsSceneMouseEvent;
class DrawScene;

// A mouse tool of the screen-layout scene. The gesture state is kept per
// scene: each scene has its own tools.
class DrawTool
{
public:
    enum SelectMode { None = 0, NetSelect = 1, Move = 2, Size = 3, Control = 5 };

    DrawTool(DrawScene *scene, int kind);
    virtual ~DrawTool();

    virtual void mousePressEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene);
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene);
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene);
    virtual void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene);

    int kind;
    bool hoverOnHandle = false;
    QPointF pressPoint;
    QPointF lastPoint;
    int selectMode = None;
    int dragHandle = 0;
};

// Selects, moves and resizes the scene's items; a single page item is
// written back into its page on every left release.
class SelectTool : public DrawTool
{
public:
    explicit SelectTool(DrawScene *scene);
    ~SelectTool() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event, DrawScene *scene) override;

    // The handle of the single selected item under the scene point, 0 for
    // none.
    static int HandleAt(DrawScene *scene, const QPointF &point);

    QPointF initialPos;
    QPointF opposite;
    QGraphicsPathItem *moveOutline = nullptr;
};

#endif // DRAWTOOL_H
