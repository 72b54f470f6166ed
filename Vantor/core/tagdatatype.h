#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

// Device data type of a live tag: how device bytes become a value and back.
enum eTagDataType : qint32 {
    TAG_DT_NONE = 0,
    TAG_DT_BIT1 = 1,
    TAG_DT_CHAR8 = 2,
    TAG_DT_BYTE8 = 3,
    TAG_DT_SHORT16 = 4,
    TAG_DT_WORD16 = 5,
    TAG_DT_LONG32 = 6,
    TAG_DT_DWORD32 = 7,
    TAG_DT_LONGLONG64 = 8,
    TAG_DT_DWORDDWORD64 = 9,
    TAG_DT_FLOAT = 10,
    TAG_DT_DOUBLE = 11,
    TAG_DT_ASCII2 = 12,
    TAG_DT_STRING = 13,
    TAG_DT_BCD = 14,
    TAG_DT_BLOCK = 15 // and above: block tags of the Modbus drivers
};

enum ePermissionType : qint32 {
    PERMISSION_READWRITE = 0,
    PERMISSION_READONLY = 1,
    PERMISSION_WRITEONLY = 2
};

// Origin of a live tag: 0 built by the engine, 1 default-constructed.
enum eTagType : qint32 {
    TAG_TYPE_IO = 0,
    TAG_TYPE_DEFAULT = 1,
    TAG_TYPE_OTHER = 2
};

namespace TagData {

// The data type named by a connection descriptor text ("Bit1", "Float", ...)
// and its byte length; false for any other text (case matters).
bool typeFromText(const QString &text, eTagDataType *type, int *length);

// Device bytes to a value. Types 0, 13 and 14 take the first `length` bytes;
// the others their fixed width. Gives `current` for block types and for
// too few bytes.
QVariant bytesToValue(int type, const QByteArray &bytes, int length, const QVariant &current);

// The values a numeric type holds, and whether only whole ones; false for
// the byte-array and block types.
bool numericRange(int type, double *lo, double *hi, bool *whole);

// A value to device bytes, least significant byte first. A value the type
// cannot hold as it is (a fraction or out-of-range number for an integer
// type, a non-number, a float overflow) is refused: the bytes are empty and
// ok, when given, false. Nothing is cut or wrapped to fit.
QByteArray valueToBytes(int type, const QVariant &value, bool *ok = nullptr);

// Text to value and value to text, as entered or shown by operators and scripts.
QVariant textToValue(int type, const QString &text);
QString valueToText(int type, const QVariant &value);

} // namespace TagData
