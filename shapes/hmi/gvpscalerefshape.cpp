#include "shapes/hmi/gvpscalerefshape.h"

#include "kernel/items/gvpropids.h"

CGVPScaleRefShape::CGVPScaleRefShape() = default;

CGVPScaleRefShape::~CGVPScaleRefShape() = default;

QString CGVPScaleRefShape::GetLinkPathShape() const
{
    QString name;
    GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE);
    return name;
}
