/*
 * Edits one assignment in a dialog, with the variable in tagFirst and its expression in tagEdit.
 * UpdateData copies the members into the fields and Save copies the fields back, so the first
 * belongs before the run and the second after acceptance. Either field can be typed into or filled
 * by its picker button, and accept checks the variable before the dialog may close.
 */
#include "Panelwright/dialogs/chmitagexpressdlg.h"

#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/forms/ui_chmitagexpressdlg.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtWidgets/QMessageBox>

CHMITagExpressDlg::CHMITagExpressDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("Value Animate"))
    , m_sTips(tr("Value Change Animate"))
    , ui(new Ui_CHMITagExpressDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("variable expression"));
}

CHMITagExpressDlg::~CHMITagExpressDlg() = default;

void CHMITagExpressDlg::UpdateData()
{
    QFont font = ui->tagEdit->font();
    font.setPointSize(13);
    ui->tagEdit->setFont(font);
    ui->tagFirst->setFont(font);
    ui->tagFirst->setFocus();
    ui->tagEdit->setText(m_sTag);
    ui->tagFirst->setText(m_sVariable);
    setWindowTitle(m_sTitle);
    ui->labelTips->setText(m_sTips);
}

void CHMITagExpressDlg::Save()
{
    m_sTag = ui->tagEdit->text();
    m_sVariable = ui->tagFirst->text();
}

void CHMITagExpressDlg::accept()
{
    const QString variable = ui->tagFirst->text();
    // Tests the text in the field, since m_sVariable may still hold an older name until Save.
    // Returning without QDialog::accept keeps the dialog open and the typed text in place.
    if (CHMIConditionSetDlg::IsActionRow(variable)) {
        GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                     tr("The variable \"%1\" begins with the number %2 and would be read as an action, "
                        "not as an assignment. Tag names begin with a letter.")
                         .arg(variable, variable.left(2)),
                     QMessageBox::Ok);
        ui->tagFirst->setFocus();
        return;
    }
    QDialog::accept();
}

void CHMITagExpressDlg::on_btnSelect_clicked()
{
    CHMIExpressSetDlg::PickInto(this, ui->tagEdit);
}

void CHMITagExpressDlg::on_btnSel2_clicked()
{
    const QString picked = CHMIExpressSetDlg::PickTag(this, m_sVariable);
    // With no variable preset and none picked the field keeps what was typed.
    if (picked.isEmpty())
        return;
    // Kept at once, ahead of Save, because the next PickTag call is given this member and not the
    // field's text.
    m_sVariable = picked;
    ui->tagFirst->setText(m_sVariable);
}
