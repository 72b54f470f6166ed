#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvsetofbyte.h"

class FXVirPainter;

// A master page painted off screen, and what it was painted with; the view
// owns it, page painting fills it.
class GVPMasterPageCache
{
public:
    GVPMasterPageCache() = default;
    ~GVPMasterPageCache();
    GVPMasterPageCache(const GVPMasterPageCache&) = delete;
    GVPMasterPageCache& operator=(const GVPMasterPageCache&) = delete;

    FXVirPainter* pPainter = nullptr;
    GVPRect aRect;
    quint16 nMasterPageNum = 0;
    YPLFraction aScaleX = YPLFraction(1, 1);
    YPLFraction aScaleY = YPLFraction(1, 1);
    GVSetOfByte aLayers;
    quint16 nPaintMode = 0;
};
