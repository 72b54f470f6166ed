#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <vector>

class CDC;
class CGVDrawShape;
class CGVDrawShapeSet;
class CGVPage;
class CGVPHitTreeNode;
class QString;

// The spatial hit index of a page: a binary partition of the page rectangle
// whose cells hold the pieces of the shapes' rectangles. Each shape is held
// under the rectangle it had when it was entered (its m_rcHitIndex).
class CGVPHitHelper
{
public:
    CGVPHitHelper() = default;
    CGVPHitHelper(const CGVPHitHelper&) = delete;
    CGVPHitHelper& operator=(const CGVPHitHelper&) = delete;
    virtual ~CGVPHitHelper();

    virtual void OnDraw(CDC*, const GVPRect&) {}
    virtual int OnMouseDown(int, const GVPPoint&) { return 1; }
    virtual void OnMouseUp(int, const GVPPoint&) {}
    virtual void OnMouseLeave() {}
    virtual void OnCancelMode() {}
    virtual int OnGetToolTip(const GVPPoint&, QString&, QString&) { return 1; }

    // Rebuilds the index over the page rectangle and enters the page's
    // shapes in list order; returns 1.
    int CreatePage(const GVPRect& rect, CGVPage* page);
    // The same for the shapes of a set.
    int Create(const GVPRect& rect, CGVDrawShapeSet* set);
    void DoInitPage(CGVPage* page);
    void DoInit(CGVDrawShapeSet* set);
    void Destroy();

    void insertLeafs(CGVDrawShapeSet* set);
    void insertLeaf(CGVDrawShape* shape);
    void removeLeafs(CGVDrawShapeSet* set);
    void removeLeaf(CGVDrawShape* shape);
    // removeLeaf then insertLeaf in one walk, for a shape whose rectangle
    // changed; a shape not entered is entered.
    void moveLeaf(CGVDrawShape* shape);

    // Each empties the set and fills it with the shapes found, in no
    // meaningful order; without a root the set is left as it was.
    // Shapes whose rectangle contains the point (tolerance 0 or less) or
    // touches the square of half-side `tolerance` around it.
    void PointItems(CGVDrawShapeSet* set, const GVPPoint& pt, int tolerance);
    // Shapes whose rectangle lies wholly inside rect.
    void InRectItems(CGVDrawShapeSet* set, const GVPRect& rect);
    // Shapes whose rectangle touches or overlaps rect.
    void OutRectItems(CGVDrawShapeSet* set, const GVPRect& rect);
    // OutRectItems into a list, stopping once more than `limit` shapes are
    // found: false then. Without a root the list is left empty.
    bool OutRectItemsUpTo(QVector<CGVDrawShape*>* found, const GVPRect& rect, int limit);
    // Whether OutRectItemsUpTo(rect, limit) would surely find more than
    // `limit` shapes, told by counting sorted sides of the shapes when rect
    // is a band a query of the same width or height came before; false
    // when that cannot be told.
    bool SurelyMoreThan(const GVPRect& rect, int limit);

    void AddGroup() {}
    void RemoveAll() {}
    int leafCount() const { return 0; }

    CGVPHitTreeNode* GetRoot() const { return m_pRoot; }
    int GetMinCellSize() const { return m_nMinCell; }
    const GVPRect& GetRememberedRect() const { return m_rcRemembered; }

private:
    void Rebuild(const GVPRect& rect);
    // Widens the root over a shape rectangle reaching past it, the shapes
    // held entered again: pieces past the root would all pile up in the
    // cells on its border. Only as far as the cells keep their size; a set
    // entered at once keeps the root it was given, as the lists of AddNodes
    // would, and widens it when its shapes move.
    void FitRoot(const GVPRect& reach);

    // The stamp a query marks its shapes with: none while no shape can
    // stand in the index twice.
    quint64 QueryStamp() const;

    // The sides across a band of the shapes lying within its length, sorted:
    // how many meet a band of that length is told by two searches. Built
    // for an index that stood unchanged over two asks.
    struct BandSides
    {
        bool bAcross = false; // bands of a width, else of a height
        int nFrom = 0, nTo = 0;
        quint64 nVersion = 0;
        bool bBuilt = false;
        std::vector<int> aNear; // tops (or lefts)
        std::vector<int> aFar;  // bottoms (or rights)
    };
    void Changed() { ++m_nVersion; }
    void BuildSides(BandSides& sides) const;

    quint64 m_nVersion = 1;
    BandSides m_aSides[2];
    // The band of each kind last asked about that had no sides built.
    BandSides m_aAsked[2];
    GVPRect m_rcRemembered = GVPRect(0, 0, 500, 500);
    CGVPHitTreeNode* m_pRoot = nullptr;
    int m_nMinCell = 0;
    // Whether a shape may have been entered again without leaving first.
    bool m_bMayHoldTwice = false;
};

// Empties the set and appends the map's shapes in the map's order.
void GVPGetMapShape(CGVDrawShapeSet* set, QMap<CGVDrawShape*, bool>* map);
