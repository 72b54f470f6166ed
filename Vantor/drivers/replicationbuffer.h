#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Collects replication frames from a station link. Bytes that do not start
// with the frame magic are dropped whole: the next frame is found only when
// it begins a read.
class ReplicationBuffer
{
public:
    enum { Capacity = 8192, ReadSize = 4096, HeaderSize = 16, MaxRecords = 200, RecordSize = 6 };

    // Takes the bytes of one read and gives the frames completed by it.
    QList<QByteArray> Append(const QByteArray &read);
    int Size() const { return m_buffer.size(); }
    void Clear() { m_buffer.clear(); }

    static bool StartsWithMagic(const QByteArray &bytes);

private:
    QByteArray m_buffer;
};
