#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"
#include "tests/fuzzkit.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// Symbol files come from anywhere the user picks: cut and damaged ones
// must fail cleanly, appending nothing, or read whole; never crash, hang
// or leave the property table filled. GV_FUZZ_ROUNDS sets the number of
// mutated files (default 300).
class tst_GVSymbolFileFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void truncated();
    void mutated();
};

namespace {

using Doc = SymbolDoc;

QByteArray g_base;
int g_baseCount = 0;

CGVDrawShape* Make(CGVPage* page, quint16 id, const GVPRect& frame)
{
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, nullptr);
    shape->NbcSetSnapRect(frame);
    return shape;
}

// A file of many kinds: frames, circles and arcs, a text, a dimension
// line, a picture, a connector, a caption, paths and a group of two.
QByteArray SampleFile(const QString& path, int& count)
{
    Doc doc;
    QList<CGVDrawShape*> shapes;
    CGVDrawShape* rect = Make(doc.page, 40, GVPRect(10, 10, 60, 40));
    rect->DoInit();
    rect->AddNewPort(GVPPoint(10, 25), 1);
    rect->SetKeyId1(QStringLiteral("tank"));
    shapes << rect << Make(doc.page, 4, GVPRect(70, 10, 120, 40)) << Make(doc.page, 5, GVPRect(0, 50, 40, 90));
    auto* text = static_cast<CGVTextShape*>(Make(doc.page, 16, GVPRect(50, 50, 150, 80)));
    text->NbcSetText(QStringLiteral("Pump 1"));
    shapes << text;
    auto* measure = static_cast<CGVMeasureShape*>(Make(doc.page, 25, GVPRect()));
    measure->NbcSetPoint(GVPPoint(0, 100), 0);
    measure->NbcSetPoint(GVPPoint(80, 100), 1);
    shapes << measure;
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 128));
    shapes << new CGVImageShape(picture, GVPRect(100, 100, 130, 120));
    shapes << Make(doc.page, 20, GVPRect(0, 130, 90, 160)) << Make(doc.page, 21, GVPRect(100, 130, 160, 150))
           << Make(doc.page, 9, GVPRect(0, 170, 50, 200));
    auto* group = static_cast<CGVGroupShape*>(PVDraw()->MakeNewObject(100, 1, doc.page, nullptr));
    group->AddShape(Make(doc.page, 3, GVPRect(200, 0, 240, 30)));
    group->AddShape(Make(doc.page, 4, GVPRect(250, 0, 290, 30)));
    shapes << group;
    for (CGVDrawShape* s : qAsConst(shapes)) {
        s->SetLineColor(GVPColor(quint32(QRandomGenerator(s->GetObjIdentifier()).generate() & 0xFFFFFF)));
        doc.page->InsertObject(s);
    }
    count = shapes.size();
    if (!doc.model.SaveSymbol(path, shapes))
        return QByteArray();
    return FileBytes(path);
}

// Reads the bytes as a symbol file and checks what any file must leave:
// an empty table, and a list that is either whole, untouched or (after an
// entry of an unknown type) holding the shapes before it. Re-saved shapes
// of a whole read read back as many.
void Check(const QString& path, const QByteArray& bytes, bool mustFail)
{
    QVERIFY(WriteBytes(path, bytes));
    Doc doc;
    QList<CGVDrawShape*> list;
    QString error;
    const bool whole = CGVDataModel::LoadSymbol(path, list, doc.page, &error);
    QCOMPARE(gfxCache.GetCount(), 0);
    QCOMPARE(doc.page->count(), 0u);
    if (mustFail)
        QVERIFY(!whole);
    if (!whole) {
        QVERIFY(!error.isEmpty());
        if (!error.contains(QStringLiteral("unknown type")))
            QVERIFY(list.isEmpty());
    }
    if (whole && !list.isEmpty()) {
        const QString again = path + QStringLiteral(".again");
        if (doc.model.SaveSymbol(again, list)) {
            QList<CGVDrawShape*> back;
            QVERIFY2(CGVDataModel::LoadSymbol(again, back, doc.page, &error), qPrintable(error));
            QCOMPARE(back.size(), list.size());
            qDeleteAll(back);
        }
    }
    qDeleteAll(list);
}

} // namespace

void tst_GVSymbolFileFuzz::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    QTemporaryDir dir;
    g_base = SampleFile(dir.filePath(QStringLiteral("base.sym")), g_baseCount);
    QVERIFY(!g_base.isEmpty());
    Doc doc;
    QList<CGVDrawShape*> list;
    QVERIFY(CGVDataModel::LoadSymbol(dir.filePath(QStringLiteral("base.sym")), list, doc.page));
    QCOMPARE(list.size(), g_baseCount);
    qDeleteAll(list);
}

// Every cut of the file is damaged.
void tst_GVSymbolFileFuzz::truncated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.sym"));
    for (int n = 0; n < g_base.size(); ++n) {
        Check(path, g_base.left(n), true);
        if (QTest::currentTestFailed()) {
            qWarning("cut at %d of %d bytes", n, int(g_base.size()));
            return;
        }
    }
}

void tst_GVSymbolFileFuzz::mutated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mutated.sym"));
    const int rounds = FuzzKit::Rounds(300);
    QRandomGenerator rng(0x5A11);
    int refused = 0;
    for (int i = 0; i < rounds; ++i) {
        const QByteArray bytes = FuzzKit::Mutate(g_base, rng);
        Check(path, bytes, false);
        if (QTest::currentTestFailed()) {
            qWarning("round %d: %s", i, bytes.toHex().constData());
            return;
        }
        Doc doc;
        QList<CGVDrawShape*> list;
        if (!CGVDataModel::LoadSymbol(path, list, doc.page))
            ++refused;
        qDeleteAll(list);
    }
    qInfo("%d rounds, %d files refused as damaged", rounds, refused);
}

QTEST_MAIN(tst_GVSymbolFileFuzz)
#include "tst_gvsymbolfilefuzz.moc"
