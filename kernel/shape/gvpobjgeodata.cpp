/*
 * Sets the starting geometry of a saved shape state, frees its port list, and copies a shape's
 * kind into a record header.
 */
#include "kernel/shape/gvpobjgeodata.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"

GVPObjGeoData::GVPObjGeoData()
    : aBoundRect(0, 0, -32767, -32767)
    , aAnchor(0, 0)
{
}

GVPObjGeoData::~GVPObjGeoData()
{
    delete pGPL;
}

GVPObjIOHeader::GVPObjIOHeader(QDataStream&, quint16, const CGVDrawShape* shape, int)
    : pObj(shape)
{
    // Without a shape both numbers stay 0.
    if (shape) {
        nInventor = shape->GetObjInventor();
        nIdentifier = shape->GetObjIdentifier();
    }
}

GVPObjIOHeader::~GVPObjIOHeader() = default;
