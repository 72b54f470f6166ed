#include "Panelwright/dialogs/chmiexpresssetdlg.h"

#include "Panelwright/forms/ui_chmiexpresssetdlg.h"

CHMIExpressSetDlg::CHMIExpressSetDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("Value Animate"))
    , m_sTips(tr("Value Change Animate"))
    , ui(new Ui_CHMIExpressSetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Expression Setting"));
    // Picking tags into the expression comes with the variable manager's picker.
    ui->btnSelect->setEnabled(false);
}

CHMIExpressSetDlg::~CHMIExpressSetDlg() = default;

void CHMIExpressSetDlg::UpdateData()
{
    QFont font = ui->tagEdit->font();
    font.setPointSize(13);
    ui->tagEdit->setFont(font);
    ui->tagEdit->setFocus();
    ui->tagEdit->setText(m_sTag);
    setWindowTitle(m_sTitle);
    ui->labelTips->setText(m_sTips);
}

void CHMIExpressSetDlg::Save()
{
    m_sTag = ui->tagEdit->text();
}
