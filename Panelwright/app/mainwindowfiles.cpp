// The commands on a whole project: find and replace in its page files and
// scripts, the change of screen resolution, resource import and options.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/designersearchhost.h"
#include "Panelwright/dialogs/cgvprojsetdlg.h"
#include "Panelwright/dialogs/chmifindinfilesdlg.h"
#include "Panelwright/dialogs/chmiprojectscreensetdlg.h"
#include "Panelwright/dialogs/chmireplaceinfilesdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/issuesdock.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>

#include <algorithm>

namespace {

// Issues of the project-wide commands that lead nowhere when clicked.
const int kReplacedCategory = 7;

// Copies the window's nine search flags into the scope object the dialogs and FindScopeList work
// with. TakeScope is its mirror image: a flag added to one must be added to the other, or the
// user's choice is lost between two searches.
HMIFindScope ScopeOf(const MainWindow &w)
{
    HMIFindScope scope;
    scope.m_bId = w.m_bFindId;
    scope.m_bCaption = w.m_bFindCaption;
    scope.m_bScript = w.m_bFindScript;
    scope.m_bInput = w.m_bFindInput;
    scope.m_bAnimate = w.m_bFindAnimate;
    scope.m_bVisible = w.m_bFindVisible;
    scope.m_bDisable = w.m_bFindDisable;
    scope.m_bBlink = w.m_bFindBlink;
    scope.m_bRotate = w.m_bFindRotate;
    return scope;
}

// Writes an accepted dialog's choice back to the window, so the next find or replace starts from
// it. Both commands call it before FindScopeList, which reads these members and not the dialog.
void TakeScope(MainWindow &w, const HMIFindScope &scope)
{
    w.m_bFindId = scope.m_bId;
    w.m_bFindCaption = scope.m_bCaption;
    w.m_bFindScript = scope.m_bScript;
    w.m_bFindInput = scope.m_bInput;
    w.m_bFindAnimate = scope.m_bAnimate;
    w.m_bFindVisible = scope.m_bVisible;
    w.m_bFindDisable = scope.m_bDisable;
    w.m_bFindBlink = scope.m_bBlink;
    w.m_bFindRotate = scope.m_bRotate;
}

// An unreadable file and an empty one both give an empty array, so only ok tells them apart.
// UpdateScreen needs the difference, because it may later write these bytes back. The pointer is
// written without a test and must not be null.
QByteArray FileBytes(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

QStringList MainWindow::ProjectPageFiles(const QString &folder)
{
    // Lists this folder alone, without its subfolders, and asks for no order because the sort
    // below sets it.
    QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System, QDir::Unsorted);
    // Smallest file first, and equal sizes by name in descending order. With a.pvg and b.pvg at 2
    // KB and c.pvg at 1 KB the result is c, b, a. Names within one folder differ, so no two
    // entries tie and the order is the same on each run, although std::sort is not stable.
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a.fileName() > b.fileName();
    });
    QStringList paths;
    // The suffix is what follows the last dot, compared without case: Main.PVG is taken,
    // main.pvg.bak is not.
    for (const QFileInfo &file : qAsConst(files))
        if (!file.isSymLink() && file.suffix().compare(QLatin1String("pvg"), Qt::CaseInsensitive) == 0)
            paths << file.absoluteFilePath();
    return paths;
}

QList<int> MainWindow::FindScopeList() const
{
    // The list is indexed by the HMIFindScope constants, as in the test of HMIFindScope::Script in
    // the two commands below.
    return ScopeOf(*this).List();
}

void MainWindow::SetMiddleText(const QString &text)
{
    if (m_pMiddleLabel)
        m_pMiddleLabel->setText(text);
}

void MainWindow::FindInFiles()
{
    CloseAllPageWindows();
    CHMIFindInFilesDlg dlg;
    dlg.m_strFind = m_strFindText;
    // The dialog asks for case-sensitive matching while the window stores the opposite, so the
    // flag is inverted here and again when it is taken back. With IgnoreCase() true the box starts
    // clear, and leaving it clear calls SetIgnoreCase(true).
    dlg.m_bCase = !IgnoreCase();
    dlg.m_nSearchMode = m_nFindMode;
    dlg.m_scope = ScopeOf(*this);
    dlg.UpdateData();
    // A cancelled dialog leaves the remembered text, mode, case flag and scope as they were, since
    // they are taken over only below.
    if (RunHMIDialog(dlg) != QDialog::Accepted) {
        SetMiddleText(tr("Search Finished!"));
        return;
    }
    SetMiddleText(tr("Searching..."));
    m_strFindText = dlg.m_strFind;
    SetIgnoreCase(!dlg.m_bCase);
    m_nFindMode = dlg.m_nSearchMode;
    TakeScope(*this, dlg.m_scope);
    // Read after TakeScope, because it is built from the window's members.
    const QList<int> scope = FindScopeList();
    const QString folder = ProjectFolder() + QStringLiteral("pagefiles/");
    // Only a project's own page folder is searched.
    if (!IsProjectOpen() || !QFileInfo(folder).isDir()) {
        SetMiddleText(tr("Search Finished!"));
        return;
    }
    // The old issues go only now that a search will really run: a cancelled dialog or an absent
    // page folder has already returned and keeps them.
    ClearIssues();
    m_pIssuesDock->show();
    if (scope.value(HMIFindScope::Script) && m_pProject) {
        SetMiddleText(tr("Searching in global script..."));
        m_pProject->FindInScripts(m_strFindText);
    }
    for (const QString &path : ProjectPageFiles(folder)) {
        SetMiddleText(path);
        // A fresh model for each file, so no page of the previous file is searched again. It lives
        // only for this pass and opens no window.
        CGVDataModel model;
        if (model.OpenDocument(path))
            model.FindInPages(m_strFindText, scope, QFileInfo(path).fileName());
    }
    SetMiddleText(tr("Search Finished!"));
}

void MainWindow::ReplaceInFiles()
{
    const QString finished = tr("Find And Replace Finished!");
    // A page window left open would write its old page over the new file.
    if (!CloseAllPageWindows()) {
        SetMiddleText(tr("Close every page window before replacing in the page files."));
        return;
    }
    CHMIReplaceInFilesDlg dlg;
    dlg.m_strFind = m_strFindText;
    dlg.m_bCase = !IgnoreCase();
    dlg.m_nSearchMode = m_nFindMode;
    dlg.m_scope = ScopeOf(*this);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted) {
        SetMiddleText(finished);
        return;
    }
    SetMiddleText(tr("Searching..."));
    m_strFindText = dlg.m_strFind;
    SetIgnoreCase(!dlg.m_bCase);
    m_nFindMode = dlg.m_nSearchMode;
    TakeScope(*this, dlg.m_scope);
    const QString replacement = dlg.m_strReplace;
    const QList<int> scope = FindScopeList();
    const QString folder = ProjectFolder() + QStringLiteral("pagefiles/");
    if (!IsProjectOpen() || !QFileInfo(folder).isDir()) {
        SetMiddleText(finished);
        return;
    }
    ClearIssues();
    m_pIssuesDock->show();
    if (scope.value(HMIFindScope::Script) && m_pProject) {
        SetMiddleText(tr("Find in global script..."));
        m_pProject->ReplaceInScripts(m_strFindText, replacement);
    }
    // Each file is loaded, changed and saved before the next one. A file that fails is reported
    // and the loop goes on, and files already written keep their replacements; there is no
    // rollback as in UpdateScreen.
    for (const QString &path : ProjectPageFiles(folder)) {
        SetMiddleText(path);
        CGVDataModel model;
        if (!model.OpenDocument(path)) {
            // Type 2 becomes Issue::Error in AddIssue. The category is one that neither
            // IssueClicked nor IssueDoubleClicked acts on, so the full path in the text is never
            // taken for a page name.
            AddIssue(path, tr("cannot be read: %1").arg(model.LoadError()), 2, kReplacedCategory, QString());
            continue;
        }
        // The count must start at zero for each file, because it decides below whether the file is
        // saved. Without the reset, three replacements in the first file would cause every later
        // readable file to be rewritten as well.
        m_pSearchHost->ResetReplacements();
        model.ReplaceInPages(m_strFindText, replacement, scope, QFileInfo(path).fileName());
        // A file without a replacement keeps its bytes.
        if (m_pSearchHost->Replacements() == 0)
            continue;
        if (!model.SaveDocument(path))
            AddIssue(path, tr("cannot be written: %1").arg(model.SaveError()), 2, kReplacedCategory, QString());
    }
    SetMiddleText(finished);
}

void MainWindow::UpdateScreen()
{
    if (!IsProjectOpen() || !m_pProject)
        return;
    CloseAllPageWindows();
    // The page files are rewritten on disk: no window may keep a page.
    if (!CloseAllPageWindows()) {
        SetMiddleText(tr("Close every page window before changing the resolution."));
        return;
    }
    CHMIProjectScreenSetDlg dlg(this);
    // Old and new size both start as the project's run size, so accepting the dialog without
    // changing the size makes SameSize() true and ends the command before the warning.
    dlg.m_nOldWidth = dlg.m_nNewWidth = m_pProject->m_nRunWidth;
    dlg.m_nOldHeight = dlg.m_nNewHeight = m_pProject->m_nRunHeight;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.SameSize())
        return;
    if (GVMessageBox(this, QMessageBox::Information, tr("warning"),
                     tr("This operation cannot be canceled, and the modified picture cannot be restored to its "
                        "original size. Are you sure about this operation?"),
                     QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString folder = ProjectFolder() + QStringLiteral("pagefiles/");
    // Without a page folder the list is empty: the loop below does nothing and only the project's
    // run size changes.
    const QStringList paths = QFileInfo(folder).isDir() ? ProjectPageFiles(folder) : QStringList();
    // The new size over the old one, separately for each axis. Going from 800 x 600 to 1024 x 600
    // gives 1024/800, or 1.28, across and 600/600, or 1, down, so the proportions of a page can
    // change.
    const YPLFraction xFact(dlg.m_nNewWidth, dlg.m_nOldWidth);
    const YPLFraction yFact(dlg.m_nNewHeight, dlg.m_nOldHeight);
    // The dialog holds one step for enlarging fonts and one for reducing them. The same flag picks
    // the step here and is passed to ScaleToScreen as the direction, so the two must stay in
    // agreement.
    const int step = dlg.m_bFontAdd ? dlg.m_nAddStep : dlg.m_nSubStep;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog progress(tr("Updating..."), tr("Cancel"), 0, paths.size());
    progress.setWindowTitle(tr("Prompt"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Shows the dialog at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    // Every file rescaled whole, or none: the files written so far are put
    // back when one cannot be written or the user cancels.
    QList<QPair<QString, QByteArray>> written;
    // Writes back the old bytes held in memory, so it needs no model. A file that cannot be put
    // back is reported and the remaining ones are still tried. It captures by reference and
    // therefore sees the entries added to the list after this point.
    auto restore = [&] {
        for (const auto &file : qAsConst(written)) {
            QString why;
            if (!CGVDataModel::ImpWriteFile(file.first, file.second, why))
                AddIssue(file.first, tr("cannot be put back: %1").arg(why), 2, kReplacedCategory, QString());
        }
    };
    bool complete = true;
    for (int i = 0; i < paths.size(); ++i) {
        // For a modal progress dialog setValue also processes events, which is how a click on
        // Cancel arrives. The test of wasCanceled therefore comes directly after it, before the
        // next file is touched.
        progress.setValue(i);
        if (progress.wasCanceled()) {
            complete = false;
            break;
        }
        const QString &path = paths.at(i);
        bool read = false;
        // Taken before the model is opened and saved, since SaveDocument replaces the only copy on
        // disk.
        const QByteArray before = FileBytes(path, &read);
        CGVDataModel model;
        if (!read || !model.OpenDocument(path)) {
            // When the bytes could not be read, OpenDocument was never called and the model has no
            // error to give, hence the separate text.
            AddIssue(path, tr("cannot be read: %1").arg(read ? model.LoadError() : tr("no access")), 2,
                     kReplacedCategory, QString());
            continue;
        }
        for (quint16 p = 0, n = model.GetPageCount(); p < n; ++p)
            if (CGVPage *page = model.GetPage(p))
                page->ScaleToScreen(xFact, yFact, dlg.m_bAllowFont ? 1 : 0, dlg.m_bFontAdd ? 1 : 0, step);
        if (!model.SaveDocument(path)) {
            AddIssue(path, tr("cannot be written: %1").arg(model.SaveError()), 2, kReplacedCategory, QString());
            complete = false;
            break;
        }
        // Added only after a successful save, so restore() rewrites just the files this run has
        // replaced.
        written.append({path, before});
    }
    progress.setValue(paths.size());
    // The loop is left by break and never by return, so this always pairs with setOverrideCursor;
    // a return inside the loop would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!complete) {
        restore();
        if (m_pIssuesDock)
            m_pIssuesDock->show();
        return;
    }
    // The run size follows the pages and comes last, so a cancelled or failed run returns above
    // with the project still at its old size.
    m_pProject->m_nRunWidth = dlg.m_nNewWidth;
    m_pProject->m_nRunHeight = dlg.m_nNewHeight;
    // The project data file takes the new size at its next save.
    m_pProject->m_bModified = true;
}

void MainWindow::ImportImage()
{
    ImportResources(QString());
}

void MainWindow::OptionSet()
{
    CGVProjSetDlg dlg(this);
    dlg.m_nAutoSave = m_nAutoSaveMinutes;
    dlg.m_dDXFScale = m_dDxfScale;
    // The kernel's port style, port size and automatic linking.
    dlg.m_nPortType = int(gfxData.m_nPortMarkStyle);
    dlg.m_nPortWidth = int(gfxData.m_nPortMarkWidth);
    dlg.m_nPortHeight = int(gfxData.m_nPortMarkHeight);
    dlg.m_bAutoLink = gfxData.m_nAutoLink != 0;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // Compared before the member is overwritten. The autosave timer is restarted only for a
    // changed period, so confirming other options does not disturb it.
    const bool periodChanged = m_nAutoSaveMinutes != dlg.m_nAutoSave;
    m_nAutoSaveMinutes = dlg.m_nAutoSave;
    if (periodChanged)
        RestartAutoSave();
    m_dDxfScale = dlg.m_dDXFScale;
    // gfxData is shared by the whole program, so the port settings are not tied to one page. Only
    // the active view is redrawn here.
    gfxData.m_nPortMarkStyle = quint32(dlg.m_nPortType);
    gfxData.m_nPortMarkWidth = quint32(dlg.m_nPortWidth);
    gfxData.m_nPortMarkHeight = quint32(dlg.m_nPortHeight);
    gfxData.m_nAutoLink = dlg.m_bAutoLink ? 1 : 0;
    if (TView *view = ActivePageView())
        view->Redraw();
}

void MainWindow::ConnectProjectFileCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"Find in files...", &MainWindow::FindInFiles},
        {"Replace in files...", &MainWindow::ReplaceInFiles},
        {"Resolution adjustment...", &MainWindow::UpdateScreen},
        {"Importing external files...", &MainWindow::ImportImage},
        {"Option...", &MainWindow::OptionSet},
    };
    // The texts are the keys by which the actions are found, so a menu text and its entry in this
    // table have to change together.
    for (const auto &command : commands)
        ConnectGroupedCommand(command.text, command.slot);
}
