/*
 * Lets one row of a list be chosen, with m_nStyle as its index. Accepting stores the row, and a
 * double-click stores it and accepts.
 */
#include "Panelwright/dialogs/chmicompdesigndlg.h"

#include "Panelwright/forms/ui_chmicompdesigndlg.h"

CHMICompDesignDlg::CHMICompDesignDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMICompDesignDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Composite Design"));
}

CHMICompDesignDlg::~CHMICompDesignDlg() = default;

void CHMICompDesignDlg::UpdateData()
{
    ui->listOpt->setCurrentRow(m_nStyle);
}

void CHMICompDesignDlg::Save()
{
    // With no current row this stores -1.
    m_nStyle = ui->listOpt->currentRow();
}

void CHMICompDesignDlg::on_CHMICompDesignDlg_accepted()
{
    Save();
}

void CHMICompDesignDlg::on_listOpt_itemDoubleClicked(QListWidgetItem *)
{
    m_nStyle = ui->listOpt->currentRow();
    accept();
}
