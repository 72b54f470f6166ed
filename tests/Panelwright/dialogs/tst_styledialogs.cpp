/*
 * These tests put a style table or a single style into a dialog, drive its widgets with synthetic
 * mouse events, and read back the table, the returned style or grabbed pixels. Modal dialogs
 * opened along the way are handled by the shared driver: a test queues a callback before the click
 * that opens the dialog, and afterwards checks which dialogs and messages the driver recorded.
 * Dialog inputs are set before UpdateData, which fills the widgets from them. The painting tests
 * need no driver answers; some grab the list's viewport, others call the painter or its brush
 * function on an image.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/dialogs/hmistylepainter.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/penpickerbase.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <memory>

// The style table dialog and the colour theme editor as a user drives them:
// entries clicked and double-clicked, Add, Edit and Delete pressed, the
// editor's pickers chosen with the mouse; judged by the table, the list, the
// returned style and the painted previews.
namespace {

// Compares channel by channel and ignores alpha, so a constant such as 0xF0E0A0 matches an opaque
// pixel of that colour. The limit is inclusive: with tolerance 24, a channel of 200 accepts 224
// but not 225.
bool Similar(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The alpha byte is masked off so that failure messages show only the colour. Leading zeros are
// not padded: pure blue prints as "ff".
QString Hex(QRgb c)
{
    return QString::number(c & 0xFFFFFF, 16);
}

// The caller owns the new style; it normally goes into a Table, whose destructor deletes it.
CGVPShapeDefaultStyle *Style(const QString &name, QColor canvas, QColor fill = QColor(157, 196, 230))
{
    auto *s = new CGVPShapeDefaultStyle;
    s->m_strStyleName = name;
    s->m_crPreviewBk = canvas;
    s->m_crBk = fill;
    return s;
}

// The table a main window would own; frees what is left in it.
struct Table
{
    // The dialogs get the address of this list and change it in place, so a Table is declared
    // before the dialog that uses it: locals are destroyed in reverse order, and the dialog goes
    // first.
    QList<CGVPShapeDefaultStyle *> styles;
    ~Table() { qDeleteAll(styles); }
    // Names in table order, copied out, so that a whole expected table can be compared in one
    // step.
    QStringList names() const
    {
        QStringList out;
        for (const CGVPShapeDefaultStyle *s : styles)
            out << s->m_strStyleName;
        return out;
    }
};

// Reads what the widget shows, not what the table holds. The two can differ: after an edit the
// table says "Warm" while the entry still reads "Green".
QStringList Texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The point is in viewport coordinates, so events using it must be sent to list->viewport(), not
// to the list itself. The row must exist.
QPoint RowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

// An item view takes its mouse events through the viewport.
void ClickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
}

// The plain click comes first, as with a real mouse, so the row is already current when the
// double-click arrives. The point is taken once, so both hit the same spot.
void DoubleClickRow(QListWidget *list, int row)
{
    const QPoint p = RowCentre(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// The name must be the object name of a QPushButton in the dialog. If the press opens a modal
// dialog, the call comes back only after that dialog has been answered, which is why callers can
// check the results on the next line.
void Press(QDialog &d, const char *name)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Meant as the last step of a driver answer: the click closes the dialog, and its result, Accepted
// or Rejected, is passed on as the answer's return value.
int PressBox(QDialog &d, QDialogButtonBox::StandardButton which)
{
    d.findChild<QDialogButtonBox *>()->button(which)->click();
    return d.result();
}

// Picks the entry of that value in one of the pen pickers with the mouse.
bool PickValue(PenPickerCombo *combo, int value)
{
    // Translates the value into its row, since the two differ: in the line width list 0, 2, 4 and
    // so on, the value 14 sits in row 7. A value not in the list makes the pick fail before a
    // popup is opened.
    const int row = combo->ValueList().indexOf(value);
    if (row < 0)
        return false;
    combo->showPopup();
    // The popup may need some event loop turns to appear; clicking earlier would hit a widget not
    // yet shown.
    if (!QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000))
        return false;
    QListWidget *list = combo->ListWidget();
    // A long list shows only part of its entries, so the wanted one is scrolled into view before
    // it is clicked.
    list->scrollToItem(list->item(row));
    // The entries are widgets set on the items, so the click goes to the entry's own widget and
    // not to the viewport as in ClickRow.
    QWidget *entry = list->itemWidget(list->item(row));
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    // The popup closing is the sign that the pick was taken. Waiting for it also means that a
    // following pick does not start while this popup is still open.
    return QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 5000);
}

// Picks the fill style from the fill picker's board with the mouse.
void PickFill(CGVFillStyleCombox *picker, int style)
{
    // showMenu blocks until the menu is closed, so the click has to be scheduled beforehand; the
    // zero timer fires inside the menu's own event loop. With the picker as context, the timer is
    // dropped if the picker is destroyed first.
    QTimer::singleShot(0, picker, [picker, style] {
        for (QToolButton *cell : picker->menu()->findChildren<QToolButton *>()) {
            // The size test picks out the board's cells from other tool buttons in the menu. It
            // stands first, so defaultAction() is only dereferenced for buttons of 32 by 32
            // pixels.
            if (cell->size() == QSize(32, 32) && cell->defaultAction()->data().toInt() == style) {
                QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
                break;
            }
        }
        // If no cell matched, or the click left the menu open, it is closed here; otherwise
        // showMenu below would not return and the test would hang.
        if (picker->menu()->isVisible())
            picker->menu()->close();
    });
    picker->showMenu();
}

// One list entry painted by the delegate straight into an image.
QImage PaintEntry(const QString &text, CGVPShapeDefaultStyle *style, bool selected, QSize size = QSize(400, 60))
{
    // A one-row model is enough for the delegate, so no list widget, scroll position or hover
    // state takes part in the result.
    QStandardItemModel model;
    auto *item = new QStandardItem(text);
    // The style travels as item data under UserRole. With a null style the role stays unset, which
    // is how the entry without a style is produced.
    if (style)
        item->setData(HMIStylePainter::StyleData(style), Qt::UserRole);
    model.appendRow(item);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents. The white fill makes every pixel the delegate leaves
    // alone read as white, which the callers rely on.
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    // Fixes the text colour regardless of the platform's palette, since a test counts dark pixels
    // as text.
    option.palette.setColor(QPalette::Text, Qt::black);
    HMIStylePainter painter;
    QPainter p(&image);
    painter.paint(&p, option, model.index(0, 0));
    // Painting is finished before the image is handed out, so no painter is still active on it.
    p.end();
    return image;
}

} // namespace

// QtTest calls the private slots in the order declared and pairs each test with the slot of the
// same name plus "_data", whose rows it runs one after another. A test and its data slot must
// therefore be renamed together.
class tst_StyleDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests, so recorded dialogs and queued answers can outlast the step that caused
    // them; tests that go on after such a step reset it. Declared after m_dir, it is destroyed
    // before the directory is removed.
    DialogDriver m_driver;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void preselection_data();
    void preselection();
    void tableButtons_data();
    void tableButtons();
    void doubleClick_data();
    void doubleClick();
    void okCancelAndSave();
    void previews_data();
    void previews();
    void selectionBadgeAndEmptyName();
    void fillPictures();
    void fillBrushes_data();
    void fillBrushes();
    void connectorSample_data();
    void connectorSample();
    void entryWithoutStyle_data();
    void entryWithoutStyle();
    void themeEditorFields_data();
    void themeEditorFields();
    void themeEditorPickers();
};

// If the directory is not valid the check returns before the driver is started, and QtTest then
// runs none of the tests.
void tst_StyleDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
}

// QtTest calls this before each data row, not just once per test function, so the driver moves on
// for every row.
void tst_StyleDialogs::init()
{
    m_driver.next();
}

void tst_StyleDialogs::cleanupTestCase()
{
    DialogDriver::stop();
}

// The later of two equal rows wins, so {0, 2} gives 2, and a style found nowhere falls back to row
// 0. An empty table has no row to fall back to, and a list widget reports that as -1.
void tst_StyleDialogs::preselection_data()
{
    QTest::addColumn<int>("tableSize");
    QTest::addColumn<QList<int>>("equalRows"); // rows whose style equals the one handed in
    QTest::addColumn<int>("current");

    QTest::newRow("equals none: first row") << 3 << QList<int>{} << 0;
    QTest::newRow("equals the middle one") << 3 << QList<int>{1} << 1;
    QTest::newRow("equals two: the later one") << 3 << QList<int>{0, 2} << 2;
    QTest::newRow("empty table: no row") << 0 << QList<int>{} << -1;
}

// The list shows the table in its order with the names and the style
// pointers; the last row equal to the style handed in is current.
void tst_StyleDialogs::preselection()
{
    QFETCH(int, tableSize);
    QFETCH(QList<int>, equalRows);
    QFETCH(int, current);

    Table table;
    // The style handed in differs from the generated rows in its name as well as its canvas
    // colour, so a row equals it only when it is copied from it.
    CGVPShapeDefaultStyle page;
    page.m_strStyleName = QStringLiteral("Page");
    page.m_crPreviewBk = QColor(10, 20, 30);
    for (int i = 0; i < tableSize; ++i) {
        CGVPShapeDefaultStyle *s = Style(QStringLiteral("S%1").arg(i), QColor(40 * i, 200, 100));
        // Copies the contents into the existing object; the pointer in the table stays a separate
        // one. With {0, 2} the table thus holds two distinct objects of equal value.
        if (equalRows.contains(i))
            *s = page;
        table.styles << s;
    }
    CHMIStyleDefDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Style Setting"));
    QCOMPARE(dlg.List()->objectName(), QStringLiteral("listStyle"));
    // The style has to be in place before UpdateData, which looks for its equal in the table while
    // filling the list.
    dlg.m_style = page;
    dlg.m_bPick = true;
    dlg.UpdateData(&table.styles);
    QCOMPARE(dlg.List()->count(), tableSize);
    QCOMPARE(dlg.List()->currentRow(), current);
    for (int i = 0; i < tableSize; ++i) {
        QCOMPARE(dlg.List()->item(i)->text(), table.styles.at(i)->m_strStyleName);
        // Compares addresses, not contents: an entry must refer to the table's own object. With
        // two equal rows a comparison by value could not tell them apart.
        QCOMPARE(HMIStylePainter::StyleAt(dlg.List()->model()->index(i, 0)), table.styles.at(i));
    }
    QVERIFY(qobject_cast<HMIStylePainter *>(dlg.List()->itemDelegate()));
    QCOMPARE(dlg.List()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Each row presses one button once. The names describe the table afterwards and the texts the list
// entries; they are separate columns because an edit changes only the former.
void tst_StyleDialogs::tableButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");       // clicked first; -1 leaves no current row
    QTest::addColumn<bool>("yes");      // the editor's OK, or Yes to the question
    QTest::addColumn<QString>("offered"); // the name the editor shows; empty: no editor
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");

    // "Style1" is taken and "Style2" is free although "Style3" exists, so a number taken from the
    // table's size or its last name would not give the offered name.
    const QStringList three{QStringLiteral("Style1"), QStringLiteral("Green"), QStringLiteral("Style3")};
    // The lowest number that no style is named by.
    QTest::newRow("add") << "btnAdd" << 0 << true << "Style2" << (three + QStringList{"Warm"})
                         << (three + QStringList{"Warm"});
    // The answer types a new name and sets a new colour before it cancels, so this row also shows
    // that changes made in the editor are dropped.
    QTest::newRow("add cancelled") << "btnAdd" << 0 << false << "Style2" << three << three;
    QTest::newRow("add without a row") << "btnAdd" << -1 << true << "Style2" << (three + QStringList{"Warm"})
                                       << (three + QStringList{"Warm"});
    // The entry keeps its text; the table's style is renamed.
    QTest::newRow("edit") << "btnEdit" << 1 << true << "Green" << QStringList{"Style1", "Warm", "Style3"} << three;
    QTest::newRow("edit cancelled") << "btnEdit" << 1 << false << "Green" << three << three;
    // The answer would be OK, yet nothing may change: without a current row the editor is not
    // opened at all, hence the empty offered name.
    QTest::newRow("edit without a row") << "btnEdit" << -1 << true << "" << three << three;
    QTest::newRow("delete") << "btnDel" << 0 << true << "" << QStringList{"Green", "Style3"}
                            << QStringList{"Green", "Style3"};
    QTest::newRow("delete answered No") << "btnDel" << 0 << false << "" << three << three;
    // Here the question is still asked, and answered Yes, but there is nothing to delete.
    QTest::newRow("delete without a row") << "btnDel" << -1 << true << "" << three << three;
}

// Add, Edit and Delete change the table at once, whatever ends the dialog.
void tst_StyleDialogs::tableButtons()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QString, offered);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);

    Table table;
    table.styles << Style(QStringLiteral("Style1"), QColor(200, 220, 255))
                 << Style(QStringLiteral("Green"), Qt::green) << Style(QStringLiteral("Style3"), Qt::gray);
    // The pointers as they were before the press, used later to show that Edit writes into the
    // existing object and does not replace it. Only the edited row's pointer is looked at again.
    const QList<CGVPShapeDefaultStyle *> before = table.styles;
    CHMIStyleDefDlg dlg;
    dlg.UpdateData(&table.styles);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // UpdateData has already made a row current, so the cases without one must clear it
    // explicitly. The check below makes sure the wanted starting state was reached before the
    // button is pressed.
    if (row >= 0)
        ClickRow(dlg.List(), row);
    else
        dlg.List()->setCurrentItem(nullptr);
    QCOMPARE(dlg.List()->currentRow(), row);

    QString shownName;
    QColor shownCanvas;
    // Queued before the press because the driver runs it while the press is still in progress.
    // That is also why it may fill the local variables by reference.
    m_driver.answers << [&](QDialog &d) -> int {
        auto *editor = qobject_cast<CHMIColorThemeDlg *>(&d);
        // A dialog of another type is turned down before the editor's child widgets are looked up,
        // as it may not have them; the list of shown dialogs then makes the test fail.
        if (!editor)
            return int(QDialog::Rejected);
        // Name and canvas are read before they are overwritten, so these are the values the editor
        // opened with.
        shownName = d.findChild<QLineEdit *>(QStringLiteral("editName"))->text();
        shownCanvas = d.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->color();
        DialogDriver::type(d, "editName", QStringLiteral("Warm"));
        d.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->setColor(QColor(250, 230, 200));
        return PressBox(d, yes ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    // One flag drives both kinds of reply: the editor's button through the queued answer, and the
    // delete question through this field.
    m_driver.messageAnswer = yes ? QMessageBox::Yes : QMessageBox::No;
    Press(dlg, button.toLatin1().constData());

    // The driver records dialogs by class name. An empty offered name stands for no editor, so
    // both the dialog list and shownName must then be empty.
    QCOMPARE(m_driver.shown, offered.isEmpty() ? QStringList() : QStringList{QStringLiteral("CHMIColorThemeDlg")});
    QCOMPARE(shownName, offered);
    if (button == QLatin1String("btnEdit") && row >= 0)
        QCOMPARE(shownCanvas, QColor(Qt::green));
    // This holds for every delete row, including the one without a current row: the question comes
    // first and does not depend on a selection.
    if (button == QLatin1String("btnDel")) {
        QCOMPARE(m_driver.messages,
                 QStringList{QStringLiteral("Do you really need to delete all selected options? Deleted options "
                                            "cannot be recovered!")});
    } else {
        QVERIFY(m_driver.messages.isEmpty());
    }
    QCOMPARE(table.names(), names);
    QCOMPARE(Texts(dlg.List()), texts);
    QCOMPARE(dlg.List()->count(), table.styles.size());
    // After an addition or a deletion, entry i must still refer to style i; a stale pointer or a
    // shifted row shows up here even when the texts agree.
    for (int i = 0; i < dlg.List()->count(); ++i)
        QCOMPARE(HMIStylePainter::StyleAt(dlg.List()->model()->index(i, 0)), table.styles.at(i));
    // Taken from the expected names, so the cancelled and rowless cases skip the closer checks
    // below.
    const bool changed = names != QStringList{"Style1", "Green", "Style3"};
    if (changed && button != QLatin1String("btnDel")) {
        // Add appends, so its style is the last one; the edit row works on row 1. The canvas must
        // be the colour set in the answer, which shows that more than the name is carried over.
        const CGVPShapeDefaultStyle *edited = button == QLatin1String("btnAdd") ? table.styles.last() : table.styles.at(1);
        QCOMPARE(edited->m_crPreviewBk, QColor(250, 230, 200));
        if (button == QLatin1String("btnEdit"))
            QCOMPARE(edited, before.at(1));
    }
    // A name a deletion freed is offered again.
    if (button == QLatin1String("btnDel") && changed) {
        // Deleting opened no editor, so the answer queued earlier was not used. The driver is
        // reset before a new answer is queued for the Add below.
        m_driver.reset();
        m_driver.answers << [&](QDialog &d) -> int {
            // With "Style1" deleted, "Green" and "Style3" remain and the lowest free number is 1
            // again. The editor is cancelled, so the table still matches the expected names at the
            // end.
            shownName = d.findChild<QLineEdit *>(QStringLiteral("editName"))->text();
            return PressBox(d, QDialogButtonBox::Cancel);
        };
        Press(dlg, "btnAdd");
        QCOMPARE(shownName, QStringLiteral("Style1"));
    }
    // Cancel ends the dialog; the changes stay.
    Press(dlg, "btnCancel");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(table.names(), names);
}

void tst_StyleDialogs::doubleClick_data()
{
    QTest::addColumn<bool>("pick");
    QTest::newRow("pick mode: closes with the style") << true;
    QTest::newRow("management: opens the editor") << false;
}

void tst_StyleDialogs::doubleClick()
{
    QFETCH(bool, pick);

    Table table;
    table.styles << Style(QStringLiteral("One"), Qt::white) << Style(QStringLiteral("Two"), QColor(30, 60, 90))
                 << Style(QStringLiteral("Three"), Qt::yellow);
    CHMIStyleDefDlg dlg;
    dlg.m_bPick = pick;
    dlg.UpdateData(&table.styles);
    // The default style equals none of the three, so row 0 is current. Double-clicking row 1 then
    // shows that the clicked row is used and not the one current before.
    QCOMPARE(dlg.List()->currentRow(), 0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QString offered;
    // Queued in both modes. In pick mode it must stay unused, which the empty list of shown
    // dialogs confirms.
    m_driver.answers << [&](QDialog &d) -> int {
        offered = d.findChild<QLineEdit *>(QStringLiteral("editName"))->text();
        return PressBox(d, QDialogButtonBox::Cancel);
    };
    DoubleClickRow(dlg.List(), 1);
    if (pick) {
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Compares by value: the dialog returns its choice as a copy in m_style, not as a pointer
        // into the table.
        QCOMPARE(dlg.m_style, *table.styles.at(1));
        QVERIFY(m_driver.shown.isEmpty());
    } else {
        QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIColorThemeDlg")});
        QCOMPARE(offered, QStringLiteral("Two"));
        QVERIFY(dlg.isVisible());
        // In management mode the dialog stays open after the cancelled editor and m_style keeps
        // its default value: only picking or OK fills it.
        QCOMPARE(dlg.m_style, CGVPShapeDefaultStyle());
    }
}

// OK returns the current row's style; without a row the style handed in.
void tst_StyleDialogs::okCancelAndSave()
{
    // Each block below uses a dialog of its own, since a result and a returned style belong to one
    // run.
    Table table;
    table.styles << Style(QStringLiteral("One"), Qt::white) << Style(QStringLiteral("Two"), QColor(30, 60, 90));
    CGVPShapeDefaultStyle given;
    given.m_strStyleName = QStringLiteral("Given");
    {
        CHMIStyleDefDlg dlg;
        dlg.m_style = given;
        dlg.UpdateData(&table.styles);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The given style is not in the table, so row 0 is current until this click; the returned
        // style must be that of row 1.
        ClickRow(dlg.List(), 1);
        Press(dlg, "btnOK");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_style, *table.styles.at(1));
    }
    {
        CHMIStyleDefDlg dlg;
        dlg.m_style = given;
        dlg.UpdateData(&table.styles);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.List()->setCurrentItem(nullptr);
        Press(dlg, "btnOK");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Without a current row OK still accepts but leaves m_style alone; it does not fall back
        // to the first row.
        QCOMPARE(dlg.m_style, given);
    }
    {
        // The first style of an empty table is offered "Style1".
        QList<CGVPShapeDefaultStyle *> empty;
        // This list is a plain one without Table's destructor, so the style the dialog adds to it
        // is deleted by hand below.
        CHMIStyleDefDlg dlg;
        dlg.UpdateData(&empty);
        QString offered;
        m_driver.answers << [&](QDialog &d) -> int {
            offered = d.findChild<QLineEdit *>(QStringLiteral("editName"))->text();
            // The name is accepted as offered, without typing, so the new style must carry exactly
            // that suggestion.
            return PressBox(d, QDialogButtonBox::Ok);
        };
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        Press(dlg, "btnAdd");
        QCOMPARE(offered, QStringLiteral("Style1"));
        QCOMPARE(empty.size(), 1);
        QCOMPARE(empty.first()->m_strStyleName, QStringLiteral("Style1"));
        QCOMPARE(dlg.List()->count(), 1);
        qDeleteAll(empty);
        // The editor shown in this block is still on record; without the reset the next block's
        // check that no dialog appeared would fail.
        m_driver.reset();
    }
    {
        CHMIStyleDefDlg dlg;
        dlg.m_style = given;
        // A null table is allowed: the list stays empty, and Add must return without opening the
        // editor.
        dlg.UpdateData(nullptr);
        QCOMPARE(dlg.List()->count(), 0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Without a table there is nothing to add to.
        Press(dlg, "btnAdd");
        QVERIFY(m_driver.shown.isEmpty());
        Press(dlg, "btnCancel");
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.m_style, given);
    }
}

void tst_StyleDialogs::previews_data()
{
    QTest::addColumn<int>("fillType");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<QRgb>("left");  // left of the name, on the middle line
    QTest::addColumn<QRgb>("right"); // right of the name, below the middle line
    QTest::addColumn<QRgb>("edge");  // just inside the upper left edge
    QTest::addColumn<int>("tolerance");

    // The constants have no alpha byte, which is fine since Similar ignores it. The four colours
    // lie far apart, so a probe that hits the wrong area fails clearly.
    const QRgb page = 0xF0E0A0, fill = 0x2060C0, pattern = 0xE02020, line = 0x108010;
    QTest::newRow("solid, outlined") << 1 << 6 << 1 << fill << fill << line << 24;
    QTest::newRow("second colour") << 2 << 6 << 1 << pattern << pattern << line << 24;
    QTest::newRow("dashed outline") << 1 << 6 << 2 << fill << fill << line << 24;
    QTest::newRow("no fill: outline only") << 0 << 6 << 1 << page << page << line << 24;
    // Without a visible outline the fill reaches the edge of the diamond, so the edge probe
    // expects the fill colour. An unknown pen style has the same effect as width 0.
    QTest::newRow("no line: no outline") << 1 << 0 << 1 << fill << fill << fill << 24;
    QTest::newRow("unknown pen style: no outline") << 1 << 6 << 9 << fill << fill << fill << 24;
    // Left to right from the second colour to the first.
    QTest::newRow("gradient left to right") << 18 << 0 << 1 << pattern << fill << pattern << 60;
    // The gradients need a wider tolerance because the probes lie a little way into the colour
    // run. From 0xE0 to 0x20 red changes by 192, so a fifth of the way across it has moved about
    // 38 and at a quarter 48: beyond 24 but within 60.
    QTest::newRow("gradient right to left") << 19 << 0 << 1 << fill << pattern << fill << 60;
}

// The painted entry: page colour around a diamond in the style's pen and
// fill brush, the name in the middle.
void tst_StyleDialogs::previews()
{
    QFETCH(int, fillType);
    QFETCH(int, lineWidth);
    QFETCH(int, penStyle);
    QFETCH(QRgb, left);
    QFETCH(QRgb, right);
    QFETCH(QRgb, edge);
    QFETCH(int, tolerance);

    Table table;
    CGVPShapeDefaultStyle *s = Style(QStringLiteral("A"), QColor(0xF0E0A0), QColor(0x2060C0));
    s->m_crPattern = QColor(0xE02020);
    s->m_crLine = QColor(0x108010);
    s->m_nBrushType = fillType;
    s->m_nLineWidth = lineWidth;
    s->m_nPenStyle = penStyle;
    // With width 0 the connector sample is not painted, so its lines cannot cross the probes in
    // the right half.
    s->m_nOpenLineWidth = 0;
    table.styles << s << Style(QStringLiteral("B"), Qt::white);
    CHMIStyleDefDlg dlg;
    dlg.UpdateData(&table.styles);
    // Selects the other entry, so the one examined has no selection badge.
    dlg.List()->setCurrentRow(1);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget *list = dlg.List();
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 60);
    const QImage shot = list->viewport()->grab().toImage();
    // These two rectangles repeat the painter's margins: a 60 pixel row leaves 56 after the outer
    // margin of 2, and a diamond 48 high after the inner margin of 4. Change the probes along with
    // the painter if either margin changes.
    const QRect r = list->visualItemRect(list->item(0)).adjusted(2, 2, -2, -2);
    const QRect d = r.adjusted(4, 4, -4, -4);
    const QPoint c = d.center();
    // Returns an empty string on a match and the message otherwise. QVERIFY2 works by returning
    // from the function it stands in, so it must be used in the test itself and not in this
    // lambda.
    const auto expect = [&](const QPoint &p, QRgb colour, int tol) {
        const QRgb got = shot.pixel(p);
        return Similar(got, colour, tol) ? QString() : QStringLiteral("%1,%2: %3 not %4").arg(p.x()).arg(p.y())
                                                           .arg(Hex(got)).arg(Hex(colour));
    };
    // Three pixels in from the corner lies outside the diamond, so this is the page colour for
    // every fill and pen.
    QString fault = expect(QPoint(r.left() + 3, r.top() + 3), 0xF0E0A0, 12);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = expect(QPoint(d.left() + d.width() / 5, c.y()), left, tolerance);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // A fifth of the width from the right corner, the diamond reaches 2/5 of its half height of
    // 24, almost 10 pixels, below the middle line; 5 pixels down is therefore still inside.
    fault = expect(QPoint(d.right() - d.width() / 5, c.y() + 5), right, tolerance);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Half way along the upper left edge, two pixels in; a dashed edge
    // is looked at over a dash's length.
    const QPoint mid((c.x() + d.left()) / 2, (d.top() + c.y()) / 2 + 2);
    if (penStyle == 2) {
        bool seen = false;
        // Follows the edge from 12 pixels left to 12 pixels right of the midpoint. Going right the
        // edge climbs, so y falls by dx times the diamond's half height over its half width. One
        // matching point is enough, as the others may lie in a gap.
        for (int dx = -12; dx <= 12 && !seen; ++dx)
            seen = expect(QPoint(mid.x() + dx, mid.y() - qRound(dx * double(c.y() - d.top()) / (c.x() - d.left()))),
                          edge, 40)
                       .isEmpty();
        QVERIFY(seen);
    } else {
        // On the edge the plain rows get 40 instead of 24, while the gradient rows keep their own
        // 60.
        fault = expect(mid, edge, tolerance == 24 ? 40 : tolerance);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// The selected entry carries a blue badge with a white tick in its top right
// corner; a style without a name is painted as one named "Aa".
void tst_StyleDialogs::selectionBadgeAndEmptyName()
{
    Table table;
    table.styles << Style(QString(), QColor(0xF0E0A0)) << Style(QStringLiteral("Aa"), QColor(0xF0E0A0))
                 << Style(QStringLiteral("Aa"), QColor(0xF0E0A0));
    CHMIStyleDefDlg dlg;
    dlg.UpdateData(&table.styles);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Selecting the third entry leaves the first two both unselected, so they can be compared
    // pixel by pixel.
    ClickRow(dlg.List(), 2);
    QListWidget *list = dlg.List();
    // Moves the pointer away from the clicked row and lets the event be handled before the grab,
    // so a hover effect does not colour the picture.
    QTest::mouseMove(&dlg, QPoint(500, 300));
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    QCOMPARE(shot.copy(first.adjusted(2, 2, -2, -2)), shot.copy(second.adjusted(2, 2, -2, -2)));

    const QRect r = list->visualItemRect(list->item(2)).adjusted(2, 2, -2, -2);
    // QRect::right() is the last pixel inside, so starting at right - 31 gives a badge 32 wide
    // that ends exactly at the entry's right edge.
    const QRect badge(r.right() - 31, r.top(), 32, 32);
    // Blue inside the badge away from the tick, white on the tick.
    const QRgb blue = shot.pixel(badge.left() + 4, badge.top() + 4);
    QVERIFY2(Similar(blue, qRgb(70, 165, 223), 12), qPrintable(Hex(blue)));
    const QRectF tick = QRectF(badge).adjusted(6, 6, -6, -6);
    // Half way up the tick's long stroke (its foot lies under the diamond).
    const QRgb white = shot.pixel(int((tick.center().x() + tick.right()) / 2), int(tick.center().y()));
    QVERIFY2(Similar(white, 0xFFFFFF, 40), qPrintable(Hex(white)));
    // The unselected entries show their page colour there.
    const QRect r0 = first.adjusted(2, 2, -2, -2);
    // The same spot as the blue probe: right - 31 + 4 is right - 27, 4 pixels down.
    const QRgb plain = shot.pixel(r0.right() - 27, r0.top() + 4);
    QVERIFY2(Similar(plain, 0xF0E0A0, 12), qPrintable(Hex(plain)));
}

// Fill types from 49 on fill with the kernel's fill pictures; past the last
// picture, or before it is loaded, nothing is filled.
void tst_StyleDialogs::fillPictures()
{
    // The pictures have to be loaded before the first one is asked for; until then these types
    // give no brush.
    gfxData.InitBitmap();
    const QRectF r(0, 0, 100, 50);
    const QBrush first = HMIStylePainter::FillBrush(49, Qt::red, Qt::blue, r);
    QCOMPARE(first.style(), Qt::TexturePattern);
    QCOMPARE(first.texture().toImage(), gfxData.GetFillAt(0)->toImage());
    // Type 49 + n stands for picture n, so 84 is the last one, picture 35, and 85 already gives
    // NoBrush. A negative type is handled the same way.
    const QBrush last = HMIStylePainter::FillBrush(49 + 35, Qt::red, Qt::blue, r);
    QCOMPARE(last.texture().toImage(), gfxData.GetFillAt(35)->toImage());
    QCOMPARE(HMIStylePainter::FillBrush(49 + 36, Qt::red, Qt::blue, r).style(), Qt::NoBrush);
    QCOMPARE(HMIStylePainter::FillBrush(-3, Qt::red, Qt::blue, r).style(), Qt::NoBrush);
    // The patterns are drawn in the first colour.
    const QBrush cross = HMIStylePainter::FillBrush(12, Qt::red, Qt::blue, r);
    QCOMPARE(cross.style(), Qt::CrossPattern);
    QCOMPARE(cross.color(), QColor(Qt::red));
}

void tst_StyleDialogs::fillBrushes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("probes"); // fractions of the rectangle
    QTest::addColumn<QString>("colours");       // f first, s second, g grey, per probe

    // A braced list cannot stand as an operand of <<, so this helper turns it into a QList first.
    // The letters in the last column must match the probes in number and order.
    const auto pts = [](std::initializer_list<QPointF> l) { return QList<QPointF>(l); };
    QTest::newRow("16 top to bottom, second to first") << 16 << pts({{0.5, 0.0}, {0.5, 1.0}}) << "sf";
    QTest::newRow("17 top to bottom, first to second") << 17 << pts({{0.5, 0.0}, {0.5, 1.0}}) << "fs";
    QTest::newRow("19 left to right, first to second") << 19 << pts({{0.0, 0.5}, {1.0, 0.5}}) << "fs";
    QTest::newRow("20 second, first, second downwards") << 20 << pts({{0.5, 0.0}, {0.5, 0.5}, {0.5, 1.0}}) << "sfs";
    QTest::newRow("23 first, second, first rightwards") << 23 << pts({{0.0, 0.5}, {0.5, 0.5}, {1.0, 0.5}}) << "fsf";
    QTest::newRow("24 top left to bottom right") << 24 << pts({{0.0, 0.0}, {1.0, 1.0}}) << "sf";
    QTest::newRow("27 top right to bottom left") << 27 << pts({{1.0, 0.0}, {0.0, 1.0}}) << "fs";
    // The radial probes are measured from the centre: with a side of 200, 0.7 lies 40 pixels out
    // and 0.99 lies 98, just short of the side.
    QTest::newRow("28 radial first, second, first") << 28 << pts({{0.5, 0.5}, {0.7, 0.5}, {0.99, 0.5}}) << "fsf";
    QTest::newRow("31 radial to grey") << 31 << pts({{0.5, 0.5}, {0.7, 0.5}, {0.5, 0.01}}) << "sfg";
    QTest::newRow("34 down to grey") << 34 << pts({{0.5, 0.0}, {0.5, 0.5}, {0.5, 1.0}}) << "sfg";
    QTest::newRow("35 top right to bottom left, grey") << 35 << pts({{1.0, 0.0}, {0.5, 0.5}, {0.0, 1.0}}) << "fsg";
    QTest::newRow("37 second at a fifth, downwards") << 37 << pts({{0.5, 0.0}, {0.5, 0.2}, {0.5, 1.0}}) << "fsg";
    QTest::newRow("38 second at a fifth, rightwards") << 38 << pts({{0.0, 0.5}, {0.2, 0.5}, {1.0, 0.5}}) << "fsg";
    QTest::newRow("42 second at four fifths, rightwards") << 42 << pts({{0.0, 0.5}, {0.8, 0.5}, {1.0, 0.5}}) << "fsg";
    // 0.6 lies 20 pixels from the centre, a fifth of the 100 to the side, where this type has its
    // second stop.
    QTest::newRow("46 radial second at a fifth") << 46 << pts({{0.5, 0.5}, {0.6, 0.5}, {0.5, 0.01}}) << "fsg";
    QTest::newRow("48 second at a third, rightwards") << 48 << pts({{0.0, 0.5}, {0.33, 0.5}, {1.0, 0.5}}) << "fsg";
}

// The gradient fills by pixels: each probe shows the colour of its stop.
void tst_StyleDialogs::fillBrushes()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, probes);
    QFETCH(QString, colours);

    const QColor first(220, 30, 30), second(30, 30, 220), grey(191, 191, 191);
    const QRectF r(0, 0, 200, 200);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.fillRect(r, HMIStylePainter::FillBrush(type, first, second, r));
    }
    for (int i = 0; i < probes.size(); ++i) {
        // A fraction of 1.0 gives 200, one past the last pixel, and is held at 199; 0.2 gives 40.
        // The pixel or so this costs stays within the tolerance of 16: even when red runs from 220
        // to 30 over 20 pixels, it changes by less than 10 per pixel.
        const QPoint at(qBound(0, int(probes.at(i).x() * 200), 199), qBound(0, int(probes.at(i).y() * 200), 199));
        const QChar key = colours.at(i);
        // A letter other than f or s counts as grey.
        const QColor want = key == QLatin1Char('f') ? first : key == QLatin1Char('s') ? second : grey;
        const QRgb got = image.pixel(at);
        QVERIFY2(Similar(got, want.rgb(), 16), qPrintable(QStringLiteral("%1,%2: %3 not %4").arg(at.x()).arg(at.y())
                                                             .arg(Hex(got)).arg(Hex(want.rgb()))));
    }
}

void tst_StyleDialogs::connectorSample_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("3 pixels, solid") << 3 << 1 << true;
    QTest::newRow("width 0: none") << 0 << 1 << false;
    QTest::newRow("unknown pen style: none") << 3 << 7 << false;
}

// The connector sample in the right half: from its centre left, down the
// left edge, along the bottom; in the link colour and width.
void tst_StyleDialogs::connectorSample()
{
    QFETCH(int, width);
    QFETCH(int, penStyle);
    QFETCH(bool, drawn);

    CGVPShapeDefaultStyle s;
    // A blank and not an empty name: an empty one would be painted as "Aa", and its letters could
    // fall on the probes. Without fill and outline the diamond stays invisible too, so only the
    // connector can colour the white page.
    s.m_strStyleName = QStringLiteral(" ");
    s.m_crPreviewBk = Qt::white;
    s.m_nBrushType = 0;
    s.m_nLineWidth = 0;
    s.m_crOpenLine = QColor(200, 0, 0);
    s.m_nOpenLineWidth = width;
    s.m_nPenStyle = penStyle;
    const QImage image = PaintEntry(QStringLiteral("x"), &s, false);
    // R = (2, 2)-(397, 57); its right half shrunk by 4: (203, 6)-(393, 53).
    const QRect half(QPoint(203, 6), QPoint(393, 53));
    // With the centre at (298, 29) the four points are (250, 29) on the middle line, (203, 41) on
    // the left edge, and (298, 53) and (389, 53) on the bottom one.
    const QPoint onLines[] = {{(half.left() + half.center().x()) / 2, half.center().y()},
                              {half.left(), (half.center().y() + half.bottom()) / 2},
                              {half.center().x(), half.bottom()},
                              {half.right() - 4, half.bottom()}};
    for (const QPoint &p : onLines) {
        // When no sample is expected, the same points must show the white page, so the undrawn
        // cases are checked just where the lines would be.
        const QRgb got = image.pixel(p);
        QVERIFY2(Similar(got, drawn ? qRgb(200, 0, 0) : qRgb(255, 255, 255), 40),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(Hex(got))));
    }
    // Nothing above the middle line nor right of the centre on it.
    for (const QPoint &p : {QPoint(half.center().x(), half.top() + 4), QPoint(half.right() - 10, half.center().y()),
                            QPoint(half.center().x(), (half.center().y() + half.bottom()) / 2)})
        QVERIFY2(Similar(image.pixel(p), qRgb(255, 255, 255), 8), qPrintable(Hex(image.pixel(p))));
}

void tst_StyleDialogs::entryWithoutStyle_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("selected: teal plate") << true;
    QTest::newRow("not selected: no plate") << false;
}

// An entry without a style: its text from 12 pixels right and 10 below the
// corner, on a (50, 183, 183) plate when selected.
void tst_StyleDialogs::entryWithoutStyle()
{
    QFETCH(bool, selected);

    const QImage image = PaintEntry(QStringLiteral("WWWW"), nullptr, selected);
    // The probes that follow keep clear of the text, which starts at the left, and of the
    // unpainted margin. Unselected, the entry has no plate and the image's white shows.
    const QRgb plate = selected ? qRgb(50, 183, 183) : qRgb(255, 255, 255);
    for (const QPoint &p : {QPoint(6, 6), QPoint(390, 50), QPoint(300, 30)})
        QVERIFY2(Similar(image.pixel(p), plate, 8), qPrintable(Hex(image.pixel(p))));
    // The corners outside the shrunk rectangle stay unpainted.
    QVERIFY(Similar(image.pixel(0, 0), qRgb(255, 255, 255), 8));
    // Dark text pixels only right of x = 12 and below y = 10.
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only black text is this dark: the teal plate has a grey value of 137 and white has
            // 255, so the same count works for both rows. Columns from 200 on are not searched, as
            // the short text stays on the left.
            if (qGray(image.pixel(x, y)) < 60)
                (x >= 12 && y >= 10 ? inside : outside)++;
        }
    }
    // Makes sure text was painted at all; otherwise no dark pixels outside would prove nothing.
    QVERIFY(inside > 20);
    QCOMPARE(outside, 0);
}

void tst_StyleDialogs::themeEditorFields_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("boldShown");
    QTest::addColumn<int>("weightStored");
    QTest::addColumn<int>("arrows");     // start and end arrow of the style
    QTest::addColumn<int>("arrowsShown");
    QTest::addColumn<int>("italic");

    // The weight collapses to two values: 500 and 900 come back as 700, 400 and 300 as 300. The
    // arrows are held within the spin boxes' range, so -1 becomes 0 and 150 becomes 99.
    QTest::newRow("default weight 500: bold, stored 700") << 500 << true << 700 << -1 << 0 << 0;
    QTest::newRow("weight 400: not bold, stored 300") << 400 << false << 300 << 2 << 2 << 1;
    QTest::newRow("weight 900") << 900 << true << 700 << 3 << 3 << 5;
    QTest::newRow("arrows beyond the spin range") << 300 << false << 300 << 150 << 99 << 0;
}

// The editor shows the style's values in its spin boxes, colour buttons and
// boxes; OK gives them back, the weight as 700 or 300.
void tst_StyleDialogs::themeEditorFields()
{
    QFETCH(int, weight);
    QFETCH(bool, boldShown);
    QFETCH(int, weightStored);
    QFETCH(int, arrows);
    QFETCH(int, arrowsShown);
    QFETCH(int, italic);

    CHMIColorThemeDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Color Theme"));
    QCOMPARE(dlg.m_strName, QStringLiteral("Theme"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    CGVPShapeDefaultStyle s;
    s.m_nWeight = weight;
    s.m_nItalic = italic;
    s.m_nStartArrow = arrows;
    s.m_nEndArrow = arrows;
    // The numbers differ from field to field, so two fields swapped on the way in or out would be
    // noticed.
    s.m_nLineWidth = 8;
    s.m_nOpenLineWidth = 3;
    s.m_nPenStyle = 4;
    s.m_nBrushType = 21;
    s.m_nPointSize = 14;
    s.m_nShadow = 77;
    s.m_crShadow = QColor(1, 2, 3);
    s.m_crPreviewBk = QColor(11, 22, 33);
    s.m_crOpenLine = QColor(44, 55, 66);
    s.m_strStyleName = QStringLiteral("Kept");
    // Style and name are set before UpdateData, which copies them into the widgets; set later,
    // they would not be shown.
    dlg.m_style = s;
    // The dialog's name is separate from the style's own: the edit field shows "Named", while
    // m_strStyleName stays "Kept" to the end. Whoever uses the dialog has to copy the name over.
    dlg.m_strName = QStringLiteral("Named");
    dlg.UpdateData();
    QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("checkBold"))->isChecked(), boldShown);
    QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("checkItalic"))->isChecked(), italic != 0);
    QCOMPARE(dlg.findChild<QSpinBox *>(QStringLiteral("spinStartArrow"))->value(), arrowsShown);
    QCOMPARE(dlg.findChild<QSpinBox *>(QStringLiteral("spinEndArrow"))->value(), arrowsShown);
    QCOMPARE(dlg.findChild<QSpinBox *>(QStringLiteral("spinLineWidth"))->value(), 8);
    QCOMPARE(dlg.findChild<QSpinBox *>(QStringLiteral("spinFillType"))->value(), 21);
    QCOMPARE(dlg.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->color(), QColor(11, 22, 33));
    QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("editName"))->text(), QStringLiteral("Named"));
    // The pickers keep their own choice.
    QCOMPARE(dlg.findChild<PenPickerCombo *>(QStringLiteral("comboLineWidth"))->Value(), 0);

    // Queued before the dialog is run, because the run returns only once the answer has closed it.
    m_driver.answers << [](QDialog &d) { return PressBox(d, QDialogButtonBox::Ok); };
    QCOMPARE(RunHMIDialog(dlg), int(QDialog::Accepted));
    // Reads the widgets back into m_style. It is a separate call after the dialog has been
    // accepted, so the checks below depend on it.
    dlg.Save();
    const CGVPShapeDefaultStyle &out = dlg.m_style;
    QCOMPARE(out.m_nWeight, weightStored);
    // Any value other than zero ticks the box, and a ticked box is stored as 1, so 5 comes back as
    // 1.
    QCOMPARE(out.m_nItalic, italic ? 1 : 0);
    // The limited value is what gets stored: opening and saving a style with arrow 150 leaves 99.
    QCOMPARE(out.m_nStartArrow, arrowsShown);
    QCOMPARE(out.m_nEndArrow, arrowsShown);
    QCOMPARE(out.m_nLineWidth, 8);
    QCOMPARE(out.m_nOpenLineWidth, 3);
    QCOMPARE(out.m_nPenStyle, 4);
    QCOMPARE(out.m_nBrushType, 21);
    QCOMPARE(out.m_nPointSize, 14);
    QCOMPARE(out.m_crPreviewBk, QColor(11, 22, 33));
    QCOMPARE(out.m_crOpenLine, QColor(44, 55, 66));
    QCOMPARE(out.m_crBk, s.m_crBk);
    QCOMPARE(out.m_crFont, s.m_crFont);
    // Carried through untouched.
    QCOMPARE(out.m_nShadow, 77);
    QCOMPARE(out.m_crShadow, QColor(1, 2, 3));
    QCOMPARE(out.m_strStyleName, QStringLiteral("Kept"));
    QCOMPARE(dlg.m_strName, QStringLiteral("Named"));
}

// The pickers feed their spin boxes: a width, not its place in the list;
// an arrow pair from the start picker, the end arrow only from the end one.
void tst_StyleDialogs::themeEditorPickers()
{
    CHMIColorThemeDlg dlg;
    dlg.UpdateData();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *widths = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboLineWidth"));
    QCOMPARE(widths->ValueList(), QList<int>({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}));
    QCOMPARE(dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeStart"))->ValueList().size(), 11);
    // Looks up the box and reads it anew on each call, so it gives the value after the latest
    // pick.
    auto spin = [&dlg](const char *name) { return dlg.findChild<QSpinBox *>(QLatin1String(name))->value(); };

    // Value 14 is in row 7, so a picker that reported its row would leave 7 in the spin box.
    QVERIFY(PickValue(widths, 14));
    QCOMPARE(spin("spinLineWidth"), 14);
    QVERIFY(PickValue(dlg.findChild<PenPickerCombo *>(QStringLiteral("comboLineType")), 3));
    QCOMPARE(spin("spinLineType"), 3);
    // The line-shape width picker keeps the form's (empty) list; what it
    // reports still reaches its spin box.
    auto *shapeWidths = dlg.findChild<PenPickerCombo *>(QStringLiteral("lineShapeWidth"));
    QVERIFY(shapeWidths->ValueList().isEmpty());
    // With an empty list PickValue could only return false, so the picker's own click handler is
    // called directly with a width.
    const int shapeWidth = 6;
    shapeWidths->onClickPenWidget(shapeWidth);
    QCOMPARE(spin("spinLineShapeWidth"), shapeWidth);
    PickFill(dlg.findChild<CGVFillStyleCombox *>(QStringLiteral("btnFillType")), 12);
    QCOMPARE(spin("spinFillType"), 12);

    auto *start = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeStart"));
    auto *end = dlg.findChild<PenPickerCombo *>(QStringLiteral("comboArrowTypeEnd"));
    // Entry 9 of the start picker stands for arrow 3 at both ends, so a single pick sets both
    // boxes.
    QVERIFY(PickValue(start, 9));
    QCOMPARE(QList<int>({spin("spinStartArrow"), spin("spinEndArrow")}), QList<int>({3, 3}));
    // Entry 7 of the end picker changes the end arrow to 0 and must leave the 3 at the start
    // alone.
    QVERIFY(PickValue(end, 7));
    QCOMPARE(QList<int>({spin("spinStartArrow"), spin("spinEndArrow")}), QList<int>({3, 0}));
    // The start picker writes both ends again: entry 5 gives 0 and 2, so the 3 from before is
    // gone, and entry 10 clears both.
    QVERIFY(PickValue(start, 5));
    QCOMPARE(QList<int>({spin("spinStartArrow"), spin("spinEndArrow")}), QList<int>({0, 2}));
    QVERIFY(PickValue(start, 10));
    QCOMPARE(QList<int>({spin("spinStartArrow"), spin("spinEndArrow")}), QList<int>({0, 0}));

    // Save works from the spin boxes, so the picked values reach the style without OK being
    // pressed.
    dlg.Save();
    QCOMPARE(dlg.m_style.m_nLineWidth, 14);
    QCOMPARE(dlg.m_style.m_nPenStyle, 3);
    QCOMPARE(dlg.m_style.m_nBrushType, 12);
    QCOMPARE(dlg.m_style.m_nOpenLineWidth, shapeWidth);
}

// Supplies a main function with a QApplication, which the widgets need. The class with Q_OBJECT is
// defined in this source file and not in a header, so its moc output has to be included at the
// end, after the class.
QTEST_MAIN(tst_StyleDialogs)
#include "tst_styledialogs.moc"
