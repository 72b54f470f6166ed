#ifndef GVPRECT_H
#define GVPRECT_H

#include <QtCore/qglobal.h>

class QPoint;
class QSize;
class QRect;
class QDataStream;

// Right or bottom edge value that marks a GVPRect as empty.
const int GVP_RECT_EMPTY = -32767;

// The coordinates a record read from outside may carry: the sum or the
// difference of two, and of their halves, products with small factors and
// the widths built from them stay far within int.
const int GVP_COORD_LIMIT = 1000000;

// True when v is a coordinate within the limit.
inline bool GVPCoordHeld(qint64 v)
{
    return v >= -GVP_COORD_LIMIT && v <= GVP_COORD_LIMIT;
}

// The coordinate a writer stores for v: v clamped to the limit, so what a
// writer writes its reader takes, whatever value a shape came to hold.
inline qint32 GVPStoredCoord(qint64 v)
{
    return qint32(v < -GVP_COORD_LIMIT ? -GVP_COORD_LIMIT : v > GVP_COORD_LIMIT ? GVP_COORD_LIMIT : v);
}

// Refuses the record being read when v is no coordinate within the limit:
// the stream is marked corrupt and false returned.
bool GVPCheckCoord(QDataStream& s, qint64 v);

// Rounds half away from zero; the rounding of all integer geometry.
int RoundValue(double v);

// Plain point record handed to drawing code.
struct tagPOINT
{
    qint32 x;
    qint32 y;
};

class CPoint
{
public:
    CPoint() : x(0), y(0) {}
    CPoint(int ax, int ay) : x(ax), y(ay) {}
    CPoint(const QPoint& p);
    CPoint(const CPoint&) = default;
    CPoint& operator=(const CPoint&) = default;
    virtual ~CPoint() {}

    qint32 x;
    qint32 y;
};

class CSize
{
public:
    CSize() : cx(0), cy(0) {}
    CSize(int w, int h) : cx(w), cy(h) {}
    CSize(const QSize& s);
    CSize(const CSize&) = default;
    CSize& operator=(const CSize&) = default;
    virtual ~CSize() {}

    qint32 cx;
    qint32 cy;
};

class CRect
{
public:
    CRect() : left(0), top(0), right(0), bottom(0) {}
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    CRect(const QRect& r);
    CRect(const CRect&) = default;
    CRect& operator=(const CRect&) = default;
    virtual ~CRect() {}

    qint32 left;
    qint32 top;
    qint32 right;
    qint32 bottom;
};

class GVPPoint : public CPoint
{
public:
    GVPPoint() {}
    GVPPoint(int ax, int ay) : CPoint(ax, ay) {}
    GVPPoint(const CPoint& p) : CPoint(p) {}
    GVPPoint(const QPoint& p) : CPoint(p) {}
    GVPPoint(const GVPPoint&) = default;
    GVPPoint& operator=(const GVPPoint&) = default;
    GVPPoint& operator=(const CPoint& p);
    GVPPoint& operator=(const QPoint& p);
    ~GVPPoint() override {}

    // Euclidean length of the point as a vector, whatever the name says.
    double ManhattanLength() const;

    // Vector operations; angles in radians, results rounded half away
    // from zero.
    double GetDotProduct(const GVPPoint& other) const;
    // Polar angle in [0, 2pi); 0 for the zero vector.
    double GetAngle() const;
    double GetAngleTo(const GVPPoint& target) const;
    // Turns about the origin, keeping the length; stores and returns it.
    GVPPoint Rotate(double angle);
    GVPPoint RotateAround(const GVPPoint& centre, double angle);
    void SetPolar(double length, double angle);
};

class GVPSize : public CSize
{
public:
    GVPSize() {}
    GVPSize(int w, int h) : CSize(w, h) {}
    GVPSize(const CSize& s) : CSize(s) {}
    GVPSize(const QSize& s) : CSize(s) {}
    GVPSize(const GVPSize&) = default;
    GVPSize& operator=(const GVPSize&) = default;
    GVPSize& operator=(const CSize& s);
    GVPSize& operator=(const QSize& s);
    ~GVPSize() override {}
};

// Logical rectangle with inclusive edges; empty when right or bottom is
// GVP_RECT_EMPTY. The edges need not be ordered.
class GVPRect : public CRect
{
public:
    GVPRect() : CRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY) {}
    GVPRect(int l, int t, int r, int b) : CRect(l, t, r, b) {}
    GVPRect(const QRect& r) : CRect(r) {}
    // Right and bottom are point plus size, not reduced by one.
    GVPRect(const GVPPoint& p, const GVPSize& s)
        : CRect(p.x, p.y, p.x + s.cx, p.y + s.cy) {}
    GVPRect(const GVPRect&) = default;
    GVPRect& operator=(const GVPRect&) = default;
    GVPRect& operator=(const CRect& r);
    GVPRect& operator=(const QRect& r);
    ~GVPRect() override {}

    void SetSize(const CSize& s);
    GVPSize GetSize() const;

    GVPPoint CenterPoint() const;
    GVPPoint Center() const;
    GVPPoint TopCenter() const;
    GVPPoint BottomCenter() const;
    GVPPoint LeftCenter() const;
    GVPPoint RightCenter() const;

    void NormalizeRect();
    void Justify();
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int l, int t, int r, int b);
    void OffsetRect(int dx, int dy);

    GVPRect& Union(const GVPRect& o);
    GVPRect& Intersection(const GVPRect& o);

    bool IsInside(const GVPPoint& p) const;
    bool PtInRect(const GVPPoint& p) const { return IsInside(p); }
    bool HitTest(const GVPPoint& p) const { return IsInside(p); }
    bool IsInside(const GVPRect& o) const;
    bool HitTest(const GVPRect& o) const { return IsInside(o); }
    bool IsOver(const GVPRect& o) const;
    bool IsIntersection(const GVPRect& o) const;

    void CreateFromCenter(const GVPPoint& c, const GVPSize& s);
    // Moves the left and top edges to the point, keeping width and height.
    void MoveTo(const GVPPoint& topLeft);
};

bool operator==(const CPoint& a, const CPoint& b);
bool operator!=(const CPoint& a, const CPoint& b);
bool operator==(const CSize& a, const CSize& b);
bool operator!=(const CSize& a, const CSize& b);
bool operator==(const CRect& a, const CRect& b);
bool operator!=(const CRect& a, const CRect& b);

QPoint UToQt(const GVPPoint& p);
// (left, top) to (right - 1, bottom - 1): not the inverse of GVPRect(QRect).
QRect UToQr(const GVPRect& r);

QDataStream& operator<<(QDataStream& s, const CPoint& p);
QDataStream& operator>>(QDataStream& s, CPoint& p);
QDataStream& operator<<(QDataStream& s, const CSize& sz);
QDataStream& operator>>(QDataStream& s, CSize& sz);
QDataStream& operator<<(QDataStream& s, const CRect& r);
// The readers refuse coordinates outside the limit (the stream is marked
// corrupt and the value read as 0): no later code sees them.
QDataStream& operator>>(QDataStream& s, CRect& r);

#endif // GVPRECT_H
