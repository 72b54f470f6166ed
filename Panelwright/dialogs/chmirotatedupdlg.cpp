/*
 * Moves the settings for rotated copies between public members and the form. UpdateData() fills
 * the controls, accept() refuses a count below one, and Save() copies the controls back. Accepting
 * does not save by itself, so the caller runs Save() afterwards.
 */
#include "Panelwright/dialogs/chmirotatedupdlg.h"

#include "Panelwright/dialogs/shapenamecombo.h"
#include "Panelwright/forms/ui_chmirotatedupdlg.h"
#include "kernel/geometry/gvmessagebox.h"

CHMIRotateDupDlg::CHMIRotateDupDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIRotateDupDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Rotate Dup"));
}

CHMIRotateDupDlg::~CHMIRotateDupDlg() = default;

void CHMIRotateDupDlg::UpdateData()
{
    ui->spinNum->setValue(m_nCount);
    ui->spinAngle->setValue(m_nAngle);
    ui->checkBox->setChecked(m_bTextFixed);
    // The stored centre is passed along with the names, and Save() reads the choice back as text,
    // not as an index.
    FillShapeNameCombo(ui->comboShapes, m_listNames, m_strCenter);
    ui->colorStart->setColor(m_crStart);
    ui->colorEnd->setColor(m_crEnd);
}

void CHMIRotateDupDlg::Save()
{
    m_nCount = ui->spinNum->value();
    m_nAngle = ui->spinAngle->value();
    m_bTextFixed = ui->checkBox->isChecked();
    m_strCenter = ui->comboShapes->currentText();
    m_crStart = ui->colorStart->color();
    m_crEnd = ui->colorEnd->color();
}

void CHMIRotateDupDlg::accept()
{
    // The angle is shared out over the clones: none would divide by zero.
    if (ui->spinNum->value() < 1) {
        AfxMessageBox1(tr("The number of clones must be at least 1!"));
        ui->spinNum->setFocus();
        return;
    }
    QDialog::accept();
}
