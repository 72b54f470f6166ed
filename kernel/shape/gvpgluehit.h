#pragma once

#include "kernel/geometry/gvprect.h"

class CGVDrawShape;
class CGVPageView;
class GVBasePainter;
class GVSetOfByte;

// What a glue-point hit test asks with: the view's handle size in logical
// units, the pickable layers (null: every layer) and the view's vertex and
// corner glue-point options.
struct GVPGluePick
{
    GVPSize szHandle = GVPSize(7, 7);
    const GVSetOfByte* pLayers = nullptr;
    bool bVertexGlue = true;
    bool bCornerGlue = false;

    // The pick of a page view, its handle size measured with the painter
    // (the view's own when null).
    static GVPGluePick FromView(CGVPageView& pageView, GVBasePainter* painter = nullptr);
};

// What it found: the point, the port's id or the glue point's index, the
// shape and how it was hit.
struct GVPGlueHit
{
    enum : quint32
    {
        Body = 0x01,
        Centre = 0x02,
        Vertex = 0x10,
        Corner = 0x20
    };
    GVPPoint ptPos;
    quint16 nId = 0;
    CGVDrawShape* pShape = nullptr;
    quint32 nFlags = 0;
};
