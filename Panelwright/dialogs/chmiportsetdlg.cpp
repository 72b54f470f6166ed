#include "Panelwright/dialogs/chmiportsetdlg.h"

#include "Panelwright/forms/ui_chmiportsetdlg.h"

CHMIPortSetDlg::CHMIPortSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIPortSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Port Setting"));
}

CHMIPortSetDlg::~CHMIPortSetDlg() = default;

void CHMIPortSetDlg::UpdateData()
{
    ui->checkBottom->setChecked(m_bInOut);
    ui->comboIn->setCurrentIndex(m_nType);
}

void CHMIPortSetDlg::Save()
{
    m_bInOut = ui->checkBottom->isChecked();
    m_nType = ui->comboIn->currentIndex();
}
