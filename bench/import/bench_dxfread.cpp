// Reads a 100,000-entity R2000 DXF file made by ezdxf three ways in one run:
//   bytes: a plain read of the file into memory;
//   ours:  CGVPDXFFile::Read, the whole drawing with its extents;
//   ezdxf: ezdxf.readfile in Debian's Python;
//   floor: a bare loop over the file's group codes and values (dxfscan.h).
// The ratio is ezdxf's time over ours; the aim is 10 or more. Beside the
// floor timed in the same process the read may take at most 10 times it.
//
//   bench_dxfread [file.dxf]   (without a file, one is written to a temporary folder)

#include "bench/benchresult.h"
#include "dxfscan.h"
#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxffile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double BestMs(int runs, F&& body)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.filePath("bench.dxf");
    if (argc <= 1) {
        std::printf("writing %s with ezdxf ...\n", qPrintable(path));
        std::fflush(stdout);
        if (QProcess::execute("/usr/bin/python3", { GV_BENCH_DIR "/make_bench_dxf.py", path }) != 0) {
            std::fprintf(stderr, "ezdxf could not write the file\n");
            return 1;
        }
    }

    qint64 size = 0;
    const double bytesMs = BestMs(5, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        size = f.readAll().size();
    });

    std::vector<double> coords;
    int pairs = 0;
    const double floorMs = BestMs(5, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        pairs = BenchDxfScan(f.readAll(), coords);
    });

    int entities = 0;
    int result = 0;
    const double oursMs = BestMs(5, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        CGVPDXFFile file;
        result = file.Read(&f, 0, 60);
        entities = 0;
        for (const CGVPDXFBasicEntity* e = file.m_pEntities; e; e = e->m_pNext)
            ++entities;
    });
    if (result != 1) {
        std::fprintf(stderr, "the file did not read\n");
        return 1;
    }

    QProcess python;
    python.start("/usr/bin/python3",
                 { "-c", "import sys, time, ezdxf\n"
                         "best = 1e300\n"
                         "for _ in range(3):\n"
                         "    t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); best = min(best, time.perf_counter() - t)\n"
                         "print(best * 1000.0)\n",
                   path });
    python.waitForFinished(-1);
    const double ezdxfMs = python.readAllStandardOutput().trimmed().toDouble();

    std::printf("file: %lld bytes, %d entity records\n", size, entities);
    std::printf("%-8s %10s\n", "read", "best ms");
    std::printf("%-8s %10.1f\n", "bytes", bytesMs);
    std::printf("%-8s %10.1f\n", "ours", oursMs);
    std::printf("%-8s %10.1f\n", "ezdxf", ezdxfMs);
    std::printf("%-8s %10.1f   (%d group codes, %zu coordinates)\n", "floor", floorMs, pairs, coords.size());
    std::printf("ratio ezdxf / ours: %.1f (aim: 10 or more)\n", ezdxfMs / oursMs);
    BenchResult("100,000 entities vs ezdxf", oursMs, ezdxfMs, "ratio", 10);
    BenchResult("100,000 entities vs bare group scan", oursMs, floorMs, "ratio", 0.1);
    return 0;
}
