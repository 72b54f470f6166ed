/*
 * Gives change listeners a Changed that does nothing until a subclass overrides it, and a type
 * check that compares CreateType addresses.
 */
#include "kernel/shape/gvpobjusercall.h"

GVPObjUserCall::~GVPObjUserCall() = default;

GVPObjUserCall* GVPObjUserCall::CreateType()
{
    return nullptr;
}

bool GVPObjUserCall::IsOf(GVPUserCallToken type)
{
    return type == &GVPObjUserCall::CreateType;
}

GVPUserCallToken GVPObjUserCall::Type() const
{
    return &GVPObjUserCall::CreateType;
}

bool GVPObjUserCall::IsA(GVPUserCallToken type) const
{
    return IsOf(type);
}

void GVPObjUserCall::Changed(const CGVDrawShape&, GVPUserCallType, const GVPRect&)
{
}
