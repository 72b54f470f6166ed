#include "kernel/items/gvtablevector.h"

#include <cstdlib>
#include <cstring>

namespace {

// The vector whose CompareItems the running sort uses.
GVTableVector* gpSortVector = nullptr;

} // namespace

int gvpcmp_vec(const void* a, const void* b)
{
    return gpSortVector->CompareItems(*static_cast<void* const*>(a), *static_cast<void* const*>(b));
}

GVTableVector::GVTableVector() = default;

GVTableVector::GVTableVector(quint32 size)
{
    if (size) {
        m_ppItems = static_cast<void**>(std::calloc(size, sizeof(void*)));
        if (m_ppItems)
            m_nSize = size;
    }
}

GVTableVector::GVTableVector(const GVTableVector& other)
    : GVTableCollection(other)
{
    ImpCopy(other);
}

GVTableVector& GVTableVector::operator=(const GVTableVector& other)
{
    if (this != &other) {
        clear();
        ImpCopy(other);
    }
    return *this;
}

GVTableVector::~GVTableVector()
{
    std::free(m_ppItems);
}

void GVTableVector::ImpCopy(const GVTableVector& other)
{
    if (!other.m_nSize)
        return;
    m_ppItems = static_cast<void**>(std::calloc(other.m_nSize, sizeof(void*)));
    if (!m_ppItems)
        return;
    m_nSize = other.m_nSize;
    for (quint32 i = 0; i < m_nSize; ++i) {
        if (other.m_ppItems[i]) {
            m_ppItems[i] = NewItem(other.m_ppItems[i]);
            if (m_ppItems[i])
                ++m_nCount;
        }
    }
}

void GVTableVector::clear()
{
    for (quint32 i = 0; i < m_nSize; ++i) {
        if (void* p = m_ppItems[i]) {
            m_ppItems[i] = nullptr;
            DeleteItem(p);
        }
    }
    std::free(m_ppItems);
    m_ppItems = nullptr;
    m_nSize = 0;
    m_nCount = 0;
}

bool GVTableVector::insert(quint32 i, void* d)
{
    if (i >= m_nSize)
        return false;
    void*& rSlot = m_ppItems[i];
    if (rSlot == d && d)
        return true;
    ImpFree(i);
    if (!d)
        return true;
    rSlot = NewItem(d);
    if (rSlot)
        ++m_nCount;
    return rSlot != nullptr;
}

bool GVTableVector::remove(quint32 i)
{
    if (i >= m_nSize)
        return false;
    ImpFree(i);
    return true;
}

void GVTableVector::ImpFree(quint32 i)
{
    // Out of the slot before the hook runs, so that it finds the slot free.
    if (void* p = m_ppItems[i]) {
        m_ppItems[i] = nullptr;
        --m_nCount;
        DeleteItem(p);
    }
}

void* GVTableVector::take(quint32 i)
{
    if (i >= m_nSize)
        return nullptr;
    void* p = m_ppItems[i];
    if (p) {
        m_ppItems[i] = nullptr;
        --m_nCount;
    }
    return p;
}

bool GVTableVector::resize(quint32 n)
{
    if (n == m_nSize)
        return true;
    if (m_ppItems) {
        for (quint32 i = n; i < m_nSize; ++i)
            ImpFree(i);
        if (!n) {
            std::free(m_ppItems);
            m_ppItems = nullptr;
            m_nSize = 0;
            m_nCount = 0;
            return true;
        }
        void** ppNew = static_cast<void**>(std::realloc(m_ppItems, size_t(n) * sizeof(void*)));
        if (!ppNew)
            return false;
        m_ppItems = ppNew;
    } else {
        m_ppItems = static_cast<void**>(std::malloc(size_t(n) * sizeof(void*)));
        if (!m_ppItems)
            return false;
    }
    if (n > m_nSize)
        std::memset(m_ppItems + m_nSize, 0, size_t(n - m_nSize) * sizeof(void*));
    m_nSize = n;
    return true;
}

bool GVTableVector::fill(void* d, int n)
{
    if (n < 0)
        n = int(m_nSize);
    else if (!resize(quint32(n)))
        return false;
    for (quint32 i = 0; i < quint32(n); ++i)
        insert(i, d);
    return true;
}

bool GVTableVector::InsertExpand(quint32 i, void* d)
{
    if (i >= m_nSize && !resize(i + 1))
        return false;
    insert(i, d);
    return true;
}

bool GVTableVector::ImpMatch(quint32 i, void* d, bool byRef) const
{
    return byRef ? m_ppItems[i] == d : ImpEqual(m_ppItems[i], d);
}

int GVTableVector::ImpFind(void* d, quint32 start, bool byRef) const
{
    for (quint32 i = start; i < m_nSize; ++i) {
        if (ImpMatch(i, d, byRef))
            return int(i);
    }
    return -1;
}

int GVTableVector::FindRef(void* d, quint32 start) const
{
    return ImpFind(d, start, true);
}

int GVTableVector::find(void* d, quint32 start) const
{
    return ImpFind(d, start, false);
}

quint32 GVTableVector::ImpCount(void* d, bool byRef) const
{
    quint32 n = 0;
    for (quint32 i = 0; i < m_nSize; ++i) {
        if (ImpMatch(i, d, byRef))
            ++n;
    }
    return n;
}

quint32 GVTableVector::ContainsRef(void* d) const
{
    return ImpCount(d, true);
}

quint32 GVTableVector::Contains(void* d) const
{
    return ImpCount(d, false);
}

bool GVTableVector::operator==(const GVTableVector& other) const
{
    if (m_nSize != other.m_nSize || m_nCount != other.m_nCount)
        return false;
    for (quint32 i = 0; i < m_nSize; ++i) {
        if (!ImpEqual(m_ppItems[i], other.m_ppItems[i]))
            return false;
    }
    return true;
}

void GVTableVector::sort()
{
    if (!m_nCount)
        return;
    // Move the items to the front, filling holes from the back.
    quint32 nFront = 0;
    quint32 nBack = m_nSize;
    while (nFront < nBack) {
        if (m_ppItems[nFront]) {
            ++nFront;
            continue;
        }
        while (nBack > nFront + 1 && !m_ppItems[nBack - 1])
            --nBack;
        if (nBack <= nFront + 1)
            break;
        m_ppItems[nFront] = m_ppItems[nBack - 1];
        m_ppItems[nBack - 1] = nullptr;
        --nBack;
        ++nFront;
    }
    GVTableVector* pOuter = gpSortVector;
    gpSortVector = this;
    std::qsort(m_ppItems, m_nCount, sizeof(void*), gvpcmp_vec);
    gpSortVector = pOuter;
}

int GVTableVector::BSearch(void* d) const
{
    if (!d || !m_nSize)
        return -1;
    GVTableVector* pThis = const_cast<GVTableVector*>(this);
    long nLow = 0;
    long nHigh = long(m_nSize) - 1;
    while (nLow <= nHigh) {
        const long nMid = (nLow + nHigh) / 2;
        void* p = m_ppItems[nMid];
        if (!p) {
            nHigh = nMid - 1;
            continue;
        }
        const int nCmp = pThis->CompareItems(d, p);
        if (nCmp < 0) {
            nHigh = nMid - 1;
        } else if (nCmp > 0) {
            nLow = nMid + 1;
        } else {
            long nFirst = nMid;
            while (nFirst > 0 && m_ppItems[nFirst - 1] && pThis->CompareItems(d, m_ppItems[nFirst - 1]) == 0)
                --nFirst;
            return int(nFirst);
        }
    }
    return -1;
}

bool GVTableVector::ImpEqual(void* a, void* b) const
{
    // The hook only ever sees items: a free slot equals only a free slot.
    if (!a || !b)
        return a == b;
    return const_cast<GVTableVector*>(this)->CompareItems(a, b) == 0;
}

int GVTableVector::CompareItems(void* a, void* b)
{
    return a == b ? 0 : 1;
}
