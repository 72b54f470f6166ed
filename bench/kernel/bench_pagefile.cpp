// Load and save time of a page file of 10,000 shapes, beside a plain read of
// the same bytes. The aim for loading is under 200 ms in a Release build.
#include "benchmedian.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>

namespace {

const int kShapes = 10000;
const int kRuns = 5;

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
    for (int i = 0; i < kShapes; ++i) {
        auto* s = new CGVDrawShape;
        const int x = (i % 100) * 40, y = (i / 100) * 40;
        s->NbcSetSnapRect(GVPRect(x, y, x + 30, y + 30));
        s->SetLineWidth(1 + i % 5);
        s->m_strName = QStringLiteral("Shape%1").arg(i);
        page->InsertObject(s);
    }
    if (!model.SaveDocument(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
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
