/*
 * Keeps the list of marked shapes, m_aMark, and the state derived from it, for clicks, rectangles,
 * names and stepping from shape to shape. A change first edits m_aMark, then MarkListHasChanged
 * drops the caches and brings the listeners in line with the marks, and then the handles are
 * adjusted and shown. Going through that order matters, since the cached rectangles and connector
 * lists are rebuilt on demand behind dirty flags. Notify is the way back: it reacts to model hints
 * and to the end of a watched shape. The rubber band code shares m_aDragStat and one drawing
 * routine with the bands for points and glue points.
 */
#include "kernel/view/gvpmarkview.h"

#include "kernel/view/gvdesignerhost.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvrollrect.h"

#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace {

// Just the low byte of the layer number is looked up, so layer 257 is tested as layer 1.
bool LayerIn(const GVSetOfByte& set, quint16 layer)
{
    return set.Contains(quint8(layer & 0xFF));
}

// The list that holds the list's members' group, or the list it reports to.
const GVPObjList* ParentList(const GVPObjList* list)
{
    // A list owned by a group leads to the list in which that group lies; a list without an owner
    // falls back to m_pUpList. CheckMarked climbs from a shape's list with this, one level at a
    // time.
    if (list->m_pOwnerObj)
        return list->m_pOwnerObj->GetObjList();
    return list->m_pUpList;
}

} // namespace

// Clears the shape's own inner selection and adds the mark, but leaves caches, listeners and
// handles alone. That lets a caller insert many shapes and run MarkListHasChanged once at the end.
void GVPMarkView::ImpInsertNewMark(CGVDrawShape* shape, CGVPageView* pageView)
{
    shape->ResetAllSelection();
    m_aMark.InsertEntry(GVPMark(shape, pageView), 1);
}

// ---- marking single shapes ----

void GVPMarkView::MarkObj(CGVDrawShape* shape, CGVPageView* pageView, int unmark, int noHandles)
{
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerMarkObj(shape, pageView, unmark, noHandles);
        return;
    }
    // The same tests guard marking and unmarking, so a null, invisible or unmarkable shape leaves
    // the list untouched in both directions.
    if (!shape || !pageView || !IsObjMarkable(shape, pageView) || !shape->IsVisible())
        return;
    BrkAction();
    if (unmark) {
        const unsigned long n = m_aMark.FindObject(shape);
        // FindObject answers 0xFFFF for a shape without a mark, so unmarking such a shape deletes
        // nothing.
        if (n != 0xFFFF) {
            shape->ResetAllSelection();
            m_aMark.DeleteMark(n);
        }
    } else {
        ImpInsertNewMark(shape, pageView);
    }
    // noHandles skips more than the handles: MarkListHasChanged is left out too, so caches and
    // listeners stay at the old state until the caller runs it.
    if (!noHandles) {
        MarkListHasChanged();
        AdjustMarkHdl(1);
        ShowMarkHdl(nullptr, 0);
    }
}

// Handles a click: a miss clears the selection, a hit either toggles the shape or makes it the
// sole mark. The result tells whether a shape was hit, not whether the selection changed.
bool GVPMarkView::MarkObj(const GVPPoint& point, qint16 tolerance, int unmark, int deep)
{
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerMarkObj(point, tolerance, unmark, deep);
    CGVDrawShape* shape = nullptr;
    CGVPageView* pv = nullptr;
    const qint16 tol = ImpGetHitTolLogic(tolerance);
    const unsigned long options = deep ? (GVPPICK_TESTMARKABLE | GVPPICK_DEEP) : GVPPICK_TESTMARKABLE;
    // A click on empty space drops the whole selection, even when unmark asks for a toggle.
    if (!PickObj(point, tol, shape, pv, options)) {
        UnmarkAllObj(nullptr);
        InvalidateAllWin();
        return false;
    }
    if (unmark) {
        // A toggling click flips the hit shape and keeps the others.
        MarkObj(shape, pv, IsObjMarked(shape) ? 1 : 0, 0);
        return true;
    }
    // A sole marked shape can carry an inner selection, which is reset before its mark goes. If it
    // is the hit shape itself, nothing is needed here, because ImpInsertNewMark resets it on the
    // way back in.
    if (m_aMark.GetMarkCount() == 1) {
        CGVDrawShape* only = m_aMark.GetMark(0)->GetObj();
        if (only && only != shape)
            only->ResetAllSelection();
    }
    m_aMark.Clear();
    MarkObj(shape, pv, 0, 0);
    return true;
}

bool GVPMarkView::MarkObj(const GVPRect& rect, int unmark)
{
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerMarkObj(rect, unmark);
    // Shapes have to lie wholly inside the rectangle. Those already marked are not skipped, so
    // they go through ImpInsertNewMark again and lose their inner selection.
    return ImpMarkObjsInRect(rect, unmark, false, false);
}

// Tests the shapes in the current list of each page view against the rectangle, by overlap if
// touching is set and by full containment otherwise. Changes are collected and reported once after
// the loops, and the result says whether there were any.
bool GVPMarkView::ImpMarkObjsInRect(const GVPRect& rect, int unmark, bool touching, bool skipMarked)
{
    BrkAction();
    bool changed = false;
    for (CGVPageView* pv : qAsConst(m_aPageViews)) {
        GVPRect r(rect);
        // The rectangle comes in view coordinates, while the bounds of the shapes are relative to
        // their page view. With an offset of x = 100, a left edge of 250 becomes 150 before the
        // comparison.
        const GVPPoint& off = pv->GetOffset();
        r.left -= off.x;
        r.top -= off.y;
        // GVP_RECT_EMPTY is a marker and not a coordinate. Shifting it would turn an empty
        // rectangle into one with a real edge.
        if (r.right != GVP_RECT_EMPTY)
            r.right -= off.x;
        if (r.bottom != GVP_RECT_EMPTY)
            r.bottom -= off.y;
        const GVPObjList* list = pv->GetObjList();
        for (unsigned long i = 0; list && i < list->count(); ++i) {
            CGVDrawShape* shape = list->GetObj(i);
            GVPRect b = shape->GetBoundRect();
            b.Justify();
            if (!(touching ? r.IsIntersection(b) : r.IsInside(b)))
                continue;
            // The position is looked up anew for each shape, because insertions and deletions in
            // earlier rounds can move the marks.
            const unsigned long n = m_aMark.FindObject(shape);
            // Any nonzero value means unmark; EndMarkObj passes -1. Markability and visibility are
            // not asked here, so hidden shapes can be unmarked by a rectangle.
            if (unmark) {
                if (n != 0xFFFF) {
                    m_aMark.DeleteMark(n);
                    changed = true;
                }
            } else if ((!skipMarked || n == 0xFFFF) && IsObjMarkable(shape, pv) && shape->IsVisible()) {
                ImpInsertNewMark(shape, pv);
                changed = true;
            }
        }
    }
    if (changed) {
        // Sorting comes first because MarkListHasChanged reads mark 0 to decide on a glue flag.
        m_aMark.ForceSort();
        MarkListHasChanged();
        AdjustMarkHdl(1);
        ShowMarkHdl(nullptr, 0);
    }
    return changed;
}

// Moves one mark to the next unmarked, markable and visible shape, crossing into further page
// views if needed. The reference is the first mark when going upward and the last when going
// downward; other marks stay. With a single mark at order number 3 of 6 shapes, upward looks at 3,
// 4 and 5, passing over 3 as already marked, and downward looks at 2, 1 and 0.
bool GVPMarkView::MarkNextObj(int upward)
{
    if (m_aPageViews.isEmpty())
        return false;
    m_aMark.ForceSort();
    const unsigned long nMarks = m_aMark.GetMarkCount();
    const GVPMark* ref = nMarks ? m_aMark.GetMark(upward ? 0 : nMarks - 1) : nullptr;
    CGVDrawShape* refShape = ref ? ref->GetObj() : nullptr;
    int pvNum;
    qint64 start;
    if (ref) {
        pvNum = int(GetPageViewNum(ref->GetPageView()));
        start = refShape->GetOrdNum();
        if (pvNum < 0 || pvNum >= m_aPageViews.size())
            return false;
    } else {
        pvNum = upward ? 0 : m_aPageViews.size() - 1;
        start = upward ? 0 : -1;
    }
    bool first = true;
    while (pvNum >= 0 && pvNum < m_aPageViews.size()) {
        CGVPageView* pv = m_aPageViews[pvNum];
        const GVPObjList* list = pv->GetObjList();
        const qint64 count = list ? qint64(list->count()) : 0;
        // The order number of the reference applies to its own page view. Later page views, and a
        // search without a reference, begin at the end they are entered from: 0 upward, the shape
        // count downward.
        if (!first || !ref)
            start = upward ? 0 : count;
        if (start < 0 || start > count)
            start = count;
        first = false;
        if (upward) {
            for (qint64 i = start; i < count; ++i) {
                CGVDrawShape* shape = list->GetObj(i);
                // Invisible shapes cannot be marked; they are passed over.
                if (IsObjMarkable(shape, pv) && !IsObjMarked(shape) && shape->IsVisible()) {
                    // The old mark goes before MarkObj runs, so the MarkListHasChanged inside it
                    // sees the finished list and one notification covers both steps.
                    if (ref)
                        m_aMark.DeleteMark(m_aMark.FindObject(refShape));
                    MarkObj(shape, pv, 0, 0);
                    return true;
                }
            }
            ++pvNum;
        } else {
            for (qint64 i = start - 1; i >= 0; --i) {
                CGVDrawShape* shape = list->GetObj(i);
                if (IsObjMarkable(shape, pv) && !IsObjMarked(shape) && shape->IsVisible()) {
                    if (ref)
                        m_aMark.DeleteMark(m_aMark.FindObject(refShape));
                    MarkObj(shape, pv, 0, 0);
                    return true;
                }
            }
            --pvNum;
        }
    }
    // No candidate was found, and the marks are still those the caller had.
    return false;
}

// Steps through shapes stacked under one point. It finds the marked shapes hit there, then
// searches the list for an unmarked one that is hit too and swaps the marks. If no marked shape is
// hit, the call acts as an ordinary click.
bool GVPMarkView::MarkNextObj(const GVPPoint& point, qint16 tolerance, int upward)
{
    m_aMark.ForceSort();
    const qint16 tol = ImpGetHitTolLogic(tolerance);
    const unsigned long n = m_aMark.GetMarkCount();
    unsigned long t = 0xFFFF;
    // The index is unsigned, so k runs from n down to 1 and k - 1 is used; counting the index
    // itself down past 0 would wrap around.
    for (unsigned long k = n; k > 0 && t == 0xFFFF; --k) {
        const GVPMark* mark = m_aMark.GetMark(k - 1);
        if (ImpCheckObjHit(point, tol, mark->GetObj(), mark->GetPageView(), 0, nullptr))
            t = k - 1;
    }
    if (t == 0xFFFF)
        return MarkObj(point, tol, 0, 0);
    CGVPageView* pv = m_aMark.GetMark(t)->GetPageView();
    // Looks for the first hit mark on the same page view. The mark at t passes this test as well,
    // so b ends at t at the latest and is a valid index below.
    unsigned long b = 0xFFFF;
    for (unsigned long k = 0; k < n && b == 0xFFFF; ++k) {
        const GVPMark* mark = m_aMark.GetMark(k);
        if (mark->GetPageView() == pv && ImpCheckObjHit(point, tol, mark->GetObj(), pv, 0, nullptr))
            b = k;
    }
    CGVDrawShape* topShape = m_aMark.GetMark(t)->GetObj();
    const GVPObjList* list = topShape->GetObjList();
    if (!list)
        return false;
    const qint64 count = qint64(list->count());
    CGVDrawShape* found = nullptr;
    if (upward) {
        // Upward starts just above the lowest hit mark, not above the top one, so shapes between
        // two marked ones are found. With hit marks at order numbers 2 and 6, upward tries 3, 4, 5
        // and on, while downward tries 5, 4 and on.
        for (qint64 i = qint64(m_aMark.GetMark(b)->GetObj()->GetOrdNum()) + 1; i < count && !found; ++i) {
            CGVDrawShape* shape = list->GetObj(i);
            if (ImpCheckObjHit(point, tol, shape, pv, GVPPICK_TESTMARKABLE, nullptr) && !IsObjMarked(shape)
                && shape->IsVisible())
                found = shape;
        }
    } else {
        for (qint64 i = qint64(topShape->GetOrdNum()) - 1; i >= 0 && !found; --i) {
            CGVDrawShape* shape = list->GetObj(i);
            if (ImpCheckObjHit(point, tol, shape, pv, GVPPICK_TESTMARKABLE, nullptr) && !IsObjMarked(shape)
                && shape->IsVisible())
                found = shape;
        }
    }
    if (!found)
        return false;
    // The mark given up is the one the search started from; other marks under the point are kept.
    m_aMark.DeleteMark(upward ? b : t);
    ImpInsertNewMark(found, pv);
    MarkListHasChanged();
    AdjustMarkHdl(1);
    return true;
}

void GVPMarkView::SelectComp(CGVDrawShape* shape)
{
    // The old selection is dropped before the shape is checked, so a null, hidden or unmarkable
    // shape leaves nothing marked.
    UnmarkAllObj(nullptr);
    CGVPageView* pv = GetPageViewPvNum(0);
    if (!shape || !pv || !IsObjMarkable(shape, pv) || !shape->IsVisible())
        return;
    BrkAction();
    ImpInsertNewMark(shape, pv);
    MarkListHasChanged();
    AdjustMarkHdl(1);
    ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::SelectShape(const QString& name)
{
    CGVPageView* pv = GetPageViewPvNum(0);
    if (!pv || !pv->GetPage())
        return;
    // An unknown name never reaches SelectComp, so the present selection survives.
    if (CGVDrawShape* shape = pv->GetPage()->FindObj(name))
        SelectComp(shape);
}

// Replaces the whole selection with the given shapes. Null and invisible entries are passed over,
// and IsObjMarkable is not consulted here, unlike in SelectComp. An empty list leaves an empty
// selection.
void GVPMarkView::MarkShapes(const QList<CGVDrawShape*>& shapes)
{
    UnmarkAllObj(nullptr);
    CGVPageView* pv = GetPageViewPvNum(0);
    for (CGVDrawShape* shape : shapes)
        if (shape && shape->IsVisible())
            ImpInsertNewMark(shape, pv);
    MarkListHasChanged();
    AdjustMarkHdl(1);
    ShowMarkHdl(nullptr, 0);
}

// Searches the page's own list in two passes, so a match by name beats a match by key wherever the
// two stand. If shape 0 has the key "A" and shape 4 the name "A", shape 4 is returned. An empty or
// unknown name returns null and leaves the selection alone.
CGVDrawShape* GVPMarkView::SelectShapeByName(const QString& name)
{
    CGVPageView* pv = GetPageViewPvNum(0);
    CGVPage* page = pv ? pv->GetPage() : nullptr;
    if (!page || name.isEmpty())
        return nullptr;
    CGVDrawShape* found = nullptr;
    for (unsigned long i = 0; i < page->count() && !found; ++i) {
        CGVDrawShape* shape = page->GetObj(i);
        if (shape && shape->GetName() == name)
            found = shape;
    }
    for (unsigned long i = 0; i < page->count() && !found; ++i) {
        CGVDrawShape* shape = page->GetObj(i);
        if (shape && shape->GetKeyId1() == name)
            found = shape;
    }
    if (found)
        MarkShapes({found});
    return found;
}

// A null page view stands for all page views.
void GVPMarkView::MarkAllObj(CGVPageView* pageView)
{
    BrkAction();
    HideMarkHdl(nullptr, 0);
    bool added = false;
    if (pageView) {
        added = m_aMark.InsertPageView(*pageView);
    } else {
        // InsertPageView stands on the left of the || on purpose: the other way round, the first
        // success would keep the remaining page views from being inserted.
        for (CGVPageView* pv : m_aPageViews)
            added = m_aMark.InsertPageView(*pv) || added;
    }
    if (added)
        MarkListHasChanged();
    if (m_aMark.GetMarkCount() > 0) {
        AdjustMarkHdl(1);
        ShowMarkHdl(nullptr, 0);
    }
}

// A null page view clears the entire list. With nothing marked it returns at once and sends no
// notification, so callers can run it without checking first.
void GVPMarkView::UnmarkAllObj(CGVPageView* pageView)
{
    if (m_aMark.GetMarkCount() == 0)
        return;
    BrkAction();
    // Remembered before hiding, so that handles which were not on display do not appear as a side
    // effect.
    const int wasShown = m_bHdlShown;
    if (wasShown)
        HideMarkHdl(nullptr, 0);
    if (pageView) {
        m_aMark.DeletePageView(*pageView);
    } else {
        if (m_aMark.GetMarkCount() == 1 && m_aMark.GetMark(0)->GetObj())
            m_aMark.GetMark(0)->GetObj()->ResetAllSelection();
        m_aMark.Clear();
    }
    // The remembered shape and page view may have just lost their mark, so they are forgotten in
    // both cases.
    m_pMarkedObj = nullptr;
    m_pMarkedPV = nullptr;
    MarkListHasChanged();
    AdjustMarkHdl(1);
    if (wasShown)
        ShowMarkHdl(nullptr, 0);
}

// Goes through the marks of each page view from last to first and stops at the first group the
// page view agrees to enter, so one call enters one group at most.
bool GVPMarkView::EnterMarkedGroup()
{
    for (CGVPageView* pv : m_aPageViews) {
        for (unsigned long k = m_aMark.GetMarkCount(); k > 0; --k) {
            const GVPMark* mark = m_aMark.GetMark(k - 1);
            CGVDrawShape* shape = mark->GetObj();
            if (mark->GetPageView() == pv && shape && shape->GetSubList() && pv->EnterGroup(shape))
                return true;
        }
    }
    return false;
}

// ---- rubber band of shapes ----

bool GVPMarkView::BegMarkObj(const GVPPoint& point, int unmark)
{
    BrkAction();
    m_aDragStat.Reset(point);
    m_aDragStat.NextPoint();
    const qint16 minMove = GetMinMoveLogic();
    // EndMarkObj cancels a band that has not reached the minimum distance, so a converted distance
    // of 0 is raised to 1.
    m_aDragStat.SetMinMove(quint16(minMove == 0 ? 1 : minMove));
    m_pActionPainter = nullptr;
    ImpResetFrameAnimator();
    m_bMarkingObj = 1;
    // Keeps just the lowest bit, so both 1 and -1 give 1.
    m_bUnmarking = unmark & 1;
    return true;
}

void GVPMarkView::MovMarkObj(const GVPPoint& point)
{
    if (!m_bMarkingObj || !m_aDragStat.CheckMinMoved(point))
        return;
    // The band is hidden before the new point is stored, since drawing takes its corners from
    // m_aDragStat; it is shown again afterwards at the new place.
    HideMarkObjOrPoints(m_pActionPainter);
    m_aDragStat.NextMove(point);
    ShowMarkObjOrPoints(m_pActionPainter);
}

bool GVPMarkView::EndMarkObj()
{
    // Without enough movement BrkMarkObj clears m_bMarkingObj, and the next test then returns
    // false, so a plain press and release marks nothing here.
    if (!m_aDragStat.IsMinMoved())
        BrkMarkObj();
    if (!m_bMarkingObj)
        return false;
    // Hiding has to come before the flag is cleared, because HideMarkObjOrPoints returns at once
    // when no band flag is set.
    HideMarkObjOrPoints(m_pActionPainter);
    m_bMarkingObj = 0;
    const GVPPoint& a = m_aDragStat.GetFirstPoint();
    const GVPPoint& b = m_aDragStat.GetCurrentPoint();
    // The drag can run in any direction. From (50, 80) to (10, 20) the left edge starts out as 50
    // and the right as 10; Justify puts them in order, giving 10, 20, 50, 80.
    GVPRect r(a.x, a.y, b.x, b.y);
    r.Justify();
    MarkObj(r, m_bUnmarking ? -1 : 0);
    m_bUnmarking = 0;
    return true;
}

void GVPMarkView::BrkMarkObj()
{
    if (!m_bMarkingObj)
        return;
    HideMarkObjOrPoints(m_pActionPainter);
    m_bMarkingObj = 0;
    m_bUnmarking = 0;
}

void GVPMarkView::ShowMarkObjOrPoints(GVBasePainter* painter)
{
    // The shown state in m_aDragStat pairs this with HideMarkObjOrPoints, so repeated calls to
    // either one do nothing more.
    if (!(m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints) || m_aDragStat.IsShown())
        return;
    DrawMarkObjOrPoints(painter);
    m_aDragStat.SetShown(1);
    InvalidateAllWin();
}

void GVPMarkView::HideMarkObjOrPoints(GVBasePainter* painter)
{
    if (!(m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints) || !m_aDragStat.IsShown())
        return;
    ImpStopFrameAnimator();
    DrawMarkObjOrPoints(painter);
    m_aDragStat.SetShown(0);
    InvalidateAllWin();
}

void GVPMarkView::DrawMarkObjOrPoints(GVBasePainter* painter) const
{
    if (!(m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints))
        return;
    auto* self = const_cast<GVPMarkView*>(this);
    const GVPPoint& a = m_aDragStat.GetFirstPoint();
    const GVPPoint& b = m_aDragStat.GetCurrentPoint();
    // The animator gets the corners before the painter is tested. The bands started in this class
    // leave m_pActionPainter null, so this is the part that takes effect for them.
    self->ImpFrameAnimator().SetFirstPoint(a);
    self->ImpFrameAnimator().SetSecondPoint(b);
    CDC* dc = painter ? painter->GetDC() : nullptr;
    if (!dc || !dc->isActive())
        return;
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    // The designer draws its band in the colour that contrasts with the page.
    const QColor band = GV_GLOBAL::IsDesignerForm() ? gvBorderContrastColor() : QColor(2, 119, 234);
    dc->setPen(QPen(QBrush(band), 2, Qt::DashLine));
    dc->setBrush(Qt::NoBrush);
    const GVPPoint pa = painter->LogicToPixel(a);
    const GVPPoint pb = painter->LogicToPixel(b);
    // The four sides are drawn one by one from the raw corners, so the outline is right whichever
    // way the drag went and nothing has to be justified.
    dc->drawLine(pa.x, pa.y, pb.x, pa.y);
    dc->drawLine(pb.x, pa.y, pb.x, pb.y);
    dc->drawLine(pb.x, pb.y, pa.x, pb.y);
    dc->drawLine(pa.x, pb.y, pa.x, pa.y);
    dc->restore();
}

// ---- keeping the marks valid ----

void GVPMarkView::CheckMarked()
{
    // Runs from the back so that deleting a mark does not move those still to be checked.
    for (unsigned long k = m_aMark.GetMarkCount(); k > 0; --k) {
        GVPMark* mark = m_aMark.GetMark(k - 1);
        CGVDrawShape* shape = mark->GetObj();
        CGVPageView* pv = mark->GetPageView();
        // The null tests come first because the rest reads both pointers. A mark goes when its
        // shape has left the page, or when its layer is locked or not visible in this page view.
        bool drop = !shape || !pv || !shape->IsInserted() || shape->GetPage() != pv->GetPage()
            || LayerIn(pv->GetLockedLayers(), shape->GetLayer()) || !LayerIn(pv->GetVisibleLayers(), shape->GetLayer());
        if (!drop) {
            // Climbs from the shape's list towards the page view's current list, so shapes nested
            // in groups below that list keep their marks and those outside an entered group lose
            // them. The guard ends the climb after 256 levels, even if the lists form a ring.
            bool inCurrent = false;
            int guard = 0;
            for (const GVPObjList* list = shape->GetObjList(); list && guard < 256; list = ParentList(list), ++guard)
                if (list == pv->GetObjList()) {
                    inCurrent = true;
                    break;
                }
            drop = !inCurrent;
        }
        if (drop) {
            m_aMark.DeleteMark(k - 1);
            continue;
        }
        // Marked glue points have a meaning in glue point edit mode alone, so elsewhere they are
        // emptied on the marks that stay.
        if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT) {
            GVXUShortCont* glue = mark->GetMarkedGluePoints();
            if (glue && glue->GetCount() > 0)
                glue->Clear();
        }
    }
    m_bMarkedObjRectDirty = 1;
}

// Sets one of four flags that each ask for glue points to be visible. The repaint is skipped while
// another of them is on, since switching this one then changes nothing on screen.
void GVPMarkView::ImpSetGlueVisible2(bool on)
{
    if (bool(IsGlueVisible2()) == on)
        return;
    SetGlueVisible2(on);
    if (!IsGlueVisible() && !IsGlueVisible3() && !IsGlueVisible4())
        GlueInvalidate();
}

// Follows the scheme of ImpSetGlueVisible2, for the flag that SetEditMode ties to IsEdgeTool.
void GVPMarkView::ImpSetGlueVisible3(bool on)
{
    if (bool(IsGlueVisible3()) == on)
        return;
    SetGlueVisible3(on);
    if (!IsGlueVisible() && !IsGlueVisible2() && !IsGlueVisible4())
        GlueInvalidate();
}

// Follows the same scheme, for the flag that MarkListHasChanged derives from the first mark.
void GVPMarkView::ImpSetGlueVisible4(bool on)
{
    if (bool(IsGlueVisible4()) == on)
        return;
    SetGlueVisible4(on);
    if (!IsGlueVisible() && !IsGlueVisible2() && !IsGlueVisible3())
        GlueInvalidate();
}

// Has to run after a change to m_aMark. It empties the connector lists, flags the rectangles for
// recomputing and updates the listeners, but does not touch the handles; callers adjust those
// next.
void GVPMarkView::MarkListHasChanged()
{
    m_aMark.SetNameDirty();
    m_bEdgesOfMarkedNodesDirty = 1;
    m_aEdgesOfMarkedNodes.Clear();
    m_aMarkedEdgesOfMarkedNodes.Clear();
    m_aAllMarkedObjects.Clear();
    m_bMarkedObjRectDirty = 1;
    m_bMarkedPointsRectsDirty = 1;
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerMarkListHasChanged();
    const CGVDrawShape* first = m_aMark.GetMarkCount() ? m_aMark.GetMark(0)->GetObj() : nullptr;
    // Looks at mark 0 alone, so the kinds of the other marked shapes have no influence on the
    // flag.
    ImpSetGlueVisible4(first && first->GetObjInventor() == 100 && first->IsEdge());
    ImpWatchMarkedShapes();
}

// Brings m_aWatched in line with the marks in two passes over one set. With A and B watched and B
// and C marked, the set starts as B and C; B is taken out and stays watched, A is unregistered,
// and the remaining C gets a listener.
void GVPMarkView::ImpWatchMarkedShapes()
{
    QSet<CGVDrawShape*> marked;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        if (CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj())
            marked.insert(shape);
    for (int i = m_aWatched.size() - 1; i >= 0; --i) {
        // A copy, because the entry is removed from the vector before its broadcaster is used.
        const WatchedShape w = m_aWatched[i];
        if (marked.remove(w.pShape))
            continue;
        m_aWatched.remove(i);
        // Only the registration goes: this may run inside that very
        // broadcaster's Broadcast, which must outlive it.
        EndListening(*const_cast<CGVBroadcaster*>(w.pBroadcaster));
    }
    // What is left in the set is marked and not yet listened to.
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        // Fails for a null shape and for a second mark of the same shape, so a shape is registered
        // once.
        if (!marked.remove(shape))
            continue;
        shape->AddListener(*this);
        // The broadcaster is read after AddListener, which has to leave the shape with one. Its
        // address is kept so that the registration can later be ended without reading the shape.
        m_aWatched.append({shape->m_pPlusData->pBroadcast, shape});
    }
}

void GVPMarkView::ImpUnwatchAll()
{
    // The entries are moved to a copy and the member is emptied first, so code reached while the
    // registrations end finds no outdated entries.
    const QVector<WatchedShape> watched = m_aWatched;
    m_aWatched.clear();
    for (const WatchedShape& w : watched)
        EndListening(*const_cast<CGVBroadcaster*>(w.pBroadcaster));
}

// Recognises the dying shape by the address of its broadcaster and removes it from marks, caches
// and handles. Returns false, with nothing changed, if that broadcaster is not watched.
bool GVPMarkView::ImpShapeGone(const CGVBroadcaster& b)
{
    CGVDrawShape* gone = nullptr;
    for (int i = 0; i < m_aWatched.size() && !gone; ++i) {
        if (m_aWatched[i].pBroadcaster == &b) {
            gone = m_aWatched[i].pShape;
            // The entry has to go before MarkListHasChanged below; otherwise ImpWatchMarkedShapes
            // would find it unmarked and try to end the registration itself.
            m_aWatched.remove(i);
        }
    }
    if (!gone)
        return false;
    // The shape is being destroyed: nothing may read it from here on.
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        if (m_aMark.GetMark(i)->GetObj() == gone)
            m_aMark.GetMark(i)->SetObj(nullptr);
    // SetUnsorted makes ForceSort do its work even if the list counted as sorted before the
    // pointers were nulled.
    m_aMark.SetUnsorted();
    m_aMark.ForceSort();
    m_aEdgesOfMarkedNodes.Clear();
    m_aMarkedEdgesOfMarkedNodes.Clear();
    m_aAllMarkedObjects.Clear();
    // Handles refer to their shape, so they are thrown out before AdjustMarkHdl builds on the new
    // list; the focus is reset while its handle is still in the list.
    m_aHdl.ResetFocusHdl();
    m_aHdl.Clear();
    if (m_pMarkedObj == gone)
        m_pMarkedObj = nullptr;
    MarkListHasChanged();
    AdjustMarkHdl(1);
    return true;
}

void GVPMarkView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    // When a watched shape has been dealt with, the hint stops here. Other hints go on to
    // CGVSnapView at the end.
    if (simple && simple->GetId() == 1 && ImpShapeGone(b))
        return;
    if (hint.IsA(&CGVHint::CreateType)) {
        const auto& h = static_cast<const CGVHint&>(hint);
        switch (h.m_nKind) {
        case 11: {
            bool matched = false;
            // More than one page view can show the list named in the hint, so the loop goes on
            // after a match.
            for (CGVPageView* pv : m_aPageViews) {
                if (pv->GetObjList() == h.m_pObjList) {
                    m_aMark.DeletePageView(*pv);
                    matched = true;
                }
            }
            if (matched)
                MarkListHasChanged();
            break;
        }
        case 7:
        case 8:
        case 9:
            // Handles are hidden before they are recomputed, but just when they are shown and the
            // hint asks for a repaint.
            if (m_bHdlShown && h.m_bNeedRepaint)
                HideMarkHdl(nullptr, 0);
            m_bMarkedObjRectDirty = 1;
            m_bMarkedPointsRectsDirty = 1;
            MarkListHasChanged();
            AdjustMarkHdl(1);
            ShowMarkHdl(nullptr, 0);
            break;
        default:
            break;
        }
    }
    CGVSnapView::Notify(b, hint);
}

void GVPMarkView::ModelHasChanged()
{
    CGVSnapView::ModelHasChanged();
    m_bMarkedObjRectDirty = 1;
    m_bMarkedPointsRectsDirty = 1;
    m_aMark.SetNameDirty();
    m_aMark.SetUnsorted();
    m_aMark.ForceSort();
    m_bMrkPntDirty = 1;
    // Drops marked point ids that the changed shapes no longer have, and clears the flag, before
    // the handles are adjusted.
    UndirtyMrkPnt();
    // No drag runs at this layer.
    AdjustMarkHdl(1);
}

void GVPMarkView::ClearPageViews()
{
    // Marks hold pointers to page views, so they go before the base class clears the page views.
    UnmarkAllObj(nullptr);
    CGVSnapView::ClearPageViews();
}

void GVPMarkView::HidePage(CGVPageView* pageView)
{
    if (!pageView)
        return;
    BrkAction();
    const int wasShown = m_bHdlShown;
    if (wasShown)
        HideMarkHdl(nullptr, 0);
    // The marks are removed while the page view is still in place; the result decides whether the
    // derived state has to follow.
    const bool deleted = m_aMark.DeletePageView(*pageView);
    CGVSnapView::HidePage(pageView);
    if (deleted) {
        MarkListHasChanged();
        AdjustMarkHdl(1);
    }
    if (wasShown)
        ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::SetPagePos(CGVPageView* pageView, const GVPPoint& offset)
{
    if (!pageView || pageView->GetOffset() == offset)
        return;
    const int wasShown = m_bHdlShown;
    if (wasShown)
        HideMarkHdl(nullptr, 0);
    CGVSnapView::SetPagePos(pageView, offset);
    // Marked in need of recomputing because the rectangles of points and glue points include the
    // page offset.
    m_bMarkedObjRectDirty = 1;
    m_bMarkedPointsRectsDirty = 1;
    AdjustMarkHdl(1);
    if (wasShown)
        ShowMarkHdl(nullptr, 0);
}

// ---- rectangles of the selection ----

const GVPRect& GVPMarkView::GetMarkedObjRect() const
{
    // Computed again just when a change has set the flag. The snap rectangles are joined as the
    // shapes give them, without the page offset that GetMarkedObjBoundRect adds.
    if (m_bMarkedObjRectDirty) {
        m_bMarkedObjRectDirty = 0;
        GVPRect r;
        for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
            const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
            if (!shape)
                continue;
            if (i == 0)
                r = shape->GetSnapRect();
            else
                r.Union(shape->GetSnapRect());
        }
        m_aMarkedObjRect = r;
    }
    return m_aMarkedObjRect;
}

GVPRect GVPMarkView::GetMarkedObjBoundRect() const
{
    GVPRect r;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        if (!mark->GetObj())
            continue;
        GVPRect b = mark->GetObj()->GetBoundRect();
        // Bounds are relative to the page view: a shape at x = 10 on a page view offset by 100
        // counts as 110. Marks on different page views can be joined this way.
        if (const CGVPageView* pv = mark->GetPageView())
            b.OffsetRect(pv->GetOffset().x, pv->GetOffset().y);
        r.Union(b);
    }
    return r;
}

GVPRect GVPMarkView::GetTotalSelectSnapRect()
{
    GVPRect r;
    m_aMark.TakeSnapRect(GetPageViewPvNum(0), r);
    return r;
}

void GVPMarkView::SetMarkRects()
{
    for (CGVPageView* pv : m_aPageViews) {
        GVPRect snap = pv->GetMarkSnap();
        GVPRect bound = pv->GetMarkBound();
        // The rectangles are passed in with their present values and written back afterwards, and
        // the result of TakeSnapRect becomes the page view's flag for marked shapes.
        pv->SetHasMarkedObj(m_aMark.TakeSnapRect(pv, snap));
        m_aMark.TakeBoundRect(pv, bound);
        pv->SetMarkSnap(snap);
        pv->SetMarkBound(bound);
    }
}

void GVPMarkView::SetMarRect(const GVPRect& rect)
{
    // Applies to a single marked shape; with none or several the call does nothing.
    if (m_aMark.GetMarkCount() == 1 && m_aMark.GetMark(0)->GetObj())
        m_aMark.GetMark(0)->GetObj()->SetLogicRect(rect);
}

// ---- connectors of marked shapes ----

void GVPMarkView::ImplCollectCompleteSelection(CGVDrawShape* shape)
{
    if (!shape)
        return;
    // Members are collected before their group, at any depth: a group G of A and B is stored as A,
    // B, G.
    if (const GVPObjList* members = shape->GetSubList())
        for (unsigned long i = 0; i < members->count(); ++i)
            ImplCollectCompleteSelection(members->GetObj(i));
    m_aAllMarkedObjects.Insert(shape, m_aAllMarkedObjects.Count());
}

// Fills the list of marked shapes with their members, and finds the connectors of marked nodes
// among the listeners of each node's broadcaster. Connectors are split by whether they are marked
// themselves. The work is skipped until MarkListHasChanged sets the flag again.
void GVPMarkView::ForceEdgesOfMarkedNodes()
{
    if (!m_bEdgesOfMarkedNodesDirty)
        return;
    m_aEdgesOfMarkedNodes.Clear();
    m_aMarkedEdgesOfMarkedNodes.Clear();
    m_aAllMarkedObjects.Clear();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        ImplCollectCompleteSelection(m_aMark.GetMark(i)->GetObj());
    m_bEdgesOfMarkedNodesDirty = 0;
    m_aMark.ForceSort();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        CGVDrawShape* node = mark->GetObj();
        if (!node || !node->m_pPlusData || !node->m_pPlusData->pBroadcast || !node->IsNode())
            continue;
        CGVBroadcaster* bc = node->m_pPlusData->pBroadcast;
        for (quint16 k = 0; k < bc->GetListenerCount(); ++k) {
            // Other kinds of listeners, such as this view, which registers on marked shapes
            // itself, give null here and are skipped.
            auto* edge = dynamic_cast<CGVDrawShape*>(bc->GetListener(k));
            if (!edge || !edge->IsEdge() || !edge->GetObjList() || edge->GetPage() != node->GetPage())
                continue;
            GVPMark em(edge, mark->GetPageView());
            // The two flags tell which end meets this node. A connector between two marked nodes
            // comes up once for each, with a different end flagged; one that loops back to its own
            // node has both set.
            em.SetCon1(edge->GetConnectedNode(1) == node);
            em.SetCon2(edge->GetConnectedNode(0) == node);
            if (IsObjMarked(edge))
                m_aMarkedEdgesOfMarkedNodes.InsertEntry(em, 1);
            else
                m_aEdgesOfMarkedNodes.InsertEntry(em, 1);
        }
    }
    m_aEdgesOfMarkedNodes.ForceSort();
    m_aMarkedEdgesOfMarkedNodes.ForceSort();
}
