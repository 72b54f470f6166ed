#include "Panelwright/kernel/gvshapeclipboard.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"
#include "tests/fuzzkit.h"

#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

// Whatever any program offers under the shapes' clipboard type reaches the
// reader: random bytes, every cut and damaged copies of a payload of many
// shape kinds must read cleanly or not at all, never crash, hang or leave
// the property table filled. GV_FUZZ_ROUNDS sets the number of rounds
// (default 300 each).
class tst_GVShapeClipboardFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip();
    void headerAndCounts_data();
    void headerAndCounts();
    void truncated();
    void mutated();
    void random();
};

namespace {

QByteArray g_base;
int g_baseCount = 0;

CGVDrawShape *Make(CGVPage *page, quint16 id, const GVPRect &frame)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, id, page, nullptr);
    shape->NbcSetSnapRect(frame);
    page->InsertObject(shape);
    return shape;
}

// Frames, a text, a picture, a group of two and a connector between the
// first two frames.
QByteArray SamplePayload(int &count)
{
    SymbolDoc doc;
    QList<CGVDrawShape *> shapes;
    CGVDrawShape *a = Make(doc.page, 40, GVPRect(10, 10, 60, 40));
    a->AddNewPort(GVPPoint(10, 25), 1);
    a->SetKeyId1(QStringLiteral("tank"));
    a->SetKeyId3(QStringLiteral("level"));
    CGVDrawShape *b = Make(doc.page, 4, GVPRect(170, 10, 220, 40));
    auto *text = static_cast<CGVTextShape *>(Make(doc.page, 16, GVPRect(50, 50, 150, 80)));
    text->NbcSetText(QStringLiteral("Pump 1"));
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 128));
    auto *image = new CGVImageShape(picture, GVPRect(100, 100, 130, 120));
    doc.page->InsertObject(image);
    auto *group = static_cast<CGVGroupShape *>(PVDraw()->MakeNewObject(100, 1, doc.page, nullptr));
    group->AddShape(PVDraw()->MakeNewObject(100, 3, doc.page, nullptr));
    group->AddShape(PVDraw()->MakeNewObject(100, 4, doc.page, nullptr));
    doc.page->InsertObject(group);
    auto *link = static_cast<CGVLinkShape *>(PVDraw()->MakeNewObject(100, 20, doc.page, nullptr));
    doc.page->InsertObject(link);
    link->SetPoints({GVPPoint(35, 25), GVPPoint(195, 25)});
    link->ConnectToNode(1, a);
    link->ConnectToNode(0, b);
    shapes << a << b << text << image << group << link;
    for (CGVDrawShape *s : qAsConst(shapes))
        s->SetLineColor(GVPColor(quint32(QRandomGenerator(s->GetObjIdentifier()).generate() & 0xFFFFFF)));
    count = shapes.size();
    return GVShapeClipboard::Write(shapes, &doc.model);
}

// Reads the bytes onto a scratch page and checks what any payload must
// leave: an empty table and either nothing or the shapes of whole entries,
// each of a known type; a read that took them all reports no reason.
int Check(const QByteArray &bytes)
{
    SymbolDoc doc;
    std::unique_ptr<CGVPage> scratch(doc.model.AllocPage(0));
    QString why;
    const int n = GVShapeClipboard::Read(bytes, scratch.get(), &why);
    [&] {
        QCOMPARE(gfxCache.GetCount(), 0);
        QCOMPARE(int(scratch->count()), n);
        QVERIFY(n >= 0);
        if (n == 0)
            QVERIFY(!why.isEmpty());
        for (unsigned long i = 0; i < scratch->count(); ++i) {
            CGVDrawShape *shape = scratch->GetObj(i);
            QVERIFY(shape);
            QCOMPARE(shape->GetPage(), scratch.get());
            QCOMPARE(shape->GetModel(), &doc.model);
            // A pasted connector joins shapes of the same page or nothing.
            if (auto *link = dynamic_cast<CGVLinkShape *>(shape)) {
                for (int end : {0, 1}) {
                    CGVDrawShape *node = link->GetConnectedNode(end);
                    QVERIFY(!node || node->GetPage() == scratch.get());
                }
            }
        }
    }();
    return n;
}

} // namespace

void tst_GVShapeClipboardFuzz::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    g_base = SamplePayload(g_baseCount);
    QVERIFY(!g_base.isEmpty());
    QCOMPARE(gfxCache.GetCount(), 0);
}

// The payload reads back whole: the kinds in order, the names, the frame
// and the connector joined to the first two shapes read.
void tst_GVShapeClipboardFuzz::roundTrip()
{
    SymbolDoc doc;
    std::unique_ptr<CGVPage> scratch(doc.model.AllocPage(0));
    QString why;
    QCOMPARE(GVShapeClipboard::Read(g_base, scratch.get(), &why), g_baseCount);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const quint16 kinds[] = {40, 4, 16, 18, 1, 20};
    for (int i = 0; i < g_baseCount; ++i)
        QCOMPARE(scratch->GetObj(i)->GetObjIdentifier(), kinds[i]);
    QCOMPARE(scratch->GetObj(0)->GetKeyId3(), QStringLiteral("level"));
    QCOMPARE(scratch->GetObj(0)->GetSnapRect(), GVPRect(10, 10, 60, 40));
    auto *link = dynamic_cast<CGVLinkShape *>(scratch->GetObj(5));
    QVERIFY(link);
    QCOMPARE(link->GetConnectedNode(1), scratch->GetObj(0));
    QCOMPARE(link->GetConnectedNode(0), scratch->GetObj(1));
    QCOMPARE(scratch->GetObj(4)->GetSubList()->count(), 2UL);
    QCOMPARE(gfxCache.GetCount(), 0);
}

// Hand-made payloads: a wrong magic or version, a count far beyond the
// bytes, a negative count, an unknown type after a whole shape.
void tst_GVShapeClipboardFuzz::headerAndCounts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("shapes");
    const auto payload = [](quint32 magic, quint32 version, qint32 count, const QByteArray &tail) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_5_12);
        s << magic << version << qint32(0) << count;
        bytes += tail;
        return bytes;
    };
    // The first entry of the base payload, as it stands after its table.
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("text/csv text") << QByteArray("1;2;3\n") << 0;
    QTest::newRow("other magic") << payload(0x12345678, 1, 1, QByteArray()) << 0;
    QTest::newRow("other version") << payload(GVShapeClipboard::kMagic, 2, 1, QByteArray()) << 0;
    QTest::newRow("count beyond the bytes") << payload(GVShapeClipboard::kMagic, 1, 0x7FFFFFFF, QByteArray(64, 0))
                                            << 0;
    QTest::newRow("negative count") << payload(GVShapeClipboard::kMagic, 1, -5, QByteArray(400, 0)) << 0;
    QByteArray unknown = payload(GVShapeClipboard::kMagic, 1, 3, QByteArray());
    {
        QDataStream s(&unknown, QIODevice::Append);
        s.setVersion(QDataStream::Qt_5_12);
        s << qint32(0xBEEF) << qint32(100);
    }
    unknown += QByteArray(400, 0);
    QTest::newRow("unknown type first") << unknown << 0;
}

void tst_GVShapeClipboardFuzz::headerAndCounts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, shapes);
    QCOMPARE(Check(bytes), shapes);
}

// Every cut of the payload reads the whole entries before the cut, never more.
void tst_GVShapeClipboardFuzz::truncated()
{
    int last = 0;
    for (int n = 0; n < g_base.size(); ++n) {
        const int read = Check(g_base.left(n));
        if (QTest::currentTestFailed()) {
            qWarning("cut at %d of %d bytes", n, int(g_base.size()));
            return;
        }
        QVERIFY(read < g_baseCount);
        QVERIFY(read >= last);
        last = read;
    }
    QCOMPARE(Check(g_base), g_baseCount);
}

void tst_GVShapeClipboardFuzz::mutated()
{
    const int rounds = FuzzKit::Rounds(300);
    QRandomGenerator rng(0xC11B);
    int whole = 0, none = 0;
    for (int i = 0; i < rounds; ++i) {
        const QByteArray bytes = FuzzKit::Mutate(g_base, rng);
        const int n = Check(bytes);
        if (QTest::currentTestFailed()) {
            qWarning("round %d: %s", i, bytes.toHex().constData());
            return;
        }
        whole += n == g_baseCount;
        none += n == 0;
    }
    qInfo("%d rounds: %d read whole, %d refused", rounds, whole, none);
}

// Random bytes, some behind a true header.
void tst_GVShapeClipboardFuzz::random()
{
    const int rounds = FuzzKit::Rounds(300);
    QRandomGenerator rng(0xD00D);
    for (int i = 0; i < rounds; ++i) {
        QByteArray bytes(int(rng.bounded(600)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        if (i % 2)
            bytes.prepend(g_base.left(8 + int(rng.bounded(40))));
        Check(bytes);
        if (QTest::currentTestFailed()) {
            qWarning("round %d: %s", i, bytes.toHex().constData());
            return;
        }
    }
}

QTEST_MAIN(tst_GVShapeClipboardFuzz)
#include "tst_gvshapeclipboardfuzz.moc"
