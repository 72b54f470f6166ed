#ifndef FPOINTARRAY_H
#define FPOINTARRAY_H

#include "kernel/geometry/fpoint.h"

#include <QtCore/QVector>

#include <memory>

class QPainterPath;
class QPoint;
class QPointF;
class QRectF;
class QString;
class QTransform;

struct SvgPathState;

// A path as a flat array of points: every cubic segment takes four of them
// (start, control leaving the start, end, control arriving at the end), and
// a group of four marker points separates two sub-paths. Copies share their
// points until one is written; the path-building state is never copied.
class FPointArray : private QVector<FPoint>
{
public:
    FPointArray();
    explicit FPointArray(int size);
    FPointArray(const FPointArray& other);
    ~FPointArray();
    FPointArray& operator=(const FPointArray& other);

    using QVector<FPoint>::size;
    using QVector<FPoint>::count;
    using QVector<FPoint>::isEmpty;
    using QVector<FPoint>::at;
    using QVector<FPoint>::begin;
    using QVector<FPoint>::end;
    using QVector<FPoint>::constBegin;
    using QVector<FPoint>::constEnd;
    using QVector<FPoint>::first;
    using QVector<FPoint>::last;
    FPoint& operator[](int i) { return QVector<FPoint>::operator[](i); }
    const FPoint& operator[](int i) const { return QVector<FPoint>::operator[](i); }
    bool operator==(const FPointArray& o) const { return QVector<FPoint>::operator==(o); }
    bool operator!=(const FPointArray& o) const { return !(*this == o); }

    // Coordinates of a marker point; a point counts as one from a third of
    // the largest double on.
    static const double kMarker;

    // n <= 0 empties the array; new points are (0, 0).
    bool resize(int n);
    void addPoint(double x, double y);
    void addPoint(const FPoint& p);
    void addQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void addQuadPoint(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4);
    void setMarker();
    // n points: (x0, y0) and n - 1 further pairs of doubles. A count of 0
    // leaves the array empty.
    bool setPoints(int n, double x0, double y0, ...);
    bool putPoints(int index, int n, const FPointArray& from, int fromIndex = 0);
    bool putPoints(int index, int n, double x0, double y0, ...);
    FPointArray copy() const;

    void point(int i, double* x, double* y) const;
    QPoint pointQ(int i) const;
    QPointF pointQF(int i) const;
    bool isMarker(int i) const;
    static bool isMarkerI(const FPoint& p);
    static bool isMarkerD(double x, double y);
    bool hasLastQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4) const;

    // Markers are left as they are by the transforms.
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void map(const QTransform& m);
    void reverse();
    FPoint widthHeight() const;
    QRectF boundingRect() const;
    double lenPathSeg(int seg) const;
    double lenPathDist(int seg, double t1, double t2) const;
    void pointDerivativesAt(int seg, double t, FPoint* p, FPoint* d1, FPoint* d2) const;
    void pointTangentNormalAt(int seg, double t, FPoint* p, FPoint* tn, FPoint* n) const;
    bool isBezierClosed() const;
    QPainterPath toQPainterPath(bool closed) const;

    // Path building. Nothing is appended before svgInit().
    void svgInit();
    void svgMoveTo(double x, double y);
    void svgLineTo(double x, double y);
    void svgCurveToCubic(double x1, double y1, double x2, double y2, double x3, double y3);
    void svgArcTo(double rx, double ry, double angle, bool largeArc, bool sweep, double x, double y);
    void calculateArc(bool relative, double& cx, double& cy, double angle, double x, double y, double rx,
                      double ry, bool largeArc, bool sweep);
    void svgClosePath();
    void fromQPainterPath(const QPainterPath& path, bool closed = false);
    // Appends the path of SVG path data; false when it reads as one closed
    // outline.
    bool parseSVG(const QString& data);
    QString svgPath(bool closed = false) const;

private:
    void appendSegment(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4, bool checkAll);
    FPoint bezierPoint(int seg, double t) const;

    std::unique_ptr<SvgPathState> m_pSvgState;
};

FPoint getMinClipF(const FPointArray& array);
FPoint xgetMaxClipF(const FPointArray& array);
// (x, y) rotated about (cx, cy) by angle degrees clockwise, in single
// precision as the drawing exchange writer has always placed its arcs.
FPoint xrotation_transformed(double x, double y, double cx, double cy, double angle);

#endif // FPOINTARRAY_H
