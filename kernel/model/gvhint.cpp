/*
 * Gives the hints their run-time type test: Type names a class by the address of its static
 * CreateType, and IsOf also asks the base class, so a CGVHint passes as a CGVBaseHint but not the
 * other way round.
 */
#include "kernel/model/gvhint.h"

#include "kernel/shape/gvdrawshape.h"

CGVBaseHint::~CGVBaseHint() = default;

void* CGVBaseHint::CreateType()
{
    return nullptr;
}

bool CGVBaseHint::IsOf(GVPHintType type)
{
    return type == &CGVBaseHint::CreateType;
}

GVPHintType CGVBaseHint::Type() const
{
    return &CGVBaseHint::CreateType;
}

bool CGVBaseHint::IsA(GVPHintType type) const
{
    return IsOf(type);
}

CGVHint::CGVHint(int kind)
    : m_nKind(kind)
{
}

CGVHint::CGVHint(const CGVDrawShape& shape)
    : CGVHint(shape, shape.GetBoundRect())
{
}

// The hint keeps plain pointers to the shape, its page and its list, so it must not outlive them.
CGVHint::CGVHint(const CGVDrawShape& shape, const GVPRect& rect)
    : m_rcRect(rect)
    , m_pPage(shape.m_pPage)
    , m_pShape(&shape)
    , m_pObjList(shape.m_pObjList)
    , m_bNeedRepaint(1)
    , m_nKind(7)
{
}

void* CGVHint::CreateType()
{
    return nullptr;
}

bool CGVHint::IsOf(GVPHintType type)
{
    return type == &CGVHint::CreateType || CGVBaseHint::IsOf(type);
}

GVPHintType CGVHint::Type() const
{
    return &CGVHint::CreateType;
}

bool CGVHint::IsA(GVPHintType type) const
{
    return IsOf(type);
}
