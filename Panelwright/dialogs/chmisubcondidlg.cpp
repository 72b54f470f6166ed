/*
 * Edits one condition through members that UpdateData shows and Save reads back. Two buttons help
 * to fill it: one appends a picked tag to the watched expression, the other opens the condition
 * list in its own dialog.
 */
#include "Panelwright/dialogs/chmisubcondidlg.h"

#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/forms/ui_chmisubcondidlg.h"
#include "kernel/geometry/gvdialogrunner.h"

CHMISubCondiDlg::CHMISubCondiDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMISubCondiDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Sub Condition"));
}

CHMISubCondiDlg::~CHMISubCondiDlg() = default;

void CHMISubCondiDlg::UpdateData()
{
    QFont font = ui->editCondition->font();
    font.setPointSize(13);
    ui->editCondition->setFont(font);
    ui->editExpress->setFont(font);
    // Lets the user type the expression at once, without clicking into the field.
    ui->editCondition->setFocus();
    ui->editCondition->setText(m_sCondition);
    ui->editExpress->setText(m_sExpress);
    ui->comboType->setCurrentIndex(m_nType);
}

void CHMISubCondiDlg::Save()
{
    m_sCondition = ui->editCondition->text();
    m_sExpress = ui->editExpress->text();
    m_nType = ui->comboType->currentIndex();
}

void CHMISubCondiDlg::on_btnVar_clicked()
{
    const QString picked = CHMIExpressSetDlg::PickTag(this);
    // A picker closed without a choice leaves the expression as typed.
    if (picked.isEmpty())
        return;
    const QString text = ui->editCondition->text();
    // Adds to the end whatever the cursor position: "A" with "B" picked becomes "A B", and an
    // empty field gets no leading space.
    ui->editCondition->setText(text.isEmpty() ? picked : text + QLatin1Char(' ') + picked);
}

void CHMISubCondiDlg::on_pushButton_clicked()
{
    CHMIConditionSetDlg dlg(this);
    dlg.m_sTitle = tr("Left Button Down Conditions");
    // Starts from the member, so text typed into editExpress since UpdateData is not passed on.
    dlg.m_sConditions = m_sExpress;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // Kept in the member as well as the field, so that opening the list again starts from this
    // result.
    m_sExpress = dlg.m_sConditions;
    ui->editExpress->setText(m_sExpress);
}
