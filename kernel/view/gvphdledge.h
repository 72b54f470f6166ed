#pragma once

#include "kernel/view/gvphdl.h"

// A connector's handle: its ends (numbers 0 and 1) and its segments (from
// 2 on); the line code names the segment a segment handle shifts.
class ImpEdgeHdl : public GVPHdl
{
public:
    ImpEdgeHdl(const GVPPoint& pos, GVPHdlKind kind) : GVPHdl(pos, kind) {}
    ~ImpEdgeHdl() override;

    void CreateB2dIAObject() override;
    int GetLineCode() const { return m_nLineCode; }
    void SetLineCode(int code);
    // Whether dragging the handle shifts its segment sideways in x.
    bool IsHorzDrag() const;

private:
    int m_nLineCode = 4;
};
