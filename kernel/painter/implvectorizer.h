/*
 * Declares the parts that turn a bitmap into polygon outlines by way of a two-bit cell map.
 * ImplExpand takes the bitmap data and a colour and returns the map, ImplCalculate takes that map
 * and appends polygons to a list, and ImplGetChain fills one chain from a start cell. A chain is
 * used in order: ImplBeginAdd, then ImplAdd for the codes, then ImplEndAdd, and ImplGetPoly to
 * read the outline.
 */
#ifndef IMPLVECTORIZER_H
#define IMPLVECTORIZER_H

#include "kernel/geometry/yplpolygon.h"

#include <vector>

class Bitmap;
class GVBitmapData;
class GVPColor;
class YPLLink;
class YPLPolyPolygon;

// Chain end codes.
constexpr quint32 VECT_CONT_INDEX = 0;
// These four are single bits and can be tested with a mask. VECT_CONT_INDEX is 0, so a mask test
// cannot find it; compare for equality instead.
constexpr quint32 VECT_INSIDE = 1;
constexpr quint32 VECT_OUTSIDE = 2;
constexpr quint32 VECT_PLAIN_INSIDE = 4;
constexpr quint32 VECT_PLAIN_OUTSIDE = 8;

// Most polygons a vectorized result keeps.
constexpr quint16 VECT_POLY_MAX = 8192;

// Two-bit cell map, four cells per byte: 0 free, 1 contour, 2 done.
class ImplVectMap
{
public:
    ImplVectMap(qint64 nWidth, qint64 nHeight);
    ~ImplVectMap();
    ImplVectMap(const ImplVectMap&) = delete;
    ImplVectMap& operator=(const ImplVectMap&) = delete;

    qint64 Width() const { return mnWidth; }
    qint64 Height() const { return mnHeight; }

    // The first cell of a byte sits in its top two bits. For nX = 5 the byte is 5 >> 2 = 1 and the
    // shift is 6 - 2 = 4. Nothing is checked here, so both indexes must lie inside the map.
    quint8 Get(qint64 nY, qint64 nX) const
    {
        return (mpScan[nY][nX >> 2] >> (6 - ((nX & 3) << 1))) & 3;
    }
    void Set(qint64 nY, qint64 nX, quint8 cVal)
    {
        const int nShift = 6 - int((nX & 3) << 1);
        quint8& rByte = mpScan[nY][nX >> 2];
        // The old two bits are cleared before the new value is merged in, so the three neighbours
        // in the byte keep their state. A plain OR would turn 1 into 3 when a contour cell is
        // marked done.
        rByte = quint8((rByte & ~(3 << nShift)) | ((cVal & 3) << nShift));
    }
    // Cells outside the map read as free.
    bool IsFree(qint64 nY, qint64 nX) const { return GetSafe(nY, nX) == 0; }
    bool IsCont(qint64 nY, qint64 nX) const { return GetSafe(nY, nX) == 1; }
    bool IsDone(qint64 nY, qint64 nX) const { return GetSafe(nY, nX) == 2; }
    void SetCont(qint64 nY, qint64 nX) { Set(nY, nX, 1); }
    void SetDone(qint64 nY, qint64 nX) { Set(nY, nX, 2); }

private:
    quint8 GetSafe(qint64 nY, qint64 nX) const
    {
        // The range test must come before Get, since a tracer looking at the neighbours of an edge
        // cell asks for -1 or for the width itself.
        return (nX < 0 || nY < 0 || nX >= mnWidth || nY >= mnHeight) ? 0 : Get(nY, nX);
    }

    qint64 mnWidth;
    qint64 mnHeight;
    quint64 mnBmpWidth;
    quint8* mpBuf;
    quint8** mpScan;
};

class ImplPointArray
{
public:
    ImplPointArray() = default;
    ~ImplPointArray() { delete[] mpArray; }
    ImplPointArray(const ImplPointArray&) = delete;
    ImplPointArray& operator=(const ImplPointArray&) = delete;

    void ImplSetSize(quint64 nSize);
    quint64 ImplGetRealSize() const { return mnRealSize; }
    // Records only how many points are in use; it allocates nothing, so the count must stay within
    // the array.
    void ImplSetRealSize(quint64 nRealSize) { mnRealSize = nRealSize; }
    GVPPoint& operator[](quint64 nPos) { return mpArray[nPos]; }
    const GVPPoint& operator[](quint64 nPos) const { return mpArray[nPos]; }
    // The polygon takes the used points; a chain beyond 65535 points is
    // thinned evenly so the outline stays closed.
    void ImplCreatePoly(YPLPolygon& rPoly) const;

private:
    // Null until storage is set, so no point may be indexed before that.
    GVPPoint* mpArray = nullptr;
    quint64 mnSize = 0;
    quint64 mnRealSize = 0;
};

// Chain of direction codes from a start cell.
class ImplChain
{
public:
    ImplChain(quint64 nInitCount = 1024, qint64 nResize = -1);
    ~ImplChain() { delete[] mpCodes; }
    ImplChain(const ImplChain&) = delete;
    ImplChain& operator=(const ImplChain&) = delete;

    void ImplBeginAdd(const GVPPoint& rStartPt);
    void ImplAdd(quint8 nCode)
    {
        // Growth happens before the write, and the write is unconditional, so ImplGetSpace has to
        // leave room for at least one more code.
        if (mnCount == mnArraySize)
            ImplGetSpace();
        mpCodes[mnCount++] = nCode;
    }
    void ImplEndAdd(quint32 nTypeFlag);
    const YPLPolygon& ImplGetPoly() const { return maPoly; }
    quint64 ImplGetCount() const { return mnCount; }

private:
    void ImplGetSpace();
    void ImplPostProcess(const ImplPointArray& rArr);

    YPLPolygon maPoly;
    GVPPoint maStartPt;
    quint64 mnArraySize;
    quint64 mnCount;
    qint64 mnResize;
    quint8* mpCodes;
};

// Has no data members: what one step hands to the next travels through the arguments and return
// values.
class ImplVectorizer
{
public:
    bool ImplVectorize(const Bitmap& rColorBmp, YPLPolyPolygon& rPolyPoly, quint32 nFlags,
                       const YPLLink* pProgress);

    ImplVectMap* ImplExpand(GVBitmapData* pRAcc, const GVPColor& rColor);
    // Appends the traced outlines; the list may exceed what a poly-polygon holds.
    void ImplCalculate(ImplVectMap* pMap, std::vector<YPLPolygon>& rPolys, quint8 cReduce,
                       quint32 nFlags);
    bool ImplGetChain(ImplVectMap* pMap, const GVPPoint& rStartPt, ImplChain& rChain);
    bool ImplIsUp(ImplVectMap* pMap, qint64 nY, qint64 nX) const;
    // Keeps at most 8192 polygons, dropping the smallest.
    void ImplLimitPolyPoly(std::vector<YPLPolygon>& rPolys);
};

#endif // IMPLVECTORIZER_H
