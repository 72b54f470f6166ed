#include "Panelwright/dialogs/qhmistatedesigndlg.h"

#include "Panelwright/forms/ui_qhmistatedesigndlg.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtWidgets/QHeaderView>

namespace {
const QString kRowSeparator = QStringLiteral("@");
const QString kFieldSeparator = QStringLiteral("$");
} // namespace

QHMIStateDesignDlg::QHMIStateDesignDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_QHMIStateDesignDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Status setting"));
    QTableWidget *table = ui->condiList;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("name"), tr("status parameter")});
    table->setColumnWidth(0, 120);
    table->setColumnWidth(1, 450);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->setVisible(true);
    // Adding, removing and moving states come with the state editor.
    for (QPushButton *button : {ui->btnNew, ui->btnDel, ui->btnDelAll, ui->btnUp, ui->btnDown})
        button->setEnabled(false);
}

QHMIStateDesignDlg::~QHMIStateDesignDlg() = default;

void QHMIStateDesignDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    FillList();
}

void QHMIStateDesignDlg::FillList()
{
    QTableWidget *table = ui->condiList;
    table->clearContents();
    QList<QStringList> rows;
    if (!m_sStates.isEmpty()) {
        QStringList elements;
        GVStringToStringArray(m_sStates, kRowSeparator, elements);
        for (const QString &element : qAsConst(elements)) {
            if (element.isEmpty())
                continue;
            QStringList fields;
            if (GVStringToStringArray(element, kFieldSeparator, fields) == 2)
                rows << fields;
        }
    }
    table->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows.at(r).at(0)));
        table->setItem(r, 1, new QTableWidgetItem(rows.at(r).at(1)));
    }
}

QString QHMIStateDesignDlg::GetStatesText() const
{
    const QTableWidget *table = ui->condiList;
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem *name = table->item(r, 0);
        const QTableWidgetItem *settings = table->item(r, 1);
        rows << (name ? name->text() : QString()) + kFieldSeparator + (settings ? settings->text() : QString());
    }
    QString text;
    return GVStringArrayToString(rows, kRowSeparator, text);
}

void QHMIStateDesignDlg::GetStateNames(QStringList &names) const
{
    const QTableWidget *table = ui->condiList;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem *name = table->item(r, 0);
        names << (name ? name->text() : QString());
    }
}

void QHMIStateDesignDlg::on_QHMIStateDesignDlg_accepted()
{
    m_sStates = GetStatesText();
}
