/*
 * Saves marked shapes to symbol files, loads them into other pages and damages files to see what a
 * failed load leaves behind. ThreeKinds supplies the shapes, and Records turns shapes into bytes
 * so that whole lists can be compared before and after. Shapes refer to their properties by index
 * into gfxCache, one table for the whole process that page files use too, so many tests check that
 * it is empty after a save or load. Loaded shapes are appended to the caller's list and are not on
 * the page: the caller either inserts or deletes them.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

// Symbol files: the marked shapes of a page saved by the designer and
// loaded again into any page, read back by an independent decoder and by
// the runtime's page reader once placed on a page.
class tst_GVSymbolFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void placedSymbolsReadByRuntime();
    void decodedByPython();
    void emptyList();
    void modifiedFlagLeftAlone();
    void unwritableFileReported();
    void damagedFileAppendsNothing_data();
    void damagedFileAppendsNothing();
    void unknownEntryKeepsTheShapesBefore();
    void damagedGroupReportsItsMember();
    void missingFile();
    void tableReplacedAndLeftEmpty();
};

namespace {

// One page of 800 x 600 of a designer model.
struct Doc : SymbolDoc
{
    Doc()
        : SymbolDoc(800, 600)
    {
    }
};

// A rectangle of the rectangle tool, an ellipse and a dimension line, each
// with looks of its own, on the page.
QList<CGVDrawShape*> ThreeKinds(CGVPage* page)
{
    QList<CGVDrawShape*> out;
    CGVDrawShape* rect = PVDraw()->MakeNewObject(100, 40, page, nullptr);
    rect->DoInit();
    rect->NbcSetSnapRect(GVPRect(10, 20, 110, 70));
    rect->SetLineColor(GVPColor(0x123456));
    rect->SetKeyId1(QStringLiteral("tank"));
    CGVDrawShape* ellipse = PVDraw()->MakeNewObject(100, 4, page, nullptr);
    ellipse->NbcSetSnapRect(GVPRect(200, 40, 260, 90));
    ellipse->SetBkColor(GVPColor(0x00FF00));
    ellipse->SetBrushType(1);
    ellipse->SetLineWidth(4);
    auto* measure = static_cast<CGVMeasureShape*>(PVDraw()->MakeNewObject(100, 25, page, nullptr));
    measure->NbcSetPoint(GVPPoint(300, 300), 0);
    measure->NbcSetPoint(GVPPoint(420, 300), 1);
    measure->SetLineColor(GVPColor(0xC00000));
    out << rect << ellipse << measure;
    // MakeNewObject is given the page but does not put the shape on it; that takes InsertObject.
    for (CGVDrawShape* s : qAsConst(out))
        page->InsertObject(s);
    return out;
}

// Each shape's record as a symbol file holds it, with the indexes of a
// table built for these shapes alone.
QList<QByteArray> Records(const QList<CGVDrawShape*>& shapes)
{
    // The table has to be filled before WriteData, because the records hold indexes into it. Those
    // indexes depend on the whole list, so only records of complete lists in the same order can be
    // compared.
    CGVDataModel::PrepareSymbolProperties(shapes);
    QList<QByteArray> out;
    for (CGVDrawShape* s : shapes) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        s->WriteData(stream);
        out << bytes;
    }
    // Empties the shared table again; whatever it held before the call to Records is lost too.
    gfxCache.ClearAll();
    return out;
}

// Reads the file with a Python script instead of the kernel's own loader, so an error that writer
// and loader share would still show.
QJsonObject Decode(const QString& path)
{
    return DecodeJson(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/symbolfile.py"), path);
}

QByteArray HexFixture(const QString& name)
{
    return QByteArray::fromHex(FileBytes(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name).trimmed());
}

} // namespace

void tst_GVSymbolFile::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

// placedSymbolsReadByRuntime switches to the runtime form, and a failed check returns before a
// test can tidy up. Both the form and the shared table are therefore reset here after each test
// and data row.
void tst_GVSymbolFile::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    gfxCache.ClearAndClean();
}

void tst_GVSymbolFile::roundTrip_data()
{
    QTest::addColumn<bool>("pageFileBetween");
    QTest::newRow("straight") << false;
    QTest::newRow("page file saved between") << true;
}

void tst_GVSymbolFile::roundTrip()
{
    QFETCH(bool, pageFileBetween);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.sym"));
    Doc from;
    const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
    // Taken before the save, as the bytes that the loaded shapes are compared with at the end.
    const QList<QByteArray> records = Records(marked);
    QVERIFY2(from.model.SaveSymbol(file, marked), qPrintable(from.model.SaveError()));
    QCOMPARE(gfxCache.GetCount(), 0);
    if (pageFileBetween) {
        // The page file fills and empties the same process-wide table.
        QVERIFY(from.model.SaveDocument(dir.filePath(QStringLiteral("page.pvg"))));
        CGVDataModel other;
        QVERIFY(other.OpenDocument(dir.filePath(QStringLiteral("page.pvg"))));
    }

    Doc to;
    QList<CGVDrawShape*> loaded;
    QString error;
    QVERIFY2(CGVDataModel::LoadSymbol(file, loaded, to.page, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(gfxCache.GetCount(), 0);
    QCOMPARE(loaded.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(loaded[i]->GetObjIdentifier(), marked[i]->GetObjIdentifier());
        QVERIFY(loaded[i]->Type() == marked[i]->Type());
        // The shape knows its target page even though it has not been inserted there, as the
        // page's count of 0 below shows.
        QCOMPARE(loaded[i]->GetPage(), to.page);
        QCOMPARE(loaded[i]->GetSnapRect(), marked[i]->GetSnapRect());
        QCOMPARE(quint32(loaded[i]->GetLineColor()), quint32(marked[i]->GetLineColor()));
        QCOMPARE(loaded[i]->GetLineWidth(), marked[i]->GetLineWidth());
        QCOMPARE(quint32(loaded[i]->GetBkColor()), quint32(marked[i]->GetBkColor()));
    }
    QCOMPARE(loaded[0]->GetKeyId1(), QStringLiteral("tank"));
    QCOMPARE(loaded[2]->GetPoint(1), GVPPoint(420, 300));
    // The target page is not touched: the caller places the shapes.
    QCOMPARE(to.page->count(), 0u);
    // Comparing whole records also covers what the single checks above leave out.
    QCOMPARE(Records(loaded), records);
    // These shapes never went onto a page, so the test has to delete them.
    qDeleteAll(loaded);
}

// Shapes loaded from a symbol file and placed on a page are saved in the
// page file; the runtime's reader takes it and writes it back byte for byte.
void tst_GVSymbolFile::placedSymbolsReadByRuntime()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.sym"));
    const QString page = dir.filePath(QStringLiteral("placed.pvg"));
    const QString rewritten = dir.filePath(QStringLiteral("rewritten.pvg"));
    QList<QByteArray> records;
    {
        Doc from;
        const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
        records = Records(marked);
        QVERIFY(from.model.SaveSymbol(file, marked));
        Doc to;
        QList<CGVDrawShape*> loaded;
        QVERIFY(CGVDataModel::LoadSymbol(file, loaded, to.page));
        for (CGVDrawShape* s : qAsConst(loaded)) {
            // LoadSymbol leaves this to the caller: AfterRead first, then the insertion, after
            // which the page holds the shape and no qDeleteAll follows.
            s->AfterRead();
            to.page->InsertObject(s);
        }
        QVERIFY(to.model.SaveDocument(page));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel runtime;
    QVERIFY2(runtime.OpenDocument(page), qPrintable(runtime.LoadError()));
    CGVPage* shown = runtime.GetPage(0);
    QCOMPARE(shown->count(), 3u);
    QList<CGVDrawShape*> read;
    for (unsigned long i = 0; i < shown->count(); ++i)
        read << shown->GetObj(i);
    // The records were taken from the first document's shapes, so this spans the symbol file, the
    // page file and both forms.
    QCOMPARE(Records(read), records);
    QCOMPARE(read[0]->GetSnapRect(), GVPRect(10, 20, 110, 70));
    QVERIFY(runtime.SaveDocument(rewritten));
    const QByteArray designer = FileBytes(page);
    // Two empty results would compare equal, so that case is ruled out first.
    QVERIFY(!designer.isEmpty());
    QCOMPARE(FileBytes(rewritten), designer);
}

void tst_GVSymbolFile::decodedByPython()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.sym"));
    Doc from;
    const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
    QVERIFY(from.model.SaveSymbol(file, marked));
    const QJsonObject decoded = Decode(file);
    QVERIFY2(!decoded.contains(QStringLiteral("error")), qPrintable(decoded.value(QStringLiteral("error")).toString()));
    const QJsonArray shapes = decoded.value(QStringLiteral("shapes")).toArray();
    QCOMPARE(shapes.size(), 3);
    // In the order in which ThreeKinds lists its shapes; the file has to keep that order.
    const int identifiers[] = { 40, 4, 25 };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject s = shapes[i].toObject();
        QCOMPARE(s.value(QStringLiteral("inventor")).toInt(), 100);
        QCOMPARE(s.value(QStringLiteral("identifier")).toInt(), identifiers[i]);
        QCOMPARE(s.value(QStringLiteral("type")).toInt(), identifiers[i]);
    }
    const QJsonArray frame = shapes[0].toObject().value(QStringLiteral("frame")).toObject()
                                 .value(QStringLiteral("frame")).toArray();
    QCOMPARE(frame, (QJsonArray { 10, 20, 110, 70 }));
    QCOMPARE(shapes[2].toObject().value(QStringLiteral("points")).toArray(), (QJsonArray { 300, 300, 420, 300 }));
    // Every index a shape names is a record of the table.
    const int records = decoded.value(QStringLiteral("props")).toArray().size();
    // With an empty table and no indexes the loop below would pass without having checked
    // anything.
    QVERIFY(records > 0);
    for (const QJsonValue& s : shapes)
        for (const QJsonValue& index : s.toObject().value(QStringLiteral("props")).toArray())
            QVERIFY(index.toInt() >= 0 && index.toInt() < records);
}

void tst_GVSymbolFile::emptyList()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.sym"));
    Doc from;
    // Saving no shapes is not an error: it still writes a file, whose bytes are compared with a
    // stored one.
    QVERIFY(from.model.SaveSymbol(file, {}));
    QCOMPARE(FileBytes(file), HexFixture(QStringLiteral("symbol_empty.hex")));
    const QString fixture = dir.filePath(QStringLiteral("fixture.sym"));
    QVERIFY(WriteBytes(fixture, HexFixture(QStringLiteral("symbol_empty.hex"))));
    Doc to;
    CGVDrawShape* before = PVDraw()->MakeNewObject(100, 3, to.page, nullptr);
    // The list starts with one entry, so the test can see that loading appends and does not clear
    // it.
    QList<CGVDrawShape*> list { before };
    QVERIFY(CGVDataModel::LoadSymbol(fixture, list, to.page));
    QCOMPARE(list, QList<CGVDrawShape*> { before });
    // This shape was never inserted into the page, so it is deleted here.
    delete before;
}

// Saving a symbol file does not save the document: its unsaved edits
// still ask to be saved.
void tst_GVSymbolFile::modifiedFlagLeftAlone()
{
    QTemporaryDir dir;
    Doc from;
    const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
    // Both states are tried, since a save that always set or always cleared the flag would pass
    // one of them.
    from.model.SetChanged(1);
    QVERIFY(from.model.SaveSymbol(dir.filePath(QStringLiteral("a.sym")), marked));
    QCOMPARE(from.model.IsChanged(), 1);
    from.model.SetChanged(0);
    QVERIFY(from.model.SaveSymbol(dir.filePath(QStringLiteral("b.sym")), marked));
    QCOMPARE(from.model.IsChanged(), 0);
}

void tst_GVSymbolFile::unwritableFileReported()
{
    QTemporaryDir dir;
    Doc from;
    const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
    from.model.SetChanged(1);
    // A plain file stands where the folder would be.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(WriteBytes(blocker, "x"));
    // A plain file cannot contain another file, so opening this path fails whatever the
    // permissions are.
    QVERIFY(!from.model.SaveSymbol(blocker + QStringLiteral("/symbols.sym"), marked));
    QVERIFY(!from.model.SaveError().isEmpty());
    QCOMPARE(from.model.IsChanged(), 1);
    // The table has to be emptied on the failing path as well.
    QCOMPARE(gfxCache.GetCount(), 0);
    // A good save clears the reason.
    QVERIFY(from.model.SaveSymbol(dir.filePath(QStringLiteral("ok.sym")), marked));
    QVERIFY(from.model.SaveError().isEmpty());
}

void tst_GVSymbolFile::damagedFileAppendsNothing_data()
{
    // A cut of -1 keeps the whole file, -2 drops its last byte, and any other value keeps that
    // many bytes. If put is not empty, it then overwrites the bytes from at on.
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("put");
    // A symbol file of one rectangle without properties: table count 0 at
    // 0, n at 4, inventor at 8, identifier at 12, record from 16.
    QTest::newRow("table count impossible") << -1 << 0 << QByteArray("\x7f\xff\xff\xff", 4);
    QTest::newRow("n negative") << -1 << 4 << QByteArray("\xff\xff\xff\xf0", 4);
    QTest::newRow("n beyond the bytes left") << -1 << 4 << QByteArray("\x00\x10\x00\x00", 4);
    // The file holds one entry, so the loader finds nothing left when it looks for the second.
    QTest::newRow("n one more than held") << -1 << 4 << QByteArray("\x00\x00\x00\x02", 4);
    // The low 16 bits of 0x00010003 are 3, a valid rectangle. A loader that cut the number down to
    // 16 bits would accept it.
    QTest::newRow("identifier wider than 16 bits") << -1 << 12 << QByteArray("\x00\x01\x00\x03", 4);
    // The identifier now says 16, but the record behind it was still written by a shape of
    // identifier 40.
    QTest::newRow("record of another type") << -1 << 12 << QByteArray("\x00\x00\x00\x10", 4);
    // The record opens with its own property count, which is 0 here; the row claims 1.
    QTest::newRow("record's property count wrong") << -1 << 16 << QByteArray("\x00\x00\x00\x01", 4);
    // Byte 14 lies inside the identifier, which takes up bytes 12 to 15.
    QTest::newRow("cut in the entry head") << 14 << 0 << QByteArray();
    QTest::newRow("cut in the record") << 60 << 0 << QByteArray();
    QTest::newRow("cut at the last byte") << -2 << 0 << QByteArray();
}

void tst_GVSymbolFile::damagedFileAppendsNothing()
{
    QFETCH(int, cut);
    QFETCH(int, at);
    QFETCH(QByteArray, put);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.sym"));
    {
        Doc from;
        CGVDrawShape* rect = PVDraw()->MakeNewObject(100, 40, from.page, nullptr);
        rect->NbcSetSnapRect(GVPRect(0, 0, 50, 50));
        from.page->InsertObject(rect);
        QVERIFY(from.model.SaveSymbol(good, { rect }));
    }
    QByteArray bytes = FileBytes(good);
    // Makes sure that the offsets used in the rows still hold: table count 0, one entry, inventor
    // 0x64 = 100, identifier 0x28 = 40.
    QCOMPARE(bytes.mid(0, 16).toHex(), QByteArray("00000000000000010000006400000028"));
    if (cut == -2)
        bytes.chop(1);
    else if (cut >= 0)
        bytes.truncate(cut);
    // As many bytes are replaced as are put in, so nothing behind them moves.
    if (!put.isEmpty())
        bytes.replace(at, put.size(), put);
    const QString damaged = dir.filePath(QStringLiteral("damaged.sym"));
    QVERIFY(WriteBytes(damaged, bytes));

    Doc to;
    // Cleared first, so that a load that marked the document as changed would be seen.
    to.model.SetChanged(0);
    CGVDrawShape* before = PVDraw()->MakeNewObject(100, 3, to.page, nullptr);
    QList<CGVDrawShape*> list { before };
    QString error;
    const bool whole = CGVDataModel::LoadSymbol(damaged, list, to.page, &error);
    QVERIFY(!whole);
    QVERIFY2(!error.isEmpty(), "no reason given");
    // The reason has to name the file, not only the kind of damage.
    QVERIFY2(error.contains(damaged), qPrintable(error));
    // Nothing from a damaged file may reach the list, and what was already in it has to stay.
    QCOMPARE(list, QList<CGVDrawShape*> { before });
    QCOMPARE(to.page->count(), 0u);
    QCOMPARE(to.model.IsChanged(), 0);
    QCOMPARE(gfxCache.GetCount(), 0);
    delete before;
}

// Records carry no length: after an entry of a type no factory makes the
// rest cannot be found, but what was read before it stays.
void tst_GVSymbolFile::unknownEntryKeepsTheShapesBefore()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.sym"));
    QList<QByteArray> records;
    QByteArray bytes;
    {
        Doc from;
        const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
        records = Records(marked);
        QVERIFY(from.model.SaveSymbol(file, marked));
        bytes = FileBytes(file);
        // The second entry's identifier follows the first record.
        QByteArray table;
        {
            // Records has emptied the table, so it is built once more, only to learn how many
            // bytes it takes up at the start of the file.
            CGVDataModel::PrepareSymbolProperties(marked);
            QDataStream s(&table, QIODevice::WriteOnly);
            gfxCache.Serialize(s, 1);
            gfxCache.ClearAll();
        }
        // Behind the table come 4 bytes for the number of entries, 8 for the first entry's
        // inventor and identifier, and then the first record.
        const int second = table.size() + 4 + 8 + records[0].size();
        // Confirms the computed place: inventor 100 and identifier 4, the ellipse.
        QCOMPARE(bytes.mid(second, 8).toHex(), QByteArray("0000006400000004"));
        // 0x270f is 9999, the number that the error message has to name. The identifier is the
        // second half of the entry's 8 bytes.
        bytes.replace(second + 4, 4, QByteArray("\x00\x00\x27\x0f", 4));
    }
    QVERIFY(WriteBytes(file, bytes));
    Doc to;
    QList<CGVDrawShape*> list;
    QString error;
    QVERIFY(!CGVDataModel::LoadSymbol(file, list, to.page, &error));
    QVERIFY2(error.contains(QStringLiteral("unknown type 9999")), qPrintable(error));
    // The load returns false and still hands over a shape, so a caller has to take care of the
    // list after a failure too.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->GetObjIdentifier(), quint16(40));
    QCOMPARE(gfxCache.GetCount(), 0);
    qDeleteAll(list);
}

// A group's own list says what is wrong inside it; the reason outlives the
// group, which is deleted with everything else read.
void tst_GVSymbolFile::damagedGroupReportsItsMember()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("group.sym"));
    {
        Doc from;
        CGVDrawShape* rect = PVDraw()->MakeNewObject(100, 40, from.page, nullptr);
        rect->NbcSetSnapRect(GVPRect(0, 0, 50, 50));
        auto* group = static_cast<CGVGroupShape*>(PVDraw()->MakeNewObject(100, 1, from.page, nullptr));
        // The member has identifier 3 while the rectangle outside has 40, so the two can be told
        // apart in the bytes.
        group->AddShape(PVDraw()->MakeNewObject(100, 3, from.page, nullptr));
        from.page->InsertObject(rect);
        from.page->InsertObject(group);
        QVERIFY(from.model.SaveSymbol(file, { rect, group }));
    }
    QByteArray bytes = FileBytes(file);
    QVERIFY(!bytes.isEmpty());
    const QByteArray member("\x00\x00\x00\x64\x00\x00\x00\x03", 8);
    // The search runs from the end because the group is the last entry in the file.
    const int at = bytes.lastIndexOf(member);
    QVERIFY(at > 0);
    bytes.replace(at + 4, 4, QByteArray("\x00\x00\x27\x0f", 4));
    QVERIFY(WriteBytes(file, bytes));
    Doc to;
    QList<CGVDrawShape*> list;
    QString error;
    QVERIFY(!CGVDataModel::LoadSymbol(file, list, to.page, &error));
    QVERIFY2(error.contains(QStringLiteral("9999")), qPrintable(error));
    // An unknown type at the top level keeps the shapes before it. Inside a group it counts as
    // damage, so even the intact rectangle ahead of the group is dropped.
    QVERIFY(list.isEmpty());
    QCOMPARE(gfxCache.GetCount(), 0);
}

void tst_GVSymbolFile::missingFile()
{
    QTemporaryDir dir;
    Doc to;
    QList<CGVDrawShape*> list;
    QString error;
    // A file that is not there gives a reason as well, and the list stays as it was.
    QVERIFY(!CGVDataModel::LoadSymbol(dir.filePath(QStringLiteral("none.sym")), list, to.page, &error));
    QVERIFY(list.isEmpty());
    QVERIFY(error.contains(QStringLiteral("cannot be opened")));
}

// The table a page file uses while it is read or written is the same one:
// the symbol operations replace its content and leave it empty.
void tst_GVSymbolFile::tableReplacedAndLeftEmpty()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("three.sym"));
    Doc from;
    const QList<CGVDrawShape*> marked = ThreeKinds(from.page);
    QVERIFY(from.model.SaveSymbol(file, marked));
    // A page file's table in use: the page's shapes entered theirs.
    Doc other;
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 3, other.page, nullptr);
    shape->SetLineColor(GVPColor(0x0000FF));
    other.page->InsertObject(shape);
    other.page->ResetAllPropIndex();
    // The table must really hold something, or the check after the load would prove nothing.
    QVERIFY(gfxCache.GetCount() > 0);
    QList<CGVDrawShape*> loaded;
    QVERIFY(CGVDataModel::LoadSymbol(file, loaded, other.page));
    QCOMPARE(gfxCache.GetCount(), 0);
    // The other page entered 0x0000FF. Indexes resolved against its records instead of the file's
    // could give that colour here.
    QCOMPARE(quint32(loaded[0]->GetLineColor()), quint32(GVPColor(0x123456)));
    // Fills the table again, so that saving is tested against a table in use just as loading was.
    other.page->ResetAllPropIndex();
    QVERIFY(from.model.SaveSymbol(file, marked));
    QCOMPARE(gfxCache.GetCount(), 0);
    qDeleteAll(loaded);
}

// QTEST_MAIN supplies main(). The .moc include below it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(tst_GVSymbolFile)
#include "tst_gvsymbolfile.moc"
