/*
 * Ties a connector's segment handle to the segment it shifts: a changed line code rebuilds the
 * interaction object, and the same code then picks the segment whose direction decides the drag
 * axis.
 */
#include "kernel/view/gvphdledge.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvlinkshape.h"

ImpEdgeHdl::~ImpEdgeHdl() = default;

void ImpEdgeHdl::CreateB2dIAObject()
{
    GVPHdl::CreateB2dIAObject();
}

void ImpEdgeHdl::SetLineCode(int code)
{
    if (code == m_nLineCode)
        return;
    m_nLineCode = code;
    CreateB2dIAObject();
}

bool ImpEdgeHdl::IsHorzDrag() const
{
    const CGVDrawShape* shape = GetObj();
    if (!shape || !shape->IsA(&CGVLinkShape::CreateType) || GetObjHdlNum() < 2)
        return false;
    const auto* link = static_cast<const CGVLinkShape*>(shape);
    const gvpLinkInfoRec& info = link->m_aEdgeInfo;
    switch (link->GetLinkStyle()) {
    case 0:
    case 3:
        // Negated because a horizontal segment is shifted up or down, and only the others sideways
        // in x.
        return !info.ImpIsHorzLine(m_nLineCode, link->GetEdgeTrack());
    case 1: {
        const long angle = GetObjHdlNum() == 2 ? info.nStartAngle : info.nEndAngle;
        return angle == 0 || angle == 18000;
    }
    default:
        return false;
    }
}
