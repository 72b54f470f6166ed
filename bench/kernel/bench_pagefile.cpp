// Load and save time of a page file of 10,000 shapes, beside a plain read of
// the same bytes. The aim for loading is under 200 ms in a Release build.
// The page holds the kernel's shapes as the designer makes them, by their
// constructors and by the factory: lines, polylines, polygons, text frames,
// text rectangles, ellipses and dimension lines.
#include "benchmedian.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>

namespace {

const int kShapes = 10000;
const int kRuns = 5;

YPLXPolyPolygon outline(std::initializer_list<GVPPoint> points)
{
    YPLXPolygon poly(16, 16);
    quint16 i = 0;
    for (const GVPPoint& p : points)
        poly.Insert(i++, p, XPOLY_NORMAL);
    return YPLXPolyPolygon(poly);
}

// Shape i of the page in its 30 x 30 cell at (x, y).
CGVDrawShape* makeShape(int i, int x, int y, CGVPage* page)
{
    const GVPRect cell(x, y, x + 30, y + 30);
    const GVPPoint a(x, y), b(x + 30, y + 25), c(x + 10, y + 30);
    CGVDrawShape* s = nullptr;
    switch (i % 12) {
    case 0: s = new CGVPathShape(a, b); break;
    case 1: {
        auto* line = static_cast<CGVPathShape*>(PVDraw()->MakeNewObject(100, 2, page, nullptr));
        line->NbcSetPathPoly(outline({ b, a }));
        s = line;
        break;
    }
    case 2: {
        GVPPoint two[] = { a, b };
        s = new CGVPathShape(9, two, 2, 0);
        break;
    }
    case 3: {
        auto* poly = static_cast<CGVPathShape*>(PVDraw()->MakeNewObject(100, 9, page, nullptr));
        poly->NbcSetPathPoly(outline({ a, b, c }));
        s = poly;
        break;
    }
    case 4: s = new CGVPathShape(8, outline({ a, b, c })); break;
    case 5: {
        auto* text = new CGVTextShape(16, cell);
        text->NbcSetText(QStringLiteral("T%1").arg(i));
        s = text;
        break;
    }
    case 6: s = new CGVRectShape(17, cell); break;
    case 7: s = new CGVRectShape(cell); break;
    case 8: s = new CGVArcCircShape(4, cell); break;
    case 9: s = new CGVMeasureShape(a, b); break;
    case 10:
        s = PVDraw()->MakeNewObject(100, 16, page, nullptr);
        s->NbcSetLogicRect(cell);
        break;
    default:
        s = new CGVDrawShape;
        s->NbcSetSnapRect(cell);
        break;
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.pvg");
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    page->SetSize(GVPSize(4000, 4000));
    QVector<int> written;
    for (int i = 0; i < kShapes; ++i) {
        const int x = (i % 100) * 40, y = (i / 100) * 40;
        CGVDrawShape* s = makeShape(i, x, y, page);
        written << s->GetObjIdentifier();
        s->SetLineWidth(1 + i % 5);
        s->m_strName = QStringLiteral("Shape%1").arg(i);
        page->InsertObject(s);
    }
    if (!model.SaveDocument(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    {
        // A page that does not read back whole is no measure of reading.
        CGVDataModel m;
        if (!m.OpenDocument(path) || !m.GetPageCount() || m.GetPage(0)->count() != unsigned(kShapes)) {
            std::fprintf(stderr, "the page does not read back: %s\n", qPrintable(m.LoadError()));
            return 1;
        }
        for (int i = 0; i < kShapes; ++i)
            if (m.GetPage(0)->GetObj(unsigned(i))->GetObjIdentifier() != written[i]) {
                std::fprintf(stderr, "shape %d reads back as type %d, written as %d\n", i,
                             m.GetPage(0)->GetObj(unsigned(i))->GetObjIdentifier(), written[i]);
                return 1;
            }
    }
    const double save = BenchMedianMs(kRuns, [&] { model.SaveDocument(path); });
    qint64 size = 0;
    const double plain = BenchMedianMs(kRuns, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        size = f.readAll().size();
    });
    const double load = BenchMedianMs(kRuns, [&] {
        CGVDataModel m;
        m.OpenDocument(path);
    });
    std::printf("page file of %d shapes, %lld bytes (median of %d runs)\n", kShapes, size, kRuns);
    std::printf("  plain read   %8.2f ms\n", plain);
    std::printf("  OpenDocument %8.2f ms\n", load);
    std::printf("  SaveDocument %8.2f ms\n", save);
    return 0;
}
