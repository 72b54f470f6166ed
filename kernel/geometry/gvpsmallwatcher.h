#pragma once

#include "kernel/geometry/vector3d.h"

#include <QtCore/QtGlobal>

class YPLPolygon;
class YPLXPolygon;

// Tolerance of every comparison of the polygon cutter.
constexpr double GVP_CUT_EPSILON = 1e-7;

// Points closer than the tolerance in x and y count as one; z is not compared.
inline bool GVPCutPointsCoincide(const Vector3D& a, const Vector3D& b)
{
    return (a.x - b.x < GVP_CUT_EPSILON && b.x - a.x < GVP_CUT_EPSILON)
        && (a.y - b.y < GVP_CUT_EPSILON && b.y - a.y < GVP_CUT_EPSILON);
}

// Point-in-polygon test fed one edge at a time (P a point, Q its predecessor);
// shared by the cutter polygon and the cutter's rings.
class GVPInsideTest
{
public:
    GVPInsideTest(const Vector3D& rPnt, bool bTouch) : aPnt(rPnt), bTouch(bTouch) {}
    // False once the answer is known (a touching point).
    bool Edge(const Vector3D& rP, const Vector3D& rQ);
    bool Result() const { return bInside; }

private:
    Vector3D aPnt;
    bool bTouch;
    bool bInside = false;
};

// Shared point record of a cutter polygon. Entries beyond the point count are zero.
class GVPSmallData
{
public:
    GVPSmallData(quint16 nInitSize, quint16 nResize);
    // Frees the source's pending array first, so the source changes too.
    GVPSmallData(GVPSmallData& rData);
    ~GVPSmallData();
    GVPSmallData& operator=(const GVPSmallData&) = delete;

    void CheckPointDelete();
    void Resize(quint16 nNewSize, bool bDeletePoints = true);
    // Refused (false, nothing changed) when the count would pass 65535.
    bool InsertSpace(quint16 nPos, quint16 nCount);
    void Remove(quint16 nPos, quint16 nCount);

    bool IsClosed() const { return nFlags & FlagClosed; }
    void SetClosedFlag(bool bClosed);

    enum : quint8 { FlagDeleteOld = 1, FlagClosed = 2 };

    Vector3D* pPointAry = nullptr;
    // The array a growing point access replaced; kept so that a point
    // reference taken just before stays readable until the next operation.
    Vector3D* pOldPointAry = nullptr;
    quint16 nSize = 0;
    quint16 nResize = 0;
    quint16 nPoints = 0;
    quint16 nRefCount = 1;
    quint8 nFlags = 0;
};

// Copy-on-write polygon of the cutter: double points with z = 0, y pointing
// up (a screen point (x, y) is held as (x, -y)).
class GVPSmallWatcher
{
public:
    GVPSmallWatcher(quint16 nInitSize = 16, quint16 nResize = 16);
    GVPSmallWatcher(const GVPSmallWatcher& rPoly);
    // Every point becomes a vertex, control points included; a repeated
    // closing point closes the polygon and is dropped.
    GVPSmallWatcher(const YPLXPolygon& rPoly, double fScale);
    ~GVPSmallWatcher();

    GVPSmallWatcher& operator=(const GVPSmallWatcher& rPoly);

    bool IsClosed() const { return pImp->IsClosed(); }
    void SetClosed(bool bClosed);
    quint16 GetSize() const { return pImp->nSize; }
    void SetSize(quint16 nNewSize);
    quint16 GetPointCount() const { return pImp->nPoints; }
    void SetPointCount(quint16 nPoints);
    void Remove(quint16 nPos, quint16 nCount);

    const Vector3D& operator[](quint16 nPos) const;
    // Grows the polygon to reach the index.
    Vector3D& operator[](quint16 nPos);

    bool operator==(const GVPSmallWatcher& rPoly) const;
    bool operator!=(const GVPSmallWatcher& rPoly) const { return !(*this == rPoly); }

    double length() const;
    quint16 GetHighestEdge() const;
    Vector3D GetNormal() const;
    bool IsClockwise(const Vector3D& rNormal) const;
    void FlipDirection();
    void RemoveDoublePoints();
    bool IsInside(const Vector3D& rPnt, bool bTouch = false) const;
    // True when every point of the other polygon is inside this one.
    bool IsInside(const GVPSmallWatcher& rPoly, bool bTouch = false) const;

    YPLPolygon GetPolygon() const;
    YPLXPolygon GetYPLXPolygon() const;

    // Edge test bits of FindCut.
    enum : quint16
    {
        CutCross = 1,
        CutStartAOnB = 2,
        CutStartBOnA = 4,
        CutEndAOnB = 8,
        CutEndBOnA = 16
    };

    static bool FindPointInLine(const Vector3D& rPnt, const Vector3D& rStart, const Vector3D& rDir,
                                double* pCut = nullptr);
    static quint16 FindCut(const Vector3D& rP1, const Vector3D& rD1, const Vector3D& rP2,
                           const Vector3D& rD2, quint16 nTest = CutCross, double* pCut1 = nullptr,
                           double* pCut2 = nullptr);
    quint16 FindCut(quint16 nEdge1, quint16 nEdge2, quint16 nTest = CutCross, double* pCut1 = nullptr,
                    double* pCut2 = nullptr) const;
    quint16 FindCut(quint16 nEdge1, const GVPSmallWatcher& rPoly, quint16 nEdge2, quint16 nTest = CutCross,
                    double* pCut1 = nullptr, double* pCut2 = nullptr) const;

private:
    void CheckReference();
    void ReleaseData();
    Vector3D EdgeStart(quint16 nEdge) const { return pImp->pPointAry[nEdge]; }
    Vector3D EdgeDirection(quint16 nEdge) const;

    GVPSmallData* pImp;
};
