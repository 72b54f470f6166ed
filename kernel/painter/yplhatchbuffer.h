#ifndef YPLHATCHBUFFER_H
#define YPLHATCHBUFFER_H

#include "kernel/geometry/gvprect.h"

#include <vector>

// Crossing points of one hatch line. It starts at the classic 1024 points
// and grows, so that no outline can write past its end.
struct YPLHatchBuffer
{
    static constexpr quint32 nInitialSize = 1024;

    YPLHatchBuffer() { maPoints.reserve(nInitialSize); }

    std::vector<GVPPoint> maPoints;
};

#endif // YPLHATCHBUFFER_H
