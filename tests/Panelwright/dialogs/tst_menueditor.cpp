/*
 * Feeds menu texts to the menu editor, works its table and nested dialogs with mouse and keys, and
 * compares the text it hands back. A test sets the dialog's members, calls UpdateData() to fill
 * the widgets, shows the dialog and queues answers in m_drive before the click that opens another
 * dialog. Answers for deeper dialogs are prepended from inside the running one, so that they are
 * next in line. Table contents, expected entries and the runtime readers' results are all turned
 * into Rows, which makes them directly comparable. m_drive also records the dialogs shown and the
 * messages raised, which the tests check after the click returns.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmimenueditordlg.h"
#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmisubmenudlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmiwritedatadlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/taggvstate.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

// The menu editor and its entry dialog as a user drives them, the menu
// texts they write checked against a splitter written from the menu text's
// rules and against the runtime's own menu and condition readers.
namespace {

using Row = QPair<QString, QString>;
using Rows = QList<Row>;

// Rows of a delimited list by the rule "exactly two": split at the row
// separator, skip empty elements, keep the elements that split at the
// field separator into exactly two fields.
Rows splitExactlyTwo(const QString &text, QChar rowSep, QChar fieldSep)
{
    Rows rows;
    if (text.isEmpty())
        return rows;
    for (const QString &element : text.split(rowSep)) {
        // Stray separators yield no row: "A@x,1;;B@y,2" gives two entries.
        if (element.isEmpty())
            continue;
        // "Start@" gives two fields, the second one empty, and is kept. "Title" gives one and
        // "A@B@C" three, so both are dropped.
        const QStringList fields = element.split(fieldSep);
        if (fields.size() == 2)
            rows << Row(fields.at(0), fields.at(1));
    }
    return rows;
}

// Menu text: entries joined by ";", title "@" condition list.
Rows menuEntries(const QString &text)
{
    // "Start@Pump,1;Stop@Pump,0" becomes (Start, "Pump,1") and (Stop, "Pump,0"); the conditions
    // stay one unsplit string.
    return splitExactlyTwo(text, QLatin1Char(';'), QLatin1Char('@'));
}

// Condition list text: rows joined by "#", the two fields by ",".
Rows conditionRows(const QString &text)
{
    // "Pump,1#12Open Screen,page2.pvg" becomes (Pump, 1) and (12Open Screen, page2.pvg). An action
    // is thus a row like a condition, with its parameter as second field.
    return splitExactlyTwo(text, QLatin1Char('#'), QLatin1Char(','));
}

// The table as shown, top to bottom. A cell without an item reads as an empty string, which
// compares equal to a cell with empty text.
Rows tableRows(const QTableWidget *table)
{
    Rows rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << Row(table->item(r, 0) ? table->item(r, 0)->text() : QString(),
                    table->item(r, 1) ? table->item(r, 1)->text() : QString());
    return rows;
}

// The menu as the runtime's reader splits it, brought into the form of menuEntries(). This reader
// takes the output list first, the one in runtimeConditions() takes it second.
Rows runtimeMenu(const QString &text)
{
    QList<tagGV_STATE> list;
    GraphPage::GetMenuStateList(list, text);
    Rows rows;
    for (const tagGV_STATE &s : list)
        rows << Row(s.strName, s.strValue);
    return rows;
}

// Expects the condition part of a single entry, the second field of a menu row, not a whole menu
// text.
Rows runtimeConditions(const QString &text)
{
    QList<tagGV_STATE> list;
    MainWindow::HMIGetStateList(text, list);
    Rows rows;
    for (const tagGV_STATE &s : list)
        rows << Row(s.strName, s.strValue);
    return rows;
}

// Null when no child has that name and type; tableSetUp() uses this to check that the buttons
// exist.
template <class T = QWidget>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

bool shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

// Reports Accepted only for a dialog that really closed. One that stays open after OK counts as
// Rejected, so comparing the result with Accepted also proves that OK was not refused.
int pressButton(QDialog &d, QDialogButtonBox::StandardButton which)
{
    auto *box = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(which), Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

int pressOk(QDialog &d)
{
    return pressButton(d, QDialogButtonBox::Ok);
}

// The point is in viewport coordinates, so the clicks below are sent to table->viewport(). The
// cell must hold an item.
QPoint cellCentre(QTableWidget *table, int row, int column = 0)
{
    return table->visualItemRect(table->item(row, column)).center();
}

// A real click instead of setCurrentCell(), so that the row becomes current and selected the way a
// user does it.
void clickRow(QTableWidget *table, int row)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, row));
}

// The entry dialog opens from within the double click, so its answer has to be queued before this
// is called.
void doubleClickRow(QTableWidget *table, int row)
{
    const QPoint at = cellCentre(table, row);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// An entry dialog answered by typing the title and, unless it is null, the
// condition list by hand.
DialogDriver::Answer typedEntry(const QString &title, const QString &link, bool ok = true)
{
    // Captured by value: the answer runs long after this function has returned, when temporaries
    // passed as title and link are gone.
    return [title, link, ok](QDialog &d) {
        if (!qobject_cast<CHMISubMenuDlg *>(&d) || !QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        DialogDriver::type(d, "editName", title);
        // Null and empty differ here: QString() leaves the field as the dialog filled it, while an
        // empty non-null string is typed into it.
        if (!link.isNull())
            DialogDriver::type(d, "editLink", link);
        // With ok false the fields are filled first and then cancelled, which shows that typed
        // values are dropped.
        return pressButton(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
}

} // namespace

// Rows is the type of a data column in roundTrip_data(). The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)

class tst_MenuEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Tests compare its shown and messages lists as a whole, so they count on the next() in init()
    // for a fresh start at each data row.
    DialogDriver m_drive;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init() { m_drive.next(); }

    void tableSetUp();
    void roundTrip_data();
    void roundTrip();
    void buildMenuAsUser();
    void refusedEntries_data();
    void refusedEntries();
    void editEntry();
    void moveAndDelete();
    void cancelKeepsText();
    void entryConditions_data();
    void entryConditions();
};

// The table of the menu editor: its headers, widths and selection, and
// the constructor's title until UpdateData puts the caller's in.
void tst_MenuEditor::tableSetUp()
{
    // The dialog is not shown in this test; all values are read straight from the constructed
    // widgets.
    CHMIMenuEditorDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Menu Editor"));
    auto *table = child<QTableWidget>(dialog, "condiList");
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Connection value"));
    QCOMPARE(table->columnWidth(0), 80);
    QCOMPARE(table->columnWidth(1), 450);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    // isHidden() tells whether the header was hidden explicitly. isVisible() would be false for
    // any child here, as its window is not on screen.
    QVERIFY(!table->verticalHeader()->isHidden());
    // The name is passed as the failure message, so a missing button is identified.
    for (const char *name : {"btnNew", "btnDel", "btnDelAll", "btnUp", "btnDown"})
        QVERIFY2(child<QPushButton>(dialog, name), name);
    dialog.m_sTitle = QStringLiteral("Right Button Menu");
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Right Button Menu"));

    CHMISubMenuDlg entry;
    QCOMPARE(entry.windowTitle(), QStringLiteral("Sub Menu Item"));
    QCOMPARE(entry.size(), QSize(527, 156));
    // This default lives in the member only: without UpdateData() the name field itself is empty,
    // as buildMenuAsUser() finds.
    QCOMPARE(entry.m_sMenuTitle, QStringLiteral("Menu Item"));
    QCOMPARE(entry.m_sLink, QString());
    QCOMPARE(entry.label->text(), QStringLiteral("Menu title:"));
    QCOMPARE(entry.label_2->text(), QStringLiteral("Execute action:"));
    QVERIFY(entry.editLink->isEnabled());
}

// kept lists the rows the table shows beyond those of menuEntries(), and written is the text
// expected after OK. A row with a non-empty kept also expects one message.
void tst_MenuEditor::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("kept");
    QTest::addColumn<QString>("written");
    const Rows none;
    QTest::newRow("empty") << "" << none << "";
    QTest::newRow("only separators") << ";;;" << none << "";
    // The "@" has to survive although nothing follows it; without it the entry would have one
    // field and be dropped by the splitter.
    QTest::newRow("an entry with no conditions") << "Start@" << none << "Start@";
    // Two of the entries carry several rows or screens: "#" parts the conditions, while "|"
    // between page names is no separator and stays within the field.
    QTest::newRow("several entries, each with its conditions")
        << "Start@Pump,1#12Open Screen,page2.pvg;Stop@Pump,0#Valve,Level > 5;Tank@12Open Screen,tank.pvg|page2.pvg"
        << none
        << "Start@Pump,1#12Open Screen,page2.pvg;Stop@Pump,0#Valve,Level > 5;Tank@12Open Screen,tank.pvg|page2.pvg";
    // Leading, doubled and trailing ";" are gone from the written text, so this input does not
    // come back unchanged.
    QTest::newRow("empty entries skipped") << ";A@x,1;;B@y,2;" << none << "A@x,1;B@y,2";
    // Write data has a row of its own below because its parameter contains "@". "15Exit App," and
    // "20Close Dialog," keep their comma, since a condition row needs two fields even with an
    // empty parameter.
    QTest::newRow("every action but write data")
        << "Mail@10Send Email,mailto:ops;Web@11Open URL,http://panel.local;Open@12Open Screen,a.pvg|b.pvg;"
           "Run@13Run App,/usr/bin/xterm;Show@14Show Dialog,pop.pvg;Quit@15Exit App,;Hide@16Hide Screen,pop.pvg;"
           "Number@17Number Input,Level;Text@18Text Input,Name;Close@20Close Dialog,"
        << none
        << "Mail@10Send Email,mailto:ops;Web@11Open URL,http://panel.local;Open@12Open Screen,a.pvg|b.pvg;"
           "Run@13Run App,/usr/bin/xterm;Show@14Show Dialog,pop.pvg;Quit@15Exit App,;Hide@16Hide Screen,pop.pvg;"
           "Number@17Number Input,Level;Text@18Text Input,Name;Close@20Close Dialog,";
    // Split at "@" the first entry has three fields, so menuEntries() omits it. The table shows it
    // parted at the first "@" only, and it is written back unchanged.
    QTest::newRow("a write data entry kept as read")
        << "Write@19Write Data,Pump@1;Stop@Pump,0" << Rows{Row("Write", "19Write Data,Pump@1")}
        << "Write@19Write Data,Pump@1;Stop@Pump,0";
    QTest::newRow("three fields kept") << "A@B@C;D@" << Rows{Row("A", "B@C")} << "A@B@C;D@";
    // Shown with an empty second column, just like "Start@" would be, yet written back without an
    // "@". The two forms look the same in the table but must not be merged on writing.
    QTest::newRow("a title alone kept") << "Title;D@x,1" << Rows{Row("Title", "")} << "Title;D@x,1";
}

// A menu text goes in by UpdateData and comes back on OK: the rows shown are
// the entries of the independent splitter, in order, plus the entries it
// cannot split, kept and reported once instead of being lost.
void tst_MenuEditor::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(Rows, kept);
    QFETCH(QString, written);
    CHMIMenuEditorDlg dialog;
    dialog.m_sTitle = QStringLiteral("Left Button Menu");
    dialog.m_sMenu = text;
    dialog.UpdateData();
    auto *table = child<QTableWidget>(dialog, "condiList");
    const Rows shown_ = tableRows(table);
    // The kept rows are taken out of a copy of the table. What remains must equal the splitter's
    // entries in the same order, and removeOne() drops a single occurrence, so an extra duplicate
    // would still be noticed.
    Rows split = shown_;
    for (const Row &row : kept) {
        QVERIFY(split.contains(row));
        split.removeOne(row);
    }
    QCOMPARE(split, menuEntries(text));
    // The message comes while UpdateData() fills the table, before the dialog is on screen.
    QCOMPARE(m_drive.messages.size(), kept.isEmpty() ? 0 : 1);
    QVERIFY(shown(dialog));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sMenu, written);
    // The runtime shows the same entries as the splitter, and reads each
    // entry's conditions into the same rows.
    QCOMPARE(runtimeMenu(written), menuEntries(written));
    // The readers get the written text, not the input. Kept entries such as "A@B@C" are absent
    // from both sides here, so only the entries that split cleanly are compared.
    for (const Row &entry : menuEntries(written))
        QCOMPARE(runtimeConditions(entry.second), conditionRows(entry.second));
}

// A menu made from nothing through the buttons and the nested dialogs:
// conditions made in the condition dialog, conditions typed by hand, an
// empty title and a cancelled entry that add nothing.
void tst_MenuEditor::buildMenuAsUser()
{
    CHMIMenuEditorDlg dialog;
    dialog.m_sTitle = QStringLiteral("Right Button Menu");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *table = child<QTableWidget>(dialog, "condiList");

    // Filled inside the answers and compared after the click returns: QCOMPARE cannot be used in
    // lambdas that return a dialog result.
    QString entryTitle, entryName, entryLink, conditionsTitle, conditionsGiven;
    m_drive.answers << [&](QDialog &d) {
        auto *entry = qobject_cast<CHMISubMenuDlg *>(&d);
        // A wrong or unexposed dialog is rejected, which leaves these strings and the table
        // without the expected values.
        if (!entry || !QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        // Opened as constructed.
        entryTitle = d.windowTitle();
        entryName = entry->editName->text();
        entryLink = entry->editLink->text();
        DialogDriver::type(d, "editName", QStringLiteral("Start"));
        // Prepended right before the click that opens the condition dialog, so it is the next
        // answer to be used, ahead of others still waiting. The same pattern repeats at each
        // deeper level.
        m_drive.answers.prepend([&](QDialog &c) {
            auto *conditions = qobject_cast<CHMIConditionSetDlg *>(&c);
            if (!conditions || !QTest::qWaitForWindowExposed(&c))
                return int(QDialog::Rejected);
            conditionsTitle = c.windowTitle();
            conditionsGiven = conditions->m_sConditions;
            m_drive.answers.prepend([](QDialog &x) {
                if (!qobject_cast<CHMITagExpressDlg *>(&x) || !QTest::qWaitForWindowExposed(&x))
                    return int(QDialog::Rejected);
                // The two fields become the condition row "Pump,1".
                DialogDriver::type(x, "tagFirst", QStringLiteral("Pump"));
                DialogDriver::type(x, "tagEdit", QStringLiteral("1"));
                return pressOk(x);
            });
            DialogDriver::click(c, "btnNew");
            m_drive.answers.prepend([](QDialog &a) {
                if (!qobject_cast<CHMINewActionDlg *>(&a) || !QTest::qWaitForWindowExposed(&a))
                    return int(QDialog::Rejected);
                // If the action cannot be chosen from the combo box the dialog is rejected, and
                // the row comparison at the end fails.
                if (!DialogDriver::choose(a, "comboAct", QStringLiteral("12Open Screen")))
                    return int(QDialog::Rejected);
                DialogDriver::type(a, "editPara", QStringLiteral("page2.pvg"));
                return pressOk(a);
            });
            // Adds the second row, "12Open Screen,page2.pvg", behind the condition made above.
            // Order matters, as the rows are joined by "#" as they stand.
            DialogDriver::click(c, "btnAction");
            return pressOk(c);
        });
        // When this click returns, the condition dialog has closed and its list is in the entry's
        // field, so OK can take it together with the title.
        DialogDriver::click(d, "btnSelect");
        return pressOk(d);
    };
    // The whole chain of four dialogs runs inside this one click, which is why the locals captured
    // by reference are still alive.
    DialogDriver::click(dialog, "btnNew");
    // Listed in the order of opening: the tag dialog from the condition dialog's New button comes
    // before the action dialog.
    QCOMPARE(m_drive.shown, (QStringList{"CHMISubMenuDlg", "CHMIConditionSetDlg", "CHMITagExpressDlg",
                                         "CHMINewActionDlg"}));
    QCOMPARE(entryTitle, QStringLiteral("Sub Menu Item"));
    QCOMPARE(entryName, QString());
    QCOMPARE(entryLink, QString());
    QCOMPARE(conditionsTitle, QStringLiteral("Left Button Up Conditions"));
    QCOMPARE(conditionsGiven, QString());
    QCOMPARE(tableRows(table), (Rows{Row("Start", "Pump,1#12Open Screen,page2.pvg")}));
    QCOMPARE(table->currentRow(), 0);

    m_drive.answers << typedEntry(QStringLiteral("Stop"), QStringLiteral("Pump,0"));
    DialogDriver::click(dialog, "btnNew");
    // An empty title and a cancelled entry add no row.
    m_drive.answers << typedEntry(QString(), QStringLiteral("Pump,5"));
    DialogDriver::click(dialog, "btnNew");
    // Title and conditions would both do for a new row; Cancel alone keeps it out.
    m_drive.answers << typedEntry(QStringLiteral("Never"), QStringLiteral("Pump,7"), false);
    DialogDriver::click(dialog, "btnNew");
    QCOMPARE(tableRows(table), (Rows{Row("Start", "Pump,1#12Open Screen,page2.pvg"), Row("Stop", "Pump,0")}));
    // Still the row of "Stop", the last one really added; neither of the two attempts moved the
    // current row.
    QCOMPARE(table->currentRow(), 1);
    // The empty title is dropped silently, unlike the separators in refusedEntries(), which raise
    // a message.
    QVERIFY(m_drive.messages.isEmpty());

    // m_sMenu is read below without a call to Save(): closing by OK has to be enough to fill it.
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    const QString menu = QStringLiteral("Start@Pump,1#12Open Screen,page2.pvg;Stop@Pump,0");
    QCOMPARE(dialog.m_sMenu, menu);
    QCOMPARE(menuEntries(menu), tableRows(table));
    // What the runtime makes of it: two menu items, and for the first one
    // an assignment and the page opening.
    QCOMPARE(runtimeMenu(dialog.m_sMenu), menuEntries(menu));
    QCOMPARE(runtimeConditions(runtimeMenu(dialog.m_sMenu).at(0).second),
             (Rows{Row("Pump", "1"), Row("12Open Screen", "page2.pvg")}));
    QCOMPARE(runtimeConditions(runtimeMenu(dialog.m_sMenu).at(1).second), (Rows{Row("Pump", "0")}));
}

// character is the separator the message must name. With writeData set, link is not typed but read
// back from the dialogs, so its column is empty.
void tst_MenuEditor::refusedEntries_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("writeData");
    QTest::addColumn<QString>("character");
    QTest::newRow("a title holding \";\"") << "Mix;Tank" << "Pump,1" << false << ";";
    QTest::newRow("a title holding \"@\"") << "Mix@Tank" << "Pump,1" << false << "@";
    QTest::newRow("typed conditions holding \";\"") << "Mix" << "Pump,1;x" << false << ";";
    // Neither field is typed with a separator here; the "@" comes from the write data parameter,
    // where it joins tag and value as "Pump@1".
    QTest::newRow("a write data action made in the dialogs") << "Write" << "" << true << "@";
}

// An entry that holds a separator of the menu text would split differently
// when read back, here and in the runtime: it is refused with a message
// naming the character, and the table keeps its rows.
void tst_MenuEditor::refusedEntries()
{
    QFETCH(QString, title);
    QFETCH(QString, link);
    QFETCH(bool, writeData);
    QFETCH(QString, character);
    CHMIMenuEditorDlg dialog;
    // One entry beforehand, so the checks show that a refusal neither adds a row nor harms the
    // existing one.
    dialog.m_sMenu = QStringLiteral("Stop@Pump,0");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *table = child<QTableWidget>(dialog, "condiList");
    if (!writeData) {
        m_drive.answers << typedEntry(title, link);
    } else {
        m_drive.answers << [&](QDialog &d) {
            if (!qobject_cast<CHMISubMenuDlg *>(&d) || !QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            DialogDriver::type(d, "editName", title);
            // This level and the action level below do not check the class of the dialog; the
            // comparison of m_drive.shown further down does that for the chain.
            m_drive.answers.prepend([&](QDialog &c) {
                if (!QTest::qWaitForWindowExposed(&c))
                    return int(QDialog::Rejected);
                m_drive.answers.prepend([&](QDialog &a) {
                    if (!QTest::qWaitForWindowExposed(&a)
                        || !DialogDriver::choose(a, "comboAct", QStringLiteral("19Write Data")))
                        return int(QDialog::Rejected);
                    m_drive.answers.prepend([](QDialog &w) {
                        if (!qobject_cast<CHMIWriteDataDlg *>(&w) || !QTest::qWaitForWindowExposed(&w))
                            return int(QDialog::Rejected);
                        DialogDriver::type(w, "editTag", QStringLiteral("Pump"));
                        auto *value = child<QPlainTextEdit>(w, "editValue");
                        // The keys are sent to this widget one by one, so it takes the focus
                        // first.
                        value->setFocus();
                        QTest::keyClicks(value, QStringLiteral("1"));
                        return pressOk(w);
                    });
                    DialogDriver::click(a, "btnSelect");
                    return pressOk(a);
                });
                DialogDriver::click(c, "btnAction");
                return pressOk(c);
            });
            DialogDriver::click(d, "btnSelect");
            // Reuses the fetched variable to carry the field's text out of the answer. It is read
            // before OK, while the entry dialog still exists.
            link = child<QLineEdit>(d, "editLink")->text();
            return pressOk(d);
        };
    }
    DialogDriver::click(dialog, "btnNew");
    if (writeData) {
        QCOMPARE(m_drive.shown, (QStringList{"CHMISubMenuDlg", "CHMIConditionSetDlg", "CHMINewActionDlg",
                                             "CHMIWriteDataDlg"}));
        // Makes sure the refused entry really held the "@", so the message below has the cause
        // this row is about.
        QCOMPARE(link, QStringLiteral("19Write Data,Pump@1"));
    }
    QCOMPARE(m_drive.messages.size(), 1);
    // The character is searched for together with its double quotes, so a bare one elsewhere in
    // the message does not count.
    QVERIFY2(m_drive.messages.first().contains(QLatin1Char('"') + character + QLatin1Char('"')),
             qPrintable(m_drive.messages.first()));
    QCOMPARE(tableRows(table), (Rows{Row("Stop", "Pump,0")}));
    // A refused entry must not block the editor: OK still closes it and returns the text it was
    // given.
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sMenu, QStringLiteral("Stop@Pump,0"));
}

// A double click edits the entry through the entry dialog, seeded from the
// row; an emptied title leaves the row as it was.
void tst_MenuEditor::editEntry()
{
    CHMIMenuEditorDlg dialog;
    dialog.m_sMenu = QStringLiteral("Start@Pump,1;Stop@Pump,0");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *table = child<QTableWidget>(dialog, "condiList");
    // Start values that the dialog cannot show, so an answer that bails out early is caught by the
    // comparisons below.
    QString seenName, seenLink;
    int nameSize = 0, linkSize = 0;
    bool nameFocus = false;
    m_drive.answers << [&](QDialog &d) {
        auto *entry = qobject_cast<CHMISubMenuDlg *>(&d);
        if (!entry || !QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        seenName = entry->editName->text();
        seenLink = entry->editLink->text();
        nameSize = entry->editName->font().pointSize();
        linkSize = entry->editLink->font().pointSize();
        // Focus can arrive later than the window's exposure, so it is polled for a limited time
        // instead of being read once. This must come before the typing below, which may move it.
        nameFocus = QTest::qWaitFor([&] { return QApplication::focusWidget() == entry->editName; });
        DialogDriver::type(d, "editName", QStringLiteral("Halt"));
        DialogDriver::type(d, "editLink", QStringLiteral("Pump,0#Valve,0"));
        return pressOk(d);
    };
    // Row 1 is "Stop", so the entry dialog must be seeded with "Stop" and "Pump,0", not with the
    // first row.
    doubleClickRow(table, 1);
    QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CHMISubMenuDlg")});
    QCOMPARE(seenName, QStringLiteral("Stop"));
    QCOMPARE(seenLink, QStringLiteral("Pump,0"));
    QCOMPARE(nameSize, 13);
    QCOMPARE(linkSize, 13);
    QVERIFY(nameFocus);
    // The double click also opens the cell for typing; Escape leaves it.
    QTest::keyClick(table->viewport()->focusWidget() ? table->viewport()->focusWidget() : table, Qt::Key_Escape);
    QCOMPARE(tableRows(table), (Rows{Row("Start", "Pump,1"), Row("Halt", "Pump,0#Valve,0")}));
    // The entry is changed in place: it stays at row 1 and stays current instead of being removed
    // and appended.
    QCOMPARE(table->currentRow(), 1);

    // The new conditions "Pump,9" go with the empty title: neither column of the row may change.
    m_drive.answers << typedEntry(QString(), QStringLiteral("Pump,9"));
    doubleClickRow(table, 0);
    QTest::keyClick(table->viewport()->focusWidget() ? table->viewport()->focusWidget() : table, Qt::Key_Escape);
    QCOMPARE(tableRows(table), (Rows{Row("Start", "Pump,1"), Row("Halt", "Pump,0#Valve,0")}));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sMenu, QStringLiteral("Start@Pump,1;Halt@Pump,0#Valve,0"));
}

// Up and Down move the current entry and keep it current; with no current
// entry they say so; Delete removes without asking; Delete all empties.
void tst_MenuEditor::moveAndDelete()
{
    CHMIMenuEditorDlg dialog;
    dialog.m_sMenu = QStringLiteral("A@x,1;B@y,2;C@z,3");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *table = child<QTableWidget>(dialog, "condiList");
    // A freshly filled table has no current row, which the two clicks below depend on to get their
    // message.
    QCOMPARE(table->currentRow(), -1);
    DialogDriver::click(dialog, "btnUp");
    DialogDriver::click(dialog, "btnDown");
    QCOMPARE(m_drive.messages, (QStringList{"No data selected!", "No data selected!"}));
    // Emptied so that the later isEmpty() checks cover just the moves and the delete.
    m_drive.messages.clear();

    // Starting from A, B, C with C current, the first Up gives A, C, B and the second C, A, B.
    clickRow(table, 2);
    DialogDriver::click(dialog, "btnUp");
    DialogDriver::click(dialog, "btnUp");
    QCOMPARE(tableRows(table), (Rows{Row("C", "z,3"), Row("A", "x,1"), Row("B", "y,2")}));
    QCOMPARE(table->currentRow(), 0);
    // The moved entry is shown selected: its row in the highlight colour.
    const QImage shot = table->viewport()->grab().toImage();
    // Samples near the right end of the second column, clear of the short text at its left. The
    // column is 450 wide and may reach past the viewport, so the position is limited to the image
    // before stepping 4 pixels in.
    const int x = std::min(table->visualItemRect(table->item(0, 1)).right(), shot.width() - 1) - 4;
    const QColor top = shot.pixelColor(x, table->visualItemRect(table->item(0, 1)).center().y());
    const QColor below = shot.pixelColor(x, table->visualItemRect(table->item(1, 1)).center().y());
    // Which palette group paints the selection depends on whether the window is active during the
    // run, so both highlight colours are accepted.
    QVERIFY2(top == table->palette().color(QPalette::Active, QPalette::Highlight)
                 || top == table->palette().color(QPalette::Inactive, QPalette::Highlight),
             qPrintable(top.name()));
    // The row below must have the plain background, which shows that the highlight moved with the
    // entry and was not left behind.
    QCOMPARE(below, table->palette().color(QPalette::Base));
    // At the top Up does nothing, and says nothing.
    DialogDriver::click(dialog, "btnUp");
    QCOMPARE(tableRows(table).first(), Row("C", "z,3"));
    // From C, A, B two clicks lead over A, C, B to A, B, C. The third finds C in the last row and
    // must change nothing and raise no message.
    DialogDriver::click(dialog, "btnDown");
    DialogDriver::click(dialog, "btnDown");
    DialogDriver::click(dialog, "btnDown");
    QCOMPARE(tableRows(table), (Rows{Row("A", "x,1"), Row("B", "y,2"), Row("C", "z,3")}));
    QCOMPARE(table->currentRow(), 2);
    QVERIFY(m_drive.messages.isEmpty());

    // Moving left C current, so B is clicked first for Delete to act on the middle row.
    clickRow(table, 1);
    DialogDriver::click(dialog, "btnDel");
    QVERIFY(m_drive.messages.isEmpty());
    QCOMPARE(tableRows(table), (Rows{Row("A", "x,1"), Row("C", "z,3")}));
    QCOMPARE(pressOk(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sMenu, QStringLiteral("A@x,1;C@z,3"));

    // A second dialog, because the first one has been closed by OK.
    CHMIMenuEditorDlg all;
    all.m_sMenu = QStringLiteral("A@x,1;B@y,2");
    all.UpdateData();
    QVERIFY(shown(all));
    DialogDriver::click(all, "btnDelAll");
    QVERIFY(m_drive.messages.isEmpty());
    QCOMPARE(child<QTableWidget>(all, "condiList")->rowCount(), 0);
    QCOMPARE(pressOk(all), int(QDialog::Accepted));
    // An empty table is written as an empty text, with no separator left over.
    QCOMPARE(all.m_sMenu, QString());
}

// Cancel after adding, editing and deleting leaves the caller's text.
void tst_MenuEditor::cancelKeepsText()
{
    // The empty entry between the two ";" is deliberate: writing the table back would drop it, so
    // even a rewrite without any edit would be noticed.
    const QString given = QStringLiteral("A@x,1;;B@y,2");
    CHMIMenuEditorDlg dialog;
    dialog.m_sMenu = given;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    auto *table = child<QTableWidget>(dialog, "condiList");
    m_drive.answers << typedEntry(QStringLiteral("New"), QStringLiteral("Pump,1"));
    DialogDriver::click(dialog, "btnNew");
    m_drive.answers << typedEntry(QStringLiteral("Renamed"), QStringLiteral("Pump,2"));
    doubleClickRow(table, 0);
    clickRow(table, 1);
    DialogDriver::click(dialog, "btnDel");
    // Two entries, plus "New", minus the deleted "B" make two. The count shows that the edits took
    // effect in the table before Cancel.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(pressButton(dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
    QCOMPARE(dialog.m_sMenu, given);
}

// field is the text expected in the entry's condition field once the condition dialog has closed.
void tst_MenuEditor::entryConditions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("field");
    // The list given is "Pump,1" and the condition dialog adds "Valve,0", so the result is
    // "Pump,1#Valve,0" with no trace of "Typed,2".
    QTest::newRow("accepted: the dialog's list replaces the typing") << "Typed,2" << true << "Pump,1#Valve,0";
    QTest::newRow("cancelled: the typing stays") << "Typed,2" << false << "Typed,2";
}

// The entry's "..." starts the condition dialog from the entry's list as
// given, not from what was typed since; its OK replaces the field.
void tst_MenuEditor::entryConditions()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, field);
    CHMISubMenuDlg entry;
    entry.m_sMenuTitle = QStringLiteral("Start");
    entry.m_sLink = QStringLiteral("Pump,1");
    entry.UpdateData();
    QVERIFY(shown(entry));
    // Makes the field differ from m_sLink, so that the list given to the condition dialog shows
    // which of the two it came from.
    DialogDriver::type(entry, "editLink", typed);
    QString given;
    m_drive.answers << [&](QDialog &c) {
        auto *conditions = qobject_cast<CHMIConditionSetDlg *>(&c);
        if (!conditions || !QTest::qWaitForWindowExposed(&c))
            return int(QDialog::Rejected);
        given = conditions->m_sConditions;
        m_drive.answers.prepend([](QDialog &x) {
            if (!QTest::qWaitForWindowExposed(&x))
                return int(QDialog::Rejected);
            DialogDriver::type(x, "tagFirst", QStringLiteral("Valve"));
            DialogDriver::type(x, "tagEdit", QStringLiteral("0"));
            return pressOk(x);
        });
        DialogDriver::click(c, "btnNew");
        // The row "Valve,0" has been added by now in both cases, so the cancelled run also proves
        // that the condition dialog's changes are dropped.
        return pressButton(c, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    };
    DialogDriver::click(entry, "btnSelect");
    QCOMPARE(given, QStringLiteral("Pump,1"));
    QCOMPARE(entry.editLink->text(), field);
    // An accepted list goes into the member at once. After Cancel the member still holds "Pump,1"
    // while the field shows "Typed,2".
    QCOMPARE(entry.m_sLink, accept ? field : QStringLiteral("Pump,1"));
    QCOMPARE(pressOk(entry), int(QDialog::Accepted));
    // Save() takes over what the field shows, so in the cancelled case m_sLink changes from
    // "Pump,1" to the typed "Typed,2" only here.
    entry.Save();
    QCOMPARE(entry.m_sMenuTitle, QStringLiteral("Start"));
    QCOMPARE(entry.m_sLink, field);
}

QTEST_MAIN(tst_MenuEditor)
#include "tst_menueditor.moc"
