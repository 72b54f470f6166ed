#include "Panelwright/dialogs/chmimovepathsetdlg.h"

#include "Panelwright/dialogs/shapenamecombo.h"
#include "Panelwright/forms/ui_chmimovepathsetdlg.h"

CHMIMovePathSetDlg::CHMIMovePathSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIMovePathSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Move Path"));
}

CHMIMovePathSetDlg::~CHMIMovePathSetDlg() = default;

void CHMIMovePathSetDlg::UpdateData()
{
    ui->spinMin->setValue(m_dMin);
    ui->spinMax->setValue(m_dMax);
    FillShapeNameCombo(ui->comboShapes, m_listNames, m_strLinkShape);
}

void CHMIMovePathSetDlg::Save()
{
    m_dMin = ui->spinMin->value();
    m_dMax = ui->spinMax->value();
    m_strLinkShape = ui->comboShapes->currentText();
}
