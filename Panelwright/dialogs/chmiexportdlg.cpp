/*
 * Asks for the folder, file name and size of a DXF export. The constructor shows the members'
 * defaults, and OK only closes the dialog, so the opener must call Save before reading the
 * members.
 */
#include "Panelwright/dialogs/chmiexportdlg.h"

#include "Panelwright/forms/ui_chmiexportdlg.h"
#include "kernel/geometry/gvdialogrunner.h"

CHMIExportDlg::CHMIExportDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIExportDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Export DXF"));
    // The range is set before the values because a spin box clamps on setValue: with Qt's default
    // maximum of 99, a width of 1000 would become 99.
    for (QSpinBox *spin : {ui->spinNewW, ui->spinNewH})
        spin->setRange(100, 99999);
    ui->spinNewW->setValue(m_nWidth);
    ui->spinNewH->setValue(m_nHeight);
    ui->projName->setText(m_strName);
    ui->txtPath->setText(m_strPath);
}

CHMIExportDlg::~CHMIExportDlg() = default;

void CHMIExportDlg::SetFolder(const QString &folder)
{
    m_strPath = folder;
    ui->txtPath->setText(folder);
}

void CHMIExportDlg::Save()
{
    m_nWidth = ui->spinNewW->value();
    m_nHeight = ui->spinNewH->value();
    m_strName = ui->projName->text();
    m_strPath = ui->txtPath->text();
}

void CHMIExportDlg::on_btnDir_clicked()
{
    // A cancelled choice empties the field.
    QString folder = GVChooseFolder(this, tr("Open Directory"), QStringLiteral(":home/Myworkspace/data/"));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ui->txtPath->setText(folder);
}

void CHMIExportDlg::on_btnOK_clicked()
{
    accept();
}

void CHMIExportDlg::on_btnCancel_clicked()
{
    reject();
}
