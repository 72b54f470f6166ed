#include "Vantor/drivers/messagetransfer.h"

#include <QtCore/QDataStream>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QtDebug>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace {

const char kAck[] = "ack";
const int kAckSize = 3;

// A missing socket fails at once; keep trying until the time is up, as a
// listener that is just starting would be waited for.
bool connectWithin(QLocalSocket &socket, const QString &name, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        socket.connectToServer(name, QIODevice::ReadWrite);
        const qint64 left = timeoutMs - clock.elapsed();
        if (socket.waitForConnected(int(qMax<qint64>(left, 0))))
            return true;
        socket.abort();
        const qint64 rest = timeoutMs - clock.elapsed();
        if (rest <= 0)
            return false;
        QThread::msleep(ulong(qMin<qint64>(rest, 10)));
    }
}

} // namespace

MessageTransfer::MessageTransfer(bool listen, const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
    if (!listen)
        return;
    m_server = new QLocalServer(this);
    // Any user could otherwise send to this process.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_name);
    connect(m_server, &QLocalServer::newConnection, this, &MessageTransfer::receiveConnection);
}

MessageTransfer::~MessageTransfer() = default;

QString MessageTransfer::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

bool MessageTransfer::sendMessage(const QString &message, int timeoutMs)
{
    QLocalSocket socket;
    if (!connectWithin(socket, m_name, timeoutMs / 2)) {
        QThread::msleep(250); // the listener may still be starting
        if (!connectWithin(socket, m_name, timeoutMs / 2))
            return false;
    }

    const QByteArray bytes = message.toUtf8();
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << quint32(bytes.size());
    frame.append(bytes);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    while (socket.bytesAvailable() < kAckSize && socket.waitForReadyRead(timeoutMs)) {
    }
    return socket.read(kAckSize) == QByteArray(kAck, kAckSize);
}

void MessageTransfer::receiveConnection()
{
    if (!m_server)
        return;
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    while (socket->bytesAvailable() < int(sizeof(quint32))) {
        if (socket->state() != QLocalSocket::ConnectedState) {
            delete socket;
            return;
        }
        socket->waitForReadyRead(30000);
    }
    QDataStream in(socket);
    quint32 length = 0;
    in >> length;
    if (length > kMaxMessageBytes) {
        // Refused before anything is allocated for it.
        qWarning("QtLocalPeer: Message of %u bytes refused", length);
        delete socket;
        return;
    }
    QByteArray bytes(int(length), Qt::Uninitialized);
    int got = 0;
    while (got < int(length)) {
        const qint64 n = socket->read(bytes.data() + got, int(length) - got);
        if (n < 0) {
            qWarning("QtLocalPeer: Message reception failed %s", socket->errorString().toLatin1().constData());
            delete socket;
            return;
        }
        got += int(n);
        if (got < int(length) && !socket->waitForReadyRead(2000)) {
            // Whatever arrived before the wait ran out is still delivered.
            const qint64 last = socket->read(bytes.data() + got, int(length) - got);
            got += int(qMax<qint64>(last, 0));
            break;
        }
    }
    bytes.truncate(got);
    const QString message = QString::fromUtf8(bytes);
    socket->write(kAck, kAckSize);
    // Straight out: a peer that has shut down its sending side is seen as
    // gone at the next wait, and the answer would be dropped.
    socket->flush();
    if (socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(1000);
    delete socket;
    emit messageReceived(message);
}
