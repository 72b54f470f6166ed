#include "Panelwright/dialogs/chmitagtypedlg.h"

#include "Panelwright/dialogs/tagbulkchange.h"
#include "Panelwright/forms/ui_chmitagtypedlg.h"

CHMITagTypeDlg::CHMITagTypeDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMITagTypeDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Edit"));
}

CHMITagTypeDlg::~CHMITagTypeDlg() = default;

void CHMITagTypeDlg::UpdateData()
{
    TagListPick::Show(ui->listTag, m_nSel);
}

void CHMITagTypeDlg::on_btnOk_clicked()
{
    m_nSel = TagListPick::Chosen(ui->listTag);
    accept();
}

void CHMITagTypeDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMITagTypeDlg::on_listTag_itemDoubleClicked(QListWidgetItem *)
{
    on_btnOk_clicked();
}
