#ifndef FXPTRARR_H
#define FXPTRARR_H

#include <QtCore/QtGlobal>

// Growable array of untyped pointers with a 16-bit count; at most 65535
// entries. It never owns what its pointers point to.
class FXPtrarr
{
public:
    typedef int (*ForEachFunc)(void*& rElement, void* pArg);

    explicit FXPtrarr(quint8 nInitSize = 0, quint8 nGrowSize = 0);
    ~FXPtrarr();
    FXPtrarr(const FXPtrarr&) = delete;
    FXPtrarr& operator=(const FXPtrarr&) = delete;

    // The inserts return false when nothing was inserted: out of memory, or
    // the array would pass 65535 entries.
    bool Insert(void* p, quint16 nPos);
    bool Insert(void* const* pSrc, quint16 nCount, quint16 nPos);
    bool Insert(const FXPtrarr& rOther, quint16 nPos, quint16 nStart = 0, quint16 nEnd = 0xFFFF);

    void Replace(void* p, quint16 nPos);
    void Replace(void* const* pSrc, quint16 nCount, quint16 nPos);
    void Remove(quint16 nPos, quint16 nCount = 1);

    void _ForEach(quint16 nStart, quint16 nEnd, ForEachFunc pFunc, void* pArg = nullptr);

    void*& operator[](quint16 nIndex) { return pData[nIndex]; }
    void* operator[](quint16 nIndex) const { return pData[nIndex]; }

    int GetPos(const void* p) const;

    quint16 Count() const { return nA; }
    quint16 GetFree() const { return nFree; }

    void _resize(unsigned long nNewCapacity);

private:
    bool ImpMakeRoom(quint16 nCount);

    void** pData;
    quint16 nFree;
    quint16 nA;
};

// Pointer array of the same layout that only looks pointers up.
class FXPtrarrPlain
{
public:
    FXPtrarrPlain(void** pArray = nullptr, quint16 nCount = 0) : pData(pArray), nA(nCount) {}

    int GetPos(const void* p) const;

    void** pData;
    quint16 nA;
};

#endif // FXPTRARR_H
