// Times the handles of a path of 65,535 points: the list a selection builds
// (AddToHdlList), and marking the path in a view, which builds the same list
// among the view's own handles. Beside it, the bare work of making as many
// point handles in a loop, the least any handle list can cost, measured in
// the same run: the list within four times it, the marking within twenty.
// Usage: bench_pathhandles [points]   (default 65535)

#include "bench/benchresult.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A zigzag polyline of n points across a page of 20,000 units.
YPLXPolygon zigzag(quint16 n)
{
    YPLXPolygon poly(n);
    for (quint32 i = 0; i < n; ++i)
        poly[quint16(i)] = GVPPoint(int(i % 20000), int((i / 20000) * 40 + (i % 2) * 20));
    poly.SetPointCount(n);
    return poly;
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    const quint16 n = quint16(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 65535);

    CGVDataModel model;
    model.GetLayerAdmin().NewLayer("Layout");
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(20100, 20100));
    model.InsertPage(page);
    auto* path = new CGVPathShape(9u, zigzag(n));
    page->InsertObject(path);

    std::vector<double> list, mark, bare;
    quint32 handles = 0;
    for (int round = 0; round < 5; ++round) {
        GVPHdlList hdls(nullptr);
        QElapsedTimer t;
        t.start();
        path->AddToHdlList(hdls);
        list.push_back(ms(t));
        handles = hdls.GetHdlCount();

        CGVDrawView view(&model);
        CGVPageView* pv = view.ShowPage(page, GVPPoint(0, 0));
        t.start();
        view.MarkObj(path, pv);
        mark.push_back(ms(t));
        view.UnmarkAll();

        std::vector<GVPHdl*> made;
        made.reserve(n);
        const YPLXPolygon& poly = *path->GetPathPoly().GetObject(0);
        t.start();
        for (quint32 i = 0; i < n; ++i) {
            auto* h = new GVPHdl(poly[quint16(i)], GVP_HDL_POLY);
            h->SetPointNum(quint16(i));
            h->SetObjHdlNum(quint16(i));
            made.push_back(h);
        }
        bare.push_back(ms(t));
        for (GVPHdl* h : made)
            delete h;
    }
    std::printf("path of %u points: %u handles\n", unsigned(n), unsigned(handles));
    std::printf("  AddToHdlList: %.3f ms\n", BenchMedian(list));
    std::printf("  marked in a view: %.3f ms\n", BenchMedian(mark));
    std::printf("  the same handles made in a plain loop: %.3f ms\n", BenchMedian(bare));
    BenchResult("handles of a 65,535-point path, vs plain loop", BenchMedian(list), BenchMedian(bare), "ratio", 0.25);
    BenchResult("65,535-point path marked in a view, vs plain loop", BenchMedian(mark), BenchMedian(bare), "ratio",
                0.05);
    return handles == n ? 0 : 1;
}
