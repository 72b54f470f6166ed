/*
 * Shows the pages of a project as rectangles on its screen and lets the user arrange them by
 * mouse, arrow keys and context menu. Mouse events go to the tool whose kind equals currentKind,
 * and the tool hands them back through mouseEvent() when it wants the standard selection and
 * dragging. Aligning changes the item first and then copies its geometry into the page with
 * WriteBack(), which also refreshes the item's picture. Screen size, page folder and newly opened
 * pages come from the registered EditorHost, and much of the code copes with having none.
 */
#include "Panelwright/editor/drawscene.h"

#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/drawtool.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/layoutitems.h"
#include "Panelwright/editor/layouttrace.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/model/gvpage.h"

#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsSceneContextMenuEvent>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

Q_LOGGING_CATEGORY(lcLayoutTrace, "panelwright.layout.trace", QtInfoMsg)

namespace {

// The static_casts to GraphicsRectItem in this file rely on this check.
bool IsPageItem(const QGraphicsItem *item)
{
    return item && item->type() == GraphicsRectItem::Type;
}

} // namespace

DrawScene::DrawScene(QObject *parent)
    : QGraphicsScene(parent)
{
    // QT_TR_NOOP only marks the text for translation; tr() looks it up here at run time. The scene
    // is parent of the actions and deletes them.
    const auto make = [this](const char *text, void (DrawScene::*slot)()) {
        auto *action = new QAction(tr(text), this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actShowPage = make(QT_TR_NOOP("Open..."), &DrawScene::ShowPage);
    actHidePage = make(QT_TR_NOOP("hidden"), &DrawScene::HidePage);
    actAlignLeft = make(QT_TR_NOOP("Left Align"), &DrawScene::AlignLeft);
    actAlignRight = make(QT_TR_NOOP("Right Align"), &DrawScene::AlignRight);
    actAlignTop = make(QT_TR_NOOP("Top Align"), &DrawScene::AlignTop);
    actAlignBottom = make(QT_TR_NOOP("Align Bottom"), &DrawScene::AlignBottom);
    actCenter = make(QT_TR_NOOP("Center"), &DrawScene::BeCenter);
    // The result need not be stored: the DrawTool constructor appends the tool to tools. Its kind
    // 0 matches the initial currentKind, so it is in use at once.
    new SelectTool(this);
}

DrawScene::~DrawScene()
{
    // The pictures are freed while the items still exist; the base destructor deletes the items
    // afterwards.
    for (QGraphicsItem *item : items()) {
        if (IsPageItem(item)) {
            auto *page = static_cast<GraphicsRectItem *>(item);
            delete page->image;
            page->image = nullptr;
        }
    }
    // The move outline of an unfinished gesture goes with the scene.
    for (DrawTool *tool : qAsConst(tools)) {
        if (auto *select = dynamic_cast<SelectTool *>(tool))
            select->moveOutline = nullptr;
    }
    // Tools are not QObjects and have no parent, so the scene deletes them itself.
    qDeleteAll(tools);
    tools.clear();
}

// Calls the base class handlers explicitly. Going through the overrides of this class would send
// the event back to the tool that is just forwarding it, without end.
void DrawScene::mouseEvent(QGraphicsSceneMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        QGraphicsScene::mousePressEvent(event);
        break;
    case QEvent::GraphicsSceneMouseMove:
        QGraphicsScene::mouseMoveEvent(event);
        break;
    case QEvent::GraphicsSceneMouseRelease:
        QGraphicsScene::mouseReleaseEvent(event);
        break;
    default:
        break;
    }
}

// Right and bottom are rounded from the sum, not from the rounded width, so items that touch keep
// touching. With x 10.4 and width 100, left is 10 and right is qRound(110.4) - 1 = 109; a
// neighbour starting at 110.4 gets left 110.
QRect DrawScene::IntRect(const QGraphicsItem *item)
{
    const QRectF r = item->sceneBoundingRect();
    const int left = qRound(r.x());
    const int top = qRound(r.y());
    const int right = qRound(r.x() + r.width()) - 1;
    const int bottom = qRound(r.y() + r.height()) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void DrawScene::WriteBack(GraphicsRectItem *item)
{
    if (!item || !item->page)
        return;
    // Because the edges are inclusive, the size needs + 1: left 10, top 20, right 109, bottom 69
    // give position (10, 20) and size 100 x 50.
    const QRect r = IntRect(item);
    CGVPage *page = item->page;
    const GVPPoint pos(r.left(), r.top());
    // Must be compared before the assignment below, or it would always be false.
    const bool moved = !(page->m_ptWindowPos == pos);
    page->m_ptWindowPos = pos;
    // A flipped or collapsed rectangle never reaches the page.
    const GVPSize size(qMax(1, r.right() - r.left() + 1), qMax(1, r.bottom() - r.top() + 1));
    if (item->pageScene)
        item->pageScene->SetSize(size);
    page->SetSize(size);
    // A pure move is a change too, so that saving keeps it.
    if (moved)
        page->SetChanged();
    if (item->pageScene)
        item->pageScene->invalidate(QRectF(), QGraphicsScene::AllLayers);
    // The new picture is grabbed only after scene and page have the new size. The item owns its
    // picture, so the old one is deleted first.
    if (item->pageView) {
        delete item->image;
        item->image = item->pageView->GrabPageImage();
        item->pageView->UpdateSceneRect();
    }
    if (item->pageScene)
        item->pageScene->invalidate(QRectF(), QGraphicsScene::AllLayers);
    item->update();
}

GraphicsRectItem *DrawScene::SinglePageItem() const
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (selected.size() != 1 || !IsPageItem(selected.first()))
        return nullptr;
    return static_cast<GraphicsRectItem *>(selected.first());
}

void DrawScene::ScreenSize(int *width, int *height)
{
    *width = 800;
    *height = 500;
    // The host writes into locals, so the defaults survive when it reports failure.
    if (EditorHost *host = EditorHost::Get()) {
        int w = 0, h = 0;
        if (host->LayoutScreenSize(&w, &h)) {
            *width = w;
            *height = h;
        }
    }
}

// The first tool of the current kind in construction order wins. With null the mouse handlers drop
// the event.
DrawTool *DrawScene::CurrentTool() const
{
    for (DrawTool *tool : tools) {
        if (tool->kind == currentKind)
            return tool;
    }
    return nullptr;
}

void DrawScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (DrawTool *tool = CurrentTool())
        tool->mousePressEvent(event, this);
}

void DrawScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (DrawTool *tool = CurrentTool())
        tool->mouseMoveEvent(event, this);
    invalidate(QRectF(), QGraphicsScene::AllLayers);
}

void DrawScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (DrawTool *tool = CurrentTool())
        tool->mouseReleaseEvent(event, this);
}

void DrawScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (DrawTool *tool = CurrentTool())
        tool->mouseDoubleClickEvent(event, this);
}

void DrawScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu only borrows the actions, so destroying it leaves them alive. A choice runs its
    // slot through the triggered connection.
    QMenu menu;
    menu.addAction(actShowPage);
    menu.addAction(actHidePage);
    menu.addSeparator();
    menu.addAction(actAlignLeft);
    menu.addAction(actAlignRight);
    menu.addAction(actAlignTop);
    menu.addAction(actAlignBottom);
    menu.addAction(actCenter);
    menu.exec(event->screenPos());
}

void DrawScene::keyPressEvent(QKeyEvent *event)
{
    keyMoved = false;
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPointF(-1, 0); break;
    case Qt::Key_Up: step = QPointF(0, -1); break;
    case Qt::Key_Right: step = QPointF(1, 0); break;
    case Qt::Key_Down: step = QPointF(0, 1); break;
    default: break;
    }
    if (!step.isNull()) {
        keyMoved = true;
        // Steps add up until a key is released: two presses of Right before that give (2, 0),
        // reported as one move.
        keyMoveDelta += step;
        for (QGraphicsItem *item : selectedItems())
            item->setPos(item->pos() + step);
    }
    QGraphicsScene::keyPressEvent(event);
}

void DrawScene::keyReleaseEvent(QKeyEvent *event)
{
    // The item is null because the whole selection moved; the second argument carries the
    // accumulated displacement, not a position.
    if (keyMoved && !selectedItems().isEmpty())
        emit itemMoved(nullptr, keyMoveDelta);
    keyMoveDelta = QPointF(0, 0);
    QGraphicsScene::keyReleaseEvent(event);
}

void DrawScene::AlignLeft() { AlignEdge(LeftEdge); }
void DrawScene::AlignRight() { AlignEdge(RightEdge); }
void DrawScene::AlignTop() { AlignEdge(TopEdge); }
void DrawScene::AlignBottom() { AlignEdge(BottomEdge); }

// Stretches or shrinks the selected page so that one edge meets a neighbouring page or the screen
// border, while the opposite edge stays put. It finds the neighbour, derives the target
// coordinate, limits it, and converts the distance into a new item rectangle.
void DrawScene::AlignEdge(Edge edge)
{
    GraphicsRectItem *item = SinglePageItem();
    if (!item)
        return;
    const QRect r = IntRect(item);
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    const int W = R - L + 1, H = B - T + 1;
    // The centre line decides who counts as a neighbour: top 100 and bottom 199 give height 100
    // and cy 150.
    const int cy = int(T + H * 0.5);
    const int cx = int(L + W * 0.5);
    int screenW = 0, screenH = 0;
    ScreenSize(&screenW, &screenH);

    const QGraphicsItem *neighbour = nullptr;
    QRect n;
    // Takes the first fit from the top of the stacking order down, whatever its distance.
    for (QGraphicsItem *other : items(Qt::DescendingOrder)) {
        if (other == item || !IsPageItem(other))
            continue;
        const QRect o = IntRect(other);
        bool fits = false;
        // The neighbour lies on that side along the centre line, and its
        // facing edge stays before the page's opposite edge, so the page
        // never turns inside out.
        switch (edge) {
        // For a page with L 300, R 499 and cy 150, a page spanning 0 to 199 across and 50 to 250
        // down fits: 50 < 150 < 251, 0 < 300 and 199 < 499.
        case LeftEdge: fits = o.top() < cy && cy < o.bottom() + 1 && o.left() < L && o.right() < R; break;
        case RightEdge: fits = o.top() < cy && cy < o.bottom() + 1 && o.right() > R && o.left() > L; break;
        case TopEdge: fits = o.left() < cx && cx < o.right() + 1 && o.top() < T && o.bottom() < B; break;
        case BottomEdge: fits = o.left() < cx && cx < o.right() + 1 && o.bottom() > B && o.top() > T; break;
        }
        if (fits) {
            neighbour = other;
            n = o;
            break;
        }
    }

    int target = 0;
    switch (edge) {
    // The target is the neighbour's own inclusive edge, 199 in the example above, so both pages
    // cover that column.
    case LeftEdge: target = neighbour ? n.right() : 0; break;
    case RightEdge: target = neighbour ? n.left() : screenW; break;
    case TopEdge: target = neighbour ? n.bottom() : 0; break;
    case BottomEdge: target = neighbour ? n.top() : screenH; break;
    }
    // A screen border beyond the opposite edge leaves one unit.
    switch (edge) {
    // For a page wholly left of the screen, L -149 and R -50, the target 0 becomes -50; d is then
    // 99 and a width of 100 shrinks to 1.
    case LeftEdge: target = qMin(target, R); break;
    case RightEdge: target = qMax(target, L); break;
    case TopEdge: target = qMin(target, B); break;
    case BottomEdge: target = qMax(target, T); break;
    }
    // d is a distance in scene units applied to the item's own rectangle, which agrees as long as
    // the item is neither scaled nor rotated.
    const QRectF b = item->boundingRect();
    QRectF fitted;
    switch (edge) {
    case LeftEdge: {
        // With target 199 and L 300, d is -101: x moves left by 101 and the width grows by 101, so
        // the right edge does not move.
        const int d = target - L;
        fitted = QRectF(b.x() + d, b.y(), b.width() - d, b.height());
        break;
    }
    case RightEdge: {
        // Here the origin stays and only the width changes.
        const int d = target - R;
        fitted = QRectF(b.x(), b.y(), b.width() + d, b.height());
        break;
    }
    case TopEdge: {
        const int d = target - T;
        fitted = QRectF(b.x(), b.y() + d, b.width(), b.height() - d);
        break;
    }
    case BottomEdge: {
        const int d = target - B;
        fitted = QRectF(b.x(), b.y(), b.width(), b.height() + d);
        break;
    }
    }
    item->fitToRect(fitted);
    invalidate(QRectF(), QGraphicsScene::AllLayers);
    // Has to follow fitToRect(), since the page takes its values from the item.
    WriteBack(item);
}

void DrawScene::BeCenter()
{
    GraphicsRectItem *item = SinglePageItem();
    if (!item)
        return;
    const QRectF r = item->itemRect();
    const int w = int(r.width());
    const int h = int(r.height());
    int screenW = 0, screenH = 0;
    ScreenSize(&screenW, &screenH);
    const int cx = screenW / 2;
    const int cy = screenH / 2;
    // Both halves are whole units, so an odd size loses one: on a screen 800 wide, width 101 gives
    // x 350 and width 100, while width 100 keeps its size.
    const QRectF target(cx - w / 2, cy - h / 2, 2 * (w / 2), 2 * (h / 2));
    const QRectF current = item->sceneBoundingRect();
    // An unchanged size needs only a shift. Otherwise the rectangle is fitted, and fitToRect()
    // takes item coordinates, hence the mapping from the scene.
    if (target.size() != current.size())
        item->fitToRect(item->mapRectFromScene(target));
    else
        item->moveBy(int(target.x() - current.x()), int(target.y() - current.y()));
    invalidate(QRectF(), QGraphicsScene::AllLayers);
}

void DrawScene::HidePage()
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // Each deletion of a selected item would otherwise announce a half-finished selection. Signals
    // return to their former state before the single selectionChanged() below, which would be lost
    // if emitted earlier.
    const bool blocked = blockSignals(true);
    for (QGraphicsItem *item : selected) {
        // Deleting an item also deletes its children, so an entry of this snapshot may be gone
        // already. contains() compares pointers only and never touches the deleted object.
        if (!items().contains(item))
            continue;
        if (IsPageItem(item)) {
            auto *page = static_cast<GraphicsRectItem *>(item);
            delete page->image;
            page->image = nullptr;
        }
        // Only the layout item goes; the page behind it is not changed here.
        delete item;
    }
    blockSignals(blocked);
    invalidate(QRectF(), QGraphicsScene::AllLayers);
    emit selectionChanged();
}

void DrawScene::ShowPage()
{
    EditorHost *host = EditorHost::Get();
    // EditorHost is not a QWidget itself, so this casts across to the widget side of the object
    // that implements it. Without a host the result is null and the scene's parent is tried.
    QWidget *owner = dynamic_cast<QWidget *>(host);
    if (!owner)
        owner = qobject_cast<QWidget *>(parent());
    CHMIWindowsDlg dlg(owner);
    QStringList captions;
    // Pages already in the layout are handed to the dialog as exclusions, identified by caption.
    for (QGraphicsItem *item : items()) {
        if (IsPageItem(item))
            captions << static_cast<GraphicsRectItem *>(item)->caption;
    }
    if (host)
        dlg.m_sFolder = host->PageFolder();
    dlg.m_excluded = captions;
    dlg.m_sSelected.clear();
    dlg.m_bExclude = 1;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (!host)
        return;
    // Several names arrive in one string: "a|b" yields two pages. An empty string still yields one
    // empty name, for which the host returns null, so nothing is added.
    const QStringList names = dlg.m_sSelected.split(QLatin1Char('|'));
    for (const QString &name : names) {
        // The folder already ends in a slash, so the name is simply appended. addItem() passes
        // ownership of the new item to the scene.
        if (GraphicsRectItem *item = host->OpenLayoutPage(host->PageFolder() + name))
            addItem(item);
    }
}
