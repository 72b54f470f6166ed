/*
 * Hit-tests shapes under a point, answers questions about the selection, forwards the steps of an
 * action to the rubber bands, and saves and restores the view's settings. The pick methods share
 * one pair of mutually recursive helpers: one tests a single shape, the other walks a list, and a
 * group leads back into its member list. PickObj runs them over page views or marks and then
 * filters the one hit it found. Results come from m_aMark in list order, so the picks that depend
 * on stacking sort it first. The action methods combine three marking flags with the base layer's
 * own state, and the record methods must keep the same field order.
 */
#include "kernel/view/gvpmarkview.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvoleshape.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QDataStream>

namespace {

// Reduces the layer to its low byte because the set is asked about 8-bit ids, so layer 0x0103 is
// looked up as 3.
bool LayerIn(const GVSetOfByte& set, quint16 layer)
{
    return set.Contains(quint8(layer & 0xFF));
}

// Turns a view point into page coordinates, in which the shapes' rectangles are compared. With an
// offset of (20, 30), the point (120, 80) becomes (100, 50); without a page view the point stays
// as it is.
GVPPoint Minus(const GVPPoint& p, const CGVPageView* pv)
{
    return pv ? GVPPoint(p.x - pv->GetOffset().x, p.y - pv->GetOffset().y) : p;
}

} // namespace

// m_aHdl receives this view while m_aMark, declared after it, is not yet constructed, so the
// handle list's constructor must not touch the selection. Listening to the model starts last,
// after the state has its starting values.
GVPMarkView::GVPMarkView(CGVDataModel* model, QWidget* widget)
    : CGVSnapView(model, widget)
    , m_aHdl(this)
    , m_aAllMarkedObjects(1024, 16, 16)
{
    ImpClearVars();
    if (model)
        StartListening(*model);
}

// The derived layers are already destroyed here, so virtual calls made from these steps resolve to
// this class or its bases. The watches on marked shapes are given up so that no shape keeps
// notifying a view that is gone.
GVPMarkView::~GVPMarkView()
{
    BrkMarkObj();
    BrkMarkPoints();
    BrkMarkGluePoints();
    ImpUnwatchAll();
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerMarkViewGone();
}

// Sets the starting state and cancels a running rubber band of either kind. The mark list, the
// reference points and the last crook centre are left alone.
void GVPMarkView::ImpClearVars()
{
    m_bHdlHidden = 0;
    m_bHdlShown = m_bRefHdlShownOnly = 0;
    m_bUnmarking = 0;
    m_bForceFrameHandles = m_bPlusHdlAlways = m_bMarkHdlWhenTextEdit = m_bInsPolyPoint = 0;
    m_bEdgesOfMarkedNodesDirty = m_bMarkedObjRectDirty = m_bMrkPntDirty = m_bMarkedPointsRectsDirty = 0;
    m_nFrameHandlesLimit = 50;
    m_nInsPointNum = 0;
    m_eDragMode = GVPDRAG_MOVE;
    m_eEditMode = m_ePrevEditMode = GVPEDITMODE_EDIT;
    m_pMarkedObj = nullptr;
    m_pMarkedPV = nullptr;
    m_aRotateRect = GVPRect();
    m_aMenuRect = GVPRect();
    BrkMarkObj();
    BrkMarkPoints();
    BrkMarkGluePoints();
}

// ---- markability and design mode ----

int GVPMarkView::IsObjMarkable(const CGVDrawShape* shape, const CGVPageView* pageView) const
{
    // The shape's own flag and the run-mode rule are checked first, so a page view cannot make
    // such a shape markable again. Without a page view, whatever passes them counts as markable.
    if (shape) {
        if (shape->m_bNotMarkable)
            return 0;
        // Live controls take the pointer themselves outside design mode.
        const CGVDataModel* model = GetModel();
        if (model && !model->IsDesignMode() && shape->GetRunWidgetKind() == CGVDrawShape::GVX_RUN_HOSTS_WIDGET)
            return 0;
    }
    if (pageView)
        return pageView->IsObjMarkable(shape);
    return 1;
}

int GVPMarkView::HasMarkableObj() const
{
    return GetMarkableObjCount() != 0;
}

// Counts the direct entries of each page view's current list, so a group adds one at most, however
// many members it has. A page view without a list adds nothing. HasMarkableObj relies on this full
// walk, which costs more on large pages.
quint32 GVPMarkView::GetMarkableObjCount() const
{
    quint32 count = 0;
    for (CGVPageView* pv : m_aPageViews) {
        const GVPObjList* list = pv->GetObjList();
        for (unsigned long i = 0; list && i < list->count(); ++i)
            if (IsObjMarkable(list->GetObj(i), pv))
                ++count;
    }
    return count;
}

bool GVPMarkView::IsDesignMode() const
{
    const CGVDataModel* model = GetModel();
    return !model || model->IsDesignMode();
}

void GVPMarkView::SetDesignMode(int on)
{
    CGVDataModel* model = GetModel();
    // Both sides are reduced to true or false first, so 1 and 2 count as the same state and the
    // model is not called without a real change.
    if (model && (model->IsDesignMode() != 0) != (on != 0))
        model->SetDesignMode(on);
}

// ---- picking ----

CGVDrawShape* GVPMarkView::ImpCheckObjHit(const GVPPoint& point, qint16 tolerance, CGVDrawShape* shape,
                                          CGVPageView* pageView, unsigned long options,
                                          const GVSetOfByte* layers) const
{
    if (!shape || !shape->IsVisible())
        return nullptr;
    // Placeholders on a master page are passed over; the same flag does not hinder a hit when the
    // shape's own page is being picked.
    if ((options & GVPPICK_ISMASTER) && shape->m_bPlaceholder)
        return nullptr;
    // The tests of this shape use page coordinates, but the original point goes on to the members,
    // because the recursive call subtracts the offset itself. Passing the converted point on would
    // subtract it twice.
    const GVPPoint test = Minus(point, pageView);
    int tol = tolerance;
    if (shape->IsA(&CGVOleShape::CreateType))
        tol *= 2;
    // Rejects distant points before the costlier tests. The box is a copy, put in order so that
    // growing it works outwards: sides at 100 and 200 with a tolerance of 5 reach 95 and 205, or
    // 90 and 210 for an OLE shape, whose tolerance is doubled.
    GVPRect r = shape->GetBoundRect();
    r.Justify();
    r.InflateRect(tol, tol, tol, tol);
    if (!r.IsInside(test))
        return nullptr;
    if ((options & GVPPICK_TESTMARKABLE) && !IsObjMarkable(shape, pageView))
        return nullptr;
    // A group is hit only through a member, so its empty areas let the pick go on to what lies
    // behind. Its own layer is not consulted, since the members are tested against theirs. Unless
    // GVPPICK_DEEP is set, the group itself is returned in place of the member.
    const GVPObjList* members = shape->GetSubList();
    if (members && members->count() > 0) {
        CGVDrawShape* top = nullptr;
        CGVDrawShape* hit = ImpCheckObjHit(point, tolerance, members, pageView, options, layers, top);
        if (!hit)
            return nullptr;
        return (options & GVPPICK_DEEP) ? hit : shape;
    }
    if (pageView && !LayerIn(pageView->GetVisibleLayers(), shape->GetLayer()))
        return nullptr;
    if (layers && !LayerIn(*layers, shape->GetLayer()))
        return nullptr;
    const GVSetOfByte* visible = pageView ? &pageView->GetVisibleLayers() : nullptr;
    // Shapes without members have the final word on their real outline, with the same widened
    // tolerance as the box test.
    CGVDrawShape* hit = shape->CheckHit(test, quint16(tol), visible);
    if (!hit)
        return nullptr;
    return (options & GVPPICK_DEEP) ? hit : shape;
}

CGVDrawShape* GVPMarkView::ImpCheckObjHit(const GVPPoint& point, qint16 tolerance, const GVPObjList* list,
                                          CGVPageView* pageView, unsigned long options, const GVSetOfByte* layers,
                                          CGVDrawShape*& topShape) const
{
    topShape = nullptr;
    if (!list)
        return nullptr;
    const unsigned long n = list->count();
    const bool backward = options & GVPPICK_BACKWARD;
    // The last entry is tested first, so the frontmost shape wins: three entries are visited as 2,
    // 1, 0, or as 0, 1, 2 with GVPPICK_BACKWARD. topShape receives the direct entry of this list
    // even when the hit lies deeper inside it.
    for (unsigned long k = 0; k < n; ++k) {
        CGVDrawShape* shape = list->GetObj(backward ? k : n - 1 - k);
        if (CGVDrawShape* hit = ImpCheckObjHit(point, tolerance, shape, pageView, options, layers)) {
            topShape = shape;
            return hit;
        }
    }
    return nullptr;
}

bool GVPMarkView::PickObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape*& shape, CGVPageView*& pageView,
                          unsigned long options) const
{
    return PickObj(point, tolerance, shape, pageView, options, nullptr, nullptr, nullptr);
}

bool GVPMarkView::PickObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape*& shape, CGVPageView*& pageView,
                          unsigned long options, CGVDrawShape** rootShape, quint32* markNum, quint16* pass) const
{
    // The walk over the marks takes their order for the stacking order, so the lazily sorted list
    // must be sorted now. The cast is needed because sorting changes the list inside a const pick.
    const_cast<GVPMarkList&>(m_aMark).ForceSort();
    shape = nullptr;
    pageView = nullptr;
    if (rootShape)
        *rootShape = nullptr;
    if (pass)
        *pass = 0;
    if (markNum)
        *markNum = 0xFFFF;
    // A negative tolerance is converted to logic units here; zero and above is taken as already
    // logic.
    const qint16 tol = tolerance < 0 ? ImpGetHitTolLogic(tolerance) : tolerance;
    const bool backward = options & GVPPICK_BACKWARD;
    CGVDrawShape* hit = nullptr;
    CGVDrawShape* top = nullptr;
    CGVPageView* hitPV = nullptr;

    // No text is edited at this layer, so the text frame is never hit first.
    if (options & GVPPICK_MARKEDONLY) {
        const unsigned long n = m_aMark.GetMarkCount();
        for (unsigned long k = 0; k < n && !hit; ++k) {
            const GVPMark* mark = m_aMark.GetMark(backward ? k : n - 1 - k);
            hit = ImpCheckObjHit(point, tol, mark->GetObj(), mark->GetPageView(), options, nullptr);
            if (hit) {
                top = mark->GetObj();
                hitPV = mark->GetPageView();
            }
        }
    } else {
        const int nPV = m_aPageViews.size();
        for (int k = 0; k < nPV && !hit; ++k) {
            CGVPageView* pv = m_aPageViews[backward ? k : nPV - 1 - k];
            CGVPage* page = pv->GetPage();
            const GVPObjList* current = pv->GetObjList();
            // The passes are numbered from back to front. With two master pages and a whole-page
            // pass there are four: 0 and 1 are the masters, 2 is the whole page and 3 the current
            // list. The normal walk starts at 3, the backward one at 0. The whole-page pass is
            // left out when the current list is the page itself, which would only be tested twice.
            const int masters = (options & GVPPICK_MASTERPAGES) && page ? page->GetMasterPageCount() : 0;
            const bool whole = (options & GVPPICK_WHOLEPAGE) && current != page;
            const int passes = 1 + masters + (whole ? 1 : 0);
            for (int q = 0; q < passes && !hit; ++q) {
                const int p = backward ? q : passes - 1 - q;
                // The low two bits are cleared before each pass, so they describe the pass that
                // hit: 1 for the whole page, 2 for a master page, neither for the current list.
                if (pass)
                    *pass = quint16(*pass & ~3u);
                if (p == passes - 1) {
                    hit = ImpCheckObjHit(point, tol, current, pv, options, nullptr, top);
                } else if (whole && p == passes - 2) {
                    hit = ImpCheckObjHit(point, tol, page, pv, options, nullptr, top);
                    if (hit && pass)
                        *pass |= 1;
                } else {
                    const CGVMasterPageDescriptor& desc = page->GetMasterPageDescriptor(quint16(p));
                    const CGVDataModel* model = GetModel();
                    // A descriptor may name a page number beyond the model's master pages. The
                    // list then stays null, which the list test answers with no hit.
                    const GVPObjList* master = model && desc.GetPageNum() < model->GetMasterPageCount()
                        ? model->GetMasterPage(desc.GetPageNum())
                        : nullptr;
                    // Master shapes must be on a layer visible in the descriptor as well as in the
                    // page view.
                    hit = ImpCheckObjHit(point, tol, master, pv, options | GVPPICK_ISMASTER, &desc.GetVisibleLayers(),
                                         top);
                    if (hit && pass)
                        *pass |= 2;
                }
            }
            if (hit)
                hitPV = pv;
        }
    }
    if (!hit)
        return false;
    // The root is handed out before the filters below, so a caller may find it set although the
    // pick returns false.
    if (rootShape)
        *rootShape = top;
    // The filters judge this one candidate. If one of them refuses it, the pick fails without
    // trying the shapes behind.
    CGVDrawShape* candidate = (options & GVPPICK_DEEP) ? hit : top;
    // Text on a locked layer cannot be edited, so a shape there fails the test even if it supports
    // text editing.
    if (candidate && (options & GVPPICK_TESTTEXTEDIT)
        && (!candidate->HasTextEdit() || (hitPV && LayerIn(hitPV->GetLockedLayers(), candidate->GetLayer()))))
        candidate = nullptr;
    // No shape of the system has a macro area.
    if (candidate && (options & GVPPICK_TESTMACRO))
        candidate = nullptr;
    if (candidate && (options & GVPPICK_WITHTEXT) && !candidate->GetGVXTextParaObject())
        candidate = nullptr;
    if (candidate && (options & GVPPICK_TESTTEXTAREA)
        && !candidate->CheckTextEditHit(Minus(point, hitPV), 0, nullptr))
        candidate = nullptr;
    if (!candidate)
        return false;
    shape = candidate;
    pageView = hitPV;
    return true;
}

bool GVPMarkView::PickMarkedObj(const GVPPoint& point, CGVDrawShape*& shape, CGVPageView*& pageView,
                                quint32* markNum, unsigned long options) const
{
    const_cast<GVPMarkList&>(m_aMark).ForceSort();
    shape = nullptr;
    pageView = nullptr;
    if (markNum)
        *markNum = 0xFFFF;
    const unsigned long n = m_aMark.GetMarkCount();
    const qint16 tol = GetHitTolLogic();
    // First looks for a true hit, from the front mark backwards. The bounding-box search below
    // runs only when this finds nothing and an option asks for it, so a shape really hit wins over
    // a box in front of it.
    for (unsigned long k = n; k > 0; --k) {
        const GVPMark* mark = m_aMark.GetMark(k - 1);
        CGVDrawShape* obj = mark->GetObj();
        if (!obj || !obj->IsVisible())
            continue;
        if (ImpCheckObjHit(point, tol, obj, mark->GetPageView(), GVPPICK_TESTMARKABLE, nullptr)) {
            shape = obj;
            pageView = mark->GetPageView();
            if (markNum)
                *markNum = quint32(k - 1);
            return true;
        }
    }
    if (!(options & (GVPPICK_MARKED_BOUNDRECT | GVPPICK_MARKED_NEAREST)))
        return false;
    unsigned long best = 0xFFFF;
    qint64 bestDist = 0;
    for (unsigned long k = n; k > 0; --k) {
        const GVPMark* mark = m_aMark.GetMark(k - 1);
        CGVDrawShape* obj = mark->GetObj();
        if (!obj)
            continue;
        const GVPPoint p = Minus(point, mark->GetPageView());
        GVPRect r = obj->GetBoundRect();
        r.Justify();
        r.InflateRect(tol, tol, tol, tol);
        // A box that holds the point ends the search at once, also when only the nearest mark was
        // asked for, as no distance could be smaller.
        if (r.IsInside(p)) {
            shape = obj;
            pageView = mark->GetPageView();
            if (markNum)
                *markNum = quint32(k - 1);
            return true;
        }
        if (options & GVPPICK_MARKED_NEAREST) {
            // The distance is the horizontal gap plus the vertical gap to the grown box. For a box
            // from (0, 0) to (100, 100), the point (130, -20) is 30 + 20 = 50 away. The strict
            // comparison keeps the mark nearer the front when two are equally far.
            qint64 dist = 0;
            if (p.x < r.left)
                dist += r.left - p.x;
            if (p.x > r.right)
                dist += p.x - r.right;
            if (p.y < r.top)
                dist += r.top - p.y;
            if (p.y > r.bottom)
                dist += p.y - r.bottom;
            if (best == 0xFFFF || dist < bestDist) {
                best = k - 1;
                bestDist = dist;
            }
        }
    }
    if ((options & GVPPICK_MARKED_NEAREST) && best != 0xFFFF) {
        shape = m_aMark.GetMark(best)->GetObj();
        pageView = m_aMark.GetMark(best)->GetPageView();
        if (markNum)
            *markNum = quint32(best);
        return true;
    }
    return false;
}

bool GVPMarkView::IsMarkedObjHit(const GVPPoint& point, qint16 tolerance) const
{
    const qint16 tol = ImpGetHitTolLogic(tolerance);
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        if (ImpCheckObjHit(point, tol, mark->GetObj(), mark->GetPageView(), 0, nullptr))
            return true;
    }
    return false;
}

// Returns 0 when no markable shape is hit, 1 for the body, and 3 to 10 when one of eight box
// points lies within the tolerance. These run row by row: 3 to 5 along the top, 6 and 7 at the
// left and right middles, 8 to 10 along the bottom.
int GVPMarkView::PickSomething(const GVPPoint& point, qint16 tolerance) const
{
    const qint16 t = ImpGetHitTolLogic(tolerance);
    CGVDrawShape* shape = nullptr;
    CGVPageView* pv = nullptr;
    if (!PickObj(point, t, shape, pv, GVPPICK_TESTMARKABLE))
        return 0;
    const GVPRect area(point.x - t, point.y - t, point.x + t, point.y + t);
    GVPRect b = shape->GetBoundRect();
    b.Justify();
    const int cx = b.left + (b.right - b.left) / 2;
    const int cy = b.top + (b.bottom - b.top) / 2;
    const GVPPoint corners[] = {{b.left, b.top},  {cx, b.top},       {b.right, b.top},  {b.left, cy},
                                {b.right, cy},    {b.left, b.bottom}, {cx, b.bottom},   {b.right, b.bottom}};
    for (int i = 0; i < 8; ++i)
        if (area.IsInside(corners[i]))
            return 3 + i;
    return 1;
}

GVPHdl* GVPMarkView::PickHandle(const GVPPoint& point, unsigned long options, GVPHdl* after) const
{
    // Only the backward and next options have a meaning for handles; other pick options are
    // ignored. The masks are turned into plain 1 or 0.
    return m_aHdl.HitTest(point, (options & GVPPICK_BACKWARD) ? 1 : 0, (options & GVPPICK_NEXT) ? 1 : 0, after);
}

// ---- selection queries ----

bool GVPMarkView::IsObjMarked(const CGVDrawShape* shape) const
{
    return m_aMark.FindObject(shape) != 0xFFFF;
}

CGVDrawShape* GVPMarkView::GetCurrentSelectComp() const
{
    // Several marks give null, just as none does, so callers cannot tell the two apart from this
    // result.
    return m_aMark.GetMarkCount() == 1 ? m_aMark.GetMark(0)->GetObj() : nullptr;
}

// The index follows the present order of the mark list, so it may mean another shape after a sort,
// an insertion or a deletion.
CGVDrawShape* GVPMarkView::GetMarkedObjByIndex(quint32 n) const
{
    const GVPMark* mark = m_aMark.GetMark(n);
    return mark ? mark->GetObj() : nullptr;
}

// Appends to what the list already holds; the caller clears it if needed.
void GVPMarkView::GetAllSelectShapes(QList<CGVDrawShape*>& list) const
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        list.append(m_aMark.GetMark(i)->GetObj());
}

// Works out the union afresh from the shapes' current bounds, without the cached m_aMarkedObjRect
// and its dirty flag. With nothing marked the result is a default rectangle.
GVPRect GVPMarkView::GetMarkBound() const
{
    GVPRect r;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        if (const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj())
            r.Union(shape->GetCurrentBoundRect());
    return r;
}

GVPRect GVPMarkView::GetMarkSnap() const
{
    GVPRect r;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        if (const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj())
            r.Union(shape->GetSnapRect());
    return r;
}

// ---- action protocol ----

bool GVPMarkView::IsAction() const
{
    return CGVSnapView::IsAction() || m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints;
}

void GVPMarkView::MovAction(const GVPPoint& point)
{
    CGVSnapView::MovAction(point);
    if (m_bMarkingObj)
        MovMarkObj(point);
    if (m_bMarkingPoints)
        MovMarkPoints(point);
    if (m_bMarkingGluePoints)
        MovMarkGluePoints(point);
}

// The rubber bands finish before the base class ends its own action, the reverse of the order in
// MovAction.
void GVPMarkView::EndAction()
{
    if (m_bMarkingObj)
        EndMarkObj();
    if (m_bMarkingPoints)
        EndMarkPoints();
    if (m_bMarkingGluePoints)
        EndMarkGluePoints();
    CGVSnapView::EndAction();
}

// Going one step back cancels a rubber band outright, as BrkAction does.
void GVPMarkView::BckAction()
{
    CGVSnapView::BckAction();
    BrkMarkObj();
    BrkMarkPoints();
    BrkMarkGluePoints();
}

void GVPMarkView::BrkAction()
{
    CGVSnapView::BrkAction();
    BrkMarkObj();
    BrkMarkPoints();
    BrkMarkGluePoints();
}

void GVPMarkView::TakeActionRect(GVPRect& rect) const
{
    // While a rubber band runs, its rectangle stretches from the point where the drag began to the
    // current one and replaces the base layer's answer.
    if (m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints) {
        const GVPPoint& a = m_aDragStat.GetFirstPoint();
        const GVPPoint& b = m_aDragStat.GetCurrentPoint();
        rect = GVPRect(a.x, a.y, b.x, b.y);
        return;
    }
    CGVSnapView::TakeActionRect(rect);
}

// ---- view record ----

void GVPMarkView::WriteRecords(QDataStream& s) const
{
    CGVSnapView::WriteRecords(s);
    s << qint32(m_eEditMode == GVPEDITMODE_EDIT ? 1 : 0);
    s << qint16(m_eDragMode);
    s << m_aRef1 << m_aRef2;
    s << qint32(m_bForceFrameHandles ? -1 : 0);
    s << qint32(m_bPlusHdlAlways ? -1 : 0);
    s << qint32(m_eEditMode == GVPEDITMODE_GLUEPOINTEDIT ? 1 : 0);
    s << qint16(m_eEditMode);
    s << qint32(m_bMarkHdlWhenTextEdit ? -1 : 0);
    s << m_aLastCrookCenter;
}

bool GVPMarkView::ReadRecord(QDataStream& s)
{
    CGVSnapView::ReadRecord(s);
    m_eEditMode = GVPEDITMODE_EDIT;
    qint32 n32 = 0;
    qint16 n16 = 0;
    s >> n32;
    if (n32 == 0)
        m_eEditMode = GVPEDITMODE_CREATE;
    s >> n16;
    m_eDragMode = GVPDragMode(quint16(n16));
    s >> m_aRef1 >> m_aRef2;
    s >> n32;
    // Flags are written as -1 for on, and the lowest bit of -1 is 1, so masking gives back a plain
    // 1 or 0.
    m_bForceFrameHandles = n32 & 1;
    s >> n32;
    m_bPlusHdlAlways = n32 & 1;
    s >> n32;
    if (n32 != 0)
        m_eEditMode = GVPEDITMODE_GLUEPOINTEDIT;
    s >> n16;
    // The full mode overrides what the two earlier flags suggested. Those must still be read, or
    // the fields after them would be taken from the wrong position.
    m_eEditMode = CGVDrawViewEditMode(quint16(n16));
    s >> n32;
    m_bMarkHdlWhenTextEdit = n32 & 1;
    s >> m_aLastCrookCenter;
    return true;
}
