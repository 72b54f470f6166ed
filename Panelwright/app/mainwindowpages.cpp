// Opening, finding and closing the main window's page windows: from the
// project tree, by path and by drag and drop.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidgetItem>

namespace {
// A drop opens at most this many page files.
const int kMaxDroppedPages = 33;

// The picture files the project tree puts on a page.
bool IsPictureEnding(const QString &ending)
{
    // The caller passes the last four characters in lower case. "photo.JPG" therefore matches as
    // ".jpg", while "photo.jpeg" arrives as "jpeg" and does not match.
    for (const char *picture : {".png", ".jpg", ".bmp", ".ico", ".gif"}) {
        if (ending == QLatin1String(picture))
            return true;
    }
    return false;
}
} // namespace

void MainWindow::OpenSubWindow(QTreeWidgetItem *item, int column)
{
    if (!IsProjectOpen() || !item)
        return;
    const QString text = item->text(column);
    // The text must be longer than the ending itself, so an item named just ".pvg" has no ending
    // and opens nothing.
    const QString ending = text.size() > 4 ? text.right(4).toLower() : QString();
    if (ending == QLatin1String(".pvg")) {
        OpenPageFile(GetPvgPath() + text);
        return;
    }
    // Matched with case, as the tree shows them.
    if (text == QLatin1String("Variable Manager")) {
        VariableManager();
    } else if (text == QLatin1String("User Manager")) {
        QHMIUserManagerDlg dlg(m_pProject, this);
        RunHMIDialog(dlg);
    } else if (text == QLatin1String("Project Settings")) {
        ProjectSettings();
    } else if (text == QLatin1String("IO Device Manager")) {
        CGVDeviceManagerDlg dlg(m_pProject, this);
        RunHMIDialog(dlg);
    } else if (text == QLatin1String("Condition Manager")) {
        CHMIConditionManagerDlg dlg(m_pProject, this);
        RunHMIDialog(dlg);
    } else if (text == QLatin1String("Screen Layout")) {
        OpenPageLayout();
    } else if (text == QLatin1String("Release")) {
        OutputExe();
    } else if (text == QLatin1String("Open project folder")) {
        QString folder = m_strProjectFolder;
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    } else if (IsPictureEnding(ending)) {
        // A picture of the resource branch lands on the page in front.
        if (MdiChild *child = activeMdiChild())
            child->GetView()->InsertImageFile(GetMediaPath() + text);
    }
}

// Returns true only when a new window was created and loaded. A page that is already open is
// brought to the front and gives false, just like a missing or unreadable file, so callers that
// need the window look it up afterwards. IssueClicked uses the true case to let a new window
// settle its layout first.
bool MainWindow::OpenPageFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const QString base = PageBaseName(path);
    if (base.isEmpty())
        return false;
    const QString title = base + QStringLiteral(".pvg");
    bool found = false;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        if (!ShowsPageFile(window, path))
            continue;
        ActivatePageWindow(window);
        window->showMaximized();
        window->setVisible(true);
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->SetPageTitle(title);
        // The title is set and the page marked open again even for an existing window, so both
        // agree with the file name just asked for.
        MarkPageOpen(title);
        found = true;
    }
    if (found)
        return false;
    return OpenPageWindow(path, base);
}

QString MainWindow::PageSourceToLoad(const QString &path, bool *recovered)
{
    *recovered = false;
    const QString copy = MdiChild::RecoveryPath(path);
    const QFileInfo kept(copy);
    if (!kept.isFile())
        return path;
    // Older than the saved page: nothing of it is worth offering.
    if (kept.lastModified() <= QFileInfo(path).lastModified()) {
        QFile::remove(copy);
        return path;
    }
    const int answer =
        GVMessageBox(this, QMessageBox::Question, tr("Orvane"),
                     tr("Autosave kept changes to '%1' that were not saved (%2).\nOpen the page with them? No opens "
                        "the page as it was saved and deletes the kept changes.")
                         .arg(QFileInfo(path).fileName(),
                              kept.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Any answer other than Yes deletes the copy, so the same changes are not offered again at the
    // next opening.
    if (answer != QMessageBox::Yes) {
        QFile::remove(copy);
        return path;
    }
    *recovered = true;
    return copy;
}

bool MainWindow::LoadPageOrKeptCopy(MdiChild *child, const QString &path, bool *recovered)
{
    // The first attempt loads whichever file PageSourceToLoad chose. If that was the saved page, a
    // failure is final. If it was the recovery copy, the saved page is tried in the same window,
    // and recovered goes back to false so that the page does not count as modified.
    const QString source = PageSourceToLoad(path, recovered);
    if (LoadPageFile(child, source))
        return true;
    // A copy that cannot be read leaves the saved page.
    if (!*recovered)
        return false;
    *recovered = false;
    return LoadPageFile(child, path);
}

bool MainWindow::OpenPageWindow(const QString &path, const QString &base)
{
    const QString title = base + QStringLiteral(".pvg");
    // The window is created before the file is read because the loader needs its view and model.
    // It is shown only after everything below has succeeded.
    MdiChild *child = createMdiChild();
    child->m_strPageName = base;
    bool recovered = false;
    const bool loaded = LoadPageOrKeptCopy(child, path, &recovered);
    if (!loaded) {
        // An unreadable file leaves no window behind.
        child->GetView()->GetModel()->SetChanged(0);
        child->close();
        return false;
    }
    CGVDataModel *model = child->GetView()->GetModel();
    // A document without pages has no page 0 to ask, so the scene keeps the size it already has.
    const GVPSize size = model->GetPageCount() ? model->GetPage(0)->GetSize() : child->GetScene()->GetSize();
    // The window is given the path of the page even when the contents came from the recovery copy,
    // so the page keeps its own name and file.
    SetCurrentFile(path);
    m_strLastOpened = path;
    child->m_bHasFile = 1;
    child->GetView()->SetCurrentPage(0);
    child->GetView()->SetCurrentFile(path);
    child->GetScene()->SetSize(size);
    child->GetView()->UpdateSceneRect();
    statusBar()->showMessage(tr("Open File"), 2000);
    child->SetPageTitle(title);
    MarkPageOpen(title);
    child->show();
    child->GetView()->UpdateObjectsTree();
    child->GetView()->UpdatePageCombo();
    // The kept changes are unsaved work of the page, not its file.
    model->SetChanged(recovered ? 1 : 0);
    // Must follow SetChanged, so that the mark shows the final state and not what loading and the
    // setup calls above left behind.
    child->UpdateModifiedMark();
    return true;
}

bool MainWindow::ShowsPageFile(QMdiSubWindow *window, const QString &path) const
{
    auto *child = qobject_cast<MdiChild *>(window);
    if (!child)
        return false;
    // Existing files are compared by canonical path, so a link and its target count as the same
    // page. The canonical path of a file that does not exist is empty, which would make any two
    // absent files equal; those are compared by cleaned absolute path instead, where /p/x/../a.pvg
    // equals /p/a.pvg.
    const auto same = [](const QString &a, const QString &b) {
        const QFileInfo x(a);
        const QFileInfo y(b);
        if (x.exists() && y.exists())
            return x.canonicalFilePath() == y.canonicalFilePath();
        return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
    };
    const QString own = child->FilePath();
    // The window's own path decides whenever it has one. The title is used only for a window
    // without a path, and then only in an open project, for a page that is not untitled and whose
    // title leads to the same file in the project's page folder.
    if (!own.isEmpty())
        return same(own, path);
    const QString title = child->PageTitle();
    return IsProjectOpen() && !child->IsUntitled() && title == QFileInfo(path).fileName() && same(GetPvgPath() + title, path);
}

MdiChild *MainWindow::FindMdiChild(TView *view) const
{
    // Searches the open list each time instead of keeping a map, so there is nothing to update
    // when windows come and go. Null means that no page window owns the view.
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        if (child && child->GetView() == view)
            return child;
    }
    return nullptr;
}

MdiChild *MainWindow::FindMdiChildByScene(DiagramScene *scene) const
{
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        if (child && child->GetScene() == scene)
            return child;
    }
    return nullptr;
}

bool MainWindow::ClosePageWindow(const QString &fileName)
{
    // Stays true when no window shows the file: the caller learns that nothing is left open, not
    // that something was closed.
    bool closed = true;
    const QString path = GetPvgPath() + fileName;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        if (!child || !ShowsPageFile(child, path))
            continue;
        child->saveFile(fileName);
        // A failed save keeps the page modified, so the close prompt follows.
        if (!child->close())
            closed = false;
    }
    return closed;
}

bool MainWindow::CloseAllPageWindows()
{
    // Every page with unsaved changes is asked first, and nothing is done
    // until all have answered: a Cancel leaves every window as it was.
    QList<QPair<MdiChild *, int>> answers;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        // A window closed earlier stays in the list until its deferred delete, and must not ask
        // its question again.
        if (!child || child->isHidden())
            continue;
        const int answer = child->AskToSave();
        if (answer == QMessageBox::Cancel)
            return false;
        answers.append({child, answer});
    }
    // The saves first: a page that cannot be saved keeps every window open,
    // the ones given up still with their changes.
    for (const auto &answer : qAsConst(answers)) {
        if (answer.second == QMessageBox::Save && !answer.first->TakeAnswer(answer.second))
            return false;
    }
    for (const auto &answer : qAsConst(answers)) {
        if (answer.second != QMessageBox::Save)
            answer.first->TakeAnswer(answer.second);
    }
    // Save and discard answers have been dealt with by now, so closing is the last step. A window
    // can still refuse its close event, which is why the result comes from the check below and not
    // from this call.
    m_pMdiArea->closeAllSubWindows();
    // Closed windows are hidden until their deferred delete.
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        if (!window->isHidden())
            return false;
    }
    return true;
}

int MainWindow::SubWindowCount() const
{
    // Windows that are closed but not yet deleted are still in this list and are counted too.
    return m_pMdiArea->subWindowList().size();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (!e->mimeData()->hasUrls())
        return;
    // One suitable file is enough to accept the whole drag; dropEvent filters the files again one
    // by one. If none is found the event stays unaccepted and Qt delivers no drop. toLocalFile
    // gives an empty path for a web address, which the first test rejects.
    for (const QUrl &url : e->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path) && path.endsWith(QLatin1String(".pvg"), Qt::CaseInsensitive)) {
            e->acceptProposedAction();
            return;
        }
    }
}

void MainWindow::dropEvent(QDropEvent *e)
{
    e->acceptProposedAction();
    // Counts the files handed to OpenPageFile, whether or not they open, so a page that is already
    // open uses up one of the 33 places. Entries rejected by the filter do not count.
    int handed = 0;
    for (const QUrl &url : e->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !QFileInfo::exists(path) || !path.endsWith(QLatin1String(".pvg")))
            continue;
        OpenPageFile(path);
        if (++handed >= kMaxDroppedPages)
            break;
    }
}
