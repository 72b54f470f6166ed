/*
 * Runs the life of a drag in the view: BegDragObj picks a drag method and fills the shared drag
 * record, MovDragObj passes on positions, and EndDragObj or BrkDragObj finishes or cancels. The
 * presence of m_pDragMethod marks a running drag; while it exists, updates of the mark handles are
 * postponed and made up for afterwards. Inserting a point or glue point builds on the same path:
 * the shape is changed first, then the new point is dragged by its handle. The undo object made
 * before the insertion either goes to the model at the end or is played back on a cancel.
 */
#include "kernel/view/gvdragview.h"

#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdragmethodcrook.h"
#include "kernel/view/gvdragmethodgeo.h"
#include "kernel/view/gvdragmethodown.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvrollrect.h"

const GVPColor gvColorDrag(0x470000);

YPLXPainter::YPLXPainter(GVBasePainter* painter)
    : FXPainter(painter)
{
}

YPLXPainter::~YPLXPainter() = default;

// Shifts pos, the centre of an object of the given size, so that the object lies in the area. With
// an area from 0 to 100, a width of 40 and a centre at 10, the left side is at -10, so the centre
// moves to 20.
void ImpCheckInsertPos(GVPPoint& pos, const GVPSize& size, const GVPRect& area)
{
    // An area with an empty side sets no limit.
    if (area.right == GVP_RECT_EMPTY || area.bottom == GVP_RECT_EMPTY)
        return;
    const int left = pos.x - size.cx / 2, top = pos.y - size.cy / 2;
    const GVPRect r(left, top, left + size.cx, top + size.cy);
    if (r.IsInside(area))
        return;
    if (r.left < area.left)
        pos.x += area.left - r.left;
    if (r.right > area.right)
        pos.x += area.right - r.right;
    if (r.top < area.top)
        pos.y += area.top - r.top;
    if (r.bottom > area.bottom)
        pos.y += area.bottom - r.bottom;
}

CGVDragView::CGVDragView(CGVDataModel* model, QWidget* widget)
    : CGVExchangeView(model, widget)
{
    ImpClearVars();
}

CGVDragView::~CGVDragView()
{
    // The value -1 means that no handle update is waiting.
    m_nPendingHdlShow = -1;
    ClearDrag();
    delete m_pInsPointUndo;
}

void CGVDragView::ImpClearVars()
{
    m_bFramDrag = m_bDragSpecial = m_bMarkedHitMovesAlways = m_bDragLimit = m_bDragHdl = 0;
    m_bDragStripes = m_bSolidDragging = m_bSolidCreate = m_bAttrTested = m_bDragWithCopy = 0;
    m_bResizeAtCenter = m_bCrookAtCenter = m_bInsAfter = m_bInsGluePoint = 0;
    m_bInsObjPointMode = m_bInsGluePointMode = m_bNoDragXorPolys = 0;
    // Lets MovDragObj hide the mark handles as soon as the drag has really moved.
    m_bNoDragHdl = 1;
    m_bRubberEdgeDragging = m_bDetailedEdgeDragging = 1;
    m_pDragHdl = nullptr;
    m_eDragHdl = GVP_HDL_MOVE;
    m_nDragXorPolyLimit = 100;
    m_nDragXorPointLimit = 500;
    m_nRubberEdgeDraggingLimit = 100;
    m_nDetailedEdgeDraggingLimit = 10;
}

const GVBasePainter* CGVDragView::GetPainter() const
{
    // The painter given to BegDragObj takes precedence over the window's own.
    return m_pActionPainter ? m_pActionPainter : GetWinPainter();
}

quint32 CGVDragView::GetEdgesOfMarkedNodesCount() const
{
    return quint32(GetEdgesOfMarkedNodes().GetMarkCount());
}

void CGVDragView::ClearDrag()
{
    delete m_pDragMethod;
    m_pDragMethod = nullptr;
    // The record holds the same pointer, so it must be cleared together with the member.
    m_aDragStat.SetDragMethod(nullptr);
}

void CGVDragView::AdjustMarkHdl(int show)
{
    if (m_pDragMethod) {
        // Postponed until the drag is over. The maximum makes a request to show win: after the
        // requests 0, 1, 0 the pending value is 1.
        m_nPendingHdlShow = qMax(m_nPendingHdlShow, show ? 1 : 0);
        return;
    }
    CGVExchangeView::AdjustMarkHdl(show);
}

void CGVDragView::ImpFlushMarkHdl()
{
    const int show = m_nPendingHdlShow;
    // Cleared before the call, so that a request arriving during the update is kept and not
    // overwritten.
    m_nPendingHdlShow = -1;
    if (show >= 0)
        CGVExchangeView::AdjustMarkHdl(show);
}

int CGVDragView::TakeDragLimit(GVPDragMode, GVPRect&)
{
    // By default there is no limit and the rectangle is left as it was.
    return 0;
}

// ---- starting a drag ----

bool CGVDragView::ImpMoveTest()
{
    // The permissions are worked out lazily, so they are refreshed before they are asked for.
    if (m_bPossibilitiesDirty)
        CheckPossibilities();
    return IsMoveAllowed() && !IsMoveProtected();
}

// Maps drag mode and handle kind to a new method, which the caller then owns. Null means that the
// drag is not permitted or that the mode has no method here.
CGVDragMethod* CGVDragView::ImpChooseMethod(int count, GVPDragMode mode, GVPHdlKind kind)
{
    const bool corner = kind == GVP_HDL_UPLFT || kind == GVP_HDL_UPRGT || kind == GVP_HDL_LWLFT || kind == GVP_HDL_LWRGT;
    const bool edge = kind == GVP_HDL_UPPER || kind == GVP_HDL_LOWER || kind == GVP_HDL_LEFT || kind == GVP_HDL_RIGHT;
    // A hit on the body of the marks, not on a handle, can mean a move even in the modes that
    // turn, mirror or bend.
    const bool bodyMoves = kind == GVP_HDL_MOVE && m_bMarkedHitMovesAlways;
    auto moveIfAllowed = [this]() -> CGVDragMethod* { return ImpMoveTest() ? new GVPDragMove(*this) : nullptr; };
    switch (mode) {
    case GVPDRAG_MOVE:
    case GVPDRAG_RESIZE:
        if (kind == GVP_HDL_GLUE)
            return new GVPDragMove(*this);
        // The range test depends on the order of the handle kinds in their enumeration.
        if (count == 1 && m_bFramDrag && kind >= GVP_HDL_UPLFT && kind <= GVP_HDL_LWRGT)
            return IsResizeAllowed(1) ? new GVPDragResize(*this) : nullptr;
        if (count <= 1) {
            if (kind == GVP_HDL_MOVE && !ImpMoveTest())
                return nullptr;
            // A single shape without frame dragging handles the gesture itself. Only a move needs
            // the permission check here.
            m_bDragSpecial = 1;
            return new GVPDragObjOwn(*this);
        }
        if (kind == GVP_HDL_MOVE)
            return moveIfAllowed();
        return IsResizeAllowed(1) ? new GVPDragResize(*this) : nullptr;
    case GVPDRAG_ROTATE:
    case GVPDRAG_SHEAR:
    case GVPDRAG_DISTORT:
        // Corners turn in rotate mode and distort in the shear and distort modes; edges shear in
        // all three.
        if (corner) {
            if (mode != GVPDRAG_ROTATE)
                return IsDistortAllowed(1) || IsDistortAllowed(0) ? new GVPDragDistort(*this) : nullptr;
            return IsRotateAllowed(1) ? new GVPDragRotate(*this) : nullptr;
        }
        if (edge)
            return IsShearAllowed() ? new GVPDragShear(*this, mode == GVPDRAG_ROTATE) : nullptr;
        if (bodyMoves)
            return moveIfAllowed();
        return IsRotateAllowed(1) ? new GVPDragRotate(*this) : nullptr;
    case GVPDRAG_MIRROR:
        if (bodyMoves)
            return moveIfAllowed();
        return IsMirrorAllowed(1, 1) ? new GVPDragMirror(*this) : nullptr;
    case GVPDRAG_CROOK:
        if (bodyMoves)
            return moveIfAllowed();
        return IsCrookAllowed(1) || IsCrookAllowed(0) ? new GVPDragCrook(*this) : nullptr;
    default:
        return nullptr;
    }
}

int CGVDragView::BegDragObj(const GVPPoint& pos, GVBasePainter* painter, GVPHdl* hdl, short minMove,
                            CGVDragMethod* forced)
{
    // Takes ownership at once, so the forced method is also deleted on the early returns below.
    std::unique_ptr<CGVDragMethod> forcedOwner(forced);
    if (m_bPageLocked)
        return 0;
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerBegDrag();
    // A gesture still running is broken off before its method is deleted, so that it can restore
    // what it changed.
    BrkAction();
    ClearDrag();
    m_bDragWithCopy = 0;
    ForceEdgesOfMarkedNodes();
    ImpResetFrameAnimator();
    m_bDragSpecial = 0;
    m_bDragLimit = 0;

    GVPDragMode mode = GetDragMode();
    if (mode > GVPDRAG_GRADIENT)
        mode = GVPDRAG_MOVE;
    GVPDragMode limitMode = mode;
    // A move that starts on a handle other than the move handle really changes the size, so the
    // limit is asked for as a resize.
    if (mode == GVPDRAG_MOVE && hdl)
        limitMode = hdl->GetKind() != GVP_HDL_MOVE ? GVPDRAG_RESIZE : GVPDRAG_MOVE;
    m_bDragLimit = TakeDragLimit(limitMode, m_aDragLimit) ? 1 : 0;

    const int count = int(GetMarkedObjCount());
    if (ImpIsFrameHandles() || count > 1)
        m_bFramDrag = 1;
    else
        m_bFramDrag = !((count == 1 && m_pMarkedObj && m_pMarkedObj->HasSpecialDrag()) || (hdl && hdl->GetObj()));

    const GVPHdlKind kind = hdl ? hdl->GetKind() : GVP_HDL_MOVE;
    GVPPoint start = pos;
    if (hdl && kind != GVP_HDL_MIRX && kind != 17 && kind != 18) {
        // Starts at the handle's exact position instead of where the mouse hit it. Otherwise, the
        // small distance between the two would become part of the movement.
        start = hdl->GetPos();
    } else if (limitMode == GVPDRAG_ROTATE) {
        const GVPRect& r = GetRotateHandleRect();
        start = r.Center();
    }
    // Reset clears the pointers, flags and points, so it has to come before all the setters that
    // follow.
    m_aDragStat.Reset(start);
    m_aDragStat.SetView(static_cast<GVXDragView*>(this));
    m_aDragStat.SetPageView(m_pMarkedPV);
    const qint16 minLogic = ImpGetMinMovLogic(minMove);
    // A minimum of 0 would count as moved at once, so it is raised to 1.
    m_aDragStat.SetMinMove(quint16(minLogic ? minLogic : 1));
    m_aDragStat.SetHdl(hdl);
    // From here on the first point stays at the start and the second one follows the pointer.
    m_aDragStat.NextPoint();
    m_pActionPainter = painter;
    m_pDragHdl = hdl;
    m_aDragStat.SetFrameDrag(m_bFramDrag);
    m_eDragHdl = kind;
    m_bDragHdl = kind == GVP_HDL_REF1 || kind == GVP_HDL_REF2 || kind == GVP_HDL_MIRX;

    CGVDragMethod* method = nullptr;
    if (m_bDragHdl) {
        method = new GVPDragMovHdl(*this);
    } else if (kind != 16 && kind != 21) {
        // These modes have no method in this view. If the mode is permitted, method stays null and
        // only a forced method can carry the drag.
        const bool noneOfItsOwn = (mode == GVPDRAG_TRANSPARENCE && IsTransparenceAllowed())
            || (mode == GVPDRAG_GRADIENT && IsGradientAllowed());
        if ((mode == GVPDRAG_TRANSPARENCE || mode == GVPDRAG_GRADIENT) && kind == GVP_HDL_MOVE
            && m_bMarkedHitMovesAlways) {
            if (!ImpMoveTest())
                return 0;
            method = new GVPDragMove(*this);
        } else if (mode == GVPDRAG_TRANSPARENCE || mode == GVPDRAG_GRADIENT) {
            if (!noneOfItsOwn)
                return 0;
        } else {
            method = ImpChooseMethod(count, mode, kind);
            if (!method)
                return 0;
        }
    }
    // The forced method replaces the chosen one only after the checks above, so a mode that is not
    // permitted refuses it as well.
    if (forcedOwner) {
        delete method;
        method = forcedOwner.release();
    }
    if (!method)
        return 0;
    m_pDragMethod = method;
    m_aDragStat.SetDragMethod(method);
    if (method->Beg())
        return 1;
    // The type has to be read before ClearDrag deletes the method.
    const bool own = method->Type() == &GVPDragObjOwn::CreateType;
    ClearDrag();
    // If a shape declines its own drag and no handle was hit, the gesture is tried again as a
    // plain move of the whole frame.
    if (hdl || !own)
        return 0;
    m_bDragSpecial = 0;
    if (!ImpMoveTest())
        return 0;
    m_bFramDrag = 1;
    m_aDragStat.SetFrameDrag(1);
    m_pDragMethod = new GVPDragMove(*this);
    m_aDragStat.SetDragMethod(m_pDragMethod);
    if (m_pDragMethod->Beg())
        return 1;
    ClearDrag();
    return 0;
}

// ---- moving, ending, breaking off ----

void CGVDragView::MovDragObj(const GVPPoint& pos)
{
    if (!m_pDragMethod)
        return;
    GVPPoint p = pos;
    ImpLimitToWorkArea(p, nullptr);
    m_pDragMethod->Mov(p);
    // The handles disappear only once the minimum distance is passed, so a simple click leaves
    // them in place. A dragged reference handle has to remain visible.
    if (m_bNoDragHdl && m_aDragStat.IsMinMoved() && !m_bDragHdl && IsMarkHdlShown()) {
        bool hidden = false;
        // The feedback is taken off while the handles change and is drawn again afterwards.
        if (GetHdlList().IsFineHdl() && m_aDragStat.IsShown()) {
            m_pDragMethod->Hide();
            hidden = true;
        }
        const bool keepRefs = m_pDragMethod->Type() == &GVPDragMirror::CreateType
            || m_pDragMethod->Type() == &GVPDragRotate::CreateType;
        HideMarkHdl(m_pActionPainter, keepRefs ? 1 : 0);
        if (hidden)
            m_pDragMethod->Show();
    }
}

void CGVDragView::ImpEndDragCommon()
{
    m_eDragHdl = GVP_HDL_MOVE;
    m_pDragHdl = nullptr;
    SetDragPolys(1, 0);
}

int CGVDragView::EndDragObj(int copy)
{
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerEndDrag();
    // A drag that ends where it started counts as cancelled: moving from 100 to 140 and back to
    // 100 changes nothing and leaves no undo step.
    if (!m_pDragMethod || !m_aDragStat.IsMinMoved()
        || m_aDragStat.GetCurrentPoint() == m_aDragStat.GetPreviousPoint()) {
        BrkDragObj();
        m_bInsPolyPoint = 0;
        m_bInsGluePoint = 0;
        return 0;
    }
    const bool eliminate = IsEliminatePolyPoints();
    // Counted before End so that the comparison below shows whether points were removed on the
    // way.
    const quint32 pointCount = eliminate ? GetMarkablePointCount() : 0;
    if (m_bInsGluePoint && m_pModel) {
        // The bracket is opened before End and closed after it, so the new glue point and its move
        // form one undo step. The model takes the undo object, hence the null.
        m_pModel->BegUndo(m_aInsPointUndoStr);
        m_pModel->AddUndo(m_pInsPointUndo);
        m_pInsPointUndo = nullptr;
    }
    const int result = m_pDragMethod->End(copy);
    // The method goes first, since the postponed handle update belongs to the time after the drag.
    ClearDrag();
    ImpFlushMarkHdl();
    if (m_bInsGluePoint)
        EndUndo();
    if (eliminate && pointCount != GetMarkablePointCount())
        MarkPoints(nullptr, 1);
    if (m_bInsPolyPoint) {
        if (IsMarkHdlShown()) {
            HideMarkHdl();
            SetMarkHandles();
            m_bInsPolyPoint = 0;
            ShowMarkHdl();
        } else {
            SetMarkHandles();
            m_bInsPolyPoint = 0;
        }
        // For an inserted point, the shape's own drag records no undo, so the state saved before
        // the insertion is filed here and covers both the insertion and the move.
        if (m_pModel && m_pInsPointUndo) {
            m_pModel->BegUndo(m_aInsPointUndoStr);
            m_pModel->AddUndo(m_pInsPointUndo);
            m_pInsPointUndo = nullptr;
            EndUndo();
        }
    }
    // Discards an undo object that was not handed to the model; after a handover the pointer is
    // null and the delete does nothing.
    delete m_pInsPointUndo;
    m_pInsPointUndo = nullptr;
    // Brings back the handles that MovDragObj may have hidden.
    if (m_bNoDragHdl && !m_bDragHdl) {
        AdjustMarkHdl(1);
        ShowMarkHdl(m_pActionPainter);
    }
    ImpEndDragCommon();
    m_bInsPolyPoint = 0;
    m_bInsGluePoint = 0;
    return result;
}

void CGVDragView::BrkDragObj()
{
    if (!m_pDragMethod)
        return;
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerBrkDrag();
    m_pDragMethod->Brk();
    ClearDrag();
    ImpFlushMarkHdl();
    if (m_bInsPolyPoint) {
        const bool shown = IsMarkHdlShown();
        if (shown)
            HideMarkHdl();
        // The undo object holds the shape as it was before the insertion, so playing it back
        // removes the point. The handles are rebuilt only after that.
        if (m_pInsPointUndo)
            m_pInsPointUndo->Undo();
        delete m_pInsPointUndo;
        m_pInsPointUndo = nullptr;
        SetMarkHandles();
        m_bInsPolyPoint = 0;
        if (shown)
            ShowMarkHdl();
    }
    if (m_bInsGluePoint) {
        if (m_pInsPointUndo)
            m_pInsPointUndo->Undo();
        delete m_pInsPointUndo;
        m_pInsPointUndo = nullptr;
        m_bInsGluePoint = 0;
    }
    if (m_bNoDragHdl && !m_bDragHdl)
        ShowMarkHdl(m_pActionPainter);
    ImpEndDragCommon();
}

// ---- inserting points and glue points ----

int CGVDragView::IsInsObjPointPossible() const
{
    return GetMarkedObjCount() == 1 && m_pMarkedObj && m_pMarkedObj->IsPolyObj();
}

int CGVDragView::IsInsGluePointPossible() const
{
    if (!m_bInsGluePointMode || !AreObjectsMarked())
        return 0;
    // A link on its own can't take glue points; with several marked objects the kind is not
    // checked.
    if (GetMarkedObjCount() == 1)
        return dynamic_cast<const CGVLinkShape*>(GetMarkedObjByIndex(0)) == nullptr;
    return 1;
}

namespace
{
GVPHdl* ImpFindPointHdl(const GVPHdlList& list, const CGVDrawShape* shape, int number)
{
    for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
        GVPHdl* hdl = list.GetObject(i);
        // Looks for the handle that belongs to this shape and point number, since the position in
        // the list can differ from the number.
        if (hdl->GetKind() == GVP_HDL_POLY && hdl->GetObj() == shape && hdl->GetObjHdlNum() == quint16(number))
            return hdl;
    }
    return number >= 0 && quint32(number) < list.GetHdlCount() ? list.GetObject(quint32(number)) : nullptr;
}
} // namespace

int CGVDragView::BegInsObjPoint(int byIndex, unsigned short index, const GVPPoint& pos, int newObj,
                                GVBasePainter* painter, short)
{
    if (!IsInsObjPointPossible())
        return 0;
    CGVDrawShape* shape = m_pMarkedObj;
    CGVPageView* pv = m_pMarkedPV;
    BrkAction();
    delete m_pInsPointUndo;
    // Must be created before the point is inserted, because it has to hold the old geometry.
    m_pInsPointUndo = new CGVUndoGeoObj(*shape);
    m_aInsPointUndoStr = QStringLiteral("Insert Point");
    GVPPoint p = pos;
    if (pv) {
        // Shapes work in page coordinates, so the page offset is removed before the position is
        // handed over.
        p.x -= pv->GetOffset().x;
        p.y -= pv->GetOffset().y;
        if (newObj)
            p = GetSnapPos(p, pv);
    }
    // Inserting may open or close the outline, which changes how the shape is drawn; the old state
    // is kept to detect that.
    const bool closed = shape->m_bClosed;
    int number;
    if (byIndex) {
        number = shape->NbcInsPoint(index, p, m_bInsAfter, newObj, 1);
    } else {
        int after = m_bInsAfter;
        number = shape->NbcInsPoint(p, newObj, 1, after);
    }
    if (bool(shape->m_bClosed) != closed)
        shape->SendRepaintBroadcast(0);
    // Both a negative number and 0xFFFF mean that no point was inserted. The undo object is then
    // dropped without being played back.
    if (number < 0 || number == 0xFFFF) {
        delete m_pInsPointUndo;
        m_pInsPointUndo = nullptr;
        return 0;
    }
    m_nInsPointNum = qint16(number);
    const bool shown = IsMarkHdlShown();
    if (shown)
        HideMarkHdl();
    m_bInsPolyPoint = 1;
    MarkPoints(nullptr, 1);
    AdjustMarkHdl(1);
    if (shown)
        ShowMarkHdl();
    // Looked up after AdjustMarkHdl, so that the handle comes from the list that includes the new
    // point.
    GVPHdl* hdl = ImpFindPointHdl(GetHdlList(), shape, number);
    const int result = BegDragObj(pos, painter, hdl, 0, nullptr);
    if (result) {
        // Set after BegDragObj, which resets the flag. The insertion is already a change and needs
        // no minimum distance.
        m_aDragStat.SetMinMoved(1);
        MovDragObj(pos);
        return result;
    }
    // The drag did not start: the point must not stay behind.
    m_pInsPointUndo->Undo();
    delete m_pInsPointUndo;
    m_pInsPointUndo = nullptr;
    m_bInsPolyPoint = 0;
    SetMarkHandles();
    return 0;
}

int CGVDragView::EndInsObjPoint(gvpCreateCmd cmd)
{
    if (!m_pDragMethod || !m_bInsPolyPoint)
        return 0;
    const qint16 number = m_nInsPointNum;
    // A copy is needed: BegInsObjPoint takes the position by reference, and the drag it starts
    // resets the record.
    const GVPPoint point = m_aDragStat.GetCurrentPoint();
    const quint16 minMove = m_aDragStat.GetMinMove();
    int result = EndDragObj(0);
    // Command 2 stops here. Other commands go on with the next point at the same place, and 1 asks
    // for a new object.
    if (result && cmd != 2)
        result = !BegInsObjPoint(1, quint16(number), point, cmd == 1, m_pActionPainter, short(minMove));
    return result;
}

int CGVDragView::BegInsGluePoint(const GVPPoint& pos)
{
    CGVDrawShape* shape = nullptr;
    CGVPageView* pv = nullptr;
    if (!PickMarkedObj(pos, shape, pv, nullptr, GVPPICK_MARKED_BOUNDRECT) || !shape)
        return 0;
    BrkAction();
    MarkGluePoints(nullptr, 1);
    delete m_pInsPointUndo;
    m_pInsPointUndo = new CGVUndoGeoObj(*shape);
    m_aInsPointUndoStr = QStringLiteral("Insert Glue");
    auto giveUp = [this]() {
        // Nothing of the attempt stays: the new glue point goes again.
        if (m_pInsPointUndo)
            m_pInsPointUndo->Undo();
        delete m_pInsPointUndo;
        m_pInsPointUndo = nullptr;
        m_bInsGluePoint = 0;
        return 0;
    };
    CGVPortShapeList* list = shape->ForceGluePointList();
    // Without a list nothing was added, so the undo object is deleted without being played back.
    if (!list) {
        m_bInsGluePoint = 0;
        delete m_pInsPointUndo;
        m_pInsPointUndo = nullptr;
        return 0;
    }
    const quint16 at = list->Insert(CGVPortShape());
    CGVPortShape* port = list->GetObject(at);
    // From here on the glue point is found by its id, not by its place in the list.
    const quint16 id = port->m_nPortId;
    const GVPPoint off = pv ? pv->GetOffset() : GVPPoint(0, 0);
    // With a page offset of 100, a click at 350 puts the glue point at 250 on the page.
    port->SetAbsolutePos(GVPPoint(pos.x - off.x, pos.y - off.y), shape);
    if (!MarkGluePoint(shape, id, pv))
        return giveUp();
    GVPHdl* hdl = GetGluePointHdl(shape, id);
    // Makes sure that the handle really stands for the new glue point; dragging another one would
    // move the wrong point.
    if (!hdl || hdl->GetKind() != GVP_HDL_GLUE || hdl->GetObj() != shape || hdl->GetObjHdlNum() != id)
        return giveUp();
    // Tells EndDragObj to file the saved undo together with the move, and BrkDragObj to take the
    // glue point away again.
    m_bInsGluePoint = 1;
    if (!BegDragObj(pos, nullptr, hdl, 0, nullptr))
        return giveUp();
    m_aDragStat.SetMinMoved(1);
    MovDragObj(pos);
    return 1;
}
