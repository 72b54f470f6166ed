#include "kernel/geometry/fpointarray.h"

#include "kernel/geometry/fpointarraysvg.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <cmath>
#include <cstdarg>
#include <limits>

const double FPointArray::kMarker = std::numeric_limits<double>::max() / 2;

namespace {

const double kMarkerFrom = std::numeric_limits<double>::max() / 3;

// Relative comparison for the closing test: a point written out and read
// back still closes its outline.
bool fuzzyEqual(double a, double b)
{
    if (a != 0 && b != 0)
        return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 1e-12;
}

} // namespace

FPointArray::FPointArray() = default;

FPointArray::FPointArray(int size)
    : QVector<FPoint>(qMax(0, size))
{
}

FPointArray::FPointArray(const FPointArray& other)
    : QVector<FPoint>(other)
{
}

FPointArray::~FPointArray() = default;

FPointArray& FPointArray::operator=(const FPointArray& other)
{
    if (this != &other) {
        QVector<FPoint>::operator=(other);
        squeeze();
    }
    m_pSvgState.reset();
    return *this;
}

bool FPointArray::resize(int n)
{
    if (n <= 0) {
        clear();
        squeeze();
    } else {
        QVector<FPoint>::resize(n);
    }
    return true;
}

void FPointArray::addPoint(double x, double y)
{
    append(FPoint(x, y));
}

void FPointArray::addPoint(const FPoint& p)
{
    append(p);
}

void FPointArray::addQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4)
{
    addQuadPoint(FPoint(x1, y1), FPoint(x2, y2), FPoint(x3, y3), FPoint(x4, y4));
}

void FPointArray::addQuadPoint(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4)
{
    append(p1);
    append(p2);
    append(p3);
    append(p4);
}

void FPointArray::setMarker()
{
    const FPoint m(kMarker, kMarker);
    addQuadPoint(m, m, m, m);
}

bool FPointArray::setPoints(int n, double x0, double y0, ...)
{
    if (n < 0)
        return false;
    resize(n);
    if (n == 0)
        return true;
    (*this)[0] = FPoint(x0, y0);
    va_list args;
    va_start(args, y0);
    for (int i = 1; i < n; ++i) {
        const double x = va_arg(args, double);
        const double y = va_arg(args, double);
        (*this)[i] = FPoint(x, y);
    }
    va_end(args);
    return true;
}

bool FPointArray::putPoints(int index, int n, const FPointArray& from, int fromIndex)
{
    if (index + n > size())
        resize(index + n);
    for (int i = 0; i < n; ++i)
        (*this)[index + i] = from.at(fromIndex + i);
    return true;
}

bool FPointArray::putPoints(int index, int n, double x0, double y0, ...)
{
    if (index + n > size())
        resize(index + n);
    if (n <= 0)
        return true;
    (*this)[index] = FPoint(x0, y0);
    va_list args;
    va_start(args, y0);
    for (int i = 1; i < n; ++i) {
        const double x = va_arg(args, double);
        const double y = va_arg(args, double);
        (*this)[index + i] = FPoint(x, y);
    }
    va_end(args);
    return true;
}

FPointArray FPointArray::copy() const
{
    FPointArray a;
    static_cast<QVector<FPoint>&>(a) = *this;
    a.detach();
    return a;
}

void FPointArray::point(int i, double* x, double* y) const
{
    const FPoint& p = at(i);
    if (x)
        *x = p.x();
    if (y)
        *y = p.y();
}

QPoint FPointArray::pointQ(int i) const
{
    const FPoint& p = at(i);
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

QPointF FPointArray::pointQF(int i) const
{
    return QPointF(at(i).x(), at(i).y());
}

bool FPointArray::isMarker(int i) const
{
    return isMarkerI(at(i));
}

bool FPointArray::isMarkerI(const FPoint& p)
{
    return isMarkerD(p.x(), p.y());
}

bool FPointArray::isMarkerD(double x, double y)
{
    return x >= kMarkerFrom && y >= kMarkerFrom;
}

bool FPointArray::hasLastQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4) const
{
    const int n = size();
    if (n < 4)
        return false;
    const FPoint* p = constData() + n - 4;
    return p[0].x() == x1 && p[0].y() == y1 && p[1].x() == x2 && p[1].y() == y2 && p[2].x() == x3
        && p[2].y() == y3 && p[3].x() == x4 && p[3].y() == y4;
}

void FPointArray::translate(double dx, double dy)
{
    for (FPoint& p : *this) {
        if (!isMarkerI(p))
            p += FPoint(dx, dy);
    }
}

void FPointArray::scale(double sx, double sy)
{
    for (FPoint& p : *this) {
        if (!isMarkerI(p))
            p.setXY(p.x() * sx, p.y() * sy);
    }
}

void FPointArray::map(const QTransform& m)
{
    for (FPoint& p : *this) {
        if (!isMarkerI(p))
            p.setXY(m.m11() * p.x() + m.m21() * p.y() + m.dx(), m.m12() * p.x() + m.m22() * p.y() + m.dy());
    }
}

void FPointArray::reverse()
{
    const int pairs = size() / 2;
    QVector<FPoint> r;
    r.reserve(pairs * 2);
    for (int i = pairs - 1; i >= 0; --i) {
        r.append(at(2 * i));
        r.append(at(2 * i + 1));
    }
    QVector<FPoint>::operator=(r);
}

FPoint FPointArray::widthHeight() const
{
    if (isEmpty())
        return FPoint(0, 0);
    double minX = at(0).x(), maxX = minX, minY = at(0).y(), maxY = minY;
    for (int i = 1; i < size(); ++i) {
        const FPoint& p = at(i);
        if (isMarkerI(p))
            continue;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return FPoint(maxX - minX, maxY - minY);
}

QRectF FPointArray::boundingRect() const
{
    const FPoint lo = getMinClipF(*this);
    const FPoint hi = xgetMaxClipF(*this);
    return QRectF(lo.x(), lo.y(), hi.x() - lo.x(), hi.y() - lo.y());
}

FPoint FPointArray::bezierPoint(int seg, double t) const
{
    const FPoint& p0 = at(seg);
    const FPoint& p1 = at(seg + 1);
    const FPoint& p2 = at(seg + 3);
    const FPoint& p3 = at(seg + 2);
    const double u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

namespace {

double distance(const FPoint& a, const FPoint& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

} // namespace

double FPointArray::lenPathSeg(int seg) const
{
    double previous = 0;
    // A segment with a coordinate that is not finite never settles; the
    // doubling stops where the steps stop changing anything.
    for (int n = 2; n <= (1 << 20); n *= 2) {
        const double step = 1.0 / n;
        double sum = 0;
        FPoint last = bezierPoint(seg, 0);
        for (int i = 1; i <= n; ++i) {
            const FPoint next = bezierPoint(seg, i == n ? 1.0 : i * step);
            sum += distance(last, next);
            last = next;
        }
        if (std::fabs(sum - previous) < 0.01 || !std::isfinite(sum))
            return sum;
        previous = sum;
    }
    return previous;
}

double FPointArray::lenPathDist(int seg, double t1, double t2) const
{
    const double step = (t2 - t1) / 100;
    double sum = 0;
    FPoint last = bezierPoint(seg, t1);
    for (int i = 1; i <= 100; ++i) {
        const FPoint next = bezierPoint(seg, i == 100 ? t2 : t1 + i * step);
        sum += distance(last, next);
        last = next;
    }
    return sum;
}

void FPointArray::pointDerivativesAt(int seg, double t, FPoint* p, FPoint* d1, FPoint* d2) const
{
    const FPoint q[4] = { at(seg), at(seg + 1), at(seg + 3), at(seg + 2) };
    const double u = 1 - t;
    const FPoint r0 = u * q[0] + t * q[1], r1 = u * q[1] + t * q[2], r2 = u * q[2] + t * q[3];
    if (d2)
        *d2 = 6 * (r0 - 2 * r1 + r2);
    const FPoint s0 = u * r0 + t * r1, s1 = u * r1 + t * r2;
    if (d1)
        *d1 = 3 * (s1 - s0);
    if (p)
        *p = u * s0 + t * s1;
}

void FPointArray::pointTangentNormalAt(int seg, double t, FPoint* p, FPoint* tn, FPoint* n) const
{
    if (tn || n) {
        FPoint d;
        pointDerivativesAt(seg, t, nullptr, &d, nullptr);
        const double l = std::hypot(d.x(), d.y());
        const FPoint unit = l == 0 ? FPoint(0, 0) : FPoint(d.x() / l, d.y() / l);
        if (tn)
            *tn = unit;
        if (n)
            *n = FPoint(unit.y(), -unit.x());
    }
    *p = bezierPoint(seg, t);
}

bool FPointArray::isBezierClosed() const
{
    if (size() < 4)
        return false;
    const FPoint& e = at(size() - 2);
    const FPoint& s = at(0);
    return fuzzyEqual(e.x(), s.x()) && fuzzyEqual(e.y(), s.y());
}

QPainterPath FPointArray::toQPainterPath(bool closed) const
{
    QPainterPath path;
    forEachSegment(*this, [&](const SegmentWalk& w) {
        if (w.startsSubPath) {
            if (closed && w.previousEnd && *w.previousEnd == *w.previousStart)
                path.closeSubpath();
            path.moveTo(w.p[0].x(), w.p[0].y());
        }
        if (w.isLine())
            path.lineTo(w.p[2].x(), w.p[2].y());
        else
            path.cubicTo(w.p[1].x(), w.p[1].y(), w.p[3].x(), w.p[3].y(), w.p[2].x(), w.p[2].y());
    });
    if (closed)
        path.closeSubpath();
    return path;
}

FPoint getMinClipF(const FPointArray& array)
{
    const double big = std::numeric_limits<double>::max();
    double x = big, y = big;
    for (const FPoint& p : array) {
        if (FPointArray::isMarkerI(p))
            continue;
        x = std::min(x, p.x());
        y = std::min(y, p.y());
    }
    return FPoint(x, y);
}

FPoint xgetMaxClipF(const FPointArray& array)
{
    double x = 0, y = 0;
    for (const FPoint& p : array) {
        if (FPointArray::isMarkerI(p))
            continue;
        x = std::max(x, p.x());
        y = std::max(y, p.y());
    }
    return FPoint(x, y);
}

FPoint xrotation_transformed(double x, double y, double cx, double cy, double angle)
{
    const double theta = -0.0174532925 * angle;
    const double s = float(std::sin(theta));
    const double c = float(std::cos(theta));
    const double rx = float((x - cx) * c - (y - cy) * s);
    const double ry = float((y - cy) * c + (x - cx) * s);
    return FPoint(rx + cx, ry + cy);
}
