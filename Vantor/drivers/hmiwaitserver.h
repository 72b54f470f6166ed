#pragma once

#include "Vantor/core/stationallowlist.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

class QTcpServer;
class QTcpSocket;
class QThread;

// Serves remote writes on its own thread: takes 96-byte records from the
// listed stations and hands each tag write on through writeRequested.
class HMIWaitServer : public QObject
{
    Q_OBJECT
public:
    explicit HMIWaitServer(QObject *parent = nullptr);
    ~HMIWaitServer() override;

    // Replaced on the server's own thread; safe to call from the GUI.
    void SetAllowList(const StationAllowList &list);
    // Listens on every address; true when the port was free. Else error,
    // when given, says why.
    bool StartNow(int port, QString *error = nullptr);
    bool IsListening() const;

public slots:
    void newConnection();
    void readyRead();
    void disconnected();

signals:
    void dataReceived(const QByteArray &data);
    // A listed station asks to write a tag.
    void writeRequested(const QString &name, double value);

private:
    QThread *m_pThread;
    QTcpServer *m_pServer;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    StationAllowList m_allowList;
    QSet<QString> m_setLogged;
};
