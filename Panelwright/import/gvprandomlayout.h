#pragma once

#include "Panelwright/import/gvplayoutmanager.h"

// Scatters the nodes that are not move-protected over a square, denser
// towards larger coordinates.
class CGVPRandomLayout : public CGVPLayoutManager
{
public:
    CGVPRandomLayout();

    void DoLayout() override;

    qint32 m_nMaxX = 1000;
    qint32 m_nMaxY = 1000;
    qint32 m_nMinX = 0;
    qint32 m_nMinY = 0;
};

// A value in [a, b] drawn with the C library's rand (not seeded here) by
// rejection against the density; the density's extremes are sampled again
// only when the function changes. Needs a < b and a density that is not
// constant there.
double DensityRandom(double (*density)(double), double a, double b);
