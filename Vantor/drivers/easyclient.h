#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QTimer;
class TcpSocket;

// A client station's link to its server: carries the replication frames,
// counts a tick without data as a missed beat, drops a silent link after
// four ticks (saying so with silent) and reconnects on its own.
class EasyClient : public QObject
{
    Q_OBJECT
public:
    explicit EasyClient(QObject *owner);
    ~EasyClient() override;

    void Init();
    void ConnectToHostX(const QString &host, quint16 port);
    void SendDataX(const QByteArray &data);
    void CloseSocketX();
    void SendDataErrorX();

    bool IsConnected() const { return m_bConnected; }
    QString Host() const { return m_strHost; }
    quint16 Port() const { return m_nPort; }
    quint16 MissedBeats() const { return m_nCount; }

public slots:
    void HeartBeatTimerOut();
    void ReceiveData();

signals:
    // A whole replication frame from the server.
    void frameReceived(const QByteArray &frame);
    // The server sent nothing for four ticks on a link that was up: a server
    // that still takes links but does not run (stopped, hung). The link is
    // dropped and tried again.
    void silent();

protected:
    virtual void SendHeartBeat();
    virtual void DisPoseReceiveData(const QByteArray &data);

private:
    QObject *m_pOwner;
    TcpSocket *m_pSocket = nullptr;
    QTimer *m_pTimer;
    bool m_bConnected = false;
    bool m_bInit = false;
    quint16 m_nCount = 0;
    quint16 m_nPort = 0;
    QString m_strHost;
};
