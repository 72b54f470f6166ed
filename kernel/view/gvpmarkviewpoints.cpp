/*
 * Manages the selection inside marked shapes: points of poly shapes and glue points. Each mark
 * holds lists of ids, and the handles in m_aHdl mirror them, so a change has to update both.
 * Readers first call UndirtyMrkPnt when m_bMrkPntDirty is set, which removes ids the shapes no
 * longer have. Changes end in MarkListHasChanged, and the rectangles of both kinds are computed
 * from the handles on the next request. The rubber bands reuse the drag status and drawing
 * routines of the shape band and finish in MarkPoints or MarkGluePoints.
 */
#include "kernel/view/gvpmarkview.h"

#include "kernel/items/gvsetofbyte.h"

#include <algorithm>
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpageview.h"

namespace {

// Turns a position relative to a page view into view coordinates: (5, 5) with an offset of (100,
// 0) gives (105, 5). Without a page view the point is returned unchanged.
GVPPoint Plus(const GVPPoint& p, const CGVPageView* pv)
{
    return pv ? GVPPoint(p.x + pv->GetOffset().x, p.y + pv->GetOffset().y) : p;
}

void Widen(GVPRect& r, const GVPPoint& p)
{
    // The first point makes a rectangle of its own, since the empty marker must not enter the min
    // and max below. Starting empty, (10, 10) and then (4, 20) give left 4, top 10, right 10,
    // bottom 20.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY) {
        r = GVPRect(p.x, p.y, p.x, p.y);
        return;
    }
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
}

} // namespace

// ---- marked points ----

bool GVPMarkView::IsPointMarkable(const GVPHdl& hdl) const
{
    // While the view uses frame handles no point can be marked. Plus handles and glue handles are
    // ruled out too, as they do not stand for a point of the shape.
    return !ImpIsFrameHandles() && !hdl.IsPlusHdl() && hdl.GetKind() != GVP_HDL_GLUE && hdl.GetObj()
        && hdl.GetObj()->IsPolyObj();
}

bool GVPMarkView::HasMarkablePoints() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    // Beyond m_nFrameHandlesLimit marks the points count as not markable; the counting methods
    // below use the same limit.
    if (ImpIsFrameHandles() || n == 0 || n > m_nFrameHandlesLimit)
        return false;
    for (unsigned long i = 0; i < n; ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        if (shape && shape->IsPolyObj())
            return true;
    }
    return false;
}

quint32 GVPMarkView::GetMarkablePointCount() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (ImpIsFrameHandles() || n > m_nFrameHandlesLimit)
        return 0;
    quint32 count = 0;
    for (unsigned long i = 0; i < n; ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        if (shape && shape->IsPolyObj())
            count += quint16(shape->GetPointCount());
    }
    return count;
}

bool GVPMarkView::HasMarkedPoints() const
{
    // Outdated ids are removed first; otherwise points that no longer exist would count as marked.
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    const unsigned long n = m_aMark.GetMarkCount();
    if (ImpIsFrameHandles() || n == 0 || n > m_nFrameHandlesLimit)
        return false;
    for (unsigned long i = 0; i < n; ++i) {
        const GVXUShortCont* pts = m_aMark.GetMark(i)->GetMarkedPoints();
        if (pts && pts->GetCount() > 0)
            return true;
    }
    return false;
}

quint32 GVPMarkView::GetMarkedPointCount() const
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    const unsigned long n = m_aMark.GetMarkCount();
    if (ImpIsFrameHandles() || n > m_nFrameHandlesLimit)
        return 0;
    quint32 count = 0;
    for (unsigned long i = 0; i < n; ++i)
        if (const GVXUShortCont* pts = m_aMark.GetMark(i)->GetMarkedPoints())
            count += quint32(pts->GetCount());
    return count;
}

// Marks or unmarks one point and keeps three things in step: the id in the mark, the selected
// state of the handle and the plus handles that go with the point. It sends no notification, which
// is left to MarkPoint and MarkPoints.
bool GVPMarkView::ImpMarkPoint(GVPHdl* hdl, GVPMark* mark, int unmark)
{
    // A handle has to be unselected to be marked and selected to be unmarked. If it is already in
    // the wanted state, the call returns false and changes nothing.
    if (!hdl || hdl->IsPlusHdl() || hdl->GetKind() == GVP_HDL_GLUE || hdl->IsSelected() != (unmark != 0))
        return false;
    CGVDrawShape* shape = hdl->GetObj();
    if (!shape || !shape->IsPolyObj())
        return false;
    // The mark may be null; it is then looked up by shape, and an unmarked shape ends the call.
    if (!mark) {
        const unsigned long n = m_aMark.FindObject(shape);
        if (n == 0xFFFF)
            return false;
        mark = m_aMark.GetMark(n);
    }
    GVXUShortCont* pts = mark->ForceMarkedPoints();
    const quint16 id = hdl->GetObjHdlNum();
    const bool wrap = m_bHdlShown && m_aHdl.IsFineHdl();
    if (unmark) {
        const unsigned long pos = pts->GetPos(id);
        if (pos == 0xFFFF)
            return false;
        pts->Remove(pos);
        hdl->SetSelected(false);
        // Plus handles come and go with the marked point, unless they are set to be visible at all
        // times; then the set does not depend on marking and is left alone.
        if (!m_bPlusHdlAlways) {
            // Runs from the back because RemoveHdl shortens the list during the loop.
            for (quint32 k = m_aHdl.GetHdlCount(); k > 0; --k) {
                GVPHdl* plus = m_aHdl.GetObject(k - 1);
                if (!plus->IsPlusHdl() || plus->GetSourceHdlNum() != id || plus->GetObj() != shape)
                    continue;
                if (wrap)
                    HideMarkHdl(nullptr, 0);
                // RemoveHdl takes the handle out of the list and hands it back, and this code then
                // frees it. Pointers to it kept elsewhere are invalid from here on.
                delete m_aHdl.RemoveHdl(k - 1);
                if (wrap)
                    ShowMarkHdl(nullptr, 0);
            }
        }
    } else {
        // The id may land out of order; MarkPoint and MarkPoints sort the list after the call.
        pts->Insert(id, 0xFFFF);
        hdl->SetSelected(true);
        if (!m_bPlusHdlAlways) {
            // Hiding and showing is spared when the point brings no plus handles along.
            const bool any = shape->GetPlusHdlCount(*hdl) > 0;
            if (wrap && any)
                HideMarkHdl(nullptr, 0);
            ImpAddPlusHdls(*hdl, mark->GetPageView());
            if (wrap && any)
                ShowMarkHdl(nullptr, 0);
        }
    }
    // Handles may have been added or removed, so positions in m_aHdl found before this call can no
    // longer be relied on.
    m_aHdl.Sort();
    return true;
}

bool GVPMarkView::MarkPoint(GVPHdl& hdl, int unmark)
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    if (!IsPointMarkable(hdl) || hdl.IsSelected() != (unmark != 0))
        return false;
    // The shape itself has to be marked before one of its points can be.
    const unsigned long n = m_aMark.FindObject(hdl.GetObj());
    if (n == 0xFFFF)
        return false;
    GVPMark* mark = m_aMark.GetMark(n);
    GVXUShortCont* pts = mark->ForceMarkedPoints();
    if (!pts->IsSorted())
        pts->Sort();
    if (!ImpMarkPoint(&hdl, mark, unmark))
        return false;
    if (!pts->IsSorted())
        pts->Sort();
    MarkListHasChanged();
    RefreshAllIAOManagers();
    InvalidateAllWin();
    return true;
}

// Marks or unmarks the points whose handles lie in the rectangle; a null rectangle takes in every
// markable handle. Returns whether a point changed, and notifies once for the whole batch.
bool GVPMarkView::MarkPoints(const GVPRect* rect, int unmark)
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    m_aMark.ForceSort();
    m_aHdl.Sort();
    // When plus handles are visible at all times, marking does not alter the set of handles, so
    // there is no need to hide them.
    const bool wrap = m_bHdlShown && m_aHdl.IsFineHdl() && !m_bPlusHdlAlways;
    if (m_aHdl.GetHdlCount() == 0) {
        if (wrap)
            ShowMarkHdl(nullptr, 0);
        return false;
    }
    bool changed = false;
    const CGVDrawShape* lastShape = nullptr;
    const CGVPageView* lastPV = nullptr;
    GVPMark* mark = nullptr;
    // Handles are taken out and added while marking, so the current list is
    // walked from a snapshot of its handles.
    QList<GVPHdl*> hdls;
    for (quint32 k = m_aHdl.GetHdlCount(); k > 0; --k)
        hdls.append(m_aHdl.GetObject(k - 1));
    for (GVPHdl* hdl : hdls) {
        // ImpMarkPoint may have freed this handle as a plus handle of an earlier point, so it has
        // to be found in the list before it is read.
        if (m_aHdl.GetHdlNum(hdl) == 0xFFFF)
            continue;
        if (!IsPointMarkable(*hdl) || hdl->IsSelected() != (unmark != 0))
            continue;
        // The mark is looked up again just when the shape or page view differs from that of the
        // handle before. The list of the previous mark is sorted at that moment.
        if (hdl->GetObj() != lastShape || hdl->GetPageView() != lastPV) {
            if (mark && mark->GetMarkedPoints() && !mark->GetMarkedPoints()->IsSorted())
                mark->GetMarkedPoints()->Sort();
            lastShape = hdl->GetObj();
            lastPV = hdl->GetPageView();
            const unsigned long n = m_aMark.FindObject(lastShape);
            mark = n == 0xFFFF ? nullptr : m_aMark.GetMark(n);
            if (mark) {
                GVXUShortCont* pts = mark->ForceMarkedPoints();
                if (!pts->IsSorted())
                    pts->Sort();
            }
        }
        if (!mark)
            continue;
        // The rectangle is in view coordinates, so the page offset is added to the handle position
        // first.
        if (rect && !rect->IsInside(Plus(hdl->GetPos(), hdl->GetPageView())))
            continue;
        // Hides the handles at the first point that has plus handles and leaves them hidden for
        // the rest of the loop, which saves a repaint for each point. They come back after the
        // loop.
        if (wrap && m_bHdlShown && hdl->GetObj()->GetPlusHdlCount(*hdl) > 0)
            HideMarkHdl(nullptr, 0);
        if (ImpMarkPoint(hdl, mark, unmark))
            changed = true;
    }
    // The loop sorts a list when it moves on to another mark, so the last one is still left to do.
    if (mark && mark->GetMarkedPoints() && !mark->GetMarkedPoints()->IsSorted())
        mark->GetMarkedPoints()->Sort();
    if (wrap)
        ShowMarkHdl(nullptr, 0);
    if (changed) {
        MarkListHasChanged();
        RefreshAllIAOManagers();
        InvalidateAllWin();
    }
    return changed;
}

void GVPMarkView::ClearAllMarkPoints()
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        GVXUShortCont* pts = m_aMark.GetMark(i)->GetMarkedPoints();
        if (pts && pts->GetCount() > 0)
            pts->Clear();
    }
    MarkListHasChanged();
}

bool GVPMarkView::MarkNextPoint(int)
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    m_aMark.ForceSort();
    return false;
}

bool GVPMarkView::MarkNextPoint(const GVPPoint&, int)
{
    return MarkNextPoint(0);
}

const GVPRect& GVPMarkView::GetMarkedPointsRect() const
{
    if (m_bMarkedPointsRectsDirty)
        ImpSetPointsRects();
    return m_aMarkedPointsRect;
}

void GVPMarkView::SetPlusHandlesAlwaysVisible(int on)
{
    // Reduced to 0 or 1, so that a value such as 2 compares as equal to a flag that is already on.
    on = on ? 1 : 0;
    if (on == m_bPlusHdlAlways)
        return;
    if (m_bHdlShown) {
        // The old set of handles is hidden before the flag changes, because SetMarkHandles then
        // builds the set anew under the new setting.
        HideMarkHdl(nullptr, 0);
        m_bPlusHdlAlways = on;
        SetMarkHandles();
        ShowMarkHdl(nullptr, 0);
    } else {
        m_bPlusHdlAlways = on;
        SetMarkHandles();
    }
    MarkListHasChanged();
}

// ---- marked glue points ----

bool GVPMarkView::HasMarkableGluePoints() const
{
    // Glue points can be marked in glue point edit mode and in no other, whatever ports the marked
    // shapes have.
    if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT)
        return false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
        if (ports && ports->GetCount() > 0)
            return true;
    }
    return false;
}

quint32 GVPMarkView::GetMarkableGluePointCount() const
{
    if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT)
        return 0;
    quint32 count = 0;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        if (const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr)
            count += ports->GetCount();
    }
    return count;
}

bool GVPMarkView::HasMarkedGluePoints() const
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVXUShortCont* glue = m_aMark.GetMark(i)->GetMarkedGluePoints();
        if (glue && glue->GetCount() > 0)
            return true;
    }
    return false;
}

quint32 GVPMarkView::GetMarkedGluePointCount() const
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    quint32 count = 0;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i)
        if (const GVXUShortCont* glue = m_aMark.GetMark(i)->GetMarkedGluePoints())
            count += quint32(glue->GetCount());
    return count;
}

// Marks or unmarks one glue point of a shape that is itself marked. The mark is found by the shape
// alone, and the page view argument is not used. Returns false if the id is already in the wanted
// state.
bool GVPMarkView::MarkGluePoint(const CGVDrawShape* shape, quint16 id, const CGVPageView*, int unmark)
{
    if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT)
        return false;
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    const unsigned long n = m_aMark.FindObject(shape);
    if (n == 0xFFFF)
        return false;
    GVPMark* mark = m_aMark.GetMark(n);
    if (unmark) {
        GVXUShortCont* glue = mark->GetMarkedGluePoints();
        // Unmarking does not create a list: if the mark has none, the position counts as not
        // found.
        const unsigned long pos = glue ? glue->GetPos(id) : 0xFFFF;
        if (pos == 0xFFFF)
            return false;
        glue->Remove(pos);
    } else {
        GVXUShortCont* glue = mark->ForceMarkedGluePoints();
        if (glue->Exist(id))
            return false;
        glue->Insert(id, 0xFFFF);
    }
    AdjustMarkHdl(1);
    MarkListHasChanged();
    return true;
}

bool GVPMarkView::UnmarkGluePoint(const GVPHdl& hdl)
{
    if (hdl.GetKind() != GVP_HDL_GLUE || !hdl.GetObj())
        return false;
    // Goes through MarkGluePoint, so the edit mode rule holds here too.
    return MarkGluePoint(hdl.GetObj(), hdl.GetObjHdlNum(), hdl.GetPageView(), 1);
}

bool GVPMarkView::MarkGluePoints(const GVPRect* rect, int unmark)
{
    // Unmarking is allowed outside glue point edit mode, because SetEditMode clears the glue
    // points after it has already switched m_eEditMode.
    if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT && !unmark)
        return false;
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    m_aMark.ForceSort();
    if (m_aMark.GetMarkCount() == 0)
        return false;
    bool changed = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        GVPMark* mark = m_aMark.GetMark(i);
        const CGVDrawShape* shape = mark->GetObj();
        // Unmarking without a rectangle empties the list directly and needs neither the shape nor
        // its ports.
        if (unmark && !rect) {
            GVXUShortCont* glue = mark->GetMarkedGluePoints();
            if (glue && glue->GetCount() > 0) {
                glue->Clear();
                changed = true;
            }
            continue;
        }
        const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
        // Without ports there is nothing to test, and when unmarking, a mark that has no list yet
        // has nothing to lose.
        if (!ports || (!mark->GetMarkedGluePoints() && unmark))
            continue;
        for (quint16 k = 0; k < ports->GetCount(); ++k) {
            const CGVPortShape* port = ports->GetObject(k);
            if (rect && !rect->IsInside(Plus(port->GetAbsolutePos(shape), mark->GetPageView())))
                continue;
            GVXUShortCont* glue = mark->ForceMarkedGluePoints();
            if (!glue->IsSorted())
                glue->Sort();
            // The id of the port is stored and not its index k; UndirtyMrkPnt later checks these
            // ids with FindGluePoint, and PickGluePoint returns the same kind of id.
            const quint16 id = port->m_nPortId;
            const unsigned long pos = glue->GetPos(id);
            if (!unmark && pos == 0xFFFF) {
                glue->Insert(id, 0xFFFF);
                changed = true;
            } else if (unmark && pos != 0xFFFF) {
                glue->Remove(pos);
                changed = true;
            }
        }
    }
    if (changed) {
        AdjustMarkHdl(1);
        MarkListHasChanged();
    }
    return changed;
}

bool GVPMarkView::IsGluePointMarked(const CGVDrawShape* shape, quint16 id) const
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    const unsigned long n = m_aMark.FindObject(shape);
    if (n == 0xFFFF)
        return false;
    const GVXUShortCont* glue = m_aMark.GetMark(n)->GetMarkedGluePoints();
    return glue && glue->Exist(id);
}

// Finds the handle by its kind, shape and port id, and returns null when no such handle exists at
// the moment.
GVPHdl* GVPMarkView::GetGluePointHdl(const CGVDrawShape* shape, quint16 id) const
{
    for (quint32 i = 0; i < m_aHdl.GetHdlCount(); ++i) {
        GVPHdl* hdl = m_aHdl.GetObject(i);
        if (hdl->GetKind() == GVP_HDL_GLUE && hdl->GetObj() == shape && hdl->GetObjHdlNum() == id)
            return hdl;
    }
    return nullptr;
}

bool GVPMarkView::MarkNextGluePoint(int)
{
    if (m_bMrkPntDirty)
        UndirtyMrkPnt();
    m_aMark.ForceSort();
    return false;
}

bool GVPMarkView::MarkNextGluePoint(const GVPPoint&, int)
{
    return MarkNextGluePoint(0);
}

const GVPRect& GVPMarkView::GetMarkedGluePointsRect() const
{
    // One flag serves both rectangles, so a request for either brings the other up to date as
    // well.
    if (m_bMarkedPointsRectsDirty)
        ImpSetPointsRects();
    return m_aMarkedGluePointsRect;
}

// Finds a glue point of a marked shape under the given point. The shape and id arguments work both
// ways: for GVPPICK_NEXT they name the glue point to continue from, and on return they hold the
// hit. When nothing is hit they come back as null and 0.
bool GVPMarkView::PickGluePoint(const GVPPoint& point, CGVDrawShape*& shape, quint16& id, CGVPageView*& pageView,
                                unsigned long options) const
{
    const CGVDrawShape* inShape = shape;
    const quint16 inId = id;
    shape = nullptr;
    id = 0;
    pageView = nullptr;
    if (m_eEditMode != GVPEDITMODE_GLUEPOINTEDIT || !GetActualPainter())
        return false;
    const_cast<GVPMarkList&>(m_aMark).ForceSort();
    const bool backward = options & GVPPICK_BACKWARD;
    const bool next = options & GVPPICK_NEXT;
    const long n = long(m_aMark.GetMarkCount());
    long i;
    // Continuing needs the earlier shape to be still marked; without its mark there is no place to
    // go on from.
    if (next) {
        const unsigned long at = m_aMark.FindObject(inShape);
        if (at == 0xFFFF)
            return false;
        i = long(at);
    } else {
        // The usual search runs from the last mark to the first, and GVPPICK_BACKWARD turns this
        // round, both here and in the step of the loop.
        i = backward ? 0 : n - 1;
    }
    bool first = true;
    for (; i >= 0 && i < n; i += backward ? 1 : -1) {
        const GVPMark* mark = m_aMark.GetMark(i);
        CGVDrawShape* obj = mark->GetObj();
        const CGVPortShapeList* ports = obj ? obj->GetGluePointList() : nullptr;
        if (!ports)
            continue;
        // HitTest compares with positions relative to the page view, so the offset is taken off
        // the point instead of being added to each port.
        GVPPoint p = point;
        if (const CGVPageView* pv = mark->GetPageView())
            p = GVPPoint(p.x - pv->GetOffset().x, p.y - pv->GetOffset().y);
        // The earlier id is taken into account for the first mark alone; on later marks the ports
        // are tested from their beginning.
        const int hit = ports->HitTest(p, obj, backward, next && first, inId);
        first = false;
        // Both a negative result and 0xFFFF mean that no port was hit.
        if (hit >= 0 && hit != 0xFFFF) {
            shape = obj;
            id = ports->GetObject(quint16(hit))->m_nPortId;
            pageView = mark->GetPageView();
            return true;
        }
    }
    return false;
}

// Tells whether a port of a shape in the first page view's list lies near the point. Marks and
// edit mode play no part here.
bool GVPMarkView::HitTestPort(const GVPPoint& point) const
{
    const CGVPageView* pv = GetPageViewPvNum(0);
    if (!pv)
        return false;
    const int s = GetMarkHdlSizePixel();
    // The port may be off by the handle size on either side: with s = 4 and the point (100, 50)
    // the area spans 96 to 104 and 46 to 54.
    const GVPRect area(point.x - s, point.y - s, point.x + s, point.y + s);
    const GVPObjList* list = pv->GetObjList();
    for (unsigned long k = list ? list->count() : 0; k > 0; --k) {
        const CGVDrawShape* shape = list->GetObj(k - 1);
        const int layer = shape->GetLayer() & 0xFF;
        // Shapes on hidden layers are left out, and the test of the bounds spares looking at the
        // ports of shapes that are out of reach.
        if (!pv->GetVisibleLayers().Contains(quint8(layer)) || !shape->GetBoundRect().IsOver(area))
            continue;
        const CGVPortShapeList* ports = shape->GetGluePointList();
        for (quint16 i = 0; ports && i < ports->GetCount(); ++i)
            if (area.IsInside(ports->GetObject(i)->GetAbsolutePos(shape)))
                return true;
    }
    return false;
}

// ---- rubber bands of points and glue points ----

void GVPMarkView::ImpMarkPointsStart(const GVPPoint& point, int unmark, qint32& flag)
{
    // Common start of both point bands. The flag is a reference to m_bMarkingPoints or
    // m_bMarkingGluePoints and is set after BrkAction, so that ending an earlier action cannot
    // clear it again.
    BrkAction();
    m_aDragStat.Reset(point);
    m_aDragStat.NextPoint();
    const qint16 minMove = GetMinMoveLogic();
    m_aDragStat.SetMinMove(quint16(minMove == 0 ? 1 : minMove));
    m_pActionPainter = nullptr;
    ImpResetFrameAnimator();
    flag = 1;
    m_bUnmarking = unmark;
}

bool GVPMarkView::BegMarkPoints(const GVPPoint& point, int unmark)
{
    if (!HasMarkablePoints())
        return false;
    ImpMarkPointsStart(point, unmark, m_bMarkingPoints);
    return true;
}

bool GVPMarkView::BegMarkGluePoints(const GVPPoint& point, int unmark)
{
    if (!HasMarkableGluePoints())
        return false;
    ImpMarkPointsStart(point, unmark, m_bMarkingGluePoints);
    return true;
}

void GVPMarkView::MovMarkPoints(const GVPPoint& point)
{
    // Movement below the minimum distance is ignored, so a slight shake during a click shows no
    // band.
    if (!m_bMarkingPoints || !m_aDragStat.CheckMinMoved(point))
        return;
    HideMarkObjOrPoints(m_pActionPainter);
    m_aDragStat.NextMove(point);
    ShowMarkObjOrPoints(m_pActionPainter);
}

void GVPMarkView::MovMarkGluePoints(const GVPPoint& point)
{
    if (!m_bMarkingGluePoints || !m_aDragStat.CheckMinMoved(point))
        return;
    HideMarkObjOrPoints(m_pActionPainter);
    m_aDragStat.NextMove(point);
    ShowMarkObjOrPoints(m_pActionPainter);
}

bool GVPMarkView::EndMarkPoints()
{
    // Whether points can be marked is asked again, as the marks may have changed since the drag
    // began. BrkMarkPoints clears the flag in that case, and the next test returns false.
    if (!HasMarkablePoints() || !m_aDragStat.IsMinMoved())
        BrkMarkPoints();
    if (!m_bMarkingPoints)
        return false;
    HideMarkObjOrPoints(m_pActionPainter);
    // Cleared after the band was hidden, because hiding depends on this flag, and before the
    // points are marked.
    m_bMarkingPoints = 0;
    GVPRect r(m_aDragStat.GetFirstPoint().x, m_aDragStat.GetFirstPoint().y, m_aDragStat.GetCurrentPoint().x,
              m_aDragStat.GetCurrentPoint().y);
    // Puts the edges in order for a drag that ran to the left or upward, as the containment test
    // needs.
    r.Justify();
    MarkPoints(&r, m_bUnmarking);
    m_bUnmarking = 0;
    return true;
}

bool GVPMarkView::EndMarkGluePoints()
{
    if (!HasMarkableGluePoints() || !m_aDragStat.IsMinMoved())
        BrkMarkGluePoints();
    if (!m_bMarkingGluePoints)
        return false;
    HideMarkObjOrPoints(m_pActionPainter);
    // The flag for glue points takes the place of m_bMarkingPoints here; the order of hiding,
    // clearing and marking is the same as in EndMarkPoints.
    m_bMarkingGluePoints = 0;
    GVPRect r(m_aDragStat.GetFirstPoint().x, m_aDragStat.GetFirstPoint().y, m_aDragStat.GetCurrentPoint().x,
              m_aDragStat.GetCurrentPoint().y);
    r.Justify();
    MarkGluePoints(&r, m_bUnmarking);
    m_bUnmarking = 0;
    return true;
}

void GVPMarkView::BrkMarkPoints()
{
    if (!m_bMarkingPoints)
        return;
    // Has to come while the flag is still set, or the band would stay on display.
    HideMarkObjOrPoints(m_pActionPainter);
    m_bMarkingPoints = 0;
    m_bUnmarking = 0;
}

void GVPMarkView::BrkMarkGluePoints()
{
    if (!m_bMarkingGluePoints)
        return;
    HideMarkObjOrPoints(m_pActionPainter);
    m_bMarkingGluePoints = 0;
    m_bUnmarking = 0;
}

// ---- edit mode ----

void GVPMarkView::SetEditMode(CGVDrawViewEditMode mode)
{
    if (mode == m_eEditMode)
        return;
    // IsEdgeTool is asked before and after the switch, so that the glue flag for the edge tool is
    // touched just when the answer changes.
    const bool edge0 = IsEdgeTool();
    m_ePrevEditMode = m_eEditMode;
    m_eEditMode = mode;
    const bool edge1 = IsEdgeTool();
    if (m_ePrevEditMode != GVPEDITMODE_GLUEPOINTEDIT && mode == GVPEDITMODE_GLUEPOINTEDIT)
        ImpSetGlueVisible2(true);
    if (edge0 != edge1)
        ImpSetGlueVisible3(edge1);
    if (m_ePrevEditMode == GVPEDITMODE_GLUEPOINTEDIT && mode != GVPEDITMODE_GLUEPOINTEDIT) {
        ImpSetGlueVisible2(false);
        // Leaving glue point edit mode removes the marked glue points of all marks. This runs with
        // the new mode already in place.
        MarkGluePoints(nullptr, 1);
    }
}

// ---- tidying ----

void GVPMarkView::UndirtyMrkPnt() const
{
    // Notes whether an id was really removed, so the rectangles are recomputed just in that case.
    // The method is const because it is called from readers such as HasMarkedPoints; it works on
    // the lists the marks point to.
    bool removed = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        const CGVDrawShape* shape = mark->GetObj();
        if (GVXUShortCont* pts = mark->GetMarkedPoints()) {
            if (shape && shape->IsPolyObj()) {
                if (!pts->IsSorted())
                    pts->Sort();
                // Valid point ids run from 0 to the count less one. As the list is sorted, ids
                // that are too large stand at the end: with 5 points and the ids 1, 4, 5, 7, the
                // last two are removed and 1 and 4 stay.
                const quint32 max = shape->GetPointCount();
                while (pts->GetCount() > 0 && pts->GetObject(pts->GetCount() - 1) >= max) {
                    pts->Remove(pts->GetCount() - 1);
                    removed = true;
                }
            } else if (pts->GetCount() > 0) {
                pts->Clear();
                removed = true;
            }
        }
        if (GVXUShortCont* glue = mark->GetMarkedGluePoints()) {
            const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
            if (ports) {
                if (!glue->IsSorted())
                    glue->Sort();
                // Port ids have no upper bound to compare with, so each one is looked up among the
                // ports. Going from the back keeps the remaining positions valid while entries are
                // removed.
                for (unsigned long k = glue->GetCount(); k > 0; --k) {
                    if (ports->FindGluePoint(glue->GetObject(k - 1)) == 0xFFFF) {
                        glue->Remove(k - 1);
                        removed = true;
                    }
                }
            } else if (glue->GetCount() > 0) {
                // A shape without a port list cannot have marked glue points, so what is left over
                // from before is emptied.
                glue->Clear();
                removed = true;
            }
        }
    }
    if (removed)
        m_bMarkedPointsRectsDirty = 1;
    // Cleared at the end, which keeps further readers from repeating the work until something sets
    // the flag again.
    m_bMrkPntDirty = 0;
}

void GVPMarkView::ImpSetPointsRects() const
{
    // Both rectangles come from the present handles and not from the id lists, so the handles have
    // to be up to date. Point handles count when they are selected, glue handles regardless of
    // selection. Positions are taken in view coordinates.
    GVPRect points;
    GVPRect glue;
    for (quint32 i = 0; i < m_aHdl.GetHdlCount(); ++i) {
        const GVPHdl* hdl = m_aHdl.GetObject(i);
        if (hdl->GetKind() == GVP_HDL_POLY && hdl->IsSelected())
            Widen(points, Plus(hdl->GetPos(), hdl->GetPageView()));
        else if (hdl->GetKind() == GVP_HDL_GLUE)
            Widen(glue, Plus(hdl->GetPos(), hdl->GetPageView()));
    }
    m_aMarkedPointsRect = points;
    m_aMarkedGluePointsRect = glue;
    m_bMarkedPointsRectsDirty = 0;
}
