/*
 * Gives the nodes of each layer their horizontal centres, working from layers whose left-to-right
 * order is already set. AssignInitialColumns has to run before AssignColumns, which rescales the
 * columns and the extent left by it. AssignColumns then drives ImproveLayer, which alternates
 * ShiftLayerNodes with neighbour exchanges, and afterwards AlignLayerToMedians. All of them share
 * the node centres read and written through Column, so each step starts from what the last one
 * left. The cost functions at the end measure link lengths from those same columns.
 */
#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QPair>
#include <QtCore/QVector>

#include <algorithm>
#include <cstdlib>

// The column phase of the layered layout engine: packed first columns, then
// a grid eight times finer on which every layer follows its links towards the
// widest layer, medians pull nodes straight, and compaction closes the gaps.

namespace {

// Layers improve each other in turn and can keep nudging one another for
// ever; every such repetition stops after this many passes.
constexpr int kColumnPasses = 30;
// Median alignment settles or stops after this many passes.
constexpr int kAlignPasses = 30;

// The per-node values a layer step reads once: half width, the counted
// links and the barycenters found for the node's order number.
struct LayerEntry
{
    int half = 0;
    QList<CGVDrawShape*> links;
    // Other end and weight of each counted link, as GetLengthCost reads them.
    QVector<QPair<CGVDrawShape*, float>> ends;
    // -1 means no barycenter on that side; the distance test then leaves the side out instead of
    // pulling the node towards column -1.
    float in = -1.0f;
    float out = -1.0f;
};

} // namespace

// Packs each layer from column 0, a node covering its centre plus and minus its half width. Half
// widths 2 and 3 give centres 2 and 8 and a last used column of 11. The extent ends as the largest
// such column over all layers, or -1 when every layer is empty.
void CGVPLayerLayoutHelper::AssignInitialColumns()
{
    m_nColumnExtent = -1;
    for (int layer = 0; layer <= m_nTopLayer; ++layer) {
        CGVPShapeSet* group = GetLayerGroup(layer);
        int sum = 0;
        for (CGVDrawShape* node : group->m_aShapes) {
            const int half = GetHalfWidth(node);
            Column(node) = sum + half;
            sum += 2 * half + 1;
        }
        m_nColumnExtent = std::max(m_nColumnExtent, sum - 1);
        PutLayerGroup(layer, group);
    }
}

void CGVPLayerLayoutHelper::AssignColumns()
{
    if (m_nTopLayer < 0 || m_aNodes.isEmpty())
        return;
    // Only the call that started keeping the half widths may forget them at the end, so a caller
    // that already keeps them does not lose them here.
    const bool keptHere = KeepHalfWidths();
    // Centre every layer under the widest on a grid eight times finer.
    QVector<int> rightEnd(m_nTopLayer + 1, 0);
    QVector<bool> seen(m_nTopLayer + 1, false);
    for (CGVDrawShape* node : m_aNodes) {
        const int layer = Layer(node);
        if (layer < 0 || layer > m_nTopLayer)
            continue;
        const int right = Column(node) + GetHalfWidth(node);
        // The first node of a layer sets the value outright, so the initial 0 cannot win over a
        // right end below it.
        rightEnd[layer] = seen[layer] ? std::max(rightEnd[layer], right) : right;
        seen[layer] = true;
    }
    for (CGVDrawShape* node : m_aNodes) {
        const int layer = Layer(node);
        if (layer < 0 || layer > m_nTopLayer)
            continue;
        // Half the free space, times eight, is the factor 4. With extent 11, a layer ending at 5
        // and a node at column 2, the result is 4 * 6 + 8 * 2 = 40, which is column 5 on the old
        // grid.
        Column(node) = RoundHalfAway(4.0 * (m_nColumnExtent - rightEnd[layer]) + 8.0 * Column(node));
    }
    m_nColumnExtent *= 8;

    const int widest = m_nWidestLayer;
    // Works away from the widest layer on both sides, so a layer is improved after the neighbour
    // it leans on has moved. The results are gathered with |=, which does not short-circuit, so a
    // change in one layer never skips the next.
    auto improveOutwards = [&](int upDirection, int downDirection) {
        int changed = 0;
        for (int layer = widest + 1; layer <= m_nTopLayer; ++layer)
            changed |= ImproveLayer(layer, upDirection);
        for (int layer = widest - 1; layer >= 0; --layer)
            changed |= ImproveLayer(layer, downDirection);
        return changed;
    };
    for (int pass = 0; pass < kColumnPasses; ++pass) {
        int changed = improveOutwards(1, -1);
        changed |= ImproveLayer(widest, 0);
        if (!changed)
            break;
    }

    for (int layer = widest + 1; layer <= m_nTopLayer; ++layer)
        AlignLayerToMedians(layer, 1);
    for (int layer = widest - 1; layer >= 0; --layer)
        AlignLayerToMedians(layer, -1);
    AlignLayerToMedians(widest, 0);

    CompactByColumns(-1);
    CompactByColumns(1);

    // Compaction has moved the nodes, so the layers are improved again, now starting at the widest
    // and with direction 0, which weighs links on both sides.
    for (int pass = 0; pass < kColumnPasses; ++pass) {
        int changed = ImproveLayer(widest, 0);
        changed |= improveOutwards(0, 0);
        if (!changed)
            break;
    }
    if (keptHere)
        ForgetHalfWidths();
}

// Shifts until nothing moves, then tries exchanging neighbours; an exchange opens new shifts, so
// the round repeats. It ends when no exchange succeeds or the pass limit is reached, and returns 1
// if anything changed, which keeps the loops in AssignColumns going.
int CGVPLayerLayoutHelper::ImproveLayer(int layer, int direction)
{
    int changed = 0;
    for (int round = 0; round < kColumnPasses; ++round) {
        for (int shift = 0; shift < kColumnPasses && ShiftLayerNodes(layer, direction); ++shift)
            changed = 1;
        if (!ExchangeNeighbours(layer, 0, 1, direction))
            return changed;
        changed = 1;
    }
    return changed;
}

// Moves nodes one column at a time while that lowers their weighted link cost, or keeps the cost
// and brings them nearer their barycenters. The barycenters are read once before any move, while
// the cost reads the other ends' columns afresh each time.
int CGVPLayerLayoutHelper::ShiftLayerNodes(int layer, int direction)
{
    QList<float> inBary;
    QList<float> outBary;
    GetBarycenters(inBary, layer, -1);
    GetBarycenters(outBary, layer, 1);
    CGVPShapeSet* group = GetLayerGroup(layer);
    const QList<CGVDrawShape*> seq = group->m_aShapes;
    PutLayerGroup(layer, group);
    const int n = seq.size();
    QVector<LayerEntry> entries(n);
    for (int p = 0; p < n; ++p) {
        LayerEntry& e = entries[p];
        e.half = GetHalfWidth(seq[p]);
        GetCountedLinks(seq[p], direction, e.links);
        e.ends.reserve(e.links.size());
        for (CGVDrawShape* link : qAsConst(e.links))
            e.ends.append({ OtherEnd(link, seq[p]), GetCrossingWeight(link) });
        const int order = Order(seq[p]);
        // Direction 1 uses only the outgoing barycenter, -1 only the incoming one, and 0 both. The
        // lists are indexed by order number, not by position in the layer.
        if (direction != 1 && order >= 0 && order < inBary.size())
            e.in = inBary[order];
        if (direction != -1 && order >= 0 && order < outBary.size())
            e.out = outBary[order];
    }
    // GetLengthCost over the ends read once.
    auto cost = [](CGVDrawShape*, const LayerEntry& e, int x) {
        float c = 0.0f;
        for (const auto& end : e.ends)
            c += end.second * float(std::abs(x - Column(end.first)) + 1);
        return c;
    };
    auto distance = [](const LayerEntry& e, int x) {
        float d = 0.0f;
        if (e.in != -1.0f)
            d += std::abs(e.in - float(x));
        if (e.out != -1.0f)
            d += std::abs(e.out - float(x));
        return d;
    };
    // A node moves a column per pass, so no useful move needs more passes
    // than the grid is wide plus the nodes that may have to make way.
    const int passLimit = std::max(0, m_nColumnExtent) + n + kColumnPasses;
    int changed = 0;
    bool pass = true;
    for (int passes = 0; pass && passes < passLimit; ++passes) {
        pass = false;
        for (int p = 0; p < n; ++p) {
            CGVDrawShape* node = seq[p];
            const LayerEntry& e = entries[p];
            const int x = Column(node);
            const int h = e.half;
            int left = x - 1;
            // Neighbouring centres must stay at least both half widths plus 1 apart. With half
            // widths 2 and 3 that is 6: at distance 7 the node may step left, at 6 it may not. A
            // blocked side keeps x, so its cost and distance tie with the current ones and cannot
            // win.
            if (p > 0 && !(x - Column(seq[p - 1]) - 1 > h + entries[p - 1].half))
                left = x;
            int right = x + 1;
            if (p + 1 < n && !(Column(seq[p + 1]) - x - 1 > h + entries[p + 1].half))
                right = x;
            const float currentCost = cost(node, e, x);
            const float leftCost = cost(node, e, left);
            const float rightCost = cost(node, e, right);
            const float currentDist = distance(e, x);
            const float leftDist = distance(e, left);
            const float rightDist = distance(e, right);
            int column = x;
            if (currentCost > leftCost || (currentCost == leftCost && leftDist < currentDist))
                column = left;
            // When both moves pay, the node ends on the right.
            if (currentCost > rightCost || (currentCost == rightCost && currentDist > rightDist))
                column = right;
            if (column != x) {
                Column(node) = column;
                pass = true;
                changed = 1;
            }
        }
    }
    NormalizeColumns();
    return changed;
}

// Puts each node at its rounded median as far as its neighbours allow, repeating because a moved
// node changes the room of the next. Unlike the barycenters, medians are indexed by position in
// the layer.
int CGVPLayerLayoutHelper::AlignLayerToMedians(int layer, int direction)
{
    QList<float> medians;
    GetMedians(medians, layer, direction);
    CGVPShapeSet* group = GetLayerGroup(layer);
    const QList<CGVDrawShape*> seq = group->m_aShapes;
    PutLayerGroup(layer, group);
    const int n = seq.size();
    QVector<int> half(n);
    QVector<int> wanted(n);
    QVector<bool> hasWanted(n);
    for (int p = 0; p < n; ++p) {
        half[p] = GetHalfWidth(seq[p]);
        hasWanted[p] = p < medians.size() && medians[p] != -1.0f;
        wanted[p] = hasWanted[p] ? RoundHalfAway(medians[p]) : -1;
    }
    int changed = 0;
    for (int pass = 0; pass < kAlignPasses; ++pass) {
        bool passChanged = false;
        for (int p = 0; p < n; ++p) {
            const bool first = p == 0;
            const bool last = p == n - 1;
            const int x = Column(seq[p]);
            const int h = half[p];
            const int leftColumn = first ? 0 : Column(seq[p - 1]);
            const int rightColumn = last ? 0 : Column(seq[p + 1]);
            // Neighbours at 10 and 30 with half width 2 leave a node of half width 3 the range 16
            // to 24. The 0 used at either end of the layer is a filler; the branches below never
            // use it as a bound.
            const int lowest = first ? 0 : leftColumn + half[p - 1] + h + 1;
            const int highest = last ? 0 : rightColumn - half[p + 1] - h - 1;
            int column = x;
            // Without a median, an inner node goes midway between its bounds, 20 in the range 16
            // to 24. An end node moves only when it is exactly one column too close to its
            // neighbour, and a lone node stays put.
            if (!hasWanted[p]) {
                if (!first && !last)
                    column = RoundHalfAway((double(lowest) + highest) / 2.0);
                else if (last && !first && x - leftColumn == half[p - 1] + h)
                    column = x + 1;
                else if (first && !last && rightColumn - x == half[p + 1] + h)
                    column = x - 1;
            } else {
                const int w = wanted[p];
                // A median of 12 in the range 16 to 24 becomes 16, and 40 becomes 24. The lower
                // bound is tested first, so it wins for small medians even if the bounds have
                // crossed.
                if (!first && !last)
                    column = w <= lowest ? lowest : (w < highest ? w : highest);
                else if (last && !first)
                    column = std::max(w, lowest);
                else if (first && !last)
                    column = std::min(w, highest);
                else
                    column = w;
            }
            if (column != x) {
                Column(seq[p]) = column;
                passChanged = true;
                changed = 1;
            }
        }
        if (!passChanged)
            break;
    }
    NormalizeColumns();
    return changed;
}

float CGVPLayerLayoutHelper::GetLayerLinkCost(int layer, int direction, int weighted)
{
    CGVPShapeSet* group = GetLayerGroup(layer);
    const QList<CGVDrawShape*> seq = group->m_aShapes;
    PutLayerGroup(layer, group);
    float total = 0.0f;
    QList<CGVDrawShape*> links;
    for (CGVDrawShape* node : seq) {
        GetCountedLinks(node, direction, links);
        for (CGVDrawShape* link : links) {
            const int length = std::abs(Column(node) - Column(OtherEnd(link, node)));
            total += weighted ? GetCrossingWeight(link) * float(length + 1) : float(length);
        }
    }
    return total;
}

float CGVPLayerLayoutHelper::GetTotalLinkCost(int weighted)
{
    float total = 0.0f;
    if (weighted && m_bCostTermsKept) {
        // The sums of GetLayerLinkCost, in its order, over the kept links.
        int t = 0;
        // Each entry is the index just past a layer's last term, so t runs on from layer to layer.
        // Adding up each layer first matters because float sums depend on grouping, and a
        // different grouping could round differently from the loop below.
        for (int end : qAsConst(m_aCostLayerEnds)) {
            float layerTotal = 0.0f;
            for (; t < end; ++t) {
                const CostTerm& term = m_aCostTerms.at(t);
                layerTotal += term.weight * float(std::abs(Column(term.node) - Column(term.other)) + 1);
            }
            total += layerTotal;
        }
        return total;
    }
    for (int layer = 0; layer <= m_nTopLayer; ++layer)
        total += GetLayerLinkCost(layer, 1, weighted);
    return total;
}

// The fewer ends are set, the dearer the link: over two columns the weighted cost is 3 with both
// ends, 12 with one and 24 with none. Such links are therefore shortened and straightened first
// when costs compete.
float CGVPLayerLayoutHelper::GetCrossingWeight(CGVDrawShape* link)
{
    const int ends = (LinkStart(link) ? 1 : 0) + (LinkEnd(link) ? 1 : 0);
    return ends == 2 ? 1.0f : (ends == 1 ? 4.0f : 8.0f);
}
