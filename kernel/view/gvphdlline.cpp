#include "kernel/view/gvphdlline.h"

GVPHdlLine::~GVPHdlLine() = default;

void GVPHdlLine::CreateB2dIAObject()
{
    GetRidOfIAObject();
}

bool GVPHdlLine::IsHit(const GVPPoint& p, const GVPSize& size) const
{
    return GVPHdl::IsHit(p, size);
}
