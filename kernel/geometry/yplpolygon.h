#ifndef YPLPOLYGON_H
#define YPLPOLYGON_H

#include "kernel/geometry/gvprect.h"

#include <QtGlobal>

class QDataStream;
class QPainterPath;
class YPLPolyPolygon;

// One flag byte per point; two control points between two ordinary points
// make one cubic segment.
enum YPLPolyFlags : quint8
{
    YPL_POLY_NORMAL = 0,
    YPL_POLY_SMOOTH = 1,
    YPL_POLY_CONTROL = 2,
    YPL_POLY_SYMMTR = 3
};

// Shape made by the arc constructor.
enum YPLPolyStyle
{
    YPL_POLY_ARC = 1,
    YPL_POLY_PIE = 2,
    YPL_POLY_CHORD = 3
};

// Option bits of YPLPolygon::Optimize.
enum : quint32
{
    YPL_POLY_OPTIMIZE_OPEN = 1,
    YPL_POLY_OPTIMIZE_CLOSE = 2,
    YPL_POLY_OPTIMIZE_NO_SAME = 4,
    YPL_POLY_OPTIMIZE_REDUCE = 8,
    YPL_POLY_OPTIMIZE_EDGES = 16
};

// Largest number of points a polygon can hold.
constexpr quint16 YPL_POLY_MAXPOINTS = 0xFFFF;

// Parameters of Optimize: option 8 reads the value as a distance, option 16
// as a percentage (its low 16 bits).
struct YPLPolyOptimizeData
{
    quint32 nOptimizeFlags = 0;
    quint64 nValue = 0;
};

// Shared point record; 0 references marks the static empty record.
class YPLImplPolygon
{
public:
    GVPPoint* mpPointAry = nullptr;
    quint8* mpFlagAry = nullptr;
    quint16 mnPoints = 0;
    quint16 mnRefCount = 0;

    YPLImplPolygon() = default;
    YPLImplPolygon(quint16 nInitSize, bool bFlags = false);
    YPLImplPolygon(quint16 nPoints, const GVPPoint* pPtAry, const quint8* pInitFlags);
    YPLImplPolygon(const YPLImplPolygon& rImpl);
    ~YPLImplPolygon();
    YPLImplPolygon& operator=(const YPLImplPolygon&) = delete;

    void ImplSetSize(quint16 nSize, bool bResize = true);
    // Returns false when the gap would take the record beyond 65535 points.
    bool ImplSplit(quint16 nPos, quint16 nSpace, const YPLImplPolygon* pInitPoly = nullptr);
    void ImplRemove(quint16 nPos, quint16 nCount);
    void ImplCreateFlagArray();
};

class YPLPolygon
{
public:
    YPLPolygon();
    explicit YPLPolygon(quint16 nSize);
    YPLPolygon(quint16 nPoints, const GVPPoint* pPtAry, const quint8* pFlagAry = nullptr);
    YPLPolygon(const YPLPolygon& rPoly);
    explicit YPLPolygon(const GVPRect& rRect);
    YPLPolygon(const GVPRect& rRect, quint32 nHorzRound, quint32 nVertRound);
    YPLPolygon(const GVPPoint& rCenter, long nRadX, long nRadY, quint16 nPoints = 0);
    YPLPolygon(const GVPRect& rBound, const GVPPoint& rStart, const GVPPoint& rEnd, YPLPolyStyle eStyle);
    YPLPolygon(const GVPPoint& rBezPt1, const GVPPoint& rCtrlPt1,
               const GVPPoint& rBezPt2, const GVPPoint& rCtrlPt2, quint16 nPoints = 0);
    ~YPLPolygon();

    YPLPolygon& operator=(const YPLPolygon& rPoly);
    void Clear();

    // Points and flags
    quint16 GetSize() const { return mpImplPolygon->mnPoints; }
    void SetSize(quint16 nNewSize);
    const GVPPoint& GetPoint(quint16 nPos) const { return mpImplPolygon->mpPointAry[nPos]; }
    void SetPoint(const GVPPoint& rPt, quint16 nPos);
    GVPPoint& operator[](quint16 nPos);
    const GVPPoint* GetConstPointAry() const { return mpImplPolygon->mpPointAry; }
    GVPPoint* ImplGetPointAry();

    quint8 GetFlags(quint16 nPos) const
    {
        return mpImplPolygon->mpFlagAry ? mpImplPolygon->mpFlagAry[nPos] : quint8(YPL_POLY_NORMAL);
    }
    void SetFlags(quint16 nPos, quint8 eFlags);
    bool HasFlags() const { return mpImplPolygon->mpFlagAry != nullptr; }
    bool IsControl(quint16 nPos) const;
    bool IsSmooth(quint16 nPos) const;
    const quint8* GetConstFlagAry() const { return mpImplPolygon->mpFlagAry; }
    quint8* ImplGetFlagAry();

    // Insertions that would take the polygon beyond 65535 points are refused.
    void Insert(quint16 nPos, const GVPPoint& rPt, quint8 eFlags = YPL_POLY_NORMAL);
    void Insert(quint16 nPos, const YPLPolygon& rPoly);
    void Remove(quint16 nPos, quint16 nCount);

    // Queries
    bool IsRect() const;
    bool IsClosed() const;
    GVPRect GetBoundRect() const;
    double GetSignedArea() const;
    double GetArea() const;
    bool IsRightOrientated() const;
    bool IsInside(const GVPPoint& rPt) const;
    double CalcDistance(quint16 nPt1, quint16 nPt2) const;
    bool IsEqual(const YPLPolygon& rPoly) const;
    // Identity: true only when both handles share one record.
    bool operator==(const YPLPolygon& rPoly) const { return mpImplPolygon == rPoly.mpImplPolygon; }
    bool operator!=(const YPLPolygon& rPoly) const { return !operator==(rPoly); }

    // Transformations; angles in tenths of a degree
    void Move(long nHorzMove, long nVertMove);
    void Translate(const GVPPoint& rTrans);
    void Scale(double fScaleX, double fScaleY);
    void Rotate(const GVPPoint& rCenter, double fSin, double fCos);
    void Rotate(const GVPPoint& rCenter, quint16 nAngle10);
    void SlantX(long nYRef, double fSin, double fCos);
    void SlantY(long nXRef, double fSin, double fCos);
    void Distort(const GVPRect& rRefRect, const YPLPolygon& rDistortedRect);

    void GenPath(QPainterPath& rPath) const;

    // Clipping and simplification
    void Clip(const GVPRect& rRect, bool bPolygon = true);
    void Optimize(quint32 nOptimizeFlags, const YPLPolyOptimizeData* pData = nullptr);
    static void ImplReduceEdges(YPLPolygon& rPoly, const double& rArea, quint16 nPercent);
    void AdaptiveSubdivide(YPLPolygon& rResult, double d = 1.0) const;
    void GetSimple(YPLPolygon& rResult, long nDistance = 0) const;

    // Boolean operations: they leave the result list as it was.
    void GetIntersection(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetUnion(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetDifference(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetXOR(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;

    // Flagged stream form: plain form, has-flags, flag bytes.
    void Read(QDataStream& rIStream);
    void Write(QDataStream& rOStream) const;
    void ImplRead(QDataStream& rIStream);
    void ImplWrite(QDataStream& rOStream) const;

    friend QDataStream& operator>>(QDataStream& rIStream, YPLPolygon& rPoly);
    friend QDataStream& operator<<(QDataStream& rOStream, const YPLPolygon& rPoly);

private:
    void ImplMakeUnique();
    void ImplRelease();
    void ImplSetImpl(YPLImplPolygon* pImpl);

    YPLImplPolygon* mpImplPolygon;
};

QDataStream& operator>>(QDataStream& rIStream, YPLPolygon& rPoly);
QDataStream& operator<<(QDataStream& rOStream, const YPLPolygon& rPoly);

#endif
