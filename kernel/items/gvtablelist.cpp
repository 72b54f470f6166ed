#include "kernel/items/gvtablelist.h"

#include "kernel/items/gvtablevector.h"

#include <algorithm>
#include <utility>
#include <vector>

// The first iterator is held directly: most lists have at most one.
struct GVTableIterRegistry
{
    GVTableListIterator* pFirst = nullptr;
    std::vector<GVTableListIterator*> aMore;
};

GVTableList::GVTableList() = default;

GVTableList::GVTableList(const GVTableList& other)
    : GVTableCollection(other)
{
    for (GVTableNode* p = other.m_pFirstNode; p; p = p->m_pNext)
        append(p->m_pItem);
}

GVTableList& GVTableList::operator=(const GVTableList& other)
{
    if (this == &other)
        return *this;
    clear();
    for (GVTableNode* p = other.m_pFirstNode; p; p = p->m_pNext)
        append(p->m_pItem);
    m_pCurNode = m_pFirstNode;
    m_nCurIndex = m_pFirstNode ? 0 : -1;
    return *this;
}

GVTableList::~GVTableList()
{
    ImpFreeNodes();
    ImpForEachIterator([](GVTableListIterator* it) {
        it->m_pList = nullptr;
        it->m_pCurNode = nullptr;
    });
    delete m_pIterators;
}

template <class F>
void GVTableList::ImpForEachIterator(F f) const
{
    if (!m_pIterators)
        return;
    if (m_pIterators->pFirst)
        f(m_pIterators->pFirst);
    for (GVTableListIterator* it : m_pIterators->aMore)
        f(it);
}

void GVTableList::ImpRegister(GVTableListIterator* it) const
{
    if (!m_pIterators)
        m_pIterators = new GVTableIterRegistry;
    if (!m_pIterators->pFirst)
        m_pIterators->pFirst = it;
    else
        m_pIterators->aMore.push_back(it);
}

void GVTableList::ImpUnregister(GVTableListIterator* it) const
{
    if (!m_pIterators)
        return;
    if (m_pIterators->pFirst == it) {
        m_pIterators->pFirst = nullptr;
        if (!m_pIterators->aMore.empty()) {
            m_pIterators->pFirst = m_pIterators->aMore.front();
            m_pIterators->aMore.erase(m_pIterators->aMore.begin());
        }
        return;
    }
    auto& rMore = m_pIterators->aMore;
    rMore.erase(std::remove(rMore.begin(), rMore.end(), it), rMore.end());
}

void GVTableList::ImpFreeNodes()
{
    GVTableNode* p = m_pFirstNode;
    while (p) {
        GVTableNode* pNext = p->m_pNext;
        delete p;
        p = pNext;
    }
    m_pFirstNode = m_pLastNode = m_pCurNode = nullptr;
    m_nCurIndex = -1;
    m_nCount = 0;
}

void GVTableList::clear()
{
    // Unhook the chain first so that a DeleteItem that looks at the list
    // finds it empty.
    GVTableNode* p = m_pFirstNode;
    m_pFirstNode = m_pLastNode = m_pCurNode = nullptr;
    m_nCurIndex = -1;
    m_nCount = 0;
    ImpForEachIterator([](GVTableListIterator* it) { it->m_pCurNode = nullptr; });
    while (p) {
        GVTableNode* pNext = p->m_pNext;
        void* pItem = p->m_pItem;
        delete p;
        if (pItem)
            DeleteItem(pItem);
        p = pNext;
    }
}

GVTableNode* GVTableList::ImpLocate(quint32 i)
{
    if (m_pCurNode && qint64(i) == m_nCurIndex)
        return m_pCurNode;
    if (!m_pCurNode && m_pFirstNode) {
        m_pCurNode = m_pFirstNode;
        m_nCurIndex = 0;
    }
    if (i >= m_nCount)
        return nullptr;
    const qint64 nDist = qAbs(qint64(i) - m_nCurIndex);
    const qint64 nRest = qint64(m_nCount) - qint64(i);
    GVTableNode* p = nullptr;
    if (nDist < qint64(i) && nDist < nRest) {
        p = m_pCurNode;
        const bool bBack = m_nCurIndex > qint64(i);
        for (qint64 n = 0; n < nDist; ++n)
            p = bBack ? p->m_pPrev : p->m_pNext;
    } else if (qint64(i) >= nRest) {
        p = m_pLastNode;
        for (qint64 n = 0; n < nRest - 1; ++n)
            p = p->m_pPrev;
    } else {
        p = m_pFirstNode;
        for (quint32 n = 0; n < i; ++n)
            p = p->m_pNext;
    }
    m_pCurNode = p;
    m_nCurIndex = qint32(i);
    return p;
}

GVTableNode* GVTableList::ImpUnlink()
{
    GVTableNode* p = m_pCurNode;
    if (!p)
        return nullptr;
    if (p == m_pFirstNode) {
        m_pFirstNode = p->m_pNext;
        if (m_pFirstNode) {
            m_pFirstNode->m_pPrev = nullptr;
            m_pCurNode = m_pFirstNode;
        } else {
            m_pLastNode = m_pCurNode = nullptr;
            m_nCurIndex = -1;
        }
    } else if (p == m_pLastNode) {
        m_pLastNode = p->m_pPrev;
        m_pLastNode->m_pNext = nullptr;
        m_pCurNode = m_pLastNode;
        --m_nCurIndex;
    } else {
        p->m_pPrev->m_pNext = p->m_pNext;
        p->m_pNext->m_pPrev = p->m_pPrev;
        m_pCurNode = p->m_pNext;
    }
    p->m_pPrev = p->m_pNext = nullptr;
    GVTableNode* pNewCur = m_pCurNode;
    ImpForEachIterator([p, pNewCur](GVTableListIterator* it) {
        if (it->m_pCurNode == p)
            it->m_pCurNode = pNewCur;
    });
    --m_nCount;
    return p;
}

void* GVTableList::first()
{
    m_pCurNode = m_pFirstNode;
    m_nCurIndex = m_pCurNode ? 0 : -1;
    return current();
}

void* GVTableList::last()
{
    m_pCurNode = m_pLastNode;
    m_nCurIndex = m_pCurNode ? qint32(m_nCount) - 1 : -1;
    return current();
}

void* GVTableList::next()
{
    if (!m_pCurNode)
        return nullptr;
    m_pCurNode = m_pCurNode->m_pNext;
    m_nCurIndex = m_pCurNode ? m_nCurIndex + 1 : -1;
    return current();
}

void* GVTableList::prev()
{
    if (!m_pCurNode)
        return nullptr;
    m_pCurNode = m_pCurNode->m_pPrev;
    m_nCurIndex = m_pCurNode ? m_nCurIndex - 1 : -1;
    return current();
}

void GVTableList::ImpLink(GVTableNode* prev, GVTableNode* next, void* d, qint32 index)
{
    GVTableNode* p = new GVTableNode;
    p->m_pItem = NewItem(d);
    p->m_pPrev = prev;
    p->m_pNext = next;
    (prev ? prev->m_pNext : m_pFirstNode) = p;
    (next ? next->m_pPrev : m_pLastNode) = p;
    m_pCurNode = p;
    m_nCurIndex = index;
    ++m_nCount;
}

void GVTableList::PrePend(void* d)
{
    ImpLink(nullptr, m_pFirstNode, d, 0);
}

void GVTableList::append(void* d)
{
    ImpLink(m_pLastNode, nullptr, d, qint32(m_nCount));
}

bool GVTableList::InsertAt(quint32 i, void* d)
{
    if (i == 0) {
        PrePend(d);
        return true;
    }
    if (i == m_nCount) {
        append(d);
        return true;
    }
    GVTableNode* pNext = ImpLocate(i);
    if (!pNext)
        return false;
    ImpLink(pNext->m_pPrev, pNext, d, qint32(i));
    return true;
}

void GVTableList::InSort(void* d)
{
    quint32 i = 0;
    for (GVTableNode* p = m_pFirstNode; p && CompareItems(p->m_pItem, d) < 0; p = p->m_pNext)
        ++i;
    InsertAt(i, d);
}

bool GVTableList::ImpRemoveCurrent()
{
    if (!m_pCurNode)
        return false;
    DeleteItem(take());
    return true;
}

bool GVTableList::RemoveAt(quint32 i)
{
    return ImpLocate(i) && ImpRemoveCurrent();
}

bool GVTableList::remove(void* d)
{
    if (d && find(d) < 0)
        return false;
    return ImpRemoveCurrent();
}

bool GVTableList::RemoveRef(void* d)
{
    return FindRef(d) >= 0 && ImpRemoveCurrent();
}

bool GVTableList::RemoveNode(GVTableNode* node)
{
    void* pItem = TakeNode(node);
    if (!node)
        return false;
    DeleteItem(pItem);
    return true;
}

void* GVTableList::take()
{
    GVTableNode* p = ImpUnlink();
    if (!p)
        return nullptr;
    void* pItem = p->m_pItem;
    delete p;
    return pItem;
}

void* GVTableList::TakeAt(quint32 i)
{
    return ImpLocate(i) ? take() : nullptr;
}

void* GVTableList::TakeFirst()
{
    first();
    return take();
}

void* GVTableList::TakeLast()
{
    last();
    return take();
}

void* GVTableList::TakeNode(GVTableNode* node)
{
    if (!node)
        return nullptr;
    m_pCurNode = node;
    void* pItem = take();
    m_pCurNode = m_pFirstNode;
    m_nCurIndex = m_pFirstNode ? 0 : -1;
    return pItem;
}

bool GVTableList::ReplaceAt(quint32 i, void* d)
{
    GVTableNode* p = ImpLocate(i);
    if (!p)
        return false;
    if (p->m_pItem == d)
        return true;
    void* pOld = p->m_pItem;
    p->m_pItem = NewItem(d);
    DeleteItem(pOld);
    return true;
}

void GVTableList::RelinkNode(GVTableNode* node)
{
    if (!node || node == m_pFirstNode)
        return;
    node->m_pPrev->m_pNext = node->m_pNext;
    if (node->m_pNext)
        node->m_pNext->m_pPrev = node->m_pPrev;
    else
        m_pLastNode = node->m_pPrev;
    node->m_pPrev = nullptr;
    node->m_pNext = m_pFirstNode;
    m_pFirstNode->m_pPrev = node;
    m_pFirstNode = m_pCurNode = node;
    m_nCurIndex = 0;
}

GVTableNode* GVTableList::erase(GVTableNode* node)
{
    GVTableNode* pNext = node ? node->m_pNext : nullptr;
    RemoveNode(node);
    return pNext;
}

int GVTableList::ImpFind(void* d, int fromStart, bool byRef)
{
    GVTableNode* p = fromStart ? m_pFirstNode : m_pCurNode;
    qint32 n = fromStart ? 0 : m_nCurIndex;
    for (; p; p = p->m_pNext, ++n) {
        if (byRef ? p->m_pItem == d : ImpEqual(p->m_pItem, d)) {
            m_pCurNode = p;
            m_nCurIndex = n;
            return n;
        }
    }
    m_pCurNode = nullptr;
    m_nCurIndex = -1;
    return -1;
}

int GVTableList::FindRef(void* d, int fromStart)
{
    return ImpFind(d, fromStart, true);
}

int GVTableList::find(void* d, int fromStart)
{
    return ImpFind(d, fromStart, false);
}

quint32 GVTableList::ImpCount(void* d, bool byRef) const
{
    quint32 n = 0;
    for (GVTableNode* p = m_pFirstNode; p; p = p->m_pNext) {
        if (byRef ? p->m_pItem == d : ImpEqual(p->m_pItem, d))
            ++n;
    }
    return n;
}

quint32 GVTableList::ContainsRef(void* d) const
{
    return ImpCount(d, true);
}

quint32 GVTableList::Contains(void* d) const
{
    return ImpCount(d, false);
}

bool GVTableList::operator==(const GVTableList& other) const
{
    if (m_nCount != other.m_nCount)
        return false;
    for (GVTableNode *p = m_pFirstNode, *q = other.m_pFirstNode; p && q; p = p->m_pNext, q = q->m_pNext) {
        if (!ImpEqual(p->m_pItem, q->m_pItem))
            return false;
    }
    return true;
}

bool GVTableList::ToVector(GVTableVector* v) const
{
    v->clear();
    if (!v->resize(m_nCount))
        return false;
    quint32 i = 0;
    for (GVTableNode* p = m_pFirstNode; p; p = p->m_pNext)
        v->insert(i++, p->m_pItem);
    return true;
}

void GVTableList::sort()
{
    if (m_nCount < 2)
        return;
    // 1-based binary heap: slot 0 is unused.
    std::vector<void*> aHeap(m_nCount + 1);
    void** heap = aHeap.data();
    int nSize = 0;
    for (GVTableNode* p = m_pFirstNode; p; p = p->m_pNext) {
        heap[++nSize] = p->m_pItem;
        for (int i = nSize; i > 1 && CompareItems(heap[i], heap[i / 2]) < 0; i /= 2)
            std::swap(heap[i], heap[i / 2]);
    }
    for (GVTableNode* p = m_pFirstNode; p; p = p->m_pNext) {
        p->m_pItem = heap[1];
        heap[1] = heap[nSize];
        --nSize;
        if (nSize > 1)
            HeapSortPushDown(heap, 1, nSize);
    }
}

void GVTableList::HeapSortPushDown(void** heap, int first, int last)
{
    int r = first;
    while (r <= last / 2) {
        if (last == 2 * r) {
            if (CompareItems(heap[r], heap[2 * r]) > 0)
                std::swap(heap[r], heap[2 * r]);
            return;
        }
        if (CompareItems(heap[r], heap[2 * r]) > 0 && CompareItems(heap[2 * r], heap[2 * r + 1]) <= 0) {
            std::swap(heap[r], heap[2 * r]);
            r = 2 * r;
        } else if (CompareItems(heap[r], heap[2 * r + 1]) > 0 && CompareItems(heap[2 * r + 1], heap[2 * r]) < 0) {
            std::swap(heap[r], heap[2 * r + 1]);
            r = 2 * r + 1;
        } else {
            return;
        }
    }
}

bool GVTableList::ImpEqual(void* a, void* b) const
{
    // The hook only ever sees items: null equals only null.
    if (!a || !b)
        return a == b;
    return const_cast<GVTableList*>(this)->CompareItems(a, b) == 0;
}

int GVTableList::CompareItems(void* a, void* b)
{
    return a == b ? 0 : 1;
}

GVTableListIterator::GVTableListIterator(const GVTableList& list)
    : m_pList(&list), m_pCurNode(list.m_pFirstNode)
{
    list.ImpRegister(this);
}

GVTableListIterator::GVTableListIterator(const GVTableListIterator& other)
    : m_pList(other.m_pList), m_pCurNode(other.m_pCurNode)
{
    if (m_pList)
        m_pList->ImpRegister(this);
}

GVTableListIterator& GVTableListIterator::operator=(const GVTableListIterator& other)
{
    if (this == &other)
        return *this;
    if (m_pList)
        m_pList->ImpUnregister(this);
    m_pList = other.m_pList;
    m_pCurNode = other.m_pCurNode;
    if (m_pList)
        m_pList->ImpRegister(this);
    return *this;
}

GVTableListIterator::~GVTableListIterator()
{
    if (m_pList)
        m_pList->ImpUnregister(this);
}

void* GVTableListIterator::ToFirst()
{
    m_pCurNode = m_pList ? m_pList->m_pFirstNode : nullptr;
    return current();
}

void* GVTableListIterator::ToLast()
{
    m_pCurNode = m_pList ? m_pList->m_pLastNode : nullptr;
    return current();
}

void* GVTableListIterator::operator()()
{
    if (!m_pCurNode)
        return nullptr;
    void* p = m_pCurNode->m_pItem;
    m_pCurNode = m_pCurNode->m_pNext;
    return p;
}

void* GVTableListIterator::operator++()
{
    if (m_pCurNode)
        m_pCurNode = m_pCurNode->m_pNext;
    return current();
}

void* GVTableListIterator::operator--()
{
    if (m_pCurNode)
        m_pCurNode = m_pCurNode->m_pPrev;
    return current();
}

void* GVTableListIterator::operator+=(quint32 n)
{
    for (quint32 i = 0; i < n && m_pCurNode; ++i)
        m_pCurNode = m_pCurNode->m_pNext;
    return current();
}

void* GVTableListIterator::operator-=(quint32 n)
{
    for (quint32 i = 0; i < n && m_pCurNode; ++i)
        m_pCurNode = m_pCurNode->m_pPrev;
    return current();
}
