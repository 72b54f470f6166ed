#pragma once

#include "Panelwright/import/gvplayerlayouthelper.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QList>

// A designer page of rectangles joined by connectors, and the layered layout
// engine over it with the page editor's settings.

using LayerEngine = CGVPLayerLayoutHelper;

struct LayerPage
{
    LayerPage()
    {
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(4000, 4000));
        model.InsertPage(page);
    }

    // Shapes of a huge graph stay off the page, which would index every one.
    explicit LayerPage(bool offPage) : LayerPage() { m_bOffPage = offPage; }

    ~LayerPage()
    {
        if (!m_bOffPage)
            return;
        qDeleteAll(links);
        qDeleteAll(nodes);
    }

    // A w x h rectangle; new ones stand side by side so that none overlaps.
    CGVRectShape* Node(int w = 100, int h = 50)
    {
        const int x = 20 + 130 * (nodes.size() % 25);
        const int y = 20 + 90 * (nodes.size() / 25);
        auto* rect = new CGVRectShape(GVPRect(x, y, x + w, y + h));
        if (!m_bOffPage) {
            rect->SetPage(page);
            page->InsertObject(rect);
        }
        nodes.append(rect);
        return rect;
    }

    // A connector from a (its start) to b (its end).
    CGVLinkShape* Link(CGVDrawShape* a, CGVDrawShape* b)
    {
        auto* link = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, m_bOffPage ? nullptr : page, nullptr));
        if (!m_bOffPage)
            page->InsertObject(link);
        link->ConnectToNode(1, a);
        link->ConnectToNode(0, b);
        links.append(link);
        return link;
    }

    // The engine with the page editor's settings over every node and link,
    // each reset first as the layout command does.
    void Load(LayerEngine& engine)
    {
        for (CGVDrawShape* s : nodes)
            s->ResetLayoutState();
        for (CGVDrawShape* s : links)
            s->ResetLayoutState();
        engine.m_aNodes = nodes;
        engine.m_aLinks = links;
        engine.m_bHasNodes = nodes.isEmpty() ? 0 : 1;
        engine.m_pPage = page;
        engine.m_nOrientation = 1;
        engine.m_nLayeringMode = 1;
        engine.m_nOrderMode = 2;
        engine.m_nLayerUnit = 60;
        engine.m_nColumnUnit = 30;
        engine.m_nSweepRepeats = 3;
    }

    // The phases before crossing reduction: layers, link marks, first
    // orders and packed columns.
    static void RunToOrdering(LayerEngine& engine)
    {
        engine.ResetEngine();
        engine.BreakCycles();
        engine.AssignLayersAndTop();
        engine.InitLinkState();
        engine.BuildLayerCounts();
        engine.AssignInitialColumns();
    }

    // Puts nodes into layers by hand (nothing linked needs to agree).
    static void SetLayers(LayerEngine& engine, const QList<int>& layers)
    {
        int top = -1;
        for (int i = 0; i < layers.size(); ++i) {
            LayerEngine::Layer(engine.m_aNodes[i]) = layers[i];
            top = qMax(top, layers[i]);
        }
        engine.ResetEngine();
        engine.m_nTopLayer = top;
    }

    CGVDataModel model;
    CGVPage* page = nullptr;
    QList<CGVDrawShape*> nodes;
    QList<CGVDrawShape*> links;
    bool m_bOffPage = false;
};
