#include "Panelwright/dialogs/chmihelplinesetdlg.h"

#include "Panelwright/forms/ui_chmihelplinesetdlg.h"

CHMIHelpLineSetDlg::CHMIHelpLineSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIHelpLineSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Help Line"));
}

CHMIHelpLineSetDlg::~CHMIHelpLineSetDlg() = default;

void CHMIHelpLineSetDlg::UpdateData()
{
    ui->listOpt->setCurrentRow(m_nSel);
}

void CHMIHelpLineSetDlg::Save()
{
    m_nSel = ui->listOpt->currentRow();
}

void CHMIHelpLineSetDlg::on_buttonBox_accepted()
{
    Save();
}

void CHMIHelpLineSetDlg::on_listOpt_itemDoubleClicked(QListWidgetItem *)
{
    Save();
    accept();
}
