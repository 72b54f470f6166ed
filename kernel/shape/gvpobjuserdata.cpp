/*
 * Holds the base of user data objects and the list that owns them. The container stores bare
 * pointers, so the list itself casts and deletes each object when it is cleared or an entry is
 * deleted.
 */
#include "kernel/shape/gvpobjuserdata.h"

GVPObjUserData::GVPObjUserData(quint32 inventor, quint16 identifier)
    : m_nInventor(inventor)
    , m_nIdentifier(identifier)
{
}

GVPObjUserData::~GVPObjUserData() = default;

GVPObjUserData* GVPObjUserData::CreateType()
{
    return nullptr;
}

bool GVPObjUserData::IsOf(GVPUserDataToken type)
{
    return type == &GVPObjUserData::CreateType;
}

GVPUserDataToken GVPObjUserData::Type() const
{
    return &GVPObjUserData::CreateType;
}

bool GVPObjUserData::IsA(GVPUserDataToken type) const
{
    return IsOf(type);
}

GVPObjUserDataList::GVPObjUserDataList()
    : m_aList(1024, 4, 4)
{
}

GVPObjUserDataList::~GVPObjUserDataList()
{
    Clear();
}

void GVPObjUserDataList::Clear()
{
    // The objects go first, since their pointers are lost once the container is emptied.
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<GVPObjUserData*>(m_aList.GetObject(i));
    m_aList.Clear();
}

void GVPObjUserDataList::InsertUserData(GVPObjUserData* data, quint16 pos)
{
    // Null is ignored, and a position past the end is lowered to the count.
    if (data)
        m_aList.Insert(data, qMin<unsigned long>(pos, m_aList.Count()));
}

void GVPObjUserDataList::DeleteUserData(quint16 pos)
{
    if (pos < m_aList.Count())
        delete static_cast<GVPObjUserData*>(m_aList.Remove(pos));
}
