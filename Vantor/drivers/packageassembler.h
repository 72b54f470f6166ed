#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Puts a project package together from the 528-byte blocks it travels in:
// length, command, block count and index (int32 little-endian each), then
// 512 package bytes. Blocks must come in index order with one count; the
// last block's length tells how much of its 512 bytes belong to the package.
class PackageAssembler
{
public:
    enum { BlockSize = 528, BlockHeader = 16, BlockPayload = 512, CommandDownload = 1, CommandUpload = 3 };
    enum { MaxPackageBytes = 64 * 1024 * 1024, MaxBlocks = MaxPackageBytes / BlockPayload };
    enum State { Idle, Collecting, Complete, Failed };

    // The command the blocks must carry: 1 where downloads arrive (the
    // panel), 3 where uploads arrive (the designer).
    explicit PackageAssembler(int command = CommandDownload) : m_nCommand(command) {}

    // Takes received bytes; stops at the first completed or failed package.
    State Append(const QByteArray &bytes);
    State GetState() const { return m_state; }
    // Bytes of a block not yet complete; 0 between blocks.
    int PendingBytes() const { return m_pending.size(); }
    // The package once Complete.
    QByteArray TakePackage();
    QString Error() const { return m_strError; }
    // Forgets a failed or partial package and its pending bytes.
    void Reset();

    // One block of a package as sent: command 3 for a project the runtime
    // sends, 1 for a download.
    static QByteArray Block(const QByteArray &package, int index, int command);
    static int BlockCount(int packageSize);

private:
    State Fail(const QString &reason);
    State TakeBlock(const char *block);

    int m_nCommand;
    State m_state = Idle;
    QByteArray m_pending;
    QByteArray m_package;
    int m_nCount = 0;
    int m_nNext = 0;
    QString m_strError;
};
