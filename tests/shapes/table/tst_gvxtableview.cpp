/*
 * Drives a 3 by 3 table through mouse and key events on a shown widget and checks selection,
 * texts, undo and pixels. Each test, or data row, builds its own Fixture, which ties model, page,
 * view, host widget and table together and offers the gestures. Data rows hold a Step, a function
 * that acts on the fixture, and the test function then judges the state it left. Undo is judged by
 * streaming the page to bytes before and after, so anything the page stores has to return exactly.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tablehost.h"
#include "tests/kernel/view/viewtestkit.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

namespace {
// Both colours are written as red, green and blue without an alpha byte, the form in which the
// pixels are compared below.
constexpr QRgb kSelected = 0x00B0F0;
constexpr QRgb kWhite = 0xFFFFFF;

// The page as its file holds it.
QByteArray pageBytes(CGVPage* page)
{
    // Two snapshots can be compared as a whole, but a difference shows only in what the page
    // streams; state that is not stored has to be checked separately.
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << *page;
    return bytes;
}
} // namespace

// The table driven as a user drives it in the page editor: QTest events on
// a page widget, judged by the selected cells, the texts, the undo stack
// and the widget's pixels.
class tst_GVXTableView : public QObject
{
    Q_OBJECT

public:
    // Public because Step names this type and is registered as a metatype outside the class. The
    // QVERIFY in its constructor returns from the constructor alone, so a test continues after a
    // failure there.
    struct Fixture
    {
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(400, 260);
            view = std::make_unique<CGVDrawView>(vm.model.get(), &host);
            host.view = view.get();
            // With the page shown at (0, 0), page coordinates serve directly as widget positions,
            // which centre and fillPoint depend on.
            view->ShowPage(page, GVPPoint(0, 0));
            table = new GVXNewTableShape;
            table->Create(GVPRect(40, 40, 340, 190), 3, 3, QString());
            page->InsertObject(table);
            table->updateTableObject();
            // White instead of the new table's bands, so a selection stands out.
            table->ChangeCellBackColor(0, 0, 2, 2, GVPColor(kWhite));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    table->SetCellText(c, r, QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r));
            host.table = table;
            host.show();
            // Events and grabs need a window that is really on screen, so the fixture waits for it
            // before any gesture.
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
        ~Fixture()
        {
            // The host's pointers are cleared before the view is destroyed, so the host cannot
            // reach a table or view that is gone while the fixture is taken down.
            host.table = nullptr;
            host.view = nullptr;
            view.reset();
        }
        QPoint centre(int c, int r) const
        {
            // GetCell takes the column first and the row second.
            const GVPRect& b = table->GetCell(c, r)->GetCurrentBoundRect();
            return QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        }
        // A point inside the cell's fill, away from its text and borders.
        QPoint fillPoint(int c, int r) const
        {
            const GVPRect& b = table->GetCell(c, r)->GetCurrentBoundRect();
            return QPoint(b.left + 6, b.top + 6);
        }
        // "x" for each selected cell, rows top to bottom joined by "|".
        QString selection() const
        {
            // With the top left four cells marked, a 3 x 3 table gives xx.|xx.|... and so shows
            // its size as well as its marks.
            QStringList rows;
            for (int r = 0; r < table->GetRows(); ++r) {
                QString row;
                for (int c = 0; c < table->GetColumns(); ++c)
                    row += table->GetCell(c, r)->m_bSelected ? QLatin1Char('x') : QLatin1Char('.');
                rows << row;
            }
            return rows.join(QLatin1Char('|'));
        }
        void click(int c, int r) { QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, centre(c, r)); }
        void drag(int c0, int r0, int c1, int r1)
        {
            QTest::mousePress(&host, Qt::LeftButton, Qt::NoModifier, centre(c0, r0));
            // The move is built by hand so that it reports the left button as held, as the moves
            // of a real drag do. Its own button is none, since a move neither presses nor releases
            // one.
            QMouseEvent move(QEvent::MouseMove, centre(c1, r1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&host, &move);
            QTest::mouseRelease(&host, Qt::LeftButton, Qt::NoModifier, centre(c1, r1));
        }
        void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&host, Qt::Key(k), m); }
        // A table command as the page editor runs it: one undo step.
        void command(const std::function<void()>& run)
        {
            vm.model->BegUndo(QStringLiteral("table"));
            // The action is built from the table before run changes it; created afterwards, it
            // would see the new grid and have no earlier state to go back to.
            vm.model->AddUndo(new CGVPSdrTableGeoAction(*table));
            run();
            table->updateTableObject();
            vm.model->EndUndo();
            host.update();
        }
        // Declared first and so destroyed last, because the view is built on this model. The table
        // pointer further down does not own the table, which was inserted into the page.
        ViewModel vm;
        TableHost host;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
        GVXNewTableShape* table = nullptr;
    };
    using Step = std::function<void(Fixture&)>;

private slots:
    void gestures_data();
    void gestures();
    void commandsUndoToTheSameBytes_data();
    void commandsUndoToTheSameBytes();
    void editingACellByKeys();
    void undoClosesTheEditorAndDropsTheCurrentCell();
};

// Lets QTest store a Step in a data row; the macro has to stand at global scope.
Q_DECLARE_METATYPE(tst_GVXTableView::Step)

void tst_GVXTableView::gestures_data()
{
    QTest::addColumn<Step>("act");
    QTest::addColumn<QString>("selected");
    QTest::newRow("click a cell selects only it") << Step([](Fixture& f) {
        f.click(0, 0);
        f.click(1, 1);
    }) << "...|.x.|...";
    QTest::newRow("drag over 2 x 2") << Step([](Fixture& f) { f.drag(0, 1, 1, 2); }) << "...|xx.|xx.";
    // The drag ends on cell (1, 1), the origin of an area reaching to (2, 2), so the selection's
    // end must move there and take in the whole table.
    QTest::newRow("drag into a merged area grows over it") << Step([](Fixture& f) {
        f.table->MergeRange(1, 1, 2, 2);
        f.table->updateTableObject();
        f.drag(0, 0, 1, 1);
        GVPCellPos start, end;
        f.table->getSelectedGVPCells(start, end, 0);
        QCOMPARE(start, GVPCellPos(0, 0));
        QCOMPARE(end, GVPCellPos(2, 2));
        f.table->UpdateSelection(end);
    }) << "xxx|xxx|xxx";
    QTest::newRow("right arrow") << Step([](Fixture& f) {
        f.click(0, 1);
        f.key(Qt::Key_Right);
    }) << "...|.x.|...";
    QTest::newRow("right arrow wraps to the next row") << Step([](Fixture& f) {
        f.click(2, 0);
        f.key(Qt::Key_Right);
    }) << "...|x..|...";
    QTest::newRow("left arrow wraps to the previous row") << Step([](Fixture& f) {
        f.click(0, 1);
        f.key(Qt::Key_Left);
    }) << "..x|...|...";
    // From the last row of column 0 the selection goes to the top of column 1, at (1, 0).
    QTest::newRow("down arrow wraps to the next column") << Step([](Fixture& f) {
        f.click(0, 2);
        f.key(Qt::Key_Down);
    }) << ".x.|...|...";
    QTest::newRow("up arrow at the top of the first column stays") << Step([](Fixture& f) {
        f.click(0, 0);
        f.key(Qt::Key_Up);
    }) << "x..|...|...";
    // The first tab lands on the merged cell at (1, 0). The second skips (2, 0), which that cell
    // covers, and goes on to the start of the next row.
    QTest::newRow("tab steps over a merged area") << Step([](Fixture& f) {
        f.table->MergeRange(1, 0, 2, 0);
        f.table->updateTableObject();
        f.click(0, 0);
        f.key(Qt::Key_Tab);
        f.key(Qt::Key_Tab);
    }) << "...|x..|...";
    QTest::newRow("tab from the last cell stays") << Step([](Fixture& f) {
        f.click(2, 2);
        f.key(Qt::Key_Tab);
    }) << "...|...|..x";
    QTest::newRow("shift arrow extends") << Step([](Fixture& f) {
        f.click(0, 0);
        f.key(Qt::Key_Right, Qt::ShiftModifier);
        f.key(Qt::Key_Down, Qt::ShiftModifier);
    }) << "xx.|xx.|...";
    QTest::newRow("home and end") << Step([](Fixture& f) {
        f.click(1, 1);
        f.key(Qt::Key_End);
        QCOMPARE(f.selection(), QStringLiteral("...|...|..x"));
        f.key(Qt::Key_Home);
    }) << "x..|...|...";
    QTest::newRow("escape ends the selecting, the marks stay") << Step([](Fixture& f) {
        f.click(1, 0);
        f.key(Qt::Key_Escape);
        QVERIFY(!f.table->isSelecting());
    }) << ".x.|...|...";
    // The point (380, 240) is on the 400 x 260 page but beyond the table's right edge at 340 and
    // bottom edge at 190.
    QTest::newRow("a press outside the table selects nothing") << Step([](Fixture& f) {
        QTest::mouseClick(&f.host, Qt::LeftButton, Qt::NoModifier, QPoint(380, 240));
    }) << "...|...|...";
}

void tst_GVXTableView::gestures()
{
    QFETCH(Step, act);
    QFETCH(QString, selected);
    Fixture f;
    // A failed check inside a step leaves only that step; the comparisons below still run.
    act(f);
    QCOMPARE(f.selection(), selected);
    // What is selected shows in the selection colour, the rest in white.
    const QImage shot = f.host.shot();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const GVPCell* cell = f.table->GetCell(c, r);
            // A cell covered by a merge has no visible fill of its own, so there is no pixel to
            // judge.
            if (cell->isMerged())
                continue;
            const QPoint p = f.fillPoint(c, r);
            QCOMPARE(ViewHost::at(shot, p.x(), p.y()), cell->m_bSelected ? kSelected : kWhite);
        }
    }
}

void tst_GVXTableView::commandsUndoToTheSameBytes_data()
{
    QTest::addColumn<Step>("act");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // The new row becomes row 2 and is empty; the old row 2 moves to row 3 and takes b2 with it.
    QTest::newRow("insert a row after the selection") << Step([](Fixture& f) {
        f.click(1, 1);
        f.command([&] { f.table->onInsert(2007, 1, 1); });
        QCOMPARE(f.table->GetCellText(1, 2), QString());
        QCOMPARE(f.table->GetCellText(1, 3), QStringLiteral("b2"));
    }) << 3 << 4;
    QTest::newRow("insert a column after the selection") << Step([](Fixture& f) {
        f.click(0, 0);
        f.command([&] { f.table->onInsert(2008, 1, 1); });
        QCOMPARE(f.table->GetCellText(2, 0), QStringLiteral("b0"));
    }) << 4 << 3;
    // The drag marks cells in column 0 only, yet rows 0 and 1 go entirely, which leaves a2 in the
    // first row.
    QTest::newRow("delete the selected rows") << Step([](Fixture& f) {
        f.drag(0, 0, 0, 1);
        f.command([&] { f.table->onDelete(2009); });
        QCOMPARE(f.table->GetCellText(0, 0), QStringLiteral("a2"));
    }) << 3 << 1;
    QTest::newRow("delete the selected column") << Step([](Fixture& f) {
        f.click(1, 2);
        f.command([&] { f.table->onDelete(2010); });
        QCOMPARE(f.table->GetCellText(1, 0), QStringLiteral("c0"));
    }) << 2 << 3;
    // Merging keeps the grid at 3 x 3: the first cell spans two columns and the others in the area
    // are flagged as merged, not removed.
    QTest::newRow("merge the selection") << Step([](Fixture& f) {
        f.drag(0, 0, 1, 1);
        f.command([&] { f.table->MergeMarkedCells(); });
        QCOMPARE(f.table->GetCell(0, 0)->getColumnSpan(), 2);
        QVERIFY(f.table->GetCell(1, 1)->isMerged());
        // The merge origin's rectangle now spans the area.
        const GVPRect& b = f.table->GetCell(0, 0)->GetCurrentBoundRect();
        QVERIFY(b.right > f.table->GetCell(2, 0)->GetCurrentBoundRect().left - 2);
    }) << 3 << 3;
    // One column becomes three, so the grid has 3 - 1 + 3 = 5. The three pieces stay marked in
    // columns 1 to 3.
    QTest::newRow("split a cell into three columns") << Step([](Fixture& f) {
        f.click(1, 1);
        f.command([&] { f.table->SplitMarkedCells(0, 3); });
        QCOMPARE(f.selection(), QStringLiteral(".....|.xxx.|....."));
    }) << 5 << 3;
}

void tst_GVXTableView::commandsUndoToTheSameBytes()
{
    QFETCH(Step, act);
    QFETCH(int, columns);
    QFETCH(int, rows);
    Fixture f;
    // Taken before the step's clicks as well as its command, so the comparison after undo also
    // fails if a click leaves something in the page's bytes.
    const QByteArray before = pageBytes(f.page);
    act(f);
    QCOMPARE(f.table->GetColumns(), columns);
    QCOMPARE(f.table->GetRows(), rows);
    const QByteArray after = pageBytes(f.page);
    QVERIFY(f.vm.model->GetUndoActionCount() > 0);
    f.vm.model->Undo();
    // The same table pointer is read after Undo and Redo, so both have to change the shape in
    // place and not put another object in the page.
    QCOMPARE(f.table->GetColumns(), 3);
    QCOMPARE(pageBytes(f.page), before);
    QVERIFY(f.vm.model->GetRedoActionCount() > 0);
    f.vm.model->Redo();
    QCOMPARE(pageBytes(f.page), after);
}

void tst_GVXTableView::editingACellByKeys()
{
    Fixture f;
    const QByteArray before = pageBytes(f.page);
    QTest::mouseDClick(&f.host, Qt::LeftButton, Qt::NoModifier, f.centre(1, 1));
    auto* box = f.host.findChild<QTextEdit*>();
    QVERIFY(box);
    QCOMPARE(box->toPlainText(), QStringLiteral("b1"));
    QVERIFY(f.table->GetEditCell() == f.table->GetCell(1, 1));
    // Selecting everything first makes the typed keys replace b1 instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("42.5"));
    // Stores the text and closes the editor, so box must not be used after this call.
    f.table->WhenEndEdit(&f.host);
    QVERIFY(!f.host.findChild<QTextEdit*>());
    QCOMPARE(f.table->GetCellText(1, 1), QStringLiteral("42.5"));
    QCOMPARE(f.table->GetCell(1, 1)->m_strExpression, QStringLiteral("42.5"));

    // The grab shows the new text: the cell's pixels changed, its
    // neighbours' did not.
    const QImage edited = f.host.shot();
    // The test opens no undo step itself; ending the edit has to record one.
    QVERIFY(f.vm.model->GetUndoActionCount() > 0);
    f.vm.model->Undo();
    QCOMPARE(f.table->GetCellText(1, 1), QStringLiteral("b1"));
    QCOMPARE(pageBytes(f.page), before);
    const QImage undone = f.host.shot();
    const GVPRect& b = f.table->GetCell(1, 1)->GetCurrentBoundRect();
    // One unit is left out on each side, so that borders shared with neighbours do not enter the
    // comparison.
    const QRect cell(QPoint(b.left + 1, b.top + 1), QPoint(b.right - 1, b.bottom - 1));
    QVERIFY(edited.copy(cell) != undone.copy(cell));
    const GVPRect& n = f.table->GetCell(0, 1)->GetCurrentBoundRect();
    const QRect neighbour(QPoint(n.left + 1, n.top + 1), QPoint(n.right - 1, n.bottom - 1));
    QCOMPARE(edited.copy(neighbour), undone.copy(neighbour));
}

// The current and edit cells and an open editor point into the grid that
// undo replaces; none of them may outlive it.
void tst_GVXTableView::undoClosesTheEditorAndDropsTheCurrentCell()
{
    Fixture f;
    f.click(2, 2);
    f.command([&] { f.table->onInsert(2007, 1, 1); });
    f.click(0, 0);
    QVERIFY(f.table->GetCurrentCell());
    // The editor is left open on purpose, so Undo meets it while it still refers to a cell of the
    // grid with four rows.
    QTest::mouseDClick(&f.host, Qt::LeftButton, Qt::NoModifier, f.centre(0, 0));
    QVERIFY(f.host.findChild<QTextEdit*>());
    QVERIFY(f.vm.model->GetUndoActionCount() > 0);
    f.vm.model->Undo();
    QVERIFY(!f.host.findChild<QTextEdit*>());
    QVERIFY(!f.table->GetEditCell());
    QCOMPARE(f.table->GetRows(), 3);
    // Ending an edit now writes nowhere.
    f.table->WhenEndEdit(&f.host);
    // The late WhenEndEdit must not have used up the redo step, which brings the fourth row back.
    QVERIFY(f.vm.model->GetRedoActionCount() > 0);
    f.vm.model->Redo();
    QCOMPARE(f.table->GetRows(), 4);
    // The image is not looked at; the grab makes the table paint itself once more from the grid
    // that redo restored.
    f.host.shot();
}

QTEST_MAIN(tst_GVXTableView)
#include "tst_gvxtableview.moc"
