#pragma once

#include <QtCore/QtGlobal>

// A set of byte values 0-255 (layer ids) held as 256 bits: member n is bit n % 8 of byte n / 8.
// Users set, clear and test members on the bytes directly.
class GVSetOfByte
{
public:
    GVSetOfByte() = default;

    bool isEmpty() const;
    bool IsFull() const;
    quint16 GetSetCount() const;
    quint16 GetClearCount() const;
    // The i-th member in ascending order; 0 when there are fewer, 65535 for i == 65535.
    quint16 GetSetBit(quint16 i) const;
    quint16 GetClearBit(quint16 i) const;

    GVSetOfByte& operator&=(const GVSetOfByte& other);
    GVSetOfByte& operator|=(const GVSetOfByte& other);

    quint8 aData[32] = {};

private:
    quint16 nthValue(quint16 i, bool members) const;
};
