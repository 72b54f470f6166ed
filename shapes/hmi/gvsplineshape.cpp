/*
 * Draws a smooth open curve by turning the shape's points into cubic bezier segments. DoDraw hands
 * the points as knots to calculateControlPoints, which solves one linear system per coordinate
 * through calculateFirstControlPoints and derives the second control points from the solutions.
 * The work stays in double until DoDraw converts the results to integer points, and the helpers
 * keep no state between calls.
 */
#include "shapes/hmi/gvsplineshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/fxpainter.h"

#include <vector>

CGVSplineShape::CGVSplineShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVSplineShape::CGVSplineShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVSplineShape::~CGVSplineShape() = default;

void CGVSplineShape::calculateFirstControlPoints(double*& x, const double* rhs, int n)
{
    // The pointer passed in is overwritten, so it must not own an array; the new one has to be
    // released with delete[].
    x = new double[n];
    std::vector<double> tmp(size_t(n), 0.0);
    double b = 2.0;
    x[0] = rhs[0] / b;
    // Forward elimination: tmp[i] keeps the factor that the back substitution below needs.
    // Right-hand sides 6 and 15 give x = 3, 4 here, and the second loop corrects x[0] to 3 - 0.5 *
    // 4 = 1.
    for (int i = 1; i < n; ++i) {
        tmp[size_t(i)] = 1 / b;
        b = (i < n - 1 ? 4.0 : 3.5) - tmp[size_t(i)];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (int i = 1; i < n; ++i)
        x[n - i - 1] -= tmp[size_t(n - i)] * x[n - i];
}

void CGVSplineShape::calculateControlPoints(const QVector<QPointF>& knots, QVector<QPointF>* first,
                                            QVector<QPointF>* second)
{
    const int n = knots.size() - 1;
    if (n < 1)
        return;
    // Both vectors must come in equally long, because the offset is taken from first alone and
    // second is resized to match.
    const int base = first->size();
    first->resize(base + n);
    second->resize(base + n);
    QPointF* f = first->data() + base;
    QPointF* s = second->data() + base;
    // A single segment has no separate first and last row, so it is set directly as a straight
    // line: knots 0 and 3 give control points 1 and 2.
    if (n == 1) {
        f[0] = (2 * knots[0] + knots[1]) / 3;
        s[0] = 2 * f[0] - knots[0];
        return;
    }
    std::vector<double> rx(size_t(n), 0.0);
    std::vector<double> ry(size_t(n), 0.0);
    // The first and last rows differ because the curve has zero second derivative at its ends.
    // Knots 0, 3, 6 give right-hand sides 6 and 15.
    for (int i = 0; i < n; ++i) {
        QPointF r;
        if (i == 0)
            r = knots[0] + 2 * knots[1];
        else if (i < n - 1)
            r = 4 * knots[i] + 2 * knots[i + 1];
        else
            r = (8 * knots[n - 1] + knots[n]) / 2.0;
        rx[size_t(i)] = r.x();
        ry[size_t(i)] = r.y();
    }
    double* x = nullptr;
    double* y = nullptr;
    calculateFirstControlPoints(x, rx.data(), n);
    calculateFirstControlPoints(y, ry.data(), n);
    for (int i = 0; i < n; ++i) {
        f[i] = QPointF(x[i], y[i]);
        // Mirroring the next segment's first control point in the shared knot keeps the tangent
        // continuous; the last segment has no successor and uses the midpoint to the end knot.
        // Knots 0, 3, 6 with first 1, 4 give second 2, 5.
        if (i < n - 1)
            s[i] = QPointF(2 * knots[i + 1].x() - x[i + 1], 2 * knots[i + 1].y() - y[i + 1]);
        else
            s[i] = QPointF((knots[n].x() + x[n - 1]) / 2, (knots[n].y() + y[n - 1]) / 2);
    }
    delete[] x;
    delete[] y;
}

namespace {

GVPPoint truncated(const QPointF& p)
{
    return GVPPoint(GVHmi::ToInt32(p.x(), 0), GVHmi::ToInt32(p.y(), 0));
}

} // namespace

void CGVSplineShape::DoDraw(FXPainter& painter) const
{
    QList<GVPPoint> points;
    GetPoints(points);
    if (points.size() < 2)
        return;
    QVector<QPointF> knots;
    knots.reserve(points.size());
    for (const GVPPoint& p : qAsConst(points))
        knots << QPointF(p.x, p.y);
    QVector<QPointF> first;
    QVector<QPointF> second;
    calculateControlPoints(knots, &first, &second);
    YPLXPolygon curve(16, 16);
    curve.MoveFirstTo(truncated(knots[0]));
    for (int k = 1; k < knots.size(); ++k)
        curve.BezierTo(truncated(first[k - 1]), truncated(second[k - 1]), truncated(knots[k]));
    painter.OnDrawXPolyLine(curve);
}
