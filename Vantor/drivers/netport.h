#pragma once

#include "Vantor/drivers/iport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

class QTcpSocket;

// A TCP client connection. The socket is made on the thread that first uses
// it. A connection that is down is made again before a later request, at
// growing intervals until a reply arrives over one. Requests and replies go
// straight through the socket's descriptor: one receive takes whatever has
// arrived, and later reads are served from it first.
class NetPort : public QObject, public IPort
{
    Q_OBJECT
public:
    NetPort(const QString &host, int port);
    ~NetPort() override;

    // settings: host, port number.
    bool open(QString name, QStringList settings) override;
    bool reOpen() override;
    int read(uchar *buffer, int length, int timeoutMs) override;
    int write(uchar *buffer, int length, int timeoutMs) override;
    bool close() override;
    int getPortType() override;
    // The link is good: the next one, should this one drop, is made at once.
    void replied() override;

    QTcpSocket *getSocket();

    QString host() const { return m_host; }
    int port() const { return m_port; }

    // Pause before the next connection attempt after one that brought no
    // reply; it doubles up to the maximum.
    static constexpr int kFirstRetryMs = 250;
    static constexpr int kMaxRetryMs = 4000;

private:
    QTcpSocket *connectedSocket(); // the calling thread's socket, connected or null
    void releaseSocket();
    void dropBroken(); // after a failed read or write
    void dropPending(); // what arrived before a request, here and in the socket
    // Receives what has arrived into m_pending, waiting up to timeoutMs for
    // the first byte; false once the connection is broken (then dropped).
    bool receive(QTcpSocket *socket, int timeoutMs);

    QTcpSocket *m_socket = nullptr;
    QString m_host;
    int m_port = 502;
    QElapsedTimer m_sinceFailure; // since the last attempt; invalid once a reply came
    int m_retryMs = 0;
    // Received, not yet read: m_pending[m_pendingBegin, m_pendingEnd).
    uchar m_pending[512];
    int m_pendingBegin = 0;
    int m_pendingEnd = 0;
};
