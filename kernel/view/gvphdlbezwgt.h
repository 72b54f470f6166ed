#pragma once

#include "kernel/view/gvphdl.h"

// A bezier control point; it belongs to the point handle it bends.
class GVPHdlBezWgt : public GVPHdl
{
public:
    GVPHdlBezWgt(const GVPHdl* pointHdl, GVPHdlKind kind = GVP_HDL_BWGT);
    ~GVPHdlBezWgt() override;

    void CreateB2dIAObject() override;
    const GVPHdl* GetPointHdl() const { return m_pHdl1; }

private:
    const GVPHdl* m_pHdl1;
};
