#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLocalServer;

// Passes one text message at a time to another process of the same user
// over a named local socket: a big-endian 32-bit length, the UTF-8 bytes,
// answered with "ack". The listening side emits each message it receives.
class MessageTransfer : public QObject
{
    Q_OBJECT
public:
    // Longest message a listener takes; a longer one is refused unread.
    static constexpr quint32 kMaxMessageBytes = 1024 * 1024;

    // With listen, listens under the name at once (reachable by this user
    // only); the outcome is not reported.
    MessageTransfer(bool listen, const QString &name, QObject *parent = nullptr);
    ~MessageTransfer() override;

    // True when the message was delivered and acknowledged. Blocks the
    // calling thread for up to about 2.5 times timeoutMs.
    bool sendMessage(const QString &message, int timeoutMs);

    QString serverName() const { return m_name; }
    // The listener's socket path; empty when not listening.
    QString fullServerName() const;

public slots:
    void receiveConnection();

signals:
    void messageReceived(const QString &message);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
