/*
 * Turns the data rows assigned to a chart axis into a value range and step sizes, maps values to
 * coordinates, and builds the shapes for the axis line, ticks, labels and grid lines. Initialise
 * resets the state of one build and marks the cached totals stale. CalcValueSteps then derives
 * range, origin and steps, and the position and drawing methods read these through CalcFact and
 * GetPos. Sizes are reserved from the chart rectangle before SetArea fixes the final area. The
 * rows an axis reads are those whose attribute equals its m_nUniqueId, and kMissing marks a cell
 * without a value throughout.
 */
#include "shapes/chart/gvpchartaxis.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartshape.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const double kMissing = CGVPChartData::kMissing;

int widthOf(const GVPRect& r)
{
    return r.GetSize().cx;
}

int heightOf(const GVPRect& r)
{
    return r.GetSize().cy;
}

// C's formatting: Qt's own reads "%.f" as six decimals.
QString cText(const char* format, double v)
{
    // The largest double prints as 309 digits with "%.f", so 512 bytes hold any finite value with
    // its sign.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, v);
    return QString::fromLatin1(buffer);
}

QString numberText(double v)
{
    return cText("%.f", v);
}

// Returns a new shape that the caller must hand on; the callers here pass it to a shape list.
CGVPathShape* lineShape(const GVPPoint& a, const GVPPoint& b)
{
    auto* line = new CGVPathShape(2);
    line->Create(a, b);
    return line;
}

} // namespace

// Picks one of two bounds, but falls back to 0 when either is missing, when they are equal, or
// when the lower one is 0. So (5, 8, 0) gives 5, while (5, 5, 0) gives 0.
double GVPSizeBounds(double lower, double upper, int takeUpper)
{
    if (lower == kMissing || upper == kMissing || lower == upper || lower == 0)
        return 0;
    return takeUpper ? upper : lower;
}

// The tolerance scales with a, so when a is 0 only an exact 0 matches; the plain equality test
// covers that case.
bool GVPapproxEqual(double a, double b)
{
    return a == b || std::fabs(a - b) < std::fabs(a) * 3.552713678800501e-15;
}

// Changes value in place as well as returning it, so it can serve as a loop increment. From 1 with
// step 10 a linear axis goes to 11 and 21, a logarithmic one to 10 and 100.
double GVPIncValue(double& value, double step, int logarithmic)
{
    value = logarithmic ? value * step : value + step;
    return value;
}

double GVPDecValue(double& value, double step, int logarithmic)
{
    value = logarithmic ? value / step : value - step;
    return value;
}

// SetDefaults depends on m_nDirection, so it has to run after the initialiser list.
CGVPChartAxis::CGVPChartAxis(CGVPChartShape* owner, int direction, int uniqueId)
    : m_nUniqueId(uniqueId)
    , m_nDirection(direction)
    , m_pOwner(owner)
{
    SetDefaults();
}

// Only the two arrays belong to the axis; the axis and grid lists are borrowed pointers and are
// left alone.
CGVPChartAxis::~CGVPChartAxis()
{
    delete[] m_pTotals;
    delete[] m_pColSums;
}

void CGVPChartAxis::SetDefaults()
{
    m_bAutoMin = 1;
    m_bAutoMax = 1;
    m_bAutoMainStep = 1;
    m_bAutoHelpStep = 1;
    m_dMin = 0;
    m_dMax = 0;
    m_dMainStep = 0;
    m_dOrigin = 0;
    m_bLogarithmic = 0;
    // Direction 1 starts with a fixed origin of 0, which CalcMinMaxValue keeps inside the range by
    // widening it; other directions let the origin follow the range.
    m_bAutoOrigin = m_nDirection != 1;
    ShowAxis(1);
    ShowDescr(1);
    // Tick lengths are signed offsets from the axis line. Near-side ticks point left (-150) on a
    // vertical axis and down (+150) on a horizontal one, and the far side flips the sign.
    int side = IsVertical() ? -1 : 1;
    if (m_bFarSide)
        side = -side;
    m_nMainTickLen = 150 * side;
    m_nHelpTickLen = 100 * side;
}

// Resets what belongs to a single build but keeps the range, the steps and their automatic flags.
// The arrays for totals and column sums stay allocated and are only marked stale.
void CGVPChartAxis::Initialise(const GVPRect& rect, int swapXY, int stackingMode, int percent, int polar,
                               int totalsPerColumn)
{
    m_nWidthLimit = -1;
    m_bPositionSet = 0;
    m_bBorrowedRange = 0;
    m_bLabelsMayOverlap = 1;
    m_bPercent = percent;
    m_bTotalsPerColumn = totalsPerColumn;
    m_rcReference = rect;
    m_rcArea = rect;
    m_bSwapXY = swapXY;
    m_nStackingMode = stackingMode;
    m_bPolar = polar;
    // Labels need a visible axis. The flag is overwritten, so showing the axis again later does
    // not bring the labels back by itself.
    m_bShowDescr = m_bShowDescr && m_bShowAxis;
    m_bColSumsValid = 0;
    m_bTotalsValid = 0;
    m_bTotalsSized = 0;
    // With these pointers null, the drawing methods add nothing until a list is set again, so
    // lists have to be set after this call.
    m_pAxisList = nullptr;
    m_pMainGrid = nullptr;
    m_pHelpGrid = nullptr;
}

// A negative position means an edge of the area: -2 the far edge, other negative values the near
// one. Zero or more is an absolute coordinate and also clears m_bFarSide.
void CGVPChartAxis::SetPosition(int position)
{
    m_bFarSide = position == -2;
    if (position < 0) {
        if (IsVertical())
            m_nLinePos = m_bFarSide ? m_rcArea.right : m_rcArea.left;
        else
            m_nLinePos = m_bFarSide ? m_rcArea.top : m_rcArea.bottom;
    } else {
        m_nLinePos = position;
    }
    RecalcTextPos();
}

// Moves the axis line back to its edge of the new area, so a coordinate set earlier through
// SetPosition is lost. The comparison must come before the assignment.
bool CGVPChartAxis::SetArea(const GVPRect& rect)
{
    const bool changed = !(m_rcArea == rect);
    m_rcArea = rect;
    SetPosition(m_bFarSide ? -2 : -1);
    return changed;
}

// Labels start where the ticks end. Bit 2 of the flags marks ticks that reach outward by their
// length, and main ticks take precedence over help ticks. Must be rerun when line position, flags
// or lengths change.
void CGVPChartAxis::RecalcTextPos()
{
    if (m_nMainTickFlags & 2)
        m_nTextPos = m_nLinePos + m_nMainTickLen;
    else if (m_nHelpTickFlags & 2)
        m_nTextPos = m_nLinePos + m_nHelpTickLen;
    else
        m_nTextPos = m_nLinePos;
}

// Swapping X and Y exchanges the roles of directions 0 and 1; direction 2 is never vertical.
int CGVPChartAxis::IsVertical() const
{
    return (m_nDirection == 1 && !m_bSwapXY) || (m_nDirection == 0 && m_bSwapXY);
}

// Uses the reference rectangle, not m_rcArea, so step calculation does not depend on the space
// later taken off for labels. Direction 2 counts two thirds of the width, for example 400 of 600.
int CGVPChartAxis::length() const
{
    if (m_bPolar) {
        const int h = heightOf(m_rcReference);
        return h / 2;
    }
    if (m_nDirection == 2)
        return widthOf(m_rcReference) * 4 / 6;
    return IsVertical() ? heightOf(m_rcReference) : widthOf(m_rcReference);
}

// Acts only on an axis whose range was borrowed in CalcMinMaxValue. Values fixed by the user side
// of the flags stay as they are, while the logarithmic setting is taken over regardless, since the
// copied steps depend on it.
int CGVPChartAxis::AttachIfNoOwnData(const CGVPChartAxis* other)
{
    if (!m_bBorrowedRange || !other || !other->m_bShowAxis)
        return 0;
    m_bLogarithmic = other->m_bLogarithmic;
    if (m_bAutoMainStep)
        m_dMainStep = other->m_dMainStep;
    if (m_bAutoHelpStep)
        m_dHelpStep = other->m_dHelpStep;
    if (m_bAutoMin)
        m_dMin = other->m_dMin;
    if (m_bAutoMax)
        m_dMax = other->m_dMax;
    if (m_bAutoOrigin)
        m_dOrigin = other->m_dOrigin;
    return 1;
}

// Clearing the remembered label rectangles keeps labels of a previous list from suppressing the
// first labels of this one.
void CGVPChartAxis::SetAxisList(GVPObjList* list)
{
    m_pAxisList = list;
    m_rcPrevLabel = GVPRect(0, 0, 0, 0);
    m_rcLastLabel = GVPRect(0, 0, 0, 0);
}

void CGVPChartAxis::SetMainGrid(GVPObjList* list)
{
    m_pMainGrid = list;
    m_nMainGridId = m_nDirection == 0 ? 23 : m_nDirection == 1 ? 22 : 24;
}

void CGVPChartAxis::SetHelpGrid(GVPObjList* list)
{
    m_pHelpGrid = list;
    m_nHelpGridId = m_nDirection == 0 ? 26 : m_nDirection == 1 ? 25 : 27;
}

int CGVPChartAxis::GetUniqueIdByObjectId(int objectId)
{
    switch (objectId) {
    case 19: return 1;
    case 20: return 2;
    case 21: return 3;
    case 65: return 5;
    case 66: return 4;
    default: return 0;
    }
}

// ---- range ----

bool CGVPChartAxis::OwnsRow(int row) const
{
    return m_pOwner->GetDataRowAttr(row) == m_nUniqueId;
}

// The result can be missing even for a present cell, because Data2Percent returns kMissing for a
// zero total. Callers therefore test the returned value, not the raw one.
double CGVPChartAxis::ReadValue(int column, int row)
{
    double v = m_pOwner->GetData(column, row, 0, 1);
    if (m_bPercent && v != kMissing)
        v = Data2Percent(v, column, row);
    return v;
}

// Scans the rows this axis owns and stores the result in the automatic bounds. The return value
// tells CalcMinMaxValue whether the axis has data of its own.
int CGVPChartAxis::GetMinMaxFromData()
{
    const int C = m_pOwner->GetColCount();
    int R = m_pOwner->GetRowCount();
    double min = 0;
    double max = 0;
    int result = 0;
    int lineRows = 0;
    const bool mixed = m_pOwner->m_nStyle == GVP_CS_COLUMN_LINE_STACKED;
    if (mixed) {
        // In the mixed style the last rows are lines, and at least one row stays in the stack.
        // With 4 rows and a line count of 9, 3 become lines and 1 is stacked.
        lineRows = std::max(0, std::min(m_pOwner->m_nLineRowCount, R - 1));
        R -= lineRows;
    }
    // A logarithmic axis cannot show zero or negative values, so they must not pull the minimum
    // down.
    auto lower = [this](double& min, double v) {
        if (v < min && (!m_bLogarithmic || v > 0))
            min = v;
    };
    // Positive and negative values pile up separately from zero. A column of 3, -2 and 4 spans -2
    // to 7.
    if (m_nStackingMode == 1) {
        bool any = false;
        for (int r = 0; r < R; ++r)
            any = any || OwnsRow(r);
        for (int c = 0; c < C; ++c) {
            double neg = 0;
            double pos = 0;
            for (int r = 0; r < R; ++r) {
                if (!OwnsRow(r))
                    continue;
                const double v = ReadValue(c, r);
                if (v == kMissing)
                    continue;
                (v < 0 ? neg : pos) += v;
            }
            if (c == 0) {
                min = neg;
                max = pos;
            } else {
                min = std::min(min, neg);
                max = std::max(max, pos);
            }
        }
        result = any && C > 0;
    } else if (m_nStackingMode == 2) {
        // Here the maximum comes from the whole column sum, the minimum from the smallest single
        // value. A column of 3, -2 and 4 gives 5 and -2. Both start at 0, so the range includes
        // zero.
        bool any = false;
        for (int r = 0; r < R; ++r)
            any = any || OwnsRow(r);
        for (int c = 0; c < C; ++c) {
            double sum = 0;
            for (int r = 0; r < R; ++r) {
                if (!OwnsRow(r))
                    continue;
                const double v = ReadValue(c, r);
                if (v == kMissing)
                    continue;
                sum += v;
                if (v < min)
                    min = v;
            }
            if (sum > max)
                max = sum;
        }
        result = any && C > 0;
    } else if (m_pOwner->IsXYChart()) {
        if (m_nDirection == 0) {
            for (int c = 0; c < C; ++c) {
                const double v = ReadValue(c, 0);
                if (v == kMissing)
                    continue;
                if (c == 0) {
                    min = max = v;
                } else {
                    lower(min, v);
                    if (v > max)
                        max = v;
                }
            }
            // Row 0 holds the x values and is read whichever axis owns it. Returning 0 lets
            // CalcMinMaxValue try the partner id, which reads the same row again.
            result = 0;
        } else {
            min = 0;
            max = 1;
            if (R >= 2) {
                // The y range counts only points whose x value is inside the x axis range, so the
                // x axis must have its bounds calculated before this one. Without a usable point
                // the range stays 0 to 1.
                const CGVPChartAxis* x = m_pOwner->GetAxis(19);
                bool first = true;
                for (int r = 1; r < R; ++r) {
                    if (!OwnsRow(r))
                        continue;
                    result = 1;
                    for (int k = 0; k < C; ++k) {
                        const double xv = ReadValue(k, 0);
                        if (xv == kMissing || xv < x->m_dMin || xv > x->m_dMax)
                            continue;
                        const double v = ReadValue(k, r);
                        if (v == kMissing)
                            continue;
                        if (first) {
                            min = max = v;
                            first = false;
                        } else {
                            lower(min, v);
                            if (v > max)
                                max = v;
                        }
                    }
                }
            }
        }
    } else {
        bool first = true;
        for (int r = 0; r < R; ++r) {
            if (!OwnsRow(r))
                continue;
            result = 1;
            for (int c = 0; c < C; ++c) {
                const double v = ReadValue(c, r);
                if (v == kMissing)
                    continue;
                if (first) {
                    min = max = v;
                    first = false;
                } else {
                    lower(min, v);
                    if (v > max)
                        max = v;
                }
            }
        }
    }
    // Line rows are not stacked, so their single values widen the range found for the stack. R is
    // now the number of stacked rows and thus the first line row.
    if (mixed)
        for (int r = R; r < R + lineRows; ++r)
            if (OwnsRow(r))
                UpdateRowMinMax(r, C, m_bPercent, min, max);
    // Percentages are built from absolute values, so 0 is the natural floor; the cap at 100 also
    // removes rounding excess from summed shares.
    if (m_bPercent) {
        min = 0;
        if (max > 100)
            max = 100;
    }
    if (m_bAutoMin)
        m_dMin = min;
    if (m_bAutoMax)
        m_dMax = max;
    return result;
}

// Widens the given range by one row. Only the cell at row 0, column 0 restarts it; line rows of
// the mixed style begin at row 1 or later, so they always extend what the stack produced.
void CGVPChartAxis::UpdateRowMinMax(int row, int columns, int, double& min, double& max)
{
    for (int c = 0; c < columns; ++c) {
        const double v = ReadValue(c, row);
        if (v == kMissing)
            continue;
        if (row == 0 && c == 0) {
            min = max = v;
            continue;
        }
        if (v < min && (!m_bLogarithmic || v > 0))
            min = v;
        if (v > max)
            max = v;
    }
}

// Settles the bounds and origin before any step is known; CalcValueSteps later rounds the
// automatic bounds to whole steps.
void CGVPChartAxis::CalcMinMaxValue()
{
    if ((m_bAutoMin || m_bAutoMax) && !GetMinMaxFromData() && m_nPartnerId != 0 && m_bShowAxis) {
        // OwnsRow compares against m_nUniqueId, so lending the axis its partner's id makes the
        // same scan read the partner's rows. The own id must be restored afterwards, and
        // m_bBorrowedRange lets AttachIfNoOwnData copy the remaining settings.
        const int own = m_nUniqueId;
        m_nUniqueId = m_nPartnerId;
        GetMinMaxFromData();
        m_bBorrowedRange = 1;
        m_nUniqueId = own;
    }
    if (m_dMin > m_dMax)
        std::swap(m_dMin, m_dMax);
    if (m_dMin == kMissing && m_dMax == kMissing)
        return;
    // Automatic bounds widen to powers of ten: 35 to 350 becomes 10 to 1000. A bound of zero or
    // less becomes 1, as it has no logarithm.
    if (m_bLogarithmic) {
        if (m_bAutoMin) {
            double p = 1;
            if (m_dMin > 0) {
                while (p > m_dMin)
                    p /= 10;
                while (p * 10 <= m_dMin)
                    p *= 10;
            }
            m_dMin = p;
        }
        if (m_bAutoMax) {
            double p = 1;
            if (m_dMax > 0) {
                while (p < m_dMax)
                    p *= 10;
                while (p / 10 >= m_dMax)
                    p /= 10;
            }
            m_dMax = p;
        }
        if (m_dMax == m_dMin)
            m_dMax = 10 * m_dMin;
        m_dOrigin = m_dMin;
        return;
    }
    // GVPSizeBounds keeps bounds that differ and yields 0 when they coincide. Data consisting only
    // of 5 therefore gets the range 0 to 5, while 5 to 8 stays as it is.
    if ((!m_pOwner->IsNegativeChart() && m_dMin < 0) || (m_bAutoMin && m_dMin > 0))
        m_dMin = GVPSizeBounds(m_dMin, m_dMax, 0);
    if (m_bAutoMax && m_dMax < 0)
        m_dMax = GVPSizeBounds(m_dMin, m_dMax, 1);
    // An empty range would make CalcFact constant and the step calculation take the logarithm of
    // 0. A range of 0 to 0 becomes 0 to 1, and a fixed 5 to 5 becomes 5 to 5.5.
    if (GVPapproxEqual(m_dMax, m_dMin))
        m_dMax = m_dMin == 0 ? m_dMin + 1 : m_dMin + std::fabs(m_dMin) * 0.1;
    // An automatic origin is zero if the range contains it, otherwise the bound nearest to zero. A
    // fixed origin instead stretches the range until it fits.
    if (m_bAutoOrigin) {
        m_dOrigin = m_dMin > 0 ? m_dMin : m_dMax < 0 ? m_dMax : 0;
    } else {
        if (m_dMin > m_dOrigin)
            m_dMin = m_dOrigin;
        if (m_dOrigin > m_dMax)
            m_dMax = m_dOrigin;
    }
}

// The order matters: bounds first, then the label size that is measured from them, then the step
// that leaves room for such labels, and finally bounds rounded to that step.
void CGVPChartAxis::CalcValueSteps()
{
    const int len = length();
    CalcMinMaxValue();
    // Without data everything becomes 0; equal bounds then make CalcFact return 0 and the label
    // measuring loop is skipped.
    if (m_dMax == kMissing) {
        m_dMin = m_dMax = m_dMainStep = m_dHelpStep = m_dOrigin = 0;
        return;
    }
    const int size = CalcTypicalDescriptionSize();
    if (m_bLogarithmic) {
        if (m_bAutoMainStep)
            m_dMainStep = 10;
        if (m_bAutoHelpStep)
            m_dHelpStep = m_dMainStep / 10;
        VerifySteps();
        return;
    }
    if (m_bAutoMainStep) {
        // Splits the range into a power of ten and a factor, so that step candidates can be tried
        // on the factor alone. A range of 350 gives d = 100 and r = 3.5.
        const double range = m_dMax - m_dMin;
        const double d = std::pow(10.0, std::floor(std::log10(range)));
        const double r = range / d;
        // Allows each label 2.5 times its own size: length 600 with labels of 40 permits 6 steps.
        const int maxSteps = size > 0 ? int(len / (size * 2.5)) : 0;
        double step;
        double candidate = 10;
        if (maxSteps >= 2) {
            step = candidate;
            // Candidates run 10, 5, 2.5, 2, 1, 0.5, 0.25, 0.2 and so on, and the first to give at
            // least maxSteps whole steps wins. With r = 3.5 and maxSteps 6, 1 gives 3 and 0.5
            // gives 7, so the step is 0.5 * 100 = 50.
            for (int k = 0; k < 64; ++k) {
                if (std::floor(r / candidate) >= maxSteps)
                    break;
                candidate = k % 4 == 2 ? candidate * 4 / 5 : candidate * 0.5;
            }
            step = candidate;
        } else if (r >= 10) {
            step = 10;
        } else {
            step = candidate;
            // With room for fewer than two labels, takes the last candidate that still covers the
            // range in one step. For r = 3.5 that is 5, since 2.5 is too small.
            for (int k = 0; k < 64 && candidate >= r; ++k) {
                step = candidate;
                candidate = k % 4 == 2 ? candidate * 4 / 5 : candidate * 0.5;
            }
        }
        m_dMainStep = step * d;
    }
    // A zero step, or one too small to change a bound in double precision, could not move a loop
    // forward; it is replaced by 1, as is a negative one.
    if (m_dMainStep < 0 || m_dMin + m_dMainStep == m_dMin || m_dMax + m_dMainStep == m_dMax)
        m_dMainStep = 1;
    const double step = m_dMainStep;
    // Rounds outward so the range starts on a whole step: with step 50, 130 becomes 100 and -130
    // becomes -150. Fixed bounds are not touched.
    if (m_bAutoMin) {
        if (m_dMin < 0)
            m_dMin = -std::ceil(-m_dMin / step) * step;
        else if (m_dMin > 0)
            m_dMin = std::floor(m_dMin / step) * step;
        // The origin may still sit on the unrounded minimum, so it follows the minimum down.
        if (m_dMin >= 0 && m_dOrigin > m_dMin)
            m_dOrigin = m_dMin;
    }
    // Mirrors the minimum: with step 50, 360 becomes 400 and -130 becomes -100, and for a range
    // without positive values the origin moves up to the new maximum.
    if (m_bAutoMax) {
        if (m_dMax > 0)
            m_dMax = std::ceil(m_dMax / step) * step;
        else if (m_dMax < 0)
            m_dMax = -std::floor(-m_dMax / step) * step;
        if (m_dMax <= 0 && m_dOrigin < m_dMax)
            m_dOrigin = m_dMax;
    }
    // Taken from the main step as it stands before VerifySteps changes it.
    if (m_bAutoHelpStep)
        m_dHelpStep = m_bLogarithmic ? m_dMainStep / 10 : m_dMainStep * 0.5;
    VerifySteps();
}

// Samples the label of the minimum and of a value just past the middle, and returns the extent
// along the axis: height when vertical, width when horizontal.
int CGVPChartAxis::CalcTypicalDescriptionSize()
{
    const GVPSize a = CalcDescriptionSize(numberText(m_dMin));
    const GVPSize b = CalcDescriptionSize(numberText(0.47 * m_dMin + 0.53 * m_dMax));
    return IsVertical() ? std::max(a.cy, b.cy) : std::max(a.cx, b.cx);
}

// Estimates with a fixed 10 by 22 cell per character instead of font metrics, so "-100" counts as
// 40 by 22. Empty text counts as one character, which keeps the size above zero for the division
// in CalcValueSteps.
GVPSize CGVPChartAxis::CalcDescriptionSize(const QString& text) const
{
    return GVPSize(10 * std::max(1, int(text.size())), 22);
}

// Limits how many steps the reference size may carry: one main step per 100 units of the longer
// side, and ten times as many help steps. At 600 units a range of 1000 with step 50 would need 20
// steps, so the step grows to 500.
void CGVPChartAxis::VerifySteps()
{
    const double range = m_dMax - m_dMin;
    const int w = widthOf(m_rcReference);
    const int h = heightOf(m_rcReference);
    double n = std::max(w, h) / 100.0;
    if (n < 0)
        n = 0.01;
    // A limit of 0 is excluded because the loops would keep multiplying the step until the
    // quotient underflowed.
    if (n != 0 && !m_bLogarithmic) {
        if (m_dMainStep != 0 && range / m_dMainStep > n)
            while (range / m_dMainStep > n)
                m_dMainStep *= 10;
        if (m_dHelpStep != 0 && range / m_dHelpStep > 10 * n)
            while (range / m_dHelpStep > 10 * n)
                m_dHelpStep *= 10;
    }
    // The final main step is at most half the previous one and at most a tenth of the range: range
    // 1000 with step 500 ends at 100.
    const double tenth = std::fabs(range / 10);
    m_dMainStep = tenth <= std::fabs(m_dMainStep * 0.5) ? tenth : m_dMainStep * 0.5;
}

// Divides by the main step, so callers must rule out 0 first, as GetDescrWidth does.
double CGVPChartAxis::NumStepsMain() const
{
    if (m_bLogarithmic)
        return std::log(m_dMax - m_dMin) / std::log(m_dMainStep);
    return (m_dMax - m_dMin) / m_dMainStep;
}

// Maps the range to 0 through 1 without clamping; DrawGrids relies on results above 1 to detect
// values past the end. On a logarithmic axis from 1 to 1000, 10 gives one third, and values of
// zero or less land on the minimum.
double CGVPChartAxis::CalcFact(double v) const
{
    if (v == kMissing)
        return v;
    if (m_dMin == m_dMax)
        return 0;
    if (!m_bLogarithmic)
        return (v - m_dMin) / (m_dMax - m_dMin);
    const double lmin = std::log10(m_dMin);
    const double lv = v > 0 ? std::log10(v) : lmin;
    return (lv - lmin) / (std::log10(m_dMax) - lmin);
}

// Vertical coordinates grow downward, so larger values are subtracted from the bottom. On a
// horizontal area starting at 100 and 400 wide, a fraction of 0.25 gives 200.
int CGVPChartAxis::GetPos(double v) const
{
    const double f = CalcFact(v);
    if (m_nDirection == 2)
        return 0;
    if (IsVertical())
        return m_rcArea.bottom - int(f * heightOf(m_rcArea));
    return m_rcArea.left + int(f * widthOf(m_rcArea));
}

// std::clamp requires its low limit not to exceed the high one, so the edges are sorted first in
// case the rectangle is inverted.
int CGVPChartAxis::GetPosConstrained(double v) const
{
    const int p = GetPos(v);
    if (IsVertical())
        return std::clamp(p, std::min(m_rcArea.top, m_rcArea.bottom), std::max(m_rcArea.top, m_rcArea.bottom));
    return std::clamp(p, std::min(m_rcArea.left, m_rcArea.right), std::max(m_rcArea.left, m_rcArea.right));
}

// Together with GetLower gives both ends of the span between value and origin. With origin 0, the
// value -3 has its upper end at 0 and its lower end at -3. Constraining checks only the edge on
// its own side.
int CGVPChartAxis::GetUpper(double v, int constrain) const
{
    int p = GetPos(std::max(v, m_dOrigin));
    if (constrain)
        p = IsVertical() ? std::max(p, m_rcArea.top) : std::min(p, m_rcArea.right);
    return p;
}

int CGVPChartAxis::GetLower(double v, int constrain) const
{
    int p = GetPos(std::min(v, m_dOrigin));
    if (constrain)
        p = IsVertical() ? std::min(p, m_rcArea.bottom) : std::max(p, m_rcArea.left);
    return p;
}

// Adds a value to the running positive or negative total and returns the positions of the piece
// just added. The values 3, -2 and 4 occupy 0 to 3, -2 to 0 and 3 to 7. When constrained, the pair
// is top and bottom on a vertical axis, left and right on a horizontal one.
std::pair<int, int> CGVPChartAxis::Stack(double v, int constrain)
{
    double start;
    double end;
    if (v < 0) {
        start = m_dNegTotal;
        m_dNegTotal += v;
        end = m_dNegTotal;
    } else {
        if (v == kMissing)
            v = 0;
        start = m_dPosTotal;
        m_dPosTotal += v;
        end = m_dPosTotal;
    }
    const double larger = std::max(start, end);
    const double smaller = std::min(start, end);
    if (!constrain)
        return { GetPos(larger), GetPos(smaller) };
    if (IsVertical())
        return { std::max(GetPos(larger), m_rcArea.top), std::min(GetPos(smaller), m_rcArea.bottom) };
    return { std::max(GetPos(smaller), m_rcArea.left), std::min(GetPos(larger), m_rcArea.right) };
}

// Puts the origin at zero if the range allows, else at the nearest bound: 5 to 9 gives 5, -10 to
// -2 gives -2.
void CGVPChartAxis::AdjustOrigin()
{
    m_dOrigin = m_dMax > 0 ? std::max(m_dMin, 0.0) : m_dMax;
}

// Clears the totals once per build; m_bTotalsSized blocks further calls until Initialise resets
// it, so sums already collected survive. The array is reallocated only when the count changes.
void CGVPChartAxis::ResizeTotal(int count)
{
    if (count != 0 && !m_bTotalsSized) {
        if (m_nTotalCount != count) {
            delete[] m_pTotals;
            m_pTotals = new double[size_t(std::max(count, 0))];
            m_nTotalCount = count;
        }
        std::fill(m_pTotals, m_pTotals + m_nTotalCount, 0.0);
    }
    m_bTotalsSized = 1;
}

// Fills the totals on first request and keeps them until Initialise. Only rows matching the id in
// force at that moment count, which during borrowing in CalcMinMaxValue is the partner's.
void CGVPChartAxis::CreateTotal()
{
    if (m_bTotalsValid)
        return;
    const int C = m_pOwner->GetColCount();
    const int R = m_pOwner->GetRowCount();
    ResizeTotal(m_bTotalsPerColumn ? C : R);
    m_bTotalsValid = 1;
    for (int r = 0; r < R; ++r) {
        if (!OwnsRow(r))
            continue;
        for (int c = 0; c < C; ++c) {
            // Reads the raw cell, not ReadValue, because that would ask for the very totals being
            // summed here.
            const double v = m_pOwner->GetData(c, r, 0, 1);
            if (v == kMissing)
                continue;
            const int i = m_bTotalsPerColumn ? c : r;
            if (i < m_nTotalCount)
                m_pTotals[i] += std::fabs(v);
        }
    }
}

// An index out of range yields 0, which Data2Percent then turns into a missing value.
double CGVPChartAxis::GetTotal(int index)
{
    CreateTotal();
    if (index < 0 || index >= m_nTotalCount)
        return 0;
    return m_pTotals[index];
}

// Signs are dropped in both value and total, so -2 beside 6 is 25 percent. A zero total has no
// meaningful share and would divide by zero.
double CGVPChartAxis::Data2Percent(double value, int column, int row)
{
    const double total = GetTotal(m_bTotalsPerColumn ? column : row);
    if (total == 0)
        return kMissing;
    return std::fabs(value) / total * 100;
}

void CGVPChartAxis::InitColStacking(int count)
{
    delete[] m_pColSums;
    // The trailing parentheses zero the array, which StackColData needs as it only adds to it.
    m_pColSums = new double[size_t(std::max(count, 0))]();
    m_bColSumsValid = 1;
}

// Returns the column's running sum including this value, so 3 and then 4 in one column yield 3 and
// 7. The array is sized by the count of the first call after Initialise, so later calls must not
// pass a larger one.
double CGVPChartAxis::StackColData(double value, int column, int count)
{
    if (!m_bColSumsValid || !m_pColSums)
        InitColStacking(count);
    if (column < 0 || column >= count)
        return value;
    m_pColSums[column] += value;
    return m_pColSums[column];
}

// ---- descriptions ----

GVPSize CGVPChartAxis::CalcMaxTextSize(GVPChartTextOrient orientation)
{
    m_nTextOrient = orientation;
    m_szText = GVPSize(0, 0);
    // A linear step of 0 or a logarithmic step of 1 would leave v unchanged and the loop would not
    // end.
    if (m_bShowDescr && m_dMin != m_dMax && (m_bLogarithmic ? m_dMainStep > 1 : m_dMainStep > 0)) {
        const int C = m_pOwner->GetColCount();
        for (double v = m_dMin; v <= m_dMax; GVPIncValue(v, m_dMainStep, m_bLogarithmic)) {
            QString text;
            if (m_bTextAxis)
                text = int(v) < C ? m_pOwner->ColText(int(v)) : QString();
            else if (m_bPercent)
                text = cText("%.2f%%", v);
            else
                text = numberText(v);
            // Adds a fifth to the estimated width: three characters take 36 instead of 30.
            m_szText.cx = std::max(m_szText.cx, 10 * int(text.size()) * 6 / 5);
            m_szText.cy = std::max(m_szText.cy, 22 + 2);
        }
        m_szText = GVPGetRotatedTextSize(m_szText, GVPGetTextRotation(orientation));
    }
    RecalcTextPos();
    return m_szText;
}

// The orientation is also an output: an automatic one is replaced by the standard one in the
// caller's variable. The width limit is stored even when labels are hidden.
void CGVPChartAxis::InitDescr(GVPChartTextOrient& orientation, int widthLimit)
{
    m_nWidthLimit = widthLimit;
    if (!m_bShowDescr)
        return;
    if (orientation == GVP_TEXT_ORIENT_AUTO)
        orientation = GVP_TEXT_ORIENT_STANDARD;
    m_bTwoTextRows = 0;
    m_bReservedRows = 0;
    m_nTextOrient = orientation;
}

void CGVPChartAxis::InitDescr()
{
    GVPChartTextOrient orientation = m_nTextOrient;
    InitDescr(orientation, m_nWidthLimit);
}

// Resets only the row flags and, unlike InitDescr, leaves orientation and width limit alone.
void CGVPChartAxis::InitDescr_X()
{
    if (!m_bShowDescr)
        return;
    m_bTwoTextRows = 0;
    m_bReservedRows = 0;
}

// Gives the room per label along the axis. With length 400 and 5 columns that is 80, but 100 when
// data sits on the marks, because 5 marks enclose only 4 gaps.
int CGVPChartAxis::GetDescrWidth() const
{
    const double L = IsVertical() ? heightOf(m_rcArea) : widthOf(m_rcArea);
    if (m_bTextAxis) {
        int n = m_pOwner->GetColCount();
        if (m_bDataOnMarks && n > 1)
            n -= 1;
        return n == 0 ? 0 : int(L / n);
    }
    if (m_dMainStep == 0)
        return 0;
    const double n = NumStepsMain();
    return int(m_bDataOnMarks ? L / (n - 1) : L / n);
}

// Takes label and tick room off the side the axis is on. It relies on m_szText, so the labels must
// have been measured before.
void CGVPChartAxis::SubtractDescrSize(GVPRect& rect)
{
    if (!m_bShowDescr)
        return;
    const int extra = (m_nMainTickFlags & 2) ? 150 : (m_nHelpTickFlags & 2) ? 100 : 0;
    const int w = m_szText.cx * (m_bTwoTextRows ? 2 : 1);
    const int h = m_szText.cy * (m_bTwoTextRows ? 2 : 1);
    if (IsVertical()) {
        if (m_bFarSide)
            rect.right -= w + extra;
        else
            rect.left += w + extra;
    } else {
        if (m_bFarSide)
            rect.top += h + extra;
        else
            rect.bottom -= h + extra;
    }
}

void CGVPChartAxis::SubtractDescrSize_X(GVPRect& rect, const GVPRect& reference)
{
    const int breakTexts = m_pOwner->m_nLayout[0];
    // Wrapped labels may use 80 percent of their slot, so a slot of 100 gives 80; -1 stands for no
    // limit.
    int limit = breakTexts ? int(GetDescrWidth() * 0.8) : -1;
    m_nTextOrient = GVP_TEXT_ORIENT_AUTO;
    std::pair<int, int> firstLast(0, 0);
    if (m_bShowDescr && m_bShowAxis) {
        if (IsVertical()) {
            m_szText = m_pOwner->CalcMaxDescrSize(0, GVP_TEXT_ORIENT_AUTO, 0, m_nUniqueId, -1, &firstLast);
            // Measures twice when wrapping: the unwrapped width decides whether the limit becomes
            // 137 (550 / 4 in whole numbers), and the second call yields the size with that limit
            // applied.
            if (breakTexts) {
                if (550 / 4 < m_szText.cx)
                    limit = 550 / 4;
                m_szText = m_pOwner->CalcMaxDescrSize(0, GVP_TEXT_ORIENT_AUTO, 0, m_nUniqueId, limit, &firstLast);
            }
        } else {
            m_szText = m_pOwner->CalcMaxDescrSize(0, GVP_TEXT_ORIENT_AUTO, 0, m_nUniqueId, limit, &firstLast);
            if (m_bFarSide)
                rect.top += m_szText.cy;
            else
                rect.bottom -= m_szText.cy;
        }
    }
    bool edges;
    if (m_pOwner->IsDescriptionCenteredUnderDataPoint()) {
        if (IsVertical()) {
            if (rect.left - reference.left < m_szText.cx)
                rect.left += m_szText.cx;
            edges = false;
        } else {
            edges = true;
        }
    } else {
        edges = breakTexts == 0;
    }
    // The first and last labels are centred on their points and stick out by half their width. A
    // first label 80 wide with only 20 free on the left moves the left edge by 40. The right side
    // is compared with the full build width, not with the reference rectangle.
    if (edges) {
        if (rect.left - reference.left < firstLast.first / 2)
            rect.left += firstLast.first / 2;
        if (m_pOwner->m_szBuild.cx - rect.right < firstLast.second / 2)
            rect.right -= firstLast.second / 2;
    }
}

// Lines, ticks and labels go into the group's own list, so they form one object under the given
// id. For a hidden axis m_pAxisList stays as it was, null after Initialise, and later calls add
// nothing.
void CGVPChartAxis::CreateAxis(GVPObjList& list, int id)
{
    if (!m_bShowAxis)
        return;
    m_pAxisGroup = GVPNewChartGroup();
    m_pOwner->SetObjId(m_pAxisGroup, id);
    SetAxisList(m_pAxisGroup->GetSubList());
    list.AddShape(m_pAxisGroup);
    CreateAxis();
}

// Returns the coordinate of the edge even when no line is drawn; the overload with a position
// compares against it.
int CGVPChartAxis::CreateAxis()
{
    GVPPoint a;
    GVPPoint b;
    int result;
    if (IsVertical()) {
        const int x = m_bFarSide ? m_rcArea.right : m_rcArea.left;
        a = GVPPoint(x, m_rcArea.bottom);
        b = GVPPoint(x, m_rcArea.top);
        result = x;
    } else {
        const int y = m_bFarSide ? m_rcArea.top : m_rcArea.bottom;
        a = GVPPoint(m_rcArea.left, y);
        b = GVPPoint(m_rcArea.right, y);
        result = y;
    }
    if (m_pAxisList && m_bShowAxis)
        m_pAxisList->AddShape(lineShape(a, b));
    return result;
}

// At the edge, the axis line is drawn there and a second line may follow at the crossing position.
// Otherwise the axis itself moves to that position, and labels and ticks move with it.
void CGVPChartAxis::CreateAxis(int position, int atEdge, int withLine)
{
    m_nCrossing = position;
    if (atEdge) {
        const int edge = CreateAxis();
        // If the crossing lies on the edge, the line already exists and must not be drawn twice.
        if (!withLine || position == edge)
            return;
    } else {
        m_bPositionSet = 1;
        SetPosition(position);
        if (!withLine)
            return;
    }
    if (!m_pAxisList)
        return;
    if (IsVertical())
        m_pAxisList->AddShape(lineShape(GVPPoint(position, m_rcArea.bottom), GVPPoint(position, m_rcArea.top)));
    else
        m_pAxisList->AddShape(lineShape(GVPPoint(m_rcArea.left, position), GVPPoint(m_rcArea.right, position)));
}

// Without bit 2 the mark runs only from the axis line to 4 units beyond it; with the bit it starts
// at the signed tick length instead.
CGVPathShape* CGVPChartAxis::CreateMarks(int position, int length, int flags) const
{
    const int reach = (flags & 2) ? length : 0;
    if (IsVertical())
        return lineShape(GVPPoint(m_nLinePos + reach, position), GVPPoint(m_nLinePos + 4, position));
    return lineShape(GVPPoint(position, m_nLinePos + reach), GVPPoint(position, m_nLinePos + 4));
}

void CGVPChartAxis::InsertMark(int position, int length, int flags)
{
    if (m_pAxisList)
        m_pAxisList->AddShape(CreateMarks(position, length, flags));
}

void CGVPChartAxis::CreateMarkDescr(double value, int position)
{
    if (m_bTextAxis) {
        const int C = m_pOwner->GetColCount();
        // Vertical positions rise while columns are listed from the top, so the index is reversed.
        // With 4 columns, value 4 gets column 0 and value 1 gets column 3. Value 0 falls outside
        // and gets neither label nor tick.
        const int i = IsVertical() ? C - int(value) : int(value);
        if (i >= 0 && i < C)
            CreateMarkDescr(m_pOwner->ColText(i), position, nullptr);
        return;
    }
    CreateMarkDescr(m_bPercent ? cText("%.2f%%", value) : numberText(value), position, nullptr);
}

void CGVPChartAxis::CreateMarkDescr(const QString& text, int position, const quint32*)
{
    const QString shown = text.isEmpty() ? QStringLiteral("Label") : text;
    // Column labels belong between two ticks, hence the shift by half a slot; with data on the
    // marks they stay at the tick.
    const int offset = m_bTextAxis && !m_bDataOnMarks ? GetDescrWidth() / 2 : 0;
    GVPPoint point;
    GVPChartAdjust anchor;
    if (IsVertical()) {
        point = GVPPoint(m_nTextPos - 10, position + offset);
        anchor = m_bFarSide ? GVP_ADJUST_LEFT_MIDDLE : GVP_ADJUST_RIGHT_MIDDLE;
    } else {
        point = GVPPoint(position + offset, m_nTextPos);
        anchor = m_bFarSide ? GVP_ADJUST_BOTTOM_MIDDLE : GVP_ADJUST_TOP_MIDDLE;
    }
    CreateMarkDescr(m_pOwner->CreateTextObj(1, point, shown, 0, anchor, m_nWidthLimit), position);
}

// Takes over the shape: it is either added to the axis list or deleted. Before deletion the owner
// must forget its id, while the pointer is still valid. The tick is requested in each case, so a
// dropped label does not lose its mark.
void CGVPChartAxis::CreateMarkDescr(CGVDrawShape* shape, int position)
{
    if (!shape || !m_pAxisList) {
        if (shape)
            m_pOwner->ForgetObjId(shape);
        delete shape;
        InsertMark(position, m_nMainTickLen, m_nMainTickFlags);
        return;
    }
    const GVPRect r = shape->GetSnapRect();
    // Compares with the last two accepted labels. Dropped ones are not remembered, so they cannot
    // suppress the next label.
    if (!m_bLabelsMayOverlap && (r.IsIntersection(m_rcPrevLabel) || r.IsIntersection(m_rcLastLabel))) {
        m_pOwner->ForgetObjId(shape);
        delete shape;
        InsertMark(position, m_nMainTickLen, m_nMainTickFlags);
        return;
    }
    InsertMark(position, m_nMainTickLen, m_nMainTickFlags);
    m_pAxisList->AddShape(shape);
    m_rcPrevLabel = m_rcLastLabel;
    m_rcLastLabel = r;
}

// Lines run across the axis: horizontal for a vertical axis, starting 4 units left of the area,
// and vertical for a horizontal one.
void CGVPChartAxis::GridLine(YPLXPolygon& polygon, int p) const
{
    polygon.SetPointCount(2);
    if (IsVertical()) {
        polygon[0] = GVPPoint(m_rcArea.left - 4, p);
        polygon[1] = GVPPoint(m_rcArea.right, p);
    } else {
        polygon[0] = GVPPoint(p, m_rcArea.bottom);
        polygon[1] = GVPPoint(p, m_rcArea.top);
    }
}

void CGVPChartAxis::DrawGrids()
{
    if (!m_pMainGrid && !m_pHelpGrid && !m_pAxisList)
        return;
    // GetPos, CalcFact and the tick methods read the members directly, so a text axis temporarily
    // replaces them. Everything saved here is restored at the end, so no return may be added in
    // between.
    const double min = m_dMin, max = m_dMax, mainStep = m_dMainStep, helpStep = m_dHelpStep;
    const int mainFlags = m_nMainTickFlags, helpFlags = m_nHelpTickFlags;
    const int mainLen = m_nMainTickLen, helpLen = m_nHelpTickLen, logarithmic = m_bLogarithmic;
    const int C = m_pOwner->GetColCount();
    if (m_bTextAxis) {
        m_dMin = 0;
        m_bLogarithmic = 0;
        m_dMainStep = 1;
        m_dMax = C;
        // With data on the marks, C columns span C - 1 steps. The step caps the count at 1000: 5
        // columns give step 1, 2001 columns give step 2.
        if (m_bDataOnMarks && C > 1) {
            m_nMainTickFlags = 0;
            m_nHelpTickFlags = 1;
            std::swap(m_nMainTickLen, m_nHelpTickLen);
            m_dMax = C - 1;
            m_dMainStep = (m_dMax - m_dMin) / std::min(m_dMax - m_dMin, 1000.0);
        } else {
            m_nMainTickFlags = 1;
            m_nHelpTickFlags = 0;
        }
        m_dHelpStep = 0.5 * m_dMainStep;
    }
    auto gridLine = [this](GVPObjList* list, int p) {
        if (!list)
            return;
        YPLXPolygon poly(2, 16);
        GridLine(poly, p);
        list->AddShape(lineShape(poly[0], poly[1]));
    };
    // A step that cannot move on (or a log axis from 0) would never end.
    const bool drawable = m_dMin != m_dMax
        && (m_bLogarithmic ? std::fabs(m_dMainStep) > 1 && m_dMin > 0 : m_dMainStep > 0);
    if (drawable) {
        // Repeated addition drifts, so a thousandth of the smaller step is tolerated at the end to
        // keep the last line.
        const double limit = m_dMax + std::min(m_dHelpStep, m_dMainStep) / 1000;
        // Runs one main step past the maximum so that help lines after the last main line are
        // still reached. For 0 to 50 with steps 20 and 10, the round at 60 draws the help line at
        // 50.
        const double end = limit + m_dMainStep;
        double h = m_dMin;
        const bool helpWanted = m_pHelpGrid || (m_pAxisList && m_nHelpTickFlags != 0);
        for (double v = m_dMin; v <= end; GVPIncValue(v, m_dMainStep, m_bLogarithmic)) {
            const int p = GetPos(v);
            if (v <= limit)
                gridLine(m_pMainGrid, p);
            if (helpWanted && m_dHelpStep > 0) {
                if (!m_bLogarithmic) {
                    // The variable h carries on from one main step to the next, so help positions
                    // already drawn are not visited again.
                    while (h <= v) {
                        if (CalcFact(h) > 1)
                            break;
                        if (h <= limit) {
                            gridLine(m_pHelpGrid, GetPos(h));
                            InsertMark(GetPos(h), m_nHelpTickLen, m_nHelpTickFlags);
                        }
                        h += m_dHelpStep;
                    }
                    if (h == v && (m_pMainGrid || m_bTextAxis))
                        h += m_dHelpStep;
                } else {
                    // Spaces help lines evenly between two main values. With main step 10 and help
                    // step 5, v = 1 gives 2, 4, 6 and 8, and v = 10 gives 20, 40, 60 and 80.
                    const double inc = (m_dMainStep / m_dHelpStep) * v;
                    for (double g = inc; g < v * m_dMainStep; g += inc) {
                        if (CalcFact(g) > 1)
                            break;
                        if (g <= limit) {
                            gridLine(m_pHelpGrid, GetPos(g));
                            InsertMark(GetPos(g), m_nHelpTickLen, m_nHelpTickFlags);
                        }
                    }
                }
            }
            // The extra round past the maximum gets no label or tick. CreateMarkDescr inserts the
            // tick itself, so InsertMark is called only when labels are off.
            if (m_pAxisList && v < limit) {
                if (m_bShowDescr)
                    CreateMarkDescr(v, p);
                else
                    InsertMark(p, m_nMainTickLen, m_nMainTickFlags);
            }
        }
    }
    m_dMin = min;
    m_dMax = max;
    m_dMainStep = mainStep;
    m_dHelpStep = helpStep;
    m_nMainTickFlags = mainFlags;
    m_nHelpTickFlags = helpFlags;
    m_nMainTickLen = mainLen;
    m_nHelpTickLen = helpLen;
    m_bLogarithmic = logarithmic;
}
