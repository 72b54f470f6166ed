#pragma once

#include "kernel/geometry/gvprect.h"

class CGVPortShapeList;

// The geometry of a shape as undo and drag previews keep it. Flags are
// stored as 0 or -1; restoring reads their lowest bit. Owns its port list.
class GVPObjGeoData
{
public:
    GVPObjGeoData();
    GVPObjGeoData(const GVPObjGeoData&) = delete;
    GVPObjGeoData& operator=(const GVPObjGeoData&) = delete;
    virtual ~GVPObjGeoData();

    GVPRect aBoundRect;
    GVPPoint aAnchor;
    CGVPortShapeList* pGPL = nullptr;
    int bMovProt = 0;
    int bSizProt = 0;
    int bNoRotate = 0;
    int bNoPrint = 0;
    int bClosedObj = 0;
    int nLayerId = 0;
};

class CGVDrawShape;
class QDataStream;

// Describes one shape record: the inventor and identifier of its shape.
class GVPObjIOHeader
{
public:
    GVPObjIOHeader(QDataStream& stream, quint16 mode, const CGVDrawShape* shape, int flag);
    virtual ~GVPObjIOHeader();

    quint32 nInventor = 0;
    quint16 nIdentifier = 0;
    const CGVDrawShape* pObj = nullptr;
};
