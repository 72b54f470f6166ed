#pragma once

// A page editor over a page of its own with groups of named members, for
// the dialogs that look at the group marked in the editor they run over.

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QStringList>

struct StateEditor
{
    DiagramScene scene;
    TView view{&scene};

    CGVPage *page() { return view.GetPage(); }
    CGVDrawView *kernel() { return view.GetDrawView(); }

    CGVDrawShape *add(const GVPRect &rect, const QString &key)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 3, page(), view.GetModel());
        shape->NbcSetLogicRect(rect);
        shape->SetKeyId1(key);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // A group of one rectangle per key, side by side from the left edge x,
    // marked alone afterwards.
    CGVGroupShape *group(const QStringList &keys, int x, const QString &states = QString())
    {
        QList<CGVDrawShape *> members;
        for (int i = 0; i < keys.size(); ++i)
            members << add(GVPRect(x + 60 * i, 10, x + 60 * i + 50, 60), keys.at(i));
        kernel()->UnmarkAll();
        for (CGVDrawShape *m : qAsConst(members))
            kernel()->MarkObj(m, kernel()->GetPageViewPvNum(0));
        kernel()->GroupMarked();
        auto *made = dynamic_cast<CGVGroupShape *>(members.first()->GetUpGroup());
        if (made && !states.isEmpty())
            made->SetStateString(states);
        mark(made);
        return made;
    }

    void mark(CGVDrawShape *shape)
    {
        kernel()->UnmarkAll();
        if (shape)
            kernel()->MarkObj(shape, kernel()->GetPageViewPvNum(0));
    }
};
