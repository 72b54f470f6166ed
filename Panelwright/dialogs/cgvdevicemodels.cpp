/*
 * Answers, from fixed tables, what a device name implies and checks what the user types into the
 * device dialogs. A name is first cut down to its protocol key by ProtocolKey; the key then
 * selects the protocol text, register areas, default area and address range. A name whose key is
 * not known gets empty texts and lists and the range 0-0. FreeDeviceName and the two checks use no
 * tables and keep no state between calls.
 */
#include "Panelwright/dialogs/cgvdevicemodels.h"

#include "Vantor/core/deviceinfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace GVDeviceModels {

namespace {
struct Area
{
    const char *name;
    quint32 low;
    quint32 high;
};

const Area kS7[] = {{"V", 0, 10239}, {"I", 0, 15},  {"Q", 0, 15},  {"M", 0, 31}, {"T", 0, 255},
                    {"C", 0, 255},   {"HC", 0, 5}, {"AI", 0, 62}, {"AQ", 0, 62}};
// FX2N "X" and "Y" run to decimal 177 and "S" starts at 9, as the panels do.
const Area kFx[] = {{"X", 0, 177}, {"Y", 0, 177}, {"M", 0, 1023}, {"S", 9, 999},
                    {"D", 0, 65535}, {"T", 0, 511}, {"C16", 0, 199}, {"C32", 200, 255}};
const Area kModbus[] = {{"DO", 0, 65535}, {"DI", 0, 65535}, {"AO", 0, 65535}, {"AI", 0, 65535}};

template <size_t N>
QStringList names(const Area (&areas)[N])
{
    QStringList list;
    for (const Area &a : areas)
        list << QLatin1String(a.name);
    return list;
}

// Leaves low and high untouched when the area is missing, which is why AreaRange zeroes them
// first. Names must match in case.
template <size_t N>
bool find(const Area (&areas)[N], const QString &area, quint32 *low, quint32 *high)
{
    for (const Area &a : areas) {
        if (area == QLatin1String(a.name)) {
            *low = a.low;
            *high = a.high;
            return true;
        }
    }
    return false;
}

bool isModbus(const QString &key)
{
    return key == QLatin1String("ModbusRTU") || key == QLatin1String("ModbusASCII")
           || key == QLatin1String("ModbusTCP");
}

// These are free functions without a class context of their own, so translations are looked up
// under the context "GVDeviceModels".
QString tr(const char *text)
{
    return QCoreApplication::translate("GVDeviceModels", text);
}
} // namespace

QStringList Models()
{
    return {QStringLiteral("FX2N"),      QStringLiteral("S7_200"),      QStringLiteral("Ethemet_PLC2"),
            QStringLiteral("CAN301"),    QStringLiteral("ModbusRTU"),   QStringLiteral("ModbusASCII"),
            QStringLiteral("ModbusTCP"), QStringLiteral("IEC101"),      QStringLiteral("IEC103"),
            QStringLiteral("IEC104"),    QStringLiteral("PanasonicFP")};
}

QString ProtocolKey(const QString &deviceName)
{
    // Cuts at the first "_", so "S7_200" and "S7_200_1" both give "S7", and "FX2N_1" gives "FX2N".
    // Names numbered by FreeDeviceName therefore keep the protocol of their model.
    const int cut = deviceName.indexOf(QLatin1Char('_'));
    return cut < 0 ? deviceName : deviceName.left(cut);
}

QString ProtocolText(const QString &deviceName)
{
    const QString key = ProtocolKey(deviceName);
    if (key == QLatin1String("S7"))
        return QStringLiteral("PPI");
    if (key == QLatin1String("FX2N"))
        return QStringLiteral("FxProtocol");
    if (isModbus(key))
        return key;
    return QString();
}

bool IsKnownKey(const QString &key)
{
    return key == QLatin1String("S7") || key == QLatin1String("FX2N") || isModbus(key);
}

QStringList RegisterAreas(const QString &key)
{
    if (key == QLatin1String("S7"))
        return names(kS7);
    if (key == QLatin1String("FX2N"))
        return names(kFx);
    if (isModbus(key))
        return names(kModbus);
    return {};
}

QString DefaultArea(const QString &key)
{
    if (key == QLatin1String("S7"))
        return QStringLiteral("V");
    if (key == QLatin1String("FX2N"))
        return QStringLiteral("S");
    if (isModbus(key))
        return QStringLiteral("AO");
    return QString();
}

QStringList DataTypes()
{
    return {QStringLiteral("Bit1"),   QStringLiteral("Char8"),   QStringLiteral("Byte8"),  QStringLiteral("Short16"),
            QStringLiteral("Word16"), QStringLiteral("ASCII2"),  QStringLiteral("Long32"), QStringLiteral("Dword32"),
            QStringLiteral("Float"),  QStringLiteral("String"),  QStringLiteral("Double"), QStringLiteral("BCD")};
}

void AreaRange(const QString &key, const QString &area, quint32 *low, quint32 *high)
{
    *low = 0;
    *high = 0;
    if (key == QLatin1String("S7"))
        find(kS7, area, low, high);
    else if (key == QLatin1String("FX2N"))
        find(kFx, area, low, high);
    else if (isModbus(key))
        find(kModbus, area, low, high);
}

QString FreeDeviceName(const DeviceInfo &devices, const QString &model, const DeviceInfoObject *self)
{
    // Skips self so that a definition does not collide with its own name; with a null self all
    // definitions count.
    const auto taken = [&](const QString &name) {
        for (const DeviceInfoObject *o : devices.list()) {
            if (o != self && o->m_strName == name)
                return true;
        }
        return false;
    };
    if (!taken(model))
        return model;
    // With "FX2N" and "FX2N_1" taken, the result is "FX2N_2". The loop ends because the list holds
    // a finite number of names; a number freed by a delete is given out again.
    for (int n = 1;; ++n) {
        const QString name = model + QLatin1Char('_') + QString::number(n);
        if (!taken(name))
            return name;
    }
}

QString CheckWhole(const QString &label, const QString &text, qint64 low, qint64 high, bool emptyAllowed)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (emptyAllowed)
            return QString();
        return tr("\"%1\" is empty: enter a whole number from %2 to %3.").arg(label).arg(low).arg(high);
    }
    bool ok = false;
    // Base 10 is fixed, so "0x10" is refused and "010" reads as 10. A number too large for 64 bits
    // fails here and is reported as not a whole number, not as out of range.
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok)
        return tr("\"%1\" is not a whole number: enter a whole number from %2 to %3.").arg(label).arg(low).arg(high);
    if (v < low || v > high)
        return tr("\"%1\" is out of range: enter a whole number from %2 to %3.").arg(label).arg(low).arg(high);
    return QString();
}

QString CheckAddress(const QString &label, const QString &text, bool zeroAllowed)
{
    // Comes before the other tests because "0" consists of digits only and would fail the check
    // for four parts below.
    if (zeroAllowed && text == QLatin1String("0"))
        return QString();
    if (text.isEmpty())
        return tr("\"%1\" is empty: enter an IPv4 address or a host name.").arg(label);
    // A definition's port settings are split at "|" when loaded, so a field value must not contain
    // it. The text is not trimmed, so a leading or trailing blank is refused too.
    if (text.contains(QLatin1Char('|')) || text.contains(QRegularExpression(QStringLiteral("\\s"))))
        return tr("\"%1\" holds \"|\" or a blank: enter an IPv4 address or a host name.").arg(label);
    // All digits and dots: it must be a dotted IPv4 address.
    static const QRegularExpression dotted(QStringLiteral("^[0-9.]+$"));
    if (dotted.match(text).hasMatch()) {
        QHostAddress address;
        const QStringList parts = text.split(QLatin1Char('.'));
        if (parts.size() == 4 && address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol)
            return QString();
        return tr("\"%1\" is not an IPv4 address: enter an IPv4 address or a host name.").arg(label);
    }
    // The whole name has 1 to 253 characters; each label has 1 to 63 and starts and ends with a
    // letter or digit. So "plc-1.local" passes, while "-plc", "plc_1" and a name ending in "." do
    // not.
    static const QRegularExpression host(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    if (host.match(text).hasMatch())
        return QString();
    return tr("\"%1\" is not an IPv4 address or a host name.").arg(label);
}

} // namespace GVDeviceModels
