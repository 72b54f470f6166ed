/*
 * Checksums, byte reordering and conversions between binary, hexadecimal text, decimal text and
 * packed BCD. The functions keep no state and check no buffer sizes, so the caller provides room
 * for the full result.
 */
#include "Vantor/drivers/bytehelpers.h"

#include <algorithm>

// The sum is not cut to a byte: FF and 02 give 0x101.
uint AddCheckSum(const uchar *data, int len)
{
    uint sum = 0;
    for (int i = 0; i < len; ++i)
        sum += data[i];
    return sum;
}

uchar XorCheckSum(const uchar *data, int len)
{
    uchar x = 0;
    for (int i = 0; i < len; ++i)
        x ^= data[i];
    return x;
}

// Bytes 01 02 03 04 05 06 become 05 06 03 04 01 02; an odd last byte stays in place.
void RecoverSelfWordData(uchar *buf, int len)
{
    const int words = len / 2;
    for (int i = 0, j = words - 1; i < j; ++i, --j) {
        std::swap(buf[2 * i], buf[2 * j]);
        std::swap(buf[2 * i + 1], buf[2 * j + 1]);
    }
}

void _RecoverSelfWordData(uchar *buf, int len)
{
    for (int i = 0; i + 1 < len; i += 2)
        std::swap(buf[i], buf[i + 1]);
}

// The ranges must not overlap, or source bytes are overwritten before they are read;
// RecoverSelfData works in place.
void RecoverData(const uchar *src, uchar *dst, int len)
{
    for (int i = 0; i < len; ++i)
        dst[len - 1 - i] = src[i];
}

void RecoverSelfData(uchar *buf, int len)
{
    if (len > 0)
        std::reverse(buf, buf + len);
}

void MakeCodeToAsii(const uchar *data, uchar *out, int len)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < len; ++i) {
        out[2 * i] = uchar(digits[data[i] >> 4]);
        out[2 * i + 1] = uchar(digits[data[i] & 0x0f]);
    }
}

// Empty text counts as hexadecimal.
bool IsHexText(const uchar *text, int len)
{
    for (int i = 0; i < len; ++i) {
        const uchar c = text[i];
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!ok)
            return false;
    }
    return true;
}

void MakeAsiiToCode(const uchar *src, uchar *dst, int len)
{
    // Lower-case letters convert too: 'a' gives 42, 0x2A, whose surplus upper bits are lost in the
    // mask or the cast.
    auto nibble = [](uchar c) { return uchar(c >= 'A' ? c - 55 : c - 48); };
    for (int i = 0; i < len; ++i)
        dst[i] = uchar((nibble(src[2 * i]) << 4) | (nibble(src[2 * i + 1]) & 0x0f));
}

void SetDataAsWord(uchar *out, quint16 value)
{
    out[0] = uchar(value);
    out[1] = uchar(value >> 8);
}

quint16 GetDataAsWord(const uchar *data)
{
    return quint16(data[0] | (data[1] << 8));
}

void SetDataAsquint32(uchar *out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uchar(value >> (8 * i));
}

quint32 GetDataAsquint32(const uchar *data)
{
    // Widened before shifting, as a top byte of 0x80 or more would not fit a signed int.
    return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
}

// 123 in width 5 gives "00123" and returns 3; 12345 in width 3 keeps "345".
int SetWordToAscData(uchar *buf, quint32 value, int width)
{
    std::fill(buf, buf + qMax(width, 0), uchar('0'));
    int n = 0;
    for (int pos = width - 1; value != 0 && pos >= 0; value /= 10, ++n)
        buf[pos--] = uchar('0' + value % 10);
    return n;
}

int SetWordToBcdData(uchar *buf, quint32 value, int count)
{
    std::fill(buf, buf + qMax(count, 0), uchar(0));
    int used = 0;
    for (int pos = count - 1; value != 0 && pos >= 0; --pos, ++used) {
        // Two digits per byte: 1234 in 3 bytes gives 00 12 34 and returns 2.
        buf[pos] = uchar((value % 10) | ((value / 10 % 10) << 4));
        value /= 100;
    }
    return used;
}

quint32 GetWordAsBcdData(const uchar *data, int len)
{
    quint32 v = 0;
    // Bytes 12 34 give 12 * 100 + 34 = 1234; beyond 32 bits the value wraps.
    for (int i = 0; i < len; ++i)
        v = v * 100 + quint32(HEX_to_BCD(data[i]));
    return v;
}

// Turns a packed BCD byte into its number, 0x45 into 45; nibbles above 9 are not rejected, so 0x1F
// gives 25.
int HEX_to_BCD(uchar byte)
{
    return (byte >> 4) * 10 + (byte & 0x0f);
}
