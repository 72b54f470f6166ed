/*
 * Builds and improves the left-to-right order inside each layer. InitLinkState marks the links
 * that may be followed, BuildLayerCounts then gives the nodes their first order numbers, and
 * ReduceCrossings sorts layer after layer by the columns of linked neighbours, keeping the
 * arrangement with the fewest crossings. A node's place is held three times: in its order number,
 * in its column and in its position in m_aNodes relative to its layer. Code that reorders a layer
 * has to bring all three along, because the sorts read columns, the crossing count reads order
 * numbers and later steps read the list. Higher layer numbers lie above lower ones.
 */
#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QVector>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Link marks, the first order of every layer, neighbour statistics and the
// crossing-reduction sweeps of the layered layout engine.

namespace {

// Cost-driven adjacent swaps settle within a few scans per node; this bounds
// them beyond the layer's size in case float ties ever keep a pair turning.
constexpr int kExtraScans = 30;

bool InLayers(int layer, int count)
{
    return layer >= 0 && layer < count;
}

// Positions in the node list of the layer's nodes, in node-list order, so
// position j of a layer group is node-list entry places[j].
QVector<int> LayerSlots(const QList<CGVDrawShape*>& nodes, int layer)
{
    QVector<int> places;
    for (int i = 0; i < nodes.size(); ++i)
        if (CGVPLayerLayoutHelper::Layer(nodes[i]) == layer)
            places.append(i);
    return places;
}

} // namespace

// For a link from a node to itself this returns the node again, which callers test for. The result
// is null when the end it picks is not set.
CGVDrawShape* CGVPLayerLayoutHelper::OtherEnd(CGVDrawShape* link, CGVDrawShape* node)
{
    CGVDrawShape* start = LinkStart(link);
    return start == node ? LinkEnd(link) : start;
}

// Links are counted by the side their other end lies on, not by their own
// direction: a reversed link then sits between the two layers it joins, as
// it is drawn, and one that spans several layers counts nowhere. For links
// that run downwards this is the incoming (above) and outgoing (below) rule.
void CGVPLayerLayoutHelper::GetCountedLinks(CGVDrawShape* node, int direction, QList<CGVDrawShape*>& links)
{
    // Direction -1 asks for links to the layer above, 1 for links to the layer below and 0 for
    // both. The list is emptied first, so callers can reuse one list for many nodes.
    links.clear();
    const NodeLinks& around = GetNodeLinks(node);
    const int layer = Layer(node);
    for (const QList<CGVDrawShape*>* side : { &around.in, &around.out })
        for (CGVDrawShape* link : *side) {
            CGVDrawShape* other = OtherEnd(link, node);
            if (!other || other == node || ShortMark(link) != 1)
                continue;
            // The step has to be tested besides the mark: a link from layer 2 up to layer 5
            // carries mark 1, yet its step of 3 or -3 keeps it out.
            const int step = Layer(other) - layer;
            if ((step == 1 && direction <= 0) || (step == -1 && direction >= 0))
                links.append(link);
        }
}

// Collects a node's links on first request and keeps them. The kept lists are dropped when the
// number of links changes; a change that leaves the number alike needs an explicit clear, as
// InitLinkState does.
const CGVPLayerLayoutHelper::NodeLinks& CGVPLayerLayoutHelper::GetNodeLinks(CGVDrawShape* node)
{
    if (m_nNodeLinksFor != m_aLinks.size()) {
        m_aNodeLinks.clear();
        m_nNodeLinksFor = m_aLinks.size();
    }
    auto it = m_aNodeLinks.find(node);
    if (it == m_aNodeLinks.end()) {
        NodeLinks links;
        GetEngineLinksIn(node, links.in);
        GetEngineLinksOut(node, links.out);
        it = m_aNodeLinks.insert(node, links);
    }
    return *it;
}

// Weighted column distance of the links if the node stood at the given column; the node itself is
// not moved. The 1 added makes a straight link cost its weight instead of nothing: at column 4,
// with other ends at 4 (weight 1) and 7 (weight 2), the cost is 1 * 1 + 2 * 4 = 9.
float CGVPLayerLayoutHelper::GetLengthCost(CGVDrawShape* node, const QList<CGVDrawShape*>& links, int column)
{
    float cost = 0.0f;
    for (CGVDrawShape* link : links)
        cost += GetCrossingWeight(link) * float(std::abs(column - Column(OtherEnd(link, node))) + 1);
    return cost;
}

// Needs the layers to be assigned already, since the marks come from them. A link lacking an end
// keeps mark 0, so neither the ordering walks nor the counted links use it.
void CGVPLayerLayoutHelper::InitLinkState()
{
    m_aNodeLinks.clear();
    for (CGVDrawShape* link : m_aLinks)
        ShortMark(link) = 0;
    // In these two orientations the columns run along x, as in PlaceShapes, so the attach
    // coordinate is the one that tells apart links meeting at the same node.
    const bool acrossX = m_nOrientation == 1 || m_nOrientation == 3;
    for (CGVDrawShape* link : m_aLinks) {
        CGVDrawShape* from = LinkStart(link);
        CGVDrawShape* to = LinkEnd(link);
        if (!from || !to)
            continue;
        const GVPPoint a = from->GetSnapRect().CenterPoint();
        const GVPPoint b = to->GetSnapRect().CenterPoint();
        StartAttachCoord(link) = acrossX ? a.x : a.y;
        EndAttachCoord(link) = acrossX ? b.x : b.y;
        StartAttachOffset(link) = 0;
        EndAttachOffset(link) = 0;
        // Only a link running down more than one layer gets 0: from layer 5 to 3 the difference is
        // 2, so 0; from 4 to 3 it is 1, so 1; a reversed link from 2 to 5 gives -3, so 1.
        // UpdateLinkEnds later handles just the links marked 0.
        ShortMark(link) = Layer(from) - Layer(to) > 1 ? 0 : 1;
    }
}

void CGVPLayerLayoutHelper::BuildLayerCounts()
{
    // Counted afresh, so an engine that runs twice numbers from 0 again.
    m_aLayerCounts.clear();
    for (int layer = 0; layer <= m_nTopLayer; ++layer)
        m_aLayerCounts.append(0);
    // -1 stands for not yet numbered. The walks skip nodes with any other number, so this reset
    // must come before OrderLayers.
    for (CGVDrawShape* node : m_aNodes)
        Order(node) = -1;
    // While ordering, each count doubles as the next free order number of its layer; afterwards it
    // is the number of nodes placed there.
    OrderLayers();
    m_nWidestLayer = 0;
    m_nNarrowestLayer = 0;
    // Strict comparisons leave ties with the lower layer. Counts 2, 5, 5, 1 give widest layer 1,
    // narrowest layer 3 and a last index of 4; without layers the last index is -1.
    for (int layer = 1; layer < m_aLayerCounts.size(); ++layer) {
        if (m_aLayerCounts[layer] > m_aLayerCounts[m_nWidestLayer])
            m_nWidestLayer = layer;
        if (m_aLayerCounts[layer] < m_aLayerCounts[m_nNarrowestLayer])
            m_nNarrowestLayer = layer;
    }
    m_nWidestLastIndex = m_aLayerCounts.isEmpty() ? -1 : m_aLayerCounts[m_nWidestLayer] - 1;
}

void CGVPLayerLayoutHelper::OrderLayers()
{
    if (m_nOrderMode == 0)
        OrderTopDown();
    else if (m_nOrderMode == 1)
        OrderBottomUp();
    else
        OrderByNodeList();
}

void CGVPLayerLayoutHelper::OrderByNodeList()
{
    for (CGVDrawShape* node : m_aNodes) {
        const int layer = Layer(node);
        if (InLayers(layer, m_aLayerCounts.size()))
            Order(node) = m_aLayerCounts[layer]++;
    }
}

// Each layer's nodes in node-list order, read once: the walks change order
// numbers only, never layers or the node list.
QVector<QVector<CGVDrawShape*>> CGVPLayerLayoutHelper::NodesByLayer()
{
    // The top layer may be negative when there are no layers, and a vector must not get a negative
    // size. Nodes outside the layer range are left out and so start no walk.
    QVector<QVector<CGVDrawShape*>> layers(qMax(0, m_nTopLayer + 1));
    for (CGVDrawShape* node : m_aNodes)
        if (InLayers(Layer(node), layers.size()))
            layers[Layer(node)].append(node);
    return layers;
}

void CGVPLayerLayoutHelper::OrderTopDown()
{
    // Starting at the top means a node is usually numbered through a link from above; one that no
    // walk has reached by the time its own layer comes up starts a walk itself.
    const QVector<QVector<CGVDrawShape*>> layers = NodesByLayer();
    for (int layer = layers.size() - 1; layer >= 0; --layer)
        for (CGVDrawShape* node : layers[layer])
            if (Order(node) == -1)
                OrderFromNodeDown(node);
}

void CGVPLayerLayoutHelper::OrderBottomUp()
{
    const QVector<QVector<CGVDrawShape*>> layers = NodesByLayer();
    for (int layer = 0; layer < layers.size(); ++layer)
        for (CGVDrawShape* node : layers[layer])
            if (Order(node) == -1)
                OrderFromNodeUp(node);
}

// Depth-first numbering along short links, kept on an explicit stack so a
// long chain cannot exhaust the call stack. The order of the visits is that
// of the plain recursion: a link is looked at once the subtrees of the links
// before it are done.
void CGVPLayerLayoutHelper::OrderFromNode(CGVDrawShape* node, bool down)
{
    struct Frame
    {
        QList<CGVDrawShape*> links;
        int next = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](CGVDrawShape* n) {
        const int layer = Layer(n);
        // Such a node gets no frame and keeps order -1, so the walk does not continue through it.
        if (!InLayers(layer, m_aLayerCounts.size()))
            return;
        Order(n) = m_aLayerCounts[layer]++;
        Frame frame;
        // A copy, because the sort below must not rearrange the lists kept by GetNodeLinks. Links
        // with equal attach offsets stay in the order in which they were collected.
        frame.links = down ? GetNodeLinks(n).out : GetNodeLinks(n).in;
        std::stable_sort(frame.links.begin(), frame.links.end(), [down](CGVDrawShape* a, CGVDrawShape* b) {
            return down ? StartAttachOffset(a) < StartAttachOffset(b) : EndAttachOffset(a) < EndAttachOffset(b);
        });
        stack.push_back(std::move(frame));
    };
    enter(node);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.links.size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before enter is called: enter may grow the stack and move its frames,
        // after which top must not be used.
        CGVDrawShape* link = top.links[top.next++];
        if (ShortMark(link) != 1)
            continue;
        CGVDrawShape* next = down ? LinkEnd(link) : LinkStart(link);
        // Taking only unnumbered nodes gives each node one number and ends the walk on cycles. If
        // A links to B and C, and both link to D, then B gets 0, D gets 0 in its layer, C gets 1,
        // and D is not entered again.
        if (next && Order(next) == -1)
            enter(next);
    }
}

void CGVPLayerLayoutHelper::OrderFromNodeDown(CGVDrawShape* node)
{
    OrderFromNode(node, true);
}

void CGVPLayerLayoutHelper::OrderFromNodeUp(CGVDrawShape* node)
{
    OrderFromNode(node, false);
}

// Fills one mean per position of the layer group, taken over the columns of the other ends: 2, 3
// and 7 give 4. A node without counted links gets -1, which callers have to treat as no value.
void CGVPLayerLayoutHelper::GetBarycenters(QList<float>& list, int layer, int direction)
{
    list.clear();
    CGVPShapeSet* group = GetLayerGroup(layer);
    QList<CGVDrawShape*> links;
    for (CGVDrawShape* node : group->m_aShapes) {
        GetCountedLinks(node, direction, links);
        double sum = 0.0;
        for (CGVDrawShape* link : links)
            sum += Column(OtherEnd(link, node));
        list.append(links.isEmpty() ? -1.0f : float(sum / links.size()));
    }
    PutLayerGroup(layer, group);
}

// Same layout and same -1 marker as GetBarycenters, but less drawn by a far outlier. Columns 2, 3,
// 7 give 3; with an even count the two middle ones are averaged, so 2, 3, 7, 9 give 5.
void CGVPLayerLayoutHelper::GetMedians(QList<float>& list, int layer, int direction)
{
    list.clear();
    CGVPShapeSet* group = GetLayerGroup(layer);
    QList<CGVDrawShape*> links;
    for (CGVDrawShape* node : group->m_aShapes) {
        GetCountedLinks(node, direction, links);
        m_aSortScratch.clear();
        for (CGVDrawShape* link : links)
            m_aSortScratch.append(Column(OtherEnd(link, node)));
        std::sort(m_aSortScratch.begin(), m_aSortScratch.end());
        const int c = m_aSortScratch.size();
        if (c == 0)
            list.append(-1.0f);
        else if (c % 2 == 1)
            list.append(float(m_aSortScratch[(c - 1) / 2]));
        else
            list.append(float((double(m_aSortScratch[c / 2 - 1]) + m_aSortScratch[c / 2]) / 2.0));
    }
    PutLayerGroup(layer, group);
}

// Reorders one layer by median, with the mean deciding between equal medians, then packs its
// columns. Returns 1 if any pair was swapped, else 0; the columns are assigned anew in either
// case.
int CGVPLayerLayoutHelper::SortLayerByMedian(int layer, int direction)
{
    // Both key lists first: they fill the layer group themselves.
    GetMedians(m_aMedianScratch, layer, direction);
    QList<float> bary;
    GetBarycenters(bary, layer, direction);
    CGVPShapeSet* group = GetLayerGroup(layer);
    QList<CGVDrawShape*>& seq = group->m_aShapes;
    const int n = seq.size();
    QList<float>& median = m_aMedianScratch;
    for (int j = 0; j < n; ++j) {
        // A node without counted links sorts by where it stands.
        if (median[j] == -1.0f)
            median[j] = float(Column(seq[j]));
        if (bary[j] == -1.0f)
            bary[j] = float(Column(seq[j]));
    }
    QVector<int> places;
    int swapped = 0;
    bool pass = true;
    // Neighbours are swapped until a whole pass finds nothing to do. Only strictly greater keys
    // swap, so nodes with equal keys keep their order and cannot turn forever. Medians 5 and 5
    // with means 6 and 4.5 do swap.
    while (pass) {
        pass = false;
        for (int j = 0; j + 1 < n; ++j) {
            if (!(median[j] > median[j + 1] || (median[j] == median[j + 1] && bary[j] > bary[j + 1])))
                continue;
            // The list positions are read only once a swap is due. Swaps stay among the layer's
            // own positions, so one reading serves for all later ones.
            if (places.isEmpty())
                places = LayerSlots(m_aNodes, layer);
            median.swapItemsAt(j, j + 1);
            bary.swapItemsAt(j, j + 1);
            seq.swapItemsAt(j, j + 1);
            m_aNodes.swapItemsAt(places[j], places[j + 1]);
            pass = true;
            swapped = 1;
        }
    }
    // Packs the nodes without gaps, each taking 2 * half + 1 columns. Half widths 1, 0, 2 give
    // columns 1, 3, 6, covering 0 to 2, 3, and 4 to 8.
    int sum = 0;
    for (int j = 0; j < n; ++j) {
        CGVDrawShape* node = seq[j];
        const int half = GetHalfWidth(node);
        Order(node) = j;
        Column(node) = sum + half;
        sum += 2 * half + 1;
    }
    PutLayerGroup(layer, group);
    return swapped;
}

// Swaps adjacent nodes while that lowers the link cost. Without useCost no node moves and only the
// order numbers are set from the positions. Unlike SortLayerByMedian it does not pack the layer,
// so gaps between nodes survive.
int CGVPLayerLayoutHelper::ExchangeNeighbours(int layer, int, int useCost, int direction)
{
    QList<float> inBary;
    QList<float> outBary;
    if (useCost) {
        if (direction != 1)
            GetBarycenters(inBary, layer, -1);
        if (direction != -1)
            GetBarycenters(outBary, layer, 1);
    }
    CGVPShapeSet* group = GetLayerGroup(layer);
    QList<CGVDrawShape*>& seq = group->m_aShapes;
    const int n = seq.size();
    struct Entry
    {
        int half = 0;
        QList<CGVDrawShape*> links;
        float in = -1.0f;
        float out = -1.0f;
    };
    QVector<Entry> entries(n);
    for (int j = 0; j < n; ++j) {
        CGVDrawShape* node = seq[j];
        Entry& e = entries[j];
        e.half = GetHalfWidth(node);
        if (!useCost)
            continue;
        GetCountedLinks(node, direction, e.links);
        // Barycenters are looked up by the order number the node came in with.
        const int order = Order(node);
        // The range check also covers the side that was not asked for: its list is empty, the
        // value stays -1, and distance then leaves that side out.
        if (order >= 0 && order < inBary.size())
            e.in = inBary[order];
        if (order >= 0 && order < outBary.size())
            e.out = outBary[order];
    }
    auto cost = [this](CGVDrawShape* node, const Entry& e, int x) { return GetLengthCost(node, e.links, x); };
    auto distance = [](const Entry& e, int x) {
        float d = 0.0f;
        if (e.in != -1.0f)
            d += std::abs(e.in - float(x));
        if (e.out != -1.0f)
            d += std::abs(e.out - float(x));
        return d;
    };
    QVector<int> places;
    int swapped = 0;
    if (useCost) {
        bool pass = true;
        for (int scan = 0; pass && scan < n + kExtraScans; ++scan) {
            pass = false;
            for (int w = 0; w + 1 < n; ++w) {
                CGVDrawShape* left = seq[w];
                CGVDrawShape* right = seq[w + 1];
                const Entry& l = entries[w];
                const Entry& r = entries[w + 1];
                const int xl = Column(left);
                const int xr = Column(right);
                // The pair keeps its outer edges.
                const int newLeft = xr + r.half - l.half;
                const int newRight = xl + r.half - l.half;
                const float current = cost(left, l, xl) + cost(right, r, xr);
                const float exchanged = cost(left, l, newLeft) + cost(right, r, newRight);
                const float currentDist = distance(l, xl) + distance(r, xr);
                const float exchangedDist = distance(l, newLeft) + distance(r, newRight);
                // Link cost decides; the distance to the barycenters only breaks a tie. A pair
                // equal in both stays as it is.
                if (!(current > exchanged || (current == exchanged && currentDist > exchangedDist)))
                    continue;
                if (places.isEmpty())
                    places = LayerSlots(m_aNodes, layer);
                Column(left) = newLeft;
                Column(right) = newRight;
                seq.swapItemsAt(w, w + 1);
                entries.swapItemsAt(w, w + 1);
                m_aNodes.swapItemsAt(places[w], places[w + 1]);
                pass = true;
                swapped = 1;
            }
        }
    }
    for (int j = 0; j < n; ++j)
        Order(seq[j]) = j;
    PutLayerGroup(layer, group);
    return swapped;
}

// Fills an n by n table, row by row: entry u * n + v holds the crossings between the links of u
// and v when u stands left of v. The diagonal stays 0.
void CGVPLayerLayoutHelper::GetCrossingMatrix(QList<int>& list, int layer, int direction)
{
    // The other end's order number and the attach coordinate at its side,
    // for every counted link of every position.
    struct End
    {
        int order;
        int coord;
    };
    CGVPShapeSet* group = GetLayerGroup(layer);
    const QList<CGVDrawShape*> seq = group->m_aShapes;
    // The group can go back at once because seq is a list of its own, not a reference into the
    // group.
    PutLayerGroup(layer, group);
    const int n = seq.size();
    QVector<QVector<End>> ends(n);
    QList<CGVDrawShape*> links;
    for (int u = 0; u < n; ++u) {
        // The direction is turned round here: a caller passing 1 gets the links to the layer
        // above.
        GetCountedLinks(seq[u], -direction, links);
        for (CGVDrawShape* link : links) {
            CGVDrawShape* other = OtherEnd(link, seq[u]);
            ends[u].append({ Order(other), other == LinkStart(link) ? StartAttachCoord(link) : EndAttachCoord(link) });
        }
    }
    // The member serves as a zeroed store that only grows; the caller gets the first n * n entries
    // of it, so the size of the list tells n.
    if (m_aCrossingMatrix.size() < n * n)
        m_aCrossingMatrix = QVector<int>(n * n, 0).toList();
    list = m_aCrossingMatrix.mid(0, n * n);
    std::fill(list.begin(), list.end(), 0);
    for (int u = 0; u < n; ++u)
        for (int v = u + 1; v < n; ++v) {
            int uFirst = 0;
            int vFirst = 0;
            for (const End& a : ends[u])
                for (const End& b : ends[v]) {
                    // Ends at the same node are told apart by attach coordinate, and fully equal
                    // ends cross in neither order. If u links to order 3 and v to orders 1 and 2,
                    // u before v costs 2 crossings and v before u costs none.
                    if (a.order > b.order || (a.order == b.order && a.coord > b.coord))
                        ++uFirst;
                    else if (a.order < b.order || (a.order == b.order && a.coord < b.coord))
                        ++vFirst;
                }
            list[u * n + v] = uFirst;
            list[v * n + u] = vFirst;
        }
}

int CGVPLayerLayoutHelper::CountCrossings()
{
    if (m_nTopLayer < 0)
        return 0;
    int total = 0;
    QList<int> matrix;
    for (int layer = 0; layer <= m_nTopLayer; ++layer) {
        // Each layer is counted against the one above it only, so a pair of layers is not counted
        // twice and the top layer adds nothing.
        GetCrossingMatrix(matrix, layer, 1);
        // The side length is recovered from the table's size; adding 0.5 rounds, so a root
        // slightly below a whole number is not cut down.
        const int n = int(std::sqrt(double(matrix.size())) + 0.5);
        for (int u = 0; u < n; ++u)
            for (int v = u; v < n; ++v)
                total += matrix[u * n + v];
    }
    return total;
}

void CGVPLayerLayoutHelper::ReduceCrossings()
{
    int best = CountCrossings();
    QList<int> bestArrangement;
    // The starting arrangement is saved too, so sweeps that bring no gain are undone by the
    // restore.
    SaveArrangement(bestArrangement);
    auto check = [&]() {
        const int count = CountCrossings();
        if (count < best) {
            SaveArrangement(bestArrangement);
            best = count;
        }
    };
    // In the first round the upward pass sorts each layer by the layer below and the downward pass
    // by the layer above, so the neighbours looked at have just been sorted. The second round uses
    // both sides in both passes.
    const int sweeps[2][2] = { { 1, -1 }, { 0, 0 } };
    for (const auto& sweep : sweeps) {
        for (int repeat = 0; repeat < m_nSweepRepeats; ++repeat) {
            for (int layer = 0; layer <= m_nTopLayer; ++layer)
                SortLayerByMedian(layer, sweep[0]);
            check();
            for (int layer = m_nTopLayer; layer >= 0; --layer)
                SortLayerByMedian(layer, sweep[1]);
            check();
        }
        // The second round thus starts from the best arrangement so far, not from wherever the
        // last sweep ended.
        RestoreArrangement(bestArrangement);
        SequenceLayersByColumn();
    }
    RestoreArrangement(bestArrangement);
    SequenceLayersByColumn();
}

// A restore gives back layers, columns and order numbers but leaves the node
// list as the last sweep sorted it; the later steps take a layer's neighbours
// from that sequence, so it is brought back in line with the columns.
void CGVPLayerLayoutHelper::SequenceLayersByColumn()
{
    if (m_nTopLayer < 0)
        return;
    QVector<QVector<int>> places(m_nTopLayer + 1);
    for (int i = 0; i < m_aNodes.size(); ++i) {
        const int layer = Layer(m_aNodes[i]);
        if (InLayers(layer, places.size()))
            places[layer].append(i);
    }
    for (const QVector<int>& layerPlaces : places) {
        QList<CGVDrawShape*> nodes;
        for (int i : layerPlaces)
            nodes.append(m_aNodes[i]);
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](CGVDrawShape* a, CGVDrawShape* b) { return Column(a) < Column(b); });
        // Sorted nodes go back into the list positions their layer already held, so other layers
        // are undisturbed. With A (layer 0, column 5), X (layer 1), B (layer 0, column 2) the list
        // becomes B, X, A.
        for (int k = 0; k < layerPlaces.size(); ++k)
            m_aNodes[layerPlaces[k]] = nodes[k];
    }
}
