/*
 * Edits the steps of an event as two-column rows, each either a tag assignment or an action. The
 * base class is handed the table, the separators and the address of m_sConditions; this class adds
 * the sub dialogs that fill a row. A new or changed row has to pass CheckRow before it goes into
 * the table, and the first cell alone decides which kind a row is. The rows are turned back into
 * text from the accepted slot.
 */
#include "Panelwright/dialogs/chmiconditionsetdlg.h"

#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/forms/ui_chmiconditionsetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>

CHMIConditionSetDlg::CHMIConditionSetDlg(QWidget *parent)
    : CHMIRowListDlg(parent)
    , ui(new Ui_CHMIConditionSetDlg)
{
    ui->setupUi(this);
    // setupUi must have run before this, since it creates the condiList table handed over here.
    InitRowList(ui->condiList, ConditionFormat(), &m_sConditions, {tr("variable name"), tr("math expression")}, 80);
    m_sTitle = tr("Condition Manager");
    setWindowTitle(m_sTitle);
}

// Defined here because the header only declares Ui_CHMIConditionSetDlg, and unique_ptr needs the
// complete type to delete it.
CHMIConditionSetDlg::~CHMIConditionSetDlg() = default;

const CHMIRowListDlg::ListFormat &CHMIConditionSetDlg::ConditionFormat()
{
    static const ListFormat format{QStringLiteral("#"), QStringLiteral(","), ExactlyTwo};
    return format;
}

int CHMIConditionSetDlg::ActionCode(const QString &first)
{
    bool ok = false;
    // "12Open Screen" is cut to "12" and gives 12; "Speed" is cut to "Sp", which is no number, and
    // gives 0.
    const int code = first.left(2).toInt(&ok);
    return ok ? code : 0;
}

bool CHMIConditionSetDlg::IsActionRow(const QString &first)
{
    // A first cell of "5" gives code 5 and so counts as an assignment, just like the 0 of a plain
    // tag name.
    return ActionCode(first) >= 10;
}

bool CHMIConditionSetDlg::CheckRow(const QString &first, const QString &second, bool action)
{
    // The second cell is not looked at once the first is refused.
    return CheckCell(first, action ? tr("action") : tr("variable name"))
           && CheckCell(second, action ? tr("parameter") : tr("math expression"));
}

void CHMIConditionSetDlg::on_btnNew_clicked()
{
    // A new assignment starts from the dialog as constructed.
    CHMITagExpressDlg dlg(this);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.m_sVariable.isEmpty() || !CheckRow(dlg.m_sVariable, dlg.m_sTag, false))
        return;
    AppendRow(dlg.m_sVariable, dlg.m_sTag);
}

void CHMIConditionSetDlg::on_btnAction_clicked()
{
    CHMINewActionDlg dlg(this);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.m_sAction.isEmpty() || !CheckRow(dlg.m_sAction, dlg.m_sParam, true))
        return;
    AppendRow(dlg.m_sAction, dlg.m_sParam);
}

void CHMIConditionSetDlg::EditRow(int row)
{
    const QTableWidgetItem *firstItem = ui->condiList->item(row, 0);
    const QTableWidgetItem *secondItem = ui->condiList->item(row, 1);
    // A cell that has no item reads as empty text, and an empty first cell makes the row an
    // assignment.
    const QString first = firstItem ? firstItem->text() : QString();
    const QString second = secondItem ? secondItem->text() : QString();
    QString newFirst, newSecond;
    // Taken from the old first cell, this picks the sub dialog and later the field names CheckRow
    // uses.
    const bool action = IsActionRow(first);
    if (action) {
        CHMINewActionDlg dlg(this);
        dlg.m_sAction = first;
        dlg.m_sParam = second;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted)
            return;
        dlg.Save();
        newFirst = dlg.m_sAction;
        newSecond = dlg.m_sParam;
    } else {
        CHMITagExpressDlg dlg(this);
        dlg.m_sVariable = first;
        dlg.m_sTag = second;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted)
            return;
        dlg.Save();
        newFirst = dlg.m_sVariable;
        newSecond = dlg.m_sTag;
    }
    // Unchanged, a row kept as read stays so; it holds a separator.
    if (newFirst.isEmpty() || (newFirst == first && newSecond == second) || !CheckRow(newFirst, newSecond, action))
        return;
    ReplaceRow(row, newFirst, newSecond);
}

bool CHMIConditionSetDlg::ConfirmDelete()
{
    return GVMessageBox(this, QMessageBox::Warning, QStringLiteral("Orvane"),
                        tr("Do you really need to delete all selected options? Deleted options cannot be recovered!"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void CHMIConditionSetDlg::on_condiList_itemDoubleClicked(QTableWidgetItem *)
{
}

void CHMIConditionSetDlg::on_CHMIConditionSetDlg_accepted()
{
    WriteListText();
}
