#pragma once

#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvsetofbyte.h"

#include <vector>

class GVPExtraSmallData;

// One point of a cutter ring. Rings link through previous and next; while
// cuts are solved every node also sits in one node list.
class GVPSmallDataNode
{
public:
    // With a node, the new node follows it in that node's ring; without one
    // it forms a ring of its own.
    explicit GVPSmallDataNode(const Vector3D& rPnt, GVPSmallDataNode* pNode = nullptr);
    ~GVPSmallDataNode();
    GVPSmallDataNode(const GVPSmallDataNode&) = delete;
    GVPSmallDataNode& operator=(const GVPSmallDataNode&) = delete;
    // Nodes come from slabs of the creating thread: a merge makes and drops
    // thousands of them. A node is deleted on the thread that made it.
    static void* operator new(std::size_t nSize);
    static void operator delete(void* p, std::size_t nSize);

    bool IsInside(const Vector3D& rPnt, bool bTouch) const;
    bool IsPolyInside(const GVPSmallDataNode* pOther) const;
    void GetVolume(GVPExtraSmallData& rVolume) const;
    int GetOrientation() const;
    void SwapOrientation();
    void SwapNextPointers(GVPSmallDataNode* pOther);
    // Puts this node into the ring of pNode, directly after it.
    void LinkAfter(GVPSmallDataNode* pNode);
    void AddToList(GVPSmallDataNode*& rpList);
    void RemFromList(GVPSmallDataNode*& rpList);
    void CalcMinMaxX(double& rMax, double& rMin) const;
    void CalcMinMaxY(double& rMax, double& rMin) const;

    Vector3D aPoint;
    GVPSmallDataNode* pPrev;
    GVPSmallDataNode* pNext;
    GVPSmallDataNode* pListNext;
    GVPSmallDataNode* pListPrev;
    // Marks of the passes over the rings, each pass with a stamp of its own
    // (GVPExtraSmallCutor::NewStamp): reconnected since last judged, and seen.
    quint64 nMoved = 0;
    quint64 nSeen = 0;
};

// One cut: two coincident nodes at which the rings are reconnected.
class GVPSmallDataCalc
{
public:
    GVPSmallDataCalc(GVPSmallDataNode* pA, GVPSmallDataNode* pB, int bFix, int nOrient)
        : pNodeA(pA), pNodeB(pB), bFixOrientation(bFix), nOrientation(nOrient)
    {
    }
    // Cuts come from slabs of the creating thread, as nodes do.
    static void* operator new(std::size_t nSize);
    static void operator delete(void* p, std::size_t nSize);
    void Solve();

    GVPSmallDataNode* pNodeA;
    GVPSmallDataNode* pNodeB;
    int bFixOrientation;
    int nOrientation;
};

// Cuts waiting to be solved; the list owns them.
class GVPSmallDataCalcList : public YPLContainer
{
public:
    GVPSmallDataCalcList(unsigned short nInitSize, unsigned short nResize);
    ~GVPSmallDataCalcList();
    GVPSmallDataCalcList(const GVPSmallDataCalcList&) = delete;
    GVPSmallDataCalcList& operator=(const GVPSmallDataCalcList&) = delete;

    GVPSmallDataCalc* GetCalc(unsigned long nPos) const { return static_cast<GVPSmallDataCalc*>(GetObject(nPos)); }
    void Append(GVPSmallDataCalc* pCalc) { YPLContainer::Insert(pCalc, YPL_NO_POSITION); }
    void DeleteAll();
};

// One ring's record in the inclusion test.
class GVPExtraSmallData
{
public:
    void Init(const GVPSmallDataNode* pHead);

    GVVector3D aVolume;
    qint16 nInclusion = 0;
    qint32 nOrientation = 0;
};

// Cuts closed polygons into simple rings and keeps the outlines of their
// union or of their common area; lives for one merge.
class GVPExtraSmallCutor
{
public:
    GVPExtraSmallCutor();
    ~GVPExtraSmallCutor();
    GVPExtraSmallCutor(const GVPExtraSmallCutor&) = delete;
    GVPExtraSmallCutor& operator=(const GVPExtraSmallCutor&) = delete;

    static bool DoVolumesIntersect(const GVVector3D& rVol1, const GVVector3D& rVol2);
    static bool DoVolumesInclude(const GVVector3D& rVol1, const GVVector3D& rVol2);
    static GVPSmallDataNode* CreateNewPoly(const GVPSmallWatcher& rPoly);
    static void DeletePoly(GVPSmallDataNode* pHead);
    static void AddAllNodes(GVPSmallDataNode* pHead, GVPSmallDataNode*& rpList);
    static GVPSmallDataNode* ExtractNextPoly(GVPSmallDataNode*& rpList);
    static GVPSmallDataCalc* GetExistingCut(const GVPSmallDataCalcList& rCuts, const GVPSmallDataNode* pNode1,
                                            const GVPSmallDataNode* pNode2);
    static bool IsCrossover(const GVPSmallDataNode* pA, const GVPSmallDataNode* pB);
    static bool IsCrossover(const GVPSmallDataCalc* pStart, const GVPSmallDataCalc* pEnd);
    // A stamp no node carries yet.
    static quint64 NewStamp();

    void PolysToList(GVPSmallDataNode*& rpList);
    void ListToPolys(GVPSmallDataNode*& rpList);
    void SolveAllCuts(GVPSmallDataCalcList& rCuts);
    void AddGVPCompleteWatcher(GVPCompleteWatcher& rPolys, bool bOrient);
    void RemoveSelfIntersections();
    void RemoveDoubleIntersections();
    void RemoveIncludedPolygons(bool bKeep);
    // RemoveDoubleIntersections and RemoveIncludedPolygons(true) in one,
    // large sets of outlines taken in parts.
    void UniteRings();
    void GetGVPCompleteWatcher(GVPCompleteWatcher& rPolys);

    unsigned long RingCount() const { return aRings.size(); }
    GVPSmallDataNode* Ring(unsigned long nPos) const { return aRings[nPos]; }

private:
    // Up to this many outlines are united in one go.
    static constexpr unsigned long kUnitePart = 2;
    struct PlacedRing;
    // Adds the union of the rings from pFirst to pLast, all running one way.
    void UniteParts(PlacedRing* pFirst, PlacedRing* pLast);

    std::vector<GVPSmallDataNode*> aRings;
    GVPCompleteWatcher aUncut;
};
