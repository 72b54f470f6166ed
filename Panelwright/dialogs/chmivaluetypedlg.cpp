#include "Panelwright/dialogs/chmivaluetypedlg.h"

#include "Panelwright/dialogs/tagbulkchange.h"
#include "Panelwright/forms/ui_chmivaluetypedlg.h"

CHMIValueTypeDlg::CHMIValueTypeDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIValueTypeDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Modify"));
}

CHMIValueTypeDlg::~CHMIValueTypeDlg() = default;

void CHMIValueTypeDlg::UpdateData()
{
    TagListPick::Show(ui->listTag, m_nSel);
}

void CHMIValueTypeDlg::on_btnOk_clicked()
{
    m_nSel = TagListPick::Chosen(ui->listTag);
    accept();
}

void CHMIValueTypeDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMIValueTypeDlg::on_listTag_itemDoubleClicked(QListWidgetItem *)
{
    on_btnOk_clicked();
}
