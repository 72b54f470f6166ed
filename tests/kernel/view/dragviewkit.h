#pragma once

#include "editviewkit.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdragmethodcrook.h"
#include "kernel/view/gvdragmethodgeo.h"
#include "kernel/view/gvdragmethodown.h"
#include "kernel/view/gvlibplacement.h"

#include <QtCore/QString>

// The class of a drag method by its type token, "" for none.
inline QString MethodName(const CGVDragMethod* m)
{
    if (!m)
        return QString();
    const GVPDragMethodType t = m->Type();
    if (t == &ImpgvpCreateLibObjMove::CreateType)
        return "LibMove";
    if (t == &ImpgvpCreateLibObjResize::CreateType)
        return "LibResize";
    if (t == &GVPDragMove::CreateType)
        return "Move";
    if (t == &GVPDragResize::CreateType)
        return "Resize";
    if (t == &GVPDragRotate::CreateType)
        return "Rotate";
    if (t == &GVPDragShear::CreateType)
        return static_cast<const GVPDragShear*>(m)->IsSlant() ? "Slant" : "Shear";
    if (t == &GVPDragMirror::CreateType)
        return "Mirror";
    if (t == &GVPDragCrook::CreateType)
        return "Crook";
    if (t == &GVPDragDistort::CreateType)
        return "Distort";
    if (t == &GVPDragMovHdl::CreateType)
        return "MovHdl";
    if (t == &GVPDragObjOwn::CreateType)
        return "ObjOwn";
    return "?";
}

// A shape with its own drag that accepts a press on its body.
class OwnBodyDragShape : public FillShape
{
public:
    using FillShape::FillShape;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat&) const override { return 1; }
};

// A shape that takes away the transform permissions the test names
// (byte 0 of the transform information: 0x04 free resize, 0x10 free
// rotation, 0x40 free mirroring).
class RestrictedShape : public CGVRectShape
{
public:
    RestrictedShape(const GVPRect& r, quint8 clear0)
        : m_nClear0(clear0)
    {
        NbcSetSnapRect(r);
    }
    void TakeObjInfo(quint8 (&info)[3]) const override
    {
        CGVRectShape::TakeObjInfo(info);
        info[0] &= quint8(~m_nClear0);
    }
    quint8 m_nClear0;
};

// Plain rectangles on the fixture's page, shown in a draw view.
struct DragFixture : MarkFixture
{
    // Snapping stays off unless a test asks for it.
    DragFixture() { view->SetSnapEnabled(0); }
    CGVRectShape* rect(const GVPRect& r)
    {
        auto* shape = new CGVRectShape;
        shape->NbcSetSnapRect(r);
        page->InsertObject(shape);
        return shape;
    }
    CGVPathShape* polyline(QVector<GVPPoint> pts)
    {
        auto* shape = new CGVPathShape(9, pts.data(), pts.size(), 0);
        page->InsertObject(shape);
        return shape;
    }
    // A drag from a to b through the view, ended with copy flag 0.
    int drag(const GVPPoint& a, const GVPPoint& b, GVPHdl* hdl = nullptr)
    {
        if (!view->BegDragObj(a, nullptr, hdl, 0))
            return -1;
        view->MovDragObj(b);
        return view->EndDragObj(0);
    }
    GVPHdl* hdl(int kind) const { return view->GetHdlList().GetHdl(GVPHdlKind(kind)); }
};
