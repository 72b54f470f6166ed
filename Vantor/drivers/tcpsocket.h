#pragma once

#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/replicationbuffer.h"

#include <QtCore/QByteArray>
#include <QtCore/QSharedPointer>
#include <QtNetwork/QTcpSocket>

class PackageTurn;
class QThread;
class QTimer;

// One end of a station link. A socket with an owner is the client side: it
// takes the replication frames the server sends. A socket without one is
// accepted by the station server: it sends frames and takes project
// packages.
class TcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    TcpSocket(qintptr descriptor, QObject *owner);
    explicit TcpSocket(QObject *owner);
    ~TcpSocket() override;

    // Gives up on a station that has taken none of its waiting frames' bytes
    // for this long.
    void SetWriteTimeout(int ms) { m_nWriteTimeoutMs = ms; }
    // The server's links take turns putting packages together; without a
    // turn a link takes every package as it comes.
    void SetPackageTurn(const QSharedPointer<PackageTurn> &turn);
    // Gives up on a link that holds the turn and sends nothing for this long.
    void SetPackageTimeout(int ms) { m_nPackageTimeoutMs = ms; }
    // Gives up on a link that holds the turn this long, however steadily it
    // sends: a byte now and then must not keep every other station waiting.
    void SetPackageTimeLimit(int ms) { m_nPackageLimitMs = ms; }

    // Blocking write, for sockets used on their own thread only.
    bool writeData(const char *data, int length);

    // Sending a project: the package, then one block per call.
    void SetPackage(const QByteArray &package, int command = PackageAssembler::CommandUpload);
    bool IsSending() const { return m_nSending != 0; }
    void transferFilePackage();

    // A transfer message: length 8 and the code.
    enum { MessageSize = 8, CodeDone = 0, CodeDownload = 1, CodeUpload = 3, CodeGoOn = 4, CodeRefused = 5 };
    static QByteArray Message(int code);

    // Stores a received package as a file of its own in the temporary
    // folder, which the caller removes once it is unpacked; the path, or
    // empty when it cannot be written.
    static QString saveToFile(const QByteArray &package);
    // Unpacks a stored package into the project folder (see ProjectInstaller).
    static bool unTarProject(const QString &archive, const QString &projectDir, QString *error);

    qintptr Descriptor() const { return m_nDescriptor; }
    int LastReceiveTime() const { return m_nLastTime; }

public slots:
    void readData();
    void disConTcp(int descriptor);
    // Queues a frame on this socket's own thread.
    void queueFrame(const QByteArray &frame);
    // The server's verdict on this link's download, or on its upload
    // request (an empty package refuses it). Links with other descriptors
    // ignore the call.
    void answerPackage(int descriptor, bool installed);
    void answerUpload(int descriptor, const QByteArray &package);

signals:
    void sockDisConnect(int descriptor, const QString &address, quint16 port, QThread *thread);
    void reStartRuntime();
    void frameReceived(const QByteArray &frame);
    void packageReceived(const QByteArray &package, const QString &sender);
    void packageFailed(const QString &sender, const QString &reason);
    // The station asks for the running project.
    void uploadRequested(const QString &sender);

private slots:
    void onDisconnected();
    void onBytesWritten();
    void onStalled();
    void takeTurn();
    void onPackageStalled();
    void onPackageOverdue();

private:
    void init();
    // Splits what a station sends into messages and block bytes.
    void readStation(const QByteArray &bytes);
    void takeMessage(int code);
    void readPackage(const QByteArray &bytes);
    // Answers, then closes once the answer is out.
    void refuseAndClose();
    void giveTurn();
    // Ends the package of the link holding the turn, saying why.
    void dropPackage(const QString& why);

    QObject *m_pOwner = nullptr;
    ReplicationBuffer m_frames;
    PackageAssembler m_package;
    int m_nLastTime = 0;
    qintptr m_nDescriptor = -1;
    QString m_strAddress;
    quint16 m_nPort = 0;
    bool m_bNotify = true;
    int m_nWriteTimeoutMs = 30000;
    QTimer *m_pStallTimer = nullptr;
    QSharedPointer<PackageTurn> m_pTurn;
    QTimer *m_pPackageTimer = nullptr;
    int m_nPackageTimeoutMs = 30000;
    QTimer *m_pPackageLimit = nullptr;
    int m_nPackageLimitMs = 60000;

    // Station input not yet taken, and where the link's transfer stands.
    enum Transfer { NoTransfer, DownloadAsked, UploadAsked, Uploading, TransferOver };
    QByteArray m_baInput;
    Transfer m_eTransfer = NoTransfer;
    bool m_bPackageTaken = false;

    int m_nSending = 0;
    int m_nBlockCount = 0;
    int m_nBlockIndex = 0;
    int m_nPackageSize = 0;
    int m_nCommand = PackageAssembler::CommandUpload;
    QByteArray m_baPackage;
};
