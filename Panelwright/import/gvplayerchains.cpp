#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

// The layered layout engine's ordering with long links drawn through the
// layers they pass. The sweeps of ReduceCrossings see only links between
// neighbouring layers, yet a long link is drawn across every layer between
// its ends and crosses there like any other; here each long link becomes a
// chain of stand-in places, one per layer it passes, and the layers are
// ordered again over all of them.

namespace {

// Sweeps over the whole graph, alternately down and up; each is followed by
// adjacent exchanges. The best order of all sweeps is kept.
constexpr int kChainSweeps = 60;
// Adjacent exchanges repeat while they pay, at most this many scans a layer.
constexpr int kExchangeScans = 20;
// Rounds of moves that lower the drawing's crossings.
constexpr int kStraightSearchRounds = 10;
// Rounds of pulling every place towards its neighbours.
constexpr int kStraightenRounds = 100;

struct ChainGraph
{
    // Places of each layer in order; a place is a node or a stand-in.
    std::vector<std::vector<int>> rows;
    std::vector<int> layerOf;
    std::vector<int> pos;
    // Neighbours in the layer above and below, once per link.
    std::vector<std::vector<int>> up;
    std::vector<std::vector<int>> down;
    // The node of a place, null for a stand-in.
    std::vector<CGVDrawShape*> node;
    // Reused by the counts and sorts, which run many times over.
    mutable std::vector<int> scratchLower;
    mutable std::vector<int> scratchTree;
    std::vector<std::pair<double, int>> scratchKeyed;
    std::vector<int> scratchSlots;
    std::vector<int> scratchRow;

    int Add(int layer, CGVDrawShape* shape)
    {
        const int id = int(layerOf.size());
        layerOf.push_back(layer);
        pos.push_back(0);
        up.emplace_back();
        down.emplace_back();
        node.push_back(shape);
        return id;
    }

    void Join(int upper, int lower)
    {
        down[upper].push_back(lower);
        up[lower].push_back(upper);
    }

    void Number(int layer)
    {
        const std::vector<int>& row = rows[layer];
        for (int k = 0; k < int(row.size()); ++k)
            pos[row[k]] = k;
    }

    // Crossings between the layer and the one above it.
    long CrossingsBelow(int layer) const
    {
        if (layer + 1 >= int(rows.size()))
            return 0;
        // The lower ends in the order of the upper ends, then of their own
        // places: the upper row is in order already, so only each place's
        // few ends need sorting.
        std::vector<int>& lower = scratchLower;
        lower.clear();
        for (int u : rows[layer + 1]) {
            const size_t from = lower.size();
            for (int d : down[u])
                lower.push_back(pos[d]);
            if (lower.size() - from > 1)
                std::sort(lower.begin() + long(from), lower.end());
        }
        // Inversions of the lower ends, counted with a Fenwick tree.
        const int width = int(rows[layer].size());
        std::vector<int>& tree = scratchTree;
        tree.assign(size_t(width) + 1, 0);
        long crossings = 0;
        long seen = 0;
        for (int e : lower) {
            int notAbove = 0;
            for (int i = e + 1; i > 0; i -= i & -i)
                notAbove += tree[size_t(i)];
            crossings += seen - notAbove;
            for (int i = e + 1; i <= width; i += i & -i)
                ++tree[size_t(i)];
            ++seen;
        }
        return crossings;
    }

    long Crossings() const
    {
        long total = 0;
        for (int layer = 0; layer + 1 < int(rows.size()); ++layer)
            total += CrossingsBelow(layer);
        return total;
    }

    // Crossings among the links of a and b with a left of b (first) and
    // with b left of a (second).
    std::pair<long, long> PairCrossings(int a, int b) const
    {
        long leftFirst = 0;
        long rightFirst = 0;
        for (const std::vector<std::vector<int>>* side : { &up, &down })
            for (int x : (*side)[a]) {
                const int px = pos[x];
                for (int y : (*side)[b]) {
                    leftFirst += px > pos[y];
                    rightFirst += px < pos[y];
                }
            }
        return { leftFirst, rightFirst };
    }

    // Orders the layer by the medians of its neighbours' places on one
    // side; places without neighbours there keep where they stand.
    void SortByMedian(int layer, bool byUpper)
    {
        std::vector<int>& row = rows[layer];
        std::vector<int>& at = scratchLower;
        // (median, slot) of the places with neighbours, so sorting the pairs
        // keeps equal medians in their present order.
        std::vector<std::pair<double, int>>& keyed = scratchKeyed;
        std::vector<int>& keyedSlots = scratchSlots;
        keyed.clear();
        keyedSlots.clear();
        for (int k = 0; k < int(row.size()); ++k) {
            const std::vector<int>& around = byUpper ? up[row[k]] : down[row[k]];
            if (around.empty())
                continue;
            double key = 0;
            if (around.size() == 1) {
                key = pos[around[0]];
            } else {
                at.clear();
                for (int x : around)
                    at.push_back(pos[x]);
                std::sort(at.begin(), at.end());
                const size_t c = at.size();
                key = c % 2 ? at[c / 2] : (at[c / 2 - 1] + at[c / 2]) / 2.0;
            }
            keyed.emplace_back(key, k);
            keyedSlots.push_back(k);
        }
        // Places without a key stay in their slots; the others are sorted
        // into the remaining slots.
        std::sort(keyed.begin(), keyed.end());
        std::vector<int>& next = scratchRow;
        next = row;
        for (size_t i = 0; i < keyedSlots.size(); ++i)
            next[size_t(keyedSlots[i])] = row[size_t(keyed[i].second)];
        row.swap(next);
        Number(layer);
    }

    // Exchanges neighbours of every layer while that lowers the crossings.
    void Exchange(bool ties)
    {
        for (int layer = 0; layer < int(rows.size()); ++layer) {
            std::vector<int>& row = rows[layer];
            for (int scan = 0; scan < kExchangeScans; ++scan) {
                bool better = false;
                for (int k = 0; k + 1 < int(row.size()); ++k) {
                    const int a = row[k];
                    const int b = row[k + 1];
                    const auto [now, swapped] = PairCrossings(a, b);
                    if (swapped < now || (ties && swapped == now && now > 0)) {
                        std::swap(row[k], row[k + 1]);
                        pos[a] = k + 1;
                        pos[b] = k;
                        better = better || swapped < now;
                    }
                }
                if (!better)
                    break;
            }
        }
    }
};

// Least-squares places for one layer in its order: as near the wanted
// places as the spacing lets them be (pool-adjacent-violators on places
// less the gaps before them).
void FitInOrder(const std::vector<double>& wanted, const std::vector<double>& gapBefore, std::vector<double>& out)
{
    const size_t n = wanted.size();
    struct Block
    {
        double sum;
        int count;
        size_t first;
    };
    std::vector<Block> blocks;
    double offset = 0.0;
    std::vector<double> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        offset += gapBefore[i];
        offsets[i] = offset;
        blocks.push_back({ wanted[i] - offset, 1, i });
        while (blocks.size() > 1) {
            Block& last = blocks[blocks.size() - 1];
            Block& prev = blocks[blocks.size() - 2];
            if (prev.sum / prev.count <= last.sum / last.count)
                break;
            prev.sum += last.sum;
            prev.count += last.count;
            blocks.pop_back();
        }
    }
    out.assign(n, 0.0);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t end = b + 1 < blocks.size() ? blocks[b + 1].first : n;
        for (size_t i = blocks[b].first; i < end; ++i)
            out[i] = blocks[b].sum / blocks[b].count + offsets[i];
    }
}

double Turn(double ox, double oy, double ax, double ay, double bx, double by)
{
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Whether two links drawn straight between their ends' centres cross
// properly; links sharing an end never do.
bool Cross(const double* p, const double* q, const double* r, const double* s)
{
    const double d1 = Turn(r[0], r[1], s[0], s[1], p[0], p[1]);
    const double d2 = Turn(r[0], r[1], s[0], s[1], q[0], q[1]);
    const double d3 = Turn(p[0], p[1], q[0], q[1], r[0], r[1]);
    const double d4 = Turn(p[0], p[1], q[0], q[1], s[0], s[1]);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The nodes' places as drawn: column across, layer along, and every link
// straight between its ends. Moves that lower the crossings of the moved
// nodes' links: a node exchanged with its right neighbour (the pair keeps
// its outer edges), or shifted within the room beside it.
struct StraightDrawing
{
    std::vector<std::array<double, 2>> at;
    std::vector<int> half;
    std::vector<std::pair<int, int>> links;
    std::vector<std::vector<int>> linksOf;
    std::vector<int> stamp;
    int pass = 0;
    // The links passing each gap between a layer and the one above it.
    std::vector<std::vector<int>> across;
    std::vector<int> met;
    int metPass = 0;
    std::vector<CGVDrawShape*> nodes;
    // Each layer's nodes left to right.
    std::vector<std::vector<int>> rows;

    long Total() const
    {
        long c = 0;
        for (size_t i = 0; i < links.size(); ++i)
            for (size_t j = i + 1; j < links.size(); ++j) {
                const auto& a = links[i];
                const auto& b = links[j];
                if (a.first == b.first || a.first == b.second || a.second == b.first || a.second == b.second)
                    continue;
                if (Cross(at[a.first].data(), at[a.second].data(), at[b.first].data(), at[b.second].data()))
                    ++c;
            }
        return c;
    }

    void Improve()
    {
        // The links each link can cross: those passing one of its gaps
        // between layers, without an end in common. Moves change columns
        // only, so this holds for every trial.
        meetFirst.assign(links.size() + 1, 0);
        meets.clear();
        for (size_t own = 0; own < links.size(); ++own) {
            meetFirst[own] = int(meets.size());
            const auto& a = links[own];
            ++metPass;
            const int bottom = int(std::min(at[a.first][1], at[a.second][1]));
            const int top = int(std::max(at[a.first][1], at[a.second][1]));
            for (int gap = bottom; gap < top; ++gap)
                for (int m : across[size_t(gap)]) {
                    if (met[m] == metPass)
                        continue;
                    met[m] = metPass;
                    const auto& b = links[m];
                    if (a.first == b.first || a.first == b.second || a.second == b.first || a.second == b.second)
                        continue;
                    meets.push_back(m);
                }
        }
        meetFirst[links.size()] = int(meets.size());
        // A node's trials read the places of the ends of the pairs its own
        // and its right neighbour's links make, and of its left neighbour.
        // One that found nothing is tried again only once one of these
        // moved since: it would find nothing again.
        changedAt.assign(at.size(), 0);
        triedAt.assign(at.size(), -1);
        clock = 0;
        for (int round = 0; round < kStraightSearchRounds; ++round) {
            bool better = false;
            for (std::vector<int>& row : rows)
                for (size_t k = 0; k < row.size(); ++k) {
                    const int n = row[k];
                    const int r = k + 1 < row.size() ? row[k + 1] : -1;
                    if (triedAt[n] >= changedAt[n] && (r < 0 || triedAt[n] >= changedAt[r]))
                        continue;
                    const int tried = clock;
                    if (!ImproveAt(row, k)) {
                        triedAt[n] = tried;
                        continue;
                    }
                    better = true;
                    ++clock;
                    const bool swapped = row[k] != n;
                    Moved(n);
                    if (swapped)
                        Moved(row[k]);
                    for (size_t j = k; j < std::min(row.size(), k + 3); ++j)
                        changedAt[row[j]] = clock;
                }
            if (!better)
                break;
        }
    }

    // Marks every node whose trials read the place of the node.
    void Moved(int node)
    {
        changedAt[node] = clock;
        for (int own : linksOf[node]) {
            changedAt[links[own].first] = clock;
            changedAt[links[own].second] = clock;
            for (int e = meetFirst[size_t(own)]; e < meetFirst[size_t(own) + 1]; ++e) {
                const auto& b = links[meets[size_t(e)]];
                changedAt[b.first] = clock;
                changedAt[b.second] = clock;
            }
        }
    }

    std::vector<int> changedAt;
    std::vector<int> triedAt;
    int clock = 0;

    bool ImproveAt(std::vector<int>& row, size_t k)
    {
        const int n = row[k];
        const double x = at[n][0];
        // One gathering serves both the exchange with the right neighbour
        // and the shifts; the pairs without a link of the node count for
        // the exchange only.
        if (k + 1 < row.size()) {
            const int r = row[k + 1];
            const double xr = at[r][0];
            const double toN = xr + half[r] - half[n];
            const double toR = x + half[r] - half[n];
            GatherPairs({ { n, std::min(x - 8.0, toN), std::max(x + 8.0, toN) },
                          { r, std::min(xr, toR), std::max(xr, toR) } },
                        n);
            const long before = CountPairs(pairs, -1) + CountPairs(others, -1);
            // Nothing to gain from an exchange when the pair crosses nothing.
            if (before > 0) {
                at[n][0] = toN;
                at[r][0] = toR;
                const long mineAfter = CountPairs(pairs, before);
                if (mineAfter < before && mineAfter + CountPairs(others, before - mineAfter) < before) {
                    std::swap(row[k], row[k + 1]);
                    return true;
                }
                at[n][0] = x;
                at[r][0] = xr;
            }
        } else {
            GatherPairs({ { n, x - 8.0, x + 8.0 } }, n);
        }
        const double lowest = k ? at[row[k - 1]][0] + half[row[k - 1]] + half[n] + 1 : -1e9;
        const double highest = k + 1 < row.size() ? at[row[k + 1]][0] - half[row[k + 1]] - half[n] - 1 : 1e9;
        long best = CountPairs(pairs, -1);
        double bestX = x;
        for (double step : { -8.0, -4.0, -2.0, -1.0, 1.0, 2.0, 4.0, 8.0 }) {
            if (best == 0)
                break;
            if (x + step < lowest || x + step > highest)
                continue;
            at[n][0] = x + step;
            const long c = CountPairs(pairs, best);
            if (c < best) {
                best = c;
                bestX = x + step;
            }
        }
        at[n][0] = bestX;
        return bestX != x;
    }

    // A node to be tried at places within [from, to] across the layer.
    struct Moving
    {
        int node;
        double from;
        double to;
    };

    // The pairs of links that can cross while the nodes take their trial
    // places: every link of the nodes with every other link passing one of
    // the same gaps between layers and reaching across the same stretch of
    // columns, a pair of two own links once. Links that stay apart across
    // the layers at every trial place never cross, so a node's trials share
    // one gathering over the pairs that remain.
    // Pairs with a link of the node go to pairs, the others to others.
    void GatherPairs(std::initializer_list<Moving> moving, int node)
    {
        ++pass;
        mine.clear();
        pairs.clear();
        others.clear();
        for (const Moving& m : moving)
            for (int l : linksOf[m.node])
                if (stamp[l] != pass) {
                    stamp[l] = pass;
                    mine.push_back(l);
                }
        auto reach = [&](int node, double& from, double& to) {
            from = to = at[node][0];
            for (const Moving& m : moving)
                if (m.node == node) {
                    from = std::min(from, m.from);
                    to = std::max(to, m.to);
                }
        };
        auto span = [&](int link, bool own, double& from, double& to) {
            const auto& l = links[size_t(link)];
            if (own) {
                double f2 = 0;
                double t2 = 0;
                reach(l.first, from, to);
                reach(l.second, f2, t2);
                from = std::min(from, f2);
                to = std::max(to, t2);
            } else {
                from = std::min(at[l.first][0], at[l.second][0]);
                to = std::max(at[l.first][0], at[l.second][0]);
            }
        };
        for (int own : mine) {
            const auto& a = links[own];
            double aFrom = 0;
            double aTo = 0;
            span(own, true, aFrom, aTo);
            for (int e = meetFirst[size_t(own)]; e < meetFirst[size_t(own) + 1]; ++e) {
                const int m = meets[size_t(e)];
                const bool bothOwn = stamp[m] == pass;
                if (bothOwn && m < own)
                    continue;
                double bFrom = 0;
                double bTo = 0;
                span(m, bothOwn, bFrom, bTo);
                if (bTo < aFrom || bFrom > aTo)
                    continue;
                const auto& b = links[m];
                const bool ofNode = a.first == node || a.second == node || b.first == node || b.second == node;
                (ofNode ? pairs : others).push_back({ a.first, a.second, b.first, b.second });
            }
        }
    }

    // The gathered pairs that cross as the nodes stand; counting stops at
    // the limit (none when negative), as no caller needs to know more.
    long CountPairs(const std::vector<std::array<int, 4>>& list, long limit) const
    {
        long c = 0;
        if (limit == 0)
            return 0;
        for (const auto& p : list)
            if (Cross(at[p[0]].data(), at[p[1]].data(), at[p[2]].data(), at[p[3]].data())) {
                ++c;
                if (c == limit)
                    break;
            }
        return c;
    }

    std::vector<int> meetFirst;
    std::vector<int> meets;
    std::vector<int> mine;
    std::vector<std::array<int, 4>> pairs;
    std::vector<std::array<int, 4>> others;
};

// The drawing of the nodes as their columns stand.
StraightDrawing MakeDrawing(CGVPLayerLayoutHelper& engine, const ChainGraph& g)
{
    StraightDrawing d;
    std::vector<int> index(g.node.size(), -1);
    for (int id = 0; id < int(g.node.size()); ++id)
        if (g.node[id]) {
            index[id] = int(d.nodes.size());
            d.nodes.push_back(g.node[id]);
            d.at.push_back({ double(CGVPLayerLayoutHelper::Column(g.node[id])), double(g.layerOf[id]) });
            d.half.push_back(engine.GetHalfWidth(g.node[id]));
        }
    d.linksOf.resize(d.nodes.size());
    for (int id = 0; id < int(g.node.size()); ++id) {
        if (!g.node[id])
            continue;
        for (int lower : g.down[id]) {
            int end = lower;
            while (!g.node[end])
                end = g.down[end].front();
            d.linksOf[index[id]].push_back(int(d.links.size()));
            d.linksOf[index[end]].push_back(int(d.links.size()));
            d.links.emplace_back(index[id], index[end]);
        }
    }
    d.stamp.assign(d.links.size(), 0);
    d.met.assign(d.links.size(), 0);
    d.across.resize(g.rows.size());
    for (int l = 0; l < int(d.links.size()); ++l) {
        const auto& link = d.links[size_t(l)];
        const int bottom = int(std::min(d.at[link.first][1], d.at[link.second][1]));
        const int top = int(std::max(d.at[link.first][1], d.at[link.second][1]));
        for (int gap = bottom; gap < top; ++gap)
            d.across[size_t(gap)].push_back(l);
    }
    d.rows.resize(g.rows.size());
    for (size_t layer = 0; layer < g.rows.size(); ++layer)
        for (int id : g.rows[layer])
            if (g.node[id])
                d.rows[layer].push_back(index[id]);
    return d;
}

// The engine's layers with a stand-in place for every layer a long link
// passes; every layer ordered by the nodes' columns, the stand-ins on the
// straight line between their link's ends. False when no link is long.
bool BuildChains(CGVPLayerLayoutHelper& engine, ChainGraph& g, std::vector<double>& x)
{
    using E = CGVPLayerLayoutHelper;
    g.rows.assign(engine.m_nTopLayer + 1, {});
    x.clear();
    QHash<CGVDrawShape*, int> place;
    for (CGVDrawShape* node : engine.m_aNodes) {
        const int layer = E::Layer(node);
        if (layer < 0 || layer > engine.m_nTopLayer || place.contains(node))
            continue;
        place.insert(node, g.Add(layer, node));
        x.push_back(E::Column(node));
    }
    bool anyLong = false;
    for (CGVDrawShape* link : engine.m_aLinks) {
        if (!engine.IsEngineLink(link))
            continue;
        const auto from = place.constFind(E::LinkStart(link));
        const auto to = place.constFind(E::LinkEnd(link));
        if (from == place.constEnd() || to == place.constEnd())
            continue;
        int upper = *from;
        int lower = *to;
        if (g.layerOf[upper] < g.layerOf[lower])
            std::swap(upper, lower);
        const int top = g.layerOf[upper];
        const int bottom = g.layerOf[lower];
        if (top == bottom)
            continue;
        int prev = upper;
        for (int layer = top - 1; layer > bottom; --layer) {
            const double t = double(top - layer) / (top - bottom);
            const int stand = g.Add(layer, nullptr);
            x.push_back(x[upper] + t * (x[lower] - x[upper]));
            g.Join(prev, stand);
            prev = stand;
            anyLong = true;
        }
        g.Join(prev, lower);
    }
    if (!anyLong)
        return false;
    for (int id = 0; id < int(g.layerOf.size()); ++id)
        g.rows[g.layerOf[id]].push_back(id);
    for (int layer = 0; layer <= engine.m_nTopLayer; ++layer) {
        std::vector<int>& row = g.rows[layer];
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return x[a] < x[b]; });
        g.Number(layer);
    }
    return true;
}

// Sweeps down and up with adjacent exchanges; the rows become the best
// order found. Whether it crosses less than the order it started from.
bool OrderChains(ChainGraph& g)
{
    const int top = int(g.rows.size()) - 1;
    long best = g.Crossings();
    const long first = best;
    std::vector<std::vector<int>> bestRows = g.rows;
    for (int sweep = 0; sweep < kChainSweeps && best > 0; ++sweep) {
        if (sweep % 2 == 0)
            for (int layer = top - 1; layer >= 0; --layer)
                g.SortByMedian(layer, true);
        else
            for (int layer = 1; layer <= top; ++layer)
                g.SortByMedian(layer, false);
        // Every other pair of sweeps also exchanges equal pairs, which moves
        // the order off a plateau.
        g.Exchange(sweep % 4 >= 2);
        const long count = g.Crossings();
        if (count < best) {
            best = count;
            bestRows = g.rows;
        }
    }
    g.rows = bestRows;
    for (int layer = 0; layer <= top; ++layer)
        g.Number(layer);
    return best < first;
}

} // namespace

void CGVPLayerLayoutHelper::ReduceLongLinkCrossings()
{
    if (m_nTopLayer < 1)
        return;
    ChainGraph g;
    std::vector<double> x;
    if (!BuildChains(*this, g, x) || !OrderChains(g))
        return;
    // The nodes take their places' order; columns are packed again as the
    // median sort packs them.
    for (const std::vector<int>& row : g.rows) {
        int order = 0;
        int sum = 0;
        for (int id : row) {
            CGVDrawShape* node = g.node[id];
            if (!node)
                continue;
            const int half = GetHalfWidth(node);
            Order(node) = order++;
            Column(node) = sum + half;
            sum += 2 * half + 1;
        }
    }
    SequenceLayersByColumn();
}

void CGVPLayerLayoutHelper::StraightenLongLinks()
{
    if (m_nTopLayer < 1)
        return;
    ChainGraph g;
    std::vector<double> x;
    if (!BuildChains(*this, g, x))
        return;
    QList<int> before;
    SaveArrangement(before);
    const long crossedBefore = MakeDrawing(*this, g).Total();
    OrderChains(g);
    const int places = int(x.size());
    std::vector<double> half(places, 0.0);
    for (int id = 0; id < places; ++id)
        if (g.node[id])
            half[id] = GetHalfWidth(g.node[id]);
    // Every place is pulled to the mean of its neighbours' places, layer
    // after layer, down and up in turn; a stand-in so lies on the line
    // between its neighbours, and the link it stands for runs straight.
    std::vector<double> wanted;
    std::vector<double> gaps;
    std::vector<double> fitted;
    auto fitLayer = [&](int layer) {
        const std::vector<int>& row = g.rows[layer];
        wanted.assign(row.size(), 0.0);
        gaps.assign(row.size(), 0.0);
        for (size_t k = 0; k < row.size(); ++k) {
            const int id = row[k];
            double sum = 0.0;
            int count = 0;
            for (int n : g.up[id]) {
                sum += x[n];
                ++count;
            }
            for (int n : g.down[id]) {
                sum += x[n];
                ++count;
            }
            wanted[k] = count ? sum / count : x[id];
            gaps[k] = k ? half[row[k - 1]] + half[id] + 1 : 0.0;
        }
        FitInOrder(wanted, gaps, fitted);
        for (size_t k = 0; k < row.size(); ++k)
            x[row[k]] = fitted[k];
    };
    for (int round = 0; round < kStraightenRounds; ++round) {
        if (round % 2 == 0)
            for (int layer = m_nTopLayer; layer >= 0; --layer)
                fitLayer(layer);
        else
            for (int layer = 0; layer <= m_nTopLayer; ++layer)
                fitLayer(layer);
    }
    // Whole columns, spaced as the spacing rule asks.
    for (const std::vector<int>& row : g.rows) {
        int prevColumn = 0;
        double prevHalf = 0;
        bool first = true;
        for (int id : row) {
            int column = int(std::lround(x[id]));
            if (!first)
                column = std::max(column, prevColumn + int(prevHalf + half[id]) + 1);
            first = false;
            prevColumn = column;
            prevHalf = half[id];
            if (g.node[id])
                Column(g.node[id]) = column;
        }
    }
    StraightDrawing drawing = MakeDrawing(*this, g);
    drawing.Improve();
    // Kept only when the drawing crosses less than the columns found before.
    if (drawing.Total() < crossedBefore) {
        for (size_t i = 0; i < drawing.nodes.size(); ++i)
            Column(drawing.nodes[i]) = int(drawing.at[i][0]);
    } else {
        RestoreArrangement(before);
    }
    NormalizeColumns();
    SequenceLayersByColumn();
}

