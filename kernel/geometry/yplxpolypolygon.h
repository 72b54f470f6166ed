/*
 * Declares a list of polygons and the operations that act on the whole list: insertion and
 * removal, bounding box, SVG path text, geometric transformations and streaming. A list object
 * holds one pointer to a reference-counted record, and that record points to the container with
 * the heap polygon handles. Positions and counts are quint16, which sets the ceiling of 65535 for
 * both.
 */
#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtGlobal>

class QDataStream;
class QPainterPath;
class QString;
class YPLContainer;
class YPLPolyPolygon;
class YPLXPolygon;

// Largest number of points the stream reader keeps over all members.
constexpr quint16 XPOLYPOLY_MAXREAD = 65520;

// Shared record: each container entry owns one heap YPLXPolygon handle.
class YPLXImpPolyPolygon
{
public:
    YPLContainer* pPolyList;
    // Starts at 1 for the list that creates the record.
    quint16 nRefCount = 1;

    YPLXImpPolyPolygon(quint16 nInitSize = 16, quint16 nResize = 16);
    YPLXImpPolyPolygon(const YPLXImpPolyPolygon& rImp);
    ~YPLXImpPolyPolygon();
    // A member-wise assignment would leave two records pointing at one container and its polygon
    // handles.
    YPLXImpPolyPolygon& operator=(const YPLXImpPolyPolygon&) = delete;
};

class YPLXPolyPolygon
{
public:
    YPLXPolyPolygon(quint16 nInitSize = 16, quint16 nResize = 16);
    // Not explicit, so comparing a list with a single YPLXPolygon compiles by way of this
    // conversion.
    YPLXPolyPolygon(const YPLXPolygon& rPoly);
    YPLXPolyPolygon(const YPLXPolyPolygon& rPolyPoly);
    YPLXPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    ~YPLXPolyPolygon();

    YPLXPolyPolygon& operator=(const YPLXPolyPolygon& rPolyPoly);

    virtual void AddLine(const GVPPoint& rP1, const GVPPoint& rP2);
    virtual void AddPolygon(GVPPoint* pPoints, int nCount);
    virtual void AddEllipse(const GVPRect& rRect);
    virtual void AddSimple(GVPPoint* pPoints, unsigned char* pFlags, const int& nCount,
                           const int& nClose);

    quint16 Count() const;
    const YPLXPolygon* GetObject(quint16 nPos) const;
    YPLXPolygon& operator[](quint16 nPos);

    // Insertions that would take the list beyond 65535 members are refused.
    void Insert(const YPLXPolygon& rPoly, quint16 nPos = 0xFFFF);
    // A full list ends at position 65534, so the default 0xFFFF lies past every existing member.
    void Insert(const YPLXPolyPolygon& rPolyPoly, quint16 nPos = 0xFFFF);
    YPLXPolygon Remove(quint16 nPos);
    YPLXPolygon Replace(const YPLXPolygon& rPoly, quint16 nPos);
    void Clear();

    GVPRect GetBoundRect() const;

    bool operator==(const YPLXPolyPolygon& rPolyPoly) const;
    bool operator!=(const YPLXPolyPolygon& rPolyPoly) const { return !operator==(rPolyPoly); }

    void GenPath(QPainterPath& rPath) const;
    // SVG path data of all members; members of fewer than two points are left out.
    QString GetPathString(int bOpen) const;

    // Transformations; angles in tenths of a degree, y axis down.
    void Move(long nHorzMove, long nVertMove);
    void Translate(const GVPPoint& rTrans);
    void Rotate(const GVPPoint& rCenter, double fSin, double fCos);
    // In tenths of a degree 900 is a quarter turn and 3600 a full one, while the overload above
    // takes the sine and cosine ready made.
    void Rotate(const GVPPoint& rCenter, quint16 nAngle);
    void Rotate20();
    void Scale(double fSx, double fSy);
    void SlantX(long nYRef, double fA, double fB);
    void SlantY(long nXRef, double fA, double fB);
    void Distort(const GVPRect& rRefRect, const YPLXPolygon& rDistortedRect);
    void LimitToRect(const GVPRect& rRect);

    friend QDataStream& operator>>(QDataStream& rIStream, YPLXPolyPolygon& rPolyPoly);
    friend QDataStream& operator<<(QDataStream& rOStream, const YPLXPolyPolygon& rPolyPoly);

private:
    void CheckReference();
    void Release();
    YPLXPolygon* Member(quint16 nPos) const;

    YPLXImpPolyPolygon* pImpXPolyPolygon;
};

QDataStream& operator>>(QDataStream& rIStream, YPLXPolyPolygon& rPolyPoly);
QDataStream& operator<<(QDataStream& rOStream, const YPLXPolyPolygon& rPolyPoly);
