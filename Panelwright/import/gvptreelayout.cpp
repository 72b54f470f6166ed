#include "Panelwright/import/gvptreelayout.h"

#include "kernel/shape/gvdrawshape.h"

#include <cmath>
#include <vector>

namespace {

// The working value that holds a shape's layout level (the layer number of
// the layered layout).
constexpr int kLevelIndex = 5;

int& levelOf(CGVDrawShape* shape)
{
    return shape->m_aLayoutState[kLevelIndex];
}

float widthOf(const CGVDrawShape* shape)
{
    const GVPRect& r = shape->GetSnapRect();
    return float(r.right - r.left);
}

float heightOf(const CGVDrawShape* shape)
{
    const GVPRect& r = shape->GetSnapRect();
    return float(r.bottom - r.top);
}

CGVDrawShape* findRoot(const QList<CGVDrawShape*>& nodes)
{
    for (CGVDrawShape* shape : nodes) {
        if (!shape || shape->m_bMoveProtect)
            continue;
        QList<CGVDrawShape*> to;
        shape->GetAllLinkToShapes(to);
        if (!to.isEmpty())
            continue;
        QList<CGVDrawShape*> from;
        shape->GetAllLinkFromShapes(from);
        if (!from.isEmpty())
            return shape;
    }
    return nullptr;
}

// One shape of the walk: where it starts, its successors and how far the
// loop over them has come.
struct Frame
{
    CGVDrawShape* shape;
    float x;
    float y;
    QList<CGVDrawShape*> successors;
    int next;
    float result;
    float nextPos;
};

// The tree walk of both directions on an explicit stack, so that a long chain
// cannot exhaust the call stack. along: the level axis (x for the side by side
// levels); the shape's extent along the level axis steps to the next level,
// the successor's extent across it separates the siblings.
float placeTree(CGVDrawShape* root, float x, float y, float levelGap, float siblingGap, bool reversed,
                bool horizontal)
{
    auto levelExtent = [horizontal](const CGVDrawShape* s) { return horizontal ? widthOf(s) : heightOf(s); };
    auto crossExtent = [horizontal](const CGVDrawShape* s) { return horizontal ? heightOf(s) : widthOf(s); };
    // Level coordinate first, then the coordinate across the levels.
    auto enter = [](std::vector<Frame>& stack, CGVDrawShape* shape, float along, float across) {
        levelOf(shape) = 1;
        Frame f{ shape, along, across, {}, 0, across, across };
        shape->GetAllLinkFromShapes(f.successors);
        stack.push_back(std::move(f));
    };

    std::vector<Frame> stack;
    enter(stack, root, horizontal ? x : y, horizontal ? y : x);
    float returned = 0.0f;
    bool childDone = false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (childDone) {
            // The successor at next - 1 has been placed and returned.
            f.result = returned;
            f.nextPos = crossExtent(f.successors[f.next - 1]) + f.result + siblingGap;
            childDone = false;
        }
        CGVDrawShape* child = nullptr;
        while (f.next < f.successors.size()) {
            CGVDrawShape* s = f.successors[f.next++];
            if (s && levelOf(s) != 1) {
                child = s;
                break;
            }
        }
        if (child) {
            const float step = levelExtent(f.shape) + levelGap;
            const float childAlong = reversed ? f.x - step : f.x + step;
            const float across = f.nextPos;
            enter(stack, child, childAlong, across);
            continue;
        }
        const int along = static_cast<int>(f.x);
        const int across = static_cast<int>((f.y + f.result) / 2);
        CGVPLayoutManager::MoveShapeTo(f.shape, horizontal ? GVPPoint(along, across) : GVPPoint(across, along));
        returned = f.result;
        childDone = true;
        stack.pop_back();
    }
    return returned;
}

void runTree(CGVPLayoutManager& layout, CGVDrawShape* root, const GVPPoint& start, float levelGap,
             float siblingGap, bool reversed, bool horizontal)
{
    int progress = 0;
    layout.OnLayoutProgress(progress);
    if (root)
        placeTree(root, float(start.x), float(start.y), levelGap, siblingGap, reversed, horizontal);
    for (CGVDrawShape* shape : layout.m_aNodes)
        if (shape)
            levelOf(shape) = 0;
    progress = 100;
    layout.OnLayoutProgress(progress);
    layout.ShiftToMargin();
}

} // namespace

CGVPHorzLayout::CGVPHorzLayout(bool reversed)
    : m_ptStart(reversed ? GVPPoint(600, 20) : GVPPoint(20, 20))
    , m_bReversed(reversed)
{
}

CGVDrawShape* CGVPHorzLayout::FindRootShape() const
{
    return findRoot(m_aNodes);
}

float CGVPHorzLayout::PlaceSubtree(CGVDrawShape* shape, float x, float y)
{
    return shape ? placeTree(shape, x, y, m_fLevelGap, m_fSiblingGap, m_bReversed, true) : y;
}

void CGVPHorzLayout::DoLayout()
{
    runTree(*this, FindRootShape(), m_ptStart, m_fLevelGap, m_fSiblingGap, m_bReversed, true);
}

CGVPVertLayout::CGVPVertLayout(bool reversed)
    : m_ptStart(reversed ? GVPPoint(20, 500) : GVPPoint(20, 20))
    , m_bReversed(reversed)
{
}

CGVDrawShape* CGVPVertLayout::FindRootShape() const
{
    return findRoot(m_aNodes);
}

float CGVPVertLayout::PlaceSubtree(CGVDrawShape* shape, float x, float y)
{
    return shape ? placeTree(shape, x, y, m_fLevelGap, m_fSiblingGap, m_bReversed, false) : x;
}

void CGVPVertLayout::DoLayout()
{
    runTree(*this, FindRootShape(), m_ptStart, m_fLevelGap, m_fSiblingGap, m_bReversed, false);
}
