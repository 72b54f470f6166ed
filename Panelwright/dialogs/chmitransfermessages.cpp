/*
 * Builds the transfer's fixed-size messages, cuts them out of a received byte stream and closes
 * the link at the end. Received bytes collect in m_pending until Take finds a whole message at the
 * front.
 */
#include "Panelwright/dialogs/chmitransfermessages.h"

#include "Vantor/core/workspaceobj.h"

#include <QtCore/QObject>
#include <QtCore/QtEndian>
#include <QtNetwork/QTcpSocket>

// Code 3 gives the bytes 08 00 00 00 03 00 00 00.
QByteArray CHMITransferMessages::Message(int code)
{
    QByteArray message(MessageSize, '\0');
    qToLittleEndian<qint32>(MessageSize, message.data());
    qToLittleEndian<qint32>(code, message.data() + 4);
    return message;
}

bool CHMITransferMessages::Take(int *code)
{
    while (m_pending.size() >= MessageSize) {
        // The station port also carries replication frames; a panel may
        // have queued some before it saw the request.
        if (qFromLittleEndian<quint64>(m_pending.constData()) == CWorkSpaceObj::FrameMagic) {
            // An incomplete frame stays in the buffer untouched, so a later Take starts again at
            // its first byte.
            if (m_pending.size() < CWorkSpaceObj::FrameHeader)
                return false;
            const int frame = CWorkSpaceObj::FrameHeader + qFromLittleEndian<quint16>(m_pending.constData() + 14);
            if (m_pending.size() < frame)
                return false;
            m_pending.remove(0, frame);
            continue;
        }
        const qint32 length = qFromLittleEndian<qint32>(m_pending.constData());
        const qint32 value = qFromLittleEndian<qint32>(m_pending.constData() + 4);
        // Removed before the length is checked, so a bad message cannot hold up the loop. With 12
        // bytes waiting, 4 remain for the next call.
        m_pending.remove(0, MessageSize);
        if (length == MessageSize) {
            *code = value;
            return true;
        }
    }
    return false;
}

QString CHMITransferMessages::LikelyCause()
{
    return QObject::tr("Check that this computer is on the panel's station list, and that the operator answered "
                       "Yes on the panel in time.");
}

void CHMITransferMessages::LetGo(QTcpSocket *socket)
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    socket->disconnectFromHost();
    // disconnectFromHost may finish at once when nothing is left to write, and then there is
    // nothing to wait for.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(3000);
    socket->abort();
}
