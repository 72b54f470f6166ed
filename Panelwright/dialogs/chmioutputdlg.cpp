#include "Panelwright/dialogs/chmioutputdlg.h"

#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace
{
// Symbolic links resolved where the path exists, so two names of one
// folder compare equal.
QString normalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isInside(const QString &inner, const QString &outer)
{
    if (outer == QLatin1String("/"))
        return inner != outer;
    return inner.startsWith(outer + QLatin1Char('/'));
}

bool refuse(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}
}

CHMIOutputDlg::CHMIOutputDlg(CWorkSpaceObj *project, QString *exeName, QString *outputFolder, QWidget *parent)
    : QDialog(parent), ui(new Ui_CHMIOutputDlg), m_pProject(project), m_pExeName(exeName),
      m_pOutputFolder(outputFolder)
{
    ui->setupUi(this);
    setWindowTitle(tr("Output"));
}

CHMIOutputDlg::~CHMIOutputDlg()
{
    delete ui;
}

void CHMIOutputDlg::UpdateData()
{
    if (m_pExeName)
        ui->editExeName->setText(*m_pExeName);
    if (m_pOutputFolder)
        ui->editPath->setText(*m_pOutputFolder);
    if (!m_pProject)
        return;
    ui->comboType->setCurrentIndex(m_pProject->m_nStationRole);
    ui->editMainName->setText(m_pProject->m_strServerAddress);
    ui->spinMainPort->setValue(m_pProject->m_nServerPort);
    ui->editBackName->setText(m_pProject->m_strBackupAddress);
    ui->spinBackPort->setValue(m_pProject->m_nBackupPort);
    // Last: a stored Linux target puts its runtime name in the field.
    ui->comboTar->setCurrentIndex(m_pProject->m_nTargetPlatform);
}

void CHMIOutputDlg::Save()
{
    if (m_pExeName)
        *m_pExeName = ui->editExeName->text();
    if (m_pOutputFolder)
        *m_pOutputFolder = ui->editPath->text();
    if (!m_pProject)
        return;
    m_pProject->m_strServerAddress = ui->editMainName->text();
    m_pProject->m_nServerPort = ui->spinMainPort->value();
    m_pProject->m_strBackupAddress = ui->editBackName->text();
    m_pProject->m_nBackupPort = ui->spinBackPort->value();
    m_pProject->m_nStationRole = ui->comboType->currentIndex();
    m_pProject->m_nTargetPlatform = ui->comboTar->currentIndex();
}

QString CHMIOutputDlg::ChooseFolder(const QString &start)
{
    return QFileDialog::getExistingDirectory(this, tr("Open Directory"), start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void CHMIOutputDlg::on_btnSel_clicked()
{
    QString folder = ChooseFolder(QStringLiteral(":home/Myworkspace/data/"));
    // A cancelled chooser changes nothing.
    if (folder.isEmpty())
        return;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ui->editPath->setText(folder + QLatin1Char('/'));
}

void CHMIOutputDlg::on_comboTar_currentIndexChanged(int index)
{
    // Kept at once, also when the dialog is cancelled later.
    if (m_pProject)
        m_pProject->m_nTargetPlatform = index;
    ui->editExeName->setText(index == 0 ? QStringLiteral("Vantor.exe") : QStringLiteral("Lindrel"));
}

QString CHMIOutputDlg::ReleaseStampName()
{
    return QStringLiteral(".panelwright-release");
}

bool CHMIOutputDlg::WriteReleaseStamp(const QString &folder)
{
    QFile stamp(QDir(folder).filePath(ReleaseStampName()));
    return stamp.open(QIODevice::WriteOnly) && stamp.write("release\n") > 0;
}

bool CHMIOutputDlg::CheckOutputFolder(const QString &folder, const QString &projectFolder, QString *reason)
{
    const QString text = folder.trimmed();
    if (text.isEmpty())
        return refuse(reason, tr("Please choose an output folder."));
    if (QDir::isRelativePath(text))
        return refuse(reason, tr("The output folder %1 is not a full path.").arg(text));
    const QString target = normalPath(text);
    if (QDir(target).isRoot())
        return refuse(reason, tr("A release cannot empty the root folder %1.").arg(target));
    // A release empties its folder: nothing the user or the designer keeps
    // may be in it.
    const QString home = normalPath(QDir::homePath());
    if (target == home || isInside(home, target))
        return refuse(reason, tr("A release cannot empty the home folder or a folder holding it."));
    const QString designer = normalPath(QCoreApplication::applicationDirPath());
    if (target == designer || isInside(designer, target))
        return refuse(reason, tr("A release cannot empty the designer's own folder or a folder holding it."));
    if (!projectFolder.isEmpty()) {
        const QString project = normalPath(projectFolder);
        if (target == project || isInside(project, target) || isInside(target, project))
            return refuse(reason, tr("The output folder %1 must lie outside the project folder %2.").arg(target, project));
    }
    return true;
}

void CHMIOutputDlg::on_btnOK_clicked()
{
    Save();
    const QString folder = m_pOutputFolder ? *m_pOutputFolder : ui->editPath->text();
    // A folder that does not exist yet is made by the release.
    const QFileInfo info(folder.trimmed());
    if (info.exists() && !info.isDir()) {
        AfxMessageBox1(tr("The output folder %1 is a file, not a folder.").arg(QDir::toNativeSeparators(folder)));
        ui->editPath->setFocus();
        return;
    }
    QString reason;
    if (!CheckOutputFolder(folder, m_strProjectFolder, &reason)) {
        AfxMessageBox1(reason);
        ui->editPath->setFocus();
        return;
    }
    const QDir dir(folder);
    const bool holdsFiles = !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    if (holdsFiles && !QFileInfo(dir.filePath(ReleaseStampName())).isFile()
        && AfxMessageBox(tr("The output folder %1 holds files that the release will delete. Go on?").arg(folder))
               != QMessageBox::Yes) {
        ui->editPath->setFocus();
        return;
    }
    accept();
}

void CHMIOutputDlg::on_btnCel_clicked()
{
    reject();
}
