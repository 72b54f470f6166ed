#include "Panelwright/dialogs/chmitransfermessages.h"

#include <QtCore/QtEndian>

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
        const qint32 length = qFromLittleEndian<qint32>(m_pending.constData());
        const qint32 value = qFromLittleEndian<qint32>(m_pending.constData() + 4);
        m_pending.remove(0, MessageSize);
        if (length == MessageSize) {
            *code = value;
            return true;
        }
    }
    return false;
}
