/*
 * Manages the list of master pages that a page shows, each with a mask of visible layers. The list
 * owns its descriptors: it copies them one by one on assignment and deletes them on removal, so a
 * descriptor handed in must be on the heap and belong to no other list.
 */
#include "kernel/model/gvmasterpagedescriptor.h"

#include <cstring>

CGVMasterPageDescriptor::CGVMasterPageDescriptor(quint16 pageNum)
    : m_nPgNum(pageNum)
{
    std::memset(m_aVisLayers.aData, 0xFF, sizeof(m_aVisLayers.aData));
}

bool CGVMasterPageDescriptor::operator==(const CGVMasterPageDescriptor& o) const
{
    return m_nPgNum == o.m_nPgNum
        && std::memcmp(m_aVisLayers.aData, o.m_aVisLayers.aData, sizeof(m_aVisLayers.aData)) == 0;
}

CGVMasterPageDescriptorList& CGVMasterPageDescriptorList::operator=(const CGVMasterPageDescriptorList& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (const CGVMasterPageDescriptor* d : other.m_aList)
        m_aList.append(new CGVMasterPageDescriptor(*d));
    return *this;
}

void CGVMasterPageDescriptorList::Clear()
{
    qDeleteAll(m_aList);
    m_aList.clear();
}

void CGVMasterPageDescriptorList::Insert(CGVMasterPageDescriptor* d, quint16 pos)
{
    if (!d)
        return;
    m_aList.insert(qMin<int>(pos, m_aList.size()), d);
}

void CGVMasterPageDescriptorList::Remove(quint16 pos)
{
    if (pos < m_aList.size())
        delete m_aList.takeAt(pos);
}

void CGVMasterPageDescriptorList::Move(quint16 from, quint16 to)
{
    if (from >= m_aList.size())
        return;
    CGVMasterPageDescriptor* d = m_aList.takeAt(from);
    // The size is read after the take: in a list of three, moving 0 to 5 puts the entry at 2, the
    // end.
    m_aList.insert(qMin<int>(to, m_aList.size()), d);
}
