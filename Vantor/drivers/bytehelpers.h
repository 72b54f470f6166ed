#pragma once

#include <QtCore/QtGlobal>

// Byte helpers shared by the protocol objects. Lengths are in bytes; the
// helpers work in place unless they take a destination.

uint AddCheckSum(const uchar *data, int len);
uchar XorCheckSum(const uchar *data, int len);
// Reverses the order of the len/2 words; each word keeps its byte order.
void RecoverSelfWordData(uchar *buf, int len);
// Exchanges the two bytes of each of the len/2 words.
void _RecoverSelfWordData(uchar *buf, int len);
// dst[len-1-i] = src[i].
void RecoverData(const uchar *src, uchar *dst, int len);
void RecoverSelfData(uchar *buf, int len);
// 2*len upper-case hexadecimal characters, high nibble first.
void MakeCodeToAsii(const uchar *data, uchar *out, int len);
// Whether all len characters are hexadecimal digits, letters of either case.
bool IsHexText(const uchar *text, int len);
// 2*len hexadecimal characters (digits and upper-case letters) to len bytes.
void MakeAsiiToCode(const uchar *src, uchar *dst, int len);
// 16- and 32-bit values, least significant byte first.
void SetDataAsWord(uchar *out, quint16 value);
quint16 GetDataAsWord(const uchar *data);
void SetDataAsquint32(uchar *out, quint32 value);
quint32 GetDataAsquint32(const uchar *data);
// Decimal digits right-aligned in width characters, zero-filled; gives the
// number of digits written (0 for the value 0); digits beyond the width are lost.
int SetWordToAscData(uchar *buf, quint32 value, int width);
// Packed BCD right-aligned in count bytes, most significant byte first;
// gives the number of bytes that received digits.
int SetWordToBcdData(uchar *buf, quint32 value, int count);
quint32 GetWordAsBcdData(const uchar *data, int len);
int HEX_to_BCD(uchar byte);
