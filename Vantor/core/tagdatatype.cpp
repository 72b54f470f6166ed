#include "Vantor/core/tagdatatype.h"

#include <cstring>

namespace {

struct TypeName {
    const char *text;
    eTagDataType type;
    int length;
};

const TypeName kTypeNames[] = {
    {"Bit1", TAG_DT_BIT1, 1},          {"Char8", TAG_DT_CHAR8, 1},
    {"Byte8", TAG_DT_BYTE8, 1},        {"Short16", TAG_DT_SHORT16, 2},
    {"Word16", TAG_DT_WORD16, 2},      {"ASCII2", TAG_DT_ASCII2, 2},
    {"Long32", TAG_DT_LONG32, 4},      {"Dword32", TAG_DT_DWORD32, 4},
    {"Float", TAG_DT_FLOAT, 4},        {"String", TAG_DT_STRING, 256},
    {"Double", TAG_DT_DOUBLE, 8},      {"BCD", TAG_DT_BCD, 8},
    {"LongLong64", TAG_DT_LONGLONG64, 8}, {"DwordDword64", TAG_DT_DWORDDWORD64, 8},
};

// Fixed byte width of a numeric type, 0 for the byte-array and block types.
int fixedWidth(int type)
{
    switch (type) {
    case TAG_DT_BIT1: case TAG_DT_CHAR8: case TAG_DT_BYTE8:
        return 1;
    case TAG_DT_SHORT16: case TAG_DT_WORD16: case TAG_DT_ASCII2:
        return 2;
    case TAG_DT_LONG32: case TAG_DT_DWORD32: case TAG_DT_FLOAT:
        return 4;
    case TAG_DT_LONGLONG64: case TAG_DT_DWORDDWORD64: case TAG_DT_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

quint64 loadLE(const QByteArray &bytes, int width)
{
    quint64 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | quint8(bytes[i]);
    return v;
}

QByteArray storeLE(quint64 v, int width)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i, v >>= 8)
        out[i] = char(v & 0xff);
    return out;
}

bool isByteArrayType(int type)
{
    return type == TAG_DT_NONE || type == TAG_DT_STRING || type == TAG_DT_BCD;
}

} // namespace

namespace TagData {

bool typeFromText(const QString &text, eTagDataType *type, int *length)
{
    for (const TypeName &n : kTypeNames) {
        if (text == QLatin1String(n.text)) {
            *type = n.type;
            *length = n.length;
            return true;
        }
    }
    return false;
}

QVariant bytesToValue(int type, const QByteArray &bytes, int length, const QVariant &current)
{
    if (isByteArrayType(type))
        return bytes.left(qMax(length, 0));
    const int width = fixedWidth(type);
    if (width == 0 || bytes.size() < width)
        return current;
    const quint64 raw = loadLE(bytes, width);
    switch (type) {
    case TAG_DT_BIT1: case TAG_DT_BYTE8: case TAG_DT_WORD16:
    case TAG_DT_DWORD32: case TAG_DT_ASCII2:
        return QVariant(uint(raw));
    case TAG_DT_CHAR8:
        return QVariant(int(raw));
    case TAG_DT_SHORT16:
        return QVariant(int(qint16(quint16(raw))));
    case TAG_DT_LONG32:
        return QVariant(int(qint32(quint32(raw))));
    case TAG_DT_LONGLONG64:
        return QVariant(qlonglong(raw));
    case TAG_DT_DWORDDWORD64:
        return QVariant(qulonglong(raw));
    case TAG_DT_FLOAT: {
        const quint32 bits = quint32(raw);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return QVariant(f);
    }
    case TAG_DT_DOUBLE: {
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return QVariant(d);
    }
    }
    return current;
}

QByteArray valueToBytes(int type, const QVariant &value)
{
    switch (type) {
    case TAG_DT_NONE: case TAG_DT_STRING: case TAG_DT_BCD:
        return value.toByteArray();
    case TAG_DT_BIT1:
        return storeLE(value.toUInt() != 0 ? 1 : 0, 1);
    case TAG_DT_CHAR8: case TAG_DT_SHORT16: case TAG_DT_LONG32:
        return storeLE(quint64(qint64(value.toInt())), fixedWidth(type));
    case TAG_DT_BYTE8: case TAG_DT_WORD16: case TAG_DT_DWORD32: case TAG_DT_ASCII2:
        return storeLE(value.toUInt(), fixedWidth(type));
    case TAG_DT_LONGLONG64:
        return storeLE(quint64(value.toLongLong()), 8);
    case TAG_DT_DWORDDWORD64:
        return storeLE(value.toULongLong(), 8);
    case TAG_DT_FLOAT: {
        const float f = value.toFloat();
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        return storeLE(bits, 4);
    }
    case TAG_DT_DOUBLE: {
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        return storeLE(bits, 8);
    }
    default:
        return QByteArray();
    }
}

QVariant textToValue(int type, const QString &text)
{
    switch (type) {
    case TAG_DT_NONE: case TAG_DT_STRING: case TAG_DT_BCD:
        return text;
    case TAG_DT_BIT1: case TAG_DT_CHAR8: case TAG_DT_SHORT16: case TAG_DT_LONG32:
        return text.toInt();
    case TAG_DT_BYTE8: case TAG_DT_WORD16: case TAG_DT_DWORD32: case TAG_DT_ASCII2:
        return text.toUInt();
    case TAG_DT_LONGLONG64:
        return text.toLongLong();
    case TAG_DT_DWORDDWORD64:
        return text.toULongLong();
    case TAG_DT_FLOAT:
        return text.toFloat();
    case TAG_DT_DOUBLE:
        return text.toDouble();
    default:
        return QVariant();
    }
}

QString valueToText(int type, const QVariant &value)
{
    switch (type) {
    case TAG_DT_NONE: case TAG_DT_STRING: case TAG_DT_BCD:
        return value.toString();
    case TAG_DT_BIT1: case TAG_DT_CHAR8: case TAG_DT_SHORT16: case TAG_DT_LONG32:
        return QString::number(value.toInt());
    case TAG_DT_BYTE8: case TAG_DT_WORD16: case TAG_DT_DWORD32: case TAG_DT_ASCII2:
        return QString::number(value.toUInt());
    case TAG_DT_LONGLONG64:
        return QString::number(value.toLongLong());
    case TAG_DT_DWORDDWORD64:
        return QString::number(value.toULongLong());
    case TAG_DT_FLOAT:
        return QString::number(double(value.toFloat()), 'g', 6);
    case TAG_DT_DOUBLE:
        return QString::number(value.toDouble(), 'g', 6);
    default:
        return QString();
    }
}

} // namespace TagData
