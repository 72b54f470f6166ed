/*
 * Keeps a text box and a tail line joined. Point 0 of m_aTail is the tip and the input of the
 * layout; the other points are derived from the tip and the box. Setting the tip, resizing,
 * creating and dragging all end in ImpCalcTail, which finds an escape point beside the box and
 * rebuilds the tail, and for kind 0 moves the box as well. The drag preview runs the same steps on
 * copies, so it shows what EndDrag will produce. A plain move shifts box and tail together and
 * needs no new layout.
 */
#include "kernel/shapes/gvcaptionshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvcntint32item.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvwidgetframe.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QDataStream>

namespace {

// The property that ImpGetCaptParams reads for the tail kind.
const int kCaptionType = 2020;

bool hasEdges(const GVPRect& r)
{
    return r.right != GVP_RECT_EMPTY && r.bottom != GVP_RECT_EMPTY;
}

// Moves a rectangle; an empty right or bottom edge stays empty.
void moveBox(GVPRect& r, int dx, int dy)
{
    r.left += dx;
    r.top += dy;
    // A shifted marker would no longer be recognised as an empty edge.
    if (r.right != GVP_RECT_EMPTY)
        r.right += dx;
    if (r.bottom != GVP_RECT_EMPTY)
        r.bottom += dy;
}

qint64 squaredDistance(const GVPPoint& a, const GVPPoint& b)
{
    // Widened before subtracting and squaring: a distance of 100000 squares to 10000000000, which
    // an int cannot hold.
    const qint64 dx = qint64(a.x) - b.x;
    const qint64 dy = qint64(a.y) - b.y;
    return dx * dx + dy * dy;
}

// A box handle carries polygon 0, the tail-tip handle polygon 1.
bool isBoxHandle(const GVPHdl* hdl)
{
    // No handle also answers false, so callers still have to tell a drag of the tip from a move
    // without a handle.
    return hdl && hdl->GetPolyNum() == 0;
}

} // namespace

// ---- escape point and tail kinds ----

void ImpCaptParams::CalcEscPos(const GVPPoint& tip, const GVPRect& box, GVPPoint& esc, EscDir& dir) const
{
    qint64 ox = escapeOffset;
    qint64 oy = escapeOffset;
    // The percentage is in hundredths: with a width of 400 and escapePercent 5000 the offset is
    // 400 * 5000 / 10000 = 200 from the left edge.
    if (escapeIsPercent) {
        ox = BigMulDiv(long(box.right - box.left), long(escapePercent), 10000);
        oy = BigMulDiv(long(box.bottom - box.top), long(escapePercent), 10000);
    }
    const int x = int(box.left + ox);
    const int y = int(box.top + oy);
    // Direction 2 tries both axes, while 0 and 1 allow one each. Kind 0 swaps those two: direction
    // 0 means left or right for the other kinds, but top or bottom for kind 0.
    const bool sidewards = escapeDirection == 2 || (escapeDirection == 0 && kind != 0)
        || (escapeDirection == 1 && kind == 0);
    const bool upDown = escapeDirection == 2 || (escapeDirection == 1 && kind != 0)
        || (escapeDirection == 0 && kind == 0);
    // These values stay when the direction is none of 0, 1 and 2.
    esc = GVPPoint(0, 0);
    dir = ESC_LEFT;
    if (sidewards) {
        const GVPPoint l(int(box.left - gap), y);
        const GVPPoint r(int(box.right + gap), y);
        // Half way takes the right side: the left needs the smaller distance.
        if (qint64(tip.x) - l.x < qint64(r.x) - tip.x) {
            // With a box from 100 to 300 and no gap, a tip at 150 compares 50 with 150 and goes
            // left; a tip at 200 compares 100 with 100 and goes right.
            esc = l;
            dir = ESC_LEFT;
        } else {
            esc = r;
            dir = ESC_RIGHT;
        }
    }
    if (upDown) {
        const GVPPoint u(x, int(box.top - gap));
        const GVPPoint d(x, int(box.bottom + gap));
        // The bottom is assumed, and the top replaces it only when it is strictly nearer, so a tie
        // goes down.
        GVPPoint cand = d;
        EscDir candDir = ESC_BOTTOM;
        if (qint64(tip.y) - u.y < qint64(d.y) - tip.y) {
            cand = u;
            candDir = ESC_TOP;
        }
        bool take = true;
        // With both axes allowed, esc already holds the sideways candidate. Kinds other than 0
        // take the nearer of the two and stay sideways on a tie; kind 0 takes the farther one and
        // goes up or down on a tie.
        if (escapeDirection == 2) {
            const bool nearer = squaredDistance(cand, tip) < squaredDistance(esc, tip);
            take = kind != 0 ? nearer : !nearer;
        }
        if (take) {
            esc = cand;
            dir = candDir;
        }
    }
}

// Both tail and box are input and output. The kind comes from a property, so it may lie outside 0
// to 3, and then both stay as they are.
void CGVCaptionShape::ImpCalcTail(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box)
{
    switch (params.kind) {
    case 0: ImpCalcTail1(params, tail, box); break;
    case 1: ImpCalcTail2(params, tail, box); break;
    case 2: ImpCalcTail3(params, tail, box); break;
    case 3: ImpCalcTail4(params, tail, box); break;
    default: break;
    }
}

namespace {

GVPPoint tipOf(const YPLPolygon& tail)
{
    // A tail without points counts as having its tip at the origin.
    return tail.GetSize() ? tail.GetPoint(0) : GVPPoint(0, 0);
}

bool sideways(EscDir dir)
{
    return dir == ESC_LEFT || dir == ESC_RIGHT;
}

} // namespace

void CGVCaptionShape::ImpCalcTail1(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box)
{
    const GVPPoint t = tipOf(tail);
    GVPPoint e;
    EscDir dir;
    params.CalcEscPos(t, box, e, dir);
    YPLPolygon out(2);
    out[0] = t;
    // The tip stays and the box moves until its escape point is level with it. With the tip at
    // (40, 60) and a sideways escape at (90, 20), the box moves 50 to the left and the tail runs
    // straight from (40, 60) to (40, 20).
    if (sideways(dir)) {
        out[1] = GVPPoint(t.x, e.y);
        moveBox(box, t.x - e.x, 0);
    } else {
        out[1] = GVPPoint(e.x, t.y);
        moveBox(box, 0, t.y - e.y);
    }
    tail = out;
}

void CGVCaptionShape::ImpCalcTail2(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box)
{
    const GVPPoint t = tipOf(tail);
    GVPPoint e;
    EscDir dir;
    params.CalcEscPos(t, box, e, dir);
    // One straight line from the tip to the escape point; the box stays where it is.
    YPLPolygon out(2);
    out[0] = t;
    out[1] = e;
    tail = out;
}

void CGVCaptionShape::ImpCalcTail3(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box)
{
    const GVPPoint t = tipOf(tail);
    GVPPoint e;
    EscDir dir;
    params.CalcEscPos(t, box, e, dir);
    // Starting from the escape point, only one coordinate changes, so the piece next to the box
    // leaves it at a right angle.
    GVPPoint bend = e;
    if (sideways(dir)) {
        // With a fitted length the bend lies half way: escape 100 and tip 40 give 70. Otherwise it
        // lies lineLength from the escape point: 20 to the left of 100 gives 80.
        if (params.fitLineLength)
            bend.x = (e.x + t.x) / 2;
        else
            bend.x = int(dir == ESC_LEFT ? e.x - params.lineLength : e.x + params.lineLength);
    } else {
        if (params.fitLineLength)
            bend.y = (e.y + t.y) / 2;
        else
            bend.y = int(dir == ESC_TOP ? e.y - params.lineLength : e.y + params.lineLength);
    }
    YPLPolygon out(3);
    out[0] = t;
    out[1] = bend;
    out[2] = e;
    tail = out;
}

void CGVCaptionShape::ImpCalcTail4(const ImpCaptParams& params, YPLPolygon& tail, GVPRect& box)
{
    // Kind 3 is laid out exactly like kind 2.
    ImpCalcTail3(params, tail, box);
}

// ---- construction and identity ----

CGVCaptionShape::CGVCaptionShape()
    : CGVRectShape(16)
    , m_aTail(3)
{
    ImpInit();
}

CGVCaptionShape::CGVCaptionShape(const GVPRect& rect)
    : CGVRectShape(16, rect)
    , m_aTail(3)
{
    ImpInit();
}

CGVCaptionShape::CGVCaptionShape(const GVPRect& rect, const GVPPoint& tip)
    : CGVRectShape(16, rect)
    , m_aTail(3)
{
    // Only the tip is stored; the other points are laid out by the first ImpRecalcTail, for
    // example from SetModel.
    m_aTail[0] = tip;
    ImpInit();
}

void CGVCaptionShape::ImpInit()
{
    SetObjType(21);
}

CGVCaptionShape::~CGVCaptionShape() = default;

CGVDrawShape* CGVCaptionShape::CreateType()
{
    return new CGVCaptionShape;
}

bool CGVCaptionShape::IsOf(GVPShapeType type)
{
    return type == &CGVCaptionShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVCaptionShape::Type() const
{
    return &CGVCaptionShape::CreateType;
}

bool CGVCaptionShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVCaptionShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    CGVRectShape::Notify(b, hint);
    // Runs after the base has handled the hint, so the tail is fitted to the box as the base
    // leaves it.
    ImpRecalcTail();
}

yplx::properties::BaseProperties* CGVCaptionShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::CaptionProperties(*this);
}

QString CGVCaptionShape::GetBaseName() const
{
    return QStringLiteral("caption");
}

unsigned short CGVCaptionShape::GetObjIdentifier() const
{
    return 21;
}

void CGVCaptionShape::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Caption");
    const QString name = GetName();
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVCaptionShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Caption");
}

void CGVCaptionShape::TakeObjInfo(quint8 (&info)[3]) const
{
    using GVWidgetFrame::PutInfo;
    for (int bit = 4; bit <= 7; ++bit)
        PutInfo(info, 0, bit, false);
    for (int bit = 0; bit <= 4; ++bit)
        PutInfo(info, 1, bit, false);
    PutInfo(info, 1, 7, true);
    PutInfo(info, 2, 0, true);
    PutInfo(info, 2, 1, true);
    PutInfo(info, 2, 2, false);
    PutInfo(info, 2, 3, false);
}

void CGVCaptionShape::SetModel(CGVDataModel* model)
{
    CGVTextShape::SetModel(model);
    ImpRecalcTail();
}

GVPObjGeoData* CGVCaptionShape::NewGeoData() const
{
    auto* geo = new GVPCaptObjGeoData;
    geo->aTail = YPLPolygon();
    return geo;
}

void CGVCaptionShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVRectShape::SaveGeoData(geo);
    // The cast relies on the snapshot having been made by NewGeoData of this class.
    static_cast<GVPCaptObjGeoData&>(geo).aTail = m_aTail;
}

void CGVCaptionShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVRectShape::RestGeoData(geo);
    // The tail comes back point by point as it was saved and is not laid out again.
    m_aTail = static_cast<const GVPCaptObjGeoData&>(geo).aTail;
}

CGVDrawShape& CGVCaptionShape::operator=(const CGVDrawShape& src)
{
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    // A source of another type has no tail to give, so this caption keeps its own.
    if (src.IsA(&CGVCaptionShape::CreateType))
        m_aTail = static_cast<const CGVCaptionShape&>(src).m_aTail;
    return *this;
}

// ---- the tail ----

void CGVCaptionShape::ImpGetCaptParams(ImpCaptParams& params) const
{
    params = ImpCaptParams();
    FANY v;
    // The 2 set here counts only if the read succeeds; otherwise kind keeps the default of
    // ImpCaptParams.
    v.nKind = 2;
    v.nVal = 2;
    if (GetPropValue(v, kCaptionType))
        params.kind = v.nVal;
}

void CGVCaptionShape::ImpRecalcTail()
{
    ImpCaptParams params;
    ImpGetCaptParams(params);
    // For kind 0 this also moves m_rcText, so a caller must not rely on a copy of the box taken
    // earlier. The cached rectangles and the outline depend on both and are marked dirty
    // afterwards.
    ImpCalcTail(params, m_aTail, m_rcText);
    SetRectsDirty(0);
    SetXPolyDirty();
}

GVPPoint CGVCaptionShape::GetTailPos() const
{
    return tipOf(m_aTail);
}

void CGVCaptionShape::NbcSetTailPos(const GVPPoint& p)
{
    // Only the tip needs a place here, as the layout replaces the whole polygon.
    if (m_aTail.GetSize() == 0)
        m_aTail.SetSize(1);
    m_aTail[0] = p;
    ImpRecalcTail();
}

void CGVCaptionShape::SetTailPos(const GVPPoint& p)
{
    // An unchanged tip causes no repaint, no change mark and no user call.
    if (m_aTail.GetSize() && m_aTail.GetPoint(0) == p)
        return;
    // Needed only for the user call, and it has to be taken before the tail changes.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    // Sent before and after the change, so that both the old and the new area are repainted.
    SendRepaintBroadcast();
    NbcSetTailPos(p);
    SetChanged();
    SendRepaintBroadcast();
    SendUserCall(GVP_USERCALL_RESIZE, old);
}

// ---- painting and hit test ----

int CGVCaptionShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    PrepareDC(painter);
    if (!IsVisible())
        return 1;
    // The tail is drawn first, so the box lies over it.
    painter.OnDrawXPolyLine(YPLXPolygon(m_aTail));
    PrepareDC(painter);
    const long radius = GetEckenradius();
    // The plain rectangle takes corner diameters, hence twice the radius.
    if (PaintNeedsXPoly(radius))
        painter.OnDrawYPLXPolygon(GetXPoly());
    else
        painter.OnDrawRect(m_rcText, quint16(2 * radius), quint16(2 * radius));

    const QString text = GetEditText();
    CDC* dc = painter.GetDC();
    if (text.isEmpty() || !dc)
        return 1;
    dc->save();
    const QFont font = GetDrawFont();
    const QTextOption option = GetTextOption();
    dc->setPen(UToCr(GetFontColor()));
    dc->setFont(font);
    // Taken from the text box, because the snap rectangle includes the tail and would pull the
    // label off centre.
    const GVPPoint c = GVFrameCentre(m_rcText);
    dc->translate(c.x, c.y);
    dc->rotate(-double(GetRotateAngle() / 100));
    // The text is centred on the rectangle's centre taken to whole pixels,
    // which for one of the text's size round the origin is the origin
    // whatever the size: the text need not be measured for it.
    gv_draw_text(font, QRectF(), 0, &option, text, nullptr, 0, nullptr, 0, dc);
    dc->translate(-c.x, -c.y);
    dc->restore();
    return 1;
}

CGVDrawShape* CGVCaptionShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The set holds one bit per layer: layer 10 is bit 2 of byte 1. Without a set every layer
    // passes, and a layer above 255 never matches a given set.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    if (CGVRectShape::CheckHit(pt, tolerance, layers))
        return const_cast<CGVCaptionShape*>(this);
    const auto& width = static_cast<const CGVCntInt32Item&>(GetItem(1002));
    // Half the line width, rounded up, but at least the tolerance: width 5 with tolerance 2 gives
    // 3.
    const long half = qMax(long(tolerance), long((width.GetValue() + 1) / 2));
    const GVPRect square(int(pt.x - half), int(pt.y - half), int(pt.x + half), int(pt.y + half));
    if (IsRectTouchesLine(m_aTail, square))
        return const_cast<CGVCaptionShape*>(this);
    return nullptr;
}

void CGVCaptionShape::TakeXorPoly(YPLXPolyPolygon& poly, int detail) const
{
    CGVRectShape::TakeXorPoly(poly, detail);
    poly.Insert(YPLXPolygon(m_aTail));
}

// ---- handles and gestures ----

GVPHdl* CGVCaptionShape::GetHdl(quint16 index) const
{
    const quint16 own = CGVRectShape::GetHdlCount();
    // Indices beyond the rectangle's handles count through the tail: if the rectangle has 9, index
    // 9 is the tip.
    if (index < own)
        return CGVRectShape::GetHdl(index);
    const quint16 point = quint16(index - own);
    if (point >= m_aTail.GetSize())
        return nullptr;
    auto* hdl = new GVPHdl(m_aTail.GetPoint(point), GVPHdlKind(9));
    // The polygon number is how isBoxHandle tells this handle from those of the box, and the point
    // number lets BegDrag pick out the tip.
    hdl->SetPolyNum(1);
    hdl->SetPointNum(point);
    hdl->SetObj(const_cast<CGVCaptionShape*>(this));
    return hdl;
}

int CGVCaptionShape::BegDrag(CGVDragStat& drag) const
{
    drag.SetGeoAndAttributeDrag(1);
    const GVPHdl* hdl = drag.GetHdl();
    if (isBoxHandle(hdl))
        return CGVRectShape::BegDrag(drag);
    drag.SetOrtho8Allowed(1);
    // Only the tip can be dragged, since the other tail points are derived from it.
    if (hdl)
        return hdl->GetPolyNum() == 1 && hdl->GetPointNum() == 0;
    // Move protection stops only a move without a handle; drags of a handle have already returned.
    if (m_bMoveProtect)
        return 0;
    drag.SetNoSnap(1);
    drag.SetActionRect(m_rcText);
    GVPPoint start = drag.GetFirstPoint();
    if (const CGVPageView* view = drag.GetPageView()) {
        // The view's offset is taken off a copy, so the drag's own first point stays as it is.
        start.x -= view->GetOffset().x;
        start.y -= view->GetOffset().y;
    }
    // A move that starts on the tail alone does not move the caption.
    return CGVRectShape::CheckHit(start, 0, nullptr) ? 1 : 0;
}

int CGVCaptionShape::MovDrag(CGVDragStat& drag) const
{
    if (isBoxHandle(drag.GetHdl()))
        return CGVRectShape::MovDrag(drag);
    GVPRect box = m_rcText;
    const GVPPoint& now = drag.GetCurrentPoint();
    const GVPPoint& from = drag.GetFirstPoint();
    // The whole distance is applied to the unchanged box at each step, so steps do not add up.
    moveBox(box, now.x - from.x, now.y - from.y);
    drag.SetActionRect(box);
    return 1;
}

int CGVCaptionShape::EndDrag(CGVDragStat& drag)
{
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    const GVPHdl* hdl = drag.GetHdl();
    if (isBoxHandle(hdl)) {
        const int done = CGVRectShape::EndDrag(drag);
        // The base has changed the box only, and the tail has to be joined to it again.
        ImpRecalcTail();
        SendRepaintBroadcast();
        SendUserCall(GVP_USERCALL_RESIZE, old);
        return done;
    }
    SendRepaintBroadcast();
    const GVPPoint& now = drag.GetCurrentPoint();
    const GVPPoint& from = drag.GetFirstPoint();
    const int dx = now.x - from.x;
    const int dy = now.y - from.y;
    // With the tip handle only point 0 moves. Without a handle only the box moves, and the tip
    // stays where it points.
    if (hdl) {
        if (m_aTail.GetSize())
            m_aTail[0] = GVPPoint(m_aTail.GetPoint(0).x + dx, m_aTail.GetPoint(0).y + dy);
    } else {
        moveBox(m_rcText, dx, dy);
        SetXPolyDirty();
    }
    ImpRecalcTail();
    SetChanged();
    SendRepaintBroadcast();
    SendUserCall(GVP_USERCALL_RESIZE, old);
    return 1;
}

void CGVCaptionShape::BrkDrag(CGVDragStat& drag) const
{
    if (isBoxHandle(drag.GetHdl()))
        CGVRectShape::BrkDrag(drag);
}

QString CGVCaptionShape::GetDragComment(const CGVDragStat& drag, int undo, int create) const
{
    if (create)
        return QString();
    if (isBoxHandle(drag.GetHdl()))
        return CGVRectShape::GetDragComment(drag, undo, create);
    return QString();
}

void CGVCaptionShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    const GVPHdl* hdl = drag.GetHdl();
    if (hdl && hdl->GetKind() == GVP_HDL_CIRC) {
        CGVRectShape::TakeDragPoly(drag, poly);
        return;
    }
    YPLPolygon tail(m_aTail);
    GVPRect box = m_rcText;
    // The same cases as in EndDrag, but on copies, so the shape is untouched until the drag ends.
    if (isBoxHandle(hdl)) {
        box = ImpDragCalcRect(drag);
    } else {
        const int dx = drag.GetCurrentPoint().x - drag.GetFirstPoint().x;
        const int dy = drag.GetCurrentPoint().y - drag.GetFirstPoint().y;
        if (hdl) {
            if (tail.GetSize())
                tail[0] = GVPPoint(tail.GetPoint(0).x + dx, tail.GetPoint(0).y + dy);
        } else {
            moveBox(box, dx, dy);
        }
    }
    ImpCaptParams params;
    ImpGetCaptParams(params);
    ImpCalcTail(params, tail, box);
    poly.Clear();
    poly.Insert(ImpCalcXPoly(box, GetEckenradius()));
    poly.Insert(YPLXPolygon(tail));
}

void CGVCaptionShape::ImpCreateStep(CGVDragStat& drag)
{
    const GVPPoint& now = drag.GetCurrentPoint();
    // Puts the box's top-left corner on the pointer without changing its size. The distance is
    // measured from the present corner, so repeated steps do not drift.
    moveBox(m_rcText, now.x - m_rcText.left, now.y - m_rcText.top);
    if (m_aTail.GetSize() == 0)
        m_aTail.SetSize(1);
    // The tip stays where the gesture began, while the box follows the pointer.
    m_aTail[0] = drag.GetFirstPoint();
    ImpCaptParams params;
    ImpGetCaptParams(params);
    ImpCalcTail(params, m_aTail, m_rcText);
    SetXPolyDirty();
}

int CGVCaptionShape::BegCreate(CGVDragStat& drag)
{
    // Creating only moves the box and never sizes it, so it must have its edges beforehand.
    if (!hasEdges(m_rcText))
        return 0;
    ImpCreateStep(drag);
    drag.SetActionRect(m_rcText);
    return 1;
}

int CGVCaptionShape::MovCreate(CGVDragStat& drag)
{
    ImpCreateStep(drag);
    drag.SetActionRect(m_rcText);
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    return 1;
}

int CGVCaptionShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    ImpCreateStep(drag);
    SetRectsDirty(0);
    // Command 2 finishes at once; any other needs more than one point.
    return cmd == 2 || drag.GetPointCount() > 1;
}

void CGVCaptionShape::TakeCreatePoly(const CGVDragStat&, YPLXPolyPolygon& poly) const
{
    poly.Clear();
    poly.Insert(YPLXPolygon(YPLPolygon(m_rcText)));
    poly.Insert(YPLXPolygon(m_aTail));
}

// ---- geometry ----

void CGVCaptionShape::NbcMove(const GVPSize& size)
{
    CGVRectShape::NbcMove(size);
    // Box and tail shift by the same distance, so their joint stays right without a new layout.
    m_aTail.Move(size.cx, size.cy);
}

void CGVCaptionShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVRectShape::NbcResize(ref, xFact, yFact);
    ResizePoly(m_aTail, ref, xFact, yFact);
    // For kinds 0 to 3 only the scaled tip is used; the other points are laid out afresh.
    ImpRecalcTail();
}

GVPPoint CGVCaptionShape::GetRelativePos() const
{
    const GVPPoint tip = GetTailPos();
    const GVPPoint& anchor = GetAnchorPos();
    return GVPPoint(tip.x - anchor.x, tip.y - anchor.y);
}

void CGVCaptionShape::NbcSetRelativePos(const GVPPoint& p)
{
    // The position is that of the tip relative to the anchor, but the whole caption moves: from 30
    // to 50 shifts box and tail by 20.
    const GVPPoint now = GetRelativePos();
    NbcMove(GVPSize(p.x - now.x, p.y - now.y));
}

void CGVCaptionShape::NbcSetAnchorPos(const GVPPoint& p)
{
    CGVDrawShape::NbcSetAnchorPos(p);
}

const GVPPoint& CGVCaptionShape::GetAnchorPos() const
{
    return CGVDrawShape::GetAnchorPos();
}

void CGVCaptionShape::RecalcSnapRect()
{
    CGVRectShape::RecalcSnapRect();
    // The snap rectangle covers the tail as well as the box; without points there is nothing to
    // add.
    if (m_aTail.GetSize())
        m_rcSnap.Union(m_aTail.GetBoundRect());
}

void CGVCaptionShape::RecalcBoundRect()
{
    m_rcBound = GetSnapRect();
    // Half the line width, rounded up, but at least the line-end allowance of 2: width 7 gives 4,
    // and width 1 gives 2.
    const long grow = qMax((ImpGetLineWdt() + 1) / 2, ImpGetLineEndAdd());
    m_rcBound.InflateRect(int(grow), int(grow), int(grow), int(grow));
    // Added after the growth, so the shadow's distance comes on top of it.
    ImpAddShadowToBoundRect();
}

void CGVCaptionShape::NbcSetSnapRect(const GVPRect& rect)
{
    // The frame's logic rectangle passes through here: it is the box as given.
    if (m_bSettingLogicRect) {
        CGVRectShape::NbcSetSnapRect(rect);
        return;
    }
    if (!hasEdges(m_rcText))
        return;
    GVPRect s = rect;
    const GVPPoint t = GetTailPos();
    // The given rectangle spans box and tail, so the part where the tip sticks out is taken off.
    // With the box from 100 to 200 and the tip at 60, a new left edge of 60 becomes 100 for the
    // box.
    if (t.x < m_rcText.left)
        s.left += m_rcText.left - t.x;
    else if (t.x > m_rcText.right)
        s.right -= t.x - m_rcText.right;
    if (t.y < m_rcText.top)
        s.top += m_rcText.top - t.y;
    else if (t.y > m_rcText.bottom)
        s.bottom -= t.y - m_rcText.bottom;
    // In a narrow rectangle, taking off the tail's part can push one edge past the other.
    ImpJustifyRect(s);
    CGVRectShape::NbcSetSnapRect(s);
}

void CGVCaptionShape::NbcSetLogicRect(const GVPRect& rect)
{
    m_bSettingLogicRect = true;
    CGVRectShape::NbcSetLogicRect(rect);
    // Must not stay set, or later snap rectangles would be taken as the box with the tail's part
    // still in them.
    m_bSettingLogicRect = false;
    ImpRecalcTail();
}

// ---- conversion ----

CGVDrawShape* CGVCaptionShape::DoConvertToPolyObj(int bezier) const
{
    CGVDrawShape* box = CGVRectShape::DoConvertToPolyObj(bezier);
    CGVDrawShape* tail = ImpConvertMakeObj(YPLXPolyPolygon(YPLXPolygon(m_aTail)), 0, bezier, 0);
    // If one of the two parts cannot be converted, the other is returned alone.
    if (!tail)
        return box;
    if (!box)
        return tail;
    CGVDrawShape* result = box;
    // A converted box that already has a sub-list takes the tail into it; otherwise a new group is
    // made to hold both.
    if (!box->GetSubList()) {
        auto* group = new CGVGroupShape;
        group->SetModel(GetModel());
        group->GetSubList()->NbcInsertObject(box);
        result = group;
    }
    // Below the box.
    result->GetSubList()->NbcInsertObject(tail, 0);
    return result;
}

// ---- record ----

void CGVCaptionShape::WriteData(QDataStream& s)
{
    CGVRectShape::WriteData(s);
    // One layout whatever the model holds: a trailing field that depended on
    // the item pool let a record read in another state corrupt every later shape.
    s << m_aTail;
}

void CGVCaptionShape::ReadData(QDataStream& s)
{
    CGVRectShape::ReadData(s);
    // After a failed base read the tail is left as it was.
    if (s.status() != QDataStream::Ok)
        return;
    s >> m_aTail;
    // The tail is kept as read, without a new layout, so only the values cached from it are marked
    // dirty.
    SetRectsDirty(0);
    SetXPolyDirty();
}
