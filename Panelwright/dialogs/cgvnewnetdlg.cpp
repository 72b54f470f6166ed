/*
 * Edits a network device definition whose port parameters are four parts joined by "|": address,
 * port and an alternate pair. It follows the flow of the serial dialog: defaults first, UpdateData
 * for a stored definition, a check on OK, and Save called by the opener after an accepted run. In
 * addition, the user's settings store supplies the starting address and port, and OK writes them
 * back.
 */
#include "Panelwright/dialogs/cgvnewnetdlg.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/cgvdevicedlgfields.h"
#include "Panelwright/forms/ui_cgvnewnetdlg.h"

#include <QtGui/QStandardItemModel>

#include <memory>

using namespace GVDeviceFields;

CGVNewNetDlg::CGVNewNetDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVNewNetDlg)
    , m_pProject(project)
{
    ui->setupUi(this);
    setWindowTitle(tr("New TCP-IP"));
    ui->editProtocol->setReadOnly(true);
    {
        // The store is a fresh object owned by this block and closed at its end. The literals
        // apply only while the keys have not been stored.
        const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
        ui->editIpAddress->setText(settings->value(QStringLiteral("defaultip"), QStringLiteral("127.0.0.1")).toString());
        ui->editPort->setText(settings->value(QStringLiteral("defaultport"), QStringLiteral("502")).toString());
    }
    ui->editIpAddress1->setText(QStringLiteral("0"));
    ui->editPort1->setText(QStringLiteral("0"));
    m_sType = QStringLiteral("TCP-IP");
    // A device definition keeps no description, and the runtime reaches a
    // network device as a TCP client only: what is not kept is not offered.
    NotStored(ui->lineEdit);
    ui->comboBox->setCurrentIndex(0);
    // Only the first entry stays selectable. If the list has another kind of model, the cast gives
    // null and the entries are left as they are.
    if (auto *patterns = qobject_cast<QStandardItemModel *>(ui->comboBox->model())) {
        for (int i = 1; i < patterns->rowCount(); ++i) {
            patterns->item(i)->setEnabled(false);
            patterns->item(i)->setToolTip(tr("The runtime connects to a network device as a TCP client."));
        }
    }
    // The buttons within the window: the form puts Exit past its edge.
    ui->layoutWidget->move(width() - ui->layoutWidget->width() - 9, ui->layoutWidget->y());
    // Filling the list must not trigger the slot that shows the protocol.
    const QSignalBlocker block(ui->comboDevice);
    FillModels(*ui, QStringLiteral("ModbusTCP"));
}

CGVNewNetDlg::~CGVNewNetDlg() = default;

void CGVNewNetDlg::on_comboDevice_currentIndexChanged(int)
{
    ShowProtocol(*ui);
}

void CGVNewNetDlg::UpdateData(int index)
{
    const QStringList parts = LoadDevice(*ui, m_pProject, index, &m_sType);
    if (parts.isEmpty())
        return;
    // A stored definition is changed, not made.
    setWindowTitle(tr("Modify TCP-IP"));
    // With any other number of parts, the address and port fields keep what the constructor put
    // there.
    if (parts.size() != 4)
        return;
    ui->editIpAddress->setText(parts.at(0));
    // An unreadable port turns into 0, which CheckInput then refuses, since this port starts at 1.
    ui->editPort->setText(QString::number(parts.at(1).toInt()));
    ui->editIpAddress1->setText(parts.at(2));
    ui->editPort1->setText(QString::number(parts.at(3).toInt()));
}

QString CGVNewNetDlg::PortSettings() const
{
    return QStringList{ui->editIpAddress->text(), QString::number(Whole(ui->editPort->text())),
                       ui->editIpAddress1->text(), QString::number(Whole(ui->editPort1->text()))}
        .join(QLatin1Char('|'));
}

void CGVNewNetDlg::Save(int index)
{
    SaveDevice(*ui, m_pProject, index, m_sType, PortSettings());
}

QString CGVNewNetDlg::CheckInput() const
{
    using GVDeviceModels::CheckAddress;
    using GVDeviceModels::CheckWhole;
    QString why = CheckCommon(*ui, tr("Remote Port"));
    if (why.isEmpty())
        why = CheckAddress(tr("IP"), ui->editIpAddress->text(), false);
    if (why.isEmpty())
        why = CheckWhole(tr("Port"), ui->editPort->text(), 1, 65535, false);
    if (why.isEmpty())
        why = CheckAddress(tr("Alternate IP"), ui->editIpAddress1->text(), true);
    // Unlike the main port, 0 is allowed here, as it is the value the constructor fills in.
    if (why.isEmpty())
        why = CheckWhole(tr("Alternate port"), ui->editPort1->text(), 0, 65535, false);
    return why;
}

void CGVNewNetDlg::on_btnOk_clicked()
{
    if (!NoRefusal(this, CheckInput(), tr("Tips")))
        return;
    {
        // Reached only after the check has passed, so refused input is never remembered, and Exit
        // skips it. Destroying the QSettings object at the end of the block writes out pending
        // changes.
        const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
        settings->setValue(QStringLiteral("defaultip"), ui->editIpAddress->text());
        settings->setValue(QStringLiteral("defaultport"), ui->editPort->text());
    }
    accept();
}

void CGVNewNetDlg::on_btnExit_clicked()
{
    reject();
}
