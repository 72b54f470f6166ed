#ifndef CHMILAYOUTVIEW_H
#define CHMILAYOUTVIEW_H

#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsView>

// The view of the screen-layout scene: draws the project's screen frame
// behind the pages, zooms with Ctrl and the wheel and pans with the right
// mouse button.
class CHMILayoutView : public QGraphicsView
{
    Q_OBJECT
public:
    CHMILayoutView(QGraphicsScene *scene, QWidget *parent = nullptr);

    // A uniform scale in place of any previous transform.
    void setScale(double s);

    QGraphicsScene *scene;
    QGraphicsView::DragMode savedDragMode = QGraphicsView::NoDrag;
    Qt::ContextMenuPolicy savedMenuPolicy = Qt::DefaultContextMenu;
    bool savedInteractive = false;
    double currentScale = 1.0;
    QTimer scrollTimer;

signals:
    void scaleChanged(double scale);

public slots:
    void restoreContextMenu();
    void onScrollTimeout();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // CHMILAYOUTVIEW_H
