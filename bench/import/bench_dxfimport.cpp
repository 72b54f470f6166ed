// Reads and converts the 100,000-entity R2000 DXF file of the read benchmark
// into page shapes, beside the read alone, in one run; reports the time per
// 1,000 entities. The aim for read and convert together is a ratio to a
// floor timed in the same run, a bare loop over the file's group codes and
// values (dxfscan.h): at most 16 times it (about the 2 s the aim was before,
// at the floor of a loaded machine).
//
//   bench_dxfimport [file.dxf]   (without a file, one is written to a temporary folder)

#include "bench/benchresult.h"
#include "dxfscan.h"
#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.filePath("bench.dxf");
    if (argc <= 1) {
        std::printf("writing %s with ezdxf ...\n", qPrintable(path));
        std::fflush(stdout);
        if (QProcess::execute("/usr/bin/python3", { GV_BENCH_DIR "/make_bench_dxf.py", path }) != 0) {
            std::fprintf(stderr, "ezdxf could not write the file\n");
            return 1;
        }
    }

    std::vector<double> coords;
    double floorBest = 1e300;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        BenchDxfScan(f.readAll(), coords);
        floorBest = std::min(floorBest, Ms(start));
    }
    double readBest = 1e300;
    double wholeBest = 1e300;
    int entities = 0;
    int shapes = 0;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        CGVPDXFFile file;
        if (file.Read(&f, 0, 60) != 1) {
            std::fprintf(stderr, "the file did not read\n");
            return 1;
        }
        readBest = std::min(readBest, Ms(start));
        CGVPDXFConverter converter;
        if (converter.Convert(&file, 2.0) != 1) {
            std::fprintf(stderr, "the drawing did not convert: %s\n", qPrintable(converter.m_error));
            return 1;
        }
        wholeBest = std::min(wholeBest, Ms(start));
        entities = 0;
        for (const CGVPDXFBasicEntity* e = file.m_pEntities; e; e = e->m_pNext)
            ++entities;
        shapes = converter.m_shapes.size();
        qDeleteAll(converter.m_shapes);
    }

    const double per1000 = wholeBest / (entities / 1000.0);
    std::printf("file: %d entity records, %d shapes\n", entities, shapes);
    std::printf("%-18s %10s %14s\n", "", "best ms", "ms per 1,000");
    std::printf("%-18s %10.1f %14.2f\n", "read", readBest, readBest / (entities / 1000.0));
    std::printf("%-18s %10.1f %14.2f\n", "read and convert", wholeBest, per1000);
    std::printf("%-18s %10.1f\n", "bare group scan", floorBest);
    BenchResult("read and convert 100,000 entities vs bare group scan", wholeBest, floorBest, "ratio", 0.0625);
    BenchResult("  of which the read", readBest, floorBest, "none", 0);
    return 0;
}
