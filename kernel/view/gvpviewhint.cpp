/*
 * Identifies the hint type by the address of CreateType; what that function returns plays no part.
 */
#include "kernel/view/gvpviewhint.h"

void* GVPViewHint::CreateType()
{
    return nullptr;
}

bool GVPViewHint::IsOf(GVPHintType type)
{
    return type == &GVPViewHint::CreateType;
}

GVPHintType GVPViewHint::Type() const
{
    return &GVPViewHint::CreateType;
}

bool GVPViewHint::IsA(GVPHintType type) const
{
    return IsOf(type) || CGVBaseHint::IsOf(type);
}
