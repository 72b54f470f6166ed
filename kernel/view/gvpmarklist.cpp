/*
 * Keeps a selection as a list of owned marks, each naming a shape and its page view, with optional
 * containers for the ids of marked points, lines and glue points. Marks are ordered by the address
 * of the shape's list and then by the shape's position in it. A sorted flag tracks that order, so
 * that marks can simply be appended and ImpForceSort can restore order and uniqueness later. The
 * description of the selection is cached and built when asked for. The id containers use a sorted
 * flag of their own in the same way.
 */
#include "kernel/view/gvpmarklist.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvpageview.h"

namespace {

// The id itself sits in the pointer slot, so entries need no allocation and must never be
// dereferenced or deleted.
void* IdToPtr(quint16 id)
{
    return reinterpret_cast<void*>(quintptr(id));
}

quint16 PtrToId(const void* p)
{
    return quint16(reinterpret_cast<quintptr>(p));
}

// The list's address, then the position in it; no shape sorts first.
struct MarkKey
{
    quintptr list = 0;
    quint32 pos = 0;
};

MarkKey KeyOf(const GVPMark& mark)
{
    MarkKey key;
    if (const CGVDrawShape* shape = mark.GetObj()) {
        key.list = reinterpret_cast<quintptr>(shape->GetObjList());
        key.pos = shape->GetOrdNum();
    }
    return key;
}

// The position counts only within one list: list 0x1000 at position 9 precedes list 0x2000 at
// position 1. Which of two lists comes first depends on their addresses alone.
bool KeyLess(const MarkKey& a, const MarkKey& b)
{
    return a.list < b.list || (a.list == b.list && a.pos < b.pos);
}

} // namespace

// ---- GVXUShortCont ----

void GVXUShortCont::Sort()
{
    ImpGVXUShortContSorter(m_aArr).DoSort();
    m_bSorted = 1;
    if (!m_bUnique)
        return;
    // Runs from the back, so a removal does not shift pairs still to be compared, and stops at 1
    // so that i - 2 cannot go below zero. Sorted ids 3, 3, 5, 5 lose positions 3 and 1 and become
    // 3, 5.
    for (unsigned long i = m_aArr.Count(); i > 1; --i)
        if (GetObject(i - 1) == GetObject(i - 2))
            m_aArr.Remove(i - 1);
}

// Only the neighbours are compared, as the rest was in order before the insertion. Putting 5 at
// position 1 of a unique 2, 5, 9 meets an equal neighbour and clears the flag, which Sort sets
// again.
void GVXUShortCont::CheckSort(unsigned long pos)
{
    const unsigned long n = m_aArr.Count();
    if (pos > n)
        pos = n;
    const quint16 id = pos < n ? GetObject(pos) : 0;
    bool ok = true;
    if (pos > 0) {
        const quint16 prev = GetObject(pos - 1);
        ok = m_bUnique ? prev < id : prev <= id;
    }
    if (ok && pos + 1 < n) {
        const quint16 next = GetObject(pos + 1);
        ok = m_bUnique ? next > id : next >= id;
    }
    if (!ok)
        m_bSorted = 0;
}

void GVXUShortCont::Insert(quint16 id, unsigned long pos)
{
    m_aArr.Insert(IdToPtr(id), pos);
    if (m_bSorted)
        CheckSort(pos);
}

unsigned long GVXUShortCont::GetPos(quint16 id) const
{
    // A linear search also works while the ids are unsorted; 0xFFFF means not found.
    for (unsigned long i = 0, n = m_aArr.Count(); i < n; ++i)
        if (GetObject(i) == id)
            return i;
    return 0xFFFF;
}

int ImpGVXUShortContSorter::Compare(const void* a, const void* b) const
{
    const quint16 x = PtrToId(a);
    const quint16 y = PtrToId(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- GVPMark ----

void GVPMark::CopyCont(GVXUShortCont*& target, const GVXUShortCont* source)
{
    // A null source frees the target and nulls the mark's own pointer. Otherwise the contents are
    // copied into the mark's own container, so no two marks share one and each can delete its own.
    if (!source) {
        delete target;
        target = nullptr;
        return;
    }
    if (!target)
        target = new GVXUShortCont;
    *target = *source;
}

GVPMark& GVPMark::operator=(const GVPMark& src)
{
    if (this == &src)
        return *this;
    m_pObj = src.m_pObj;
    m_pPageView = src.m_pPageView;
    m_bCon1 = src.m_bCon1;
    m_bCon2 = src.m_bCon2;
    m_nUser = src.m_nUser;
    CopyCont(m_pPoints, src.m_pPoints);
    CopyCont(m_pLines, src.m_pLines);
    CopyCont(m_pGluePoints, src.m_pGluePoints);
    return *this;
}

bool GVPMark::operator==(const GVPMark& o) const
{
    // A null container equals only null, so a mark with an empty container differs from one
    // without.
    const auto same = [](const GVXUShortCont* a, const GVXUShortCont* b) {
        return (!a && !b) || (a && b && *a == *b);
    };
    return m_pObj == o.m_pObj && m_pPageView == o.m_pPageView && m_bCon1 == o.m_bCon1 && m_bCon2 == o.m_bCon2
        && m_nUser == o.m_nUser && same(m_pPoints, o.m_pPoints) && same(m_pLines, o.m_pLines)
        && same(m_pGluePoints, o.m_pGluePoints);
}

GVPMark::~GVPMark()
{
    delete m_pPoints;
    delete m_pLines;
    delete m_pGluePoints;
}

CGVPage* GVPMark::GetPage() const
{
    return m_pObj ? m_pObj->GetPage() : nullptr;
}

GVPObjList* GVPMark::GetObjList() const
{
    return m_pObj ? m_pObj->GetObjList() : nullptr;
}

GVXUShortCont* GVPMark::ForceMarkedPoints()
{
    if (!m_pPoints)
        m_pPoints = new GVXUShortCont;
    return m_pPoints;
}

GVXUShortCont* GVPMark::ForceMarkedLines()
{
    if (!m_pLines)
        m_pLines = new GVXUShortCont;
    return m_pLines;
}

GVXUShortCont* GVPMark::ForceMarkedGluePoints()
{
    if (!m_pGluePoints)
        m_pGluePoints = new GVXUShortCont;
    return m_pGluePoints;
}

int ImpGVPMarkListSorter::Compare(const void* a, const void* b) const
{
    return KeyLess(KeyOf(*static_cast<const GVPMark*>(a)), KeyOf(*static_cast<const GVPMark*>(b))) ? -1 : 1;
}

// ---- GVPMarkList ----

GVPMarkList::GVPMarkList()
    : m_aList(1024, 64, 64)
{
}

GVPMarkList::GVPMarkList(const GVPMarkList& src)
    : m_aList(1024, 64, 64)
{
    *this = src;
}

GVPMarkList& GVPMarkList::operator=(const GVPMarkList& src)
{
    if (this == &src)
        return *this;
    Clear();
    for (unsigned long i = 0; i < src.GetMarkCount(); ++i)
        m_aList.Insert(new GVPMark(*src.GetMark(i)), 0xFFFFFFFFUL);
    m_aMarkName = src.m_aMarkName;
    m_aPointName = src.m_aPointName;
    m_aGluePointName = src.m_aGluePointName;
    m_bNameOk = src.m_bNameOk;
    m_bPointNameOk = src.m_bPointNameOk;
    m_bGluePointNameOk = src.m_bGluePointNameOk;
    m_bSorted = src.m_bSorted;
    return *this;
}

GVPMarkList::~GVPMarkList()
{
    Clear();
}

void GVPMarkList::Clear()
{
    for (unsigned long i = 0; i < GetMarkCount(); ++i)
        delete GetMark(i);
    m_aList.Clear();
    SetNameDirty();
}

void GVPMarkList::ImpForceSort()
{
    m_bSorted = 1;
    if (m_aList.Count() == 0)
        return;
    // Marks without a shape are dropped before the sort. The index advances only when nothing was
    // removed, as the next mark moves into the gap.
    for (unsigned long i = 0; i < m_aList.Count();) {
        if (!GetMark(i)->GetObj())
            delete static_cast<GVPMark*>(m_aList.Remove(i));
        else
            ++i;
    }
    if (m_aList.Count() > 1)
        ImpGVPMarkListSorter(m_aList).DoSort();
    // Of two marks of one shape the later stays and takes the other's
    // connection flags.
    for (unsigned long i = m_aList.Count(); i > 1; --i) {
        GVPMark* cur = GetMark(i - 1);
        GVPMark* prev = GetMark(i - 2);
        if (cur->GetObj() && cur->GetObj() == prev->GetObj()) {
            if (prev->IsCon1())
                cur->SetCon1(1);
            if (prev->IsCon2())
                cur->SetCon2(1);
            // Marks of one shape are adjacent after the sort. The removal moves cur down to i - 2,
            // where the next round meets it again, so three marks of one shape collapse into one
            // with the flags of all.
            delete static_cast<GVPMark*>(m_aList.Remove(i - 2));
        }
    }
}

unsigned long GVPMarkList::FindObject(const CGVDrawShape* shape) const
{
    if (!shape)
        return 0xFFFF;
    for (unsigned long i = 0; i < GetMarkCount(); ++i)
        if (GetMark(i)->GetObj() == shape)
            return i;
    return 0xFFFF;
}

void GVPMarkList::InsertEntry(const GVPMark& mark, int checkSort)
{
    SetNameDirty();
    const unsigned long n = m_aList.Count();
    if (!checkSort) {
        m_bSorted = 0;
        m_aList.Insert(new GVPMark(mark), n);
        return;
    }
    // An unsorted list has no order to keep, and a single mark is in order by itself, so the flag
    // stays as it is.
    if (!m_bSorted || n == 0) {
        m_aList.Insert(new GVPMark(mark), n);
        return;
    }
    GVPMark* last = GetMark(n - 1);
    // Only the last mark is checked here. A repeat of an earlier shape has a lower key than the
    // last one, so the flag falls below and ImpForceSort merges the two later.
    if (last->GetObj() == mark.GetObj()) {
        if (mark.IsCon1())
            last->SetCon1(1);
        if (mark.IsCon2())
            last->SetCon2(1);
        return;
    }
    const MarkKey lastKey = KeyOf(*last);
    m_aList.Insert(new GVPMark(mark), n);
    // After a last mark at position 5, a shape of the same list at 7 keeps the flag, and one at 3
    // clears it.
    if (KeyLess(KeyOf(mark), lastKey))
        m_bSorted = 0;
}

void GVPMarkList::DeleteMark(unsigned long n)
{
    if (n >= m_aList.Count())
        return;
    // A removal leaves the order of the others intact, so the sorted flag can stand.
    delete static_cast<GVPMark*>(m_aList.Remove(n));
    SetNameDirty();
}

void GVPMarkList::ReplaceMark(const GVPMark& mark, unsigned long n)
{
    if (n >= m_aList.Count())
        return;
    delete static_cast<GVPMark*>(m_aList.Replace(new GVPMark(mark), n));
    SetNameDirty();
    m_bSorted = 0;
}

void GVPMarkList::Merge(const GVPMarkList& src, int reverse)
{
    const unsigned long n = src.GetMarkCount();
    // A sorted source is taken forwards even when reverse is set, since ascending marks let
    // InsertEntry keep the sorted flag.
    if (reverse && !src.m_bSorted) {
        for (unsigned long i = n; i > 0; --i)
            InsertEntry(*src.GetMark(i - 1), 1);
    } else {
        for (unsigned long i = 0; i < n; ++i)
            InsertEntry(*src.GetMark(i), 1);
    }
}

bool GVPMarkList::DeletePageView(const CGVPageView& pageView)
{
    bool changed = false;
    // Going backwards, a removal does not shift the marks still to be visited.
    for (unsigned long i = m_aList.Count(); i > 0; --i) {
        if (GetMark(i - 1)->GetPageView() == &pageView) {
            delete static_cast<GVPMark*>(m_aList.Remove(i - 1));
            SetNameDirty();
            changed = true;
        }
    }
    return changed;
}

bool GVPMarkList::InsertPageView(const CGVPageView& pageView)
{
    // The view's old marks go first, so that none of its shapes is marked twice.
    DeletePageView(pageView);
    bool changed = false;
    const GVPObjList* list = pageView.GetObjList();
    if (!list)
        return false;
    for (unsigned long i = 0; i < list->count(); ++i) {
        CGVDrawShape* shape = list->GetObj(i);
        if (pageView.IsObjMarkable(shape) && shape->IsVisible()) {
            m_aList.Insert(new GVPMark(shape, const_cast<CGVPageView*>(&pageView)), m_aList.Count());
            SetNameDirty();
            changed = true;
        }
    }
    return changed;
}

const QString& GVPMarkList::GetMarkDescription() const
{
    const unsigned long n = GetMarkCount();
    if (m_bNameOk && n == 1) {
        // A text frame's name follows its text, so only it may keep the cache.
        const CGVDrawShape* shape = GetMark(0)->GetObj();
        const bool textFrame = shape && shape->IsA(&CGVTextShape::CreateType)
            && static_cast<const CGVTextShape*>(shape)->IsTextFrame();
        // Any other single shape is asked for its name at each call, while the name for several
        // marks is kept until it is dirtied.
        if (!textFrame)
            m_bNameOk = 0;
    }
    if (m_bNameOk)
        return m_aMarkName;
    m_aMarkName.clear();
    if (n == 0)
        m_aMarkName = QStringLiteral("Mark");
    else if (const CGVDrawShape* shape = GetMark(0)->GetObj()) {
        if (n == 1)
            shape->TakeObjNameSingul(m_aMarkName);
        else
            shape->TakeObjNamePlural(m_aMarkName);
    }
    m_bNameOk = 1;
    return m_aMarkName;
}

const QString& GVPMarkList::GetPointMarkDescription(int glue) const
{
    QString& name = glue ? m_aGluePointName : m_aPointName;
    name.clear();
    (glue ? m_bGluePointNameOk : m_bPointNameOk) = 1;
    return name;
}

quint32 GVPMarkList::GetPageViewAnz() const
{
    quint32 count = 0;
    const CGVPageView* previous = nullptr;
    for (unsigned long i = 0; i < GetMarkCount(); ++i) {
        const CGVPageView* pv = GetMark(i)->GetPageView();
        // Counts runs, so the marks of one view must be adjacent: views A, A, B give 2. The test
        // on i counts a first mark whose page view is null.
        if (i == 0 || pv != previous)
            ++count;
        previous = pv;
    }
    return count;
}

template <typename Rect>
bool GVPMarkList::ImpTakeRect(const CGVPageView* pageView, GVPRect& rect, Rect shapeRect) const
{
    bool found = false;
    for (unsigned long i = 0; i < GetMarkCount(); ++i) {
        const GVPMark* mark = GetMark(i);
        if (pageView && mark->GetPageView() != pageView)
            continue;
        if (!mark->GetObj())
            continue;
        const GVPRect& r = shapeRect(*mark->GetObj());
        // The first rectangle replaces the caller's, so old contents never widen the result;
        // without a match rect stays untouched. Spans 0 to 10 and 20 to 30 join to 0 to 30.
        if (!found)
            rect = r;
        else
            rect.Union(r);
        found = true;
    }
    return found;
}

bool GVPMarkList::TakeBoundRect(const CGVPageView* pageView, GVPRect& rect) const
{
    return ImpTakeRect(pageView, rect, [](const CGVDrawShape& s) -> const GVPRect& { return s.GetBoundRect(); });
}

bool GVPMarkList::TakeSnapRect(const CGVPageView* pageView, GVPRect& rect) const
{
    return ImpTakeRect(pageView, rect, [](const CGVDrawShape& s) -> const GVPRect& { return s.GetSnapRect(); });
}
