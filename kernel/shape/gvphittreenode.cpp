#include "kernel/shape/gvphittreenode.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/shape/gvdrawshape.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>

static_assert(sizeof(CGVPHitCellBlock) % alignof(CGVPHitCellEntry) == 0, "entries follow the counts");

namespace
{

// The near and far side of a rectangle across the halving direction.
inline qint64 Near(const GVPRect& r, bool acrossY)
{
    return acrossY ? r.top : r.left;
}

inline qint64 Far(const GVPRect& r, bool acrossY)
{
    return acrossY ? r.bottom : r.right;
}

inline void SetNear(GVPRect& r, bool acrossY, int v)
{
    (acrossY ? r.top : r.left) = v;
}

inline void SetFar(GVPRect& r, bool acrossY, int v)
{
    (acrossY ? r.bottom : r.right) = v;
}

// Point in the entry's rectangle, borders included, as
// CGVDrawHelper::GVPtInRect: queries run this per entry.
inline bool Contains(const CGVPHitCellEntry& e, const GVPPoint& p)
{
    return e.l <= p.x && p.x <= e.r && e.t <= p.y && p.y <= e.b;
}

// GVPRectWithin without copying the rectangles: queries run this per cell.
inline bool RectWithin(const GVPRect& a, const GVPRect& b)
{
    const int right = a.right == GVP_RECT_EMPTY ? a.left : a.right;
    const int bottom = a.bottom == GVP_RECT_EMPTY ? a.top : a.bottom;
    return b.left <= a.left && a.left <= b.right && b.top <= a.top && a.top <= b.bottom && b.left <= right
        && right <= b.right && b.top <= bottom && bottom <= b.bottom;
}

inline bool Between(int v, int lo, int hi)
{
    return lo <= v && v <= hi;
}

// GVPRect::IsIntersection of the entry's rectangle written out for the
// query loops.
inline bool Touches(const CGVPHitCellEntry& a, const GVPRect& o)
{
    const bool x = Between(o.left, a.l, a.r) || Between(o.right, a.l, a.r) || Between(a.l, o.left, o.right)
        || Between(a.r, o.left, o.right);
    return x && (Between(o.top, a.t, a.b) || Between(o.bottom, a.t, a.b) || Between(a.t, o.top, o.bottom)
                 || Between(a.b, o.top, o.bottom));
}

// Along one axis: whether the piece [lo, hi] holds the first point of its
// shape that the query [qlo, ...] meets, max(shape's lo, qlo). The pieces of
// a shape split it into half-open parts, closed at the shape's far side,
// so exactly one piece of a shape met by the query answers yes; only that
// piece needs to look at its shape. nearIsShape and farIsShape say whether
// the piece's sides are the shape's own.
inline bool FirstAlong(int lo, int hi, int qlo, bool nearIsShape, bool farIsShape)
{
    if (!nearIsShape && qlo < lo)
        return false;
    return farIsShape || (qlo < hi && (!nearIsShape || lo < hi));
}

// Whether this piece speaks for its shape in a query of the ordered
// rectangle q it touches. Pieces never cut along an axis hold both sides.
inline bool SpeaksForShape(const CGVPHitCellEntry& piece, const GVPRect& q)
{
    const quint8 e = piece.Edges();
    return FirstAlong(piece.l, piece.r, q.left, e & CGVPHitRect::LeftEdge, e & CGVPHitRect::RightEdge)
        && FirstAlong(piece.t, piece.b, q.top, e & CGVPHitRect::TopEdge, e & CGVPHitRect::BottomEdge);
}

// The runs of a cell's entries a query of the ordered rectangle q reads
// (bit n for run n): a piece not holding its shape's left side is cut
// along x and starts at or right of its cell's left side, so where that
// lies right of q's left side the piece misses the first point of its
// shape that q meets (FirstAlong). Likewise across y.
inline unsigned RunsFor(const GVPRect& cell, const GVPRect& q, bool ordered)
{
    if (!ordered)
        return 15;
    const bool leftOnly = cell.left > q.left;
    const bool topOnly = cell.top > q.top;
    return leftOnly ? (topOnly ? 1 : 3) : (topOnly ? 5 : 15);
}

// Where the extent n..f lies against the halving line c: 0 zero extent on
// the line, 1 first half, 2 second half, 3 both.
inline int SideOfLine(qint64 n, qint64 f, qint64 c)
{
    if (n == c && f == c)
        return 0;
    if (f <= c)
        return 1;
    if (n > c || (n == c && f > c))
        return 2;
    return 3;
}

} // namespace

CGVPHitTreeNode::~CGVPHitTreeNode()
{
    if (m_pBlock)
        FreeBlock();
    delete m_pFirst;
    delete m_pAux;
    delete m_pSecond;
}

int CGVPHitTreeNode::RunOf(quint8 edges)
{
    return (edges & CGVPHitRect::LeftEdge ? 0 : 2) + (edges & CGVPHitRect::TopEdge ? 0 : 1);
}

void CGVPHitTreeNode::Append(const GVPRect& rect, CGVDrawShape* shape, quint8 edges)
{
    CGVPHitCellBlock* block = m_pBlock;
    if (!block || block->size == block->capacity) {
        // Entries are trivially copied.
        const quint32 capacity = block ? block->capacity * 2 : 4;
        auto* grown = static_cast<CGVPHitCellBlock*>(::operator new(
            sizeof(CGVPHitCellBlock) + capacity * sizeof(CGVPHitCellEntry)));
        if (block) {
            std::memcpy(grown, block, sizeof(CGVPHitCellBlock) + block->size * sizeof(CGVPHitCellEntry));
            ::operator delete(block);
        } else {
            *grown = CGVPHitCellBlock{ 0, 0, { 0, 0, 0 }, 0 };
        }
        grown->capacity = capacity;
        m_pBlock = block = grown;
    }
    const int run = RunOf(edges);
    CGVPHitCellEntry* all = block->Entries();
    const quint32 at = RunEnd(run);
    std::memmove(all + at + 1, all + at, (block->size - at) * sizeof(CGVPHitCellEntry));
    // 2^56 places: no cell runs out of them.
    all[at] = { rect.left, rect.top, rect.right, rect.bottom, shape, block->next++ << 8 | edges };
    ++block->size;
    for (int i = run; i < 3; ++i)
        ++block->runEnd[i];
}

void CGVPHitTreeNode::Append(const CGVPHitRect& entry)
{
    Append(entry, entry.GetShape(), entry.GetEdges());
}

void CGVPHitTreeNode::FreeBlock()
{
    ::operator delete(m_pBlock);
    m_pBlock = nullptr;
}

int CGVPHitTreeNode::EraseShape(CGVDrawShape* shape)
{
    if (!m_pBlock)
        return 0;
    CGVPHitCellEntry* all = m_pBlock->Entries();
    const quint32 size = m_pBlock->size;
    quint32 first = 0;
    while (first < size && all[first].shape != shape)
        ++first;
    if (first == size)
        return 0;
    // Run by run, so that each keeps its order and the runs their place.
    quint32 to = first, from = first;
    for (int run = 0; run < 4; ++run) {
        const quint32 end = RunEnd(run);
        if (end <= first)
            continue;
        for (; from < end; ++from) {
            if (all[from].shape != shape)
                all[to++] = all[from];
        }
        if (run < 3)
            m_pBlock->runEnd[run] = to;
    }
    const int gone = int(size - to);
    m_pBlock->size = to;
    if (to == 0)
        FreeBlock();
    return gone;
}

template <typename Visit>
bool CGVPHitTreeNode::VisitInOrder(unsigned runs, Visit&& visit) const
{
    const CGVPHitCellEntry* const all = m_pBlock ? m_pBlock->Entries() : nullptr;
    quint32 at[4], end[4];
    int n = 0;
    for (int run = 0; run < 4; ++run) {
        if (runs & (1u << run)) {
            at[n] = RunBegin(run);
            end[n] = RunEnd(run);
            if (at[n] < end[n])
                ++n;
        }
    }
    if (n == 1) {
        for (quint32 i = at[0]; i < end[0]; ++i)
            if (visit(all[i]))
                return true;
        return false;
    }
    // The runs merged by the entries' numbers.
    while (n > 0) {
        int next = 0;
        for (int k = 1; k < n; ++k)
            if (all[at[k]].order < all[at[next]].order)
                next = k;
        if (visit(all[at[next]]))
            return true;
        if (++at[next] == end[next]) {
            --n;
            at[next] = at[n];
            end[next] = end[n];
        }
    }
    return false;
}

template <typename Test, typename Take>
bool CGVPHitTreeNode::TakeInOrder(unsigned runs, Test&& test, Take&& take) const
{
    const CGVPHitCellEntry* const all = m_pBlock ? m_pBlock->Entries() : nullptr;
    // The runs read as ranges of the entries, neighbours joined.
    quint32 begin[4], end[4];
    int ranges = 0, nonEmpty = 0;
    for (int run = 0; run < 4; ++run) {
        const quint32 b = RunBegin(run), e = RunEnd(run);
        if (!(runs & (1u << run)) || b == e)
            continue;
        ++nonEmpty;
        if (ranges > 0 && end[ranges - 1] == b) {
            end[ranges - 1] = e;
        } else {
            begin[ranges] = b;
            end[ranges++] = e;
        }
    }
    if (nonEmpty <= 1) {
        for (int k = 0; k < ranges; ++k)
            for (quint32 i = begin[k]; i < end[k]; ++i)
                if (test(all[i]) && take(all[i]))
                    return true;
        return false;
    }
    // Few entries pass: they are put in order once found. Should many pass,
    // the runs are merged instead.
    const int kMost = 32;
    const CGVPHitCellEntry* passed[kMost];
    int n = 0;
    for (int k = 0; k < ranges; ++k) {
        for (quint32 i = begin[k]; i < end[k]; ++i) {
            if (!test(all[i]))
                continue;
            if (n == kMost)
                return VisitInOrder(runs, [&](const CGVPHitCellEntry& e) { return test(e) && take(e); });
            passed[n++] = &all[i];
        }
    }
    for (int i = 1; i < n; ++i) {
        const CGVPHitCellEntry* e = passed[i];
        int j = i;
        for (; j > 0 && passed[j - 1]->order > e->order; --j)
            passed[j] = passed[j - 1];
        passed[j] = e;
    }
    for (int i = 0; i < n; ++i)
        if (take(*passed[i]))
            return true;
    return false;
}

QVector<CGVPHitRect> CGVPHitTreeNode::GetEntries() const
{
    QVector<CGVPHitRect> entries;
    entries.reserve(int(RunEnd(3)));
    VisitInOrder(15, [&entries](const CGVPHitCellEntry& e) {
        CGVPHitRect entry(GVPRect(e.l, e.t, e.r, e.b), e.shape);
        entry.SetEdges(e.Edges());
        entries.append(entry);
        return false;
    });
    return entries;
}

CGVPHitTreeNode* CGVPHitTreeNode::HitTest(const GVPPoint& pt) const
{
    return CGVDrawHelper::GVPtInRect(pt, m_rcCell) ? const_cast<CGVPHitTreeNode*>(this) : nullptr;
}

bool CGVPHitTreeNode::HalvesAcrossY() const
{
    return qint64(m_rcCell.right) - m_rcCell.left < qint64(m_rcCell.bottom) - m_rcCell.top;
}

qint64 CGVPHitTreeNode::HalvingLine() const
{
    return HalvesAcrossY() ? (qint64(m_rcCell.top) + m_rcCell.bottom) / 2
                           : (qint64(m_rcCell.left) + m_rcCell.right) / 2;
}

GVPRect CGVPHitTreeNode::FirstHalf() const
{
    GVPRect r = m_rcCell;
    SetFar(r, HalvesAcrossY(), int(HalvingLine()));
    return r;
}

GVPRect CGVPHitTreeNode::SecondHalf() const
{
    GVPRect r = m_rcCell;
    SetNear(r, HalvesAcrossY(), int(HalvingLine()));
    return r;
}

int CGVPHitTreeNode::HitCheckType(GVPRect rect) const
{
    const bool acrossY = HalvesAcrossY();
    const qint64 c = HalvingLine();
    return SideOfLine(Near(rect, acrossY), Far(rect, acrossY), c);
}

void CGVPHitTreeNode::JustRect(GVPRect* rect, GVPRect* first, GVPRect* second) const
{
    const bool acrossY = HalvesAcrossY();
    const int c = int(HalvingLine());
    *first = *rect;
    *second = *rect;
    SetFar(*first, acrossY, c);
    SetNear(*second, acrossY, c);
}

void CGVPHitTreeNode::JustHitRect(CGVPHitRect* rect, CGVPHitRect* first, CGVPHitRect* second) const
{
    JustRect(rect, first, second);
    first->SetShape(rect->GetShape());
    second->SetShape(rect->GetShape());
    // The cut is a side of neither piece's shape.
    const bool acrossY = HalvesAcrossY();
    first->SetEdges(rect->GetEdges() & ~(acrossY ? CGVPHitRect::BottomEdge : CGVPHitRect::RightEdge));
    second->SetEdges(rect->GetEdges() & ~(acrossY ? CGVPHitRect::TopEdge : CGVPHitRect::LeftEdge));
}

void CGVPHitTreeNode::AddNodes(QList<CGVPHitRect>* entries, int size)
{
    const qint64 w = qint64(m_rcCell.right) - m_rcCell.left;
    const qint64 h = qint64(m_rcCell.bottom) - m_rcCell.top;
    if (size <= w || size <= h)
        DoAction(entries, std::max(size, 2));
    else
        for (const CGVPHitRect& entry : qAsConst(*entries))
            Append(entry);
}

void CGVPHitTreeNode::DoAction(QList<CGVPHitRect>* entries, int size)
{
    QList<CGVPHitRect> first;
    QList<CGVPHitRect> second;
    for (CGVPHitRect& entry : *entries) {
        switch (HitCheckType(entry)) {
        case 0:
            Append(entry);
            break;
        case 1:
            first.append(entry);
            break;
        case 2:
            second.append(entry);
            break;
        default: {
            CGVPHitRect a, b;
            JustHitRect(&entry, &a, &b);
            first.append(a);
            second.append(b);
            break;
        }
        }
    }
    if (!first.isEmpty()) {
        if (!m_pFirst)
            m_pFirst = new CGVPHitTreeNode(FirstHalf());
        m_pFirst->AddNodes(&first, size);
    }
    if (!second.isEmpty()) {
        if (!m_pSecond)
            m_pSecond = new CGVPHitTreeNode(SecondHalf());
        m_pSecond->AddNodes(&second, size);
    }
}

void CGVPHitTreeNode::AddNode(const CGVPHitRect& entry, int size)
{
    const qint64 w = qint64(m_rcCell.right) - m_rcCell.left;
    const qint64 h = qint64(m_rcCell.bottom) - m_rcCell.top;
    if (!(size <= w || size <= h)) {
        Append(entry);
        return;
    }
    // As DoAction routes a list of one.
    size = std::max(size, 2);
    switch (HitCheckType(entry)) {
    case 0:
        Append(entry);
        break;
    case 1:
        if (!m_pFirst)
            m_pFirst = new CGVPHitTreeNode(FirstHalf());
        m_pFirst->AddNode(entry, size);
        break;
    case 2:
        if (!m_pSecond)
            m_pSecond = new CGVPHitTreeNode(SecondHalf());
        m_pSecond->AddNode(entry, size);
        break;
    default: {
        CGVPHitRect a, b;
        CGVPHitRect copy(entry);
        JustHitRect(&copy, &a, &b);
        if (!m_pFirst)
            m_pFirst = new CGVPHitTreeNode(FirstHalf());
        m_pFirst->AddNode(a, size);
        if (!m_pSecond)
            m_pSecond = new CGVPHitTreeNode(SecondHalf());
        m_pSecond->AddNode(b, size);
        break;
    }
    }
}

int CGVPHitTreeNode::RemoveNode(const CGVPHitRect& entry)
{
    // As RemoveNodes routes a list of one: what ends here, or would go to a
    // missing half, is taken from this cell's entries.
    bool here = DoEmpty();
    bool toFirst = false, toSecond = false;
    CGVPHitRect first(entry), second(entry);
    if (!here) {
        switch (HitCheckType(entry)) {
        case 0:
            here = true;
            break;
        case 1:
            (m_pFirst ? toFirst : here) = true;
            break;
        case 2:
            (m_pSecond ? toSecond : here) = true;
            break;
        default: {
            CGVPHitRect copy(entry);
            JustHitRect(&copy, &first, &second);
            (m_pFirst ? toFirst : here) = true;
            if (m_pSecond)
                toSecond = true;
            else
                here = true;
            break;
        }
        }
    }
    int removed = 0;
    if (here) {
        removed = EraseShape(entry.GetShape()) != 0 ? 1 : 0;
    }
    if (toFirst) {
        removed |= m_pFirst->RemoveNode(first);
        if (m_pFirst->IsEmpty()) {
            delete m_pFirst;
            m_pFirst = nullptr;
        }
    }
    if (toSecond) {
        removed |= m_pSecond->RemoveNode(second);
        if (m_pSecond->IsEmpty()) {
            delete m_pSecond;
            m_pSecond = nullptr;
        }
    }
    return removed;
}

// A piece of a shape's rectangle on its way down the cells, without the
// entry's object overhead.
struct CGVPHitPiece
{
    qint32 l, t, r, b;
    quint8 edges;
};

namespace
{

using Piece = CGVPHitPiece;

Piece PieceOf(const CGVPHitRect& e)
{
    return { e.left, e.top, e.right, e.bottom, e.GetEdges() };
}

// 0 zero extent on the line c, 1 first half, 2 second half, 3 both: as
// CGVPHitTreeNode::HitCheckType.
int PieceSide(const Piece& p, bool acrossY, qint64 c)
{
    return acrossY ? SideOfLine(p.t, p.b, c) : SideOfLine(p.l, p.r, c);
}

// As CGVPHitTreeNode::JustHitRect.
void CutPiece(const Piece& p, bool acrossY, qint64 c, Piece& first, Piece& second)
{
    first = second = p;
    if (acrossY) {
        first.b = int(c);
        second.t = int(c);
        first.edges &= quint8(~CGVPHitRect::BottomEdge);
        second.edges &= quint8(~CGVPHitRect::TopEdge);
    } else {
        first.r = int(c);
        second.l = int(c);
        first.edges &= quint8(~CGVPHitRect::RightEdge);
        second.edges &= quint8(~CGVPHitRect::LeftEdge);
    }
}

// Where a piece goes in a cell: its own list, the first, the second half.
struct Route
{
    bool here = false, first = false, second = false;
    Piece a{}, b{};
};

} // namespace

void CGVPHitTreeNode::PruneHalf(CGVPHitTreeNode*& half)
{
    if (half && half->IsEmpty()) {
        delete half;
        half = nullptr;
    }
}

void CGVPHitTreeNode::MoveNode(const CGVPHitRect& from, const CGVPHitRect& to, int size)
{
    const Piece f = PieceOf(from);
    const Piece t = PieceOf(to);
    MovePiece(from.GetShape(), &f, &t, size);
}

void CGVPHitTreeNode::MovePiece(CGVDrawShape* shape, const CGVPHitPiece* from, const CGVPHitPiece* to, int size)
{
    // The halves are fetched while the routes are worked out.
    __builtin_prefetch(m_pFirst);
    __builtin_prefetch(m_pSecond);
    const qint64 w = qint64(m_rcCell.right) - m_rcCell.left;
    const qint64 h = qint64(m_rcCell.bottom) - m_rcCell.top;
    const bool acrossY = w < h;
    const qint64 c = acrossY ? (qint64(m_rcCell.top) + m_rcCell.bottom) / 2
                             : (qint64(m_rcCell.left) + m_rcCell.right) / 2;
    // Both routes are read before anything changes. The piece taken out
    // goes the way RemoveNode takes it, by the halves there are; the piece
    // put in the way AddNode puts it, by the cell's size.
    Route out, in;
    if (from) {
        out.here = DoEmpty();
        if (!out.here) {
            switch (PieceSide(*from, acrossY, c)) {
            case 0:
                out.here = true;
                break;
            case 1:
                out.a = *from;
                (m_pFirst ? out.first : out.here) = true;
                break;
            case 2:
                out.b = *from;
                (m_pSecond ? out.second : out.here) = true;
                break;
            default:
                CutPiece(*from, acrossY, c, out.a, out.b);
                (m_pFirst ? out.first : out.here) = true;
                (m_pSecond ? out.second : out.here) = true;
                break;
            }
        }
    }
    if (to) {
        if (!(size <= w || size <= h)) {
            in.here = true;
        } else {
            switch (PieceSide(*to, acrossY, c)) {
            case 0:
                in.here = true;
                break;
            case 1:
                in.a = *to;
                in.first = true;
                break;
            case 2:
                in.b = *to;
                in.second = true;
                break;
            default:
                CutPiece(*to, acrossY, c, in.a, in.b);
                in.first = in.second = true;
                break;
            }
        }
    }
    if (out.here)
        EraseShape(shape);
    // Appended as AddNode does, so that queries meet the entries in the
    // same order.
    if (in.here)
        Append(GVPRect(to->l, to->t, to->r, to->b), shape, to->edges);
    const int below = std::max(size, 2);
    if (out.first || in.first) {
        if (!m_pFirst)
            m_pFirst = new CGVPHitTreeNode(FirstHalf());
        m_pFirst->MovePiece(shape, out.first ? &out.a : nullptr, in.first ? &in.a : nullptr, below);
        if (out.first)
            PruneHalf(m_pFirst);
    }
    if (out.second || in.second) {
        if (!m_pSecond)
            m_pSecond = new CGVPHitTreeNode(SecondHalf());
        m_pSecond->MovePiece(shape, out.second ? &out.b : nullptr, in.second ? &in.b : nullptr, below);
        if (out.second)
            PruneHalf(m_pSecond);
    }
}

bool CGVPHitTreeNode::DoTrueRemove(QList<CGVPHitRect>* entries, QList<CGVPHitRect>* here,
                                   QList<CGVPHitRect>* first, QList<CGVPHitRect>* second) const
{
    for (CGVPHitRect& entry : *entries) {
        switch (HitCheckType(entry)) {
        case 0:
            here->append(entry);
            break;
        case 1:
            (m_pFirst ? first : here)->append(entry);
            break;
        case 2:
            (m_pSecond ? second : here)->append(entry);
            break;
        default: {
            CGVPHitRect a, b;
            JustHitRect(&entry, &a, &b);
            if (m_pFirst)
                first->append(a);
            else
                here->append(entry);
            if (m_pSecond)
                second->append(b);
            else
                here->append(entry);
            break;
        }
        }
    }
    return !first->isEmpty() || !second->isEmpty();
}

int CGVPHitTreeNode::RemoveNodes(QList<CGVPHitRect>* entries)
{
    if (entries->isEmpty())
        return 0;
    QList<CGVPHitRect> here;
    QList<CGVPHitRect> first;
    QList<CGVPHitRect> second;
    if (DoEmpty())
        here = *entries;
    else
        DoTrueRemove(entries, &here, &first, &second);

    int removed = 0;
    for (const CGVPHitRect& gone : qAsConst(here)) {
        if (EraseShape(gone.GetShape()) != 0)
            removed = 1;
    }
    if (!first.isEmpty() && m_pFirst) {
        removed |= m_pFirst->RemoveNodes(&first);
        if (m_pFirst->IsEmpty()) {
            delete m_pFirst;
            m_pFirst = nullptr;
        }
    }
    if (!second.isEmpty() && m_pSecond) {
        removed |= m_pSecond->RemoveNodes(&second);
        if (m_pSecond->IsEmpty()) {
            delete m_pSecond;
            m_pSecond = nullptr;
        }
    }
    return removed;
}

void CGVPHitTreeNode::HitCheck(GVPHitShapeMap* map, GVPPoint pt)
{
    // Only halves on the point's side of the line can hold a piece
    // containing it; a point on the line meets both.
    const qint64 c = HalvingLine();
    const qint64 v = HalvesAcrossY() ? pt.y : pt.x;
    GetNodeMap(v < c ? 1 : v > c ? 2 : 0, map, pt);
}

void CGVPHitTreeNode::GetNodeMap(const int& side, GVPHitShapeMap* map, GVPPoint pt)
{
    for (quint32 i = 0, n = RunEnd(3); i < n; ++i) {
        const CGVPHitCellEntry& entry = m_pBlock->Entries()[i];
        if (Contains(entry, pt))
            map->insert(entry.shape, true);
    }
    if (m_pFirst && (side == 0 || side == 1))
        m_pFirst->HitCheck(map, pt);
    if (m_pSecond && (side == 0 || side == 2))
        m_pSecond->HitCheck(map, pt);
}

quint64 CGVPHitTreeNode::NewQueryStamp()
{
    static std::atomic<quint64> last{ 0 };
    return ++last;
}

void CGVPHitTreeNode::CollectAt(QVector<CGVDrawShape*>* found, const GVPPoint& pt, quint64 stamp) const
{
    const GVPRect q(pt.x, pt.y, pt.x, pt.y);
    TakeInOrder(
        RunsFor(m_rcCell, q, true),
        [&](const CGVPHitCellEntry& entry) { return Contains(entry, pt) && SpeaksForShape(entry, q); },
        [&](const CGVPHitCellEntry& entry) {
            CGVDrawShape* shape = entry.shape;
            if (!shape)
                return false;
            if (stamp == 0) {
                found->append(shape);
            } else if (shape->m_nHitStamp != stamp) {
                shape->m_nHitStamp = stamp;
                found->append(shape);
            }
            return false;
        });
    const qint64 c = HalvingLine();
    const qint64 v = HalvesAcrossY() ? pt.y : pt.x;
    if (m_pFirst && v <= c)
        m_pFirst->CollectAt(found, pt, stamp);
    if (m_pSecond && v >= c)
        m_pSecond->CollectAt(found, pt, stamp);
}

template <bool Within>
void CGVPHitTreeNode::Query(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp, bool cellInside,
                            quint8 open, int limit) const
{
    if (found->size() > limit)
        return;
    // The cell's entries are read once its halves are done.
    __builtin_prefetch(m_pBlock);
    // Every half of a cell inside the query is inside it too: no more
    // choosing of sides below.
    cellInside = cellInside || RectWithin(m_rcCell, rect);
    // The first half holds pieces ending at or before the halving line,
    // the second pieces starting at or after it: a query touching the line
    // from either side may meet both.
    const qint64 w = qint64(m_rcCell.right) - m_rcCell.left;
    const qint64 h = qint64(m_rcCell.bottom) - m_rcCell.top;
    const bool acrossY = w < h;
    bool first = cellInside, second = cellInside;
    if (!cellInside) {
        const qint64 c = acrossY ? (qint64(m_rcCell.top) + m_rcCell.bottom) / 2
                                 : (qint64(m_rcCell.left) + m_rcCell.right) / 2;
        const qint64 a = acrossY ? rect.top : rect.left;
        const qint64 b = acrossY ? rect.bottom : rect.right;
        first = std::min(a, b) <= c;
        second = std::max(a, b) >= c;
    }
    if (first)
        __builtin_prefetch(m_pFirst);
    if (second)
        __builtin_prefetch(m_pSecond);
    // A half's side on the halving line holds its pieces in; only sides
    // on the root's border may have pieces reach past them.
    if (first && m_pFirst)
        m_pFirst->Query<Within>(found, rect, stamp, cellInside,
                                quint8(open & ~(acrossY ? CGVPHitRect::BottomEdge : CGVPHitRect::RightEdge)), limit);
    if (second && m_pSecond)
        m_pSecond->Query<Within>(found, rect, stamp, cellInside,
                                 quint8(open & ~(acrossY ? CGVPHitRect::TopEdge : CGVPHitRect::LeftEdge)), limit);
    if (found->size() > limit)
        return;
    // A shape meets the query exactly when one of its pieces does, and that
    // piece lies on the query's route. Whether it lies within depends on its
    // whole rectangle only, so the first piece met decides. Of an ordered
    // query only the one piece speaking for its shape goes on to the shape;
    // the stamp still keeps a shape entered twice from being found twice.
    // The pieces of a cell inside the query with no side on the root's
    // border lie in the cell: they meet the query without a test.
    const bool ordered = rect.left <= rect.right && rect.top <= rect.bottom;
    const bool allMeet = cellInside && open == 0;
    // A shape lies within an ordered query only when each of its pieces
    // does, read as a corner pair: an ordered side is cut into parts of it,
    // an unordered one is never cut. So most pieces are turned away without
    // looking at their shape. A query side at the empty marker would let a
    // shape through whose far side is held at the marker.
    const bool piecesDecide = Within && ordered && rect.left > GVP_RECT_EMPTY && rect.top > GVP_RECT_EMPTY;
    const auto take = [&](const CGVPHitCellEntry& entry) {
        CGVDrawShape* shape = entry.shape;
        if (!shape)
            return false;
        if (stamp != 0) {
            if (shape->m_nHitStamp == stamp)
                return false;
            shape->m_nHitStamp = stamp;
        }
        // Whether the shape lies within is read after the walk
        // (CollectWithin).
        found->append(shape);
        return found->size() > limit;
    };
    const unsigned runs = RunsFor(m_rcCell, rect, ordered);
    // In a cell lying in the query, off its left and top sides, a piece
    // speaks for its shape exactly when it holds the shape's left and top
    // sides: a cut piece starts past the query's near sides, and a piece
    // holding the near side is cut only where it has extent. So the pieces
    // of that run are taken without a test, for both kinds of query.
    if (allMeet && runs == 1) {
        for (quint32 i = 0, end = RunEnd(0); i < end; ++i)
            if (take(m_pBlock->Entries()[i]))
                return;
        return;
    }
    const auto passes = [&](const CGVPHitCellEntry& entry) {
        if (piecesDecide) {
            // A piece within speaks for its shape only where, on both axes,
            // it holds the shape's near side or starts where the query does;
            // most pieces do not, and go by their edges alone.
            const quint8 e = entry.Edges();
            if (!((e & CGVPHitRect::LeftEdge) || entry.l == rect.left)
                || !((e & CGVPHitRect::TopEdge) || entry.t == rect.top))
                return false;
            if (!(rect.left <= entry.l && entry.r <= rect.right && rect.top <= entry.t && entry.b <= rect.bottom))
                return false;
            if (!SpeaksForShape(entry, rect))
                return false;
        } else if (ordered && entry.l <= entry.r && entry.t <= entry.b) {
            // Both ordered: touching is the overlap of closed intervals, and
            // whether the piece speaks is read off its edges; worked out
            // without branches, as about half the pieces on a query's
            // border meet it and few of those speak.
            const int l = entry.l, t = entry.t, r = entry.r, b = entry.b;
            const quint8 e = entry.Edges();
            const bool nl = e & CGVPHitRect::LeftEdge, fr = e & CGVPHitRect::RightEdge;
            const bool nt = e & CGVPHitRect::TopEdge, fb = e & CGVPHitRect::BottomEdge;
            const bool meets = allMeet
                | ((l <= rect.right) & (rect.left <= r) & (t <= rect.bottom) & (rect.top <= b));
            const bool alongX = (nl | (rect.left >= l)) & (fr | ((rect.left < r) & (!nl | (l < r))));
            const bool alongY = (nt | (rect.top >= t)) & (fb | ((rect.top < b) & (!nt | (t < b))));
            if (!(meets & alongX & alongY))
                return false;
        } else {
            if (!allMeet && !Touches(entry, rect))
                return false;
            if (ordered && !SpeaksForShape(entry, rect))
                return false;
        }
        return true;
    };
    TakeInOrder(runs, passes, take);
}

void CGVPHitTreeNode::CollectWithin(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp) const
{
    // Of an unordered query several pieces of a shape may answer.
    if (stamp == 0 && !(rect.left <= rect.right && rect.top <= rect.bottom))
        stamp = NewQueryStamp();
    const int from = found->size();
    Query<true>(found, rect, stamp, false, CGVPHitRect::AllEdges, INT_MAX);
    // The walk leaves the shapes whose pieces may lie within; their whole
    // rectangles decide, each read while those a few places on are fetched.
    CGVDrawShape** shapes = found->data();
    const int n = found->size();
    int to = from;
    for (int i = from; i < n; ++i) {
        if (i + 8 < n)
            __builtin_prefetch(&shapes[i + 8]->m_rcHitIndex.left);
        if (RectWithin(shapes[i]->m_rcHitIndex, rect))
            shapes[to++] = shapes[i];
    }
    found->resize(to);
}

void CGVPHitTreeNode::CollectTouching(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp) const
{
    if (stamp == 0 && !(rect.left <= rect.right && rect.top <= rect.bottom))
        stamp = NewQueryStamp();
    Query<false>(found, rect, stamp, false, CGVPHitRect::AllEdges, INT_MAX);
}

bool CGVPHitTreeNode::CollectTouchingUpTo(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp,
                                          int limit) const
{
    if (stamp == 0 && !(rect.left <= rect.right && rect.top <= rect.bottom))
        stamp = NewQueryStamp();
    Query<false>(found, rect, stamp, false, CGVPHitRect::AllEdges, limit);
    return found->size() <= limit;
}

void CGVPHitTreeNode::HitCheck(GVPHitShapeMap* map, GVPRect rect)
{
    QVector<CGVDrawShape*> found;
    CollectWithin(&found, rect, NewQueryStamp());
    for (CGVDrawShape* shape : qAsConst(found))
        map->insert(shape, true);
}

void CGVPHitTreeNode::HitCheck2(GVPHitShapeMap* map, GVPRect rect)
{
    QVector<CGVDrawShape*> found;
    CollectTouching(&found, rect, NewQueryStamp());
    for (CGVDrawShape* shape : qAsConst(found))
        map->insert(shape, true);
}

// ---------------------------------------------------------------------------

CGVPTreeMapGroup::~CGVPTreeMapGroup()
{
    RemoveAll();
}

void CGVPTreeMapGroup::AddSubNode(CGVPHitTreeNode* node)
{
    m_lstSubNodes.prepend(node);
}

void CGVPTreeMapGroup::RemoveAll()
{
    qDeleteAll(m_lstSubNodes);
    m_lstSubNodes.clear();
}

double CGVPTreeMapGroup::GetChildrenTotal(int first, int last) const
{
    double total = 0.0;
    for (int i = first; i <= last; ++i)
        total += std::max(m_lstSubNodes.at(i)->m_dValue, 0.0);
    return total;
}

// ---------------------------------------------------------------------------

bool GVPRectWithin(GVPRect a, GVPRect b)
{
    return RectWithin(a, b);
}
