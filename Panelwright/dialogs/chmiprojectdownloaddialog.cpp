#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"

#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QMessageBox>

CHMIProjectDownloadDialog::CHMIProjectDownloadDialog(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent), m_nPort(quint16(StationPorts::Station())), m_pAddress(new QHostAddress),
      ui(new Ui_CHMIProjectDownloadDialog), m_pProject(project)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->progressBar->setValue(0);
    if (m_pProject)
        ui->labelAddress->setText(m_pProject->m_strStationAddress);
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::connected, this, &CHMIProjectDownloadDialog::slotConnected);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CHMIProjectDownloadDialog::slotDisconnected);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CHMIProjectDownloadDialog::dataReceived);
    m_pSilence = new QTimer(this);
    m_pSilence->setSingleShot(true);
    connect(m_pSilence, &QTimer::timeout, this, &CHMIProjectDownloadDialog::onSilence);
    setWindowTitle(tr("Project Download"));

    if (!m_pAddress->setAddress(ui->labelAddress->text()))
        qDebug() << "The server IP address is incorrect!";
    else
        connectToPanel();
}

CHMIProjectDownloadDialog::~CHMIProjectDownloadDialog()
{
    m_pSocket->disconnect(this);
    m_pSilence->stop();
    CHMITransferMessages::LetGo(m_pSocket);
    delete m_pAddress;
    delete ui;
}

void CHMIProjectDownloadDialog::SetFileName(const QString &path)
{
    m_strFileName = path;
}

bool CHMIProjectDownloadDialog::connectToPanel()
{
    m_pSocket->abort();
    m_replies.Clear();
    m_pSocket->connectToHost(*m_pAddress, m_nPort, QIODevice::ReadWrite);
    if (!m_pSocket->waitForConnected(1000)) {
        m_pSocket->abort();
        return false;
    }
    qDebug() << "Connected!";
    return true;
}

void CHMIProjectDownloadDialog::tips(const QString &text)
{
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"), text, QMessageBox::Ok);
}

void CHMIProjectDownloadDialog::on_btnOk_clicked()
{
    if (m_eStage != Idle)
        return;
    if (!m_pProject) {
        tips(tr("No project exists, please use new project to create a new project at first!"));
        return;
    }
    m_baArchive.clear();
    m_nBlockCount = 0;
    m_nBlockIndex = 0;
    QFile file(m_strFileName);
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    // Nothing is sent for a package that is missing, empty or larger than
    // the panel takes.
    if (size <= 0 || size > PackageAssembler::MaxPackageBytes) {
        tips(size <= 0 ? tr("The project package %1 is missing or empty.").arg(m_strFileName)
                       : tr("The project package %1 is too large to send.").arg(m_strFileName));
        return;
    }
    m_baArchive = file.readAll();
    if (m_baArchive.size() != size) {
        m_baArchive.clear();
        tips(tr("The project package %1 cannot be read.").arg(m_strFileName));
        return;
    }
    m_nFileSize = int(size);
    m_nBlockCount = PackageAssembler::BlockCount(m_nFileSize);
    ui->progressBar->setRange(0, m_nBlockCount - 1);
    ui->progressBar->setValue(0);

    if (!m_pAddress->setAddress(ui->labelAddress->text())) {
        qDebug() << "server ip address error!";
        tips(tr("Project's IP Address is wrong!"));
        return;
    }
    if (!connectToPanel()) {
        tips(tr("Failed to connect to device, please check IP address."));
        return;
    }
    m_eStage = Asked;
    ui->btnOk->setEnabled(false);
    ui->labelMsg->setText(tr("Transferring"));
    m_pSocket->write(CHMITransferMessages::Message(CHMITransferMessages::CodeDownload));
    m_pSilence->start(m_nReplyTimeoutMs);
}

void CHMIProjectDownloadDialog::on_btnCancal_clicked()
{
    m_baArchive.clear();
    m_eStage = Idle;
    m_pSilence->stop();
    reject();
}

void CHMIProjectDownloadDialog::slotConnected()
{
}

void CHMIProjectDownloadDialog::slotDisconnected()
{
    qDebug() << "slot Disconnect...";
    if (m_eStage != Idle)
        fail(tr("The panel closed the connection before it had the project. %1")
                 .arg(CHMITransferMessages::LikelyCause()));
}

void CHMIProjectDownloadDialog::onSilence()
{
    if (m_eStage != Idle)
        fail(tr("The panel did not answer. %1").arg(CHMITransferMessages::LikelyCause()));
}

void CHMIProjectDownloadDialog::dataReceived()
{
    m_replies.Append(m_pSocket->readAll());
    int code = 0;
    while (m_eStage != Idle && m_replies.Take(&code)) {
        if (code == CHMITransferMessages::CodeRefused) {
            fail(tr("The panel refused the project. %1").arg(CHMITransferMessages::LikelyCause()));
            return;
        }
        if (m_eStage == Confirming) {
            // Only "everything received" after the last block counts.
            if (code != CHMITransferMessages::CodeDone)
                continue;
            m_eStage = Idle;
            m_pSilence->stop();
            m_baArchive.clear();
            ui->labelMsg->setText(tr("The panel has the project."));
            accept();
            return;
        }
        m_eStage = Sending;
        transferFilePackage();
    }
}

void CHMIProjectDownloadDialog::transferFilePackage()
{
    if (m_nBlockIndex >= m_nBlockCount)
        return;
    ui->progressBar->setValue(m_nBlockIndex);
    const QByteArray block = PackageAssembler::Block(m_baArchive, m_nBlockIndex, PackageAssembler::CommandDownload);
    m_pSocket->write(block.constData(), 8);
    m_pSocket->write(block.constData() + 8, block.size() - 8);
    ++m_nBlockIndex;
    if (m_nBlockIndex == m_nBlockCount) {
        m_eStage = Confirming;
        ui->labelMsg->setText(tr("Waiting for confirmation on the panel…"));
    }
    m_pSilence->start(m_nReplyTimeoutMs);
}

void CHMIProjectDownloadDialog::fail(const QString &text)
{
    m_eStage = Idle;
    m_pSilence->stop();
    m_baArchive.clear();
    m_nBlockIndex = 0;
    m_pSocket->abort();
    m_replies.Clear();
    ui->labelMsg->setText(text);
    ui->btnOk->setEnabled(true);
    tips(text);
}
