#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtWidgets/QGraphicsView>

class QPinchGesture;
class Zoomable;

// The zoomable, freely scrolling page view that the page editor derives
// from: 25 zoom steps, Ctrl+wheel and pinch about the pointer, a scroll
// area reaching 90 % of the viewport past every page edge, and a fit of
// the page on the first paint.
class MapView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MapView(QWidget *parent = nullptr);

    Zoomable *GetZoomable() const { return m_zoom; }
    double GetScale() const;
    void SetScale(double s);
    void FitInView();
    void SetScene(QGraphicsScene *scene);
    void UpdateSceneRect(const QRectF &rect);
    void ScrollBy(int dx, int dy);
    void AdjustCenterFromMousePosition(const QPoint &global);
    QRectF VisibleSceneArea() const { return m_visibleArea; }

signals:
    void viewRectChanged();

protected:
    bool event(QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    // Called whenever the visible scene area changed.
    virtual void OnViewRectChanged() {}

private slots:
    void AdjustScale(double s);
    void UpdateViewRect();

private:
    void AdjustSceneRect(const QRectF &rect, const QTransform &t);
    void HandlePinchGesture(QPinchGesture *gesture);

    Zoomable *m_zoom = nullptr;
    QPoint m_lastMouse;
    QPointF m_lastSceneMouse;
    bool m_firstPaintDone = false;
    QRectF m_visibleArea;
};
