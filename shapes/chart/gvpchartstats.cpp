/*
 * Reduces one chart row to a single figure or a fitted line by scanning its cells across the
 * columns, skipping those equal to the missing marker. The deviation builds on the variance and
 * passes its marker on, while the regression takes its x values from row 0. The last two methods
 * build two-point lines, placed by a fraction of a rectangle or by an axis.
 */
#include "shapes/chart/gvpchartshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/chart/gvpchartdata.h"

#include <cmath>

namespace {

const double kMissing = CGVPChartData::kMissing;

} // namespace

double CGVPChartShape::GetAverageValueY(int row) const
{
    const int n = GetColCount();
    if (n == 0)
        return 0;
    double sum = 0;
    int k = 0;
    for (int c = 0; c < n; ++c) {
        const double v = GetData(c, row, 0, 1);
        if (v == kMissing)
            continue;
        sum += v;
        ++k;
    }
    // No columns at all gives 0, but columns whose cells are all missing give the marker, which
    // also avoids dividing by zero.
    return k == 0 ? kMissing : sum / k;
}

double CGVPChartShape::GetVariantY(int row) const
{
    const int n = GetColCount();
    if (n == 0)
        return 0;
    double s1 = 0;
    double s2 = 0;
    int k = 0;
    for (int c = 0; c < n; ++c) {
        const double v = GetData(c, row, 0, 1);
        if (v == kMissing)
            continue;
        s1 += v;
        s2 += v * v;
        ++k;
    }
    if (k == 0)
        return kMissing;
    // Population variance, divided by k and not k - 1: the values 1 and 3 give s1 = 4 and s2 = 10,
    // so (10 - 16 / 2) / 2 = 1.
    return (s2 - s1 * s1 / k) / k;
}

double CGVPChartShape::GetSigmaY(int row) const
{
    const double variance = GetVariantY(row);
    // A row without values has no deviation either: pass the marker on.
    if (variance == kMissing)
        return kMissing;
    return std::sqrt(variance);
}

double CGVPChartShape::GetBigErrorY(int row, double percent) const
{
    double m = 0;
    for (int c = 0; c < GetColCount(); ++c) {
        const double v = GetData(c, row, 0, 1);
        if (v != kMissing && v > m)
            m = v;
    }
    return percent * m / 100;
}

void CGVPChartShape::RegressionYX(int row, double& constant, double& slope, double& correlation,
                                  GVPChartRegress kind) const
{
    const int n = GetColCount();
    if (n == 0) {
        constant = slope = correlation = 0;
        return;
    }
    const bool logX = kind == GVP_REGRESS_LOG || kind == GVP_REGRESS_POWER;
    const bool logY = kind == GVP_REGRESS_EXP || kind == GVP_REGRESS_POWER;
    double k = 0, sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    for (int c = 0; c < n; ++c) {
        double x = GetData(c, 0, 0, 1);
        double y = GetData(c, row, 0, 1);
        if (x == kMissing || y == kMissing)
            continue;
        if (logX)
            x = std::log(x);
        if (logY)
            y = std::log(y);
        k += 1;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
    }
    const double Sxy = k * sxy - sx * sy;
    const double Sxx = k * sxx - sx * sx;
    const double Syy = k * syy - sy * sy;
    // The points (1,3), (2,5), (3,7) give Sxy = 12, Sxx = 6 and Syy = 24: correlation 1, slope 2
    // and constant (15 - 12) / 3 = 1.
    correlation = Sxy / std::sqrt(Syy * Sxx);
    slope = Sxy / Sxx;
    constant = (sy - slope * sx) / k;
    // The fit ran on ln y, so exp turns the intercept into the curve's factor; the slope needs no
    // conversion.
    if (logY)
        constant = std::exp(constant);
}

CGVPathShape* CGVPChartShape::AverageValueY(int, int vertical, GVPRect& rect, double fraction) const
{
    auto* line = new CGVPathShape(2u);
    if (vertical) {
        const int x = rect.left + int(rect.GetSize().cx * fraction);
        line->Create(GVPPoint(x, rect.top), GVPPoint(x, rect.bottom));
    } else {
        // Device y grows downwards, so the fraction is taken off the bottom: bottom 200, height
        // 100 and fraction 0.25 give 175.
        const int y = rect.bottom - int(rect.GetSize().cy * fraction);
        line->Create(GVPPoint(rect.left, y), GVPPoint(rect.right, y));
    }
    return line;
}

CGVPathShape* CGVPChartShape::AverageValueY(int, int, CGVPChartAxis* axis, double value) const
{
    YPLXPolygon points(2);
    axis->GridLine(points, axis->GetPos(value));
    auto* line = new CGVPathShape(2u);
    line->Create(points[0], points[1]);
    return line;
}
