#include "Panelwright/dialogs/chmipagedupdlg.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

CHMIPageDupDlg::CHMIPageDupDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIPageDupDlg"));
    resize(394, 379);
    auto *layout = new QVBoxLayout(this);
    listOpt = new QListWidget(this);
    listOpt->setObjectName(QStringLiteral("listOpt"));
    listOpt->setSortingEnabled(false);
    layout->addWidget(listOpt);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_7"));
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    setWindowTitle(tr("Dup Page"));
    QMetaObject::connectSlotsByName(this);
}

CHMIPageDupDlg::~CHMIPageDupDlg() = default;

void CHMIPageDupDlg::UpdateData()
{
    listOpt->addItems(m_listPages);
    listOpt->setCurrentRow(m_nSel);
}

void CHMIPageDupDlg::on_btnOk_clicked()
{
    m_nSel = listOpt->currentRow();
    accept();
}

void CHMIPageDupDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMIPageDupDlg::on_listOpt_itemDoubleClicked(QListWidgetItem *)
{
    m_nSel = listOpt->currentRow();
    accept();
}
