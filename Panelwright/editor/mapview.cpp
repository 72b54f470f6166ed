/*
 * Shows a scene that can be zoomed and scrolled beyond its edges. Zoom requests go to m_zoom,
 * whose scaleChanged signal brings them back to AdjustScale, where the view's transform is set.
 * Wheel and pinch zooming then re-centre the view so that the scene point last seen under the
 * mouse, m_lastSceneMouse, lies under the pointer. Scroll bar and scale changes end in
 * UpdateViewRect, which reports a visible area only if it differs from the last one.
 */
#include "Panelwright/editor/mapview.h"

#include "Panelwright/editor/flexiblescrollbar.h"
#include "Panelwright/editor/zoomable.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGesture>

MapView::MapView(QWidget *parent)
    : QGraphicsView(parent)
    , m_zoom(new Zoomable(this))
{
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setRenderHint(QPainter::Antialiasing, true);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    viewport()->setAttribute(Qt::WA_StaticContents);
    // Moves must arrive with no button pressed too, so that the remembered mouse position is
    // current when a zoom starts.
    viewport()->setAttribute(Qt::WA_MouseTracking);
    grabGesture(Qt::PinchGesture);
    auto *vertical = new FlexibleScrollBar(Qt::Vertical, this);
    auto *horizontal = new FlexibleScrollBar(Qt::Horizontal, this);
    // ScrollBy casts the view's bars to FlexibleScrollBar and relies on these two staying
    // installed.
    setVerticalScrollBar(vertical);
    setHorizontalScrollBar(horizontal);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar *bar : {static_cast<QScrollBar *>(vertical), static_cast<QScrollBar *>(horizontal)}) {
        connect(bar, &QScrollBar::valueChanged, this, &MapView::UpdateViewRect);
        connect(bar, &QScrollBar::rangeChanged, this, &MapView::UpdateViewRect);
    }
    connect(m_zoom, &Zoomable::scaleChanged, this, &MapView::AdjustScale);
}

double MapView::GetScale() const
{
    return m_zoom->GetScale();
}

void MapView::SetScale(double s)
{
    m_zoom->SetScale(s);
}

void MapView::FitInView()
{
    if (!scene())
        return;
    const QRectF r = scene()->sceneRect();
    // An empty rectangle would lead to a division by zero below.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    centerOn(r.center());
    // Fits the tighter side and leaves a 5% margin: a view of 800 x 600 on a scene of 1600 x 1000
    // gives min(0.5, 0.6) * 0.95 = 0.475.
    const double s = qMax(0.015625, 0.95 * qMin(width() / r.width(), height() / r.height()));
    SetScale(s);
}

void MapView::SetScene(QGraphicsScene *newScene)
{
    if (scene())
        disconnect(scene(), nullptr, this, nullptr);
    setScene(newScene);
    if (newScene)
        AdjustSceneRect(newScene->sceneRect(), transform());
}

void MapView::UpdateSceneRect(const QRectF &rect)
{
    AdjustSceneRect(rect, transform());
}

// Pads the rectangle in view pixels, so the margin looks the same at any zoom. With a viewport
// 1000 wide and scale 2, a scene from 0 to 300 becomes 0 to 600, then -900 to 1500, and -450 to
// 750 back in scene units. Only the view's own rectangle is set, so padding does not pile up in
// the scene's.
void MapView::AdjustSceneRect(const QRectF &rect, const QTransform &t)
{
    const QSize max = maximumViewportSize();
    QRectF r = t.mapRect(rect);
    r.adjust(-0.9 * max.width(), -0.9 * max.height(), 0.9 * max.width(), 0.9 * max.height());
    setSceneRect(t.inverted().mapRect(r));
}

void MapView::AdjustScale(double s)
{
    const QTransform t = QTransform::fromScale(s, s);
    const QRectF pageRect = scene() ? scene()->sceneRect() : QRectF();
    if (transform().m11() > s) {
        // Zooming out: widen first, so that the old scroll position stays reachable.
        if (scene())
            AdjustSceneRect(pageRect, t);
        setTransform(t);
    } else {
        // Zooming in: the padding shrinks in scene units, so narrowing it before the new scale is
        // set could cut off the current scroll position.
        setTransform(t);
        if (scene())
            AdjustSceneRect(pageRect, transform());
    }
    // Smoothing is off at exactly 1 and from 2 upwards.
    setRenderHint(QPainter::SmoothPixmapTransform, s != 1 && s < 2);
    UpdateViewRect();
}

void MapView::UpdateViewRect()
{
    const QRectF area = mapToScene(viewport()->geometry()).boundingRect();
    if (area == m_visibleArea)
        return;
    // Stored before anyone is told, so a nested call with the same area returns at once.
    m_visibleArea = area;
    OnViewRectChanged();
    emit viewRectChanged();
}

void MapView::ScrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (dx != 0) {
        auto *bar = static_cast<FlexibleScrollBar *>(horizontalScrollBar());
        bar->SetValueExtendingRange(layoutDirection() == Qt::RightToLeft ? bar->value() - dx : bar->value() + dx);
    }
    if (dy != 0) {
        auto *bar = static_cast<FlexibleScrollBar *>(verticalScrollBar());
        bar->SetValueExtendingRange(bar->value() + dy);
    }
    // Scrolling puts another scene point under a resting mouse; the next zoom has to hold that
    // one.
    m_lastSceneMouse = mapToScene(viewport()->mapFromGlobal(m_lastMouse));
}

void MapView::AdjustCenterFromMousePosition(const QPoint &global)
{
    const QRect vr = viewport()->rect();
    const QPointF centre = mapToScene(QPoint((vr.width() - 1) / 2, (vr.height() - 1) / 2));
    const QPointF mouse = mapToScene(viewport()->mapFromGlobal(global));
    // If the centre is at x = 100, the mouse at 120 and the remembered point at 110, the new
    // centre is 90, and the mouse, 20 to its right, is over 110 again.
    centerOn(centre - mouse + m_lastSceneMouse);
}

bool MapView::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        // Space belongs to the window around the view.
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
            e->ignore();
            return false;
        }
    } else if (e->type() == QEvent::Gesture) {
        auto *gesture = static_cast<QGestureEvent *>(e)->gesture(Qt::PinchGesture);
        auto *pinch = static_cast<QPinchGesture *>(gesture);
        if (pinch && (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged))
            HandlePinchGesture(pinch);
    }
    return QGraphicsView::event(e);
}

void MapView::HandlePinchGesture(QPinchGesture *gesture)
{
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_zoom->HandlePinchGesture(gesture);
    AdjustCenterFromMousePosition(gesture->hotSpot().toPoint());
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
}

void MapView::mouseMoveEvent(QMouseEvent *e)
{
    QGraphicsView::mouseMoveEvent(e);
    m_lastMouse = e->screenPos().toPoint();
    m_lastSceneMouse = mapToScene(viewport()->mapFromGlobal(m_lastMouse));
}

void MapView::wheelEvent(QWheelEvent *e)
{
    const QPoint angle = e->angleDelta();
    const QPoint pixel = e->pixelDelta();
    if ((e->modifiers() & Qt::ControlModifier) && angle.y() != 0) {
        // Keeps Qt from moving the view itself during the scale change; the next call but one does
        // the re-centring.
        setTransformationAnchor(QGraphicsView::NoAnchor);
        m_zoom->HandleWheelDelta(angle.y());
        AdjustCenterFromMousePosition(m_lastMouse);
        setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    } else if (!pixel.isNull()) {
        ScrollBy(-pixel.x(), -pixel.y());
    } else {
        const int lines = QApplication::wheelScrollLines();
        // An angle of 120 is 15 degrees, or one step: with 3 lines and a single step of 20 that
        // scrolls 60 pixels.
        const int stepsX = qRound(qRound(angle.x() / 8.0) / 15.0);
        const int stepsY = qRound(qRound(angle.y() / 8.0) / 15.0);
        const int dx = horizontalScrollBar()->singleStep() * lines * stepsX;
        const int dy = verticalScrollBar()->singleStep() * lines * stepsY;
        ScrollBy(-dx, -dy);
    }
    e->accept();
}

void MapView::paintEvent(QPaintEvent *e)
{
    if (!m_firstPaintDone) {
        m_firstPaintDone = true;
        FitInView();
    }
    QGraphicsView::paintEvent(e);
}

void MapView::resizeEvent(QResizeEvent *e)
{
    // The padding depends on the viewport's size, so it is worked out again.
    if (scene())
        AdjustSceneRect(scene()->sceneRect(), transform());
    QGraphicsView::resizeEvent(e);
}
