// The glue-point edit view: queries and commands on the marked glue points.
#include "kernel/view/gvglueeditview.h"

#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpageview.h"

namespace {

// A running comparison: the first value decides, a later different one
// gives the mixed value and ends the walk.
struct Common
{
    int value;
    int mixed;
    bool any = false;
    bool Take(int v)
    {
        if (!any) {
            any = true;
            value = v;
            return true;
        }
        if (v == value)
            return true;
        value = mixed;
        return false;
    }
};

struct EscQuery
{
    Common common;
    quint16 bits;
};

struct AlignQuery
{
    Common common;
    bool vertical;
};

struct TransformArgs
{
    void (*transform)(GVPPoint&, const void*);
    const void* data;
};

// Changes a port's stored form while it keeps its place on the shape.
template <typename Change>
void keepingPlace(CGVPortShape& port, const CGVDrawShape* shape, Change change)
{
    const GVPPoint pos = port.GetAbsolutePos(shape);
    change();
    port.SetAbsolutePos(pos, shape);
}

} // namespace

CGVGlueEditView::CGVGlueEditView(CGVDataModel* model, QWidget* widget)
    : CGVPolyEditView(model, widget)
{
}

CGVGlueEditView::~CGVGlueEditView() = default;

void CGVGlueEditView::ImpDoMarkedGluePoints(GluePointOp op, const void* data)
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const GVXUShortCont* ids = mark.GetMarkedGluePoints();
        if (!ids || !ids->GetCount())
            continue;
        CGVDrawShape* shape = mark.GetObj();
        CGVPortShapeList* ports = shape->ForceGluePointList();
        if (!ports)
            continue;
        if (m_pModel)
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        const GVPPoint offset = ImpOffset(mark);
        for (unsigned long k = 0; k < ids->GetCount(); ++k) {
            const quint16 at = ports->FindGluePoint(ids->GetObject(k));
            if (at != 0xFFFF)
                op(*ports->GetObject(at), shape, offset, data);
        }
        shape->SendRepaintBroadcast();
    }
    if (m_pModel)
        m_pModel->SetChanged();
}

void CGVGlueEditView::ImpDoMarkedGluePoints(GluePointQuery query, void* state) const
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const GVXUShortCont* ids = mark.GetMarkedGluePoints();
        const CGVPortShapeList* ports = mark.GetObj()->GetGluePointList();
        if (!ids || !ports)
            continue;
        for (unsigned long k = 0; k < ids->GetCount(); ++k) {
            const quint16 at = ports->FindGluePoint(ids->GetObject(k));
            if (at != 0xFFFF && !query(*ports->GetObject(at), state))
                return;
        }
    }
}

int CGVGlueEditView::IsMarkedGluePointsEscDir(quint16 escDir) const
{
    UndirtyMrkPnt();
    EscQuery q{ { 0, 2 }, escDir };
    ImpDoMarkedGluePoints([](const CGVPortShape& port, void* s) {
        auto& q = *static_cast<EscQuery*>(s);
        return q.common.Take((port.m_nEscDir & q.bits) != 0 ? 1 : 0);
    }, &q);
    return q.common.value;
}

void CGVGlueEditView::SetMarkedGluePointsEscDir(quint16 escDir, int set)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Set Esc Dir"));
    const quint32 args[] = { escDir, quint32(set != 0) };
    ImpDoMarkedGluePoints([](CGVPortShape& port, const CGVDrawShape*, const GVPPoint&, const void* d) {
        const auto* a = static_cast<const quint32*>(d);
        port.m_nEscDir = a[1] ? quint16(port.m_nEscDir | a[0]) : quint16(port.m_nEscDir & ~a[0]);
    }, args);
    EndUndo();
}

int CGVGlueEditView::IsMarkedGluePointsPercent() const
{
    UndirtyMrkPnt();
    Common q{ 1, 2 };
    ImpDoMarkedGluePoints([](const CGVPortShape& port, void* s) {
        return static_cast<Common*>(s)->Take(port.m_bNoPercent ? 0 : 1);
    }, &q);
    return q.value;
}

void CGVGlueEditView::SetMarkedGluePointsPercent(int percent)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Set percent"));
    const int on = percent != 0;
    ImpDoMarkedGluePoints([](CGVPortShape& port, const CGVDrawShape* shape, const GVPPoint&, const void* d) {
        const int on = *static_cast<const int*>(d);
        keepingPlace(port, shape, [&] { port.m_bNoPercent = on ? 0 : 1; });
    }, &on);
    EndUndo();
}

quint16 CGVGlueEditView::GetMarkedGluePointsAlign(int vertical) const
{
    UndirtyMrkPnt();
    AlignQuery q{ { 0, vertical ? 0x1000 : 0x0010 }, vertical != 0 };
    ImpDoMarkedGluePoints([](const CGVPortShape& port, void* s) {
        auto& q = *static_cast<AlignQuery*>(s);
        return q.common.Take(q.vertical ? (port.m_nAlign & 0xFF00) : (port.m_nAlign & 0x00FF));
    }, &q);
    return quint16(q.common.value);
}

void CGVGlueEditView::SetMarkedGluePointsAlign(int vertical, quint16 align)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Glue Align"));
    // The bytes of the port's alignment that the new value replaces.
    const quint16 args[] = { quint16(vertical ? 0xFF00 : 0x00FF), align };
    ImpDoMarkedGluePoints([](CGVPortShape& port, const CGVDrawShape* shape, const GVPPoint&, const void* d) {
        const auto* a = static_cast<const quint16*>(d);
        keepingPlace(port, shape, [&] { port.m_nAlign = quint16((port.m_nAlign & ~a[0]) | (a[1] & a[0])); });
    }, args);
    EndUndo();
}

bool CGVGlueEditView::IsDeleteMarkedGluePointsPossible() const
{
    return HasMarkedGluePoints();
}

void CGVGlueEditView::DeleteMarkedGluePoints()
{
    if (!m_pModel)
        return;
    BrkAction();
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Delete glue"));
    bool changed = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const GVXUShortCont* ids = mark.GetMarkedGluePoints();
        if (!ids || !ids->GetCount())
            continue;
        CGVDrawShape* shape = mark.GetObj();
        CGVPortShapeList* ports = shape->ForceGluePointList();
        if (!ports)
            continue;
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        for (unsigned long k = 0; k < ids->GetCount(); ++k) {
            const quint16 at = ports->FindGluePoint(ids->GetObject(k));
            if (at != 0xFFFF)
                ports->Delete(at);
        }
        shape->SendRepaintBroadcast();
        changed = true;
    }
    EndUndo();
    MarkGluePoints(nullptr, 1);
    if (changed)
        m_pModel->SetChanged();
}

void CGVGlueEditView::ImpCopyMarkedGluePoints()
{
    if (!m_pModel)
        return;
    m_pModel->BegUndo();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        GVPMark& mark = *m_aMark.GetMark(i);
        GVXUShortCont* ids = mark.GetMarkedGluePoints();
        if (!ids || !ids->GetCount())
            continue;
        CGVDrawShape* shape = mark.GetObj();
        CGVPortShapeList* ports = shape->ForceGluePointList();
        if (!ports)
            continue;
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        for (unsigned long k = 0; k < ids->GetCount(); ++k) {
            const quint16 at = ports->FindGluePoint(ids->GetObject(k));
            if (at == 0xFFFF)
                continue;
            // The copy takes a free id; the mark follows the copy.
            const CGVPortShape copy(*ports->GetObject(at));
            const quint16 added = ports->Insert(copy);
            ids->Replace(ports->GetObject(added)->m_nPortId, k);
            ids->CheckSort(k);
        }
        if (!ids->IsSorted())
            ids->Sort();
    }
    m_pModel->SetChanged();
    m_pModel->EndUndo();
}

void CGVGlueEditView::ImpTransformMarkedGluePoints(const QString& comment, int repeat, int copy,
                                                   PointTransform transform, const void* data)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    const QString title = copy ? comment + QStringLiteral(" With Copy") : comment;
    m_pModel->BegUndo(title, GetDescriptionOfMarkedGluePoints(), gvpRepeatFunc(repeat));
    if (copy)
        ImpCopyMarkedGluePoints();
    const TransformArgs args{ transform, data };
    ImpDoMarkedGluePoints([](CGVPortShape& port, const CGVDrawShape* shape, const GVPPoint& ofs, const void* d) {
        const auto& a = *static_cast<const TransformArgs*>(d);
        GVPPoint p = port.GetAbsolutePos(shape);
        p.x += ofs.x;
        p.y += ofs.y;
        a.transform(p, a.data);
        p.x -= ofs.x;
        p.y -= ofs.y;
        port.SetAbsolutePos(p, shape);
    }, &args);
    EndUndo();
    AdjustMarkHdl();
}

void CGVGlueEditView::MoveMarkedGluePoints(const GVPSize& offset, int copy)
{
    ImpTransformMarkedGluePoints(QStringLiteral("Move Glue"), GVP_REPEAT_MOVE, copy, ImpMovePoint, &offset);
}

void CGVGlueEditView::ResizeMarkedGluePoints(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact,
                                             int copy)
{
    const ImpResizeArgs args = ImpMakeResize(ref, xFact, yFact);
    ImpTransformMarkedGluePoints(QStringLiteral("Resize Glue"), GVP_REPEAT_RESIZE, copy, ImpResizePoint, &args);
}

void CGVGlueEditView::RotateMarkedGluePoints(const GVPPoint& ref, long angle, int copy)
{
    const ImpRotateArgs args = ImpMakeRotate(ref, angle);
    ImpTransformMarkedGluePoints(QStringLiteral("Rotate Glue"), GVP_REPEAT_ROTATE, copy, ImpRotatePoint, &args);
}
