#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvsetofbyte.h"

#include <cstring>

class CGVPageView;
class GVPObjList;

// Paint-mode bits of GVXPaintInfoRec::nPaintMode.
enum : quint16
{
    GVX_PAINTMODE_MASTERPAGE = 0x01,
    GVX_PAINTMODE_GLUEPOINTS = 0x10,
    GVX_PAINTMODE_THUMBNAIL = 0x20
};

// What a page view hands down through page, list and shape painting.
struct GVXPaintInfoRec
{
    // Every layer is painted unless the view says otherwise.
    GVXPaintInfoRec() { std::memset(aPaintLayer.aData, 0xFF, sizeof aPaintLayer.aData); }

    GVSetOfByte aPaintLayer;
    GVPRect aDirtyRect;
    // Empty: paint everything.
    GVPRect aCheckRect;
    CGVPageView* pPV = nullptr;
    // The paint procedure's instance and function, when the view has one.
    const void* pPaintProc = nullptr;
    // The list of an entered group; null on the page itself.
    GVPObjList* pEnteredList = nullptr;
    quint16 nBrkEvent = 0;
    quint16 nPaintMode = 0;
    quint32 nOriginalDrawMode = 0;
    qint32 bPrinter = 0;
    qint32 bNotActive = 0;
    qint32 bOriginalDrawModeSet = 0;
};
