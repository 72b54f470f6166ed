/*
 * Hands out stable numbers for pointers: an item's index is nStartIndex plus its container slot,
 * and a null slot is free. Removing an item leaves a hole instead of moving the others, so nCount,
 * the number of occupied slots, is kept apart from the container's size. YPLUniqueIdContainer
 * builds on this with reference-counted id records, holds a reference to each record it stores,
 * and from time to time drops those that nobody else uses.
 */
#include "kernel/geometry/ypluniqueindex.h"

// A growth of at least 1 makes sure that a full index gains a slot whenever Insert enlarges it.
YPLUniqueIndex::YPLUniqueIndex(unsigned long nStart, unsigned long nInitSize, unsigned long nGrow)
    : YPLContainer(nInitSize), nReSize(nGrow ? nGrow : 1), nStartIndex(nStart), nUniqIndex(0),
      nCount(0)
{
}

// Searches onward from the slot after the last one handed out, so a number just freed is not
// reused at once. With 4 slots, nUniqIndex 3 and slots 3 and 0 taken, it wraps round to slot 1 and
// sets nUniqIndex to 2.
unsigned long YPLUniqueIndex::Insert(void* p)
{
    if (!p)
        return YPL_NO_POSITION;
    // Growing when all slots are taken guarantees a free one, without which the search loop below
    // would not end.
    if (nCount >= YPLContainer::Count())
        SetSize(YPLContainer::Count() + nReSize);
    const unsigned long nSize = YPLContainer::Count();
    unsigned long nSlot = nUniqIndex % nSize;
    while (GetObject(nSlot))
        nSlot = (nSlot + 1) % nSize;
    YPLContainer::Replace(p, nSlot);
    ++nCount;
    nUniqIndex = nSlot + 1;
    return nStartIndex + nSlot;
}

// Stores at a number chosen by the caller and grows the container to reach it. nUniqIndex is not
// moved; the automatic Insert simply skips the slot when it gets there.
unsigned long YPLUniqueIndex::Insert(unsigned long nIndex, void* p)
{
    if (!p || nIndex < nStartIndex)
        return YPL_NO_POSITION;
    const unsigned long nSlot = nIndex - nStartIndex;
    if (nSlot >= YPLContainer::Count())
        SetSize(nSlot + nReSize);
    // Overwriting an occupied slot keeps the number of occupied slots.
    if (!YPLContainer::Replace(p, nSlot))
        ++nCount;
    return nIndex;
}

void* YPLUniqueIndex::Remove(unsigned long nIndex)
{
    if (nIndex < nStartIndex || nIndex - nStartIndex >= YPLContainer::Count())
        return nullptr;
    void* p = YPLContainer::Replace(nullptr, nIndex - nStartIndex);
    if (p)
        --nCount;
    return p;
}

// Null and free slots are refused, so the number of occupied slots cannot change here.
void* YPLUniqueIndex::Replace(unsigned long nIndex, void* p)
{
    if (!p || !IsIndexValid(nIndex))
        return nullptr;
    return YPLContainer::Replace(p, nIndex - nStartIndex);
}

void* YPLUniqueIndex::Get(unsigned long nIndex) const
{
    // Below the start index the unsigned subtraction would wrap round to a huge slot number.
    if (nIndex < nStartIndex)
        return nullptr;
    return GetObject(nIndex - nStartIndex);
}

bool YPLUniqueIndex::IsIndexValid(unsigned long nIndex) const
{
    return Get(nIndex) != nullptr;
}

unsigned long YPLUniqueIndex::GetIndex(const void* p) const
{
    // Free slots hold null, so null must not be looked up as an item.
    if (!p)
        return YPL_NO_POSITION;
    const unsigned long nSlot = GetPos(p);
    return nSlot == YPL_NO_POSITION ? YPL_NO_POSITION : nStartIndex + nSlot;
}

unsigned long YPLUniqueIndex::GetCurIndex() const
{
    if (!GetCurObject())
        return YPL_NO_POSITION;
    return nStartIndex + GetCurPos();
}

void* YPLUniqueIndex::ImpSeekSlot(unsigned long nSlot)
{
    return YPLContainer::Seek(nSlot);
}

// Returns the first occupied slot at or after nFrom, or at or before it when going backward, and
// -1 if there is none. The signed counter lets the backward walk step below 0 and stop.
long YPLUniqueIndex::ImpFindOccupied(unsigned long nFrom, bool bForward) const
{
    const long nSize = long(YPLContainer::Count());
    for (long i = long(nFrom); i >= 0 && i < nSize; i += bForward ? 1 : -1) {
        if (GetObject(i))
            return i;
    }
    return -1;
}

void* YPLUniqueIndex::Seek(unsigned long nIndex)
{
    if (!IsIndexValid(nIndex))
        return nullptr;
    return ImpSeekSlot(nIndex - nStartIndex);
}

void* YPLUniqueIndex::Seek(void* p)
{
    const unsigned long nIndex = GetIndex(p);
    return nIndex == YPL_NO_POSITION ? nullptr : ImpSeekSlot(nIndex - nStartIndex);
}

void* YPLUniqueIndex::First()
{
    if (!YPLContainer::Count())
        return nullptr;
    const long nSlot = ImpFindOccupied(0, true);
    // If all slots are free, the cursor is put on the last one, from where Next finds nothing.
    // Last does the reverse with slot 0.
    return ImpSeekSlot(nSlot < 0 ? YPLContainer::Count() - 1 : nSlot);
}

void* YPLUniqueIndex::Last()
{
    if (!YPLContainer::Count())
        return nullptr;
    const long nSlot = ImpFindOccupied(YPLContainer::Count() - 1, false);
    return ImpSeekSlot(nSlot < 0 ? 0 : nSlot);
}

// Skips the holes. Without a further item the cursor stays where it is.
void* YPLUniqueIndex::Next()
{
    if (!YPLContainer::Count())
        return nullptr;
    const long nSlot = ImpFindOccupied(GetCurPos() + 1, true);
    return nSlot < 0 ? nullptr : ImpSeekSlot(nSlot);
}

void* YPLUniqueIndex::Prev()
{
    const unsigned long nCur = GetCurPos();
    if (!YPLContainer::Count() || nCur == 0)
        return nullptr;
    const long nSlot = ImpFindOccupied(nCur - 1, false);
    return nSlot < 0 ? nullptr : ImpSeekSlot(nSlot);
}

// nUniqIndex is not compared, so two equal indexes may still hand out different numbers next.
bool YPLUniqueIndex::operator==(const YPLUniqueIndex& rIndex) const
{
    return nStartIndex == rIndex.nStartIndex && nCount == rIndex.nCount
            && YPLContainer::operator==(rIndex);
}

YPLUniqueIdContainer::YPLUniqueIdContainer(unsigned long nStartIndex, unsigned long nInitSize,
                                           unsigned long nReSize)
    : YPLUniqueIndex(nStartIndex, nInitSize, nReSize), nCollectCount(0)
{
}

// The copy holds pointers to the same records, not records of its own, so it has to take its own
// reference to each.
YPLUniqueIdContainer::YPLUniqueIdContainer(const YPLUniqueIdContainer& rContainer)
    : YPLUniqueIndex(rContainer), nCollectCount(rContainer.nCollectCount)
{
    ImpAddRefAll();
}

YPLUniqueIdContainer& YPLUniqueIdContainer::operator=(const YPLUniqueIdContainer& rContainer)
{
    if (this != &rContainer) {
        // The old records must be released before their pointers are overwritten. On
        // self-assignment this would empty the source, hence the check above.
        Clear(true);
        YPLUniqueIndex::operator=(rContainer);
        nCollectCount = rContainer.nCollectCount;
        ImpAddRefAll();
    }
    return *this;
}

YPLUniqueIdContainer::~YPLUniqueIdContainer()
{
    Clear(true);
}

void YPLUniqueIdContainer::ImpAddRefAll()
{
    // The walk moves the current slot; the copy keeps the original's.
    const unsigned long nCur = GetCurIndex();
    for (void* p = First(); p; p = Next())
        static_cast<YPLUniqueIdRec*>(p)->AddRef();
    if (nCur != YPL_NO_POSITION)
        Seek(nCur);
}

YPLUniqueIdRef YPLUniqueIdContainer::CreateId()
{
    // Unused records are swept only now and then: first in call 52, when the counter stands at 51,
    // and after that in every 51st call.
    if (nCollectCount > 50) {
        Clear(false);
        nCollectCount = 1;
    } else {
        ++nCollectCount;
    }
    YPLUniqueIdRec* pRec = new YPLUniqueIdRec(0, 1);
    // The id is known only once Insert has picked a slot, so the record is created with 0 and gets
    // its number afterwards.
    pRec->nId = Insert(pRec);
    return YPLUniqueIdRef(pRec);
}

// The record is not entered in the container, so Get does not find it and nId is not reserved.
YPLUniqueIdRef YPLUniqueIdContainer::CreateFreeId(unsigned long nId)
{
    return YPLUniqueIdRef(new YPLUniqueIdRec(nId, 0));
}

YPLUniqueIdRef YPLUniqueIdContainer::CreateIdProt(unsigned long nId)
{
    if (YPLUniqueIdRec* pRec = static_cast<YPLUniqueIdRec*>(Get(nId)))
        return YPLUniqueIdRef(pRec);
    // Below the start index the id can never be handed out.
    if (nId < GetStartIndex())
        return YPLUniqueIdRef();
    // Takes numbers until the wanted one comes up. With start index 1 and an empty container,
    // asking for 3 creates 1, 2 and 3. The records made on the way stay in the container until a
    // sweep finds them unused.
    for (;;) {
        YPLUniqueIdRec* pRec = new YPLUniqueIdRec(0, 1);
        pRec->nId = Insert(pRec);
        if (pRec->nId == nId)
            return YPLUniqueIdRef(pRec);
    }
}

// With bAll false, only records with no reference beyond the container's own go. The walk can run
// on while removing, since Remove empties a slot without shifting the others.
void YPLUniqueIdContainer::Clear(bool bAll)
{
    const unsigned short nLimit = bAll ? 0xFFFF : 1;
    for (void* p = Last(); p; p = Prev()) {
        YPLUniqueIdRec* pRec = static_cast<YPLUniqueIdRec*>(p);
        if (pRec->nRefCount <= nLimit) {
            // The slot is emptied before the reference is given up, so the container never points
            // to a record that Release may have deleted.
            Remove(GetCurIndex());
            pRec->Release();
        }
    }
}
