// The layered layout engine's state, its bookkeeping (layer groups, saved
// arrangements, half extents, the shapes' working values) and the phase driver.
#include "Panelwright/import/gvplayerlayouthelper.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"

#include <cmath>

namespace {

// Layer groups are created this many at a time.
constexpr int kGroupBatch = 50;

// Node working values, in the order the shape keeps them.
enum NodeValue { kOrder = 0, kColumn, kGroupMark, kPreNumber, kPostNumber, kLayer, kVisitMark };
// Connector working values.
enum LinkValue { kTreeMark = 0, kStartOffset, kStartCoord, kEndOffset, kEndCoord, kReversed, kShort };

CGVLinkShape* asLink(CGVDrawShape* shape)
{
    return shape && shape->IsA(&CGVLinkShape::CreateType) ? static_cast<CGVLinkShape*>(shape) : nullptr;
}

qint32& linkValue(CGVDrawShape* shape, int index)
{
    // A shape that is no connector has no such value: it reads and writes a
    // scratch cell instead of someone else's memory.
    static qint32 s_nNone = 0;
    CGVLinkShape* link = asLink(shape);
    if (!link) {
        s_nNone = 0;
        return s_nNone;
    }
    return link->m_aLayout[index];
}

} // namespace

CGVPLayerLayoutHelper::CGVPLayerLayoutHelper() = default;

CGVPLayerLayoutHelper::~CGVPLayerLayoutHelper()
{
    ImpDeleteLayerGroups();
}

void CGVPLayerLayoutHelper::DoLayout()
{
    if (!m_bHasNodes || m_aNodes.isEmpty())
        return;
    ResetEngine();
    // Connectors at the nodes that are no engine links (a self link, one to a
    // shape outside the node list) must not count for ordering or columns.
    for (CGVDrawShape* node : m_aNodes) {
        QList<CGVDrawShape*> links;
        node->GetLinkedToShapes(links);
        node->GetLinkedFromShapes(links);
        for (CGVDrawShape* link : links)
            if (!IsEngineLink(link))
                ShortMark(link) = 0;
    }
    auto progress = [this](int percent) { OnLayoutProgress(percent); };
    progress(0);
    BreakCycles();
    progress(10);
    AssignLayersAndTop();
    progress(25);
    InitLinkState();
    progress(30);
    BuildLayerCounts();
    progress(35);
    AssignInitialColumns();
    progress(40);
    ReduceCrossings();
    ReduceLongLinkCrossings();
    progress(60);
    AssignColumns();
    StraightenLongLinks();
    progress(85);
    PlaceShapes();
    progress(100);
    UpdateLinkEnds();
}

int CGVPLayerLayoutHelper::GetHalfWidth(CGVDrawShape* node)
{
    const GVPRect& r = node->GetSnapRect();
    const int extent = (m_nOrientation == 1 || m_nOrientation == 3) ? r.right - r.left : r.bottom - r.top;
    const int unit = m_nColumnUnit > 0 ? m_nColumnUnit : 1;
    return RoundHalfAway(extent * 0.5 / unit) + 1;
}

int CGVPLayerLayoutHelper::GetHalfHeight(CGVDrawShape* node)
{
    const GVPRect& r = node->GetSnapRect();
    const int extent = (m_nOrientation == 1 || m_nOrientation == 3) ? r.bottom - r.top : r.right - r.left;
    const int unit = m_nLayerUnit > 0 ? m_nLayerUnit : 1;
    return RoundHalfAway(extent * 0.5 / unit) + 1;
}

void CGVPLayerLayoutHelper::SaveArrangement(QList<int>& list)
{
    const int n = m_aNodes.size();
    if (m_aSavedScratch.size() != 3 * n) {
        m_aSavedScratch.clear();
        m_aSavedScratch.reserve(3 * n);
        for (int i = 0; i < 3 * n; ++i)
            m_aSavedScratch.append(0);
    }
    for (int i = 0; i < n; ++i) {
        CGVDrawShape* node = m_aNodes.at(i);
        m_aSavedScratch[3 * i] = Layer(node);
        m_aSavedScratch[3 * i + 1] = Column(node);
        m_aSavedScratch[3 * i + 2] = Order(node);
    }
    list = m_aSavedScratch;
}

void CGVPLayerLayoutHelper::RestoreArrangement(QList<int>& list)
{
    // A list saved for fewer nodes (or never) restores only what it holds.
    const int n = qMin(m_aNodes.size(), list.size() / 3);
    bool layersMoved = false;
    for (int i = 0; i < n; ++i) {
        CGVDrawShape* node = m_aNodes.at(i);
        layersMoved = layersMoved || Layer(node) != list.at(3 * i);
        Layer(node) = list.at(3 * i);
        Column(node) = list.at(3 * i + 1);
        Order(node) = list.at(3 * i + 2);
    }
    if (layersMoved)
        m_nSlotsForCount = -1;
}

CGVPShapeSet* CGVPLayerLayoutHelper::GetLayerGroup(int layer)
{
    QList<CGVDrawShape*> members;
    const int nodeCount = m_aNodes.size();
    if (m_nSlotsForCount != nodeCount)
        ImpBuildLayerSlots();
    // Swaps within a layer keep its slots; anything else shows as a slot
    // holding a node of another layer, and the slots are built again.
    bool fits = layer >= 0 && layer < m_aLayerSlots.size();
    for (int i = 0; fits && i < m_aLayerSlots.at(layer).size(); ++i) {
        const int p = m_aLayerSlots.at(layer).at(i);
        fits = p < nodeCount && Layer(m_aNodes.at(p)) == layer;
    }
    if (!fits && layer >= 0 && layer < m_aLayerSlots.size()) {
        ImpBuildLayerSlots();
        fits = layer < m_aLayerSlots.size();
    }
    if (fits) {
        for (int p : m_aLayerSlots.at(layer))
            members.append(m_aNodes.at(p));
    } else {
        // A layer number beyond what the slots keep: walk the nodes.
        for (CGVDrawShape* node : m_aNodes)
            if (Layer(node) == layer)
                members.append(node);
    }
    const int n = members.size();
    // The set is taken by the layer's node count: grow the container until
    // that position exists, however many nodes the layer has.
    while (m_aLayerGroups.size() <= n)
        for (int i = 0; i < kGroupBatch; ++i)
            m_aLayerGroups.append(new CGVPShapeSet);
    CGVPShapeSet* set = m_aLayerGroups.at(n);
    set->m_aShapes = members;
    return set;
}

void CGVPLayerLayoutHelper::PutLayerGroup(int, CGVPShapeSet* set)
{
    if (!set || m_aLayerGroups.contains(set))
        return;
    // A set the engine did not hand out becomes the one of its node count.
    const int n = set->m_aShapes.size();
    while (m_aLayerGroups.size() <= n)
        for (int i = 0; i < kGroupBatch; ++i)
            m_aLayerGroups.append(new CGVPShapeSet);
    delete m_aLayerGroups.at(n);
    m_aLayerGroups[n] = set;
}

void CGVPLayerLayoutHelper::ResetEngine()
{
    m_nWidestLayer = 0;
    m_nNarrowestLayer = 0;
    m_nWidestLastIndex = -1;
    m_aSavedScratch.clear();
    m_aMedianScratch.clear();
    m_aSortScratch.clear();
    m_aCrossingMatrix.clear();
    ImpDeleteLayerGroups();
    m_nSlotsForCount = -1;
    m_nIndexedLinks = -1;
}

void CGVPLayerLayoutHelper::AssignLayersAndTop()
{
    for (CGVDrawShape* node : m_aNodes)
        Layer(node) = -1;
    m_nTopLayer = -1;
    AssignLayers();
    m_nTopLayer = -1;
    for (CGVDrawShape* node : m_aNodes)
        m_nTopLayer = qMax(m_nTopLayer, int(Layer(node)));
    m_nSlotsForCount = -1;
}

qint32& CGVPLayerLayoutHelper::Order(CGVDrawShape* node)
{
    return node->m_aLayoutState[kOrder];
}

qint32& CGVPLayerLayoutHelper::Column(CGVDrawShape* node)
{
    return node->m_aLayoutState[kColumn];
}

qint32& CGVPLayerLayoutHelper::GroupMark(CGVDrawShape* node)
{
    return node->m_aLayoutState[kGroupMark];
}

qint32& CGVPLayerLayoutHelper::PreNumber(CGVDrawShape* node)
{
    return node->m_aLayoutState[kPreNumber];
}

qint32& CGVPLayerLayoutHelper::PostNumber(CGVDrawShape* node)
{
    return node->m_aLayoutState[kPostNumber];
}

qint32& CGVPLayerLayoutHelper::Layer(CGVDrawShape* node)
{
    return node->m_aLayoutState[kLayer];
}

qint32& CGVPLayerLayoutHelper::VisitMark(CGVDrawShape* node)
{
    return node->m_aLayoutState[kVisitMark];
}

qint32& CGVPLayerLayoutHelper::TreeMark(CGVDrawShape* link)
{
    return linkValue(link, kTreeMark);
}

qint32& CGVPLayerLayoutHelper::StartAttachOffset(CGVDrawShape* link)
{
    return linkValue(link, kStartOffset);
}

qint32& CGVPLayerLayoutHelper::StartAttachCoord(CGVDrawShape* link)
{
    return linkValue(link, kStartCoord);
}

qint32& CGVPLayerLayoutHelper::EndAttachOffset(CGVDrawShape* link)
{
    return linkValue(link, kEndOffset);
}

qint32& CGVPLayerLayoutHelper::EndAttachCoord(CGVDrawShape* link)
{
    return linkValue(link, kEndCoord);
}

qint32& CGVPLayerLayoutHelper::ReversedMark(CGVDrawShape* link)
{
    return linkValue(link, kReversed);
}

qint32& CGVPLayerLayoutHelper::ShortMark(CGVDrawShape* link)
{
    return linkValue(link, kShort);
}

CGVDrawShape* CGVPLayerLayoutHelper::LinkStart(CGVDrawShape* link)
{
    CGVLinkShape* l = asLink(link);
    return l ? l->FromNode() : nullptr;
}

CGVDrawShape* CGVPLayerLayoutHelper::LinkEnd(CGVDrawShape* link)
{
    CGVLinkShape* l = asLink(link);
    return l ? l->ToNode() : nullptr;
}

int CGVPLayerLayoutHelper::RoundHalfAway(double value)
{
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

bool CGVPLayerLayoutHelper::IsEngineLink(CGVDrawShape* link)
{
    if (m_nIndexedLinks != m_aLinks.size()) {
        m_aLinkIndex.clear();
        for (CGVDrawShape* l : m_aLinks) {
            CGVDrawShape* from = LinkStart(l);
            CGVDrawShape* to = LinkEnd(l);
            if (from && to && from != to)
                m_aLinkIndex.insert(l);
        }
        m_nIndexedLinks = m_aLinks.size();
    }
    return m_aLinkIndex.contains(link);
}

void CGVPLayerLayoutHelper::GetEngineLinksOut(CGVDrawShape* node, QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> all;
    node->GetLinkedToShapes(all);
    for (CGVDrawShape* link : all)
        if (IsEngineLink(link))
            links.append(link);
}

void CGVPLayerLayoutHelper::GetEngineLinksIn(CGVDrawShape* node, QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> all;
    node->GetLinkedFromShapes(all);
    for (CGVDrawShape* link : all)
        if (IsEngineLink(link))
            links.append(link);
}

void CGVPLayerLayoutHelper::ImpDeleteLayerGroups()
{
    qDeleteAll(m_aLayerGroups);
    m_aLayerGroups.clear();
}

void CGVPLayerLayoutHelper::ImpBuildLayerSlots()
{
    m_aLayerSlots.clear();
    const int n = m_aNodes.size();
    // Layer numbers never exceed twice the node count; stranger values are
    // left to the walk in GetLayerGroup.
    const int highest = 2 * n + 2;
    for (int i = 0; i < n; ++i) {
        const int layer = Layer(m_aNodes.at(i));
        if (layer < 0 || layer > highest)
            continue;
        if (layer >= m_aLayerSlots.size())
            m_aLayerSlots.resize(layer + 1);
        m_aLayerSlots[layer].append(i);
    }
    m_nSlotsForCount = n;
}
