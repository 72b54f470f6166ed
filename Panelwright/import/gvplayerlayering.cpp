// Cycle breaking and layer assignment of the layered layout engine. Layering
// sees the engine links only, each in its layering direction: start to end,
// or end to start when it is marked reversed. The walks keep their own
// stacks, so a chain of any length fits.
#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QSet>

#include <limits>

namespace {

// One link seen from a node, with the node at its other end.
struct Step
{
    CGVDrawShape* link;
    CGVDrawShape* other;
};

using Helper = CGVPLayerLayoutHelper;

// The links leaving the node in their layering direction, and the nodes they
// run to: its outgoing links not reversed, then its incoming reversed ones.
QList<Step> leavingSteps(Helper& h, CGVDrawShape* node)
{
    // Every step's other end is non-null, because an engine link has two set, different ends. A
    // link from A to B marked reversed becomes a step from B to A, so it appears among B's leaving
    // steps and A's arriving ones.
    QList<Step> steps;
    QList<CGVDrawShape*> out;
    h.GetEngineLinksOut(node, out);
    for (CGVDrawShape* link : out)
        if (!Helper::ReversedMark(link))
            steps.append(Step { link, Helper::LinkEnd(link) });
    QList<CGVDrawShape*> in;
    h.GetEngineLinksIn(node, in);
    for (CGVDrawShape* link : in)
        if (Helper::ReversedMark(link))
            steps.append(Step { link, Helper::LinkStart(link) });
    return steps;
}

// The links arriving at the node in their layering direction, and the nodes
// they come from.
QList<Step> arrivingSteps(Helper& h, CGVDrawShape* node)
{
    QList<Step> steps;
    QList<CGVDrawShape*> in;
    h.GetEngineLinksIn(node, in);
    for (CGVDrawShape* link : in)
        if (!Helper::ReversedMark(link))
            steps.append(Step { link, Helper::LinkStart(link) });
    QList<CGVDrawShape*> out;
    h.GetEngineLinksOut(node, out);
    for (CGVDrawShape* link : out)
        if (Helper::ReversedMark(link))
            steps.append(Step { link, Helper::LinkEnd(link) });
    return steps;
}

// Layer of the node a link runs from minus that of the node it runs to.
int layerDrop(CGVDrawShape* link)
{
    // Both ends must be set, since their layers are read without a test. A link running from layer
    // 4 to layer 1 drops 3; a negative result means it runs upwards.
    CGVDrawShape* from = Helper::ReversedMark(link) ? Helper::LinkEnd(link) : Helper::LinkStart(link);
    CGVDrawShape* to = Helper::ReversedMark(link) ? Helper::LinkStart(link) : Helper::LinkEnd(link);
    return Helper::Layer(from) - Helper::Layer(to);
}

// The memoised longest path from a node, downwards (over leaving
// links) or upwards (over arriving ones). A node on the walk's own stack
// counts as 0 there, so even a graph left cyclic ends.
int longestPath(Helper& h, CGVDrawShape* start, bool down)
{
    // The node's layer is the memo, so nodes must hold -1 before the first walk; any other value
    // is returned as it stands. Going down with spans of 1, links A to B, B to C and A to C give C
    // 0, B 1 and A max(1 + 1, 1 + 0) = 2.
    if (Helper::Layer(start) != -1)
        return Helper::Layer(start);
    struct Frame
    {
        CGVDrawShape* node;
        QList<Step> steps;
        // Index of the step in hand. It stays put while the node at that step's other end is
        // walked, and moves on once that node's value is known.
        int next;
        int best;
        // Span of the link the walk went down by, kept until the value of the node at its other
        // end comes back.
        int pendingSpan;
    };
    QSet<CGVDrawShape*> onStack;
    QList<Frame> stack;
    auto push = [&](CGVDrawShape* node) {
        stack.append({ node, down ? leavingSteps(h, node) : arrivingSteps(h, node), 0, 0, 0 });
        onStack.insert(node);
    };
    push(start);
    while (!stack.isEmpty()) {
        Frame& f = stack.last();
        if (f.next >= f.steps.size()) {
            Helper::Layer(f.node) = f.best;
            onStack.remove(f.node);
            // Copied out first, because removing the frame ends the life of f.
            const int value = f.best;
            stack.removeLast();
            if (!stack.isEmpty()) {
                Frame& parent = stack.last();
                parent.best = qMax(parent.best, parent.pendingSpan + value);
                ++parent.next;
            }
            continue;
        }
        const Step step = f.steps.at(f.next);
        const int span = h.GetMinimumSpan(step.link);
        // A node on the stack still has layer -1, so the layer alone can't tell it from an
        // unvisited one. Without the set, a cycle would push the same nodes again without end.
        if (Helper::Layer(step.other) != -1 || onStack.contains(step.other)) {
            const int known = onStack.contains(step.other) ? 0 : int(Helper::Layer(step.other));
            f.best = qMax(f.best, span + known);
            ++f.next;
            continue;
        }
        // The span is stored rather than asked for again on the way back, since GetMinimumSpan can
        // give 2 on the first request and 1 on the next. It has to be stored before the push,
        // which may move the frames and leave f dangling.
        f.pendingSpan = span;
        push(step.other);
    }
    return Helper::Layer(start);
}

bool isTight(Helper& h, CGVDrawShape* link)
{
    // A tight link is as short as its span allows, so its ends can't come closer. The test also
    // sets the link's asked mark through GetMinimumSpan.
    return layerDrop(link) == h.GetMinimumSpan(link);
}

// Flood of a label from a node through the links a filter lets pass, each
// node taking the label when its mark equals the old one.
template <typename Pass>
void flood(Helper& h, CGVDrawShape* start, int newLabel, int oldLabel, bool onlyWhenOld, int out, int in, Pass pass)
{
    // With equal labels a node would still match the old label after being marked, and a walk over
    // links in both directions would never end.
    if (!start || (onlyWhenOld && newLabel == oldLabel))
        return;
    QList<CGVDrawShape*> todo { start };
    while (!todo.isEmpty()) {
        CGVDrawShape* node = todo.takeLast();
        // The mark is tested when a node is taken, not when it is pushed, so a node pushed by
        // several neighbours is expanded once. Without onlyWhenOld, a node that already has the
        // new label stops the walk there.
        if (onlyWhenOld ? Helper::GroupMark(node) != oldLabel : Helper::GroupMark(node) == newLabel)
            continue;
        Helper::GroupMark(node) = newLabel;
        // Pushed in reverse so the nodes are visited in link order.
        QList<CGVDrawShape*> next;
        if (out)
            for (const Step& s : leavingSteps(h, node))
                if (pass(s.link))
                    next.append(s.other);
        if (in)
            for (const Step& s : arrivingSteps(h, node))
                if (pass(s.link))
                    next.append(s.other);
        for (int i = next.size() - 1; i >= 0; --i)
            todo.append(next.at(i));
    }
}

float stepWeight(Helper& h, const QList<Step>& steps)
{
    float w = 0.0f;
    for (const Step& s : steps)
        w += h.GetLinkWeight(s.link);
    return w;
}

} // namespace

void CGVPLayerLayoutHelper::BreakCycles()
{
    // Both strategies only ever set this mark to 1, so one left from an earlier run would survive
    // if it were not cleared here.
    for (CGVDrawShape* link : m_aLinks)
        if (IsEngineLink(link))
            ReversedMark(link) = 0;
    if (m_nCycleMode)
        BreakCyclesGreedy();
    else
        BreakCyclesDepthFirst();
}

void CGVPLayerLayoutHelper::BreakCyclesDepthFirst()
{
    for (CGVDrawShape* node : m_aNodes) {
        PreNumber(node) = -1;
        PostNumber(node) = -1;
    }
    for (CGVDrawShape* link : m_aLinks)
        if (IsEngineLink(link))
            TreeMark(link) = 0;
    // Entry and exit numbers come from this one counter, so a descendant's pair lies inside its
    // ancestor's. The back link test below relies on that nesting.
    m_nDepthFirstCounter = 0;
    // Nodes without incoming links are the first roots. The second pass picks up what they don't
    // reach, such as a cycle that nothing leads into.
    for (CGVDrawShape* node : m_aNodes) {
        QList<CGVDrawShape*> in;
        GetEngineLinksIn(node, in);
        if (in.isEmpty() && PreNumber(node) == -1)
            NumberDepthFirst(node);
    }
    for (CGVDrawShape* node : m_aNodes)
        if (PreNumber(node) == -1)
            NumberDepthFirst(node);
    // For A to B, B to C and C to A, the numbers are A 0 and 5, B 1 and 4, C 2 and 3. The link C
    // to A has 0 < 2 and 3 < 5, so it is reversed. Tree links lead from ancestor to descendant and
    // need no test.
    for (CGVDrawShape* link : m_aLinks) {
        if (!IsEngineLink(link) || TreeMark(link) != 0)
            continue;
        CGVDrawShape* from = LinkStart(link);
        CGVDrawShape* to = LinkEnd(link);
        // The end is an ancestor of the start in the search: a back link.
        if (PreNumber(to) < PreNumber(from) && PostNumber(from) < PostNumber(to))
            ReversedMark(link) = 1;
    }
}

void CGVPLayerLayoutHelper::NumberDepthFirst(CGVDrawShape* node)
{
    struct Frame
    {
        CGVDrawShape* node;
        QList<CGVDrawShape*> links;
        int next;
    };
    QList<Frame> stack;
    auto enter = [&](CGVDrawShape* n) {
        // Numbered on entry, so a second link to the same node finds it visited and doesn't push
        // it again.
        PreNumber(n) = m_nDepthFirstCounter++;
        Frame f { n, {}, 0 };
        GetEngineLinksOut(n, f.links);
        stack.append(f);
    };
    enter(node);
    while (!stack.isEmpty()) {
        Frame& f = stack.last();
        if (f.next >= f.links.size()) {
            PostNumber(f.node) = m_nDepthFirstCounter++;
            stack.removeLast();
            continue;
        }
        // The index moves on before enter is called, because the append there may move the frames
        // and f must not be used afterwards.
        CGVDrawShape* link = f.links.at(f.next++);
        CGVDrawShape* end = LinkEnd(link);
        if (PreNumber(end) == -1) {
            TreeMark(link) = 1;
            enter(end);
        }
    }
}

// Builds one sequence of all nodes and reverses the links that run backwards in it. What remains
// then runs forwards in the sequence, so no cycle can be left.
void CGVPLayerLayoutHelper::BreakCyclesGreedy()
{
    const int n = m_aNodes.size();
    // Here a visit mark of 1 means the node is not yet placed; the Find methods ignore links to
    // nodes marked otherwise.
    for (CGVDrawShape* node : m_aNodes)
        VisitMark(node) = 1;
    QVector<CGVDrawShape*> sequence(n, nullptr);
    int front = 0;
    int back = n - 1;
    while (FindRemainingNode()) {
        // Sinks fill the sequence from its end and sources from its start, so none of their links
        // to nodes still unplaced run backwards. Placing one can make a neighbour a sink or
        // source, hence the repeated search.
        while (CGVDrawShape* sink = FindSinkNode()) {
            sequence[back--] = sink;
            VisitMark(sink) = 0;
        }
        while (CGVDrawShape* source = FindSourceNode()) {
            sequence[front++] = source;
            VisitMark(source) = 0;
        }
        // Reached with nodes left only when each of them lies on or between cycles. For A to B, B
        // to C and C to A, A is taken first, then C and B follow as sinks: the sequence is A, B, C
        // and C to A is reversed.
        if (CGVDrawShape* node = FindMaxOutInNode()) {
            sequence[front++] = node;
            VisitMark(node) = 0;
        }
    }
    // Order holds the place in the whole sequence here, not within a layer. A slot stays null when
    // the node list names a shape twice, since a shape is placed once.
    for (int i = 0; i < n; ++i)
        if (sequence.at(i))
            Order(sequence.at(i)) = i;
    for (CGVDrawShape* link : m_aLinks)
        if (IsEngineLink(link) && Order(LinkEnd(link)) < Order(LinkStart(link)))
            ReversedMark(link) = 1;
}

CGVDrawShape* CGVPLayerLayoutHelper::FindRemainingNode()
{
    for (CGVDrawShape* node : m_aNodes)
        if (VisitMark(node) == 1)
            return node;
    return nullptr;
}

CGVDrawShape* CGVPLayerLayoutHelper::FindSinkNode()
{
    for (CGVDrawShape* node : m_aNodes) {
        if (VisitMark(node) != 1)
            continue;
        QList<CGVDrawShape*> out;
        GetEngineLinksOut(node, out);
        // Starts true, so a node whose outgoing links all lead to placed nodes, or that has none,
        // counts as a sink.
        bool sink = true;
        for (CGVDrawShape* link : out)
            sink = sink && VisitMark(LinkEnd(link)) != 1;
        if (sink)
            return node;
    }
    return nullptr;
}

CGVDrawShape* CGVPLayerLayoutHelper::FindSourceNode()
{
    for (CGVDrawShape* node : m_aNodes) {
        if (VisitMark(node) != 1)
            continue;
        QList<CGVDrawShape*> in;
        GetEngineLinksIn(node, in);
        bool source = true;
        for (CGVDrawShape* link : in)
            source = source && VisitMark(LinkStart(link)) != 1;
        if (source)
            return node;
    }
    return nullptr;
}

CGVDrawShape* CGVPLayerLayoutHelper::FindMaxOutInNode()
{
    CGVDrawShape* best = nullptr;
    // Starts at the smallest int so that a node with a negative balance can still be chosen. On a
    // tie the earlier node in the list wins, because the comparison is strict.
    int bestValue = std::numeric_limits<int>::min();
    for (CGVDrawShape* node : m_aNodes) {
        if (VisitMark(node) != 1)
            continue;
        QList<CGVDrawShape*> out;
        GetEngineLinksOut(node, out);
        QList<CGVDrawShape*> in;
        GetEngineLinksIn(node, in);
        // Outgoing minus incoming links among unplaced nodes: 3 out and 1 in give 2. The incoming
        // links are the ones reversed if this node goes next, so a high value costs little.
        int value = 0;
        for (CGVDrawShape* link : out)
            value += VisitMark(LinkEnd(link)) == 1 ? 1 : 0;
        for (CGVDrawShape* link : in)
            value -= VisitMark(LinkStart(link)) == 1 ? 1 : 0;
        if (value > bestValue) {
            bestValue = value;
            best = node;
        }
    }
    return best;
}

int CGVPLayerLayoutHelper::GetMinimumSpan(CGVDrawShape* link)
{
    // The asked mark lasts the run: only the first request can give 2.
    if (Layer(link) == 1001)
        return 1;
    // The mark is kept in the link's own Layer value, apart from the layers of the nodes.
    Layer(link) = 1001;
    CGVDrawShape* from = LinkStart(link);
    CGVDrawShape* to = LinkEnd(link);
    if (!from)
        return 1;
    QList<CGVDrawShape*> out;
    from->GetLinkedToShapes(out);
    // The link itself is among those counted, so a twin shows as 2 or more. Links running the
    // opposite way between the same nodes are not counted.
    int parallel = 0;
    for (CGVDrawShape* other : out)
        if (LinkEnd(other) == to)
            ++parallel;
    return parallel > 1 ? 2 : 1;
}

float CGVPLayerLayoutHelper::GetLinkWeight(CGVDrawShape*)
{
    return 1.0f;
}

void CGVPLayerLayoutHelper::AssignLayers()
{
    // Expects every node's layer to be -1, as AssignLayersAndTop leaves it, because the path walks
    // take any other value as already worked out.
    if (m_nLayeringMode == 1)
        AssignLongestPathLayers();
    else if (m_nLayeringMode == 2)
        AssignLongestPathFromSources();
    else
        AssignBalancedLayers();
}

int CGVPLayerLayoutHelper::GetLongestPathDown(CGVDrawShape* node)
{
    return longestPath(*this, node, true);
}

// Puts nodes without leaving links in layer 0 and every other node as low as its longest path down
// permits. One call also fills the layers of all nodes it reaches, so later calls mostly return at
// once.
void CGVPLayerLayoutHelper::AssignLongestPathLayers()
{
    m_nTopLayer = -1;
    for (CGVDrawShape* node : m_aNodes)
        m_nTopLayer = qMax(m_nTopLayer, GetLongestPathDown(node));
}

int CGVPLayerLayoutHelper::GetLongestPathUp(CGVDrawShape* node)
{
    return longestPath(*this, node, false);
}

void CGVPLayerLayoutHelper::AssignLongestPathFromSources()
{
    m_nTopLayer = -1;
    for (CGVDrawShape* node : m_aNodes)
        m_nTopLayer = qMax(m_nTopLayer, GetLongestPathUp(node));
    // Turns distance from the sources into layers counted from the bottom: a chain A, B, C
    // measures 0, 1, 2 and becomes 2, 1, 0. This needs a pass of its own, as the top layer is
    // final only after all nodes are measured.
    for (CGVDrawShape* node : m_aNodes)
        Layer(node) = m_nTopLayer - Layer(node);
}

void CGVPLayerLayoutHelper::AssignBalancedLayers()
{
    AssignLongestPathLayers();
    for (CGVDrawShape* node : m_aNodes)
        VisitMark(node) = 0;
    // Once cycles are broken, every node can be reached from one with no arriving links, so these
    // starts cover the graph.
    for (CGVDrawShape* node : m_aNodes)
        if (arrivingSteps(*this, node).isEmpty())
            BalanceFromNode(node);
    if (m_aNodes.isEmpty()) {
        m_nTopLayer = -1;
        return;
    }
    // Balancing may push layers below 0 or leave the lowest above it. Layers -1, 0 and 2 become 0,
    // 1 and 3, which keeps every drop as it was.
    int lowest = std::numeric_limits<int>::max();
    for (CGVDrawShape* node : m_aNodes)
        lowest = qMin(lowest, int(Layer(node)));
    m_nTopLayer = -1;
    for (CGVDrawShape* node : m_aNodes) {
        Layer(node) -= lowest;
        m_nTopLayer = qMax(m_nTopLayer, int(Layer(node)));
    }
}

void CGVPLayerLayoutHelper::BalanceFromNode(CGVDrawShape* node)
{
    // Successors first, then the node is tightened below and above.
    struct Frame
    {
        CGVDrawShape* node;
        QList<Step> steps;
        int next;
    };
    if (VisitMark(node) != 0)
        return;
    // Marked when pushed, so a node with several predecessors is tightened once.
    VisitMark(node) = 1;
    QList<Frame> stack { { node, leavingSteps(*this, node), 0 } };
    while (!stack.isEmpty()) {
        Frame& f = stack.last();
        if (f.next >= f.steps.size()) {
            CGVDrawShape* done = f.node;
            stack.removeLast();
            TightenBelow(done);
            TightenAbove(done);
            continue;
        }
        CGVDrawShape* next = f.steps.at(f.next++).other;
        if (VisitMark(next) == 0) {
            VisitMark(next) = 1;
            stack.append({ next, leavingSteps(*this, next), 0 });
        }
    }
}

void CGVPLayerLayoutHelper::RelabelTight(CGVDrawShape* node, int newLabel, int oldLabel, int out, int in)
{
    flood(*this, node, newLabel, oldLabel, true, out, in, [this](CGVDrawShape* link) { return isTight(*this, link); });
}

// The old label passed on is ignored in this mode. Nodes that already carry the label block the
// walk, so marks from an earlier flood matter.
void CGVPLayerLayoutHelper::MarkConnected(CGVDrawShape* node, int label, int out, int in)
{
    flood(*this, node, label, 0, false, out, in, [](CGVDrawShape*) { return true; });
}

void CGVPLayerLayoutHelper::MarkTightConnected(CGVDrawShape* node, int label, int out, int in)
{
    flood(*this, node, label, 0, false, out, in, [this](CGVDrawShape* link) { return isTight(*this, link); });
}

void CGVPLayerLayoutHelper::TightenBelow(CGVDrawShape* node)
{
    // The node and what is tightly bound to it, less what hangs tightly under
    // its loose predecessors, may move up towards those predecessors.
    for (CGVDrawShape* n : m_aNodes)
        GroupMark(n) = -1;
    // In this method 1 marks the group that may move, 0 a node kept out of it and -1 one not
    // reached. The zeros must be set first, since the next flood enters only nodes at -1; if the
    // node itself got 0, nothing moves.
    for (const Step& s : arrivingSteps(*this, node))
        if (!isTight(*this, s.link))
            RelabelTight(s.other, 0, -1, 1, 0);
    RelabelTight(node, 1, -1, 1, 1);
    while (GroupMark(node) == 1) {
        // Raising the group by one layer shortens each link arriving from outside and lengthens
        // each one leaving it. With two arriving and one leaving, the gain is 1, so a rise of 3
        // layers saves 3 in total length.
        float gain = 0.0f;
        int slack = std::numeric_limits<int>::max();
        CGVDrawShape* candidate = nullptr;
        float candidateValue = 0.0f;
        for (CGVDrawShape* n : m_aNodes) {
            if (GroupMark(n) != 1)
                continue;
            const QList<Step> arriving = arrivingSteps(*this, n);
            const QList<Step> leaving = leavingSteps(*this, n);
            bool leavesInside = false;
            for (const Step& s : arriving)
                if (GroupMark(s.other) != 1) {
                    gain += GetLinkWeight(s.link);
                    // The tightest arriving link limits the rise: drops of 4 and 3 with spans of 1
                    // allow 2 layers. A link already tight allows 0.
                    slack = qMin(slack, layerDrop(s.link) - GetMinimumSpan(s.link));
                }
            for (const Step& s : leaving) {
                if (GroupMark(s.other) != 1)
                    gain -= GetLinkWeight(s.link);
                else
                    leavesInside = true;
            }
            // Links inside the group cancel out, so the gain is the sum of these values over the
            // group. Dropping the node with the lowest one raises the gain most: values 1 and -2
            // sum to -1, and without the second the gain is 1.
            const float value = stepWeight(*this, arriving) - stepWeight(*this, leaving);
            if (!leavesInside && (!candidate || value < candidateValue)) {
                candidate = n;
                candidateValue = value;
            }
        }
        if (gain > 0.0f) {
            // Keeps the starting maximum from being added to the layers when no arriving link set
            // a limit.
            if (slack != std::numeric_limits<int>::max())
                for (CGVDrawShape* n : m_aNodes)
                    if (GroupMark(n) == 1)
                        Layer(n) += slack;
            return;
        }
        if (!candidate)
            return;
        // Only a node with no link down into the group is dropped, so the group shrinks from
        // below. The loop ends once the starting node itself has been dropped.
        GroupMark(candidate) = 0;
    }
}

void CGVPLayerLayoutHelper::TightenAbove(CGVDrawShape* node)
{
    // The node and the nodes tightly below it may move down towards their
    // successors.
    for (CGVDrawShape* n : m_aNodes)
        GroupMark(n) = -1;
    // Follows leaving links only, so the node's predecessors stay out of the group unless a cycle
    // leads back to them.
    RelabelTight(node, 1, -1, 1, 0);
    while (GroupMark(node) == 1) {
        float gain = 0.0f;
        int slack = std::numeric_limits<int>::max();
        CGVDrawShape* candidate = nullptr;
        float candidateValue = 0.0f;
        for (CGVDrawShape* n : m_aNodes) {
            if (GroupMark(n) != 1)
                continue;
            const QList<Step> arriving = arrivingSteps(*this, n);
            const QList<Step> leaving = leavingSteps(*this, n);
            bool arrivesFromInside = false;
            for (const Step& s : arriving) {
                if (GroupMark(s.other) != 1)
                    gain += GetLinkWeight(s.link);
                else
                    arrivesFromInside = true;
            }
            for (const Step& s : leaving)
                if (GroupMark(s.other) != 1) {
                    gain -= GetLinkWeight(s.link);
                    // Going down, the leaving links set the limit, so that none becomes shorter
                    // than its span.
                    slack = qMin(slack, layerDrop(s.link) - GetMinimumSpan(s.link));
                }
            const float value = stepWeight(*this, arriving) - stepWeight(*this, leaving);
            // Every other member was reached over a link from a member, so without cycles the
            // starting node is the only candidate, and dropping it ends the loop.
            if (!arrivesFromInside && (!candidate || value > candidateValue)) {
                candidate = n;
                candidateValue = value;
            }
        }
        // A negative gain means more weight leaves the group than arrives, so lowering it shortens
        // the links in total. At exactly 0 the group stays where it is.
        if (gain < 0.0f) {
            if (slack != std::numeric_limits<int>::max())
                for (CGVDrawShape* n : m_aNodes)
                    if (GroupMark(n) == 1)
                        Layer(n) -= slack;
            return;
        }
        if (!candidate)
            return;
        GroupMark(candidate) = 0;
    }
}
