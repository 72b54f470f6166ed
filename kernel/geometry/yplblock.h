/*
 * Holds one link of a doubly linked chain: an array of untyped pointers with a used count and an
 * allocated size. Insert and Remove work within one array, growing or shrinking it by the step
 * passed in, while Split moves entries to a second block and links that in. A block knows nothing
 * of the chain's ends, cursor or total, so the caller must bring those up to date after each
 * change.
 */
#ifndef YPLBLOCK_H
#define YPLBLOCK_H

// Internal to YPLContainer: include only where the block chain is walked.

#include <QtCore/QtGlobal>

#include <cstring>

// One block of the chain: a growable array of item pointers.
class YPLBlock
{
public:
    YPLBlock* pPrev;
    YPLBlock* pNext;
    // Slots allocated in pNodes. The first nCount are in use; those after them hold no defined
    // value.
    unsigned short nSize;
    unsigned short nCount;
    void** pNodes;

    YPLBlock(unsigned short nCapacity, YPLBlock* pPrevBlock, YPLBlock* pNextBlock)
        : pPrev(pPrevBlock), pNext(pNextBlock), nSize(nCapacity), nCount(0),
          pNodes(nCapacity ? new void*[nCapacity] : nullptr)
    {
    }

    // Copies the entries but not the links, so the copy stands alone until the caller chains it.
    // The items themselves are shared.
    YPLBlock(const YPLBlock& rBlock)
        : pPrev(nullptr), pNext(nullptr), nSize(rBlock.nSize), nCount(rBlock.nCount),
          pNodes(rBlock.nSize ? new void*[rBlock.nSize] : nullptr)
    {
        if (nCount)
            std::memcpy(pNodes, rBlock.pNodes, nCount * sizeof(void*));
    }

    YPLBlock& operator=(const YPLBlock&) = delete;

    ~YPLBlock() { delete[] pNodes; }

    // Leaves nCount alone, so a caller that shrinks below it must set nCount itself, as SetSize
    // does.
    void Realloc(unsigned short nNewSize)
    {
        void** pNew = nNewSize ? new void*[nNewSize] : nullptr;
        if (nCount)
            std::memcpy(pNew, pNodes, qMin(nCount, nNewSize) * sizeof(void*));
        delete[] pNodes;
        pNodes = pNew;
        nSize = nNewSize;
    }

    void Insert(void* p, unsigned short nIndex, unsigned short nReSize)
    {
        if (nCount == nSize) {
            void** pNew = new void*[nSize + nReSize];
            std::memcpy(pNew, pNodes, nIndex * sizeof(void*));
            std::memcpy(pNew + nIndex + 1, pNodes + nIndex, (nCount - nIndex) * sizeof(void*));
            delete[] pNodes;
            pNodes = pNew;
            nSize = nSize + nReSize;
        } else {
            std::memmove(pNodes + nIndex + 1, pNodes + nIndex, (nCount - nIndex) * sizeof(void*));
        }
        pNodes[nIndex] = p;
        ++nCount;
    }

    // Splits a full block; the new block is linked before or after this one.
    YPLBlock* Split(void* p, unsigned short nIndex, unsigned short nReSize)
    {
        const unsigned short c = nCount;
        const unsigned short nMiddle = c / 2;
        unsigned short nNewSize = nReSize;
        // An insert at either end moves no entries, so nReSize slots will do. Inside, the larger
        // half plus p must fit, so the size is the next multiple of nReSize above nHalf: with 16
        // entries and a step of 4, nHalf is 8 and both blocks end with 12 slots.
        if (nIndex != 0 && nIndex != c) {
            const unsigned short nHalf = (c + 1) / 2;
            if (nHalf >= nReSize)
                nNewSize = nHalf + nReSize - (nHalf % nReSize);
        }
        YPLBlock* pNew;
        if (nIndex > nMiddle) {
            pNew = new YPLBlock(nNewSize, this, pNext);
            if (pNext)
                pNext->pPrev = pNew;
            pNext = pNew;
            if (nIndex == c) {
                pNew->pNodes[0] = p;
                pNew->nCount = 1;
            } else {
                // With 16 entries and nIndex 10, the new block takes entries 8 and 9, then p, then
                // 10 to 15, and this block keeps the first eight.
                const unsigned short nBefore = nIndex - nMiddle;
                std::memcpy(pNew->pNodes, pNodes + nMiddle, nBefore * sizeof(void*));
                pNew->pNodes[nBefore] = p;
                std::memcpy(pNew->pNodes + nBefore + 1, pNodes + nIndex, (c - nIndex) * sizeof(void*));
                pNew->nCount = c - nMiddle + 1;
                nCount = nMiddle;
                // nCount is already cut to nMiddle, so Realloc copies just the entries that stay.
                if (nSize != nNewSize)
                    Realloc(nNewSize);
            }
        } else {
            pNew = new YPLBlock(nNewSize, pPrev, this);
            if (pPrev)
                pPrev->pNext = pNew;
            pPrev = pNew;
            if (nIndex == 0) {
                pNew->pNodes[0] = p;
                pNew->nCount = 1;
            } else {
                std::memcpy(pNew->pNodes, pNodes, nIndex * sizeof(void*));
                pNew->pNodes[nIndex] = p;
                std::memcpy(pNew->pNodes + nIndex + 1, pNodes + nIndex, (nMiddle - nIndex) * sizeof(void*));
                pNew->nCount = nMiddle + 1;
                const unsigned short nKeep = c - nMiddle;
                if (nSize != nNewSize) {
                    void** pArr = new void*[nNewSize];
                    std::memcpy(pArr, pNodes + nMiddle, nKeep * sizeof(void*));
                    delete[] pNodes;
                    pNodes = pArr;
                    nSize = nNewSize;
                } else {
                    std::memmove(pNodes, pNodes + nMiddle, nKeep * sizeof(void*));
                }
                nCount = nKeep;
            }
        }
        return pNew;
    }

    void* Remove(unsigned short nIndex, unsigned short nReSize)
    {
        void* p = pNodes[nIndex];
        --nCount;
        // Shrink with a hysteresis of four entries.
        if (int(nCount) == int(nSize) - int(nReSize) - 4) {
            // With 32 slots and a step of 16, the removal that leaves 12 entries moves them to an
            // array of 16.
            void** pNew = new void*[nSize - nReSize];
            std::memcpy(pNew, pNodes, nIndex * sizeof(void*));
            std::memcpy(pNew + nIndex, pNodes + nIndex + 1, (nCount - nIndex) * sizeof(void*));
            delete[] pNodes;
            pNodes = pNew;
            nSize = nSize - nReSize;
        } else {
            std::memmove(pNodes + nIndex, pNodes + nIndex + 1, (nCount - nIndex) * sizeof(void*));
        }
        return p;
    }

    // Resizes to exactly nNewSize entries; new entries are null.
    void SetSize(unsigned short nNewSize)
    {
        if (nNewSize != nSize)
            Realloc(nNewSize);
        // Starts at the old nCount, which therefore may be updated only after the loop.
        for (unsigned short i = nCount; i < nNewSize; ++i)
            pNodes[i] = nullptr;
        nCount = nNewSize;
    }
};

#endif // YPLBLOCK_H
