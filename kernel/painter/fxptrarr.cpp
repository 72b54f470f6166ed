/*
 * Keeps untyped pointers in one malloc block, of which nA slots are in use and nFree are spare, so
 * the capacity is the sum of the two. The inserts first make room, which may move the block, then
 * shift the tail and adjust both counters together. Removing closes the gap and may shrink the
 * block. References taken from operator[] therefore hold only until the next insert or removal.
 */
#include "kernel/painter/fxptrarr.h"

#include <cstdlib>
#include <cstring>

namespace {

const unsigned long nMaxSlots = 0xFFFF;

// Linear search that returns the first match, or -1 when the pointer is not found.
int ImpGetPos(void* const* pData, quint16 nCount, const void* p)
{
    for (quint16 i = 0; i < nCount; ++i) {
        if (pData[i] == p)
            return i;
    }
    return -1;
}

} // namespace

FXPtrarr::FXPtrarr(quint8 nInitSize, quint8 /*nGrowSize*/)
    : pData(nullptr), nFree(0), nA(0)
{
    if (nInitSize) {
        pData = static_cast<void**>(std::malloc(nInitSize * sizeof(void*)));
        // When the allocation fails the array is simply empty with no spare slots, and the first
        // insert tries again.
        if (pData)
            nFree = nInitSize;
    }
}

FXPtrarr::~FXPtrarr()
{
    std::free(pData);
}

void FXPtrarr::_resize(unsigned long nNewCapacity)
{
    if (nNewCapacity > nMaxSlots - 1)
        nNewCapacity = nMaxSlots;
    // Entries in use are never cut off, whatever capacity is asked for.
    if (nNewCapacity < nA)
        nNewCapacity = nA;
    if (nNewCapacity == 0) {
        std::free(pData);
        pData = nullptr;
        nFree = 0;
        return;
    }
    void** pNew = static_cast<void**>(std::realloc(pData, nNewCapacity * sizeof(void*)));
    // The old block and nFree stay valid when realloc fails; ImpMakeRoom notices by checking nFree
    // again.
    if (!pNew)
        return;
    pData = pNew;
    nFree = static_cast<quint16>(nNewCapacity - nA);
}

// Grows, doubling, so that nCount more entries fit; never past 65535.
bool FXPtrarr::ImpMakeRoom(quint16 nCount)
{
    if (nFree >= nCount)
        return true;
    if (static_cast<unsigned long>(nA) + nCount > nMaxSlots)
        return false;
    // With 100 entries and no spare slot, one more asks for 200 slots; 10 entries taking 50 more
    // ask for 60. From 40000 the request of 80000 is cut to 65535 by _resize.
    _resize(static_cast<unsigned long>(nA) + qMax<unsigned long>(nA, nCount));
    return nFree >= nCount;
}

bool FXPtrarr::Insert(void* p, quint16 nPos)
{
    if (!ImpMakeRoom(1))
        return false;
    // A position past the end appends.
    if (nPos > nA)
        nPos = nA;
    std::memmove(pData + nPos + 1, pData + nPos, (nA - nPos) * sizeof(void*));
    pData[nPos] = p;
    ++nA;
    --nFree;
    return true;
}

bool FXPtrarr::Insert(void* const* pSrc, quint16 nCount, quint16 nPos)
{
    if (!ImpMakeRoom(nCount))
        return false;
    if (nPos > nA)
        nPos = nA;
    std::memmove(pData + nPos + nCount, pData + nPos, (nA - nPos) * sizeof(void*));
    // Without a source the gap stays uninitialised, and the caller has to fill it.
    if (pSrc)
        std::memmove(pData + nPos, pSrc, nCount * sizeof(void*));
    nA += nCount;
    nFree -= nCount;
    return true;
}

bool FXPtrarr::Insert(const FXPtrarr& rOther, quint16 nPos, quint16 nStart, quint16 nEnd)
{
    if (nEnd == 0xFFFF || nEnd > rOther.nA)
        nEnd = rOther.nA;
    // An empty run counts as nothing inserted and gives false.
    if (nStart >= nEnd)
        return false;
    if (&rOther == this) {
        // Inserting may move our own storage: copy the run first.
        const quint16 nCount = nEnd - nStart;
        void** pCopy = static_cast<void**>(std::malloc(nCount * sizeof(void*)));
        if (!pCopy)
            return false;
        std::memcpy(pCopy, pData + nStart, nCount * sizeof(void*));
        const bool bOk = Insert(pCopy, nCount, nPos);
        std::free(pCopy);
        return bOk;
    }
    return Insert(rOther.pData + nStart, nEnd - nStart, nPos);
}

void FXPtrarr::Replace(void* p, quint16 nPos)
{
    if (nPos < nA)
        pData[nPos] = p;
}

void FXPtrarr::Replace(void* const* pSrc, quint16 nCount, quint16 nPos)
{
    if (!pSrc || nPos >= nA)
        return;
    // A run reaching past the end is cut at the count.
    const quint16 nRun = qMin<quint16>(nCount, nA - nPos);
    std::memmove(pData + nPos, pSrc, nRun * sizeof(void*));
}

void FXPtrarr::Remove(quint16 nPos, quint16 nCount)
{
    if (!nCount || nPos >= nA)
        return;
    if (nCount > nA - nPos)
        nCount = nA - nPos;
    std::memmove(pData + nPos, pData + nPos + nCount, (nA - nPos - nCount) * sizeof(void*));
    nA -= nCount;
    nFree += nCount;
    // Give memory back once less than half of it is in use.
    if (nA < nFree)
        _resize(nA);
}

// The callback gets the slot itself and may replace the pointer; returning 0 ends the walk. A
// range reaching past the count is refused as a whole, not shortened.
void FXPtrarr::_ForEach(quint16 nStart, quint16 nEnd, ForEachFunc pFunc, void* pArg)
{
    if (!(nStart < nEnd && nEnd <= nA))
        return;
    for (quint16 i = nStart; i < nEnd; ++i) {
        if (!pFunc(pData[i], pArg))
            break;
    }
}

int FXPtrarr::GetPos(const void* p) const
{
    return ImpGetPos(pData, nA, p);
}

int FXPtrarrPlain::GetPos(const void* p) const
{
    return ImpGetPos(pData, nA, p);
}
