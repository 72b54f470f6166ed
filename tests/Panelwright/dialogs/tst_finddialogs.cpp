/*
 * Runs the find and the replace dialog through one set of Qt Test cases, each data row choosing
 * which of the two is built. FileSearch creates the dialog and exposes its members through
 * pointers, so a test sets the members, calls update() to carry them into the widgets, shows the
 * dialog, clicks, and reads the same members again. The scope travels as a list of nine 0 or 1
 * entries, whose index order is shared by ScopeOf, the box names and HMIFindScope::List().
 * DialogDriver finds and operates the widgets by object name.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmifindinfilesdlg.h"
#include "Panelwright/dialogs/chmireplaceinfilesdlg.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

// The find and replace dialogs over the page files as a user drives them:
// the scope boxes, "all" and "Case sensitive" clicked, the pattern typed,
// Find or Cancel pressed; judged by the members the opener reads back.
namespace {

// Either dialog behind one face, as its opener uses it.
struct FileSearch
{
    // Owns the dialog that the pointers and callbacks below reach into; they dangle once this
    // object goes, so values needed later must be copied out first.
    std::unique_ptr<QDialog> dialog;
    QString *find = nullptr;
    // Stays null for the find dialog, so a test checks for the replace case before reading through
    // it.
    QString *replace = nullptr;
    bool *caseSensitive = nullptr;
    int *searchMode = nullptr;
    HMIFindScope *scope = nullptr;
    std::function<void()> update;
    std::function<void()> save;

    explicit FileSearch(bool replacing)
    {
        // The typed pointer d is needed because the members and UpdateData() cannot be reached
        // through QDialog; the lambdas copy that pointer and own nothing.
        if (replacing) {
            auto *d = new CHMIReplaceInFilesDlg;
            dialog.reset(d);
            find = &d->m_strFind;
            replace = &d->m_strReplace;
            caseSensitive = &d->m_bCase;
            searchMode = &d->m_nSearchMode;
            scope = &d->m_scope;
            update = [d] { d->UpdateData(); };
            save = [d] { d->Save(); };
        } else {
            auto *d = new CHMIFindInFilesDlg;
            dialog.reset(d);
            find = &d->m_strFind;
            caseSensitive = &d->m_bCase;
            searchMode = &d->m_nSearchMode;
            scope = &d->m_scope;
            update = [d] { d->UpdateData(); };
            save = [d] { d->Save(); };
        }
    }
    QDialog &operator*() { return *dialog; }
};

// Builds a scope from zero and nonzero entries. A list shorter than nine is allowed: value(i)
// yields 0 past the end, so {1, 0, 1} sets only m_bId and m_bScript.
HMIFindScope ScopeOf(const QList<int> &flags)
{
    HMIFindScope s;
    // This order has to equal that of HMIFindScope::List(), since the tests feed a list in here
    // and compare List() with it.
    bool *members[] = {&s.m_bId,      &s.m_bCaption, &s.m_bScript, &s.m_bInput, &s.m_bAnimate,
                       &s.m_bVisible, &s.m_bDisable, &s.m_bBlink,  &s.m_bRotate};
    for (int i = 0; i < 9; ++i)
        *members[i] = flags.value(i) != 0;
    return s;
}

// show() returns at once, unlike exec(), so the test keeps control. The wait lets the window
// appear before clicks are sent; false means it did not appear in time.
bool Shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

const QList<int> kAll{1, 1, 1, 1, 1, 1, 1, 1, 1};
const QList<int> kNone{0, 0, 0, 0, 0, 0, 0, 0, 0};

// Starts from the opposite of value and changes one entry: Only(7, 0) gives ones with a single 0
// at index 7. The index must lie in 0 to 8.
QList<int> Only(int index, int value)
{
    QList<int> out = value ? kNone : kAll;
    out[index] = value;
    return out;
}

} // namespace

class tst_FindDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void scopeFlags_data();
    void scopeFlags();
    void cancelKeepsTheMembers_data();
    void cancelKeepsTheMembers();
    void reopenShowsTheLastChoice_data();
    void reopenShowsTheLastChoice();
};

void tst_FindDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
}

// Qt Test calls this before each data row, so next() runs once per row and not once per test
// function.
void tst_FindDialogs::init()
{
    m_driver.next();
}

void tst_FindDialogs::cleanupTestCase()
{
    DialogDriver::stop();
}

// Makes 24 rows for each dialog, 48 in all; the prefix in the row name tells the two dialogs
// apart.
void tst_FindDialogs::scopeFlags_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QList<int>>("given");    // the scope handed in, in the search's order
    QTest::addColumn<QStringList>("clicks");  // boxes clicked, in turn
    QTest::addColumn<QList<int>>("scope");    // what the opener reads after Find
    QTest::addColumn<bool>("caseSensitive");

    // Index order: ID, title, scripts, input, animation, visibility,
    // disable, blink, rotation.
    const char *boxes[] = {"checkId",      "checkCaption", "checkScript", "checkInput", "checkAnimate",
                           "checkVisible", "checkDisable", "checkBlink",  "checkRotate"};
    for (bool replacing : {false, true}) {
        const QString kind = replacing ? QStringLiteral("replace") : QStringLiteral("find");
        // The name lives while its row is made.
        const auto row = [&kind](const QString &what) { return (kind + QStringLiteral(": ") + what).toLocal8Bit(); };
        QTest::newRow(row("the scope handed in comes back")) << replacing << QList<int>{1, 0, 1, 0, 0, 1, 1, 0, 1}
                                                             << QStringList() << QList<int>{1, 0, 1, 0, 0, 1, 1, 0, 1}
                                                             << false;
        // Eighteen rows tie each box to its own index: ticked alone from an empty scope, then
        // unticked alone from a full one. Two boxes wired to each other's members would fail here.
        for (int i = 0; i < 9; ++i) {
            QTest::newRow(row(QStringLiteral("%1 ticked alone").arg(QLatin1String(boxes[i]))))
                << replacing << kNone << QStringList{QLatin1String(boxes[i])} << Only(i, 1) << false;
            QTest::newRow(row(QStringLiteral("%1 unticked alone").arg(QLatin1String(boxes[i]))))
                << replacing << kAll << QStringList{QLatin1String(boxes[i])} << Only(i, 0) << false;
        }
        QTest::newRow(row("all ticks the nine")) << replacing << kNone << QStringList{"checkAll"} << kAll << false;
        // The first click ticks all nine and the second clears them except index 1, so the scripts
        // and animation flags handed in are not brought back.
        QTest::newRow(row("all unticked leaves the title"))
            << replacing << QList<int>{0, 0, 1, 0, 1, 0, 0, 0, 0} << QStringList{"checkAll", "checkAll"}
            << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0} << false;
        // The blink box is clicked when all nine are already ticked, so the click unticks it:
        // index 7 turns 0 and the rest stay 1.
        QTest::newRow(row("a box after all")) << replacing << kNone << QStringList{"checkAll", "checkBlink"}
                                              << Only(7, 0) << false;
        QTest::newRow(row("case sensitive")) << replacing << kAll << QStringList{"checkCase"} << kAll << true;
        QTest::newRow(row("case ticked and unticked"))
            << replacing << kAll << QStringList{"checkCase", "checkCase"} << kAll << false;
    }
}

// What the boxes show after clicks reaches the members in the search's
// order when Find is pressed.
void tst_FindDialogs::scopeFlags()
{
    QFETCH(bool, replacing);
    QFETCH(QList<int>, given);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, scope);
    QFETCH(bool, caseSensitive);

    FileSearch search(replacing);
    *search.scope = ScopeOf(given);
    // Checks the test's own helper: if ScopeOf and List() disagreed on the order, the comparison
    // after Find would mean nothing.
    QCOMPARE(search.scope->List(), given);
    // The members have to be set before this call, as it is the step that brings them into the
    // boxes.
    search.update();
    QVERIFY(Shown(*search));
    // Holds even for rows that hand in all nine flags, so a first click on checkAll counts as a
    // tick.
    QVERIFY(!DialogDriver::child<QCheckBox>(*search, "checkAll")->isChecked());
    for (const QString &box : clicks)
        DialogDriver::click(*search, box.toLatin1().constData());
    DialogDriver::click(*search, "btnFind");
    QVERIFY(!search.dialog->isVisible());
    QCOMPARE(search.dialog->result(), int(QDialog::Accepted));
    // save() is not called here: pressing Find must already have filled the members.
    QCOMPARE(search.scope->List(), scope);
    QCOMPARE(*search.caseSensitive, caseSensitive);
}

void tst_FindDialogs::cancelKeepsTheMembers_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("find") << false;
    QTest::newRow("replace") << true;
}

// Cancel gives nothing back, whatever was changed on the way.
void tst_FindDialogs::cancelKeepsTheMembers()
{
    QFETCH(bool, replacing);

    FileSearch search(replacing);
    *search.find = QStringLiteral("Tank");
    *search.scope = ScopeOf({1, 0, 0, 1, 0, 0, 0, 0, 0});
    search.update();
    QVERIFY(Shown(*search));
    DialogDriver::type(*search, "editFind", QStringLiteral("Valve"));
    DialogDriver::click(*search, "checkAll");
    DialogDriver::click(*search, "checkCase");
    DialogDriver::click(*search, "btnCancel");
    QVERIFY(!search.dialog->isVisible());
    QCOMPARE(search.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(*search.find, QStringLiteral("Tank"));
    QCOMPARE(search.scope->List(), (QList<int>{1, 0, 0, 1, 0, 0, 0, 0, 0}));
    // The test never sets this flag, so the check also relies on the dialog starting with it
    // false.
    QVERIFY(!*search.caseSensitive);
}

void tst_FindDialogs::reopenShowsTheLastChoice_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("findText");
    QTest::newRow("find") << false << "Find In Files..." << "Find";
    QTest::newRow("replace") << true << "Replace In Files..." << "Find and replace";
}

// The opener keeps the pattern, the case choice, the scope and the search
// mode between two runs; the second opening shows them. Enter in the
// pattern field runs the search.
void tst_FindDialogs::reopenShowsTheLastChoice()
{
    QFETCH(bool, replacing);
    QFETCH(QString, title);
    QFETCH(QString, findText);

    // What the main window keeps between two runs.
    QString pattern;
    bool caseSensitive = false;
    int searchMode = 3;
    // A default scope has to have all nine flags on; the list expected after the first run depends
    // on it.
    HMIFindScope scope;
    {
        // The block destroys the first dialog before the second is built, so only the locals above
        // can carry the choice over.
        FileSearch search(replacing);
        QCOMPARE(search.dialog->windowTitle(), title);
        QCOMPARE(DialogDriver::child<QPushButton>(*search, "btnFind")->text(), findText);
        *search.find = pattern;
        *search.caseSensitive = caseSensitive;
        *search.searchMode = searchMode;
        *search.scope = scope;
        search.update();
        QVERIFY(Shown(*search));
        auto *edit = DialogDriver::child<QLineEdit>(*search, "editFind");
        // Focus arrives through the event loop, so the check is retried. The test does not set it;
        // the dialog has to put it on the pattern field.
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->font().pointSize(), 13);
        // keyClicks adds to what the field holds, which is nothing because the pattern handed in
        // was empty.
        QTest::keyClicks(edit, QStringLiteral("Pump.*Motor"));
        if (replacing)
            DialogDriver::type(*search, "editReplace", QStringLiteral("Fan"));
        DialogDriver::click(*search, "checkCase");
        DialogDriver::click(*search, "checkId");
        DialogDriver::click(*search, "checkRotate");
        QTest::keyClick(DialogDriver::child<QLineEdit>(*search, "editFind"), Qt::Key_Return);
        QVERIFY(!search.dialog->isVisible());
        QCOMPARE(search.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(*search.find, QStringLiteral("Pump.*Motor"));
        if (replacing)
            QCOMPARE(*search.replace, QStringLiteral("Fan"));
        // No step above touches the mode, so it has to come back as it was given.
        QCOMPARE(*search.searchMode, 3);
        // Copied by value, because the pointers in search end with the block.
        pattern = *search.find;
        caseSensitive = *search.caseSensitive;
        searchMode = *search.searchMode;
        scope = *search.scope;
    }
    QVERIFY(caseSensitive);
    // The two clicks unticked ID and rotation, the first and last entries of a full scope.
    QCOMPARE(scope.List(), (QList<int>{0, 1, 1, 1, 1, 1, 1, 1, 0}));

    FileSearch again(replacing);
    *again.find = pattern;
    *again.caseSensitive = caseSensitive;
    *again.searchMode = searchMode;
    *again.scope = scope;
    again.update();
    QVERIFY(Shown(*again));
    QCOMPARE(DialogDriver::child<QLineEdit>(*again, "editFind")->text(), QStringLiteral("Pump.*Motor"));
    QVERIFY(DialogDriver::child<QCheckBox>(*again, "checkCase")->isChecked());
    QVERIFY(!DialogDriver::child<QCheckBox>(*again, "checkId")->isChecked());
    QVERIFY(!DialogDriver::child<QCheckBox>(*again, "checkRotate")->isChecked());
    // A box nobody clicked: it shows that the ticked part of the scope came across as well as the
    // two cleared boxes.
    QVERIFY(DialogDriver::child<QCheckBox>(*again, "checkCaption")->isChecked());
    // The replacement is not kept by the opener: it starts empty.
    if (replacing)
        QVERIFY(DialogDriver::child<QLineEdit>(*again, "editReplace")->text().isEmpty());
    // A second run without edits has to return the same pattern and scope.
    DialogDriver::click(*again, "btnFind");
    QCOMPARE(again.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(*again.find, QStringLiteral("Pump.*Motor"));
    QCOMPARE(again.scope->List(), scope.List());
}

QTEST_MAIN(tst_FindDialogs)
#include "tst_finddialogs.moc"
