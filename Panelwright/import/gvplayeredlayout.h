#pragma once

#include "Panelwright/import/gvplayoutmanager.h"

// The layout behind the page editor's graph-layout command: the page's shapes
// are the nodes, its connectors between two different shapes the directed
// links, laid out in layers by CGVPLayerLayoutHelper and then shifted so the
// drawing begins at (40, 40).
class CGVPLayeredLayout : public CGVPLayoutManager
{
public:
    CGVPLayeredLayout();
    ~CGVPLayeredLayout() override;

    // Resets every shape's layout values and takes the non-connectors as
    // nodes, sources first (by 0, 1, 2, 3, more incoming links, each in page
    // order), and the connectors joining two different nodes as links; the
    // has-nodes flag.
    int SetLayoutShapes(CGVPage* page, const QList<CGVDrawShape*>& shapes) override;
    // Runs the engine with these settings (the page editor passes 1, 1, 2,
    // 60, 30, 3, 0), then the closing shift.
    virtual void DoLayeredLayout(const int& orientation, const int& layeringMode, const int& orderMode,
                                 const int& layerUnit, const int& columnUnit, const int& sweepRepeats,
                                 const int& reserved);
};
