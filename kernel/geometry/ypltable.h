#ifndef YPLTABLE_H
#define YPLTABLE_H

#include "kernel/geometry/yplcontainer.h"

// Items kept by unsigned key, sorted ascending, at most one per key. The
// pairs are stored as consecutive container entries: key, then item.
class YPLTable : private YPLContainer
{
public:
    explicit YPLTable(unsigned short nInitSize = 16, unsigned short nReSize = 16);

    bool Insert(unsigned long nKey, void* p);
    void* Remove(unsigned long nKey);
    void* Replace(unsigned long nKey, void* p);
    void* Get(unsigned long nKey) const;
    bool IsKeyValid(unsigned long nKey) const;
    unsigned long GetKey(const void* p) const;

    // Entry index of the key, or YPL_NO_POSITION with *pPos set to the entry
    // index where the key would go.
    unsigned long SearchKey(unsigned long nKey, unsigned long* pPos = nullptr) const;
    unsigned long GetUniqueKey(unsigned long nStartKey = 1) const;

    void* Seek(unsigned long nKey);
    void* Seek(void* p);
    void* First();
    void* Last();
    void* Next();
    void* Prev();
    void* GetCurObject() const;
    // Item of the entry at position nEntry in key order, null out of range.
    void* GetObjectAt(unsigned long nEntry) const;

    unsigned long Count() const { return nCount; }
    void Clear();

    // Container position (even) of the key, or YPL_NO_POSITION with
    // *pIndex set to the container position where the key would go.
    unsigned long ImplGetIndex(unsigned long nKey, unsigned long* pIndex = nullptr) const;

private:
    unsigned long ImpKey(unsigned long nEntry) const;
    unsigned long ImpCurEntry() const;
    void* ImpSeekEntry(unsigned long nEntry);

    unsigned long nCount;
};

#endif // YPLTABLE_H
