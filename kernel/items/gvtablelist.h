#ifndef GVTABLELIST_H
#define GVTABLELIST_H

#include "kernel/items/gvtablecollection.h"

class GVTableListIterator;
class GVTableVector;
struct GVTableIterRegistry;

class GVTableNode
{
public:
    void* GetData() const { return m_pItem; }

private:
    friend class GVTableList;
    friend class GVTableListIterator;

    void* m_pItem = nullptr;
    GVTableNode* m_pPrev = nullptr;
    GVTableNode* m_pNext = nullptr;
};

// Doubly linked list of item pointers with a current position. It owns its
// nodes; items only as far as DeleteItem says. Iterators registered with it
// stay valid while nodes are removed. As with the vector, the destructor
// frees the nodes only and the copy constructor stores the items unchanged:
// a subclass whose hooks free or copy items calls clear() in its destructor
// and assigns in its copy constructor.
class GVTableList : public GVTableCollection
{
public:
    GVTableList();
    GVTableList(const GVTableList& other);
    GVTableList& operator=(const GVTableList& other);
    ~GVTableList() override;

    quint32 GetCount() const override { return m_nCount; }
    void clear() override;

    // Index of the current node, -1 when there is none.
    int at() const { return m_nCurIndex; }
    void* current() const { return m_pCurNode ? m_pCurNode->m_pItem : nullptr; }
    GVTableNode* CurrentNode() const { return m_pCurNode; }

    void* first();
    void* last();
    void* next();
    void* prev();

    void PrePend(void* d);
    void append(void* d);
    bool InsertAt(quint32 i, void* d);
    void InSort(void* d);

    bool RemoveAt(quint32 i);
    bool remove(void* d = nullptr);
    bool RemoveRef(void* d);
    bool RemoveNode(GVTableNode* node);

    void* take();
    void* TakeAt(quint32 i);
    void* TakeFirst();
    void* TakeLast();
    void* TakeNode(GVTableNode* node);

    bool ReplaceAt(quint32 i, void* d);
    void RelinkNode(GVTableNode* node);
    GVTableNode* erase(GVTableNode* node);

    int FindRef(void* d, int fromStart = 1);
    int find(void* d, int fromStart = 1);
    quint32 ContainsRef(void* d) const;
    quint32 Contains(void* d) const;
    bool operator==(const GVTableList& other) const;

    bool ToVector(GVTableVector* v) const;
    void sort();
    void HeapSortPushDown(void** heap, int first, int last);

protected:
    virtual int CompareItems(void* a, void* b);

private:
    friend class GVTableListIterator;

    bool ImpEqual(void* a, void* b) const;
    // Searches and counts by pointer (byRef) or by CompareItems.
    int ImpFind(void* d, int fromStart, bool byRef);
    quint32 ImpCount(void* d, bool byRef) const;
    GVTableNode* ImpLocate(quint32 i);
    GVTableNode* ImpUnlink();
    // Links a new node of NewItem(d) between prev and next (null: an end)
    // and makes it current at index.
    void ImpLink(GVTableNode* prev, GVTableNode* next, void* d, qint32 index);
    // Unlinks the current node and deletes its item; false without one.
    bool ImpRemoveCurrent();
    void ImpFreeNodes();
    void ImpRegister(GVTableListIterator* it) const;
    void ImpUnregister(GVTableListIterator* it) const;
    template <class F> void ImpForEachIterator(F f) const;

    GVTableNode* m_pFirstNode = nullptr;
    GVTableNode* m_pLastNode = nullptr;
    GVTableNode* m_pCurNode = nullptr;
    qint32 m_nCurIndex = -1;
    quint32 m_nCount = 0;
    mutable GVTableIterRegistry* m_pIterators = nullptr;
};

// Walks a list; follows the list when the node it stands on is removed and
// is detached (all operations null) when the list goes first.
class GVTableListIterator
{
public:
    explicit GVTableListIterator(const GVTableList& list);
    GVTableListIterator(const GVTableListIterator& other);
    GVTableListIterator& operator=(const GVTableListIterator& other);
    virtual ~GVTableListIterator();

    const GVTableList* GetList() const { return m_pList; }
    void* current() const { return m_pCurNode ? m_pCurNode->m_pItem : nullptr; }

    void* ToFirst();
    void* ToLast();
    void* operator()();
    void* operator++();
    void* operator--();
    void* operator+=(quint32 n);
    void* operator-=(quint32 n);

private:
    friend class GVTableList;

    const GVTableList* m_pList = nullptr;
    GVTableNode* m_pCurNode = nullptr;
};

// Typed face of the list. It never frees its items.
template <class T>
class GVTablePtrList : public GVTableList
{
public:
    GVTablePtrList() = default;
    GVTablePtrList(const GVTablePtrList& other) = default;
    GVTablePtrList& operator=(const GVTablePtrList& other) = default;
    ~GVTablePtrList() override { clear(); }

    quint32 count() const { return GetCount(); }
    bool isEmpty() const { return GetCount() == 0; }

    void PrePend(const T* d) { GVTableList::PrePend(Ptr(d)); }
    void append(const T* d) { GVTableList::append(Ptr(d)); }
    bool InsertAt(quint32 i, const T* d) { return GVTableList::InsertAt(i, Ptr(d)); }
    void InSort(const T* d) { GVTableList::InSort(Ptr(d)); }
    bool remove(const T* d = nullptr) { return GVTableList::remove(Ptr(d)); }
    bool RemoveRef(const T* d) { return GVTableList::RemoveRef(Ptr(d)); }
    bool ReplaceAt(quint32 i, const T* d) { return GVTableList::ReplaceAt(i, Ptr(d)); }
    int FindRef(const T* d, int fromStart = 1) { return GVTableList::FindRef(Ptr(d), fromStart); }
    int find(const T* d, int fromStart = 1) { return GVTableList::find(Ptr(d), fromStart); }
    quint32 ContainsRef(const T* d) const { return GVTableList::ContainsRef(Ptr(d)); }
    quint32 Contains(const T* d) const { return GVTableList::Contains(Ptr(d)); }

    T* take() { return static_cast<T*>(GVTableList::take()); }
    T* TakeAt(quint32 i) { return static_cast<T*>(GVTableList::TakeAt(i)); }
    T* TakeFirst() { return static_cast<T*>(GVTableList::TakeFirst()); }
    T* TakeLast() { return static_cast<T*>(GVTableList::TakeLast()); }
    T* current() const { return static_cast<T*>(GVTableList::current()); }
    T* first() { return static_cast<T*>(GVTableList::first()); }
    T* last() { return static_cast<T*>(GVTableList::last()); }
    T* next() { return static_cast<T*>(GVTableList::next()); }
    T* prev() { return static_cast<T*>(GVTableList::prev()); }

protected:
    void DeleteItem(void*) override {}

private:
    static void* Ptr(const T* d) { return const_cast<void*>(static_cast<const void*>(d)); }
};

#endif // GVTABLELIST_H
