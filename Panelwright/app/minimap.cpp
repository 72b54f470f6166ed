/*
 * Shows the current page scaled into a small frame and turns presses, drags and wheel turns on it
 * into moves of the page view. A paint first rebuilds the cached page image if a redraw was
 * requested, then draws it with the frame of the visible part on top. The image rectangle ties the
 * two directions together: viewportRect goes through it from page units to widget pixels, and
 * mapToScene goes back. The page view is looked up anew for each operation, so each user of it
 * allows for there being none.
 */
#include "Panelwright/app/minimap.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

MiniMap::MiniMap(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setMinimumSize(50, 50);
    // Without tracking, moves arrive only while a button is held, and the open hand would not
    // appear on hovering over the frame.
    setMouseTracking(true);
}

TView *MiniMap::ActiveView() const
{
    MainWindow *window = theApp();
    MdiChild *child = window ? window->currentMdiChild() : nullptr;
    return child ? child->GetView() : nullptr;
}

void MiniMap::updateImageRect()
{
    // A null or empty image would make the divisions below divide by zero; the empty rectangle
    // also stops painting and mapping.
    if (m_image.rect().isEmpty()) {
        m_imageRect = QRect();
        return;
    }
    const QRect contents = contentsRect();
    // The smaller ratio keeps the whole image inside: a 400 by 200 image in 200 by 200 contents
    // gives 0.5, so 200 by 100, centred.
    const double scale = qMin(double(contents.height()) / m_image.height(), double(contents.width()) / m_image.width());
    QRect r(0, 0, qRound(m_image.width() * scale), qRound(m_image.height() * scale));
    r.moveCenter(contents.center());
    m_imageRect = r;
}

void MiniMap::resizeEvent(QResizeEvent *)
{
    updateImageRect();
}

void MiniMap::renderPageToImage()
{
    TView *view = ActiveView();
    if (!view)
        return;
    const QRect contents = contentsRect();
    // The image is sized in device pixels to stay sharp on scaled screens: at ratio 2, contents
    // 200 wide give a target 400 wide, later drawn into the logical image rectangle.
    const double ratio = devicePixelRatioF();
    const int targetW = qRound(contents.width() * ratio);
    const int targetH = qRound(contents.height() * ratio);
    const GVPSize page = view->GetPageSize();
    if (page.cx <= 0 || page.cy <= 0) {
        m_image = QImage();
        return;
    }
    const double scale = qMin(double(targetW) / page.cx, double(targetH) / page.cy);
    const QSize size(qRound(page.cx * scale), qRound(page.cy * scale));
    // The buffer is reused while the size stays the same. A new size can mean other proportions,
    // so the image rectangle is worked out again.
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        updateImageRect();
    }
    // A very long page can round to nothing on one side: 10000 by 10 in a 200 pixel square gives a
    // height of 0.2, so 0.
    if (size.width() >= 1 && size.height() >= 1)
        view->DrawMiniMap(&m_image, size.width(), size.height());
}

QRect MiniMap::viewportRect() const
{
    TView *view = ActiveView();
    if (!view)
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const QRectF page = view->GetPageRectF();
    // What the page view shows, in page units.
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    const double w = page.width();
    const double h = page.height();
    if (w <= 0 || h <= 0)
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const int iw = m_imageRect.width();
    const int ih = m_imageRect.height();
    // With the image 200 by 100 at (0, 50), a page of 1000 by 500 and the part (250, 100) sized
    // 500 by 250 visible, top is 70, bottom 119, left 50 and right 149. The 1 is taken off because
    // the corners of a QRect are inclusive.
    const int top = int(ih * visible.y() / h + m_imageRect.y());
    const int bottom = top + int(ih * visible.height() / h) - 1;
    const int left = int(iw * visible.x() / w + m_imageRect.x());
    const int right = left + int(iw * visible.width() / w) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPointF MiniMap::mapToScene(const QPoint &p) const
{
    TView *view = ActiveView();
    if (m_imageRect.isEmpty() || !view)
        return QPointF(0, 0);
    const QRectF page = view->GetPageRectF();
    return QPointF(page.left() + page.width() / m_imageRect.width() * (p.x() - m_imageRect.x()),
                   page.top() + page.height() / m_imageRect.height() * (p.y() - m_imageRect.y()));
}

void MiniMap::centerViewOnLocalPixel(const QPoint &point)
{
    if (TView *view = ActiveView())
        view->centerOn(mapToScene(point));
}

void MiniMap::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(e);
        return;
    }
    if (TView *view = ActiveView())
        view->StartDragScrollMode();
    const QPoint p = e->localPos().toPoint();
    const QRect r = viewportRect();
    if (r.contains(p)) {
        // The grabbed point of the frame stays under the mouse.
        m_dragOffset = r.center() - p + QPoint(1, 1);
    } else {
        // A press outside the frame jumps there at once, and the zero offset keeps the view
        // centred on the mouse in the drag that follows.
        m_dragOffset = QPoint(0, 0);
        centerViewOnLocalPixel(p);
    }
    m_bDragging = true;
    setCursor(Qt::ClosedHandCursor);
}

void MiniMap::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->localPos().toPoint();
    if (m_bDragging) {
        centerViewOnLocalPixel(p + m_dragOffset);
        return;
    }
    const bool over = viewportRect().contains(p);
    if (over && !m_bHandCursor) {
        setCursor(Qt::OpenHandCursor);
        m_bHandCursor = true;
    } else if (!over && m_bHandCursor) {
        unsetCursor();
        m_bHandCursor = false;
    }
    QFrame::mouseMoveEvent(e);
}

void MiniMap::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_bDragging) {
        QFrame::mouseReleaseEvent(e);
        return;
    }
    // Looked up once, so that the end of drag scrolling and the redraw reach the same view.
    TView *view = ActiveView();
    if (view)
        view->StopDragScroll();
    m_bDragging = false;
    const QPoint p = e->localPos().toPoint();
    if (viewportRect().contains(p)) {
        setCursor(Qt::OpenHandCursor);
        m_bHandCursor = true;
    } else if (rect().contains(p)) {
        unsetCursor();
        m_bHandCursor = false;
    }
    if (view)
        view->Redraw();
}

void MiniMap::wheelEvent(QWheelEvent *e)
{
    if (e->angleDelta().y() == 0) {
        QFrame::wheelEvent(e);
        return;
    }
    // The wheel moves the view; it never zooms.
    centerViewOnLocalPixel(e->position().toPoint());
}

void MiniMap::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    // Paints caused by a moved frame or an exposed window reuse the cached image; only a request
    // renders the page again.
    if (m_bRedrawRequested) {
        renderPageToImage();
        m_bRedrawRequested = false;
    }
    if (m_image.isNull() || m_imageRect.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contentsRect(), Qt::white);
    painter.drawImage(m_imageRect, m_image);
    const QRect r = viewportRect();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 128), 1));
    // The half-transparent frame goes one pixel right and down as a shadow; the shift is undone
    // before the red frame is drawn in its true place.
    painter.translate(1, 1);
    painter.drawRect(r);
    painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.translate(-1, -1);
    painter.drawRect(r);
}

MiniMapDock::MiniMapDock(QWidget *parent)
    : QDockWidget(parent)
{
    // QMainWindow saves and restores dock positions by object name, so this must not change or be
    // translated.
    setObjectName(QStringLiteral("miniMapDock"));
    m_pMap = new MiniMap(this);
    setWidget(m_pMap);
    retranslateUi();
}

void MiniMapDock::retranslateUi()
{
    setWindowTitle(tr("Mini Map"));
}

void MiniMapDock::changeEvent(QEvent *e)
{
    QDockWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
}
