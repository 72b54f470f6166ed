/*
 * Builds a tree of device types under one root entry and hands the picked type back through
 * m_strDeviceType. The constructor creates the widgets and then has FillTree load the model and
 * record the offered types in m_listDeviceTypes. OK checks the current entry against that list
 * before it stores the text and accepts, so the result is meaningful after an accepted run; Cancel
 * empties it.
 */
#include "Panelwright/dialogs/cgvdevicelistdlg.h"

#include "kernel/geometry/gvmessagebox.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTreeView>

CGVDeviceListDlg::CGVDeviceListDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CGVDeviceListDlg"));
    resize(331, 384);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    treeView = new QTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    grid->addWidget(treeView, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    buttons->addWidget(ok);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0);
    // Runs after the buttons have their object names, since on_btnOK_clicked and
    // on_btnCancel_clicked are connected by matching those names.
    QMetaObject::connectSlotsByName(this);

    setWindowTitle(tr("Device List"));
    FillTree();
}

void CGVDeviceListDlg::FillTree()
{
    treeView->header()->hide();
    m_pModel = new QStandardItemModel(this);
    auto *root = new QStandardItem(tr("Device List"));
    root->setEditable(false);
    m_listDeviceTypes.clear();
    for (const char *entry : {"FX2N-COM", "S7_200-COM", "Ethemet_PLC2_TCP", "CAN301_TCP", "ModbusRTU-COM",
                              "ModbusASCII-COM", "ModbusTCP-NET", "IEC101", "IEC103", "IEC104", "PanasonicFP"}) {
        const QString text = QString::fromLatin1(entry).trimmed();
        // Keeps the text before the first "-": "S7_200-COM" gives "S7_200", while "IEC101" has no
        // "-" and stays whole.
        const QString type = text.section(QLatin1Char('-'), 0, 0);
        auto *item = new QStandardItem(QIcon(QStringLiteral(":/Images/database.png")), type);
        item->setEditable(false);
        m_listDeviceTypes << type;
        root->appendRow(item);
    }
    m_pModel->appendRow(root);
    treeView->setModel(m_pModel);
    // Must follow setModel, as it expands the entries of the model the view holds at that moment.
    treeView->expandAll();
}

void CGVDeviceListDlg::on_btnOK_clicked()
{
    const QModelIndex current = treeView->currentIndex();
    // Both error paths return without closing the dialog, so the user can pick again.
    if (!current.isValid()) {
        GVMessageBox(this, QMessageBox::Critical, tr("Tips"), tr("No device is selected!"), QMessageBox::Ok);
        return;
    }
    const QString text = current.data(Qt::DisplayRole).toString();
    // The root entry is no device type, even where a type carries its text.
    if (current.parent().isValid() && m_listDeviceTypes.contains(text)) {
        m_strDeviceType = text;
        accept();
        return;
    }
    GVMessageBox(this, QMessageBox::Critical, tr("Tips"), tr("Device is error!"), QMessageBox::Ok);
}

void CGVDeviceListDlg::on_btnCancel_clicked()
{
    m_strDeviceType.clear();
    reject();
}
