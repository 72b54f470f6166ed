/*
 * Keeps an ordered list of pointers in a chain of blocks of bounded length, with a cursor made of
 * pCurBlock and nCurIndex. Inserts and removals pick a block and an index and pass them to
 * ImpInsert or ImpRemove, which keep the chain's ends, the cursor and nCount in step. ImpLocate
 * turns positions into blocks and remembers the last one found, so code that changes the chain
 * must drop that hint. While the list has items, no block in it is empty, and the walks rely on
 * this. GVXLinkList builds on it with heap copies of links that it deletes itself.
 */
#include "kernel/geometry/yplcontainer.h"

#include "kernel/geometry/yplblock.h"


namespace {

// With block size and step both capped here, nSize + nReSize stays at or below 32736 and so fits
// an unsigned short.
const unsigned short nMaxBlockSize = 16368;

} // namespace

YPLContainer::YPLContainer(unsigned short nBSize, unsigned short nISize, unsigned short nRSize)
    : pFirstBlock(nullptr), pCurBlock(nullptr), pLastBlock(nullptr), nCurIndex(0), nCount(0)
{
    if (nBSize < 4)
        nBSize = 4;
    else if (nBSize > nMaxBlockSize - 1)
        nBSize = nMaxBlockSize;
    // The step comes out as at least 2 whatever is passed in. It must not be zero, because Split
    // takes a remainder by it.
    if (nRSize >= nBSize) {
        nRSize = nBSize;
    } else {
        if (nRSize < 2)
            nRSize = 2;
        if (nBSize % nRSize)
            nBSize -= nRSize - nBSize % nRSize;
    }
    if (nISize <= nRSize)
        nISize = nRSize;
    else if (nISize >= nBSize)
        nISize = nBSize;
    else if (nISize % nRSize)
        nISize -= nRSize - nISize % nRSize;
    nBlockSize = nBSize;
    nInitSize = nISize;
    nReSize = nRSize;
}

// Fills the list with null entries in blocks of up to 16368: 40000 elements give blocks of 16368,
// 16368 and 7264. The step of 1 makes later inserts grow a full array by a single slot.
YPLContainer::YPLContainer(unsigned long nElements)
    : pFirstBlock(nullptr), pCurBlock(nullptr), pLastBlock(nullptr), nCurIndex(0),
      nBlockSize(nMaxBlockSize), nInitSize(1), nReSize(1), nCount(0)
{
    ImpAppendNulls(nElements);
}

YPLContainer::YPLContainer(const YPLContainer& rContainer)
    : pFirstBlock(nullptr), pCurBlock(nullptr), pLastBlock(nullptr), nCurIndex(0), nCount(0)
{
    ImpCopyYPLContainer(rContainer);
}

YPLContainer::~YPLContainer()
{
    Clear();
}

YPLContainer& YPLContainer::operator=(const YPLContainer& rContainer)
{
    // Assigning a list to itself would otherwise clear the source before it is copied.
    if (this != &rContainer) {
        Clear();
        ImpCopyYPLContainer(rContainer);
    }
    return *this;
}

// Expects an empty target: pointers to earlier blocks are overwritten, not freed, which is why
// operator= calls Clear first.
void YPLContainer::ImpCopyYPLContainer(const YPLContainer& rContainer)
{
    pHintBlock = nullptr;
    nBlockSize = rContainer.nBlockSize;
    nInitSize = rContainer.nInitSize;
    nReSize = rContainer.nReSize;
    nCurIndex = rContainer.nCurIndex;
    nCount = rContainer.nCount;
    YPLBlock* pPrev = nullptr;
    for (YPLBlock* pSrc = rContainer.pFirstBlock; pSrc; pSrc = pSrc->pNext) {
        YPLBlock* pNew = new YPLBlock(*pSrc);
        pNew->pPrev = pPrev;
        if (pPrev)
            pPrev->pNext = pNew;
        else
            pFirstBlock = pNew;
        // The cursor refers to a block by address, so it has to be mapped to the copy of that
        // block; nCurIndex carries over unchanged.
        if (pSrc == rContainer.pCurBlock)
            pCurBlock = pNew;
        pPrev = pNew;
    }
    pLastBlock = pPrev;
}

void YPLContainer::Clear()
{
    pHintBlock = nullptr;
    YPLBlock* pBlock = pFirstBlock;
    while (pBlock) {
        YPLBlock* pNext = pBlock->pNext;
        delete pBlock;
        pBlock = pNext;
    }
    pFirstBlock = pCurBlock = pLastBlock = nullptr;
    pHintBlock = nullptr;
    nCurIndex = 0;
    nCount = 0;
}

// Returns the block that holds nPos and its index there, or null past the end with rIndex
// untouched. Although const, it writes the hint members.
YPLBlock* YPLContainer::ImpLocate(unsigned long nPos, unsigned short& rIndex) const
{
    if (nPos >= nCount)
        return nullptr;
    // Lookups in rising order walk on from the block the last one found.
    YPLBlock* pBlock = pFirstBlock;
    quint64 nStart = 0;
    if (pHintBlock && nPos >= nHintStart) {
        pBlock = pHintBlock;
        nStart = nHintStart;
    }
    // Needs no end test because nPos is below nCount. With blocks of 4, 3 and 5 entries, position
    // 8 passes two blocks, leaves nStart at 7 and gives index 1. A lookup of 9 would then begin at
    // the third block, while one of 6 would start again from the front.
    while (nPos - nStart >= pBlock->nCount) {
        nStart += pBlock->nCount;
        pBlock = pBlock->pNext;
    }
    pHintBlock = pBlock;
    nHintStart = nStart;
    rIndex = static_cast<unsigned short>(nPos - nStart);
    return pBlock;
}

YPLBlock* YPLContainer::ImpFind(const void* p, unsigned short& rIndex) const
{
    for (YPLBlock* pBlock = pFirstBlock; pBlock; pBlock = pBlock->pNext) {
        for (unsigned short i = 0; i < pBlock->nCount; ++i) {
            if (pBlock->pNodes[i] == p) {
                rIndex = i;
                return pBlock;
            }
        }
    }
    return nullptr;
}

// Puts p before entry nIndex of pBlock and keeps the cursor on the item it was on. pBlock may be
// null only while the chain has no blocks; the first one is then made here.
void YPLContainer::ImpInsert(YPLBlock* pBlock, void* p, unsigned short nIndex)
{
    pHintBlock = nullptr;
    if (!pFirstBlock) {
        pFirstBlock = pLastBlock = pCurBlock = new YPLBlock(nInitSize, nullptr, nullptr);
        pBlock = pFirstBlock;
    }
    const bool bWasEmpty = nCount == 0;
    if (pBlock->nCount == nBlockSize) {
        YPLBlock* pNew = pBlock->Split(p, nIndex, nReSize);
        if (pNew->pPrev == pBlock) {
            if (pBlock == pLastBlock)
                pLastBlock = pNew;
            // After an inner split, pBlock->nCount is what the block kept, so a cursor at or past
            // it moved with the upper half. With 16 entries, an insert at 10 and the cursor at 12,
            // the index becomes 13 for the added item, less the 8 kept: 5 in the new block. After
            // an append nothing has moved and the test fails.
            if (pBlock == pCurBlock && nCurIndex >= pBlock->nCount) {
                if (nIndex <= nCurIndex)
                    ++nCurIndex;
                nCurIndex -= pBlock->nCount;
                pCurBlock = pNew;
            }
        } else {
            if (pBlock == pFirstBlock)
                pFirstBlock = pNew;
            if (pBlock == pCurBlock) {
                // Here the new block took the front. With 16 entries and an insert at 3, a cursor
                // at 5 becomes 6, which is below the new block's 9 entries, so it moves there. A
                // cursor at 12 becomes 13, less 9, and stays in the old block at index 4.
                if (nIndex <= nCurIndex)
                    ++nCurIndex;
                if (nCurIndex >= pNew->nCount)
                    nCurIndex -= pNew->nCount;
                else
                    pCurBlock = pNew;
            }
        }
    } else {
        pBlock->Insert(p, nIndex, nReSize);
        if (pBlock == pCurBlock && nIndex <= nCurIndex && !bWasEmpty)
            ++nCurIndex;
    }
    // An empty list has no current item to stay on, so the cursor goes to the new one.
    if (bWasEmpty) {
        pCurBlock = pFirstBlock;
        nCurIndex = 0;
    }
    ++nCount;
}

// Inserts before the current item, which stays current: adding A, B and C to an empty list gives
// B, C, A.
void YPLContainer::Insert(void* p)
{
    if (!nCount)
        ImpInsert(pFirstBlock, p, 0);
    else
        ImpInsert(pCurBlock, p, nCurIndex);
}

void YPLContainer::Insert(void* p, unsigned long nPos)
{
    if (!nCount) {
        ImpInsert(pFirstBlock, p, 0);
        return;
    }
    if (nPos >= nCount) {
        ImpInsert(pLastBlock, p, pLastBlock->nCount);
        return;
    }
    // A position at a block's end stays in that block.
    YPLBlock* pBlock = pFirstBlock;
    // With blocks of 4 and 3 entries, position 4 becomes index 4 of the first block, where
    // ImpLocate would give index 0 of the second. Appends were handled above, so the walk ends
    // inside the chain.
    while (pBlock->nCount < nPos) {
        nPos -= pBlock->nCount;
        pBlock = pBlock->pNext;
    }
    ImpInsert(pBlock, p, static_cast<unsigned short>(nPos));
}

// Inserts before the first entry equal to pOld; without one the list is unchanged.
bool YPLContainer::Insert(void* pNew, void* pOld)
{
    unsigned short nIndex = 0;
    YPLBlock* pBlock = ImpFind(pOld, nIndex);
    if (!pBlock)
        return false;
    ImpInsert(pBlock, pNew, nIndex);
    return true;
}

// Takes one entry out and returns its item, which is not deleted. pBlock itself may be gone
// afterwards.
void* YPLContainer::ImpRemove(YPLBlock* pBlock, unsigned short nIndex)
{
    pHintBlock = nullptr;
    void* p = pBlock->pNodes[nIndex];
    // The last item leaves its block in the chain, ready for the next insert.
    if (nCount == 1) {
        pBlock->nCount = 0;
        nCurIndex = 0;
    } else if (pBlock->nCount == 1) {
        if (pBlock->pPrev)
            pBlock->pPrev->pNext = pBlock->pNext;
        else
            pFirstBlock = pBlock->pNext;
        if (pBlock->pNext)
            pBlock->pNext->pPrev = pBlock->pPrev;
        else
            pLastBlock = pBlock->pPrev;
        // The cursor moves to the item after the removed one, or to the one before it at the end
        // of the list. One of the two neighbours exists because nCount is above 1.
        if (pBlock == pCurBlock) {
            if (pBlock->pNext) {
                pCurBlock = pBlock->pNext;
                nCurIndex = 0;
            } else {
                pCurBlock = pBlock->pPrev;
                nCurIndex = pCurBlock->nCount - 1;
            }
        }
        delete pBlock;
    } else {
        pBlock->Remove(nIndex, nReSize);
        // An unchanged cursor index now names the item that followed the removed one. If the
        // removed entry was the last in its block, the cursor steps back within the block, even
        // when another block follows.
        if (pBlock == pCurBlock) {
            if (nIndex < nCurIndex)
                --nCurIndex;
            else if (nCurIndex == pBlock->nCount && nCurIndex != 0)
                --nCurIndex;
        }
    }
    --nCount;
    return p;
}

void* YPLContainer::Remove()
{
    if (!nCount)
        return nullptr;
    return ImpRemove(pCurBlock, nCurIndex);
}

void* YPLContainer::Remove(unsigned long nPos)
{
    unsigned short nIndex = 0;
    YPLBlock* pBlock = ImpLocate(nPos, nIndex);
    return pBlock ? ImpRemove(pBlock, nIndex) : nullptr;
}

void* YPLContainer::Replace(void* p)
{
    if (!nCount)
        return nullptr;
    void* pOld = pCurBlock->pNodes[nCurIndex];
    pCurBlock->pNodes[nCurIndex] = p;
    return pOld;
}

// A null result means either that nPos is out of range or that the replaced entry was null.
void* YPLContainer::Replace(void* p, unsigned long nPos)
{
    void** pEntry = GetObjectPtr(nPos);
    if (!pEntry)
        return nullptr;
    void* pOld = *pEntry;
    *pEntry = p;
    return pOld;
}

void YPLContainer::ImpAppendNulls(unsigned long nNew)
{
    pHintBlock = nullptr;
    if (!nNew)
        return;
    pHintBlock = nullptr;
    if (!pLastBlock) {
        pCurBlock = nullptr;
        nCurIndex = 0;
    }
    if (pLastBlock) {
        // Tops up the last block to nBlockSize before any new block is added.
        const unsigned long nFill = qMin<unsigned long>(nNew, nBlockSize - pLastBlock->nCount);
        if (nFill) {
            pLastBlock->SetSize(static_cast<unsigned short>(pLastBlock->nCount + nFill));
            nCount += nFill;
            nNew -= nFill;
        }
    }
    while (nNew) {
        const unsigned short nSize = static_cast<unsigned short>(qMin<unsigned long>(nNew, nBlockSize));
        YPLBlock* pBlock = new YPLBlock(nSize, pLastBlock, nullptr);
        pBlock->SetSize(nSize);
        if (pLastBlock)
            pLastBlock->pNext = pBlock;
        else
            pFirstBlock = pBlock;
        pLastBlock = pBlock;
        nCount += nSize;
        nNew -= nSize;
    }
    if (!pCurBlock)
        pCurBlock = pFirstBlock;
}

void YPLContainer::SetSize(unsigned long nNewSize)
{
    if (nNewSize == 0) {
        Clear();
        return;
    }
    if (nNewSize > nCount) {
        ImpAppendNulls(nNewSize - nCount);
        return;
    }
    if (nNewSize == nCount)
        return;
    unsigned short nIndex = 0;
    YPLBlock* pKeep = ImpLocate(nNewSize - 1, nIndex);
    // Has to be settled before the blocks are freed. The cursor is lost if it lies beyond the last
    // kept entry, in pKeep or in a later block, and is then put on that entry.
    bool bCurGone = pCurBlock == pKeep && nCurIndex > nIndex;
    YPLBlock* pBlock = pKeep->pNext;
    while (pBlock) {
        YPLBlock* pNext = pBlock->pNext;
        if (pBlock == pCurBlock)
            bCurGone = true;
        delete pBlock;
        pBlock = pNext;
    }
    pHintBlock = nullptr;
    pKeep->pNext = nullptr;
    pLastBlock = pKeep;
    pKeep->SetSize(nIndex + 1);
    nCount = nNewSize;
    pHintBlock = nullptr;
    if (bCurGone) {
        pCurBlock = pKeep;
        nCurIndex = nIndex;
    }
}

void* YPLContainer::GetCurObject() const
{
    return nCount ? pCurBlock->pNodes[nCurIndex] : nullptr;
}

unsigned long YPLContainer::GetCurPos() const
{
    if (!nCount)
        return YPL_NO_POSITION;
    unsigned long nPos = nCurIndex;
    for (YPLBlock* pBlock = pFirstBlock; pBlock != pCurBlock; pBlock = pBlock->pNext)
        nPos += pBlock->nCount;
    return nPos;
}

void* YPLContainer::GetObject(unsigned long nPos) const
{
    void** pEntry = GetObjectPtr(nPos);
    return pEntry ? *pEntry : nullptr;
}

// The result points into a block's array: writing through it replaces the entry, and inserting,
// removing or resizing can leave it dangling.
void** YPLContainer::GetObjectPtr(unsigned long nPos) const
{
    // Most lookups fall into the first block: no walk needed.
    if (pFirstBlock && nPos < pFirstBlock->nCount)
        return &pFirstBlock->pNodes[nPos];
    unsigned short nIndex = 0;
    YPLBlock* pBlock = ImpLocate(nPos, nIndex);
    return pBlock ? &pBlock->pNodes[nIndex] : nullptr;
}

// A list emptied by removals still has its block and returns a non-null array, so callers must go
// by Count().
void* const* YPLContainer::GetContiguous() const
{
    return pFirstBlock && pFirstBlock->nCount == nCount ? pFirstBlock->pNodes : nullptr;
}

void YPLContainer::Prefetch(int nStep) const
{
    if (!pFirstBlock)
        return;
    if (nStep == 1)
        __builtin_prefetch(pFirstBlock);
    else
        __builtin_prefetch(pFirstBlock->pNodes);
}

bool YPLContainer::Find(const void* p) const
{
    unsigned short nIndex = 0;
    return ImpFind(p, nIndex) != nullptr;
}

unsigned long YPLContainer::GetPos(const void* p) const
{
    unsigned long nPos = 0;
    for (YPLBlock* pBlock = pFirstBlock; pBlock; pBlock = pBlock->pNext) {
        for (unsigned short i = 0; i < pBlock->nCount; ++i) {
            if (pBlock->pNodes[i] == p)
                return nPos + i;
        }
        nPos += pBlock->nCount;
    }
    return YPL_NO_POSITION;
}

// The entry at nStartIndex is compared first in both directions. A start past the end finds
// nothing, even when searching backwards.
unsigned long YPLContainer::GetPos(const void* p, unsigned long nStartIndex, bool bForward) const
{
    unsigned short nIndex = 0;
    YPLBlock* pBlock = ImpLocate(nStartIndex, nIndex);
    if (!pBlock)
        return YPL_NO_POSITION;
    unsigned long nPos = nStartIndex;
    if (bForward) {
        while (pBlock) {
            for (unsigned short i = nIndex; i < pBlock->nCount; ++i, ++nPos) {
                if (pBlock->pNodes[i] == p)
                    return nPos;
            }
            pBlock = pBlock->pNext;
            nIndex = 0;
        }
    } else {
        while (pBlock) {
            // The index is signed so that the loop can end below zero. nPos may wrap below 0 too,
            // but only once the first entry has been compared and nPos is no longer returned.
            for (int i = nIndex; i >= 0; --i, --nPos) {
                if (pBlock->pNodes[i] == p)
                    return nPos;
            }
            pBlock = pBlock->pPrev;
            if (pBlock)
                nIndex = pBlock->nCount - 1;
        }
    }
    return YPL_NO_POSITION;
}

// A position out of range returns null and leaves the cursor where it was.
void* YPLContainer::Seek(unsigned long nPos)
{
    unsigned short nIndex = 0;
    YPLBlock* pBlock = ImpLocate(nPos, nIndex);
    if (!pBlock)
        return nullptr;
    pCurBlock = pBlock;
    nCurIndex = nIndex;
    return pBlock->pNodes[nIndex];
}

void* YPLContainer::First()
{
    if (!nCount)
        return nullptr;
    pCurBlock = pFirstBlock;
    nCurIndex = 0;
    return pCurBlock->pNodes[0];
}

void* YPLContainer::Last()
{
    if (!nCount)
        return nullptr;
    pCurBlock = pLastBlock;
    nCurIndex = pLastBlock->nCount - 1;
    return pCurBlock->pNodes[nCurIndex];
}

// At the last item this returns null and the cursor stays there. A stored null entry gives null as
// well, so a list grown by SetSize cannot be walked by testing the result alone.
void* YPLContainer::Next()
{
    if (!nCount)
        return nullptr;
    if (nCurIndex + 1 < pCurBlock->nCount) {
        ++nCurIndex;
    } else if (pCurBlock->pNext) {
        pCurBlock = pCurBlock->pNext;
        nCurIndex = 0;
    } else {
        return nullptr;
    }
    return pCurBlock->pNodes[nCurIndex];
}

void* YPLContainer::Prev()
{
    if (!nCount)
        return nullptr;
    if (nCurIndex > 0) {
        --nCurIndex;
    } else if (pCurBlock->pPrev) {
        pCurBlock = pCurBlock->pPrev;
        nCurIndex = pCurBlock->nCount - 1;
    } else {
        return nullptr;
    }
    return pCurBlock->pNodes[nCurIndex];
}

// Compares the pointers in order, not what they point to. Block borders and cursors do not count:
// blocks of 4 and 3 can equal a single block of 7. Equal totals keep both walks inside their
// chains.
bool YPLContainer::operator==(const YPLContainer& rContainer) const
{
    if (nCount != rContainer.nCount)
        return false;
    const YPLBlock* pA = pFirstBlock;
    const YPLBlock* pB = rContainer.pFirstBlock;
    unsigned short a = 0, b = 0;
    for (quint64 n = 0; n < nCount; ++n) {
        while (a >= pA->nCount) {
            pA = pA->pNext;
            a = 0;
        }
        while (b >= pB->nCount) {
            pB = pB->pNext;
            b = 0;
        }
        if (pA->pNodes[a++] != pB->pNodes[b++])
            return false;
    }
    return true;
}

// The first block starts with 16 slots and grows by 16 up to 1024 entries, after which inserts
// split it.
GVXLinkList::GVXLinkList() : YPLContainer(1024, 16, 16)
{
}

// The base destructor frees blocks only, so the links must be deleted before it runs.
GVXLinkList::~GVXLinkList()
{
    Clear();
}

void GVXLinkList::InsertLink(const YPLLink& rLink, unsigned long nPos)
{
    // Unset links and links already present are ignored, so RemoveLink needs to look for one match
    // only.
    if (!rLink.IsSet() || FindEntry(rLink) != YPL_NO_POSITION)
        return;
    YPLContainer::Insert(new YPLLink(rLink), nPos);
}

void GVXLinkList::RemoveLink(const YPLLink& rLink)
{
    const unsigned long nPos = FindEntry(rLink);
    if (nPos != YPL_NO_POSITION)
        delete static_cast<YPLLink*>(YPLContainer::Remove(nPos));
}

// Compares by function and instance, not by address. Each entry visited is dereferenced, so the
// list must hold no null entries, such as a growing SetSize adds.
unsigned long GVXLinkList::FindEntry(const YPLLink& rLink) const
{
    const unsigned long n = Count();
    for (unsigned long i = 0; i < n; ++i) {
        if (*GetLink(i) == rLink)
            return i;
    }
    return YPL_NO_POSITION;
}

void GVXLinkList::Clear()
{
    // Next reads the blocks and never the items, so items can be deleted during the walk. The base
    // Clear then discards the dangling pointers.
    for (void* p = First(); p; p = Next())
        delete static_cast<YPLLink*>(p);
    YPLContainer::Clear();
}
