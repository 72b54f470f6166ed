/*
 * Counts, searches and combines a 256-bit set of byte values, and grows an axis-aligned box around
 * points and other boxes. The set's queries read its 32 bytes directly, and the two indexed
 * lookups share one ascending scan that looks for either members or gaps. The box counts as empty
 * while its corners hold two extreme marks, which Union replaces with real coordinates.
 */
#include "kernel/items/gvsetofbyte.h"

bool GVSetOfByte::isEmpty() const
{
    for (quint8 b : aData)
        if (b != 0)
            return false;
    return true;
}

bool GVSetOfByte::IsFull() const
{
    for (quint8 b : aData)
        if (b != 0xFF)
            return false;
    return true;
}

quint16 GVSetOfByte::GetSetCount() const
{
    quint16 n = 0;
    // Each b &= b - 1 clears the lowest set bit, so the inner loop runs once per member: 12
    // becomes 8, then 0, and adds 2.
    for (quint8 b : aData)
        for (; b; b &= b - 1)
            ++n;
    return n;
}

quint16 GVSetOfByte::GetClearCount() const
{
    return quint16(256 - GetSetCount());
}

quint16 GVSetOfByte::nthValue(quint16 i, bool members) const
{
    // Without this test an index of 65535 would run through the scan and give 0.
    if (i == 0xFFFF)
        return 0xFFFF;
    unsigned count = 0;
    for (unsigned v = 0; v < 256; ++v) {
        const bool isMember = (aData[v >> 3] >> (v & 7)) & 1;
        // With members 3 and 10, i = 1 stops at the second match and returns 10, which is bit 2 of
        // byte 1.
        if (isMember == members && ++count == unsigned(i) + 1)
            return quint16(v);
    }
    // A 0 can also be a real match, so compare i with the count to tell the two apart.
    return 0;
}

quint16 GVSetOfByte::GetSetBit(quint16 i) const
{
    return nthValue(i, true);
}

quint16 GVSetOfByte::GetClearBit(quint16 i) const
{
    return nthValue(i, false);
}

GVSetOfByte& GVSetOfByte::operator&=(const GVSetOfByte& other)
{
    for (int i = 0; i < 32; ++i)
        aData[i] &= other.aData[i];
    return *this;
}

GVSetOfByte& GVSetOfByte::operator|=(const GVSetOfByte& other)
{
    for (int i = 0; i < 32; ++i)
        aData[i] |= other.aData[i];
    return *this;
}

// The minimum mark is huge and the maximum mark hugely negative, so the first point added replaces
// both. Until then IsInside is false for every point.
static const double kEmptyMin = 1.7e308;
static const double kEmptyMax = -1.7e308;

GVVector3D::GVVector3D()
{
    Reset();
}

// Position 10 and size 4 on one axis give 8 to 12 when centred, else 10 to 14. The maximum is
// built from aMinVec, so aMinVec must stay declared first.
GVVector3D::GVVector3D(const Vector3D& position, const Vector3D& size, int centred)
    : aMinVec(centred ? position - size / 2.0 : position)
    , aMaxVec(aMinVec + size)
{
}

void GVVector3D::Reset()
{
    aMinVec = Vector3D(kEmptyMin, kEmptyMin, kEmptyMin);
    aMaxVec = Vector3D(kEmptyMax, kEmptyMax, kEmptyMax);
}

bool GVVector3D::IsValid() const
{
    return aMinVec.x != kEmptyMin && aMinVec.y != kEmptyMin && aMinVec.z != kEmptyMin
        && aMaxVec.x != kEmptyMax && aMaxVec.y != kEmptyMax && aMaxVec.z != kEmptyMax;
}

void GVVector3D::Union(const GVVector3D& other)
{
    if (!other.IsValid())
        return;
    aMinVec.Min(other.aMinVec);
    aMaxVec.Max(other.aMaxVec);
}

void GVVector3D::Union(const Vector3D& point)
{
    aMinVec.Min(point);
    aMaxVec.Max(point);
}

Vector3D GVVector3D::GetSize() const
{
    return aMaxVec - aMinVec;
}

bool GVVector3D::IsInside(const Vector3D& p) const
{
    return aMinVec.x <= p.x && p.x <= aMaxVec.x && aMinVec.y <= p.y && p.y <= aMaxVec.y
        && aMinVec.z <= p.z && p.z <= aMaxVec.z;
}
