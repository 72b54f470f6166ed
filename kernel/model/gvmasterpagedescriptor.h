#pragma once

#include "kernel/items/gvsetofbyte.h"

#include <QtCore/QList>

// One master page a page shows: its number among the model's master pages
// and which of its layers are visible on the page.
class CGVMasterPageDescriptor
{
public:
    // All 256 layers visible.
    explicit CGVMasterPageDescriptor(quint16 pageNum = 0);

    quint16 GetPageNum() const { return m_nPgNum; }
    void SetPageNum(quint16 n) { m_nPgNum = n; }
    const GVSetOfByte& GetVisibleLayers() const { return m_aVisLayers; }
    void SetVisibleLayers(const GVSetOfByte& set) { m_aVisLayers = set; }
    bool operator==(const CGVMasterPageDescriptor& o) const;

    quint16 m_nPgNum = 0;
    GVSetOfByte m_aVisLayers;
};

// Owned descriptors in painting order.
class CGVMasterPageDescriptorList
{
public:
    CGVMasterPageDescriptorList() = default;
    CGVMasterPageDescriptorList(const CGVMasterPageDescriptorList& other) { *this = other; }
    // Clears, then appends a copy of every descriptor of the source.
    CGVMasterPageDescriptorList& operator=(const CGVMasterPageDescriptorList& other);
    ~CGVMasterPageDescriptorList() { Clear(); }

    void Clear();
    quint16 GetCount() const { return quint16(m_aList.size()); }
    CGVMasterPageDescriptor& operator[](quint16 pos) { return *m_aList[pos]; }
    const CGVMasterPageDescriptor& operator[](quint16 pos) const { return *m_aList.at(pos); }
    CGVMasterPageDescriptor* GetObject(quint16 pos) const { return pos < m_aList.size() ? m_aList.at(pos) : nullptr; }
    // Takes ownership; a position past the end appends.
    void Insert(CGVMasterPageDescriptor* d, quint16 pos = 0xFFFF);
    // Deletes the descriptor; nothing for a position out of range.
    void Remove(quint16 pos);
    void Move(quint16 from, quint16 to);

private:
    QList<CGVMasterPageDescriptor*> m_aList;
};
