// Import time of an SVG file of 20,000 paths beside rsvg-convert rendering
// the same file. The aim is a ratio of 1 or more: the import no slower.
#include "bench/benchresult.h"
#include "benchmedian.h"

#include "kernel/io/svgplug.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

int kPaths = 20000;
int kRuns = 5;

// Paths of lines, curves and arcs in groups with transforms and styles, the
// way drawing programs write them.
QByteArray MakeFile()
{
    QRandomGenerator rng(87);
    QByteArray s = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\" viewBox=\"0 0 1000 1000\">\n";
    for (int i = 0; i < kPaths; ++i) {
        if (i % 100 == 0)
            s += (i ? "</g>\n" : "") + QByteArray("<g transform=\"translate(") + QByteArray::number(i % 700 / 7) + ","
                + QByteArray::number(i / 200) + ")\">\n";
        const int x = int(rng.bounded(900)), y = int(rng.bounded(900));
        s += "<path d=\"M" + QByteArray::number(x) + " " + QByteArray::number(y) + " l" + QByteArray::number(rng.bounded(40))
            + " 5 c 10 -20 30 20 40 0 q 5 10 -10 20 a 8 6 30 0 1 -20 -10 z\" style=\"fill:#"
            + QByteArray::number(0x100000 + rng.bounded(0xEFFFFF), 16) + ";stroke:#202020;stroke-width:0.5\"/>\n";
    }
    s += "</g>\n</svg>\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Optional: the number of paths and of runs.
    if (argc > 1)
        kPaths = qMax(1, atoi(argv[1]));
    if (argc > 2)
        kRuns = qMax(1, atoi(argv[2]));
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("paths.svg"));
    QFile f(svg);
    f.open(QIODevice::WriteOnly);
    f.write(MakeFile());
    f.close();

    unsigned long shapes = 0;
    const double import = BenchMedianMs(kRuns, [&] {
        CGVPage page;
        SVGImportPlugin plugin;
        plugin.targetPage = &page;
        plugin.loadFile(svg, 0, 0);
        shapes = page.count() ? page.GetObj(0)->GetSubList() ? page.GetObj(0)->GetSubList()->count() : 1 : 0;
    });
    const QString png = dir.filePath(QStringLiteral("paths.png"));
    bool rsvgOk = true;
    const double rsvg = BenchMedianMs(kRuns, [&] {
        QProcess p;
        p.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-z"), QStringLiteral("0.8"), QStringLiteral("-o"), png, svg });
        rsvgOk = p.waitForFinished(300000) && p.exitCode() == 0;
    });
    std::printf("SVG import of %d paths (%lu top shapes): %.1f ms\n", kPaths, shapes, import);
    BenchResult("import of 20,000 paths vs rsvg-convert", import, rsvgOk ? rsvg : std::nan(""), "ratio", 1);
    if (rsvgOk)
        std::printf("rsvg-convert rendering the file:       %.1f ms\nratio rsvg / import: %.2f (aim: 1 or more)\n", rsvg,
                    rsvg / import);
    else
        std::printf("rsvg-convert is not available\n");
    return 0;
}
