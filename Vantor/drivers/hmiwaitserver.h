#pragma once

#include "Vantor/core/stationallowlist.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

class QTcpServer;
class QTcpSocket;
class QThread;
class RefusalLog;

// Serves remote writes on its own thread: takes 96-byte records from the
// listed stations and hands each tag write on through writeRequested, for
// the panel to check and carry out. The
// links it holds are bounded per station and in all, so a station that
// opens link after link cannot use up the process's descriptors; the rest
// are closed at once.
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

    enum { DefaultLinksPerStation = 4, DefaultLinks = 64 };
    // Replaced on the server's own thread, like the list.
    void SetLinkLimits(int perStation, int total);
    // Refusals from one station are logged once per this many ms.
    void SetRefusalInterval(int ms);
    // A remote write the panel refused, logged with the station's other
    // refusals. Safe from any thread.
    void RefuseWrite(const QString &station, const QString &text);

public slots:
    void newConnection();
    void readyRead();
    void disconnected();

signals:
    void dataReceived(const QByteArray &data);
    // A listed station (its address) asks to write a tag.
    void writeRequested(const QString &name, double value, const QString &station);

private:
    void closeLink(QTcpSocket *socket);

    struct Link
    {
        QString address;
        QByteArray buffer;
    };
    QThread *m_pThread;
    QTcpServer *m_pServer;
    QHash<QTcpSocket *, Link> m_links;
    // Open links per station address.
    QHash<QString, int> m_linkCount;
    int m_nLinksPerStation = DefaultLinksPerStation;
    int m_nLinks = DefaultLinks;
    StationAllowList m_allowList;
    QSet<QString> m_setLogged;
    RefusalLog *m_pRefusals;
};
