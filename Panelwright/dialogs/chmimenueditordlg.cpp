#include "Panelwright/dialogs/chmimenueditordlg.h"

#include "Panelwright/dialogs/chmisubmenudlg.h"
#include "Panelwright/forms/ui_chmimenueditordlg.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QTableWidget>

CHMIMenuEditorDlg::CHMIMenuEditorDlg(QWidget *parent)
    : CHMIRowListDlg(parent)
    , ui(new Ui_CHMIMenuEditorDlg)
{
    ui->setupUi(this);
    InitRowList(ui->condiList, MenuFormat(), &m_sMenu, {tr("name"), tr("Connection value")}, 80);
    m_sTitle = tr("Menu Editor");
    setWindowTitle(m_sTitle);
}

CHMIMenuEditorDlg::~CHMIMenuEditorDlg() = default;

const CHMIRowListDlg::ListFormat &CHMIMenuEditorDlg::MenuFormat()
{
    static const ListFormat format{QStringLiteral(";"), QStringLiteral("@"), ExactlyTwo};
    return format;
}

bool CHMIMenuEditorDlg::CheckEntry(const QString &title, const QString &link)
{
    // A Write Data action of the entry's list holds "@" and is refused here.
    return CheckCell(title, tr("Menu title")) && CheckCell(link, tr("Execute action"));
}

void CHMIMenuEditorDlg::on_btnNew_clicked()
{
    // A new entry starts from the dialog as constructed, its fields empty.
    CHMISubMenuDlg dlg(this);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.m_sMenuTitle.isEmpty() || !CheckEntry(dlg.m_sMenuTitle, dlg.m_sLink))
        return;
    AppendRow(dlg.m_sMenuTitle, dlg.m_sLink);
}

void CHMIMenuEditorDlg::EditRow(int row)
{
    const QTableWidgetItem *titleItem = ui->condiList->item(row, 0);
    const QTableWidgetItem *linkItem = ui->condiList->item(row, 1);
    CHMISubMenuDlg dlg(this);
    dlg.m_sMenuTitle = titleItem ? titleItem->text() : QString();
    dlg.m_sLink = linkItem ? linkItem->text() : QString();
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.m_sMenuTitle.isEmpty() || !CheckEntry(dlg.m_sMenuTitle, dlg.m_sLink))
        return;
    ReplaceRow(row, dlg.m_sMenuTitle, dlg.m_sLink);
}

void CHMIMenuEditorDlg::on_CHMIMenuEditorDlg_accepted()
{
    WriteListText();
}
