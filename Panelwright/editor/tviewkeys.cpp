// The page editor's keys: nudging and resizing the marked shapes, handle
// and point travel, table navigation, typing into shapes, the clipboard
// and undo shortcuts, and scrolling.
#include "Panelwright/editor/tview.h"

#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/view/gvdragmethod.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

namespace {

// Codes of the table's own key handling.
const int kTableHome = 1;
const int kTableLeft = 4;
const int kTableUp = 5;
const int kTableRight = 6;
const int kTableDown = 7;
const int kTableEnd = 8;
const int kTableEscape = 13;
const int kTableTab = 18;

bool Exactly(const QKeyEvent *e, Qt::KeyboardModifiers m)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == m;
}

bool WithCtrl(const QKeyEvent *e)
{
    return e->modifiers() & Qt::ControlModifier;
}

bool WithCtrlOrShift(const QKeyEvent *e)
{
    return e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
}

// Text a key types into a shape; control characters type nothing.
QString TypedText(const QKeyEvent *e)
{
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The shape a typed key goes to, when there is one.
CGVDrawShape *TypingTarget(const CGVDrawView *view)
{
    if (!view)
        return nullptr;
    CGVDrawShape *shape = view->GetSelectedCGVDrawShape();
    return shape ? shape : view->GetTextEditObject();
}

GVPRect Around(const GVPPoint &p, int half)
{
    return GVPRect(p.x - half, p.y - half, p.x + half, p.y + half);
}

void AppendToEditor(CGVDrawShape *shape, const QString &text)
{
    if (text.isEmpty() || !shape->m_pEditBox)
        return;
    // A selection the box opens with (a placeholder) gives way to the key.
    QTextCursor cursor = shape->m_pEditBox->textCursor();
    if (!cursor.hasSelection())
        cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    shape->m_pEditBox->setTextCursor(cursor);
}

} // namespace

void TView::keyPressEvent(QKeyEvent *e)
{
    CGVDrawView *view = GetDrawView();
    if (!view) {
        MapView::keyPressEvent(e);
        return;
    }
    GVPHdlList &handles = view->GetHdlList();
    const int key = e->key();

    // Tab first travels the handles of the marked shapes; past the last
    // one it goes on to the next shape below. This is the one place a Tab
    // is handled, so a Tab advances the marks once.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        handles.TravelFocusHdl(!(e->modifiers() & Qt::ShiftModifier) && key != Qt::Key_Backtab);
        if (GVPHdl *focus = handles.GetFocusHdl()) {
            MakeSceneRectVisible(Around(focus->GetPos(), 100));
            Redraw();
            return;
        }
    }
    // An open in-place editor has the keyboard; Escape, which it leaves
    // alone, ends the edit and keeps the text.
    if (m_editShape && m_editShape->m_pEditBox && m_editShape->m_pEditBox->isVisible()) {
        if (key == Qt::Key_Escape) {
            EndInPlaceEdit();
            setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    GVXNewTableShape *table = GetMarkedTable();

    switch (key) {
    case Qt::Key_Space:
        if (GVPHdl *focus = handles.GetFocusHdl(); focus && focus->GetKind() == GVP_HDL_POLY) {
            const bool shift = e->modifiers() & Qt::ShiftModifier;
            const CGVDrawShape *shape = focus->GetObj();
            const quint16 point = focus->GetObjHdlNum();
            const bool wasMarked = focus->IsSelected();
            // Marking rebuilds the handles: the point's handle is looked up again.
            const auto pointHandle = [&handles, shape, point]() -> GVPHdl * {
                for (quint32 i = 0; i < handles.GetHdlCount(); ++i) {
                    GVPHdl *h = handles.GetObject(i);
                    if (h->GetKind() == GVP_HDL_POLY && !h->IsPlusHdl() && h->GetObj() == shape
                        && h->GetObjHdlNum() == point)
                        return h;
                }
                return nullptr;
            };
            if (!shift)
                view->MarkPoints(nullptr, 1);
            if (GVPHdl *h = pointHandle())
                view->MarkPoint(*h, shift && wasMarked ? 1 : 0);
            if (!handles.GetFocusHdl()) {
                if (GVPHdl *h = pointHandle())
                    handles.SetFocusHdl(h);
            }
            Redraw();
            MapView::keyPressEvent(e);
            return;
        }
        break;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
        if (WithCtrl(e)) {
            switch (key) {
            case Qt::Key_A: SelectAll(); break;
            case Qt::Key_C: Copy(); break;
            case Qt::Key_V: Paste(); break;
            case Qt::Key_X: Cut(); break;
            case Qt::Key_Y: Redo(); break;
            default: Undo(); break;
            }
            return;
        }
        TypeKey(e);
        return;
    case Qt::Key_Escape:
        if (table) {
            table->executeAction(kTableEscape, 0);
            Redraw();
            return;
        }
        if (m_gesture == 6) {
            // The symbol was never on the page: nothing to undo.
            const GVPRect was = m_floatingSymbol ? m_floatingSymbol->GetBoundRect() : GVPRect();
            SetFloatingSymbol(nullptr);
            m_gesture = 0;
            RedrawRect(was);
            return;
        }
        view->CancelAction();
        Redraw();
        // Escape types nothing into the shapes; it only breaks off.
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (table) {
            table->executeAction(kTableTab, 0);
            Redraw();
            return;
        }
        if (WithCtrlOrShift(e) || key == Qt::Key_Backtab) {
            MapView::keyPressEvent(e);
            return;
        }
        if (!view->MarkNextObj()) {
            if (view->IsMarkObj())
                view->EndMarkObj();
            view->MarkNextObj();
        }
        if (view->GetMarkedObjCount())
            MakeSceneRectVisible(view->GetMarkedObjRect());
        Redraw();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        DeleteObj();
        return;
    case Qt::Key_Enter:
        if (CGVPage *page = GetPage()) {
            for (unsigned long i = page->count(); i-- > 0;) {
                CGVDrawShape *shape = page->GetObj(i);
                if (shape && shape->GetObjInventor() == 100 && PVDraw()
                    && PVDraw()->IsTextTool(shape->GetObjIdentifier())) {
                    if (view->IsMarkObj())
                        view->EndMarkObj();
                    view->UnmarkAllObj(nullptr);
                    view->MarkObj(shape, view->GetPageViewPvNum(0));
                    Redraw();
                    break;
                }
            }
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (table) {
            table->clearSelection();
            table->executeAction(key == Qt::Key_Home ? kTableHome : kTableEnd, 0);
            Redraw();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (table) {
            static const int codes[] = {kTableLeft, kTableUp, kTableRight, kTableDown};
            table->clearSelection();
            table->executeAction(codes[key - Qt::Key_Left], 0);
            Redraw();
            return;
        }
        Nudge(e, key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0,
              key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0);
        return;
    default:
        break;
    }
    // Every other key. A key that types a character types it, Shift held or
    // not (a capital letter); Ctrl keeps its shortcuts. Shift, Ctrl, Alt or
    // Meta pressed alone types nothing and opens no editor.
    if (IsModifierKey(key))
        MapView::keyPressEvent(e);
    else if (!WithCtrl(e) && !TypedText(e).isEmpty())
        TypeKey(e);
    else if (WithCtrlOrShift(e))
        ArrowScroll(e);
    else
        TypeKey(e);
}

bool TView::TakesKeyFirst(const QKeyEvent *e) const
{
    // Tab is handled there once, so one Tab advances the marks once.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return true;
    if (e->key() != Qt::Key_Space)
        return false;
    // The base view leaves Space to the window around it; a focused path
    // point or a shape to type into takes it here.
    CGVDrawView *view = GetDrawView();
    const GVPHdl *focus = view ? view->GetHdlList().GetFocusHdl() : nullptr;
    if (focus && focus->GetKind() == GVP_HDL_POLY)
        return true;
    return !WithCtrl(e) && TypingTarget(view);
}

void TView::keyReleaseEvent(QKeyEvent *e)
{
    if (CGVDrawView *view = GetDrawView())
        view->OnKeyUp(unsigned(e->key()), 0, 0);
    MapView::keyReleaseEvent(e);
}

void TView::TypeKey(QKeyEvent *e)
{
    CGVDrawView *view = GetDrawView();
    CGVDrawShape *shape = TypingTarget(view);
    if (!shape) {
        if (m_editShape) {
            EndInPlaceEdit();
            m_editShape = nullptr;
        }
        ArrowScroll(e);
        return;
    }
    if (m_editShape)
        EndInPlaceEdit();
    m_editShape = shape;
    StopDragScroll();
    const QString text = TypedText(e);
    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
        GVPCell *cell = table->GetCurrentCell();
        if (!cell || !table->DoAutoEditLabel(this)) {
            m_editShape = nullptr;
            return;
        }
        AppendToEditor(table, text);
        WatchEditBox();
        return;
    }
    // A group edits its own text, when it shows an editor at all.
    shape->DoStartShowEdit(this);
    if (!shape->m_pEditBox)
        return;
    AppendToEditor(shape, text);
    connect(shape->m_pEditBox, &QTextEdit::textChanged, this, &TView::handleGeometryChange, Qt::UniqueConnection);
    WatchEditBox();
}

void TView::ArrowScroll(QKeyEvent *e)
{
    const int step = Exactly(e, Qt::ShiftModifier) ? 100 : 500;
    const int key = e->key();
    const bool ctrl = Exactly(e, Qt::ControlModifier);
    int dx = 0, dy = 0;
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && ctrl)
        dy = key == Qt::Key_Up ? -step : step;
    else if (key == Qt::Key_Left && ctrl)
        dx = -step;
    else if (key == Qt::Key_Right)
        dx = step;
    if (!dx && !dy) {
        MapView::keyPressEvent(e);
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

GVPRect TView::MoveLimit() const
{
    const CGVDrawView *view = GetDrawView();
    const GVPRect area = view ? view->GetWorkArea() : GVPRect();
    if (!GVPIsEmptyRect(area) && area.right > area.left && area.bottom > area.top)
        return area;
    const CRect page = GetPageRect();
    return GVPRect(page.left, page.top, page.right, page.bottom);
}

void TView::Nudge(QKeyEvent *e, int dx, int dy)
{
    CGVDrawView *view = GetDrawView();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (view->IsTextEdit()) {
        if (WithCtrlOrShift(e))
            ArrowScroll(e);
        else
            TypeKey(e);
        return;
    }
    const quint32 marked = view->GetMarkedObjCount();
    if (!marked || WithCtrl(e)) {
        Redraw();
        return;
    }
    if (GVPHdl *focus = view->GetHdlList().GetFocusHdl()) {
        NudgeHandle(focus, dx, dy, shift && marked != 1);
        Redraw();
        return;
    }
    CGVDataModel *model = GetModel();
    if (marked == 1 && shift) {
        CGVDrawShape *shape = view->GetMarkedObjByIndex(0);
        GVPRect r = shape->GetSnapRect();
        r.right += dx;
        r.bottom += dy;
        model->BegUndo(QStringLiteral("Undo Geo"));
        model->AddUndo(new CGVUndoGeoObj(*shape));
        shape->SetLogicRect(r);
        view->EndUndo();
        Redraw();
        UpdateUndoActions();
        return;
    }
    const int step = shift && marked > 1 ? 100 : 1;
    long mx = long(dx) * step, my = long(dy) * step;
    // Shortened, not refused, at the edge of the work area.
    const GVPRect limit = MoveLimit();
    const GVPRect r = view->GetMarkedObjRect();
    if (mx < 0)
        mx = qMax<long>(mx, qMin<long>(0, limit.left - r.left));
    if (mx > 0)
        mx = qMin<long>(mx, qMax<long>(0, limit.right - r.right));
    if (my < 0)
        my = qMax<long>(my, qMin<long>(0, limit.top - r.top));
    if (my > 0)
        my = qMin<long>(my, qMax<long>(0, limit.bottom - r.bottom));
    if ((mx || my) && view->IsMoveAllowed()) {
        view->MoveMarkedObj(GVPSize(mx, my));
        UpdateUndoActions();
    }
    Redraw();
}

void TView::NudgeHandle(GVPHdl *handle, int dx, int dy, bool big)
{
    CGVDrawView *view = GetDrawView();
    int step = 1;
    // A glued connector end first has to come off its port.
    if (auto *link = dynamic_cast<CGVLinkShape *>(handle->GetObj())) {
        const int end = handle->GetKind() == GVP_HDL_POLY && handle->GetPointNum() == 0 ? 1 : 0;
        if (handle->GetKind() == GVP_HDL_POLY && link->GetConnectedNode(end)) {
            const int size = view->GetMarkHdlSizePixel() + 1;
            step = size >= 101 ? size : 20;
        }
    }
    if (big)
        step = 100;
    const GVPPoint from = handle->GetPos();
    const GVPPoint to(from.x + dx * step, from.y + dy * step);
    const int snap = view->IsSnapEnabled();
    view->SetSnapEnabled(0);
    if (view->BegDragObj(from, nullptr, handle, 0)) {
        view->MovAction(to);
        view->EndDragObj(0);
    }
    view->SetSnapEnabled(snap);
    MakeSceneRectVisible(Around(to, 100));
    UpdateUndoActions();
}

void TView::MakeSceneRectVisible(const GVPRect &rect)
{
    if (GVPIsEmptyRect(rect))
        return;
    ensureVisible(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized(), 0, 0);
}
