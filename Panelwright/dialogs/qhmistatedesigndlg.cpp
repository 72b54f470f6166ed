#include "Panelwright/dialogs/qhmistatedesigndlg.h"

#include "Panelwright/dialogs/chmisubstatedlg.h"
#include "Panelwright/forms/ui_qhmistatedesigndlg.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtWidgets/QTableWidget>

namespace {

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

QHMIStateDesignDlg::QHMIStateDesignDlg(QWidget *parent)
    : CHMIRowListDlg(parent)
    , ui(new Ui_QHMIStateDesignDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Status setting"));
    InitRowList(ui->condiList, StatesFormat(), &m_sStates, {tr("name"), tr("status parameter")}, 120);
}

QHMIStateDesignDlg::~QHMIStateDesignDlg() = default;

const CHMIRowListDlg::ListFormat &QHMIStateDesignDlg::StatesFormat()
{
    static const ListFormat format{QStringLiteral("@"), QStringLiteral("$"), ExactlyTwo};
    return format;
}

QList<CHMIRowListDlg::ListRow> QHMIStateDesignDlg::ParseStates(const QString &text)
{
    return SplitList(text, StatesFormat());
}

QString QHMIStateDesignDlg::GetStatesText() const
{
    return ListText();
}

void QHMIStateDesignDlg::GetStateNames(QStringList &names) const
{
    const QTableWidget *table = ui->condiList;
    for (int r = 0; r < table->rowCount(); ++r)
        names << cellText(table, r, 0);
}

void QHMIStateDesignDlg::on_QHMIStateDesignDlg_accepted()
{
    WriteListText();
}

void QHMIStateDesignDlg::on_btnNew_clicked()
{
    CHMISubStateDlg dlg(this);
    dlg.m_pShape = m_pShape;
    GetStateNames(dlg.m_names);
    dlg.m_bEdit = false;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // A state without a name or without settings is not added.
    if (dlg.m_sName.isEmpty() || dlg.m_sSettings.isEmpty())
        return;
    AppendRow(dlg.m_sName, dlg.m_sSettings);
}

void QHMIStateDesignDlg::EditRow(int row)
{
    const QTableWidget *table = ui->condiList;
    CHMISubStateDlg dlg(this);
    dlg.m_pShape = m_pShape;
    GetStateNames(dlg.m_names);
    dlg.m_sName = cellText(table, row, 0);
    dlg.m_sSettings = cellText(table, row, 1);
    dlg.m_bEdit = true;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // An emptied name leaves the state as it was; emptied settings are kept.
    if (dlg.m_sName.isEmpty())
        return;
    ReplaceRow(row, dlg.m_sName, dlg.m_sSettings);
}
