#pragma once

#include "kernel/geometry/geostat.h"
#include "kernel/shape/gvpobjgeodata.h"

// The text frame's undo snapshot: the base snapshot, the frame before
// rotation and shear, and the rotation and shear state.
class CGVTextShapeGeoData : public GVPObjGeoData
{
public:
    GVPRect aRect;
    GeoStat aGeo;
};
