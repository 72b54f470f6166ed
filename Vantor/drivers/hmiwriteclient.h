#pragma once

#include <QtCore/QObject>

#include <atomic>

class QTcpSocket;
class QThread;
class QTimer;

// Sends remote-write records to the server station. Connecting and writing
// run on the client's own thread; the callers never wait for the network.
class HMIWriteClient : public QObject
{
    Q_OBJECT
public:
    explicit HMIWriteClient(QObject *parent = nullptr);
    ~HMIWriteClient() override;

    // Time a connection attempt may take before it counts as failed.
    static constexpr int ConnectTimeoutMs = 30000;

    // True only while the link is up.
    bool IsConnected() const { return m_bConnected.load(); }

public slots:
    // Starts connecting (dropping any older link); the outcome arrives as
    // connectFinished. An empty host gives false and does nothing.
    bool connectToHost(const QString &host, int port);
    // Queues the bytes; false when the link is down, and then nothing is sent.
    bool writeData(const QByteArray &data);
    // Ends the link at once with a reset rather than an orderly close, so a
    // server that has not read what was sent (it hangs) drops it instead of
    // carrying it out late. No linkLost follows: the caller knows; nothing
    // is sent until connectToHost makes a new link.
    void Withdraw();

signals:
    void connectFinished(bool connected);
    void linkLost();

private:
    void doConnect(const QString &host, int port);
    void doWrite(const QByteArray &data);
    void setConnected(bool connected);

    QThread *m_pThread;
    QTcpSocket *m_pSocket = nullptr;
    QTimer *m_pConnectTimer = nullptr;
    std::atomic<bool> m_bConnected{false};
};
