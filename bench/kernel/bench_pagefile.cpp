// Load and save time of a page file of 10,000 shapes, beside a plain read of
// the same bytes. The aims are ratios to a floor timed in the same run, the
// same numbers through a bare QDataStream: load and save each within 5 times
// their floor, so that a busy machine moves figure and floor alike.
// The page holds the kernel's shapes as the designer makes them, by their
// constructors and by the factory: lines, polylines, polygons, text frames,
// text rectangles, ellipses and dimension lines. The page is written once
// with five line widths and once with a line colour per shape (one distinct
// property value per shape), and at 100,000 shapes to show the cost grows
// linearly; beside each, the same numbers through a bare QDataStream.
#include "benchmedian.h"
#include "bench/benchresult.h"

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

#include <QtCore/QDataStream>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <vector>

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

struct Figures
{
    double load = 0, save = 0, plain = 0, peerLoad = 0, peerSave = 0;
    qint64 bytes = 0;
};

// The same numbers the page file carries for each shape (rectangle, line
// width, colour, name) written and read through a bare QDataStream.
void streamPeer(const CGVPage& page, int runs, Figures& f)
{
    QByteArray bytes;
    f.peerSave = BenchMedianMs(runs, [&] {
        bytes.clear();
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(page.count());
        for (unsigned long i = 0; i < page.count(); ++i) {
            const CGVDrawShape* s = page.GetObj(i);
            const GVPRect r = s->GetSnapRect();
            out << qint32(r.left) << qint32(r.top) << qint32(r.right) << qint32(r.bottom)
                << qint32(s->GetLineWidth()) << quint32(s->GetLineColor()) << s->m_strName;
        }
    });
    f.peerLoad = BenchMedianMs(runs, [&] {
        QDataStream in(bytes);
        quint32 n = 0;
        in >> n;
        QVector<qint32> numbers;
        QVector<QString> names;
        numbers.reserve(int(n) * 6);
        names.reserve(int(n));
        for (quint32 i = 0; i < n; ++i) {
            qint32 v[5];
            quint32 colour = 0;
            QString name;
            in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> colour >> name;
            numbers << v[0] << v[1] << v[2] << v[3] << v[4] << qint32(colour);
            names << name;
        }
    });
}

// A page of `shapes` shapes written, checked and timed; with `colours` every
// shape has a line colour of its own, else one of five line widths.
bool measure(int shapes, bool colours, int runs, const QString& path, Figures& f)
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    page->SetSize(GVPSize(4000, (shapes / 100 + 1) * 40));
    QVector<int> written;
    for (int i = 0; i < shapes; ++i) {
        const int x = (i % 100) * 40, y = (i / 100) * 40;
        CGVDrawShape* s = makeShape(i, x, y, page);
        written << s->GetObjIdentifier();
        s->SetLineWidth(1 + i % 5);
        if (colours)
            s->SetLineColor(GVPColor(quint32(0x010203u * quint32(i + 1)) & 0xFFFFFFu));
        s->m_strName = QStringLiteral("Shape%1").arg(i);
        page->InsertObject(s);
    }
    if (!model.SaveDocument(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    {
        // A page that does not read back whole is no measure of reading.
        CGVDataModel m;
        if (!m.OpenDocument(path) || !m.GetPageCount() || m.GetPage(0)->count() != unsigned(shapes)) {
            std::fprintf(stderr, "the page does not read back: %s\n", qPrintable(m.LoadError()));
            return false;
        }
        for (int i = 0; i < shapes; ++i) {
            const CGVDrawShape* s = m.GetPage(0)->GetObj(unsigned(i));
            if (s->GetObjIdentifier() != written[i]
                || s->GetLineColor() != page->GetObj(unsigned(i))->GetLineColor()) {
                std::fprintf(stderr, "shape %d reads back as type %d, written as %d, colour %06x written as %06x\n", i,
                             s->GetObjIdentifier(), written[i], unsigned(quint32(s->GetLineColor())),
                             unsigned(quint32(page->GetObj(unsigned(i))->GetLineColor())));
                return false;
            }
        }
    }
    f.save = BenchMedianMs(runs, [&] { model.SaveDocument(path); });
    f.plain = BenchMedianMs(runs, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        f.bytes = file.readAll().size();
    });
    // The load is the reading of the file into a model; making the empty
    // model and tearing the page down afterwards are not timed.
    std::vector<double> loads;
    for (int run = 0; run < runs; ++run) {
        CGVDataModel m;
        QElapsedTimer t;
        t.start();
        m.OpenDocument(path);
        loads.push_back(t.nsecsElapsed() / 1e6);
    }
    f.load = BenchMedian(loads);
    streamPeer(*page, runs, f);
    return true;
}

void print(const char* what, int shapes, int runs, const Figures& f)
{
    std::printf("page file of %d shapes, %s, %lld bytes (median of %d runs)\n", shapes, what, f.bytes, runs);
    std::printf("  plain read   %8.2f ms\n", f.plain);
    std::printf("  OpenDocument %8.2f ms   (the same numbers through QDataStream %6.2f ms)\n", f.load, f.peerLoad);
    std::printf("  SaveDocument %8.2f ms   (the same numbers through QDataStream %6.2f ms)\n", f.save, f.peerSave);
}

} // namespace

// Usage: bench_pagefile [large]   (large: the shape count of the scaling
// run, default 100000; 0 leaves that run out)
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int large = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath("big.pvg");
    Figures widths, colours, big;
    if (!measure(kShapes, false, kRuns, path, widths) || !measure(kShapes, true, kRuns, path, colours))
        return 1;
    print("five line widths", kShapes, kRuns, widths);
    print("a line colour each", kShapes, kRuns, colours);
    // Within 5 times the floor: floor / figure at least 0.2.
    const double aim = 0.2;
    BenchResult("load 10k, 5 widths vs bare QDataStream read", widths.load, widths.peerLoad, "ratio", aim);
    BenchResult("save 10k, 5 widths vs bare QDataStream write", widths.save, widths.peerSave, "ratio", aim);
    BenchResult("load 10k, distinct colours vs bare QDataStream read", colours.load, colours.peerLoad, "ratio", aim);
    BenchResult("save 10k, distinct colours vs bare QDataStream write", colours.save, colours.peerSave, "ratio", aim);
    if (large > 0) {
        if (!measure(large, true, 3, path, big))
            return 1;
        print("a line colour each", large, 3, big);
        // Linear: the large page beside its share of shapes times the 10,000,
        // at most 1.2 times that (ten times the shapes, twelve times the time).
        const double share = double(large) / kShapes;
        const QByteArray what = QByteArray::number(large / 1000) + "k vs " + QByteArray::number(share, 'g', 3)
            + " x 10k, distinct colours";
        BenchResult(QByteArray("load " + what).constData(), big.load, share * colours.load, "ratio", 1 / 1.2);
        BenchResult(QByteArray("save " + what).constData(), big.save, share * colours.save, "ratio", 1 / 1.2);
    }
    return 0;
}
