#include "Panelwright/dialogs/chmiprojectuploaddialog.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace
{
// The station address of a project file, or empty when it cannot be read.
QString stationAddressOf(const QString &projectFile)
{
    if (projectFile.isEmpty() || !QFileInfo::exists(projectFile))
        return QString();
    // A project object read on the side must not take over the open one's
    // role.
    CWorkSpaceObj *active = CWorkSpaceObj::Active();
    QString address;
    {
        CWorkSpaceObj project;
        if (project.OpenDocument(projectFile))
            address = project.m_strStationAddress;
        else
            qWarning() << "Cannot open file.";
    }
    CWorkSpaceObj::SetActive(active);
    return address;
}
}

CHMIProjectUploadDialog::CHMIProjectUploadDialog(QWidget *parent, const QString &projectFile)
    : QDialog(parent), m_nPort(quint16(StationPorts::Station())), m_pAddress(new QHostAddress),
      m_strProjectFile(projectFile), ui(new Ui_CHMIProjectUploadDialog),
      m_pAssembler(new PackageAssembler(PackageAssembler::CommandUpload))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->progressBar->setValue(0);
    // The transfer has no password: the panel's station list and its
    // operator decide.
    ui->editPassword->hide();
    ui->label_4->hide();
    const QString address = stationAddressOf(projectFile);
    ui->editAddress->setText(address.isEmpty() ? QStringLiteral("127.0.0.1") : address);
    ui->editPath->setText(StagingFolder());

    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::connected, this, &CHMIProjectUploadDialog::slotConnected);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CHMIProjectUploadDialog::slotDisconnected);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CHMIProjectUploadDialog::dataReceived);
    connect(this, &CHMIProjectUploadDialog::sigUpdateProcessBar, this, &CHMIProjectUploadDialog::sltUpdateProcessBar);
    m_pSilence = new QTimer(this);
    m_pSilence->setSingleShot(true);
    connect(m_pSilence, &QTimer::timeout, this, &CHMIProjectUploadDialog::onSilence);
    setWindowTitle(tr("Project Uploading"));
}

CHMIProjectUploadDialog::~CHMIProjectUploadDialog()
{
    m_pSocket->disconnect(this);
    m_pSilence->stop();
    CHMITransferMessages::LetGo(m_pSocket);
    delete m_pAssembler;
    delete m_pAddress;
    delete ui;
}

QString CHMIProjectUploadDialog::StagingFolder()
{
    // In the user's data folder: nothing is written beside the program.
    return DesignerSettings::DataFolder() + QStringLiteral("/UploadNow");
}

QString CHMIProjectUploadDialog::ArchivePath()
{
    return StagingFolder() + QStringLiteral("/RunApp.tar");
}

QString CHMIProjectUploadDialog::ReceiveFolder() const
{
    const QString text = ui->editPath->text();
    return text.isEmpty() ? StagingFolder() : text;
}

QString CHMIProjectUploadDialog::ChooseFolder(const QString &start)
{
    return QFileDialog::getExistingDirectory(this, tr("Select the save project path"), start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void CHMIProjectUploadDialog::on_btnSelectPath_clicked()
{
    QDir().mkpath(StagingFolder());
    ui->editPath->setText(ChooseFolder(StagingFolder()));
}

void CHMIProjectUploadDialog::prompt(const QString &text)
{
    GVMessageBox(this, QMessageBox::Information, tr("System prompt"), text, QMessageBox::Ok);
}

void CHMIProjectUploadDialog::on_btnOK_clicked()
{
    if (m_bAsked)
        return;
    if (ui->editPath->text().isEmpty()) {
        prompt(tr("Please set the upload project file path correctly!"));
        return;
    }
    if (ui->editAddress->text().isEmpty()) {
        prompt(tr("Please set the IP address of the runner correctly!"));
        return;
    }
    m_pSocket->abort();
    m_input.Clear();
    if (!m_pAddress->setAddress(ui->editAddress->text().trimmed())) {
        prompt(tr("Communication connection failed!"));
        return;
    }
    m_pSocket->connectToHost(*m_pAddress, m_nPort, QIODevice::ReadWrite);
    if (!m_pSocket->waitForConnected(1000)) {
        m_pSocket->abort();
        prompt(tr("Communication connection failed!"));
    }
}

void CHMIProjectUploadDialog::on_btnCancel_clicked()
{
    m_baArchive.clear();
    m_pAssembler->Reset();
    m_bAsked = false;
    m_pSilence->stop();
    reject();
}

void CHMIProjectUploadDialog::slotConnected()
{
    qDebug() << "slot link...";
    m_nState = 0;
    m_bAsked = true;
    m_pAssembler->Reset();
    m_baBlockHead.clear();
    ui->btnOK->setEnabled(false);
    send(CHMITransferMessages::CodeUpload);
    m_pSilence->start(m_nReplyTimeoutMs);
}

void CHMIProjectUploadDialog::slotDisconnected()
{
    qDebug() << "slot Disconnect...";
    if (m_bAsked)
        fail(tr("The panel closed the connection before the project was whole. %1")
                 .arg(CHMITransferMessages::LikelyCause()));
}

void CHMIProjectUploadDialog::onSilence()
{
    if (m_bAsked)
        fail(tr("The panel did not answer. %1").arg(CHMITransferMessages::LikelyCause()));
}

void CHMIProjectUploadDialog::send(int code)
{
    m_pSocket->write(CHMITransferMessages::Message(code));
}

void CHMIProjectUploadDialog::dataReceived()
{
    m_input.Append(m_pSocket->readAll());
    if (!m_bAsked) {
        m_input.Clear();
        return;
    }
    m_pSilence->start(m_nReplyTimeoutMs);
    while (m_bAsked) {
        if (m_nState == 0) {
            int code = 0;
            if (!m_input.Take(&code))
                break;
            if (code == CHMITransferMessages::CodeUpload) {
                m_nState = 3;
                send(CHMITransferMessages::CodeGoOn);
            } else if (code == CHMITransferMessages::CodeRefused) {
                fail(tr("The panel refused to send its project. %1").arg(CHMITransferMessages::LikelyCause()));
            } else {
                send(CHMITransferMessages::CodeRefused);
                fail(tr("The panel answered with code %1 instead of sending its project.").arg(code));
            }
        } else if (!takeBlockBytes()) {
            break;
        }
    }
}

bool CHMIProjectUploadDialog::takeBlockBytes()
{
    QByteArray &input = m_input.Pending();
    if (input.isEmpty())
        return false;
    // Up to the end of the block only: every block gets its own answer.
    const int need = PackageAssembler::BlockSize - m_pAssembler->PendingBytes();
    const QByteArray part = input.left(need);
    input.remove(0, part.size());
    if (m_baBlockHead.size() < PackageAssembler::BlockHeader)
        m_baBlockHead += part.left(PackageAssembler::BlockHeader - m_baBlockHead.size());
    const PackageAssembler::State state = m_pAssembler->Append(part);
    if (state == PackageAssembler::Failed) {
        send(CHMITransferMessages::CodeRefused);
        fail(tr("The panel sent a damaged block (%1); nothing was stored.").arg(m_pAssembler->Error()));
        return false;
    }
    if (state != PackageAssembler::Complete && m_pAssembler->PendingBytes() != 0)
        return true;
    const int count = qFromLittleEndian<qint32>(m_baBlockHead.constData() + 8);
    const int index = qFromLittleEndian<qint32>(m_baBlockHead.constData() + 12);
    m_baBlockHead.clear();
    if (state != PackageAssembler::Complete) {
        send(CHMITransferMessages::CodeGoOn);
        emit sigUpdateProcessBar(0, count - 1, index);
        return true;
    }
    m_baArchive = m_pAssembler->TakePackage();
    m_pAssembler->Reset();
    QString error;
    if (!store(m_baArchive, &error)) {
        send(CHMITransferMessages::CodeRefused);
        fail(error);
        return false;
    }
    m_baArchive.clear();
    m_nState = 0;
    m_bAsked = false;
    m_pSilence->stop();
    send(CHMITransferMessages::CodeDone);
    emit sigUpdateProcessBar(0, count - 1, index);
    accept();
    return false;
}

bool CHMIProjectUploadDialog::store(const QByteArray &archive, QString *error)
{
    // Written whole or not at all: an older archive stays until then.
    QDir().mkpath(StagingFolder());
    QSaveFile file(ArchivePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.commit()) {
        *error = tr("The project cannot be stored as %1: %2").arg(ArchivePath(), file.errorString());
        return false;
    }
    return true;
}

void CHMIProjectUploadDialog::sltUpdateProcessBar(int min, int max, int value)
{
    ui->progressBar->setRange(min, max);
    ui->progressBar->setValue(value);
}

void CHMIProjectUploadDialog::fail(const QString &text)
{
    m_bAsked = false;
    m_nState = 0;
    m_pSilence->stop();
    m_pAssembler->Reset();
    m_baBlockHead.clear();
    m_baArchive.clear();
    m_pSocket->flush();
    m_pSocket->abort();
    m_input.Clear();
    ui->btnOK->setEnabled(true);
    prompt(text);
}
