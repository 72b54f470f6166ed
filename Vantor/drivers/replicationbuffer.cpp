/*
 * Joins the reads of a stream into whole frames, keeping an unfinished frame in m_buffer until
 * later reads complete it. One read may complete several frames or none.
 */
#include "Vantor/drivers/replicationbuffer.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace
{
const char Magic[8] = {char(0xF4), char(0x71), char(0xF4), char(0x5B), 0, 0, 0, 0};
}

bool ReplicationBuffer::StartsWithMagic(const QByteArray &bytes)
{
    // A short read can only be judged by the bytes it has.
    const int n = qMin(bytes.size(), int(sizeof Magic));
    // An empty array compares zero bytes and so counts as a match.
    return std::memcmp(bytes.constData(), Magic, size_t(n)) == 0;
}

QList<QByteArray> ReplicationBuffer::Append(const QByteArray &read)
{
    QList<QByteArray> frames;
    // On overflow the unfinished frame is given up and collecting restarts with this read.
    if (m_buffer.size() + read.size() > Capacity)
        m_buffer.clear();
    m_buffer.append(read.left(Capacity));
    if (!StartsWithMagic(m_buffer)) {
        m_buffer.clear();
        return frames;
    }
    while (m_buffer.size() >= HeaderSize) {
        const int payload = qFromLittleEndian<quint16>(m_buffer.constData() + 14);
        // A payload of 1200 makes a frame of 1216 bytes.
        const int length = HeaderSize + payload;
        if (m_buffer.size() < length)
            break;
        frames.append(m_buffer.left(length));
        m_buffer.remove(0, length);
        if (!m_buffer.isEmpty() && !StartsWithMagic(m_buffer)) {
            m_buffer.clear();
            break;
        }
    }
    return frames;
}
