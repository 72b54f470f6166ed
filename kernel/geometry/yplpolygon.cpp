/*
 * Implements an integer polygon as a handle over a reference-counted record of points and optional
 * per-point flags. Copies share a record, and methods that edit points in place first call
 * ImplMakeUnique, so an edit does not show in other handles. Empty handles refer to one static
 * record that is neither counted nor freed, so the record pointer can be followed without a null
 * test. The flag array is created when a flag is first needed and disappears when the record
 * becomes empty. Streaming writes the points in runs; Write and Read add the flags after them.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplline.h"
#include "kernel/geometry/yplpolymath.h"

#include <QDataStream>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Empty polygons share this record; its reference count stays 0.
YPLImplPolygon aStaticImplPolygon;

constexpr double fPi = 3.14159265358979323846;
// Turns tenths of a degree into radians.
constexpr double fDeg10ToRad = 0.001745329251994;

inline bool ImplIsShort(const GVPPoint& rPt)
{
    return rPt.x >= -32768 && rPt.x <= 32767 && rPt.y >= -32768 && rPt.y <= 32767;
}

// Point count of a full ellipse chosen from its radii (32..256).
quint16 ImplEllipsePointCount(long nRadX, long nRadY)
{
    const double fRx = double(nRadX), fRy = double(nRadY);
    // Estimates the circumference, so the points lie roughly one unit apart before the limits
    // apply. Radii of 50 and 50 give 314, which is limited to 256 and then halved to 128, because
    // both radii exceed 32 and their sum is below 8192.
    double fCount = fPi * (1.5 * (fRx + fRy) - std::sqrt(std::fabs(fRx * fRy)));
    fCount = std::max(-9.0e18, std::min(9.0e18, fCount));
    quint16 nPoints = quint16(static_cast<qint64>(fCount));
    nPoints = std::min<quint16>(256, std::max<quint16>(32, nPoints));
    if (nRadX > 32 && nRadY > 32 && nRadX + nRadY < 8192)
        nPoints >>= 1;
    return nPoints;
}

} // namespace

// --- record -----------------------------------------------------------------

YPLImplPolygon::YPLImplPolygon(quint16 nInitSize, bool bFlags)
    : mnPoints(nInitSize), mnRefCount(1)
{
    if (nInitSize) {
        mpPointAry = new GVPPoint[nInitSize];
        if (bFlags) {
            mpFlagAry = new quint8[nInitSize];
            std::memset(mpFlagAry, 0, nInitSize);
        }
    }
}

// Copies both arrays, so the caller keeps ownership of its own. Without pInitFlags the record gets
// no flag array.
YPLImplPolygon::YPLImplPolygon(quint16 nPoints, const GVPPoint* pPtAry, const quint8* pInitFlags)
    : mnPoints(nPoints), mnRefCount(1)
{
    if (nPoints) {
        mpPointAry = new GVPPoint[nPoints];
        std::copy(pPtAry, pPtAry + nPoints, mpPointAry);
        if (pInitFlags) {
            mpFlagAry = new quint8[nPoints];
            std::memcpy(mpFlagAry, pInitFlags, nPoints);
        }
    }
}

// The copy starts with a count of 1 whatever the count of the source, as it belongs to a single
// handle.
YPLImplPolygon::YPLImplPolygon(const YPLImplPolygon& rImpl)
    : YPLImplPolygon(rImpl.mnPoints, rImpl.mpPointAry, rImpl.mpFlagAry)
{
}

YPLImplPolygon::~YPLImplPolygon()
{
    delete[] mpPointAry;
    delete[] mpFlagAry;
}

// Replaces the arrays by ones of the new size. With bResize the common leading part is carried
// over, otherwise the old contents are dropped. New flags start at 0, and size 0 leaves neither a
// point nor a flag array.
void YPLImplPolygon::ImplSetSize(quint16 nSize, bool bResize)
{
    if (nSize == mnPoints)
        return;
    GVPPoint* pNewAry = nullptr;
    quint8* pNewFlags = nullptr;
    if (nSize) {
        pNewAry = new GVPPoint[nSize];
        if (mpFlagAry) {
            pNewFlags = new quint8[nSize];
            std::memset(pNewFlags, 0, nSize);
        }
        if (bResize) {
            const quint16 nKeep = std::min(nSize, mnPoints);
            std::copy(mpPointAry, mpPointAry + nKeep, pNewAry);
            if (pNewFlags)
                std::memcpy(pNewFlags, mpFlagAry, nKeep);
        }
    }
    delete[] mpPointAry;
    delete[] mpFlagAry;
    mpPointAry = pNewAry;
    mpFlagAry = pNewFlags;
    mnPoints = nSize;
}

// Opens a gap of nSpace points at nPos and fills it from pInitPoly, which must then hold at least
// that many points. With 4 points, nPos 2 and nSpace 3, the old points land at 0 to 1 and 5 to 6,
// and the gap is 2 to 4. It returns false and changes nothing if the point cap would be passed.
bool YPLImplPolygon::ImplSplit(quint16 nPos, quint16 nSpace, const YPLImplPolygon* pInitPoly)
{
    if (!nSpace)
        return true;
    const quint32 nNewSize = quint32(mnPoints) + nSpace;
    if (nNewSize > YPL_POLY_MAXPOINTS)
        return false;
    if (nPos > mnPoints)
        nPos = mnPoints;

    GVPPoint* pNewAry = new GVPPoint[nNewSize];
    std::copy(mpPointAry, mpPointAry + nPos, pNewAry);
    if (pInitPoly)
        std::copy(pInitPoly->mpPointAry, pInitPoly->mpPointAry + nSpace, pNewAry + nPos);
    std::copy(mpPointAry + nPos, mpPointAry + mnPoints, pNewAry + nPos + nSpace);

    quint8* pNewFlags = nullptr;
    // Flags of the inserted points are taken over only if this record already has a flag array, so
    // callers create it beforehand.
    if (mpFlagAry) {
        pNewFlags = new quint8[nNewSize];
        std::memcpy(pNewFlags, mpFlagAry, nPos);
        if (pInitPoly && pInitPoly->mpFlagAry)
            std::memcpy(pNewFlags + nPos, pInitPoly->mpFlagAry, nSpace);
        else
            std::memset(pNewFlags + nPos, 0, nSpace);
        std::memcpy(pNewFlags + nPos + nSpace, mpFlagAry + nPos, mnPoints - nPos);
    }
    // The source may be this record, so the old arrays go only now.
    delete[] mpPointAry;
    delete[] mpFlagAry;
    mpPointAry = pNewAry;
    mpFlagAry = pNewFlags;
    mnPoints = quint16(nNewSize);
    return true;
}

void YPLImplPolygon::ImplRemove(quint16 nPos, quint16 nCount)
{
    if (nPos >= mnPoints)
        return;
    // The count is cut to the points that remain after nPos: with 5 points, nPos 3 and nCount 10,
    // two are removed.
    const quint16 nRemove = std::min<quint16>(nCount, mnPoints - nPos);
    if (!nRemove)
        return;
    const quint16 nNewSize = mnPoints - nRemove;
    GVPPoint* pNewAry = nullptr;
    quint8* pNewFlags = nullptr;
    if (nNewSize) {
        pNewAry = new GVPPoint[nNewSize];
        std::copy(mpPointAry, mpPointAry + nPos, pNewAry);
        std::copy(mpPointAry + nPos + nRemove, mpPointAry + mnPoints, pNewAry + nPos);
        if (mpFlagAry) {
            pNewFlags = new quint8[nNewSize];
            std::memcpy(pNewFlags, mpFlagAry, nPos);
            std::memcpy(pNewFlags + nPos, mpFlagAry + nPos + nRemove, mnPoints - nPos - nRemove);
        }
    }
    delete[] mpPointAry;
    delete[] mpFlagAry;
    mpPointAry = pNewAry;
    mpFlagAry = pNewFlags;
    mnPoints = nNewSize;
}

void YPLImplPolygon::ImplCreateFlagArray()
{
    // An empty record gets no array, so callers that add the first point must call this again
    // afterwards.
    if (!mpFlagAry && mnPoints) {
        mpFlagAry = new quint8[mnPoints];
        std::memset(mpFlagAry, 0, mnPoints);
    }
}

// --- handle -----------------------------------------------------------------

YPLPolygon::YPLPolygon() : mpImplPolygon(&aStaticImplPolygon)
{
}

YPLPolygon::YPLPolygon(quint16 nSize)
    : mpImplPolygon(nSize ? new YPLImplPolygon(nSize) : &aStaticImplPolygon)
{
}

YPLPolygon::YPLPolygon(quint16 nPoints, const GVPPoint* pPtAry, const quint8* pFlagAry)
    : mpImplPolygon(nPoints ? new YPLImplPolygon(nPoints, pPtAry, pFlagAry) : &aStaticImplPolygon)
{
}

// Starts on the static record because ImplSetImpl releases the current record before it takes the
// new one.
YPLPolygon::YPLPolygon(const YPLPolygon& rPoly) : mpImplPolygon(&aStaticImplPolygon)
{
    ImplSetImpl(rPoly.mpImplPolygon);
}

// Makes a closed outline of five points, the last repeating the first. An empty marker in right or
// bottom gives an empty polygon.
YPLPolygon::YPLPolygon(const GVPRect& rRect) : mpImplPolygon(&aStaticImplPolygon)
{
    if (rRect.right == GVP_RECT_EMPTY || rRect.bottom == GVP_RECT_EMPTY)
        return;
    mpImplPolygon = new YPLImplPolygon(5);
    GVPPoint* p = mpImplPolygon->mpPointAry;
    p[0] = GVPPoint(rRect.left, rRect.top);
    p[1] = GVPPoint(rRect.right, rRect.top);
    p[2] = GVPPoint(rRect.right, rRect.bottom);
    p[3] = GVPPoint(rRect.left, rRect.bottom);
    p[4] = p[0];
}

YPLPolygon::YPLPolygon(const GVPRect& rRect, quint32 nHorzRound, quint32 nVertRound)
    : mpImplPolygon(&aStaticImplPolygon)
{
    if (rRect.right == GVP_RECT_EMPTY || rRect.bottom == GVP_RECT_EMPTY)
        return;
    const qint64 nWidth = YPLInclusiveSpan(rRect.left, rRect.right);
    const qint64 nHeight = YPLInclusiveSpan(rRect.top, rRect.bottom);
    // The rounding is limited to half the side, so that opposite corners do not overlap.
    const qint64 nH = std::min<qint64>(nHorzRound, std::llabs(nWidth >> 1));
    const qint64 nV = std::min<qint64>(nVertRound, std::llabs(nHeight >> 1));

    // A corner ellipse with one radius 0 has no points: give the plain rectangle.
    if (!nH || !nV) {
        *this = YPLPolygon(rRect);
        return;
    }

    // These are the centres of the four corner arcs, each moved inwards by the radii.
    const GVPPoint aTL(int(rRect.left + nH), int(rRect.top + nV));
    const GVPPoint aTR(int(rRect.right - nH), int(rRect.top + nV));
    const GVPPoint aBR(int(rRect.right - nH), int(rRect.bottom - nV));
    const GVPPoint aBL(int(rRect.left + nH), int(rRect.bottom - nV));
    const YPLPolygon aEllipse(GVPPoint(0, 0), long(nH), long(nV));
    const quint16 nSize = aEllipse.GetSize();
    const quint16 nQuad = nSize >> 2;

    mpImplPolygon = new YPLImplPolygon(nSize + 1);
    GVPPoint* pDst = mpImplPolygon->mpPointAry;
    const GVPPoint* pSrc = aEllipse.GetConstPointAry();
    for (quint16 i = 0; i < nSize; ++i) {
        // The ellipse lists its quarters as top right, top left, bottom left and bottom right, so
        // each one is shifted to the matching corner centre. Both ends of a quarter are part of
        // it, so the straight sides appear as edges between neighbouring quarters.
        const GVPPoint& rCorner = i < nQuad ? aTR : i < 2 * nQuad ? aTL : i < 3 * nQuad ? aBL : aBR;
        pDst[i] = GVPPoint(pSrc[i].x + rCorner.x, pSrc[i].y + rCorner.y);
    }
    pDst[nSize] = pDst[0];
}

YPLPolygon::YPLPolygon(const GVPPoint& rCenter, long nRadX, long nRadY, quint16 nPoints)
    : mpImplPolygon(&aStaticImplPolygon)
{
    if (!nRadX || !nRadY)
        return;
    if (!nPoints)
        nPoints = ImplEllipsePointCount(nRadX, nRadY);
    // Rounding up to a multiple of 4 must not wrap past 65535.
    nPoints = quint16((std::min<quint32>(nPoints, 65532u) + 3) & ~3u);

    mpImplPolygon = new YPLImplPolygon(nPoints);
    GVPPoint* p = mpImplPolygon->mpPointAry;
    // One quarter is computed and mirrored into the other three. With 32 points each quarter has
    // 8, and the step is 90 / 7 degrees, so that both 0 and 90 degrees are hit. The first turn of
    // the loop fills the indices 0, 15, 16 and 31, which keeps the points in order around the
    // centre.
    const quint16 nQuad = nPoints / 4;
    const quint16 nHalf = nPoints / 2;
    const double fStep = (fPi / 2.0) / double(nQuad - 1);
    double fAngle = 0.0;
    for (quint16 i = 0; i < nQuad; ++i, fAngle += fStep) {
        const int nX = YPLRound(double(nRadX) * std::cos(fAngle));
        const int nY = YPLRound(-double(nRadY) * std::sin(fAngle));
        p[i] = GVPPoint(rCenter.x + nX, rCenter.y + nY);
        p[nHalf - 1 - i] = GVPPoint(rCenter.x - nX, rCenter.y + nY);
        p[nHalf + i] = GVPPoint(rCenter.x - nX, rCenter.y - nY);
        p[nPoints - 1 - i] = GVPPoint(rCenter.x + nX, rCenter.y - nY);
    }
}

YPLPolygon::YPLPolygon(const GVPRect& rBound, const GVPPoint& rStart, const GVPPoint& rEnd,
                       YPLPolyStyle eStyle)
    : mpImplPolygon(&aStaticImplPolygon)
{
    if (rBound.right == GVP_RECT_EMPTY || rBound.bottom == GVP_RECT_EMPTY)
        return;
    const qint64 nW = qint64(rBound.right) - rBound.left;
    const qint64 nH = qint64(rBound.bottom) - rBound.top;
    if (nW <= 0 || nH <= 0)
        return;

    // The centre and radii come from integer halves: left 0 and right 101 give centre 50 and
    // radius 50.
    const qint64 nCx = rBound.left + nW / 2;
    const qint64 nCy = rBound.top + nH / 2;
    const long nRadX = long(nCx - rBound.left);
    const long nRadY = long(nCy - rBound.top);
    const quint16 nFull = ImplEllipsePointCount(nRadX, nRadY);

    // The vertical difference is turned round because y grows downwards, so angles run
    // counter-clockwise on the screen.
    auto angleOf = [nCx, nCy](const GVPPoint& rPt) {
        const double fX = rPt.x == nCx ? 1e-9 : double(rPt.x - nCx);
        return std::atan2(double(nCy - rPt.y), fX);
    };
    const double fStart = angleOf(rStart);
    double fSweep = angleOf(rEnd) - fStart;
    // The arc always runs counter-clockwise from start to end, so a negative difference is
    // extended by a full turn.
    if (fSweep < 0.0)
        fSweep += 2.0 * fPi;

    // Takes the share of the full ellipse that the sweep covers. A quarter turn with 128 points
    // gives just under 32, which is cut to 31; short arcs still get 16 points.
    quint16 nArc = quint16(static_cast<qint64>(0.1591549 * fSweep * nFull));
    nArc = std::max<quint16>(nArc, 16);
    const double fStep = fSweep / double(nArc - 1);

    quint16 nSize = nArc;
    quint16 nFirst = 0;
    // A pie has the centre before and after the arc, so the arc starts at index 1. A chord only
    // repeats its first arc point, and other styles stay open.
    if (eStyle == YPL_POLY_PIE) {
        nSize += 2;
        nFirst = 1;
    } else if (eStyle == YPL_POLY_CHORD) {
        nSize += 1;
    }

    mpImplPolygon = new YPLImplPolygon(nSize);
    GVPPoint* p = mpImplPolygon->mpPointAry;
    double fAngle = fStart;
    for (quint16 j = 0; j < nArc; ++j, fAngle += fStep)
        p[nFirst + j] = GVPPoint(YPLRound(nCx + nRadX * std::cos(fAngle)),
                                 YPLRound(nCy - nRadY * std::sin(fAngle)));
    if (eStyle == YPL_POLY_PIE) {
        p[0] = GVPPoint(int(nCx), int(nCy));
        p[nSize - 1] = p[0];
    } else if (eStyle == YPL_POLY_CHORD) {
        p[nSize - 1] = p[0];
    }
}

// Samples the cubic curve at evenly spaced parameters. The arguments alternate between end point
// and control point. A count of 0 means 25, and at least 2 points are made, so the step never
// divides by 0.
YPLPolygon::YPLPolygon(const GVPPoint& rBezPt1, const GVPPoint& rCtrlPt1,
                       const GVPPoint& rBezPt2, const GVPPoint& rCtrlPt2, quint16 nPoints)
    : mpImplPolygon(&aStaticImplPolygon)
{
    nPoints = nPoints ? std::max<quint16>(nPoints, 2) : 25;
    const double fInc = 1.0 / double(nPoints - 1);
    const double fX0 = rBezPt1.x, fY0 = rBezPt1.y;
    // The factor 3 of the two middle terms is applied once here instead of in each step. At the
    // halfway parameter the end points then weigh 0.125 each and the control points 0.375 each.
    const double fX1 = 3.0 * rCtrlPt1.x, fY1 = 3.0 * rCtrlPt1.y;
    const double fX2 = 3.0 * rCtrlPt2.x, fY2 = 3.0 * rCtrlPt2.y;
    const double fX3 = rBezPt2.x, fY3 = rBezPt2.y;

    mpImplPolygon = new YPLImplPolygon(nPoints);
    GVPPoint* p = mpImplPolygon->mpPointAry;
    double fK1 = 0.0, fK12 = 1.0;
    for (quint16 i = 0; i < nPoints; ++i, fK1 += fInc, fK12 -= fInc) {
        const double fK1_2 = fK1 * fK1, fK1_3 = fK1_2 * fK1;
        const double fK12_2 = fK12 * fK12, fK12_3 = fK12_2 * fK12;
        const double fK12_2K1 = fK12_2 * fK1, fK1_2K12 = fK1_2 * fK12;
        p[i] = GVPPoint(YPLRound(fX0 * fK12_3 + fX1 * fK12_2K1 + fX2 * fK1_2K12 + fX3 * fK1_3),
                        YPLRound(fY0 * fK12_3 + fY1 * fK12_2K1 + fY2 * fK1_2K12 + fY3 * fK1_3));
    }
}

YPLPolygon::~YPLPolygon()
{
    ImplRelease();
}

// A count of 0 marks the static record, which must be neither decremented nor deleted. The handle
// always ends up on that record, so it stays usable and can be released again without harm.
void YPLPolygon::ImplRelease()
{
    if (mpImplPolygon->mnRefCount && !--mpImplPolygon->mnRefCount)
        delete mpImplPolygon;
    mpImplPolygon = &aStaticImplPolygon;
}

void YPLPolygon::ImplSetImpl(YPLImplPolygon* pImpl)
{
    // A record whose count is full is copied rather than shared, so the
    // count never wraps.
    if (pImpl->mnRefCount == 0xFFFF)
        pImpl = new YPLImplPolygon(*pImpl);
    else if (pImpl->mnRefCount)
        ++pImpl->mnRefCount;
    // The new record is counted before the old one is released. In the reverse order, setting the
    // record the handle already holds could delete it first.
    ImplRelease();
    mpImplPolygon = pImpl;
}

// Gives this handle a record that it alone holds. The static record has count 0 and is copied as
// well, so writes do not reach it.
void YPLPolygon::ImplMakeUnique()
{
    if (mpImplPolygon->mnRefCount == 1)
        return;
    YPLImplPolygon* pCopy = new YPLImplPolygon(*mpImplPolygon);
    ImplRelease();
    mpImplPolygon = pCopy;
}

YPLPolygon& YPLPolygon::operator=(const YPLPolygon& rPoly)
{
    if (rPoly.mpImplPolygon != mpImplPolygon)
        ImplSetImpl(rPoly.mpImplPolygon);
    return *this;
}

void YPLPolygon::Clear()
{
    ImplRelease();
}

void YPLPolygon::SetSize(quint16 nNewSize)
{
    // An unchanged size returns before the record is detached, so sharing is kept.
    if (nNewSize == GetSize())
        return;
    ImplMakeUnique();
    mpImplPolygon->ImplSetSize(nNewSize, true);
}

// The index is not checked, so nPos must be below the size.
void YPLPolygon::SetPoint(const GVPPoint& rPt, quint16 nPos)
{
    ImplMakeUnique();
    mpImplPolygon->mpPointAry[nPos] = rPt;
}

// Detaches on each call on a non-const polygon, even if the caller only reads. The reference goes
// stale when the array is replaced, and a write through it after the polygon has been copied shows
// in that copy too.
GVPPoint& YPLPolygon::operator[](quint16 nPos)
{
    ImplMakeUnique();
    return mpImplPolygon->mpPointAry[nPos];
}

GVPPoint* YPLPolygon::ImplGetPointAry()
{
    ImplMakeUnique();
    return mpImplPolygon->mpPointAry;
}

// The first call creates the flag array with the other entries at 0. nPos must be below the size,
// as an empty polygon still has no array here.
void YPLPolygon::SetFlags(quint16 nPos, quint8 eFlags)
{
    ImplMakeUnique();
    mpImplPolygon->ImplCreateFlagArray();
    mpImplPolygon->mpFlagAry[nPos] = eFlags;
}

bool YPLPolygon::IsControl(quint16 nPos) const
{
    return GetFlags(nPos) == YPL_POLY_CONTROL;
}

bool YPLPolygon::IsSmooth(quint16 nPos) const
{
    const quint8 eFlag = GetFlags(nPos);
    return eFlag == YPL_POLY_SMOOTH || eFlag == YPL_POLY_SYMMTR;
}

// Yields null for an empty polygon, because no flag array is made without points.
quint8* YPLPolygon::ImplGetFlagAry()
{
    ImplMakeUnique();
    mpImplPolygon->ImplCreateFlagArray();
    return mpImplPolygon->mpFlagAry;
}

// A position past the end appends, and a full polygon is left unchanged. rPt must not refer to a
// point of this polygon, because the split frees the old array before rPt is read.
void YPLPolygon::Insert(quint16 nPos, const GVPPoint& rPt, quint8 eFlags)
{
    if (GetSize() >= YPL_POLY_MAXPOINTS)
        return;
    ImplMakeUnique();
    if (nPos > mpImplPolygon->mnPoints)
        nPos = mpImplPolygon->mnPoints;
    // Created before the split so that the split carries the flag array over to the new size.
    if (eFlags != YPL_POLY_NORMAL)
        mpImplPolygon->ImplCreateFlagArray();
    mpImplPolygon->ImplSplit(nPos, 1);
    mpImplPolygon->mpPointAry[nPos] = rPt;
    if (eFlags != YPL_POLY_NORMAL) {
        // An empty polygon has no flag array until it holds a point.
        mpImplPolygon->ImplCreateFlagArray();
        mpImplPolygon->mpFlagAry[nPos] = eFlags;
    }
}

void YPLPolygon::Insert(quint16 nPos, const YPLPolygon& rPoly)
{
    const quint16 nInsert = rPoly.GetSize();
    // An insertion that would pass the point cap is refused as a whole, not cut short.
    if (!nInsert || quint32(GetSize()) + nInsert > YPL_POLY_MAXPOINTS)
        return;
    // Keep the source alive and unchanged even when it is this polygon.
    const YPLPolygon aSource(rPoly);
    // The local copy holds a count on the source record, so inserting a polygon into itself makes
    // this handle detach here while the source stays as it was.
    ImplMakeUnique();
    if (aSource.HasFlags())
        mpImplPolygon->ImplCreateFlagArray();
    if (nPos > mpImplPolygon->mnPoints)
        nPos = mpImplPolygon->mnPoints;
    const bool bHadFlags = HasFlags();
    mpImplPolygon->ImplSplit(nPos, nInsert, aSource.mpImplPolygon);
    if (aSource.HasFlags() && !bHadFlags) {
        // This polygon was empty, so it had no array to receive the flags.
        mpImplPolygon->ImplCreateFlagArray();
        std::memcpy(mpImplPolygon->mpFlagAry + nPos, aSource.GetConstFlagAry(), nInsert);
    }
}

void YPLPolygon::Remove(quint16 nPos, quint16 nCount)
{
    if (!nCount || nPos >= GetSize())
        return;
    ImplMakeUnique();
    mpImplPolygon->ImplRemove(nPos, nCount);
}

// --- queries ----------------------------------------------------------------

bool YPLPolygon::IsRect() const
{
    if (HasFlags())
        return false;
    const quint16 n = GetSize();
    const GVPPoint* p = GetConstPointAry();
    if (n != 4 && !(n == 5 && p[4] == p[0]))
        return false;
    // Accepts only an upright rectangle whose first edge is horizontal, the order in which the
    // rectangle constructor stores its points.
    return p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
}

bool YPLPolygon::IsClosed() const
{
    const quint16 n = GetSize();
    return n && GetPoint(0) == GetPoint(n - 1);
}

GVPRect YPLPolygon::GetBoundRect() const
{
    const quint16 n = GetSize();
    if (!n)
        return GVPRect();
    const GVPPoint* p = GetConstPointAry();
    int nLeft = p[0].x, nRight = p[0].x, nTop = p[0].y, nBottom = p[0].y;
    for (quint16 i = 1; i < n; ++i) {
        nLeft = std::min(nLeft, p[i].x);
        nRight = std::max(nRight, p[i].x);
        nTop = std::min(nTop, p[i].y);
        nBottom = std::max(nBottom, p[i].y);
    }
    return GVPRect(nLeft, nTop, nRight, nBottom);
}

// Sums one term for each edge, including the closing one, and does not halve the result. The
// square (0,0), (10,0), (10,10), (0,10) gives 200, twice the enclosed area. The sign is positive
// when the points run clockwise with y growing downwards.
double YPLPolygon::GetSignedArea() const
{
    const quint16 n = GetSize();
    if (n < 3)
        return 0.0;
    const GVPPoint* p = GetConstPointAry();
    double fArea = 0.0;
    for (quint16 i = 0; i + 1 < n; ++i)
        fArea += double((qint64(p[i].x) - p[i + 1].x) * (qint64(p[i].y) + p[i + 1].y));
    fArea += double((qint64(p[n - 1].x) - p[0].x) * (qint64(p[n - 1].y) + p[0].y));
    return fArea;
}

double YPLPolygon::GetArea() const
{
    return std::fabs(GetSignedArea());
}

// Fewer than three points or a zero sum also count as right-orientated.
bool YPLPolygon::IsRightOrientated() const
{
    return GetSignedArea() >= 0.0;
}

// Casts a horizontal ray to the right and counts its crossings with the edges; an odd number means
// inside. The bounding box rejects distant points first.
bool YPLPolygon::IsInside(const GVPPoint& rPt) const
{
    quint16 n = GetSize();
    if (n < 3)
        return false;
    const GVPRect aBound = GetBoundRect();
    if (!aBound.IsInside(rPt))
        return false;
    const GVPPoint* p = GetConstPointAry();
    // Drops repeated closing points, since the loop below supplies the edge from the last point
    // back to the first.
    while (n > 3 && p[n - 1] == p[0])
        --n;

    // The ray ends beyond the right bound. The sum is formed in 64 bits and limited, so it cannot
    // overflow an int.
    const YPLLine aRay(rPt, GVPPoint(int(std::min<qint64>(qint64(aBound.right) + 100,
                                                          std::numeric_limits<int>::max())),
                                     rPt.y));
    GVPPoint aLast, aCross;
    quint32 nCrossings = 0;
    for (quint16 j = 1; j <= n; ++j) {
        if (!YPLLine(p[j - 1], p[j == n ? 0 : j]).Intersection(aRay, aCross))
            continue;
        // When the ray passes through a corner shared by two successive edges, both report the
        // same point, and it is counted once.
        if (!nCrossings || aCross != aLast) {
            ++nCrossings;
            aLast = aCross;
        }
    }
    return nCrossings & 1;
}

double YPLPolygon::CalcDistance(quint16 nPt1, quint16 nPt2) const
{
    const GVPPoint& a = GetPoint(nPt1);
    const GVPPoint& b = GetPoint(nPt2);
    // Converting to double before subtracting keeps far apart coordinates from overflowing an int.
    const double fDx = double(b.x) - a.x, fDy = double(b.y) - a.y;
    return std::sqrt(fDx * fDx + fDy * fDy);
}

bool YPLPolygon::IsEqual(const YPLPolygon& rPoly) const
{
    const quint16 n = GetSize();
    if (n != rPoly.GetSize())
        return false;
    for (quint16 i = 0; i < n; ++i)
        if (GetPoint(i) != rPoly.GetPoint(i) || GetFlags(i) != rPoly.GetFlags(i))
            return false;
    return true;
}

// --- transformations --------------------------------------------------------

void YPLPolygon::Move(long nHorzMove, long nVertMove)
{
    if (!nHorzMove && !nVertMove)
        return;
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        p[i].x = int(p[i].x + nHorzMove);
        p[i].y = int(p[i].y + nVertMove);
    }
}

void YPLPolygon::Translate(const GVPPoint& rTrans)
{
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        p[i].x += rTrans.x;
        p[i].y += rTrans.y;
    }
}

void YPLPolygon::Scale(double fScaleX, double fScaleY)
{
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        p[i].x = YPLTrunc(p[i].x * fScaleX);
        p[i].y = YPLTrunc(p[i].y * fScaleY);
    }
}

// Both offsets are taken before the point is overwritten, since each new coordinate needs both old
// ones. With sine 1, cosine 0 and centre (0,0), the point (10,0) becomes (0,-10), a
// counter-clockwise turn when y grows downwards.
void YPLPolygon::Rotate(const GVPPoint& rCenter, double fSin, double fCos)
{
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        const double fDx = double(p[i].x) - rCenter.x;
        const double fDy = double(p[i].y) - rCenter.y;
        p[i].x = rCenter.x + YPLRound(fCos * fDx + fSin * fDy);
        p[i].y = rCenter.y - YPLRound(fSin * fDx - fCos * fDy);
    }
}

void YPLPolygon::Rotate(const GVPPoint& rCenter, quint16 nAngle10)
{
    // Full turns are removed first, so 4500 acts like 900, a quarter turn. A multiple of 3600
    // leaves the record shared.
    nAngle10 %= 3600;
    if (!nAngle10)
        return;
    const double fAngle = fDeg10ToRad * nAngle10;
    Rotate(rCenter, std::sin(fAngle), std::cos(fAngle));
}

void YPLPolygon::SlantX(long nYRef, double fSin, double fCos)
{
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        // The offset is saved before y changes. Points on the line y = nYRef have an offset of 0.
        const double fDy = double(p[i].y) - nYRef;
        p[i].x += YPLTrunc(fSin * fDy);
        p[i].y = int(nYRef + YPLTrunc(fCos * fDy));
    }
}

void YPLPolygon::SlantY(long nXRef, double fSin, double fCos)
{
    ImplMakeUnique();
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        const double fDx = double(p[i].x) - nXRef;
        p[i].x = int(nXRef + YPLTrunc(fCos * fDx));
        p[i].y -= YPLTrunc(fSin * fDx);
    }
}

// Maps the reference rectangle onto the quadrangle formed by the first four points of
// rDistortedRect, blending linearly along both axes. The point at left and top goes to corner 0;
// corners 1, 2 and 3 belong to top right, bottom right and bottom left.
void YPLPolygon::Distort(const GVPRect& rRefRect, const YPLPolygon& rDistortedRect)
{
    const double fWidth = double(YPLInclusiveSpan(rRefRect.left, rRefRect.right));
    const double fHeight = double(YPLInclusiveSpan(rRefRect.top, rRefRect.bottom));
    if (rRefRect.bottom == GVP_RECT_EMPTY || !fWidth || !fHeight || rDistortedRect.GetSize() < 4)
        return;
    ImplMakeUnique();
    const GVPPoint& p0 = rDistortedRect.GetPoint(0);
    const GVPPoint& p1 = rDistortedRect.GetPoint(1);
    const GVPPoint& p2 = rDistortedRect.GetPoint(2);
    const GVPPoint& p3 = rDistortedRect.GetPoint(3);
    GVPPoint* p = mpImplPolygon->mpPointAry;
    for (quint16 i = 0, n = GetSize(); i < n; ++i) {
        const double fTx = (double(p[i].x) - rRefRect.left) / fWidth;
        const double fTy = (double(p[i].y) - rRefRect.top) / fHeight;
        const double fUx = 1.0 - fTx, fUy = 1.0 - fTy;
        p[i].x = YPLTrunc(fUy * (fUx * p0.x + fTx * p1.x) + fTy * (fUx * p3.x + fTx * p2.x));
        p[i].y = YPLTrunc(fUx * (fUy * p0.y + fTy * p3.y) + fTx * (fUy * p1.y + fTy * p2.y));
    }
}

void YPLPolygon::GenPath(QPainterPath& rPath) const
{
    const quint16 n = GetSize();
    if (!n)
        return;
    const GVPPoint* p = GetConstPointAry();
    auto at = [p](quint16 i) { return QPointF(p[i].x, p[i].y); };
    QPainterPath aSub;
    aSub.moveTo(at(0));
    for (quint16 k = 1; k < n;) {
        // Two control points followed by an end point become one cubic curve that starts at the
        // current position. Control points in other arrangements are joined by straight lines.
        if (HasFlags() && quint32(k) + 2 < n && IsControl(k) && IsControl(k + 1)
            && !IsControl(k + 2)) {
            aSub.cubicTo(at(k), at(k + 1), at(k + 2));
            k += 3;
        } else {
            aSub.lineTo(at(k));
            ++k;
        }
    }
    if (p[0] == p[n - 1])
        aSub.closeSubpath();
    // The outline is built in its own path and then added, so what rPath already holds is kept.
    rPath.addPath(aSub);
}

// --- boolean operations -----------------------------------------------------

void YPLPolygon::GetIntersection(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolygon::GetUnion(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolygon::GetDifference(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolygon::GetXOR(const YPLPolyPolygon&, YPLPolyPolygon&) const {}

// --- streams ----------------------------------------------------------------

QDataStream& operator<<(QDataStream& rOStream, const YPLPolygon& rPoly)
{
    const quint16 n = rPoly.GetSize();
    const GVPPoint* p = rPoly.GetConstPointAry();
    rOStream << n;
    for (quint16 i = 0; i < n;) {
        const bool bShort = ImplIsShort(p[i]);
        quint16 nEnd = i + 1;
        while (nEnd < n && ImplIsShort(p[nEnd]) == bShort)
            ++nEnd;
        rOStream << quint8(bShort ? 1 : 0) << quint16(nEnd - i);
        for (; i < nEnd; ++i) {
            if (bShort)
                rOStream << qint16(p[i].x) << qint16(p[i].y);
            else
                rOStream << GVPStoredCoord(p[i].x) << GVPStoredCoord(p[i].y);
        }
    }
    return rOStream;
}

QDataStream& operator>>(QDataStream& rIStream, YPLPolygon& rPoly)
{
    quint16 n = 0;
    rIStream >> n;
    // The plain form carries no flags; every read gives a fresh record.
    rPoly.ImplRelease();
    // The handle is already empty at this point, so a count of 0 or a failed read leaves an empty
    // polygon.
    if (!n || rIStream.status() != QDataStream::Ok)
        return rIStream;
    rPoly.mpImplPolygon = new YPLImplPolygon(n);
    GVPPoint* p = rPoly.mpImplPolygon->mpPointAry;

    quint32 nRead = 0;
    bool bOverrun = false;
    // Runs are read until the announced count is reached or the stream fails. If it fails earlier,
    // the polygon keeps its full size and only the points read so far are set.
    while (nRead < n && rIStream.status() == QDataStream::Ok) {
        quint8 nShort = 0;
        quint16 nRun = 0;
        rIStream >> nShort >> nRun;
        // Points beyond the count are consumed to stay in step, never stored.
        for (quint32 i = 0; i < nRun && rIStream.status() == QDataStream::Ok; ++i) {
            qint32 nX = 0, nY = 0;
            if (nShort) {
                qint16 nX16 = 0, nY16 = 0;
                rIStream >> nX16 >> nY16;
                nX = nX16;
                nY = nY16;
            } else {
                rIStream >> nX >> nY;
            }
            if (!GVPCheckCoord(rIStream, nX) || !GVPCheckCoord(rIStream, nY))
                nX = nY = 0;
            if (rIStream.status() != QDataStream::Ok)
                break;
            if (nRead < n)
                p[nRead++] = GVPPoint(nX, nY);
            else
                bOverrun = true;
        }
    }
    // A run longer than the remaining count is reported as corrupt data. With count 3 and a run of
    // 5, three points are stored and two are read and dropped.
    if (bOverrun)
        rIStream.setStatus(QDataStream::ReadCorruptData);
    return rIStream;
}

// Adds a 32-bit marker and, if there are flags, one byte for each point after the plain form.
// ImplRead depends on this order.
void YPLPolygon::ImplWrite(QDataStream& rOStream) const
{
    rOStream << *this;
    const bool bFlags = HasFlags();
    rOStream << qint32(bFlags ? 1 : 0);
    if (bFlags)
        rOStream.writeRawData(reinterpret_cast<const char*>(GetConstFlagAry()), GetSize());
}

void YPLPolygon::ImplRead(QDataStream& rIStream)
{
    rIStream >> *this;
    qint32 nHasFlags = 0;
    rIStream >> nHasFlags;
    if (nHasFlags && GetSize() && rIStream.status() == QDataStream::Ok) {
        quint8* pFlags = ImplGetFlagAry();
        const int nGot = rIStream.readRawData(reinterpret_cast<char*>(pFlags), GetSize());
        if (nGot < GetSize()) {
            // If the flag bytes end early, the rest is set to 0 so that no entry stays undefined.
            // readRawData may return -1 on error, hence the lower limit of 0.
            std::memset(pFlags + std::max(nGot, 0), 0, GetSize() - std::max(nGot, 0));
            rIStream.setStatus(QDataStream::ReadPastEnd);
        }
    }
}

void YPLPolygon::Write(QDataStream& rOStream) const
{
    ImplWrite(rOStream);
}

void YPLPolygon::Read(QDataStream& rIStream)
{
    ImplRead(rIStream);
}
