/*
 * Displays the layout scene with the screen's frame behind it and handles zooming and panning. A
 * right-button drag is passed to the base class as a left-button hand drag: the first move saves
 * the drag mode, interactivity and menu policy, and the release puts them back, the policy a
 * little later. Zooming goes through setScale, which keeps currentScale equal to the transform, so
 * the scale should not be set any other way.
 */
#include "Panelwright/editor/chmilayoutview.h"

#include "Panelwright/editor/drawscene.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

CHMILayoutView::CHMILayoutView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
    , scene(scene)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWindowTitle(tr("Page Layout"));
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, true);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    setFocus(Qt::OtherFocusReason);
}

// Builds a fresh transform, so s is absolute: calling it twice with 0.5 leaves 0.5, not 0.25. The
// wheel handler multiplies currentScale to get a relative step.
void CHMILayoutView::setScale(double s)
{
    QTransform t;
    t.scale(s, s);
    setTransform(t);
    currentScale = s;
    emit scaleChanged(s);
}

void CHMILayoutView::restoreContextMenu()
{
    setContextMenuPolicy(savedMenuPolicy);
}

// Scrolls by 100 per call while the left button is held and the cursor is outside the viewport.
// With the viewport 800 wide and starting at global x 200, a cursor at 1000 scrolls right and one
// at 199 scrolls left; both axes can move in one call.
void CHMILayoutView::onScrollTimeout()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QPoint g = viewport()->mapToGlobal(QPoint(0, 0));
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const QPoint cursor = QCursor::pos();
    if (cursor.x() >= g.x() + vw)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 100);
    else if (cursor.x() < g.x())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 100);
    if (cursor.y() >= g.y() + vh)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 100);
    else if (cursor.y() < g.y())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 100);
}

void CHMILayoutView::drawBackground(QPainter *painter, const QRectF &)
{
    const QPen pen(QBrush(QColor(0, 0, 0)), 4, Qt::SolidLine);
    painter->setBrush(QBrush(QColor(250, 250, 230)));
    painter->setPen(pen);
    if (scene)
        painter->drawRect(scene->sceneRect());
    int w = 0, h = 0;
    DrawScene::ScreenSize(&w, &h);
    painter->drawLine(QLine(0, 0, w, 0));
    painter->drawLine(QLine(0, 0, 0, h));
    // The right and bottom edges run 20 past their corner and cross there: for a 1920 by 1080
    // screen they end at y 1100 and x 1940. The size text starts at (1850, 1130), below that
    // corner.
    painter->drawLine(QLine(w, 0, w, h + 20));
    painter->drawLine(QLine(0, h, w + 20, h));
    QFont font;
    font.setPointSize(25);
    painter->setFont(font);
    painter->setPen(Qt::red);
    painter->drawText(QPoint(w - 70, h + 50),
                      QStringLiteral(" (") + QString::number(w) + QStringLiteral(" X ") + QString::number(h)
                          + QLatin1Char(')'));
}

void CHMILayoutView::mousePressEvent(QMouseEvent *event)
{
    // While an item holds the mouse, as during a left-button drag, a right press is swallowed so
    // that it cannot disturb the drag.
    if (event->button() == Qt::RightButton && scene && scene->mouseGrabberItem()) {
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void CHMILayoutView::mouseMoveEvent(QMouseEvent *event)
{
    // True only for the first move of a pan, since the drag mode is changed below. Later moves
    // skip the block, which keeps the saved values from being overwritten by the pan's own.
    if (event->buttons() == Qt::RightButton && dragMode() != QGraphicsView::ScrollHandDrag) {
        savedMenuPolicy = contextMenuPolicy();
        setContextMenuPolicy(Qt::PreventContextMenu);
        savedDragMode = dragMode();
        setDragMode(QGraphicsView::ScrollHandDrag);
        savedInteractive = isInteractive();
        // With interaction off, the press made below starts the pan without reaching the items in
        // the scene.
        setInteractive(false);
        // The base class starts a hand drag only on a left press, so the right button is presented
        // to it as the left one.
        QMouseEvent start(event->type(), event->localPos().toPoint(), Qt::LeftButton, Qt::LeftButton,
                          event->modifiers());
        QGraphicsView::mousePressEvent(&start);
    }
    QGraphicsView::mouseMoveEvent(event);
}

void CHMILayoutView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        scrollTimer.stop();
    if (event->button() == Qt::RightButton && event->buttons() == Qt::NoButton
        && dragMode() == QGraphicsView::ScrollHandDrag) {
        // The matching left release ends the base class's hand drag. It must be sent before the
        // drag mode is restored, because the base class looks at the mode to know what it is
        // ending.
        QMouseEvent end(event->type(), event->localPos().toPoint(), Qt::LeftButton, Qt::NoButton,
                        event->modifiers());
        QGraphicsView::mouseReleaseEvent(&end);
        setDragMode(savedDragMode);
        setInteractive(savedInteractive);
        // The release that ends a pan opens no menu.
        QTimer::singleShot(100, this, &CHMILayoutView::restoreContextMenu);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void CHMILayoutView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    if (event->angleDelta().x() != 0)
        return;
    const QPoint p = event->position().toPoint();
    const QPointF s0 = mapToScene(p);
    const int a = event->angleDelta().y();
    // One usual wheel notch of 120 gives 1 + 120 / 360 * 0.5, about 1.167, and -120 gives about
    // 0.833.
    const double f = a != 0 ? 1 + a / 360.0 * 0.5 : 1;
    setScale(f * currentScale);
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const double ew = mapToScene(vw - 1, 0).x() - mapToScene(0, 0).x();
    const double eh = mapToScene(0, vh - 1).y() - mapToScene(0, 0).y();
    // The part of the scene that should be visible at the new scale, placed so that s0 keeps its
    // share of the viewport: with the cursor at 200 of 800, the left edge lies a quarter of ew to
    // the left of s0.
    const QRectF area(s0.x() - p.x() * ew / vw, s0.y() - p.y() * eh / vh, ew, eh);
    ensureVisible(area, 0, 0);
    // Scrolling works in whole pixels and stops at the scene's edge, so the point under the cursor
    // is measured again and the remaining difference applied.
    const QPointF s1 = mapToScene(p);
    ensureVisible(area.translated(s0 - s1), 0, 0);
    event->accept();
}

// Opens no menu while an item holds the mouse, in line with the right press swallowed above.
void CHMILayoutView::contextMenuEvent(QContextMenuEvent *event)
{
    if (scene && scene->mouseGrabberItem()) {
        event->accept();
        return;
    }
    QGraphicsView::contextMenuEvent(event);
}

// Replaces an update region of several pieces by the one rectangle around them, so the gaps
// between them are repainted too.
void CHMILayoutView::paintEvent(QPaintEvent *event)
{
    QPaintEvent whole(event->region().boundingRect());
    QGraphicsView::paintEvent(&whole);
}
