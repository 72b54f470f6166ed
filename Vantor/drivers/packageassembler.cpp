#include "Vantor/drivers/packageassembler.h"

#include <QtCore/QtEndian>

namespace
{
// Room for the whole package at once. A large one gets at least 32 MB, the
// size from which the C library always maps a block of its own and unmaps it
// when freed: put together on a pool thread, a smaller block would stay with
// that thread's heap once the package is gone, and each thread keep one.
int reservation(int count)
{
    const int bytes = count * PackageAssembler::BlockPayload;
    return bytes < (1 << 20) ? bytes : qMax(bytes, 32 << 20);
}
}

int PackageAssembler::BlockCount(int packageSize)
{
    return packageSize <= 0 ? 0 : (packageSize + BlockPayload - 1) / BlockPayload;
}

QByteArray PackageAssembler::Block(const QByteArray &package, int index, int command)
{
    const int count = BlockCount(package.size());
    QByteArray block(BlockSize, '\0');
    char *out = block.data();
    qint32 length = BlockSize;
    if (index + 1 == count && package.size() < count * BlockPayload)
        length = BlockHeader + (count * BlockPayload - package.size());
    qToLittleEndian<qint32>(length, out);
    qToLittleEndian<qint32>(command, out + 4);
    qToLittleEndian<qint32>(count, out + 8);
    qToLittleEndian<qint32>(index, out + 12);
    const QByteArray part = package.mid(index * BlockPayload, BlockPayload);
    std::copy(part.constBegin(), part.constEnd(), out + BlockHeader);
    return block;
}

PackageAssembler::State PackageAssembler::Fail(const QString &reason)
{
    m_strError = reason;
    m_package.clear();
    m_pending.clear();
    m_nCount = 0;
    m_nNext = 0;
    return m_state = Failed;
}

void PackageAssembler::Reset()
{
    m_state = Idle;
    m_pending.clear();
    m_package.clear();
    m_nCount = 0;
    m_nNext = 0;
    m_strError.clear();
}

QByteArray PackageAssembler::TakePackage()
{
    QByteArray package;
    if (m_state == Complete) {
        package.swap(m_package);
        m_state = m_pending.isEmpty() ? Idle : Collecting;
    }
    return package;
}

PackageAssembler::State PackageAssembler::Append(const QByteArray &bytes)
{
    if (m_state == Failed || m_state == Complete)
        return m_state;
    m_pending.append(bytes);
    int used = 0;
    State state = m_state;
    while (m_pending.size() - used >= BlockSize) {
        state = TakeBlock(m_pending.constData() + used);
        if (state == Failed)
            return state;
        used += BlockSize;
        if (state == Complete)
            break;
    }
    m_pending.remove(0, used);
    if (state != Complete && !m_pending.isEmpty())
        state = Collecting;
    return m_state = state;
}

PackageAssembler::State PackageAssembler::TakeBlock(const char *block)
{
    const qint32 length = qFromLittleEndian<qint32>(block);
    const qint32 command = qFromLittleEndian<qint32>(block + 4);
    const qint32 count = qFromLittleEndian<qint32>(block + 8);
    const qint32 index = qFromLittleEndian<qint32>(block + 12);
    if (command != m_nCommand)
        return Fail(QStringLiteral("block command %1 where %2 was due").arg(command).arg(m_nCommand));
    if (count < 1 || count > MaxBlocks)
        return Fail(QStringLiteral("block count %1 out of range").arg(count));
    if (m_nNext == 0) {
        m_nCount = count;
        m_package.reserve(reservation(count));
    } else if (count != m_nCount)
        return Fail(QStringLiteral("block count changed from %1 to %2").arg(m_nCount).arg(count));
    if (index != m_nNext)
        return Fail(QStringLiteral("block %1 where block %2 was due").arg(index).arg(m_nNext));
    const bool last = index + 1 == count;
    int bytes = BlockPayload;
    if (!last) {
        if (length != BlockSize)
            return Fail(QStringLiteral("block %1 has length %2").arg(index).arg(length));
    } else if (length > BlockHeader && length < BlockSize) {
        bytes = BlockPayload - (length - BlockHeader);
    } else if (length != BlockSize) {
        // A package that fills its last block says 528, not 16.
        return Fail(QStringLiteral("last block has length %1").arg(length));
    }
    m_package.append(block + BlockHeader, bytes);
    ++m_nNext;
    if (!last)
        return Collecting;
    m_nCount = 0;
    m_nNext = 0;
    return Complete;
}
