#ifndef YPLXLINEPARAM_H
#define YPLXLINEPARAM_H

#include "kernel/geometry/gvprect.h"

class CDC;

// One segment of a wide or dashed line: where the dash pattern stands and
// the corners of the wide line at the segment's end.
class YPLXLineParam
{
public:
    YPLXLineParam() = default;
    void Init(const GVPPoint& rStart, const GVPPoint& rEnd, qint64 nWidth);

    qint64 nPatIdx = -1;
    qint64 nPatRemain = 0;
    qint32 bJoinDone = 0;
    qint32 bBevel = 0;
    GVPPoint aLineCorner1;
    GVPPoint aLineCorner2;
    GVPPoint aLineCorner3;
    double fLength = 0.0;
    qint64 nDx = 0;
    qint64 nDy = 0;
    qint64 nNormX = 0;
    qint64 nNormY = 0;
};

// Draws points with bezier flags (2 marks a control point) as one Qt path.
void ImplRenderPath2(CDC* pDC, quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);

#endif // YPLXLINEPARAM_H
