#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtGui/QColor>
#include <QtWidgets/QGraphicsScene>

class CGVDataModel;
class CGVDrawView;
class FULDrawShape;

// The scene of one page window. It holds no shapes: the page editor view
// paints the page through the kernel. It owns the page's data model and
// kernel draw view, keeps the page size and repaints on request.
class DiagramScene : public QGraphicsScene
{
    Q_OBJECT
public:
    enum Mode { InsertItem, InsertLine, InsertText, MoveItem };

    explicit DiagramScene(QObject *parent = nullptr);
    ~DiagramScene() override;

    GVPSize GetSize() const { return m_size; }
    void SetSize(const GVPSize &size);
    void Redraw();
    void RedrawRect(const GVPRect &rect);
    // The tracker line; made on first use.
    FULDrawShape *GetTrackShape();

    // Set once by the page editor view; owned here.
    CGVDataModel *m_pModel = nullptr;
    CGVDrawView *m_pView = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override;

private:
    GVPSize m_size = GVPSize(2000, 2000);
    Mode m_mode = InsertLine;
    FULDrawShape *m_pLine = nullptr;
    QColor m_lineColor = Qt::black;
};
