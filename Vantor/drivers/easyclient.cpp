/*
 * Keeps one TCP link to a server going from a one-second timer. ConnectToHostX stores the host and
 * port and makes the first attempt; after that each tick either counts silence on a live link or
 * tries a dead one again. The socket's signals set the two fields the tick reads, m_bConnected and
 * m_nCount. The beat and the handling of leftover bytes are virtual hooks that do nothing here.
 */
#include "Vantor/drivers/easyclient.h"

#include "Vantor/drivers/tcpsocket.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkProxy>

EasyClient::EasyClient(QObject *owner) : QObject(owner), m_pOwner(owner), m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &EasyClient::HeartBeatTimerOut);
    Init();
}

EasyClient::~EasyClient()
{
    CloseSocketX();
    m_pTimer->stop();
    // With an owner given, the socket is the owner's child, so it would outlive this object.
    if (m_pSocket) {
        m_pSocket->abort();
        delete m_pSocket;
    }
}

void EasyClient::Init()
{
    // The link and its tick stay on the owner's thread, where the frames
    // are applied.
    if (m_bInit)
        return;
    m_bInit = true;
    m_pTimer->start(1000);
}

void EasyClient::ConnectToHostX(const QString &host, quint16 port)
{
    if (!m_pSocket) {
        m_pSocket = new TcpSocket(m_pOwner ? m_pOwner : this);
        connect(m_pSocket, &TcpSocket::frameReceived, this, &EasyClient::frameReceived);
        connect(m_pSocket, &QTcpSocket::readyRead, this, &EasyClient::ReceiveData);
        connect(m_pSocket, &QTcpSocket::connected, this, [this] {
            m_nCount = 0;
            m_bConnected = true;
        });
        connect(m_pSocket, &QTcpSocket::disconnected, this, [this] { m_bConnected = false; });
    }
    m_strHost = host;
    m_nPort = port;
    m_pSocket->abort();
    m_bConnected = false;
    m_pSocket->setProxy(QNetworkProxy::NoProxy);
    m_pSocket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void EasyClient::HeartBeatTimerOut()
{
    // Three silent ticks take the count from 0 to 3; the fourth finds 3 > 2.
    if (m_bConnected && m_nCount > 2) {
        m_pSocket->disconnectFromHost();
        emit silent();
    } else if (m_bConnected) {
        ++m_nCount;
        SendHeartBeat();
    } else if (m_pSocket && !m_strHost.isEmpty()) {
        // CloseSocketX keeps the host, so a closed link is retried here too. An attempt still
        // pending at the next tick is aborted and begun anew.
        m_pSocket->abort();
        m_pSocket->connectToHost(m_strHost, m_nPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    }
}

void EasyClient::ReceiveData()
{
    m_nCount = 0;
    if (m_pSocket && m_pSocket->isReadable()) {
        const QByteArray rest = m_pSocket->readAll();
        if (!rest.isEmpty())
            DisPoseReceiveData(rest);
    }
}

void EasyClient::SendDataX(const QByteArray &data)
{
    if (m_bConnected && m_pSocket && m_pSocket->isWritable())
        m_pSocket->write(data);
}

void EasyClient::CloseSocketX()
{
    if (m_pSocket)
        m_pSocket->close();
}

void EasyClient::SendDataErrorX()
{
}

void EasyClient::SendHeartBeat()
{
}

void EasyClient::DisPoseReceiveData(const QByteArray &)
{
}
