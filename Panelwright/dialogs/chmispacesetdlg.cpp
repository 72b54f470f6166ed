#include "Panelwright/dialogs/chmispacesetdlg.h"

#include "Panelwright/forms/ui_chmispacesetdlg.h"

CHMISpaceSetDlg::CHMISpaceSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMISpaceSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Space Setting..."));
}

CHMISpaceSetDlg::~CHMISpaceSetDlg() = default;

void CHMISpaceSetDlg::UpdateData()
{
    ui->listHorz->setCurrentRow(m_nHorz);
    ui->listVert->setCurrentRow(m_nVert);
}

void CHMISpaceSetDlg::Save()
{
    m_nHorz = ui->listHorz->currentRow();
    m_nVert = ui->listVert->currentRow();
}
