#ifndef FPOINTARRAYSVG_H
#define FPOINTARRAYSVG_H

// Inside of the point array: its path-building state and the segment walk
// that the painter path and the path text share.

#include "kernel/geometry/fpointarray.h"

struct SvgPathState
{
    double curX = 0;
    double curY = 0;
    double startX = 0;
    double startY = 0;
    bool firstMove = true;
    bool movePending = false;
    int pathLength = 0;
};

struct SegmentWalk
{
    const FPoint* p = nullptr;
    bool startsSubPath = false;
    // End of the segment before and start of the sub-path before, given
    // when this segment starts a sub-path other than the first.
    const FPoint* previousEnd = nullptr;
    const FPoint* previousStart = nullptr;

    bool isLine() const { return p[1] == p[0] && p[3] == p[2]; }
};

template <typename Visit>
void forEachSegment(const FPointArray& a, Visit visit)
{
    SegmentWalk w;
    bool newSubPath = true;
    const FPoint* subStart = nullptr;
    const FPoint* lastEnd = nullptr;
    for (int k = 0; k < a.size() - 3; k += 4) {
        if (a.isMarker(k)) {
            newSubPath = true;
            continue;
        }
        w.p = &a.at(k);
        w.startsSubPath = newSubPath;
        w.previousEnd = newSubPath ? lastEnd : nullptr;
        w.previousStart = newSubPath ? subStart : nullptr;
        if (newSubPath)
            subStart = w.p;
        newSubPath = false;
        visit(w);
        lastEnd = &a.at(k + 2);
    }
}

#endif // FPOINTARRAYSVG_H
