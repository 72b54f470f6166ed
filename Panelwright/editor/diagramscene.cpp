/*
 * Keeps one page window's scene in step with the page size, turns redraw requests into scene
 * invalidations and feeds left-button drags to a single reused tracker line. A press sets both
 * ends of the line to the cursor and a move drags the second end. The model and the draw view are
 * assigned from outside but die with the scene.
 */
#include "Panelwright/editor/diagramscene.h"

#include "Panelwright/editor/fuldrawshape.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPen>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsSceneMouseEvent>

DiagramScene::DiagramScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
    setMinimumRenderSize(5);
    // The limit is in kilobytes and applies to the whole process, not just to this scene.
    QPixmapCache::setCacheLimit(100000);
    setSceneRect(0, 0, m_size.cx, m_size.cy);
}

DiagramScene::~DiagramScene()
{
    // The view listens to the model: it goes first.
    delete m_pView;
    m_pView = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
    // A line that was added to the scene is deleted by the base destructor; one that
    // GetTrackShape() made but nobody added has to be deleted here.
    if (m_pLine && m_pLine->scene() != this)
        delete m_pLine;
}

void DiagramScene::SetSize(const GVPSize &size)
{
    m_size = size;
    setSceneRect(0, 0, size.cx, size.cy);
}

void DiagramScene::Redraw()
{
    invalidate(QRectF(), QGraphicsScene::AllLayers);
}

void DiagramScene::RedrawRect(const GVPRect &rect)
{
    // normalized() swaps reversed edges: left 50 and right 10 become x 10 with width 40.
    invalidate(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized(),
               QGraphicsScene::AllLayers);
}

FULDrawShape *DiagramScene::GetTrackShape()
{
    if (!m_pLine)
        m_pLine = new FULDrawShape(0, 0, 100, 100);
    return m_pLine;
}

void DiagramScene::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
        if (m_pView)
            m_pView->MarkAll();
        e->accept();
        Redraw();
    }
}

void DiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (m_mode == InsertLine) {
        // One tracker line serves every press; a line per press would pile
        // up invisible items for the life of the window.
        FULDrawShape *line = GetTrackShape();
        line->setLine(QLineF(e->scenePos(), e->scenePos()));
        line->setPen(QPen(m_lineColor, 2));
        // The line stays in the scene after its first press, so later presses only reposition it.
        if (line->scene() != this)
            addItem(line);
    }
    QGraphicsScene::mousePressEvent(e);
}

void DiagramScene::mouseMoveEvent(QGraphicsSceneMouseEvent *e)
{
    if (m_mode == InsertLine && m_pLine) {
        const QLineF old = m_pLine->line();
        m_pLine->setLine(QLineF(old.p1(), e->scenePos()));
    }
}

void DiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *e)
{
    QGraphicsScene::mouseReleaseEvent(e);
}
