#pragma once

#include "kernel/view/gvdragmethodgeo.h"

// What a library placement needs of the view that creates the shape: the
// shape being placed, its page view, and the creation feedback.
class GVXCreateFeedback
{
public:
    virtual ~GVXCreateFeedback() = default;
    virtual CGVDrawShape* GetCreateObj() const = 0;
    virtual CGVPageView* GetCreatePV() const = 0;
    virtual void ShowCreateObj(GVBasePainter* painter) = 0;
    virtual void HideCreateObj(GVBasePainter* painter) = 0;
    virtual void DrawCreateObj(GVBasePainter* painter, int full) const = 0;
};

// Places a library shape at its own size, centred on the pointer.
class ImpgvpCreateLibObjMove : public GVPDragMove
{
public:
    ImpgvpCreateLibObjMove(CGVDragView& view, GVXCreateFeedback& create);

    GVP_DRAGMETHOD_TYPE(ImpgvpCreateLibObjMove, GVPDragMove)

    void Draw() override;
    void Show() override;
    void Hide() override;
    void TakeComment(QString&) const override {}
    int Beg() override;
    void MovAllPoints() override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;

    CGVDrawShape* CreateObj() const { return m_rCreate.GetCreateObj(); }
    CGVPageView* CreatePV() const { return m_rCreate.GetCreatePV(); }

private:
    GVXCreateFeedback& m_rCreate;
    GVPPoint m_aCenter;
    GVPRect m_aSnapRect;
};

// Anchors a library shape's top-left corner at the press point and sizes
// it by dragging.
class ImpgvpCreateLibObjResize : public GVPDragResize
{
public:
    ImpgvpCreateLibObjResize(CGVDragView& view, GVXCreateFeedback& create);

    GVP_DRAGMETHOD_TYPE(ImpgvpCreateLibObjResize, GVPDragResize)

    void Draw() override;
    void Show() override;
    void Hide() override;
    void TakeComment(QString&) const override {}
    int Beg() override;
    void MovAllPoints() override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int IsKeepProportions() const { return m_bKeepProportions; }

    CGVDrawShape* CreateObj() const { return m_rCreate.GetCreateObj(); }
    CGVPageView* CreatePV() const { return m_rCreate.GetCreatePV(); }

private:
    GVXCreateFeedback& m_rCreate;
    GVPRect m_aSnapRect;
    qint32 m_bKeepProportions = 0;
};
