#ifndef YPLCONTAINER_H
#define YPLCONTAINER_H

#include <QtCore/QtGlobal>

// Result of every lookup that finds nothing, and the append position.
#define YPL_NO_POSITION 0xFFFF

class YPLBlock;

// Untyped list of item pointers kept in a chain of blocks, with a current
// position for cursor-style walking. It never owns its items.
class YPLContainer
{
public:
    YPLContainer(unsigned short nBlockSize, unsigned short nInitSize, unsigned short nReSize);
    explicit YPLContainer(unsigned long nElements);
    YPLContainer(const YPLContainer& rContainer);
    ~YPLContainer();

    YPLContainer& operator=(const YPLContainer& rContainer);

    void Insert(void* p);
    void Insert(void* p, unsigned long nPos);
    bool Insert(void* pNew, void* pOld);

    void* Remove();
    void* Remove(unsigned long nPos);

    void* Replace(void* p);
    void* Replace(void* p, unsigned long nPos);

    void Clear();
    void SetSize(unsigned long nNewSize);

    void* GetCurObject() const;
    unsigned long GetCurPos() const;
    void* GetObject(unsigned long nPos) const;
    void** GetObjectPtr(unsigned long nPos) const;
    // All Count() items in one array when they lie in a single block, else
    // null: short lists are walked without a lookup per position. Valid
    // until the list changes.
    void* const* GetContiguous() const;
    // Asks the processor to fetch the first block of the chain (step 1), or
    // the item pointers it holds (step 2, the block fetched by then), for a
    // walk soon.
    void Prefetch(int nStep) const;

    bool Find(const void* p) const;
    unsigned long GetPos(const void* p) const;
    unsigned long GetPos(const void* p, unsigned long nStartIndex, bool bForward = true) const;

    void* Seek(unsigned long nPos);
    void* First();
    void* Last();
    void* Next();
    void* Prev();

    unsigned long Count() const { return nCount; }

    bool operator==(const YPLContainer& rContainer) const;
    bool operator!=(const YPLContainer& rContainer) const { return !(*this == rContainer); }

private:
    friend class tst_YPLContainer;

    void ImpCopyYPLContainer(const YPLContainer& rContainer);
    void ImpInsert(YPLBlock* pBlock, void* p, unsigned short nIndex);
    void* ImpRemove(YPLBlock* pBlock, unsigned short nIndex);
    void ImpAppendNulls(unsigned long nNew);
    YPLBlock* ImpLocate(unsigned long nPos, unsigned short& rIndex) const;
    YPLBlock* ImpFind(const void* p, unsigned short& rIndex) const;

    YPLBlock* pFirstBlock;
    YPLBlock* pCurBlock;
    YPLBlock* pLastBlock;
    unsigned short nCurIndex;
    unsigned short nBlockSize;
    unsigned short nInitSize;
    unsigned short nReSize;
    quint64 nCount;
    // Where the last positional lookup ended; dropped by every change of the
    // chain of blocks.
    mutable YPLBlock* pHintBlock = nullptr;
    mutable quint64 nHintStart = 0;
};

// Callback value: a function called with an instance and one data pointer.
typedef long (*YPLLinkFunc)(void* pInstance, void* pData);

class YPLLink
{
public:
    YPLLink() : pInst(nullptr), pFunc(nullptr) {}
    YPLLink(void* pInstance, YPLLinkFunc pFunction) : pInst(pInstance), pFunc(pFunction) {}

    bool IsSet() const { return pFunc != nullptr; }
    void* GetInstance() const { return pInst; }
    YPLLinkFunc GetFunction() const { return pFunc; }

    long Invoke(void* pData) const { return pFunc ? pFunc(pInst, pData) : 0; }

    bool operator==(const YPLLink& rLink) const
    {
        return pFunc == rLink.pFunc && (!pFunc || pInst == rLink.pInst);
    }
    bool operator!=(const YPLLink& rLink) const { return !(*this == rLink); }

private:
    void* pInst;
    YPLLinkFunc pFunc;
};

// List of callbacks; owns the copies of the links it stores.
class GVXLinkList : public YPLContainer
{
public:
    GVXLinkList();
    ~GVXLinkList();
    GVXLinkList(const GVXLinkList&) = delete;
    GVXLinkList& operator=(const GVXLinkList&) = delete;

    void InsertLink(const YPLLink& rLink, unsigned long nPos = YPL_NO_POSITION);
    void RemoveLink(const YPLLink& rLink);
    unsigned long FindEntry(const YPLLink& rLink) const;
    YPLLink* GetLink(unsigned long nPos) const { return static_cast<YPLLink*>(GetObject(nPos)); }
    void Clear();
};

#endif // YPLCONTAINER_H
