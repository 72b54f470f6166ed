#ifndef YPLREGIONBAND_H
#define YPLREGIONBAND_H

#include <QtCore/QtGlobal>

// Band records behind YPLRegion; only the region and its tests use them.

struct YPLBandSpan
{
    YPLBandSpan* mpNextSep = nullptr;
    qint64 mnXLeft = 0;
    qint64 mnXRight = 0;
    bool mbRemoved = false;
};

enum LineType
{
    LINE_ASCENDING = 0,
    LINE_DESCENDING = 1
};

struct YPLBandCrossing
{
    YPLBandCrossing* mpNextBandPoint = nullptr;
    qint64 mnX = 0;
    qint64 mnLineId = 0;
    bool mbEndPoint = false;
    LineType meLineType = LINE_ASCENDING;
    // End points only: the outline vertex (or horizontal run) they meet at.
    qint64 mnJoint = -1;
};

// One band: rows top..bottom inclusive with its spans.
class YPLRegionBandImpl
{
public:
    YPLRegionBandImpl(qint64 nYTop, qint64 nYBottom);
    // Copies spans and touched flag, no crossings and no links.
    YPLRegionBandImpl(const YPLRegionBandImpl& rBand);
    ~YPLRegionBandImpl();
    YPLRegionBandImpl& operator=(const YPLRegionBandImpl&) = delete;

    bool InsertPoint(qint64 nX, qint64 nLineId, bool bEndPoint, LineType eLineType, qint64 nJoint = -1);
    void ProcessPoints();
    void ClearPoints();

    void Union(qint64 nXLeft, qint64 nXRight);
    void Intersect(qint64 nXLeft, qint64 nXRight);
    void Exclude(qint64 nXLeft, qint64 nXRight);
    void XOr(qint64 nXLeft, qint64 nXRight);
    bool OptimizeBand();

    bool IsInside(qint64 nX) const;
    bool IsEmpty() const { return mpFirstSep == nullptr; }
    quint64 SpanCount() const;
    bool SameSpans(const YPLRegionBandImpl& rBand) const;

    YPLRegionBandImpl* mpNextBand = nullptr;
    YPLRegionBandImpl* mpPrevBand = nullptr;
    YPLBandSpan* mpFirstSep = nullptr;
    YPLBandCrossing* mpFirstBandPoint = nullptr;
    qint64 mnYTop;
    qint64 mnYBottom;
    bool mbTouched = false;

private:
    void ClearSpans();
};

// Shared band record; the static empty and null records have count 0.
class YPLImplRegion
{
public:
    YPLImplRegion();
    explicit YPLImplRegion(const class YPLPolyPolygon& rPolyPoly);
    YPLImplRegion(const YPLImplRegion& rImpl);
    ~YPLImplRegion();
    YPLImplRegion& operator=(const YPLImplRegion&) = delete;

    void CreateBandRange(qint64 nYTop, qint64 nYBottom);
    // The joints name the outline vertices the edge starts and ends at.
    void InsertLine(qint64 nSX, qint64 nSY, qint64 nEX, qint64 nEY, qint64 nLineId, qint64 nStartJoint,
                    qint64 nEndJoint);
    bool InsertPoint(qint64 nX, qint64 nY, qint64 nLineId, bool bEndPoint, LineType eLineType,
                     qint64 nJoint = -1);
    // Band boundaries at the rows top and bottom and bands for every row between.
    void InsertBands(qint64 nTop, qint64 nBottom);

    void Union(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom);
    void Exclude(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom);
    void XOr(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom);

    bool OptimizeBandList();
    void DeleteBands();

    quint64 mnRefCount = 1;
    quint64 mnRectCount = 0;
    class YPLPolyPolygon* mpPolyPoly = nullptr;
    YPLRegionBandImpl* mpFirstBand = nullptr;
    YPLRegionBandImpl* mpLastCheckedBand = nullptr;

private:
    YPLRegionBandImpl* SplitAt(YPLRegionBandImpl* pBand, qint64 nRow);
};

#endif // YPLREGIONBAND_H
