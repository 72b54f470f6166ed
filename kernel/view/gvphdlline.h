#pragma once

#include "kernel/view/gvphdl.h"

// The mirror axis: a line between the two reference handles.
class GVPHdlLine : public GVPHdl
{
public:
    GVPHdlLine(GVPHdl& first, GVPHdl& second, GVPHdlKind kind = GVP_HDL_MIRX)
        : GVPHdl(GVPPoint(0, 0), kind), m_pHdl1(&first), m_pHdl2(&second) {}
    ~GVPHdlLine() override;

    void CreateB2dIAObject() override;
    // Hit at the line handle's own position, as any handle.
    bool IsHit(const GVPPoint& p, const GVPSize& size) const override;
    // The axis itself: a line from the first handle to the second.
    void Draw(GVBasePainter& painter, const GVPSize& size) const override;
    GVPHdl* GetHdl1() const { return m_pHdl1; }
    GVPHdl* GetHdl2() const { return m_pHdl2; }

private:
    GVPHdl* m_pHdl1;
    GVPHdl* m_pHdl2;
};
