#include "shapes/hmi/gvpscalerefshape.h"

#include "kernel/items/gvpropids.h"

CGVPScaleRefShape::CGVPScaleRefShape()
    : CGVRectShape()
{
    SetObjType(184);
}

CGVPScaleRefShape::~CGVPScaleRefShape() = default;

CGVDrawShape* CGVPScaleRefShape::CreateType()
{
    return new CGVPScaleRefShape;
}

bool CGVPScaleRefShape::IsOf(GVPShapeType type)
{
    return type == &CGVPScaleRefShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVPScaleRefShape::Type() const
{
    return &CGVPScaleRefShape::CreateType;
}

bool CGVPScaleRefShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString CGVPScaleRefShape::GetLinkPathShape() const
{
    QString name;
    GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE);
    return name;
}
