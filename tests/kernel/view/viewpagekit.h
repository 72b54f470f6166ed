#pragma once

#include "gesturehost.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "viewtestkit.h"

#include <memory>
#include <utility>

// A page of w x h of a design-mode ViewModel, shown at the corner of a host
// widget through a draw view. Host is the page widget stand-in, made of
// hostArgs; GestureHost hands the view its pointer input as the page editor
// does.
template <class Host = GestureHost>
struct ViewPageFixture
{
    template <class... HostArgs>
    explicit ViewPageFixture(int w = 400, int h = 300, HostArgs&&... hostArgs)
        : host(std::forward<HostArgs>(hostArgs)...)
    {
        vm.model->SetDesignMode(1);
        page = vm.addPage(w, h);
        view = std::make_unique<CGVDrawView>(vm.model.get(), &host);
        host.view = view.get();
        pv = view->ShowPage(page, GVPPoint(0, 0));
    }
    ~ViewPageFixture()
    {
        host.view = nullptr;
        view.reset();
    }
    // Only the grid snaps, so that positions are plain to read.
    void snapToGridOnly()
    {
        view->SetBordSnap(0);
        view->SetOFrmSnap(0);
    }
    void snapOff()
    {
        snapToGridOnly();
        view->SetGridSnap(0);
    }

    ViewModel vm;
    Host host;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> view;
    CGVPageView* pv = nullptr;
};
