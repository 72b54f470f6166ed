// Download of the project to a panel and upload of a panel's project.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Vantor/drivers/projectinstaller.h"
#include "Vantor/drivers/tarcheck.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QMessageBox>

namespace
{
const int kIssueTransfer = 8;
// Limit in milliseconds for tar to finish, shared by the whole process. Starting tar has its own
// fixed limit in DownloadFile.
int g_archiverTimeoutMs = 60000;

// Brings two spellings of a folder to one form for comparing. canonicalFilePath() resolves links
// but is empty for a path that does not exist, such as an upload folder not yet created; then the
// cleaned absolute path is used.
QString normalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
}

// Takes effect at the next wait for tar. QProcess takes -1 as no limit.
void MainWindow::SetArchiverTimeout(int ms)
{
    g_archiverTimeoutMs = ms;
}

// Copies the project to staging, packs the copy, checks the archive and only then opens the
// download dialog, so the dialog never gets an archive that failed a step.
void MainWindow::DownloadFile()
{
    if (!IsProjectOpen())
        return;
    // Staged in the user's data folder, never beside the program.
    const QString staging = DesignerSettings::DataFolder() + QStringLiteral("/tmp");
    const QString copy = staging + QStringLiteral("/RunApp");
    const QString archive = staging + QStringLiteral("/RunApp.tar");
    QDir().mkpath(staging);
    // A copy left by an interrupted download would be sent instead.
    if (QFileInfo::exists(copy) && !QDir(copy).removeRecursively()) {
        AfxMessageBox1(tr("The folder %1 cannot be removed.").arg(QDir::toNativeSeparators(copy)));
        return;
    }
    if (!copyFolder(m_strProjectFolder, copy, true)) {
        AfxMessageBox1(tr("The project folder %1 cannot be copied to %2.")
                           .arg(QDir::toNativeSeparators(m_strProjectFolder), QDir::toNativeSeparators(copy)));
        // copyFolder may have stopped halfway, so the partial copy is removed.
        QDir(copy).removeRecursively();
        return;
    }
    const QString tarProgram = ProjectInstaller::TarProgram();
    if (!QFileInfo(tarProgram).isExecutable()) {
        GVMessageBox(this, QMessageBox::Information, tr("System prompt"),
                     tr("Command:") + tarProgram
                         + tr("The current program does not exist, please confirm and try again!"),
                     QMessageBox::Ok);
        return;
    }
    // If tar fails before it writes, an earlier download's archive must not be left under this
    // name.
    QFile::remove(archive);
    // Empty means success. The steps below record their error here instead of returning, so the
    // copy is removed on every outcome.
    QString failure;
    {
        QProcess tar;
        tar.setWorkingDirectory(staging);
        // Puts tar's error output into what readAll() returns for the failure message.
        tar.setProcessChannelMode(QProcess::MergedChannels);
        // With -C and a relative name, the entries start with RunApp/ and not with the staging
        // path. The arguments go as a list without a shell, so spaces in paths need no quoting.
        tar.start(tarProgram, {QStringLiteral("-cf"), archive, QStringLiteral("-C"), staging, QStringLiteral("RunApp")});
        if (!tar.waitForStarted(30000)) {
            failure = tr("The system failed to compress the project folder, please close all programs and try again!");
        } else if (!tar.waitForFinished(g_archiverTimeoutMs)) {
            tar.kill();
            // Gives the killed process time to end before its source folder is deleted below.
            tar.waitForFinished(5000);
            failure = tr("The system failed to compress the project folder, please close all programs and try again!");
        } else if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
            failure = tr("Packing the project failed: %1").arg(QString::fromLocal8Bit(tar.readAll()).trimmed());
        }
    }
    QDir(copy).removeRecursively();
    if (failure.isEmpty()) {
        QFile file(archive);
        QString reason;
        if (!file.open(QIODevice::ReadOnly) || !TarCheck::Check(file.readAll(), &reason))
            failure = tr("The packed project %1 is not sound: %2").arg(QDir::toNativeSeparators(archive), reason);
    }
    if (!failure.isEmpty()) {
        AddIssue(tr("Download"), archive, 0, kIssueTransfer, tr("Error!"));
        GVMessageBox(this, QMessageBox::Information, tr("System prompt"), failure, QMessageBox::Ok);
        return;
    }
    CHMIProjectDownloadDialog dlg(m_pProject, this);
    dlg.SetFileName(QFileInfo(archive).absoluteFilePath());
    RunHMIDialog(dlg);
}

// outcome must not be null: it receives the error text on failure and the target folder on
// success. The archive is deleted only after a successful install, so a failed one leaves it in
// place.
bool MainWindow::UnpackUpload(const QString &archive, const QString &target, QString *outcome)
{
    QString error;
    if (!ProjectInstaller::Install(archive, target, &error)) {
        *outcome = error;
        return false;
    }
    QFile::remove(archive);
    *outcome = target;
    return true;
}

void MainWindow::UploadFile()
{
    const QString projectFile = m_strProjectName + QStringLiteral(".dcp");
    CHMIProjectUploadDialog dlg(this, projectFile);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    const QString archive = CHMIProjectUploadDialog::ArchivePath();
    QString target = dlg.ReceiveFolder().trimmed();
    // The staging folder holds the archive: the project goes below it.
    if (normalPath(target) == normalPath(CHMIProjectUploadDialog::StagingFolder()))
        target = CHMIProjectUploadDialog::StagingFolder() + QStringLiteral("/RunApp");
    // Cleaning comes before the checks so that they see the real folder: "/home/.." becomes "/"
    // and is refused as a root.
    target = QDir::cleanPath(target);

    const QString tarProgram = ProjectInstaller::TarProgram();
    if (!QFileInfo(tarProgram).isExecutable()) {
        GVMessageBox(this, QMessageBox::Information, tr("system prompt"),
                     tr("command:") + tarProgram + tr("program does not exist, please confirm and try again!"),
                     QMessageBox::Ok);
        return;
    }
    // A relative target would depend on the working directory; an empty one counts as relative.
    // The open project's own folder is refused so it is not overwritten while in use.
    if (QDir::isRelativePath(target) || QDir(target).isRoot()
        || (IsProjectOpen() && normalPath(target) == normalPath(m_strProjectFolder))) {
        AddIssue(tr("Upload"), target, 0, kIssueTransfer, tr("Error!"));
        AfxMessageBox1(tr("The project cannot be unpacked into %1.").arg(QDir::toNativeSeparators(target)));
        return;
    }
    // The question comes only for an existing folder with entries, hidden and system ones
    // included. Any answer but Yes stops here and leaves the archive in staging.
    const QDir targetDir(target);
    if (targetDir.exists()
        && !targetDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()
        && AfxMessageBox(tr("The folder %1 holds files that the uploaded project will replace. Go on?")
                             .arg(QDir::toNativeSeparators(target)))
               != QMessageBox::Yes) {
        AddIssue(tr("Upload"), target, 0, kIssueTransfer, tr("Warning!"));
        return;
    }
    QString outcome;
    if (!UnpackUpload(archive, target, &outcome)) {
        AddIssue(tr("Upload"), outcome, 0, kIssueTransfer, tr("Error!"));
        GVMessageBox(this, QMessageBox::Information, tr("System prompt"),
                     tr("System decompression project failed!") + QLatin1Char('\n') + outcome, QMessageBox::Ok);
        return;
    }
    AddIssue(tr("Upload"), outcome, 0, kIssueTransfer, tr("OK!"));
    AfxMessageBox1(tr("The project was unpacked into %1.").arg(QDir::toNativeSeparators(outcome)));
}
