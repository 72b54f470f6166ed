/*
 * Keeps the pages shown in one view and passes painting, layer, group and colour calls on to their
 * page views. ShowPage puts a page view into m_aPageViews; HidePage takes it out and either parks
 * it in m_aHideViews for reuse or deletes it, and the view owns both lists. Model hints arrive in
 * Notify, which hides removed pages and drops the cached master page. InitRedraw paints with the
 * painter it is given, while the view's own painter also converts pixels to logical units and
 * tells whether an invalidated rectangle is on screen. Later entries in m_aPageViews win in hit
 * tests.
 */
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdrawviewusermarker.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmasterpagecache.h"
#include "kernel/view/gvpviewhint.h"

#include <QtCore/QDataStream>
#include <QtWidgets/QWidget>

namespace {

// One edge holding the empty marker is enough, whatever the other edges say.
bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// True is stored as -1, with all bits set, so that the lowest bit tested by ReadFlag is 1.
void WriteFlag(QDataStream& s, int on)
{
    s << qint32(on ? -1 : 0);
}

int ReadFlag(QDataStream& s)
{
    // Starts at 0, and only the lowest bit counts: both -1 and 1 read as true, 0 as false.
    qint32 n = 0;
    s >> n;
    return n & 1;
}

// The view's own painter stands for its host window, so that the view's
// invalidations reach that window.
class WindowPainter : public GVBasePainter
{
public:
    // Kind 1 is what the rectangle form of InvalidateAllWin demands, so a view made without a
    // widget ignores those calls.
    explicit WindowPainter(bool window) { mnOutputKind = window ? 1 : 0; }
};

} // namespace

// The cache owns its painter, so releasing the cache frees both.
GVPMasterPageCache::~GVPMasterPageCache()
{
    delete pPainter;
}

CGVBaseView::CGVBaseView(CGVDataModel* model, QWidget* widget)
    : m_pModel(model)
{
    m_aDragStat.Reset();
    // Must come before the host window and painters are assigned, because it sets m_pHostWnd and
    // the painter pointers to null.
    ImpClearVars();
    // A painter may only open on a widget inside its paint event, so the
    // view's own context has no device; paint events bring their painter.
    m_pDC = new CDC();
    m_pHostWnd = widget;
    m_pWinPainter = new WindowPainter(widget != nullptr);
    m_pWinPainter->SetDC(m_pDC);
    m_pFxPainter = new FXPainter(m_pWinPainter);
    m_bVisualizeEnteredGroup = 1;
    m_pActionPainter = m_pWinPainter;
    onChangeColorConfig();
    m_pCurrentShape = nullptr;
    m_aDragStat.Reset();
    ImpInitDefaultAttr();
}

CGVBaseView::~CGVBaseView()
{
    // Goes before the window painter it was built on.
    delete m_pFxPainter;
    m_pFxPainter = nullptr;
    delete m_pDC;
    m_pDC = nullptr;
    delete m_pWinPainter;
    // With this pointer null, the rectangle invalidations that ClearPageViews makes further down
    // return at once instead of using a deleted painter.
    m_pWinPainter = nullptr;
    m_pActualPainter = m_pActionPainter = nullptr;
    // Also empties the list of waiting shapes, which Clear would leave filled.
    ClearAll();
    ReleaseMasterPagePaintCache();
    m_aDragStat.ClearAndDelete(false);
    ImpDeleteFrameAnimator();
    ImpReleaseDefaultAttr();
    ImpDeleteModelEndListener();
    // Markers outlive the view without drawing.
    for (CGVDrawViewUserMarker* marker : m_aUserMarkers)
        marker->ImpViewGone();
    m_aUserMarkers.clear();
}

// Sets the start values and nulls pointers without freeing what they point to, so it belongs in
// construction only; on a live view it would leak the master page cache.
void CGVBaseView::ImpClearVars()
{
    m_nHitTolPix = 8;
    // The logical tolerances are start values that hold until TheresNewMapMode derives them from
    // the pixel values and a painter's scale.
    m_nHitTolLog = 20;
    m_nMinMovPix = 3;
    m_nMinMovLog = 10;
    m_bPageVisible = 1;
    m_bPageBorderVisible = 1;
    m_bBordVisible = 1;
    m_bGridVisible = 1;
    m_bGridFront = 0;
    m_bHlplVisible = 1;
    m_bHlplFront = 1;
    m_bGlueVisible = m_bGlueVisible2 = m_bGlueVisible3 = m_bGlueVisible4 = 0;
    m_bLineDraft = m_bFillDraft = m_bTextDraft = m_bGrafDraft = m_bHideGrafDraft = 0;
    m_bLineDraftPrn = m_bFillDraftPrn = m_bTextDraftPrn = m_bGrafDraftPrn = 0;
    m_bPageViewKeep = 0;
    m_bPageTwice = 0;
    m_bRestoreColors = 1;
    m_bEncirclement = 0;
    m_bMasterPagePaintCaching = 0;
    m_bVisualizeEnteredGroup = 0;
    m_nMasterPagePaintCacheMode = 0xFFFFFFFF;
    m_pActualPainter = m_pActionPainter = nullptr;
    m_pMasterPageCache = nullptr;
    m_pHostWnd = nullptr;
    m_aGridColor = GVPColor(0);
    // Runs last so that the designer's values can override the defaults above.
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerClearVars();
}

// The address of this function serves as the type id that IsOf compares with; its return value
// carries no meaning.
void* CGVBaseView::CreateType()
{
    return nullptr;
}

bool CGVBaseView::IsOf(GVPHintType type)
{
    return type == &CGVBaseView::CreateType;
}

GVPHintType CGVBaseView::Type() const
{
    return &CGVBaseView::CreateType;
}

bool CGVBaseView::IsA(GVPHintType type) const
{
    return IsOf(type);
}

// A CGVHint is handled by its kind and returns before the simple hint test, so the two paths
// exclude each other. Kinds without a case change nothing here.
void CGVBaseView::Notify(CGVBroadcaster&, const CGVBaseHint& hint)
{
    if (hint.IsA(&CGVHint::CreateType)) {
        const auto& h = static_cast<const CGVHint&>(hint);
        switch (h.m_nKind) {
        case 7:
        case 8:
        case 9:
            // A change on another page leaves the cache alone; only the master page whose number
            // the cache holds makes it stale.
            if (m_pMasterPageCache && h.m_pPage && h.m_pPage->IsMasterPage()
                && h.m_pPage->GetPageNum() == m_pMasterPageCache->nMasterPageNum)
                ReleaseMasterPagePaintCache();
            break;
        case 6:
            if (h.m_pPage && !h.m_pPage->IsInserted()) {
                // Runs backwards because HidePage removes entries, and tests the index again
                // because the list may have become shorter in the meantime. All views are visited,
                // as one page can be shown twice.
                for (int i = m_aPageViews.size() - 1; i >= 0; --i)
                    if (i < m_aPageViews.size() && m_aPageViews[i]->GetPage() == h.m_pPage)
                        HidePage(m_aPageViews[i]);
            }
            ReleaseMasterPagePaintCache();
            break;
        case 5:
            ReleaseMasterPagePaintCache();
            break;
        default:
            break;
        }
        return;
    }
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    // This id makes the view read its colours again, and the whole window is repainted because
    // they can affect everything in it.
    if (simple && simple->GetId() == 4096) {
        onChangeColorConfig();
        InvalidateAllWin();
    }
}

void CGVBaseView::ModelHasChanged()
{
    // Pages that left the model are hidden first, so that only views of inserted pages get the
    // call below. Counting down keeps the index valid while HidePage removes entries.
    for (int i = m_aPageViews.size() - 1; i >= 0; --i) {
        CGVPage* page = m_aPageViews[i]->GetPage();
        if (!page || !page->IsInserted())
            HidePage(m_aPageViews[i]);
    }
    // Walks over a copy of the list, so the loop's iterators stay valid if a page view's reaction
    // changes m_aPageViews.
    for (CGVPageView* pv : QVector<CGVPageView*>(m_aPageViews))
        pv->ModelHasChanged();
}

void CGVBaseView::ClearPageViews()
{
    // A running action is broken off while the page views it may refer to still exist.
    BrkAction();
    for (CGVPageView* pv : m_aPageViews) {
        // The page rectangle is asked for before the delete, as it comes from the page view
        // itself.
        InvalidateAllWin(pv->GetPageRect(), 0);
        delete pv;
    }
    m_aPageViews.clear();
}

void CGVBaseView::ClearHideViews()
{
    qDeleteAll(m_aHideViews);
    m_aHideViews.clear();
}

void CGVBaseView::ClearAll()
{
    m_aAsyncObjs.clear();
    ClearPageViews();
    ClearHideViews();
}

// Unlike ClearAll, this keeps the entries of m_aAsyncObjs.
void CGVBaseView::Clear()
{
    ClearPageViews();
    ClearHideViews();
}

// ---- view record ----

void CGVBaseView::WriteRecords(QDataStream& s) const
{
    // The version comes first, and the fields after it have no names or lengths of their own.
    // ReadRecord must therefore take them in exactly this order and with the same types.
    s << qint32(0);
    WriteFlag(s, m_bPageVisible);
    WriteFlag(s, m_bBordVisible);
    WriteFlag(s, m_bGridVisible);
    WriteFlag(s, m_bGridFront);
    WriteFlag(s, m_bHlplVisible);
    WriteFlag(s, m_bHlplFront);
    WriteFlag(s, m_bGlueVisible);
    s << m_aGridBig << m_aGridFin << m_aGridWdtX << m_aGridWdtY << m_aGridSubdiv;
}

bool CGVBaseView::ReadRecord(QDataStream& s)
{
    qint32 version = 0;
    // Has to be read even though no field depends on it, since it moves the stream on to the first
    // flag.
    s >> version;
    m_bPageVisible = ReadFlag(s);
    m_bBordVisible = ReadFlag(s);
    m_bGridVisible = ReadFlag(s);
    m_bGridFront = ReadFlag(s);
    m_bHlplVisible = ReadFlag(s);
    m_bHlplFront = ReadFlag(s);
    m_bGlueVisible = ReadFlag(s);
    s >> m_aGridBig >> m_aGridFin >> m_aGridWdtX >> m_aGridWdtY >> m_aGridSubdiv;
    return true;
}

// ---- page views ----

CGVPageView* CGVBaseView::ShowPage(CGVPage* page, const GVPPoint& offset)
{
    if (!page)
        return nullptr;
    // Null here means that the page is already shown, not that showing failed; m_bPageTwice lifts
    // this limit.
    if (!m_bPageTwice && GetPageView(page))
        return nullptr;
    CGVPageView* pv = nullptr;
    // GetHiddenPV returns the list's size when it finds nothing, so the comparison below is the
    // test for a hit.
    const quint16 hidden = GetHiddenPV(page);
    if (hidden < m_aHideViews.size()) {
        // A parked view keeps its own state and only gets the new offset. It leaves the hidden
        // list here, so that it is never in both lists.
        pv = m_aHideViews.takeAt(hidden);
        pv->SetOffset(offset);
    } else {
        // The cast holds only if this object really is a CGVDrawView; showing a page on a plain
        // CGVBaseView would be undefined behaviour.
        pv = new CGVPageView(page, offset, static_cast<CGVDrawView&>(*this));
    }
    m_aPageViews.append(pv);
    pv->Show();
    return pv;
}

void CGVBaseView::HidePage(CGVPageView* pageView)
{
    if (!pageView)
        return;
    // A view that is null or not in the shown list is left untouched, so hiding the same parked
    // view twice does no harm.
    const int n = m_aPageViews.indexOf(pageView);
    if (n < 0)
        return;
    m_aPageViews.remove(n);
    pageView->Hide();
    // Unless views are kept, the pointer is dead after this call, and callers must not use it
    // again.
    if (m_bPageViewKeep)
        m_aHideViews.append(pageView);
    else
        delete pageView;
}

void CGVBaseView::HideAllPages()
{
    // Ends because each call takes the first entry out of the list, whether the view is then
    // parked or deleted.
    while (!m_aPageViews.isEmpty())
        HidePage(m_aPageViews.first());
}

void CGVBaseView::SetPagePos(CGVPageView* pageView, const GVPPoint& offset)
{
    if (pageView)
        pageView->SetOffset(offset);
}

CGVPageView* CGVBaseView::ShowPagePgNum(quint16 number, const GVPPoint& offset)
{
    return m_pModel ? ShowPage(m_pModel->GetPage(number), offset) : nullptr;
}

CGVPageView* CGVBaseView::ShowMasterPagePgNum(quint16 number, const GVPPoint& offset)
{
    return m_pModel ? ShowPage(m_pModel->GetMasterPage(number), offset) : nullptr;
}

void CGVBaseView::HidePagePgNum(quint16 number)
{
    HidePage(GetPageViewPgNum(number));
}

void CGVBaseView::SetPagePosPgNum(quint16 number, const GVPPoint& offset)
{
    SetPagePos(GetPageViewPgNum(number), offset);
}

CGVPageView* CGVBaseView::GetPageView(const CGVPage* page) const
{
    if (!page)
        return nullptr;
    for (CGVPageView* pv : m_aPageViews)
        if (pv->GetPage() == page)
            return pv;
    return nullptr;
}

CGVPageView* CGVBaseView::GetPageViewPgNum(quint16 number) const
{
    return m_pModel ? GetPageView(m_pModel->GetPage(number)) : nullptr;
}

// Returns the page view under the point or else the nearest one, and null only when no page is
// shown. Distance is the sum of the horizontal and vertical gaps: a point 10 left of a page and 20
// above it is 30 away.
CGVPageView* CGVBaseView::GetPageView(const GVPPoint& point) const
{
    CGVPageView* best = nullptr;
    qint64 bestDist = 0;
    for (int i = m_aPageViews.size() - 1; i >= 0; --i) {
        CGVPageView* pv = m_aPageViews[i];
        const GVPRect r = pv->GetPageRect();
        if (r.IsInside(point))
            return pv;
        // An axis on which the point lies within the page adds 0. The 64-bit type keeps the
        // differences of distant int coordinates from overflowing.
        qint64 dx = 0, dy = 0;
        if (point.x < r.left)
            dx = qint64(r.left) - point.x;
        else if (point.x > r.right)
            dx = qint64(point.x) - r.right;
        if (point.y < r.top)
            dy = qint64(r.top) - point.y;
        else if (point.y > r.bottom)
            dy = qint64(point.y) - r.bottom;
        // The strict comparison keeps the first candidate on a tie, which is the later entry in
        // the list.
        if (!best || dx + dy < bestDist) {
            best = pv;
            bestDist = dx + dy;
        }
    }
    return best;
}

// Unlike GetPageView with a point, this gives null when the point is outside every page.
CGVPageView* CGVBaseView::HitPage(const GVPPoint& point) const
{
    for (int i = m_aPageViews.size() - 1; i >= 0; --i)
        if (m_aPageViews[i]->GetPageRect().IsInside(point))
            return m_aPageViews[i];
    return nullptr;
}

quint32 CGVBaseView::GetPageViewNum(const CGVPageView* pageView) const
{
    // The const_cast only matches the element type of the list for the search; the page view is
    // not changed.
    const int n = pageView ? m_aPageViews.indexOf(const_cast<CGVPageView*>(pageView)) : -1;
    return n < 0 ? 0xFFFFFFFF : quint32(n);
}

quint32 CGVBaseView::GetPageHideNum(const CGVPageView* pageView) const
{
    const int n = pageView ? m_aHideViews.indexOf(const_cast<CGVPageView*>(pageView)) : -1;
    return n < 0 ? 0xFFFFFFFF : quint32(n);
}

quint16 CGVBaseView::GetHiddenPV(const CGVPage* page) const
{
    for (int i = 0; i < m_aHideViews.size(); ++i)
        if (m_aHideViews[i]->GetPage() == page)
            return quint16(i);
    return quint16(m_aHideViews.size());
}

// ---- layers ----

void CGVBaseView::SetLayerVisible(const QString& name, int on)
{
    for (CGVPageView* pv : m_aPageViews) {
        pv->SetLayerVisible(name, on);
        // Handles are adjusted only when a layer goes away, since shapes on it can then no longer
        // be worked on; showing a layer needs a repaint alone.
        if (!on)
            pv->AdjHdl();
        pv->InvalidateAllWin();
    }
    InvalidateAllWin();
}

void CGVBaseView::SetAllLayersVisible(int on)
{
    for (CGVPageView* pv : m_aPageViews) {
        pv->SetAllLayersVisible(on);
        if (!on)
            pv->AdjHdl();
        pv->InvalidateAllWin();
    }
    InvalidateAllWin();
}

void CGVBaseView::SetLayerLocked(const QString& name, int on)
{
    for (CGVPageView* pv : m_aPageViews) {
        pv->SetLayerLocked(name, on);
        // Locking works the other way round from visibility: switching it on is what takes shapes
        // away from editing. Nothing is repainted here.
        if (on)
            pv->AdjHdl();
    }
}

void CGVBaseView::SetAllLayersLocked(int on)
{
    for (CGVPageView* pv : m_aPageViews) {
        pv->SetAllLayersLocked(on);
        if (on)
            pv->AdjHdl();
    }
}

void CGVBaseView::SetLayerPrintable(const QString& name, int on)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->SetLayerPrintable(name, on);
}

void CGVBaseView::SetAllLayersPrintable(int on)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->SetAllLayersPrintable(on);
}

void CGVBaseView::ShowLayerSet(const QString& name, int on)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->ShowLayerSet(name, on);
    InvalidateAllWin();
}

// Combines the answers of the page views into one of three values: 0 when they all say no, 1 when
// they all say yes, 2 when they differ. Yes, yes, no gives 2 at the third view. Without page views
// the result is 0.
template <typename Query>
int CGVBaseView::ImpLayerQuery(Query query) const
{
    int result = 0;
    for (int i = 0; i < m_aPageViews.size(); ++i) {
        const int v = query(*m_aPageViews[i]) ? 1 : 0;
        if (i == 0)
            result = v;
        else if (v != result)
            return 2;
    }
    return result;
}

int CGVBaseView::IsLayerVisible(const QString& name) const
{
    return ImpLayerQuery([&](const CGVPageView& pv) { return pv.IsLayerVisible(name); });
}

int CGVBaseView::IsLayerLocked(const QString& name) const
{
    return ImpLayerQuery([&](const CGVPageView& pv) { return pv.IsLayerLocked(name); });
}

int CGVBaseView::IsLayerPrintable(const QString& name) const
{
    return ImpLayerQuery([&](const CGVPageView& pv) { return pv.IsLayerPrintable(name); });
}

int CGVBaseView::IsLayerSetVisible(const QString& name) const
{
    return ImpLayerQuery([&](const CGVPageView& pv) { return pv.IsLayerSetVisible(name); });
}

// ---- groups ----

void CGVBaseView::LeaveOneGroup()
{
    for (CGVPageView* pv : m_aPageViews)
        pv->LeaveOneGroup();
}

void CGVBaseView::LeaveAllGroup()
{
    for (CGVPageView* pv : m_aPageViews)
        pv->LeaveAllGroup();
}

// One page view inside a group is enough for 1.
int CGVBaseView::IsGroupEntered() const
{
    for (CGVPageView* pv : m_aPageViews)
        if (pv->GetEnteredLevel() != 0)
            return 1;
    return 0;
}

// ---- painting ----

void CGVBaseView::InitRedraw(GVBasePainter* painter, QWidget* widget, const YPLRegion& region, quint16 mode)
{
    const bool designer = GV_GLOBAL::IsDesignerForm();
    for (CGVPageView* pv : m_aPageViews) {
        // The page editor paints a page shown from its scroll snapshot itself.
        if (designer && pv->GetPage() && pv->GetPage()->m_bDragScroll)
            continue;
        pv->InitRedraw(painter, region, widget, mode, nullptr);
    }
    AddCustomHdl();
    // Comes after the pages so that the overlay and the rotate handle lie on top of them; output
    // kind 2 gets neither.
    if (painter && painter->GetOutputKind() != 2) {
        ToggleShownXor(painter, &region);
        DrawRotateHandle(painter);
    }
    RestartAfterPaintTimer();
}

void CGVBaseView::InitRedraw(const YPLRegion& region, QWidget* widget, quint16 mode)
{
    InitRedraw(m_pWinPainter, widget, region, mode);
}

void CGVBaseView::DoPrint(GVBasePainter* painter, const GVPRect& rect, quint16)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->PrintDraw(painter, rect);
}

void CGVBaseView::InvalidateAllWin()
{
    // Qt only schedules the paint event here and merges repeated requests, so calling this several
    // times in a row costs little.
    if (m_pHostWnd)
        m_pHostWnd->update();
}

// The rectangle is not used: the whole window is repainted.
void CGVBaseView::InvalidateOneWin(const GVPRect&)
{
    InvalidateAllWin();
}

bool CGVBaseView::KeyInput(const QKeyEvent*, QWidget*)
{
    return false;
}

// Rectangle filtering keeps the snapping limits of callers meaningful on
// pages with many shapes.
void CGVBaseView::GetShapesIn(QList<CGVDrawShape*>& list, const GVPRect& rect) const
{
    for (CGVPageView* pv : m_aPageViews) {
        // The rectangle is copied for each page view because it is shifted into that page's
        // coordinates. With a page offset of 100, the range 150 to 200 becomes 50 to 100. An empty
        // rectangle stays as it is and turns the filter off, so every shape is listed.
        GVPRect r(rect);
        if (!IsEmptyRect(r)) {
            r.OffsetRect(-pv->GetOffset().x, -pv->GetOffset().y);
            r.Justify();
        }
        const GVPObjList* objs = pv->GetObjList();
        if (!objs)
            continue;
        for (unsigned long i = 0; i < objs->count(); ++i) {
            CGVDrawShape* shape = objs->GetObj(i);
            if (!IsEmptyRect(r) && !shape->GetBoundRect().IsOver(r))
                continue;
            list.append(shape);
        }
    }
}

// A view without pages counts as ready.
int CGVBaseView::IsRedrawReady() const
{
    for (CGVPageView* pv : m_aPageViews)
        if (!pv->IsReady())
            return 0;
    return 1;
}

void CGVBaseView::GlueInvalidate() const
{
    for (CGVPageView* pv : m_aPageViews) {
        const GVPObjList* objs = pv->GetObjList();
        if (!objs)
            continue;
        for (unsigned long i = 0; i < objs->count(); ++i) {
            CGVDrawShape* shape = objs->GetObj(i);
            const CGVPortShapeList* ports = shape->GetGluePointList();
            // Only shapes that have glue points of their own are repainted, by their bounding
            // rectangle.
            if (ports && ports->GetCount() > 0)
                pv->InvalidateAllWin(shape->GetBoundRect(), 0);
        }
    }
}

// The rectangle decides whether to repaint, not how much: if it touches the visible area, the
// whole window is updated. With widen set it first grows by one pixel on each side, converted to
// logical units.
void CGVBaseView::InvalidateAllWin(const GVPRect& rect, int widen)
{
    if (!m_pWinPainter || m_pWinPainter->GetOutputKind() != 1)
        return;
    GVPRect r(rect);
    if (widen) {
        const GVPSize one = m_pWinPainter->PixelToLogic(GVPSize(1, 1));
        r.left -= one.cx;
        r.top -= one.cy;
        // An empty edge must keep its marker; adding to it would turn it into an ordinary
        // coordinate.
        if (r.right != GVP_RECT_EMPTY)
            r.right += one.cx;
        if (r.bottom != GVP_RECT_EMPTY)
            r.bottom += one.cy;
    }
    const GVPPoint origin = m_pWinPainter->GetMapMode().GetOrigin();
    GVPRect area(GVPPoint(0, 0), m_pWinPainter->PixelToLogic(m_pWinPainter->GetOutputSizePixel()));
    // The visible area starts at the negated origin: with an origin of -500, it begins at 500 in
    // logical units.
    area.OffsetRect(-origin.x, -origin.y);
    if (r.IsOver(area))
        InvalidateAllWin();
}

// ---- tolerances ----

void CGVBaseView::SetActualWin(GVBasePainter* painter)
{
    // Must be set before TheresNewMapMode, which takes its scale from this painter and does
    // nothing while it is null.
    m_pActualPainter = painter;
    TheresNewMapMode();
}

void CGVBaseView::TheresNewMapMode()
{
    if (!m_pActualPainter)
        return;
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerMapMode();
        return;
    }
    // At 20 logical units per pixel, the default of 8 pixels becomes a tolerance of 160. This has
    // to be repeated whenever the scale changes, or hits would grow or shrink with the zoom.
    m_nHitTolLog = qint16(m_pActualPainter->PixelToLogic(GVPSize(m_nHitTolPix, 0)).cx);
    m_nMinMovLog = qint16(m_pActualPainter->PixelToLogic(GVPSize(m_nMinMovPix, 0)).cx);
}

qint16 CGVBaseView::ImpGetHitTolLogic(qint16 value)
{
    return value >= 0 ? value : qint16(-value);
}

qint16 CGVBaseView::ImpGetMinMovLogic(qint16 value)
{
    return value >= 0 ? value : qint16(-value);
}

// ---- pointer ----

void CGVBaseView::SetPointer(quint16 kind)
{
    if (!m_pHostWnd)
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (kind) {
    case 5: case 28: case 29: case 38: case 39: case 64:
        shape = Qt::CrossCursor;
        break;
    case 8:
        shape = Qt::SizeVerCursor;
        break;
    case 10: case 25:
        shape = Qt::SizeHorCursor;
        break;
    case 12: case 13:
        shape = Qt::SizeBDiagCursor;
        break;
    case 14:
        shape = Qt::SizeFDiagCursor;
        break;
    case 27: case 32: case 33: case 35: case 36: case 37:
        shape = Qt::PointingHandCursor;
        break;
    case 86:
        shape = Qt::IBeamCursor;
        break;
    default:
        // Any kind outside this range and the cases above falls back to the arrow, so an earlier
        // cursor never stays on.
        if (kind >= 53 && kind <= 62)
            shape = Qt::CrossCursor;
        break;
    }
    m_pHostWnd->setCursor(shape);
}

// ---- other operations ----

GVPRect CGVBaseView::GetVisibleArea(quint16) const
{
    if (!m_pWinPainter)
        return GVPRect();
    return GVPRect(GVPPoint(0, 0), m_pWinPainter->PixelToLogic(m_pWinPainter->GetOutputSizePixel()));
}

void CGVBaseView::VisAreaChanged(const CGVPageView*)
{
    Broadcast(GVPViewHint(1));
}

void CGVBaseView::VisAreaChanged(const GVBasePainter*)
{
    // Sends one broadcast for each page view. The copy protects the loop from listeners that show
    // or hide pages in response.
    for (CGVPageView* pv : QVector<CGVPageView*>(m_aPageViews))
        VisAreaChanged(pv);
}

void CGVBaseView::SetApplicationBackgroundColor(const GVPColor& colour)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->SetApplicationBackgroundColor(colour);
}

void CGVBaseView::SetApplicationDocumentColor(const GVPColor& colour)
{
    for (CGVPageView* pv : m_aPageViews)
        pv->SetApplicationDocumentColor(colour);
}

void CGVBaseView::ImpAddAsyncObj(CGVDrawShape* shape, const GVBasePainter* painter)
{
    if (!shape || !painter)
        return;
    // The pixel rectangle is worked out now, with the painter's present scale. The shape and
    // painter are stored as plain pointers that the list does not own.
    m_aAsyncObjs.append({ shape, const_cast<GVBasePainter*>(painter), painter->LogicToPixel(shape->GetBoundRect()) });
}

void CGVBaseView::SetMasterPagePaintCaching(int on, quint64 mode)
{
    m_bMasterPagePaintCaching = on ? 1 : 0;
    if (on) {
        // A mode of 0 or 0xFFFFFFFF is replaced by 1; other values are kept. The existing cache is
        // then dropped, so nothing painted under the previous mode is used again.
        m_nMasterPagePaintCacheMode = (mode == 0 || mode == 0xFFFFFFFF) ? 1 : mode;
        ReleaseMasterPagePaintCache();
    } else {
        m_nMasterPagePaintCacheMode = 0;
    }
}

void CGVBaseView::ReleaseMasterPagePaintCache()
{
    delete m_pMasterPageCache;
    // Set to null so that repeated calls and the null test in Notify work.
    m_pMasterPageCache = nullptr;
}

// ---- grid ----

void CGVBaseView::SetGridSize(const GVPSize& size)
{
    m_aGridBig = size;
    // Overwrites both widths with the grid size, 1000 x 500 giving 1000/1 and 500/1. Widths that
    // should differ must be set through SetGridWidth after this call.
    m_aGridWdtX = YPLFraction(size.cx, 1);
    m_aGridWdtY = YPLFraction(size.cy, 1);
    if (m_bGridVisible)
        InvalidateAllWin();
}

void CGVBaseView::SetGridFine(const GVPSize& size)
{
    m_aGridFin = size;
    // A height of 0 means a square grid: 100 x 0 becomes 100 x 100. A width of 0 is not filled in.
    if (m_aGridFin.cy == 0)
        m_aGridFin.cy = m_aGridFin.cx;
    if (m_bGridVisible)
        InvalidateAllWin();
}

void CGVBaseView::SetGridWidth(const YPLFraction& x, const YPLFraction& y)
{
    m_aGridWdtX = x;
    m_aGridWdtY = y;
}

// ---- overlay markers ----

void CGVBaseView::ImpInsertUserMarker(CGVDrawViewUserMarker* marker)
{
    // Null and markers already listed are passed over, so each marker is in the list at most once.
    if (marker && !m_aUserMarkers.contains(marker))
        m_aUserMarkers.append(marker);
    ImpCheckMarkerAnimator();
}

void CGVBaseView::ImpRemoveUserMarker(CGVDrawViewUserMarker* marker)
{
    m_aUserMarkers.removeAll(marker);
    ImpCheckMarkerAnimator();
}

bool CGVBaseView::ImpCheckMarkerAnimator() const
{
    for (const CGVDrawViewUserMarker* marker : m_aUserMarkers)
        if (marker->IsAnimate())
            return true;
    return false;
}
