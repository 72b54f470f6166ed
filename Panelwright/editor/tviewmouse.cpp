// The page editor's mouse: Qt's events become the kernel's mouse record in
// page units; in design mode the view's own gestures (table borders and
// cells, the page's resize corner, placing a symbol, panning) come first,
// then the handlers of the current tool's family; in test mode the shape
// under the mouse gets the event as at run time. Cursors, the port
// highlight and the context menus follow the mouse.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/qtrulebar.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

// Creation and the construct drag start after this many page units; select
// and glue drags, marking by point and clicks after the small one.
constexpr qint16 kCreateTol = 22;
constexpr qint16 kSelectTol = 4;
constexpr int kNearClick = 22;
constexpr quint16 kLeft = MouseEvent::LEFT;
constexpr quint16 kRight = MouseEvent::RIGHT;
constexpr quint16 kShift = MouseEvent::SHIFT;
constexpr quint16 kCtrl = MouseEvent::MOD1;
constexpr quint16 kAlt = MouseEvent::MOD2;

// True when at least one of the bits is set, not when all are. Has(event, kLeft | kRight)
// therefore asks for either button, and !Has(event, kShift | kCtrl | kAlt) asks that no modifier
// is held. A test for two modifiers together needs two calls.
bool Has(const MouseEvent &e, quint16 bits)
{
    return (e.nCode & bits) != 0;
}

GVPPoint G(const CPoint &p)
{
    return GVPPoint(p.x, p.y);
}

// Compares the two axes separately and strictly, so the points lie within a square and not a
// circle. With a limit of 4, a pointer that moved 3 units on both axes is still near, and one that
// moved 4 on a single axis is not.
bool Near(const CPoint &a, const CPoint &b, int limit)
{
    return qAbs(a.x - b.x) < limit && qAbs(a.y - b.y) < limit;
}

// The one marked shape when it is a table.
GVXNewTableShape *MarkedTable(CGVDrawView *view)
{
    // Two marked shapes give null even when one of them is a table, so the callers have to treat
    // null as "no single table marked" and not as "no table".
    if (!view || view->GetMarkedObjCount() != 1)
        return nullptr;
    return dynamic_cast<GVXNewTableShape *>(view->GetMarkedObjByIndex(0));
}

CGVPageView *FirstPageView(CGVDrawView *view)
{
    return view && view->GetPageViewCount() ? view->GetPageViewPvNum(0) : nullptr;
}

// A shape's picture rectangle at its top-left corner, when it is a picture.
bool PictureRect(CGVDrawShape *shape, GVPRect &rect)
{
    // On false the caller's rectangle is left as it was, so it may be read only after a true
    // result.
    if (auto *image = dynamic_cast<CGVImageShape *>(shape)) {
        rect = image->GetTrueImageRect();
        return true;
    }
    if (auto *lamp = dynamic_cast<CHMIImageLedShape *>(shape)) {
        rect = lamp->GetDesignRect();
        return true;
    }
    if (auto *button = dynamic_cast<CGVImageButtonShape *>(shape)) {
        rect = button->GetDesignRect();
        return true;
    }
    return false;
}

} // namespace

// ---- the kernel's mouse record ----

bool TView::IsDesignMode() const
{
    // Without a model the view counts as being in design mode, so the design handlers are entered
    // in that state too. DesignPress and DesignDoubleClick therefore test the model again before
    // they use it.
    CGVDataModel *model = GetModel();
    return !model || model->IsDesignMode();
}

CPoint TView::ScenePoint(QMouseEvent *e, bool exact) const
{
    CPoint p;
    if (exact) {
        p = CPoint(e->pos().x(), e->pos().y());
    } else {
        const QPointF f = e->localPos();
        p = CPoint(int(std::round(f.x())), int(std::round(f.y())));
    }
    MapToScene(&p, 1);
    return p;
}

// Turns a Qt event into the record that the tool handlers and the kernel view take. The click
// count comes from the caller: 1 for a press, 0 for a move or a release, 2 for a double-click.
MouseEvent TView::MakeMouseEvent(QMouseEvent *e, const CPoint &point, quint16 clicks) const
{
    MouseEvent event;
    event.aPos = G(point);
    event.nMode = 16;
    event.nClicks = clicks;
    // Every button but the right one is reported as left. That includes move events, for which
    // Qt's button() names no button, so the left bit in a move record does not prove that a button
    // is down.
    event.nCode = e->button() == Qt::RightButton ? kRight : kLeft;
    // Only a modifier held alone counts.
    const Qt::KeyboardModifiers mods = e->modifiers();
    // The comparison is with the whole modifier set, so Shift and Ctrl held together match no
    // branch and the record carries no modifier bit at all.
    if (mods == Qt::ShiftModifier)
        event.nCode |= kShift;
    else if (mods == Qt::ControlModifier)
        event.nCode |= kCtrl;
    else if (mods == Qt::AltModifier)
        event.nCode |= kAlt;
    return event;
}

// ---- modifiers of one gesture ----

namespace {

// The kernel view's switches that a gesture's modifiers, or the kernel's
// own mouse road, may change: the page's settings between gestures.
enum : quint16 {
    // These bits serve to pack the view's switches into one number, for m_storedSnap and for
    // KeepingSwitches. A new switch needs its bit here, its getter in SwitchesOf and its setter in
    // PutSwitches; if one of them is left out, the switch is not brought back after a gesture.
    kGridSnap = 0x001,
    kBordSnap = 0x002,
    kHlplSnap = 0x004,
    kOFrmSnap = 0x008,
    kOPntSnap = 0x010,
    kOConSnap = 0x020,
    kAngleSnap = 0x080,
    kMasterSnap = 0x100,
    kOrtho = 0x200,
    kCreateAtCentre = 0x400,
    kResizeAtCentre = 0x800,
};

quint16 SwitchesOf(const CGVDrawView *view)
{
    return quint16((view->IsGridSnap() ? kGridSnap : 0) | (view->IsBordSnap() ? kBordSnap : 0)
                   | (view->IsHlplSnap() ? kHlplSnap : 0) | (view->IsOFrmSnap() ? kOFrmSnap : 0)
                   | (view->IsOPntSnap() ? kOPntSnap : 0) | (view->IsOConSnap() ? kOConSnap : 0)
                   | (view->IsAngleSnapEnabled() ? kAngleSnap : 0) | (view->IsSnapEnabled() ? kMasterSnap : 0)
                   | (view->IsOrtho() ? kOrtho : 0) | (view->IsCreate1stPointAsCenter() ? kCreateAtCentre : 0)
                   | (view->IsResizeAtCenter() ? kResizeAtCentre : 0));
}

// Sets every switch, also those whose bit is clear, so the view ends up exactly in the state
// packed into s and keeps nothing of the earlier one. SnapMove comes last, when all the switches
// have their new values.
void PutSwitches(CGVDrawView *view, quint16 s)
{
    view->SetGridSnap(s & kGridSnap);
    view->SetBordSnap(s & kBordSnap);
    view->SetHlplSnap(s & kHlplSnap);
    view->SetOFrmSnap(s & kOFrmSnap);
    view->SetOPntSnap(s & kOPntSnap);
    view->SetOConSnap(s & kOConSnap);
    view->SetAngleSnapEnabled(s & kAngleSnap);
    view->SetSnapEnabled(s & kMasterSnap);
    view->SetOrtho(s & kOrtho);
    view->SetCreate1stPointAsCenter(s & kCreateAtCentre);
    view->SetResizeAtCenter(s & kResizeAtCentre);
    view->SnapMove();
}

// The kernel's own mouse road derives its switches from each event's keys
// (Ctrl turning all snapping off, Shift the angle snap, ...); around it the
// view keeps the switches it had, the page's or this gesture's.
template <typename Call>
bool KeepingSwitches(CGVDrawView *view, Call call)
{
    // The switches are read before the call and put back after it, whatever the call did to them.
    // Its result is passed on, so a caller can still tell whether the kernel used the event.
    const quint16 s = SwitchesOf(view);
    const bool used = call();
    PutSwitches(view, s);
    return used;
}

} // namespace

// Runs at the press and again at each move of a running gesture, so that a key pressed or let go
// in the middle of a drag takes effect. RestoreGestureModifiers ends its effect after the release.
void TView::ApplyGestureModifiers(const MouseEvent &event)
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    // The view's settings are stored on the first call of a gesture only. A second store would
    // take switches already changed by a modifier for the page's own, and the restore would then
    // make them permanent.
    if (!m_modifiersApplied) {
        m_storedSnap = SwitchesOf(view);
        m_modifiersApplied = true;
    }
    const bool ctrl = Has(event, kCtrl);
    const bool shift = Has(event, kShift);
    const bool alt = Has(event, kAlt);
    // The new set is worked out from the stored settings and not from the view's present ones, so
    // repeated calls do not add up: once Shift is let go, the next move is back at the page's
    // angle snap.
    const quint16 s = m_storedSnap;
    // The master switch is the page's: a modifier changes single switches only.
    const quint16 single = kGridSnap | kBordSnap | kHlplSnap | kOFrmSnap | kOPntSnap | kOConSnap;
    quint16 now = s & (kMasterSnap | single | kAngleSnap);
    if (ctrl)
        now |= single;
    if (shift)
        now |= kAngleSnap;
    // Shift inverts the page's ortho setting for the gesture. With ortho on, holding Shift leaves
    // the bit out; with ortho off, holding Shift sets it; without Shift the page's setting stands.
    if (bool(s & kOrtho) != shift)
        now |= kOrtho;
    // The stored centre switches were not carried into the new set, so during a gesture they are
    // on only while Alt is held. The page's own values come back with the restore.
    if (alt)
        now |= kCreateAtCentre | kResizeAtCentre;
    PutSwitches(view, now);
}

void TView::RestoreGestureModifiers()
{
    CGVDrawView *view = GetDrawView();
    // Does nothing unless a gesture has stored its switches, so it can be called at any time.
    // DesignPress relies on this and calls it before each new gesture.
    if (!view || !m_modifiersApplied)
        return;
    PutSwitches(view, m_storedSnap);
    m_modifiersApplied = false;
}

// ---- what lies under a point ----

CGVDrawShape *TView::ShapeUnder(const CPoint &point) const
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return nullptr;
    // The order of the three tests decides between overlapping shapes: first the text being
    // edited, with a margin of 8, then what the view's own hit test finds, and the topmost shape
    // comes last. Null means that none of them hit.
    const GVPPoint p = G(point);
    if (CGVDrawShape *text = view->GetTextEditObject()) {
        if (view->IsTextEditHit(p, 8))
            return text;
    }
    if (CGVDrawShape *marked = view->HitTest(p))
        return marked;
    return view->PickTopShape(p);
}

// Looks through the ports of all marked shapes and keeps the nearest one within the tolerance, the
// limit itself included. The port argument may be null when only the answer matters, and it stays
// untouched when nothing is found.
bool TView::MarkedPortAt(const CPoint &point, int tolerance, CPoint *port) const
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return false;
    bool found = false;
    double best = 0;
    for (quint32 i = 0; i < view->GetMarkedObjCount(); ++i) {
        CGVDrawShape *shape = view->GetMarkedObjByIndex(i);
        if (!shape)
            continue;
        QList<CGVPortShape> ports;
        shape->GetAllPorts(ports);
        for (const CGVPortShape &p : qAsConst(ports)) {
            const GVPPoint at = p.GetAbsolutePos(shape);
            const double d = std::hypot(double(at.x - point.x), double(at.y - point.y));
            // The strict comparison lets the first port found win a tie. With a tolerance of 10,
            // ports at distances 7, 4 and 4 give the second one.
            if (d <= tolerance && (!found || d < best)) {
                found = true;
                best = d;
                if (port)
                    *port = CPoint(at.x, at.y);
            }
        }
    }
    return found;
}

// ---- press ----

void TView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_leftDown = true;
    if (IsDesignMode())
        DesignPress(e);
    else
        TestPress(e);
}

// Tries the parts of a table in a fixed order: column or row edge, then header, then cell. True
// means that the press is used up and DesignPress stops there; false leaves the press to the
// current tool, as for any other shape.
bool TView::TablePress(GVXNewTableShape *table, const CPoint &point)
{
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    const GVPPoint p = G(point);
    int index = 0;
    if (table->HitTestColumn(p, index) || table->HitTestRow(p, index)) {
        // The condition above does not tell which of its two tests hit, so the column is tested
        // once more. If it misses, the row test runs again, so that index holds the row's number
        // whatever the column test did to it.
        const bool column = table->HitTestColumn(p, index);
        if (!column)
            table->HitTestRow(p, index);
        // The undo step opened here stays open during the whole drag, and DesignRelease closes it.
        // The table's action is added before the first edge moves, so that it is built from the
        // old geometry.
        model->BegUndo(QStringLiteral("Move Table Column"));
        model->AddUndo(new CGVPSdrTableGeoAction(*table));
        // m_gesture names the view's own gesture: 0 none, 1 column edge, 2 row edge, 3 cell
        // selection, 4 the page's resize corner, 6 placing a symbol. DesignRelease compares these
        // numbers by size (up to 2 closes an undo step, up to 3 marks the table), so new values
        // must fit that order.
        m_gesture = column ? 1 : 2;
        m_gesturePoint = point;
        m_gestureIndex = index;
    } else if (table->HitTestColumnHeader(p, index) || table->HitTestRowHeader(p, index)) {
        // The column header is tested into a variable of its own, so that a miss there cannot
        // disturb the row number that the condition above left in index.
        int column = 0;
        if (table->HitTestColumnHeader(p, column))
            table->selectColumn(column);
        else
            table->selectRow(index);
        // When the table is not the one marked shape, it becomes so, because the table entries of
        // the menus depend on MarkedTable.
        if (!MarkedTable(view)) {
            view->UnmarkAllObj(nullptr);
            view->MarkObj(table, FirstPageView(view));
        }
        RedrawRect(table->GetBoundRect());
    } else if (GVPCell *cell = table->HitTestGrid(p)) {
        (void)cell;
        table->UpdateSels();
        m_gesture = 3;
        m_gesturePoint = point;
    } else {
        return false;
    }
    table->UpdateControl();
    return true;
}

void TView::DesignPress(QMouseEvent *e)
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    // While the hand tool scrolls the page, a press goes to the base view and reaches no shape or
    // tool. A missing view or model takes the same way, which is why both can be used unchecked
    // further down.
    if (dragMode() == QGraphicsView::ScrollHandDrag || !view || !model) {
        StartDragScrollMode();
        MapView::mousePressEvent(e);
        return;
    }
    // A release the view never saw leaves no stale switches behind.
    RestoreGestureModifiers();
    m_rotateByHandle = false;
    const CPoint p = ScenePoint(e, true);
    const GVPPoint gp = G(p);
    m_gesturePoint = p;
    m_pressCreateType = m_createType;
    m_pasteAnchor = p;
    m_pasteOffset = CPoint(0, 0);
    const MouseEvent event = MakeMouseEvent(e, p, 1);

    // Placing a loaded symbol: every left press drops one more copy.
    if (m_gesture == 6) {
        // Both buttons end here while a symbol is being placed, so the current tool never sees the
        // press. A left press drops a clone and the floating symbol stays for the next one; a
        // right button ends the placing in DesignRelease.
        CGVPage *page = GetPage();
        if (e->button() == Qt::LeftButton && m_floatingSymbol && page) {
            CGVDrawShape *clone = m_floatingSymbol->Clone(page, model);
            page->InsertObject(clone, 0xFFFF);
            model->BegUndo(QStringLiteral("Undo Dup"));
            model->AddUndo(new CGVUndoNewObj(*clone));
            view->EndUndo();
            RedrawRect(clone->GetBoundRect());
            UpdateUndoActions();
        }
        return;
    }
    // The rotation starts from this press, at the handle under it.
    if (view->HitTestRotate(gp)) {
        // This test comes before those for the menu, the duplicate arrows and the tools, so a
        // rotate handle wins where they overlap. The flag makes DesignRelease set the drag mode
        // back to move, which keeps the rotation to this one gesture.
        m_mouseDownPos = p;
        m_pressHandle = view->PickHandle(gp);
        view->SetDragMode(GVPDRAG_ROTATE);
        m_rotateByHandle = true;
        view->BegDragObj(gp, nullptr, m_pressHandle, kCreateTol, nullptr);
        return;
    }
    if (view->GetMarkedObjCount() == 1 && view->HitTestMenu(gp)) {
        ShowStateMenu(e->globalPos());
        return;
    }
    // A duplicate handle of the one marked shape puts a copy on its side.
    int side = 0;
    // The arrow is used up by either button, but only the left one makes a copy. The return keeps
    // a right press on the arrow from reaching the current tool.
    if (view->GetMarkedObjCount() == 1 && view->HitTestDuplicateArrow(gp, side)) {
        if (e->button() == Qt::LeftButton)
            DuplicateToSide(side);
        return;
    }

    if (m_toolId != 1013) {
        m_autoLinkTool = false;
        // Only a port of a marked shape under the pointer links, and only
        // while the option is on; a handle there stays the handle's.
        if (gfxData.m_nAutoLink && !PVDraw()->IsEdgeTool(m_toolId) && !view->PickHandle(gp)
            && MarkedPortAt(p, view->GetHitTolLogic(), nullptr)) {
            setShapeCreateType(29);
            m_autoLinkTool = true;
        }
    }
    // Editing in place ends before the shape under the pointer is looked up, so that ShapeUnder
    // does not answer with a text whose editing this press is about to finish.
    EndInPlaceEdit();
    CGVDrawShape *shape = ShapeUnder(p);
    // Cleared at each press that gets this far, so that DesignMove and DesignRelease do not work
    // on the table of an earlier gesture.
    m_tableShape = nullptr;
    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
        m_tableShape = table;
        if (TablePress(table, p))
            return;
    }
    // A press with Ctrl alone on a marked shape makes it the reference shape. The flag is taken
    // from all marked shapes first, so one of them at most carries it. The return keeps the same
    // press from starting a drag or changing the marks.
    if (e->modifiers() == Qt::ControlModifier && shape && view->IsObjMarked(shape)) {
        for (quint32 i = 0; i < view->GetMarkedObjCount(); ++i) {
            if (CGVDrawShape *marked = view->GetMarkedObjByIndex(i))
                marked->m_bReferenceMark = 0;
        }
        shape->m_bReferenceMark = 1;
        Redraw();
        return;
    }
    // The page's resize corner goes before every tool. As m_gesture is then no longer 0,
    // DesignMove resizes the page and leaves the tools' move handlers alone.
    CGVPageView *pageView = FirstPageView(view);
    if (pageView && pageView->HitTestMover(gp)) {
        m_gesture = 4;
        m_gesturePoint = p;
    } else {
        if (m_editShape)
            EndInPlaceEdit();
        m_editShape = shape;
        // The families are asked in the same order in DesignMove, DesignRelease and
        // DesignDoubleClick. The order counts: a tool id that belongs to two families goes to the
        // first one, and it has to reach the same family from press to release.
        if (IsSelectTool(m_toolId))
            OnSelectPress(event, p);
        else if (IsRectTool(m_toolId))
            OnRectPress(event, p);
        else if (m_toolId == 1013)
            OnGluePress(event, p);
        else if (IsArcTool(m_toolId))
            OnArcPress(event, p);
        else if (IsPathTool(m_toolId))
            OnPathPress(event, p);
    }
    // A middle press only notes where panning begins and is not passed on to the base view;
    // UpdateMoveCursor then does the scrolling. The timer for scrolling at the edge is started for
    // the left button alone, and mouseReleaseEvent stops it.
    if (e->button() == Qt::MiddleButton) {
        m_panAnchor = e->localPos();
        e->accept();
    } else {
        MapView::mousePressEvent(e);
        if (e->button() == Qt::LeftButton)
            m_autoScrollTimer.start();
    }
}

void TView::TestPress(QMouseEvent *e)
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    const CPoint p = ScenePoint(e, true);
    const GVPPoint gp = G(p);
    const MouseEvent event = MakeMouseEvent(e, p, 1);
    CGVDrawShape *shape = nullptr;
    if (CGVDrawShape *text = view->GetTextEditObject()) {
        if (view->IsTextEditHit(gp, 8))
            shape = text;
    }
    // The normal pick runs only when the press missed the text being edited. If it finds nothing,
    // shape stays null and the press clears the current shape further down.
    if (!shape) {
        CGVPageView *pageView = nullptr;
        view->PickObj(gp, view->GetHitTolLogic(), shape, pageView, 0);
    }
    EndWidgetEdit(0, p);
    m_widgetShape = nullptr;
    // An input control starts its own editing and ends the press here. SetCurrentShape is not
    // reached, so the control does not become the shape that later moves and releases are sent to.
    if (auto *input = dynamic_cast<CGVPKelvraBaseShape *>(shape)) {
        m_widgetShape = input;
        StopDragScroll();
        input->DoStartEdit(this, gp);
        return;
    }
    // A shape that names a move path hands its presses to that path, as on
    // a running page; both learn of each other.
    if (shape && !dynamic_cast<CGVPMovePathShape *>(shape)) {
        QString key;
        CGVPage *page = GetPage();
        // The press is passed on only if the property can be read, its key is not empty and the
        // key belongs to a move path on this page. Otherwise the shape itself stays the target.
        if (page && shape->GetPropStringValue(key, P_ID_LINK_MOVE_PATH_SHAPE) && !key.isEmpty()) {
            if (auto *path = dynamic_cast<CGVPMovePathShape *>(page->FindShapeWithKey1(key))) {
                path->m_pLinkShape = shape;
                path->m_pMovePathFollower = shape;
                shape->SetFollowedPath(path);
                shape = path;
            }
        }
    }
    // Moves and releases in test mode go to the current shape without a new pick, so a drag still
    // reaches the shape that was pressed after the pointer has left it. A press on empty ground
    // sets null, and later events then reach no shape.
    view->SetCurrentShape(shape);
    if (shape)
        shape->OnLButtonDown(event.nCode, p);
}

// ---- move ----

void TView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint global = viewport()->mapToGlobal(e->pos());
    if (m_hRuler) {
        m_hRuler->updatePosition(m_hRuler->mapFromGlobal(global));
        m_vRuler->updatePosition(m_vRuler->mapFromGlobal(global));
    }
    const CPoint p = ScenePoint(e, false);
    const QPointF exact = mapToScene(e->pos());
    if (EditorHost *host = EditorHost::Get())
        host->ShowPosition(exact.x(), exact.y());
    // The signal carries whole page units with the fraction cut off, so 12.9 is sent as 12, while
    // the host is given the exact position.
    emit positionChanged(int(exact.x()), int(exact.y()));
    m_pressCreateType = m_createType;
    const MouseEvent event = MakeMouseEvent(e, p, 0);
    CGVDrawView *view = GetDrawView();
    if (!view) {
        MapView::mouseMoveEvent(e);
        return;
    }
    if (IsDesignMode()) {
        DesignMove(e, event, p);
    } else {
        if (CGVDrawShape *shape = view->GetCurrentShape())
            shape->OnMouseMove(event.nCode, p);
        MapView::mouseMoveEvent(e);
    }
}

void TView::DesignMove(QMouseEvent *e, const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    const GVPPoint p = G(point);
    if (view->GetEditMode() == GVPEDITMODE_CREATE && !IsSelectTool(m_toolId))
        view->GetSnapPos(p, FirstPageView(view));
    switch (m_gesture) {
    case 1:
    case 2:
        if (m_tableShape) {
            // The edge is moved by the distance since the last event, and the anchor then follows
            // the pointer. A press at 100 with moves to 104 and 110 passes 4 and 6, together 10.
            // With a fixed anchor it would pass 4 and 10 and run ahead of the pointer.
            if (m_gesture == 1)
                m_tableShape->DragColEdge(m_gestureIndex, point.x - m_gesturePoint.x);
            else
                m_tableShape->DragRowEdge(m_gestureIndex, point.y - m_gesturePoint.y);
            m_gesturePoint = point;
            m_tableShape->UpdateControl();
            Redraw();
        }
        break;
    case 3:
        if (m_tableShape) {
            // Here the anchor stays at the press point, and the range is built anew from there to
            // the pointer. Justify orders its sides for a drag to the left or upwards. Removing
            // the old selection first lets the range shrink as well as grow.
            GVPRect range(m_gesturePoint.x, m_gesturePoint.y, point.x, point.y);
            range.Justify();
            m_tableShape->RemoveSelection();
            m_tableShape->SelectWithin(range);
            m_tableShape->UpdateControl();
            Redraw();
        }
        break;
    case 4: {
        CGVPage *page = GetPage();
        // The pointer's position is taken as the new page size, since the corner being dragged
        // lies at width and height. Both are at least 1: a pointer at (-5, 300) gives a page of 1
        // by 300.
        const GVPSize size(qMax(1, point.x), qMax(1, point.y));
        // The old size is read before the page changes, so that the scene rectangle is updated
        // only for a real change. Without a page both sizes are equal and that update is left out.
        const GVPSize before = page ? page->GetSize() : size;
        if (m_scene)
            m_scene->SetSize(size);
        if (page)
            page->SetSize(size);
        if (before.cx != size.cx || before.cy != size.cy)
            UpdateSceneRect();
        Redraw();
        UpdateRulers();
        return;
    }
    case 6:
        if (m_floatingSymbol) {
            // The area to redraw joins the symbol's rectangle before and after the move. The new
            // rectangle alone would leave the picture of the old place on the screen.
            GVPRect area = m_floatingSymbol->GetBoundRect();
            m_floatingSymbol->MoveCenterTo(point.x, point.y);
            area.Union(m_floatingSymbol->GetBoundRect());
            RedrawRect(area);
        }
        return;
    default:
        break;
    }
    // Tools get the move only when none of the view's own gestures runs, so dragging a table edge
    // cannot also drag or draw a shape.
    if (m_gesture == 0) {
        if (IsSelectTool(m_toolId))
            OnSelectMove(event, point);
        else if (IsRectTool(m_toolId))
            OnRectMove(event, point);
        else if (m_toolId == 1013)
            OnGlueMove(event, point);
        else if (IsArcTool(m_toolId))
            OnArcMove(event, point);
        else if (IsPathTool(m_toolId))
            OnPathMove(event, point);
    }
    UpdateMoveCursor(e, point);
}

namespace {

// The resize square over the page's bottom-right corner: its middle is the
// corner, its arm along the right edge the width, its arm along the bottom
// edge the height.
Qt::CursorShape MoverCursor(const CGVPageView *pageView, const GVPPoint &p)
{
    // A square of 60 by 60 units has its centre at 30 and a middle zone of 10 each way. At (35,
    // 28) the pointer is in the middle and sizes both ways. At (33, 50) it is 3 off across and 20
    // off down, on the arm along the right edge, so the width cursor is shown; (50, 33) gives the
    // height cursor.
    const GVPRect square = pageView->GetFormMoveRect();
    const int cx = square.left + (square.right - square.left) / 2;
    const int cy = square.top + (square.bottom - square.top) / 2;
    const int dx = qAbs(p.x - cx);
    const int dy = qAbs(p.y - cy);
    const int middle = (square.right - square.left) / 6;
    if (dx <= middle && dy <= middle)
        return Qt::DragMoveCursor;
    return dx <= dy ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

// The first match sets the cursor and returns, so the order of the tests is the order of priority:
// rotate handle, page corner, table parts, menu and duplicate arrows, ports. Panning and the base
// view's move handling at the end are reached only when none of them matched.
void TView::UpdateMoveCursor(QMouseEvent *e, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    const GVPPoint p = G(point);
    CGVPageView *pageView = FirstPageView(view);
    if (view->HitTestRotate(p)) {
        viewport()->setCursor(m_rotateCursor);
        return;
    }
    if (pageView && pageView->HitTestMover(p)) {
        viewport()->setCursor(MoverCursor(pageView, p));
        return;
    }
    if (CGVDrawShape *shape = ShapeUnder(point)) {
        if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
            int index = 0;
            if (table->HitTestColumn(p, index)) {
                viewport()->setCursor(Qt::SplitHCursor);
                return;
            }
            if (table->HitTestRow(p, index)) {
                viewport()->setCursor(Qt::SplitVCursor);
                return;
            }
            if (table->HitTestColumnHeader(p, index)) {
                viewport()->setCursor(m_tableColumnCursor);
                return;
            }
            if (table->HitTestRowHeader(p, index)) {
                viewport()->setCursor(m_tableRowCursor);
                return;
            }
        }
        UpdatePortHighlight(point, true);
    } else {
        UpdatePortHighlight(point, false);
    }
    int side = 0;
    if (view->GetMarkedObjCount() == 1 && (view->HitTestMenu(p) || view->HitTestDuplicateArrow(p, side))) {
        viewport()->setCursor(Qt::PointingHandCursor);
        return;
    }
    if (MarkedPortAt(point, view->GetHitTolLogic(), nullptr)) {
        viewport()->setCursor(m_portCursor);
        return;
    }
    // Pans while the middle button alone is held. The page follows the pointer: from an anchor at
    // 200 to a position of 190 the scroll bar goes up by 10. The anchor is kept in view
    // coordinates, which scrolling does not shift, and it moves along so that each event adds only
    // its own distance.
    if (e->buttons() == Qt::MiddleButton) {
        const QPointF now = e->localPos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(m_panAnchor.x() - now.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(m_panAnchor.y() - now.y()));
        m_panAnchor = now;
    }
    MapView::mouseMoveEvent(e);
}

void TView::UpdatePortHighlight(const CPoint &point, bool shapeUnder)
{
    CGVDrawView *view = GetDrawView();
    const CRect old = m_portHighlight;
    // The value GVP_RECT_EMPTY in right or bottom stands for "no highlight shown"; it is written
    // that way below when the highlight is taken away.
    const bool had = old.right != GVP_RECT_EMPTY && old.bottom != GVP_RECT_EMPTY;
    CPoint port;
    // The search reaches twice as far as the one in DesignPress, so the highlight shows up while
    // the pointer is still too far off to start a link.
    if (shapeUnder && MarkedPortAt(point, 2 * view->GetHitTolLogic(), &port)) {
        // Measures how many page units ten view pixels cover, so that the square keeps about the
        // same size on the screen at any zoom. It takes at least 8 units and adds half: 10 units
        // become 15, and 2 units first become 8 and then 12.
        CPoint ends[2] = {CPoint(0, 0), CPoint(10, 10)};
        MapToScene(ends, 2);
        int s = qMax(8, qAbs(ends[1].x - ends[0].x));
        s = s + s / 2;
        // The right and bottom sides are the left and top plus s, not the port plus s / 2, so that
        // an odd size is not cut by one. With s = 15 the square runs from 7 before the port to 8
        // behind it.
        const CRect square(port.x - s / 2, port.y - s / 2, port.x - s / 2 + s, port.y - s / 2 + s);
        if (!had) {
            m_portHighlight = square;
            RedrawRect(GVPRect(square.left, square.top, square.right, square.bottom));
            return;
        }
        const int ox = old.left + (old.right - old.left) / 2;
        const int oy = old.top + (old.bottom - old.top) / 2;
        if (qAbs(ox - port.x) <= 3 && qAbs(oy - port.y) <= 3) {
            m_portHighlight = square;
            GVPRect area(old.left, old.top, old.right, old.bottom);
            area.Union(GVPRect(square.left, square.top, square.right, square.bottom));
            RedrawRect(area);
        } else {
            RedrawRect(GVPRect(old.left, old.top, old.right, old.bottom));
        }
        return;
    }
    if (had) {
        m_portHighlight = CRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
        // The square and the pen's width around it.
        RedrawRect(GVPRect(old.left - 2, old.top - 2, old.right + 2, old.bottom + 2));
    }
}

// ---- release ----

void TView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_leftDown = false;
        m_autoScrollTimer.stop();
    }
    CGVDrawView *view = GetDrawView();
    // Ends scrolling by hand, for which no tool was given the press. The tools are passed by here
    // too, just as in DesignPress.
    if (!view || dragMode() == QGraphicsView::ScrollHandDrag) {
        StopDragScroll();
        MapView::mouseReleaseEvent(e);
        if (m_scrollSnapshot)
            EndDragScroll();
        return;
    }
    if (IsDesignMode()) {
        DesignRelease(e);
        // The switches go back only after DesignRelease, because the tool handlers in it still
        // make their last move and end the drag with this gesture's snapping. Standing here, the
        // call is also reached after each early return of DesignRelease.
        RestoreGestureModifiers();
        return;
    }
    const CPoint p = ScenePoint(e, false);
    const MouseEvent event = MakeMouseEvent(e, p, 0);
    if (CGVDrawShape *shape = view->GetCurrentShape())
        shape->OnLButtonUp(event.nCode, p);
    MapView::mouseReleaseEvent(e);
}

void TView::DesignRelease(QMouseEvent *e)
{
    CGVDrawView *view = GetDrawView();
    const CPoint p = ScenePoint(e, false);
    m_pressCreateType = m_createType;
    const MouseEvent event = MakeMouseEvent(e, p, 0);
    const bool right = e->button() == Qt::RightButton;

    // In placing mode a left release does nothing, as the press has already dropped the copy. A
    // right release gives up the symbol; its rectangle is read first, because it is needed for the
    // redraw once the symbol is gone.
    if (m_gesture == 6 && m_floatingSymbol) {
        if (right) {
            const GVPRect area = m_floatingSymbol->GetBoundRect();
            SetFloatingSymbol(nullptr);
            RedrawRect(area);
        }
        return;
    }
    if (IsSelectTool(m_toolId))
        OnSelectRelease(event, p);
    else if (IsRectTool(m_toolId))
        OnRectRelease(event, p);
    else if (m_toolId == 1013)
        OnGlueRelease(event, p);
    else if (IsArcTool(m_toolId))
        OnArcRelease(event, p);
    else if (IsPathTool(m_toolId))
        OnPathRelease(event, p);

    // A right click with a drawing tool in create mode drops the tool for the select tool and has
    // the host check the matching button. The return comes before the context menu, so that click
    // opens none.
    if (right && view->GetEditMode() == GVPEDITMODE_CREATE && view->GetCurrentObjIdentifier() != 0
        && !IsSelectTool(m_toolId)) {
        DrawSelect();
        if (EditorHost *host = EditorHost::Get())
            host->CheckToolButton(1);
        return;
    }
    // The link tool that DesignPress chose by itself at a port lasts for one gesture only. This
    // comes after the tool's release handler, which still has to finish the link with that tool.
    if (m_autoLinkTool) {
        m_autoLinkTool = false;
        DrawSelect();
    }
    if (m_gesture != 0) {
        // Asked before the table is marked below, since the answer is needed twice: to decide
        // whether the table must be marked, and at the end, where a table marked just now ends the
        // release without a context menu.
        const bool tableMarked = MarkedTable(view) != nullptr;
        if (!tableMarked && m_tableShape && m_gesture <= 3) {
            view->UnmarkAllObj(nullptr);
            view->MarkObj(m_tableShape, FirstPageView(view));
            m_tableShape->UpdateControl();
        }
        // Only the table gestures opened an undo step.
        if (m_gesture <= 2)
            view->EndUndo();
        UpdateUndoActions();
        // The format controls follow the cells selected.
        if (m_gesture == 3)
            UpdateEditActions(int(view->GetMarkedObjCount()));
        m_gesture = 0;
        StopDragScroll();
        Redraw();
        view->SetDragMode(GVPDRAG_MOVE);
        MapView::mouseReleaseEvent(e);
        if (!tableMarked)
            return;
    }
    StopDragScroll();
    Redraw();
    if (m_rotateByHandle) {
        m_rotateByHandle = false;
        view->SetDragMode(GVPDRAG_MOVE);
    }
    UpdateUndoActions();
    // The menu opens at the end of the release, after the tool has finished and the undo actions
    // are up to date.
    if (right)
        ShowContextMenu(e->globalPos());
    if (e->button() == Qt::MiddleButton)
        viewport()->setCursor(Qt::ArrowCursor);
    MapView::mouseReleaseEvent(e);
    if (m_scrollSnapshot)
        EndDragScroll();
}

// ---- double-click ----

void TView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // With Qt a double-click event takes the place of the second press, and a normal release
    // follows it. What happens here must therefore leave a state that DesignRelease can cope with.
    if (!IsDesignMode() || m_gesture != 0) {
        // The kernel forwards no double-click to a shape.
        return;
    }
    DesignDoubleClick(e);
}

void TView::DesignDoubleClick(QMouseEvent *e)
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model)
        return;
    const CPoint p = ScenePoint(e, false);
    m_pressCreateType = m_createType;
    const MouseEvent event = MakeMouseEvent(e, p, 2);
    if (IsSelectTool(m_toolId)) {
        CGVDrawShape *shape = ShapeUnder(p);
        // On a group the member under the pointer is edited.
        if (dynamic_cast<CGVGroupShape *>(shape)) {
            // Climbs from the member under the pointer through its groups until the group that was
            // hit comes up. A member of an inner group passes the inner and then the outer one and
            // is accepted. If the climb ends at null, the member belongs elsewhere and the group
            // itself is edited.
            CGVDrawShape *member = view->PickTopShapeInGroup(G(p));
            CGVDrawShape *up = member ? member->GetUpGroup() : nullptr;
            while (up && up != shape)
                up = up->GetUpGroup();
            if (up)
                shape = member;
        }
        if (shape && m_editShape)
            EndInPlaceEdit();
        // A double-click on empty ground opens the page settings, and the release handler then
        // ends whatever marking may still be running.
        if (!shape) {
            if (m_editShape)
                EndInPlaceEdit();
            if (EditorHost *host = EditorHost::Get())
                host->OpenPageSettings(this);
            OnSelectRelease(event, p);
            return;
        }
        // A picture off its picture's size takes that size first; at its
        // size, and for every other kind with a content editor, the editor
        // opens instead of in-place editing (a table only with one cell
        // selected).
        GVPRect picture;
        if (PictureRect(shape, picture)) {
            const GVPRect snap = shape->GetSnapRect();
            // Keeps the top left corner and takes over the picture's width and height. A shape at
            // (10, 20) measuring 80 by 50 with a picture of 64 by 64 is placed at (10, 20, 74,
            // 84), as an undo step of its own. The next double-click finds both rectangles equal
            // and goes on to the editor.
            const GVPRect placed(snap.left, snap.top, snap.left + (picture.right - picture.left),
                                 snap.top + (picture.bottom - picture.top));
            if (!GVPIsEmptyRect(picture) && placed != snap) {
                m_editShape = shape;
                model->BegUndo(QStringLiteral("Undo Geo"));
                model->AddUndo(new CGVUndoGeoObj(*shape));
                shape->SetLogicRect(placed);
                view->EndUndo();
                Redraw();
                UpdateUndoActions();
                return;
            }
        }
        // True means that an editor for the content has dealt with the shape; only otherwise does
        // editing in place begin below.
        if (EditContent(shape, false)) {
            UpdateUndoActions();
            return;
        }
        m_editShape = shape;
        if (auto *text = dynamic_cast<CGVTextShape *>(shape)) {
            if (shape->GetObjIdentifier() == 16 && !dynamic_cast<CGVGroupShape *>(shape))
                text->FitFrameToEditText();
        }
        if (auto *link = dynamic_cast<CGVLinkShape *>(shape))
            link->UpdateLabel1(G(p));
        if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
            StopDragScroll();
            if (table->DoHitEditLabel(G(p), this))
                m_editShape = table;
        } else {
            StopDragScroll();
            shape->DoStartShowEdit(this);
            // The edit box may be missing after the call, so it is tested before its signal is
            // connected. From then on each change of the text runs handleGeometryChange.
            if (shape->m_pEditBox)
                connect(shape->m_pEditBox, &QTextEdit::textChanged, this, &TView::handleGeometryChange);
        }
        WatchEditBox();
    } else if (IsRectTool(m_toolId)) {
        // With the drawing tools a double-click goes to the release handler with a click count of
        // 2, and no press handler is called for it.
        OnRectRelease(event, p);
    } else if (m_toolId == 1013) {
        OnGlueRelease(event, p);
    } else if (IsArcTool(m_toolId)) {
        OnArcRelease(event, p);
    } else if (IsPathTool(m_toolId)) {
        OnPathRelease(event, p);
    }
    Redraw();
    UpdateUndoActions();
    QGraphicsView::mouseDoubleClickEvent(e);
}

// ---- menus ----

void TView::AddOperatorEntries(QMenu *menu)
{
    CGVDrawView *view = GetDrawView();
    EditorHost *host = EditorHost::Get();
    if (!view || !host)
        return;
    // Looks the command up by its text, sets its state in the host and puts the host's own action
    // into the menu. An unknown text adds nothing and gives null, so a result has to be tested
    // before use, as is done for "Insert Point".
    const auto add = [menu, host](const char *text, bool on) {
        if (QAction *action = host->FindAction(QLatin1String(text))) {
            host->EnableCommand(QLatin1String(text), on);
            menu->addAction(action);
            return action;
        }
        return static_cast<QAction *>(nullptr);
    };
    if (view->GetMarkedObjCount() == 1 && dynamic_cast<CGVPathShape *>(view->GetMarkedObjByIndex(0))) {
        const bool points = view->HasMarkablePoints();
        add("Delete point", points);
        add("Break point", points);
        if (QAction *insert = add("Insert Point", true))
            insert->setChecked(view->IsInsPointMode());
        add("Segment line/Curve", points);
        add("Angular", points);
        add("Asymmetric", points);
        add("Symmetric", points);
        add("Close Graphic", true);
    }
    if (MarkedTable(view)) {
        for (const char *text : {"Merge cells", "Split cell", "Insert row", "Insert column", "Delete row",
                                 "Delete column"})
            add(text, true);
    }
}

QMenu *TView::BuildContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageContextMenu"));
    // The menu deletes itself when it is closed. It is shown with popup(), which returns at once,
    // so it has to live on the heap and nobody may keep the pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    EditorHost *host = EditorHost::Get();
    CGVDrawView *view = GetDrawView();
    // Without a host or a view the menu comes back empty but never null, so ShowContextMenu can
    // open it without a test.
    if (!host || !view)
        return menu;
    const bool marked = view->GetMarkedObjCount() > 0;
    for (const char *text : {"HMI settings...", "Clear all HMI links", "Default for New Shape", "Open the link screen"})
        host->EnableCommand(QLatin1String(text), marked);
    // Turns a list of command texts into menu entries. A "-" becomes a separator, and a text the
    // host does not know is left out silently, so a renamed command simply vanishes from the menu.
    const auto entries = [menu, host](const QStringList &texts) {
        for (const QString &text : texts) {
            if (text == QLatin1String("-"))
                menu->addSeparator();
            else if (QAction *action = host->FindAction(text))
                menu->addAction(action);
        }
    };
    entries({QStringLiteral("HMI settings..."), QStringLiteral("Name..."), QStringLiteral("Graphic state..."),
             QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
             QStringLiteral("Multiple clones..."), QStringLiteral("Select all"), QStringLiteral("Delete"),
             QStringLiteral("-"), QStringLiteral("Convert to path"), QStringLiteral("Convert to polyline"),
             QStringLiteral("-")});
    QMenu *sub = menu->addMenu(tr("Operator"));
    AddOperatorEntries(sub);
    menu->addSeparator();
    entries({QStringLiteral("Group"), QStringLiteral("Ungroup"), QStringLiteral("Composite Graphics Settings..."),
             QStringLiteral("Multi-State Builder..."), QStringLiteral("New Port..."),
             QStringLiteral("Port Setting..."), QStringLiteral("Shape Properties..."),
             QStringLiteral("Clear all HMI links"), QStringLiteral("Default for New Shape"), QStringLiteral("-"),
             QStringLiteral("Page Set..."), QStringLiteral("Page Condition Expression..."),
             QStringLiteral("Lock page"), QStringLiteral("Open the link screen"), QStringLiteral("Close")});
    return menu;
}

QMenu *TView::BuildStateMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageStateMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    EditorHost *host = EditorHost::Get();
    CGVDrawView *view = GetDrawView();
    CGVDrawShape *shape = view ? view->GetSelectedCGVDrawShape() : nullptr;
    QMenu *states = menu->addMenu(tr("Status"));
    // The submenu is filled only for a selected shape that has a state. Its entries carry the
    // condition text as their label, and slot_show_groupname finds the state again by that text,
    // so the labels must not be changed or translated.
    if (shape && !shape->GetStateType().isEmpty()) {
        QList<tagGVP_STATE> list;
        shape->GetStateListEx(&list);
        for (const tagGVP_STATE &state : qAsConst(list)) {
            QAction *action = states->addAction(state.strCondition);
            if (state.strCondition == shape->GetStateType()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
    connect(states, &QMenu::triggered, this, &TView::slot_show_groupname);
    if (!host)
        return menu;
    menu->addSeparator();
    for (const char *text : {"HMI settings...", "Graphic state...", "-", "&Cut", "&Copy", "&Paste",
                             "Properties Editor...", "-", "Shape Properties..."}) {
        if (QLatin1String(text) == QLatin1String("-"))
            menu->addSeparator();
        else if (QAction *action = host->FindAction(QLatin1String(text)))
            menu->addAction(action);
    }
    AddOperatorEntries(menu);
    return menu;
}

void TView::ShowContextMenu(const QPoint &global)
{
    BuildContextMenu()->popup(global);
}

void TView::ShowStateMenu(const QPoint &global)
{
    BuildStateMenu()->popup(global);
}

void TView::slot_show_groupname(QAction *action)
{
    CGVDrawView *view = GetDrawView();
    CGVDrawShape *shape = view ? view->GetSelectedCGVDrawShape() : nullptr;
    if (!shape || !action || shape->GetStateType().isEmpty())
        return;
    QList<tagGVP_STATE> list;
    // The list of states is fetched again, because the action carries only its text and
    // ApplyStyleChoice also needs the index of the state. An action without a match in the list
    // changes nothing but still redraws.
    shape->GetStateListEx(&list);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).strCondition != action->text())
            continue;
        shape->SetStateType(list.at(i).strCondition);
        shape->ApplyStyleChoice(i, list.at(i).strCondition);
    }
    Redraw();
}

// ---- tool families ----

bool TView::IsSelectTool(int id) const
{
    // 1013, the tool for glue points, lies just beyond this range and has handlers of its own, so
    // the range cannot be widened without taking that tool away from them.
    return id == 0 || (id >= 1003 && id <= 1012);
}

bool TView::IsRectTool(int id) const
{
    if (id == 2 || id == 3 || id == 4 || id == 40 || PVDraw()->IsEdgeTool(quint16(id)))
        return true;
    // The ranges have gaps that are meant to be read exactly: 123 to 125 and 196, for example,
    // match nothing here and are not in the list below either.
    if ((id >= 121 && id <= 122) || (id >= 126 && id <= 140) || (id >= 101 && id <= 108) || (id >= 187 && id <= 195)
        || (id >= 197 && id <= 202))
        return true;
    switch (id) {
    case 16:
    case 17:
    case 18:
    case 21:
    case 25:
    case 27:
    case 28:
    case 160:
    case 161:
    case 171:
    case 172:
    case 174:
        return true;
    default:
        return false;
    }
}

bool TView::IsPathTool(int id) const
{
    // The spline kinds are paths the factory builds like the others.
    return PVDraw()->IsPolyType(quint16(id)) || id == 14 || id == 15;
}

bool TView::IsArcTool(int id) const
{
    return id >= 5 && id <= 7;
}

// The common start of every tool's press. It notes the press point, against which the release
// handlers later tell a click from a drag, and sets the modifiers for a left press. True means
// that a help line is now being dragged and the press is used up.
bool TView::OnPressBase(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    m_mouseDownPos = point;
    if (Has(event, kLeft)) {
        ApplyGestureModifiers(event);
        quint16 index = 0;
        CGVPageView *pageView = nullptr;
        const GVPPoint p = G(point);
        // Shift and Ctrl together never reach here: no single modifier is both.
        const bool free = (view->GetMarkedObjCount() == 0 && !view->PickHandle(p))
                          || (Has(event, kShift) && Has(event, kCtrl));
        // A help line can be taken only when nothing is marked and no handle lies under the
        // pointer, and not during the creation of a shape. Marked shapes thus keep their presses
        // even where a help line crosses them.
        if (view->IsHlplVisible() && !view->IsCreateObj() && free
            && view->PickHelpLine(p, view->GetHitTolLogic(), index, pageView)) {
            setMouseTracking(true);
            view->BegDragHelpLine(index, pageView, nullptr, -3);
            UpdatePointer(point, &event);
            return true;
        }
    }
    UpdatePointer(point, &event);
    return false;
}

bool TView::OnMoveBase(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // A running gesture moves with this gesture's modifiers, through the
    // family's move handler; the kernel's own road, which derives Shift and
    // Ctrl anew at every event, looks at the pointer between gestures.
    bool used = false;
    if (view->IsAction())
        ApplyGestureModifiers(event);
    else
        used = KeepingSwitches(view, [&] { return view->MouseMove(event, this); });
    UpdatePointer(point, &event);
    return used;
}

bool TView::OnDoubleClickBase(const MouseEvent &event, const CPoint &)
{
    CGVDrawView *view = GetDrawView();
    if (view->GetMarkedObjCount() != 1)
        return false;
    CGVDrawShape *shape = view->GetMarkedObjByIndex(0);
    if (!shape || shape->GetObjInventor() != 100 || shape->GetObjIdentifier() != 1)
        return false;
    if (view->IsMarkObj())
        view->BrkAction();
    // Uses the point of the last press and not that of the event, so a small movement between
    // press and double-click does not change what is hit.
    return view->MarkObj(G(m_mouseDownPos), kSelectTol, Has(event, kShift), 1);
}

// Marks the shape at the point and, where that fits, starts dragging it at once. True means that
// something was marked. On false the callers are free to start a marking rectangle instead; Ctrl
// always leads there, since nothing is marked while it is held.
bool TView::SelectObjectRule(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    const GVPPoint p = G(point);
    const bool shift = Has(event, kShift);
    const bool alt = Has(event, kAlt);
    const bool ctrl = Has(event, kCtrl);
    const bool left = Has(event, kLeft);
    if (!ctrl) {
        CGVDrawViewEvent record;
        // Picked before the marks change, so that record tells whether the point was on an already
        // marked shape. After the marking that could no longer be known.
        view->PickAnything(event, 1, record);
        const bool markedHit = record.eHit == GVPHIT_MARKEDOBJ;
        bool marked = false;
        if (alt)
            marked = view->MarkNextObj(p, kSelectTol, shift);
        else
            marked = view->MarkObj(p, kSelectTol, shift && view->GetMarkedObjCount() > 0, 0);
        // Without Shift a shape just marked can be dragged with the same press. With Shift, a
        // shape new to the marks is only added, and a drag is started only if the press hit one
        // that was marked before.
        if (marked && (!shift || markedHit)) {
            m_pressHandle = view->PickHandle(p);
            if (left)
                view->BegDragObj(p, nullptr, m_pressHandle, kSelectTol, nullptr);
            return true;
        }
        if (marked)
            return true;
    }
    return false;
}

bool TView::OnSelectPress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    m_pressHandle = nullptr;
    if (OnPressBase(event, point))
        return true;
    m_actionPending = true;
    // While an action is running, a press starts nothing new: the right button takes one step back
    // in the action, and any other press is just used up.
    if (view->IsAction()) {
        if (Has(event, kRight))
            view->BckAction();
        return true;
    }
    if (!Has(event, kLeft | kRight))
        return false;
    const GVPPoint p = G(point);
    const bool shift = Has(event, kShift);
    const bool alt = Has(event, kAlt);
    const bool ctrl = Has(event, kCtrl);
    const bool left = Has(event, kLeft);
    setMouseTracking(true);
    CGVDrawViewEvent record;
    view->PickAnything(event, 1, record);
    // Decided at the press and kept in a member, because OnSelectRelease has to finish the gesture
    // in the same mode, even if marks or handles have changed in between.
    m_selectPointMode = !(view->IsFrameHandles() || !view->HasMarkablePoints());
    bool used = false;
    if (!m_selectPointMode) {
        m_pressHandle = view->PickHandle(G(m_mouseDownPos));
        const bool markedHit = record.eHit == GVPHIT_MARKEDOBJ;
        // A plain press on a marked shape or on a handle leaves the marks alone and goes straight
        // to the drag below, so several marked shapes can be moved together. Any other press first
        // works out the marks anew.
        if (((!markedHit || shift || alt) && !m_pressHandle) || event.nClicks == 2) {
            CGVDrawShape *shape = nullptr;
            CGVPageView *pageView = nullptr;
            // A shape with a macro gets the press before any marks are changed, so using it
            // neither marks it nor unmarks the others. Alt skips this and makes it possible to
            // mark such a shape.
            if (!alt && view->PickObj(p, kSelectTol, shape, pageView, 0x17) && shape && shape->HasMacro()) {
                view->BegMacroObj(p, kSelectTol, shape, pageView, nullptr);
                UpdatePointer(point, &event);
                return true;
            }
            if (!alt) {
                shape = nullptr;
                pageView = nullptr;
                view->PickObj(p, kSelectTol, shape, pageView, GVPPICK_MASTERPAGES);
                if (auto *group = dynamic_cast<CGVGroupShape *>(shape)) {
                    if (event.nClicks == 2 && pageView && group->GetObjList() == pageView->GetObjList())
                        pageView->EnterGroup(group);
                } else if (!shape && event.nClicks == 2 && pageView) {
                    pageView->LeaveOneGroup();
                }
            }
            if (!shift && !alt)
                view->UnmarkAllObj(nullptr);
            used = SelectObjectRule(event, point);
            // A marking rectangle is begun only when no shape was marked at the point, and with
            // the left button only.
            if (!used && left)
                used = view->BegMarkObj(p, 0);
        } else if (left) {
            used = view->BegDragObj(p, nullptr, m_pressHandle, kSelectTol, nullptr) != 0;
        }
    } else if (record.eHit == GVPHIT_HANDLE && record.pHdl) {
        GVPHdl *hdl = record.pHdl;
        if (hdl->GetKind() == GVP_HDL_GLUE) {
            m_pressHandle = hdl;
        } else if (!shift) {
            // A plain press leaves this point as the only marked one and drags it. With Shift, a
            // point already marked is taken out, and the handle is set to null so that no drag
            // begins; an unmarked point is added and dragged along with the others.
            view->MarkPoints(nullptr, 1);
            m_pressHandle = hdl;
            if (!hdl->IsSelected())
                view->MarkPoint(*hdl);
        } else if (hdl->IsSelected()) {
            view->MarkPoint(*hdl, 1);
            m_pressHandle = nullptr;
        } else {
            view->MarkPoint(*hdl);
            m_pressHandle = hdl;
        }
        if (left && m_pressHandle)
            used = view->BegDragObj(p, nullptr, m_pressHandle, kSelectTol, nullptr) != 0;
    } else if (record.eHit == GVPHIT_MARKEDOBJ) {
        if (view->IsInsPointMode()) {
            used = view->BegInsObjPoint(0, 0, p, ctrl, nullptr, kSelectTol) != 0;
        } else if (ctrl) {
            if (!shift)
                view->MarkPoints(nullptr, 1);
            used = view->BegMarkPoints(p, 0);
        } else if (!shift && !alt) {
            if (left)
                used = view->BegDragObj(p, nullptr, nullptr, kSelectTol, nullptr) != 0;
        } else {
            used = SelectObjectRule(event, point);
        }
    } else {
        if (!shift && !alt && record.eHit == GVPHIT_UNMARKEDOBJ && view->IsMarkObj())
            view->EndAction();
        if (!shift && !alt && record.eHit != GVPHIT_UNMARKEDOBJ)
            view->UnmarkAllObj(nullptr);
        if (!ctrl)
            used = SelectObjectRule(event, point);
        // Skipped when SelectObjectRule has already begun to drag a shape. Otherwise a rectangle
        // is drawn: it marks shapes while none is marked, and points of the marked shapes if there
        // are some.
        if (!view->GetDragMethod() && left) {
            if (view->GetMarkedObjCount() == 0) {
                used = view->BegMarkObj(p, 0);
            } else if (!view->IsAction()) {
                if (!shift)
                    view->MarkPoints(nullptr, 1);
                used = view->BegMarkPoints(p, 0);
            }
        }
    }
    UpdatePointer(point, &event);
    return used;
}

bool TView::OnSelectMove(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    OnMoveBase(event, point);
    if (view->IsAction()) {
        if (view->GetDragMethod())
            view->MovDragObj(G(point));
        else
            view->MovAction(G(point));
    }
    UpdatePointer(point, &event);
    if (view->GetTextEditObject())
        viewport()->setCursor(Qt::SizeAllCursor);
    return true;
}

bool TView::OnSelectRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    const GVPPoint p = G(point);
    const bool shift = Has(event, kShift);
    const bool alt = Has(event, kAlt);
    const bool ctrl = Has(event, kCtrl);
    // A release less than 4 units from the press on both axes counts as a click. Only then does
    // Ctrl mark the shape under the pointer; after a longer way the same keys belong to a drag or
    // a marking rectangle.
    const bool click = Near(point, m_mouseDownPos, kSelectTol);
    if (m_selectPointMode) {
        if (!view->IsAction()) {
            if (ctrl && !shift && !alt && click)
                view->MarkObj(p, kSelectTol, 0, 1);
        } else if (!view->GetDragMethod()) {
            view->EndAction();
        } else if (view->IsInsObjPoint()) {
            view->EndInsObjPoint(2);
        } else {
            view->EndDragObj(ctrl);
        }
        UpdatePointer(point, &event);
        m_pressHandle = nullptr;
        OnReleaseHook(event, point);
        m_actionPending = false;
        return true;
    }
    // The drag is ended with the Ctrl state of the release and not of the press, so the key may
    // still be pressed or let go during the drag. Whatever action is left over, such as a marking
    // rectangle, is ended next.
    if (!view->GetDragMethod()) {
        if (ctrl && !alt && click)
            view->MarkObj(p, kSelectTol, shift, 1);
    } else {
        view->EndDragObj(ctrl);
        view->ForceMarkedObjToAnotherPage();
    }
    if (view->IsAction())
        view->EndAction();
    if (event.nClicks == 2 && Has(event, kLeft) && m_actionPending && !shift && !ctrl)
        OnDoubleClickBase(event, point);
    m_actionPending = false;
    UpdatePointer(point, &event);
    m_pressHandle = nullptr;
    OnReleaseHook(event, point);
    return true;
}

// The common press of the drawing tools. True means that the press is used up, by a running action
// or by a marked shape, and the caller must not begin a new shape.
bool TView::OnConstructPress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    OnPressBase(event, point);
    m_actionPending = true;
    if (view->IsAction())
        return true;
    m_mouseDownPos = point;
    // This part works only while the lowest bit of the view's options is set; OnPathPress sets or
    // clears that bit. A press beside the marked shapes unmarks them and also returns true, so it
    // does not draw a shape as well.
    if (Has(event, kLeft) && (view->GetOptions() & 1)) {
        setMouseTracking(true);
        const GVPPoint p = G(point);
        GVPHdl *hdl = view->PickHandle(p);
        if (hdl || view->IsMarkedObjHit(p))
            view->BegDragObj(p, nullptr, hdl, kCreateTol, nullptr);
        else
            view->UnmarkAllObj(nullptr);
        return true;
    }
    return false;
}

bool TView::OnConstructMove(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    OnMoveBase(event, point);
    if (view->IsAction())
        view->MovAction(G(point));
    if (PVDraw()->IsEdgeTool(m_toolId))
        Redraw();
    return true;
}

bool TView::OnConstructRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // The hook runs before the drag or marking is ended, the other way round than in
    // OnSelectRelease, so it still finds the gesture open here.
    OnReleaseHook(event, point);
    if (view->GetDragMethod())
        view->EndDragObj(Has(event, kCtrl));
    else if (view->IsMarkObj())
        view->EndAction();
    if (!view->IsAction()) {
        const bool plain = !Has(event, kShift | kCtrl | kAlt);
        // The click limit is 22 units here, against 4 in the select tool. The offer needs a left
        // click without modifiers, marked shapes and the move mode, so a second click does not set
        // the rotation mode again.
        if (view->GetMarkedObjCount() > 0 && Has(event, kLeft) && plain && Near(point, m_mouseDownPos, kNearClick)
            && view->GetDragMode() == GVPDRAG_MOVE && view->IsRotateAllowed()) {
            // A click on the marked shapes offers their rotation.
            view->SetDragMode(GVPDRAG_ROTATE);
        }
    }
    if (event.nClicks == 2 && Has(event, kLeft) && m_actionPending && !Has(event, kShift | kCtrl | kAlt))
        OnDoubleClickBase(event, point);
    m_actionPending = false;
    return true;
}

bool TView::OnRectPress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    if (OnConstructPress(event, point))
        return true;
    if (!Has(event, kLeft) || view->IsAction())
        return false;
    setMouseTracking(true);
    const GVPPoint p = G(point);
    if (m_toolId == 21)
        view->BegCreateCaptionObj(p, GVPSize(160, 40), nullptr, kCreateTol, nullptr);
    else
        view->BegCreateObj(p, nullptr, kCreateTol, nullptr);
    // The attributes are set right after the creation begins, so the shape already shows them
    // while it is being drawn.
    SetNewShapeAttributes(view->GetCreateObj());
    return true;
}

bool TView::OnRectMove(const MouseEvent &event, const CPoint &point)
{
    return OnConstructMove(event, point);
}

bool TView::OnRectRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    if (Has(event, kLeft) && view->IsCreateObj()) {
        // Takes the release point as the last position before the shape is ended. Without this
        // step the shape would keep the position of the last move event.
        view->MovAction(G(point));
        view->EndCreateObj(2);
    }
    return OnConstructRelease(event, point);
}

bool TView::OnArcPress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // While the three points are being set, the creation is a running action, so the presses after
    // the first return here. They do not begin a second shape, and the release that follows each
    // press supplies the next point.
    if (OnConstructPress(event, point))
        return true;
    if (!Has(event, kLeft) || view->IsAction())
        return false;
    setMouseTracking(true);
    view->BegCreateObj(G(point), nullptr, kCreateTol, nullptr);
    SetNewShapeAttributes(view->GetCreateObj());
    return true;
}

bool TView::OnArcMove(const MouseEvent &event, const CPoint &point)
{
    return OnConstructMove(event, point);
}

bool TView::OnArcRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // Sector, arc and pie take three points: each release fixes one.
    if (Has(event, kLeft) && view->IsCreateObj()) {
        view->MovAction(G(point));
        view->EndCreateObj(0);
    }
    return OnConstructRelease(event, point);
}

bool TView::OnPathPress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    // The result is ignored on purpose of the flow: a path grows with each press, so a press
    // during a running creation still has to reach MouseButtonDown below.
    OnConstructPress(event, point);
    CGVDrawViewEvent record;
    view->PickAnything(event, 1, record);
    // Remembered before the kernel sees the press. Comparing it with the state afterwards shows
    // whether this very press began the path, so that the attributes are set once and not again at
    // each further point.
    const bool creating = view->IsCreateObj();
    if (!creating) {
        const bool edit = record.eHit == GVPHIT_HANDLE || Has(event, kCtrl);
        view->SetEditMode(edit ? GVPEDITMODE_EDIT : GVPEDITMODE_CREATE);
    }
    if (view->IsTextEdit())
        view->EndTextEdit();
    if (record.eEvent == GVPEVENT_BEGTEXTEDIT)
        view->SetOptions(view->GetOptions() | 1);
    else
        view->SetOptions(view->GetOptions() & ~1u);
    if (record.eHit == GVPHIT_MARKEDOBJ && view->IsInsPointMode() && !creating)
        return view->BegInsObjPoint(0, 0, G(point), Has(event, kCtrl), nullptr, kSelectTol) != 0;
    const bool used = KeepingSwitches(view, [&] { return view->MouseButtonDown(event, this); });
    if (!creating && view->IsCreateObj())
        SetNewShapeAttributes(view->GetCreateObj());
    return used;
}

bool TView::OnPathMove(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    OnMoveBase(event, point);
    if (view->IsAction())
        view->MovAction(G(point));
    UpdatePointer(point, &event);
    return true;
}

bool TView::OnPathRelease(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    CGVDrawViewEvent record;
    // The event is evaluated before it is carried out. After MouseButtonUp the creation may be
    // over, and the record could no longer tell that this release was the one that ended it.
    view->PickAnything(event, 3, record);
    if (view->IsInsObjPoint())
        view->EndInsObjPoint(2);
    else
        KeepingSwitches(view, [&] { return view->MouseButtonUp(event, this); });
    if (record.eEvent == GVPEVENT_ENDCREATE)
        m_actionPending = false;
    // Back to creating the next path once an edit of this one is over.
    if (!view->IsAction() && m_createType != 0)
        view->SetEditMode(GVPEDITMODE_CREATE);
    return OnConstructRelease(event, point);
}

// Works in the order of what was hit: a handle, a marked shape, a glue point, then anything else.
// In each case Shift keeps the glue points marked so far, and without it a new choice replaces
// them.
bool TView::OnGluePress(const MouseEvent &event, const CPoint &point)
{
    CGVDrawView *view = GetDrawView();
    OnPressBase(event, point);
    if (view->IsAction()) {
        if (Has(event, kRight))
            view->BckAction();
        return true;
    }
    if (Has(event, kLeft)) {
        setMouseTracking(true);
        const GVPPoint p = G(point);
        const bool shift = Has(event, kShift);
        const bool alt = Has(event, kAlt);
        const bool ctrl = Has(event, kCtrl);
        CGVDrawViewEvent record;
        view->PickAnything(event, 1, record);
        if (record.eHit == GVPHIT_HANDLE && record.pHdl) {
            GVPHdl *hdl = record.pHdl;
            // With Shift, a glue point that is already marked is taken out of the marks and
            // nothing is dragged. Every other handle is dragged at once.
            if (shift && hdl->GetKind() == GVP_HDL_GLUE && hdl->IsSelected())
                view->UnmarkGluePoint(*hdl);
            else
                view->BegDragObj(p, nullptr, hdl, kSelectTol, nullptr);
        } else if (record.eHit == GVPHIT_MARKEDOBJ) {
            if (view->IsInsGluePointMode()) {
                view->BegInsGluePoint(p);
            } else if (ctrl) {
                if (!shift)
                    view->MarkGluePoints(nullptr, 1);
                view->BegMarkGluePoints(p, 0);
            } else if (shift || alt) {
                SelectObjectRule(event, point);
            } else {
                view->BegDragObj(p, nullptr, nullptr, kSelectTol, nullptr);
            }
        } else if (record.eHit == GVPHIT_GLUEPOINT) {
            if (!shift)
                view->MarkGluePoints(nullptr, 1);
            // The glue point is marked first and its handle fetched afterwards. Without a handle
            // the point stays marked, but no drag begins.
            view->MarkGluePoint(record.pObj, record.nGlueId, record.pPV);
            if (GVPHdl *hdl = view->GetGluePointHdl(record.pObj, record.nGlueId))
                view->BegDragObj(p, nullptr, hdl, kSelectTol, nullptr);
        } else {
            if (!shift && !alt && record.eHit == GVPHIT_UNMARKEDOBJ && view->IsMarkObj())
                view->EndAction();
            if (!ctrl) {
                if (!shift && !alt)
                    view->UnmarkAllObj(nullptr);
                SelectObjectRule(event, point);
            }
            // Nothing was caught by SelectObjectRule if no action is running now. The rectangle
            // then marks shapes while none is marked, and otherwise glue points of the marked
            // shapes.
            if (!view->IsAction()) {
                if (view->GetMarkedObjCount() == 0) {
                    view->BegMarkObj(p, 0);
                } else {
                    if (!shift)
                        view->MarkGluePoints(nullptr, 1);
                    view->BegMarkGluePoints(p, 0);
                }
            }
        }
    }
    UpdatePointer(point, &event);
    return true;
}

bool TView::OnGlueMove(const MouseEvent &event, const CPoint &point)
{
    return OnConstructMove(event, point);
}
