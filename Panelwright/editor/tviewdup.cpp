// The page editor's duplication commands: an array of copies of the marked
// shapes with a colour ramp, copies turned around a centre shape, and one
// copy beside the marked shapes from a duplicate handle.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmirotatedupdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/gvmultishapepropaction.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QColor>
#include <QtGui/QGuiApplication>

#include <cmath>

namespace {

// The three commands open their undo group under this one title, so each run can be taken back as
// a single step.
const char kDupTitle[] = "Undo Dup";

// The three channels of a chooser's colour; the alpha is not kept.
GVPColor ToColor(const QColor &c)
{
    // rgb() packs the colour as 0xAARRGGBB and the mask clears the top byte, so two chosen colours
    // that differ in alpha alone give no ramp.
    return GVPColor(quint32(c.rgb()) & 0xFFFFFFu);
}

// start + (end - start) * k / total per channel, truncated toward zero.
GVPColor RampColor(GVPColor start, GVPColor end, int k, int total)
{
    quint32 out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((quint32(start) >> shift) & 0xFF);
        const int b = int((quint32(end) >> shift) & 0xFF);
        // The product is taken in 64 bits before the division, so a large k cannot overflow it.
        // From 0 to 255 with total 4, k = 1 gives 63 and k = 3 gives 191; from 255 to 0, k = 1
        // gives 255 - 63 = 192. The callers keep k below total, so the last copy stops short of
        // the end colour. total must not be 0.
        const int c = a + int(qint64(b - a) * k / total);
        out |= quint32(c & 0xFF) << shift;
    }
    return GVPColor(out);
}

// A state shape shows its current state again after copying.
void ReapplyState(CGVDrawShape *shape)
{
    if (shape->GetStateString().isEmpty())
        return;
    const QString state = shape->GetStateType();
    if (!state.isEmpty())
        shape->SetStateType(state);
}

// Override cursors stack in Qt: the constructor pushes one and the destructor pops it, so the
// cursor comes back however the scope is left.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Neither inserts the copy nor records it for undo. The callers move, turn and colour it first and
// then hand it to InsertDupCopy, and the source shape gets its state applied again as well.
CGVDrawShape *TView::MakeDupCopy(CGVDrawShape *shape)
{
    CGVDrawShape *copy = shape->Clone(GetPage(), GetModel());
    ReapplyState(shape);
    ReapplyState(copy);
    return copy;
}

void TView::InsertDupCopy(CGVDrawShape *copy)
{
    CGVPage *page = GetPage();
    // The name is asked for while the copy is still off the page, and the insertion follows at
    // once, so the next copy's name is chosen with this one already in place.
    copy->SetKeyId1(page->GetUniqueName(copy));
    page->InsertObject(copy, 0xFFFF);
    GetModel()->AddUndo(new CGVUndoNewObj(*copy));
}

void TView::SetDupStartColor(CGVDrawShape *shape, quint32 rgb)
{
    const GVPColor color(rgb);
    // The shape marked first takes the ramp's start; its old colour comes
    // back with the step's undo.
    auto *action = new CGVMultiShapePropAction(*GetModel(), 0);
    // The action is told of the shape while it still has its old colour; after SetBkColor that
    // colour could no longer be read from it.
    action->AddShapeColor(shape, color, P_ID_BK_COLOR);
    shape->SetBkColor(color);
    GetModel()->AddUndo(action);
}

// The marked shapes themselves are the cell at row 0, column 0, and copies fill the other cells
// row by row. With 2 rows, 3 columns and 2 marked shapes, 5 cells are filled with 10 copies.
void TView::DupSet()
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model || !GetPage() || view->GetMarkedObjCount() == 0)
        return;
    const QList<CGVDrawShape *> shapes = MarkedLastFirst(view);
    if (shapes.isEmpty())
        return;
    CGVDrawShape *first = shapes.last();
    CHMIDupSetDlg dialog(this);
    dialog.m_colorStart = UToCr(first->GetBkColor());
    // Both colours open equal, so accepting the dialog without touching them leaves ramp false and
    // the copies keep their own colours.
    dialog.m_colorEnd = dialog.m_colorStart;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();

    const GVPColor start = ToColor(dialog.m_colorStart);
    const GVPColor end = ToColor(dialog.m_colorEnd);
    const bool ramp = start != end;
    // Measured once, before any copy exists. The steps come from the frame round all marked
    // shapes, so a group 100 wide with a column space of 20 has its copies at x offsets 0, 120 and
    // 240.
    const GVPRect area = view->GetTotalSelectSnapRect();
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    const int rows = qMax(0, dialog.m_nRows);
    const int cols = qMax(0, dialog.m_nCols);
    const int total = rows * cols;
    WaitCursor wait;
    model->BegUndo(QLatin1String(kDupTitle));
    // Counts cells, not shapes: all shapes copied into one cell get the same ramp colour. It also
    // counts the originals' cell, so the first copy has k = 1.
    int k = 0;
    int y = 0;
    for (int r = 0; r < rows; ++r) {
        int x = 0;
        for (int c = 0; c < cols; ++c) {
            if (r != 0 || c != 0) {
                for (CGVDrawShape *shape : shapes) {
                    CGVDrawShape *copy = MakeDupCopy(shape);
                    copy->NbcMove(GVPSize(x, y));
                    if (ramp)
                        copy->SetBkColor(RampColor(start, end, k, total));
                    InsertDupCopy(copy);
                }
            } else if (ramp) {
                SetDupStartColor(first, start);
            }
            ++k;
            x += w + dialog.m_nColSpace;
        }
        y += h + dialog.m_nRowSpace;
    }
    // No return lies between BegUndo and this call, so the group is closed on every path; an early
    // exit added in between would leave it open.
    view->EndUndo();
    Redraw();
    UpdateUndoActions();
}

void TView::RotateDup()
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    CGVPage *page = GetPage();
    if (!view || !model || !page || view->GetMarkedObjCount() == 0)
        return;
    const QList<CGVDrawShape *> shapes = MarkedLastFirst(view);
    if (shapes.isEmpty())
        return;
    CGVDrawShape *first = shapes.last();
    CHMIRotateDupDlg dialog(this);
    page->GetAllKeys(dialog.m_listNames);
    dialog.m_crStart = UToCr(first->GetBkColor());
    dialog.m_crEnd = dialog.m_crStart;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    if (dialog.m_strCenter.isEmpty())
        return;
    // The centre is looked up by its key, and a missing one ends the command before an undo group
    // is opened.
    CGVDrawShape *centre = page->FindShapeWithKey1(dialog.m_strCenter);
    if (!centre)
        return;
    const GVPPoint c = centre->GetSnapRect().Center();

    const int n = qMax(0, dialog.m_nCount);
    // Divides by n, not n - 1, because the originals count as the first position: an angle of 360
    // with n = 4 gives 0, 90, 180 and 270, and no copy lands back on the originals.
    const double step = n > 0 ? double(dialog.m_nAngle) / n : 0.0;
    const GVPColor start = ToColor(dialog.m_crStart);
    const GVPColor end = ToColor(dialog.m_crEnd);
    const bool ramp = start != end;
    WaitCursor wait;
    model->BegUndo(QLatin1String(kDupTitle));
    double sum = 0.0;
    for (int i = 0; i < n; ++i, sum += step) {
        // Only the running sum is rounded, never the step, so rounding errors do not add up. 360
        // over 7 gives 0, 51, 103, 154, 206, 257 and 309.
        const long angle = std::lround(sum);
        if (i == 0) {
            if (ramp)
                SetDupStartColor(first, start);
            continue;
        }
        for (CGVDrawShape *shape : shapes) {
            CGVDrawShape *copy = MakeDupCopy(shape);
            // Each copy is cloned from the original and turned by its whole angle, not from the
            // copy before it.
            copy->RotateShape(double(angle), c.x, c.y);
            // "Text does not rotate": a text shape's copy turns back about its
            // own centre, so it moves round the centre but stays upright.
            if (dialog.m_bTextFixed && dynamic_cast<CGVTextShape *>(copy))
                copy->RotateFromCenter(int(-copy->GetRotateAngle()));
            if (ramp)
                copy->SetBkColor(RampColor(start, end, i, n));
            InsertDupCopy(copy);
        }
    }
    view->EndUndo();
    Redraw();
    UpdateUndoActions();
}

// Sides 1 to 4 are left, above, right and below. The range check matters because side - 1 indexes
// the offsets.
void TView::DuplicateToSide(int side)
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model || !GetPage() || view->GetMarkedObjCount() == 0 || side < 1 || side > 4)
        return;
    const QList<CGVDrawShape *> shapes = MarkedLastFirst(view);
    const GVPRect area = view->GetTotalSelectSnapRect();
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    // The gap is 20 units: for a marked area 100 wide and 50 high, side 3 moves by (120, 0) and
    // side 2 by (0, -70). All shapes share one offset, so the group keeps its arrangement.
    const GVPSize offsets[4] = {GVPSize(-w - 20, 0), GVPSize(0, -h - 20), GVPSize(w + 20, 0), GVPSize(0, h + 20)};
    WaitCursor wait;
    model->BegUndo(QLatin1String(kDupTitle));
    for (CGVDrawShape *shape : shapes) {
        CGVDrawShape *copy = MakeDupCopy(shape);
        copy->NbcMove(offsets[side - 1]);
        InsertDupCopy(copy);
    }
    view->EndUndo();
    Redraw();
    UpdateUndoActions();
}
