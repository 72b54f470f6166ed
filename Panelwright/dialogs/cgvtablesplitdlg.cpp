#include "Panelwright/dialogs/cgvtablesplitdlg.h"

#include "Panelwright/forms/ui_cgvtablesplitdlg.h"

CGVTableSplitDlg::CGVTableSplitDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVTableSplitDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Table Split"));
}

CGVTableSplitDlg::~CGVTableSplitDlg() = default;

void CGVTableSplitDlg::UpdateData()
{
    ui->checkHor->setChecked(m_bHorizontal);
    ui->spinNumber->setValue(m_nQuantity);
}

void CGVTableSplitDlg::Save()
{
    m_bHorizontal = ui->checkHor->isChecked();
    m_nQuantity = ui->spinNumber->value();
}
