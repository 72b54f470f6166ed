#pragma once

#include "kernel/view/gvdragmethod.h"

// Moves one of the view's reference handles: the rotation centre or a
// mirror-axis end, or the whole mirror axis. No shape changes.
class GVPDragMovHdl : public CGVDragMethod
{
public:
    explicit GVPDragMovHdl(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragMovHdl, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    void Brk() override;
    void Show() override;
    void Hide() override;
    int GetPointer() const override;
};

// Hands the drag to the shape itself; the method adds snapping, the
// orthogonal constraints the shape allows, feedback and undo.
class GVPDragObjOwn : public CGVDragMethod
{
public:
    explicit GVPDragObjOwn(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragObjOwn, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override;
    void DrawXor(FXPainter& painter, int full) const override;
};
