#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"

#include <QtCore/QVector>
#include <QtCore/QtMath>

#include <algorithm>
#include <climits>
#include <vector>

// Compaction of the column grid and the final shape positions of the layered
// layout engine.

namespace {

bool Covers(int column, int half, int c)
{
    return column - half <= c && c <= column + half;
}

} // namespace

int CGVPLayerLayoutHelper::HalfWidthAt(int index)
{
    CGVDrawShape* node = m_aNodes.at(index);
    if (!m_bHalfWidthsKept)
        return GetHalfWidth(node);
    // Exchanges reorder the node list; a place holding another node than
    // when it was read is read again.
    if (index >= m_aHalfWidthNodes.size()) {
        m_aHalfWidthNodes.resize(m_aNodes.size());
        m_aHalfWidths.resize(m_aNodes.size());
    }
    if (m_aHalfWidthNodes.at(index) != node) {
        m_aHalfWidthNodes[index] = node;
        m_aHalfWidths[index] = GetHalfWidth(node);
    }
    return m_aHalfWidths.at(index);
}

bool CGVPLayerLayoutHelper::ColumnSpan(int index, int layers, int& layer, int& from, int& to)
{
    CGVDrawShape* node = m_aNodes.at(index);
    layer = Layer(node);
    if (layer < 0 || layer >= layers)
        return false;
    const int half = HalfWidthAt(index);
    from = std::max(0, Column(node) - half);
    to = std::min(m_nColumnExtent, Column(node) + half);
    return from <= to;
}

bool CGVPLayerLayoutHelper::KeepHalfWidths()
{
    if (m_bHalfWidthsKept)
        return false;
    m_aHalfWidthNodes.fill(nullptr, m_aNodes.size());
    m_aHalfWidths.fill(0, m_aNodes.size());
    m_bHalfWidthsKept = true;
    return true;
}

void CGVPLayerLayoutHelper::ForgetHalfWidths()
{
    m_bHalfWidthsKept = false;
    m_aHalfWidthNodes.clear();
    m_aHalfWidths.clear();
}

void CGVPLayerLayoutHelper::NormalizeColumns()
{
    if (m_aNodes.isEmpty())
        return;
    int right = INT_MIN;
    int left = INT_MAX;
    for (int i = 0; i < m_aNodes.size(); ++i) {
        CGVDrawShape* node = m_aNodes.at(i);
        const int half = HalfWidthAt(i);
        right = std::max(right, Column(node) + half);
        left = std::min(left, Column(node) - half);
    }
    for (CGVDrawShape* node : m_aNodes)
        Column(node) -= left;
    m_nColumnExtent = right - left;
}

int CGVPLayerLayoutHelper::RemoveFreeColumn(int column, int direction)
{
    for (int i = 0; i < m_aNodes.size(); ++i)
        if (Covers(Column(m_aNodes.at(i)), HalfWidthAt(i), column))
            return 0;
    return ShiftNodesTowards(column, direction);
}

// Nodes right of the column one column left (+1), nodes left of it one
// column right (-1); whether any moved.
int CGVPLayerLayoutHelper::ShiftNodesTowards(int column, int direction)
{
    int moved = 0;
    for (CGVDrawShape* node : m_aNodes) {
        if (direction > 0 && Column(node) > column) {
            --Column(node);
            moved = 1;
        } else if (direction < 0 && Column(node) < column) {
            ++Column(node);
            moved = 1;
        }
    }
    return moved;
}

void CGVPLayerLayoutHelper::RemoveFreeColumns()
{
    // How many nodes cover each column, so only free columns are asked
    // about. A removal moves every node right of the column one column
    // left and the ones left of it not at all, so from there on column j
    // is covered as column j + removed was.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < m_aNodes.size(); ++i) {
        const int column = Column(m_aNodes.at(i));
        const int half = HalfWidthAt(i);
        lowest = std::min(lowest, column - half);
        highest = std::max(highest, column + half);
    }
    std::vector<int> cover;
    if (lowest <= highest) {
        cover.assign(size_t(highest - lowest) + 2, 0);
        for (int i = 0; i < m_aNodes.size(); ++i) {
            const int column = Column(m_aNodes.at(i));
            const int half = HalfWidthAt(i);
            ++cover[size_t(column - half - lowest)];
            --cover[size_t(column + half - lowest) + 1];
        }
        for (size_t k = 1; k < cover.size(); ++k)
            cover[k] += cover[k - 1];
    }
    auto covered = [&](int column) {
        const long k = long(column) - lowest;
        return k >= 0 && k < long(cover.size()) && cover[size_t(k)] > 0;
    };
    // A run of free columns closes one removal after the other, each moving
    // the same nodes (all right of the run) one column; the first removal
    // is asked for, the rest of the run is closed in one move.
    const int beyond = lowest <= highest ? highest : INT_MIN;
    int removed = 0;
    for (int c = 0; c <= m_nColumnExtent; ++c) {
        if (covered(c + removed))
            continue;
        int next = c + removed + 1;
        while (next <= beyond && !covered(next))
            ++next;
        if (!RemoveFreeColumn(c, 1))
            continue;
        ++removed;
        if (next > beyond)
            continue;
        const int rest = next - (c + removed);
        if (rest > 0) {
            for (CGVDrawShape* node : qAsConst(m_aNodes))
                if (Column(node) > c)
                    Column(node) -= rest;
            removed += rest;
        }
    }
    NormalizeColumns();
}

int CGVPLayerLayoutHelper::MergeColumns(int column, int direction)
{
    const int partner = direction > 0 ? column + 1 : (direction < 0 ? column - 1 : column);
    const int layers = m_nTopLayer + 1;
    QVector<char> usesColumn(std::max(0, layers), 0);
    QVector<char> usesPartner(std::max(0, layers), 0);
    for (int i = 0; i < m_aNodes.size(); ++i) {
        CGVDrawShape* node = m_aNodes.at(i);
        const int layer = Layer(node);
        if (layer < 0 || layer >= layers)
            continue;
        const int half = HalfWidthAt(i);
        if (Covers(Column(node), half, column))
            usesColumn[layer] = 1;
        if (Covers(Column(node), half, partner))
            usesPartner[layer] = 1;
    }
    for (int layer = 0; layer < layers; ++layer)
        if (usesColumn[layer] && usesPartner[layer])
            return 0;
    return ShiftNodesTowards(column, direction);
}

void CGVPLayerLayoutHelper::CompactColumns()
{
    RemoveFreeColumns();
    for (int c = 0; c < m_nColumnExtent; ++c)
        while (MergeColumns(c, 1)) {
        }
    NormalizeColumns();
}

// A flood over the links on a work list, so a long chain cannot exhaust the
// call stack; the nodes it reaches are those the recursion would reach.
void CGVPLayerLayoutHelper::RelabelConnected(CGVDrawShape* node, int newLabel, int oldLabel, int out, int in)
{
    if (!node || newLabel == oldLabel)
        return;
    std::vector<CGVDrawShape*> work { node };
    while (!work.empty()) {
        CGVDrawShape* n = work.back();
        work.pop_back();
        if (GroupMark(n) != oldLabel)
            continue;
        GroupMark(n) = newLabel;
        const NodeLinks& around = GetNodeLinks(n);
        if (out)
            for (CGVDrawShape* link : around.out)
                if (CGVDrawShape* end = LinkEnd(link))
                    work.push_back(end);
        if (in)
            for (CGVDrawShape* link : around.in)
                if (CGVDrawShape* start = LinkStart(link))
                    work.push_back(start);
    }
}

void CGVPLayerLayoutHelper::ImpKeepLinked()
{
    m_aLinkedFirst.clear();
    m_aLinked.clear();
    m_bLinkedKept = false;
    QHash<CGVDrawShape*, int> place;
    for (int i = 0; i < m_aNodes.size(); ++i)
        place.insert(m_aNodes.at(i), i);
    for (CGVDrawShape* node : qAsConst(m_aNodes)) {
        m_aLinkedFirst.append(m_aLinked.size());
        const NodeLinks& around = GetNodeLinks(node);
        for (int side = 0; side < 2; ++side)
            for (CGVDrawShape* link : side ? around.in : around.out) {
                CGVDrawShape* end = side ? LinkStart(link) : LinkEnd(link);
                if (!end)
                    continue;
                const auto it = place.constFind(end);
                // A link to a shape outside the node list: the flood of the
                // shapes themselves has to run.
                if (it == place.constEnd())
                    return;
                m_aLinked.append(*it);
            }
    }
    m_aLinkedFirst.append(m_aLinked.size());
    m_bLinkedKept = true;
}

// ShiftGroupsAcrossColumn over the kept links: the same groups, numbered
// alike, and the same moves.
int CGVPLayerLayoutHelper::ImpShiftGroupsKept(int column, int direction)
{
    const int n = m_aNodes.size();
    // Compaction asks once per column and more; the buffers stay with the
    // thread instead of being allocated for every call.
    struct Span
    {
        int from;
        int to;
        int group;
    };
    static thread_local std::vector<int> mark;
    static thread_local std::vector<int> work;
    static thread_local std::vector<int> first;
    static thread_local std::vector<int> fill;
    static thread_local std::vector<Span> spans;
    static thread_local std::vector<std::pair<int, int>> blocks;
    static thread_local std::vector<int> blockFirst;
    static thread_local std::vector<int> held;
    static thread_local std::vector<int> heldAt;
    static thread_local std::vector<char> fixed;
    mark.assign(size_t(n), -1);
    if (direction > 0) {
        for (int i = 0; i < n; ++i)
            if (Column(m_aNodes.at(i)) - HalfWidthAt(i) <= column)
                mark[size_t(i)] = 0;
    } else if (direction < 0) {
        for (int i = 0; i < n; ++i)
            if (Column(m_aNodes.at(i)) + HalfWidthAt(i) >= column)
                mark[size_t(i)] = 0;
    }
    int groups = 1;
    for (int i = 0; i < n; ++i) {
        if (mark[size_t(i)] != -1)
            continue;
        const int label = groups++;
        work.assign(1, i);
        while (!work.empty()) {
            const int k = work.back();
            work.pop_back();
            if (mark[size_t(k)] != -1)
                continue;
            mark[size_t(k)] = label;
            for (int e = m_aLinkedFirst.at(k); e < m_aLinkedFirst.at(k + 1); ++e)
                if (mark[size_t(m_aLinked.at(e))] == -1)
                    work.push_back(m_aLinked.at(e));
        }
    }
    for (int i = 0; i < n; ++i)
        GroupMark(m_aNodes.at(i)) = mark[size_t(i)];
    m_nGroupCounter = groups;
    if (direction == 0)
        return 0;
    const int layers = m_nTopLayer + 1;
    if (layers <= 0 || m_nColumnExtent < 0)
        return 0;
    // Each layer's spans in node-list order, then sorted as the flood over
    // the shapes sorts them.
    first.assign(size_t(layers) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int layer = Layer(m_aNodes.at(i));
        if (layer >= 0 && layer < layers)
            ++first[size_t(layer) + 1];
    }
    for (int layer = 0; layer < layers; ++layer)
        first[size_t(layer) + 1] += first[size_t(layer)];
    fill.assign(first.begin(), first.end() - 1);
    spans.resize(size_t(first.back()));
    for (int i = 0; i < n; ++i) {
        int layer, from, to;
        if (ColumnSpan(i, layers, layer, from, to))
            spans[size_t(fill[size_t(layer)]++)] = { from, to, mark[size_t(i)] };
    }
    blocks.clear();
    for (int layer = 0; layer < layers; ++layer) {
        const auto begin = spans.begin() + first[size_t(layer)];
        const auto end = spans.begin() + fill[size_t(layer)];
        std::sort(begin, end, [](const Span& a, const Span& b) { return a.from < b.from; });
        for (auto it = begin; it != end && it + 1 != end; ++it) {
            const int a = it->group;
            const int b = (it + 1)->group;
            if (it->to + 1 != (it + 1)->from || a < 0 || b < 0 || a == b || a >= groups || b >= groups)
                continue;
            if (direction > 0)
                blocks.emplace_back(a, b);
            else
                blocks.emplace_back(b, a);
        }
    }
    blockFirst.assign(size_t(groups) + 1, 0);
    for (const auto& b : blocks)
        ++blockFirst[size_t(b.first) + 1];
    for (int g = 0; g < groups; ++g)
        blockFirst[size_t(g) + 1] += blockFirst[size_t(g)];
    held.resize(blocks.size());
    heldAt.assign(blockFirst.begin(), blockFirst.end() - 1);
    for (const auto& b : blocks)
        held[size_t(heldAt[size_t(b.first)]++)] = b.second;
    fixed.assign(size_t(groups), 0);
    fixed[0] = 1;
    work.assign(1, 0);
    while (!work.empty()) {
        const int g = work.back();
        work.pop_back();
        for (int e = blockFirst[size_t(g)]; e < blockFirst[size_t(g) + 1]; ++e)
            if (!fixed[size_t(held[size_t(e)])]) {
                fixed[size_t(held[size_t(e)])] = 1;
                work.push_back(held[size_t(e)]);
            }
    }
    int moved = 0;
    for (int i = 0; i < n; ++i) {
        const int g = mark[size_t(i)];
        if (g < 0 || g >= groups || fixed[size_t(g)])
            continue;
        Column(m_aNodes.at(i)) += direction > 0 ? -1 : 1;
        moved = 1;
    }
    return moved;
}

int CGVPLayerLayoutHelper::ShiftGroupsAcrossColumn(int column, int direction)
{
    if (m_bLinkedKept)
        return ImpShiftGroupsKept(column, direction);
    for (CGVDrawShape* node : m_aNodes)
        GroupMark(node) = -1;
    m_nGroupCounter = 0;
    if (direction > 0) {
        for (int i = 0; i < m_aNodes.size(); ++i)
            if (Column(m_aNodes.at(i)) - HalfWidthAt(i) <= column)
                GroupMark(m_aNodes.at(i)) = 0;
    } else if (direction < 0) {
        for (int i = 0; i < m_aNodes.size(); ++i)
            if (Column(m_aNodes.at(i)) + HalfWidthAt(i) >= column)
                GroupMark(m_aNodes.at(i)) = 0;
    }
    m_nGroupCounter = 1;
    for (CGVDrawShape* node : m_aNodes)
        if (GroupMark(node) == -1)
            RelabelConnected(node, m_nGroupCounter++, -1, 1, 1);
    if (direction == 0)
        return 0;

    // Which group stands right beside which in some layer.
    const int groups = m_nGroupCounter;
    const int layers = m_nTopLayer + 1;
    if (layers <= 0 || m_nColumnExtent < 0)
        return 0;
    // A layer's nodes never share a column, so two cells side by side with
    // different groups are the right edge of one node and the left edge of
    // the next.
    struct Span
    {
        int from;
        int to;
        int group;
    };
    QVector<QVector<Span>> rows(layers);
    for (int i = 0; i < m_aNodes.size(); ++i) {
        int layer, from, to;
        if (ColumnSpan(i, layers, layer, from, to))
            rows[layer].append({ from, to, GroupMark(m_aNodes.at(i)) });
    }
    QVector<QVector<int>> blocks(groups);
    for (QVector<Span>& row : rows) {
        std::sort(row.begin(), row.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        for (int k = 0; k + 1 < row.size(); ++k) {
            const int a = row[k].group;
            const int b = row[k + 1].group;
            if (row[k].to + 1 != row[k + 1].from || a < 0 || b < 0 || a == b || a >= groups || b >= groups)
                continue;
            // Moving left, the left one holds back the right one; moving
            // right, the other way round.
            if (direction > 0)
                blocks[a].append(b);
            else
                blocks[b].append(a);
        }
    }
    // Every group that group 0 holds back, directly or through others, stays.
    QVector<bool> fixed(groups, false);
    std::vector<int> work { 0 };
    fixed[0] = true;
    while (!work.empty()) {
        const int g = work.back();
        work.pop_back();
        for (int next : blocks[g])
            if (!fixed[next]) {
                fixed[next] = true;
                work.push_back(next);
            }
    }
    int moved = 0;
    for (CGVDrawShape* node : m_aNodes) {
        const int g = GroupMark(node);
        if (g < 0 || g >= groups || fixed[g])
            continue;
        Column(node) += direction > 0 ? -1 : 1;
        moved = 1;
    }
    return moved;
}

void CGVPLayerLayoutHelper::CompactByColumns(int direction)
{
    const bool keptHere = KeepHalfWidths();
    CompactColumns();
    if (direction == 0) {
        NormalizeColumns();
        if (keptHere)
            ForgetHalfWidths();
        return;
    }
    // Only columns move from here on, so the links each layer's cost sums
    // stay the same.
    const bool costsKeptHere = !m_bCostTermsKept;
    if (costsKeptHere) {
        m_aCostTerms.clear();
        m_aCostLayerEnds.clear();
        QList<CGVDrawShape*> links;
        for (int layer = 0; layer <= m_nTopLayer; ++layer) {
            CGVPShapeSet* group = GetLayerGroup(layer);
            const QList<CGVDrawShape*> seq = group->m_aShapes;
            PutLayerGroup(layer, group);
            for (CGVDrawShape* node : seq) {
                GetCountedLinks(node, 1, links);
                for (CGVDrawShape* link : links)
                    m_aCostTerms.append({ node, OtherEnd(link, node), GetCrossingWeight(link) });
            }
            m_aCostLayerEnds.append(m_aCostTerms.size());
        }
        m_bCostTermsKept = true;
        ImpKeepLinked();
    }
    // The cost of the arrangement as it stands and whether the saved one is
    // still that arrangement: between columns nothing else moves, so neither
    // is worked out again, and a shift that moved nothing cost nothing.
    QList<int> saved;
    bool savedIsCurrent = false;
    float current = GetTotalLinkCost(1);
    auto shiftWhilePaying = [&](int c) {
        if (!qIsFinite(current))
            return;
        if (!savedIsCurrent)
            SaveArrangement(saved);
        savedIsCurrent = true;
        float best = current;
        for (;;) {
            if (!ShiftGroupsAcrossColumn(c, direction))
                return;
            savedIsCurrent = false;
            const float cost = GetTotalLinkCost(1);
            if (cost > best) {
                RestoreArrangement(saved);
                savedIsCurrent = true;
                current = best;
                return;
            }
            current = cost;
            if (!(cost < best))
                return;
            SaveArrangement(saved);
            savedIsCurrent = true;
            best = cost;
        }
    };
    if (direction > 0) {
        for (int c = 0; c <= m_nColumnExtent; ++c)
            shiftWhilePaying(c);
    } else {
        for (int c = m_nColumnExtent; c >= 0; --c)
            shiftWhilePaying(c);
    }
    NormalizeColumns();
    if (costsKeptHere) {
        m_bCostTermsKept = false;
        m_aCostTerms.clear();
        m_aCostLayerEnds.clear();
        m_bLinkedKept = false;
        m_aLinkedFirst.clear();
        m_aLinked.clear();
    }
    if (keptHere)
        ForgetHalfWidths();
}

void CGVPLayerLayoutHelper::PlaceShapes()
{
    if (m_nTopLayer < 0)
        return;
    const int layers = m_nTopLayer + 1;
    QVector<int> halfHeight(layers, 0);
    for (CGVDrawShape* node : m_aNodes) {
        const int layer = Layer(node);
        if (layer >= 0 && layer < layers)
            halfHeight[layer] = std::max(halfHeight[layer], GetHalfHeight(node));
    }
    QVector<int> position(layers);
    int running = 0;
    for (int layer = 0; layer < layers; ++layer) {
        position[layer] = running + halfHeight[layer];
        running += 2 * halfHeight[layer] + 1;
    }
    const int total = running;
    const int cu = m_nColumnUnit;
    const int lu = m_nLayerUnit;
    const bool acrossX = m_nOrientation == 1 || m_nOrientation == 3;

    struct Place
    {
        CGVDrawShape* node;
        GVPPoint target;
    };
    QVector<QVector<Place>> rows(layers);
    for (CGVDrawShape* node : m_aNodes) {
        const int layer = Layer(node);
        if (layer < 0 || layer >= layers)
            continue;
        const int c = Column(node);
        const int p = position[layer];
        GVPPoint target;
        switch (m_nOrientation) {
        case 0: target = GVPPoint((total - p) * lu, (c + 1) * cu); break;
        case 2: target = GVPPoint((p + 1) * lu, (c + 1) * cu); break;
        case 3: target = GVPPoint((c + 1) * cu, (p + 1) * lu); break;
        default: target = GVPPoint((c + 1) * cu, (total - p) * lu); break;
        }
        rows[layer].append({ node, target });
    }
    // The grid keeps centres apart by half extents, but a shape's corner goes
    // where its centre's grid place is: a shape much wider (or, along the
    // layers, much taller) than the next would reach over it. Only then is
    // the next one pushed on, a unit beyond the reach.
    const bool layerZeroFirst = m_nOrientation == 2 || m_nOrientation == 3;
    int layerReach = INT_MIN;
    int layerShift = 0;
    for (int k = 0; k < layers; ++k) {
        QVector<Place>& row = rows[layerZeroFirst ? k : layers - 1 - k];
        if (row.isEmpty())
            continue;
        int start = (acrossX ? row.first().target.y : row.first().target.x) + layerShift;
        if (layerReach != INT_MIN && start < layerReach) {
            layerShift += layerReach + lu - start;
            start = layerReach + lu;
        }
        int deepest = 0;
        for (Place& place : row) {
            (acrossX ? place.target.y : place.target.x) += layerShift;
            const GVPRect& snap = place.node->GetSnapRect();
            deepest = std::max(deepest, acrossX ? snap.bottom - snap.top : snap.right - snap.left);
        }
        layerReach = start + deepest;
    }
    for (QVector<Place>& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Place& a, const Place& b) { return Column(a.node) < Column(b.node); });
        int reach = INT_MIN;
        for (Place& place : row) {
            const GVPRect& snap = place.node->GetSnapRect();
            int& start = acrossX ? place.target.x : place.target.y;
            const int extent = acrossX ? snap.right - snap.left : snap.bottom - snap.top;
            if (reach != INT_MIN && start < reach)
                start = reach + cu;
            reach = start + extent;
            MoveShapeTo(place.node, place.target);
        }
    }
}

void CGVPLayerLayoutHelper::UpdateLinkEnds()
{
    for (CGVDrawShape* shape : m_aLinks) {
        auto* link = dynamic_cast<CGVLinkShape*>(shape);
        if (!link || ShortMark(link) != 0)
            continue;
        QList<GVPPoint> points;
        link->GetPoints(points);
        if (points.isEmpty())
            continue;
        CGVPortShape from;
        if (link->FromPort(from))
            points.first() = from.GetAbsolutePos(link->FromNode());
        CGVPortShape to;
        if (link->ToPort(to))
            points.last() = to.GetAbsolutePos(link->ToNode());
        link->SetPoints(points);
    }
}
