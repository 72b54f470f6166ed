// The property editor's writes into the marked shapes.

#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvmultishapepropaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"

namespace {

// For these two ids a single marked table with selected cells takes the colour in its cells
// instead of as a shape property.
const int kBackColorId = 1712;
const int kFontColorId = 1507;

} // namespace

// Opens a bracket in which successive writes collapse into one undo step. Clearing the remembered
// step keeps the first write from taking back one that belongs to an earlier opening.
void TView::BeginPropertyEdit()
{
    m_propertyEdit = true;
    m_propertyStep = nullptr;
    m_propertyStepCount = 0;
}

void TView::EndPropertyEdit()
{
    m_propertyEdit = false;
    m_propertyStep = nullptr;
    m_propertyStepCount = 0;
}

// The shape argument is ignored; the value goes to the marked shapes. Inside a bracket, moving a
// left edge from 10 to 11 and then to 12 first undoes the step to 11 and then posts one from 10 to
// 12, so a single undo returns to 10.
void TView::SetShapeProperty(CGVDrawShape *, const FANY &value, int id)
{
    CGVDataModel *model = GetModel();
    if (!model || !GetDrawView())
        return;
    if (!m_propertyEdit) {
        WriteShapeProperty(value, id);
        UpdateUndoActions();
        return;
    }
    // A later write of the same opening takes back the step the earlier one
    // posted, so the new step starts from the value before the opening.
    if (m_propertyStep && model->GetUndoActionCount() == m_propertyStepCount
        && model->GetUndoAction(0) == m_propertyStep) {
        // Taking back a cell step brings back the grid without its
        // selection; the cells stay selected for the write that follows.
        GVXNewTableShape *table = GetMarkedTable();
        GVPCellPos start, end;
        const bool cells = table && table->isSelecting();
        if (cells)
            table->getSelectedGVPCells(start, end, 0);
        model->Undo();
        // The selection is put back only if the same table is still the one marked after the undo.
        if (cells && GetMarkedTable() == table)
            table->setSelectedGVPCells(start, end);
    }
    m_propertyStep = nullptr;
    const unsigned long before = model->GetUndoActionCount();
    WriteShapeProperty(value, id);
    // Undo keeps the steps it took back for redo; the write that follows
    // posts a new step, which drops them.
    if (model->GetUndoActionCount() > 0 && model->GetUndoActionCount() >= before
        && model->GetRedoActionCount() == 0) {
        m_propertyStep = model->GetUndoAction(0);
        m_propertyStepCount = model->GetUndoActionCount();
    }
    UpdateUndoActions();
}

// Takes one of three routes: position and size of a single shape, colours of selected table cells,
// or a property on all marked shapes. The caller must have checked that model and view exist.
void TView::WriteShapeProperty(const FANY &value, int id)
{
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    const quint32 count = view->GetMarkedObjCount();
    if (count == 0)
        return;
    QList<CGVDrawShape *> shapes;
    for (quint32 i = count; i-- > 0;)
        if (CGVDrawShape *shape = view->GetMarkedObjByIndex(i))
            shapes.append(shape);
    CGVDrawShape *first = view->GetMarkedObjByIndex(0);
    if (!first)
        return;

    if (id >= 990 && id <= 993) {
        if (count != 1)
            return;
        const GVPRect old = first->GetSnapRect();
        GVPRect r = old;
        const int v = value.nVal;
        switch (id) {
        case 990:
            // The right edge moves first because it still needs the old left: 10 to 110 with v 30
            // becomes 30 to 130, width kept. The top case works the same way.
            r.right = r.right + v - r.left;
            r.left = v;
            break;
        case 991:
            r.bottom = r.bottom + v - r.top;
            r.top = v;
            break;
        case 992:
            r.right = r.left + v;
            break;
        default:
            r.bottom = r.top + v;
            break;
        }
        if (r == old)
            return;
        model->BegUndo(QStringLiteral("Undo Geo"));
        // The undo object is made from the shape before SetLogicRect, so that it can hold the old
        // geometry.
        model->AddUndo(new CGVUndoGeoObj(*first));
        first->SetLogicRect(r);
        view->EndUndo();
        Redraw();
        return;
    }

    if (count == 1 && (id == kBackColorId || id == kFontColorId)) {
        if (auto *table = dynamic_cast<GVXNewTableShape *>(first)) {
            QList<GVPCell *> cells;
            table->GetSelectCells(cells);
            // With no cell selected, control falls through and the colour is written as a property
            // of the table shape.
            if (!cells.isEmpty()) {
                const GVPColor colour(quint32(value.crVal) & 0xFFFFFF);
                bool changes = false;
                for (GVPCell *cell : cells)
                    changes |= id == kBackColorId ? quint32(cell->m_crFill) != quint32(colour)
                                                  : quint32(cell->m_crFont) != quint32(colour);
                // The cells already hold it: no step.
                if (!changes)
                    return;
                model->BegUndo(QStringLiteral("Table Cell Color"));
                model->AddUndo(new CGVPSdrTableGeoAction(*table));
                for (GVPCell *cell : cells) {
                    if (id == kBackColorId) {
                        cell->ReleaseBrushObject();
                        cell->m_crFill = colour;
                    } else {
                        cell->SetFontColor(colour);
                    }
                }
                view->EndUndo();
                table->UpdateControl();
                return;
            }
        }
    }

    model->BegUndo();
    auto *action = new CGVMultiShapePropAction(*model, 0);
    // Must run before PutPropValue, while the shapes still hold the old values.
    action->AddShapes(shapes, value, id);
    if (action->GetActionCount() == 0) {
        // Every shape holds the value already: nothing to record.
        delete action;
        // The undo group is already open, so this early exit has to close it as well.
        view->EndUndo();
        return;
    }
    model->AddUndo(action);
    for (CGVDrawShape *shape : shapes)
        shape->PutPropValue(id, value);
    view->EndUndo();
    Redraw();
}
