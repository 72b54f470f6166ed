/*
 * Keeps one signed 32-bit number as a pool item and moves it to and from FANY values and data
 * streams. Store writes the bare number, which the stream constructor reads back by way of Create,
 * while operator== and PoolKey together keep separate items from being shared for equal values.
 */
#include "kernel/items/gvcntint32item.h"

#include "kernel/items/fany.h"

#include <QtCore/QDataStream>

CGVCntInt32Item::CGVCntInt32Item(unsigned short which, qint32 value)
    : GVPPoolItem(which)
    , m_nValue(value)
{
}

CGVCntInt32Item::CGVCntInt32Item(unsigned short which, QDataStream& stream)
    : GVPPoolItem(which)
    , m_nValue(0)
{
    stream >> m_nValue;
}

CGVCntInt32Item::CGVCntInt32Item(const CGVCntInt32Item& other)
    : GVPPoolItem(other)
    , m_nValue(other.m_nValue)
{
}

GVPPoolItem* CGVCntInt32Item::CreateType()
{
    return new CGVCntInt32Item(0, 0);
}

bool CGVCntInt32Item::operator==(const GVPPoolItem&) const
{
    return false;
}

// Has to agree with operator==: the pool may skip its search on this answer, so putting another
// item of value 5 takes a new slot even when a 5 is pooled.
GVPPoolKey CGVCntInt32Item::PoolKey(uint&) const
{
    return GVPPoolKey::Unequal;
}

int CGVCntInt32Item::Compare(const GVPPoolItem&) const
{
    return 0;
}

int CGVCntInt32Item::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const
{
    return 2;
}

bool CGVCntInt32Item::QueryValue(FANY& value, unsigned char) const
{
    value.nKind = 2;
    value.nVal = m_nValue;
    return true;
}

bool CGVCntInt32Item::PutValue(const FANY& value, unsigned char)
{
    m_nValue = value.nVal;
    return true;
}

// Works as a factory: the new item takes this one's which-id, and its value from the stream.
GVPPoolItem* CGVCntInt32Item::Create(QDataStream& stream, unsigned short) const
{
    return new CGVCntInt32Item(m_nWhich, stream);
}

QDataStream& CGVCntInt32Item::Store(QDataStream& stream, unsigned short) const
{
    return stream << m_nValue;
}

GVPPoolItem* CGVCntInt32Item::Clone() const
{
    return new CGVCntInt32Item(*this);
}

qint32 CGVCntInt32Item::GetMin() const
{
    return std::numeric_limits<qint32>::min();
}

qint32 CGVCntInt32Item::GetMax() const
{
    return std::numeric_limits<qint32>::max();
}

int CGVCntInt32Item::GetUnit() const
{
    return 0;
}
