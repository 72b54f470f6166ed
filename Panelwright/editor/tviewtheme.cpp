// The page view's colour theme: a style of the designer's table becomes the
// page's default style and page colour. Nothing is recorded for undo.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

void TView::ColorTheme()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    CHMIStyleDefDlg dialog(this);
    dialog.m_style = page->GetDefaultStyle();
    dialog.m_bPick = true;
    EditorHost *host = EditorHost::Get();
    dialog.UpdateData(host ? host->ShapeStyles() : nullptr);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    const QColor canvas = dialog.m_style.m_crPreviewBk;
    page->SetBackColor(GVPColor(quint32(canvas.red()) << 16 | quint32(canvas.green()) << 8 | quint32(canvas.blue())));
    page->SetDefaultStyle(dialog.m_style);
    if (CGVDataModel *model = GetModel())
        model->SetModifiedFlag(1);
    if (DiagramScene *scene = GetScene())
        scene->Redraw();
    Redraw();
}
