#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtGlobal>

class CPoint;
class QDataStream;
class QPainterPath;
class QPoint;
class QPointF;
class QString;
class QTransform;
class YPLPolygon;

// Per-point flag of a bezier polygon: two control points between two
// ordinary points make one cubic segment.
enum XPolyFlags : quint8
{
    XPOLY_NORMAL = 0,
    XPOLY_SMOOTH = 1,
    XPOLY_CONTROL = 2,
    XPOLY_SYMMTR = 3
};

// Largest number of points a bezier polygon can hold.
constexpr quint16 XPOLY_MAXPOINTS = 0xFFFF;
// Largest number of points the stream reader keeps.
constexpr quint16 XPOLY_MAXREAD = 65520;

// Shared record of a bezier polygon. Entries between count and size are
// always (0, 0) with flag 0.
class YPLXImpPolygon
{
public:
    GVPPoint* pPointAry = nullptr;
    quint8* pFlagAry = nullptr;
    // Point array replaced by a growth through the writable element access,
    // kept so that a reference taken just before stays readable.
    GVPPoint* pOldPointAry = nullptr;
    int bDeleteOldPoints = 0;
    quint16 nSize = 0;
    quint16 nResize = 0;
    quint16 nPoints = 0;
    quint16 nRefCount = 1;

    YPLXImpPolygon(quint16 nInitSize, quint16 nResize);
    YPLXImpPolygon(const YPLXImpPolygon& rImp);
    ~YPLXImpPolygon();
    YPLXImpPolygon& operator=(const YPLXImpPolygon&) = delete;

    void Resize(quint16 nNewSize, bool bDeletePoints = true);
    // Returns false, changing nothing, when the record would pass 65535 points.
    bool InsertSpace(quint16 nPos, quint16 nCount);
    void Remove(quint16 nPos, quint16 nCount);
};

class YPLXPolygon
{
public:
    YPLXPolygon(quint16 nSize = 16, quint16 nResize = 16);
    // An empty polygon without storage of its own, as YPLXPolygon(0, 16):
    // all such polygons share one record until they are written, so that
    // making one allocates nothing. The shared record is never written,
    // never counted and never freed, and may be read from any thread.
    enum NoStorage { Empty };
    explicit YPLXPolygon(NoStorage);
    YPLXPolygon(const YPLXPolygon& rPoly);
    YPLXPolygon(const YPLPolygon& rPoly);
    YPLXPolygon(GVPPoint* pPoints, const int& nCount);
    YPLXPolygon(GVPPoint* pPoints, unsigned char* pFlags, const int& nCount, const int& nClose);
    // The first nCount points (nCount >= 1). Without bBezier every point is
    // normal and the polygon is closed by repeating its first point. With it
    // the points form a chain of cubic segments: 3k symmetric, 3k+1 and 3k+2
    // control, the rest normal; bClose repeats the first point, otherwise the
    // first point is made normal.
    YPLXPolygon(const GVPPoint* pPoints, quint16 nCount, int bBezier, int bClose);
    // The same polygon from a curve's point array (at most 65535 points
    // are taken); closed, the first point is appended when the last differs.
    static YPLXPolygon BuildLinkPath(const GVPPoint* pPoints, int nCount, int bBezier, int bClose);
    // The arc (nStyle other than 2 and 3), pie (2) or chord (3) of the ellipse
    // in the rectangle between the directions of the two points: the points
    // of the integer polygon of the same arguments, every one normal.
    YPLXPolygon(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd, int nStyle);

    // Ready-made outlines: rounded rectangle, ellipse or arc (angles in
    // tenths of a degree), and a point list fitted into a rectangle.
    YPLXPolygon(const GVPRect& rRect, long nRx, long nRy);
    YPLXPolygon(const GVPPoint& rCenter, long nRx, long nRy, quint16 nStartAngle,
                quint16 nEndAngle, int bClose);
    YPLXPolygon(const GVPRect& rRect, GVPPoint* pPoints, unsigned char* pFlags,
                const int& nCount, const int& nClose);
    ~YPLXPolygon();

    YPLXPolygon& operator=(const YPLXPolygon& rPoly);

    quint16 GetSize() const { return pImpXPolygon->nSize; }
    void SetSize(quint16 nSize);
    quint16 GetPointCount() const { return pImpXPolygon->nPoints; }
    void SetPointCount(quint16 nPoints);

    const GVPPoint& operator[](quint16 nPos) const { return pImpXPolygon->pPointAry[nPos]; }
    // Grows the polygon to reach any index below 65535.
    GVPPoint& operator[](quint16 nPos);

    XPolyFlags GetFlags(quint16 nPos) const { return XPolyFlags(pImpXPolygon->pFlagAry[nPos]); }
    void SetFlags(quint16 nPos, XPolyFlags eFlags);
    bool IsControl(quint16 nPos) const { return pImpXPolygon->pFlagAry[nPos] == XPOLY_CONTROL; }
    bool IsSmooth(quint16 nPos) const;
    bool IsClosed() const;

    GVPPoint* DoGetPointAry() const { return pImpXPolygon->pPointAry; }
    const GVPPoint* GetConstPointAry() const { return pImpXPolygon->pPointAry; }
    quint8* DoGetFlagAry() const { return pImpXPolygon->pFlagAry; }

    double CalcDistance(quint16 nP1, quint16 nP2) const;
    GVPRect GetBoundRect() const;

    bool operator==(const YPLXPolygon& rPoly) const;
    bool operator!=(const YPLXPolygon& rPoly) const { return !operator==(rPoly); }

    // Insertions that would take the polygon beyond 65535 points are refused.
    void Insert(quint16 nPos, const GVPPoint& rPt, XPolyFlags eFlags);
    void Insert(quint16 nPos, const YPLXPolygon& rPoly);
    void Insert(quint16 nPos, const YPLPolygon& rPoly);
    void Remove(quint16 nPos, quint16 nCount);

    // Path building from the current point.
    void MoveFirstTo(const GVPPoint& rPt);
    void LineTo(const GVPPoint& rPt);
    void BezierTo(const GVPPoint& rCtrl1, const GVPPoint& rCtrl2, const GVPPoint& rEnd);
    void Close();
    const GVPPoint& GetCurrentPoint() const { return aCurrentPoint; }

    // Joins while control points are dragged or points drawn.
    void CalcSmoothJoin(quint16 nCenter, quint16 nDrag, quint16 nPnt);
    void CalcTangent(quint16 nCenter, quint16 nPrev, quint16 nNext);
    void PointsToBezier(quint16 nFirst);

    // Arrow heads: move the line end by the given length toward its neighbour.
    void GetStartArrowCutLength(GVPPoint& rPt, long nLen) const;
    void GetEndArrowCutLength(GVPPoint& rPt, long nLen) const;
    void ShortStartArrow(long nLen);
    void ShortEndArrow(long nLen);

    // Transformations; angles in tenths of a degree, y axis down.
    void Move(long nHorzMove, long nVertMove);
    void Translate(const GVPPoint& rTrans);
    void Scale(double fSx, double fSy);
    void Rotate(const GVPPoint& rCenter, double fSin, double fCos);
    void Rotate(const GVPPoint& rCenter, quint16 nAngle);
    void SlantX(long nYRef, double fA, double fB);
    void SlantY(long nXRef, double fA, double fB);
    void Distort(const GVPRect& rRefRect, const YPLXPolygon& rDistortedRect);
    void Rotate20();

    void GenPath(QPainterPath& rPath) const;

    // Appends the elliptic arc (whole degrees, counter-clockwise from 3
    // o'clock) of the ellipse in the rectangle: a line to its start, then
    // cubic segments. An empty rectangle adds nothing.
    void AddArcPoints(const GVPRect& rRect, int nStartAngle, int nSweepAngle);
    // The point of the polyline through all points, control points included,
    // nearest to rPt; (0, 0) for an empty polygon.
    CPoint GetNearestPoint(const GVPPoint& rPt) const;
    // True for fewer than two points or when every point equals the one before.
    bool AllPointsEqual() const;

    // Outline builders of the ready-made constructors.
    void GenBezArc(const GVPPoint& rCenter, long nRx, long nRy, long nHx, long nHy,
                   quint16 nStart, quint16 nEnd, quint16 nQuad, quint16 nFirst);
    void SubdivideBezier(quint16 nPos, bool bCalcFirst, double fT);
    static bool CheckAngles(quint16& rStart, quint16 nEnd, quint16& rA1, quint16& rA2);

    // Access, measuring and transforms of the SVG importer. Bounds here take
    // every point, control points included.
    int size() const { return pImpXPolygon->nPoints; }
    bool empty() const { return pImpXPolygon->nPoints == 0; }
    YPLXPolygon copy() const { return *this; }
    GVPPoint point(int nIndex) const;
    QPoint pointQ(int nIndex) const;
    QPointF pointQF(int nIndex) const;
    static bool isMarkerD(double x, double y);
    bool isMarker(int nIndex) const;
    // Affine part only, truncated toward zero.
    void map(const QTransform& rTransform);
    void addQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4);
    // n, then n pairs of doubles; false for a count the polygon cannot hold.
    bool setPoints(int n, ...);
    GVPPoint getMinClipF() const;
    GVPPoint getMaxClipF() const;
    GVPRect boundingRect() const;
    GVPSize widthHeight() const;

    void fromQPainterPath(QPainterPath& rPath, bool bClose);
    // Appends the outline of SVG path data; true when it is open. Stops
    // before the outline would pass XPOLY_MAXREAD points.
    bool ParsePathSvg(const QString& rData, bool bAsPolygon = true);
    void CalculateArc(bool bRelative, double& rCurX, double& rCurY, double fAngle, double x,
                      double y, double r1, double r2, bool bLargeArc, bool bSweep);
    // Groups of four points (start, control, end, control) as path data.
    QString svgPath(bool bClosed) const;

    friend QDataStream& operator>>(QDataStream& rIStream, YPLXPolygon& rPoly);
    friend QDataStream& operator<<(QDataStream& rOStream, const YPLXPolygon& rPoly);

private:
    void CheckReference();
    void Release();
    // Unshares, clamps the position to the count and opens the gap there.
    bool OpenSpace(quint16& rPos, quint16 nCount);

    YPLXImpPolygon* pImpXPolygon;
    GVPPoint aCurrentPoint;
};

QDataStream& operator>>(QDataStream& rIStream, YPLXPolygon& rPoly);
QDataStream& operator<<(QDataStream& rOStream, const YPLXPolygon& rPoly);

// Reads one number of SVG path data from Latin-1 text and returns the
// position after it (and after one following blank).
const char* GVPGetCoord(const char* pText, double& rValue);

// The arc of AddArcPoints as cubic segments: returns its start point and
// writes three points (control, control, end) per segment into pOut, at most
// 12. An empty rectangle gives (0, 0) and no segment, a sweep of 0 the start
// point alone.
GVPPoint CalcArcBezierPoints(const GVPRect& rRect, int nStartAngle, int nSweepAngle, GVPPoint* pOut,
                             int& rnOutCount);

// Natural cubic spline through the m + 1 points of rIn (strictly increasing
// x), k samples per interval, written into rOut.
void GVPCubicSpline(YPLXPolygon& rIn, int nIntervals, int nSamples, YPLXPolygon& rOut);
