#pragma once

#include "Panelwright/import/gvplayoutmanager.h"
#include "kernel/geometry/gvprect.h"

// The tree that hangs from one root shape along its connectors. Levels lie
// side by side (CGVPHorzLayout) or one below the other (CGVPVertLayout);
// reversed, they grow to the left or upwards. The shape's layout level marks
// the shapes visited in a run and is 0 again on every node afterwards.
class CGVPHorzLayout : public CGVPLayoutManager
{
public:
    explicit CGVPHorzLayout(bool reversed);

    void DoLayout() override;
    // The first node that is not move-protected, has no incoming connector
    // and at least one outgoing one; null when none qualifies.
    CGVDrawShape* FindRootShape() const;
    // Places the tree below the shape with the shape's level at x; the
    // position its last successor returned (y for a leaf).
    float PlaceSubtree(CGVDrawShape* shape, float x, float y);

    float m_fLevelGap = 50.0f;
    float m_fSiblingGap = 60.0f;
    GVPPoint m_ptStart;
    bool m_bReversed = false;
};

class CGVPVertLayout : public CGVPLayoutManager
{
public:
    explicit CGVPVertLayout(bool reversed);

    void DoLayout() override;
    CGVDrawShape* FindRootShape() const;
    float PlaceSubtree(CGVDrawShape* shape, float x, float y);

    float m_fLevelGap = 50.0f;
    float m_fSiblingGap = 60.0f;
    GVPPoint m_ptStart;
    bool m_bReversed = false;
};
