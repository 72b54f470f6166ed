/*
 * Creates shapes interactively in a view: a press starts a new shape or a clone of a library
 * shape, moves reshape it, and the end inserts it into the page's object list or throws it away.
 * The action calls (MovAction, EndAction, BckAction, BrkAction) reach the matching CreateObj
 * methods while m_pCurrentCreate is set, and they share m_aDragStat for the points and m_pCreatePV
 * for the target page view. Points are held in page units, so the page view's offset is subtracted
 * on the way in and added back for drawing. Feedback is either an overlay outline kept in the page
 * view's drag polygon or, in solid creation, the shape itself painted in place. The view owns the
 * unfinished shape until ImpInsertCreated hands it on.
 */
#include "kernel/view/gvcreateview.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvconnectmaker.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdragmethod.h"
#include "kernel/view/gvlibplacement.h"
#include "kernel/view/gvmouseevent.h"
#include "kernel/view/gvpageview.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace {

constexpr quint16 kCaptionId = 21;
constexpr quint16 kMeasureId = 25;

// Kinds 12 and 13 are compared only after the type test, so another shape class that uses the same
// identifiers does not count as freehand.
bool IsFreehand(const CGVDrawShape* shape)
{
    if (!shape->IsA(CGVPathShape::CreateType))
        return false;
    const unsigned short kind = shape->GetObjIdentifier();
    return kind == 12 || kind == 13;
}

// Works on a copy, so the caller's rectangle stays as it was. With an offset of (500, 300), a page
// rectangle starting at (20, 40) comes back starting at (520, 340).
GVPRect Moved(GVPRect r, const GVPPoint& o)
{
    r.OffsetRect(o.x, o.y);
    return r;
}

} // namespace

CGVCreateView::CGVCreateView(CGVDataModel* model, QWidget* widget)
    : CGVDragView(model, widget)
{
    ImpClearVars();
}

CGVCreateView::~CGVCreateView()
{
    // The drag method was built with references to this view, so it goes before the rest of the
    // state. Deleting the marker also hides it if it is still visible.
    delete m_pLibObjDragMeth;
    m_pLibObjDragMeth = nullptr;
    delete m_pConnectMarker;
    m_pConnectMarker = nullptr;
    delete m_pCurrentLibObj;
    m_pCurrentLibObj = nullptr;
    delete m_pCurrentCreate;
    m_pCurrentCreate = nullptr;
}

// Overwrites the owning pointers without freeing them, so it may run only while the view owns
// nothing, as in the constructor. A later call would leak the marker and any shape held.
void CGVCreateView::ImpClearVars()
{
    m_pCurrentCreate = nullptr;
    m_pCreatePV = nullptr;
    m_pCurrentLibObj = nullptr;
    m_pLibObjDragMeth = nullptr;
    m_nCreatePointer = 5;
    m_nAutoCloseDistPix = 5;
    m_nFreeHandMinDistPix = 10;
    m_nCurrentInvent = 100;
    m_nCurrentIdent = 0;
    m_bTextEditAfterCreate = 0;
    m_b1stPointAsCenter = 0;
    m_bUseIncompatiblePathCreateInterface = 0;
    m_bLibObjMoveNoResize = 0;
    m_bLibObjSetDefAttr = 0;
    m_bLibObjSetDefLayer = 0;
    m_bSolidCreate = 0;
    m_bAttrTested = 0;
    // Created here and kept until the destructor, which is why the other methods use the marker
    // without a null check.
    m_pConnectMarker = new ImpConnectMaker(this);
    m_pConnectMarker->SetLineWidth(2);
    m_pConnectMarker->SetAnimateDelay(10);
    m_pConnectMarker->SetAnimateSpeed(1);
    m_pConnectMarker->SetAnimateCount(3);
    m_pConnectMarker->SetAnimateToAndFro(true);
}

// ---- tool ----

bool CGVCreateView::IsTextTool() const
{
    return PVDraw()->IsTextTool(m_nCurrentIdent) && GVPMarkView::GetEditMode() == GVPEDITMODE_CREATE
           && !m_pCurrentLibObj;
}

bool CGVCreateView::IsEdgeTool() const
{
    return GVPMarkView::GetEditMode() == GVPEDITMODE_CREATE && !m_pCurrentLibObj && m_nCurrentInvent == 100
           && PVDraw()->IsEdgeTool(m_nCurrentIdent);
}

bool CGVCreateView::IsMeasureTool() const
{
    return GVPMarkView::GetEditMode() == GVPEDITMODE_CREATE && !m_pCurrentLibObj && m_nCurrentInvent == 100
           && m_nCurrentIdent == kMeasureId;
}

// Selects the tool by inventor and identifier and drops a library shape if one was selected.
// Choosing the same tool again keeps the pointer already found.
void CGVCreateView::SetCurrentObj(quint16 identifier, quint32 inventor)
{
    // The library shape has to go before the pointer is chosen: IsTextTool answers false while one
    // is set.
    delete m_pCurrentLibObj;
    m_pCurrentLibObj = nullptr;
    if (inventor != m_nCurrentInvent || identifier != m_nCurrentIdent) {
        m_nCurrentInvent = inventor;
        m_nCurrentIdent = identifier;
        // A throwaway sample, made without page or model, is asked for its mouse pointer and
        // deleted below. If no shape can be made for the pair, the pointer falls back to 5, but
        // the tool stays selected.
        CGVDrawShape* sample = PVDraw()->MakeNewObject(inventor, identifier, nullptr, nullptr);
        if (!sample)
            m_nCreatePointer = 5;
        else
            m_nCreatePointer = IsTextTool() ? 3 : sample->GetCreatePointer();
        delete sample;
    }
    CheckEdgeMode();
    ImpSetGlueVisible3(IsEdgeTool());
}

// Takes ownership of the shape, or clears the selection when it is null. The three flags are kept
// for BegCreateObj, which passes them on with each clone.
void CGVCreateView::SetCurrentLibObj(CGVDrawShape* shape, int moveOnly, int setAttributes, int layerCheck)
{
    // Passing the shape that is already held only updates the flags; deleting it here would leave
    // the view with a dangling pointer.
    if (shape != m_pCurrentLibObj)
        delete m_pCurrentLibObj;
    m_pCurrentLibObj = shape;
    m_bLibObjMoveNoResize = moveOnly ? 1 : 0;
    m_bLibObjSetDefAttr = setAttributes ? 1 : 0;
    m_bLibObjSetDefLayer = layerCheck ? 1 : 0;
    if (shape)
        shape->SetModel(m_pModel);
    m_nCreatePointer = 5;
    // Back to the initial tool, 100 and 0. SetCurrentObj then sees a change when another tool is
    // chosen and looks up its pointer afresh.
    m_nCurrentInvent = 100;
    m_nCurrentIdent = 0;
    HideConnectMarker();
    ImpSetGlueVisible3(false);
}

// ---- connector target marker ----

int CGVCreateView::CheckEdgeMode()
{
    if (m_pCurrentCreate && m_nCurrentInvent == 100 && m_pCurrentCreate->IsA(CGVLinkShape::CreateType))
        return 0;
    if (GVPMarkView::GetEditMode() == GVPEDITMODE_CREATE && m_nCurrentInvent == 100
        && !PVDraw()->IsEdgeTool(m_nCurrentIdent) && !m_pCurrentLibObj)
        return !IsAction();
    if (m_pConnectMarker->IsVisible())
        m_pConnectMarker->Hide();
    // Cleared after hiding: SetTargetObject on a visible marker would hide it, swap the target and
    // show it again.
    m_pConnectMarker->SetTargetObject(nullptr);
    return 0;
}

// Frames the whole target when the connection is a best connection or best vertex one, otherwise a
// small box round the single glue point. A connection without a shape hides the marker.
void CGVCreateView::SetConnectMarker(const GVPObjConnection& connection, const CGVPageView& pageView)
{
    CGVDrawShape* target = connection.pObj;
    if (!target) {
        HideConnectMarker();
        return;
    }
    GVPRect rect;
    quint16 distance = 2;
    if (connection.bBestConnection || connection.bBestVertex) {
        rect = target->GetBoundRect();
    } else {
        // The gap round a glue point grows with the handle size, so a size of 7 gives a distance
        // of 9, while a whole shape keeps the 2 set above.
        distance = quint16(m_aHdl.GetHdlSize() + 2);
        CGVPortShape port;
        connection.TakeGluePoint(port, true);
        rect.CreateFromCenter(port.m_ptPortPos, GVPSize(8, 8));
    }
    rect = Moved(rect, pageView.GetOffset());
    // Mouse moves arrive in quick succession over the same target; leaving early spares hiding and
    // showing an unchanged frame each time.
    if (m_pConnectMarker->IsShownAt(rect, distance))
        return;
    // The marker must be hidden with its old rectangle and target. Its glue point boxes are
    // inverted pixels, so drawing them at the old place is what removes them.
    m_pConnectMarker->Hide();
    m_pConnectMarker->SetRectangle(rect);
    m_pConnectMarker->SetPixelDistance(distance);
    m_pConnectMarker->SetAnimate(true);
    m_pConnectMarker->SetTargetObject(target);
    m_pConnectMarker->Show();
}

void CGVCreateView::HideConnectMarker()
{
    m_pConnectMarker->Hide();
    m_pConnectMarker->SetTargetObject(nullptr);
    m_pConnectMarker->SetAnimate(false);
}

bool CGVCreateView::MouseMove(const MouseEvent& event, QWidget* window)
{
    if (CheckEdgeMode() && window) {
        const GVBasePainter* painter = m_pActualPainter ? m_pActualPainter : m_pWinPainter;
        GVPPoint p = painter ? painter->PixelToLogic(event.aPos) : event.aPos;
        if (CGVPageView* pageView = GetPageView(p)) {
            // Tested before the offset is taken off, because these hit tests get the point in view
            // units while the connector search below gets it in page units. Over a marked shape or
            // a handle no target is searched, and the null pObj then hides the marker.
            const bool overMarked = IsMarkedObjHit(p, -2) || PickHandle(p) != nullptr;
            p.x -= pageView->GetOffset().x;
            p.y -= pageView->GetOffset().y;
            GVPObjConnection connection;
            connection.pObj = nullptr;
            if (!overMarked)
                CGVLinkShape::ImpFindConnector(p, *pageView, connection, nullptr, GetWinPainter(), 0);
            SetConnectMarker(connection, *pageView);
        }
    }
    return CGVDragView::MouseMove(event, window);
}

// ---- beginning ----

quint8 CGVCreateView::ImpCurrentLayerId(const CGVPageView& pageView) const
{
    const CGVPage* page = pageView.GetPage();
    const CGVDataModel* model = page && page->GetModel() ? page->GetModel() : m_pModel;
    return model ? ImpActiveLayerId(model->GetLayerAdmin()) : 0;
}

bool CGVCreateView::ImpLayerUsable(const CGVPageView& pageView, const QString& layerName) const
{
    if (!m_pModel)
        return false;
    // An identifier outside 0 to 254 falls back to layer 0, so for a result of 255 it is layer 0
    // that decides whether creation may start.
    int id = m_pModel->GetLayerAdmin().GetLayerID(layerName, 1);
    if (id < 0 || id >= 255)
        id = 0;
    return ImpLayerOpen(pageView, quint8(id));
}

void CGVCreateView::ImpLimitStart(GVPPoint& p) const
{
    // p is the page's own; the work area is in view units.
    ImpLimitToWorkArea(p, m_pCreatePV);
}

bool CGVCreateView::BegCreateObj(const GVPPoint& pos, GVBasePainter* painter, qint16 minMove, CGVPageView* pageView)
{
    if (m_pCurrentLibObj) {
        // The selected library shape stays behind as the template for the next creation. The clone
        // belongs to BegCreateLibObj from here on, which deletes it if creation cannot start.
        CGVDrawShape* clone = m_pCurrentLibObj->Clone();
        return BegCreateLibObj(pos, clone, m_bLibObjMoveNoResize, m_bLibObjSetDefAttr, m_bLibObjSetDefLayer, painter,
                               minMove, pageView);
    }
    return ImpBegCreateObj(m_nCurrentInvent, m_nCurrentIdent, pos, painter, minMove, pageView, GVPRect());
}

bool CGVCreateView::BegCreateCaptionObj(const GVPPoint& pos, const GVPSize& tailSize, GVBasePainter* painter,
                                        qint16 minMove, CGVPageView* pageView)
{
    // The rectangle is the tail size plus one in each direction: a size of 100 by 50 at (10, 20)
    // gives the corners (10, 20) and (111, 71).
    const GVPRect r(pos.x, pos.y, pos.x + tailSize.cx + 1, pos.y + tailSize.cy + 1);
    return ImpBegCreateObj(100, kCaptionId, pos, painter, minMove, pageView, r);
}

// Common start for tool shapes and captions. It ends any running action, picks the page view and
// layer, makes the shape, dresses it with defaults and then lets the shape itself accept or refuse
// the start point. On failure no shape and no page view stay behind.
bool CGVCreateView::ImpBegCreateObj(quint32 inventor, quint16 identifier, const GVPPoint& pos,
                                    GVBasePainter* painter, qint16 minMove, CGVPageView* pageView,
                                    const GVPRect& logicRect)
{
    m_bSolidCreate = IsSolidDragging() ? 1 : 0;
    m_bAttrTested = 0;
    UnmarkAllObj();
    BrkAction();
    HideConnectMarker();
    m_pLibObjDragMeth = nullptr;

    m_pCreatePV = pageView ? pageView : GetPageView(pos);
    if (!m_pCreatePV || !m_pModel)
        return false;
    QString layer = GetActiveLayer();
    // Measure shapes are checked against the measure layer when one is named, since that layer may
    // be open while the active one is not, or the other way round.
    if (inventor == 100 && identifier == kMeasureId && !GetMeasureLayer().isEmpty())
        layer = GetMeasureLayer();
    if (!ImpLayerUsable(*m_pCreatePV, layer)) {
        m_pCreatePV = nullptr;
        return false;
    }
    m_pCurrentCreate = PVDraw()->MakeNewObject(inventor, identifier, m_pCreatePV->GetPage(), m_pModel);
    if (!m_pCurrentCreate) {
        m_pCreatePV = nullptr;
        return false;
    }
    CGVDrawShape* shape = m_pCurrentCreate;
    // The designer's start values go first: the default style wins over them.
    if (GV_GLOBAL::IsDesignerForm())
        shape->DoInit();
    // From view units to the page's own: a press at (520, 340) on a page at offset (500, 300)
    // starts the shape at (20, 40).
    GVPPoint p(pos.x - m_pCreatePV->GetOffset().x, pos.y - m_pCreatePV->GetOffset().y);
    // Connector ends find their own targets and freehand strokes follow the hand.
    const bool raw = m_nCurrentInvent == 100 && (shape->IsA(CGVLinkShape::CreateType) || IsFreehand(shape));
    if (!raw)
        p = GetSnapPos(p, m_pCreatePV);

    // Order matters from here on: the default style sheet comes first, the default attributes
    // next, and the fixed items for captions and text last, so that each later step can override
    // the earlier ones.
    if (CGVStyleSheet* sheet = GetDefaultStyleSheet())
        shape->NbcSetStyleSheet(sheet, 0);
    if (!(inventor == 100 && identifier == 0))
        if (const GVPXItemSet* attr = GetDefaultAttr())
            shape->SetItemSet(*attr);
    if (shape->IsA(CGVCaptionShape::CreateType)) {
        // Fill style 0 means no fill. Setting it after the defaults keeps a default fill from
        // covering what lies under the caption.
        GVPXItemSet set(shape->GetObjectItemPool(), 1000, 1294);
        set.Put(XFillColorItem(QString(), GVPColor(0xFFFFFF)));
        set.Put(XFillStyleItem(YPLXFillStyle(0)));
        shape->SetItemSet(set);
    }
    // Text starts with neither fill nor line, whatever the defaults say. In solid creation this
    // also makes the first MovCreateObj fall back to the outline, unless the items change before
    // then.
    if (inventor == 100 && PVDraw()->IsTextTool(identifier)) {
        GVPXItemSet set(shape->GetObjectItemPool(), 1000, 1294);
        set.Put(XFillColorItem(QString(), GVPColor(0xFFFFFF)));
        set.Put(XFillStyleItem(YPLXFillStyle(0)));
        set.Put(XLineColorItem(QString(), GVPColor(0)));
        set.Put(XLineStyleItem(YPLXLineStyle(0)));
        shape->SetItemSet(set);
    }
    if (!GVPIsEmptyRect(logicRect))
        shape->NbcSetLogicRect(logicRect);
    // Done after snapping, since the snapped point can lie outside the work area even when the
    // pressed one did not.
    ImpLimitStart(p);

    m_aDragStat.Reset(p);
    m_aDragStat.SetView(this);
    m_aDragStat.SetPageView(m_pCreatePV);
    const qint16 minLogic = ImpGetMinMovLogic(minMove);
    // A distance that rounds to 0 logic units is raised to 1, so the minimum move is never zero.
    m_aDragStat.SetMinMove(quint16(minLogic ? minLogic : 1));
    m_pActionPainter = painter;
    if (shape->BegCreate(m_aDragStat)) {
        ShowCreateObj(painter);
        return true;
    }
    delete m_pCurrentCreate;
    m_pCurrentCreate = nullptr;
    m_pCreatePV = nullptr;
    return false;
}

// Owns the shape passed in from the first line: it is either kept as m_pCurrentCreate or deleted
// by the fail path, so the caller must not touch it after a false result.
bool CGVCreateView::BegCreateLibObj(const GVPPoint& pos, CGVDrawShape* shape, int moveOnly, int setAttributes,
                                    int layerCheck, GVBasePainter* painter, qint16 minMove, CGVPageView* pageView)
{
    m_bSolidCreate = 0;
    m_bAttrTested = 0;
    UnmarkAllObj();
    BrkAction();
    HideConnectMarker();
    m_pLibObjDragMeth = nullptr;
    m_pCreatePV = pageView ? pageView : GetPageView(pos);
    if (!shape) {
        m_pCreatePV = nullptr;
        return false;
    }
    // One exit for every failure after the null check. It captures by reference, so it also frees
    // a drag method that was created later but refused to begin.
    const auto fail = [&]() {
        delete m_pLibObjDragMeth;
        m_pLibObjDragMeth = nullptr;
        delete shape;
        m_pCurrentCreate = nullptr;
        m_pCreatePV = nullptr;
        return false;
    };
    if (!m_pCreatePV)
        return fail();
    shape->SetModel(m_pModel);
    if (setAttributes) {
        if (CGVStyleSheet* sheet = GetDefaultStyleSheet())
            shape->NbcSetStyleSheet(sheet, 0);
        if (const GVPXItemSet* attr = GetDefaultAttr())
            shape->SetItemSet(*attr);
    }
    if (layerCheck && !ImpLayerUsable(*m_pCreatePV, GetActiveLayer()))
        return fail();
    m_pCurrentCreate = shape;
    GVPPoint p(pos.x - m_pCreatePV->GetOffset().x, pos.y - m_pCreatePV->GetOffset().y);
    p = GetSnapPos(p, m_pCreatePV);
    ImpLimitStart(p);
    m_aDragStat.Reset(p);
    m_aDragStat.SetView(this);
    m_aDragStat.SetPageView(m_pCreatePV);
    const qint16 minLogic = ImpGetMinMovLogic(minMove);
    m_aDragStat.SetMinMove(quint16(minLogic ? minLogic : 1));
    m_pActionPainter = painter;
    // The drag method, not the shape's own BegCreate, drives a library shape. While it is set,
    // MovCreateObj, EndCreateObj and BrkCreateObj hand their work to it.
    if (moveOnly)
        m_pLibObjDragMeth = new ImpgvpCreateLibObjMove(*this, *this);
    else
        m_pLibObjDragMeth = new ImpgvpCreateLibObjResize(*this, *this);
    if (m_pLibObjDragMeth->Beg())
        return true;
    return fail();
}

// ---- moving ----

void CGVCreateView::ImpOrtho(GVPPoint& p, int big) const
{
    if (!CGVSnapView::IsOrtho())
        return;
    const GVPPoint& previous = m_aDragStat.GetPreviousPoint();
    if (m_aDragStat.IsOrtho8Allowed())
        OrthoDistance8(previous, p, big);
    else if (m_aDragStat.IsOrtho4Allowed())
        OrthoDistance4(previous, p, big);
}

// Turns a view position into the next creation point: page offset, snapping, ortho, work area,
// minimum move, then the shape itself. Points that end up where the last one was are dropped
// without redrawing.
void CGVCreateView::MovCreateObj(const GVPPoint& pos)
{
    CGVDrawShape* shape = m_pCurrentCreate;
    if (!shape || !m_pCreatePV)
        return;
    // Tested once per creation, at the first move. Only when both styles are 0 does creation
    // switch to the outline; a shape with a line but no fill stays solid.
    if (m_bSolidCreate && !m_bAttrTested) {
        m_bAttrTested = 1;
        const GVPXItemSet& set = shape->GetItemSet();
        const unsigned fill = static_cast<const XFillStyleItem&>(set.Get(1018)).GetValue();
        const unsigned line = static_cast<const XLineStyleItem&>(set.Get(1000)).GetValue();
        // Nothing would show of a shape with neither line nor fill.
        if (fill == 0 && line == 0)
            m_bSolidCreate = 0;
    }
    GVPPoint p(pos.x - m_pCreatePV->GetOffset().x, pos.y - m_pCreatePV->GetOffset().y);
    if (!m_aDragStat.IsNoSnap())
        p = GetSnapPos(p, m_pCreatePV);
    ImpOrtho(p, CGVSnapView::IsBigOrtho() ? 1 : 0);
    // Limiting may push the point off the ortho direction, so ortho is applied once more, this
    // time with the big setting off.
    if (ImpLimitToWorkArea(p, m_pCreatePV))
        ImpOrtho(p, 0);
    if (p == m_aDragStat.GetCurrentPoint())
        return;
    if (m_pLibObjDragMeth) {
        m_pLibObjDragMeth->Mov(p);
        return;
    }
    // Read before CheckMinMoved, which may change the answer. The old value tells the move that
    // first passes the minimum from those after it.
    const bool wasMoved = m_aDragStat.IsMinMoved();
    if (!m_aDragStat.CheckMinMoved(p))
        return;
    // Taken before MovCreate changes the shape, so that ImpPaintSolid can also repaint the area
    // the shape leaves.
    const GVPRect before = shape->GetBoundRect();
    // The old outline has to be drawn away while the drag polygon still holds it; ShowCreateObj
    // replaces that polygon further down.
    if (!m_bSolidCreate)
        HideCreateObj(m_pActionPainter);
    // Only the first move past the minimum opens a new point; later moves shift it. EndCreateObj
    // clears the moved flag when a shape wants more points, so the next such move opens another
    // one.
    if (!wasMoved)
        m_aDragStat.NextPoint();
    m_aDragStat.NextMove(p);
    shape->MovCreate(m_aDragStat);
    // The feedback takes the outline itself when it is shown; take it here
    // only for solid creation, which shows none.
    if (m_bSolidCreate || m_aDragStat.IsShown()) {
        YPLXPolyPolygon poly;
        shape->TakeCreatePoly(m_aDragStat, poly);
        m_pCreatePV->GetDragPoly() = poly;
    }
    if (m_bSolidCreate)
        ImpPaintSolid(before);
    else
        ShowCreateObj(m_pActionPainter);
}

// Shows the unfinished shape by inserting it into the page's list just long enough for one repaint
// of its old and new areas. The Nbc calls are used since the shape is not yet a real member of the
// page.
void CGVCreateView::ImpPaintSolid(const GVPRect& before)
{
    CGVDrawShape* shape = m_pCurrentCreate;
    GVPObjList* list = m_pCreatePV->GetObjList();
    GVBasePainter* painter = m_pActionPainter ? m_pActionPainter : m_pWinPainter;
    if (!list || !painter)
        return;
    GVPRect area = before;
    area.Union(shape->GetBoundRect());
    area = Moved(area, m_pCreatePV->GetOffset());
    shape->SetKeyId1(list->GetUniqueName(shape));
    GVXInsertReason reason;
    reason.eReason = 5;
    list->NbcInsertObject(shape, GVPObjList::kAtEnd, &reason);
    // Painting the area again shows the shape in place with what lies over it.
    InitRedraw(painter, GetWnd(), YPLRegion(area), 0);
    // The shape was added at the end, so the last index is its own. The page is set again
    // afterwards because the shape goes on being created for it.
    list->NbcRemoveObject(list->count() - 1);
    shape->SetPage(m_pCreatePV->GetPage());
}

// ---- ending ----

bool CGVCreateView::ImpInsertCreated(unsigned options, bool byTool)
{
    CGVDrawShape* shape = m_pCurrentCreate;
    CGVPageView* pageView = m_pCreatePV;
    // Given up before the insertion, so that a BrkAction reached from InsertObject finds no
    // current shape and cannot delete this one.
    m_pCurrentCreate = nullptr;
    shape->SetLayer(ImpCurrentLayerId(*pageView));
    if (GVPObjList* list = pageView->GetObjList())
        shape->SetKeyId1(list->GetUniqueName(shape));
    const bool designer = byTool && GV_GLOBAL::IsDesignerForm();
    if (designer && m_nCurrentIdent == 16)
        shape->SetTextHorzAlignment(0);
    if (InsertObject(shape, pageView, options)) {
        if (designer)
            ImpDesignerEditNew(shape);
        return true;
    }
    // Refused before it reached a list: nobody else holds it.
    if (!shape->GetObjList())
        delete shape;
    return false;
}

// True means either that the shape was inserted or that it took the point and creation goes on;
// m_pCurrentCreate tells the two apart. Command 2, which EndAction sends, forces an end: the shape
// is finished or dropped, never continued.
bool CGVCreateView::EndCreateObj(gvpCreateCmd cmd)
{
    if (GV_GLOBAL::IsDesignerForm())
        ClearSnapMarker();
    CGVDrawShape* shape = m_pCurrentCreate;
    if (!shape)
        return false;
    bool result = false;
    if (m_pLibObjDragMeth) {
        if (m_pLibObjDragMeth->End(0)) {
            result = ImpInsertCreated(0);
        } else {
            delete m_pCurrentCreate;
            m_pCurrentCreate = nullptr;
        }
        delete m_pLibObjDragMeth;
        m_pLibObjDragMeth = nullptr;
        m_pCurrentCreate = nullptr;
        m_pCreatePV = nullptr;
        m_bSolidCreate = 0;
        m_bAttrTested = 0;
        return result;
    }
    // The designer gives a plain click a shape of the default size.
    if (cmd == 2 && m_aDragStat.GetPointCount() <= 1
        && !(GV_GLOBAL::IsDesignerForm() && ImpDesignerPlainClick())) {
        BrkCreateObj();
        return false;
    }
    // Several points that all coincide, such as (10, 10) twice, give a shape without extent, which
    // is discarded below even if the shape accepts the end. A single point does not count as such
    // a case.
    bool pointsEqual = m_aDragStat.GetPointCount() > 1;
    for (quint32 i = 1; pointsEqual && i < m_aDragStat.GetPointCount(); ++i)
        pointsEqual = m_aDragStat.GetPoint(i) == m_aDragStat.GetFirstPoint();
    CGVPageView* pageView = m_pCreatePV;
    if (shape->EndCreate(m_aDragStat, cmd)) {
        if (!m_bSolidCreate)
            HideCreateObj(m_pActionPainter);
        if (pointsEqual) {
            BrkCreateObj();
            result = false;
        } else {
            result = ImpInsertCreated(m_bSolidCreate ? 16 : 0, true);
            m_pCreatePV = nullptr;
        }
    } else {
        const quint32 n = m_aDragStat.GetPointCount();
        // Creation is given up when there is nothing to go on from: no point, a forced end, or a
        // lone point that never passed the minimum move.
        if (n == 0 || cmd == 2 || (n == 1 && !m_aDragStat.IsMinMoved())) {
            BrkCreateObj();
            result = false;
        } else {
            // Hidden before the new outline is stored, because hiding redraws whatever the drag
            // polygon holds at that moment.
            HideCreateObj(m_pActionPainter);
            YPLXPolyPolygon poly;
            shape->TakeCreatePoly(m_aDragStat, poly);
            pageView->GetDragPoly() = poly;
            m_aDragStat.SetMinMoved(0);
            ShowCreateObj(m_pActionPainter);
            result = true;
        }
    }
    // The last test skips a shape that is still being created. The local page view is used since
    // m_pCreatePV is already null after an insertion.
    if (result && m_bTextEditAfterCreate && shape != m_pCurrentCreate)
        if (auto* text = dynamic_cast<CGVTextShape*>(shape))
            if (text->IsTextFrame())
                BegTextEdit(text, pageView, nullptr, 1, nullptr, nullptr, 0, 0);
    if (!m_pCurrentCreate) {
        m_bSolidCreate = 0;
        m_bAttrTested = 0;
    }
    return result;
}

void CGVCreateView::BckCreateObj()
{
    CGVDrawShape* shape = m_pCurrentCreate;
    if (!shape)
        return;
    // With three points one is taken back and two remain; with two or fewer, or with a library
    // shape, stepping back cancels the creation.
    if (m_aDragStat.GetPointCount() > 2 && !m_pLibObjDragMeth) {
        HideCreateObj(m_pActionPainter);
        m_aDragStat.PrevPoint();
        if (shape->BckCreate(m_aDragStat))
            ShowCreateObj(m_pActionPainter);
        return;
    }
    BrkCreateObj();
}

void CGVCreateView::BrkCreateObj()
{
    CGVDrawShape* shape = m_pCurrentCreate;
    if (!shape)
        return;
    if (m_pLibObjDragMeth) {
        m_pLibObjDragMeth->Brk();
        delete m_pLibObjDragMeth;
        m_pLibObjDragMeth = nullptr;
        ImpClearCreate();
        return;
    }
    // Solid creation has painted the shape itself, so its area must be invalidated to clear it.
    // This comes before ImpClearCreate, as the bounds are read from the shape.
    if (m_bSolidCreate) {
        if (m_pCreatePV)
            InvalidateAllWin(Moved(shape->GetBoundRect(), m_pCreatePV->GetOffset()), 0);
    } else {
        HideCreateObj(m_pActionPainter);
    }
    shape->BrkCreate(m_aDragStat);
    ImpClearCreate();
}

void CGVCreateView::ImpClearCreate()
{
    delete m_pCurrentCreate;
    m_pCurrentCreate = nullptr;
    m_pCreatePV = nullptr;
    m_bSolidCreate = 0;
    m_bAttrTested = 0;
}

// ---- feedback ----

void CGVCreateView::ShowCreateObj(GVBasePainter* painter)
{
    if (!m_pCurrentCreate || m_aDragStat.IsShown() || !m_pCreatePV)
        return;
    // For a library shape the stored polygon is left alone, since its drag method is in charge of
    // the feedback.
    if (!m_pLibObjDragMeth) {
        YPLXPolyPolygon poly;
        m_pCurrentCreate->TakeCreatePoly(m_aDragStat, poly);
        m_pCreatePV->GetDragPoly() = poly;
    }
    DrawCreateObj(painter);
    m_aDragStat.SetShown(1);
    if (painter)
        ImpSetShownXorVisible(1);
}

// Repeats the drawing of the stored outline, so the drag polygon and page offset must be the same
// as at the matching ShowCreateObj. Calling it when nothing is shown does nothing.
void CGVCreateView::HideCreateObj(GVBasePainter* painter)
{
    if (!m_pCurrentCreate || !m_aDragStat.IsShown())
        return;
    DrawCreateObj(painter);
    m_aDragStat.SetShown(0);
    if (painter)
        ImpSetShownXorVisible(0);
}

// The feedback inverts device pixels, so that drawing it twice restores
// the screen, as every overlay of the views does.
void CGVCreateView::DrawCreateObj(GVBasePainter* painter, int) const
{
    if (m_bSolidCreate || !m_pCurrentCreate || !m_pCreatePV)
        return;
    if (!painter)
        painter = m_pWinPainter;
    if (!painter)
        return;
    CDC* dc = painter->GetDC();
    if (!dc || !dc->isActive())
        return;
    // A copy, so that moving it into view units leaves the stored outline in page units for the
    // next drawing.
    YPLXPolyPolygon poly(m_pCreatePV->GetDragPoly());
    const GVPPoint& o = m_pCreatePV->GetOffset();
    poly.Move(o.x, o.y);
    // The designer draws in its feedback colour and closes closed kinds.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    const bool closed = designer && PVDraw()->IsClosedPolyType(m_nCurrentIdent);
    dc->save();
    // Device pixels: a context that zooms and scrolls (the page editor's)
    // still places them through its own transform.
    const QTransform world = dc->worldTransform();
    // The transform is applied to the points by hand instead, which keeps the pen width in device
    // pixels at any zoom. With a scale of 2 and a shift of 10, pixel 30 is drawn at 70.
    dc->resetTransform();
    dc->setRenderHint(QPainter::Antialiasing, false);
    if (designer) {
        dc->setPen(QPen(gvFeedbackColor(), gvFeedbackPenWidth(), Qt::SolidLine));
    } else {
        dc->setCompositionMode(QPainter::RasterOp_NotDestination);
        dc->setPen(QPen(QColor(Qt::black), 1, Qt::SolidLine));
    }
    dc->setBrush(Qt::NoBrush);
    for (quint16 i = 0; i < poly.Count(); ++i) {
        // Curves are flattened to straight pieces first, then converted to pixels.
        const YPLPolygon flat = painter->ImplLogicToDevicePixel(XToSimple(*poly.GetObject(i)));
        QPolygon q;
        for (quint16 k = 0; k < flat.GetSize(); ++k)
            q.append(world.map(QPoint(flat.GetPoint(k).x, flat.GetPoint(k).y)));
        if (closed)
            dc->drawPolygon(q);
        else
            dc->drawPolyline(q);
    }
    dc->restore();
}

// ---- action protocol ----

bool CGVCreateView::IsAction() const
{
    return CGVDragView::IsAction() || m_pCurrentCreate != nullptr;
}

void CGVCreateView::MovAction(const GVPPoint& point)
{
    CGVDragView::MovAction(point);
    if (m_pCurrentCreate)
        MovCreateObj(point);
}

// The creation is finished before the base class ends its own action; BrkAction works the other
// way round, base class first.
void CGVCreateView::EndAction()
{
    if (m_pCurrentCreate)
        EndCreateObj(2);
    CGVDragView::EndAction();
}

void CGVCreateView::BckAction()
{
    if (m_pCurrentCreate)
        BckCreateObj();
    CGVDragView::BckAction();
}

void CGVCreateView::BrkAction()
{
    CGVDragView::BrkAction();
    BrkCreateObj();
}

void CGVCreateView::TakeActionRect(GVPRect& rect) const
{
    if (!m_pCurrentCreate) {
        CGVDragView::TakeActionRect(rect);
        return;
    }
    rect = m_aDragStat.GetActionRect();
    // Before there is a usable action rectangle, the one between the previous and the current
    // point stands in for it.
    if (GVPIsEmptyRect(rect)) {
        const GVPPoint& a = m_aDragStat.GetPreviousPoint();
        const GVPPoint& b = m_aDragStat.GetCurrentPoint();
        rect = GVPRect(a.x, a.y, b.x, b.y);
    }
}

void CGVCreateView::ToggleShownXor(GVBasePainter* painter, const YPLRegion* region)
{
    CGVDragView::ToggleShownXor(painter, region);
    const bool designer = GV_GLOBAL::IsDesignerForm();
    if (m_pCurrentCreate && m_aDragStat.IsShown()) {
        if (designer)
            ImpDesignerTrackerSize();
        DrawCreateObj(painter, 1);
    }
    if (designer && painter)
        ImpDesignerDrawSnapCross(painter);
}

// ---- attributes of the shape being created ----

bool CGVCreateView::GetAttributes(GVPXItemSet& set, int onlyHard) const
{
    if (!m_pCurrentCreate)
        return CGVDragView::GetAttributes(set, onlyHard);
    set.Put(m_pCurrentCreate->GetItemSet(), 1);
    return true;
}

bool CGVCreateView::SetAttributes(const GVPXItemSet& set, int replaceAll)
{
    if (!m_pCurrentCreate)
        return CGVDragView::SetAttributes(set, replaceAll);
    // Built before any item changes and broadcast after the last one, so the notice spans the
    // whole change, including the clearing done for replaceAll.
    GVBroadcastItemChange notice(*m_pCurrentCreate);
    if (replaceAll)
        m_pCurrentCreate->ClearItem(0);
    m_pCurrentCreate->SetItemSet(set);
    m_pCurrentCreate->BroadcastItemChange(notice);
    return true;
}

CGVStyleSheet* CGVCreateView::GetStyleSheet(bool& ok) const
{
    if (!m_pCurrentCreate)
        return CGVDragView::GetStyleSheet(ok);
    ok = true;
    return m_pCurrentCreate->GetStyleSheet();
}

bool CGVCreateView::SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes)
{
    if (!m_pCurrentCreate)
        return CGVDragView::SetStyleSheet(sheet, keepHardAttributes);
    m_pCurrentCreate->SetStyleSheet(sheet, keepHardAttributes);
    return true;
}
