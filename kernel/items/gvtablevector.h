#ifndef GVTABLEVECTOR_H
#define GVTABLEVECTOR_H

#include "kernel/items/gvtablecollection.h"

// Fixed-size table of item pointers; a slot is free when it holds null.
// Hooks are virtual, so the base can't reach a subclass's from its own
// constructors and destructor: the destructor frees the slots only and the
// copy constructor stores the items unchanged. A subclass whose hooks free
// or copy items calls clear() in its destructor and assigns in its copy
// constructor.
class GVTableVector : public GVTableCollection
{
public:
    GVTableVector();
    explicit GVTableVector(quint32 size);
    GVTableVector(const GVTableVector& other);
    GVTableVector& operator=(const GVTableVector& other);
    ~GVTableVector() override;

    quint32 GetCount() const override { return m_nCount; }
    quint32 size() const { return m_nSize; }
    void* at(quint32 i) const { return i < m_nSize ? m_ppItems[i] : nullptr; }
    void clear() override;

    bool insert(quint32 i, void* d);
    bool remove(quint32 i);
    void* take(quint32 i);
    bool resize(quint32 n);
    bool fill(void* d, int n = -1);
    bool InsertExpand(quint32 i, void* d);

    int FindRef(void* d, quint32 start = 0) const;
    int find(void* d, quint32 start = 0) const;
    quint32 ContainsRef(void* d) const;
    quint32 Contains(void* d) const;
    bool operator==(const GVTableVector& other) const;

    // Not re-entrant: the vector being sorted is held in one static.
    void sort();
    int BSearch(void* d) const;

protected:
    virtual int CompareItems(void* a, void* b);

private:
    friend int gvpcmp_vec(const void* a, const void* b);
    void ImpCopy(const GVTableVector& other);
    bool ImpEqual(void* a, void* b) const;
    // Slot i against d, by pointer (byRef) or by CompareItems.
    bool ImpMatch(quint32 i, void* d, bool byRef) const;
    int ImpFind(void* d, quint32 start, bool byRef) const;
    quint32 ImpCount(void* d, bool byRef) const;
    // Empties slot i, handing its item to DeleteItem.
    void ImpFree(quint32 i);

    void** m_ppItems = nullptr;
    quint32 m_nSize = 0;
    quint32 m_nCount = 0;
};

#endif // GVTABLEVECTOR_H
