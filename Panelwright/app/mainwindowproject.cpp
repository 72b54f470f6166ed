// The project life cycle of the main window: new, open, save, autosave and
// close, "main.dat", the system tags and the designer's saved state.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/app/filesystemwatcher.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "Panelwright/dialogs/cgvprojectsetdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/panels/pagereferences.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvarccircshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTreeWidgetItem>

namespace {
const int kMaxRecentFiles = 5;
const QString kRecentKey = QStringLiteral("recentFileList");

// The designer's own writes into the project folder are not outside
// changes: the folder is let go while they run.
class WatchPause
{
public:
    WatchPause(FileSystemWatcher *watcher, const QString &folder)
        : m_pWatcher(watcher)
        , m_strFolder(QDir::cleanPath(folder))
    {
        m_bWatched = !folder.isEmpty() && m_pWatcher->watchedPaths().contains(m_strFolder);
        if (m_bWatched)
            m_pWatcher->removePaths({m_strFolder});
    }
    ~WatchPause()
    {
        if (m_bWatched)
            m_pWatcher->addPaths({m_strFolder});
    }

private:
    FileSystemWatcher *m_pWatcher;
    QString m_strFolder;
    bool m_bWatched = false;
};

struct SystemTag
{
    const char *name;
    const char *description;
    int id;
    int kind;
    int valueKind;
    int cyclic; // -1 keeps the default of a new tag
};

// Stored in project files and read by the runtime by id as they stand,
// with the two shared ids 30031 and 30032.
const SystemTag kSystemTags[] = {
    {"xyear", "year", 30011, CGVParamObj::KindSystem, 2, -1},
    {"xmonth", "month", 30012, CGVParamObj::KindSystem, 2, -1},
    {"xday", "day", 30013, CGVParamObj::KindSystem, 2, -1},
    {"xhour", "hour", 30014, CGVParamObj::KindSystem, 4, -1},
    {"xtruehour", "true hour value", 30031, CGVParamObj::KindSystem, 2, -1},
    {"xminute", "minute", 30015, CGVParamObj::KindSystem, 2, -1},
    {"xsecond", "second", 30016, CGVParamObj::KindSystem, 2, -1},
    {"xappstep", "application timer step", 30019, CGVParamObj::KindGlobal, 2, 1},
    {"xallstep", "all application timer step", 30032, CGVParamObj::KindGlobal, 2, 1},
    {"xtimer1step", "window timer1 step", 30020, CGVParamObj::KindGlobal, 2, 1},
    {"xtimer2step", "window timer2 step", 30021, CGVParamObj::KindGlobal, 2, 1},
    {"xrand", "system rand value 0.0-1.0", 30022, CGVParamObj::KindSystem, 4, 0},
    {"xdate", "system date", 30023, CGVParamObj::KindSystem, 1, 0},
    {"xtime", "system time", 30024, CGVParamObj::KindSystem, 1, 0},
    {"xweekday", "day of week", 30025, CGVParamObj::KindSystem, 1, 0},
    {"xfulldate", "full date time", 30026, CGVParamObj::KindSystem, 1, 0},
    {"xdateymd", "date Year Month Day, like 2017-12-12", 30027, CGVParamObj::KindSystem, 1, 0},
    {"xusername", "name of user", 30028, CGVParamObj::KindSystem, 1, 0},
    {"xappname", "name of application", 30029, CGVParamObj::KindSystem, 1, 0},
    {"xalarmtext", "alarm text", 30031, CGVParamObj::KindSystem, 1, 0},
    {"xeventtext", "event text", 30032, CGVParamObj::KindSystem, 1, 0},
};

// Exact, case-sensitive: "XYEAR" is not "xyear".
bool hasTagNamed(const CWorkSpaceObj &project, const QString &name)
{
    for (const CGVParamObj *tag : project.Params()) {
        if (tag->m_strName == name)
            return true;
    }
    return false;
}

QStringList readRecentList()
{
    QSettings settings(DesignerSettings::RecentStorePath(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(kRecentKey).toStringList();
}
} // namespace

QString MainWindow::ProjectFilePath() const
{
    return m_strProjectFolder + m_strProjectName + QStringLiteral(".dcp");
}

QString MainWindow::ProjectRecoveryPath() const
{
    return ProjectFilePath() + QStringLiteral(".autosave");
}

// ---- project life cycle ----

void MainWindow::registerSystemVariables()
{
    for (const SystemTag &row : kSystemTags) {
        const QString name = QLatin1String(row.name);
        if (hasTagNamed(*m_pProject, name))
            continue;
        auto *tag = new CGVParamObj;
        tag->m_nKind = row.kind;
        tag->m_strName = name;
        // The file keeps the name in the display text.
        tag->m_strTagName = name;
        tag->m_strDescription = QLatin1String(row.description);
        tag->m_Value.nKind = row.valueKind;
        tag->m_nID = row.id;
        if (row.cyclic >= 0)
            tag->m_bCycle = row.cyclic != 0;
        m_pProject->AddParam(tag);
    }
    m_pProject->m_bModified = true;
}

bool MainWindow::SaveOpenProject()
{
    const QString path = ProjectFilePath();
    bool saved = true;
    {
        WatchPause pause(m_pWatcher, m_strProjectFolder);
        // The old file stays whole when the new one cannot be written.
        if (!m_pProject->SaveDocument(path)) {
            saved = false;
            AfxMessageBox1(tr("The project could not be saved to %1: %2")
                               .arg(QDir::toNativeSeparators(path), m_pProject->LastError()));
        } else {
            // Saved: what autosave kept of it is out of date.
            QFile::remove(ProjectRecoveryPath());
        }
        saved = writeMainDat() && saved;
    }
    addRecentFile(path);
    return saved;
}

void MainWindow::ClearProjectObject()
{
    // Users go too: a project never starts with the last one's accounts.
    m_pProject->Reset();
    m_pProject->m_strStartPages = QStringLiteral("Main.pvg");
    m_pProject->MarkClean();
    m_pWatcher->clear();
}

void MainWindow::WatchProjectFolder()
{
    m_pWatcher->clear();
    if (IsProjectOpen())
        m_pWatcher->addPaths({QDir::cleanPath(m_strProjectFolder)});
}

void MainWindow::OnProjectFolderChanged()
{
    if (m_bShowingChange)
        return;
    m_bShowingChange = true;
    AfxMessageBox1(tr("The project file has been modified externally, it is recommended to close the project and reopen it!"));
    m_bShowingChange = false;
}

bool MainWindow::MayLeaveProject(bool *discarded)
{
    if (discarded)
        *discarded = false;
    if (!IsProjectOpen() || !m_pProject->IsModified())
        return true;
    const int answer = GVMessageBox(this, QMessageBox::Warning, tr("Orvane"),
                                    tr("The project '%1' has been modified.\nDo you want to save it?")
                                        .arg(m_strProjectName),
                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                    QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return SaveProjectData();
    if (answer != QMessageBox::Discard)
        return false;
    if (discarded)
        *discarded = true;
    return true;
}

bool MainWindow::resetProject()
{
    // A project that could not be saved stays open rather than lose edits.
    if (!MayLeaveProject())
        return false;
    // Saved or given up: no copy is left to offer.
    if (IsProjectOpen())
        QFile::remove(ProjectRecoveryPath());
    ClearProjectObject();
    m_strProjectName.clear();
    m_strProjectFolder.clear();
    UpdateProjectActions();
    return true;
}

void MainWindow::UpdateProjectActions()
{
    SetGroupEnabled(m_lstProjectActs, IsProjectOpen());
}

void MainWindow::SetProjectFile(const QString &path)
{
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_strProjectFolder = folder + QLatin1Char('/');
    // Only the last ".dcp" goes, so that saving writes the file that was opened.
    m_strProjectName = info.completeBaseName();
    UpdateProjectActions();
    if (QTreeWidgetItem *root = m_pProjectTree->RootItem())
        root->setText(0, QStringLiteral("Panelwright--") + m_strProjectName);
}

void MainWindow::NewProj()
{
    CGVNewProjectDlg dlg(this);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    // A page window kept open by its save prompt keeps the old project.
    if (!CloseAllPageWindows() || !resetProject())
        return;
    m_strProjectFolder = dlg.m_sPath + QLatin1Char('/');
    m_strProjectName = dlg.m_sName;
    if (m_strProjectName.isEmpty()) {
        m_strProjectFolder.clear();
        return;
    }
    m_pProject->m_nPageWidth = dlg.m_nWidth;
    m_pProject->m_nPageHeight = dlg.m_nHeight;
    m_pProject->m_nRunWidth = dlg.m_nWidth;
    m_pProject->m_nRunHeight = dlg.m_nHeight;
    m_pProject->m_clrPageBack = dlg.m_crBack;
    const QString path = ProjectFilePath();
    if (!m_pProject->SaveDocument(path))
        AfxMessageBox1(tr("The project could not be saved to %1: %2")
                           .arg(QDir::toNativeSeparators(path), m_pProject->LastError()));
    writeMainDat();
    // After the save: the tags reach the data file with the next save.
    registerSystemVariables();
    addRecentFile(path);
    const QString page = GetPvgPath() + QStringLiteral("Main.pvg");
    if (WriteFirstPage(page, true))
        SetCurrentFile(page);
    if (QTreeWidgetItem *root = m_pProjectTree->RootItem())
        root->setText(0, QStringLiteral("Panelwright--") + m_strProjectName);
    m_pProjectTree->UpdateScreens(GetPvgPath());
    m_pProjectTree->UpdateResources(GetMediaPath());
    WatchProjectFolder();
    UpdateProjectActions();
}

bool MainWindow::WriteFirstPage(const QString &path, bool designMode)
{
    CGVDataModel model;
    model.SetDesignMode(designMode ? 1 : 0);
    CGVPage *page = model.AllocPage(0);
    page->SetName(QStringLiteral("Page0"));
    page->SetBackColor(GVPColor(quint32(m_pProject->m_clrPageBack.rgb()) & 0xFFFFFF));
    page->SetSize(GVPSize(m_pProject->m_nPageWidth, m_pProject->m_nPageHeight));
    page->SetBorder(20, 20, 20, 20);
    model.InsertPage(page);
    page->InsertObject(new CGVArcCircShape(4, GVPRect(50, 50, 200, 300), 0, 36000));
    if (model.SaveDocument(path))
        return true;
    AfxMessageBox1(tr("The page could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), model.SaveError()));
    return false;
}

void MainWindow::OpenProj()
{
    const QString path = GVChooseOpenFile(nullptr, tr("Open File"), QDir::homePath(), tr("saved Files (*.dcp )"));
    if (path.isEmpty() || QFileInfo(path).completeBaseName().isEmpty())
        return;
    OpenProjectFile(path);
}

void MainWindow::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    m_strLastRecent = action->data().toString();
    if (m_strLastRecent.isEmpty() || QFileInfo(m_strLastRecent).completeBaseName().isEmpty())
        return;
    OpenProjectFile(m_strLastRecent);
}

namespace {

// The folder copied file by file into a new one; false at the first file
// that cannot be copied.
bool CopyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.absoluteFilePath(), target)
                          : !QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

} // namespace

void MainWindow::OpenSample()
{
    const QString shipped = GetAppDirPath() + QStringLiteral("/VEVArav");
    const QString name = QStringLiteral("/VEVArav.dcp");
    // The example is worked on in the user's own copy: nothing is written
    // beside the program, and what the user did to the copy stays.
    const QString own = DesignerSettings::DataFolder() + QStringLiteral("/VEVArav");
    const bool haveCopy = QFileInfo(own + name).isFile();
    if (!haveCopy && !QFileInfo(shipped + name).isFile()) {
        AfxMessageBox1(tr("The example project %1 is not installed.").arg(QDir::toNativeSeparators(shipped + name)));
        return;
    }
    if (IsProjectOpen() && QDir::cleanPath(ProjectFilePath()) == QDir::cleanPath(own + name))
        return;
    // Asked before the copy is made: a Cancel leaves everything as it was.
    bool discarded = false;
    if (!MayLeaveProject(&discarded))
        return;
    if (!haveCopy) {
        // A half-made copy would be taken for the user's at the next try.
        const QString making = own + QStringLiteral(".part");
        QDir(making).removeRecursively();
        if (!CopyFolder(shipped, making) || !QDir().rename(making, own)) {
            QDir(making).removeRecursively();
            AfxMessageBox1(tr("The example project could not be copied to %1.").arg(QDir::toNativeSeparators(own)));
            return;
        }
    }
    if (discarded) {
        // Closed unsaved, as the user chose; its page windows still ask.
        if (!CloseAllPageWindows())
            return;
        QFile::remove(ProjectRecoveryPath());
        ClearProjectObject();
        m_strProjectName.clear();
        m_strProjectFolder.clear();
    }
    OpenProjectFile(own + name);
}

void MainWindow::OpenProjectFile(const QString &path)
{
    if (!loadProject(path))
        return;
    // A recovery copy taken stays until the project is saved or given up,
    // and its changes are unsaved ones.
    const bool recovered = QFileInfo(ProjectRecoveryPath()).isFile();
    // Every open adds the missing system tags again: opening is no edit.
    registerSystemVariables();
    if (recovered)
        m_pProject->m_bModified = true;
    else
        m_pProject->MarkClean();
    addRecentFile(path);
    m_pProjectTree->UpdateScreens(GetPvgPath());
    m_pProjectTree->UpdateResources(GetMediaPath());
}

bool MainWindow::loadProject(const QString &path)
{
    if (!CloseAllPageWindows() || !MayLeaveProject())
        return false;
    if (IsProjectOpen())
        QFile::remove(ProjectRecoveryPath());
    ClearProjectObject();
    m_strProjectName.clear();
    m_strProjectFolder.clear();
    // Autosave's copy of changes never saved, newer than the file, is
    // offered; one not taken, or older than the file, is removed.
    const QString copy = path + QStringLiteral(".autosave");
    const QFileInfo kept(copy);
    bool recovered = false;
    if (kept.isFile()) {
        if (kept.lastModified() > QFileInfo(path).lastModified()
            && GVMessageBox(this, QMessageBox::Question, tr("Orvane"),
                            tr("Autosave kept changes to the project '%1' that were not saved (%2).\nOpen the "
                               "project with them? No opens the project as it was saved and deletes the kept "
                               "changes.")
                                .arg(QFileInfo(path).fileName(),
                                     kept.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                   == QMessageBox::Yes) {
            // A copy that cannot be read leaves the saved project.
            recovered = m_pProject->OpenDocument(copy);
        }
        if (!recovered)
            QFile::remove(copy);
    }
    if (!recovered && !m_pProject->OpenDocument(path)) {
        // Nothing is opened, so no save can overwrite the file.
        const QString reason = m_pProject->LastError();
        ClearProjectObject();
        UpdateProjectActions();
        if (QTreeWidgetItem *root = m_pProjectTree->RootItem())
            root->setText(0, QStringLiteral("Panelwright--"));
        m_pProjectTree->UpdateScreens(QString());
        m_pProjectTree->UpdateResources(QString());
        if (!QFileInfo(path).isFile())
            addRecentFile(path);
        AfxMessageBox1(reason);
        return false;
    }
    m_pProject->MarkClean();
    SetProjectFile(path);
    addRecentFile(path);
    m_pSaveProjAct->setEnabled(true);
    m_pCloseProjAct->setEnabled(true);
    WatchProjectFolder();
    return true;
}

void MainWindow::SaveProj()
{
    if (!IsProjectOpen())
        return;
    SaveProjectData();
    // The whole project goes to disk: its modified pages too.
    const QString folder = QFileInfo(GetPvgPath()).canonicalFilePath();
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        if (!child || folder.isEmpty())
            continue;
        const QString file = child->FilePath();
        if (file.isEmpty() || QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath() != folder)
            continue;
        if (child->IsModified())
            child->save();
    }
}

bool MainWindow::SaveProjectData()
{
    if (!IsProjectOpen())
        return true;
    // A failed save keeps the project marked modified.
    if (!SaveOpenProject())
        return false;
    m_pProject->MarkClean();
    return true;
}

void MainWindow::RestartAutoSave()
{
    m_pAutoSaveTimer->stop();
    // 0 minutes is autosave off, not a save on every pass of the event loop.
    if (m_nAutoSaveMinutes > 0)
        m_pAutoSaveTimer->start(m_nAutoSaveMinutes * 60000);
}

void MainWindow::SaveTotal()
{
    SaveProjectData();
    saveAllPages();
    if (!m_pAutoSaveTimer->isActive())
        RestartAutoSave();
}

void MainWindow::slotFileAutoSave()
{
    if (!IsProjectOpen())
        return;
    // Autosave never saves the project: its unsaved data goes into a copy
    // beside the data file, which stays as the engineer saved it.
    {
        WatchPause pause(m_pWatcher, m_strProjectFolder);
        if (!m_pProject->IsModified())
            QFile::remove(ProjectRecoveryPath());
        else if (!m_pProject->SaveCopy(ProjectRecoveryPath()))
            SetMiddleText(tr("Autosave could not write %1: %2")
                              .arg(QDir::toNativeSeparators(ProjectRecoveryPath()), m_pProject->LastError()));
    }
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->autoSave();
    }
    // The next autosave comes one full period after this one.
    RestartAutoSave();
}

void MainWindow::CloseProj()
{
    if (!IsProjectOpen())
        return;
    // A page window kept open by its save prompt keeps the project open.
    if (!CloseAllPageWindows() || !MayLeaveProject())
        return;
    QFile::remove(ProjectRecoveryPath());
    ClearProjectObject();
    m_strProjectName.clear();
    m_strProjectFolder.clear();
    m_pProjectTree->UpdateScreens(QString());
    m_pProjectTree->UpdateResources(QString());
    UpdateProjectActions();
    if (QTreeWidgetItem *root = m_pProjectTree->RootItem())
        root->setText(0, QStringLiteral("Panelwright--"));
    m_pSaveProjAct->setEnabled(false);
    m_pCloseProjAct->setEnabled(false);
}

bool MainWindow::writeMainDat()
{
    if (!IsProjectOpen())
        return true;
    return writeMainDatTo(m_strProjectFolder);
}

bool MainWindow::writeMainDatTo(const QString &folder)
{
    const QString path = folder + QStringLiteral("main.dat");
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The runtime reads the name as it stands: Latin-1, no line end.
        file.write((m_strProjectName + QStringLiteral(".dcp")).toLatin1());
        if (file.commit())
            return true;
    }
    AfxMessageBox1(tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void MainWindow::CreatePageFile(const QString &name)
{
    const QString path = GetPvgPath() + name;
    if (QFileInfo::exists(path))
        return;
    if (!WriteFirstPage(path, false))
        return;
    SetCurrentFile(path);
    const QString fileName = QFileInfo(path).fileName();
    if (QTreeWidgetItem *screens = m_pProjectTree->ScreenItem()) {
        auto *item = new QTreeWidgetItem(screens, {fileName});
        item->setIcon(0, QIcon(QStringLiteral(":/images/lc_dbindexdesign.png")));
        item->setData(0, Qt::UserRole, fileName);
    }
}

void MainWindow::ProjectSettings()
{
    CGVProjectSetDlg dlg(m_pProject, this);
    dlg.m_strStartPage = m_pProject->m_strStartPages;
    dlg.m_strIPAddress = m_pProject->m_strStationAddress;
    dlg.m_nDefWidth = m_pProject->m_nPageWidth;
    dlg.m_nDefHeight = m_pProject->m_nPageHeight;
    dlg.m_nScreenInterval = m_pProject->m_nRefreshInterval;
    dlg.m_nDataInterval = m_pProject->m_nCollectInterval;
    dlg.m_nBlinkInterval = m_pProject->m_nBlinkInterval;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    m_pProject->m_strStartPages = dlg.m_strStartPage;
    m_pProject->m_strStationAddress = dlg.m_strIPAddress;
    m_pProject->m_nPageWidth = dlg.m_nDefWidth;
    m_pProject->m_nPageHeight = dlg.m_nDefHeight;
    m_pProject->m_nRefreshInterval = dlg.m_nScreenInterval;
    m_pProject->m_nCollectInterval = dlg.m_nDataInterval;
    m_pProject->m_nBlinkInterval = dlg.m_nBlinkInterval;
    m_pProject->m_bModified = true;
}

void MainWindow::VariableManager()
{
    CGVVarManagerDlg dlg(m_pProject, this);
    dlg.UpdateData();
    RunHMIDialog(dlg);
}

void MainWindow::TagRenamed(const QString &from, const QString &to)
{
    if (!IsProjectOpen() || from.isEmpty() || from == to)
        return;
    const QString folder = GetPvgPath();
    // A page open in a window follows in the window, which then has
    // unsaved changes; the others follow in their files.
    QList<QPair<MdiChild *, CGVDataModel *>> windows;
    QStringList shown;
    QList<PageReference> found;
    // The project's own start, timer and exit scripts and its conditions;
    // its tag names are not references.
    {
        PageReferences::ReferenceCollector collect;
        m_pProject->FindInScripts(PageReferences::TagPattern(from));
        for (const PageReference &hit : collect.Found()) {
            if (hit.page != QLatin1String("Tag Name"))
                found << hit;
        }
    }
    const bool inProject = !found.isEmpty();
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        CGVDataModel *model = child && child->GetView() ? child->GetView()->GetModel() : nullptr;
        if (!model)
            continue;
        windows.append({child, model});
        const QString file = child->FilePath();
        if (!file.isEmpty())
            shown << QFileInfo(file).canonicalFilePath();
        found += PageReferences::TagReferences(*model, child->PageTitle(), from);
    }
    QStringList files;
    for (const QString &name : PageReferences::PageFiles(folder)) {
        const QString path = folder + name;
        if (shown.contains(QFileInfo(path).canonicalFilePath()))
            continue;
        CGVDataModel model;
        if (!model.OpenDocument(path))
            continue;
        const QList<PageReference> here = PageReferences::TagReferences(model, name, from);
        if (!here.isEmpty())
            files << path;
        found += here;
    }
    if (found.isEmpty())
        return;
    const int answer =
        GVMessageBox(this, QMessageBox::Question, tr("Orvane"),
                     tr("The tag '%1' is now '%2'. These scripts and pages name it:\n%3\nCarry the new name into them? The pages "
                        "that are not open are saved with it. No leaves them naming '%1', which the project then "
                        "does not have.")
                         .arg(from, to, PageReferences::Describe(found)),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    if (inProject) {
        PageReferences::ReferenceCollector collect;
        m_pProject->ReplaceInScripts(PageReferences::TagPattern(from), to);
    }
    for (const auto &window : qAsConst(windows)) {
        if (PageReferences::CarryTagRename(*window.second, from, to) == 0)
            continue;
        window.second->SetChanged(1);
        window.first->UpdateModifiedMark();
        window.first->GetView()->Redraw();
    }
    WatchPause pause(m_pWatcher, m_strProjectFolder);
    for (const QString &path : qAsConst(files)) {
        CGVDataModel model;
        if (!model.OpenDocument(path) || PageReferences::CarryTagRename(model, from, to) == 0)
            continue;
        if (!model.SaveDocument(path))
            AfxMessageBox1(tr("The page could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), model.SaveError()));
    }
}

TView *MainWindow::ActivePageView() const
{
    MdiChild *child = currentMdiChild();
    return child ? child->GetView() : nullptr;
}

bool MainWindow::CreateTagLabels(const QStringList &names)
{
    TView *view = ActivePageView();
    if (!view)
        return false;
    view->CreateTagLabels(names);
    return true;
}

void MainWindow::Styles()
{
    CHMIStyleDefDlg dlg(this);
    dlg.UpdateData(&m_lstStyles);
    RunHMIDialog(dlg);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Like a page: a modified project is offered for saving first.
    bool discarded = false;
    if (!MayLeaveProject(&discarded)) {
        e->ignore();
        return;
    }
    // A page window that refused to close keeps the designer open; the
    // closed ones stay listed until they are deleted.
    if (!CloseAllPageWindows()) {
        e->ignore();
        return;
    }
    // The changes given up leave no copy to offer.
    if (discarded)
        QFile::remove(ProjectRecoveryPath());
    e->accept();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent *e)
{
    OpenProj();
    QMainWindow::mouseDoubleClickEvent(e);
}

// ---- saved state ----

void MainWindow::readSettings()
{
    QSettings settings(DesignerSettings::WindowStorePath(), QSettings::IniFormat);
    const QPoint pos = settings.value(QStringLiteral("pos"), QPoint(200, 200)).toPoint();
    const QSize size = settings.value(QStringLiteral("size"), QSize(400, 400)).toSize();
    move(pos);
    resize(size);
}

void MainWindow::writeSettings()
{
    QSettings settings(DesignerSettings::WindowStorePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("size"), size());
}

void MainWindow::createRecentFileActions()
{
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        m_pFileMenu->insertAction(m_pExitAct, action);
        m_lstRecentActs.append(action);
    }
    updateRecentFileActions();
}

void MainWindow::updateRecentFileActions()
{
    const QStringList files = readRecentList();
    const int n = qMin(files.size(), kMaxRecentFiles);
    for (int i = 0; i < m_lstRecentActs.size(); ++i) {
        QAction *action = m_lstRecentActs.at(i);
        if (i >= n) {
            action->setVisible(false);
            continue;
        }
        const QFileInfo info(files.at(i));
        action->setText(tr("&%1 %2").arg(QString::number(i + 1), info.fileName() + QLatin1Char('-') + info.absolutePath()));
        action->setData(files.at(i));
        action->setVisible(true);
    }
}

void MainWindow::addRecentFile(const QString &path)
{
    // One project is one entry, however its path was spelled ("a//b",
    // "a/./b"): entries are kept and compared in their clean form.
    const auto clean = [](const QString &file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); };
    const QString added = clean(path);
    QStringList files;
    for (const QString &file : readRecentList()) {
        const QString entry = clean(file);
        if (entry != added && !files.contains(entry))
            files << entry;
    }
    // A project whose file is gone drops out of the list.
    if (QFileInfo(added).isFile())
        files.prepend(added);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    {
        QSettings settings(DesignerSettings::RecentStorePath(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.setValue(kRecentKey, files);
    }
    updateRecentFileActions();
}

void MainWindow::WriteAppSet(QDataStream &stream)
{
    stream << qint32(m_lstStyles.size());
    for (CGVPShapeDefaultStyle *style : qAsConst(m_lstStyles))
        style->Serialize(stream, 1);
    for (bool flag : {m_bFindId, m_bFindScript, m_bFindVisible, m_bFindBlink, m_bFindRotate, m_bFindAnimate,
                      m_bFindDisable, m_bFindCaption, m_bFindInput})
        stream << flag;
    stream << m_nNewTagType << m_nReserved << m_nVarTypeRow;
    // The per-type defaults follow only when there are any, so that a file
    // without them keeps the record that older designers read.
    if (m_lstShapeDefaults.isEmpty())
        return;
    stream << qint32(m_lstShapeDefaults.size());
    for (const ShapeTypeDefault &entry : qAsConst(m_lstShapeDefaults))
        stream << entry;
}

void MainWindow::ReadAppSet(QDataStream &stream)
{
    qDeleteAll(m_lstStyles);
    m_lstStyles.clear();
    m_lstShapeDefaults.clear();
    // A damaged or cut file is taken whole or not at all: on the first
    // stream error everything keeps its default.
    QIODevice *device = stream.device();
    const auto left = [device] { return device ? device->bytesAvailable() : 0; };
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > left())
        return;
    QList<CGVPShapeDefaultStyle *> styles;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        auto *style = new CGVPShapeDefaultStyle;
        style->Serialize(stream, 0);
        // The table's styles come back at 12 points, as the file's readers
        // have always taken them.
        style->m_nPointSize = 12;
        styles.append(style);
    }
    bool flags[9];
    for (bool &flag : flags)
        stream >> flag;
    qint32 numbers[3] = {0, 0, 0};
    for (qint32 &number : numbers)
        stream >> number;
    QList<ShapeTypeDefault> defaults;
    if (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        qint32 entries = 0;
        stream >> entries;
        // An entry takes at least 96 bytes.
        if (entries < 0 || entries > left() / 96)
            stream.setStatus(QDataStream::ReadCorruptData);
        for (qint32 i = 0; i < entries && stream.status() == QDataStream::Ok; ++i) {
            ShapeTypeDefault entry;
            stream >> entry;
            defaults.append(entry);
        }
    }
    if (stream.status() != QDataStream::Ok) {
        qDeleteAll(styles);
        return;
    }
    m_lstStyles = styles;
    bool *members[9] = {&m_bFindId, &m_bFindScript, &m_bFindVisible, &m_bFindBlink, &m_bFindRotate,
                        &m_bFindAnimate, &m_bFindDisable, &m_bFindCaption, &m_bFindInput};
    for (int i = 0; i < 9; ++i)
        *members[i] = flags[i];
    m_nNewTagType = numbers[0];
    m_nReserved = numbers[1];
    m_nVarTypeRow = numbers[2];
    m_lstShapeDefaults = defaults;
}

bool MainWindow::SaveAppSet(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    QDataStream stream(&file);
    WriteAppSet(stream);
    file.commit();
    return true;
}

bool MainWindow::LoadAppSet(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream stream(&file);
        ReadAppSet(stream);
    }
    return true;
}
