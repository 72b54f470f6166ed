/*
 * Builds, places, shows and paints the handles around the current selection. SetMarkHandles
 * rebuilds the handle list m_aHdl from the mark list and the drag mode, using the reference points
 * that ForceRefToMarked must have set beforehand. ShowMarkHdl and HideMarkHdl switch m_bHdlShown
 * and m_bRefHdlShownOnly and ask for a repaint, and ToggleShownXor reads those flags to choose
 * what DrawMarkHdl paints. DrawRotateHandle also stores the rectangles that the two hit tests use
 * later, so their answers follow the last paint.
 */
#include "kernel/view/gvpmarkview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvmatrix.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdlline.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

const QColor kOutlineColor(2, 119, 234);

// One sentinel side is enough to make the rectangle empty. A rectangle with left equal to right is
// not empty here; it is a flat one, which SetMarkHandles treats separately.
bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// A path of one of the open kinds with exactly two points is a line.
bool IsTwoPointLine(const CGVDrawShape& shape)
{
    if (!shape.IsA(&CGVPathShape::CreateType))
        return false;
    switch (shape.GetObjIdentifier()) {
    case 2: case 9: case 10: case 12: case 14: case 23:
        return shape.GetPointCount() == 2;
    default:
        return false;
    }
}

// The painter's device when it can paint now.
QPainter* ActiveDC(GVBasePainter* painter)
{
    // A painter outside a paint pass yields null, so the drawing methods can be called at any time
    // and then paint nothing. A non-null result also proves that the painter argument was not
    // null.
    CDC* dc = painter ? painter->GetDC() : nullptr;
    return dc && dc->isActive() ? dc : nullptr;
}

QPoint ToPixel(GVBasePainter& painter, const GVPPoint& p)
{
    const GVPPoint d = painter.LogicToPixel(p);
    return QPoint(d.x, d.y);
}

} // namespace

// Returns true for one frame around the whole selection, false for the shapes' own handles. With
// no marks the result is true only if the first branch or a drag mode other than move picks the
// frame.
bool GVPMarkView::ImpIsFrameHandles() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    bool frame = false;
    bool askShapes = false;
    if (n > m_nFrameHandlesLimit || m_bForceFrameHandles) {
        // Even when the frame is forced, a single line, edge or one of the two listed kinds in
        // move mode is still asked for its own handles.
        const CGVDrawShape* shape = n == 1 ? m_aMark.GetMark(0)->GetObj() : nullptr;
        if (m_eDragMode == GVPDRAG_MOVE && shape && shape->GetObjInventor() == 100
            && (IsTwoPointLine(*shape) || shape->IsEdge() || shape->GetObjIdentifier() == 21
                || shape->GetObjIdentifier() == 25))
            askShapes = true;
        else
            frame = true;
    } else if (m_eDragMode != GVPDRAG_MOVE) {
        frame = true;
        // Rotation starts from the frame, but one polygon shape hands the decision over to the
        // shape test below.
        if (m_eDragMode == GVPDRAG_ROTATE) {
            for (unsigned long i = 0; i < n; ++i) {
                const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
                if (shape && shape->IsPolyObj()) {
                    frame = false;
                    askShapes = true;
                    break;
                }
            }
        }
    } else {
        askShapes = true;
    }
    if (askShapes && n > 0) {
        // A single shape without special drag is enough to bring the frame back.
        for (unsigned long i = 0; i < n && !frame; ++i) {
            const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
            if (shape && !shape->HasSpecialDrag())
                frame = true;
        }
    }
    // Two or more marks get the frame whatever was decided above, so own handles can appear only
    // for a single mark.
    return frame || n >= 2;
}

// Appends the extra handles that belong to one point handle. They go to the end of m_aHdl, so a
// caller walking the list must fix its end index before calling.
void GVPMarkView::ImpAddPlusHdls(GVPHdl& hdl, CGVPageView* pageView)
{
    CGVDrawShape* shape = hdl.GetObj();
    if (!shape)
        return;
    for (quint16 k = 0, n = shape->GetPlusHdlCount(hdl); k < n; ++k) {
        GVPHdl* plus = shape->GetPlusHdl(hdl, k);
        if (!plus)
            continue;
        plus->SetObj(shape);
        plus->SetPlusHdl(true);
        plus->SetPageView(pageView);
        m_aHdl.AddHdl(plus);
    }
}

void GVPMarkView::SetMarkHandles()
{
    // A focused path point keeps the focus when it is built again.
    const CGVDrawShape* focusObj = nullptr;
    GVPHdlKind focusKind = GVP_HDL_MOVE;
    quint16 focusPoly = 0, focusPoint = 0;
    // The focus is remembered as shape, kind, polygon and point number, because the handle itself
    // does not outlast the Clear call below.
    if (const GVPHdl* focus = m_aHdl.GetFocusHdl()) {
        if (focus->GetObj() && focus->GetObj()->IsA(&CGVPathShape::CreateType)
            && (focus->GetKind() == GVP_HDL_POLY || focus->GetKind() == GVP_HDL_BWGT)) {
            focusObj = focus->GetObj();
            focusKind = focus->GetKind();
            focusPoly = focus->GetPolyNum();
            focusPoint = focus->GetPointNum();
        }
    }
    m_aHdl.ResetFocusHdl();
    m_aHdl.Clear();
    m_aHdl.SetRotateShear(m_eDragMode == GVPDRAG_ROTATE);
    m_aHdl.SetDistortShear(m_eDragMode == GVPDRAG_SHEAR);

    const unsigned long n = m_aMark.GetMarkCount();
    m_pMarkedObj = n == 1 ? m_aMark.GetMark(0)->GetObj() : nullptr;
    // Holds the page view shared by all marks, or null as soon as one mark lies in a different
    // view.
    m_pMarkedPV = n > 0 ? m_aMark.GetMark(0)->GetPageView() : nullptr;
    for (unsigned long i = 1; i < n && m_pMarkedPV; ++i)
        if (m_aMark.GetMark(i)->GetPageView() != m_pMarkedPV)
            m_pMarkedPV = nullptr;

    if (ImpIsFrameHandles()) {
        const GVPRect& r = GetMarkedObjRect();
        if (!IsEmptyRect(r)) {
            // The flat cases are detected first, since eight handles on a line or a point would
            // lie on top of each other.
            const bool w0 = r.left == r.right;
            const bool h0 = r.top == r.bottom;
            const int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
            const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
            // Halving the distance instead of the sum avoids overflow with large coordinates.
            // Edges 10 and 25 give 10 + 15 / 2 = 17.
            const int cx = l + (rr - l) / 2;
            const int cy = t + (b - t) / 2;
            const auto add = [this](int x, int y, GVPHdlKind kind) { m_aHdl.AddHdl(new GVPHdl(GVPPoint(x, y), kind)); };
            if (w0 && h0) {
                // The modes other than move mark a flat frame by its two opposite corners. Move
                // mode uses edge handles instead: a frame with x 100 and y from 20 to 80 gets an
                // upper handle at (100, 20) and a lower one at (100, 80).
                add(l, t, GVP_HDL_UPLFT);
            } else if (m_eDragMode != GVPDRAG_MOVE && (w0 || h0)) {
                add(l, t, GVP_HDL_UPLFT);
                add(rr, b, GVP_HDL_LWRGT);
            } else if (w0) {
                add(cx, t, GVP_HDL_UPPER);
                add(cx, b, GVP_HDL_LOWER);
            } else if (h0) {
                add(l, cy, GVP_HDL_LEFT);
                add(rr, cy, GVP_HDL_RIGHT);
            } else {
                add(l, t, GVP_HDL_UPLFT);
                add(cx, t, GVP_HDL_UPPER);
                add(rr, t, GVP_HDL_UPRGT);
                add(l, cy, GVP_HDL_LEFT);
                add(rr, cy, GVP_HDL_RIGHT);
                add(l, b, GVP_HDL_LWLFT);
                add(cx, b, GVP_HDL_LOWER);
                add(rr, b, GVP_HDL_LWRGT);
            }
        }
    } else {
        for (unsigned long i = 0; i < n; ++i) {
            GVPMark* mark = m_aMark.GetMark(i);
            CGVDrawShape* shape = mark->GetObj();
            if (!shape)
                continue;
            const quint32 first = m_aHdl.GetHdlCount();
            shape->AddToHdlList(m_aHdl);
            // The range from first to end covers just what this shape added. It is taken before
            // ImpAddPlusHdls appends more, so extra handles are neither renumbered nor visited by
            // the loop.
            const quint32 end = m_aHdl.GetHdlCount();
            const bool poly = shape->IsPolyObj();
            const GVXUShortCont* points = mark->GetMarkedPoints();
            for (quint32 k = first; k < end; ++k) {
                GVPHdl* hdl = m_aHdl.GetObject(k);
                hdl->SetObj(shape);
                hdl->SetPageView(mark->GetPageView());
                // Numbers restart at 0 for the shape and must be set before the selection test,
                // which looks up this same number among the marked points.
                hdl->SetObjHdlNum(quint16(k - first));
                if (!poly)
                    continue;
                const bool selected = points && points->Exist(hdl->GetObjHdlNum());
                hdl->SetSelected(selected);
                if (selected || m_bPlusHdlAlways)
                    ImpAddPlusHdls(*hdl, mark->GetPageView());
            }
        }
    }

    // Marked glue points get handles in both cases, with the frame as well as with own handles.
    for (unsigned long i = 0; i < n; ++i) {
        GVPMark* mark = m_aMark.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        const GVXUShortCont* glue = mark->GetMarkedGluePoints();
        const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
        if (!glue || !ports)
            continue;
        for (unsigned long k = 0; k < glue->GetCount(); ++k) {
            const quint16 id = glue->GetObject(k);
            const quint16 index = ports->FindGluePoint(id);
            // The mark may still name a glue point that the shape no longer has; such an id is
            // skipped.
            if (index == 0xFFFF)
                continue;
            auto* hdl = new GVPHdl(ports->GetObject(index)->GetAbsolutePos(shape), GVP_HDL_GLUE);
            hdl->SetObj(shape);
            // The handle carries the glue point's id, not its index in the list.
            hdl->SetObjHdlNum(id);
            hdl->SetPageView(mark->GetPageView());
            m_aHdl.AddHdl(hdl);
        }
    }

    AddDragModeHdl(m_eDragMode);
    AddCustomHdl();
    m_aHdl.Sort();

    // The list has been rebuilt and sorted, so the old focus is searched by its identity. focusObj
    // is only compared, never dereferenced. Without a match no handle gets the focus.
    if (focusObj) {
        for (quint32 i = 0; i < m_aHdl.GetHdlCount(); ++i) {
            GVPHdl* hdl = m_aHdl.GetObject(i);
            if (hdl->GetObj() == focusObj && hdl->GetKind() == focusKind && hdl->GetPolyNum() == focusPoly
                && hdl->GetPointNum() == focusPoint) {
                m_aHdl.SetFocusHdl(hdl);
                break;
            }
        }
    }
}

// Adds the handles that belong to the mode rather than to a shape. Their positions come from
// m_aRef1 and m_aRef2 as they stand at this moment.
void GVPMarkView::AddDragModeHdl(GVPDragMode mode)
{
    switch (mode) {
    case GVPDRAG_ROTATE:
        m_aHdl.AddHdl(new GVPHdl(m_aRef1, GVP_HDL_REF1));
        break;
    case GVPDRAG_MIRROR: {
        auto* h2 = new GVPHdl(m_aRef2, GVP_HDL_REF2);
        auto* h1 = new GVPHdl(m_aRef1, GVP_HDL_REF1);
        // The axis line is constructed from its two end handles, so both must exist first. Numbers
        // 1, 2 and 3 follow the order in which line, first end and second end are added.
        auto* line = new GVPHdlLine(*h1, *h2, GVP_HDL_MIRX);
        h2->SetObjHdlNum(3);
        h1->SetObjHdlNum(2);
        line->SetObjHdlNum(1);
        m_aHdl.AddHdl(line);
        m_aHdl.AddHdl(h1);
        m_aHdl.AddHdl(h2);
        break;
    }
    case GVPDRAG_TRANSPARENCE:
    case GVPDRAG_GRADIENT:
        if (m_aMark.GetMarkCount() == 1 && m_aMark.GetMark(0)->GetObj())
            m_aMark.GetMark(0)->GetObj()->GetItemSet();
        break;
    default:
        break;
    }
}

// Flags the marked shapes as selected and leaves a lone primary shape as it is. With none or
// several, the first mark takes over: if the second and third of three marks are both primary, the
// flags become 1, 0, 0.
void GVPMarkView::ImpUpdateSelectedFlags()
{
    const unsigned long n = m_aMark.GetMarkCount();
    int primaries = 0;
    for (unsigned long i = 0; i < n; ++i) {
        if (CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj()) {
            shape->m_bSelected = 1;
            if (shape->m_bPrimarySelection)
                ++primaries;
        }
    }
    if (primaries == 1)
        return;
    for (unsigned long i = 0; i < n; ++i)
        if (CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj())
            shape->m_bPrimarySelection = i == 0 ? 1 : 0;
}

// Rebuilds the handles after the selection or its shapes have changed. The show argument counts
// only if the handles were visible on entry; handles that were hidden stay hidden.
void GVPMarkView::AdjustMarkHdl(int show)
{
    // Must be read before HideMarkHdl, which clears the flag.
    const int wasShown = m_bHdlShown;
    if (wasShown)
        HideMarkHdl(nullptr, 0);
    CheckMarked();
    SetMarkRects();
    SetMarkHandles();
    if (wasShown && show)
        ShowMarkHdl(nullptr, 0);
    ImpUpdateSelectedFlags();
    ImpWatchMarkedShapes();
}

void GVPMarkView::SetDragMode(GVPDragMode mode)
{
    // Resize is handled as move, so m_eDragMode is never set to resize here and switching between
    // the two causes no rebuild.
    if (mode == GVPDRAG_RESIZE)
        mode = GVPDRAG_MOVE;
    if (mode == m_eDragMode)
        return;
    m_eDragMode = mode;
    if (m_bHdlShown) {
        HideMarkHdl(nullptr, 0);
        // The reference points have to be moved first, because SetMarkHandles creates the
        // reference handles from them.
        ForceRefToMarked();
        SetMarkHandles();
        ShowMarkHdl(nullptr, 0);
    } else {
        ForceRefToMarked();
        SetMarkHandles();
    }
    if (m_aMark.GetMarkCount() > 0)
        MarkListHasChanged();
}

// Puts the reference points at their default place for the mode: the centre for rotation, a
// vertical axis for mirroring, two opposite corners for transparence and gradient. Other modes
// leave them unchanged.
void GVPMarkView::ForceRefToMarked()
{
    switch (m_eDragMode) {
    case GVPDRAG_ROTATE:
        m_aRef1 = GetMarkedObjRect().Center();
        break;
    case GVPDRAG_MIRROR: {
        GVBasePainter* p = m_pWinPainter;
        // Stay 0 without a window painter; the axis is then as long as the selection is high and
        // is not fitted to a window. The 64-bit type keeps the sums below from overflowing.
        qint64 minLen = 0, objDist = 0, dist = 0, outMin = 0, outMax = 0, outHeight = 0;
        if (p) {
            minLen = p->PixelToLogic(GVPSize(0, 50)).cy;
            objDist = p->PixelToLogic(GVPSize(0, 20)).cy;
            dist = p->PixelToLogic(GVPSize(0, 10)).cy;
            const qint64 originY = p->GetMapMode().GetOrigin().y;
            // The window painter stands for the host window, so the window
            // gives the output height.
            const GVPSize out = m_pHostWnd ? GVPSize(m_pHostWnd->width(), m_pHostWnd->height()) : p->GetOutputSizePixel();
            const qint64 height = p->PixelToLogic(out).cy;
            // Visible range in logical units, less a margin at both ends. With one unit per pixel,
            // origin 0 and a height of 600 it runs from 10 to 589, and the least axis length
            // becomes max(50, 579 / 4) = 144.
            outMin = dist - originY;
            outMax = (height - 1) - originY - dist;
            // A window too low for the margins gets a short range around its middle instead. A
            // height of 25 gives 10 to 14, which becomes 7 to 17.
            if (outMax - outMin < dist) {
                outMin = (outMin + outMax + 1) / 2 - (dist + 1) / 2;
                outMax = outMin + dist;
            }
            outHeight = outMax - outMin;
            minLen = std::max(minLen, outHeight / 4);
        }
        const GVPRect r = GetMarkedObjBoundRect();
        const GVPPoint c = r.Center();
        qint64 markHeight = IsEmptyRect(r) ? -1 : qint64(r.bottom) - r.top;
        if (markHeight < 0 && !IsEmptyRect(r))
            markHeight -= 2;
        const qint64 height = std::max(markHeight + 2 * objDist, minLen);
        // The half is rounded up, so an odd length puts the extra unit above the centre: length
        // 145 around 200 runs from 127 to 272.
        qint64 y1 = c.y - (height + 1) / 2;
        qint64 y2 = y1 + height;
        if (p) {
            // Capping the least length at the visible height guarantees that the two corrections
            // below cannot push the axis out at the opposite end. With range 10 to 589 and length
            // 144, an axis from -42 to 102 becomes 10 to 154.
            minLen = std::min(minLen, outHeight);
            if (y1 < outMin) {
                y1 = outMin;
                y2 = std::max(y2, y1 + minLen);
            }
            if (y2 > outMax) {
                y2 = outMax;
                y1 = std::min(y1, y2 - minLen);
            }
        }
        m_aRef1 = GVPPoint(c.x, int(y1));
        m_aRef2 = GVPPoint(c.x, int(y2));
        break;
    }
    case GVPDRAG_TRANSPARENCE:
    case GVPDRAG_GRADIENT: {
        const GVPRect r = GetMarkedObjBoundRect();
        m_aRef1 = GVPPoint(r.left, r.top);
        // A side that is empty falls back to the left or top edge, so the sentinel never ends up
        // as a coordinate.
        m_aRef2 = GVPPoint(r.right == GVP_RECT_EMPTY ? r.left : r.right,
                           r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom);
        break;
    }
    default:
        break;
    }
}

void GVPMarkView::SetRef1(const GVPPoint& point)
{
    if (m_eDragMode != GVPDRAG_ROTATE && m_eDragMode != GVPDRAG_MIRROR)
        return;
    m_aRef1 = point;
    // The existing handle is moved in place, which spares a rebuild and keeps the focus.
    if (GVPHdl* hdl = m_aHdl.GetHdl(GVP_HDL_REF1))
        hdl->SetPos(point);
    ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::SetRef2(const GVPPoint& point)
{
    if (m_eDragMode != GVPDRAG_MIRROR)
        return;
    m_aRef2 = point;
    if (GVPHdl* hdl = m_aHdl.GetHdl(GVP_HDL_REF2))
        hdl->SetPos(point);
    ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::ShowMarkHdl(GVBasePainter* painter, int)
{
    ImpShowMarkHdl(painter, nullptr, 0);
    RefreshAllIAOManagers();
}

void GVPMarkView::ImpShowMarkHdl(GVBasePainter* painter, const YPLRegion*, int)
{
    if (m_bHdlShown)
        return;
    // If the reference handles stayed visible, only the others are drawn now. The flag must
    // therefore be read before it is cleared.
    DrawMarkHdl(painter, m_bRefHdlShownOnly ? -1 : 0);
    m_bRefHdlShownOnly = 0;
    m_bHdlShown = 1;
    // What is shown is painted by the next repaint.
    if (m_aHdl.GetHdlCount() > 0 || m_aMark.GetMarkCount() > 0)
        InvalidateAllWin();
}

// Drops the shown state and requests a repaint. Reference handles can be kept visible by the
// argument, but not with fine handles, and the wish is recorded only if the handles were shown.
void GVPMarkView::HideMarkHdl(GVBasePainter*, int keepReferenceHandles)
{
    if (m_aHdl.IsFineHdl())
        keepReferenceHandles = 0;
    if (m_bHdlShown) {
        m_bHdlShown = 0;
        m_bRefHdlShownOnly = keepReferenceHandles;
        if (m_aHdl.GetHdlCount() > 0 || m_aMark.GetMarkCount() > 0)
            InvalidateAllWin();
    }
    RefreshAllIAOManagers();
}

void GVPMarkView::SetMarkHdlHidden(int hidden)
{
    hidden = hidden ? 1 : 0;
    if (hidden == m_bHdlHidden)
        return;
    // This clears m_bHdlShown, so AdjustMarkHdl rebuilds the handles without showing them. A later
    // ShowMarkHdl, such as the one in ImpAfterPaint, turns them on again.
    HideMarkHdl(nullptr, 0);
    m_bHdlHidden = hidden;
    AdjustMarkHdl(1);
    RefreshAllIAOManagers();
}

void GVPMarkView::ImpAfterPaint()
{
    // No drag method and no text edit run at this layer.
    if (m_bHdlShown)
        return;
    ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::ToggleShownXor(GVBasePainter* painter, const YPLRegion* region)
{
    CGVSnapView::ToggleShownXor(painter, region);
    if ((m_bMarkingObj || m_bMarkingPoints || m_bMarkingGluePoints) && m_aDragStat.IsShown())
        DrawMarkObjOrPoints(painter);
    if (m_bHdlShown)
        DrawMarkHdl(painter, 0);
    else if (m_bRefHdlShownOnly)
        DrawMarkHdl(painter, 2);
}

// Draws the dashed selection outline and then the handles. Mode 0 draws all handles, mode 2 only
// the reference handles and the mirror axis, and other values all except those.
void GVPMarkView::DrawMarkHdl(GVBasePainter* painter, int mode) const
{
    if (m_bHdlHidden)
        return;
    if (m_aHdl.IsFineHdl())
        mode = 0;
    GVBasePainter* pnt = painter ? painter : m_pWinPainter;
    QPainter* dc = ActiveDC(pnt);
    if (!dc)
        return;

    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    QPen outline(kOutlineColor, 1, Qt::DashLine);
    dc->setPen(outline);
    dc->setBrush(Qt::NoBrush);
    const GVPMarkList marks(m_aMark);
    QList<GVPPoint> pts;
    if (marks.GetMarkCount() == 1) {
        if (CGVDrawShape* shape = marks.GetMark(0)->GetObj())
            shape->GetBoundPts(pts);
    } else if (marks.GetMarkCount() > 1) {
        GVPRect r = GetMarkSnap();
        if (!IsEmptyRect(r))
            pts = {GVPPoint(r.left, r.top), GVPPoint(r.right, r.top), GVPPoint(r.right, r.bottom),
                   GVPPoint(r.left, r.bottom)};
    }
    // Only an outline of exactly four points is drawn; the modulo joins the last corner to the
    // first.
    if (pts.size() == 4)
        for (int i = 0; i < 4; ++i)
            dc->drawLine(ToPixel(*pnt, pts[i]), ToPixel(*pnt, pts[(i + 1) % 4]));
    dc->restore();

    // DrawAll cannot leave handles out, so filtering by mode and hiding the handle of a point
    // being inserted need this loop.
    if (m_bInsPolyPoint || mode != 0) {
        dc->save();
        dc->setRenderHint(QPainter::Antialiasing, false);
        dc->setPen(QPen(kOutlineColor, 1, Qt::SolidLine));
        dc->setBrush(QColor(160, 224, 255));
        const GVPSize size(m_aHdl.GetHdlSize(), m_aHdl.GetHdlSize());
        for (quint32 i = 0; i < m_aHdl.GetHdlCount(); ++i) {
            const GVPHdl* hdl = m_aHdl.GetObject(i);
            const bool ref = hdl->GetKind() == GVP_HDL_REF1 || hdl->GetKind() == GVP_HDL_REF2
                || hdl->GetKind() == GVP_HDL_MIRX;
            if (m_bInsPolyPoint && m_pMarkedObj && hdl->GetObj() == m_pMarkedObj
                && hdl->GetObjHdlNum() == quint16(m_nInsPointNum))
                continue;
            if (mode == 2 && !ref)
                continue;
            if (mode != 0 && mode != 2 && ref)
                continue;
            hdl->Draw(*pnt, size);
        }
        dc->restore();
    } else {
        m_aHdl.DrawAll(*pnt);
    }
}

// Paints the rotation circle above the selection and, for a single mark, the menu triangle at its
// right. Without marks or an active painter it returns before the stored hit rectangles are
// touched.
void GVPMarkView::DrawRotateHandle(GVBasePainter* painter)
{
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerDrawRotateHandles(painter);
    QPainter* dc = ActiveDC(painter);
    const int d = 30;
    const int b = 10;
    const GVPRect r = GetMarkedObjRect();
    const GVPPoint c = r.Center();
    const unsigned long n = m_aMark.GetMarkCount();
    GVPRect wide(r);
    wide.InflateRect(d, d, d, d);
    // Middle of the upper edge after widening by d. A frame from (100, 50) to (200, 150) puts the
    // circle's centre at (150, 20).
    GVPPoint h(std::min(wide.left, wide.right) + (std::max(wide.left, wide.right) - std::min(wide.left, wide.right)) / 2,
               std::min(wide.top, wide.bottom));
    bool circle = true;
    if (n == 1) {
        CGVDrawShape* shape = m_aMark.GetMark(0)->GetObj();
        if (shape && shape->m_bNoRotate)
            circle = false;
        else if (shape && shape->GetRotateAngle() != 0) {
            // Turns the shape's own rotation point around the centre: shift the centre to the
            // origin, rotate, shift back. The three steps must keep this order. An angle value of
            // 900 leads to Rotate(-90).
            CGVMatrix m;
            m.Move(-c.x, -c.y);
            m.Rotate(-(shape->GetRotateAngle() / 10));
            m.Move(c.x, c.y);
            h = shape->GetRotatePoint(d);
            m.ChangeValue(h);
        }
    }
    if (n == 0 || !dc)
        return;
    dc->save();
    if (circle) {
        m_aRotateRect.CreateFromCenter(h, GVPSize(b, b));
        dc->setPen(QPen(QColor(22, 41, 54), 1));
        dc->setBrush(QColor(190, 214, 228));
        const QPoint tl = ToPixel(*painter, GVPPoint(m_aRotateRect.left, m_aRotateRect.top));
        // QRect built from two points includes both corners, hence one unit less at the right and
        // bottom.
        const QPoint br = ToPixel(*painter, GVPPoint(m_aRotateRect.right - 1, m_aRotateRect.bottom - 1));
        dc->drawEllipse(QRect(tl, br));
    }
    if (n == 1) {
        const int right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
        m_aMenuRect.CreateFromCenter(GVPPoint(right + 2 * b, r.top), GVPSize(b, b));
        dc->setPen(Qt::NoPen);
        dc->setBrush(QColor(0, 0, 0x7A));
        const QPoint pts[3] = {
            ToPixel(*painter, GVPPoint(m_aMenuRect.left, m_aMenuRect.top)),
            ToPixel(*painter, GVPPoint(m_aMenuRect.right, m_aMenuRect.top + (m_aMenuRect.bottom - m_aMenuRect.top) / 2)),
            ToPixel(*painter, GVPPoint(m_aMenuRect.left, m_aMenuRect.bottom))};
        dc->drawPolygon(pts, 3);
    }
    dc->restore();
}

bool GVPMarkView::HitTestRotate(const GVPPoint& point) const
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (n == 0)
        return false;
    // Needed because no circle is painted for such a shape, while m_aRotateRect may still hold the
    // place of an earlier one.
    if (n == 1 && m_aMark.GetMark(0)->GetObj() && m_aMark.GetMark(0)->GetObj()->m_bNoRotate)
        return false;
    return m_aRotateRect.PtInRect(point);
}

bool GVPMarkView::HitTestMenu(const GVPPoint& point) const
{
    // The triangle exists only for a single mark; the count keeps a rectangle left from an earlier
    // selection from being hit.
    return m_aMark.GetMarkCount() == 1 && m_aMenuRect.PtInRect(point);
}

quint16 GVPMarkView::GetMarkHdlSizePixel() const
{
    return quint16(2 * m_aHdl.GetHdlSize() + 1);
}

void GVPMarkView::SetMarkHdlSizePixel(quint16 pixels)
{
    // Handles have odd widths of 2 * size + 1. A request for 7 gives size 3 and reads back as 7, 8
    // gives size 4 and reads back as 9, and anything below 3 ends up as 3.
    const quint16 size = pixels < 3 ? 1 : quint16(pixels / 2);
    if (size == m_aHdl.GetHdlSize())
        return;
    const int shown = m_bHdlShown;
    if (shown)
        HideMarkHdl(nullptr, 0);
    m_aHdl.SetHdlSize(size);
    if (shown)
        ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::SetSolidMarkHdl(int on)
{
    if ((on != 0) == m_aHdl.IsFineHdl())
        return;
    const int shown = m_bHdlShown;
    if (shown)
        HideMarkHdl(nullptr, 0);
    m_aHdl.SetFineHdl(on != 0);
    if (shown)
        ShowMarkHdl(nullptr, 0);
}

void GVPMarkView::SetFrameHandles(int force)
{
    force = force ? 1 : 0;
    if (force == m_bForceFrameHandles)
        return;
    // ImpIsFrameHandles reads the flag, so it is asked before and after the change. With two marks
    // both answers are true, and only the flag changes, without a rebuild.
    const bool before = ImpIsFrameHandles();
    m_bForceFrameHandles = force;
    if (before != ImpIsFrameHandles()) {
        AdjustMarkHdl(1);
        MarkListHasChanged();
    }
}
