#include "Vantor/drivers/tcpsocket.h"

#include "Vantor/core/stationallowlist.h"
#include "Vantor/drivers/packageturn.h"
#include "Vantor/drivers/projectinstaller.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>

namespace
{
// A link that waits for its turn keeps one byte: Qt then stops reading, so
// the rest of the package, and the sender's close, stay with TCP.
const qint64 kReadWhileWaiting = 1;
const qint64 kReadWithTurn = 64 * 1024;
}

TcpSocket::TcpSocket(qintptr descriptor, QObject *owner) : QTcpSocket(nullptr), m_pOwner(owner)
{
    init();
    setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite);
    m_nDescriptor = descriptor;
    m_strAddress = StationAllowList::AddressText(peerAddress());
    m_nPort = peerPort();
}

TcpSocket::TcpSocket(QObject *owner) : QTcpSocket(owner), m_pOwner(owner)
{
    init();
}

TcpSocket::~TcpSocket()
{
    // Closed while still whole: QAbstractSocket's destructor would run
    // onDisconnected on a half-destroyed link, whose notice then carries
    // freed members and, queued, no arguments at all. Whoever deletes a
    // link knows it is gone.
    m_bNotify = false;
    abort();
    // Before QObject drops the calls posted to this link.
    giveTurn();
}

void TcpSocket::init()
{
    m_pStallTimer = new QTimer(this);
    m_pStallTimer->setSingleShot(true);
    connect(m_pStallTimer, &QTimer::timeout, this, &TcpSocket::onStalled);
    m_pPackageTimer = new QTimer(this);
    m_pPackageTimer->setSingleShot(true);
    connect(m_pPackageTimer, &QTimer::timeout, this, &TcpSocket::onPackageStalled);
    m_pPackageLimit = new QTimer(this);
    m_pPackageLimit->setSingleShot(true);
    connect(m_pPackageLimit, &QTimer::timeout, this, &TcpSocket::onPackageOverdue);
    connect(this, &QTcpSocket::readyRead, this, &TcpSocket::readData);
    connect(this, &QTcpSocket::disconnected, this, &TcpSocket::onDisconnected);
    connect(this, &QTcpSocket::bytesWritten, this, &TcpSocket::onBytesWritten);
}

void TcpSocket::readData()
{
    if (!m_pOwner) {
        // The server side takes project packages only.
        if (m_pTurn) {
            if (!m_pTurn->Take(this))
                return;
            if (readBufferSize() != kReadWithTurn)
                setReadBufferSize(kReadWithTurn);
            m_pPackageTimer->start(m_nPackageTimeoutMs);
            // Counted from the turn's first byte, never restarted by more.
            if (!m_pPackageLimit->isActive())
                m_pPackageLimit->start(m_nPackageLimitMs);
        }
        readStation(readAll());
        return;
    }
    m_nLastTime = QTime::currentTime().msecsSinceStartOfDay();
    while (bytesAvailable() > 0) {
        const QByteArray chunk = read(ReplicationBuffer::ReadSize);
        if (chunk.isEmpty())
            break;
        for (const QByteArray &frame : m_frames.Append(chunk))
            emit frameReceived(frame);
    }
}

QByteArray TcpSocket::Message(int code)
{
    QByteArray message(MessageSize, '\0');
    qToLittleEndian<qint32>(MessageSize, message.data());
    qToLittleEndian<qint32>(code, message.data() + 4);
    return message;
}

void TcpSocket::readStation(const QByteArray &bytes)
{
    if (m_eTransfer == TransferOver)
        return;
    m_bPackageTaken = false;
    m_baInput.append(bytes);
    int used = 0;
    while (state() == QAbstractSocket::ConnectedState && !m_bPackageTaken && m_eTransfer != TransferOver) {
        const int left = m_baInput.size() - used;
        if (left <= 0)
            break;
        const int pending = m_package.PendingBytes();
        if (pending == 0) {
            // Between blocks the first word tells a message (8) from a block.
            if (left < 4)
                break;
            if (qFromLittleEndian<qint32>(m_baInput.constData() + used) == MessageSize) {
                if (left < MessageSize)
                    break;
                const int code = qFromLittleEndian<qint32>(m_baInput.constData() + used + 4);
                used += MessageSize;
                takeMessage(code);
                continue;
            }
            if (m_eTransfer == UploadAsked || m_eTransfer == Uploading) {
                refuseAndClose();
                break;
            }
        }
        // Up to the end of the block only, so a message after it is seen.
        const int take = qMin(left, int(PackageAssembler::BlockSize) - pending);
        readPackage(m_baInput.mid(used, take));
        used += take;
    }
    m_baInput.remove(0, qMin(used, m_baInput.size()));
    // Bytes after a package start nothing.
    if (m_bPackageTaken || m_eTransfer == TransferOver)
        m_baInput.clear();
    // Messages of an upload need no turn; holding it would let the package
    // timer drop the link while the operator decides.
    if (m_eTransfer == UploadAsked || m_eTransfer == Uploading || m_eTransfer == TransferOver)
        giveTurn();
}

void TcpSocket::takeMessage(int code)
{
    if (m_eTransfer == UploadAsked)
        return;
    if (m_eTransfer == Uploading) {
        // The designer answers every block; anything but "go on" ends it.
        if (code == CodeGoOn && IsSending()) {
            transferFilePackage();
            return;
        }
        m_eTransfer = TransferOver;
        SetPackage(QByteArray());
        disconnectFromHost();
        return;
    }
    if (code == CodeDownload && m_eTransfer == NoTransfer && m_package.GetState() == PackageAssembler::Idle) {
        m_eTransfer = DownloadAsked;
        write(Message(CodeGoOn));
        return;
    }
    if (code == CodeUpload && m_eTransfer == NoTransfer && m_package.GetState() == PackageAssembler::Idle) {
        m_eTransfer = UploadAsked;
        emit uploadRequested(m_strAddress);
        return;
    }
    refuseAndClose();
}

void TcpSocket::refuseAndClose()
{
    m_eTransfer = TransferOver;
    m_package.Reset();
    write(Message(CodeRefused));
    disconnectFromHost();
}

void TcpSocket::answerPackage(int descriptor, bool installed)
{
    if (descriptor != int(m_nDescriptor) || m_eTransfer != DownloadAsked)
        return;
    m_eTransfer = TransferOver;
    if (state() != QAbstractSocket::ConnectedState)
        return;
    write(Message(installed ? CodeDone : CodeRefused));
    if (!installed)
        disconnectFromHost();
}

void TcpSocket::answerUpload(int descriptor, const QByteArray &package)
{
    if (descriptor != int(m_nDescriptor) || m_eTransfer != UploadAsked)
        return;
    if (state() != QAbstractSocket::ConnectedState)
        return;
    if (package.isEmpty()) {
        refuseAndClose();
        return;
    }
    SetPackage(package, PackageAssembler::CommandUpload);
    m_eTransfer = Uploading;
    write(Message(CodeUpload));
}

void TcpSocket::readPackage(const QByteArray &bytes)
{
    const PackageAssembler::State state = m_package.Append(bytes);
    if (state == PackageAssembler::Complete) {
        m_bPackageTaken = true;
        if (m_pTurn) {
            m_pPackageTimer->stop();
            m_pPackageLimit->stop();
            m_pTurn->Hand(this);
            setReadBufferSize(kReadWhileWaiting);
        }
        emit packageReceived(m_package.TakePackage(), m_strAddress);
        m_package.Reset();
    } else if (state == PackageAssembler::Collecting && m_package.PendingBytes() == 0 && m_eTransfer == DownloadAsked) {
        write(Message(CodeGoOn));
    } else if (state == PackageAssembler::Failed) {
        emit packageFailed(m_strAddress, m_package.Error());
        giveTurn();
        if (m_eTransfer == DownloadAsked)
            refuseAndClose();
        else
            abort();
    }
}

void TcpSocket::SetPackageTurn(const QSharedPointer<PackageTurn> &turn)
{
    giveTurn();
    m_pTurn = turn;
    setReadBufferSize(turn ? kReadWhileWaiting : 0);
}

void TcpSocket::takeTurn()
{
    if (!m_pTurn || !m_pTurn->Holds(this))
        return;
    readData();
}

void TcpSocket::onPackageStalled()
{
    // Holding the turn without sending would keep every other link waiting.
    dropPackage(QStringLiteral("nothing came for %1 s inside a package").arg(m_nPackageTimeoutMs / 1000.0));
}

void TcpSocket::onPackageOverdue()
{
    dropPackage(QStringLiteral("the package took longer than %1 s").arg(m_nPackageLimitMs / 1000.0));
}

void TcpSocket::dropPackage(const QString& why)
{
    if (!m_pTurn || !m_pTurn->Holds(this))
        return;
    emit packageFailed(m_strAddress, why);
    m_package.Reset();
    giveTurn();
    abort();
}

void TcpSocket::giveTurn()
{
    if (!m_pTurn)
        return;
    m_pPackageTimer->stop();
    m_pPackageLimit->stop();
    m_pTurn->Give(this);
    if (state() == QAbstractSocket::ConnectedState)
        setReadBufferSize(kReadWhileWaiting);
}

bool TcpSocket::writeData(const char *data, int length)
{
    if (state() != QAbstractSocket::ConnectedState)
        return false;
    if (write(data, length) != length)
        return false;
    return waitForBytesWritten(m_nWriteTimeoutMs);
}

void TcpSocket::queueFrame(const QByteArray &frame)
{
    // A link that asked for a transfer takes only its answers.
    if (m_eTransfer != NoTransfer)
        return;
    if (state() != QAbstractSocket::ConnectedState) {
        abort();
        return;
    }
    if (write(frame) != frame.size()) {
        abort();
        return;
    }
    // The clock runs while frames wait and none of their bytes go out.
    if (bytesToWrite() > 0 && !m_pStallTimer->isActive())
        m_pStallTimer->start(m_nWriteTimeoutMs);
}

void TcpSocket::onBytesWritten()
{
    // A station counts as stalled only while nothing goes out at all.
    if (bytesToWrite() == 0)
        m_pStallTimer->stop();
    else
        m_pStallTimer->start(m_nWriteTimeoutMs);
}

void TcpSocket::onStalled()
{
    if (bytesToWrite() > 0)
        abort();
}

void TcpSocket::onDisconnected()
{
    m_pStallTimer->stop();
    if (m_package.GetState() == PackageAssembler::Collecting)
        emit packageFailed(m_strAddress, QStringLiteral("the link closed inside a package"));
    m_package.Reset();
    giveTurn();
    if (m_bNotify)
        emit sockDisConnect(int(m_nDescriptor), m_strAddress, m_nPort, QThread::currentThread());
}

void TcpSocket::disConTcp(int descriptor)
{
    if (descriptor == int(m_nDescriptor)) {
        disconnectFromHost();
    } else if (descriptor == -1) {
        m_bNotify = false;
        disconnectFromHost();
        deleteLater();
    }
}

void TcpSocket::SetPackage(const QByteArray &package, int command)
{
    m_baPackage = package;
    m_nPackageSize = package.size();
    m_nBlockCount = PackageAssembler::BlockCount(package.size());
    m_nBlockIndex = 0;
    m_nCommand = command;
    m_nSending = m_nBlockCount > 0 ? 1 : 0;
}

void TcpSocket::transferFilePackage()
{
    if (!m_nSending)
        return;
    const QByteArray block = PackageAssembler::Block(m_baPackage, m_nBlockIndex, m_nCommand);
    if (m_nBlockIndex + 1 == m_nBlockCount) {
        m_nSending = 0;
        m_baPackage.clear();
    }
    write(block.constData(), 8);
    write(block.constData() + 8, block.size() - 8);
    ++m_nBlockIndex;
}

QString TcpSocket::saveToFile(const QByteArray &package)
{
    // A package of its own name in the temporary folder, never beside the
    // program: two packages never share a file, and the program's folder
    // may be read-only.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/RunApp-XXXXXX.tar"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    if (file.write(package) != package.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

bool TcpSocket::unTarProject(const QString &archive, const QString &projectDir, QString *error)
{
    return ProjectInstaller::Install(archive, projectDir, error);
}
