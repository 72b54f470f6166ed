// The page editor's table-cell commands on the selected cells of the one
// marked table: merge, split, insert and delete rows and columns.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/cgvtablesplitdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"

namespace {

// Operation codes of the table's insert and delete.
const int kInsertRows = 2007;
const int kInsertColumns = 2008;
const int kDeleteRows = 2009;
const int kDeleteColumns = 2010;

} // namespace

GVXNewTableShape *TView::GetMarkedTable() const
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() != 1)
        return nullptr;
    return dynamic_cast<GVXNewTableShape *>(view->GetMarkedObjByIndex(0));
}

template <typename Operation>
void TView::ChangeMarkedTable(const QString &title, Operation operation)
{
    GVXNewTableShape *table = GetMarkedTable();
    CGVDataModel *model = GetModel();
    if (!table || !model)
        return;
    model->BegUndo(title);
    // The whole grid before the change, for undo.
    model->AddUndo(new CGVPSdrTableGeoAction(*table));
    operation(*table);
    table->updateTableObject();
    table->UpdateControl();
    GetDrawView()->EndUndo();
}

void TView::TableMerge()
{
    ChangeMarkedTable(QStringLiteral("Merge Table Cells"), [](GVXNewTableShape &t) { t.MergeMarkedCells(); });
}

void TView::TableInsert()
{
    ChangeMarkedTable(QStringLiteral("Insert Table Row"), [](GVXNewTableShape &t) { t.onInsert(kInsertRows, 1, 1); });
}

void TView::TableInsertCol()
{
    ChangeMarkedTable(QStringLiteral("Insert Table Column"),
                      [](GVXNewTableShape &t) { t.onInsert(kInsertColumns, 1, 1); });
}

// Both deletes are recorded as "Delete Table Column", as every cell edit is.
void TView::TableDeleteRow()
{
    ChangeMarkedTable(QStringLiteral("Delete Table Column"), [](GVXNewTableShape &t) { t.onDelete(kDeleteRows); });
}

void TView::TableDeleteCol()
{
    ChangeMarkedTable(QStringLiteral("Delete Table Column"),
                      [](GVXNewTableShape &t) { t.onDelete(kDeleteColumns); });
}

void TView::TableSplit()
{
    if (!GetMarkedTable())
        return;
    CGVTableSplitDlg dialog(this);
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    const bool horizontal = dialog.m_bHorizontal;
    const int quantity = dialog.m_nQuantity;
    ChangeMarkedTable(QStringLiteral("Split Table Cell"),
                      [horizontal, quantity](GVXNewTableShape &t) { t.SplitMarkedCells(horizontal, quantity); });
}
