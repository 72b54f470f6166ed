#pragma once

#include <QtCore/QtGlobal>

#include <utility>
#include <vector>

class GVPPoint;
class GVPRect;
class YPLLine;
class YPLXPolygon;
class YPLXPolyPolygon;

// The most points a sampled spline may hold; more are refused.
constexpr int GVP_SPLINE_MAXPOINTS = 65520;
// The most points a cubic spline is sampled into, over all its polylines:
// more steps than that are thinned out evenly.
constexpr int GVP_SPLINE_MAXSAMPLES = 1 << 22;

// Clipping of segments and polylines to a rectangle (parametric clipping
// of Liang and Barsky) and the sampling of a cubic spline into polylines.
class GVPCalculationHelper
{
public:
    static bool CLIPt(double denominator, double numerator, double& tEnter, double& tLeave);
    // Clips p0-p1 in place; false when nothing lies inside. Edges count as
    // inside; rect must be ordered.
    static bool clip2d(GVPPoint& p0, GVPPoint& p1, const GVPRect& rect);
    static bool ClipLineAtRectangle(YPLLine& line, const GVPRect& rect);
    static void IntersectPolygonWithRectangle(const YPLXPolygon& polygon, const GVPRect& rect,
                                              YPLXPolyPolygon& pieces);
    static void IntersectPolyPolygonWithRectangle(const YPLXPolyPolygon& polygons, const GVPRect& rect,
                                                  YPLXPolyPolygon& pieces);
    // Both end slopes 0; steps points per interval of pairs, in the order
    // given, cut into polylines of at most 65280 points, each starting where
    // the one before ended. Negative steps leave curves empty; steps that
    // would pass GVP_SPLINE_MAXSAMPLES points are lowered to fit.
    static void CalculateGVPCubicSplines(const std::vector<std::pair<double, double>>& pairs, int steps,
                                         YPLXPolyPolygon& curves, int dpiX, int dpiY);
};

struct gvp_LessFirstOfPair
{
    bool operator()(const std::pair<double, double>& a, const std::pair<double, double>& b) const
    {
        return a.first < b.first;
    }
};

// Two points are equal when their coordinates scaled by the factors
// truncate alike (a factor not above 0 compares the plain coordinate).
struct gvp_EqualsPointWithDPI
{
    gvp_EqualsPointWithDPI(double dpiX, double dpiY) : m_dFactorX(dpiX), m_dFactorY(dpiY) {}
    bool operator()(const GVPPoint& p, const GVPPoint& q) const;
    double m_dFactorX;
    double m_dFactorY;
};

// Interpolating cubic spline with given end slopes over (x, y) pairs,
// sorted by x and without repeated x.
class gvp_SplineCalculation
{
public:
    gvp_SplineCalculation(const std::vector<std::pair<double, double>>& pairs, double firstSlope,
                          double lastSlope);
    void Calculate();
    // Remembers the interval, so rising x moves on without bisecting.
    double GetInterpolatedValue(double x);

    std::vector<std::pair<double, double>> m_points;
    std::vector<double> m_secondDerivatives;
    double m_dFirstSlope;
    double m_dLastSlope;
    quint64 m_nLower = 0;
    quint64 m_nUpper = 0;
    double m_dLastX = 0;
    bool m_bSearched = false;
};

// Uniform clamped B-spline of order `order` over the n + 1 control points;
// only y follows the spline, x runs evenly from the first control point to
// the last. The curve gets resolution x n + 1 points.
void GVPApproxMesh(int resolution, YPLXPolygon& curve, YPLXPolygon& control, int n, int order);
void GVPTVector(int n, int order, double* knots);
double GVPTLeft(double u, int i, int order, const double* knots);
double GVPTRight(double u, int i, int order, const double* knots);
void GVPBVector(double u, int n, int order, double* basis, const double* knots);
void GVPBSPoint(int n, GVPPoint& forward, GVPPoint& backward, YPLXPolygon& control, const double* basis);
