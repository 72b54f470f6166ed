#include "kernel/items/gvppoolitem.h"

GVPPoolItem::GVPPoolItem(unsigned short which)
    : m_nRefCount(0)
    , m_nWhich(which)
    , m_nKind(0)
{
}

GVPPoolItem::GVPPoolItem(const GVPPoolItem& other)
    : m_nRefCount(0)
    , m_nWhich(other.m_nWhich)
    , m_nKind(0)
{
}

GVPPoolItem& GVPPoolItem::operator=(const GVPPoolItem& other)
{
    m_nWhich = other.m_nWhich;
    m_strName = other.m_strName;
    return *this;
}

GVPPoolItem::~GVPPoolItem() = default;

GVPPoolItem* GVPPoolItem::CreateType()
{
    return nullptr;
}

bool GVPPoolItem::IsOf(GVPItemType type)
{
    return type == &GVPPoolItem::CreateType;
}

GVPItemType GVPPoolItem::Type() const
{
    return &GVPPoolItem::CreateType;
}

bool GVPPoolItem::IsA(GVPItemType type) const
{
    return IsOf(type);
}

size_t GVPPoolItem::Release()
{
    // An item nobody counted (0) is deleted too rather than wrapping the count.
    if (m_nRefCount > 1)
        return --m_nRefCount;
    m_nRefCount = 0;
    delete this;
    return 0;
}

bool GVPPoolItem::operator==(const GVPPoolItem& other) const
{
    return Type() == other.Type();
}

GVPPoolKey GVPPoolItem::PoolKey(uint&) const
{
    return GVPPoolKey::None;
}

int GVPPoolItem::Compare(const GVPPoolItem&) const
{
    return 0;
}

int GVPPoolItem::Compare(const GVPPoolItem& other, const int&) const
{
    return Compare(other);
}

int GVPPoolItem::GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const
{
    return 0;
}

unsigned short GVPPoolItem::GetVersion(unsigned short) const
{
    return 0;
}

int GVPPoolItem::ScaleMetrics(long, long)
{
    return 0;
}

int GVPPoolItem::HasMetrics() const
{
    return 0;
}

void GVPPoolItem::DoBackUp(GVPPoolItem* source)
{
    if (!source)
        return;
    m_nWhich = source->m_nWhich;
    m_strName = source->m_strName;
}

void GVPPoolItem::TakeItemName(int, QString& out)
{
    out = m_strName;
}

void GVPPoolItem::TakeItemValue(QList<int>&)
{
}

bool GVPPoolItem::IsEqual(GVPPoolItem* other)
{
    return other && other->m_nWhich == m_nWhich;
}

bool GVPPoolItem::QueryValue(FANY&, unsigned char) const
{
    return false;
}

bool GVPPoolItem::PutValue(const FANY&, unsigned char)
{
    return false;
}

GVPPoolItem* GVPPoolItem::Create(QDataStream&, unsigned short) const
{
    return Clone();
}

QDataStream& GVPPoolItem::Store(QDataStream& stream, unsigned short) const
{
    return stream;
}

bool GVPPoolItem::PutValue(const int&, const FANY&)
{
    return false;
}

bool GVPPoolItem::GetValue(FANY&, const int&)
{
    return false;
}

GVPPoolItem* CGVXVoidItem::CreateType()
{
    return nullptr;
}

bool CGVXVoidItem::IsOf(GVPItemType type)
{
    return type == &CGVXVoidItem::CreateType || GVPPoolItem::IsOf(type);
}

GVPItemType CGVXVoidItem::Type() const
{
    return &CGVXVoidItem::CreateType;
}

bool CGVXVoidItem::IsA(GVPItemType type) const
{
    return IsOf(type);
}
