/*
 * Clips segments and polylines to a rectangle, samples cubic splines into polylines and computes
 * B-spline curves over control points. The clipping rests on clip2d, which narrows a parameter
 * window edge by edge with CLIPt; the polygon functions then join the clipped segments into
 * pieces. For cubic splines, gvp_SplineCalculation sorts the pairs and solves for the second
 * derivatives once, then answers one x after another while the sampler thins and splits the
 * points. GVPApproxMesh sets up the knots first, then at each step fills the basis weights and
 * sums them into two curve points, one from each end.
 */
#include "shapes/chart/gvpchartgeometry.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplline.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Plus one half, then toward zero: -2.7 gives -2.
int roundHalfUp(double v)
{
    return int(v + 0.5);
}

// The tolerance is relative to a, about 2^-48 of it. The plain equality test is needed for a = 0,
// where the tolerance is 0 and the strict comparison would reject even two zeros.
bool approxEqual(double a, double b)
{
    return a == b || std::fabs(a - b) < std::fabs(a) * 3.552713678800501e-15;
}

int toInt(double v)
{
    // Converting a double outside the int range is undefined, so such values become the smallest
    // int. The negated test also catches NaN, for which both comparisons are false.
    if (!(v >= double(std::numeric_limits<int>::min()) && v < 2147483648.0))
        return std::numeric_limits<int>::min();
    return int(v);
}

} // namespace

// Each edge is the condition denominator * t >= numerator. A positive denominator gives a lower
// bound for t, a negative one an upper bound; false means the window from tEnter to tLeave has
// become empty. Going from x = 0 to 10 with a left edge at 5, t must be at least 5 / 10 = 0.5.
bool GVPCalculationHelper::CLIPt(double denominator, double numerator, double& tEnter, double& tLeave)
{
    if (denominator > 0) {
        const double t = numerator / denominator;
        if (t > tLeave)
            return false;
        if (t > tEnter)
            tEnter = t;
        return true;
    }
    if (denominator < 0) {
        const double t = numerator / denominator;
        if (t < tEnter)
            return false;
        if (t < tLeave)
            tLeave = t;
        return true;
    }
    // The segment runs parallel to this edge, so t cannot help: it is wholly in or out, and a
    // start exactly on the edge gives 0 and stays.
    return numerator <= 0;
}

bool GVPCalculationHelper::clip2d(GVPPoint& p0, GVPPoint& p1, const GVPRect& rect)
{
    // Widened to 64 bits before subtracting, because coordinates far apart would overflow an int.
    const qint64 dx = qint64(p1.x) - p0.x;
    const qint64 dy = qint64(p1.y) - p0.y;
    if (dx == 0 && dy == 0 && rect.HitTest(p0))
        return true;
    double tEnter = 0;
    double tLeave = 1;
    if (!CLIPt(double(dx), double(qint64(rect.left) - p0.x), tEnter, tLeave)
        || !CLIPt(double(-dx), double(qint64(p0.x) - rect.right), tEnter, tLeave)
        || !CLIPt(double(dy), double(qint64(rect.top) - p0.y), tEnter, tLeave)
        || !CLIPt(double(-dy), double(qint64(p0.y) - rect.bottom), tEnter, tLeave))
        return false;
    const GVPPoint start = p0;
    // Both ends are computed from the unclipped start with the full dx and dy. For (0,0)-(100,50)
    // and a rectangle from (20,0) to (60,50), tEnter is 0.2 and tLeave 0.6, which gives
    // (20,10)-(60,30). An end that needs no clipping keeps its exact coordinates.
    if (tLeave < 1) {
        p1.x = roundHalfUp(start.x + dx * tLeave);
        p1.y = roundHalfUp(start.y + dy * tLeave);
    }
    if (tEnter > 0) {
        p0.x = roundHalfUp(start.x + dx * tEnter);
        p0.y = roundHalfUp(start.y + dy * tEnter);
    }
    return true;
}

bool GVPCalculationHelper::ClipLineAtRectangle(YPLLine& line, const GVPRect& rect)
{
    GVPPoint a = line.GetStart();
    GVPPoint b = line.GetEnd();
    // Works on copies, so a line wholly outside keeps its old ends.
    if (!clip2d(a, b, rect))
        return false;
    line.SetStart(a);
    line.SetEnd(b);
    return true;
}

// Takes the points as an open polyline: no edge runs from the last point back to the first.
void GVPCalculationHelper::IntersectPolygonWithRectangle(const YPLXPolygon& polygon, const GVPRect& rect,
                                                         YPLXPolyPolygon& pieces)
{
    pieces.Clear();
    const quint16 count = polygon.GetPointCount();
    if (count > 0) {
        const GVPRect bound = polygon.GetBoundRect();
        if (rect.HitTest(GVPPoint(bound.left, bound.top)) && rect.HitTest(GVPPoint(bound.right, bound.bottom))) {
            pieces.Insert(polygon);
            return;
        }
    }
    YPLXPolygon piece(16, 16);
    // Lies outside the rectangle, so the first clipped segment cannot match it and opens a new
    // piece.
    GVPPoint lastEnd(rect.left - 1, rect.top - 1);
    for (quint16 i = 1; i < count; ++i) {
        GVPPoint a = polygon[quint16(i - 1)];
        GVPPoint b = polygon[i];
        if (!clip2d(a, b, rect))
            continue;
        // A segment starting where the last one ended continues the piece. When the polyline
        // leaves the rectangle and returns elsewhere, the two points differ and a new piece
        // begins.
        if (a == lastEnd) {
            if (b != a)
                piece.Insert(XPOLY_MAXPOINTS, b, XPOLY_NORMAL);
        } else {
            if (piece.GetPointCount() > 0)
                pieces.Insert(piece);
            piece = YPLXPolygon(16, 16);
            piece.Insert(XPOLY_MAXPOINTS, a, XPOLY_NORMAL);
            if (b != a)
                piece.Insert(XPOLY_MAXPOINTS, b, XPOLY_NORMAL);
        }
        lastEnd = b;
    }
    if (piece.GetPointCount() > 0)
        pieces.Insert(piece);
}

void GVPCalculationHelper::IntersectPolyPolygonWithRectangle(const YPLXPolyPolygon& polygons, const GVPRect& rect,
                                                             YPLXPolyPolygon& pieces)
{
    pieces.Clear();
    YPLXPolyPolygon part;
    for (quint16 i = 0; i < polygons.Count(); ++i) {
        part.Clear();
        // This call clears its output first, so each polygon is clipped into part; handing it
        // pieces directly would lose the earlier results.
        IntersectPolygonWithRectangle(*polygons.GetObject(i), rect, part);
        for (quint16 j = 0; j < part.Count(); ++j)
            pieces.Insert(*part.GetObject(j));
    }
}

bool gvp_EqualsPointWithDPI::operator()(const GVPPoint& p, const GVPPoint& q) const
{
    // With a factor of 0.1, x = 20 and 29 both truncate to 2 and count as equal, while 30 gives 3.
    // Truncation goes toward zero, so -9 to 9 all share 0.
    const bool sameX = m_dFactorX > 0 ? qint64(p.x * m_dFactorX) == qint64(q.x * m_dFactorX) : p.x == q.x;
    const bool sameY = m_dFactorY > 0 ? qint64(p.y * m_dFactorY) == qint64(q.y * m_dFactorY) : p.y == q.y;
    return sameX && sameY;
}

void GVPCalculationHelper::CalculateGVPCubicSplines(const std::vector<std::pair<double, double>>& pairs, int steps,
                                                    YPLXPolyPolygon& curves, int dpiX, int dpiY)
{
    curves.Clear();
    if (pairs.empty())
        return;
    // Number of intervals, kept in 64 bits for the products below. With 1000 intervals, 5000 steps
    // would make 5000001 samples, so steps drops to 4194303 / 1000 = 4194.
    const qint64 m = qint64(pairs.size()) - 1;
    if (steps < 0)
        return;
    // Long curves become several polylines; only a count no memory should
    // be spent on is thinned, never refused.
    if (m > 0 && qint64(steps) * m + 1 > GVP_SPLINE_MAXSAMPLES)
        steps = int(std::max<qint64>(1, (GVP_SPLINE_MAXSAMPLES - 1) / m));
    gvp_SplineCalculation spline(pairs, 0, 0);
    std::vector<GVPPoint> points;
    points.reserve(size_t(qint64(steps) * m + 1));
    // Drops a sample whose x truncates to that of the last kept point: of x = 10.2 and 10.9 only
    // the first stays, with its y.
    auto append = [&points](double x, double y) {
        const GVPPoint p(toInt(x), toInt(y));
        if (points.empty() || points.back().x != p.x)
            points.push_back(p);
    };
    for (qint64 i = 0; i < m; ++i) {
        const double x0 = pairs[size_t(i)].first;
        const double dx = (pairs[size_t(i + 1)].first - x0) / steps;
        for (int j = 0; j < steps; ++j) {
            const double x = x0 + j * dx;
            append(x, spline.GetInterpolatedValue(x));
        }
    }
    // Each interval stops one step before its end, which the next interval supplies as its start;
    // the very last point has to be added here.
    const double lastX = pairs.back().first;
    append(lastX, spline.GetInterpolatedValue(lastX));
    if (dpiX >= 1 || dpiY >= 1) {
        const gvp_EqualsPointWithDPI same(dpiX / 2540.0, dpiY / 2540.0);
        points.erase(std::unique(points.begin(), points.end(), same), points.end());
    }
    const size_t kPiece = 65280;
    size_t start = 0;
    while (start < points.size()) {
        const size_t end = std::min(points.size(), start + kPiece);
        // Later pieces begin on a shared point with at least one more behind it, so this test
        // fails only when the whole curve is a single point.
        if (end - start >= 2) {
            YPLXPolygon piece(quint16(end - start), 16);
            for (size_t k = start; k < end; ++k)
                piece.Insert(XPOLY_MAXPOINTS, points[k], XPOLY_NORMAL);
            curves.Insert(piece);
        }
        // Must leave before the step back below, which would otherwise set start to the last point
        // again and again. For 100000 points the second piece covers 65279 to 99999.
        if (end == points.size())
            break;
        // The next piece starts where this one ended.
        start = end - 1;
    }
}

gvp_SplineCalculation::gvp_SplineCalculation(const std::vector<std::pair<double, double>>& pairs,
                                             double firstSlope, double lastSlope)
    : m_dFirstSlope(firstSlope)
    , m_dLastSlope(lastSlope)
{
    std::vector<std::pair<double, double>> sorted = pairs;
    // The stable sort lets the first given pair of a repeated x survive. Distinct x matter because
    // Calculate divides by their differences.
    std::stable_sort(sorted.begin(), sorted.end(), gvp_LessFirstOfPair());
    for (const auto& p : sorted)
        if (m_points.empty() || !approxEqual(m_points.back().first, p.first))
            m_points.push_back(p);
    m_nLower = 0;
    m_nUpper = m_points.empty() ? 0 : m_points.size() - 1;
    Calculate();
}

// Solves the tridiagonal system for the second derivatives: a forward sweep leaves the elimination
// factors in y2 and u, then a backward pass replaces the factors with the results. For (0,0) and
// (1,1) with both slopes 0 it yields 6 and -6.
void gvp_SplineCalculation::Calculate()
{
    const size_t n = m_points.size();
    m_secondDerivatives.assign(n, 0.0);
    if (n < 2) {
        m_secondDerivatives.clear();
        return;
    }
    auto x = [this](size_t i) { return m_points[i].first; };
    auto y = [this](size_t i) { return m_points[i].second; };
    std::vector<double>& y2 = m_secondDerivatives;
    std::vector<double> u(n - 1);
    const double h0 = x(1) - x(0);
    y2[0] = -0.5;
    u[0] = (3 / h0) * ((y(1) - y(0)) / h0 - m_dFirstSlope);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x(i) - x(i - 1)) / (x(i + 1) - x(i - 1));
        const double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (6 * ((y(i + 1) - y(i)) / (x(i + 1) - x(i)) - (y(i) - y(i - 1)) / (x(i) - x(i - 1)))
                    / (x(i + 1) - x(i - 1))
                - sig * u[i - 1])
            / p;
    }
    const double hn = x(n - 1) - x(n - 2);
    const double qn = 0.5;
    const double un = (3 / hn) * (m_dLastSlope - (y(n - 1) - y(n - 2)) / hn);
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1);
    // Runs from n - 2 down to 0; each entry needs the finished one above it.
    for (size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

double gvp_SplineCalculation::GetInterpolatedValue(double x)
{
    const size_t n = m_points.size();
    if (n < 2)
        return 0;
    auto px = [this](size_t i) { return m_points[i].first; };
    size_t lo = size_t(m_nLower);
    size_t hi = size_t(m_nUpper);
    // Bisects on the first call or when x falls back; otherwise the stored interval slides
    // forward. Either way lo and hi end up as neighbours, and an x outside the points uses the
    // first or last interval.
    if (!m_bSearched || x < m_dLastX) {
        lo = 0;
        hi = n - 1;
        while (hi - lo > 1) {
            const size_t mid = (lo + hi) / 2;
            if (px(mid) > x)
                hi = mid;
            else
                lo = mid;
        }
    } else {
        while (x > px(hi) && hi != n - 1) {
            ++lo;
            ++hi;
        }
    }
    m_bSearched = true;
    m_nLower = lo;
    m_nUpper = hi;
    m_dLastX = x;
    const double h = px(hi) - px(lo);
    const double a = (px(hi) - x) / h;
    const double b = (x - px(lo)) / h;
    const std::vector<double>& y2 = m_secondDerivatives;
    // A straight blend plus a cubic term that vanishes at both ends, so the curve meets the
    // points. With second derivatives 6 and -6 from (0,0) to (1,1), x = 0.25 gives 0.25 - 0.09375
    // = 0.15625.
    return a * m_points[lo].second + b * m_points[hi].second
        + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6;
}

// Fills n + order + 1 entries, with the end values repeated order times. For n = 3 and order 3 the
// knots are 0, 0, 0, 1, 2, 2, 2.
void GVPTVector(int n, int order, double* knots)
{
    for (int i = 0; i <= n + order; ++i) {
        if (i < order)
            knots[i] = 0;
        else if (i <= n)
            knots[i] = i - order + 1;
        else
            knots[i] = n - order + 2;
    }
}

double GVPTLeft(double u, int i, int order, const double* knots)
{
    const double d = knots[i + order - 1] - knots[i];
    // Repeated knots make the span 0; the term then counts as 0 instead of dividing by it.
    return d == 0 ? 0 : (u - knots[i]) / d;
}

double GVPTRight(double u, int i, int order, const double* knots)
{
    const double d = knots[i + order] - knots[i + 1];
    return d == 0 ? 0 : (knots[i + order] - u) / d;
}

void GVPBVector(double u, int n, int order, double* basis, const double* knots)
{
    for (int i = 0; i <= n + order; ++i)
        basis[i] = 0;
    // Inner knots are whole numbers, so floor(u) finds the span: with order 3, u = 1.4 gives idx 4
    // and basis[3] starts as 1.
    const int idx = int(std::floor(u)) + order;
    if (idx - 1 < 0 || idx - 1 > n + order)
        return;
    basis[idx - 1] = 1;
    // Raises the order in place. i must ascend, because basis[i + 1] still has to hold the value
    // of the order below.
    for (int j = 2; j <= order; ++j)
        for (int i = 0; i <= idx - 1; ++i)
            basis[i] = GVPTLeft(u, i, j, knots) * basis[i] + GVPTRight(u, i, j, knots) * basis[i + 1];
}

void GVPBSPoint(int n, GVPPoint& forward, GVPPoint& backward, YPLXPolygon& control, const double* basis)
{
    for (int i = 0; i <= n; ++i) {
        // The knots are symmetric, so the same weights read backwards give the point at the
        // mirrored parameter. Sums are cut to int after each term, and both points must come in as
        // zero.
        forward.y = int(forward.y + control[quint16(i)].y * basis[i]);
        backward.y = int(backward.y + control[quint16(i)].y * basis[n - i]);
    }
}

void GVPApproxMesh(int resolution, YPLXPolygon& curve, YPLXPolygon& control, int n, int order)
{
    if (n < 0 || n >= control.GetPointCount())
        return;
    // Below one step per segment the parameter step has no value.
    if (resolution < 1)
        resolution = 1;
    // A short series takes the order it has points for, so two points draw
    // their straight segment instead of a line at y = 0.
    order = std::max(1, std::min(order, n + 1));
    const qint64 m = qint64(resolution) * n;
    // The mirrored index is 16 bits wide.
    if (m + 1 > XPOLY_MAXPOINTS)
        return;
    // One entry more than GVPTVector fills, since GVPBVector reads basis[i + 1] beyond the index
    // it is writing.
    std::vector<double> knots(size_t(n + order + 2), 0.0);
    std::vector<double> basis(size_t(n + order + 2), 0.0);
    GVPTVector(n, order, knots.data());
    if (curve.GetSize() < m + 1)
        curve.SetSize(quint16(m + 1));
    curve.SetPointCount(quint16(m + 1));
    // Only a single control point gets here, and the divisions by m below would fail for it.
    if (m == 0) {
        curve[0] = control[0];
        return;
    }
    const double du = double(n - order + 2) / double(m);
    const double dx = (double(control[quint16(n)].x) - control[0].x) / double(m);
    double leftX = control[0].x;
    double rightX = control[quint16(n)].x;
    double u = 0;
    // Short curves stop before the last parameter, where every basis value
    // is 0 and the mirrored write would clear the first point.
    for (qint64 s = 0; s <= m / 2 + 1 && s < m; ++s) {
        GVPBVector(u, n, order, basis.data(), knots.data());
        GVPPoint forward(0, 0);
        GVPPoint backward(0, 0);
        GVPBSPoint(n, forward, backward, control, basis.data());
        curve[quint16(s)] = GVPPoint(int(std::floor(leftX) + 0.5), forward.y);
        // Each pass fills one point from either end, so about half the parameter range is enough.
        // With m = 10, s runs from 0 to 6 and the points around the middle are written twice.
        curve[quint16(m - s)] = GVPPoint(int(std::floor(rightX) + 0.5), backward.y);
        u += du;
        leftX += dx;
        rightX -= dx;
    }
}
