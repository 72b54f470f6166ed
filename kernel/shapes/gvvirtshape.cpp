/*
 * Presents an existing shape a second time, displaced by m_ptAnchor, while geometry, attributes
 * and text stay in the referenced shape. Points and rectangles for hit tests and edits go through
 * ToRef on the way in; rectangles, snap points and handles get the anchor added on the way out.
 * The object listens to the reference: Notify marks the rectangles dirty and repaints when the
 * reference changes, and drops the pointer when it goes away. After that m_pRefShape is null, so
 * forwarding methods test it and fall back to the base class or a neutral result. Moving touches
 * the anchor alone, whereas resizing, rotating and the like alter the shared reference.
 */
#include "kernel/shapes/gvvirtshape.h"

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvhint.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/view/gvphdl.h"

namespace {

// Moves a rectangle but leaves a right or bottom edge that holds GVP_RECT_EMPTY, because that
// value marks a missing extent and is no coordinate. With dx = 5, left 10 and an empty right edge
// become left 15 and a right edge that is still empty.
void Shift(GVPRect& r, qint32 dx, qint32 dy)
{
    r.left += dx;
    r.top += dy;
    if (r.right != GVP_RECT_EMPTY)
        r.right += dx;
    if (r.bottom != GVP_RECT_EMPTY)
        r.bottom += dy;
}

// Changes the handle in place and returns the same pointer, so it can wrap a getter directly; null
// passes through. Because the offset is added to the handle's current position, passing the same
// handle twice would shift it twice.
GVPHdl* ShiftHdl(GVPHdl* hdl, const GVPPoint& d)
{
    if (hdl)
        hdl->SetPos(GVPPoint(hdl->GetPos().x + d.x, hdl->GetPos().y + d.y));
    return hdl;
}

} // namespace

// ref is kept as a plain pointer and is not owned; the destructor only unregisters from it.
CGVVirtShape::CGVVirtShape(CGVDrawShape& ref)
    : m_pRefShape(&ref)
{
    ImpAttach();
}

CGVVirtShape::CGVVirtShape(CGVDrawShape& ref, const GVPPoint& anchor)
    : m_pRefShape(&ref)
{
    m_ptAnchor = anchor;
    ImpAttach();
}

// Shared tail of both constructors: registers as a listener, remembers which broadcaster belongs
// to the reference and takes over its closed state. Notify later compares senders with that
// broadcaster.
void CGVVirtShape::ImpAttach()
{
    m_pRefShape->AddListener(*this);
    // Read after AddListener, so a broadcaster set up by the registration is picked up as well.
    // The plus data is optional, hence the test.
    if (m_pRefShape->m_pPlusData)
        m_pRefBroadcaster = m_pRefShape->m_pPlusData->pBroadcast;
    m_bClosed = m_pRefShape->m_bClosed;
}

CGVVirtShape::~CGVVirtShape()
{
    // Null once Notify has seen the reference go; there is then nothing left to unregister from.
    if (m_pRefShape)
        m_pRefShape->RemoveListener(*this);
}

// Serves as a type tag: Type() hands out the address of this function and IsOf() compares against
// it. The body creates nothing.
CGVDrawShape* CGVVirtShape::CreateType()
{
    return nullptr;
}

bool CGVVirtShape::IsOf(GVPShapeType type)
{
    // The own tag is tested first, then the base class continues with its tags, so a query for a
    // base type succeeds too.
    return type == &CGVVirtShape::CreateType || CGVDrawShape::IsOf(type);
}

GVPShapeType CGVVirtShape::Type() const
{
    return &CGVVirtShape::CreateType;
}

bool CGVVirtShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVVirtShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    // The referenced shape's broadcaster dies with it (or when it is
    // assigned over): keeping the pointer would leave it dangling.
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    // The sender must match as well as the id: the same hint from another broadcaster must not
    // detach a reference that is still alive.
    if (simple && simple->GetId() == 1 && m_pRefShape && &b == m_pRefBroadcaster) {
        // Both pointers are cleared together. From here on the null tests take effect, and the
        // early return skips the repaint broadcast below.
        m_pRefShape = nullptr;
        m_pRefBroadcaster = nullptr;
        SetRectsDirty(0);
        return;
    }
    // m_bClosed is a copy made in ImpAttach, so it has to be refreshed whenever the reference
    // reports a change.
    if (m_pRefShape)
        m_bClosed = m_pRefShape->m_bClosed;
    SetRectsDirty(0);
    SendRepaintBroadcast(0);
}

QString CGVVirtShape::GetBaseName() const
{
    return QStringLiteral("obj_virtual");
}

// Converts from page coordinates to those of the reference. With the anchor at (100, 50), page
// point (130, 70) becomes (30, 20).
GVPPoint CGVVirtShape::ToRef(const GVPPoint& p) const
{
    return GVPPoint(p.x - m_ptAnchor.x, p.y - m_ptAnchor.y);
}

GVPRect CGVVirtShape::ToRef(const GVPRect& r) const
{
    GVPRect out = r;
    Shift(out, -m_ptAnchor.x, -m_ptAnchor.y);
    return out;
}

// Inverse of ToRef for rectangles. Both go through Shift, so an empty edge survives the round
// trip.
GVPRect CGVVirtShape::FromRef(const GVPRect& r) const
{
    GVPRect out = r;
    Shift(out, m_ptAnchor.x, m_ptAnchor.y);
    return out;
}

// ---- undo snapshots ----

GVPObjGeoData* CGVVirtShape::NewGeoData() const
{
    // The snapshot object is made by the shape that fills and reads it in SaveGeoData and
    // RestGeoData, so its concrete kind fits that shape.
    return m_pRefShape ? m_pRefShape->NewGeoData() : CGVDrawShape::NewGeoData();
}

void CGVVirtShape::SaveGeoData(GVPObjGeoData& geo) const
{
    if (m_pRefShape)
        m_pRefShape->SaveGeoData(geo);
}

void CGVVirtShape::RestGeoData(const GVPObjGeoData& geo)
{
    if (!m_pRefShape)
        return;
    m_pRefShape->RestGeoData(geo);
    SetRectsDirty(0);
}

GVPObjGeoData* CGVVirtShape::GetGeoData() const
{
    return m_pRefShape ? m_pRefShape->GetGeoData() : nullptr;
}

void CGVVirtShape::SetGeoData(const GVPObjGeoData& geo)
{
    // The lambda may use m_pRefShape without a test, since ImpForwardEdit runs it only when the
    // reference exists.
    ImpForwardEdit([&] { m_pRefShape->SetGeoData(geo); });
}

// ---- attributes, style sheet and text ----

const GVPXItemSet& CGVVirtShape::GetItemSet() const
{
    return m_pRefShape ? m_pRefShape->GetItemSet() : CGVDrawShape::GetItemSet();
}

GVPXItemSet* CGVVirtShape::CreateNewItemSet(CGVItemPool& pool)
{
    return m_pRefShape ? m_pRefShape->CreateNewItemSet(pool) : CGVDrawShape::CreateNewItemSet(pool);
}

// Attribute changes land in the reference and therefore show in every virtual shape that points to
// it. Nothing is repainted here; this object reacts when a hint reaches Notify.
void CGVVirtShape::SetItem(const GVPPoolItem& item)
{
    if (m_pRefShape)
        m_pRefShape->SetItem(item);
}

void CGVVirtShape::ClearItem(int which)
{
    if (m_pRefShape)
        m_pRefShape->ClearItem(which);
}

void CGVVirtShape::SetItemSet(const GVPXItemSet& set)
{
    if (m_pRefShape)
        m_pRefShape->SetItemSet(set);
}

void CGVVirtShape::BroadcastItemChange(const GVBroadcastItemChange& record)
{
    if (m_pRefShape)
        m_pRefShape->BroadcastItemChange(record);
}

void CGVVirtShape::NbcReformatText()
{
    if (m_pRefShape)
        m_pRefShape->NbcReformatText();
}

void CGVVirtShape::ReformatText()
{
    if (m_pRefShape)
        m_pRefShape->ReformatText();
}

CGVStyleSheet* CGVVirtShape::GetStyleSheet() const
{
    return m_pRefShape ? m_pRefShape->GetStyleSheet() : nullptr;
}

void CGVVirtShape::SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr)
{
    if (m_pRefShape)
        m_pRefShape->SetStyleSheet(sheet, dontRemoveHardAttr);
}

void CGVVirtShape::NbcSetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttr)
{
    if (m_pRefShape)
        m_pRefShape->NbcSetStyleSheet(sheet, dontRemoveHardAttr);
}

// ---- identity and structure ----

void CGVVirtShape::SetModel(CGVDataModel* model)
{
    // The base call sets the model of this object; the reference is then put into the same model.
    CGVDrawShape::SetModel(model);
    if (m_pRefShape)
        m_pRefShape->SetModel(model);
}

unsigned CGVVirtShape::GetObjInventor() const
{
    return m_pRefShape ? m_pRefShape->GetObjInventor() : CGVDrawShape::GetObjInventor();
}

unsigned short CGVVirtShape::GetObjIdentifier() const
{
    return m_pRefShape ? m_pRefShape->GetObjIdentifier() : CGVDrawShape::GetObjIdentifier();
}

void CGVVirtShape::TakeObjInfo(quint8 (&info)[3]) const
{
    if (m_pRefShape)
        m_pRefShape->TakeObjInfo(info);
    else
        CGVDrawShape::TakeObjInfo(info);
}

GVPObjList* CGVVirtShape::GetSubList() const
{
    return m_pRefShape ? m_pRefShape->GetSubList() : nullptr;
}

void CGVVirtShape::TakeObjNameSingul(QString& s) const
{
    if (m_pRefShape)
        m_pRefShape->TakeObjNameSingul(s);
    // Brackets mark the name as that of a virtual shape: "Rectangle" with the object name "A"
    // gives "[Rectangle] 'A'". A virtual shape that refers to another one gets two pairs of
    // brackets. Without a reference, whatever the caller passed in s is bracketed.
    s = QLatin1Char('[') + s + QLatin1Char(']');
    const QString name = GetName();
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVVirtShape::TakeObjNamePlural(QString& s) const
{
    if (m_pRefShape)
        m_pRefShape->TakeObjNamePlural(s);
    s = QLatin1Char('[') + s + QLatin1Char(']');
}

// ---- rectangles and geometry queries ----

const GVPRect& CGVVirtShape::GetBoundRect() const
{
    // Computed anew on every call, regardless of the dirty flag, because the reference's rectangle
    // and the anchor can change independently. The result is a reference to m_rcSnap, which the
    // next call overwrites, so keep a copy if the old value is needed.
    const_cast<CGVVirtShape*>(this)->RecalcBoundRect();
    m_bBoundRectDirty = 0;
    return m_rcSnap;
}

void CGVVirtShape::RecalcBoundRect()
{
    m_rcSnap = m_pRefShape ? FromRef(m_pRefShape->GetBoundRect()) : GVPRect();
}

void CGVVirtShape::RecalcSnapRect()
{
    m_rcCache = m_pRefShape ? FromRef(m_pRefShape->GetSnapRect()) : GVPRect();
}

// The result lives in m_rcCache, which GetLogicRect also writes. Copy it before calling the other
// getter, or both references will show the later rectangle.
const GVPRect& CGVVirtShape::GetSnapRect() const
{
    const_cast<CGVVirtShape*>(this)->RecalcSnapRect();
    return m_rcCache;
}

const GVPRect& CGVVirtShape::GetLogicRect() const
{
    m_rcCache = m_pRefShape ? FromRef(m_pRefShape->GetLogicRect()) : GVPRect();
    return m_rcCache;
}

long CGVVirtShape::GetRotateAngle() const
{
    return m_pRefShape ? m_pRefShape->GetRotateAngle() : 0;
}

long CGVVirtShape::GetShearAngle(int vertical) const
{
    return m_pRefShape ? m_pRefShape->GetShearAngle(vertical) : 0;
}

quint32 CGVVirtShape::GetSnapPointCount() const
{
    return m_pRefShape ? m_pRefShape->GetSnapPointCount() : 0;
}

GVPPoint CGVVirtShape::GetSnapPoint(quint16 index) const
{
    if (!m_pRefShape)
        return GVPPoint(0, 0);
    // Points are taken from the reference by index and moved out by the anchor, the opposite of
    // ToRef.
    const GVPPoint p = m_pRefShape->GetSnapPoint(index);
    return GVPPoint(p.x + m_ptAnchor.x, p.y + m_ptAnchor.y);
}

quint32 CGVVirtShape::GetPointCount() const
{
    return m_pRefShape ? m_pRefShape->GetPointCount() : 0;
}

GVPPoint CGVVirtShape::GetPoint(quint16 index) const
{
    if (!m_pRefShape)
        return GVPPoint(0, 0);
    const GVPPoint p = m_pRefShape->GetPoint(index);
    m_ptCache = GVPPoint(p.x + m_ptAnchor.x, p.y + m_ptAnchor.y);
    return m_ptCache;
}

// ---- painting and hit test ----

int CGVVirtShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (!m_pRefShape)
        return 1;
    // The offset is for code that asks the painter; the drawing itself is
    // moved on the device, whose map mode does not move anything.
    const GVPPoint old = painter.GetOffset();
    painter.SetOffset(GVPPoint(old.x + m_ptAnchor.x, old.y + m_ptAnchor.y));
    CDC* dc = painter.GetDC();
    if (dc)
        dc->translate(m_ptAnchor.x, m_ptAnchor.y);
    const int result = m_pRefShape->Paint(painter, info);
    // Must mirror the translate above exactly, otherwise whatever is drawn next on this device
    // would be displaced. It runs before result is returned, whatever its value.
    if (dc)
        dc->translate(-m_ptAnchor.x, -m_ptAnchor.y);
    painter.SetOffset(old);
    return result;
}

// Moves the test point into the reference's coordinates and lets the reference decide. A hit
// returns this object, not the reference, so the caller gets the instance at the clicked position.
CGVDrawShape* CGVVirtShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    if (!m_pRefShape || !m_pRefShape->CheckHit(ToRef(pt), tolerance, layers))
        return nullptr;
    return const_cast<CGVVirtShape*>(this);
}

void CGVVirtShape::TakeXorPoly(YPLXPolyPolygon& poly, int detail) const
{
    if (!m_pRefShape)
        return;
    m_pRefShape->TakeXorPoly(poly, detail);
    // The outline arrives in reference coordinates, so the shift must follow the call that fills
    // poly.
    poly.Move(m_ptAnchor.x, m_ptAnchor.y);
}

// Deliberately empty body: the polygon passed in is left unchanged.
void CGVVirtShape::TakeContour(YPLXPolyPolygon&, gvpContourType) const {}

// ---- handles and gestures ----

quint16 CGVVirtShape::GetHdlCount() const
{
    return m_pRefShape ? m_pRefShape->GetHdlCount() : 0;
}

GVPHdl* CGVVirtShape::GetHdl(quint16 index) const
{
    // ShiftHdl writes to the handle it receives, so this relies on the reference supplying a new
    // handle per call; a shared one would drift by the anchor each time.
    return m_pRefShape ? ShiftHdl(m_pRefShape->GetHdl(index), m_ptAnchor) : nullptr;
}

quint16 CGVVirtShape::GetPlusHdlCount(const GVPHdl& hdl) const
{
    return m_pRefShape ? m_pRefShape->GetPlusHdlCount(hdl) : 0;
}

GVPHdl* CGVVirtShape::GetPlusHdl(const GVPHdl& hdl, quint16 index) const
{
    return m_pRefShape ? ShiftHdl(m_pRefShape->GetPlusHdl(hdl, index), m_ptAnchor) : nullptr;
}

int CGVVirtShape::HasSpecialDrag() const
{
    return m_pRefShape ? m_pRefShape->HasSpecialDrag() : 0;
}

// The drag steps run on the reference and keep no state in this object. Without a reference they
// return 0, or leave their output untouched.
int CGVVirtShape::BegDrag(CGVDragStat& drag) const
{
    return m_pRefShape ? m_pRefShape->BegDrag(drag) : 0;
}

int CGVVirtShape::MovDrag(CGVDragStat& drag) const
{
    return m_pRefShape ? m_pRefShape->MovDrag(drag) : 0;
}

int CGVVirtShape::EndDrag(CGVDragStat& drag)
{
    return m_pRefShape ? m_pRefShape->EndDrag(drag) : 0;
}

void CGVVirtShape::BrkDrag(CGVDragStat& drag) const
{
    if (m_pRefShape)
        m_pRefShape->BrkDrag(drag);
}

QString CGVVirtShape::GetDragComment(const CGVDragStat& drag, int undo, int create) const
{
    return m_pRefShape ? m_pRefShape->GetDragComment(drag, undo, create) : QString();
}

void CGVVirtShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    if (m_pRefShape)
        m_pRefShape->TakeDragPoly(drag, poly);
}

int CGVVirtShape::BegCreate(CGVDragStat& drag)
{
    return m_pRefShape ? m_pRefShape->BegCreate(drag) : 0;
}

int CGVVirtShape::MovCreate(CGVDragStat& drag)
{
    return m_pRefShape ? m_pRefShape->MovCreate(drag) : 0;
}

int CGVVirtShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    return m_pRefShape ? m_pRefShape->EndCreate(drag, cmd) : 0;
}

int CGVVirtShape::BckCreate(CGVDragStat& drag)
{
    return m_pRefShape ? m_pRefShape->BckCreate(drag) : 0;
}

void CGVVirtShape::BrkCreate(CGVDragStat& drag)
{
    if (m_pRefShape)
        m_pRefShape->BrkCreate(drag);
}

void CGVVirtShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    if (m_pRefShape)
        m_pRefShape->TakeCreatePoly(drag, poly);
}

// ---- edits: data only ----

void CGVVirtShape::NbcMove(const GVPSize& size)
{
    m_ptAnchor = GVPPoint(m_ptAnchor.x + size.cx, m_ptAnchor.y + size.cy);
    SetRectsDirty(0);
}

void CGVVirtShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    if (!m_pRefShape)
        return;
    // The fixed point must be converted, the factors need not be. With the anchor at x = 100,
    // doubling about page x = 100 means doubling about 0 in the reference: 10..20 becomes 20..40,
    // which shows on the page as 110..120 becoming 120..140.
    m_pRefShape->NbcResize(ToRef(ref), xFact, yFact);
    SetRectsDirty(0);
}

void CGVVirtShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    if (!m_pRefShape)
        return;
    // A pure displacement does not alter angles, so angle, sn and cs pass through and only the
    // centre is converted.
    m_pRefShape->NbcRotate(ToRef(ref), angle, sn, cs);
    SetRectsDirty(0);
}

void CGVVirtShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    if (!m_pRefShape)
        return;
    // Both points of the mirror axis move by the same amount, which keeps its direction.
    m_pRefShape->NbcMirror(ToRef(p1), ToRef(p2));
    SetRectsDirty(0);
}

void CGVVirtShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    if (!m_pRefShape)
        return;
    m_pRefShape->NbcShear(ToRef(ref), angle, tn, vertical);
    SetRectsDirty(0);
}

// Sets the anchor to an absolute position, where NbcMove adds a distance to it.
void CGVVirtShape::NbcSetAnchorPos(const GVPPoint& p)
{
    m_ptAnchor = p;
}

void CGVVirtShape::NbcSetSnapRect(const GVPRect& rect)
{
    SetRectsDirty(0);
    if (m_pRefShape)
        m_pRefShape->NbcSetSnapRect(ToRef(rect));
}

void CGVVirtShape::NbcSetLogicRect(const GVPRect& rect)
{
    SetRectsDirty(0);
    if (m_pRefShape)
        m_pRefShape->NbcSetLogicRect(ToRef(rect));
}

void CGVVirtShape::NbcSetPoint(const GVPPoint& p, quint16 index)
{
    if (!m_pRefShape)
        return;
    m_pRefShape->SetPoint(ToRef(p), index);
    SetRectsDirty(0);
}

// ---- edits: notifying ----

template <typename Change>
void CGVVirtShape::ImpForwardEdit(Change change)
{
    if (!m_pRefShape)
        return;
    // Has to be taken before change() and held by value, since GetBoundRect returns a member that
    // is overwritten later. The computation is skipped when no user call would receive it.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    change();
    SetRectsDirty(0);
    SendUserCall(GVP_USERCALL_RESIZE, old);
}

void CGVVirtShape::Move(const GVPSize& size)
{
    // A zero move returns early, so the object is not marked as changed and no user call goes out.
    if (size.cx == 0 && size.cy == 0)
        return;
    // Only the anchor moves; the page's hit index is left as it is.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    // Sent once before and once after NbcMove: the first covers the old position, the second the
    // new one. Swapping the order would leave the old image standing.
    SendRepaintBroadcast(0);
    NbcMove(size);
    SetChanged();
    SendRepaintBroadcast(0);
    SendUserCall(GVP_USERCALL_MOVEONLY, old);
}

void CGVVirtShape::Resize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    // A factor is neutral when numerator equals denominator, so 3/3 counts without reducing. Both
    // axes must be neutral to return; 1/1 with 2/1 still goes through.
    if (xFact.GetNumerator() == xFact.GetDenominator() && yFact.GetNumerator() == yFact.GetDenominator())
        return;
    ImpForwardEdit([&] { m_pRefShape->Resize(ToRef(ref), xFact, yFact); });
}

void CGVVirtShape::Rotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    if (angle == 0)
        return;
    ImpForwardEdit([&] { m_pRefShape->Rotate(ToRef(ref), angle, sn, cs); });
}

void CGVVirtShape::Mirror(const GVPPoint& p1, const GVPPoint& p2)
{
    // Unlike Rotate and Shear there is no early return, as mirroring has no neutral argument such
    // as a zero angle.
    ImpForwardEdit([&] { m_pRefShape->Mirror(ToRef(p1), ToRef(p2)); });
}

void CGVVirtShape::Shear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    if (angle == 0)
        return;
    ImpForwardEdit([&] { m_pRefShape->Shear(ToRef(ref), angle, tn, vertical); });
}

void CGVVirtShape::SetSnapRect(const GVPRect& rect)
{
    ImpForwardEdit([&] { m_pRefShape->SetSnapRect(ToRef(rect)); });
}

void CGVVirtShape::SetLogicRect(const GVPRect& rect)
{
    ImpForwardEdit([&] { m_pRefShape->SetLogicRect(ToRef(rect)); });
}

// ---- macros ----

int CGVVirtShape::HasMacro() const
{
    return m_pRefShape ? m_pRefShape->HasMacro() : 0;
}

int CGVVirtShape::GetMacroPointer(const GVPObjMacroHitRec& rec) const
{
    return m_pRefShape ? m_pRefShape->GetMacroPointer(rec) : CGVDrawShape::GetMacroPointer(rec);
}

int CGVVirtShape::DoMacro(const GVPObjMacroHitRec& rec)
{
    return m_pRefShape ? m_pRefShape->DoMacro(rec) : 0;
}

QString CGVVirtShape::GetMacroPopupComment(const GVPObjMacroHitRec& rec) const
{
    return m_pRefShape ? m_pRefShape->GetMacroPopupComment(rec) : QString();
}

// ---- copying ----

CGVDrawShape* CGVVirtShape::Clone() const
{
    return m_pRefShape ? new CGVVirtShape(*m_pRefShape) : nullptr;
}

CGVDrawShape& CGVVirtShape::operator=(const CGVDrawShape& src)
{
    CGVDrawShape::operator=(src);
    // Read through the base interface, so src may be any drawing shape. The assignments here leave
    // m_pRefShape alone: this object goes on showing its own reference.
    m_ptAnchor = src.GetAnchorPos();
    return *this;
}

// Shifts every point of every polygon by d, so d = (5, -2) takes (10, 10) to (15, 8). A zero
// offset returns before any polygon is copied.
YPLPolyPolygon& operator+=(YPLPolyPolygon& poly, const GVPPoint& d)
{
    if (d.x == 0 && d.y == 0)
        return poly;
    for (quint16 i = 0, n = poly.Count(); i < n; ++i) {
        YPLPolygon copy = poly.GetObject(i);
        for (quint16 j = 0, m = copy.GetSize(); j < m; ++j) {
            GVPPoint& p = copy[j];
            p = GVPPoint(p.x + d.x, p.y + d.y);
        }
        // The points were changed in a local copy, so the polygon has to be written back to its
        // slot. Replacing keeps the count, which is why n can be read once.
        poly.Replace(copy, i);
    }
    return poly;
}
