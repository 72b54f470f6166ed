#ifndef DRAWSCENE_H
#define DRAWSCENE_H

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtWidgets/QGraphicsScene>

class QAction;
class QGraphicsItem;
class DrawTool;
class GraphicsRectItem;

// The screen-layout scene: one page item per page on the project's screen.
// The select tool moves and resizes them; a single committed page item is
// written back into its page as dialog position and page size.
class DrawScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit DrawScene(QObject *parent = nullptr);
    ~DrawScene() override;

    // The standard scene handling of a mouse press, move or release.
    void mouseEvent(QGraphicsSceneMouseEvent *event);

    // Integer rectangle of an item: rounded left and top, inclusive right
    // and bottom.
    static QRect IntRect(const QGraphicsItem *item);
    // The page item's place and size into its page; nothing without page.
    static void WriteBack(GraphicsRectItem *item);
    // The selected page item when exactly one item is selected, else null.
    GraphicsRectItem *SinglePageItem() const;
    // The project's screen size (800 x 500 without a project).
    static void ScreenSize(int *width, int *height);

    // The tools of this scene in construction order and the kind in use.
    QList<DrawTool *> tools;
    int currentKind = 0;

    QAction *actShowPage = nullptr;
    QAction *actHidePage = nullptr;
    QAction *actAlignLeft = nullptr;
    QAction *actAlignRight = nullptr;
    QAction *actAlignTop = nullptr;
    QAction *actAlignBottom = nullptr;
    QAction *actCenter = nullptr;
    QPointF keyMoveDelta;
    bool keyMoved = false;

public slots:
    void ShowPage();
    void HidePage();
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void BeCenter();

signals:
    // The item is null when several moved; the point is the displacement.
    void itemMoved(QGraphicsItem *item, QPointF oldPosition);
    void itemRotate(QGraphicsItem *item, double oldAngle);
    void itemAdded(QGraphicsItem *item);
    void itemResize(QGraphicsItem *item, int handle, QPointF scale);
    void itemControl(QGraphicsItem *item, int handle, QPointF newPos, QPointF lastPos_);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum Edge { LeftEdge, RightEdge, TopEdge, BottomEdge };
    void AlignEdge(Edge edge);
    DrawTool *CurrentTool() const;
};

#endif // DRAWSCENE_H
