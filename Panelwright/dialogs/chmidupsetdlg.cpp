/*
 * Carries the settings of a duplicate array between the members and the controls. The opener fills
 * the members, calls UpdateData before showing the dialog and Save afterwards, since neither the
 * constructor nor closing the dialog copies anything.
 */
#include "Panelwright/dialogs/chmidupsetdlg.h"

#include "Panelwright/forms/ui_chmidupsetdlg.h"

CHMIDupSetDlg::CHMIDupSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIDupSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Dup"));
}

CHMIDupSetDlg::~CHMIDupSetDlg() = default;

void CHMIDupSetDlg::UpdateData()
{
    ui->boxCols->setValue(m_nCols);
    ui->boxRows->setValue(m_nRows);
    ui->boxRowSpace->setValue(m_nRowSpace);
    ui->boxColSpace->setValue(m_nColSpace);
    ui->colorStart->setColor(m_colorStart);
    ui->colorEnd->setColor(m_colorEnd);
}

void CHMIDupSetDlg::Save()
{
    m_nCols = ui->boxCols->value();
    m_nRows = ui->boxRows->value();
    m_nColSpace = ui->boxColSpace->value();
    m_nRowSpace = ui->boxRowSpace->value();
    m_colorStart = ui->colorStart->color();
    m_colorEnd = ui->colorEnd->color();
}
