#include "Panelwright/dialogs/cgvtablesplitdlg.h"

#include "Panelwright/forms/ui_cgvtablesplitdlg.h"

CGVTableSplitDlg::CGVTableSplitDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVTableSplitDlg)
{
    ui->setupUi(this);
    // A number typed below the least is raised to it; digits past the most
    // are refused as typed.
    ui->spinNumber->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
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
