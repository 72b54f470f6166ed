#include "kernel/shape/gvphithelper.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphittreenode.h"

#include <QtCore/QVector>

#include <algorithm>
#include <cmath>

namespace
{

// Pages at most this large on both sides widen the remembered rectangle.
const int kRememberLimit = 9999;
const int kMinMargin = 100;
// Cells of the smallest size a root holds at most; a shape covering the
// root is cut into a few times this many pieces.
const double kMaxCells = 65536.0;

// The cell size at which the root holds at most kMaxCells cells. The cell
// otherwise follows the shorter side, so a long narrow page would be cut
// into millions of cells.
int cellFloor(const GVPRect& root)
{
    const double w = std::abs(double(root.right) - root.left);
    const double h = std::abs(double(root.bottom) - root.top);
    return int(std::ceil(std::max(std::sqrt(w * h / kMaxCells), std::max(w, h) / kMaxCells)));
}

bool ordered(const GVPRect& r)
{
    return r.left <= r.right && r.top <= r.bottom;
}

// The shapes held below the cell, each once, in the order the cells meet them.
void collectHeld(const CGVPHitTreeNode* node, quint64 stamp, QVector<CGVDrawShape*>& held)
{
    if (!node)
        return;
    for (const CGVPHitRect& e : node->GetEntries()) {
        CGVDrawShape* shape = e.GetShape();
        if (shape && shape->m_nHitStamp != stamp) {
            shape->m_nHitStamp = stamp;
            held.append(shape);
        }
    }
    collectHeld(node->GetFirst(), stamp, held);
    collectHeld(node->GetSecond(), stamp, held);
}

// Whether the shape holds a rectangle it was entered under (here or in
// another index) and has not left. A flag of its own: any rectangle, one
// with an edge on the empty marker too, may be entered.
bool entered(const CGVDrawShape* shape)
{
    return shape->m_bHitEntered;
}

// Marks the shape as having left: the flag, and the rectangle as before.
void leave(CGVDrawShape* shape)
{
    shape->m_rcHitIndex.right = GVP_RECT_EMPTY;
    shape->m_rcHitIndex.bottom = GVP_RECT_EMPTY;
    shape->m_bHitEntered = 0;
}

void fillSet(CGVDrawShapeSet* set, const QVector<CGVDrawShape*>& found)
{
    set->RemoveAll();
    // AddTail appends while the set holds at most 65535 shapes: up to one
    // more, the set is sized once and filled in place instead.
    const int n = found.size();
    if (n <= 65536) {
        set->SetSize((unsigned long)n);
        for (int i = 0; i < n; ++i)
            set->SetAt(i, found.at(i));
        return;
    }
    for (CGVDrawShape* shape : found)
        set->AddTail(shape);
}

// The list the queries collect into, kept with its storage between them.
QVector<CGVDrawShape*>& collected()
{
    static thread_local QVector<CGVDrawShape*> found;
    found.clear();
    return found;
}

} // namespace

CGVPHitHelper::~CGVPHitHelper()
{
    Destroy();
}

void CGVPHitHelper::Destroy()
{
    Changed();
    delete m_pRoot;
    m_pRoot = nullptr;
}

void CGVPHitHelper::Rebuild(const GVPRect& rect)
{
    Changed();
    GVPRect root = rect;
    if (m_rcRemembered.right - m_rcRemembered.left <= kRememberLimit
        && m_rcRemembered.bottom - m_rcRemembered.top <= kRememberLimit) {
        m_rcRemembered = CGVDrawHelper::GetMaxRectExt(m_rcRemembered, rect);
        root = m_rcRemembered;
    }
    const int margin = std::max(gfxData.m_nHitIndexMargin, kMinMargin);
    GVPRect inflated = root;
    inflated.InflateRect(margin, margin, margin, margin);
    int cell = std::min(CGVDrawHelper::RoundValue(2.0 * (double(inflated.bottom) - inflated.top) / 100.0),
                        CGVDrawHelper::RoundValue(2.0 * (double(inflated.right) - inflated.left) / 100.0));
    Destroy();
    m_nMinCell = std::max({2, std::min(cell, gfxData.m_nHitIndexCellCap), cellFloor(root)});
    m_pRoot = new CGVPHitTreeNode(root);
    m_bMayHoldTwice = false;
}

void CGVPHitHelper::FitRoot(const GVPRect& reach)
{
    Changed();
    // A shape entered twice holds pieces under a rectangle it no longer
    // names: it could not be entered again as it stands.
    if (!m_pRoot || m_bMayHoldTwice || !ordered(reach))
        return;
    const GVPRect& root = m_pRoot->GetRect();
    if (!ordered(root) || (root.left <= reach.left && reach.right <= root.right && root.top <= reach.top
                           && reach.bottom <= root.bottom))
        return;
    // Each side reaching out at least doubles the root across it, so that
    // shapes entered one by one further and further out rebuild it seldom.
    const qint64 w = std::max<qint64>(1, qint64(root.right) - root.left);
    const qint64 h = std::max<qint64>(1, qint64(root.bottom) - root.top);
    const auto widen = [&](qint64 byW, qint64 byH) {
        const auto held = [](qint64 v) { return int(qBound<qint64>(-GVP_COORD_LIMIT, v, GVP_COORD_LIMIT)); };
        GVPRect r = root;
        if (reach.left < root.left)
            r.left = held(std::min<qint64>(reach.left, root.left - byW));
        if (reach.right > root.right)
            r.right = held(std::max<qint64>(reach.right, root.right + byW));
        if (reach.top < root.top)
            r.top = held(std::min<qint64>(reach.top, root.top - byH));
        if (reach.bottom > root.bottom)
            r.bottom = held(std::max<qint64>(reach.bottom, root.bottom + byH));
        return r;
    };
    // Cells coarser than today's would slow every query on the page.
    GVPRect grown = widen(w, h);
    if (cellFloor(grown) > m_nMinCell)
        grown = widen(0, 0);
    if (cellFloor(grown) > m_nMinCell || grown == root)
        return;
    QVector<CGVDrawShape*> held;
    collectHeld(m_pRoot, CGVPHitTreeNode::NewQueryStamp(), held);
    delete m_pRoot;
    m_pRoot = new CGVPHitTreeNode(grown);
    for (CGVDrawShape* shape : qAsConst(held))
        m_pRoot->AddNode(CGVPHitRect(shape->m_rcHitIndex, shape), m_nMinCell);
}

quint64 CGVPHitHelper::QueryStamp() const
{
    return m_bMayHoldTwice ? CGVPHitTreeNode::NewQueryStamp() : 0;
}

int CGVPHitHelper::CreatePage(const GVPRect& rect, CGVPage* page)
{
    Rebuild(rect);
    DoInitPage(page);
    return 1;
}

int CGVPHitHelper::Create(const GVPRect& rect, CGVDrawShapeSet* set)
{
    Rebuild(rect);
    DoInit(set);
    return 1;
}

void CGVPHitHelper::DoInitPage(CGVPage* page)
{
    if (!page)
        return;
    CGVDrawShapeSet shapes;
    for (unsigned long i = 0, n = page->count(); i < n; ++i)
        shapes.Insert(page->GetObj(i), i);
    insertLeafs(&shapes);
}

void CGVPHitHelper::DoInit(CGVDrawShapeSet* set)
{
    insertLeafs(set);
}

void CGVPHitHelper::insertLeafs(CGVDrawShapeSet* set)
{
    Changed();
    if (!set)
        return;
    // Into an empty index only a shape listed twice stands twice; into
    // another, a shape that has not left may already stand there.
    const bool fresh = !m_pRoot || m_pRoot->IsEmpty();
    const quint64 listed = CGVPHitTreeNode::NewQueryStamp();
    // One by one: each cell gets the entries in list order, as the lists of
    // AddNodes would hand them down, without a list per cell.
    for (long i = 0, n = set->GetCount(); i < n; ++i) {
        CGVDrawShape* shape = set->GetAt(i);
        if (!shape)
            continue;
        if (fresh ? shape->m_nHitStamp == listed : entered(shape))
            m_bMayHoldTwice = true;
        shape->m_nHitStamp = listed;
        shape->m_rcHitIndex = shape->GetSimpleRect();
        shape->m_bHitEntered = 1;
        if (m_pRoot)
            m_pRoot->AddNode(CGVPHitRect(shape->m_rcHitIndex, shape), m_nMinCell);
    }
}

void CGVPHitHelper::insertLeaf(CGVDrawShape* shape)
{
    Changed();
    if (!shape)
        return;
    if (entered(shape))
        m_bMayHoldTwice = true;
    shape->m_rcHitIndex = shape->GetSimpleRect();
    shape->m_bHitEntered = 1;
    FitRoot(shape->m_rcHitIndex);
    if (m_pRoot)
        m_pRoot->AddNode(CGVPHitRect(shape->m_rcHitIndex, shape), m_nMinCell);
}

void CGVPHitHelper::removeLeafs(CGVDrawShapeSet* set)
{
    Changed();
    if (!set)
        return;
    QList<CGVPHitRect> entries;
    for (long i = 0, n = set->GetCount(); i < n; ++i) {
        CGVDrawShape* shape = set->GetAt(i);
        if (!shape || !entered(shape))
            continue;
        entries.append(CGVPHitRect(shape->m_rcHitIndex, shape));
        leave(shape);
    }
    if (m_pRoot)
        m_pRoot->RemoveNodes(&entries);
}

void CGVPHitHelper::removeLeaf(CGVDrawShape* shape)
{
    Changed();
    if (!shape || !entered(shape))
        return;
    const CGVPHitRect entry(shape->m_rcHitIndex, shape);
    leave(shape);
    if (m_pRoot)
        m_pRoot->RemoveNode(entry);
}

void CGVPHitHelper::moveLeaf(CGVDrawShape* shape)
{
    Changed();
    if (!shape)
        return;
    if (!entered(shape)) {
        insertLeaf(shape);
        return;
    }
    const GVPRect to = shape->GetSimpleRect();
    FitRoot(to);
    const CGVPHitRect from(shape->m_rcHitIndex, shape);
    shape->m_rcHitIndex = to;
    shape->m_bHitEntered = 1;
    if (m_pRoot)
        m_pRoot->MoveNode(from, CGVPHitRect(shape->m_rcHitIndex, shape), m_nMinCell);
}

void CGVPHitHelper::PointItems(CGVDrawShapeSet* set, const GVPPoint& pt, int tolerance)
{
    if (!m_pRoot || !set)
        return;
    QVector<CGVDrawShape*>& found = collected();
    if (tolerance <= 0) {
        m_pRoot->CollectAt(&found, pt, QueryStamp());
    } else {
        const GVPRect square(pt.x - tolerance, pt.y - tolerance, pt.x + tolerance, pt.y + tolerance);
        m_pRoot->CollectTouching(&found, square, QueryStamp());
    }
    fillSet(set, found);
}

void CGVPHitHelper::InRectItems(CGVDrawShapeSet* set, const GVPRect& rect)
{
    if (!m_pRoot || !set)
        return;
    QVector<CGVDrawShape*>& found = collected();
    m_pRoot->CollectWithin(&found, rect, QueryStamp());
    fillSet(set, found);
}

void CGVPHitHelper::OutRectItems(CGVDrawShapeSet* set, const GVPRect& rect)
{
    if (!m_pRoot || !set)
        return;
    QVector<CGVDrawShape*>& found = collected();
    m_pRoot->CollectTouching(&found, rect, QueryStamp());
    fillSet(set, found);
}

bool CGVPHitHelper::OutRectItemsUpTo(QVector<CGVDrawShape*>* found, const GVPRect& rect, int limit)
{
    found->clear();
    if (!m_pRoot)
        return true;
    return m_pRoot->CollectTouchingUpTo(found, rect, QueryStamp(), limit);
}

void CGVPHitHelper::BuildSides(BandSides& sides) const
{
    sides.aNear.clear();
    sides.aFar.clear();
    sides.bBuilt = true;
    sides.nVersion = m_nVersion;
    if (!m_pRoot)
        return;
    const GVPRect& root = m_pRoot->GetRect();
    QVector<CGVDrawShape*> held;
    collectHeld(m_pRoot, CGVPHitTreeNode::NewQueryStamp(), held);
    for (const CGVDrawShape* shape : qAsConst(held)) {
        // Only a shape held as a plain rectangle in the root, within the
        // band's length, is surely met by every band across it it touches:
        // leaving others out only counts fewer.
        const GVPRect& r = shape->m_rcHitIndex;
        if (!entered(shape) || !ordered(r) || r.left == GVP_RECT_EMPTY || r.top == GVP_RECT_EMPTY
            || r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY || r.left < root.left || r.right > root.right
            || r.top < root.top || r.bottom > root.bottom)
            continue;
        const int from = sides.bAcross ? r.left : r.top;
        const int to = sides.bAcross ? r.right : r.bottom;
        if (from < sides.nFrom || to > sides.nTo)
            continue;
        sides.aNear.push_back(sides.bAcross ? r.top : r.left);
        sides.aFar.push_back(sides.bAcross ? r.bottom : r.right);
    }
    std::sort(sides.aNear.begin(), sides.aNear.end());
    std::sort(sides.aFar.begin(), sides.aFar.end());
}

bool CGVPHitHelper::SurelyMoreThan(const GVPRect& rect, int limit)
{
    if (!m_pRoot || m_bMayHoldTwice || !ordered(rect) || limit < 0 || rect.left == GVP_RECT_EMPTY
        || rect.top == GVP_RECT_EMPTY || rect.right == GVP_RECT_EMPTY || rect.bottom == GVP_RECT_EMPTY)
        return false;
    const bool across = qint64(rect.right) - rect.left >= qint64(rect.bottom) - rect.top;
    const int from = across ? rect.left : rect.top;
    const int to = across ? rect.right : rect.bottom;
    BandSides& sides = m_aSides[across ? 0 : 1];
    if (!sides.bBuilt || sides.nVersion != m_nVersion || sides.nFrom != from || sides.nTo != to) {
        // An index that changes from ask to ask is not worth the sorting.
        BandSides& asked = m_aAsked[across ? 0 : 1];
        const bool again = asked.nVersion == m_nVersion && asked.nFrom == from && asked.nTo == to;
        asked.nVersion = m_nVersion;
        asked.nFrom = from;
        asked.nTo = to;
        if (!again)
            return false;
        sides.bAcross = across;
        sides.nFrom = from;
        sides.nTo = to;
        BuildSides(sides);
    }
    // A plain rectangle meets the band when it starts at or before the
    // band's far side and does not end before its near side; one that ends
    // before the near side starts before the far side too.
    const int nearSide = across ? rect.top : rect.left;
    const int farSide = across ? rect.bottom : rect.right;
    const auto starting = std::upper_bound(sides.aNear.begin(), sides.aNear.end(), farSide) - sides.aNear.begin();
    const auto ended = std::lower_bound(sides.aFar.begin(), sides.aFar.end(), nearSide) - sides.aFar.begin();
    return starting - ended > limit;
}

void GVPGetMapShape(CGVDrawShapeSet* set, QMap<CGVDrawShape*, bool>* map)
{
    set->RemoveAll();
    for (auto it = map->constBegin(); it != map->constEnd(); ++it)
        set->AddTail(it.key());
}
