#pragma once

#include "Panelwright/import/gvplayoutmanager.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtCore/QtGlobal>

class CGVDrawShape;
class CGVPShapeSet;

// The layered graph layout engine: the nodes (m_aNodes) are shapes, the links
// (m_aLinks) connectors between two different nodes. It puts the nodes in
// layers so that links run from higher to lower layers, orders every layer to
// cut crossings, gives every node an integer column and finally moves the
// shapes. Built on the stack by CGVPLayeredLayout for one run; every phase is
// virtual so a subclass can replace it. Per-node and per-link results live in
// the shapes' layout working values (see the accessors below).
//
// Directions: -1 uses a node's incoming links (the layer above), +1 its
// outgoing links (the layer below), 0 both; GetCrossingMatrix takes the
// opposite convention.
class CGVPLayerLayoutHelper : public CGVPLayoutManager
{
public:
    CGVPLayerLayoutHelper();
    ~CGVPLayerLayoutHelper() override;

    // The phase driver; does nothing without nodes.
    void DoLayout() override;

    // ---- state, operations and driver (gvplayerlayouthelper.cpp) ----
    // Half extent across the layer in columns, along it in layer steps.
    virtual int GetHalfWidth(CGVDrawShape* node);
    virtual int GetHalfHeight(CGVDrawShape* node);
    // Layer, column and order of every node, three entries per node in
    // node-list order. Restoring keeps the node list's present sequence.
    virtual void SaveArrangement(QList<int>& list);
    virtual void RestoreArrangement(QList<int>& list);

    // The nodes of a layer in node-list order. Layers of equal node count
    // share one set, so hold one group at a time and fill it again for every
    // step; the engine owns the sets.
    CGVPShapeSet* GetLayerGroup(int layer);
    void PutLayerGroup(int layer, CGVPShapeSet* set);
    // Clears the widest/narrowest layer, the scratch lists and the layer
    // groups; call it after changing nodes' layers by hand.
    void ResetEngine();
    // Every node's layer -1, AssignLayers, top layer = the highest layer.
    void AssignLayersAndTop();

    // ---- cycle breaking and layering (gvplayerlayering.cpp) ----
    virtual void MarkConnected(CGVDrawShape* node, int label, int out, int in);
    virtual void BalanceFromNode(CGVDrawShape* node);
    virtual void MarkTightConnected(CGVDrawShape* node, int label, int out, int in);
    virtual void BreakCycles();
    virtual void AssignBalancedLayers();
    virtual void BreakCyclesGreedy();
    virtual void RelabelTight(CGVDrawShape* node, int newLabel, int oldLabel, int out, int in);
    virtual void AssignLayers();
    virtual CGVDrawShape* FindMaxOutInNode();
    virtual CGVDrawShape* FindSinkNode();
    virtual CGVDrawShape* FindSourceNode();
    virtual void NumberDepthFirst(CGVDrawShape* node);
    virtual void BreakCyclesDepthFirst();
    virtual CGVDrawShape* FindRemainingNode();
    virtual void TightenAbove(CGVDrawShape* node);
    virtual void TightenBelow(CGVDrawShape* node);
    virtual float GetLinkWeight(CGVDrawShape* link);
    // 2 on the first request for a link with a parallel twin, else 1.
    virtual int GetMinimumSpan(CGVDrawShape* link);
    virtual int GetLongestPathDown(CGVDrawShape* node);
    virtual void AssignLongestPathLayers();
    virtual int GetLongestPathUp(CGVDrawShape* node);
    virtual void AssignLongestPathFromSources();

    // ==== ordering, crossings, columns, compaction and placement ====
    // (gvplayerordering.cpp, gvplayercolumns.cpp, gvplayerplacement.cpp)
    virtual void PlaceShapes();
    virtual void UpdateLinkEnds();
    virtual int SortLayerByMedian(int layer, int direction);
    virtual void GetBarycenters(QList<float>& list, int layer, int direction);
    virtual int ExchangeNeighbours(int layer, int crossingDirection, int useCost, int direction);
    virtual float GetLayerLinkCost(int layer, int direction, int weighted);
    virtual int ShiftLayerNodes(int layer, int direction);
    virtual void AssignColumns();
    virtual int ImproveLayer(int layer, int direction);
    virtual void CompactByColumns(int direction);
    virtual float GetTotalLinkCost(int weighted);
    virtual void RelabelConnected(CGVDrawShape* node, int newLabel, int oldLabel, int out, int in);
    virtual int ShiftGroupsAcrossColumn(int column, int direction);
    virtual void InitLinkState();
    virtual void GetMedians(QList<float>& list, int layer, int direction);
    virtual int AlignLayerToMedians(int layer, int direction);
    virtual void OrderByNodeList();
    virtual void AssignInitialColumns();
    virtual void OrderLayers();
    virtual void BuildLayerCounts();
    virtual void OrderFromNodeDown(CGVDrawShape* node);
    virtual void OrderTopDown();
    virtual int RemoveFreeColumn(int column, int direction);
    virtual void RemoveFreeColumns();
    virtual void CompactColumns();
    virtual int MergeColumns(int column, int direction);
    virtual void ReduceCrossings();
    virtual float GetCrossingWeight(CGVDrawShape* link);
    virtual void NormalizeColumns();
    virtual void GetCrossingMatrix(QList<int>& list, int layer, int direction);
    virtual int CountCrossings();
    virtual void OrderFromNodeUp(CGVDrawShape* node);
    virtual void OrderBottomUp();
    // Orders the layers again with every long link drawn through a chain of
    // stand-in places in the layers it passes (gvplayerchains.cpp); keeps
    // the new order only when all links together cross less.
    virtual void ReduceLongLinkCrossings();
    // Columns for the order as it stands in which every long link, drawn
    // straight, passes its stand-in places: each layer as near its
    // neighbours as the spacing rule lets it be.
    virtual void StraightenLongLinks();
    // Helpers of the phases above.
    // The node's links that count for ordering and columns: short links whose
    // other end lies in the next layer above (direction -1 or 0) or below (+1
    // or 0). The list is emptied first.
    void GetCountedLinks(CGVDrawShape* node, int direction, QList<CGVDrawShape*>& links);
    // The link's end that is not the node.
    static CGVDrawShape* OtherEnd(CGVDrawShape* link, CGVDrawShape* node);
    // The summed length cost of the links with the node at that column.
    float GetLengthCost(CGVDrawShape* node, const QList<CGVDrawShape*>& links, int column);
    // Depth-first order numbers from the node, down its outgoing or up its
    // incoming short links.
    void OrderFromNode(CGVDrawShape* node, bool down);
    // Each layer's nodes in node-list order, index = layer number.
    QVector<QVector<CGVDrawShape*>> NodesByLayer();
    // Puts each layer's nodes in the node list in the order of their columns.
    void SequenceLayersByColumn();
    // Nodes right of the column one column left (+1), nodes left of it one
    // column right (-1); whether any moved.
    int ShiftNodesTowards(int column, int direction);
    // A node's engine links, incoming and outgoing, as GetEngineLinksIn and
    // GetEngineLinksOut give them; read once per run (InitLinkState starts
    // afresh), since the phases ask for them over and over.
    struct NodeLinks
    {
        QList<CGVDrawShape*> in;
        QList<CGVDrawShape*> out;
    };
    const NodeLinks& GetNodeLinks(CGVDrawShape* node);
    QHash<CGVDrawShape*, NodeLinks> m_aNodeLinks;
    int m_nNodeLinksFor = -1;
    // The half width of the node at that place of the node list. While the
    // column phase runs, shapes do not change size, so it keeps what
    // GetHalfWidth gave for each node (from KeepHalfWidths, true when this
    // call began keeping, until ForgetHalfWidths).
    int HalfWidthAt(int index);
    // The layer and the columns the node at that place covers, clipped to
    // the column extent; false for a node outside the layers or the extent.
    bool ColumnSpan(int index, int layers, int& layer, int& from, int& to);
    bool KeepHalfWidths();
    void ForgetHalfWidths();
    QVector<CGVDrawShape*> m_aHalfWidthNodes;
    QVector<int> m_aHalfWidths;
    bool m_bHalfWidthsKept = false;
    // The weighted link cost of every layer as GetLayerLinkCost sums it,
    // kept as (node, other end, weight) per counted link while compaction
    // moves only columns; empty when not kept.
    struct CostTerm
    {
        CGVDrawShape* node;
        CGVDrawShape* other;
        float weight;
    };
    QVector<CostTerm> m_aCostTerms;
    QVector<int> m_aCostLayerEnds;
    bool m_bCostTermsKept = false;
    // For the same stretch, the linked nodes of every node by node-list
    // place (those from m_aLinkedFirst[i] to m_aLinkedFirst[i + 1]), so
    // ShiftGroupsAcrossColumn floods its groups without a lookup.
    QVector<int> m_aLinkedFirst;
    QVector<int> m_aLinked;
    bool m_bLinkedKept = false;
    // ==== end of ordering, crossings, columns, compaction and placement ====

    // ---- layout working values of the shapes ----
    // Nodes: order in the layer (-1 unordered), column of the centre, group
    // mark (-1 unlabelled), depth-first pre and post numbers (-1 unvisited),
    // layer (0 at the bottom, -1 unlayered) and visit mark.
    static qint32& Order(CGVDrawShape* node);
    static qint32& Column(CGVDrawShape* node);
    static qint32& GroupMark(CGVDrawShape* node);
    static qint32& PreNumber(CGVDrawShape* node);
    static qint32& PostNumber(CGVDrawShape* node);
    static qint32& Layer(CGVDrawShape* node);
    static qint32& VisitMark(CGVDrawShape* node);
    // Links (connectors only): tree mark, attach offsets (columns) and attach
    // coordinates (logical units) at start and end, reversed and short marks.
    // A link's Layer doubles as GetMinimumSpan's asked mark (1001).
    static qint32& TreeMark(CGVDrawShape* link);
    static qint32& StartAttachOffset(CGVDrawShape* link);
    static qint32& StartAttachCoord(CGVDrawShape* link);
    static qint32& EndAttachOffset(CGVDrawShape* link);
    static qint32& EndAttachCoord(CGVDrawShape* link);
    static qint32& ReversedMark(CGVDrawShape* link);
    static qint32& ShortMark(CGVDrawShape* link);
    // The connector's start and end shapes (null when open or no connector).
    static CGVDrawShape* LinkStart(CGVDrawShape* link);
    static CGVDrawShape* LinkEnd(CGVDrawShape* link);
    // Rounding half away from zero (2.5 gives 3, -2.5 gives -3).
    static int RoundHalfAway(double value);
    // True for an entry of m_aLinks whose two ends are set and differ; a
    // connector from a shape to itself, or one not in the list, is none.
    bool IsEngineLink(CGVDrawShape* link);
    // The node's engine links leaving at its start (out) or arriving at its
    // end (in), in the order of the shape's own link list, appended.
    void GetEngineLinksOut(CGVDrawShape* node, QList<CGVDrawShape*>& links);
    void GetEngineLinksIn(CGVDrawShape* node, QList<CGVDrawShape*>& links);

    qint32 m_nCrossingVariant = 0;
    // 1 longest path from the sinks, 2 from the sources, else balanced.
    qint32 m_nLayeringMode = 2;
    // 0 depth-first cycle breaking, else greedy.
    qint32 m_nCycleMode = 0;
    // 0 to 3: where layer 0 lies (right, bottom, left, top).
    qint32 m_nOrientation = 0;
    // 0 depth-first from the top layer, 1 from the bottom, else node-list order.
    qint32 m_nOrderMode = 1;
    qint32 m_nColumnUnit = 90;
    qint32 m_nGroupCounter = 0;
    qint32 m_nWidestLastIndex = -1;
    qint32 m_nWidestLayer = 0;
    qint32 m_nTopLayer = -1;
    qint32 m_nLayerUnit = 60;
    qint32 m_nColumnExtent = 0;
    qint32 m_nNarrowestLayer = 0;
    qint32 m_nDepthFirstCounter = 0;
    qint32 m_nSweepRepeats = 1;
    QList<int> m_aCrossingMatrix;
    QList<float> m_aMedianScratch;
    QList<int> m_aSavedScratch;
    // Nodes in each layer, index = layer number.
    QList<int> m_aLayerCounts;
    QList<int> m_aSortScratch;
    // Owned; taken by a layer's node count.
    QList<CGVPShapeSet*> m_aLayerGroups;
    qint32 m_nReserved = 0;

private:
    void ImpDeleteLayerGroups();
    void ImpKeepLinked();
    int ImpShiftGroupsKept(int column, int direction);
    void ImpBuildLayerSlots();
    // Positions in m_aNodes of each layer's nodes, so a layer's sequence is
    // read without a walk over all nodes; rebuilt whenever it no longer fits.
    QVector<QVector<int>> m_aLayerSlots;
    int m_nSlotsForCount = -1;
    // What IsEngineLink reads; built again when m_aLinks changes size.
    QSet<const CGVDrawShape*> m_aLinkIndex;
    int m_nIndexedLinks = -1;
};
