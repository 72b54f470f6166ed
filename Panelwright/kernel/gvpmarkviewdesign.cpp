// Designer members of the mark and edit views: marking by the keyboard
// modifiers, the selection handed to the designer's shell, the rotate
// handles, shapes and ports near a point and the quarter turns.
#include "kernel/view/gvpmarkview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gveditview.h"
#include "kernel/view/gvpageview.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The rotate handles' unit N: 10 pixels of the page editor.
constexpr int kRotateUnitPixels = 10;
// The general port search's tolerance.
constexpr int kPortSearchTol = 30;

// The arrow-style box's entry for a start and an end arrow type.
int ArrowIndex(int start, int end)
{
    // Each row holds a start type, an end type and the entry: start 2 with end 0 gives 4. A pair
    // not listed, such as 1 and 2, falls back to entry 0, the same as no arrows.
    static const int table[][3] = {
        { 0, 0, 0 }, { 1, 0, 1 }, { 0, 1, 2 }, { 1, 1, 3 }, { 2, 0, 4 },
        { 0, 2, 5 }, { 2, 2, 6 }, { 3, 0, 7 }, { 0, 3, 8 }, { 3, 3, 9 },
    };
    for (const auto& row : table)
        if (row[0] == start && row[1] == end)
            return row[2];
    return 0;
}

// Drawing and hit testing both ask this, so a shape without visible handles does not answer to
// them either.
bool HasNoRotateHandles(const CGVDrawShape* shape)
{
    switch (shape->GetObjIdentifier()) {
    case 2:
    case 9:
    case 20:
    case 29:
    case 30:
    case 31:
    case 123:
    case 124:
    case 141:
        return true;
    default:
        return false;
    }
}

GVPRect Grown(const GVPRect& r, int by)
{
    return GVPRect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

} // namespace

void GVPMarkView::ImpDesignerMarkListHasChanged()
{
    GVDesignerHost* host = GVDesignerHost::Get();
    if (!host)
        return;
    const int count = int(m_aMark.GetMarkCount());
    // With several shapes marked, the first one stands for the selection. With none, the host is
    // given null and its pen, colour and arrow settings are not sent, while the edit actions are
    // still updated with a count of 0.
    CGVDrawShape* first = count ? m_aMark.GetMark(0)->GetObj() : nullptr;
    host->SetCurrentShape(first);
    if (first) {
        host->SetPenWidth(first->IsNullPen() ? 0 : first->GetLineWidth());
        host->SetColorNoSignal(GVDesignerHost::FontColor, UToCr(first->GetFontColor()));
        host->SetColorNoSignal(GVDesignerHost::FillColor, UToCr(first->GetBkColor()));
        host->SetColorNoSignal(GVDesignerHost::LineColor, UToCr(first->GetLineColor()));
        host->SetColorNoSignal(GVDesignerHost::PatternColor, UToCr(first->GetPatternColor()));
        host->SetPenStyle(first->GetPenStyle());
        host->SetArrowStyle(ArrowIndex(first->GetStartArrowType(), first->GetEndArrowType()));
    }
    host->UpdateEditActions(count);
}

// Keeps the host from holding on to a shape of a view that has gone.
void GVPMarkView::ImpDesignerMarkViewGone()
{
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->SetCurrentShape(nullptr);
}

// ---- marking ----

void GVPMarkView::ImpDesignerMarkObj(CGVDrawShape* shape, CGVPageView* pageView, int unmark, int noUpdate)
{
    // These conditions also guard unmarking: a shape that has become hidden or not markable is not
    // taken off the list here.
    if (!shape || !pageView || !IsObjMarkable(shape, pageView) || !shape->IsVisible())
        return;
    BrkAction();
    if (unmark) {
        const unsigned long n = m_aMark.FindObject(shape);
        // 0xFFFF is FindObject's answer for a shape that is not marked.
        if (n != 0xFFFF)
            m_aMark.DeleteMark(n);
    } else {
        // Only a click replaces the selection; other callers add to it. With A and B marked, a
        // plain click on C leaves C alone, and Shift gives A, B and C. Clearing comes before the
        // search below, so a clicked shape that was already marked is inserted again.
        if (m_bImpClickMarking && !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
            m_aMark.Clear();
        if (m_aMark.FindObject(shape) == 0xFFFF)
            ImpInsertNewMark(shape, pageView);
    }
    // A caller that passes noUpdate has to announce the change and adjust the handles itself, for
    // example once after a batch.
    if (noUpdate)
        return;
    MarkListHasChanged();
    AdjustMarkHdl(1);
    if (!IsMarkHdlHidden())
        ShowMarkHdl(nullptr, 0);
}

bool GVPMarkView::ImpDesignerMarkObj(const GVPPoint& point, qint16 tolerance, int toggle, int deep)
{
    CGVDrawShape* shape = nullptr;
    CGVPageView* pv = nullptr;
    const unsigned long options = deep ? (GVPPICK_TESTMARKABLE | GVPPICK_DEEP) : GVPPICK_TESTMARKABLE;
    if (PickObj(point, ImpGetHitTolLogic(tolerance), shape, pv, options)) {
        // When the click moves from a single marked shape to another one, the selection inside the
        // old shape is reset before its mark goes.
        if (m_aMark.GetMarkCount() == 1) {
            CGVDrawShape* only = m_aMark.GetMark(0)->GetObj();
            if (only && only != shape)
                only->ResetAllSelection();
        }
        // The flag is up only for this one call, so that later calls to MarkObj from code do not
        // clear the selection. The result tells that a shape was hit, even if the click unmarked
        // it.
        m_bImpClickMarking = 1;
        MarkObj(shape, pv, toggle && IsObjMarked(shape) ? 1 : 0, 0);
        m_bImpClickMarking = 0;
        return true;
    }
    // A click beside the shapes keeps the selection while points are edited.
    if (HasMarkablePoints())
        return false;
    ClearAllMarkPoints();
    UnmarkAll(nullptr);
    InvalidateAllWin();
    return false;
}

bool GVPMarkView::ImpDesignerMarkObj(const GVPRect& rect, int unmark)
{
    // Control marks what the band touches, else what lies inside it.
    const bool touching = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    return ImpMarkObjsInRect(rect, unmark, touching, true);
}

void GVPMarkView::UnmarkAll(CGVPageView* pageView)
{
    if (m_aMark.GetMarkCount())
        UnmarkAllObj(pageView);
}

// ---- rotate handles ----

void GVPMarkView::ImpDesignerDrawRotateHandles(GVBasePainter* painter)
{
    // The stored rectangles keep their old values on these early returns, which is why
    // HitTestDuplicateArrow repeats both checks before it reads them.
    if (m_aMark.GetMarkCount() != 1)
        return;
    const CGVDrawShape* shape = m_aMark.GetMark(0)->GetObj();
    if (!shape || HasNoRotateHandles(shape))
        return;
    QPainter* dc = painter ? painter->GetDC() : nullptr;
    // Without an active painter the rectangles are still computed, and only the drawing is left
    // out.
    const bool drawing = dc && dc->isActive();
    // Page units per screen pixel: the handles keep their screen size at
    // every zoom instead of growing with it.
    double perPixel = 1.0;
    if (GVDesignerHost* host = GVDesignerHost::Get(); host && GetWnd()) {
        constexpr int kPixels = 1000;
        // The mapped points are whole numbers, so a long span is measured to keep the fraction: if
        // 1000 pixels map to 250 units, a pixel is 0.25 units, which a single mapped pixel could
        // not express. The minimum of 1 keeps the scale above zero.
        GVPPoint ends[2] = { GVPPoint(0, 0), GVPPoint(kPixels, 0) };
        host->MapToScene(GetWnd(), ends, 2);
        perPixel = std::max(1, std::abs(ends[1].x - ends[0].x)) / double(kPixels);
    } else if (drawing && dc->transform().m11() > 0) {
        // Without a host or window the painter's own scale serves: a factor of 2 gives 0.5 units
        // per pixel.
        perPixel = 1.0 / dc->transform().m11();
    }
    GVPRect r = GetMarkedObjRect();
    // An unset edge collapses on to the opposite one, so the handles stand round a line or a
    // point.
    if (r.right == GVP_RECT_EMPTY)
        r.right = r.left;
    if (r.bottom == GVP_RECT_EMPTY)
        r.bottom = r.top;
    r.Justify();
    // Two units N out from the edges, but at least two page units, so that
    // at a high zoom the grip never shares a unit with the frame handles.
    const double unit = kRotateUnitPixels * perPixel;
    // At one unit per pixel this is 20, so a shape whose left edge is at 100 has its left handle
    // centred on 80. At 0.05 units per pixel two units N are only 1, and the minimum raises that
    // to 2.
    const double out = std::max(2 * unit, 2.0);
    const QRectF g(r.left - out, r.top - out, r.right - r.left + 2 * out, r.bottom - r.top + 2 * out);
    // The order is left, top, right, bottom; HitTestDuplicateArrow reports these as sides 1 to 4.
    const QPointF centres[4] = { QPointF(g.left(), g.center().y()), QPointF(g.center().x(), g.top()),
                                 QPointF(g.right(), g.center().y()), QPointF(g.center().x(), g.bottom()) };
    // Integer division makes this 10 + 2 = 12 pixels.
    const int sidePixels = kRotateUnitPixels + kRotateUnitPixels / 4;
    const double half = sidePixels * perPixel / 2;
    for (int i = 0; i < 4; ++i) {
        const QPointF& c = centres[i];
        // Rounding outwards keeps a rectangle from collapsing at a high zoom: centre 80 with half
        // a side of 0.3 gives 79 to 81.
        m_aRotateHdlRects[i] = GVPRect(int(std::floor(c.x() - half)), int(std::floor(c.y() - half)),
                                       int(std::ceil(c.x() + half)), int(std::ceil(c.y() + half)));
    }
    if (!drawing)
        return;
    dc->save();
    const QTransform toPixels = dc->transform();
    // The squares are drawn in device pixels with their centres mapped through the saved
    // transform, so neither their size nor their frame scales with the zoom.
    dc->resetTransform();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setPen(QPen(QColor(22, 41, 54), 1));
    dc->setBrush(QColor(190, 214, 228));
    for (const QPointF& c : centres) {
        const QPointF p = toPixels.map(c);
        // The one-pixel frame adds a pixel to the width and height, so a rectangle of 11 covers
        // 12.
        dc->drawRect(QRect(qRound(p.x()) - sidePixels / 2, qRound(p.y()) - sidePixels / 2, sidePixels - 1,
                           sidePixels - 1));
    }
    dc->restore();
}

// Tests the rectangles left by the last ImpDesignerDrawRotateHandles, in page units. On a miss
// side is -1.
bool GVPMarkView::HitTestDuplicateArrow(const GVPPoint& point, int& side) const
{
    side = -1;
    if (m_aMark.GetMarkCount() != 1)
        return false;
    const CGVDrawShape* shape = m_aMark.GetMark(0)->GetObj();
    if (!shape || HasNoRotateHandles(shape))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (m_aRotateHdlRects[i].IsInside(point)) {
            side = i + 1;
            return true;
        }
    }
    return false;
}

// ---- shapes and ports near a point ----

CGVDrawShape* GVPMarkView::FindObjAtPoint(const GVPPoint& point, int tolerance) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return nullptr;
    // Goes through the list from its start, so of overlapping shapes the earliest one hit is
    // returned, whereas PickTopShape starts from the end of its candidates.
    for (unsigned long i = 0, n = page->count(); i < n; ++i) {
        CGVDrawShape* shape = page->GetObj(i);
        // The grown snap rectangle is a quick refusal before the exact hit test.
        if (!shape || !Grown(shape->GetSnapRect(), tolerance).IsInside(point))
            continue;
        if (CGVDrawShape* hit = shape->CheckHit(point, quint16(tolerance), nullptr))
            return hit;
    }
    return nullptr;
}

namespace {

// Whether the shape is still in the list or one of its groups.
bool OnList(const GVPObjList* list, const CGVDrawShape* shape)
{
    // Only pointer values are compared and the sought shape is never dereferenced, so it may
    // already be deleted. A null list counts as empty, which ends the descent at shapes without
    // members.
    for (unsigned long i = 0, n = list ? list->count() : 0; i < n; ++i) {
        const CGVDrawShape* s = list->GetObj(i);
        if (s == shape || (s && OnList(s->GetSubList(), shape)))
            return true;
    }
    return false;
}

} // namespace

// The remembered target may have left the page since it was set, so it is looked up at every call
// and given out only while the page or one of its groups still holds it.
CGVDrawShape* GVPMarkView::GetConnectTarget() const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!m_pImpConnectTarget || !page || !OnList(page, m_pImpConnectTarget))
        return nullptr;
    return m_pImpConnectTarget;
}

// A port of the connection target first, then the page's general search.
bool GVPMarkView::ImpFindPortAt(const GVPPoint& point, GVPPoint* port, bool keepFound) const
{
    if (!gfxData.m_nAutoLink)
        return false;
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return false;
    if (CGVDrawShape* target = GetConnectTarget()) {
        // Clearing the flag first makes it tell the outcome of this search alone; with keepFound
        // an earlier find survives a miss.
        if (!keepFound)
            target->m_bPortFound = 0;
        // The target's port wins even if another shape has a nearer one: 25 away on the target
        // beats 3 away elsewhere.
        if (page->FindTargetPort(target, point, kPortSearchTol)) {
            if (port)
                *port = target->m_ptFoundPort;
            return true;
        }
    }
    GVPPoint found;
    // Mode 1 asks for the nearest port among all visible shapes, not for the topmost shape's.
    if (!page->FindPortNear(point, 1, kPortSearchTol, found))
        return false;
    if (port)
        *port = found;
    return true;
}

bool GVPMarkView::PickPortAt(const GVPPoint& point, GVPPoint& port) const
{
    return ImpFindPortAt(point, &port, false);
}

// A miss leaves the target's found flag alone, but a hit on the target still records the port
// there.
bool GVPMarkView::HitTestPortAt(const GVPPoint& point) const
{
    return ImpFindPortAt(point, nullptr, true);
}

// ---- quarter turns ----

namespace {

// Adding half the extent to the near edge avoids summing two large coordinates: 100 to 301 gives
// 200. An empty rectangle yields its top left corner.
GVPPoint MarkedCentre(const GVPRect& r)
{
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

} // namespace

void CGVEditView::RotateMarked90()
{
    // All marked shapes turn about the centre of their common rectangle, taken before the turn. A
    // quarter turn is 9000, and only the sign differs from RotateMarkedMinus90.
    if (GetMarkedObjCount())
        RotateMarkedObj(MarkedCentre(GetMarkedObjRect()), -9000, 0);
}

void CGVEditView::RotateMarkedMinus90()
{
    if (GetMarkedObjCount())
        RotateMarkedObj(MarkedCentre(GetMarkedObjRect()), 9000, 0);
}
