/*
 * Plays the user of the two table dialogs, first alone with key presses in their spin boxes, then
 * inside the designer window, where a mouse drag or a menu entry opens them. Alone, a dialog
 * member is set, shown by UpdateData, edited, accepted and read back after Save. In the designer,
 * a handler put in m_fx.other before the gesture answers the dialog, so the dialog is already
 * closed when the gesture's call returns and the checks begin. One window made in initTestCase
 * serves all tests, which is why each designer test starts with freshPage().
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/cgvnewtabledlg.h"
#include "Panelwright/dialogs/cgvtablesplitdlg.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QSpinBox>

// The new-table and table-split dialogs as a user answers them: numbers
// typed into their spin boxes and keys pressed there; in the designer, a
// table drawn with the palette's tool asks its size, and a split of its
// cells through the page menu is one undo step that undoes whole and is
// read back from the saved page.
class tst_TableDlgs : public QObject, public PageWindowFixture
{
    Q_OBJECT

public:
    tst_TableDlgs()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void typedAndClamped_data();
    void typedAndClamped();
    void drawnTableAsksItsSize_data();
    void drawnTableAsksItsSize();
    void splitIsOneStep_data();
    void splitIsOneStep();

private:
    // The box's text replaced by the keys, then the Up presses, then Tab.
    static void type(QDialog &d, const QString &box, const QString &keys, int ups = 0)
    {
        auto *spin = d.findChild<QSpinBox *>(box);
        // QVERIFY returns from the function it stands in, so a box name that is not found fails
        // the test and leaves before spin is used.
        QVERIFY(spin);
        spin->setFocus();
        // Empty keys keep the number the box already shows; the "given shows" rows use this to see
        // how a member out of range is displayed.
        if (!keys.isEmpty()) {
            // Without the selection the keys would join the old number: "7" typed at a shown 3
            // would not give 7.
            spin->selectAll();
            QTest::keyClicks(spin, keys);
        }
        for (int i = 0; i < ups; ++i)
            QTest::keyClick(spin, Qt::Key_Up);
        // Leaving the box ends the editing. An unfinished entry, such as 1 where the least is 2,
        // is settled only then.
        QTest::keyClick(spin, Qt::Key_Tab);
    }
    // The action clicked in the "Operator" menu of the page's context menu,
    // opened over the last click.
    bool fromOperatorMenu(QAction *action)
    {
        QMenu *context = view()->BuildContextMenu();
        // popup() returns at once; exec() would hold the test here until the menu closed.
        context->popup(port()->mapToGlobal(at(m_lastClick.x(), m_lastClick.y())));
        if (!QTest::qWaitFor([context] { return context->isVisible(); }, 5000))
            return false;
        QMenu *sub = nullptr;
        for (QAction *entry : context->actions()) {
            // The text alone is not enough: only an entry that carries a submenu can be opened and
            // searched.
            if (entry->menu() && entry->text() == QLatin1String("Operator"))
                sub = entry->menu();
        }
        // The menu is closed on each failing path from here on, since an open popup would take the
        // mouse input of what follows.
        if (!sub || !sub->actions().contains(action)) {
            context->close();
            return false;
        }
        // A submenu's own entry is clicked to open it, as a user would; its place comes from the
        // parent menu's geometry.
        QTest::mouseClick(context, Qt::LeftButton, Qt::NoModifier, context->actionGeometry(sub->menuAction()).center());
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 5000)) {
            context->close();
            return false;
        }
        // The command runs inside this click, so a dialog it opens has been answered by m_fx.other
        // before the next line.
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, sub->actionGeometry(action).center());
        if (context->isVisible())
            context->close();
        QCoreApplication::processEvents();
        return true;
    }
    // Makes a table on the page without the tool and its dialog. The columns come before the rows
    // here, and each cell is named by column letter and row number: column 1, row 2, counted from
    // 0, reads "B3". The letters suit up to 26 columns.
    GVXNewTableShape *table(const GVPRect &rect, int columns, int rows)
    {
        // 172 is the same type that the palette's table tool sets as CreateType() in
        // drawnTableAsksItsSize.
        auto *t = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page(), model()));
        t->Create(rect, columns, rows, QStringLiteral("T"));
        t->updateTableObject();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                t->SetCellText(c, r, QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 1));
        page()->InsertObject(t, 0xFFFF);
        return t;
    }
};

Q_DECLARE_METATYPE(QList<int>)

void tst_TableDlgs::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    // Keyboard focus and shortcuts need an active window; the undo and redo keys in splitIsOneStep
    // depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // As the designer's start registers it: over the main window.
    GVXNewTableShape::SetSizeDialog([](int &rows, int &columns) {
        return CGVNewTableDlg::AskTableSize(theApp(), rows, columns);
    });
}

void tst_TableDlgs::cleanupTestCase()
{
    // The callback is static and outlives this object. It goes first, so that nothing can ask for
    // a size over a window that is being closed.
    GVXNewTableShape::SetSizeDialog(nullptr);
    closeAll();
    m_w.reset();
}

// Qt Test calls this before every data row, not just once for each test function.
void tst_TableDlgs::init()
{
    m_fx.reset();
}

// The rows expect 2 to 99 for the new table's boxes and 2 to 50 for the split's, both for typed
// numbers and for members set out of range.
void tst_TableDlgs::typedAndClamped_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("given");  // into the box's member before UpdateData
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("value"); // the member after OK and Save

    const QString table = QStringLiteral("CGVNewTableDlg");
    const QString split = QStringLiteral("CGVTableSplitDlg");
    QTest::newRow("rows 7") << table << 3 << "spinRows" << "7" << 0 << 7;
    QTest::newRow("columns 42") << table << 3 << "spinCols" << "42" << 0 << 42;
    QTest::newRow("rows 2, the least") << table << 3 << "spinRows" << "2" << 0 << 2;
    // Starting from 5 tells the two outcomes apart: a box that went back to its previous number
    // would give 5, one that goes to the nearest allowed gives 2.
    QTest::newRow("rows 1 raised to 2") << table << 5 << "spinRows" << "1" << 0 << 2;
    QTest::newRow("columns 0 raised to 2") << table << 5 << "spinCols" << "0" << 0 << 2;
    QTest::newRow("columns 99, the most") << table << 3 << "spinCols" << "99" << 0 << 99;
    QTest::newRow("rows 99 and up stays 99") << table << 3 << "spinRows" << "99" << 2 << 99;
    // The keys arrive one by one: 1 and 10 are possible, 100 is over 99, so the last key is
    // dropped and 10 stays.
    QTest::newRow("columns 100: the third digit refused") << table << 3 << "spinCols" << "100" << 0 << 10;
    QTest::newRow("rows 150 given shows 99") << table << 150 << "spinRows" << "" << 0 << 99;
    QTest::newRow("columns 1 given shows 2") << table << 1 << "spinCols" << "" << 0 << 2;
    QTest::newRow("quantity 7") << split << 2 << "spinNumber" << "7" << 0 << 7;
    QTest::newRow("quantity 1 raised to 2") << split << 9 << "spinNumber" << "1" << 0 << 2;
    QTest::newRow("quantity 50 and up stays 50") << split << 2 << "spinNumber" << "50" << 3 << 50;
    // 5 is accepted, 51 would pass 50, so 5 is what remains.
    QTest::newRow("quantity 51: the second digit refused") << split << 2 << "spinNumber" << "51" << 0 << 5;
    QTest::newRow("quantity 60 given shows 50") << split << 60 << "spinNumber" << "" << 0 << 50;
}

void tst_TableDlgs::typedAndClamped()
{
    QFETCH(QString, dialog);
    QFETCH(int, given);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(int, ups);
    QFETCH(int, value);

    std::unique_ptr<QDialog> d;
    // Both classes are read through this function. It holds a plain pointer to the dialog that d
    // owns, so it may be called only while d lives.
    std::function<int()> read;
    if (dialog == QLatin1String("CGVNewTableDlg")) {
        auto *t = new CGVNewTableDlg(&w());
        d.reset(t);
        QCOMPARE(t->windowTitle(), QStringLiteral("New Table"));
        QCOMPARE(t->size(), QSize(400, 165));
        QCOMPARE(t->m_nRows, 3);
        QCOMPARE(t->m_nCols, 3);
        (box == QLatin1String("spinRows") ? t->m_nRows : t->m_nCols) = given;
        // Carries the members to the boxes, so it has to follow the assignment; without it the box
        // would still show the default.
        t->UpdateData();
        read = [t, box] {
            t->Save();
            return box == QLatin1String("spinRows") ? t->m_nRows : t->m_nCols;
        };
    } else {
        auto *s = new CGVTableSplitDlg(&w());
        d.reset(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Table Split"));
        // The starting state that splitIsOneStep relies on: horizontal unless unticked, and 2
        // parts unless a number is typed.
        QVERIFY(s->m_bHorizontal);
        QCOMPARE(s->m_nQuantity, 2);
        s->m_nQuantity = given;
        s->UpdateData();
        read = [s] {
            s->Save();
            return s->m_nQuantity;
        };
    }
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    type(*d, box, keys, ups);
    QCOMPARE(press(*d, QDialogButtonBox::Ok), int(QDialog::Accepted));
    QCOMPARE(read(), value);
}

void tst_TableDlgs::drawnTableAsksItsSize_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("wantRows");
    QTest::addColumn<int>("wantColumns");
    QTest::newRow("4 x 6") << "4" << "6" << true << 4 << 6;
    // An empty string means that nothing is typed, so the dialog is accepted with its own
    // defaults.
    QTest::newRow("accepted unchanged: 3 x 3") << QString() << QString() << true << 3 << 3;
    // 8 and 9 are typed before Cancel, so a 3 x 3 table shows that they were dropped.
    QTest::newRow("cancelled: still 3 x 3") << "8" << "9" << false << 3 << 3;
}

// The palette's table tool dragged over the page: the size dialog comes
// over the main window and the new table has the rows and columns given.
void tst_TableDlgs::drawnTableAsksItsSize()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(bool, ok);
    QFETCH(int, wantRows);
    QFETCH(int, wantColumns);
    QVERIFY(freshPage());
    QWidget *parent = nullptr;
    int shownRows = 0, shownColumns = 0;
    // The handler only records what it sees, and the comparisons come after the drag: QCOMPARE
    // returns without a value, which a lambda returning int does not allow.
    m_fx.other = [&](QDialog &d) {
        if (!qobject_cast<CGVNewTableDlg *>(&d))
            return int(QDialog::Rejected);
        parent = d.parentWidget();
        // Read before anything is typed, to catch the numbers the dialog opened with.
        shownRows = d.findChild<QSpinBox *>(QStringLiteral("spinRows"))->value();
        shownColumns = d.findChild<QSpinBox *>(QStringLiteral("spinCols"))->value();
        d.show();
        if (!rows.isEmpty())
            type(d, QStringLiteral("spinRows"), rows);
        if (!columns.isEmpty())
            type(d, QStringLiteral("spinCols"), columns);
        return press(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    QTest::mouseClick(w().ToolGroup()->button(27), Qt::LeftButton);
    QCOMPARE(view()->CreateType(), 172);
    const QPoint from = at(100, 100), to = at(500, 340);
    QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 6; ++i) {
        // Multiplying before dividing makes the sixth step land exactly on the end point; the
        // third is halfway.
        const QPoint p = from + (to - from) * i / 6;
        // No button changes while the left one is held, which is how Qt reports a drag. The event
        // is sent straight to the viewport, without moving the real cursor.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port(), &move);
    }
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVNewTableDlg")});
    QCOMPARE(parent, static_cast<QWidget *>(&w()));
    QCOMPARE(shownRows, 3);
    QCOMPARE(shownColumns, 3);
    QCOMPARE(page()->count(), 1UL);
    auto *t = dynamic_cast<GVXNewTableShape *>(page()->GetObj(0));
    QVERIFY(t);
    QCOMPARE(t->GetRows(), wantRows);
    QCOMPARE(t->GetColumns(), wantColumns);
}

// Splitting one cell into n adds n - 1 rows or columns to the grid: horizontal into 4 gives 3 + 3
// = 6 rows, vertical into 3 gives 3 + 2 = 5 columns. With no quantity typed the default 2 gives 4
// rows.
void tst_TableDlgs::splitIsOneStep_data()
{
    QTest::addColumn<bool>("untick");     // "Horizontal" clicked off
    QTest::addColumn<QString>("quantity"); // typed, if any
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("horizontal into 2") << false << QString() << true << 4 << 3;
    QTest::newRow("horizontal into 4") << false << "4" << true << 6 << 3;
    QTest::newRow("vertical into 3") << true << "3" << true << 3 << 5;
    QTest::newRow("cancelled") << false << "5" << false << 3 << 3;
}

// "Split cell" from the page menu's "Operator" entries on a cell of the marked 3 x 3 table: the
// dialog over the page editor; OK is one "Split Table Cell" step that
// Undo takes back whole and Redo gives again; the saved page reads back
// with the split grid. Cancel changes nothing.
void tst_TableDlgs::splitIsOneStep()
{
    QFETCH(bool, untick);
    QFETCH(QString, quantity);
    QFETCH(bool, ok);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QVERIFY(freshPage());
    GVXNewTableShape *t = table(GVPRect(100, 100, 400, 250), 3, 3);
    view()->Redraw();
    click(t, false);
    QCOMPARE(marked(), QList<CGVDrawShape *>{t});
    t->ResetAllSelection();
    // The click on the table may leave cells selected, so the selection is cleared first and then
    // set to the middle cell alone.
    t->setSelectedGVPCells(GVPCellPos(1, 1), GVPCellPos(1, 1));
    // Making the table must not count: the checks below expect 0 steps after Cancel and exactly 1
    // after OK.
    model()->ClearUndoBuffer();
    const QByteArray before = pageBytes();
    QWidget *parent = nullptr;
    m_fx.other = [&](QDialog &d) {
        if (!qobject_cast<CGVTableSplitDlg *>(&d))
            return int(QDialog::Rejected);
        parent = d.parentWidget();
        d.show();
        if (untick)
            check(d, "checkHor", false);
        if (!quantity.isEmpty())
            type(d, QStringLiteral("spinNumber"), quantity);
        return press(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    QAction *split = w().Command(QStringLiteral("Split cell"));
    QVERIFY(split);
    QVERIFY(fromOperatorMenu(split));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVTableSplitDlg")});
    // Unlike the new-table dialog, which opens over the main window, this one belongs to the page
    // editor.
    QCOMPARE(parent, static_cast<QWidget *>(view()));
    QCOMPARE(t->GetRows(), rows);
    QCOMPARE(t->GetColumns(), columns);
    if (!ok) {
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        QCOMPARE(pageBytes(), before);
        return;
    }
    const QByteArray after = pageBytes();
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), QStringLiteral("Split Table Cell"));
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    // The same pointer is used after Undo, so the test counts on the step restoring the table in
    // place.
    QCOMPARE(t->GetRows(), 3);
    QCOMPARE(t->GetColumns(), 3);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);

    // The page file as saved, read as the runtime reads it.
    const QString file = m_fx.dir.filePath(QStringLiteral("split.pvg"));
    QVERIFY(model()->SaveDocument(file));
    // The form is a global setting. It is put back before the comparisons below, because a failing
    // QCOMPARE returns at once and would leave the runtime form to later rows.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    int readRows = 0, readColumns = 0;
    {
        CGVDataModel read;
        const bool opened = read.OpenDocument(file);
        // GetPage(0) is reached only if the file opened and has a page. Otherwise the counts stay
        // 0 and the comparisons fail.
        auto *back = opened && read.GetPageCount() ? dynamic_cast<GVXNewTableShape *>(read.GetPage(0)->GetObj(0))
                                                   : nullptr;
        if (back) {
            readRows = back->GetRows();
            readColumns = back->GetColumns();
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(readRows, rows);
    QCOMPARE(readColumns, columns);
    QVERIFY(m_fx.messages.isEmpty());
}

QTEST_MAIN(tst_TableDlgs)
#include "tst_tabledlgs.moc"
