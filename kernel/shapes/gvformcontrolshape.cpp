/*
 * Implements a plain rectangle with object type 26 whose type token is the address of its own
 * CreateType, so type tests accept that token and the rectangle's.
 */
#include "kernel/shapes/gvformcontrolshape.h"

CGVFormControlShape::CGVFormControlShape(const QString&, int)
{
    m_nObjType = 26;
}

CGVFormControlShape::~CGVFormControlShape() = default;

CGVDrawShape* CGVFormControlShape::CreateType()
{
    return nullptr;
}

bool CGVFormControlShape::IsOf(GVPShapeType type)
{
    return type == &CGVFormControlShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVFormControlShape::Type() const
{
    return &CGVFormControlShape::CreateType;
}

bool CGVFormControlShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}
