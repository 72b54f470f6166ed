/*
 * Exercises the table as a shape that lives on a page and is saved, undone, fed with values and
 * exported. initTestCase registers the table shapes first, so that MakeNewObject and the page
 * reader can produce one. makeTable() gives a fitted table, and shapeRecord() turns a table into
 * bytes, which lets the copy, save and undo tests compare whole tables at once. Save tests destroy
 * the first model and load a fresh one, so nothing in memory stands in for the file. Standalone
 * tables are held by smart pointers; inserted ones are left to their page.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvvaluetext.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvphdl.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"
#include "tests/fuzzkit.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {
using Build = std::function<void(GVXNewTableShape&)>;

// A 3 x 3 table framed by rect and laid out in it, as the designer leaves one.
GVXNewTableShape* makeTable(const GVPRect& rect, int columns = 3, int rows = 3)
{
    auto* t = new GVXNewTableShape;
    t->Create(rect, columns, rows, QString());
    // Needed before a test can rely on positions inside rect, because Create() alone does not fit
    // the grid to the frame.
    t->updateTableObject();
    return t;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so callers check that saving succeeded before
    // they compare contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray shapeRecord(GVXNewTableShape& t)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The second argument sets the direction: 1 writes the shape to the stream, 0 reads it back.
    t.Serialize(s, 1);
    return bytes;
}

// Answers every expression from a table of values; unknown ones give "0",
// as the runtime does for what it cannot evaluate.
class ValueTable : public GVValueTextProvider
{
public:
    QString GenValueFromExpression(const QString& text) override
    {
        // Counted so that a test can tell an expression that was not asked for from one that gave
        // an unchanged text.
        ++calls;
        return values.value(text, QStringLiteral("0"));
    }
    QHash<QString, QString> values;
    int calls = 0;
};
} // namespace

// Lets a std::function travel as a test data column. It has to stand at global scope and ahead of
// the first addColumn<Build>().
Q_DECLARE_METATYPE(Build)

// The table shape as a page shape: its frame and grid geometry, its page
// record read back by the page reader and an independent decoder, its undo
// action, live values and SVG.
class tst_GVXTablePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVTableRegisterShapes(); }
    void creation_data();
    void creation();
    void frameChangesRefitTheGrid();
    void handlesAreTheFrameHandles();
    void copyTakesTheGrid();
    void pageFileReadsBackToTheSameBytes_data();
    void pageFileReadsBackToTheSameBytes();
    void farTableReadsBack_data();
    void farTableReadsBack();
    void shapeFieldsAgreeWithThePeer();
    void tableWithoutGridWritesAnEmptyRecord();
    void damagedPageFilesFailCleanly();
    void undoActionSwapsTheGrids();
    void liveValues();
    void pushedValuesMatchTheExpressionExactly();
    void secondValueIsClampedAndTruncated_data();
    void secondValueIsClampedAndTruncated();
    void secondValueOutsideAWholeNumber_data();
    void secondValueOutsideAWholeNumber();
    void svgRectangles();
    void pageSvgRendersFrameAndBackground();
};

void tst_GVXTablePage::creation_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("wantColumns");
    QTest::addColumn<int>("wantRows");
    // -100 is a marker of this test, not a count: it selects the Create() overload that takes no
    // counts and falls back to 3 x 3.
    QTest::newRow("name only gives 3 x 3") << -100 << 0 << 3 << 3;
    QTest::newRow("4 x 2") << 4 << 2 << 4 << 2;
    QTest::newRow("negative columns give no grid") << -1 << 3 << 0 << 0;
}

void tst_GVXTablePage::creation()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, wantColumns);
    QFETCH(int, wantRows);
    std::unique_ptr<CGVDrawShape> made(PVDraw()->MakeNewObject(100, 172, nullptr, nullptr));
    // The type is checked here because the static_cast below would take a shape of another type
    // without complaint.
    QVERIFY(made && made->IsA(&GVXNewTableShape::CreateType));
    auto* t = static_cast<GVXNewTableShape*>(made.get());
    QCOMPARE(int(t->GetObjIdentifier()), 172);
    if (columns == -100) {
        t->Create(GVPRect(10, 20, 210, 120), QStringLiteral("T"));
    } else {
        t->Create(GVPRect(10, 20, 210, 120), columns, rows, QStringLiteral("T"));
        QCOMPARE(t->GetLineWidth(), 1);
        QCOMPARE(quint32(t->GetLineColor()), 0u);
    }
    QCOMPARE(t->GetColumns(), wantColumns);
    QCOMPARE(t->GetRows(), wantRows);
    QCOMPARE(int(t->GetObjIdentifier()), 172);
    // Only the first data row gets here, so the positions below belong to the overload without
    // counts.
    if (wantColumns == 3 && wantRows == 3) {
        // init lays the grid out near the origin; the first refit brings it in.
        QCOMPARE(t->GetTableRect(), GVPRect(0, 0, 99, 99));
        t->updateTableObject();
        // The grid lies 4 units inside the frame on each side: 10 + 4, 20 + 4, 210 - 4 and 120 -
        // 4.
        QCOMPARE(t->GetTableRect(), GVPRect(14, 24, 206, 116));
        QCOMPARE(t->GetCell(0, 0)->GetCurrentBoundRect().left, 14);
        // Cell rectangles end one past the table rectangle.
        QCOMPARE(t->GetCell(2, 2)->GetCurrentBoundRect().right, 207);
    }
}

void tst_GVXTablePage::frameChangesRefitTheGrid()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(10, 20, 210, 120)));
    const GVPRect before = t->GetTableRect();
    // A move takes the grid and its cells along at once: (14, 24, 206, 116) becomes (24, 44, 216,
    // 136) without a refit.
    t->NbcMove(GVPSize(10, 20));
    GVPRect moved = before;
    moved.OffsetRect(10, 20);
    QCOMPARE(t->GetTableRect(), moved);
    QCOMPARE(t->GetCell(0, 0)->GetCurrentBoundRect().left, moved.left);

    // A resize alone keeps the grid until the table is refitted.
    t->NbcResize(GVPPoint(20, 40), YPLFraction(2, 1), YPLFraction(1, 1));
    // The frame was (20, 40, 220, 140) after the move. Doubling its width about its upper left
    // corner puts the right edge at 420, so the refit below ends the grid at 416 and the cells of
    // the last column at 417.
    QCOMPARE(t->GetTableRect(), moved);
    t->updateTableObject();
    GVPRect snap = t->GetSnapRect();
    snap.DeflateRect(4, 4, 4, 4);
    QCOMPARE(t->GetTableRect(), snap);
    QCOMPARE(t->GetCell(2, 0)->GetCurrentBoundRect().right, snap.right + 1);
}

void tst_GVXTablePage::handlesAreTheFrameHandles()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(10, 20, 210, 120)));
    CGVRectShape plain(GVPRect(10, 20, 210, 120));
    QCOMPARE(int(t->GetHdlCount()), 8);
    for (quint16 i = 0; i < 8; ++i) {
        // Handle i of the table sits where handle i + 1 of a plain rectangle does, so the two must
        // not be compared index by index. The caller owns the returned handles, hence the smart
        // pointers.
        std::unique_ptr<GVPHdl> mine(t->GetHdl(i)), rect(plain.GetHdl(quint16(i + 1)));
        QVERIFY(mine && rect);
        QCOMPARE(mine->GetPos(), rect->GetPos());
    }
    QVERIFY(!t->GetHdl(8));
    QVERIFY(!t->cell(-1, 0));
    QVERIFY(!t->cell(0, 3));
    // cell() takes the row first and GetCell() the column first, so both calls name row 2, column
    // 1. The 3 in the check before last is therefore a column past the end, not a row.
    QVERIFY(t->cell(2, 1) == t->GetCell(1, 2));
}

void tst_GVXTablePage::copyTakesTheGrid()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(10, 20, 210, 120), 4, 2));
    t->SetCellText(3, 1, QStringLiteral("x"));
    // MergeRange() takes inclusive corners, unlike merge() of the model, which takes spans:
    // columns 0 to 1 of row 0 give a column span of 2.
    t->MergeRange(0, 0, 1, 0);
    GVXNewTableShape copy;
    copy = *t;
    QCOMPARE(copy.GetColumns(), 4);
    QCOMPARE(copy.GetRows(), 2);
    QCOMPARE(copy.GetCellText(3, 1), QStringLiteral("x"));
    QCOMPARE(copy.GetCell(0, 0)->getColumnSpan(), 2);
    QCOMPARE(copy.GetTableRect(), t->GetTableRect());
    // Equal records also cover the stored fields that the checks above do not name.
    QCOMPARE(shapeRecord(copy), shapeRecord(*t));
    // The copy's cells belong to the copy.
    copy.SetCellText(3, 1, QStringLiteral("y"));
    QCOMPARE(t->GetCellText(3, 1), QStringLiteral("x"));
}

void tst_GVXTablePage::pageFileReadsBackToTheSameBytes_data()
{
    QTest::addColumn<Build>("build");
    QTest::newRow("plain 3 x 3") << Build([](GVXNewTableShape&) {});
    QTest::newRow("merged areas, formats and colours") << Build([](GVXNewTableShape& t) {
        // The insertion comes first because later calls address rows 3 and 4, while the starting
        // table ends at row 2.
        t.InsertRowCol(0, 3, 2, 1);
        t.MergeRange(0, 0, 2, 0);
        t.MergeRange(1, 2, 2, 4);
        t.ChangeCellBackColor(0, 1, 2, 1, GVPColor(0x336699));
        t.ChangeCellFontBold(0, 0, 0, 0, 1);
        t.ChangeCellFontFaceName(1, 1, 1, 1, QStringLiteral("DejaVu Sans"));
        t.ChangeCellTextHAlign(0, 3, 2, 3, 2);
        t.ChangeCellFontColor(0, 4, 0, 4, GVPColor(0xFF0000));
        t.SetCellText(0, 0, QStringLiteral("Title\nline 2"));
        t.SetChoiceText(0, 1, QStringLiteral("on;off"));
        t.ResetAllSelection();
    });
    QTest::newRow("expressions") << Build([](GVXNewTableShape& t) {
        // GetCell() hands out a const cell; the cast lets the test set the expression fields
        // directly.
        auto* cell = const_cast<GVPCell*>(t.GetCell(1, 1));
        cell->m_bExpression = 1;
        cell->m_strExpression = QStringLiteral("Temperature@\u00b0C");
        cell->m_strText = QStringLiteral("21 \u00b0C");
    });
    QTest::newRow("moved and resized") << Build([](GVXNewTableShape& t) {
        t.NbcMove(GVPSize(30, -5));
        t.NbcResize(GVPPoint(40, 15), YPLFraction(3, 2), YPLFraction(1, 1));
        t.updateTableObject();
    });
    // No refit follows, so the grid does not match its frame when saved. The reader has to keep
    // the stored layout, since fitting it on load would change the bytes.
    QTest::newRow("grid laid out near the origin") << Build([](GVXNewTableShape& t) { t.init(2, 5); });
}

void tst_GVXTablePage::pageFileReadsBackToTheSameBytes()
{
    QFETCH(Build, build);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.pvg"));
    const QString second = dir.filePath(QStringLiteral("second.pvg"));
    QByteArray record;
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        // Rectangles stand before and after the table. If reading the table took too many or too
        // few bytes, the one behind it would come out wrong.
        page->InsertObject(new CGVRectShape(GVPRect(0, 0, 5, 5)));
        GVXNewTableShape* t = makeTable(GVPRect(40, 40, 340, 190));
        page->InsertObject(t);
        build(*t);
        page->InsertObject(new CGVRectShape(GVPRect(600, 0, 900, 400)));
        // Taken while the table still exists: the model and its page are destroyed at the end of
        // this block.
        record = shapeRecord(*t);
        QVERIFY(model.SaveDocument(first));
    }
    {
        CGVDataModel model;
        QVERIFY2(model.OpenDocument(first), qPrintable(model.LoadError()));
        CGVPage* page = model.GetPage(0);
        QCOMPARE(int(page->count()), 3);
        CGVDrawShape* read = page->GetObj(1);
        QVERIFY(read->IsA(&GVXNewTableShape::CreateType));
        auto* t = static_cast<GVXNewTableShape*>(read);
        QCOMPARE(shapeRecord(*t), record);
        // The current cell and the edited cell belong to a session, so a loaded table starts with
        // neither.
        QVERIFY(!t->GetCurrentCell());
        QVERIFY(!t->GetEditCell());
        QCOMPARE(page->GetObj(2)->GetSnapRect(), GVPRect(600, 0, 900, 400));
        QVERIFY(model.SaveDocument(second));
    }
    // Saving the loaded page has to reproduce the file byte for byte, which also requires that
    // saving the same content twice gives the same bytes.
    QCOMPARE(readAll(second), readAll(first));
}

// A table moved up to and past the coordinate limit is saved within it and
// the page reads back, the shapes after it with it.
void tst_GVXTablePage::farTableReadsBack_data()
{
    QTest::addColumn<int>("offset");
    // The right edge of the frame starts at 340, so this offset brings it exactly to 1000000, with
    // the grid ending 4 units short of it.
    QTest::newRow("to the limit") << 1000000 - 340;
    QTest::newRow("to two million") << 2000000;
    QTest::newRow("to minus two million") << -2000000;
}

void tst_GVXTablePage::farTableReadsBack()
{
    QFETCH(int, offset);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("far.pvg"));
    GVPRect moved;
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        GVXNewTableShape* t = makeTable(GVPRect(40, 40, 340, 190));
        page->InsertObject(t);
        t->SetCellText(1, 1, QStringLiteral("far"));
        t->NbcMove(GVPSize(offset, offset));
        // Kept as a copy, because the table is gone once this block ends.
        moved = t->GetTableRect();
        page->InsertObject(new CGVRectShape(GVPRect(600, 0, 900, 400)));
        QVERIFY(model.SaveDocument(file));
    }
    CGVDataModel model;
    QVERIFY2(model.OpenDocument(file), qPrintable(model.LoadError()));
    CGVPage* page = model.GetPage(0);
    QCOMPARE(int(page->count()), 2);
    QVERIFY(page->GetObj(0)->IsA(&GVXNewTableShape::CreateType));
    auto* t = static_cast<GVXNewTableShape*>(page->GetObj(0));
    QCOMPARE(t->GetCellText(1, 1), QStringLiteral("far"));
    // Each edge is held by itself, so a table wholly past the limit is read back with left equal
    // to right and top equal to bottom. The reader has to accept such a rectangle without extent.
    const auto held = [](int v) { return qBound(-GVP_COORD_LIMIT, v, GVP_COORD_LIMIT); };
    QCOMPARE(t->GetTableRect(), GVPRect(held(moved.left), held(moved.top), held(moved.right), held(moved.bottom)));
    QCOMPARE(page->GetObj(1)->GetSnapRect(), GVPRect(600, 0, 900, 400));
}

void tst_GVXTablePage::shapeFieldsAgreeWithThePeer()
{
    // Without the interpreter the test fails here instead of being skipped, so a missing peer
    // cannot go unnoticed.
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "the record peer runs on /usr/bin/python3");
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(40, 40, 340, 190), 4, 2));
    // A merge over every row would fold the two columns into one.
    t->MergeRange(1, 0, 2, 0);
    t->SetCellText(3, 1, QStringLiteral("end"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.bin"));
    const QByteArray bytes = shapeRecord(*t);
    {
        // The file object has its own block: leaving it flushes and closes the file before the
        // peer opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/table_record.py"), QStringLiteral("shape"), path });
    // The wait also fails when the program could not be started, so the exit code is looked at
    // only for a process that has finished.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const GVPRect r = t->GetTableRect();
    QCOMPARE(o.value("tableRect").toArray(), QJsonArray({ r.left, r.top, r.right, r.bottom }));
    QCOMPARE(o.value("horizontalLines").toInt(), 1);
    QCOMPARE(o.value("verticalLines").toInt(), 1);
    QCOMPARE(o.value("bytes").toInt(), bytes.size());
    const QJsonObject model = o.value("model").toObject();
    QCOMPARE(model.value("columns").toInt(), 4);
    QCOMPARE(model.value("rows").toInt(), 2);
    const QJsonArray cells = model.value("cells").toArray();
    QCOMPARE(cells.size(), 8);
    // Column by column: cell (1, 0) is the merge origin, (3, 1) the last.
    QCOMPARE(cells.at(2).toObject().value("colSpan").toInt(), 2);
    // With 2 rows the list index is column * 2 + row: 1 * 2 + 0 = 2 for the origin above, and 3 *
    // 2 + 1 = 7 here.
    QCOMPARE(cells.at(7).toObject().value("text").toString(), QStringLiteral("end"));
}

void tst_GVXTablePage::tableWithoutGridWritesAnEmptyRecord()
{
    GVXNewTableShape never;
    QByteArray bytes = shapeRecord(never);
    QDataStream s(&bytes, QIODevice::ReadOnly);
    qint32 v[6];
    // Four numbers come before the two counts and have to be read to reach them.
    for (qint32& x : v)
        s >> x;
    QCOMPARE(v[4], 0); // rows
    QCOMPARE(v[5], 0); // columns
    GVXNewTableShape back;
    QDataStream in(&bytes, QIODevice::ReadOnly);
    back.Serialize(in, 0);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly what the writer made; on a page, leftover bytes would shift
    // the shapes that follow.
    QVERIFY(in.atEnd());
    QCOMPARE(back.GetRows(), 0);
    QCOMPARE(back.GetHorizontalLines(), 1);
}

// A brief fuzz: damaged copies of a page with tables open or fail, and
// never crash; run under ASan by hand for the long form.
void tst_GVXTablePage::damagedPageFilesFailCleanly()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.pvg"));
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        GVXNewTableShape* t = makeTable(GVPRect(40, 40, 340, 190), 4, 3);
        page->InsertObject(t);
        t->MergeRange(0, 0, 1, 1);
        t->SetCellText(3, 2, QStringLiteral("x"));
        page->InsertObject(makeTable(GVPRect(0, 200, 100, 260), 2, 2));
        QVERIFY(model.SaveDocument(good));
    }
    const QByteArray bytes = readAll(good);
    // With a fixed seed the same random sequence is drawn on each run, so a crash can be repeated.
    QRandomGenerator random(78);
    const QString path = dir.filePath(QStringLiteral("bad.pvg"));
    int refused = 0;
    const int rounds = FuzzKit::Rounds(150);
    for (int i = 0; i < rounds; ++i) {
        const QByteArray bad = FuzzKit::Mutate(bytes, random);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        // Closed before loading, so that the buffered bytes have reached the file.
        f.close();
        CGVDataModel model;
        // The number is only reported. A damaged byte may leave a page that still opens, so no
        // particular count can be expected.
        refused += model.OpenDocument(path) ? 0 : 1;
    }
    qInfo("%d of %d damaged page files refused", refused, rounds);
}

void tst_GVXTablePage::undoActionSwapsTheGrids()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(40, 40, 340, 190)));
    t->SetCellText(0, 0, QStringLiteral("before"));
    const QByteArray before = shapeRecord(*t);
    // The action has to be made before the edits: the grid it finds in the table now is the one
    // Undo() brings back.
    CGVPSdrTableGeoAction action(*t);
    QCOMPARE(action.GetComment(), QStringLiteral("Undo table Geo"));
    t->InsertRowCol(0, 1, 1, 1);
    t->SetCellText(0, 0, QStringLiteral("after"));
    // Refitted before the record is taken, so the layout of the changed grid is part of what
    // Redo() has to restore.
    t->updateTableObject();
    const QByteArray after = shapeRecord(*t);
    // Makes a cell current: (60, 60) lies inside the grid, which starts at (44, 44). Undo() has to
    // drop the selection, because that cell leaves the table together with its grid.
    t->HitTestGrid(GVPPoint(60, 60));
    QVERIFY(t->GetCurrentCell());
    action.Undo();
    QCOMPARE(shapeRecord(*t), before);
    QCOMPARE(t->HasSelection(), false);
    // The action was made before the edits, so it can know the later grid only by keeping it
    // during Undo(). That is why Redo() needs an Undo() before it, and why the pair can be
    // repeated.
    action.Redo();
    QCOMPARE(shapeRecord(*t), after);
    action.Undo();
    QCOMPARE(shapeRecord(*t), before);
}

void tst_GVXTablePage::liveValues()
{
    // Registered by address further down, so it must stay alive until Register(nullptr) near the
    // end detaches it.
    ValueTable values;
    values.values.insert(QStringLiteral("T@\u00b0C"), QStringLiteral("21 \u00b0C"));
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    GVXNewTableShape* t = makeTable(GVPRect(40, 40, 340, 190));
    auto bind = [&](int c, int r, const QString& expression) {
        auto* cell = const_cast<GVPCell*>(t->GetCell(c, r));
        cell->m_bExpression = 1;
        cell->m_strExpression = expression;
        // A text that the provider does not give, so an evaluated cell can be told from one that
        // was passed over.
        cell->m_strText = QStringLiteral("old");
    };
    bind(0, 0, QStringLiteral("T@\u00b0C"));
    bind(1, 1, QStringLiteral("Missing+"));
    bind(2, 2, QStringLiteral("T@\u00b0C"));
    // Covers (2, 2), whose expression has a value, to show that a merged cell is not evaluated.
    t->MergeRange(1, 2, 2, 2);
    // This cell has an expression but not the flag, so evaluation leaves it alone; a value pushed
    // by name does reach such cells, as the next test shows.
    const_cast<GVPCell*>(t->GetCell(0, 1))->m_strExpression = QStringLiteral("T@\u00b0C");

    // Not in a document: nothing is evaluated.
    GVValueTextProvider::Register(&values);
    QCOMPARE(t->UpdateVar(), 0);
    QCOMPARE(values.calls, 0);
    page->InsertObject(t);
    // The result is 1 if a text changed and 0 if none did, so a second call with the same values
    // gives 0.
    QCOMPARE(t->UpdateVar(), 1);
    QCOMPARE(t->GetCellText(0, 0), QStringLiteral("21 \u00b0C"));
    QCOMPARE(t->GetCellText(1, 1), QStringLiteral("0"));
    QCOMPARE(t->GetCellText(2, 2), QStringLiteral("old")); // merged
    QCOMPARE(t->GetCellText(0, 1), QString());             // flag not set
    QCOMPARE(t->UpdateVar(), 0);
    values.values.insert(QStringLiteral("T@\u00b0C"), QStringLiteral("22 \u00b0C"));
    QCOMPARE(t->UpdateVar(), 1);
    QCOMPARE(t->GetCellText(0, 0), QStringLiteral("22 \u00b0C"));

    // Without a provider the cells keep their texts.
    GVValueTextProvider::Register(nullptr);
    QCOMPARE(t->UpdateVar(), 0);
    QCOMPARE(t->GetCellText(0, 0), QStringLiteral("22 \u00b0C"));
}

void tst_GVXTablePage::pushedValuesMatchTheExpressionExactly()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(40, 40, 340, 190)));
    const_cast<GVPCell*>(t->GetCell(0, 0))->m_strExpression = QStringLiteral("T1");
    const_cast<GVPCell*>(t->GetCell(1, 0))->m_strExpression = QStringLiteral("t1");
    auto* flagged = const_cast<GVPCell*>(t->GetCell(2, 0));
    flagged->m_strExpression = QStringLiteral("T1");
    // The flag counts for evaluation, not for pushed values: the cells with and without it both
    // get the 5. Names are compared with regard to case, so the cell bound to t1 stays empty.
    flagged->m_bExpression = 1;
    t->UpdateVar(QStringLiteral("T1"), QStringLiteral("5"));
    QCOMPARE(t->GetCellText(0, 0), QStringLiteral("5"));
    QCOMPARE(t->GetCellText(1, 0), QString());
    QCOMPARE(t->GetCellText(2, 0), QStringLiteral("5"));
    // An empty name must not act as a match for T1, whose cell keeps its 5.
    t->UpdateVar(QString(), QStringLiteral("6"));
    QCOMPARE(t->GetCellText(0, 0), QStringLiteral("5"));
}

void tst_GVXTablePage::secondValueIsClampedAndTruncated_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("inside, cut down") << 0.0 << 100.0 << 7.9 << 7.0;
    QTest::newRow("above the maximum") << 0.0 << 5.0 << 7.9 << 5.0;
    QTest::newRow("below the minimum") << 10.0 << 100.0 << 7.9 << 10.0;
    QTest::newRow("negative, toward zero") << -10.0 << 100.0 << -2.5 << -2.0;
}

void tst_GVXTablePage::secondValueIsClampedAndTruncated()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, stored);
    GVXNewTableShape t;
    // The limits come first because SetSecondValue() applies those in force when it is called.
    // With 0 to 100, 7.9 is within them and is cut to 7; with a maximum of 5 it becomes 5.
    t.SetMinValue(min);
    t.SetMaxValue(max);
    t.SetSecondValue(value);
    QCOMPARE(t.GetSecondValue(), stored);
}

void tst_GVXTablePage::secondValueOutsideAWholeNumber_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("no number keeps the value") << 0.0 << 100.0 << nan << 3.0;
    // A limit of 1e12 lets 2147483648 through, so the result is also held to the range of a 32-bit
    // integer, which ends at 2147483647. In the next row 5e12 is first lowered to 1e12 and then
    // held the same way.
    QTest::newRow("2^31 under a wide limit") << 0.0 << 1e12 << 2147483648.0 << 2147483647.0;
    QTest::newRow("a wide limit itself") << 0.0 << 1e12 << 5e12 << 2147483647.0;
    QTest::newRow("far below under a wide limit") << -1e12 << 100.0 << -5e12 << -2147483648.0;
    QTest::newRow("infinite limits") << -inf << inf << inf << 2147483647.0;
    // Comparisons with NaN are false, so such a maximum sets no limit and 7.9 is merely cut to 7.
    QTest::newRow("a maximum that is no number") << 0.0 << nan << 7.9 << 7.0;
    // Cutting toward zero gives -2147483647, one above the lowest 32-bit value, so the bound must
    // not take effect here.
    QTest::newRow("just inside") << -1e12 << 1e12 << -2147483647.5 << -2147483647.0;
}

void tst_GVXTablePage::secondValueOutsideAWholeNumber()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, stored);
    GVXNewTableShape t;
    // Gives the NaN row a known value to keep, stored before the limits of the data row are set.
    t.SetSecondValue(3);
    t.SetMinValue(min);
    t.SetMaxValue(max);
    t.SetSecondValue(value);
    // QCOMPARE allows doubles a relative difference of about 1e-12, which is still fine enough to
    // tell 2147483647 from 2147483648.
    QCOMPARE(t.GetSecondValue(), stored);
}

void tst_GVXTablePage::svgRectangles()
{
    std::unique_ptr<GVXNewTableShape> t(makeTable(GVPRect(10, 20, 110, 70)));
    t->SetBkColor(GVPColor(0xFF0000));
    QString out;
    t->SVG_Gen(out, 0);
    // The frame measures 110 - 10 = 100 by 70 - 20 = 50. The grid, 4 units further in on each
    // side, starts at (14, 24) and measures 92 by 42.
    QCOMPARE(out, QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"none\"/>"
                                 "\n<rect x=\"14\" y=\"24\" width=\"92\" height=\"42\" fill=\"none\"/>"));
    out.clear();
    t->SVG_Gen(out, 1);
    QVERIFY(!out.contains(QStringLiteral("none")));
    out.clear();
    t->SVG_GenFill(out, QString(), QString());
    // The background lies 2 units inside the frame, halfway to the grid: it starts at 10 + 2 = 12
    // and is 100 - 4 = 96 wide.
    QCOMPARE(out, QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"
                                 "\n<rect x=\"12\" y=\"22\" width=\"96\" height=\"46\" fill=\"rgb(255,0,0)\" "
                                 "fill-opacity=\"1\" fill-rule=\"evenodd\"/>"));
}

// A page with a table exports SVG that a validator accepts and a renderer
// draws with the background inside the frame.
void tst_GVXTablePage::pageSvgRendersFrameAndBackground()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.svg"));
    const QString png = dir.filePath(QStringLiteral("page.png"));
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    GVXNewTableShape* t = makeTable(GVPRect(40, 40, 240, 140));
    t->SetBkColor(GVPColor(0x336699));
    // The text holds characters that XML reserves, so the lint step fails if the export writes
    // them unescaped.
    t->SetCellText(0, 0, QStringLiteral("a < b & c"));
    page->InsertObject(t);
    // The exported area has the size expected of the image below, so one unit is one pixel and
    // page coordinates can pick pixels directly.
    QVERIFY(page->ExportToSVG(file, GVPRect(0, 0, 300, 200)));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file });
    // Both tools are found through PATH. If one is missing, its wait fails and the test with it.
    QVERIFY(lint.waitForFinished(10000));
    QCOMPARE(lint.exitCode(), 0);
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), png, file });
    QVERIFY(render.waitForFinished(10000));
    QCOMPARE(render.exitCode(), 0);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(300, 200));
    // With its 2 unit inset the background runs from 42 to 238 across and from 42 to 138 down, so
    // this point and the next lie in it.
    QCOMPARE(QColor(image.pixel(140, 120)), QColor(0x33, 0x66, 0x99));
    QCOMPARE(QColor(image.pixel(50, 60)), QColor(0x33, 0x66, 0x99));
    // The frame band outside the background, and the page's background outside the frame.
    QVERIFY(qAlpha(image.pixel(41, 90)) == 255);
    // x = 41 falls between the frame edge at 40 and the background edge at 42, so the background
    // colour here would mean that the inset was lost.
    QVERIFY(QColor(image.pixel(41, 90)) != QColor(0x33, 0x66, 0x99));
    // The colour is taken apart as 0xRRGGBB: 0x336699 would give red 0x33, green 0x66 and blue
    // 0x99.
    const quint32 back = quint32(page->GetBackgroundColor());
    QCOMPARE(image.pixel(20, 20), qRgba(int((back >> 16) & 0xFF), int((back >> 8) & 0xFF), int(back & 0xFF), 0xFF));
}

QTEST_MAIN(tst_GVXTablePage)
#include "tst_gvxtablepage.moc"
