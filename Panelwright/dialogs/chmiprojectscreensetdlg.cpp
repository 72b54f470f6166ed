#include "Panelwright/dialogs/chmiprojectscreensetdlg.h"

#include "Panelwright/forms/ui_chmiprojectscreensetdlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

CHMIProjectScreenSetDlg::CHMIProjectScreenSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIProjectScreenSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Project Screen"));
}

CHMIProjectScreenSetDlg::~CHMIProjectScreenSetDlg() = default;

void CHMIProjectScreenSetDlg::UpdateData()
{
    ui->spinOldW->setValue(m_nOldWidth);
    ui->spinOldH->setValue(m_nOldHeight);
    ui->spinNewW->setValue(m_nNewWidth);
    ui->spinNewH->setValue(m_nNewHeight);
    ui->spinBoxAdd->setValue(m_nAddStep);
    ui->spinBoxSub->setValue(m_nSubStep);
    ui->checkBoxAllow->setChecked(m_bAllowFont);
    ShowFontRule(m_bAllowFont);
}

void CHMIProjectScreenSetDlg::Save()
{
    m_nOldWidth = ui->spinOldW->value();
    m_nOldHeight = ui->spinOldH->value();
    m_nNewWidth = ui->spinNewW->value();
    m_nNewHeight = ui->spinNewH->value();
    m_bAllowFont = ui->checkBoxAllow->isChecked();
    m_bFontAdd = ui->checkBoxFontAdd->isChecked();
    m_bFontSub = ui->checkBoxFontSub->isChecked();
    m_nAddStep = ui->spinBoxAdd->value();
    m_nSubStep = ui->spinBoxSub->value();
}

void CHMIProjectScreenSetDlg::ShowFontRule(bool allow)
{
    if (!allow) {
        ui->checkBoxFontAdd->setChecked(false);
        ui->checkBoxFontSub->setChecked(false);
        ui->spinBoxAdd->setEnabled(false);
        ui->spinBoxSub->setEnabled(false);
        return;
    }
    // The stored choice, not what the boxes show now.
    SelectFontBox(m_bFontAdd);
}

void CHMIProjectScreenSetDlg::SelectFontBox(bool enlarge)
{
    ui->checkBoxFontAdd->setChecked(enlarge);
    ui->checkBoxFontSub->setChecked(!enlarge);
    ui->spinBoxAdd->setEnabled(enlarge);
    ui->spinBoxSub->setEnabled(!enlarge);
}

void CHMIProjectScreenSetDlg::on_checkBoxAllow_clicked(bool checked)
{
    ShowFontRule(checked);
}

// The two font boxes act as a pair of radio buttons.
void CHMIProjectScreenSetDlg::on_checkBoxFontAdd_clicked()
{
    SelectFontBox(true);
}

void CHMIProjectScreenSetDlg::on_checkBoxFontSub_clicked()
{
    SelectFontBox(false);
}
