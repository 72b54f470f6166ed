/*
 * Keeps an ordered list of polygons behind a reference-counted body and converts it to painter
 * paths, SVG text and a binary stream. Copies share one body until one of them changes:
 * CheckReference gives the changing object a body of its own, while Clear and stream reading let
 * go of a shared one and start afresh. The body owns heap polygons held as untyped pointers, so
 * inserting stores a copy, and removing returns a copy and frees the stored object. Geometry is
 * mostly left to the members, to which the transformations pass their arguments after detaching.
 */
#include "kernel/geometry/yplxpolypolygon.h"

#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <cmath>

namespace
{

constexpr quint16 kBlockSize = 1024;
// Count() narrows to 16 bits, so one member more would make it report 0.
constexpr quint16 kMaxMembers = 0xFFFF;

} // namespace

// ---------------------------------------------------------------------------
// YPLXImpPolyPolygon

YPLXImpPolyPolygon::YPLXImpPolyPolygon(quint16 nInitSize, quint16 nResize)
    : pPolyList(new YPLContainer(kBlockSize, nInitSize, nResize))
{
}

YPLXImpPolyPolygon::YPLXImpPolyPolygon(const YPLXImpPolyPolygon& rImp)
    : pPolyList(new YPLContainer(kBlockSize, 16, 16))
{
    // Each polygon object is duplicated, not just its pointer; with shared pointers both bodies
    // would delete the same polygons.
    const quint64 n = rImp.pPolyList->Count();
    for (quint64 i = 0; i < n; ++i)
    {
        auto* pPoly = static_cast<YPLXPolygon*>(rImp.pPolyList->GetObject(i));
        pPolyList->Insert(new YPLXPolygon(*pPoly), YPL_NO_POSITION);
    }
}

YPLXImpPolyPolygon::~YPLXImpPolyPolygon()
{
    // The container holds untyped pointers, so the polygons have to be deleted here with their
    // real type before the list itself goes.
    const quint64 n = pPolyList->Count();
    for (quint64 i = 0; i < n; ++i)
        delete static_cast<YPLXPolygon*>(pPolyList->GetObject(i));
    delete pPolyList;
}

// ---------------------------------------------------------------------------
// YPLXPolyPolygon: construction and sharing

YPLXPolyPolygon::YPLXPolyPolygon(quint16 nInitSize, quint16 nResize)
    : pImpXPolyPolygon(new YPLXImpPolyPolygon(nInitSize, nResize))
{
}

YPLXPolyPolygon::YPLXPolyPolygon(const YPLXPolygon& rPoly)
    : pImpXPolyPolygon(new YPLXImpPolyPolygon(16, 16))
{
    pImpXPolyPolygon->pPolyList->Insert(new YPLXPolygon(rPoly), YPL_NO_POSITION);
}

YPLXPolyPolygon::YPLXPolyPolygon(const YPLXPolyPolygon& rPolyPoly)
{
    if (rPolyPoly.pImpXPolyPolygon->nRefCount < 0xFFFF)
    {
        pImpXPolyPolygon = rPolyPoly.pImpXPolyPolygon;
        ++pImpXPolyPolygon->nRefCount;
    }
    else
    {
        // The 16-bit count is full: a copy of its own instead of a wrap.
        pImpXPolyPolygon = new YPLXImpPolyPolygon(*rPolyPoly.pImpXPolyPolygon);
    }
}

YPLXPolyPolygon::YPLXPolyPolygon(const YPLPolyPolygon& rPolyPoly)
    : pImpXPolyPolygon(new YPLXImpPolyPolygon(16, 16))
{
    const quint16 n = rPolyPoly.Count();
    for (quint16 i = 0; i < n; ++i)
        pImpXPolyPolygon->pPolyList->Insert(new YPLXPolygon(rPolyPoly.GetObject(i)),
                                            YPL_NO_POSITION);
}

YPLXPolyPolygon::~YPLXPolyPolygon()
{
    Release();
}

// Gives up this object's share and deletes the body with the last one. The pointer is null
// afterwards, and the other methods use it untested, so a caller that lives on must set a new body
// at once.
void YPLXPolyPolygon::Release()
{
    if (--pImpXPolyPolygon->nRefCount == 0)
        delete pImpXPolyPolygon;
    pImpXPolyPolygon = nullptr;
}

YPLXPolyPolygon& YPLXPolyPolygon::operator=(const YPLXPolyPolygon& rPolyPoly)
{
    // Both sides already share one body, which includes self-assignment. Nothing may be released
    // in that case.
    if (rPolyPoly.pImpXPolyPolygon == pImpXPolyPolygon)
        return *this;
    YPLXImpPolyPolygon* pNew = rPolyPoly.pImpXPolyPolygon;
    // The new share is taken before the old one is released, so the source body cannot vanish in
    // between. A full count leads to a deep copy, as in the copy constructor.
    if (pNew->nRefCount < 0xFFFF)
        ++pNew->nRefCount;
    else
        pNew = new YPLXImpPolyPolygon(*pNew);
    Release();
    pImpXPolyPolygon = pNew;
    return *this;
}

void YPLXPolyPolygon::CheckReference()
{
    // Call this before any change to the list or to a member. Lowering the count first is
    // harmless: it was above 1, so another holder keeps the old body alive while it is copied.
    if (pImpXPolyPolygon->nRefCount > 1)
    {
        --pImpXPolyPolygon->nRefCount;
        pImpXPolyPolygon = new YPLXImpPolyPolygon(*pImpXPolyPolygon);
    }
}

// Returns a writable polygon even from a const object and does not detach. Callers that modify it
// must have called CheckReference before fetching the pointer, since detaching replaces the
// polygons.
YPLXPolygon* YPLXPolyPolygon::Member(quint16 nPos) const
{
    return static_cast<YPLXPolygon*>(pImpXPolyPolygon->pPolyList->GetObject(nPos));
}

// ---------------------------------------------------------------------------
// Members

quint16 YPLXPolyPolygon::Count() const
{
    return quint16(pImpXPolyPolygon->pPolyList->Count());
}

const YPLXPolygon* YPLXPolyPolygon::GetObject(quint16 nPos) const
{
    return Member(nPos);
}

YPLXPolygon& YPLXPolyPolygon::operator[](quint16 nPos)
{
    // Detaches even if the caller only reads, because the reference is writable. Do not keep it
    // across a copy of this object: the copy shares the same member, and a later write through the
    // reference would show in both.
    CheckReference();
    return *Member(nPos);
}

void YPLXPolyPolygon::Insert(const YPLXPolygon& rPoly, quint16 nPos)
{
    // A full list ignores the new polygon without telling the caller.
    if (Count() >= kMaxMembers)
        return;
    YPLXPolygon* pNew = new YPLXPolygon(rPoly);
    CheckReference();
    pImpXPolyPolygon->pPolyList->Insert(pNew, nPos);
}

void YPLXPolyPolygon::Insert(const YPLXPolyPolygon& rPolyPoly, quint16 nPos)
{
    // Holding the source keeps it intact when it is this list itself.
    const YPLXPolyPolygon aSrc(rPolyPoly);
    const quint16 n = aSrc.Count();
    for (quint16 i = 0; i < n; ++i)
    {
        // Moving the position along keeps the source order: two polygons inserted at 2 end up at 2
        // and 3. For YPL_NO_POSITION each one is appended, so the value must stay as it is.
        Insert(*aSrc.GetObject(i), nPos);
        if (nPos != YPL_NO_POSITION)
            ++nPos;
    }
}

YPLXPolygon YPLXPolyPolygon::Remove(quint16 nPos)
{
    CheckReference();
    // The container only gives the pointer back, so the polygon is copied for the caller and then
    // deleted here. If there is nothing at nPos, an empty polygon is returned.
    auto* pPoly = static_cast<YPLXPolygon*>(pImpXPolyPolygon->pPolyList->Remove(quint64(nPos)));
    if (!pPoly)
        return YPLXPolygon();
    YPLXPolygon aRet(*pPoly);
    delete pPoly;
    return aRet;
}

YPLXPolygon YPLXPolyPolygon::Replace(const YPLXPolygon& rPoly, quint16 nPos)
{
    // Tested before detaching, so a bad position leaves a shared body shared, and pOld below can
    // be used without a null test.
    if (nPos >= Count())
        return YPLXPolygon();
    // Copied before the exchange, since rPoly may be the very member that is deleted below.
    YPLXPolygon* pNew = new YPLXPolygon(rPoly);
    CheckReference();
    auto* pOld = static_cast<YPLXPolygon*>(pImpXPolyPolygon->pPolyList->Replace(pNew, nPos));
    YPLXPolygon aRet(*pOld);
    delete pOld;
    return aRet;
}

void YPLXPolyPolygon::Clear()
{
    // With other holders present, this object just moves to a new empty body; copying the members
    // through CheckReference only to delete them would be wasted work.
    if (pImpXPolyPolygon->nRefCount > 1)
    {
        --pImpXPolyPolygon->nRefCount;
        pImpXPolyPolygon = new YPLXImpPolyPolygon(16, 16);
        return;
    }
    YPLContainer* pList = pImpXPolyPolygon->pPolyList;
    const quint64 n = pList->Count();
    for (quint64 i = 0; i < n; ++i)
        delete static_cast<YPLXPolygon*>(pList->GetObject(i));
    pList->Clear();
}

void YPLXPolyPolygon::AddLine(const GVPPoint& rP1, const GVPPoint& rP2)
{
    YPLXPolygon aPoly(2, 16);
    aPoly[0] = rP1;
    aPoly[1] = rP2;
    Insert(aPoly, YPL_NO_POSITION);
}

void YPLXPolyPolygon::AddPolygon(GVPPoint* pPoints, int nCount)
{
    if (!pPoints)
        return;
    // Always closed by a copy of the first point, even when the ends meet.
    const int n = std::clamp(nCount, 0, int(XPOLY_MAXPOINTS) - 1);
    // One place more than n for the closing point, which is why n is capped one below
    // XPOLY_MAXPOINTS. Three points are stored as four.
    YPLXPolygon aPoly(quint16(n + 1), 16);
    for (int i = 0; i < n; ++i)
        aPoly[quint16(i)] = pPoints[i];
    aPoly[quint16(n)] = pPoints[0];
    Insert(aPoly, YPL_NO_POSITION);
}

void YPLXPolyPolygon::AddEllipse(const GVPRect& rRect)
{
    // Half the extent with both edges counted, negative for a reversed rectangle: 0 to 10 gives 5,
    // and 10 to 0 gives -5. The difference is taken in 64 bits because two 32-bit edges can lie
    // further apart than 32 bits hold. An edge marked empty gives 0.
    auto half = [](qint32 nLow, qint32 nHigh) -> long {
        if (nHigh == GVP_RECT_EMPTY)
            return 0;
        if (nHigh >= nLow)
            return (qint64(nHigh) - nLow + 1) / 2;
        return (qint64(nHigh) - nLow - 1) / 2;
    };
    Insert(YPLXPolygon(rRect, half(rRect.left, rRect.right), half(rRect.top, rRect.bottom)),
           YPL_NO_POSITION);
}

void YPLXPolyPolygon::AddSimple(GVPPoint* pPoints, unsigned char* pFlags, const int& nCount,
                                const int& nClose)
{
    Insert(YPLXPolygon(pPoints, pFlags, nCount, nClose), YPL_NO_POSITION);
}

GVPRect YPLXPolyPolygon::GetBoundRect() const
{
    // Without members the result is a default-constructed rectangle.
    GVPRect aRect;
    const quint16 n = Count();
    for (quint16 i = 0; i < n; ++i)
        aRect.Union(Member(i)->GetBoundRect());
    return aRect;
}

bool YPLXPolyPolygon::operator==(const YPLXPolyPolygon& rPolyPoly) const
{
    // A shared body is equal by definition, which spares the comparison point by point.
    if (pImpXPolyPolygon == rPolyPoly.pImpXPolyPolygon)
        return true;
    const quint16 n = Count();
    if (n != rPolyPoly.Count())
        return false;
    // Runs from the last member to the first. The index is kept one too high because an unsigned
    // counter never drops below 0.
    for (quint16 i = n; i > 0; --i)
    {
        if (*Member(quint16(i - 1)) != *rPolyPoly.Member(quint16(i - 1)))
            return false;
    }
    return true;
}

void YPLXPolyPolygon::GenPath(QPainterPath& rPath) const
{
    const quint16 n = Count();
    for (quint16 i = 0; i < n; ++i)
        Member(i)->GenPath(rPath);
}

QString YPLXPolyPolygon::GetPathString(int bOpen) const
{
    QString aPath;
    const quint16 nMembers = Count();
    auto addPoint = [&aPath](const GVPPoint& p) {
        aPath += QString::number(p.x);
        aPath += QLatin1Char(' ');
        aPath += QString::number(p.y);
    };
    for (quint16 m = 0; m < nMembers; ++m)
    {
        const YPLXPolygon& rPoly = *Member(m);
        const quint32 nPoints = rPoly.GetPointCount();
        // A single point draws nothing, so such members are left out.
        if (nPoints < 2)
            continue;
        aPath += QLatin1String("M ");
        addPoint(rPoly[0]);
        // The command letter is written only when the kind of segment changes, as SVG repeats the
        // last command for further numbers. Three normal points give "M 0 0 L 5 0 5 5 Z". Reset
        // for each member, because every moveto needs a new letter.
        char cLast = 0;
        for (quint32 i = 1; i < nPoints;)
        {
            aPath += QLatin1Char(' ');
            // A curve takes two control points and its end. If fewer than three points are left, a
            // control point is written as an ordinary line point, which keeps the reads within the
            // polygon.
            if (rPoly.IsControl(quint16(i)) && i + 2 < nPoints)
            {
                if (cLast != 'C')
                    aPath += QLatin1String("C ");
                addPoint(rPoly[quint16(i)]);
                aPath += QLatin1Char(' ');
                addPoint(rPoly[quint16(i + 1)]);
                aPath += QLatin1Char(' ');
                addPoint(rPoly[quint16(i + 2)]);
                i += 3;
                cLast = 'C';
            }
            else
            {
                if (cLast != 'L')
                    aPath += QLatin1String("L ");
                addPoint(rPoly[quint16(i)]);
                ++i;
                cLast = 'L';
            }
        }
        if (!bOpen)
            aPath += QLatin1String(" Z");
        if (m + 1 < nMembers)
            aPath += QLatin1Char(' ');
    }
    return aPath;
}

// ---------------------------------------------------------------------------
// Transformations

void YPLXPolyPolygon::Move(long nHorzMove, long nVertMove)
{
    // Returning before CheckReference keeps a shared body shared when nothing moves.
    if (!nHorzMove && !nVertMove)
        return;
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Move(nHorzMove, nVertMove);
}

void YPLXPolyPolygon::Translate(const GVPPoint& rTrans)
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Translate(rTrans);
}

void YPLXPolyPolygon::Rotate(const GVPPoint& rCenter, double fSin, double fCos)
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Rotate(rCenter, fSin, fCos);
}

void YPLXPolyPolygon::Rotate(const GVPPoint& rCenter, quint16 nAngle)
{
    // Angles are in tenths of a degree: 900 is a quarter turn, and 3600 wraps to 0 and returns
    // without detaching.
    const quint16 a = nAngle % 3600;
    if (!a)
        return;
    const double fRad = a * M_PI / 1800.0;
    Rotate(rCenter, std::sin(fRad), std::cos(fRad));
}

void YPLXPolyPolygon::Rotate20()
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Rotate20();
}

void YPLXPolyPolygon::Scale(double fSx, double fSy)
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Scale(fSx, fSy);
}

void YPLXPolyPolygon::SlantX(long nYRef, double fA, double fB)
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->SlantX(nYRef, fA, fB);
}

void YPLXPolyPolygon::SlantY(long nXRef, double fA, double fB)
{
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->SlantY(nXRef, fA, fB);
}

void YPLXPolyPolygon::Distort(const GVPRect& rRefRect, const YPLXPolygon& rDistortedRect)
{
    // The target shape may be a member of this very list. Working from a copy keeps it unchanged
    // while the loop distorts the members.
    const YPLXPolygon aQuad(rDistortedRect);
    CheckReference();
    for (quint16 i = 0, n = Count(); i < n; ++i)
        Member(i)->Distort(rRefRect, aQuad);
}

void YPLXPolyPolygon::LimitToRect(const GVPRect& rRect)
{
    // The bounds are measured before the move. Translating keeps width and height, so the scale
    // factors below can still use them.
    const GVPRect b = GetBoundRect();
    Translate(GVPPoint(rRect.left - b.left, rRect.top - b.top));
    // About the origin, not about the rectangle's corner.
    const double fDx = double(qint64(b.right) - b.left);
    const double fDy = double(qint64(b.bottom) - b.top);
    // A flat outline has no extent to scale along that axis, so its factor stays 1 and a division
    // by zero is avoided.
    const double sx = fDx != 0 ? double(qint64(rRect.right) - rRect.left) / fDx : 1.0;
    const double sy = fDy != 0 ? double(qint64(rRect.bottom) - rRect.top) / fDy : 1.0;
    Scale(sx, sy);
}

// ---------------------------------------------------------------------------
// Stream form: 16-bit member count, then each member's bezier polygon form

QDataStream& operator<<(QDataStream& rOStream, const YPLXPolyPolygon& rPolyPoly)
{
    const quint16 n = rPolyPoly.Count();
    rOStream << n;
    for (quint16 i = 0; i < n; ++i)
        rOStream << *rPolyPoly.Member(i);
    return rOStream;
}

QDataStream& operator>>(QDataStream& rIStream, YPLXPolyPolygon& rPolyPoly)
{
    quint16 nCount = 0;
    // If no count can be read, nCount is 0 and the list ends up empty.
    rIStream >> nCount;
    // The body is replaced, not emptied, so other objects sharing the old one keep their polygons.
    // The new body has a single holder, which is why the loop may fill its list directly.
    rPolyPoly.Release();
    rPolyPoly.pImpXPolyPolygon = new YPLXImpPolyPolygon(nCount, 16);
    YPLContainer* pList = rPolyPoly.pImpXPolyPolygon->pPolyList;

    quint32 nTotal = 0;
    bool bTruncated = false;
    for (quint16 i = 0; i < nCount; ++i)
    {
        YPLXPolygon aPoly(16, 16);
        rIStream >> aPoly;
        if (bTruncated)
            continue; // read to stay in step, then dropped
        // The limit applies to the points of all members together, not to each polygon.
        nTotal += aPoly.GetPointCount();
        if (nTotal > XPOLYPOLY_MAXREAD)
        {
            // The sum was within the limit before this polygon, so the excess never exceeds its
            // own points. With room for 10 more points and 25 read, nOver is 15 and the first 10
            // are kept.
            const quint32 nOver = nTotal - XPOLYPOLY_MAXREAD;
            aPoly.SetPointCount(quint16(aPoly.GetPointCount() - nOver));
            bTruncated = true;
        }
        pList->Insert(new YPLXPolygon(aPoly), YPL_NO_POSITION);
    }
    return rIStream;
}
