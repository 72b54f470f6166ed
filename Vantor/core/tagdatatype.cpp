/*
 * Converts tag values between device bytes, QVariant and text, choosing the conversion by the
 * tag's data type. typeFromText turns a type name into a type and length; bytesToValue decodes
 * little-endian bytes and valueToBytes encodes them. Integer writes pass through wholeIn, which
 * refuses what the type cannot hold, using numericRange and, for the 64-bit types, exact integer
 * limits. Nothing is remembered between calls. A new type has to be added to each switch as well
 * as to the name table.
 */
#include "Vantor/core/tagdatatype.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct TypeName {
    const char *text;
    eTagDataType type;
    int length;
};

// For the numeric types the length equals fixedWidth and must be kept in step with it. For String
// and BCD, which have no fixed width, it can serve as the length that bytesToValue cuts to.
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

// Starts at the highest byte and shifts upwards: bytes 34 12 with width 2 give 0x1234. The caller
// must supply at least width bytes. The quint8 cast keeps a byte of 0x80 or more from being
// sign-extended over the bits already gathered.
quint64 loadLE(const QByteArray &bytes, int width)
{
    quint64 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | quint8(bytes[i]);
    return v;
}

// Keeps the low width bytes of v and drops the rest, which is what makes a negative number come
// out right: -2 as 64-bit two's complement with width 2 gives FE FF.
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

bool isSignedIntegral(int t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Long || t == QMetaType::Short
        || t == QMetaType::SChar || t == QMetaType::Char;
}

// Bool counts as unsigned, so true is written as 1.
bool isUnsignedIntegral(int t)
{
    return t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::ULong || t == QMetaType::UShort
        || t == QMetaType::UChar || t == QMetaType::Bool;
}

// The bits of a whole number within the range of an integer type, two's
// complement for a negative one. False for a fraction, a non-number and
// anything outside the range: nothing is cut to fit.
bool wholeIn(const QVariant &value, int type, quint64 *bits)
{
    double lo = 0, hi = 0;
    bool whole = true;
    if (!TagData::numericRange(type, &lo, &hi, &whole))
        return false;
    // A double cannot hold the highest 64-bit integers: 2^63-1 rounds up to 2^63. The limits of
    // those two types therefore come from integers, while hi and lo are exact for types of up to
    // 32 bits.
    const quint64 top = type == TAG_DT_DWORDDWORD64 ? ~quint64(0)
                      : type == TAG_DT_LONGLONG64   ? quint64(std::numeric_limits<qint64>::max())
                                                    : quint64(hi);
    const qint64 bottom = type == TAG_DT_LONGLONG64 ? std::numeric_limits<qint64>::min() : qint64(lo);
    const int t = value.userType();
    const bool text = t == QMetaType::QString || t == QMetaType::QByteArray;
    bool ok = false;
    // Whole kinds and texts first, so that 64-bit values stay exact.
    if (isSignedIntegral(t) || text) {
        const qint64 s = value.toLongLong(&ok);
        if (ok) {
            // The test for s >= 0 comes before the cast, because a negative number cast to quint64
            // is huge and would wrongly exceed top. For Short16, -5 passes and 40000 is refused.
            if (s < bottom || (s >= 0 && quint64(s) > top))
                return false;
            *bits = quint64(s);
            return true;
        }
    }
    // A text gets here when it does not parse as a signed 64-bit number, for instance
    // "18446744073709551615", which still fits DwordDword64.
    if (isUnsignedIntegral(t) || text) {
        const quint64 u = value.toULongLong(&ok);
        if (ok) {
            if (u > top)
                return false;
            *bits = u;
            return true;
        }
    }
    // Handles floating-point values, and texts such as "1e3" that the integer parsers reject but
    // that stand for the whole number 1000.
    const double d = value.toDouble(&ok);
    // Infinity equals its own trunc, so it needs the separate isfinite test; 2.5 fails because
    // trunc gives 2.
    if (!ok || !std::isfinite(d) || d != std::trunc(d))
        return false;
    // 2^63 and 2^64 are exact as doubles; the types' tops are not.
    const bool aboveTop = type == TAG_DT_DWORDDWORD64 ? d >= 18446744073709551616.0
                        : type == TAG_DT_LONGLONG64   ? d >= 9223372036854775808.0
                                                      : d > hi;
    // The bounds must be checked before the casts below, since converting an out-of-range double
    // to an integer is undefined. A negative number goes through qint64 for the same reason: -1.0
    // becomes all one bits, of which storeLE keeps the low bytes.
    if (d < lo || aboveTop)
        return false;
    *bits = d < 0 ? quint64(qint64(d)) : quint64(d);
    return true;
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
    // A short input gives fewer than length bytes, without padding, and a negative length gives an
    // empty array.
    if (isByteArrayType(type))
        return bytes.left(qMax(length, 0));
    const int width = fixedWidth(type);
    // Surplus bytes are allowed and ignored; only the first width bytes are decoded.
    if (width == 0 || bytes.size() < width)
        return current;
    const quint64 raw = loadLE(bytes, width);
    switch (type) {
    case TAG_DT_BIT1: case TAG_DT_BYTE8: case TAG_DT_WORD16:
    case TAG_DT_DWORD32: case TAG_DT_ASCII2:
        return QVariant(uint(raw));
    case TAG_DT_CHAR8:
        // No sign extension here: byte FF reads as 255, in line with the 0 to 255 range in
        // numericRange.
        return QVariant(int(raw));
    case TAG_DT_SHORT16:
        // Narrowing to 16 bits before widening restores the sign: bytes FE FF give raw 65534,
        // which becomes -2.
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
        // Copies the bit pattern; a plain cast would convert the integer's numeric value instead.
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

// Writes the outputs only on success. As doubles, the tops of the 64-bit types round to 2^63 and
// 2^64, one above the real limit, which is why wholeIn does not rely on hi for them.
bool numericRange(int type, double *lo, double *hi, bool *whole)
{
    double l = 0, h = 0;
    bool w = true;
    switch (type) {
    case TAG_DT_BIT1: h = 1; break;
    case TAG_DT_CHAR8: case TAG_DT_BYTE8: h = 255; break;
    case TAG_DT_SHORT16: l = -32768; h = 32767; break;
    case TAG_DT_WORD16: case TAG_DT_ASCII2: h = 65535; break;
    case TAG_DT_LONG32: l = -2147483648.0; h = 2147483647.0; break;
    case TAG_DT_DWORD32: h = 4294967295.0; break;
    case TAG_DT_LONGLONG64: l = -9223372036854775808.0; h = 9223372036854775807.0; break;
    case TAG_DT_DWORDDWORD64: h = 18446744073709551615.0; break;
    case TAG_DT_FLOAT: l = -double(FLT_MAX); h = double(FLT_MAX); w = false; break;
    case TAG_DT_DOUBLE: l = -DBL_MAX; h = DBL_MAX; w = false; break;
    default: return false;
    }
    *lo = l;
    *hi = h;
    *whole = w;
    return true;
}

QByteArray valueToBytes(int type, const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    QByteArray out;
    bool fits = true;
    switch (type) {
    case TAG_DT_NONE: case TAG_DT_STRING: case TAG_DT_BCD:
        // No length is known here, so the bytes are neither cut nor padded, and ok stays true.
        return value.toByteArray();
    case TAG_DT_FLOAT: {
        bool number = false;
        const double d = value.toDouble(&number);
        // Tested before narrowing, because a double beyond the float range has no defined float
        // value. Lost precision is accepted: 0.1 is stored as the nearest float.
        fits = number && std::isfinite(d) && std::fabs(d) <= double(FLT_MAX);
        if (fits) {
            const float f = float(d);
            quint32 bits;
            std::memcpy(&bits, &f, sizeof bits);
            out = storeLE(bits, 4);
        }
        break;
    }
    case TAG_DT_DOUBLE: {
        bool number = false;
        const double d = value.toDouble(&number);
        fits = number && std::isfinite(d);
        if (fits) {
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            out = storeLE(bits, 8);
        }
        break;
    }
    default: {
        const int width = fixedWidth(type);
        // ok is still true at this point, so empty bytes alone do not mean that a value was
        // refused.
        if (width == 0)
            return QByteArray(); // block types carry no value of their own
        quint64 bits = 0;
        fits = wholeIn(value, type, &bits);
        if (fits)
            out = storeLE(bits, width);
        break;
    }
    }
    if (!fits && ok)
        *ok = false;
    return out;
}

// Unparsable text gives 0 for the numeric types. The width of the type is not checked here: "300"
// for Byte8 yields 300, which valueToBytes then refuses.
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
        // Six significant digits are kept, so the text may not convert back to the same value:
        // 1234567 shows as 1.23457e+06.
        return QString::number(double(value.toFloat()), 'g', 6);
    case TAG_DT_DOUBLE:
        return QString::number(value.toDouble(), 'g', 6);
    default:
        return QString();
    }
}

} // namespace TagData
