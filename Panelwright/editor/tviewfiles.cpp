// The pages of the page file: adding, duplicating and deleting pages, and
// opening the page files that a shape's click actions name.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmipagedupdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QMessageBox>

namespace {
// The category name is what Qt's logging rules use to switch these messages on or off.
Q_LOGGING_CATEGORY(lcPages, "panelwright.pages")
// The action that opens page files.
const int kOpenPageAction = 12;
// Shape type of the arc-circle shape drawn as a full ellipse.
const quint16 kEllipseType = 4;
} // namespace

// Hands the host the last page's name as the current one. That holds because adding, duplicating
// and deleting each make the last page current before they call this.
void TView::ShowLastPageInSelector()
{
    CGVDataModel *model = GetModel();
    EditorHost *host = EditorHost::Get();
    // With no pages, the count less one would wrap round to 65535 in the cast below.
    if (!model || !host || model->GetPageCount() == 0)
        return;
    host->ShowCurrentPageName(model->GetPage(quint16(model->GetPageCount() - 1))->GetName());
}

void TView::AddNewPage()
{
    CGVDataModel *model = GetModel();
    if (!model || !m_scene)
        return;
    auto *page = new CGVPage(model, 0);
    // The new page takes the size the scene has now, not a fixed default.
    page->SetSize(m_scene->GetSize());
    page->SetBorder(0, 0, 0, 0);
    const QString name = model->GetUniquePageName();
    model->InsertPage(page, 0xFFFF);
    page->SetName(name);
    // If the shape cannot be made or is of another type, the cast gives null and the page is still
    // added, just without the ellipse.
    if (auto *ellipse = dynamic_cast<CGVArcCircShape *>(PVDraw()->MakeNewObject(100, kEllipseType, page, model))) {
        ellipse->Create(GVPRect(50, 50, 200, 300), 0, 36000, QString());
        ellipse->SetModel(model);
        ellipse->SetKeyId1(page->GetUniqueName(ellipse));
        page->InsertObject(ellipse, 0xFFFF);
    }
    QStringList names;
    // Read after the insertion and the naming, so the list given to the host already holds the new
    // page.
    model->GetAllPages(names);
    if (EditorHost *host = EditorHost::Get())
        host->SetPageNames(names);
    SetCurrentPage(model->GetPageCount());
    ShowLastPageInSelector();
    model->SetChanged(1);
    Redraw();
}

void TView::DupPage()
{
    CGVDataModel *model = GetModel();
    if (!model)
        return;
    CHMIPageDupDlg dlg;
    for (quint16 i = 0; i < model->GetPageCount(); ++i) {
        if (CGVPage *page = model->GetPage(i))
            dlg.m_listPages << page->GetName();
    }
    dlg.m_nSel = model->GetCurrPageIndex();
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    const int row = dlg.m_nSel;
    // The selection is checked again before it is cast to unsigned, where a -1 would turn into
    // 65535.
    if (row < 0 || row >= model->GetPageCount())
        return;
    const quint16 count = model->GetPageCount();
    // First and last page of the range are the same, so one page is copied. The count was taken
    // before the copy and so points behind the last page: with 3 pages it is 3.
    model->CopyPages(quint16(row), quint16(row), count, 0, 0);
    model->SetChanged(1);
    SetCurrentPage(model->GetPageCount());
    UpdatePageCombo();
    ShowLastPageInSelector();
    Redraw();
}

void TView::DelPage()
{
    CGVDataModel *model = GetModel();
    if (!model)
        return;
    const int current = model->GetCurrPageIndex();
    // The only remaining page is never deleted, so there is a page left to make current
    // afterwards.
    if (current < 0 || !model->GetPage(quint16(current)) || model->GetPageCount() < 2)
        return;
    if (AfxMessageBox(tr("Do you really want to delete this page? The deleted page cannot be recovered!"))
        != QMessageBox::Yes)
        return;
    // Comes after the question, so answering No leaves a running edit alone, and before the
    // removal, while the page being edited still exists.
    EndInPlaceEdit();
    // The kernel view lets go of the page before it goes.
    if (CGVDrawView *view = GetDrawView()) {
        if (GetPage() == model->GetPage(quint16(current)))
            view->HideAllPages();
    }
    // Without this the member would keep pointing at a deleted page. The comparison has to be made
    // while the page is still in the model.
    if (m_shownPage == model->GetPage(quint16(current)))
        m_shownPage = nullptr;
    // RemovePage hands the page back and the deletion is done here, so nothing below may use a
    // pointer to it.
    delete model->RemovePage(quint16(current));
    model->SetChanged(1);
    Redraw();
    QStringList names;
    model->GetAllPages(names);
    if (EditorHost *host = EditorHost::Get())
        host->SetPageNames(names);
    // The last page becomes current, whichever page was deleted.
    SetCurrentPage(model->GetPageCount());
    ShowLastPageInSelector();
    Redraw();
}

// Returns the full path of a file named directly in the folder, or an empty string when the name
// is refused. Callers must test for the empty result.
QString TView::SafePageFilePath(const QString &folder, const QString &name)
{
    // The name must be a plain file name. Any ".." is refused, even inside a name such as "a..b".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")))
        return QString();
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(name));
    // A link inside the folder must not lead out of it either.
    const QString canonicalBase = QDir(base).canonicalPath();
    // canonicalFilePath resolves links and is empty for a file that does not exist, so such a name
    // is judged by its text alone. A link in the folder that points to a file elsewhere is
    // refused. Both sides are resolved, so the folder may itself be reached through a link.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !canonicalBase.isEmpty()
        && !canonical.startsWith(canonicalBase + QLatin1Char('/')))
        return QString();
    // The slash is part of the comparison: with the base "/proj", a path under "/proj2" does not
    // pass.
    if (!path.startsWith(base + QLatin1Char('/')))
        return QString();
    return path;
}

void TView::OpenPage()
{
    CGVDrawView *view = GetDrawView();
    EditorHost *host = EditorHost::Get();
    if (!view || !host || view->GetMarkedObjCount() != 1)
        return;
    CGVDrawShape *shape = view->GetMarkedObjByIndex(0);
    QString actions;
    if (!shape || !shape->FindProperty(P_SHAPE_ONUP_EXP))
        return;
    shape->GetPropStringValue(actions, P_SHAPE_ONUP_EXP);
    if (actions.isEmpty())
        return;
    const QString folder = host->PageFolder();
    // Entries are separated by '#' and each is a number, a comma and a name. "12,main#05,other"
    // opens main and skips the second entry.
    for (const QString &entry : actions.split(QLatin1Char('#'))) {
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char(','));
        // A name that itself holds a comma splits into three parts and is skipped.
        if (parts.size() != 2)
            continue;
        bool ok = false;
        // Only the first two characters of the field are read as the number. Text that is no
        // number gives 0 and is skipped as well.
        if (parts.at(0).left(2).toInt(&ok) != kOpenPageAction || !ok)
            continue;
        const QString path = SafePageFilePath(folder, parts.at(1));
        if (path.isEmpty()) {
            // A refused name is logged and the loop goes on, so the other links of the shape still
            // open.
            qCWarning(lcPages) << "page link skipped, not a page file of the project:" << parts.at(1);
            continue;
        }
        host->OpenPageFile(path);
    }
}
