// The page editor's commands on the marked shapes as a set: selecting,
// grouping, combining, drawing order, quarter turns, mirroring, aligning,
// equal sizes, spacing and distribution, conversion; and the grid, help-line,
// page-lock and show-hidden switches of the view.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmihelplinesetdlg.h"
#include "Panelwright/dialogs/chmispacesetdlg.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"

#include <QtWidgets/QAction>

namespace {

// Display flags of the kernel view: grid shown, help lines in front.
const quint16 kGridVisible = 0x0020;
// Both flags sit in the one flag word that ShowGrid and ShowHelplines read, change and write back,
// so each must stay a single bit of its own.
const quint16 kHelpLinesFront = 0x0100;

// Whole-number centre of a rectangle; (left, top) for an open one.
GVPPoint CentreOf(const GVPRect &r)
{
    // An open rectangle has no usable far edge, so halving its extent would give a meaningless
    // point. Otherwise the half is rounded by integer division: left 10 and right 21 give 10 + 11
    // / 2 = 15.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

// A new snap rectangle without the shape's notifications; the page's hit
// index follows it.
void SetSnapRectQuietly(CGVDrawShape *shape, const GVPRect &rect)
{
    // The shape leaves the hit index while it still has its old rectangle and goes back once the
    // new one is set. A shape that was not indexed before is not added now.
    const int indexed = shape->DoDelTree();
    shape->NbcSetSnapRect(rect);
    shape->SetChanged();
    if (indexed)
        shape->DoAddTree();
}

// The action is looked up by its text, so the string passed in must match the action's text.
// Without a host or a matching action nothing happens and nobody is told.
void SetActionChecked(const QString &text, bool on)
{
    if (EditorHost *host = EditorHost::Get()) {
        if (QAction *action = host->FindAction(text))
            action->setChecked(on);
    }
}

// Same lookup by text as SetActionChecked, with the same silent return when the host or the action
// is missing.
void SetActionEnabled(const QString &text, bool on)
{
    if (EditorHost *host = EditorHost::Get()) {
        if (QAction *action = host->FindAction(text))
            action->setEnabled(on);
    }
}

} // namespace

// Shared frame of the plain commands: fetch the kernel view, run one operation on it, redraw. It
// does not check whether anything is marked, so the operation itself has to cope with an empty
// mark list. Commands that need a check or a dialog first fetch the view themselves.
template <typename Operation>
void TView::OnMarked(Operation operation)
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    operation(*view);
    Redraw();
}

// ---- selection and groups ----

void TView::SelectAll()
{
    OnMarked([](CGVDrawView &v) { v.MarkAll(); });
}

void TView::UnMarkAll()
{
    OnMarked([](CGVDrawView &v) { v.UnmarkAll(); });
}

void TView::Group()
{
    OnMarked([](CGVDrawView &v) { v.GroupMarked(nullptr); });
}

void TView::UnGroup()
{
    OnMarked([](CGVDrawView &v) { v.UnGroupMarked(); });
}

void TView::EnterGroup()
{
    OnMarked([](CGVDrawView &v) { v.EnterMarkedGroup(); });
}

void TView::LeaveGroup()
{
    OnMarked([](CGVDrawView &v) { v.LeaveOneGroup(); });
}

void TView::LeaveAll()
{
    OnMarked([](CGVDrawView &v) { v.LeaveAllGroup(); });
}

// This turns actions on and never off. A call with a count of 0 leaves the three actions as they
// are, so disabling them has to happen elsewhere.
void TView::UpdateGroupActions(int markCount)
{
    CGVDrawView *view = GetDrawView();
    if (markCount > 0)
        SetActionEnabled(QStringLiteral("Group"), true);
    // Ungrouping and entering need exactly one marked shape that really is a group. The cast gives
    // null both for another kind of shape and for no current shape, so one test covers the two
    // cases.
    if (markCount == 1 && view && dynamic_cast<CGVGroupShape *>(view->GetCurrentSelectComp())) {
        SetActionEnabled(QStringLiteral("Ungroup"), true);
        SetActionEnabled(QStringLiteral("Enter group editing"), true);
    }
}

// ---- combining, merging and breaking apart ----

void TView::Combine()
{
    OnMarked([](CGVDrawView &v) { v.CombineMarkedObjects(0); });
}

// The same kernel call as Combine; the argument alone, 1 instead of 0, tells the two commands
// apart.
void TView::ConnectShape()
{
    OnMarked([](CGVDrawView &v) { v.CombineMarkedObjects(1); });
}

void TView::Merge()
{
    OnMarked([](CGVDrawView &v) { v.MergeMarkedObjects(GVPMERGE_MERGE); });
}

void TView::Substract()
{
    OnMarked([](CGVDrawView &v) { v.MergeMarkedObjects(GVPMERGE_SUBTRACT); });
}

void TView::Intersect()
{
    OnMarked([](CGVDrawView &v) { v.MergeMarkedObjects(GVPMERGE_INTERSECT); });
}

void TView::Dismantle()
{
    OnMarked([](CGVDrawView &v) { v.DismantleMarkedObjects(0); });
}

// A second entry point with the same effect as Dismantle, so a change there reaches both commands.
void TView::Dismantle2()
{
    Dismantle();
}

// Stays outside OnMarked because the kernel is asked first whether the marked shapes can be broken
// up. The question and the action must pass the same argument, 1, or the answer would be about the
// other kind of dismantling that Dismantle does with 0.
void TView::BreakShape()
{
    CGVDrawView *view = GetDrawView();
    if (!view || !view->IsDismantlePossible(1))
        return;
    view->DismantleMarkedObjects(1);
    Redraw();
}

// ---- drawing order ----

void TView::PutToTop()
{
    OnMarked([](CGVDrawView &v) { v.PutMarkedToTop(); });
}

// MoreFront and MoreBack use the Mov calls of the view, PutToTop and PutToBottom the Put calls.
// The names are close, so take care not to swap them.
void TView::MoreFront()
{
    OnMarked([](CGVDrawView &v) { v.MovMarkedToTop(); });
}

void TView::MoreBack()
{
    OnMarked([](CGVDrawView &v) { v.MovMarkedToBtm(); });
}

void TView::PutToBottom()
{
    OnMarked([](CGVDrawView &v) { v.PutMarkedToBtm(); });
}

void TView::ReverseOrder()
{
    OnMarked([](CGVDrawView &v) { v.ReverseOrderOfMarked(); });
}

// A second entry point with the same effect as ReverseOrder.
void TView::ReverseOrder1()
{
    ReverseOrder();
}

// ---- turning and mirroring ----

void TView::Rotate90()
{
    OnMarked([](CGVDrawView &v) { v.RotateMarked90(); });
}

void TView::UnRotate90()
{
    OnMarked([](CGVDrawView &v) { v.RotateMarkedMinus90(); });
}

void TView::MirrorHoriz()
{
    OnMarked([](CGVDrawView &v) { v.MirrorMarkedObjHorizontal(0); });
}

void TView::MirrorVert()
{
    OnMarked([](CGVDrawView &v) { v.MirrorMarkedObjVertical(0); });
}

// ---- alignment on the snap rectangles ----

void TView::AlignLeft()
{
    // All six alignment commands give a value for one axis and NONE for the other, so a horizontal
    // alignment does not ask for a vertical one and the reverse.
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_LEFT, GVPVALIGN_NONE, 0); });
}

void TView::AlignCenter()
{
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_CENTER, GVPVALIGN_NONE, 0); });
}

void TView::AlignRight()
{
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_RIGHT, GVPVALIGN_NONE, 0); });
}

void TView::AlignTop()
{
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_NONE, GVPVALIGN_TOP, 0); });
}

void TView::AlignMiddle()
{
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_NONE, GVPVALIGN_CENTER, 0); });
}

void TView::AlignBottom()
{
    OnMarked([](CGVDrawView &v) { v.AlignMarkedObjects(GVPHALIGN_NONE, GVPVALIGN_BOTTOM, 0); });
}

// ---- conversion ----

void TView::ChangeToPath()
{
    OnMarked([](CGVDrawView &v) { v.ConvertMarkedToPathObj(0); });
}

void TView::ChangePolyObj()
{
    OnMarked([](CGVDrawView &v) { v.ConvertMarkedToPolyObj(0); });
}

// Shares the kernel call of ChangePolyObj; the argument 1 instead of 0 is the whole difference.
void TView::ConvertToCon()
{
    OnMarked([](CGVDrawView &v) { v.ConvertMarkedToPolyObj(1); });
}

// ---- equal sizes ----

void TView::SameSizeAs(const QString &title, bool width, bool height)
{
    // Gives the marked shapes the width, the height or both of one reference shape, as a single
    // undo step. Left and top edges stay where they are, so the shapes grow or shrink at the right
    // and bottom.
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model || view->GetMarkedObjCount() < 2)
        return;
    // The list runs from the shape marked last to the one marked first; the choice of the
    // reference below depends on that order.
    const QList<CGVDrawShape *> shapes = MarkedLastFirst(view);
    if (shapes.size() < 2)
        return;
    // The Ctrl+clicked shape, the one marked earliest of several; else the
    // one marked last.
    CGVDrawShape *reference = shapes.first();
    // Running from the end of the list visits the earliest marked shape first, so the first hit is
    // the earliest one carrying the reference mark. The decrement inside the test makes the body
    // see size - 1 down to 0.
    for (int i = shapes.size(); i-- > 0;) {
        if (shapes.at(i)->m_bReferenceMark) {
            reference = shapes.at(i);
            break;
        }
    }
    // Width and height are taken out as plain numbers before the loop, so they hold while the
    // rectangles of the shapes change.
    const GVPRect &r = reference->GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    model->BegUndo(title);
    for (CGVDrawShape *shape : shapes) {
        const GVPRect old = shape->GetSnapRect();
        GVPRect wanted = old;
        // With a reference 100 wide, a shape from 30 to 50 becomes 30 to 130; its height changes
        // just when the height flag is set too.
        if (width)
            wanted.right = old.left + w;
        if (height)
            wanted.bottom = old.top + h;
        // A shape that already fits, the reference among them, gets no undo record and is not
        // touched.
        if (wanted == old)
            continue;
        // The record is made before the rectangle changes and carries both the old and the new
        // one. The pointer goes to the model's undo step and is not deleted here.
        auto *undo = new CGVUndoPosObj(*shape);
        undo->m_rcOld = old;
        undo->m_rcNew = wanted;
        model->AddUndo(undo);
        SetSnapRectQuietly(shape, wanted);
    }
    // Closing the step re-adjusts the mark handles.
    view->EndUndo();
    Redraw();
}

// The three size commands differ in their two flags and in the title of the undo step.
void TView::SameWidth()
{
    SameSizeAs(QStringLiteral("Make Same Width"), true, false);
}

void TView::SameHeight()
{
    SameSizeAs(QStringLiteral("Make Same Height"), false, true);
}

void TView::SameSize()
{
    SameSizeAs(QStringLiteral("Make Same Size"), true, true);
}

// Makes each marked shape as high as it is wide. The width decides: a shape of 80 by 30 becomes 80
// by 80, with its top left corner kept. One marked shape is enough, as no reference is needed.
void TView::WidthHeight()
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model || view->GetMarkedObjCount() < 1)
        return;
    model->BegUndo(QStringLiteral("Undo Width = Height"));
    for (CGVDrawShape *shape : MarkedLastFirst(view)) {
        GVPRect r = shape->GetSnapRect();
        if (r.bottom - r.top == r.right - r.left)
            continue;
        // The undo record must be created before the new rectangle is set, while the shape still
        // has its old geometry.
        model->AddUndo(new CGVUndoGeoObj(*shape));
        r.bottom = r.top + (r.right - r.left);
        SetSnapRectQuietly(shape, r);
    }
    view->EndUndo();
    Redraw();
}

// ---- spacing ----

void TView::SpaceMarked(const QString &title, bool vertical, bool edgeToEdge)
{
    // Orders the marked shapes along one axis and lays them out again from the first one. Either
    // the gaps between them are made equal, or the shapes are pushed together without a gap. Three
    // shapes are the minimum in both cases.
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model || view->GetMarkedObjCount() < 3)
        return;
    QList<CGVDrawShape *> shapes = MarkedLastFirst(view);
    const int n = shapes.size();
    if (n < 3)
        return;
    // The three helpers hide the axis: the code below works with centre, start and end, whether
    // these are y values or x values.
    const auto centre = [vertical](const CGVDrawShape *s) {
        const GVPPoint c = CentreOf(s->GetSnapRect());
        return vertical ? c.y : c.x;
    };
    const auto start = [vertical](const CGVDrawShape *s) {
        const GVPRect &r = s->GetSnapRect();
        return vertical ? r.top : r.left;
    };
    const auto end = [vertical](const CGVDrawShape *s) {
        const GVPRect &r = s->GetSnapRect();
        return vertical ? r.bottom : r.right;
    };
    // Equal centres keep their order.
    for (int pass = 0; pass < n; ++pass) {
        // Neighbours are swapped when the later one has the smaller centre. As many passes as
        // there are shapes are enough for any starting order. The strict comparison keeps equal
        // centres in the order of the list, last marked first.
        for (int i = 0; i + 1 < n; ++i) {
            if (centre(shapes.at(i + 1)) < centre(shapes.at(i)))
                shapes.swapItemsAt(i, i + 1);
        }
    }
    int gap = 0;
    if (!edgeToEdge) {
        // Adds up the present distances between neighbours; overlapping shapes count as negative.
        // Shapes at 0-10, 20-30 and 60-70 have the gaps 10 and 30, so the sum is 40 and the even
        // gap 40 / 2 = 20.
        long sum = 0;
        for (int i = 1; i < n; ++i)
            sum += start(shapes.at(i)) - end(shapes.at(i - 1));
        // There is one gap fewer than shapes, and n is at least 3 here. The division drops a
        // remainder, which ends up in the gap before the last shape: gaps of 10 and 31 become 20
        // and 21.
        gap = int(sum / (n - 1));
    }
    model->BegUndo(title);
    // The far edge of the shape placed before, starting with the first shape, which does not move.
    // In the example for the sum it starts at 10, and the middle shape goes to 30-40, which leaves
    // 20 before the last one at 60.
    int p = end(shapes.first());
    // Even spacing keeps the first and the last shape; edge to edge moves
    // every shape but the first.
    const int last = edgeToEdge ? n - 1 : n - 2;
    for (int i = 1; i <= last; ++i) {
        CGVDrawShape *shape = shapes.at(i);
        const GVPRect r = shape->GetSnapRect();
        const int size = vertical ? r.bottom - r.top : r.right - r.left;
        // Recorded before the move, while the shape is still in its old place, and also for a
        // shape that turns out to stay where it is.
        model->AddUndo(new CGVUndoGeoObj(*shape));
        if (vertical)
            shape->MoveTo(r.left, p + gap);
        else
            shape->MoveTo(p + gap, r.top);
        // Advances by the size read before the move, so the next shape is placed from the new far
        // edge of this one.
        p += gap + size;
    }
    view->EndUndo();
    Redraw();
}

void TView::SpaceVert()
{
    SpaceMarked(QStringLiteral("Undo Space Vert"), true, false);
}

void TView::SpaceHorz()
{
    SpaceMarked(QStringLiteral("Undo Space Cross"), false, false);
}

// The Link commands close the gaps instead of evening them out. They share their undo titles with
// the Space commands of the same axis.
void TView::LinkVert()
{
    SpaceMarked(QStringLiteral("Undo Space Vert"), true, true);
}

void TView::LinkHorz()
{
    SpaceMarked(QStringLiteral("Undo Space Cross"), false, true);
}

void TView::Distribute()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() < 1)
        return;
    // The order matters, as in the other dialogs here: set the fields, call UpdateData, run the
    // dialog, call Save after it was accepted, and read the fields last.
    CHMISpaceSetDlg dialog(this);
    dialog.m_nHorz = 0;
    dialog.m_nVert = 0;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    // The fields are plain numbers. Holding them to 0 to 4 keeps any other number from being cast
    // to the two enumerations.
    view->DistributeMarkedObjects(U_DISTHorizontal(qBound(0, dialog.m_nHorz, 4)),
                                  U_DISTVertical(qBound(0, dialog.m_nVert, 4)));
    Redraw();
}

// ---- the view's switches ----

void TView::ShowGrid()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    // The exclusive or flips the grid bit and keeps all others: 0x0121 becomes 0x0101, and the
    // next call restores 0x0121.
    view->SetDisplayFlags(view->GetDisplayFlags() ^ kGridVisible);
    Redraw();
}

void TView::ShowHelplines()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    view->SetDisplayFlags(view->GetDisplayFlags() ^ kHelpLinesFront);
    view->InvalidateAllWin();
    Redraw();
}

void TView::LockPage()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    view->SetPageLocked(!view->IsPageLocked());
    // The tick is set from what the view reports after the change, so the action shows the view's
    // real state and not the one that was asked for.
    SetActionChecked(QStringLiteral("Lock page"), view->IsPageLocked());
}

// Without a view the page counts as not locked.
bool TView::IsPageLocked() const
{
    CGVDrawView *view = GetDrawView();
    return view && view->IsPageLocked();
}

// Not a switch back and forth: it makes the shapes in the page's own object list visible, marked
// or not, and a second call changes nothing more.
void TView::ShowVisible()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    for (unsigned long i = page->count(); i-- > 0;) {
        if (CGVDrawShape *shape = page->GetObj(i))
            shape->SetVisible(1);
    }
    Redraw();
}

void TView::HelpLine()
{
    CGVDrawView *view = GetDrawView();
    CGVPageView *pageView = view ? view->GetPageViewPvNum(0) : nullptr;
    if (!pageView)
        return;
    CHMIHelpLineSetDlg dialog(this);
    dialog.m_nSel = 0;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    // The point is the default, so any choice other than 1 or 2 gives a point at the origin.
    GVPHelpLineKind kind = GVPHELPLINE_POINT;
    if (dialog.m_nSel == 1)
        kind = GVPHELPLINE_VERTICAL;
    else if (dialog.m_nSel == 2)
        kind = GVPHELPLINE_HORIZONTAL;
    pageView->InsertHelpLine(GVPHelpLine(GVPPoint(0, 0), kind), 0xFFFF);
    Redraw();
}
