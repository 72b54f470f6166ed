/*
 * Works out a wide line segment's direction, length and end corners, and separately turns flagged
 * points into one Qt path for the device.
 */
#include "kernel/painter/yplxlineparam.h"

#include "kernel/geometry/gvdrawcontext.h"

#include <QtGui/QPainterPath>

#include <cmath>

void YPLXLineParam::Init(const GVPPoint& rStart, const GVPPoint& rEnd, qint64 nWidth)
{
    nPatIdx = -1;
    nPatRemain = 0;
    bJoinDone = 0;
    bBevel = 0;
    nDx = qint64(rEnd.x) - rStart.x;
    nDy = qint64(rEnd.y) - rStart.y;
    fLength = std::sqrt(double(nDx) * double(nDx) + double(nDy) * double(nDy));
    // A segment of length zero takes factor 1, so nothing is divided by zero and both normals come
    // out as 0.
    const double f = fLength > 0.0 ? double(nWidth) / fLength : 1.0;
    nNormX = RoundValue(double(nDy) * f);
    nNormY = -qint64(RoundValue(double(nDx) * f));
    // From (0, 0) to (10, 0) at width 4 the normal is (0, -4), giving the corners (10, -2) and
    // (10, 2).
    aLineCorner1 = GVPPoint(int(rEnd.x + nNormX / 2), int(rEnd.y + nNormY / 2));
    aLineCorner3 = aLineCorner1;
    aLineCorner2 = GVPPoint(int(aLineCorner1.x - nNormX), int(aLineCorner1.y - nNormY));
}

void ImplRenderPath2(CDC* pDC, quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry)
{
    if (!pDC || !nPoints)
        return;
    QPainterPath aPath;
    aPath.moveTo(pPtAry[0].x, pPtAry[0].y);
    quint64 i = 1;
    while (i < nPoints) {
        if (pFlgAry && pFlgAry[i] == 2) {
            if (nPoints - i > 2) {
                aPath.cubicTo(pPtAry[i].x, pPtAry[i].y, pPtAry[i + 1].x, pPtAry[i + 1].y, pPtAry[i + 2].x,
                              pPtAry[i + 2].y);
                i += 3;
            } else {
                // A control point with too few points after it is skipped.
                ++i;
            }
            continue;
        }
        aPath.lineTo(pPtAry[i].x, pPtAry[i].y);
        ++i;
    }
    pDC->drawPath(aPath);
}
