/*
 * Sets up the embedded object's type number and answers type queries by comparing CreateType
 * function addresses, leaving unmatched types to the rectangle shape; CreateType itself creates
 * nothing.
 */
#include "kernel/shapes/gvoleshape.h"

CGVOleShape::CGVOleShape(int)
{
    // A single marked embedded object offers no rotation handle.
    m_bNoRotate = 1;
    m_nObjType = 19;
}

CGVOleShape::~CGVOleShape() = default;

CGVDrawShape* CGVOleShape::CreateType()
{
    return nullptr;
}

bool CGVOleShape::IsOf(GVPShapeType type)
{
    return type == &CGVOleShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVOleShape::Type() const
{
    return &CGVOleShape::CreateType;
}

bool CGVOleShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}
