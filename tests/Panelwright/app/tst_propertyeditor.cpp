/*
 * Drives the property editor panel with real mouse and key events and checks three things
 * afterwards: the shapes' stored values, the pixels drawn and the page's undo count. Most tests
 * follow one path: a PageWindow puts shapes on a page, a click marks them, the panel picks up the
 * marked shape, an edit goes through the model to the page's view, and the result is read back
 * from the shape. Some tests build a bare QPropertyEditorWidget to look at rows and texts without
 * a page window behind it. The fixture m_fx is shared by all tests, so init() resets its dialog
 * answers and message lists each time. The last test goes furthest, from editing through saving to
 * a picture of the running runtime.
 */
#include "pagewindow.h"

#include "Panelwright/panels/gvpropcolorcombo.h"
#include "Panelwright/panels/property.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/peerrequired.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

// Lets geometry_data() keep a GVPRect in a test data column and geometry() fetch it again.
Q_DECLARE_METATYPE(GVPRect)

// The property editor tab of the designer's main window as a user drives
// it: a shape marked on the page, a value cell clicked, typed or chosen in;
// each opening of an editor one undo step on the page.
class tst_PropertyEditor : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // One marked shape, two marked shapes, or a table with two selected cells. Both enums are cast
    // to int in the data rows, because the columns are declared as int.
    enum Setup { One, Several, Cells };
    enum Input { Type, Choose };

    // Climbs from the property editor through its parents to the nearest tab widget, so the test
    // does not depend on how many containers lie between. Gives null when no ancestor is one.
    static QTabWidget *sideTabs(MainWindow &w)
    {
        for (QWidget *p = w.PropertyEditor()->parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p))
                return tabs;
        return nullptr;
    }
    // A click on the side panel's fourth tab.
    static bool openPropertyTab(MainWindow &w)
    {
        QTabWidget *tabs = sideTabs(w);
        if (!tabs)
            return false;
        QTabBar *bar = tabs->tabBar();
        // Tab indexes start at 0, so 3 is the fourth tab. The click goes to the tab bar, as
        // tabRect() is in the bar's own coordinates.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        return tabs->currentIndex() == 3 && w.PropertyEditor()->isVisible();
    }
    // Searches the children of the single top row for the property id and gives the cell in column
    // 1. The result is an invalid index when the shape has no such row, which callers check or
    // rely on not happening. Row numbers differ between shapes, so tests look rows up by id.
    static QModelIndex valueIndex(QPropertyEditorWidget *e, int id)
    {
        QPropertyModel *m = e->PropertyModel();
        const QModelIndex top = m->index(0, 0);
        for (int r = 0; r < m->rowCount(top); ++r) {
            const QModelIndex i = m->index(r, 1, top);
            if (m->RowOf(i)->Id() == id)
                return i;
        }
        return QModelIndex();
    }
    // Clicks the value cell of the row; the editor it opened.
    static QWidget *openEditor(QPropertyEditorWidget *e, int id)
    {
        const QModelIndex i = valueIndex(e, id);
        if (!i.isValid())
            return nullptr;
        // The row may lie below the visible part of the list. Without scrolling, the rectangle's
        // centre could fall outside the viewport and the click would miss the cell.
        e->scrollTo(i);
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->visualRect(i).center());
        // indexWidget() is null when the click opened no editor, and that null is passed on. An
        // editor that exists but stays hidden for five seconds also counts as not opened.
        QWidget *editor = e->indexWidget(i);
        if (editor && !QTest::qWaitFor([editor] { return editor->isVisible(); }, 5000))
            return nullptr;
        return editor;
    }
    // Opens the combo's list with a click and clicks the entry.
    static bool choose(QComboBox *combo, int index)
    {
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        QAbstractItemView *list = combo->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
            return false;
        const QModelIndex item = list->model()->index(index, 0);
        list->scrollTo(item);
        // The list takes no release right after it opened; the pointer
        // passes over the entry on its way.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QPoint at = list->visualRect(item).center();
        QTest::mouseMove(list->viewport(), at);
        if (!QTest::qWaitFor([&] { return list->currentIndex() == item; }, 5000))
            list->setCurrentIndex(item); // a platform without hover
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        const bool closed = QTest::qWaitFor([list] { return !list->isVisible(); }, 5000);
        // True only if the list closed and the combo took over the wanted entry; a click that
        // merely closed the list gives false.
        return closed && combo->currentIndex() == index;
    }
    static QImage cell(QPropertyEditorWidget *e, const QModelIndex &i)
    {
        // Handles pending events first, so the grab shows the cell after any repaint or layout
        // change the last edit caused.
        QCoreApplication::processEvents();
        return e->viewport()->grab(e->visualRect(i)).toImage();
    }
    // Drops the alpha byte, so an opaque pixel 0xFF9DC4E6 compares equal to 0x9DC4E6.
    static quint32 rgb(const QImage &image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }
    // The page file's bytes: the property table the shapes' records point
    // into, then the pages.
    static QByteArray fileBytes(PageWindow &p)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        p.model->WriteData(stream);
        return buffer.data();
    }
    // Reads the property from the shape itself, not from the editor's model, so a test sees what
    // was really stored. Which member of the FANY counts depends on nKind; the rows of
    // editRoleTexts_data() show the pairing: 0 bool, 1 text, 2 int, 4 double, 5 colour.
    static FANY valueOf(CGVDrawShape *s, int id)
    {
        FANY v;
        s->GetPropValue(v, id);
        return v;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void init()
    {
        // Runs before each test function and each data row. Dialogs are rejected unless a test
        // sets its own answer, and the emptied lists let a test count the dialogs it caused
        // itself.
        m_fx.messages.clear();
        m_fx.shown.clear();
        m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    }
    void editorsWriteOneStep_data();
    void editorsWriteOneStep();
    void rowsOfAShape();
    void valueTexts();
    void descriptionsNotInThreeShowWhole();
    void editRoleTexts_data();
    void editRoleTexts();
    void currentValueRecordsNothing_data();
    void currentValueRecordsNothing();
    void geometry_data();
    void geometry();
    void sameShapeKeepsRows();
    void nameClickOnlySelects();
    void colourCombo();
    void colourCellShowsOnlyColour();
    void noPageWindowWritesNothing();
    void valueExpressionReachesRuntime_data();
    void valueExpressionReachesRuntime();
};

// For Type rows the text is what gets typed. For Choose rows it is a colour name to look up in the
// list, except for id 1704, where "1" is the index of the entry.
void tst_PropertyEditor::editorsWriteOneStep_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");

    QTest::newRow("text, one shape") << int(One) << 1002 << int(Type) << "Pump7";
    QTest::newRow("text, two shapes") << int(Several) << 1002 << int(Type) << "Pump7";
    QTest::newRow("int X, one shape") << int(One) << 990 << int(Type) << "300";
    QTest::newRow("int line width, two shapes") << int(Several) << 1701 << int(Type) << "9";
    QTest::newRow("double maximum, one shape") << int(One) << 1106 << int(Type) << "250";
    QTest::newRow("double maximum, two shapes") << int(Several) << 1106 << int(Type) << "250";
    QTest::newRow("bool null pen, one shape") << int(One) << 1704 << int(Choose) << "1";
    QTest::newRow("bool null pen, two shapes") << int(Several) << 1704 << int(Choose) << "1";
    QTest::newRow("colour, one shape") << int(One) << 1712 << int(Choose) << "red";
    QTest::newRow("colour, two shapes") << int(Several) << 1712 << int(Choose) << "red";
    QTest::newRow("colour, table cells") << int(Cells) << 1712 << int(Choose) << "red";
    QTest::newRow("font colour, table cells") << int(Cells) << 1507 << int(Choose) << "red";
}

// Runs the same course for each row: build and mark the shapes, record the state, edit through the
// cell, compare, then undo and redo. The switch in the middle holds the checks that differ by
// property id.
void tst_PropertyEditor::editorsWriteOneStep()
{
    QFETCH(int, setup);
    QFETCH(int, id);
    QFETCH(int, input);
    QFETCH(QString, text);

    PageWindow p(m_fx);
    QList<CGVDrawShape *> shapes;
    GVXNewTableShape *table = nullptr;
    if (setup == Cells) {
        table = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, p.page, p.model));
        QVERIFY(table);
        table->Create(GVPRect(100, 100, 400, 250), 3, 3, QStringLiteral("T"));
        table->updateTableObject();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                table->SetCellText(c, r, QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 1));
        p.page->InsertObject(table, 0xFFFF);
        p.view->Redraw();
        shapes << table;
    } else {
        shapes << p.add(3, GVPRect(100, 100, 300, 200));
        if (setup == Several)
            shapes << p.add(3, GVPRect(400, 100, 600, 200));
    }
    // Marked with the mouse; the second with Shift.
    p.click(150, 120);
    if (setup == Several)
        p.click(450, 120, Qt::ShiftModifier);
    // Marking is awaited before going on, since the panel shows what is marked and a write reaches
    // the marked shapes.
    QTRY_COMPARE(int(p.kernel->GetMarkedObjCount()), shapes.size());
    if (table) {
        // The middle column's first two cells, as a drag over them selects them.
        table->ResetAllSelection();
        // Cell positions are given as column, then row: column 1, rows 0 and 1. The check for id
        // 1712 and 1507 below relies on exactly these two cells.
        table->setSelectedGVPCells(GVPCellPos(1, 0), GVPCellPos(1, 1));
    }
    QVERIFY(openPropertyTab(p.w));
    QPropertyEditorWidget *e = p.w.PropertyEditor();
    QTRY_COMPARE(e->Shape(), shapes.first());
    // Setting up the page may have left undo steps behind. Emptying the buffer here makes the
    // later count of 1 mean the edit alone.
    p.model->ClearUndoBuffer();
    // The page's record and what the row writes: each shape's value, or
    // the table's cell colours.
    const auto state = [&] {
        // The page's bytes come first as hex, so undo and redo are compared on the whole record
        // and not just on the edited property. The cell colours are listed apart because a cell
        // edit leaves the table's own property value unchanged.
        QStringList values{QString::fromLatin1(p.bytes().toHex())};
        for (CGVDrawShape *s : shapes)
            values << QPropertyModel::ValueText(valueOf(s, id));
        if (table)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    values << QString::number(quint32(table->GetCell(c, r)->m_crFill), 16)
                           << QString::number(quint32(table->GetCell(c, r)->m_crFont), 16);
        return values;
    };
    const QStringList before = state();
    // Kept for the whole test and used again after the edit, so this also relies on a write not
    // rebuilding the model's rows.
    const QModelIndex index = valueIndex(e, id);
    QVERIFY(index.isValid());
    const QImage cellBefore = cell(e, index);

    QWidget *editor = openEditor(e, id);
    QVERIFY(editor);
    if (input == Type) {
        // The editor of a text row can be the line edit itself, while a spin box holds its line
        // edit as a child. Both cases are needed to reach the field that takes the keys.
        QLineEdit *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            line = editor->findChild<QLineEdit *>();
        QVERIFY(line);
        // Selects the old text first, so that typing replaces it. Without this "300" would be
        // added to the 100 already there.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, text);
    } else {
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo);
        const int item = id == 1704 ? text.toInt() : combo->findText(text);
        QVERIFY(item >= 0);
        QVERIFY(choose(combo, item));
    }
    // Live: the shape holds the value before the editor closes.
    QVERIFY(state() != before);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return closes the editor, but its removal may come later through the event loop, so the test
    // waits until the cell has no widget left.
    QTRY_VERIFY(!e->indexWidget(index));
    const QStringList after = state();
    QVERIFY(after != before);

    // One step, whatever the number of keystrokes.
    QCOMPARE(p.model->GetUndoActionCount(), 1UL);
    const QImage page = p.grab();
    // Takes page coordinates, which p.at() turns into a pixel of the grabbed picture. The picture
    // dates from after the edit, so later changes need a new grab.
    const auto at = [&](int x, int y) { return rgb(page, p.at(x, y)); };
    switch (id) {
    case 1002:
        for (CGVDrawShape *s : shapes)
            QCOMPARE(valueOf(s, id).strVal, text);
        // The value column shows the text now.
        QVERIFY(cell(e, index) != cellBefore);
        break;
    case 990:
        // X moves the shape and keeps its size: left goes from 100 to 300 and right from 300 to
        // 500. The point (400, 150) is then inside, and (150, 150), which was inside before, is
        // not.
        QCOMPARE(shapes.first()->GetSnapRect(), GVPRect(300, 100, 500, 200));
        QCOMPARE(p.undoTitle(), QStringLiteral("Undo Geo"));
        QCOMPARE(at(400, 150), 0x9DC4E6u);
        QVERIFY(at(150, 150) != 0x9DC4E6u);
        break;
    case 1701:
        for (CGVDrawShape *s : shapes) {
            QCOMPARE(valueOf(s, id).nVal, 9);
            // 3 units inside the left edge the wider line shows.
            QCOMPARE(at(s->GetSnapRect().left + 3, 120), 0x2F75B5u);
        }
        break;
    case 1106:
        for (CGVDrawShape *s : shapes) {
            const FANY v = valueOf(s, id);
            QCOMPARE(v.nKind, 4);
            QCOMPARE(v.dVal, 250.0);
        }
        QVERIFY(cell(e, index) != cellBefore);
        break;
    case 1704:
        for (CGVDrawShape *s : shapes) {
            // Stored as a bool, as the shape's own setter stores it.
            const FANY v = valueOf(s, id);
            QCOMPARE(v.nKind, 0);
            QCOMPARE(v.bVal, 1);
            // With the null pen the left edge must no longer show the line colour that the line
            // width case finds near the same edge.
            QVERIFY(at(s->GetSnapRect().left, 120) != 0x2F75B5u);
        }
        break;
    case 1712:
    case 1507:
        if (table) {
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const GVPCell *cellOf = table->GetCell(c, r);
                    // True for column 1 in rows 0 and 1. Comparing the colour test with this flag
                    // checks both directions: the selected cells turned red and the other seven
                    // did not.
                    const bool chosen = c == 1 && r < 2;
                    if (id == 1712)
                        QCOMPARE(quint32(cellOf->m_crFill) == 0xFF0000u, chosen);
                    else
                        QCOMPARE(quint32(cellOf->m_crFont) == 0xFF0000u, chosen);
                }
            }
            // The table's own colours stay.
            QVERIFY(quint32(valueOf(table, id).crVal) != 0xFF0000u);
            if (id == 1712) {
                // Without the selection's highlight.
                table->ResetAllSelection();
                const QImage plain = p.grab();
                // Hides the outer lambda on purpose of the new picture: the points here are read
                // from the grab without selection. With columns 100 and rows 50 units wide, (250,
                // 110) is in a chosen cell, (150, 110) in the column to its left and (250, 230) in
                // the third row.
                const auto at = [&](int x, int y) { return rgb(plain, p.at(x, y)); };
                QCOMPARE(at(250, 110), 0xFF0000u);
                QVERIFY(at(150, 110) != 0xFF0000u);
                QVERIFY(at(250, 230) != 0xFF0000u);
            }
        } else {
            for (CGVDrawShape *s : shapes) {
                QCOMPARE(quint32(valueOf(s, id).crVal), 0xFF0000u);
                QCOMPARE(at(s->GetSnapRect().CenterPoint().x, 150), 0xFF0000u);
            }
        }
        break;
    }

    // Undo gives the page from before the editor opened, Redo the one after.
    QAction *undo = p.w.Command(QStringLiteral("&Undo"));
    QAction *redo = p.w.Command(QStringLiteral("&Repeat"));
    QVERIFY(undo && redo);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    // Equal states mean the page's bytes and the listed values are all back, whichever shapes or
    // cells the single step covered.
    QCOMPARE(state(), before);
    QCOMPARE(p.model->GetUndoActionCount(), 0UL);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(state(), after);
}

// Checks the model's layout on an editor without a page window: one top row that takes no edit,
// the leading ids in fixed order below it, then whatever else the shape holds.
void tst_PropertyEditor::rowsOfAShape()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    // One id the shape keeps in its list beyond the leading ones.
    s->PutPropIntValue(1707, 7);
    QPropertyEditorWidget e;
    e.SetShape(s);
    QPropertyModel *m = e.PropertyModel();
    QCOMPARE(m->rowCount(), 1);
    const QModelIndex top = m->index(0, 0);
    QCOMPARE(m->data(top).toString(), QStringLiteral("Root"));
    QCOMPARE(m->data(m->index(0, 1)).toString(), QString());
    QVERIFY(!(m->flags(top) & Qt::ItemIsEditable));
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(e.isExpanded(top));
    QList<int> ids;
    for (int r = 0; r < m->rowCount(top); ++r)
        ids << m->RowOf(m->index(r, 0, top))->Id();
    const QList<int> leading = m->LeadingIds();
    QCOMPARE(leading.size(), 27);
    QCOMPARE(ids.mid(0, 27), leading);
    QVERIFY(ids.mid(27).contains(1707));
    QVERIFY(ids.mid(27).contains(P_ID_VALUE_CONDITION));
    // An id gets one row, even if it could come from both the leading list and the shape's own.
    QCOMPARE(ids.count(1002), 1);
    QVERIFY(m->flags(m->index(0, 1, top)) & Qt::ItemIsEditable);
    const auto label = [&](int row) { return m->data(m->index(row, 0, top)).toString(); };
    QCOMPARE(label(0), QStringLiteral("Key Id1"));
    QCOMPARE(label(3), QStringLiteral("X"));
    QCOMPARE(label(6), QStringLiteral("Height"));
    QCOMPARE(label(11), QStringLiteral("Line style, PS_SOLID,PS_DOT...etc"));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("name"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("value"));
    // The buddy sends an edit started on the name cell to the value cell of the same row.
    QCOMPARE(m->buddy(m->index(2, 0, top)), m->index(2, 1, top));
    // An id the description table does not know and the shape names not.
    s->AddIntUserProperty(4321, 5, QString());
    // The editor already shows this shape, and setting the same shape again keeps the old rows.
    // Clearing first forces a rebuild, so that the property just added gets a row.
    e.ClearShape();
    QCOMPARE(m->rowCount(), 0);
    e.SetShape(s);
    // Steps from the value cell to column 0 of the same row. With no description and an empty
    // name, the label falls back to the same text as the top row.
    QCOMPARE(m->data(valueIndex(&e, 4321).sibling(valueIndex(&e, 4321).row(), 0)).toString(), QStringLiteral("Root"));
}

// Fixes how each kind of value is written in the value column. Colours show as eight hex digits
// with alpha first, doubles with six significant digits, so 1234567 reads 1.23457e+06, and bools
// as a digit.
void tst_PropertyEditor::valueTexts()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    s->PutPropDoubleValue(1106, 1234567);
    s->SetLineColor(GVPColor(0xFF0000));
    // The lambda is called on the spot to build a value of kind 0, which stores a bool and not an
    // int 1.
    s->PutPropValue(1704, [] {
        FANY v;
        v.nKind = 0;
        v.bVal = 1;
        return v;
    }());
    QPropertyEditorWidget e;
    e.SetShape(s);
    const auto text = [&](int id) { return e.PropertyModel()->data(valueIndex(&e, id)).toString(); };
    QCOMPARE(text(1702), QStringLiteral("ffff0000"));
    QCOMPARE(text(1106), QStringLiteral("1.23457e+06"));
    QCOMPARE(text(1704), QStringLiteral("1"));
    QCOMPARE(text(990), QStringLiteral("100"));
    // The width is worked out from the rectangle: 300 - 100 = 200.
    QCOMPARE(text(992), QStringLiteral("200"));
    QCOMPARE(text(1002), QString());
}

namespace {

// The standard descriptions and two that do not split in three at ":".
class OddDescriptions : public CGVVisualProxy
{
public:
    void DoInitDefaultPropDescription(QList<GVP_PROP_DESC> &list) override
    {
        CGVVisualProxy::DoInitDefaultPropDescription(list);
        GVP_PROP_DESC four;
        four.nId = 4321;
        four.strText = QStringLiteral(" P_ID_ODD: Ratio: parts : INT ");
        GVP_PROP_DESC one;
        one.nId = 4322;
        one.strText = QStringLiteral("  Plain label  ");
        list << four << one;
    }
};

} // namespace

void tst_PropertyEditor::descriptionsNotInThreeShowWhole()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    s->AddIntUserProperty(4321, 5, QString());
    s->AddIntUserProperty(4322, 6, QString());
    CGVVisualProxy::ChangeVisualProxy(nullptr);
    // Creating the object is enough to make it the current proxy, as the next line checks,
    // provided the previous one was dropped first.
    auto *odd = new OddDescriptions;
    QCOMPARE(PVDraw(), odd);
    // Must be created while the odd proxy is current. The proxy is dropped before SetShape(), and
    // the labels still come from its list, so the editor takes the descriptions when it is built.
    QPropertyEditorWidget e;
    CGVVisualProxy::ChangeVisualProxy(nullptr);
    e.SetShape(s);
    const auto label = [&](int id) {
        const QModelIndex v = valueIndex(&e, id);
        return e.PropertyModel()->data(v.sibling(v.row(), 0)).toString();
    };
    QCOMPARE(label(4321), QStringLiteral("P_ID_ODD: Ratio: parts : INT"));
    QCOMPARE(label(4322), QStringLiteral("Plain label"));
    // A standard description does split in three, and only its label part is shown.
    QCOMPARE(label(1701), QStringLiteral("Line width"));
    QCOMPARE(e.PropertyModel()->data(valueIndex(&e, 4322)).toString(), QStringLiteral("6"));
}

void tst_PropertyEditor::editRoleTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");

    QTest::newRow("colour") << 1712 << "ff00ff00" << 5 << "ff00ff00";
    QTest::newRow("int") << 1701 << "7" << 2 << "7";
    // Text that is not a whole number becomes 0 and is not cut to 12, and the 0 is written and
    // recorded like any other value.
    QTest::newRow("int from 12.5 is 0") << 1701 << "12.5" << 2 << "0";
    QTest::newRow("int from text is 0") << 1717 << "abc" << 2 << "0";
    QTest::newRow("double") << 1106 << "12.5" << 4 << "12.5";
    QTest::newRow("bool") << 1711 << "1" << 0 << "1";
    QTest::newRow("text") << 1003 << "Tank 3" << 1 << "Tank 3";
}

// Calls setData() directly, without opening an editor widget, so it covers the conversion from
// text to the property's kind. The shape is marked through the real window because the write goes
// to the marked shapes.
void tst_PropertyEditor::editRoleTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, shown);

    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    p.click(150, 120);
    QTRY_COMPARE(int(p.kernel->GetMarkedObjCount()), 1);
    QVERIFY(openPropertyTab(p.w));
    QPropertyEditorWidget *e = p.w.PropertyEditor();
    QTRY_COMPARE(e->Shape(), s);
    p.model->ClearUndoBuffer();
    QVERIFY(e->PropertyModel()->setData(valueIndex(e, id), text, Qt::EditRole));
    const FANY v = valueOf(s, id);
    QCOMPARE(v.nKind, kind);
    QCOMPARE(e->PropertyModel()->data(valueIndex(e, id)).toString(), shown);
    // A single setData() outside an open editor makes one undo step of its own.
    QCOMPARE(p.model->GetUndoActionCount(), 1UL);
    // The top rows take no edit.
    QVERIFY(!(e->PropertyModel()->flags(e->PropertyModel()->index(0, 1)) & Qt::ItemIsEditable));
}

// Each text equals what the shape already has: the rectangle 100, 100, 300, 200 gives X 100, Y
// 100, width 200 and height 100, and the line width starts at 2.
void tst_PropertyEditor::currentValueRecordsNothing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("X") << 990 << "100";
    QTest::newRow("Y") << 991 << "100";
    QTest::newRow("width") << 992 << "200";
    QTest::newRow("height") << 993 << "100";
    QTest::newRow("line width") << 1701 << "2";
    QTest::newRow("typed away and back") << 1701 << "52";
}

void tst_PropertyEditor::currentValueRecordsNothing()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    PageWindow p(m_fx);
    p.add(3, GVPRect(100, 100, 300, 200));
    p.click(150, 120);
    QTRY_COMPARE(int(p.kernel->GetMarkedObjCount()), 1);
    QVERIFY(openPropertyTab(p.w));
    QPropertyEditorWidget *e = p.w.PropertyEditor();
    QTRY_VERIFY(e->Shape());
    p.model->ClearUndoBuffer();
    CGVDrawShape *shape = p.kernel->GetMarkedObjByIndex(0);
    const QString old = QPropertyModel::ValueText(valueOf(shape, id));
    // Together with the undo count this shows that the page is unchanged to the byte, not only
    // that the one property reads the same.
    const QByteArray before = p.bytes();
    QWidget *editor = openEditor(e, id);
    QVERIFY(editor);
    auto *line = editor->findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
    // Goes from "52" to "5", then to an empty field, then to "2". The width differs on the way,
    // but the value at closing equals the one at opening, so no step may remain.
    if (text == QLatin1String("52"))
        QTest::keyClick(line, Qt::Key_Backspace); // 5, 52, then 5 ...
    if (text == QLatin1String("52")) {
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, QStringLiteral("2")); // ... and back to 2
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(p.model->GetUndoActionCount(), 0UL);
    QCOMPARE(p.bytes(), before);
    QCOMPARE(QPropertyModel::ValueText(valueOf(shape, id)), old);
}

void tst_PropertyEditor::geometry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<GVPRect>("after");
    QTest::newRow("X") << 990 << 40 << GVPRect(40, 10, 140, 60);
    QTest::newRow("Y") << 991 << 70 << GVPRect(10, 70, 110, 120);
    QTest::newRow("width 50") << 992 << 50 << GVPRect(10, 10, 60, 60);
    QTest::newRow("height") << 993 << 20 << GVPRect(10, 10, 110, 30);
}

// Calls the view's SetShapeProperty() without the panel, to test the rectangle ids on their own. X
// and Y move the shape; width and height keep the top left corner, so width 50 turns 10..110 into
// 10..60.
void tst_PropertyEditor::geometry()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(GVPRect, after);
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(10, 10, 110, 60));
    CGVDrawShape *other = p.add(3, GVPRect(300, 300, 400, 400));
    p.mark(s);
    p.model->ClearUndoBuffer();
    FANY v;
    v.nKind = 2;
    v.nVal = value;
    p.view->SetShapeProperty(nullptr, v, id);
    QCOMPARE(s->GetSnapRect(), after);
    QCOMPARE(p.undoTitle(), QStringLiteral("Undo Geo"));
    p.view->Undo();
    QCOMPARE(s->GetSnapRect(), GVPRect(10, 10, 110, 60));
    // With two marked the pseudo-properties do nothing.
    p.model->ClearUndoBuffer();
    // Adds to the marks, so both shapes are marked now, which the count of 2 confirms.
    p.mark(other);
    QCOMPARE(int(p.kernel->GetMarkedObjCount()), 2);
    p.view->SetShapeProperty(nullptr, v, id);
    QCOMPARE(s->GetSnapRect(), GVPRect(10, 10, 110, 60));
    QCOMPARE(p.model->GetUndoActionCount(), 0UL);
}

// Setting the shape that is already shown must keep the user's current row and collapsed state,
// which a rebuild would lose.
void tst_PropertyEditor::sameShapeKeepsRows()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    QPropertyEditorWidget e;
    e.resize(400, 600);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.SetShape(s);
    QPropertyModel *m = e.PropertyModel();
    const QModelIndex top = m->index(0, 0);
    // The row object's address is kept to compare later: the same pointer after the second
    // SetShape() means the row was not created anew.
    Property *row = m->RowOf(m->index(4, 0, top));
    e.setCurrentIndex(m->index(4, 0, top));
    e.collapse(top);
    // Set up after the first SetShape(), so the reset of that call is not counted.
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    e.SetShape(s);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(m->RowOf(m->index(4, 0, top)), row);
    QVERIFY(!e.isExpanded(top));
    QCOMPARE(e.currentIndex(), m->index(4, 0, top));
    // Another shape rebuilds and opens the shape row.
    CGVDrawShape *t = p.add(3, GVPRect(400, 100, 500, 200));
    e.SetShape(t);
    QCOMPARE(resets.count(), 1);
    QVERIFY(e.isExpanded(m->index(0, 0)));
    e.SetShape(nullptr);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(e.Shape(), nullptr);
}

void tst_PropertyEditor::nameClickOnlySelects()
{
    PageWindow p(m_fx);
    p.add(3, GVPRect(100, 100, 300, 200));
    p.click(150, 120);
    QVERIFY(openPropertyTab(p.w));
    QPropertyEditorWidget *e = p.w.PropertyEditor();
    QTRY_VERIFY(e->Shape());
    const QModelIndex value = valueIndex(e, 1701);
    const QModelIndex name = value.sibling(value.row(), 0);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->visualRect(name).center());
    // Compares rows only, so the test leaves open which column becomes current.
    QCOMPARE(e->currentIndex().row(), name.row());
    QVERIFY(!e->indexWidget(name) && !e->indexWidget(value));
    // Clicking the top row's value opens nothing either.
    const QModelIndex topValue = e->PropertyModel()->index(0, 1);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->visualRect(topValue).center());
    QVERIFY(!e->indexWidget(topValue));
    // Ends with a click on the value of the same row. That it opens an editor shows the earlier
    // clicks failed to open one because of where they went, not because editing was off.
    QVERIFY(openEditor(e, 1701));
}

void tst_PropertyEditor::colourCombo()
{
    GVPropColorCombo combo;
    const int names = QColor::colorNames().size();
    // The list's order matters for the checks below: the colour names take 0 to names - 1,
    // "Custom" sits at names, and added colours follow from names + 1.
    QCOMPARE(combo.count(), names + 1);
    QCOMPARE(combo.itemText(names), QStringLiteral("Custom"));
    QCOMPARE(combo.itemData(names).toInt(), 1024);
    QVERIFY(!combo.color().isValid() || combo.currentIndex() == 0);
    combo.setColor(QColor(Qt::red));
    QCOMPARE(combo.color(), QColor(Qt::red));
    QCOMPARE(combo.count(), names + 1);
    // A colour not among the names goes after "Custom".
    combo.setColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(combo.count(), names + 2);
    QCOMPARE(combo.itemText(names + 1), QStringLiteral("#123456"));
    QCOMPARE(combo.currentIndex(), names + 1);

    // "Custom": the dialog answered with a named colour selects it, adds none.
    m_fx.other = [](QDialog &dialog) {
        auto *colours = qobject_cast<QColorDialog *>(&dialog);
        if (!colours)
            return int(QDialog::Rejected);
        colours->setCurrentColor(QColor(0, 0, 255));
        return int(QDialog::Accepted);
    };
    // Choosing "Custom" runs the dialog within this call, so the colour can be checked on the next
    // line. The answer is set in m_fx.other beforehand.
    combo.setCurrentIndex(names);
    QCOMPARE(combo.color(), QColor(0, 0, 255));
    QCOMPARE(combo.count(), names + 2);
    // A new colour is added; a cancelled dialog goes back to the colour set.
    m_fx.other = [](QDialog &dialog) {
        auto *colours = qobject_cast<QColorDialog *>(&dialog);
        if (!colours)
            return int(QDialog::Rejected);
        colours->setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    };
    combo.setCurrentIndex(names);
    QCOMPARE(combo.color(), QColor(1, 2, 3));
    QCOMPARE(combo.count(), names + 3);
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    // This colour was added earlier, so it is selected again without a second entry; the count
    // stays at names + 3.
    combo.setColor(QColor(0x12, 0x34, 0x56));
    combo.setCurrentIndex(names);
    QCOMPARE(combo.color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(combo.count(), names + 3);
    // "Custom" was chosen three times: a named colour, a new colour and a cancelled dialog.
    // Setting a colour from code opened none.
    QCOMPARE(m_fx.shown.count(QStringLiteral("QColorDialog")), 3);
}

void tst_PropertyEditor::colourCellShowsOnlyColour()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    s->SetBkColor(GVPColor(0x336699));
    p.click(150, 120);
    QVERIFY(openPropertyTab(p.w));
    QPropertyEditorWidget *e = p.w.PropertyEditor();
    QTRY_COMPARE(e->Shape(), s);
    const QImage image = cell(e, valueIndex(e, 1712));
    // An empty picture would pass the loop below without a single comparison, so the size is
    // checked first.
    QVERIFY(image.width() > 10 && image.height() > 10);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(rgb(image, QPoint(x, y)), 0x336699u);
    // Rows are 8 pixels taller than the base delegate's.
    QVERIFY(e->visualRect(valueIndex(e, 1712)).height() >= QFontMetrics(e->font()).height() + 8);
}

// Covers the two ways an edit can end without a change: no writer is set, or the writer runs but
// the page has nothing marked. setData() returns true in both, so the stored line width of 2 is
// what tells.
void tst_PropertyEditor::noPageWindowWritesNothing()
{
    PageWindow p(m_fx);
    CGVDrawShape *s = p.add(3, GVPRect(100, 100, 300, 200));
    QPropertyEditorWidget e;
    e.SetShape(s);
    // No writer: the edit is dropped.
    QVERIFY(e.PropertyModel()->setData(valueIndex(&e, 1701), QStringLiteral("9"), Qt::EditRole));
    QCOMPARE(valueOf(s, 1701).nVal, 2);
    // Nothing marked: the page editor writes nothing.
    int writes = 0;
    e.SetWriter([&](const FANY &value, int id) {
        ++writes;
        p.view->SetShapeProperty(nullptr, value, id);
    }, nullptr);
    QVERIFY(e.PropertyModel()->setData(valueIndex(&e, 1701), QStringLiteral("9"), Qt::EditRole));
    // The model did hand the value on once. That the shape still has 2 is therefore due to the
    // view, which found nothing marked.
    QCOMPARE(writes, 1);
    QCOMPARE(valueOf(s, 1701).nVal, 2);
    QCOMPARE(p.model->GetUndoActionCount(), 0UL);
}

void tst_PropertyEditor::valueExpressionReachesRuntime_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::newRow("placed") << false;
    QTest::newRow("drawn with the mouse") << true;
}

// The demo's tag "running" is 1 while the runtime plays; a progress bar,
// placed or drawn with its tool and the mouse, whose value expression the
// property editor set to running*60 is saved, the runtime's page reader
// finds the expression and the runtime shows the bar filled to 60.
void tst_PropertyEditor::valueExpressionReachesRuntime()
{
    QFETCH(bool, drawn);
    // Both rows work in the same temporary directory. The suffix keeps the project copy, the saved
    // page and the picture of each row apart.
    const QString tag = drawn ? QStringLiteral("-drawn") : QString();
    const QString project = m_fx.dir.filePath(QStringLiteral("demo") + tag);
    QDir().mkpath(project + QStringLiteral("/pagefiles"));
    // Works on a copy of the demo, since the test saves the project and a page and must leave the
    // sources alone.
    QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat")));
    for (const QString &page : QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList({"*.pvg"}))
        QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + page,
                            project + QStringLiteral("/pagefiles/") + page));
    {
        // In its windowed form, as the runtime's own tests play it.
        CWorkSpaceObj demo;
        QVERIFY(demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
        demo.m_bFullScreen = false;
        QVERIFY(demo.SaveDocument(project + QStringLiteral("/demo.dcp")));
    }
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    GVPRect placed;
    {
        PageWindow p(m_fx);
        p.model->SetChanged(0);
        // OpenProj() takes no path; the fixture supplies the project file as the user's choice,
        // and it is cleared again so that no later dialog gets it.
        m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
        p.w.OpenProj();
        m_fx.chosenFile.clear();
        QVERIFY2(p.w.IsProjectOpen(), qPrintable(m_fx.messages.join(';') + m_fx.shown.join(';')));
        QVERIFY(p.w.OpenPageFile(pagePath));
        // Makes the page just opened the active one, so activeMdiChild() gives its view. The path
        // check below confirms it is the right page.
        p.w.MdiArea()->setActiveSubWindow(p.w.MdiArea()->subWindowList().last());
        MdiChild *child = p.w.activeMdiChild();
        QVERIFY(child);
        TView *view = child->GetView();
        QCOMPARE(view->PageFilePath(), pagePath);
        CGVPage *page = view->GetPage();
        // A free place of the page, under the clock.
        placed = GVPRect(470, 485, 770, 515);
        CGVDrawShape *bar = nullptr;
        if (drawn) {
            // The page window's mouse helpers on the demo page's view.
            p.view = view;
            view->SetScale(1);
            // The middle of the target rectangle: (470 + 770) / 2 = 620 and (485 + 515) / 2 = 500.
            // This brings the whole drag into the visible part of the view.
            view->centerOn(QPointF(620, 500));
            QCoreApplication::processEvents();
            const unsigned long before = page->count();
            view->setShapeCreateType(128);
            p.drag(QPoint(placed.left, placed.top), QPoint(placed.right, placed.bottom));
            QCOMPARE(page->count(), before + 1);
            // A new object goes to the end of the page's list, so the last one is the bar just
            // drawn.
            bar = page->GetObj(page->count() - 1);
            QCOMPARE(int(bar->GetObjIdentifier()), 128);
            QCOMPARE(view->GetDrawView()->GetMarkedObjCount(), 1U);
            QCOMPARE(view->GetDrawView()->GetMarkedObjByIndex(0), bar);
            // The drawn bar may differ a little from the dragged rectangle. Its real one is kept
            // because the search after loading and the pixel positions both use it; the next line
            // only demands that it is close to 300 by 30.
            placed = bar->GetSnapRect();
            QVERIFY(placed.right - placed.left >= 280 && placed.bottom - placed.top >= 20);
            // The select tool, and a click on the bar marks it again.
            view->DrawSelect();
            // Switching to the select tool drops the mark, so the mark after the click comes from
            // the click.
            QCOMPARE(view->GetDrawView()->GetMarkedObjCount(), 0U);
            p.click((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);
            QCOMPARE(view->GetDrawView()->GetMarkedObjCount(), 1U);
            QCOMPARE(view->GetDrawView()->GetMarkedObjByIndex(0), bar);
        } else {
            bar = PVDraw()->MakeNewObject(100, 128, page, view->GetModel());
            QVERIFY(bar);
            bar->NbcSetLogicRect(placed);
            bar->SetModel(view->GetModel());
            page->InsertObject(bar, 0xFFFF);
            view->Redraw();
            // Placing a shape from code does not go through the mouse, so the bar is marked by
            // hand; the panel then follows it as in the drawn case.
            view->GetDrawView()->UnmarkAllObj(nullptr);
            view->GetDrawView()->MarkObj(bar, view->GetDrawView()->GetPageViewPvNum(0));
        }
        QVERIFY(openPropertyTab(p.w));
        QPropertyEditorWidget *e = p.w.PropertyEditor();
        QTRY_COMPARE(e->Shape(), bar);
        auto *line = qobject_cast<QLineEdit *>(openEditor(e, P_ID_VALUE_CONDITION));
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QStringLiteral("running*60"));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(valueOf(bar, P_ID_VALUE_CONDITION).strVal, QStringLiteral("running*60"));
        QCOMPARE(view->GetModel()->GetUndoActionCount() > 0, true);
        // The shortcut is sent to the main window, which has to be active for it to work.
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        QTest::keyClick(&p.w, Qt::Key_S, Qt::ControlModifier);
        // The cleared flag shows that Ctrl+S reached the save. Messages must be empty too, as a
        // failed save could report there.
        QVERIFY(!view->GetModel()->IsModified());
        QVERIFY(m_fx.messages.isEmpty());
    }
    // The form is a global setting, not one of the model below. It is switched to the runtime for
    // reading the page and back to the designer after the block.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVDrawShape *found = nullptr;
        CGVPage *page = back.GetPage(0);
        // Finds the bar by its exact rectangle, which has to survive saving and loading unchanged.
        // If several objects matched, the last would be taken.
        for (unsigned long i = 0; i < page->count(); ++i)
            if (page->GetObj(i)->GetSnapRect() == placed)
                found = page->GetObj(i);
        QVERIFY(found);
        QCOMPARE(int(found->GetObjIdentifier()), 128);
        QCOMPARE(valueOf(found, P_ID_VALUE_CONDITION).strVal, QStringLiteral("running*60"));
        // The reader writes the page back byte for byte.
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("again") + tag + QStringLiteral(".pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // The steps up to here need no X display; only the picture of the running program depends on
    // these tools.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot") + tag);
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // Setting GV_KEEP_SHOT to a file path keeps the picture for a look by eye. Both data rows
    // write to the same path, so the later one remains.
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // running * 60 of 0-100: filled up to 60 % of the bar's length, seen
    // on a row between the ticks and their numbers.
    const int y = placed.top + (placed.bottom - placed.top) * 2 / 3;
    const auto along = [&](int percent) {
        // Multiplies before dividing, so whole numbers do not lose the fraction: 50 % of 470 to
        // 770 is 470 + 300 * 50 / 100 = 620.
        return image.pixel(placed.left + (placed.right - placed.left) * percent / 100, y) & 0xFFFFFF;
    };
    // Between the numbers at 20, 40, 60 and 80.
    QCOMPARE(along(10), along(50));
    QCOMPARE(along(30), along(50));
    QCOMPARE(along(70), along(90));
    QVERIFY(along(50) != along(70));
}

// Supplies main() with the application object that the widgets need. The include after it brings
// in the meta-object code, necessary because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(tst_PropertyEditor)
#include "tst_propertyeditor.moc"
