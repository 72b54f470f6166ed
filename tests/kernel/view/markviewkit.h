#pragma once

#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "viewhost.h"
#include "viewpagekit.h"
#include "viewtestkit.h"

#include <QtCore/QMetaType>

#include <memory>

Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

// A shape with its own handling of drags: it shows its own handles.
class OwnDragShape : public FillShape
{
public:
    using FillShape::FillShape;
    int HasSpecialDrag() const override { return 1; }
};

// A shape edited point by point: one handle of kind 9 per point, along its
// top edge, 10 units apart; two plus handles per point handle.
class PolyShape : public FillShape
{
public:
    PolyShape(const GVPRect& r, int points, QRgb color = 0x00A000)
        : FillShape(r, color), m_nPoints(points) {}
    int IsPolyObj() const override { return 1; }
    int HasSpecialDrag() const override { return 1; }
    quint32 GetPointCount() const override { return quint32(m_nPoints); }
    void AddToHdlList(GVPHdlList& list) const override
    {
        for (int i = 0; i < m_nPoints; ++i) {
            auto* hdl = new GVPHdl(GVPPoint(m_rcSnap.left + 10 * i, m_rcSnap.top), GVP_HDL_POLY);
            hdl->SetPointNum(quint16(i));
            list.AddHdl(hdl);
        }
    }
    quint16 GetPlusHdlCount(const GVPHdl&) const override { return m_nPlus; }
    GVPHdl* GetPlusHdl(const GVPHdl& hdl, quint16 k) const override
    {
        auto* plus = new GVPHdl(GVPPoint(hdl.GetPos().x + 3 + k, hdl.GetPos().y + 5), GVP_HDL_BWGT);
        plus->SetSourceHdlNum(hdl.GetObjHdlNum());
        return plus;
    }
    int m_nPoints;
    quint16 m_nPlus = 2;
};

// Stands for the table shape: counts the resets of its cell selection.
class TableDouble : public FillShape
{
public:
    using FillShape::FillShape;
    void ResetAllSelection() override { ++m_nResets; }
    int m_nResets = 0;
};

// A shape that hosts a live control.
class ControlDouble : public FillShape
{
public:
    using FillShape::FillShape;
    int GetRunWidgetKind() const override { return GVX_RUN_HOSTS_WIDGET; }
};

// Hit only within the tolerance of its outline, not on its inside.
class RingShape : public FillShape
{
public:
    using FillShape::FillShape;
    CGVDrawShape* CheckHit(const GVPPoint& p, quint16 tol, const GVSetOfByte* layers) const override
    {
        if (!FillShape::CheckHit(p, tol, layers))
            return nullptr;
        GVPRect inner = GetBoundRect();
        inner.InflateRect(-tol - 1, -tol - 1, -tol - 1, -tol - 1);
        return inner.IsInside(p) ? nullptr : const_cast<RingShape*>(this);
    }
};

// A model with one 400 x 300 page shown at (0, 0) in a draw view in a host
// widget of the page's size, in design mode.
struct MarkFixture : ViewPageFixture<ViewHost>
{
    MarkFixture(int w = 400, int h = 300)
        : ViewPageFixture(w, h, w, h)
    {
    }
    template <typename Shape, typename... Args>
    Shape* add(Args&&... args)
    {
        auto* shape = new Shape(std::forward<Args>(args)...);
        page->InsertObject(shape);
        return shape;
    }
};

inline QList<int> HdlKinds(const GVPHdlList& list)
{
    QList<int> kinds;
    for (quint32 i = 0; i < list.GetHdlCount(); ++i)
        kinds << int(list.GetObject(i)->GetKind());
    return kinds;
}

inline GVPPoint HdlPos(const GVPHdlList& list, int kind)
{
    const GVPHdl* hdl = list.GetHdl(GVPHdlKind(kind));
    return hdl ? hdl->GetPos() : GVPPoint(-1, -1);
}
