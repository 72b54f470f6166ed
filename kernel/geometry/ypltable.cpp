/*
 * Maps unsigned keys to pointers in a sorted array of pairs: entry n has its key at container
 * position 2n and its item at 2n + 1. ImplGetIndex finds keys by binary search and works in
 * container positions, while the cursor and SearchKey work in entry numbers, half as large. nCount
 * counts pairs and has to change together with the two container entries of a pair.
 */
#include "kernel/geometry/ypltable.h"

namespace {

// Up to this many entries Insert looks for the place by a scan from the front; above it, by binary
// search.
const unsigned long nLinearLimit = 24;

// The key itself is stored as a pointer value and is not an address to follow; ImpKey casts it
// back.
inline void* KeyEntry(unsigned long nKey)
{
    return reinterpret_cast<void*>(static_cast<quintptr>(nKey));
}

} // namespace

// Sizes are given in entries, and each takes two container positions.
YPLTable::YPLTable(unsigned short nInitSize, unsigned short nReSize)
    : YPLContainer(16368, static_cast<unsigned short>(nInitSize * 2),
                   static_cast<unsigned short>(nReSize * 2)),
      nCount(0)
{
}

unsigned long YPLTable::ImpKey(unsigned long nEntry) const
{
    return static_cast<unsigned long>(reinterpret_cast<quintptr>(GetObject(nEntry * 2)));
}

// Sets the index in every case: the key's own position, or the place to insert it.
unsigned long YPLTable::ImplGetIndex(unsigned long nKey, unsigned long* pIndex) const
{
    unsigned long nDummy = 0;
    unsigned long& rIndex = pIndex ? *pIndex : nDummy;
    if (!nCount || nKey < ImpKey(0)) {
        rIndex = 0;
        return YPL_NO_POSITION;
    }
    long nLo = 0;
    long nHi = long(nCount) - 1;
    long nMid = 0;
    unsigned long nMidKey = 0;
    while (nLo <= nHi) {
        nMid = (nLo + nHi) / 2;
        nMidKey = ImpKey(nMid);
        if (nKey < nMidKey) {
            nHi = nMid - 1;
        } else if (nKey > nMidKey) {
            nLo = nMid + 1;
        } else {
            rIndex = 2 * nMid;
            return 2 * nMid;
        }
    }
    // The last probe is next to the gap, so the new key goes behind it or in its place. With keys
    // 10, 20, 30, a search for 25 ends at 30 and gives 4; a search for 35 also ends at 30 and
    // gives 6.
    rIndex = nMidKey < nKey ? 2 * nMid + 2 : 2 * nMid;
    return YPL_NO_POSITION;
}

// A key already present keeps its item, and false tells the caller that p was not stored.
bool YPLTable::Insert(unsigned long nKey, void* p)
{
    unsigned long nPos = 0;
    if (nCount > nLinearLimit) {
        if (ImplGetIndex(nKey, &nPos) != YPL_NO_POSITION)
            return false;
    } else {
        while (nPos / 2 < nCount && ImpKey(nPos / 2) < nKey)
            nPos += 2;
        if (nPos / 2 < nCount && ImpKey(nPos / 2) == nKey)
            return false;
    }
    YPLContainer::Insert(KeyEntry(nKey), nPos);
    YPLContainer::Insert(p, nPos + 1);
    ++nCount;
    return true;
}

void* YPLTable::Remove(unsigned long nKey)
{
    const unsigned long nPos = ImplGetIndex(nKey);
    if (nPos == YPL_NO_POSITION)
        return nullptr;
    // Removing the key moves its item down to nPos, so the same position is removed twice. The
    // item goes back to the caller.
    YPLContainer::Remove(nPos);
    void* p = YPLContainer::Remove(nPos);
    --nCount;
    return p;
}

// Never adds a key: if nKey is absent, p is not stored.
void* YPLTable::Replace(unsigned long nKey, void* p)
{
    const unsigned long nPos = ImplGetIndex(nKey);
    if (nPos == YPL_NO_POSITION)
        return nullptr;
    return YPLContainer::Replace(p, nPos + 1);
}

void* YPLTable::Get(unsigned long nKey) const
{
    const unsigned long nPos = ImplGetIndex(nKey);
    return nPos == YPL_NO_POSITION ? nullptr : GetObject(nPos + 1);
}

bool YPLTable::IsKeyValid(unsigned long nKey) const
{
    return ImplGetIndex(nKey) != YPL_NO_POSITION;
}

// Scans in key order, so an item stored under several keys yields the lowest. Only item positions
// are compared, because a key could have the same value as the pointer.
unsigned long YPLTable::GetKey(const void* p) const
{
    for (unsigned long i = 0; i < nCount; ++i) {
        if (GetObject(2 * i + 1) == p)
            return ImpKey(i);
    }
    return YPL_NO_POSITION;
}

unsigned long YPLTable::SearchKey(unsigned long nKey, unsigned long* pPos) const
{
    unsigned long nIndex = 0;
    const unsigned long nPos = ImplGetIndex(nKey, &nIndex);
    if (pPos)
        *pPos = nIndex / 2;
    return nPos == YPL_NO_POSITION ? YPL_NO_POSITION : nPos / 2;
}

// Prefers the key after the highest one, even if lower ones are free: 1, 2, 5 gives 6. Only when
// the highest is above 0xFFFFFFFD does it look for a gap from nStartKey on; 1, 2, 0xFFFFFFFE with
// start 1 gives 3. Zero means that no key was found. The key is not reserved.
unsigned long YPLTable::GetUniqueKey(unsigned long nStartKey) const
{
    if (!nCount)
        return nStartKey;
    const unsigned long nLastKey = ImpKey(nCount - 1);
    if (nLastKey < nStartKey)
        return nStartKey;
    if (nLastKey <= 0xFFFFFFFDUL)
        return nLastKey + 1;
    unsigned long nEntry = 0;
    if (SearchKey(nStartKey, &nEntry) == YPL_NO_POSITION)
        return nStartKey;
    // Walk the run of consecutive keys that starts at nStartKey.
    unsigned long nKey = nStartKey;
    while (nEntry < nCount && ImpKey(nEntry) == nKey && nKey < 0xFFFFFFFEUL) {
        ++nEntry;
        ++nKey;
    }
    return nKey < 0xFFFFFFFEUL ? nKey : 0;
}

unsigned long YPLTable::ImpCurEntry() const
{
    return YPLContainer::GetCurPos() / 2;
}

// The cursor rests on the key's position, and ImpCurEntry halves it back to the entry number.
void* YPLTable::ImpSeekEntry(unsigned long nEntry)
{
    YPLContainer::Seek(nEntry * 2);
    return GetObject(nEntry * 2 + 1);
}

void* YPLTable::Seek(unsigned long nKey)
{
    const unsigned long nPos = ImplGetIndex(nKey);
    return nPos == YPL_NO_POSITION ? nullptr : ImpSeekEntry(nPos / 2);
}

void* YPLTable::Seek(void* p)
{
    for (unsigned long i = 0; i < nCount; ++i) {
        if (GetObject(2 * i + 1) == p)
            return ImpSeekEntry(i);
    }
    return nullptr;
}

void* YPLTable::First()
{
    return nCount ? ImpSeekEntry(0) : nullptr;
}

void* YPLTable::Last()
{
    return nCount ? ImpSeekEntry(nCount - 1) : nullptr;
}

// At the end the cursor stays on the last entry, so GetCurObject still returns that item after a
// null from here.
void* YPLTable::Next()
{
    if (!nCount)
        return nullptr;
    const unsigned long nEntry = ImpCurEntry();
    return nEntry + 1 < nCount ? ImpSeekEntry(nEntry + 1) : nullptr;
}

void* YPLTable::Prev()
{
    if (!nCount)
        return nullptr;
    const unsigned long nEntry = ImpCurEntry();
    return nEntry > 0 ? ImpSeekEntry(nEntry - 1) : nullptr;
}

void* YPLTable::GetCurObject() const
{
    return nCount ? GetObject(ImpCurEntry() * 2 + 1) : nullptr;
}

void* YPLTable::GetObjectAt(unsigned long nEntry) const
{
    return nEntry < nCount ? GetObject(nEntry * 2 + 1) : nullptr;
}

void YPLTable::Clear()
{
    YPLContainer::Clear();
    // The pair count is separate from the container's own and must be reset with it.
    nCount = 0;
}
