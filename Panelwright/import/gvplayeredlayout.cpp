/*
 * Sorts the page's shapes into nodes and links and hands them to a layer engine for placement.
 * SetLayoutShapes must run first, because DoLayeredLayout copies the lists and the has-nodes flag
 * it leaves into a fresh engine. The engine works on the same shape objects through pointers, and
 * ShiftToMargin follows once it is done.
 */
#include "Panelwright/import/gvplayeredlayout.h"

#include "Panelwright/import/gvplayerlayouthelper.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"

#include <QtCore/QSet>

CGVPLayeredLayout::CGVPLayeredLayout() = default;

CGVPLayeredLayout::~CGVPLayeredLayout() = default;

// Rebuilds both lists from scratch, so it can be called again for another page. Null entries are
// skipped, and a connector missing an end or joining a shape to itself is reset but not kept.
int CGVPLayeredLayout::SetLayoutShapes(CGVPage* page, const QList<CGVDrawShape*>& shapes)
{
    m_pPage = page;
    m_aNodes.clear();
    m_aLinks.clear();
    QList<CGVDrawShape*> candidates;
    QList<CGVLinkShape*> links;
    for (CGVDrawShape* shape : shapes) {
        if (!shape)
            continue;
        shape->ResetLayoutState();
        if (!IsConnector(shape)) {
            candidates.append(shape);
            continue;
        }
        auto* link = static_cast<CGVLinkShape*>(shape);
        if (link->FromNode() && link->ToNode() && link->FromNode() != link->ToNode())
            links.append(link);
    }
    // A connector glued to a shape that is not laid out (a member of a group)
    // would hand the engine a node it never reset or layered.
    const QSet<CGVDrawShape*> nodes(candidates.begin(), candidates.end());
    // This check needs the full node set, so it waits until the first loop has seen every shape; a
    // connector may come before the shapes it joins.
    for (CGVLinkShape* link : links)
        if (nodes.contains(link->FromNode()) && nodes.contains(link->ToNode()))
            m_aLinks.append(link);

    // Counts are asked of the shapes, not taken from the filtered link list.
    QList<int> incoming;
    incoming.reserve(candidates.size());
    for (CGVDrawShape* shape : candidates) {
        QList<CGVDrawShape*> to;
        shape->GetAllToLinks(to);
        incoming.append(to.size());
    }
    QVector<bool> taken(candidates.size(), false);
    // Incoming counts 2, 0, 5, 1, 0 put the shapes in the order second, fifth, fourth, first,
    // third. Anything above 3 is left for the last loop, in its given order.
    for (int count = 0; count <= 3; ++count)
        for (int i = 0; i < candidates.size(); ++i)
            if (!taken.at(i) && incoming.at(i) == count) {
                m_aNodes.append(candidates.at(i));
                taken[i] = true;
            }
    for (int i = 0; i < candidates.size(); ++i)
        if (!taken.at(i))
            m_aNodes.append(candidates.at(i));
    m_bHasNodes = m_aNodes.isEmpty() ? 0 : 1;
    return m_bHasNodes;
}

void CGVPLayeredLayout::DoLayeredLayout(const int& orientation, const int& layeringMode, const int& orderMode,
                                        const int& layerUnit, const int& columnUnit, const int& sweepRepeats,
                                        const int& reserved)
{
    CGVPLayerLayoutHelper engine;
    engine.m_bHasNodes = m_bHasNodes;
    engine.m_fVertSpacing = m_fVertSpacing;
    engine.m_fHorzSpacing = m_fHorzSpacing;
    engine.m_pPage = m_pPage;
    engine.m_nEngineOption = m_nEngineOption;
    engine.m_nOrientation = orientation;
    engine.m_nLayeringMode = layeringMode;
    engine.m_nOrderMode = orderMode;
    engine.m_nLayerUnit = layerUnit;
    engine.m_nColumnUnit = columnUnit;
    engine.m_nSweepRepeats = sweepRepeats;
    engine.m_nReserved = reserved;
    engine.m_aNodes.append(m_aNodes);
    engine.m_aLinks.append(m_aLinks);
    engine.DoLayout();
    ShiftToMargin();
}
