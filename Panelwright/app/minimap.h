#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFrame>

class TView;

// An overview of the page in the current page window: the whole page scaled
// to fit and centred, a frame around the part the page view shows, and
// clicks, drags and wheel turns that move the page view. Bound to no page:
// it asks the main window for the current page view each time.
class MiniMap : public QFrame
{
    Q_OBJECT
public:
    explicit MiniMap(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(200, 200); }
    // The main window's redraw timer asks for a fresh page image.
    void RequestRedraw() { m_bRedrawRequested = true; }
    bool IsRedrawRequested() const { return m_bRedrawRequested; }
    const QImage &PageImage() const { return m_image; }
    QRect ImageRect() const { return m_imageRect; }
    // The frame of the page view's visible part, in widget pixels.
    QRect viewportRect() const;
    QPointF mapToScene(const QPoint &point) const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    TView *ActiveView() const;
    void updateImageRect();
    void renderPageToImage();
    void centerViewOnLocalPixel(const QPoint &point);

    QImage m_image;
    QRect m_imageRect;
    bool m_bDragging = false;
    QPoint m_dragOffset;
    bool m_bHandCursor = false;
    bool m_bRedrawRequested = false;
};

// The dock "Mini Map" that holds the mini map.
class MiniMapDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit MiniMapDock(QWidget *parent = nullptr);
    MiniMap *Map() const { return m_pMap; }
    void retranslateUi();

protected:
    void changeEvent(QEvent *e) override;

private:
    MiniMap *m_pMap = nullptr;
};
