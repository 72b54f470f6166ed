#pragma once

#include "kernel/geometry/containersorter.h"
#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QString>

class CGVDrawShape;
class CGVPage;
class CGVPageView;
class GVPObjList;
class GVPRect;

// An ordered set of 16-bit ids (point numbers or glue-point ids), kept as
// pointer-sized integers in a container.
class GVXUShortCont
{
public:
    GVXUShortCont(unsigned short blockSize = 1024, unsigned short initSize = 32, unsigned short reSize = 32)
        : m_aArr(blockSize, initSize, reSize) {}

    void Clear() { m_aArr.Clear(); m_bSorted = 1; }
    void Sort();
    // Clears the sorted flag when the id at the position breaks the order;
    // a position past the end reads as id 0 at the count.
    void CheckSort(unsigned long pos);
    void Insert(quint16 id, unsigned long pos = 0xFFFF);
    void Remove(unsigned long pos) { m_aArr.Remove(pos); }
    void Replace(quint16 id, unsigned long pos) { m_aArr.Replace(reinterpret_cast<void*>(quintptr(id)), pos); }
    quint16 GetObject(unsigned long pos) const { return quint16(reinterpret_cast<quintptr>(m_aArr.GetObject(pos))); }
    // 0xFFFF when absent.
    unsigned long GetPos(quint16 id) const;
    unsigned long GetCount() const { return m_aArr.Count(); }
    bool Exist(quint16 id) const { return GetPos(id) != 0xFFFF; }
    int IsSorted() const { return m_bSorted; }
    void SetSorted(int on) { m_bSorted = on; }
    int IsUnique() const { return m_bUnique; }
    bool operator==(const GVXUShortCont& o) const { return m_aArr == o.m_aArr; }
    YPLContainer& GetContainer() { return m_aArr; }

private:
    YPLContainer m_aArr;
    qint32 m_bSorted = 1;
    qint32 m_bUnique = 1;
};

class ImpGVXUShortContSorter : public ContainerSorter
{
public:
    explicit ImpGVXUShortContSorter(YPLContainer& cont) : ContainerSorter(cont) {}
    int Compare(const void* a, const void* b) const override;
};

// One marked shape, the page view it was marked in and the ids of its
// points and glue points that are marked in their own right.
class GVPMark
{
public:
    GVPMark(CGVDrawShape* shape = nullptr, CGVPageView* pageView = nullptr)
        : m_pObj(shape), m_pPageView(pageView) {}
    GVPMark(const GVPMark& src) { *this = src; }
    GVPMark& operator=(const GVPMark& src);
    bool operator==(const GVPMark& o) const;
    bool operator!=(const GVPMark& o) const { return !(*this == o); }
    ~GVPMark();

    CGVDrawShape* GetObj() const { return m_pObj; }
    void SetObj(CGVDrawShape* shape) { m_pObj = shape; }
    CGVPageView* GetPageView() const { return m_pPageView; }
    void SetPageView(CGVPageView* pageView) { m_pPageView = pageView; }
    CGVPage* GetPage() const;
    GVPObjList* GetObjList() const;

    GVXUShortCont* GetMarkedPoints() const { return m_pPoints; }
    GVXUShortCont* GetMarkedLines() const { return m_pLines; }
    GVXUShortCont* GetMarkedGluePoints() const { return m_pGluePoints; }
    // The set, created on first use.
    GVXUShortCont* ForceMarkedPoints();
    GVXUShortCont* ForceMarkedLines();
    GVXUShortCont* ForceMarkedGluePoints();

    int IsCon1() const { return m_bCon1; }
    void SetCon1(int on) { m_bCon1 = on; }
    int IsCon2() const { return m_bCon2; }
    void SetCon2(int on) { m_bCon2 = on; }
    quint16 GetUser() const { return m_nUser; }
    void SetUser(quint16 n) { m_nUser = n; }

private:
    static void CopyCont(GVXUShortCont*& target, const GVXUShortCont* source);

    CGVDrawShape* m_pObj = nullptr;
    CGVPageView* m_pPageView = nullptr;
    GVXUShortCont* m_pPoints = nullptr;
    GVXUShortCont* m_pLines = nullptr;
    GVXUShortCont* m_pGluePoints = nullptr;
    // End 1 of the connector (an edge mark) is attached to the marked node.
    qint32 m_bCon1 = 0;
    qint32 m_bCon2 = 0;
    quint16 m_nUser = 0;
};

class ImpGVPMarkListSorter : public ContainerSorter
{
public:
    explicit ImpGVPMarkListSorter(YPLContainer& cont) : ContainerSorter(cont) {}
    int Compare(const void* a, const void* b) const override;
};

// The selection of a view: one mark per shape, put in the order of the
// lists and positions of the shapes only when a reader asks for it.
class GVPMarkList
{
public:
    GVPMarkList();
    GVPMarkList(const GVPMarkList& src);
    GVPMarkList& operator=(const GVPMarkList& src);
    ~GVPMarkList();

    unsigned long GetMarkCount() const { return m_aList.Count(); }
    GVPMark* GetMark(unsigned long n) const { return static_cast<GVPMark*>(m_aList.GetObject(n)); }

    void ForceSort() { if (!m_bSorted) ImpForceSort(); }
    void Clear();
    // 0xFFFF for null or an unmarked shape.
    unsigned long FindObject(const CGVDrawShape* shape) const;
    void InsertEntry(const GVPMark& mark, int checkSort = 1);
    void DeleteMark(unsigned long n);
    void ReplaceMark(const GVPMark& mark, unsigned long n);
    void Merge(const GVPMarkList& src, int reverse = 0);
    bool DeletePageView(const CGVPageView& pageView);
    bool InsertPageView(const CGVPageView& pageView);

    const QString& GetMarkDescription() const;
    const QString& GetPointMarkDescription(int glue = 0) const;
    quint32 GetPageViewAnz() const;
    CGVPageView* GetPageView(quint16) const { return nullptr; }
    bool TakeBoundRect(const CGVPageView* pageView, GVPRect& rect) const;
    bool TakeSnapRect(const CGVPageView* pageView, GVPRect& rect) const;

    int IsSorted() const { return m_bSorted; }
    void SetUnsorted() { m_bSorted = 0; }
    void SetNameDirty() { m_bNameOk = m_bPointNameOk = m_bGluePointNameOk = 0; }

private:
    void ImpForceSort();
    template <typename Rect>
    bool ImpTakeRect(const CGVPageView* pageView, GVPRect& rect, Rect shapeRect) const;

    YPLContainer m_aList;
    mutable QString m_aMarkName;
    mutable QString m_aPointName;
    mutable QString m_aGluePointName;
    mutable qint32 m_bPointNameOk = 0;
    mutable qint32 m_bGluePointNameOk = 0;
    mutable qint32 m_bNameOk = 0;
    qint32 m_bSorted = 1;
};
