/*
 * Shows two spin boxes for a table's size and hands the numbers back through AskTableSize, which
 * presets the members, runs the dialog and reads it again.
 */
#include "Panelwright/dialogs/cgvnewtabledlg.h"

#include "Panelwright/forms/ui_cgvnewtabledlg.h"
#include "kernel/geometry/gvdialogrunner.h"

CGVNewTableDlg::CGVNewTableDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVNewTableDlg)
{
    ui->setupUi(this);
    // A number typed below the least is raised to it; digits past the most
    // are refused as typed.
    ui->spinRows->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    ui->spinCols->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setWindowTitle(tr("New Table"));
}

CGVNewTableDlg::~CGVNewTableDlg() = default;

void CGVNewTableDlg::UpdateData()
{
    ui->spinRows->setValue(m_nRows);
    ui->spinCols->setValue(m_nCols);
}

void CGVNewTableDlg::Save()
{
    m_nRows = ui->spinRows->value();
    m_nCols = ui->spinCols->value();
}

bool CGVNewTableDlg::AskTableSize(QWidget *parent, int &rows, int &columns)
{
    CGVNewTableDlg dialog(parent);
    // The members carry the caller's numbers to the boxes, so they are set before UpdateData. Save
    // must likewise run before they are read back, or the presets would be returned.
    dialog.m_nRows = rows;
    dialog.m_nCols = columns;
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.Save();
    rows = dialog.m_nRows;
    columns = dialog.m_nCols;
    return true;
}
