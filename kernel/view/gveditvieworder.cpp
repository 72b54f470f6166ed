// The edit view: drawing order, alignment and distribution of the marked
// shapes.
#include "kernel/view/gveditview.h"

#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvpageview.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One sentinel is enough: a rectangle with only its right or only its bottom missing already
// counts as empty. Left and top are not looked at, and AlignMarkedObjects still uses them as a
// position in that case.
bool isEmpty(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// The width used for distributing: one more than the rectangle's size.
long distWidth(const GVPRect& r)
{
    // An empty rectangle counts as 1, so the sentinel never enters the subtraction below.
    if (isEmpty(r))
        return 1;
    // A rectangle from 10 to 19 gives 19 - 10 + 2 = 11. One whose right lies left of its left edge
    // gives the plain negative difference, with nothing added.
    return r.right >= r.left ? long(r.right) - r.left + 2 : long(r.right) - r.left;
}

long distHeight(const GVPRect& r)
{
    if (isEmpty(r))
        return 1;
    return r.bottom >= r.top ? long(r.bottom) - r.top + 2 : long(r.bottom) - r.top;
}

// Says whether alignment must leave a shape where it is. AlignMarkedObjects uses such shapes as
// the reference for the others and skips them when it moves.
bool isFixed(const CGVDrawShape& shape)
{
    // The bytes are filled before the call, so bit 0x02 of the first byte counts as set unless the
    // shape clears it. A cleared bit, or move protection, makes the shape fixed.
    quint8 info[3] = { 0xFF, 0xFF, 0xFD };
    shape.TakeObjInfo(info);
    return !(info[0] & 0x02) || shape.m_bMoveProtect;
}

} // namespace

// Carries out one move of an order command: the list is changed first, then the undo action gets
// the old and the new position, then the view is told. The caller must have an undo step open and
// a model set.
void CGVEditView::ImpMoveMarked(CGVDrawShape* shape, unsigned long from, unsigned long to)
{
    shape->GetObjList()->SetObjectOrdNum(from, to);
    m_pModel->AddUndo(new CGVUndoObjOrdNum(*shape, unsigned(from), unsigned(to)));
    ObjOrderChanged(shape, from, to);
}

// The walk of the four order commands: upward from the topmost mark, each
// shape may rise to the limit, which then drops by one; downward the other
// way round. place() gives the position for one shape from its current one
// and the limit. The first shape of each list starts from the list's end.
template <typename Before, typename Place>
void CGVEditView::ImpOrderCommand(const QString& title, bool upward, const CGVDrawShape* skip, Before before,
                                  Place place)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // The step is opened before before() runs, because before() may itself call an order command.
    // That inner command opens and closes its own step inside this one.
    m_pModel->BegUndo(title);
    // The walk relies on sorted marks: those of one list must be neighbours and in drawing order,
    // otherwise the limit would restart or a shape could pass another marked one.
    m_aMark.ForceSort();
    before();
    // Counted only after before(), which may take a mark out and put it back.
    const unsigned long n = m_aMark.GetMarkCount();
    for (unsigned long i = 0; i < n; ++i)
        m_aMark.GetMark(i)->GetObj()->GetOrdNum();
    bool changed = false;
    const GVPObjList* prevList = nullptr;
    long limit = 0;
    for (unsigned long k = 0; k < n; ++k) {
        CGVDrawShape* shape = m_aMark.GetMark(upward ? n - 1 - k : k)->GetObj();
        if (shape == skip)
            continue;
        GVPObjList* list = shape->GetObjList();
        if (!list)
            continue;
        // Each list has its own positions, so the limit starts again at its last index, or at 0
        // for the downward walk.
        if (list != prevList) {
            limit = upward ? long(list->count()) - 1 : 0;
            prevList = list;
        }
        const long now = long(shape->GetOrdNum());
        // The returned position also becomes the new limit, so the next shape cannot pass this
        // one. With five shapes and marks at 1 and 3, moving to the top sends 3 to 4, drops the
        // limit to 3 and then sends 1 to 3; the two keep their order.
        limit = place(shape, list, now, limit);
        if (limit != now) {
            ImpMoveMarked(shape, static_cast<unsigned long>(now), static_cast<unsigned long>(limit));
            changed = true;
        }
        // The limit moves on even if the shape stayed in place, because its position is taken
        // either way.
        limit += upward ? -1 : 1;
    }
    EndUndo();
    if (changed)
        MarkListHasChanged();
}

// Raises each marked shape just past the next shape above it whose bounds overlap its own. If none
// overlaps before the limit, the shape goes to the limit itself.
void CGVEditView::MovMarkedToTop()
{
    ImpOrderCommand(QStringLiteral("Move Top"), true, nullptr, [] {},
                    [this](CGVDrawShape* shape, GVPObjList* list, long now, long limit) {
        const GVPRect bound = shape->GetBoundRect();
        CGVDrawShape* max = GetMaxToTopObj(shape);
        // The shape has to stay below this one, so the limit is at most the position under it.
        // Position 0 is handled apart to keep the limit from becoming -1.
        if (max) {
            const long pm = long(max->GetOrdNum());
            limit = pm == 0 ? 0 : std::min(limit, pm - 1);
        }
        // A limit below the present position would turn the rise into a descent, so the shape then
        // stays where it is.
        limit = std::max(limit, now);
        for (long p = now + 1; p < limit; ++p) {
            CGVDrawShape* other = list->GetObj(static_cast<unsigned long>(p));
            if (!other)
                break;
            if (other == max)
                return p - 1;
            // Taking the position of the overlapped shape is enough to pass it, since that shape
            // slides down by one. From 2, with an overlap at 4, the result is 4 and the other
            // shape ends at 3.
            if (bound.IsOver(other->GetBoundRect()))
                return p;
        }
        return limit;
    });
}

// Mirrors MovMarkedToTop: each marked shape sinks just below the next overlapping shape under it,
// or to the lower limit if there is none.
void CGVEditView::MovMarkedToBtm()
{
    ImpOrderCommand(QStringLiteral("Move Bottom"), false, nullptr, [] {},
                    [this](CGVDrawShape* shape, GVPObjList* list, long now, long limit) {
        const GVPRect bound = shape->GetBoundRect();
        CGVDrawShape* max = GetMaxToBtmObj(shape);
        if (max) {
            // The lowest position allowed is the one above the blocking shape. The second clamp
            // keeps a shape that is already lower from being lifted.
            limit = std::max(limit, long(max->GetOrdNum()) + 1);
            limit = std::min(limit, now);
        }
        // The shape at the limit needs no test, as the result is the limit whether it overlaps or
        // not.
        for (long p = now == 0 ? 0 : now - 1; p > limit; --p) {
            CGVDrawShape* other = list->GetObj(static_cast<unsigned long>(p));
            if (!other)
                break;
            if (other == max)
                return p + 1;
            if (bound.IsOver(other->GetBoundRect()))
                return p;
        }
        return limit;
    });
}

// Without a reference only the list's end and the shape's own upper bound limit the move. The undo
// title is that of PutMarkedInFrontOfObj.
void CGVEditView::PutMarkedToTop()
{
    PutMarkedInFrontOfObj(nullptr);
}

void CGVEditView::PutMarkedToBtm()
{
    PutMarkedBehindObj(nullptr);
}

// With a marked reference, the other marks first go to the far end so that
// they gather beside it on their way back. An unmarked reference moves only
// the marks on its near side: the others stay where they are.
void CGVEditView::ImpSetAsideMarkedReference(const CGVDrawShape* ref, bool toBottom)
{
    // Without a reference there is nothing to gather beside. This also ends the recursion, since
    // the calls below come back through here with a null reference.
    if (!ref)
        return;
    const unsigned long at = m_aMark.FindObject(ref);
    if (at == YPL_NO_POSITION)
        return;
    // The mark is copied before it is deleted, so the reference can be marked again with the same
    // entry.
    GVPMark refMark(*m_aMark.GetMark(at));
    m_aMark.DeleteMark(at);
    // With its mark gone, the reference is left out of this move and the other marks go past it to
    // the far end.
    toBottom ? PutMarkedToBtm() : PutMarkedToTop();
    // The reference is marked again and the list sorted, because the outer walk counts and visits
    // the marks right after this.
    m_aMark.InsertEntry(refMark);
    m_aMark.ForceSort();
}

// Moves the marked shapes directly above the reference, or as high as they may go if it is null.
// The reference itself is passed as the shape to skip.
void CGVEditView::PutMarkedInFrontOfObj(const CGVDrawShape* ref)
{
    ImpOrderCommand(QStringLiteral("Move Front Of Shape"), true, ref, [&] { ImpSetAsideMarkedReference(ref, true); },
                    [this, ref](CGVDrawShape* shape, GVPObjList* list, long now, long target) {
        if (CGVDrawShape* max = GetMaxToTopObj(shape)) {
            const long pm = long(max->GetOrdNum());
            target = pm == 0 ? 0 : std::min(target, pm - 1);
            target = std::max(target, now);
        }
        if (ref) {
            // Positions in different lists cannot be compared, so a shape from another list stays
            // in place.
            if (ref->GetObjList() != list)
                return now;
            // The reference's position is read anew for each shape because every move shifts it.
            // With the reference at 4, a shape from 1 goes to 4 and the reference slips to 3; the
            // next shape from below goes to 3, right between the two.
            target = std::min(target, long(ref->GetOrdNum()));
            // A shape already above the reference is not pulled down to it.
            if (target < now)
                target = now;
        }
        return target;
    });
}

// Mirrors PutMarkedInFrontOfObj downward. With the reference at 2, a shape from 6 goes to 2 and
// the reference rises to 3, so the shape ends directly below it.
void CGVEditView::PutMarkedBehindObj(const CGVDrawShape* ref)
{
    ImpOrderCommand(QStringLiteral("Move Behind of Shape"), false, ref, [&] { ImpSetAsideMarkedReference(ref, false); },
                    [this, ref](CGVDrawShape* shape, GVPObjList* list, long now, long target) {
        if (CGVDrawShape* max = GetMaxToBtmObj(shape)) {
            target = std::max(target, long(max->GetOrdNum()) + 1);
            target = std::min(target, now);
        }
        if (ref) {
            if (ref->GetObjList() != list)
                return now;
            target = std::max(target, long(ref->GetOrdNum()));
            if (target > now)
                target = now;
        }
        return target;
    });
}

// Reverses the marked shapes among the positions they hold, separately for each page view;
// unmarked shapes keep their places. The marks must be sorted, as the swaps need the first
// position of a pair to be the lower one.
void CGVEditView::ReverseOrderOfMarked()
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n || !m_pModel)
        return;
    m_aMark.ForceSort();
    m_pModel->BegUndo(QStringLiteral("Reverse Order"));
    bool changed = false;
    unsigned long a0 = 0;
    while (a0 < n) {
        CGVPageView* pv = m_aMark.GetMark(a0)->GetPageView();
        unsigned long c0 = a0;
        // Extends c0 to the last neighbouring mark of the same page view.
        while (c0 + 1 < n && m_aMark.GetMark(c0 + 1)->GetPageView() == pv)
            ++c0;
        GVPObjList* list = pv ? pv->GetObjList() : m_aMark.GetMark(a0)->GetObj()->GetObjList();
        unsigned long a = a0;
        unsigned long c = c0;
        // Pairs are swapped from the outside in. With marks at 1, 4 and 6, the shapes at 1 and 6
        // change places and the middle one stays.
        while (a < c && list) {
            CGVDrawShape* sa = m_aMark.GetMark(a)->GetObj();
            CGVDrawShape* sc = m_aMark.GetMark(c)->GetObj();
            const unsigned long o1 = sa->GetOrdNum();
            const unsigned long o2 = sc->GetOrdNum();
            // Both actions are recorded before the moves. The second one starts at o2 - 1, because
            // the first move will already have shifted that shape down by one.
            m_pModel->AddUndo(new CGVUndoObjOrdNum(*sa, unsigned(o1), unsigned(o2)));
            m_pModel->AddUndo(new CGVUndoObjOrdNum(*sc, unsigned(o2 - 1), unsigned(o1)));
            list->SetObjectOrdNum(o1, o2);
            // This move lifts the shapes in between by one again, so they end where they began.
            list->SetObjectOrdNum(o2 - 1, o1);
            changed = true;
            ++a;
            --c;
        }
        a0 = c0 + 1;
    }
    EndUndo();
    if (changed)
        MarkListHasChanged();
}

// Moves the shapes that are not fixed to a common reference: the union of the fixed marked shapes,
// else the page inside its borders for a single mark, else the rectangle around all marks.
void CGVEditView::AlignMarkedObjects(GVPHorAlign hor, GVPVertAlign vert, int boundRects)
{
    const unsigned long n = m_aMark.GetMarkCount();
    if ((hor == GVPHALIGN_NONE && vert == GVPVALIGN_NONE) || !n || !m_pModel)
        return;
    m_aMark.ForceSort();
    QString title = m_aMark.GetMarkDescription();
    if (hor != GVPHALIGN_NONE && vert != GVPVALIGN_NONE) {
        title = hor == GVPHALIGN_CENTER && vert == GVPVALIGN_CENTER ? QStringLiteral("Align Center")
                                                                   : QStringLiteral("Align");
    } else if (hor != GVPHALIGN_NONE) {
        if (hor == GVPHALIGN_LEFT) title = QStringLiteral("Align Left");
        else if (hor == GVPHALIGN_RIGHT) title = QStringLiteral("Align Right");
        else if (hor == GVPHALIGN_CENTER) title = QStringLiteral("Align Center");
    } else {
        if (vert == GVPVALIGN_TOP) title = QStringLiteral("Align Top");
        else if (vert == GVPVALIGN_BOTTOM) title = QStringLiteral("Align Bottom");
        else if (vert == GVPVALIGN_CENTER) title = QStringLiteral("Align Center");
    }
    m_pModel->BegUndo(title);

    const auto rectOf = [boundRects](const CGVDrawShape& s) {
        return boundRects ? s.GetBoundRect() : s.GetSnapRect();
    };
    GVPRect ref;
    bool anyFixed = false;
    for (unsigned long i = 0; i < n; ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const CGVDrawShape& shape = *mark.GetObj();
        if (!isFixed(shape))
            continue;
        GVPRect r = rectOf(shape);
        const GVPPoint off = ImpOffset(mark);
        // The offset brings shapes from different page views into one coordinate system, so their
        // rectangles can be united.
        r.OffsetRect(off.x, off.y);
        if (!anyFixed)
            ref = r;
        else
            ref.Union(r);
        anyFixed = true;
    }
    if (!anyFixed) {
        if (n == 1) {
            const CGVPage* page = m_aMark.GetMark(0)->GetObj()->GetPage();
            if (page)
                ref = GVPRect(page->GetLftBorder(), page->GetUppBorder(), page->GetWdt() - page->GetRgtBorder(),
                              page->GetHgt() - page->GetLwrBorder());
        } else {
            ref = boundRects ? GetMarkedObjBoundRect() : GetMarkedObjRect();
        }
    }
    // An empty rectangle has no usable right or bottom, so its top left corner serves as the
    // centre.
    const GVPPoint c = isEmpty(ref) ? GVPPoint(ref.left, ref.top)
                                    : GVPPoint(ref.left + (ref.right - ref.left) / 2, ref.top + (ref.bottom - ref.top) / 2);
    for (unsigned long i = 0; i < n; ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        if (isFixed(*shape))
            continue;
        const GVPRect r = rectOf(*shape);
        const GVPPoint off = ImpOffset(mark);
        const int cx = r.left + (r.right - r.left) / 2;
        const int cy = r.top + (r.bottom - r.top) / 2;
        int dx = 0;
        int dy = 0;
        // The reference includes the offset while the shape's rectangle does not, so the offset is
        // taken off. With a reference top of 100, a shape top of 30 and an offset of 20, the shape
        // moves by 50: 30 + 50 + 20 = 100.
        if (vert == GVPVALIGN_TOP) dy = ref.top - r.top - off.y;
        else if (vert == GVPVALIGN_BOTTOM) dy = ref.bottom - r.bottom - off.y;
        else if (vert == GVPVALIGN_CENTER) dy = c.y - cy - off.y;
        if (hor == GVPHALIGN_LEFT) dx = ref.left - r.left - off.x;
        else if (hor == GVPHALIGN_RIGHT) dx = ref.right - r.right - off.x;
        else if (hor == GVPHALIGN_CENTER) dx = c.x - cx - off.x;
        if (!dx && !dy)
            continue;
        // An edge gets its geometry recorded as well as the move, and both are recorded before it
        // moves.
        if (shape->IsEdge())
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        m_pModel->AddUndo(new CGVUndoMoveObj(*shape, GVPSize(dx, dy)));
        shape->Move(GVPSize(dx, dy));
    }
    EndUndo();
}

void CGVEditView::DistributeMarkedObjects(U_DISTHorizontal hor, U_DISTVertical vert)
{
    const unsigned long n = m_aMark.GetMarkCount();
    // The two outer shapes stay put, so fewer than three leave nothing to move. This also keeps
    // cnt - 1 from being zero below.
    if (n <= 2 || !m_pModel)
        return;
    m_pModel->BegUndo();
    struct Entry
    {
        CGVDrawShape* shape;
        long key;
        long size;
    };
    // kind 1 low edge, 2 centre, 3 centre with sizes, 4 high edge.
    const auto pass = [&](int kind, bool vertical) {
        if (!kind)
            return;
        std::vector<Entry> entries;
        long sum = 0;
        for (unsigned long i = 0; i < n; ++i) {
            CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
            const GVPRect& r = shape->GetSnapRect();
            const long lo = vertical ? r.top : r.left;
            const long hi = vertical ? r.bottom : r.right;
            Entry e{ shape, 0, 0 };
            if (kind == 1)
                e.key = lo;
            else if (kind == 4)
                e.key = hi;
            else
                e.key = (lo + hi) / 2;
            if (kind == 3) {
                e.size = vertical ? distHeight(r) : distWidth(r);
                sum += e.size;
            }
            // Keeps the entries in ascending order of key. A shape with an equal key goes in front
            // of the earlier one.
            auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& o) { return o.key >= e.key; });
            entries.insert(at, e);
        }
        const size_t cnt = entries.size();
        const auto moveBy = [&](Entry& e, long d) {
            if (!d)
                return;
            m_pModel->AddUndo(new CGVUndoGeoObj(*e.shape));
            e.shape->Move(vertical ? GVPSize(0, int(d)) : GVPSize(int(d), 0));
        };
        if (kind == 3) {
            const GVPRect all = GetMarkedObjBoundRect();
            const long span = vertical ? long(all.bottom) - all.top : long(all.right) - all.left;
            // The free space is shared evenly between neighbours. It turns negative when the sizes
            // add up to more than the span, and the shapes then overlap evenly.
            const double gap = double(span - sum) / double(cnt - 1);
            double pos = double(entries[0].key + (entries[0].size + entries[1].size) / 2) + gap;
            for (size_t k = 1; k + 1 < cnt; ++k) {
                moveBy(entries[k], long(std::trunc(pos + 0.5)) - entries[k].key);
                pos += double((entries[k].size + entries[k + 1].size) / 2) + gap;
            }
        } else {
            // Keys 0, 10 and 25 give a step of 12.5. The middle target is 12.5 + 0.5 cut to 13, so
            // that shape moves by 3.
            const double step = double(entries[cnt - 1].key - entries[0].key) / double(cnt - 1);
            double pos = double(entries[0].key) + step;
            for (size_t k = 1; k + 1 < cnt; ++k) {
                moveBy(entries[k], long(std::trunc(pos + 0.5)) - entries[k].key);
                // The unrounded position is carried on, so rounding errors do not add up from
                // shape to shape.
                pos += step;
            }
        }
    };
    pass(int(hor), false);
    // The vertical pass reads the rectangles again and so works on the shapes as the horizontal
    // pass left them.
    pass(int(vert), true);
    m_pModel->SetUndoComment(QStringLiteral("DistributeMarkedObjects"));
    EndUndo();
}
