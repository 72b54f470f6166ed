/*
 * Follows an issue from its report to its pixels: LoggingInterface announces it by signal,
 * IssuesModel stores it or folds it into an equal row, the dock's filter model picks the rows to
 * show and the delegate paints them. Logging and model are reached through instance() and shared
 * by the tests, so init() empties the model before each test function and data row. The dock tests
 * build an IssuesDock on that same model and drive it with mouse and keys.
 */
#include "pixels.h"

#include "Vantor/history/filteredit.h"
#include "Vantor/history/issue.h"
#include "Vantor/history/issuedelegate.h"
#include "Vantor/history/issuefiltermodel.h"
#include "Vantor/history/issuesdock.h"
#include "Vantor/history/issuesmodel.h"
#include "Vantor/history/logginginterface.h"
#include "Vantor/history/rangeset.h"

#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

using Ranges = QList<QPair<int, int>>;
// The alias hides the comma between the pair's two types, which the macro would take for an
// argument separator.
Q_DECLARE_METATYPE(Ranges)

namespace {
// Turns the set into (first, last) pairs that QCOMPARE can check. Both ends are inclusive, so 1,
// 2, 3 come out as the one pair (1, 3).
Ranges ranges(const RangeSet<int> &set)
{
    Ranges out;
    for (auto it = set.begin(); it != set.end(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

QStringList texts(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, 0).data().toString());
    return out;
}

// Just the addresses count: a context is a const void pointer, so two objects with equal values
// are still different contexts.
const int kContextA = 0;
const int kContextB = 0;
}

// Issues, their model, filter, dock and painter, and the logging interface.
class TestIssues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rangeSetInsertion_data();
    void rangeSetInsertion();
    void issueIdsAndEquality();
    void addOccurrenceTakesTheLatestReporter();
    void reportAnnounces_data();
    void reportAnnounces();
    void logStripsLineFeeds_data();
    void logStripsLineFeeds();
    void repeatsFoldIntoOneRow();
    void roles_data();
    void roles();
    void removeByContext();
    void removeByContextWithoutOne();
    void removeByIds();
    void removeRangesFromTheLast();
    void signalFromAnotherThread();
    void dockConstruction();
    void dockFilterAndShowWarnings();
    void activatingRunsTheCallbackOnce();
    void clearButtonEmptiesTheList();
    void countAtTheRightEnd_data();
    void countAtTheRightEnd();

private:
    IssuesModel *model() const { return IssuesModel::instance(); }
    QAbstractItemModelTester *m_tester = nullptr;
};

void TestIssues::init()
{
    // Cleared before the tester is attached, so the tester starts from an empty model and watches
    // just this test's changes. It reports a broken model rule as a test failure.
    model()->clear();
    m_tester = new QAbstractItemModelTester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestIssues::cleanup()
{
    // The tester has no parent and the model outlives the test, so without this testers would pile
    // up on the shared model.
    delete m_tester;
    m_tester = nullptr;
}

void TestIssues::rangeSetInsertion_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<Ranges>("expected");
    QTest::newRow("empty") << QList<int>{} << Ranges{};
    QTest::newRow("one value") << QList<int>{4} << Ranges{{4, 4}};
    QTest::newRow("ascending run") << QList<int>{1, 2, 3} << Ranges{{1, 3}};
    QTest::newRow("descending run") << QList<int>{3, 2, 1} << Ranges{{1, 3}};
    QTest::newRow("gaps") << QList<int>{1, 4, 9} << Ranges{{1, 1}, {4, 4}, {9, 9}};
    // 1 and 3 start as two ranges; 2 touches the end of one and the start of the other, so all
    // merge into (1, 3).
    QTest::newRow("joins both sides") << QList<int>{1, 3, 2} << Ranges{{1, 3}};
    QTest::newRow("joins two runs") << QList<int>{1, 2, 4, 5, 3} << Ranges{{1, 5}};
    QTest::newRow("extends the one below") << QList<int>{1, 9, 2} << Ranges{{1, 2}, {9, 9}};
    // 8 lies directly below 9, so the upper range gets a new start, which is the key its iterator
    // returns.
    QTest::newRow("starts the one above earlier") << QList<int>{1, 9, 8} << Ranges{{1, 1}, {8, 9}};
    QTest::newRow("before everything") << QList<int>{5, 6, 2} << Ranges{{2, 2}, {5, 6}};
    QTest::newRow("again at a start") << QList<int>{5, 6, 5} << Ranges{{5, 6}};
    QTest::newRow("again inside the last") << QList<int>{5, 6, 7, 6} << Ranges{{5, 7}};
    // 6 lies inside (5, 7) while (20, 20) is the last range, so a look at the last range alone
    // would miss the repeat.
    QTest::newRow("again inside an earlier") << QList<int>{5, 6, 7, 20, 6} << Ranges{{5, 7}, {20, 20}};
    QTest::newRow("negative values") << QList<int>{-1, 0, -3, -2} << Ranges{{-3, 0}};
}

// Values go in one at a time in the row's order, since that order decides which merge case is met.
void TestIssues::rangeSetInsertion()
{
    QFETCH(QList<int>, values);
    QFETCH(Ranges, expected);
    RangeSet<int> set;
    for (int value : values)
        set.insert(value);
    QCOMPARE(ranges(set), expected);
    QCOMPARE(set.isEmpty(), expected.isEmpty());
}

void TestIssues::issueIdsAndEquality()
{
    // The counter runs on across tests, so ids are checked relative to its value here: a gets
    // next, b next + 1, c next + 2 and d next + 3.
    const qint32 next = Issue::mNextIssueId;
    const Issue a(Issue::Warning, QStringLiteral("Pump"));
    const Issue b(Issue::Warning, QStringLiteral("Pump"), [] {}, &kContextA);
    const Issue c(Issue::Error, QStringLiteral("Pump"));
    const Issue d(Issue::Warning, QStringLiteral("pump"));
    QCOMPARE(a.id, next);
    QCOMPARE(d.id, next + 3);
    QCOMPARE(a.occurrences, 1);
    // b has a callback and a context and a has neither, yet they are equal: severity and the
    // case-sensitive description decide.
    QVERIFY(a == b);
    QVERIFY(a != c);
    QVERIFY(a != d);
    const Issue copy = b;
    QCOMPARE(copy.id, b.id);
    QCOMPARE(QVariant::fromValue(b).value<Issue>().id, b.id);
    // Four constructed issues used four ids; the copy and the trip through QVariant used none.
    QCOMPARE(Issue::mNextIssueId.load(), next + 4);
    const Issue plain;
    QCOMPARE(int(plain.severity), 0);
    QVERIFY(plain.description.isEmpty() && !plain.callback && !plain.context);
    QCOMPARE(QMetaType::type("Issue"), qMetaTypeId<Issue>());
}

void TestIssues::addOccurrenceTakesTheLatestReporter()
{
    int calls = 0;
    Issue stored(Issue::Warning, QStringLiteral("x"), [&calls] { ++calls; }, &kContextA);
    // The newer report replaces callback and context even when it brings no callback, so the first
    // lambda is dropped.
    stored.addOccurrence(Issue(Issue::Warning, QStringLiteral("x"), Issue::Callback(), &kContextB));
    QCOMPARE(stored.occurrences, 2);
    QVERIFY(!stored.callback);
    QCOMPARE(stored.context, static_cast<const void *>(&kContextB));
    stored.setCallback([&calls] { calls += 10; });
    stored.callback();
    // 10, not 11: setCallback replaces the callback and does not add to it.
    QCOMPARE(calls, 10);
}

// The severity is a plain number so that a row can go outside the enum: 5 matches no text signal,
// but the issue signal still goes out and the model still gets its row.
void TestIssues::reportAnnounces_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("errors");
    QTest::newRow("error") << 0 << 0 << 1;
    QTest::newRow("warning") << 1 << 1 << 0;
    QTest::newRow("information goes out as an error") << 2 << 0 << 1;
    QTest::newRow("unknown severity: issue only") << 5 << 0 << 0;
}

void TestIssues::reportAnnounces()
{
    QFETCH(int, severity);
    QFETCH(int, warnings);
    QFETCH(int, errors);
    LoggingInterface *logging = LoggingInterface::instance();
    QSignalSpy warning(logging, &LoggingInterface::warning);
    QSignalSpy error(logging, &LoggingInterface::error);
    QSignalSpy issue(logging, &LoggingInterface::issue);
    logging->report(Issue(Issue::Severity(severity), QStringLiteral("text")));
    QCOMPARE(warning.count(), warnings);
    QCOMPARE(error.count(), errors);
    QCOMPARE(issue.count(), 1);
    // Nothing here calls addIssue, so the row shows that the model listens to the logging
    // interface.
    QCOMPARE(model()->rowCount(), 1);
}

void TestIssues::logStripsLineFeeds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("stored");
    // Output types and severities are numbered differently: type 1 is stored as severity 1, type 2
    // as 0 and type 3 as 2, while type 0 emits info and stores nothing. The -1 is a filler, not
    // compared when rows is 0.
    QTest::newRow("info makes no row") << 0 << "hello\n" << 0 << -1 << "";
    QTest::newRow("warning, two line feeds") << 1 << "disk low\n\n" << 1 << 1 << "disk low";
    QTest::newRow("error") << 2 << "bad\n" << 1 << 0 << "bad";
    QTest::newRow("information") << 3 << "note" << 1 << 2 << "note";
    // Line feeds are cut at the end of the text; the one between a and b belongs to the message.
    QTest::newRow("inner line feed stays") << 1 << "a\nb\n" << 1 << 1 << "a\nb";
}

void TestIssues::logStripsLineFeeds()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, severity);
    QFETCH(QString, stored);
    QSignalSpy info(LoggingInterface::instance(), &LoggingInterface::info);
    LoggingInterface::instance()->log(LoggingInterface::OutputType(type), text);
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(info.count(), type == 0 ? 1 : 0);
    if (rows) {
        const Issue issue = model()->index(0, 0).data(Qt::UserRole).value<Issue>();
        QCOMPARE(int(issue.severity), severity);
        QCOMPARE(issue.description, stored);
        QVERIFY(!issue.callback);
        QVERIFY(!issue.context);
    }
}

// Three equal warnings make one row: the first inserts it, the second and third each emit
// dataChanged, hence 2. The error has the same text but another severity and gets row 1. The
// callbacks hold a reference to last, so they may run only while this test does; init() drops them
// from the model before a next one.
void TestIssues::repeatsFoldIntoOneRow()
{
    QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
    int last = 0;
    for (int i = 1; i <= 3; ++i)
        LoggingInterface::instance()->report(
            Issue(Issue::Warning, QStringLiteral("same"), [&last, i] { last = i; }, i == 3 ? &kContextB : &kContextA));
    LoggingInterface::instance()->report(Issue(Issue::Error, QStringLiteral("same")));
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(changed.count(), 2);
    const Issue folded = model()->index(0, 0).data(Qt::UserRole).value<Issue>();
    QCOMPARE(folded.occurrences, 3);
    QCOMPARE(folded.context, static_cast<const void *>(&kContextB));
    folded.callback();
    // The third report's callback was kept, and its own copy of i is 3.
    QCOMPARE(last, 3);
    QCOMPARE(model()->index(1, 0).data(Qt::UserRole).value<Issue>().occurrences, 1);
}

void TestIssues::roles_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<QVariant>("decoration");
    QTest::addColumn<QVariant>("background");
    // The background is the decoration colour at alpha 32.
    QTest::newRow("error") << 0 << QVariant(QColor(255, 0, 0)) << QVariant(QColor(255, 0, 0, 32));
    QTest::newRow("warning") << 1 << QVariant(QColor(246, 147, 30)) << QVariant(QColor(246, 147, 30, 32));
    QTest::newRow("information") << 2 << QVariant(QColor(0, 172, 172)) << QVariant(QColor(0, 172, 172, 32));
    QTest::newRow("other severity") << 9 << QVariant() << QVariant();
}

void TestIssues::roles()
{
    QFETCH(int, severity);
    QFETCH(QVariant, decoration);
    QFETCH(QVariant, background);
    model()->addIssue(Issue(Issue::Severity(severity), QStringLiteral("shown")));
    QCOMPARE(model()->columnCount(), 3);
    // Rows have no children: asked with a valid parent, a flat model must answer 0.
    QCOMPARE(model()->columnCount(model()->index(0, 0)), 0);
    QCOMPARE(model()->rowCount(model()->index(0, 0)), 0);
    for (int column = 0; column < 3; ++column) {
        const QModelIndex index = model()->index(0, column);
        QCOMPARE(index.data().toString(), QStringLiteral("shown"));
        QCOMPARE(index.data(Qt::DecorationRole), decoration);
        QCOMPARE(index.data(Qt::BackgroundRole), background);
        QVERIFY(!index.data(Qt::ToolTipRole).isValid());
        QCOMPARE(index.data(Qt::UserRole).value<Issue>().description, QStringLiteral("shown"));
    }
}

// Rows 1, 2 and 4 carry the context and form the ranges (1, 2) and (4, 4). The last range goes
// first because removing rows 1 and 2 would move row 4 to row 2. The first request is sent as a
// logging signal, so the model's connection to it is covered too.
void TestIssues::removeByContext()
{
    const int other = 0;
    for (int i = 0; i < 5; ++i)
        model()->addIssue(Issue(Issue::Error, QStringLiteral("i%1").arg(i), Issue::Callback(),
                                (i == 1 || i == 2 || i == 4) ? &kContextA : &other));
    QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
    emit LoggingInterface::instance()->removeIssuesWithContext(&kContextA);
    QCOMPARE(texts(model()), (QStringList{"i0", "i3"}));
    // Two ranges, the last one first.
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(0).at(1).toInt(), 4);
    QCOMPARE(removed.at(1).at(1).toInt(), 1);
    QCOMPARE(removed.at(1).at(2).toInt(), 2);
    // A context nobody used changes nothing.
    model()->removeIssuesWithContext(&kContextB);
    QCOMPARE(model()->rowCount(), 2);
}

// A null context is matched like another value: it takes out the issues reported without one and
// leaves those that have one.
void TestIssues::removeByContextWithoutOne()
{
    model()->addIssue(Issue(Issue::Error, QStringLiteral("a"), Issue::Callback(), &kContextA));
    model()->addIssue(Issue(Issue::Error, QStringLiteral("b")));
    model()->addIssue(Issue(Issue::Error, QStringLiteral("c")));
    model()->removeIssuesWithContext(nullptr);
    QCOMPARE(texts(model()), QStringList{"a"});
}

void TestIssues::removeByIds()
{
    QList<qint32> ids;
    for (int i = 0; i < 6; ++i) {
        const Issue issue(Issue::Warning, QStringLiteral("w%1").arg(i));
        ids.append(issue.id);
        model()->addIssue(issue);
    }
    // The ids come in mixed order and -7 belongs to no issue: rows 0, 1, 3 and 5 go, the unknown
    // id is passed over, w2 and w4 stay.
    model()->removeIssues(QList<qint32>{ids.at(5), ids.at(0), -7, ids.at(1), ids.at(3)});
    QCOMPARE(texts(model()), (QStringList{"w2", "w4"}));
    model()->removeIssues(QList<qint32>{});
    QCOMPARE(model()->rowCount(), 2);
}

// Rows 5, 0, 2, 3 become the ranges (0, 0), (2, 3) and (5, 5). Removed from the last one, they
// leave n1 and n4; if row 0 went first, rows 2 and 3 would by then be n3 and n4.
void TestIssues::removeRangesFromTheLast()
{
    for (int i = 0; i < 6; ++i)
        model()->addIssue(Issue(Issue::Information, QStringLiteral("n%1").arg(i)));
    RangeSet<int> rows;
    for (int row : {5, 0, 2, 3})
        rows.insert(row);
    model()->removeIssues(rows);
    QCOMPARE(texts(model()), (QStringList{"n1", "n4"}));
}

void TestIssues::signalFromAnotherThread()
{
    // The error added below carries kContextA and is removed by the worker's signal; the logged
    // warning has no context and stays.
    QThread *thread = QThread::create([] {
        LoggingInterface::instance()->log(LoggingInterface::Warning, QStringLiteral("from a worker\n"));
        emit LoggingInterface::instance()->removeIssuesWithContext(&kContextA);
    });
    model()->addIssue(Issue(Issue::Error, QStringLiteral("mine"), Issue::Callback(), &kContextA));
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    // wait() blocks this thread without running its event loop, so calls queued from the worker
    // can arrive only when QTRY_COMPARE spins it. A plain QCOMPARE would be too early.
    QTRY_COMPARE(texts(model()), QStringList{"from a worker"});
}

void TestIssues::dockConstruction()
{
    IssuesDock dock;
    QCOMPARE(dock.objectName(), QStringLiteral("IssuesDock"));
    QCOMPARE(dock.windowTitle(), QStringLiteral("Issues"));
    QCOMPARE(dock.filterEdit()->placeholderText(), QStringLiteral("Filter"));
    QCOMPARE(dock.showWarningsBox()->text(), QStringLiteral("Show warnings"));
    QVERIFY(dock.showWarningsBox()->isChecked());
    QCOMPARE(dock.clearButton()->text(), QStringLiteral("Clear"));
    // The list reaches the shared model through the filter model, so its row numbers are those of
    // the filter model.
    QCOMPARE(dock.listView()->model(), dock.filterModel());
    QCOMPARE(dock.filterModel()->sourceModel(), model());
    QCOMPARE(dock.filterModel()->filterCaseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(dock.filterModel()->showWarnings());
    QCOMPARE(dock.listView()->iconSize(), QSize(16, 16));
    QVERIFY(qobject_cast<IssueDelegate *>(dock.listView()->itemDelegate()));
    // font() gives the requested family, so this holds even where Arial is not installed.
    QCOMPARE(dock.listView()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(dock.listView()->font().pointSize(), 14);
    // This link lets Down and Return typed in the filter field work the list in the tests below.
    QCOMPARE(dock.filterEdit()->navigationView(), dock.listView());
}

void TestIssues::dockFilterAndShowWarnings()
{
    for (const auto &entry : {qMakePair(0, QStringLiteral("Pump failed")), qMakePair(1, QStringLiteral("pump warm")),
                              qMakePair(2, QStringLiteral("Valve note")), qMakePair(1, QStringLiteral("Fan slow"))})
        model()->addIssue(Issue(Issue::Severity(entry.first), entry.second));
    IssuesDock dock;
    dock.resize(500, 300);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    // Declared after the dock, so it is destroyed before the filter model it watches.
    QAbstractItemModelTester tester(dock.filterModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCheckBox *box = dock.showWarningsBox();
    // Clicks near the left edge, on the indicator: the box may be wider than its label, and a
    // click at its centre could miss. Unchecking hides severity 1, so the error and the
    // information stay.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QCOMPARE(texts(dock.filterModel()), (QStringList{"Pump failed", "Valve note"}));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    dock.filterEdit()->setFocus();
    // The second click brought the warnings back, and upper case finds both pump entries because
    // the filter ignores case.
    QTest::keyClicks(dock.filterEdit(), QStringLiteral("PUMP"));
    QCOMPARE(texts(dock.filterModel()), (QStringList{"Pump failed", "pump warm"}));
    QTest::keyClick(dock.filterEdit(), Qt::Key_Down);
    // The list had no current row, so the forwarded Down lands on the first.
    QCOMPARE(dock.listView()->currentIndex().row(), 0);
    QTest::keyClick(dock.filterEdit(), Qt::Key_Escape);
    // Escape emptied the field, which must reset the filter too: all four rows are back.
    QCOMPARE(dock.filterModel()->rowCount(), 4);
}

void TestIssues::activatingRunsTheCallbackOnce()
{
    int calls = 0;
    model()->addIssue(Issue(Issue::Error, QStringLiteral("no callback")));
    model()->addIssue(Issue(Issue::Error, QStringLiteral("jump"), [&calls] { ++calls; }));
    IssuesDock dock;
    dock.resize(400, 300);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    QListView *list = dock.listView();
    const QRect jump = list->visualRect(dock.filterModel()->index(1, 0));
    // visualRect is in viewport coordinates, so the events go to the viewport. Click and double
    // click together must run the callback once, and they leave the row current for the Return
    // below.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, jump.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, jump.center());
    QCOMPARE(calls, 1);
    // Enter in the filter field goes to the list, whose current row is activated.
    dock.filterEdit()->setFocus();
    QTest::keyClick(dock.filterEdit(), Qt::Key_Return);
    QCOMPARE(calls, 2);
    // Row 0 has no callback, so activating it must leave the count alone.
    dock.activated(dock.filterModel()->index(0, 0));
    QCOMPARE(calls, 2);
}

void TestIssues::clearButtonEmptiesTheList()
{
    model()->addIssue(Issue(Issue::Error, QStringLiteral("a")));
    IssuesDock dock;
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    QTest::mouseClick(dock.clearButton(), Qt::LeftButton);
    // Clear acts on the shared source model, not just on the filtered view of it.
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(dock.filterModel()->rowCount(), 0);
}

void TestIssues::countAtTheRightEnd_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("lineAlpha");
    const QColor white(255, 255, 255), dark(30, 30, 30);
    QTest::newRow("light warning three times") << white << 1 << QColor(113, 81, 0) << 3 << 32;
    QTest::newRow("light error once") << white << 0 << QColor(164, 0, 15) << 1 << 32;
    QTest::newRow("dark error twice") << dark << 0 << QColor(255, 55, 55) << 2 << 32;
    QTest::newRow("dark warning once") << dark << 1 << QColor(255, 183, 0) << 1 << 32;
    // No colour of its own: text and line come out opaque black.
    QTest::newRow("information is black") << white << 2 << QColor(0, 0, 0) << 1 << 255;
}

void TestIssues::countAtTheRightEnd()
{
    QFETCH(QColor, base);
    QFETCH(int, severity);
    QFETCH(QColor, text);
    QFETCH(int, reports);
    QFETCH(int, lineAlpha);
    // Equal reports fold into one row, so three of them give row 0 an occurrence count of 3 and
    // the text (3).
    for (int i = 0; i < reports; ++i)
        LoggingInterface::instance()->report(Issue(Issue::Severity(severity), QStringLiteral("Level")));
    IssuesDock dock;
    QPalette palette = dock.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, base == QColor(255, 255, 255) ? QColor(0, 0, 0) : QColor(250, 250, 250));
    dock.setPalette(palette);
    dock.resize(400, 200);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    dock.filterEdit()->setFocus();
    QListView *list = dock.listView();
    const QRect row = list->visualRect(dock.filterModel()->index(0, 0));
    // Row coordinates serve as pixel coordinates below, which fits a grab at a device pixel ratio
    // of 1.
    const QImage image = list->viewport()->grab().toImage();
    // The issue text starts on the left in the severity's colour.
    const QRect left(row.left(), row.top(), row.width() / 3, row.height() - 1);
    // The area stops one pixel above the row's end, so the bottom line cannot pass for text.
    QVERIFY2(Pixels::nearest(image, left, text) <= 12, "issue text not in its colour");
    // Bottom line: the text colour at alpha 32 over the background (severity colour at alpha 32 on the base).
    const QColor background = Pixels::blend(base, model()->index(0, 0).data(Qt::DecorationRole).value<QColor>(), 32);
    // For a warning on white the tint gives about (254, 241, 227) and the line over it about (236,
    // 221, 198).
    const QColor line = image.pixelColor(row.center().x(), row.bottom());
    QVERIFY2(Pixels::distance(line, Pixels::blend(background, text, lineAlpha)) <= 8,
             qPrintable(QStringLiteral("bottom line %1").arg(line.name())));
    // "(N)" at the right end, in the palette's own text colour, 4 pixels in.
    const QRect right(row.right() - 60, row.top(), 60, row.height() - 1);
    const QColor countColour = palette.color(QPalette::Text);
    const int counted = Pixels::count(image, right, countColour, 60);
    if (reports > 1) {
        QVERIFY2(counted > 10, "no count drawn");
        // The count is drawn into the row less 4 pixels, so the last four columns must be free of
        // its colour.
        QCOMPARE(Pixels::count(image, QRect(row.right() - 3, row.top(), 4, row.height() - 1), countColour, 60), 0);
        // What it says: "(N)" drawn by hand over the plain row gives the same pixels.
        QImage expected = image.copy();
        // Points to pixels as on the list's screen.
        expected.setDotsPerMeterX(qRound(list->logicalDpiX() / 0.0254));
        // A point size becomes pixels through the device's resolution: 96 dpi is 3780 dots per
        // metre. With another value the text would come out at a different size.
        expected.setDotsPerMeterY(qRound(list->logicalDpiY() / 0.0254));
        const QRect plain(right.left(), right.top(), right.width(), right.height());
        QPainter painter(&expected);
        // Paints over the count with the row's plain tint, sampled at the area's left edge. The
        // bottom line is outside the area and stays.
        painter.fillRect(plain, image.pixelColor(right.left(), right.top() + 1));
        QFont font = list->font();
        // The count uses nine tenths of the list's font size: 14 points become 12.6.
        font.setPointSizeF(font.pointSizeF() * 0.9);
        painter.setFont(font);
        painter.setPen(countColour);
        painter.drawText(row.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("(%1)").arg(reports));
        painter.end();
        int differing = 0;
        for (int y = plain.top(); y <= plain.bottom(); ++y)
            for (int x = plain.left(); x <= plain.right(); ++x)
                differing += Pixels::distance(expected.pixelColor(x, y), image.pixelColor(x, y)) > 24 ? 1 : 0;
        // Beyond the tolerance of 24 not one pixel may differ, so a wrong number or a shifted
        // count fails.
        QCOMPARE(differing, 0);
    } else {
        // A single report shows no count. The text Level is short enough to keep out of the right
        // 60 pixels, which matters for the information row, whose text is as black as the
        // palette's.
        QCOMPARE(counted, 0);
    }
}

QTEST_MAIN(TestIssues)
#include "tst_issues.moc"
