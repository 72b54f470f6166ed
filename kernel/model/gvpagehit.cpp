#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"

#include <utility>

namespace
{

// Larger sets are left unsorted.
const long kMaxZOrderSort = 20000;

void Swap(CGVDrawShapeSet* set, long a, long b)
{
    if (a == b)
        return;
    CGVDrawShape* s = set->GetAt(a);
    set->SetAt(a, set->GetAt(b));
    set->SetAt(b, s);
}

// Pivot first; smaller keys are gathered behind it, then the pivot goes to
// the end of that run. The left part recurses, the right part loops.
void ZOrderSort(CGVDrawShapeSet* set, long first, long last)
{
    while (first < last) {
        const quint32 pivot = set->GetAt(first)->GetOrdNum();
        long store = first;
        for (long i = first + 1; i <= last; ++i) {
            if (set->GetAt(i)->GetOrdNum() < pivot)
                Swap(set, ++store, i);
        }
        Swap(set, first, store);
        ZOrderSort(set, first, store - 1);
        first = store + 1;
    }
}

long FillNormalised(CGVDrawShapeSet* set, const CRect& rect, CGVPHitHelper* index,
                    void (CGVPHitHelper::*query)(CGVDrawShapeSet*, const GVPRect&))
{
    GVPRect r(rect.left, rect.top, rect.right, rect.bottom);
    r.NormalizeRect();
    if (index)
        (index->*query)(set, r);
    CGVPage::GVX_ZOrderSort(set);
    return set->GetCount();
}

} // namespace

CGVPage::~CGVPage()
{
    // The shapes leave the index as they die; it goes only after them.
    Clear();
    delete m_pHitHelper;
    m_pHitHelper = nullptr;
}

void CGVPage::ShapesAtPt(CGVDrawShapeSet* set, const CPoint& pt, const int& tolerance)
{
    if (m_pHitHelper)
        m_pHitHelper->PointItems(set, GVPPoint(pt), tolerance);
    GVX_ZOrderSort(set);
}

long CGVPage::ShapesInRect(CGVDrawShapeSet* set, const CRect& rect)
{
    return FillNormalised(set, rect, m_pHitHelper, &CGVPHitHelper::InRectItems);
}

long CGVPage::ShapesOutRect(CGVDrawShapeSet* set, const CRect& rect)
{
    return FillNormalised(set, rect, m_pHitHelper, &CGVPHitHelper::OutRectItems);
}

void CGVPage::GVX_ZOrderSort(CGVDrawShapeSet* set)
{
    if (!set || set->GetCount() > kMaxZOrderSort)
        return;
    ZOrderSort(set, 0, set->GetCount() - 1);
}
