#include "kernel/view/gvphdlbezwgt.h"

// A control point sits at its point until the shape places it, and counts
// among the plus handles with the point's running number.
GVPHdlBezWgt::GVPHdlBezWgt(const GVPHdl* pointHdl, GVPHdlKind kind)
    : GVPHdl(pointHdl ? pointHdl->GetPos() : GVPPoint(0, 0), kind)
    , m_pHdl1(pointHdl)
{
    SetPlusHdl(true);
    if (pointHdl)
        SetSourceHdlNum(pointHdl->GetSourceHdlNum());
}

GVPHdlBezWgt::~GVPHdlBezWgt() = default;

void GVPHdlBezWgt::CreateB2dIAObject()
{
    GetRidOfIAObject();
}
