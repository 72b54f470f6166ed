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
    delete m_pRoot;
    m_pRoot = nullptr;
}

void CGVPHitHelper::Rebuild(const GVPRect& rect)
{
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
    if (!shape)
        return;
    if (entered(shape))
        m_bMayHoldTwice = true;
    shape->m_rcHitIndex = shape->GetSimpleRect();
    shape->m_bHitEntered = 1;
    if (m_pRoot)
        m_pRoot->AddNode(CGVPHitRect(shape->m_rcHitIndex, shape), m_nMinCell);
}

void CGVPHitHelper::removeLeafs(CGVDrawShapeSet* set)
{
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
    if (!shape || !entered(shape))
        return;
    const CGVPHitRect entry(shape->m_rcHitIndex, shape);
    leave(shape);
    if (m_pRoot)
        m_pRoot->RemoveNode(entry);
}

void CGVPHitHelper::moveLeaf(CGVDrawShape* shape)
{
    if (!shape)
        return;
    if (!entered(shape)) {
        insertLeaf(shape);
        return;
    }
    const CGVPHitRect from(shape->m_rcHitIndex, shape);
    shape->m_rcHitIndex = shape->GetSimpleRect();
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

void GVPGetMapShape(CGVDrawShapeSet* set, QMap<CGVDrawShape*, bool>* map)
{
    set->RemoveAll();
    for (auto it = map->constBegin(); it != map->constEnd(); ++it)
        set->AddTail(it.key());
}
