#pragma once

#include "kernel/geometry/vector3d.h"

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

    bool Contains(quint8 id) const { return (aData[id / 8] >> (id % 8)) & 1; }

    GVSetOfByte& operator&=(const GVSetOfByte& other);
    GVSetOfByte& operator|=(const GVSetOfByte& other);

    quint8 aData[32] = {};

private:
    quint16 nthValue(quint16 i, bool members) const;
};

// An axis-aligned 3D box given by its minimum and maximum corner.
class GVVector3D
{
public:
    // The empty volume.
    GVVector3D();
    GVVector3D(const Vector3D& position, const Vector3D& size, int centred);

    void Reset();
    bool IsValid() const;
    void Union(const GVVector3D& other);
    void Union(const Vector3D& point);
    Vector3D GetSize() const;
    bool IsInside(const Vector3D& point) const;

    Vector3D aMinVec;
    Vector3D aMaxVec;
};
