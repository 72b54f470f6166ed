/*
 * Carries m_nSel into the list through UpdateData and back out on OK or a double click; Cancel
 * leaves it as it was.
 */
#include "Panelwright/dialogs/taglistpickdlg.h"

#include "Panelwright/dialogs/tagbulkchange.h"

#include <QtWidgets/QListWidget>

TagListPickDlg::TagListPickDlg(QWidget *parent)
    : QDialog(parent)
{
}

void TagListPickDlg::UpdateData()
{
    TagListPick::Show(m_pList, m_nSel);
}

void TagListPickDlg::on_btnOk_clicked()
{
    // Stored before accept, so the caller finds the new row once the dialog has ended.
    m_nSel = TagListPick::Chosen(m_pList);
    accept();
}

void TagListPickDlg::on_btnCancel_clicked()
{
    reject();
}

void TagListPickDlg::on_listTag_itemDoubleClicked(QListWidgetItem *)
{
    on_btnOk_clicked();
}
