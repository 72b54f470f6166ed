/*
 * Keeps the handles of a mark view in one owning list whose order is also the paint order, so hit
 * testing walks it backwards to find what lies on top. The keyboard focus is held as an index into
 * that list, not as a pointer, and 0xFFFF means none. A change of focus or handle size is stored
 * first, and then the handles concerned are touched. Sorting rearranges the list by handle class,
 * while keyboard travel builds its own order and leaves the list alone.
 */
#include "kernel/view/gvphdllist.h"

#include "kernel/geometry/containersorter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpmarkview.h"

#include <QtCore/QVector>

#include <cmath>
#include "kernel/geometry/gvdrawcontext.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <functional>

GVPHdlList::GVPHdlList(GVPMarkView* view)
    : m_pView(view)
    , m_aList(1024, 32, 32)
{
}

GVPHdlList::~GVPHdlList()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<GVPHdl*>(m_aList.GetObject(i));
}

GVPHdl* GVPHdlList::GetObject(quint32 index) const
{
    // The bounds check turns an index past the end into null, which GetFocusHdl relies on as well.
    return index < m_aList.Count() ? static_cast<GVPHdl*>(m_aList.GetObject(index)) : nullptr;
}

GVPHdl* GVPHdlList::GetHdl(GVPHdlKind kind) const
{
    for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
        if (GetObject(i)->GetKind() == kind)
            return GetObject(i);
    return nullptr;
}

quint32 GVPHdlList::GetHdlNum(const GVPHdl* hdl) const
{
    if (hdl)
        for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
            if (GetObject(i) == hdl)
                return i;
    return 0xFFFF;
}

void GVPHdlList::AddHdl(GVPHdl* hdl, int atFront)
{
    if (!hdl)
        return;
    m_aList.Insert(hdl, atFront ? 0UL : m_aList.Count());
    hdl->SetHdlList(this);
}

GVPHdl* GVPHdlList::RemoveHdl(quint32 index)
{
    return index < m_aList.Count() ? static_cast<GVPHdl*>(m_aList.Remove(index)) : nullptr;
}

void GVPHdlList::Clear()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<GVPHdl*>(m_aList.GetObject(i));
    m_aList.Clear();
    // Only these two flags fall back; the handle size and the fine and move-outside settings
    // outlive the handles.
    SetRotateShear(false);
    SetDistortShear(false);
}

GVPHdl* GVPHdlList::GetFocusHdl() const
{
    return m_nFocusIndex == 0xFFFF ? nullptr : GetObject(m_nFocusIndex);
}

void GVPHdlList::SetFocusHdl(GVPHdl* hdl)
{
    if (!hdl || hdl == GetFocusHdl())
        return;
    const quint32 index = GetHdlNum(hdl);
    if (index == 0xFFFF)
        return;
    GVPHdl* previous = GetFocusHdl();
    // The index moves before either Touch, so both handles are already in their new focus state
    // when touched.
    m_nFocusIndex = index;
    if (previous)
        previous->Touch();
    hdl->Touch();
}

void GVPHdlList::ResetFocusHdl()
{
    GVPHdl* previous = GetFocusHdl();
    m_nFocusIndex = 0xFFFF;
    if (previous)
        previous->Touch();
}

// With three handles the default tries 2, 1, 0 and fromFirst tries 0, 1, 2. With afterGiven,
// handles are passed over up to and including the given one; if that one is not in the list,
// nothing is hit.
GVPHdl* GVPHdlList::HitTest(const GVPPoint& p, int fromFirst, int afterGiven, const GVPHdl* given) const
{
    const quint32 n = GetHdlCount();
    bool skipping = afterGiven != 0;
    const GVPSize size(m_nHdlSize, m_nHdlSize);
    for (quint32 k = 0; k < n; ++k) {
        GVPHdl* hdl = GetObject(fromFirst ? k : n - 1 - k);
        if (skipping) {
            if (hdl == given)
                skipping = false;
            continue;
        }
        if (hdl->IsHit(p, size))
            return hdl;
    }
    return nullptr;
}

double GVPHdlList::UnitsPerPixel() const
{
    GVDesignerHost* host = GVDesignerHost::Get();
    QWidget* editor = m_pView ? m_pView->GetWnd() : nullptr;
    // Without an editor that maps them, the scale the handles were last
    // painted at.
    if (!host || !editor)
        return m_dPaintedUnitsPerPixel;
    // A long stretch, so that whole page units still measure a high zoom.
    constexpr int kPixels = 1000;
    GVPPoint ends[2] = { GVPPoint(0, 0), GVPPoint(kPixels, 0) };
    host->MapToScene(editor, ends, 2);
    // If the 1000 pixels map to 250 units the result is 0.25, where a single pixel could have
    // rounded to 0. The absolute value keeps a mirrored mapping positive.
    const double units = std::abs(double(ends[1].x - ends[0].x));
    // A stretch that collapses to nothing gives 0.001, so the result stays above zero.
    return units > 0 ? units / kPixels : 1.0 / kPixels;
}

void GVPHdlList::TouchAll()
{
    for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
        GetObject(i)->Touch();
}

void GVPHdlList::SetHdlSize(quint16 size)
{
    if (size == m_nHdlSize)
        return;
    m_nHdlSize = size;
    TouchAll();
}

void GVPHdlList::SetMoveOutside(bool on)
{
    if (on == IsMoveOutside())
        return;
    SetFlag(4, on);
    TouchAll();
}

void GVPHdlList::SetFineHdl(bool on)
{
    if (on == IsFineHdl())
        return;
    SetFlag(8, on);
    TouchAll();
}

void GVPHdlList::DrawAll(GVBasePainter& painter) const
{
    // Handles are drawn on the device in thin, crisp lines, whatever pen
    // the painter keeps for shapes.
    CDC* dc = painter.GetDC();
    if (!dc)
        return;
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setPen(QPen(QColor(QRgb(0x0286FF)), 1, Qt::SolidLine));
    dc->setBrush(QColor(QRgb(0x798DFF)));
    // A horizontal scale of 2 stores 0.5. A scale of zero or less keeps the former value, which
    // also avoids a division by zero.
    if (dc->transform().m11() > 0)
        m_dPaintedUnitsPerPixel = 1.0 / dc->transform().m11();
    const GVPSize size(m_nHdlSize, m_nHdlSize);
    for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
        GetObject(i)->Draw(painter, size);
    dc->restore();
}

namespace {

int KindClass(const GVPHdl& h)
{
    // Tested before the kind, so a plus handle gets class 4 whatever its kind.
    if (h.IsPlusHdl())
        return 4;
    switch (h.GetKind()) {
    case GVP_HDL_REF1:
    case GVP_HDL_REF2:
    case GVP_HDL_MIRX: return 5;
    case GVP_HDL_GLUE: return 2;
    case GVP_HDL_USER: return 3;
    default: return 1;
    }
}

template <typename T>
int ComparePtr(const T* a, const T* b)
{
    if (a == b)
        return 0;
    // std::less orders unrelated pointers, which the built-in operator does not guarantee.
    return std::less<const T*>()(a, b) ? -1 : 1;
}

class ImpGVPHdlListSorter : public ContainerSorter
{
public:
    using ContainerSorter::ContainerSorter;
    // The criteria apply in turn: class, page view, shape, handle number, kind. The address comes
    // last, so only a handle compared with itself gives 0.
    int Compare(const void* first, const void* second) const override
    {
        const auto* a = static_cast<const GVPHdl*>(first);
        const auto* b = static_cast<const GVPHdl*>(second);
        const int ca = KindClass(*a), cb = KindClass(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (int c = ComparePtr(a->GetPageView(), b->GetPageView()))
            return c;
        if (int c = ComparePtr(a->GetObj(), b->GetObj()))
            return c;
        if (a->GetObjHdlNum() != b->GetObjHdlNum())
            return a->GetObjHdlNum() < b->GetObjHdlNum() ? -1 : 1;
        if (a->GetKind() == b->GetKind())
            return ComparePtr(a, b);
        return a->GetKind() < b->GetKind() ? -1 : 1;
    }
};

// Travel order: handles without a shape first, then by the shapes' z-order;
// within a shape list order, except path and control points by polygon
// and point.
bool TravelLess(const GVPHdlList& list, const GVPHdl* a, const GVPHdl* b)
{
    const CGVDrawShape* sa = a->GetObj();
    const CGVDrawShape* sb = b->GetObj();
    if (sa != sb) {
        if (!sa || !sb)
            return !sa;
        return sa->GetOrdNum() < sb->GetOrdNum();
    }
    const auto isPoint = [](const GVPHdl* h) { return h->GetKind() == GVP_HDL_POLY || h->GetKind() == GVP_HDL_BWGT; };
    if (sa && isPoint(a) && isPoint(b) && (a->GetPolyNum() != b->GetPolyNum() || a->GetPointNum() != b->GetPointNum())) {
        // Point 5 of polygon 0 comes before point 2 of polygon 1.
        if (a->GetPolyNum() != b->GetPolyNum())
            return a->GetPolyNum() < b->GetPolyNum();
        return a->GetPointNum() < b->GetPointNum();
    }
    return list.GetHdlNum(a) < list.GetHdlNum(b);
}

} // namespace

void GVPHdlList::Sort()
{
    // The focus index does not move along with its handle, so after the sort it can name another
    // one; then both are touched.
    GVPHdl* previous = GetFocusHdl();
    ImpGVPHdlListSorter(m_aList).DoSort();
    GVPHdl* now = GetFocusHdl();
    if (now != previous) {
        if (previous)
            previous->Touch();
        if (now)
            now->Touch();
    }
}

void GVPHdlList::TravelFocusHdl(bool forward)
{
    const quint32 n = GetHdlCount();
    if (m_nFocusIndex >= n)
        m_nFocusIndex = 0xFFFF;
    if (n == 0)
        return;
    GVPHdl* old = GetFocusHdl();
    // The old focus is dropped before the search, so running off either end needs no further step.
    if (old) {
        m_nFocusIndex = 0xFFFF;
        old->Touch();
    }
    QVector<GVPHdl*> order;
    order.reserve(int(n));
    for (quint32 i = 0; i < n; ++i)
        order.append(GetObject(i));
    std::stable_sort(order.begin(), order.end(),
                     [this](const GVPHdl* a, const GVPHdl* b) { return TravelLess(*this, a, b); });
    GVPHdl* next = nullptr;
    if (!old) {
        next = forward ? order.first() : order.last();
    } else {
        const int at = order.indexOf(old);
        const int to = forward ? at + 1 : at - 1;
        // With three handles, going forward from the last gives index 3 and leaves no focus; the
        // next forward call then starts at the first.
        if (to >= 0 && to < order.size())
            next = order[to];
    }
    if (next && next != old) {
        // The focus index counts in the list itself, whose order can differ from the travel order.
        m_nFocusIndex = GetHdlNum(next);
        next->Touch();
    }
}
