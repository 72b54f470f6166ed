#ifndef XTWORECT_H
#define XTWORECT_H

#include <QtGlobal>

class GVPSize;

// Source and destination of one pixel copy, in device pixels.
struct XTwoRect
{
    qint64 mnSrcX = 0;
    qint64 mnSrcY = 0;
    qint64 mnSrcWidth = 0;
    qint64 mnSrcHeight = 0;
    qint64 mnDestX = 0;
    qint64 mnDestY = 0;
    qint64 mnDestWidth = 0;
    qint64 mnDestHeight = 0;
};

// Mirror bits of ImplAdjustTwoRect.
enum : quint64
{
    XTWORECT_MIRROR_HORZ = 0x1,
    XTWORECT_MIRROR_VERT = 0x2
};

// Unmirrors a negative destination and clips the source to the output size,
// scaling the destination along; returns the mirror bits.
quint64 ImplAdjustTwoRect(XTwoRect& rTwoRect, const GVPSize& rSizePix);

#endif // XTWORECT_H
