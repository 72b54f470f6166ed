/*
 * Edits a serial device definition whose port parameters are kept as one text with six parts
 * joined by "|". The constructor fills the lists and defaults, UpdateData lays a stored definition
 * over them, and Save writes the controls back through the shared device-field helpers. OK only
 * checks and closes, so the opener has to call Save after an accepted run.
 */
#include "Panelwright/dialogs/cgvnewcomdlg.h"

#include "Panelwright/dialogs/cgvdevicedlgfields.h"
#include "Panelwright/forms/ui_cgvnewcomdlg.h"
#include "Vantor/drivers/lineguard.h"

using namespace GVDeviceFields;

CGVNewComDlg::CGVNewComDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVNewComDlg)
    , m_pProject(project)
{
    ui->setupUi(this);
    setWindowTitle(tr("New COM"));
    ui->editProtocol->setReadOnly(true);
    for (int i = 1; i <= 32; ++i)
        ui->cboPortNumber->addItem(QStringLiteral("COM%1").arg(i));
    ui->cboPortNumber->setCurrentIndex(0);
    for (int rate : {115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 600, 300})
        ui->cboBaudrate->addItem(QString::number(rate));
    SelectIfThere(ui->cboBaudrate, QStringLiteral("9600"));
    ui->cboDatabit->addItems({QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5")});
    ui->cboDatabit->setCurrentIndex(0);
    ui->cboStopbit->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    ui->cboStopbit->setCurrentIndex(0);
    // These words are stored in the settings text and matched again on loading, so they are not
    // translated.
    ui->cboVerifybit->addItems({QStringLiteral("No Check"), QStringLiteral("Odd check"), QStringLiteral("Even check")});
    ui->cboVerifybit->setCurrentIndex(0);
    ui->editTimeout->setText(QStringLiteral("50"));
    m_sType = QStringLiteral("COM");
    // A device definition keeps no description: not offered.
    NotStored(ui->textEdit);
    // Keeps on_comboDevice_currentIndexChanged from firing while the list is filled. The block
    // lasts until the constructor ends.
    const QSignalBlocker block(ui->comboDevice);
    FillModels(*ui, QStringLiteral("ModbusRTU"));
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header only
// declares it.
CGVNewComDlg::~CGVNewComDlg() = default;

void CGVNewComDlg::on_comboDevice_currentIndexChanged(int)
{
    ShowProtocol(*ui);
}

void CGVNewComDlg::UpdateData(int index)
{
    const QStringList parts = LoadDevice(*ui, m_pProject, index, &m_sType);
    if (parts.isEmpty())
        return;
    // A stored definition is changed, not made.
    setWindowTitle(tr("Modify COM"));
    // A text without exactly six parts leaves the port controls at their defaults.
    if (parts.size() != 6)
        return;
    SelectOrAdd(ui->cboPortNumber, parts.at(0));
    SelectIfThere(ui->cboBaudrate, QString::number(parts.at(1).toInt()));
    SelectIfThere(ui->cboDatabit, QString::number(parts.at(2).toInt()));
    // Going through a number brings the text into the form of the list entries: "1.50" becomes
    // "1.5" and "2.0" becomes "2".
    SelectIfThere(ui->cboStopbit, QString::number(parts.at(3).toFloat(), 'g', 6));
    SelectIfThere(ui->cboVerifybit, parts.at(4));
    ui->editTimeout->setText(QString::number(parts.at(5).toInt()));
}

// The order must match the positions read in UpdateData. The defaults give "COM1|9600|8|1|No
// Check|50".
QString CGVNewComDlg::PortSettings() const
{
    return QStringList{ui->cboPortNumber->currentText(),
                       QString::number(ui->cboBaudrate->currentText().toInt()),
                       QString::number(ui->cboDatabit->currentText().toInt()),
                       QString::number(ui->cboStopbit->currentText().toFloat(), 'g', 6),
                       ui->cboVerifybit->currentText(),
                       QString::number(Whole(ui->editTimeout->text()))}
        .join(QLatin1Char('|'));
}

void CGVNewComDlg::Save(int index)
{
    SaveDevice(*ui, m_pProject, index, m_sType, PortSettings());
}

QString CGVNewComDlg::CheckInput() const
{
    QString why = CheckCommon(*ui, tr("Remote Port"));
    // Runs only if the common fields passed, so the user sees one refusal at a time. An empty
    // result means the input is accepted.
    if (why.isEmpty())
        why = GVDeviceModels::CheckWhole(tr("Timeout"), ui->editTimeout->text(), 0, LineGuard::MaxAnswerMs, false);
    return why;
}

void CGVNewComDlg::on_btnOk_clicked()
{
    if (!NoRefusal(this, CheckInput(), tr("Tips")))
        return;
    accept();
}

void CGVNewComDlg::on_btnExit_clicked()
{
    reject();
}
