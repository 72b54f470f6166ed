// Load time of a page file of 10,000 shapes, half of them in groups of 5,
// beside the same page without groups and a plain read of the bytes. The aim
// is a ratio to a floor timed in the same run: the same numbers (each shape's
// rectangle, line width and key, each group's name and states) read through
// a bare QDataStream, the load within 20 times that (the 200 ms the aim was
// before, at the floor of a loaded machine). The page without groups is shown
// beside it: groups may cost at most 1.5 times the flat page.
#include "bench/benchresult.h"
#include "benchmedian.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>

namespace {

const int kShapes = 10000;
const int kGroupSize = 5;
const int kRuns = 5;

CGVRectShape* cell(int i)
{
    const int x = (i % 100) * 40, y = (i / 100) * 40;
    auto* s = new CGVRectShape(GVPRect(x, y, x + 30, y + 30));
    s->SetLineWidth(1 + i % 5);
    s->SetKeyId1(QStringLiteral("s%1").arg(i));
    return s;
}

// Counts every shape below the page, groups included.
unsigned long shapesIn(const CGVPage& page)
{
    unsigned long n = 0;
    for (unsigned long i = 0; i < page.count(); ++i) {
        const CGVDrawShape* s = page.GetObj(i);
        n += s->IsA(&CGVGroupShape::CreateType)
            ? static_cast<const CGVGroupShape*>(s)->GetAllShapesCountInDepth() - 1
            : 1;
    }
    return n;
}

// The numbers the grouped page file carries, written through a bare
// QDataStream as the page would lay them out.
QByteArray bareNumbers()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const auto cellNumbers = [&out](int i) {
        const int x = (i % 100) * 40, y = (i / 100) * 40;
        out << qint32(x) << qint32(y) << qint32(x + 30) << qint32(y + 30) << qint32(1 + i % 5)
            << QStringLiteral("s%1").arg(i);
    };
    out << quint32(kShapes / 2 / kGroupSize + kShapes / 2);
    int i = 0;
    for (; i < kShapes / 2; i += kGroupSize) {
        out << QStringLiteral("Symbol%1").arg(i / kGroupSize)
            << QStringLiteral("Off$C_C,s%1,808080@On$C_C,s%1,00FF00").arg(i) << quint32(kGroupSize);
        for (int k = 0; k < kGroupSize; ++k)
            cellNumbers(i + k);
    }
    for (; i < kShapes; ++i)
        cellNumbers(i);
    return bytes;
}

// Reads what bareNumbers wrote into plain vectors; returns the shapes read.
int bareRead(const QByteArray& bytes)
{
    QDataStream in(bytes);
    QVector<qint32> numbers;
    QVector<QString> texts;
    numbers.reserve(kShapes * 5);
    texts.reserve(kShapes + kShapes / kGroupSize);
    const auto cell = [&] {
        qint32 v[5];
        QString key;
        in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> key;
        numbers << v[0] << v[1] << v[2] << v[3] << v[4];
        texts << key;
    };
    quint32 top = 0;
    in >> top;
    int shapes = 0;
    for (quint32 t = 0; t < top && in.status() == QDataStream::Ok; ++t) {
        if (shapes < kShapes / 2) {
            QString name, states;
            quint32 members = 0;
            in >> name >> states >> members;
            texts << name << states;
            for (quint32 k = 0; k < members && k < quint32(kGroupSize); ++k, ++shapes)
                cell();
        } else {
            cell();
            ++shapes;
        }
    }
    return shapes;
}

bool writePage(const QString& path, bool grouped)
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    page->SetSize(GVPSize(4000, 4000));
    int i = 0;
    if (grouped) {
        for (; i < kShapes / 2; i += kGroupSize) {
            auto* g = new CGVGroupShape;
            g->SetName(QStringLiteral("Symbol%1").arg(i / kGroupSize));
            g->SetStateString(QStringLiteral("Off$C_C,s%1,808080@On$C_C,s%1,00FF00").arg(i));
            for (int k = 0; k < kGroupSize; ++k)
                g->AddShape(cell(i + k));
            page->InsertObject(g);
        }
    }
    for (; i < kShapes; ++i)
        page->InsertObject(cell(i));
    return model.SaveDocument(path) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString grouped = dir.filePath("grouped.pvg");
    const QString flat = dir.filePath("flat.pvg");
    if (!writePage(grouped, true) || !writePage(flat, false)) {
        std::fprintf(stderr, "cannot write the page files\n");
        return 1;
    }
    qint64 size = 0;
    const double plain = BenchMedianMs(kRuns, [&] {
        QFile f(grouped);
        f.open(QIODevice::ReadOnly);
        size = f.readAll().size();
    });
    unsigned long read = 0;
    const double withGroups = BenchMedianMs(kRuns, [&] {
        CGVDataModel m;
        m.OpenDocument(grouped);
        read = m.GetPageCount() ? shapesIn(*m.GetPage(0)) : 0;
    });
    const double without = BenchMedianMs(kRuns, [&] {
        CGVDataModel m;
        m.OpenDocument(flat);
    });
    const QByteArray numbers = bareNumbers();
    int bareShapes = 0;
    const double floor = BenchMedianMs(kRuns, [&] { bareShapes = bareRead(numbers); });
    if (read != kShapes || bareShapes != kShapes) {
        std::fprintf(stderr, "read %lu shapes, wrote %d\n", read, kShapes);
        return 1;
    }
    std::printf("page file of %d shapes, half in groups of %d, %lld bytes (median of %d runs)\n", kShapes,
                kGroupSize, size, kRuns);
    std::printf("  plain read                %8.2f ms\n", plain);
    std::printf("  OpenDocument with groups  %8.2f ms\n", withGroups);
    std::printf("  OpenDocument, no groups   %8.2f ms\n", without);
    std::printf("  the same numbers through QDataStream %8.2f ms\n", floor);
    BenchResult("load with groups vs bare QDataStream read", withGroups, floor, "ratio", 0.05);
    BenchResult("load with groups vs without", withGroups, without, "ratio", 1 / 1.5);
    return 0;
}
