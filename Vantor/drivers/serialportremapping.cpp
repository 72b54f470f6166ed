/*
 * Fills the name table in the constructor and answers lookups from it.
 */
#include "Vantor/drivers/serialportremapping.h"

#include "Vantor/core/singleton.h"

SerialPortReMapping::SerialPortReMapping()
{
    // Device files count from 0: COM1 becomes /dev/ttyS0, COM32 /dev/ttyS31.
    for (int n = 1; n <= 32; ++n)
        m_map.insert(QStringLiteral("COM%1").arg(n), QStringLiteral("/dev/ttyS%1").arg(n - 1));
}

SerialPortReMapping &SerialPortReMapping::instance()
{
    return Singleton<SerialPortReMapping>::instance();
}

QString SerialPortReMapping::getSerialPortName(const QString &name) const
{
    return m_map.value(name);
}
