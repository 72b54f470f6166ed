/*
 * Keeps the host's commands and text-format controls in step with the view's selection, and serves
 * picks from the object tree. UpdateEditActions turns commands on by mark count, clears the format
 * controls, then fills them from the one selected shape or table cell. A tree pick goes through
 * ShowShapeFromTree, which first checks that the page still holds the shape, then selects it and
 * either centres the view on it or passes it to EditShapeFromTree. That method copies shape values
 * into a dialog and writes them back only when the dialog is accepted.
 */
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmirichtextdlg.h"
#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>

namespace {

// What the format controls show of a font.
struct TextFormat
{
    QString face;
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // -1 matches none of the three alignment actions, so a default TextFormat leaves them all
    // unchecked.
    int horzAlign = -1;
};

// The index is the alignment value that ShowFormat compares with horzAlign: 0 left, 1 center, 2
// right. Reordering the texts would check the wrong action.
const char *const kAlignActions[] = {"Text left...", "Text center alignment...", "Text Alignment Right..."};

void CheckAction(EditorHost *host, const QString &text, bool on)
{
    if (QAction *action = host->FindAction(text))
        action->setChecked(on);
}

// Unchecks what the format has off; the boxes keep what they showed unless
// the format gives a face or a size.
void ShowFormat(EditorHost *host, const TextFormat &format)
{
    if (QFontComboBox *box = format.face.isEmpty() ? nullptr : host->FontBox()) {
        // Without the blocker, setting the font here would emit the box's change signals as if the
        // user had picked one. It lasts until the end of this block.
        const QSignalBlocker quiet(box);
        box->setCurrentFont(QFont(format.face));
    }
    if (QComboBox *box = format.pointSize > 0 ? host->FontSizeBox() : nullptr) {
        const QSignalBlocker quiet(box);
        box->setCurrentText(QString::number(format.pointSize));
    }
    CheckAction(host, QStringLiteral("Bold"), format.bold);
    CheckAction(host, QStringLiteral("Italic"), format.italic);
    CheckAction(host, QStringLiteral("Underline"), format.underline);
    // With horzAlign 1 only the center action is checked; a value outside 0 to 2 unchecks all
    // three.
    for (int i = 0; i < 3; ++i)
        CheckAction(host, QLatin1String(kAlignActions[i]), format.horzAlign == i);
}

// The table's one selected cell, or null with none or several.
const GVPCell *SingleSelectedCell(const GVXNewTableShape *table)
{
    const GVPCell *found = nullptr;
    for (int r = 0; r < table->GetRows(); ++r) {
        for (int c = 0; c < table->GetColumns(); ++c) {
            // GetCell takes the column first, then the row.
            const GVPCell *cell = table->GetCell(c, r);
            if (!cell || cell->isMerged() || !cell->m_bSelected)
                continue;
            // A second selected cell settles the answer, so the scan stops there.
            if (found)
                return nullptr;
            found = cell;
        }
    }
    return found;
}

// Searches depth first through nested groups. It compares addresses and never dereferences shape,
// so a pointer from an outdated tree can be looked up. A null list holds nothing.
bool ListHolds(const GVPObjList *list, const CGVDrawShape *shape)
{
    for (unsigned long i = 0; list && i < list->count(); ++i) {
        CGVDrawShape *member = list->GetObj(i);
        if (member == shape)
            return true;
        if (auto *group = dynamic_cast<CGVGroupShape *>(member)) {
            if (ListHolds(group->GetSubList(), shape))
                return true;
        }
    }
    return false;
}

} // namespace

void TView::UpdateEditActions(int markCount)
{
    EditorHost *host = EditorHost::Get();
    CGVDrawView *view = GetDrawView();
    if (!host)
        return;
    // The host keeps commands that are not built yet disabled.
    if (markCount > 0) {
        for (const char *text : {"&Cut", "&Copy", "Delete", "Multiple clones...", "Multiple rotation clone...",
                                 "Shape Properties...", "Graphic state...", "Name...", "New Port...",
                                 "Port Setting...", "Composite Graphics Settings..."})
            host->EnableCommand(QLatin1String(text), true);
    }
    // A selected help line can be deleted too, so Delete is enabled even when markCount is 0.
    CGVPageView *pageView = view ? view->GetPageViewPvNum(0) : nullptr;
    if (pageView && pageView->HasSelectedHelpLine())
        host->EnableCommand(QStringLiteral("Delete"), true);
    // "Group", "Ungroup" and "Enter group editing".
    UpdateGroupActions(markCount);

    // Clearing first means that no selection, or several shapes, leaves no style or alignment
    // checked from the previous one.
    ShowFormat(host, TextFormat());
    CGVDrawShape *shape = (view && markCount == 1) ? view->GetCurrentSelectComp() : nullptr;
    if (!shape)
        return;
    TextFormat format;
    auto *table = dynamic_cast<GVXNewTableShape *>(shape);
    // One selected cell supplies the format instead of the table. With none or several, the table
    // is treated like any other shape below.
    if (const GVPCell *cell = table ? SingleSelectedCell(table) : nullptr) {
        format.face = cell->m_strFaceName;
        format.pointSize = cell->m_nPointSize;
        // Weights above 500 count as bold: 700 checks the action, 400 and 500 do not.
        format.bold = cell->m_nWeight > 500;
        format.italic = cell->m_bItalic != 0;
        format.underline = cell->m_bUnderline != 0;
        format.horzAlign = cell->m_nHAlign;
        ShowFormat(host, format);
        return;
    }
    format.face = shape->GetFaceName();
    format.pointSize = shape->GetPointSize();
    format.bold = shape->GetWeight() > 500;
    format.italic = shape->GetItalic() != 0;
    format.underline = shape->GetUnderline() != 0;
    format.horzAlign = int(shape->GetTextHorzAlignment());
    ShowFormat(host, format);
    if (dynamic_cast<CGVGroupShape *>(shape))
        host->EnableCommand(QStringLiteral("Multi-State Builder..."), true);
}

void TView::UpdateObjectsTree()
{
    if (EditorHost *host = EditorHost::Get())
        host->ShowPageShapes(GetPage());
}

bool TView::HoldsShape(const CGVDrawShape *shape) const
{
    CGVPage *page = GetPage();
    return shape && page && ListHolds(page, shape);
}

void TView::ShowShapeFromTree(CGVDrawShape *shape, bool edit)
{
    // HoldsShape must pass before anything below uses the shape, since the pointer may be stale.
    CGVDrawView *view = GetDrawView();
    // A tree filled before the shape was deleted, or from another page.
    if (!view || !HoldsShape(shape))
        return;
    view->SelectComp(shape);
    if (edit) {
        EditShapeFromTree(shape);
        return;
    }
    const GVPRect &r = shape->GetSnapRect();
    // An empty rectangle has a marker in right or bottom, not a coordinate, so a midpoint would be
    // meaningless and the left top corner is used. Otherwise left 100 and right 300 give x 200.
    const bool empty = r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
    const QPointF point = empty ? QPointF(r.left, r.top)
                                : QPointF(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    centerOn(point);
    Redraw();
}

void TView::EditShapeFromTree(CGVDrawShape *shape)
{
    if (!shape)
        return;
    if (dynamic_cast<CHMIRichTextShape *>(shape)) {
        CHMIRichTextDlg dialog(this);
        shape->GetPropStringValue(dialog.m_strHtml, P_ID_EXT_CHOICELIST);
        // Both dialogs keep this order: fill the fields, UpdateData, run, Save, then read the
        // fields back.
        dialog.UpdateData();
        if (RunHMIDialog(dialog) != QDialog::Accepted)
            return;
        dialog.Save();
        shape->PutPropStringValue(P_ID_EXT_CHOICELIST, dialog.m_strHtml);
        shape->SetChanged();
        // No undo step records it: the page still has to be saved.
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
        Redraw();
        return;
    }
    CHMIShapePropDlg dialog(this);
    // Held by value, so the setters below cannot change it before it is compared with the new
    // rectangle.
    const GVPRect snap = shape->GetSnapRect();
    // Packs four switches into bits: 1 move protect, 2 resize protect, 4 no rotate, 8 not
    // markable. A shape that is move protected and may not rotate gives 5. The same bits are
    // unpacked after Save.
    dialog.m_nFlag = quint8((shape->m_bMoveProtect ? 1 : 0) | (shape->m_bResizeProtect ? 2 : 0)
                            | (shape->m_bNoRotate ? 4 : 0) | (shape->m_bNotMarkable ? 8 : 0));
    dialog.m_nTrans = shape->GetTransparentValue();
    dialog.m_nArrowSize = shape->GetArrowLength();
    dialog.m_nX = snap.left;
    dialog.m_nY = snap.top;
    dialog.m_nWidth = snap.right - snap.left;
    dialog.m_nHeight = snap.bottom - snap.top;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    shape->SetMoveProtect(dialog.m_nFlag & 1);
    shape->m_bNotMarkable = (dialog.m_nFlag & 8) ? 1 : 0;
    shape->SetResizeProtect((dialog.m_nFlag & 2) ? 1 : 0);
    shape->m_bNoRotate = (dialog.m_nFlag & 4) ? 1 : 0;
    shape->SetTransparentValue(static_cast<unsigned char>(dialog.m_nTrans));
    shape->SetArrowLength(dialog.m_nArrowSize);
    // The dialog edits position and size, so the far edges are rebuilt: x 10 with width 50 gives
    // right 60.
    const GVPRect rect(dialog.m_nX, dialog.m_nY, dialog.m_nX + dialog.m_nWidth, dialog.m_nY + dialog.m_nHeight);
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    // An unchanged rectangle opens no undo step.
    if (model && view && !(rect == snap)) {
        model->BegUndo(QStringLiteral("Undo Geo"));
        // Must be built before SetLogicRect, while the shape still has its old geometry.
        model->AddUndo(new CGVUndoGeoObj(*shape));
        shape->SetLogicRect(rect);
        view->EndUndo();
    }
    Redraw();
    UpdateUndoActions();
}
