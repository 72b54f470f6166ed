/*
 * Checks that the text of a condition list survives the editing dialogs and still means the same
 * to the runtime. Expected rows come from small parsers of the test's own, conditionRows and
 * actionsOf, so a mistake in the dialogs' parsing cannot hide itself. Nested dialogs are answered
 * by functions queued in m_drive before the button that opens them is pressed; they are used up in
 * the order the dialogs open, and a dialog opened from within another takes the next one. The
 * driver also records dialogs and messages, and init() clears it before each run.
 */
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chminewactiondlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/dialogs/chmiwritedatadlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/shapeactions.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "dialogdriver.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shapes/gvbuttonshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

using Rows = QList<QStringList>;

// The condition list as the lists are described, apart from the dialogs'
// code: rows at "#", empty ones skipped, a row is exactly two fields at ",".
Rows conditionRows(const QString &text, QStringList *dropped = nullptr)
{
    Rows rows;
    for (const QString &part : text.split(QLatin1Char('#'))) {
        if (part.isEmpty())
            continue;
        const QStringList fields = part.split(QLatin1Char(','));
        // For "x,max(a,b)" the split gives three fields, "x", "max(a" and "b)", so the whole
        // element goes to dropped instead of rows. "15Exit App," gives two fields, the second
        // empty, and counts as a row.
        if (fields.size() == 2)
            rows << fields;
        else if (dropped)
            *dropped << part;
    }
    return rows;
}

// An action row: its first two characters are a number of 10 or more.
int code(const QString &first)
{
    // "12abc" gives 12, while "9x" and "Level" fail to convert and give 0, which no caller takes
    // for an action.
    bool ok = false;
    const int n = first.left(2).toInt(&ok);
    return ok ? n : 0;
}

// item() returns null for a cell that was never filled, so both cells of each row must hold an
// item.
Rows tableRows(const QTableWidget *table)
{
    Rows rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << QStringList{table->item(r, 0)->text(), table->item(r, 1)->text()};
    return rows;
}

// The project's page folder for the screen chooser.
class Pages : public GVPageFolderProvider
{
public:
    // Returned exactly as stored, so whoever sets the folder decides about the trailing slash.
    QString GetPvgPath() const override { return folder; }
    QString folder;
};

// What the runtime's reader makes of a text, in the test's words.
QStringList runtimeActions(const QString &text)
{
    // "12Open Screen,A.pvg" becomes "12 A.pvg": the entry's wording is lost and only number and
    // argument remain. actionsOf builds the same form, so the two lists can be compared directly.
    QStringList out;
    for (const ShapeAction &a : ParseShapeActions(text))
        out << QStringLiteral("%1 %2").arg(a.code).arg(a.argument);
    return out;
}

// The action rows of those rows that the runtime runs: codes 10 to 20.
QStringList actionsOf(const Rows &rows)
{
    QStringList out;
    for (const QStringList &row : rows) {
        // A row such as "99Beep,x" has a code but lies outside the range, and an assignment such
        // as "Level,1" has code 0; both are left out.
        const int c = code(row.at(0));
        if (c >= 10 && c <= 20)
            out << QStringLiteral("%1 %2").arg(c).arg(row.at(1));
    }
    return out;
}

} // namespace

// QtTest keeps column values in QVariant, so the list type must be known to the meta type system
// before addActionRows can use it as a column.
Q_DECLARE_METATYPE(QList<DialogDriver::Answer>)

// The condition dialog and its action and write-data dialogs, through their
// real widgets: list texts in and out, rows added and edited as a user
// does with the nested dialogs answered through the runner, and the texts
// read by the runtime's own readers.
class tst_ConditionDlg : public QObject
{
    Q_OBJECT

    using Answer = DialogDriver::Answer;

    DialogDriver m_drive;
    QTemporaryDir m_dir;
    Pages m_pages;

    // The text must be in m_sConditions before UpdateData(), which fills the widgets from it.
    // Mouse clicks need a window on screen, so a window that is never exposed gives null, and
    // callers check the result first.
    std::unique_ptr<CHMIConditionSetDlg> open(const QString &text)
    {
        std::unique_ptr<CHMIConditionSetDlg> d(new CHMIConditionSetDlg);
        d->m_sTitle = QStringLiteral("Left Button Up Conditions");
        d->m_sConditions = text;
        d->UpdateData();
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }
    static QTableWidget *table(QDialog &d) { return DialogDriver::child<QTableWidget>(d, "condiList"); }
    static void press(QDialog &d, const char *name) { DialogDriver::click(d, name); }
    // OK of the button box; Rejected while a refused OK keeps the dialog open.
    static int ok(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // A dialog that is still visible has refused OK, and its result() would not be an answer
        // yet.
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }
    static int cancel(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    }
    static void clickRow(QTableWidget *t, int row)
    {
        // The click lands in the second column, so the row must exist and have an item there.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
    }
    static void doubleClickRow(QTableWidget *t, int row)
    {
        // The single click first makes the row current, as it would be when a user double clicks
        // it.
        clickRow(t, row);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
    }
    // Leaves the in-place editor the double click opened.
    static void closeCellEditor(QTableWidget *t)
    {
        // Item views create their editors as children of the viewport. Escape closes the editor
        // without committing, so its text does not reach the cell.
        for (QLineEdit *edit : t->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                QTest::keyClick(edit, Qt::Key_Escape);
        }
    }

    // Answers for the action dialog: the entry chosen with the keys, the
    // parameter typed, then "..." with its own answer when one is given.
    static Answer action(const QString &entry, const QString &typed, bool choose = false)
    {
        // Everything is captured by value because the answer runs later, when the dialog opens and
        // the arguments of this call are gone. A dialog of another type, or an entry that cannot
        // be chosen, is rejected, and the test then fails on what it finds.
        return [=](QDialog &d) {
            if (!qobject_cast<CHMINewActionDlg *>(&d) || !DialogDriver::choose(d, "comboAct", entry))
                return int(QDialog::Rejected);
            // A null string means "leave the parameter alone", which differs from an empty but
            // non-null one: that would be typed over the field.
            if (!typed.isNull())
                DialogDriver::type(d, "editPara", typed);
            // The chooser opens while this answer is still running, so its own answer must be next
            // in the queue.
            if (choose)
                press(d, "btnSelect");
            return ok(d);
        };
    }
    static Answer screens(const QStringList &names)
    {
        return [=](QDialog &d) {
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listWin"));
            if (!qobject_cast<CHMIWindowsDlg *>(&d) || !list)
                return int(QDialog::Rejected);
            for (const QString &name : names) {
                const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
                if (found.size() != 1)
                    return int(QDialog::Rejected);
                // These are plain clicks without a modifier key. For two names to come out as
                // "B.pvg|C.pvg" the list has to keep the first one selected when the second is
                // clicked.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(found.first()).center());
            }
            return ok(d);
        };
    }
    // The tag picker: a name picked, or closed without a pick.
    static Answer pick(const QString &name)
    {
        return [=](QDialog &d) {
            auto *picker = qobject_cast<CGVVarManagerDlg *>(&d);
            if (!picker)
                return int(QDialog::Rejected);
            if (name.isEmpty())
                return int(QDialog::Rejected);
            // The picked name is set in the picker's field directly; its widgets are not operated
            // here.
            picker->m_strSelName = name;
            return int(QDialog::Accepted);
        };
    }
    static Answer writeData(const QString &value, bool pickTag)
    {
        return [=](QDialog &d) {
            if (!qobject_cast<CHMIWriteDataDlg *>(&d))
                return int(QDialog::Rejected);
            // The tag picker takes the next queued answer, so in the queue pick() comes right
            // after this one.
            if (pickTag)
                press(d, "btnSel");
            auto *edit = d.findChild<QPlainTextEdit *>(QStringLiteral("editValue"));
            edit->setFocus();
            // The seeded value is selected and deleted first, otherwise the typed text would be
            // added to it.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, value);
            return ok(d);
        };
    }
    static Answer assignment(const QString &variable, const QString &expression)
    {
        return [=](QDialog &d) {
            if (!qobject_cast<CHMITagExpressDlg *>(&d))
                return int(QDialog::Rejected);
            DialogDriver::type(d, "tagFirst", variable);
            DialogDriver::type(d, "tagEdit", expression);
            // A name the expression dialog refuses, such as "12abc", leaves it open, and ok() then
            // reports Rejected.
            return ok(d);
        };
    }

private slots:
    void initTestCase();
    // QtTest calls this before every test function and again for each data row, so counts of
    // messages and lists of shown dialogs start empty each time.
    void init() { m_drive.reset(); }
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void addActionRows_data();
    void addActionRows();
    void addAssignmentRows_data();
    void addAssignmentRows();
    void actionParameterWithSeparatorRefused_data();
    void actionParameterWithSeparatorRefused();
    void doubleClickOpensTheDialogOfTheRow_data();
    void doubleClickOpensTheDialogOfTheRow();
    void deleteAsksFirst();
    void cancelLeavesTheCallersText();
    void writeDataParameter_data();
    void writeDataParameter();
    void actionDialogDefaults();
    void runtimeAssignsTheRows();
};

void tst_ConditionDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The trailing slash belongs to the path: the file names below are appended to it without a
    // separator.
    const QString folder = m_dir.filePath(QStringLiteral("project/pagefiles/"));
    QVERIFY(QDir().mkpath(folder));
    // Empty files are enough, since the dialogs here only choose them by name and the tests do not
    // open them as pages.
    for (const char *name : {"A.pvg", "B.pvg", "C.pvg"}) {
        QFile f(folder + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    m_pages.folder = folder;
    // The provider is handed over as a pointer to a member, so it has to be unregistered before
    // this object goes; cleanupTestCase does that.
    GVPageFolderProvider::Register(&m_pages);
    m_drive.install();
}

void tst_ConditionDlg::cleanupTestCase()
{
    GVPageFolderProvider::Register(nullptr);
    DialogDriver::stop();
}

void tst_ConditionDlg::roundTrip_data()
{
    // "text" goes in, "written" is what must come out after OK, and "kept" lists the elements that
    // do not split into exactly two fields.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("two rows") << "a,1#b,2" << "a,1#b,2" << QStringList();
    // The split gives "a,1", an empty element and "b,2"; the empty one is skipped, so one "#"
    // fewer is written.
    QTest::newRow("empty element") << "a,1##b,2" << "a,1#b,2" << QStringList();
    QTest::newRow("leading separator") << "#a,1" << "a,1" << QStringList();
    QTest::newRow("empty") << "" << "" << QStringList();
    QTest::newRow("separators only") << "##" << "" << QStringList();
    // One row for each code from 10 to 20. The entries without a parameter still end in a comma,
    // because a row needs its second field even when that is empty.
    const QStringList actions{"10Send Email,mailto:ops@example.org", "11Open URL,http://example.org/help",
                              "12Open Screen,page2.pvg|alarms.pvg", "13Run App,/usr/bin/true",
                              "14Show Dialog,input.pvg", "15Exit App,", "16Hide Screen,page2.pvg",
                              "17Number Input,Setpoint", "18Text Input,message", "19Write Data,Pump@1",
                              "20Close Dialog,"};
    // Each action goes through the list alone first, then all of them together after two
    // assignments, so trouble with one code shows under its own name.
    for (const QString &row : actions)
        QTest::newRow(qPrintable(row.left(row.indexOf(QLatin1Char(','))))) << row << row << QStringList();
    QTest::newRow("every action after assignments")
        << "Level,Level+1#Pump,1#" + actions.join(QLatin1Char('#')) << "Level,Level+1#Pump,1#" + actions.join('#')
        << QStringList();
    QTest::newRow("comma inside an expression kept as read")
        << "Level,5#x,max(a,b)#12Open Screen,page2.pvg" << "Level,5#x,max(a,b)#12Open Screen,page2.pvg"
        << QStringList{"x,max(a,b)"};
    // With no comma at all there is a single field, so "solo" is kept for having too few fields,
    // not too many.
    QTest::newRow("row without a field kept as read") << "solo#a,1" << "solo#a,1" << QStringList{"solo"};
    QTest::newRow("write-data value with a comma kept as read")
        << "19Write Data,Pump@1,5" << "19Write Data,Pump@1,5" << QStringList{"19Write Data,Pump@1,5"};
}

void tst_ConditionDlg::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QStringList, kept);

    auto d = open(text);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Left Button Up Conditions"));
    QStringList dropped;
    // First the test data is checked against the test's own rule, so a wrong "kept" column fails
    // here and is not blamed on the dialog.
    const Rows byRule = conditionRows(text, &dropped);
    QCOMPARE(dropped, kept);
    Rows shown = tableRows(table(*d));
    // Kept elements take a row in the table too. "Level,5#x,max(a,b)#12Open Screen,page2.pvg" has
    // two rows by the rule and one kept, so three are shown.
    QCOMPARE(shown.size(), byRule.size() + kept.size());
    // The rows the rule reads are shown as it reads them; the others are
    // reported once and kept.
    for (int r = shown.size() - 1; r >= 0; --r) {
        // Joining the cells finds rows like "x,max(a,b)", while a row without a comma, like
        // "solo", is found by its first cell alone. The loop runs backwards so that removing a row
        // does not shift those still to be looked at.
        if (kept.contains(shown.at(r).join(QLatin1Char(','))) || kept.contains(shown.at(r).at(0)))
            shown.removeAt(r);
    }
    QCOMPARE(shown, byRule);
    QCOMPARE(m_drive.messages.size(), kept.isEmpty() ? 0 : 1);
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    // In the other tests OK alone brings the text into m_sConditions; saving once more here must
    // give the same text and not add to it.
    d->Save();
    QCOMPARE(d->m_sConditions, written);
    QCOMPARE(conditionRows(written), byRule);
    // The runtime's reader runs the action rows the dialog showed, and the
    // kept rows are not among them.
    QCOMPARE(runtimeActions(written), actionsOf(byRule));
}

void tst_ConditionDlg::addActionRows_data()
{
    // "nested" holds the answers for dialogs opened from the action dialog, and "shown" the class
    // names of those dialogs in order. A non-empty "shown" is also what makes the test press
    // "...".
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Answer>>("nested");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("shown");

    const QList<Answer> none;
    QTest::newRow("10 typed") << "10Send Email" << "mailto:ops@example.org" << none
                              << "10Send Email,mailto:ops@example.org" << QStringList();
    QTest::newRow("11 typed") << "11Open URL" << "http://example.org" << none << "11Open URL,http://example.org"
                              << QStringList();
    // The typed text is a null QString, so the parameter comes from the chooser alone.
    QTest::newRow("12 two screens chosen") << "12Open Screen" << QString() << QList<Answer>{screens({"B.pvg", "C.pvg"})}
                                           << "12Open Screen,B.pvg|C.pvg" << QStringList{"CHMIWindowsDlg"};
    // No answer is queued for the chooser, yet it is expected among the shown dialogs, and the
    // typed "A.pvg" must remain.
    QTest::newRow("12 chooser cancelled") << "12Open Screen" << "A.pvg" << QList<Answer>{}
                                          << "12Open Screen,A.pvg" << QStringList{"CHMIWindowsDlg"};
    QTest::newRow("13 typed") << "13Run App" << "/usr/bin/true" << none << "13Run App,/usr/bin/true"
                              << QStringList();
    QTest::newRow("14 one screen") << "14Show Dialog" << QString() << QList<Answer>{screens({"A.pvg"})}
                                   << "14Show Dialog,A.pvg" << QStringList{"CHMIWindowsDlg"};
    QTest::newRow("15 no parameter") << "15Exit App" << QString() << none << "15Exit App," << QStringList();
    QTest::newRow("16 one screen") << "16Hide Screen" << QString() << QList<Answer>{screens({"C.pvg"})}
                                   << "16Hide Screen,C.pvg" << QStringList{"CHMIWindowsDlg"};
    // "Old" is typed first to show that the picked tag replaces it instead of being added to it.
    QTest::newRow("17 tag picked") << "17Number Input" << "Old" << QList<Answer>{pick("Setpoint")}
                                   << "17Number Input,Setpoint" << QStringList{"CGVVarManagerDlg"};
    QTest::newRow("18 picker closed without a pick keeps the name")
        << "18Text Input" << "message" << QList<Answer>{pick(QString())} << "18Text Input,message"
        << QStringList{"CGVVarManagerDlg"};
    // The write-data answer stands before the pick because that dialog opens first and opens the
    // picker itself. The tag and the typed value are then joined at "@" into "Pump@1".
    QTest::newRow("19 tag picked, value typed")
        << "19Write Data" << QString() << QList<Answer>{writeData("1", true), pick("Pump")} << "19Write Data,Pump@1"
        << QStringList{"CHMIWriteDataDlg", "CGVVarManagerDlg"};
    QTest::newRow("20 no parameter") << "20Close Dialog" << QString() << none << "20Close Dialog," << QStringList();
}

void tst_ConditionDlg::addActionRows()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QList<Answer>, nested);
    QFETCH(QString, row);
    QFETCH(QStringList, shown);

    auto d = open(QStringLiteral("Level,1"));
    QVERIFY(d);
    // Order matters: the action dialog opens first, and what is opened from it takes the answers
    // after it.
    m_drive.answers << action(entry, typed, !shown.isEmpty()) << nested;
    press(*d, "btnAction");
    QCOMPARE(m_drive.shown, QStringList{"CHMINewActionDlg"} + shown);
    // An answer left over would mean that an expected dialog never opened.
    QVERIFY(m_drive.answers.isEmpty());
    QTableWidget *t = table(*d);
    QCOMPARE(t->rowCount(), 2);
    // The new row goes to the end and becomes both current and selected; a new row that was not
    // current would leave the next button acting on some other row.
    QCOMPARE(t->currentRow(), 1);
    QVERIFY(t->item(1, 0)->isSelected());
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    QCOMPARE(d->m_sConditions, "Level,1#" + row);
    QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('|')));
    QCOMPARE(runtimeActions(d->m_sConditions), actionsOf(conditionRows(row)));
    // Without the count, two empty lists would also compare equal above, and an action the runtime
    // does not know would pass.
    QCOMPARE(runtimeActions(d->m_sConditions).size(), 1);
}

void tst_ConditionDlg::addAssignmentRows_data()
{
    // "message" holds pieces that must all occur in the one message shown; an empty list means
    // that no message may appear.
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("message");

    QTest::newRow("added") << "Pump" << "1" << "a,1#Pump,1" << QStringList();
    QTest::newRow("expression with an operator") << "Level" << "Level + 5" << "a,1#Level,Level + 5" << QStringList();
    // An empty variable name is dropped silently: the list stays "a,1" and no message comes.
    QTest::newRow("empty variable adds nothing") << "" << "1" << "a,1" << QStringList();
    // "max(Level,5)" would give the row a third field when the text is split at "," again, so the
    // row is refused and the message names both the separator and the field.
    QTest::newRow("comma refused") << "Level" << "max(Level,5)" << "a,1"
                                   << QStringList{"\",\"", "math expression"};
    // A "#" would end the element early and turn "Le#vel,5" into the two elements "Le" and
    // "vel,5".
    QTest::newRow("hash refused in the variable") << "Le#vel" << "5" << "a,1"
                                                  << QStringList{"\"#\"", "variable name"};
    // The expression dialog itself keeps OK from taking a name the lists
    // would read as an action.
    QTest::newRow("name read as an action refused") << "12abc" << "5" << "a,1" << QStringList{"12abc"};
}

void tst_ConditionDlg::addAssignmentRows()
{
    QFETCH(QString, variable);
    QFETCH(QString, expression);
    QFETCH(QString, written);
    QFETCH(QStringList, message);

    auto d = open(QStringLiteral("a,1"));
    QVERIFY(d);
    // One answer is queued for every case, the refused ones included, since the dialog opens in
    // all of them.
    m_drive.answers << assignment(variable, expression);
    press(*d, "btnNew");
    QCOMPARE(m_drive.shown, QStringList{"CHMITagExpressDlg"});
    if (message.isEmpty()) {
        QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('|')));
    } else {
        QCOMPARE(m_drive.messages.size(), 1);
        for (const QString &part : message)
            QVERIFY2(m_drive.messages.first().contains(part), qPrintable(m_drive.messages.first()));
    }
    // The outer dialog must still close normally after a refusal, with only the original row in
    // its text.
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    QCOMPARE(d->m_sConditions, written);
    // Nothing the dialog wrote reads as an action in the runtime.
    QVERIFY(runtimeActions(written).isEmpty());
}

// A parameter holding a separator of the list is refused with a message
// that names it; the row is not added.
void tst_ConditionDlg::actionParameterWithSeparatorRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::newRow("program path with a comma") << "13Run App" << "/opt/a,b/run" << "\",\"";
    QTest::newRow("value with a hash") << "19Write Data" << "Pump@1#2" << "\"#\"";
}

void tst_ConditionDlg::actionParameterWithSeparatorRefused()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    auto d = open(QStringLiteral("a,1"));
    QVERIFY(d);
    // The parameter is typed straight into its field without "...", so the separator gets in by
    // the way a user would type it.
    m_drive.answers << action(entry, typed);
    press(*d, "btnAction");
    QCOMPARE(m_drive.messages.size(), 1);
    QVERIFY2(m_drive.messages.first().contains(separator) && m_drive.messages.first().contains("parameter"),
             qPrintable(m_drive.messages.first()));
    // Only the original "a,1" is left in the table.
    QCOMPARE(table(*d)->rowCount(), 1);
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    QCOMPARE(d->m_sConditions, QStringLiteral("a,1"));
}

void tst_ConditionDlg::doubleClickOpensTheDialogOfTheRow_data()
{
    // "seeded" is what the two fields of the opened dialog must hold before anything is changed,
    // and "dialog" is the class that must open for the row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("seeded");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written");

    // Answer: 0 cancel, 1 OK as seeded, 2 change the parameter or
    // expression, 3 empty the first field.
    QTest::newRow("action row, changed") << "a,1#12Open Screen,A.pvg" << 1 << "CHMINewActionDlg"
                                         << QStringList{"12Open Screen", "A.pvg"} << 2
                                         << "a,1#12Open Screen,B.pvg";
    QTest::newRow("action row, cancelled") << "a,1#16Hide Screen,A.pvg" << 1 << "CHMINewActionDlg"
                                           << QStringList{"16Hide Screen", "A.pvg"} << 0
                                           << "a,1#16Hide Screen,A.pvg";
    // The same replacement, "B.pvg", is typed for both kinds of dialog, so here it ends up as the
    // expression of Level.
    QTest::newRow("assignment row, changed") << "Level,5#b,2" << 0 << "CHMITagExpressDlg"
                                             << QStringList{"Level", "5"} << 2 << "Level,B.pvg#b,2";
    // OK with an empty variable must leave the row as it was, neither blanked nor removed.
    QTest::newRow("assignment row, variable emptied") << "Level,5#b,2" << 0 << "CHMITagExpressDlg"
                                                      << QStringList{"Level", "5"} << 3 << "Level,5#b,2";
    // "99" counts as an action number although no entry carries it. The dialog then stands on its
    // first entry, and OK writes that entry with the old parameter, turning "99Beep,x" into
    // "10Send Email,x".
    QTest::newRow("unknown action text opens on the first entry")
        << "99Beep,x" << 0 << "CHMINewActionDlg" << QStringList{"10Send Email", "x"} << 1 << "10Send Email,x";
    // The dialog is cancelled here, because an OK would replace the tag name with the first entry,
    // as the case above shows.
    QTest::newRow("tag named 12abc reads as an action row")
        << "12abc,5" << 0 << "CHMINewActionDlg" << QStringList{"10Send Email", "5"} << 0 << "12abc,5";
    // "9x" does not convert to a number, so the row belongs to the expression dialog, unlike
    // "12abc".
    QTest::newRow("one digit is an assignment") << "9x,5" << 0 << "CHMITagExpressDlg"
                                                << QStringList{"9x", "5"} << 1 << "9x,5";
    // The row is divided at its first comma only, which keeps "max(a,b)" whole in the expression
    // field, and an unchanged OK writes it back as it was.
    QTest::newRow("row kept as read, OK unchanged") << "x,max(a,b)#b,2" << 0 << "CHMITagExpressDlg"
                                                    << QStringList{"x", "max(a,b)"} << 1 << "x,max(a,b)#b,2";
    // Once the expression is replaced the row has exactly two fields, "x" and "B.pvg".
    QTest::newRow("row kept as read, changed") << "x,max(a,b)#b,2" << 0 << "CHMITagExpressDlg"
                                               << QStringList{"x", "max(a,b)"} << 2 << "x,B.pvg#b,2";
}

void tst_ConditionDlg::doubleClickOpensTheDialogOfTheRow()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, dialog);
    QFETCH(QStringList, seeded);
    QFETCH(int, answer);
    QFETCH(QString, written);

    auto d = open(text);
    QVERIFY(d);
    QStringList seen;
    // Capturing by reference works because the answer runs inside the double click below, while
    // these locals still exist.
    m_drive.answers << [&](QDialog &sub) {
        const bool isAction = qobject_cast<CHMINewActionDlg *>(&sub);
        const char *first = isAction ? "comboAct" : "tagFirst";
        const char *second = isAction ? "editPara" : "tagEdit";
        // The fields are read before any typing, so "seen" holds what the dialog was opened with.
        seen << (isAction ? DialogDriver::child<QComboBox>(sub, first)->currentText()
                          : DialogDriver::child<QLineEdit>(sub, first)->text())
             << DialogDriver::child<QLineEdit>(sub, second)->text();
        if (answer == 0)
            return cancel(sub);
        if (answer == 2)
            DialogDriver::type(sub, second, QStringLiteral("B.pvg"));
        if (answer == 3)
            DialogDriver::type(sub, first, QString());
        return ok(sub);
    };
    QTableWidget *t = table(*d);
    doubleClickRow(t, row);
    // The table may have started editing the cell as well; that editor is closed so that it cannot
    // interfere with the OK that follows.
    closeCellEditor(t);
    QCOMPARE(m_drive.shown, QStringList{dialog});
    // The number of "#" plus one is the number of elements. "x,max(a,b)#b,2" has two elements but
    // one row by the rule, so one message is expected. This holds because no text in the data has
    // empty elements.
    QCOMPARE(seen, seeded);
    // Only the report of a row kept as read, on opening.
    QCOMPARE(m_drive.messages.size(), conditionRows(text).size() == text.count('#') + 1 ? 0 : 1);
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    QCOMPARE(d->m_sConditions, written);
}

void tst_ConditionDlg::deleteAsksFirst()
{
    auto d = open(QStringLiteral("a,1#b,2#c,3"));
    QVERIFY(d);
    QTableWidget *t = table(*d);
    const QString question =
        QStringLiteral("Do you really need to delete all selected options? Deleted options cannot be recovered!");
    clickRow(t, 1);
    // With No as the answer the question is recorded but all three rows stay.
    m_drive.messageAnswer = QMessageBox::No;
    press(*d, "btnDel");
    QCOMPARE(m_drive.messages, QStringList{question});
    QCOMPARE(t->rowCount(), 3);
    m_drive.messageAnswer = QMessageBox::Yes;
    press(*d, "btnDel");
    QCOMPARE(m_drive.messages.size(), 2);
    QCOMPARE(tableRows(t), (Rows{{"a", "1"}, {"c", "3"}}));
    // Without a current row the question still comes, and nothing goes.
    t->setCurrentItem(nullptr);
    press(*d, "btnDel");
    QCOMPARE(m_drive.messages.size(), 3);
    // The row count is still the two rows left by the delete above.
    QCOMPARE(t->rowCount(), 2);
    // Up and Down with no row: the error, nothing moved.
    press(*d, "btnUp");
    QCOMPARE(m_drive.messages.last(), QStringLiteral("No data selected!"));
    // The failed Up came without a current row, so one is chosen by a click; row 1 is "c,3", and
    // Up puts it before "a,1".
    clickRow(t, 1);
    press(*d, "btnUp");
    QCOMPARE(tableRows(t), (Rows{{"c", "3"}, {"a", "1"}}));
    // Delete all asks nothing.
    press(*d, "btnDelAll");
    QCOMPARE(t->rowCount(), 0);
    // Three delete questions and one "No data selected!" make four, so Delete all added none.
    QCOMPARE(m_drive.messages.size(), 4);
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    // With no rows left the text is empty, without a stray separator.
    QCOMPARE(d->m_sConditions, QString());
}

void tst_ConditionDlg::cancelLeavesTheCallersText()
{
    const QString text = QStringLiteral("a,1#x,max(a,b)#12Open Screen,A.pvg");
    auto d = open(text);
    QVERIFY(d);
    QTableWidget *t = table(*d);
    // The buttons are pressed in the order of these answers: first the action, then the
    // assignment.
    m_drive.answers << action("15Exit App", QString()) << assignment("Pump", "1");
    press(*d, "btnAction");
    press(*d, "btnNew");
    clickRow(t, 0);
    press(*d, "btnDown");
    m_drive.messageAnswer = QMessageBox::Yes;
    press(*d, "btnDel");
    // Three rows on opening, two added and one deleted make four. The table has therefore changed
    // when Cancel is pressed, and the check of the text below means something.
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(cancel(*d), int(QDialog::Rejected));
    // The caller's text must come back character for character, including the row with the extra
    // comma.
    QCOMPARE(d->m_sConditions, text);
}

void tst_ConditionDlg::writeDataParameter_data()
{
    // "tag" and "value" are what the fields show after loading "param". "picked" is the name taken
    // in the second picker, where an empty one means closing it without a pick.
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("written");

    QTest::newRow("tag and value") << "Pump@1" << "Pump" << "1" << QString() << "Pump@1";
    QTest::newRow("picked tag replaces") << "Pump@1" << "Pump" << "1" << "Level" << "Level@1";
    // A parameter counts only with text on both sides of a single "@". Otherwise both fields stay
    // empty, so the 5 is not shown either, and OK writes a bare "@".
    QTest::newRow("nothing before @") << "@5" << "" << "" << QString() << "@";
    QTest::newRow("nothing after @") << "t@" << "" << "" << QString() << "@";
    // Two "@" give three parts, so it is not settled which belong to the tag, and nothing is taken
    // over.
    QTest::newRow("two @") << "a@b@c" << "" << "" << QString() << "@";
    QTest::newRow("empty") << "" << "" << "" << QString() << "@";
    // The value field takes several lines, and the line break must come back unchanged.
    QTest::newRow("value over two lines") << "Msg@line1\nline2" << "Msg" << "line1\nline2" << QString()
                                          << "Msg@line1\nline2";
}

void tst_ConditionDlg::writeDataParameter()
{
    QFETCH(QString, param);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, picked);
    QFETCH(QString, written);

    CHMIWriteDataDlg d;
    d.m_sParam = param;
    // UpdateData() fills the fields from m_sParam, and after OK GetData() writes them back; the
    // parameter has to be set before the first call.
    d.UpdateData();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Write Data"));
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "editTag")->text(), tag);
    QCOMPARE(DialogDriver::child<QPlainTextEdit>(d, "editValue")->toPlainText(), value);
    // "..." with the picker closed without a pick leaves the tag, a pick
    // replaces it.
    m_drive.answers << pick(QString()) << pick(picked);
    press(d, "btnSel");
    QCOMPARE(DialogDriver::child<QLineEdit>(d, "editTag")->text(), tag);
    press(d, "btnSel");
    // The picker opened for both presses, so the unchanged tag after the first one is not due to a
    // button that did nothing.
    QCOMPARE(m_drive.shown, (QStringList{"CGVVarManagerDlg", "CGVVarManagerDlg"}));
    QCOMPARE(ok(d), int(QDialog::Accepted));
    d.GetData();
    QCOMPARE(d.m_sParam, written);
}

void tst_ConditionDlg::actionDialogDefaults()
{
    CHMINewActionDlg d;
    QCOMPARE(d.windowTitle(), QStringLiteral("New Action"));
    // The default entry is there right after construction, before UpdateData() has touched the
    // combo box.
    QCOMPARE(d.m_sAction, QStringLiteral("12Open Screen"));
    QVERIFY(d.m_sParam.isEmpty());
    d.UpdateData();
    auto *combo = DialogDriver::child<QComboBox>(d, "comboAct");
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The order counts as well as the wording: an action text that matches no entry opens on the
    // first one, as the double click test expects.
    QCOMPARE(entries, (QStringList{"10Send Email", "11Open URL", "12Open Screen", "13Run App", "14Show Dialog",
                                   "15Exit App", "16Hide Screen", "17Number Input", "18Text Input", "19Write Data",
                                   "20Close Dialog"}));
    QCOMPARE(combo->currentText(), QStringLiteral("12Open Screen"));
    // Each entry's code is the runtime's action of that number.
    for (const QString &entry : entries)
        QCOMPARE(runtimeActions(entry + QStringLiteral(",p")), QStringList{QString::number(code(entry)) + " p"});
    // "..." of an action without a chooser opens nothing.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(DialogDriver::choose(d, "comboAct", QStringLiteral("13Run App")));
    press(d, "btnSelect");
    // The action dialog is shown with show() and is not in the driver's list, so any name in it
    // would be a dialog opened by "...".
    QVERIFY(m_drive.shown.isEmpty());
}

// The runtime's player of event lists assigns the rows the dialog made,
// and leaves out the actions and the rows kept as read.
void tst_ConditionDlg::runtimeAssignsTheRows()
{
    auto d = open(QStringLiteral("Level,42#x,max(a,b)"));
    QVERIFY(d);
    // The answers follow the three presses below: an assignment, then the action with its screen
    // chooser, then the second assignment.
    m_drive.answers << assignment("Pump", "1") << action("12Open Screen", QString(), true)
                    << screens({"B.pvg"}) << assignment("Setpoint", "40 + 10");
    press(*d, "btnNew");
    press(*d, "btnAction");
    press(*d, "btnNew");
    QCOMPARE(ok(*d), int(QDialog::Accepted));
    const QString text = d->m_sConditions;
    // New rows are appended in the order they were made, and the row kept as read stays in its
    // place between them.
    QCOMPARE(text, QStringLiteral("Level,42#x,max(a,b)#Pump,1#12Open Screen,B.pvg#Setpoint,40 + 10"));
    // The dialog is destroyed before the runtime window is created; from here on only the copied
    // text is used.
    d.reset();

    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    MainWindow window;
    // Registering again after the window has been built makes m_pages the current provider,
    // whatever was registered while it was built.
    GVPageFolderProvider::Register(&m_pages);
    QVERIFY(window.Project()->OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
    CGVParamObj *level = window.Project()->FindParamByName(QStringLiteral("Level"));
    CGVParamObj *pump = window.Project()->FindParamByName(QStringLiteral("Pump"));
    CGVParamObj *setpoint = window.Project()->FindParamByName(QStringLiteral("Setpoint"));
    QVERIFY(level && pump && setpoint);
    // The starting values all differ from the expected ones, 3 against 42, 0 against 1 and 0
    // against 50, so each check below shows a real assignment.
    level->m_dCurrentValue = 3;
    pump->m_dCurrentValue = 0;
    setpoint->m_dCurrentValue = 0;
    GraphPage page(QRectF(), nullptr);
    CGVButtonShape button;
    page.DoAllExpresses(&button, text);
    QCOMPARE(level->m_dCurrentValue, 42.0);
    QCOMPARE(pump->m_dCurrentValue, 1.0);
    // "40 + 10" arrives as 50, so the runtime evaluates the expression the dialog wrote, spaces
    // included.
    QCOMPARE(setpoint->m_dCurrentValue, 50.0);
    // The screen action is still in the text for the runtime's action reader, and the row with
    // three fields is not taken for an action.
    QCOMPARE(runtimeActions(text), QStringList{QStringLiteral("12 B.pvg")});
    // The message hook was replaced above, so the driver is installed again for whatever runs
    // after this test.
    m_drive.install();
}

QTEST_MAIN(tst_ConditionDlg)
#include "tst_conditiondlg.moc"
