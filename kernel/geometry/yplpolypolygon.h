/*
 * Declares a list of polygons that behaves as a value but is held through a counted record. Each
 * YPLPolyPolygon handle points at one YPLImplPolyPolygon, and that record carries the reference
 * count, the pointer array and its sizes. Reading calls such as GetObject and Count go straight
 * through the handle to the record, while ImplMakeUnique is the private hook for detaching from a
 * shared one. The append position 0xFFFF lies above the limit of 16368 members, so it can't
 * collide with the position of a real member.
 */
#ifndef YPLPOLYPOLYGON_H
#define YPLPOLYPOLYGON_H

#include "kernel/geometry/yplpolygon.h"

// Both Qt classes appear below only as references, so a forward declaration is enough and users of
// this header don't pull in the Qt headers.
class QDataStream;
class QPainterPath;

// Most members a list can hold.
constexpr quint16 YPL_POLYPOLY_MAXCOUNT = 16368;
// Position that appends.
constexpr quint16 YPL_POLYPOLY_APPEND = 0xFFFF;

// Shared member record; it owns its member handles.
class YPLImplPolyPolygon
{
public:
    // A new record starts with one reference, the one held by the handle that creates it.
    quint16 nRefCount = 1;
    // An array of pointers rather than of polygons; GetObject dereferences an entry directly, so
    // each slot below mnCount must hold a valid pointer.
    YPLPolygon** mpPolyAry = nullptr;
    quint16 mnCount = 0;
    quint16 mnSize;
    quint16 mnResize;

    YPLImplPolyPolygon(quint16 nInitSize, quint16 nResize);
    YPLImplPolyPolygon(const YPLImplPolyPolygon& rImpl);
    ~YPLImplPolyPolygon();
    // Handles share a record by pointer and duplicate it through the copy constructor, so
    // assigning one record over another is ruled out at compile time.
    YPLImplPolyPolygon& operator=(const YPLImplPolyPolygon&) = delete;
};

class YPLPolyPolygon
{
public:
    explicit YPLPolyPolygon(quint16 nInitSize = 16, quint16 nResize = 16);
    explicit YPLPolyPolygon(const YPLPolygon& rPoly);
    YPLPolyPolygon(quint16 nPoly, const quint16* pPointCountAry, const GVPPoint* pPtAry);
    YPLPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    ~YPLPolyPolygon();

    YPLPolyPolygon& operator=(const YPLPolyPolygon& rPolyPoly);
    void Clear();

    // Ignored once the list holds 16368 members.
    void Insert(const YPLPolygon& rPoly, quint16 nPos = YPL_POLYPOLY_APPEND);
    void Remove(quint16 nPos);
    void Replace(const YPLPolygon& rPoly, quint16 nPos);
    // There is no range check: nPos must be below Count(). The reference points into the record,
    // so it should not be kept across a change to the list.
    const YPLPolygon& GetObject(quint16 nPos) const { return *mpImplPolyPolygon->mpPolyAry[nPos]; }
    YPLPolygon& operator[](quint16 nPos);
    quint16 Count() const { return mpImplPolyPolygon->mnCount; }

    void Clip(const GVPRect& rRect);
    void Optimize(quint32 nOptimizeFlags, const YPLPolyOptimizeData* pData = nullptr);
    void AdaptiveSubdivide(YPLPolyPolygon& rResult, double d = 1.0) const;
    void GetSimple(YPLPolyPolygon& rResult, long nDistance = 0) const;

    // Boolean operations: they leave the result list as it was.
    void GetIntersection(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetUnion(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetDifference(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;
    void GetXOR(const YPLPolyPolygon& rPolyPoly, YPLPolyPolygon& rResult) const;

    void Move(long nHorzMove, long nVertMove);
    void Translate(const GVPPoint& rTrans);
    void Scale(double fScaleX, double fScaleY);
    void Rotate(const GVPPoint& rCenter, double fSin, double fCos);
    void Rotate(const GVPPoint& rCenter, quint16 nAngle10);
    void SlantX(long nYRef, double fSin, double fCos);
    void SlantY(long nXRef, double fSin, double fCos);
    void Distort(const GVPRect& rRefRect, const YPLPolygon& rDistortedRect);

    GVPRect GetBoundRect() const;
    bool IsRect() const;
    void GenPath(QPainterPath& rPath) const;

    // Unlike operator==, this is the call to use for comparing contents, since two lists built
    // separately have different records and are unequal under operator==.
    bool IsEqual(const YPLPolyPolygon& rPolyPoly) const;
    // Identity: true only when both handles share one record.
    bool operator==(const YPLPolyPolygon& rPolyPoly) const
    {
        return mpImplPolyPolygon == rPolyPoly.mpImplPolyPolygon;
    }
    bool operator!=(const YPLPolyPolygon& rPolyPoly) const { return !operator==(rPolyPoly); }

    // Flagged stream form: count, then each member's flagged form.
    void Read(QDataStream& rIStream);
    void Write(QDataStream& rOStream) const;

    friend QDataStream& operator>>(QDataStream& rIStream, YPLPolyPolygon& rPolyPoly);
    friend QDataStream& operator<<(QDataStream& rOStream, const YPLPolyPolygon& rPolyPoly);

private:
    void ImplMakeUnique();
    void ImplRead(QDataStream& rIStream, bool bFlagged);
    void ImplWrite(QDataStream& rOStream, bool bFlagged) const;
    // Only declared here, so it can be instantiated just where its definition is visible.
    template <typename Op> void ImplForEach(Op op);

    // Must point at a record at all times, because Count and GetObject dereference it without a
    // null test.
    YPLImplPolyPolygon* mpImplPolyPolygon;
};

QDataStream& operator>>(QDataStream& rIStream, YPLPolyPolygon& rPolyPoly);
QDataStream& operator<<(QDataStream& rOStream, const YPLPolyPolygon& rPolyPoly);

#endif
