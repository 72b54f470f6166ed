/*
 * Gives each unprotected node a random target, drawn separately for the two axes, then has the
 * base class bring the page to the margin. DensityRandom proposes values and keeps or rejects them
 * by the given density; with identity as that density, larger coordinates come up more often. The
 * extremes it samples are held in statics, so they outlive the call and the layout object.
 */
#include "Panelwright/import/gvprandomlayout.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"

#include <cmath>
#include <cstdlib>

namespace {

// The number of steps over [a, b] and the span of the values rand gives here.
constexpr int kSteps = 32767;

double identity(double v)
{
    return v;
}

// rand's values folded to 0 ... 32767, whatever RAND_MAX the library has.
int draw()
{
    return std::rand() % (kSteps + 1);
}

} // namespace

double DensityRandom(double (*density)(double), double a, double b)
{
    static double (*stored)(double) = nullptr;
    static double minimum = 0.0;
    static double maximum = 0.0;
    if (density != stored) {
        stored = density;
        minimum = maximum = density(a);
        for (int i = 1; i < kSteps; ++i) {
            const double v = density(a + i * (b - a) / kSteps);
            if (v < minimum)
                minimum = v;
            if (v > maximum)
                maximum = v;
        }
    }
    for (;;) {
        const double candidate = a + draw() * (b - a) / kSteps;
        const double threshold = draw() * (maximum - minimum) / kSteps + minimum;
        // With extremes near 0 and 1000 under identity, candidate 750 passes about three times in
        // four and 250 about once in four; after a rejection both values are drawn afresh.
        if (density(candidate) > threshold)
            return candidate;
    }
}

CGVPRandomLayout::CGVPRandomLayout() = default;

void CGVPRandomLayout::DoLayout()
{
    int progress = 0;
    OnLayoutProgress(progress);
    const int spanX = m_nMaxX - m_nMinX + 1;
    const int spanY = m_nMaxY - m_nMinY + 1;
    for (CGVDrawShape* shape : m_aNodes) {
        // A protected node gets no random target, but the closing shift still calls Move on it.
        if (!shape || shape->m_bMoveProtect)
            continue;
        const double sx = DensityRandom(identity, m_nMinX, m_nMaxX);
        const double sy = DensityRandom(identity, m_nMinY, m_nMaxY);
        const int x = m_nMinX + static_cast<int>(std::trunc(sx)) % spanX;
        const int y = static_cast<int>(std::trunc(sy)) % spanY + m_nMinY;
        MoveShapeTo(shape, GVPPoint(x, y));
    }
    progress = 100;
    OnLayoutProgress(progress);
    ShiftToMargin();
}
