/*
 * Splits the comma-separated alarm and archive descriptors of a tag and stores their items. Both
 * loaders work by position and accept a descriptor only when its item count is exactly right;
 * otherwise the members stay as they were. Alarm items remain texts in a map, while archive items
 * become flags, numbers and a save mode.
 */
#include "Vantor/core/tagalarmarchive.h"

#include <QtCore/QStringList>

#include <iterator>

namespace {

// A key's place here is its item's place in the descriptor, so inserting or moving a key shifts
// the items after it. The array size is also the item count loadAlarm demands.
const char *const kAnalogKeys[] = {
    "IsAlarm", "Mode", "HShow", "HHShow", "LShow", "LLShow", "POffsetShow", "NOffsetShow",
    "FixValue", "Attribute", "HValue", "HHValue", "LValue", "LLValue", "POffsetValue",
    "NOffsetValue", "Level"};
const char *const kDigitalKeys[] = {
    "IsAlarm", "Mode", "Description", "FalseShow", "TrueShow", "NormalValue", "TrueValue",
    "Level", "Attribute"};

template <size_t N>
void storeItems(QMap<QString, QString> &map, const char *const (&keys)[N], const QStringList &items)
{
    // at() stays in range only because loadAlarm has compared the item count with the size of the
    // same key array.
    for (size_t i = 0; i < N; ++i)
        map.insert(QLatin1String(keys[i]), items.at(int(i)));
}

} // namespace

void TagAlarmArchive::loadAlarm(const QString &signalClass, const QString &descriptor)
{
    const QStringList items = descriptor.split(QLatin1Char(','));
    if (signalClass == QLatin1String("Analog") && items.size() == int(std::size(kAnalogKeys))) {
        m_nAlarmKind = 0;
        storeItems(m_alarmSettings, kAnalogKeys, items);
    } else if (signalClass == QLatin1String("Digital") && items.size() == int(std::size(kDigitalKeys))) {
        m_nAlarmKind = 1;
        storeItems(m_alarmSettings, kDigitalKeys, items);
    }
}

void TagAlarmArchive::loadArchive(const QString &descriptor)
{
    const QStringList items = descriptor.split(QLatin1Char(','));
    // An empty descriptor splits into one empty item and so ends here too.
    if (items.size() != 7)
        return;
    m_bArchive1 = items.at(0) == QLatin1String("1");
    m_bArchive2 = items.at(1) == QLatin1String("1");
    const QString &mode = items.at(2);
    if (mode == QStringLiteral("变位存盘"))
        m_nSaveMode = 1;
    else if (mode == QStringLiteral("整点存盘"))
        m_nSaveMode = 2;
    else
        m_nSaveMode = 0; // "周期存盘" and anything else
    m_nArchiveNumber = items.at(3).toInt();
    m_bArchive3 = items.at(4) == QLatin1String("1");
    m_dArchiveValue1 = items.at(5).toDouble();
    m_dArchiveValue2 = items.at(6).toDouble();
}
