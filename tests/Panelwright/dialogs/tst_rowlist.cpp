/*
 * Checks the shared mechanics of the row-list dialogs through a small probe dialog that adds only
 * widgets, a list string and a scripted edit. A list text goes into the probe's string, UpdateData
 * fills the two-column table from it, simulated clicks and keys change the rows, and OK writes the
 * table back into the same string. ruleRows reads the same texts independently, so the table is
 * judged against the format's rule and not against the dialog's own result. The driver collects
 * the messages shown meanwhile, and several tests count them, so its state must be fresh for each
 * run.
 */
#include "Panelwright/dialogs/chmirowlistdlg.h"
#include "dialogdriver.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

using Rows = QList<QStringList>;

// A member of the row-list family for the shared mechanics alone: the
// table and buttons by their object names, a list of either rule, and a
// double click that puts the texts the test chose into the row.
class RowListProbe : public CHMIRowListDlg
{
    Q_OBJECT
public:
    // Order matters here: the widgets and their object names come first, then InitRowList, and the
    // connection by name last, since that matches only objects that already exist and are named.
    RowListProbe(const ListFormat &format)
    {
        // Must equal the middle part of on_RowListProbe_accepted. connectSlotsByName also
        // considers the dialog itself, and with another name OK would close the dialog without
        // writing the list.
        setObjectName(QStringLiteral("RowListProbe"));
        auto *grid = new QGridLayout(this);
        auto *table = new QTableWidget(this);
        table->setObjectName(QStringLiteral("condiList"));
        // The table spans grid rows 0 to 3, one for each of the four buttons beside it; the button
        // box takes row 4 across both columns.
        grid->addWidget(table, 0, 0, 4, 1);
        int row = 0;
        for (const char *name : {"btnDel", "btnDelAll", "btnUp", "btnDown"}) {
            auto *button = new QPushButton(QLatin1String(name), this);
            button->setObjectName(QLatin1String(name));
            grid->addWidget(button, row++, 1);
        }
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        box->setObjectName(QStringLiteral("buttonBox"));
        grid->addWidget(box, 4, 0, 1, 2);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        resize(700, 400);
        // Hands over the address of m_sList, so a test sets the string before UpdateData and reads
        // the result from it after OK. The 80 is the width tableSetUp expects of the first column.
        InitRowList(table, format, &m_sList, {QStringLiteral("name"), QStringLiteral("value")}, 80);
        QMetaObject::connectSlotsByName(this);
    }

    QString m_sList;
    // The rows EditRow was called with, in call order.
    QList<int> edited;
    // First and second cell text for the next EditRow. With any size other than two the row is
    // left alone, which lets a test use a double click purely for the in-place editor.
    QStringList editTo;

protected:
    void EditRow(int row) override
    {
        edited << row;
        if (editTo.size() == 2)
            ReplaceRow(row, editTo.at(0), editTo.at(1));
    }

private slots:
    // Runs on the dialog's accepted signal, which Cancel does not emit; that is why a cancelled
    // dialog leaves m_sList as it was.
    void on_RowListProbe_accepted() { WriteListText(); }
};

// Reads "a,1#b,2" as the rows a|1 and b|2. An element with a second "," has three fields and
// breaks the rule.
const CHMIRowListDlg::ListFormat kConditions{QStringLiteral("#"), QStringLiteral(","),
                                             CHMIRowListDlg::ExactlyTwo};
const CHMIRowListDlg::ListFormat kMenus{QStringLiteral(";"), QStringLiteral("@"), CHMIRowListDlg::ExactlyTwo};
// Only the first "$" separates: "a$b$c" gives a and b$c, so the second field may hold the
// separator while the first cannot.
const CHMIRowListDlg::ListFormat kAnimation{QStringLiteral("@"), QStringLiteral("$"),
                                            CHMIRowListDlg::FirstAndRest};

// The reading rules as stated for the lists, apart from the dialogs' code:
// split at the row separator, skip empty elements; "exactly two" keeps an
// element that splits into two fields, "first and rest" cuts at the first
// field separator (none: the element twice).
Rows ruleRows(const QString &text, const CHMIRowListDlg::ListFormat &f, QStringList *rejected = nullptr)
{
    Rows rows;
    for (const QString &element : text.split(f.rowSeparator)) {
        if (element.isEmpty())
            continue;
        if (f.rule == CHMIRowListDlg::ExactlyTwo) {
            // split keeps empty parts, so "a," and ",b" both count as two fields, while "abc"
            // gives one and "x,max(a,b)" gives three; the last two go to rejected.
            const QStringList fields = element.split(f.fieldSeparator);
            if (fields.size() == 2)
                rows << fields;
            else if (rejected)
                *rejected << element;
            continue;
        }
        // Nothing is ever rejected under this rule: "abc" has no separator, so at is -1 and the
        // row becomes abc|abc.
        const int at = element.indexOf(f.fieldSeparator);
        rows << (at < 0 ? QStringList{element, element}
                        : QStringList{element.left(at), element.mid(at + f.fieldSeparator.size())});
    }
    return rows;
}

// Each cell must hold an item, as the pointers are used unchecked.
Rows tableRows(const QTableWidget *table)
{
    Rows rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << QStringList{table->item(r, 0)->text(), table->item(r, 1)->text()};
    return rows;
}

// The point is in viewport coordinates, so the mouse events must be sent to the table's viewport
// and not to the table.
QPoint cellCentre(QTableWidget *table, int row, int column)
{
    return table->visualItemRect(table->item(row, column)).center();
}

// The cell editor open in the table; a closed one may linger until it is deleted.
QLineEdit *openEditor(QTableWidget *table)
{
    for (QLineEdit *edit : table->viewport()->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

} // namespace

// Lets the test data carry a ListFormat in a column and QFETCH take it out again. It has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CHMIRowListDlg::ListFormat)

// The row-list editors' shared mechanics: a list text in, the table shown,
// the text written on OK; the buttons and the double click as a user
// presses them.
class tst_RowList : public QObject
{
    Q_OBJECT

    DialogDriver m_drive;

    // The text must be set before UpdateData, which reads it into the table. The window is waited
    // for because the tests click at positions taken from the laid-out cells; a null result means
    // it never appeared, so callers check the pointer first.
    std::unique_ptr<RowListProbe> open(const CHMIRowListDlg::ListFormat &format, const QString &text)
    {
        std::unique_ptr<RowListProbe> d(new RowListProbe(format));
        d->m_sList = text;
        d->UpdateData();
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }
    static QTableWidget *table(QDialog &d) { return DialogDriver::child<QTableWidget>(d, "condiList"); }
    static void press(QDialog &d, const char *name) { DialogDriver::click(d, name); }
    static void ok(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // Clicks the second column; selection is by whole rows, so the column makes no difference to
    // which row becomes current.
    static void clickRow(QTableWidget *t, int row)
    {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, row, 1));
    }

private slots:
    void initTestCase() { m_drive.install(); }
    // QtTest calls this before each test function and again before each data row, so message
    // counts start anew every time.
    void init() { m_drive.reset(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    void readAndWrite_data();
    void readAndWrite();
    void keptRowEditedIsWrittenFromItsCells();
    void tableSetUp();
    void upDownAndDelete();
    void noRowSelected_data();
    void noRowSelected();
    void doubleClickEditsTheCurrentRow();
    void separatorTypedInPlaceIsRefused();
    void cancelLeavesTheText();
};

void tst_RowList::readAndWrite_data()
{
    // The column names must match the QFETCH variables in readAndWrite. "kept" lists, in list
    // order, the elements that break the rule yet must survive unchanged.
    QTest::addColumn<CHMIRowListDlg::ListFormat>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("animation rows") << kAnimation << "0,10$C_C,ffff0000@11,20$L_S,STATE_1" << 2
                                    << "0,10$C_C,ffff0000@11,20$L_S,STATE_1" << QStringList();
    QTest::newRow("first and rest: a$b$c") << kAnimation << "a$b$c" << 1 << "a$b$c" << QStringList();
    // The one text here that grows: read as abc|abc, it is written with both cells.
    QTest::newRow("first and rest: no separator") << kAnimation << "abc" << 1 << "abc$abc" << QStringList();
    QTest::newRow("two conditions") << kConditions << "a,1#b,2" << 2 << "a,1#b,2" << QStringList();
    // Splitting at "#" gives "a,1", an empty element and "b,2"; the empty one makes no row, so the
    // doubled separator is gone from the written text.
    QTest::newRow("empty element skipped") << kConditions << "a,1##b,2" << 2 << "a,1#b,2" << QStringList();
    QTest::newRow("leading separator") << kConditions << "#a,1" << 1 << "a,1" << QStringList();
    QTest::newRow("empty text") << kConditions << "" << 0 << "" << QStringList();
    QTest::newRow("separators only") << kConditions << "###" << 0 << "" << QStringList();
    QTest::newRow("empty fields are fields") << kConditions << ",#a,#,b" << 3 << ",#a,#,b" << QStringList();
    QTest::newRow("comma inside a cell kept as read")
        << kConditions << "x,max(a,b)" << 1 << "x,max(a,b)" << QStringList{"x,max(a,b)"};
    QTest::newRow("single field kept as read") << kConditions << "abc" << 1 << "abc" << QStringList{"abc"};
    // Five elements, one of them empty, make four rows. Two of these break the rule and are
    // written back in their old places.
    QTest::newRow("kept rows among others, one report")
        << kConditions << "a,1#x,max(a,b)#solo##b,2" << 4 << "a,1#x,max(a,b)#solo#b,2"
        << QStringList{"x,max(a,b)", "solo"};
    // The "," is plain text in this format, and "Idle@" still has two fields, the second empty.
    QTest::newRow("menus") << kMenus << "Start@12Open Screen,main.pvg;Stop@15Exit App,;Idle@" << 3
                           << "Start@12Open Screen,main.pvg;Stop@15Exit App,;Idle@" << QStringList();
    // Two "@" make three fields, so the entry is kept as read; the ";;" after it shrinks to a
    // single ";".
    QTest::newRow("menu entry holding a write-data action kept")
        << kMenus << "Write@19Write Data,Pump@1;;Go@12Open Screen,page2.pvg" << 2
        << "Write@19Write Data,Pump@1;Go@12Open Screen,page2.pvg" << QStringList{"Write@19Write Data,Pump@1"};
}

// Separates the shown rows into those the rule reads and those kept as read, checks each group,
// then presses OK and compares the text written.
void tst_RowList::readAndWrite()
{
    QFETCH(CHMIRowListDlg::ListFormat, format);
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(QString, written);
    QFETCH(QStringList, kept);

    auto d = open(format, text);
    QVERIFY(d);
    QTableWidget *t = table(*d);
    QCOMPARE(t->rowCount(), rows);
    QStringList rejected;
    const Rows byRule = ruleRows(text, format, &rejected);
    // Checks the test data against the rule before the dialog is judged by it.
    QCOMPARE(rejected, kept);
    // Rows the rule reads are shown as it reads them; the rest are kept,
    // cut at their first field separator.
    Rows shown = tableRows(t);
    Rows keptShown;
    // Runs from the last row up, so that taking a row out does not shift those still to be
    // visited; prepend restores the list order.
    for (int r = shown.size() - 1; r >= 0; --r) {
        // Joining the cells rebuilds a kept element such as "x" and "max(a,b)". An element without
        // a separator, such as "solo", is recognised by its first cell instead.
        const QString element = shown.at(r).join(format.fieldSeparator);
        if (kept.contains(element) || kept.contains(shown.at(r).at(0))) {
            keptShown.prepend(shown.takeAt(r));
        }
    }
    QCOMPARE(shown, byRule);
    QCOMPARE(keptShown.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        // For "x,max(a,b)" the cut is at 1 and the first cell is "x"; for "abc" there is no cut
        // and the whole element is expected.
        const int at = kept.at(i).indexOf(format.fieldSeparator);
        QCOMPARE(keptShown.at(i).at(0), at < 0 ? kept.at(i) : kept.at(i).left(at));
    }
    // One message for all of them, naming each.
    if (kept.isEmpty()) {
        QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('|')));
    } else {
        QCOMPARE(m_drive.messages.size(), 1);
        for (const QString &element : kept)
            QVERIFY2(m_drive.messages.first().contains(element), qPrintable(m_drive.messages.first()));
    }
    ok(*d);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->m_sList, written);
    // Read back by the rule, the text gives what the table showed.
    QCOMPARE(ruleRows(written, format), byRule);
}

// A row that breaks the rule is written as it was read while untouched, even after a move, and
// from its cells once they have been changed.
void tst_RowList::keptRowEditedIsWrittenFromItsCells()
{
    auto d = open(kConditions, QStringLiteral("a,1#x,max(a,b)"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    QCOMPARE(tableRows(t), (Rows{{"a", "1"}, {"x", "max(a,b)"}}));
    // Moved, it is still the row as read.
    clickRow(t, 1);
    press(*d, "btnUp");
    QCOMPARE(tableRows(t), (Rows{{"x", "max(a,b)"}, {"a", "1"}}));
    ok(*d);
    QCOMPARE(d->m_sList, QStringLiteral("x,max(a,b)#a,1"));

    // Edited in place, it is written from its cells.
    d = open(kConditions, QStringLiteral("x,max(a,b)#a,1"));
    // Reopening destroyed the former dialog together with its table, so the pointer has to be
    // fetched again.
    t = table(*d);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 0, 0));
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 0, 0));
    QLineEdit *editor = openEditor(t);
    QVERIFY(editor);
    DialogDriver::retype(editor, QStringLiteral("y"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the key has been handled.
    QTRY_COMPARE(t->item(0, 0)->text(), QStringLiteral("y"));
    ok(*d);
    QCOMPARE(d->m_sList, QStringLiteral("y,max(a,b)#a,1"));

    // Edited through the member dialog, the same.
    d = open(kConditions, QStringLiteral("abc"));
    t = table(*d);
    // Now the double click changes the row through EditRow as well, replacing the single field
    // "abc" by two proper ones.
    d->editTo = QStringList{QStringLiteral("b"), QStringLiteral("2")};
    d->show();
    clickRow(t, 0);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 0, 1));
    QCOMPARE(d->edited, QList<int>{0});
    // The same double click may also open the in-place editor. Escape discards it; left open, it
    // could commit its own text over the replaced cell when OK takes the focus.
    if (QLineEdit *open = openEditor(t))
        QTest::keyClick(open, Qt::Key_Escape);
    ok(*d);
    QCOMPARE(d->m_sList, QStringLiteral("b,2"));
}

void tst_RowList::tableSetUp()
{
    auto d = open(kConditions, QStringLiteral("a,1"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("name"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("value"));
    QCOMPARE(t->columnWidth(0), 80);
    QCOMPARE(t->columnWidth(1), 450);
    QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
    // A double click is the only way into a cell, so a single click or a key press on a selected
    // row starts no editing.
    QCOMPARE(t->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
    QVERIFY(t->verticalHeader()->isVisible());
    // The items carry their texts and no check state.
    QCOMPARE(t->item(0, 0)->data(Qt::CheckStateRole), QVariant());
}

void tst_RowList::upDownAndDelete()
{
    auto d = open(kMenus, QStringLiteral("A@1;B@2;C@3;D@4"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    // Reads the table anew at each call and joins the first cells, so the row order shows as one
    // word.
    const auto firsts = [t] {
        QString s;
        for (const QStringList &row : tableRows(t))
            s += row.at(0);
        return s;
    };

    // Up twice moves the same row on.
    clickRow(t, 3);
    press(*d, "btnUp");
    QCOMPARE(firsts(), QStringLiteral("ABDC"));
    press(*d, "btnUp");
    QCOMPARE(firsts(), QStringLiteral("ADBC"));
    QCOMPARE(t->currentRow(), 1);
    // The moved row shows selected: the empty end of its second cell is in
    // the selection colour, the row below is not.
    const QImage shot = t->viewport()->grab().toImage();
    const QColor highlight = t->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect moved = t->visualItemRect(t->item(1, 1));
    const QRect below = t->visualItemRect(t->item(2, 1));
    // The cell is wide and its text a single character, so 20 pixels in from the right edge lies
    // on plain background.
    QCOMPARE(QColor(shot.pixel(moved.right() - 20, moved.center().y())), highlight);
    QVERIFY(QColor(shot.pixel(below.right() - 20, below.center().y())) != highlight);
    // Up on the top row and Down on the last change nothing, without a word.
    press(*d, "btnUp");
    press(*d, "btnUp");
    QCOMPARE(firsts(), QStringLiteral("DABC"));
    press(*d, "btnUp");
    QCOMPARE(firsts(), QStringLiteral("DABC"));
    clickRow(t, 3);
    press(*d, "btnDown");
    QCOMPARE(firsts(), QStringLiteral("DABC"));
    // Row 1 is A at this point; Down swaps it with B and the current row follows to 2, which is
    // the row Delete then removes.
    clickRow(t, 1);
    press(*d, "btnDown");
    QCOMPARE(firsts(), QStringLiteral("DBAC"));
    QCOMPARE(t->currentRow(), 2);
    QVERIFY(m_drive.messages.isEmpty());

    // Delete takes the current row at once; this member asks nothing.
    press(*d, "btnDel");
    QCOMPARE(firsts(), QStringLiteral("DBC"));
    QVERIFY(m_drive.messages.isEmpty());
    // Delete all takes every row, without a question.
    press(*d, "btnDelAll");
    QCOMPARE(t->rowCount(), 0);
    QVERIFY(m_drive.messages.isEmpty());
    // Nothing left: Delete does nothing.
    press(*d, "btnDel");
    QCOMPARE(t->rowCount(), 0);
    ok(*d);
    QCOMPARE(d->m_sList, QString());
}

void tst_RowList::noRowSelected_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Up") << "btnUp";
    QTest::newRow("Down") << "btnDown";
}

void tst_RowList::noRowSelected()
{
    QFETCH(QString, button);
    auto d = open(kConditions, QStringLiteral("a,1#b,2"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    // Clears the current cell, so currentRow gives -1. This case is reported, whereas a move
    // beyond either end of the list is silent.
    t->setCurrentItem(nullptr);
    QCOMPARE(t->currentRow(), -1);
    // The temporary byte array lives until the call has returned, so the pointer stays valid
    // throughout press.
    press(*d, button.toLatin1().constData());
    QCOMPARE(m_drive.messages, QStringList{QStringLiteral("No data selected!")});
    QCOMPARE(tableRows(t), (Rows{{"a", "1"}, {"b", "2"}}));
}

// The double click must reach EditRow with the clicked row, and the replaced row must stay
// selected.
void tst_RowList::doubleClickEditsTheCurrentRow()
{
    auto d = open(kConditions, QStringLiteral("a,1#b,2"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    d->editTo = QStringList{QStringLiteral("c"), QStringLiteral("3")};
    clickRow(t, 1);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 1, 1));
    QCOMPARE(d->edited, QList<int>{1});
    QCOMPARE(tableRows(t), (Rows{{"a", "1"}, {"c", "3"}}));
    QVERIFY(t->item(1, 0)->isSelected());
}

void tst_RowList::separatorTypedInPlaceIsRefused()
{
    auto d = open(kConditions, QStringLiteral("a,1#b,2"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    // Opens the in-place editor on the second cell, types and confirms with Return. False means
    // that no editor opened. editTo is empty here, so EditRow changes nothing meanwhile.
    const auto typeInto = [&](int row, const QString &text) -> bool {
        clickRow(t, row);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, row, 1));
        QLineEdit *editor = openEditor(t);
        if (!editor)
            return false;
        DialogDriver::retype(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    };
    QVERIFY(typeInto(0, QStringLiteral("max(1,2)")));
    // The editor commits its text through the event loop after the key press, so the message has
    // to be waited for.
    QTRY_COMPARE(m_drive.messages.size(), 1);
    QVERIFY2(m_drive.messages.first().contains(QStringLiteral("\",\"")), qPrintable(m_drive.messages.first()));
    QVERIFY2(m_drive.messages.first().contains(QStringLiteral("value")), qPrintable(m_drive.messages.first()));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("1"));
    // The row separator is refused like the field separator, and the cell falls back to its former
    // text.
    QVERIFY(typeInto(1, QStringLiteral("2#c")));
    QTRY_COMPARE(m_drive.messages.size(), 2);
    QVERIFY2(m_drive.messages.last().contains(QStringLiteral("\"#\"")), qPrintable(m_drive.messages.last()));
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("2"));
    // A cell holding a separator, left as it was, is no entry to refuse.
    d->m_sList = QStringLiteral("a,1#x,max(a,b)");
    d->UpdateData();
    // Loading the list reports the element that breaks the rule, which accounts for the third
    // message.
    QCOMPARE(m_drive.messages.size(), 3);
    clickRow(t, 1);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 1, 1));
    QLineEdit *unchanged = openEditor(t);
    QVERIFY(unchanged);
    QCOMPARE(unchanged->text(), QStringLiteral("max(a,b)"));
    QTest::keyClick(unchanged, Qt::Key_Return);
    QTRY_VERIFY(!openEditor(t));
    // Gives a late message the chance to arrive before the count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(m_drive.messages.size(), 3);
    d->m_sList = QStringLiteral("a,1#b,2");
    d->UpdateData();
    // Without a separator the typed text stays.
    QVERIFY(typeInto(1, QStringLiteral("b+1")));
    QTRY_COMPARE(t->item(1, 1)->text(), QStringLiteral("b+1"));
    ok(*d);
    // Still three: neither loading the regular list nor typing "b+1" added one.
    QCOMPARE(m_drive.messages.size(), 3);
    QCOMPARE(d->m_sList, QStringLiteral("a,1#b,b+1"));
}

// Moves c up, deletes it and then deletes the rest, so the table is empty when Cancel is pressed;
// the string still holds all three rows because only OK writes it.
void tst_RowList::cancelLeavesTheText()
{
    auto d = open(kConditions, QStringLiteral("a,1#b,2#c,3"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    clickRow(t, 2);
    press(*d, "btnUp");
    press(*d, "btnDel");
    press(*d, "btnDelAll");
    QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(d->m_sList, QStringLiteral("a,1#b,2#c,3"));
}

// The include below brings in the meta-object code of both Q_OBJECT classes, needed because they
// are declared in a source file and not in a header.
QTEST_MAIN(tst_RowList)
#include "tst_rowlist.moc"
