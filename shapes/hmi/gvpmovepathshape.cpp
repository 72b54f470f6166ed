#include "shapes/hmi/gvpmovepathshape.h"

#include "kernel/items/gvpropids.h"

CGVPMovePathShape::CGVPMovePathShape()
    : CGVPathShape(123)
{
    SetObjType(123);
}

CGVPMovePathShape::~CGVPMovePathShape() = default;

CGVDrawShape* CGVPMovePathShape::CreateType()
{
    return new CGVPMovePathShape;
}

bool CGVPMovePathShape::IsOf(GVPShapeType type)
{
    return type == &CGVPMovePathShape::CreateType || CGVPathShape::IsOf(type);
}

GVPShapeType CGVPMovePathShape::Type() const
{
    return &CGVPMovePathShape::CreateType;
}

bool CGVPMovePathShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString CGVPMovePathShape::GetLinkPathShape() const
{
    QString name;
    GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE);
    return name;
}
