#include "Panelwright/dialogs/chmitoolboxsetdlg.h"

#include "Panelwright/forms/ui_chmitoolboxsetdlg.h"

#include <limits>

CHMIToolBoxSetDlg::CHMIToolBoxSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIToolBoxSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("ToolBox Setting"));
    // Any 32-bit type code a symbol carries survives an OK.
    ui->spinType->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

CHMIToolBoxSetDlg::~CHMIToolBoxSetDlg() = default;

void CHMIToolBoxSetDlg::UpdateData()
{
    ui->editTitle->setText(m_strTitle);
    ui->editDesc->setText(m_strDesc);
    ui->spinType->setValue(m_nType);
    ui->checkSplit->setChecked(m_bSplit);
}

void CHMIToolBoxSetDlg::Save()
{
    m_strTitle = ui->editTitle->text();
    m_strDesc = ui->editDesc->text();
    m_nType = ui->spinType->value();
    m_bSplit = ui->checkSplit->isChecked();
}
