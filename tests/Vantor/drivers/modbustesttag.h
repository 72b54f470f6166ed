/*
 * Bundles a DBTagObject with an IOTag that points to it, so a test can hand a protocol a complete
 * tag and read the received bytes from its buffer.
 */
#pragma once

// A device-side tag bound to its live tag, for the Modbus tests.

#include "Vantor/core/dbtagobject.h"
#include "Vantor/drivers/iotag.h"

#include <QtCore/QByteArray>

struct TestTag
{
    TestTag(const QString &area, int type, int address, int length = 0, int station = 1)
        : live(QStringLiteral("t"), eTagDataType(type), PERMISSION_READWRITE, length, QVariant(0), TAG_TYPE_IO, nullptr)
    {
        tag.SetTagID(QStringLiteral("t"));
        tag.SetRegisterArea(area);
        tag.SetDataType(type);
        tag.SetRegisterAddress(address);
        tag.SetDeviceAddress(station);
        tag.SetTagBufferLength(qMax(8, length));
        tag.SetDBTagObject(&live);
    }
    QByteArray readBytes(int n) { return QByteArray(reinterpret_cast<const char *>(tag.GetReadBuffer()), n); }

    // Declared before tag, so it outlives the tag that holds its address.
    DBTagObject live;
    IOTag tag;
};
