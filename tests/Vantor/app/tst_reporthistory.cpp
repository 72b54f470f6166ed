/*
 * Checks the report table against histories written outside the program. A Python script creates
 * R.db and prints the cells it expects, initTestCase opens that file and registers a report host
 * over it, and the tests then fill report shapes through that host. The host is registered
 * globally, so the shapes are never handed a database directly. The last test puts its own host
 * with a movable clock in that place and registers the shared one again at the end.
 */
#include "tests/Vantor/history/historyhost.h"
#include "tests/shapes/controls/shapetextkit.h"

#include "Vantor/app/reporthistoryhost.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "shapes/controls/gvreportshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPdfWriter>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

// The report read from a history file written by Python's sqlite3 module,
// against the cells Python computed from the same records.
class TestReportHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cells_data();
    void cells();
    void pdfMatchesCells();
    void rangeDialogDriven_data();
    void rangeDialogDriven();
    void minuteReportFollowsTheHistory();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HistoryHost> m_host;
    std::unique_ptr<CHMIDatabase> m_db;
    std::unique_ptr<ReportHistoryHost> m_report;
    // Maps a report kind to its cells, each held as row, column and text. Several cells share one
    // kind, hence the multimap.
    QMultiMap<QString, QStringList> m_expected;
};

void TestReportHistory::initTestCase()
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             { QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/reportfixture/makereportdb.py"),
               m_dir.path() + QStringLiteral("/R.db") });
    QVERIFY(py.waitForFinished(30000));
    QCOMPARE(py.exitCode(), 0);
    for (const QString& line : QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // A line is the kind, row, column and then the text. The text may itself hold spaces, so
        // what remains after three parts is joined again: "daily 0 1 a b" gives the text "a b".
        QStringList parts = line.split(' ');
        const QString kind = parts.takeFirst();
        const QString row = parts.takeFirst();
        const QString col = parts.takeFirst();
        m_expected.insert(kind, { row, col, parts.join(' ') });
    }
    m_host.reset(new HistoryHost(m_dir.path() + QLatin1Char('/')));
    m_db.reset(new CHMIDatabase);
    QVERIFY(m_db->OpenDB(QStringLiteral("R")));
    // The database is passed as a function, so the pointer is looked up at each call. Registering
    // hands over a bare pointer; m_report keeps the ownership.
    m_report.reset(new ReportHistoryHost([this] { return m_db.get(); }, [] { return nullptr; }));
    GVReportHistory::Register(m_report.get());
}

void TestReportHistory::cleanupTestCase()
{
    // The registration is withdrawn first, so it never points to a deleted host. The host then
    // goes before the database it reads.
    GVReportHistory::Register(nullptr);
    m_report.reset();
    m_db.reset();
    m_host.reset();
}

// A column definition takes one line, so the daily row with its line break describes two columns.
// The minute row has no time because it is driven by the range set in cells().
void TestReportHistory::cells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("dayStatistic");
    QTest::newRow("daily") << "daily" << 0 << "T,Flow,##.##\r\n,Sample,##.##" << QDateTime(QDate(2024, 3, 5), QTime(8, 0))
                           << 2;
    QTest::newRow("hourly") << "hourly" << 2 << "C,Curve,##.##" << QDateTime(QDate(2024, 3, 5), QTime(10, 30)) << 2;
    QTest::newRow("monthly April") << "monthly" << 1 << "T,Flow,##.##" << QDateTime(QDate(2023, 4, 9), QTime(8, 0)) << 2;
    QTest::newRow("annual totals") << "annual" << 3 << "T,Flow,##.##" << QDateTime(QDate(2023, 7, 1), QTime(8, 0)) << 3;
    QTest::newRow("minute across midnight") << "minute" << 4 << "M,Meter,##.##" << QDateTime() << 2;
}

void TestReportHistory::cells()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, columns);
    QFETCH(QDateTime, time);
    QFETCH(int, dayStatistic);
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, columns);
    shape.reportType = type;
    shape.dayStatistic = dayStatistic;
    // The annual report, type 3, runs without maximum, minimum and average. The total is switched
    // off by the same chain, so the next line turns it on again for every type.
    shape.showMax = shape.showMin = shape.showAverage = shape.showTotal = type == 3 ? 0 : 1;
    shape.showTotal = 1;
    // Ten minutes on each side of midnight make the minute report join records of two days.
    shape.rangeStart = QDateTime(QDate(2024, 3, 5), QTime(23, 50));
    shape.rangeEnd = QDateTime(QDate(2024, 3, 6), QTime(0, 10));
    QVERIFY(shape.DoStartEdit(&host));
    // Type 4 gets no explicit refresh: its cells must be there once DoStartEdit returns.
    if (type != 4) {
        shape.reportTime = time;
        shape.FreshHisData(time);
        shape.ShowGridData();
    }
    QTableWidget* t = shape.GetTable();
    const QList<QStringList> cells = m_expected.values(kind);
    // A kind missing from the script's output would leave the loop with nothing to compare and the
    // test would pass.
    QVERIFY(!cells.isEmpty());
    for (const QStringList& c : cells) {
        QTableWidgetItem* item = t->item(c[0].toInt(), c[1].toInt());
        QVERIFY(item);
        // Row and column are added to both sides so that a failed comparison names the cell.
        QCOMPARE(item->text() + QStringLiteral(" @") + c[0] + ',' + c[1], c[2] + QStringLiteral(" @") + c[0] + ',' + c[1]);
    }
}

void TestReportHistory::pdfMatchesCells()
{
    GV_REQUIRE_PROGRAMS("the report's PDF read back", "pdftotext");
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,##.##"));
    shape.reportType = 1;
    shape.showTotal = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2023, 4, 9), QTime(8, 0));
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    t->resize(400, 40 * 25);
    t->setRowCount(t->rowCount());
    const QString pdf = m_dir.path() + QStringLiteral("/report.pdf");
    {
        // The block ends the painter and then the writer, which completes the PDF before pdftotext
        // opens it.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        // The cells as text, one line per row, as the table holds them.
        int y = 200;
        for (int r = 0; r < t->rowCount(); ++r, y += 300) {
            QStringList texts;
            for (int c = 0; c < t->columnCount(); ++c)
                texts << (t->item(r, c) ? t->item(r, c)->text() : QString());
            painter.drawText(200, y, texts.join(QStringLiteral("  ")));
        }
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Just the value column of rows up to 30 is searched for, April having 30 days. Empty cells
    // are left out, since an empty text is found in any string.
    for (const QStringList& c : m_expected.values(QStringLiteral("monthly")))
        if (!c[2].isEmpty() && c[1] == QLatin1String("1") && c[0].toInt() <= 30)
            QVERIFY2(text.contains(c[2]), qPrintable(c[2]));
    QVERIFY(text.contains(QStringLiteral("30Day")));
    QVERIFY(text.contains(QStringLiteral("Total")));
}

// The step is what minuteStep must be afterwards, not what is typed: index 3 selects 15 minutes,
// while index 7 and a cancelled dialog leave it at 5.
void TestReportHistory::rangeDialogDriven_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("stepIndex");
    QTest::addColumn<int>("step");
    QTest::newRow("accepted, step 15") << true << 3 << 15;
    QTest::newRow("accepted, index 7 keeps") << true << 7 << 5;
    QTest::newRow("cancelled") << false << 3 << 5;
}

void TestReportHistory::rangeDialogDriven()
{
    QFETCH(bool, accept);
    QFETCH(int, stepIndex);
    QFETCH(int, step);
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("M,Meter,##.##"));
    shape.reportType = 4;
    shape.rangeStart = QDateTime(QDate(2024, 3, 5), QTime(23, 50));
    shape.rangeEnd = QDateTime(QDate(2024, 3, 6), QTime(0, 10));
    QVERIFY(shape.DoStartEdit(&host));
    bool seen = false;
    // DoShow is expected to block in a modal dialog, so the input has to be queued beforehand and
    // runs inside the dialog's event loop. If no dialog is up, seen stays false and the test fails
    // below.
    QTimer::singleShot(50, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg)
            return;
        seen = true;
        auto* spin = dlg->findChild<QSpinBox*>(QStringLiteral("spinTime"));
        // With the old number selected, the typed digit replaces it instead of being added to it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(stepIndex));
        auto* box = dlg->findChild<QDialogButtonBox*>();
        QPushButton* button = box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    shape.DoShow(1);
    QVERIFY(seen);
    QCOMPARE(shape.minuteStep, step);
    // An accepted step of 15 moves the start from 23:50 back to 23:45, a multiple of 15. With a
    // step of 5, 23:50 already fits and stays.
    QCOMPARE(shape.rangeStart, QDateTime(QDate(2024, 3, 5), QTime(23, accept && step == 15 ? 45 : 50)));
}

namespace {
// Curve records of tag F written by Python's sqlite3 into a day table, as
// "hour:minute=value" texts.
bool writeCurves(const QString& file, const QString& table, const QStringList& records)
{
    // A table name can't be bound as a parameter, so it is put into the text, while the values are
    // bound. IF NOT EXISTS lets a later call add records to the same day.
    static const char kScript[] =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "db.execute('CREATE TABLE IF NOT EXISTS %s (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VARIANTNAME "
        "VARCHAR(64), VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, TYPE INTEGER, DATA REAL)' % sys.argv[2])\n"
        "for r in sys.argv[3:]:\n"
        "    t, v = r.split('=')\n"
        "    h, m = t.split(':')\n"
        "    db.execute('INSERT INTO %s (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) "
        "VALUES (?,?,?,0,3,?)' % sys.argv[2], ('F', int(h), int(m), float(v)))\n"
        "db.commit()\n";
    QProcess py;
    // After -c, Python counts the file as argv[1], the table as argv[2] and the records from
    // argv[3] on.
    py.start(QStringLiteral("/usr/bin/python3"), QStringList{ QStringLiteral("-c"), QString::fromLatin1(kScript), file, table } + records);
    return py.waitForFinished(30000) && py.exitCode() == 0;
}
}

// The minute report on its initial range, as an operator watches it: the
// minutes the history holds up to now, newest in view, a missing minute
// blank and a stored 0 shown, the whole time readable, new minutes added.
void TestReportHistory::minuteReportFollowsTheHistory()
{
    QDateTime now(QDate(2025, 1, 10), QTime(8, 2, 30));
    // The clock function holds a reference to now, so assigning to now later moves the time the
    // report sees.
    ReportHistoryHost clocked([this] { return m_db.get(); }, [] { return nullptr; }, [&now] { return now; });
    GVReportHistory::Register(&clocked);
    // 01:00 to 08:00 every five minutes, without 03:00 to 03:10, and a real
    // 0 at 05:00.
    QStringList records;
    // m counts minutes from midnight and the value is a tenth of it: 60 is 01:00 with 6.0, 480 is
    // 08:00 with 48.0. The exception at 300 stores the real 0 at 05:00.
    for (int m = 60; m <= 480; m += 5) {
        if (m >= 180 && m <= 190)
            continue;
        records << QStringLiteral("%1:%2=%3").arg(m / 60).arg(m % 60).arg(m == 300 ? 0.0 : m / 10.0);
    }
    const QString file = m_dir.path() + QStringLiteral("/R.db");
    QVERIFY(writeCurves(file, QStringLiteral("DAY20250110"), records));

    QWidget host;
    host.resize(600, 300);
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("F,Flow,##.#"));
    shape.reportType = CHMIReportShape::Minute;
    // The table's 86 rows do not fit into this height, so the newest row is in view only if the
    // table has scrolled to it.
    shape.NbcSetLogicRect(GVPRect(0, 0, 500, 260));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(shape.DoStartEdit(&host));
    QTableWidget* t = shape.GetTable();
    QVERIFY(t && t->isVisible());
    auto text = [t](int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<none>"); };
    auto rowOf = [&](const QString& time) {
        for (int r = 1; r < t->rowCount(); ++r)
            if (text(r, 0) == time)
                return r;
        return -1;
    };
    // 85 minutes from the first the history holds up to now.
    QCOMPARE(t->rowCount(), 1 + 85);
    QCOMPARE(text(1, 0), QStringLiteral("2025-01-10 01:00"));
    QCOMPARE(text(1, 1), QStringLiteral("6.0"));
    QCOMPARE(text(rowOf(QStringLiteral("2025-01-10 03:05")), 1), QString());
    QCOMPARE(text(rowOf(QStringLiteral("2025-01-10 05:00")), 1), QStringLiteral("0.0"));
    const int last = t->rowCount() - 1;
    QCOMPARE(text(last, 0), QStringLiteral("2025-01-10 08:00"));
    QCOMPARE(text(last, 1), QStringLiteral("48.0"));
    // Pending events are handled first so that layout and scrolling are done. The whole cell must
    // lie inside the viewport; a partly hidden row does not count.
    auto inView = [t](int row) {
        QCoreApplication::processEvents();
        const QRect cell = t->visualItemRect(t->item(row, 1));
        return cell.isValid() && t->viewport()->rect().contains(cell);
    };
    QVERIFY(inView(last));
    // The time column holds the whole time with the cell's margins.
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const int needed = t->fontMetrics().horizontalAdvance(text(last, 0)) + 2 * margin;
    QVERIFY2(t->columnWidth(0) >= needed, qPrintable(QStringLiteral("%1 < %2").arg(t->columnWidth(0)).arg(needed)));

    // A new minute comes while the page is shown.
    now = QDateTime(QDate(2025, 1, 10), QTime(8, 6, 10));
    QVERIFY(writeCurves(file, QStringLiteral("DAY20250110"), { QStringLiteral("8:5=48.5") }));
    QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), 1 + 86, 6000);
    QCOMPARE(text(86, 0), QStringLiteral("2025-01-10 08:05"));
    QCOMPARE(text(86, 1), QStringLiteral("48.5"));
    QVERIFY(inView(86));
    // clocked is a local object, so the shared host takes its place again before it goes out of
    // scope.
    GVReportHistory::Register(m_report.get());
}

QTEST_MAIN(TestReportHistory)
#include "tst_reporthistory.moc"
