#ifndef YPLUNIQUEINDEX_H
#define YPLUNIQUEINDEX_H

#include "kernel/geometry/yplcontainer.h"

#include <utility>

// Array of slots handing out unique indices (start index + slot) for the
// items stored in it. A slot is free when it holds null. Never owns items.
class YPLUniqueIndex : private YPLContainer
{
public:
    YPLUniqueIndex(unsigned long nStartIndex = 0, unsigned long nInitSize = 16,
                   unsigned long nReSize = 16);
    YPLUniqueIndex(const YPLUniqueIndex& rIndex) = default;
    YPLUniqueIndex& operator=(const YPLUniqueIndex& rIndex) = default;

    unsigned long Insert(void* p);
    unsigned long Insert(unsigned long nIndex, void* p);
    void* Remove(unsigned long nIndex);
    void* Replace(unsigned long nIndex, void* p);

    void* Get(unsigned long nIndex) const;
    bool IsIndexValid(unsigned long nIndex) const;
    unsigned long GetIndex(const void* p) const;
    unsigned long GetCurIndex() const;

    void* Seek(unsigned long nIndex);
    void* Seek(void* p);
    void* First();
    void* Last();
    void* Next();
    void* Prev();

    // Number of occupied slots.
    unsigned long Count() const { return nCount; }

    bool operator==(const YPLUniqueIndex& rIndex) const;

protected:
    unsigned long GetStartIndex() const { return nStartIndex; }

private:
    void* ImpSeekSlot(unsigned long nSlot);
    long ImpFindOccupied(unsigned long nFrom, bool bForward) const;

    unsigned long nReSize;
    unsigned long nStartIndex;
    unsigned long nUniqIndex;
    unsigned long nCount;
};

// One id handed out by YPLUniqueIdContainer; freed with its last reference.
class YPLUniqueIdRec
{
public:
    explicit YPLUniqueIdRec(unsigned long nNewId = 0, unsigned short nRefs = 0)
        : nId(nNewId), nRefCount(nRefs) {}

    void AddRef() { ++nRefCount; }
    void Release()
    {
        if (--nRefCount == 0)
            delete this;
    }

    unsigned long nId;
    unsigned short nRefCount;
};

// Handle to an id record; holds one reference.
class YPLUniqueIdRef
{
public:
    YPLUniqueIdRef() : pRec(nullptr) {}
    explicit YPLUniqueIdRef(YPLUniqueIdRec* pRecord) : pRec(pRecord)
    {
        if (pRec)
            pRec->AddRef();
    }
    YPLUniqueIdRef(const YPLUniqueIdRef& rRef) : YPLUniqueIdRef(rRef.pRec) {}
    YPLUniqueIdRef& operator=(const YPLUniqueIdRef& rRef)
    {
        YPLUniqueIdRef aCopy(rRef);
        std::swap(pRec, aCopy.pRec);
        return *this;
    }
    ~YPLUniqueIdRef()
    {
        if (pRec)
            pRec->Release();
    }

    bool IsValid() const { return pRec != nullptr; }
    unsigned long GetId() const { return pRec ? pRec->nId : YPL_NO_POSITION; }
    unsigned short GetRefCount() const { return pRec ? pRec->nRefCount : 0; }

private:
    YPLUniqueIdRec* pRec;
};

// Hands out reference-counted unique ids; records nobody else holds are
// collected every fifty creations.
class YPLUniqueIdContainer : private YPLUniqueIndex
{
public:
    YPLUniqueIdContainer(unsigned long nStartIndex = 0, unsigned long nInitSize = 16,
                         unsigned long nReSize = 16);
    YPLUniqueIdContainer(const YPLUniqueIdContainer& rContainer);
    YPLUniqueIdContainer& operator=(const YPLUniqueIdContainer& rContainer);
    ~YPLUniqueIdContainer();

    YPLUniqueIdRef CreateId();
    static YPLUniqueIdRef CreateFreeId(unsigned long nId);
    YPLUniqueIdRef CreateIdProt(unsigned long nId);

    // Releases the records whose only holder is this container, or all of them.
    void Clear(bool bAll);

    using YPLUniqueIndex::Count;
    using YPLUniqueIndex::IsIndexValid;

private:
    void ImpAddRefAll();

    unsigned short nCollectCount;
};

#endif // YPLUNIQUEINDEX_H
