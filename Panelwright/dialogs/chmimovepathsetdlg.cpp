#include "Panelwright/dialogs/chmimovepathsetdlg.h"

#include "Panelwright/forms/ui_chmimovepathsetdlg.h"

#include <QtGui/QIcon>

CHMIMovePathSetDlg::CHMIMovePathSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIMovePathSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Move Path"));
}

CHMIMovePathSetDlg::~CHMIMovePathSetDlg() = default;

void CHMIMovePathSetDlg::UpdateData()
{
    ui->spinMin->setValue(m_dMin);
    ui->spinMax->setValue(m_dMax);
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    ui->comboShapes->clear();
    ui->comboShapes->addItem(icon, QString());
    for (const QString &name : qAsConst(m_listNames))
        ui->comboShapes->addItem(icon, name);
    // A name no longer offered leaves the empty entry current.
    ui->comboShapes->setCurrentIndex(qMax(0, ui->comboShapes->findText(m_strLinkShape)));
}

void CHMIMovePathSetDlg::Save()
{
    m_dMin = ui->spinMin->value();
    m_dMax = ui->spinMax->value();
    m_strLinkShape = ui->comboShapes->currentText();
}
