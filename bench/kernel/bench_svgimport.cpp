// Import time of an SVG file of 20,000 paths beside rsvg-convert rendering
// the same file (the aim: a ratio of 1 or more, the import no slower) and
// beside a floor timed in the same process: a bare pass of QXmlStreamReader
// over the file taking each path's numbers and fill colour, the import
// within 50 times that (about where rsvg-convert stands).
#include "bench/benchresult.h"
#include "benchmedian.h"

#include "kernel/io/svgplug.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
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

// The floor: every path's data numbers and fill colour taken out of the
// file in a bare loop; returns the paths met.
int BareRead(const QByteArray& file, std::vector<double>& numbers, std::vector<quint32>& fills)
{
    numbers.clear();
    fills.clear();
    QXmlStreamReader xml(file);
    int paths = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("path"))
            continue;
        ++paths;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringRef d = a.value(QLatin1String("d"));
        const QChar* p = d.constData();
        const QChar* end = p + d.size();
        while (p < end) {
            if (p->isDigit() || *p == QLatin1Char('-') || *p == QLatin1Char('.')) {
                const QChar* start = p++;
                while (p < end && (p->isDigit() || *p == QLatin1Char('.')))
                    ++p;
                numbers.push_back(QStringRef(d.string(), int(start - d.string()->constData()), int(p - start)).toDouble());
            } else {
                ++p;
            }
        }
        const QStringRef style = a.value(QLatin1String("style"));
        const int hash = style.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            fills.push_back(style.mid(hash + 1, 6).toUInt(nullptr, 16));
    }
    return paths;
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
    const QByteArray content = MakeFile();
    f.write(content);
    f.close();

    unsigned long shapes = 0;
    const double import = BenchMedianMs(kRuns, [&] {
        CGVPage page;
        SVGImportPlugin plugin;
        plugin.targetPage = &page;
        plugin.loadFile(svg, 0, 0);
        shapes = page.count() ? page.GetObj(0)->GetSubList() ? page.GetObj(0)->GetSubList()->count() : 1 : 0;
    });
    std::vector<double> numbers;
    std::vector<quint32> fills;
    int barePaths = 0;
    const double floor = BenchMedianMs(kRuns, [&] {
        QFile in(svg);
        in.open(QIODevice::ReadOnly);
        barePaths = BareRead(in.readAll(), numbers, fills);
    });
    const QString png = dir.filePath(QStringLiteral("paths.png"));
    bool rsvgOk = true;
    const double rsvg = BenchMedianMs(kRuns, [&] {
        QProcess p;
        p.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-z"), QStringLiteral("0.8"), QStringLiteral("-o"), png, svg });
        rsvgOk = p.waitForFinished(300000) && p.exitCode() == 0;
    });
    std::printf("SVG import of %d paths (%lu top shapes): %.1f ms\n", kPaths, shapes, import);
    std::printf("bare XML pass over the same paths (%d, %zu numbers): %.1f ms\n", barePaths, numbers.size(), floor);
    BenchResult("import of 20,000 paths vs rsvg-convert", import, rsvgOk ? rsvg : std::nan(""), "ratio", 1);
    BenchResult("import of 20,000 paths vs bare XML pass", import, floor, "ratio", 0.02);
    if (rsvgOk)
        std::printf("rsvg-convert rendering the file:       %.1f ms\nratio rsvg / import: %.2f (aim: 1 or more)\n", rsvg,
                    rsvg / import);
    else
        std::printf("rsvg-convert is not available\n");
    return 0;
}
