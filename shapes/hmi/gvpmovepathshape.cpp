#include "shapes/hmi/gvpmovepathshape.h"

#include "kernel/items/gvpropids.h"

CGVPMovePathShape::CGVPMovePathShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVPMovePathShape::CGVPMovePathShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVPMovePathShape::~CGVPMovePathShape() = default;

int CGVPMovePathShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (IsDesignMode())
        return CGVPathShape::Paint(painter, info);
    return 1;
}

QString CGVPMovePathShape::GetLinkPathShape() const
{
    QString name;
    GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE);
    return name;
}
