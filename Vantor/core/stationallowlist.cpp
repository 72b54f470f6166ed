/*
 * Holds station addresses as trimmed text without duplicates and answers whether a given address
 * is among them. Reading and storing both pass through the constructor, so the settings and the
 * list keep the same form.
 */
#include "Vantor/core/stationallowlist.h"

#include <QtCore/QSettings>
#include <QtNetwork/QHostAddress>

namespace
{
const char *const KeyAllowed = "stations/allowed";
}

StationAllowList::StationAllowList(const QStringList &addresses)
{
    for (const QString &address : addresses) {
        const QString text = address.trimmed();
        if (!text.isEmpty() && !m_lstAddresses.contains(text))
            m_lstAddresses.append(text);
    }
}

StationAllowList StationAllowList::FromSettings(QSettings &settings)
{
    // A list written by hand as "a, b" reads back as one text.
    QStringList items;
    // "a, b" gives "a" and " b"; the constructor trims the blank.
    for (const QString &item : settings.value(KeyAllowed).toStringList())
        items += item.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return StationAllowList(items);
}

void StationAllowList::Store(QSettings &settings, const QStringList &addresses)
{
    settings.setValue(KeyAllowed, StationAllowList(addresses).Addresses());
    settings.sync();
}

bool StationAllowList::IsAllowed(const QHostAddress &address) const
{
    if (address.isNull())
        return false;
    for (const QString &text : m_lstAddresses) {
        const QHostAddress listed(text);
        // Entries that do not parse match nothing, and an empty list allows nobody. The conversion
        // lets an IPv4 peer reported in IPv6-mapped form match its plain IPv4 entry.
        if (!listed.isNull() && listed.isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    }
    return false;
}

QString StationAllowList::AddressText(const QHostAddress &address)
{
    bool mapped = false;
    // The flag is also set for plain IPv4, so both forms give the same dotted text.
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).toString() : address.toString();
}
