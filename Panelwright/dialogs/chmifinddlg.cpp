#include "Panelwright/dialogs/chmifinddlg.h"

#include "Panelwright/forms/ui_chmifinddlg.h"

CHMIFindDlg::CHMIFindDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIFindDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Advance Searching"));
}

CHMIFindDlg::~CHMIFindDlg() = default;

void CHMIFindDlg::UpdateData()
{
    ui->checkType->setChecked(m_bType);
    ui->checkBack->setChecked(m_bBack);
    ui->checkLine->setChecked(m_bLine);
    ui->checkLink->setChecked(m_bLink);
    ui->spinType->setValue(m_nType);
    ui->colorBack->setColor(m_crBack);
    ui->colorLine->setColor(m_crLine);
}

void CHMIFindDlg::Save()
{
    m_bType = ui->checkType->isChecked();
    m_bBack = ui->checkBack->isChecked();
    m_bLine = ui->checkLine->isChecked();
    m_bLink = ui->checkLink->isChecked();
    m_nType = ui->spinType->value();
    m_crBack = ui->colorBack->color();
    m_crLine = ui->colorLine->color();
}
