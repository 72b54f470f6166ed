#pragma once

#include <QtCore/QStringList>

class QHostAddress;
class QSettings;

// The stations a runtime takes connections and remote writes from: an
// installation setting, not part of the project. Empty by default, and the
// loopback address is trusted only when listed.
class StationAllowList
{
public:
    StationAllowList() = default;
    explicit StationAllowList(const QStringList &addresses);

    // The list under "stations/allowed" in the runtime's settings.
    static StationAllowList FromSettings(QSettings &settings);
    static void Store(QSettings &settings, const QStringList &addresses);

    // IPv4 addresses reached through IPv6 sockets compare as IPv4.
    bool IsAllowed(const QHostAddress &address) const;
    // An address as listed: IPv4 without its IPv6 mapping.
    static QString AddressText(const QHostAddress &address);
    bool IsEmpty() const { return m_lstAddresses.isEmpty(); }
    const QStringList &Addresses() const { return m_lstAddresses; }

private:
    QStringList m_lstAddresses;
};
