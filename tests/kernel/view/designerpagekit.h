#pragma once

// A page in the designer's page editor, as the designer tests drive it with
// the mouse: the kernel view the editor hands its input to and the shell
// double the kernel calls.

#include "designereditor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvpageview.h"
#include "viewtestkit.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtTest/QtTest>

#include <memory>

// Presses at the first point, moves through the others and releases at the
// last, as a hand drags.
inline void DragThrough(DesignerEditor& editor, const QList<QPoint>& path)
{
    QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, path.first());
    for (int i = 1; i < path.size(); ++i)
        editor.moveTo(path[i]);
    QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, path.last());
}

// The kernel in the designer's form while it lives, the runtime's after.
struct DesignerForm
{
    DesignerForm() { GV_GLOBAL::SetForm(GV_FORM_DESIGNER); }
    ~DesignerForm() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
};

// A white page of w x h in a model with the layers of ViewModel, shown at
// the editor's corner in an editor of the page's size, drawn on layer "A".
// Host is the shell double.
template <class Host = DesignerHostDouble>
struct DesignerPageFixture
{
    explicit DesignerPageFixture(int w = 600, int h = 400)
    {
        vm.model->SetDesignMode(1);
        page = vm.addPage(w, h);
        view = std::make_unique<CGVDrawView>(vm.model.get(), &editor);
        editor.view = view.get();
        editor.resize(w, h);
        pv = view->ShowPage(page, GVPPoint(0, 0));
        view->SetActiveLayer(QStringLiteral("A"));
    }
    ~DesignerPageFixture()
    {
        editor.view = nullptr;
        view.reset();
    }
    // A rectangle of the kernel on the page, its frame the box.
    CGVDrawShape* rect(const GVPRect& box)
    {
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 3, page, nullptr);
        shape->NbcSetSnapRect(box);
        page->InsertObject(shape);
        return shape;
    }
    void drag(const QList<QPoint>& path) { DragThrough(editor, path); }

    DesignerForm form;
    ViewModel vm;
    Host host;
    DesignerEditor editor;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> view;
    CGVPageView* pv = nullptr;
};

// A white page of w x h of a plain designer model, as a project's page
// starts, in an editor of its size with the view creating: each draw is one
// drawing tool dragged over a cell.
struct DesignerDrawing
{
    explicit DesignerDrawing(int w, int h, const QString& name = QString())
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(w, h));
        page->SetBackColor(GVPColor(0xFFFFFF));
        if (!name.isEmpty())
            page->SetName(name);
        model.InsertPage(page);
        view = std::make_unique<CGVDrawView>(&model, &editor);
        editor.resize(w, h);
        editor.view = view.get();
        view->ShowPage(page, GVPPoint(0, 0));
        view->SetEditMode(GVPEDITMODE_CREATE);
    }
    ~DesignerDrawing()
    {
        editor.view = nullptr;
        view.reset();
    }
    // The tool dragged from the cell's top left through its centre to its
    // bottom right; the shape it made, null when it made none.
    CGVDrawShape* draw(int id, const QRect& cell)
    {
        const unsigned before = page->count();
        view->SetCurrentObj(quint16(id), 100);
        DragThrough(editor, { cell.topLeft(), cell.center(), cell.bottomRight() });
        return page->count() == before + 1 ? page->GetObj(page->count() - 1) : nullptr;
    }

    CGVDataModel model;
    CGVPage* page = nullptr;
    DesignerHostDouble host;
    DesignerEditor editor;
    std::unique_ptr<CGVDrawView> view;
};
