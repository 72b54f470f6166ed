// Run on this computer and the release into an output folder.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/dialogs/chmioutputdlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Panelwright/panels/pagereferences.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/issuesdock.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpvectorops.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QMessageBox>

namespace
{
const int kIssueRelease = 8;

#ifdef Q_OS_WIN
const int kOwnPlatform = 0;
#else
const int kOwnPlatform = 1;
#endif

QString templateFolder(int platform)
{
    return MainWindow::GetAppDirPath() + (platform == 1 ? QStringLiteral("/Output2/") : QStringLiteral("/Output/"));
}

QString missingTemplateMessage(int platform)
{
    return platform == 1
               ? QObject::tr("The system cannot find the Linux output folder, please check or contact Orvane technical support!")
               : QObject::tr("The system cannot find the output folder, please check or contact Orvane technical support!");
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

const QDir::Filters kClearFilter =
    QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

struct WaitCursor
{
    WaitCursor() { BeginWaitCursor(); }
    ~WaitCursor() { EndWaitCursor(); }
};

// Shape issues open their page and mark the shape named in their status.
const int kIssueShape = 4;

// Warnings in the issues list for what the saved pages name and the project
// lacks: a page a shape opens that is not in the page folder, a tag a shape
// is bound to that the runtime would not find. The number of lines.
int listBrokenReferences(const QString &pageFolder, const CWorkSpaceObj &project)
{
    const QStringList pages = PageReferences::PageFiles(pageFolder);
    int count = 0;
    for (const PageReference &link : PageReferences::PageLinks(pageFolder)) {
        if (pages.contains(link.target))
            continue;
        MainWindow::AddIssue(link.page,
                             QObject::tr("%1 opens the page %2, which does not exist").arg(link.shape, link.target),
                             1, kIssueShape, link.shape);
        ++count;
    }
    for (const PageReference &binding : PageReferences::TagBindings(pageFolder)) {
        if (project.FindParamAsRuntime(binding.target))
            continue;
        MainWindow::AddIssue(binding.page,
                             QObject::tr("%1 is bound to the tag %2, which the project does not have")
                                 .arg(binding.shape, binding.target),
                             1, kIssueShape, binding.shape);
        ++count;
    }
    return count;
}
}

QString MainWindow::RunFolder()
{
    return GetAppDirPath() + QStringLiteral("/tmp3/");
}

QString MainWindow::RuntimeFileName(int platform)
{
    return platform == 1 ? QStringLiteral("Lindrel") : QStringLiteral("Vantor.exe");
}

bool MainWindow::copyFolder(const QString &source, const QString &target, bool overwrite)
{
    QDir targetDir(target);
    if (!targetDir.exists() && !targetDir.mkdir(targetDir.absolutePath()))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                            QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyFolder(entry.filePath(), to, overwrite))
                return false;
            continue;
        }
        if (overwrite && QFileInfo::exists(to))
            QFile::remove(to);
        if (!QFile::copy(entry.filePath(), to))
            return false;
    }
    return true;
}

bool MainWindow::clearFolder(const QString &folder)
{
    QDir top(folder);
    QStringList work;
    for (const QFileInfo &entry : top.entryInfoList(kClearFilter))
        work << entry.filePath();
    while (!work.isEmpty()) {
        bool progress = false;
        for (int i = work.size() - 1; i >= 0; --i) {
            const QString path = work.at(i);
            const QFileInfo info(path);
            if (!info.isDir() || info.isSymLink()) {
                // Dropped also when it stays: its folder then never empties.
                QFile::remove(path);
                work.removeAt(i);
                progress = true;
                continue;
            }
            const QFileInfoList inside = QDir(path).entryInfoList(kClearFilter);
            if (inside.isEmpty()) {
                if (QDir().rmdir(path)) {
                    work.removeAt(i);
                    progress = true;
                }
                continue;
            }
            for (const QFileInfo &entry : inside) {
                if (!work.contains(entry.filePath())) {
                    work << entry.filePath();
                    progress = true;
                }
            }
        }
        // A pass that changed nothing: what is left cannot be deleted.
        if (!progress)
            return false;
    }
    return top.entryList(kClearFilter).isEmpty();
}

void MainWindow::ReportStep(const QString &text, const QString &detail, const QString &status)
{
    AddIssue(text, detail, 0, kIssueRelease, status);
}

bool MainWindow::SaveForHandOver(bool report)
{
    saveAllPages();
    if (report)
        ReportStep(tr("Save project"), QString(), tr("OK!"));
    const bool saved = SaveOpenProject();
    if (report)
        ReportStep(tr("Create main.dat"), saved ? QString() : ProjectFilePath(), saved ? tr("OK!") : tr("Error!"));
    return saved;
}

bool MainWindow::OfferUsersBeforeStart()
{
    for (const CUserObj *user : m_pProject->Users()) {
        if (!user->m_strName.trimmed().isEmpty() && user->m_nLogon != 0)
            return true;
    }
    const int answer =
        GVMessageBox(this, QMessageBox::Warning, tr("Orvane"),
                     tr("The project has no user who may log on to the runtime: it starts at its logon, which only "
                        "a maintenance user set up on the panel can pass.\nOpen the user manager to add a user?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        QHMIUserManagerDlg dlg(m_pProject, this);
        RunHMIDialog(dlg);
        return true;
    }
    return answer == QMessageBox::No;
}

void MainWindow::RunNow()
{
    if (!IsProjectOpen())
        return;
    if (!OfferUsersBeforeStart())
        return;
    if (!SaveForHandOver(false))
        return;
    // The run goes on; what would not work is listed.
    ClearIssues();
    if (listBrokenReferences(GetPvgPath(), *m_pProject) && m_pIssuesDock)
        m_pIssuesDock->show();
    const QString templ = templateFolder(kOwnPlatform);
    if (!QFileInfo(templ).isDir()) {
        AfxMessageBox1(missingTemplateMessage(m_pProject->m_nTargetPlatform == 1 ? 1 : 0));
        return;
    }
    const QString work = RunFolder();
    if (QFileInfo(work).isDir()) {
        // A runtime still running from here may hold files: never start on
        // half the old project.
        if (!clearFolder(work)) {
            ReportStep(tr("Clear folder"), work, tr("Error!"));
            AfxMessageBox1(tr("The folder %1 cannot be emptied; close the runtime that runs from it and try again.")
                               .arg(QDir::toNativeSeparators(work)));
            return;
        }
        QThread::msleep(200);
    } else if (!QDir().mkpath(work)) {
        ReportStep(tr("Create folder"), work, tr("Error!"));
        AfxMessageBox1(tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(work)));
        return;
    }
    const QString runtime = work + RuntimeFileName(kOwnPlatform);
    {
        WaitCursor busy;
        for (const QString &source : {m_strProjectFolder, templ}) {
            if (!copyFolder(source, work, true)) {
                ReportStep(tr("Copy file"), source + tr(" to ") + work, tr("Error!"));
                AfxMessageBox1(tr("Copying %1 to %2 failed.").arg(QDir::toNativeSeparators(source),
                                                                  QDir::toNativeSeparators(work)));
                return;
            }
        }
        if (!QFileInfo(work + QStringLiteral("main.dat")).isFile())
            writeMainDatTo(work);
    }
    if (!QFileInfo(runtime).isFile())
        return;
    // Its own process group: the runtime outlives the designer.
    if (!QProcess::startDetached(runtime, {QDir(work).absolutePath()}, work)) {
        ReportStep(tr("Running"), runtime, tr("Error!"));
        AfxMessageBox1(tr("The runtime %1 cannot be started.").arg(QDir::toNativeSeparators(runtime)));
    }
}

void MainWindow::OutputExe()
{
    if (!IsProjectOpen())
        return;
    if (!OfferUsersBeforeStart())
        return;
    ClearIssues();
    if (m_pIssuesDock)
        m_pIssuesDock->show();
    ReportStep(tr("Output exe"), QString(), tr("Start..."));
    if (!SaveForHandOver(true))
        return;
    listBrokenReferences(GetPvgPath(), *m_pProject);

    CHMIOutputDlg dlg(m_pProject, &m_strRuntimeName, &m_strReleaseFolder, this);
    dlg.SetProjectFolder(m_strProjectFolder);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted) {
        ReportStep(tr("Cancel operation"), QString(), tr("Warning!"));
        return;
    }
    dlg.Save();
    // The station settings the dialog wrote are in the data file the
    // release copies; a project that cannot be saved stays modified.
    if (!SaveProjectData()) {
        ReportStep(tr("Save project"), ProjectFilePath(), tr("Error!"));
        return;
    }

    const int platform = m_pProject->m_nTargetPlatform == 1 ? 1 : 0;
    const QString exe = RuntimeFileName(platform);
    const QString templ = templateFolder(platform);
    if (!QFileInfo(templ).isDir()) {
        ReportStep(platform == 1 ? tr("The system cannot find the Linux output folder Output2")
                                 : tr("The system cannot find the output folder Output"),
                   QString(), tr("Error!"));
        AfxMessageBox1(missingTemplateMessage(platform));
        return;
    }

    // The folder is emptied: the dialog's check once more (its OK asked
    // before a folder without an earlier release's stamp is emptied).
    QString reason;
    if (!CHMIOutputDlg::CheckOutputFolder(m_strReleaseFolder, m_strProjectFolder, &reason)) {
        ReportStep(tr("Output folder"), reason, tr("Error!"));
        AfxMessageBox1(reason);
        return;
    }
    const QString target = withSlash(QDir::cleanPath(m_strReleaseFolder.trimmed()));
    QDir targetDir(target);
    if (targetDir.exists()) {
        if (!clearFolder(target)) {
            ReportStep(tr("Clear folder"), target, tr("Error!"));
            AfxMessageBox1(tr("The folder %1 cannot be emptied.").arg(QDir::toNativeSeparators(target)));
            return;
        }
    } else if (!QDir().mkpath(target)) {
        ReportStep(tr("Create folder"), target, tr("Error!"));
        AfxMessageBox1(tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(target)));
        return;
    }
    CHMIOutputDlg::WriteReleaseStamp(target);

    {
        WaitCursor busy;
        for (const QString &source : {m_strProjectFolder, templ}) {
            const QString detail = source + tr(" to ") + target;
            if (!copyFolder(source, target, true)) {
                ReportStep(tr("Copy file"), detail, tr("Error!"));
                return;
            }
            ReportStep(tr("Copy file"), detail, tr("OK!"));
        }
    }

    const QString released = target + m_strRuntimeName;
    if (m_strRuntimeName != exe) {
        // The runtime wins over a project file of the same name.
        if (QFileInfo::exists(released))
            QFile::remove(released);
        if (m_strRuntimeName.isEmpty() || m_strRuntimeName.contains(QLatin1Char('/'))
            || !QFile::rename(target + exe, released)) {
            ReportStep(tr("Rename"), target + exe + tr(" to ") + released, tr("Error!"));
            return;
        }
    }
    ReportStep(tr("Rename"), QString(), tr("OK!"));

    QDesktopServices::openUrl(QUrl::fromLocalFile(target));

    // A Linux release is only written, never started here: the list says
    // it is finished, not running.
    if (platform == 1) {
        ReportStep(tr("Finished"), target, tr("OK!"));
        AfxMessageBox1(tr("Finished!"));
        return;
    }
    if (!QFileInfo(released).isFile() || !QProcess::startDetached(released, {target}, target)) {
        ReportStep(tr("Running"), released, tr("Error!"));
        return;
    }
    ReportStep(tr("Running"), QString(), tr("OK!"));
}
