// Designer members of groups and shape lists: a group's caption below it,
// its rectangle taken from its members' snap rectangles, its handles and
// bound points, the parent group its members carry (which keeps them out of
// the page's hit index), the sub-graph's caption and the widget rebuild of
// a shown page.
#include "kernel/shapes/gvgroupshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QPainter>
#include <QtGui/QTextOption>

#include <cmath>

namespace {

bool isEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

bool hasLayer(const GVSetOfByte& set, int id)
{
    return id >= 0 && id < 256 && (set.aData[id / 8] & (1u << (id % 8)));
}

long roundAway(double v)
{
    return long(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Shape identifiers of the generic window control and the move path.
const quint16 kWndControlId = 120;
const quint16 kMovePathId = 123;

} // namespace

void CGVGroupShape::AdoptMember(CGVDrawShape* shape) const
{
    auto* self = const_cast<CGVGroupShape*>(this);
    if (!shape || shape->GetParentGroup() == self)
        return;
    // Out of the index first: once grouped the page no longer takes it out.
    shape->DoDelTree();
    shape->SetParentGroup(self);
}

void CGVGroupShape::ImpDesignerSnapFromMembers() const
{
    const GVPRect& members = GetSubList()->GetAllObjSnapRect();
    if (members != m_rcSnap)
        const_cast<CGVGroupShape*>(this)->m_rcSnap = members;
}

void CGVGroupShape::RecalcGroupRect()
{
    DoDelTree();
    m_rcSnap = GetSnapRect();
    SetRectsDirty(0);
    BroadcastObjectChange();
    SetChanged();
    SendUserCall(GVP_USERCALL_RESIZE, m_rcSnap);
    DoAddTree();
}

void CGVGroupShape::AddToHdlList(GVPHdlList& list) const
{
    if (!GV_GLOBAL::IsDesignerForm()) {
        CGVTextShape::AddToHdlList(list);
        return;
    }
    m_rcReference = GetSnapRect();
    for (quint16 i = 0, n = GetHdlCount(); i < n; ++i)
        if (GVPHdl* hdl = GetHdl(i))
            list.AddHdl(hdl);
}

void CGVGroupShape::GetBoundPts(QList<GVPPoint>& pts)
{
    if (!GV_GLOBAL::IsDesignerForm()) {
        CGVTextShape::GetBoundPts(pts);
        return;
    }
    pts.clear();
    const GVPRect r = GetSnapRect();
    m_rcReference = r;
    const long right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
    const long bottom = r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom;
    const double shearTan = m_nShearAngle ? std::tan(double(m_nShearAngle) / 100.0 * M_PI / 180.0) : 0.0;
    const double turn = double(m_nRotationAngle) / 100.0 * M_PI / 180.0;
    const double sn = std::sin(turn);
    const double cs = std::cos(turn);
    const GVPPoint corners[4] = {GVPPoint(r.left, r.top), GVPPoint(right, r.top), GVPPoint(right, bottom),
                                 GVPPoint(r.left, bottom)};
    for (GVPPoint p : corners) {
        if (m_nShearAngle)
            p.x -= roundAway(shearTan * (p.y - r.top));
        if (m_nRotationAngle) {
            const double dx = p.x - r.left;
            const double dy = p.y - r.top;
            p = GVPPoint(roundAway(r.left + cs * dx + sn * dy), roundAway(r.top + cs * dy - sn * dx));
        }
        pts.append(p);
    }
}

void CGVGroupShape::PaintCaption(FXPainter& painter, const GVPRect& rect) const
{
    GVPRect r = rect;
    r.InflateRect(15, 15, 15, 15);
    const bool empty = isEmptyRect(rect);
    const GVPPoint origin = empty ? GVPPoint(r.left, r.top) : GVPPoint(r.left + (r.right - r.left) / 2, r.bottom);
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    dc->translate(origin.x, origin.y);
    PrepareDC(painter);
    if (!m_strCaption.isEmpty()) {
        dc->save();
        const QFont font = GetDrawFont();
        QTextOption option = GetTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        dc->setPen(UToCr(GetFontColor()));
        dc->rotate(-(GetRotateAngle() / 100.0));
        auto* self = const_cast<CGVGroupShape*>(this);
        const long w = empty ? 0 : r.right - r.left;
        const long h = empty ? 0 : r.bottom - r.top;
        const GVPSize size = self->CalcTextBoxSize(font, 0, 0, int(w - 1), int(h - 1), m_strCaption, option);
        self->DrawAlignedText(font, QRectF(-size.cx / 2, 2, size.cx, size.cy + 2), 0, &option, m_strCaption, 0,
                              nullptr, 0, dc);
        dc->restore();
    }
    dc->translate(-origin.x, -origin.y);
}

int CGVGroupShape::ImpDesignerPaint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & 1) && m_bPlaceholder)
        return 1;
    int result = 1;
    if (GetCompCount()) {
        if (IsVisible()) {
            for (unsigned long i = 0, n = GetCompCount(); i < n; ++i)
                AdoptMember(GetObj(i));
            result = GetSubList()->Paint(painter, info, nullptr, 0);
        }
    } else if (!info.bPrinter && IsVisible() && m_nLayer <= 255 && hasLayer(info.aPaintLayer, m_nLayer)) {
        // An empty group stays visible while editing.
        PrepareDC(painter);
        painter.OnDrawRect(m_rcSnap, 0, 0);
    }
    PaintCaption(painter, GetSnapRect());
    if (result != 0)
        return PaintGluePoints(painter, info);
    return result;
}

void GVPObjList::ImpDesignerRebuildWidgets(QWidget* widget)
{
    for (unsigned long i = 0, n = count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (!shape)
            continue;
        const quint16 id = shape->GetObjIdentifier();
        if (id == kWndControlId)
            shape->DoStartShowEdit(widget);
        else if (id == kMovePathId)
            shape->SetCurrentValue(shape->GetCurrentValue());
    }
}
