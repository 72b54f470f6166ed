/*
 * Implements a pool item that carries one value, a property id and two strings, and can be cloned,
 * compared, assigned and streamed. The address of the static factory function serves as the type's
 * identity, and the checked downcasts here rest on it. Equality comes in several strengths, the
 * strictest being the one that decides whether two items may be shared.
 */
#include "kernel/items/gvuserproperties.h"

#include <QtCore/QDataStream>

CGVUserProperties::CGVUserProperties()
    : GVPPoolItem(0)
{
    m_nRefCount = 1;
    m_strName2 = QLatin1String("");
}

CGVUserProperties::CGVUserProperties(unsigned short id, const FANY& value)
    : GVPPoolItem(id)
    , m_Value(value)
{
    m_nRefCount = 1;
    m_strName2 = QLatin1String("");
}

CGVUserProperties::CGVUserProperties(const CGVUserProperties& other)
    : GVPPoolItem(other)
    , m_Value(other.m_Value)
{
    // A copy starts with one reference of its own, whatever the source's count. Assignment leaves
    // the count untouched, because the target's holders stay the same.
    m_nRefCount = 1;
    m_strName = other.m_strName;
    m_strName2 = other.m_strName2;
}

GVPPoolItem* CGVUserProperties::CreateType()
{
    return new CGVUserProperties;
}

bool CGVUserProperties::IsOf(GVPItemType type)
{
    return type == &CGVUserProperties::CreateType || GVPPoolItem::IsOf(type);
}

GVPItemType CGVUserProperties::Type() const
{
    return &CGVUserProperties::CreateType;
}

bool CGVUserProperties::IsA(GVPItemType type) const
{
    return IsOf(type);
}

CGVUserProperties& CGVUserProperties::operator=(const CGVUserProperties& o)
{
    m_Value = o.m_Value;
    m_strName = o.m_strName;
    m_nWhich = o.m_nWhich;
    m_strName2 = o.m_strName2;
    return *this;
}

bool CGVUserProperties::operator==(const CGVUserProperties& o) const
{
    return m_Value == o.m_Value && m_nWhich == o.m_nWhich;
}

// Compares values alone, so items with different ids can be equal here, unlike in the overload for
// this class.
bool CGVUserProperties::operator==(const GVPPoolItem& other) const
{
    if (!other.IsA(&CGVUserProperties::CreateType))
        return false;
    return m_Value == static_cast<const CGVUserProperties&>(other).m_Value;
}

// Copies id, value and both strings from the source; a null source or one of another type leaves
// this item unchanged.
void CGVUserProperties::DoBackUp(GVPPoolItem* source)
{
    if (source && source->IsA(&CGVUserProperties::CreateType))
        *this = *static_cast<CGVUserProperties*>(source);
}

bool CGVUserProperties::IsEqual(GVPPoolItem* other)
{
    if (!other || other->GetPropId() != GetPropId() || !other->IsA(&CGVUserProperties::CreateType))
        return false;
    const FANY& v = static_cast<CGVUserProperties*>(other)->m_Value;
    // Interning must not turn a stored empty string into a null one or back.
    const auto same = [](const QString& a, const QString& b) { return a == b && a.isNull() == b.isNull(); };
    if (m_Value.nKind == 1 && v.nKind == 1 && !same(m_Value.strVal, v.strVal))
        return false;
    // Names and descriptions are each shape's own: one shared item per
    // value would hand one shape's names to all of them.
    if (!same(m_strName, other->m_strName) || !same(m_strName2, other->m_strName2))
        return false;
    return m_Value == v;
}

bool CGVUserProperties::QueryValue(FANY& value, unsigned char) const
{
    value = m_Value;
    return true;
}

bool CGVUserProperties::PutValue(const FANY& value, unsigned char)
{
    m_Value = value;
    return true;
}

bool CGVUserProperties::PutValue(const int& id, const FANY& value)
{
    if (id != GetPropId())
        return false;
    m_Value = value;
    return true;
}

bool CGVUserProperties::GetValue(FANY& value, const int& id)
{
    if (id != GetPropId())
        return false;
    value = m_Value;
    return true;
}

// A nonzero store writes, zero reads. Both directions must keep the order id, name, value, second
// name, since the stream holds no field tags. A failed read can leave the item partly overwritten.
bool CGVUserProperties::Serialize(QDataStream& s, const int& store)
{
    if (store) {
        s << qint32(GetPropId()) << m_strName;
        const bool valueStored = m_Value.SerializeNew(s, store);
        s << m_strName2;
        return valueStored && s.status() == QDataStream::Ok;
    }
    qint32 id = 0;
    s >> id;
    SetPropId(id);
    s >> m_strName;
    m_Value.SerializeNew(s, store);
    s >> m_strName2;
    return s.status() == QDataStream::Ok;
}
