/*
 * Copies a scale reference from the public members into the form's controls with UpdateData and
 * back with Save, so the members must be set before the first call and hold the user's choices
 * only after the second.
 */
#include "Panelwright/dialogs/chmiscalerefdlg.h"

#include "Panelwright/dialogs/shapenamecombo.h"
#include "Panelwright/forms/ui_chmiscalerefdlg.h"

CHMIScaleRefDlg::CHMIScaleRefDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIScaleRefDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Resizing"));
}

CHMIScaleRefDlg::~CHMIScaleRefDlg() = default;

void CHMIScaleRefDlg::UpdateData()
{
    // A spin box clamps what it is given to its own range, so Save can return a different number
    // from the one set here.
    ui->spinMin->setValue(m_dMin);
    ui->spinMax->setValue(m_dMax);
    FillShapeNameCombo(ui->comboShapes, m_listNames, m_strTarget, true);
    ui->comboType->setCurrentIndex(m_nScaleType);
    ui->comboOrigin->setCurrentIndex(m_nScaleOrigin);
}

void CHMIScaleRefDlg::Save()
{
    m_dMin = ui->spinMin->value();
    m_dMax = ui->spinMax->value();
    m_strTarget = ui->comboShapes->currentText();
    m_nScaleType = ui->comboType->currentIndex();
    m_nScaleOrigin = ui->comboOrigin->currentIndex();
}
