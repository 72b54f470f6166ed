// Load and save time of a page file of 10,000 shapes, beside a plain read of
// the same bytes. The aims are ratios to a floor timed in the same run: the
// values the page file holds, the same types in the same order (the same
// bytes), written and read through a bare QDataStream. Load and save are
// each within 5 times that floor, so that a busy machine moves figure and
// floor alike. A second, informational floor reads and writes only seven
// numbers a shape (rectangle, line width, colour, name).
// The page holds the kernel's shapes as the designer makes them, by their
// constructors and by the factory: lines, polylines, polygons, text frames,
// text rectangles, ellipses and dimension lines. The page is written once
// with five line widths and once with a line colour per shape (one distinct
// property value per shape), and at 100,000 shapes to show the cost grows
// linearly.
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
    double load = 0, save = 0, plain = 0, peerLoad = 0, peerSave = 0, fileLoad = 0, fileSave = 0;
    qint64 bytes = 0;
    int values = 0;
};

// Every value a write puts on its device, one write a value: the stream is
// unbuffered, so a number is one write of its size and a text one write of
// its length word and one of its characters.
class WriteLog : public QIODevice
{
public:
    QVector<QByteArray> writes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        writes << QByteArray(data, int(len));
        return len;
    }
};

// A value of the page file: a number of 1, 2, 4 or 8 bytes, a text (its
// length word and UTF-16 characters) or raw bytes.
struct FileValue
{
    enum Kind : quint8 { I8, I16, I32, I64, Text, Raw } kind;
    qint64 number;
    int item; // index into the texts or raw blocks
};

struct FileValues
{
    QVector<FileValue> values;
    QVector<QString> texts;
    QVector<QByteArray> raws;
};

qint64 bigEndian(const QByteArray& b)
{
    qint64 v = 0;
    for (const char c : b)
        v = v << 8 | quint8(c);
    return v;
}

// The values of the page file in the order the model writes them, taken
// from a write of the model through a QDataStream like the save's. A length
// word followed by that many bytes is a text; an empty or null text is its
// length word alone, and counts as a 4-byte number.
bool recordValues(CGVDataModel& model, const QByteArray& file, FileValues& out)
{
    WriteLog log;
    log.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QDataStream s(&log);
    model.WriteData(s);
    const QVector<QByteArray>& w = log.writes;
    QByteArray all;
    for (int i = 0; i < w.size(); ++i) {
        all += w[i];
        const int n = w[i].size();
        FileValue v{ FileValue::Raw, 0, 0 };
        if (n == 4 && i + 1 < w.size()) {
            const qint64 len = bigEndian(w[i]);
            if (len > 0 && len % 2 == 0 && len != 0xFFFFFFFF && w[i + 1].size() == len) {
                const QByteArray& chars = w[++i];
                all += chars;
                QString text(int(len / 2), Qt::Uninitialized);
                for (int c = 0; c < text.size(); ++c)
                    text[c] = QChar(ushort(quint8(chars[2 * c]) << 8 | quint8(chars[2 * c + 1])));
                v = { FileValue::Text, 0, out.texts.size() };
                out.texts << text;
                out.values << v;
                continue;
            }
        }
        switch (n) {
        case 1: v = { FileValue::I8, qint8(w[i][0]), 0 }; break;
        case 2: v = { FileValue::I16, qint16(bigEndian(w[i])), 0 }; break;
        case 4: v = { FileValue::I32, qint32(bigEndian(w[i])), 0 }; break;
        case 8: v = { FileValue::I64, bigEndian(w[i]), 0 }; break;
        default:
            v = { FileValue::Raw, 0, out.raws.size() };
            out.raws << w[i];
            break;
        }
        out.values << v;
    }
    return all == file;
}

template <typename T>
qint64 readNumber(QDataStream& in)
{
    T x = 0;
    in >> x;
    return x;
}

// The page file's own values, the same types in the same order, written and
// read through a bare QDataStream: the floor of load and save. The writing
// takes them from arrays, the reading keeps every one in an array.
bool fileFloor(const FileValues& fv, const QByteArray& file, int runs, Figures& f)
{
    QByteArray bytes;
    f.fileSave = BenchMedianMs(runs, [&] {
        bytes.clear();
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (const FileValue& v : fv.values) {
            switch (v.kind) {
            case FileValue::I8: out << qint8(v.number); break;
            case FileValue::I16: out << qint16(v.number); break;
            case FileValue::I32: out << qint32(v.number); break;
            case FileValue::I64: out << qint64(v.number); break;
            case FileValue::Text: out << fv.texts[v.item]; break;
            case FileValue::Raw: out.writeRawData(fv.raws[v.item].constData(), fv.raws[v.item].size()); break;
            }
        }
    });
    if (bytes != file)
        return false;
    f.fileLoad = BenchMedianMs(runs, [&] {
        QDataStream in(bytes);
        QVector<qint64> numbers;
        QVector<QString> texts;
        numbers.reserve(fv.values.size());
        texts.reserve(fv.texts.size());
        QByteArray raw;
        for (const FileValue& v : fv.values) {
            switch (v.kind) {
            case FileValue::I8: numbers << readNumber<qint8>(in); break;
            case FileValue::I16: numbers << readNumber<qint16>(in); break;
            case FileValue::I32: numbers << readNumber<qint32>(in); break;
            case FileValue::I64: numbers << readNumber<qint64>(in); break;
            case FileValue::Text: {
                QString x;
                in >> x;
                texts << x;
                break;
            }
            case FileValue::Raw:
                raw.resize(fv.raws[v.item].size());
                in.readRawData(raw.data(), raw.size());
                break;
            }
        }
    });
    f.values = fv.values.size();
    return true;
}

// Seven numbers a shape (rectangle, line width, colour, name) written and
// read through a bare QDataStream: far fewer than the page file holds.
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
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    FileValues values;
    if (!recordValues(model, bytes, values) || !fileFloor(values, bytes, runs, f)) {
        std::fprintf(stderr, "the recorded values do not give the page file's bytes\n");
        return false;
    }
    return true;
}

void print(const char* what, int shapes, int runs, const Figures& f)
{
    std::printf("page file of %d shapes, %s, %lld bytes, %d values (median of %d runs)\n", shapes, what, f.bytes,
                f.values, runs);
    std::printf("  plain read   %8.2f ms\n", f.plain);
    std::printf("  OpenDocument %8.2f ms   (its values through QDataStream %6.2f ms, 7 a shape %6.2f ms)\n", f.load,
                f.fileLoad, f.peerLoad);
    std::printf("  SaveDocument %8.2f ms   (its values through QDataStream %6.2f ms, 7 a shape %6.2f ms)\n", f.save,
                f.fileSave, f.peerSave);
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
    BenchResult("load 10k, 5 widths vs its values through bare QDataStream", widths.load, widths.fileLoad, "ratio",
                aim);
    BenchResult("save 10k, 5 widths vs its values through bare QDataStream", widths.save, widths.fileSave, "ratio",
                aim);
    BenchResult("load 10k, distinct colours vs its values through bare QDataStream", colours.load, colours.fileLoad,
                "ratio", aim);
    BenchResult("save 10k, distinct colours vs its values through bare QDataStream", colours.save, colours.fileSave,
                "ratio", aim);
    // The seven numbers a shape, shown beside: no aim.
    BenchResult("load 10k, 5 widths vs 7 numbers a shape through QDataStream", widths.load, widths.peerLoad, "none",
                0);
    BenchResult("save 10k, 5 widths vs 7 numbers a shape through QDataStream", widths.save, widths.peerSave, "none",
                0);
    BenchResult("load 10k, distinct colours vs 7 numbers a shape through QDataStream", colours.load, colours.peerLoad,
                "none", 0);
    BenchResult("save 10k, distinct colours vs 7 numbers a shape through QDataStream", colours.save, colours.peerSave,
                "none", 0);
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
