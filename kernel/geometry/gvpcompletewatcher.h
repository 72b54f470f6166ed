#pragma once

#include "kernel/geometry/gvpsmallwatcher.h"
#include "kernel/geometry/yplcontainer.h"

class YPLPolyPolygon;
class YPLXPolyPolygon;

// Shared record of a cutter polygon list; owns the handles it holds.
class GVPCompleteData
{
public:
    GVPCompleteData(quint16 nInitSize, quint16 nResize);
    // The copy's handles share the polygons' point records.
    GVPCompleteData(const GVPCompleteData& rData);
    ~GVPCompleteData();
    GVPCompleteData& operator=(const GVPCompleteData&) = delete;

    GVPSmallWatcher* Get(unsigned long nPos) const { return static_cast<GVPSmallWatcher*>(aList.GetObject(nPos)); }
    void Clear();

    YPLContainer aList;
    quint16 nRefCount = 1;
};

// Copy-on-write list of cutter polygons: the input and the output of the
// editor's merge, subtract and intersect.
class GVPCompleteWatcher
{
public:
    GVPCompleteWatcher(quint16 nInitSize = 16, quint16 nResize = 16);
    explicit GVPCompleteWatcher(const GVPSmallWatcher& rPoly);
    GVPCompleteWatcher(const GVPCompleteWatcher& rList);
    GVPCompleteWatcher(const YPLXPolygon& rPoly, double fScale);
    GVPCompleteWatcher(const YPLXPolyPolygon& rPolyPoly, double fScale);
    ~GVPCompleteWatcher();

    GVPCompleteWatcher& operator=(const GVPCompleteWatcher& rList);

    quint16 Count() const;
    // Reading past the end yields an empty polygon and leaves the list as it is.
    const GVPSmallWatcher& GetObject(quint16 nPos) const;
    // Writing past the end appends a new empty polygon.
    GVPSmallWatcher& operator[](quint16 nPos);

    void Insert(const GVPCompleteWatcher& rList, quint16 nPos = 0xFFFF);
    GVPSmallWatcher Remove(quint16 nPos);
    GVPSmallWatcher Replace(const GVPSmallWatcher& rPoly, quint16 nPos);
    void Clear();

    bool operator==(const GVPCompleteWatcher& rList) const;
    bool operator!=(const GVPCompleteWatcher& rList) const { return !(*this == rList); }

    void SetDirections(const Vector3D& rNormal);
    void FlipDirections();
    void RemoveDoublePoints();
    quint16 RemoveContainedPolygons(bool bAll, bool bTouch);

    YPLXPolyPolygon GetXPolyPolygon() const;
    YPLPolyPolygon GetPolyPolygon() const;

    // Union (or, with bIntersect, common area) of the closed polygons; built
    // with the cutter in kernel_core (kernel/items/gvpextrasmallcutor.cpp).
    void Merge(bool bOrient, bool bIntersect);

private:
    void CheckReference();
    void ReleaseData();

    GVPCompleteData* pImp;
};
