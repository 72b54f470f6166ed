#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>

class QObject;

// Lets the links of one station server put project packages together one at
// a time. A link may hold up to 64 MB of an unfinished package, so links
// that want to send while another one has the turn wait without reading:
// TCP holds their senders back until the turn is theirs, and nothing they
// send is refused or lost. Thread-safe; the links live on the pool threads.
class PackageTurn
{
public:
    // True when the link has the turn, now or already. Otherwise it waits
    // in line, and its slot "takeTurn" is called (queued) once the turn has
    // passed to it.
    bool Take(QObject *link);
    bool Holds(const QObject *link) const;
    // The link needs the turn no more (its package failed, or the link is
    // gone): it leaves the line, or passes the turn on.
    void Give(QObject *link);
    // The link's package is complete and goes to the server: the turn stays
    // with that package until Done, so only one is in hand at a time.
    void Hand(QObject *link);
    void Done();

private:
    void passOn();

    mutable QMutex m_mutex;
    QObject *m_pHolder = nullptr;
    bool m_bHanded = false;
    QList<QObject *> m_lstWaiting;
};
