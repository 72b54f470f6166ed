/*
 * Implements the user data that links a text frame to a file by name, marked with the pair 100 and
 * 1 by which CGVTextShape::GetLinkUserData finds it.
 */
#include "kernel/shapes/gvtextlinkuserdata.h"

#include "kernel/shapes/gvtextshape.h"

ImpGVPObjTextLinkUserData::ImpGVPObjTextLinkUserData(CGVTextShape* shape)
    : GVPObjUserData(100, 1)
    , m_pShape(shape)
{
}

ImpGVPObjTextLinkUserData::~ImpGVPObjTextLinkUserData() = default;

// Creates nothing; its address serves as the type token.
GVPObjUserData* ImpGVPObjTextLinkUserData::CreateType()
{
    return nullptr;
}

bool ImpGVPObjTextLinkUserData::IsOf(GVPUserDataToken type)
{
    return type == &ImpGVPObjTextLinkUserData::CreateType || GVPObjUserData::IsOf(type);
}

GVPUserDataToken ImpGVPObjTextLinkUserData::Type() const
{
    return &ImpGVPObjTextLinkUserData::CreateType;
}

bool ImpGVPObjTextLinkUserData::IsA(GVPUserDataToken type) const
{
    return IsOf(type);
}

// The copy refers to its new owner, or to null if that is not a text shape.
GVPObjUserData* ImpGVPObjTextLinkUserData::Clone(CGVDrawShape* owner) const
{
    auto* copy = new ImpGVPObjTextLinkUserData(dynamic_cast<CGVTextShape*>(owner));
    copy->m_sFileName = m_sFileName;
    copy->m_sFilterName = m_sFilterName;
    return copy;
}
