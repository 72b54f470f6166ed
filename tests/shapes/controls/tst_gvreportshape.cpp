/*
 * Exercises the report shape and the two media shapes from outside: sets their text and options,
 * drives them through start, refresh, command and paint calls, and checks the widgets, records and
 * paths that result. In the table tests built on a report time, a fake history is filled, the
 * shape is started on a host widget, the time is set, and FreshHisData followed by ShowGridData
 * brings the records into the table that is then read back. Minute tests set a start and an end
 * instead. The fake also notes what it was asked, so queries can be checked as well as cells.
 * Where a test has all three, history and host are declared before the shape, so the shape is
 * destroyed while both still exist.
 */
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvreporthistory.h"
#include "shapes/controls/gvreportshape.h"
#include "shapetextkit.h"
#include "tests/shapes/hmi/hmipanelfixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/peerrequired.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMovie>
#include <QtMultimedia/QMediaPlayer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

namespace {

// History queries answered from records the test lists; the dialogs answer
// as the test sets them.
class FakeHistory : public GVReportHistory
{
public:
    // Registration lasts exactly as long as the object, even when a failed check returns early
    // from a test. Keep one fake alive at a time, because the destructor passes nullptr without
    // looking at who is registered.
    FakeHistory() { Register(this); }
    ~FakeHistory() override { Register(nullptr); }

    // Builds the lookup key shared by stored records and logged queries. Numbers are not padded:
    // tag T on 5 March 2024 gives a key ending in "T|2024-3-5". Month queries always carry day 0,
    // so they match whatever day the caller passes.
    static QString Key(Query q, const QString& tag, int y, int m, int d)
    {
        return QStringLiteral("%1|%2|%3-%4-%5").arg(int(q)).arg(tag).arg(y).arg(m).arg(q == MonthData ? 0 : d);
    }
    // The query is logged before it is answered, so one without records leaves a trace too. An
    // unlisted key yields an empty vector, hence 0 with out untouched. A list longer than capacity
    // is cut, never written past the caller's buffer.
    int Fetch(Query q, const QString& tag, int y, int m, int d, GVReportRecord* out, int capacity) override
    {
        queries << Key(q, tag, y, m, d);
        capacities << capacity;
        const QVector<GVReportRecord> recs = data.value(Key(q, tag, y, m, d));
        const int n = std::min(int(recs.size()), capacity);
        for (int i = 0; i < n; ++i)
            out[i] = recs[i];
        return n;
    }
    bool SelectDate(QDateTime& t) override
    {
        // Refusing leaves t as the caller passed it, which is how a cancelled dialog looks to the
        // shape.
        if (!acceptDate)
            return false;
        t = date;
        return true;
    }
    bool SelectRange(QDateTime& s, QDateTime& e, int& step) override
    {
        // Taken before the accept test, so a cancelled dialog still shows which step index the
        // shape offered.
        shownStep = step;
        if (!acceptRange)
            return false;
        s = rangeStart;
        e = rangeEnd;
        step = stepIndex;
        return true;
    }

    // Records by Key(); a test fills this before the call that fetches them.
    QMap<QString, QVector<GVReportRecord>> data;
    QStringList queries;
    // Runs parallel to queries: entry i is the buffer size offered with query i.
    QList<int> capacities;
    bool acceptDate = false;
    QDateTime date;
    bool acceptRange = false;
    QDateTime rangeStart, rangeEnd;
    // An index into the step choices, not minutes: the rangeDialog rows pair 1 with 5 minutes, 3
    // with 15 and 6 with 60.
    int stepIndex = 1;
    // Stays at -1 until SelectRange is called, which lets a test prove that no dialog was asked
    // for.
    int shownStep = -1;
};

// Leaves the minute at the record's default; minuteAcrossMidnight assigns it afterwards.
GVReportRecord hourRec(int h, double v)
{
    GVReportRecord r;
    r.hour = h;
    r.data = v;
    return r;
}

// The average and the accumulated value are separate inputs, so a report reading the wrong one
// shows up: monthlyApril fills avg and leaves accu at 0, annualTotals does the reverse.
GVReportRecord dayRec(int dayf, double avg, double accu = 0)
{
    GVReportRecord r;
    r.dayf = dayf;
    r.avg = avg;
    r.accu = accu;
    return r;
}

QString cell(QTableWidget* t, int r, int c)
{
    QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs these slots in declaration order, with initTestCase once ahead of them, and repeats
// a test for each row of the _data slot bearing its name. A new test must be declared here to run.
// QVERIFY and QCOMPARE return from the test function on failure, so the steps after a failed check
// are skipped.
class TestGVReportShape : public QObject
{
    Q_OBJECT

private slots:
    // Comes before the tests, so the control shapes are registered by the time factory() walks the
    // rows.
    void initTestCase() { GVControlsRegisterShapes(); }
    void monthDays_data();
    void monthDays();
    void format_data();
    void format();
    void columnText();
    void record();
    void factory();
    void dailySamplesAndStatistics();
    void dailyHourMapping_data();
    void dailyHourMapping();
    void monthlyApril();
    void wholeMonth();
    void annualTotals();
    void tooManyColumns();
    void commands_data();
    void commands();
    void basicForm();
    void rangeDialog_data();
    void rangeDialog();
    void minuteAcrossMidnight();
    void firstPaintSchedulesTable();
    void narrowPlaceholder();
    void copyBuildsOwnTable();
    void startDisabledThenDestroy();
    void mediaPathRefused_data();
    void mediaPathRefused();
    void animatedPicture();
    void mediaValueWithoutPlayer();
    void videoPlays();
};

void TestGVReportShape::monthDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("Feb 2024") << 2024 << 2 << 29;
    QTest::newRow("Feb 2023") << 2023 << 2 << 28;
    // 2100 divides by 100 but not by 400 and is no leap year; 2000 divides by 400 and is one.
    // Together the two rows pin the full Gregorian rule.
    QTest::newRow("Feb 2100") << 2100 << 2 << 28;
    QTest::newRow("Feb 2000") << 2000 << 2 << 29;
    QTest::newRow("Apr 2023") << 2023 << 4 << 30;
    QTest::newRow("Dec") << 2023 << 12 << 31;
    // Months outside 1 to 12 are expected to give 30 days rather than 0 or an error.
    QTest::newRow("13") << 2023 << 13 << 30;
    QTest::newRow("0") << 2023 << 0 << 30;
}

void TestGVReportShape::monthDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(gvgetMonthDay(year, month), days);
    // Cross-checks the expected number itself against Qt. Months 0 and 13 are left out because an
    // invalid QDate reports 0 days.
    if (month >= 1 && month <= 12)
        QCOMPARE(QDate(year, month, 1).daysInMonth(), days);
}

void TestGVReportShape::format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("###.#") << "###.#" << 12.34 << "12.3";
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    QTest::newRow("##.##") << "##.##" << 1.005 << "1.00";
    QTest::newRow("#.###") << "#.###" << 2.0 << "2.000";
    // The marks after the point set the number of decimals; those before it do not pad, so 7.6
    // becomes "8" with no leading blanks.
    QTest::newRow("####") << "####" << 7.6 << "8";
    // An empty format behaves like one without a point: no decimals.
    QTest::newRow("empty") << "" << 7.4 << "7";
    QTest::newRow("####.##") << "####.##" << 629.84 << "629.84";
    // Rounding -0.2 to no decimals keeps the sign, and the test fixes "-0" as the accepted text.
    QTest::newRow("minus zero") << "####" << -0.2 << "-0";
}

void TestGVReportShape::format()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(GVReportFormat(format, value), text);
}

void TestGVReportShape::columnText()
{
    CHMIReportShape shape;
    // A new shape starts with eight columns, which InitVars replaces rather than extends: four
    // remain below.
    QCOMPARE(shape.columnRecords.size(), 8);
    // One column per line, as tag, title, format. The line of blanks and the empty line make no
    // column, a missing field stays empty, and a fourth field is ignored.
    shape.InitVars(QStringLiteral("T1,Flow,##.##\r\nT2,Level\r\n   \r\n\r\nT3\r\nT4,A,#.#,extra"));
    QCOMPARE(shape.columnRecords.size(), 4);
    QCOMPARE(shape.columnRecords[1]->tag, QStringLiteral("T2"));
    QCOMPARE(shape.columnRecords[1]->title, QStringLiteral("Level"));
    QCOMPARE(shape.columnRecords[1]->format, QString());
    QCOMPARE(shape.columnRecords[2]->title, QString());
    QCOMPARE(shape.columnRecords[3]->format, QStringLiteral("#.#"));

    CColPro c;
    c.title = QStringLiteral("t");
    c.tag = QStringLiteral("g");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The second argument picks the direction: 1 writes, 0 reads. The inner scope ends the
        // writer before the bytes are read.
        c.Serialize(out, 1);
    }
    CColPro d;
    QDataStream in(bytes);
    d.Serialize(in, 0);
    QCOMPARE(d.title, c.title);
    QCOMPARE(d.tag, c.tag);
    // c.format was never assigned, so the reader must end up with the default format. A column
    // parsed from text without a format has an empty one instead, as T2 shows above.
    QCOMPARE(d.format, QStringLiteral("###.#"));
}

void TestGVReportShape::record()
{
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T1,Flow,##.##\r\nT2,Level"));
    shape.showMax = 1;
    shape.reportType = 3;
    shape.dayStatistic = 1;
    shape.basicForm = 1;
    QByteArray base, bytes;
    {
        QDataStream s(&base, QIODevice::WriteOnly);
        // The qualified call bypasses virtual dispatch and writes just the rectangle's part. Its
        // length then marks where the report's own fields begin.
        shape.CGVRectShape::WriteData(s);
    }
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        shape.WriteData(s);
    }
    QVERIFY(bytes.startsWith(base));
    // Eleven fields after the rectangle: ten int32 and one string.
    QDataStream tail(bytes.mid(base.size()));
    qint32 v[7];
    for (qint32& x : v)
        tail >> x;
    QString path;
    qint32 w[3];
    // Read in exactly the written order: seven integers, the path, three integers. A field added,
    // dropped or resized would break the status or atEnd check.
    tail >> path >> w[0] >> w[1] >> w[2];
    QCOMPARE(tail.status(), QDataStream::Ok);
    QVERIFY(tail.atEnd());
    // The 3 at index 4 is reportType, the only field set to that value, and the 1 at index 1 is
    // showMax. Swapping fields in the record would move them.
    QCOMPARE(QList<qint32>({ v[0], v[1], v[2], v[3], v[4], v[5], v[6] }), QList<qint32>({ 0, 1, 0, 0, 3, 1, 1 }));
    QCOMPARE(path, QStringLiteral("D:\\Report_%Date%.csv"));
    QCOMPARE(w[2], 1);

    CHMIReportShape copy;
    // The copy gets the same column list before it reads the record, and must still hold those two
    // columns afterwards.
    setText(copy, P_ID_EXT_CHOICELIST, QStringLiteral("T1,Flow,##.##\r\nT2,Level"));
    QDataStream in(bytes);
    copy.ReadData(in);
    QCOMPARE(copy.reportType, 3);
    QCOMPARE(copy.dayStatistic, 1);
    QCOMPARE(copy.columnRecords.size(), 2);
    QByteArray again;
    {
        QDataStream s(&again, QIODevice::WriteOnly);
        copy.WriteData(s);
    }
    // Writing the copy again must give the same bytes, so a set field that is written but not read
    // back is caught.
    QCOMPARE(again, bytes);
}

void TestGVReportShape::factory()
{
    int count = 0;
    const GVShapeFactoryRow* rows = GVShapeFactoryRows(count);
    QMap<int, QString> made;
    for (int i = 0; i < count; ++i)
        if (rows[i].nIdentifier >= 198 && rows[i].nIdentifier <= 200) {
            // The row's maker hands over a new shape; the unique_ptr deletes it after each pass.
            std::unique_ptr<CGVDrawShape> s(rows[i].pMake());
            made[rows[i].nIdentifier] = s->GetBaseName();
            QCOMPARE(int(s->GetObjIdentifier()), int(rows[i].nIdentifier));
        }
    // value() returns an empty string for an identifier that had no row, so a missing registration
    // fails here too.
    QCOMPARE(made.value(198), QStringLiteral("realtimecontrol"));
    QCOMPARE(made.value(199), QStringLiteral("hmigif"));
    QCOMPARE(made.value(200), QStringLiteral("hmimedia"));
}

void TestGVReportShape::dailySamplesAndStatistics()
{
    FakeHistory history;
    QWidget host;
    CHMIReportShape shape;
    // The tags are left empty, so the cells hold computed sample values instead of history
    // records.
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral(",A,####.##\r\n,B,####.##\r\n,C,####.##"));
    shape.showMax = shape.showMin = shape.showAverage = shape.showTotal = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    QVERIFY(t);
    // One header row, 24 hours and four statistics make 29; the label column and three data
    // columns make 4.
    QCOMPARE(t->rowCount(), 29);
    QCOMPARE(t->columnCount(), 4);
    QCOMPARE(cell(t, 0, 3), QStringLiteral("C"));
    // Row 11 is k = 10 in the loop below: (50 - 20 / 50) / 2.5 + 610 = 19.84 + 610 = 629.84.
    QCOMPARE(cell(t, 11, 3), QStringLiteral("629.84"));
    QCOMPARE(cell(t, 1, 0), QStringLiteral("1Hour"));
    QCOMPARE(cell(t, 24, 0), QStringLiteral("24Hour"));
    const QStringList stats = { "Maximize", "Minimize", "Average", "Total" };
    double sum = 0, mx = -1e9, mn = 1e9;
    for (int k = 0; k < 24; ++k) {
        // Each value passes through float before it is summed, and the results do so again below,
        // so that the expected texts carry the same single-precision rounding as the table.
        const double v = double(float((10.0 * 5 - (k * 2) / 50.0) / 2.5 + 610));
        sum += v;
        mx = std::max(mx, v);
        mn = std::min(mn, v);
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cell(t, 25 + i, 0), stats[i]);
    QCOMPARE(cell(t, 25, 3), QString::asprintf("%.2f", double(float(mx))));
    QCOMPARE(cell(t, 26, 3), QString::asprintf("%.2f", double(float(mn))));
    QCOMPARE(cell(t, 27, 3), QString::asprintf("%.2f", double(float(sum / 24))));
    QCOMPARE(cell(t, 28, 3), QString::asprintf("%.2f", double(float(sum))));
}

void TestGVReportShape::dailyHourMapping_data()
{
    QTest::addColumn<int>("non24");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("row");
    // In 24-hour mode hour h belongs in row h, for 1 to 24; in 0-23 mode it belongs in row h + 1,
    // so hour 5 moves to row 6. A row of -1 means the record must land nowhere.
    QTest::newRow("24h: hour 5") << 0 << 5 << 5;
    QTest::newRow("24h: hour 24 last") << 0 << 24 << 24;
    QTest::newRow("24h: hour 0 ignored") << 0 << 0 << -1;
    QTest::newRow("24h: hour 25 ignored") << 0 << 25 << -1;
    QTest::newRow("0-23: hour 0") << 1 << 0 << 1;
    QTest::newRow("0-23: hour 5") << 1 << 5 << 6;
    QTest::newRow("0-23: hour 24 ignored") << 1 << 24 << -1;
}

void TestGVReportShape::dailyHourMapping()
{
    QFETCH(int, non24);
    QFETCH(int, hour);
    QFETCH(int, row);
    FakeHistory history;
    history.data[FakeHistory::Key(GVReportHistory::HourData, "T", 2024, 3, 5)] = { hourRec(hour, 42.5) };
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,###.#"));
    shape.non24Hour = non24;
    shape.showTotal = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2024, 3, 5), QTime(1, 0));
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    // An hour query offers room for 64 records, more than the 24 rows it can fill.
    QCOMPARE(history.capacities.last(), 64);
    // Checks all 24 rows, not just the target, so a record written twice or into a neighbouring
    // row is caught. Hours without a record show 0.0.
    for (int r = 1; r <= 24; ++r)
        QCOMPARE(cell(t, r, 1), r == row ? QStringLiteral("42.5") : QStringLiteral("0.0"));
    // Row 25 is the total, the first statistic after the 24 hours. An ignored record must stay out
    // of it as well.
    QCOMPARE(cell(t, 25, 1), row > 0 ? QStringLiteral("42.5") : QStringLiteral("0.0"));
    QCOMPARE(cell(t, 1, 0), non24 ? QStringLiteral("0Hour") : QStringLiteral("1Hour"));
}

void TestGVReportShape::monthlyApril()
{
    FakeHistory history;
    QVector<GVReportRecord> recs;
    double sum = 0;
    for (int d = 1; d <= 30; ++d) {
        recs << dayRec(d, 10 + d);
        sum += 10 + d;
    }
    // Day numbers outside the month must be dropped. Their 999 is far from the real values of 11
    // to 40, so counting one would visibly shift the average.
    recs << dayRec(0, 999) << dayRec(40, 999) << dayRec(-3, 999);
    history.data[FakeHistory::Key(GVReportHistory::MonthData, "T", 2023, 4, 0)] = recs;
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,##.##"));
    shape.reportType = CHMIReportShape::Monthly;
    shape.showAverage = shape.showMin = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2023, 4, 10), QTime(1, 0));
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    QCOMPARE(shape.monthDays, 30);
    // The table keeps 31 day rows whatever the month, so the statistics always begin at row 32. In
    // April row 31 has its items but no text.
    QCOMPARE(t->rowCount(), 1 + 31 + 2);
    QCOMPARE(cell(t, 30, 0), QStringLiteral("30Day"));
    QCOMPARE(cell(t, 31, 0), QString());
    QCOMPARE(cell(t, 31, 1), QString());
    QCOMPARE(cell(t, 1, 1), QStringLiteral("11.00"));
    QCOMPARE(cell(t, 32, 0), QStringLiteral("Minimize"));
    // Minimum and average over April's own 30 days.
    QCOMPARE(cell(t, 32, 1), QStringLiteral("11.00"));
    // The sum is 300 + 465 = 765, and 765 / 30 = 25.50. Dividing by 31 rows would give 24.68, and
    // counting the blank day as 0 would pull the minimum above down to 0.00.
    QCOMPARE(cell(t, 33, 1), QString::asprintf("%.2f", double(float(sum / 30))));
}

void TestGVReportShape::wholeMonth()
{
    FakeHistory history;
    history.data[FakeHistory::Key(GVReportHistory::HourData, "T", 2023, 2, 28)] = { hourRec(3, 7) };
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,####\r\nU,Other,#.###"));
    shape.wholeMonth = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2023, 2, 1), QTime(1, 0));
    // Drops whatever starting the shape has asked for, so the count below covers the refresh
    // alone.
    history.queries.clear();
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    // The columns are days here, 31 plus the label, even in February. Row 3, column 28 is hour 3
    // on the 28th.
    QCOMPARE(t->columnCount(), 32);
    QCOMPARE(cell(t, 0, 31), QStringLiteral("31 days"));
    QCOMPARE(cell(t, 3, 28), QStringLiteral("7"));
    QCOMPARE(cell(t, 3, 27), QStringLiteral("0"));
    // One query for each day that February 2023 really has, all for the first tag; the second
    // listed column is not fetched in this mode.
    QCOMPARE(history.queries.size(), 28);
    QVERIFY(!history.queries.join(' ').contains("|U|"));
}

void TestGVReportShape::annualTotals()
{
    FakeHistory history;
    // With dayStatistic at 3 the month's cell is the sum of the accumulated values: 5 + 6 = 11 in
    // row 3. The averages are 0, so using them would show 0.
    history.data[FakeHistory::Key(GVReportHistory::MonthData, "T", 2022, 3, 0)] = { dayRec(1, 0, 5), dayRec(2, 0, 6) };
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,####"));
    shape.reportType = CHMIReportShape::Annual;
    shape.dayStatistic = 3;
    shape.showAverage = 1;
    QVERIFY(shape.DoStartEdit(&host));
    shape.reportTime = QDateTime(QDate(2022, 6, 1), QTime(1, 0));
    shape.FreshHisData(shape.reportTime);
    shape.ShowGridData();
    QTableWidget* t = shape.GetTable();
    QCOMPARE(t->rowCount(), 14);
    QCOMPARE(cell(t, 3, 0), QStringLiteral("3Month"));
    QCOMPARE(cell(t, 3, 1), QStringLiteral("11"));
    QCOMPARE(cell(t, 13, 0), QStringLiteral("Average"));
    // The average runs over all twelve months: 11 / 12 = 0.92, shown as 1 without decimals.
    // Averaging just the month that has data would give 11.
    QCOMPARE(cell(t, 13, 1), QStringLiteral("1"));
}

void TestGVReportShape::tooManyColumns()
{
    FakeHistory history;
    QWidget host;
    CHMIReportShape shape;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral(",C%1,####").arg(i);
    setText(shape, P_ID_EXT_CHOICELIST, lines.join("\r\n"));
    shape.showMax = shape.showMin = shape.showAverage = shape.showTotal = 1;
    // Must come before the call that warns. Qt Test also fails the test if the announced message
    // never arrives.
    QTest::ignoreMessage(QtWarningMsg, "report: 40 columns listed, only the first 31 are shown");
    QVERIFY(shape.DoStartEdit(&host));
    QCOMPARE(shape.GetTable()->columnCount(), 32);
    // Column 0 holds the labels, so the 31st and last accepted entry, C30, stands in column 31.
    QCOMPARE(cell(shape.GetTable(), 0, 31), QStringLiteral("C30"));
    shape.reportType = CHMIReportShape::Minute;
    shape.rangeStart = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    shape.rangeEnd = QDateTime(QDate(2024, 1, 6), QTime(23, 59));
    shape.minuteStep = 1;
    shape.FreshMinuteTable();
    // The minute table has 31 columns including the time column, one fewer than the daily table
    // above.
    QCOMPARE(shape.GetTable()->columnCount(), 31);
    // Both ends count: from 00:00 on the 1st to 23:59 on the 6th is six full days of 1440 minutes,
    // 8640 entries, and a step of 1 gives each its own row.
    QCOMPARE(shape.minuteGrid.size(), 6 * 1440);
    QCOMPARE(shape.GetTable()->rowCount(), 1 + 6 * 1440);
    // Minute data needs a larger buffer than the 64 used for hours: a full day has 1440 minutes,
    // and 1600 holds them.
    QVERIFY(history.capacities.contains(1600));
}

void TestGVReportShape::commands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("days");
    // Commands 0 and 1 step back, 3 and 4 forward, by an amount that depends on the report type.
    // The steps are fixed day counts, not calendar months or years: monthly 4 takes 15 June 2023
    // to 14 September, 91 days later.
    QTest::newRow("daily 0") << 0 << 0 << 0 << -7;
    QTest::newRow("daily 1") << 0 << 0 << 1 << -1;
    QTest::newRow("daily 3") << 0 << 0 << 3 << 1;
    QTest::newRow("daily 4") << 0 << 0 << 4 << 7;
    // A daily report in whole-month mode pages like a monthly one.
    QTest::newRow("month-mode 4") << 0 << 1 << 4 << 91;
    QTest::newRow("monthly 4") << 1 << 0 << 4 << 91;
    QTest::newRow("monthly 1") << 1 << 0 << 1 << -30;
    // Hourly commands 1 and 3 leave the time alone, yet the history is still asked again.
    QTest::newRow("hourly 1") << 2 << 0 << 1 << 0;
    QTest::newRow("hourly 3") << 2 << 0 << 3 << 0;
    QTest::newRow("hourly 0") << 2 << 0 << 0 << -1;
    QTest::newRow("annual 0") << 3 << 0 << 0 << -1095;
    QTest::newRow("annual 3") << 3 << 0 << 3 << 365;
    QTest::newRow("command 6") << 0 << 0 << 6 << 0;
    // The fake refuses the date dialog by default, so command 5 changes nothing and fetches
    // nothing.
    QTest::newRow("command 5 cancelled") << 0 << 0 << 5 << 0;
}

void TestGVReportShape::commands()
{
    QFETCH(int, kind);
    QFETCH(int, whole);
    QFETCH(int, command);
    QFETCH(int, days);
    FakeHistory history;
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,####"));
    shape.reportType = kind;
    shape.wholeMonth = whole;
    QVERIFY(shape.DoStartEdit(&host));
    const QDateTime start(QDate(2023, 6, 15), QTime(10, 30));
    shape.reportTime = start;
    history.queries.clear();
    shape.DoShow(command);
    QCOMPARE(shape.reportTime, start.addDays(days));
    // Commands 0 to 4 must fetch again even when the time does not move; 5 when refused, and 6,
    // must not.
    QCOMPARE(history.queries.isEmpty(), command >= 5);
}

void TestGVReportShape::basicForm()
{
    FakeHistory history;
    // The dialog would accept, so an unchanged time in the loop shows that the basic form ignores
    // the command, not that the user cancelled.
    history.acceptDate = true;
    history.date = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,####\r\nU,Other,####"));
    shape.basicForm = 1;
    QVERIFY(shape.DoStartEdit(&host));
    QCOMPARE(shape.GetTable()->rowCount(), 2);
    QCOMPARE(cell(shape.GetTable(), 0, 2), QStringLiteral("Other"));
    const QDateTime before = shape.reportTime;
    for (int c = 0; c <= 5; ++c)
        shape.DoShow(c);
    QCOMPARE(shape.reportTime, before);

    // Outside the basic form command 5 takes the chosen date.
    shape.basicForm = 0;
    shape.DoShow(5);
    QCOMPARE(shape.reportTime, history.date);
}

void TestGVReportShape::rangeDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("stepIndex");
    QTest::addColumn<int>("step");
    QTest::addColumn<QDateTime>("storedStart");
    QTest::addColumn<QDateTime>("storedEnd");
    QTest::addColumn<QString>("message");
    const QDate d(2024, 5, 10);
    const QDateTime s0(d, QTime(0, 0)), e0(d, QTime(1, 0));
    // The expected values are the state from before the dialog: the default step of 5 minutes and
    // the range 00:00 to 01:00. The chosen index 3 must not leak in.
    QTest::newRow("cancelled") << false << QDateTime() << QDateTime() << 3 << 5 << s0 << e0 << QString();
    // Both ends round down to a multiple of the step, seconds included: 10:07:33 becomes 10:00 and
    // 10:52 becomes 10:45.
    QTest::newRow("rounded to 15") << true << QDateTime(d, QTime(10, 7, 33)) << QDateTime(d, QTime(10, 52)) << 3 << 15
                                   << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(10, 45)) << QString();
    // Index 7 names no step, so the previous 5 minutes stay and the range is rounded with them:
    // 10:07 becomes 10:05.
    QTest::newRow("index 7 keeps step") << true << QDateTime(d, QTime(10, 7)) << QDateTime(d, QTime(10, 52)) << 7 << 5
                                        << QDateTime(d, QTime(10, 5)) << QDateTime(d, QTime(10, 50)) << QString();
    QTest::newRow("hour step") << true << QDateTime(d, QTime(10, 7)) << QDateTime(d, QTime(12, 52)) << 6 << 60
                               << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(12, 0)) << QString();
    // A rejected range keeps the old start and end, but the newly chosen step is still stored:
    // index 0 leaves a step of 1 minute.
    QTest::newRow("end before start") << true << QDateTime(d, QTime(11, 0)) << QDateTime(d, QTime(10, 0)) << 0 << 1 << s0
                                      << e0 << QStringLiteral("Start time is small than the end time.");
    QTest::newRow("sixth day") << true << QDateTime(d, QTime(0, 0)) << QDateTime(d.addDays(6), QTime(0, 0)) << 4 << 20
                               << s0 << e0 << QStringLiteral("Time is too large.");
    // An end five days after the start date is the furthest accepted here, up to its last minute,
    // which rounds to 23:55. The row above goes one day further and is refused.
    QTest::newRow("fifth day") << true << QDateTime(d, QTime(0, 0)) << QDateTime(d.addDays(5), QTime(23, 59)) << 1 << 5
                               << QDateTime(d, QTime(0, 0)) << QDateTime(d.addDays(5), QTime(23, 55)) << QString();
}

void TestGVReportShape::rangeDialog()
{
    QFETCH(bool, accept);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, stepIndex);
    QFETCH(int, step);
    QFETCH(QDateTime, storedStart);
    QFETCH(QDateTime, storedEnd);
    QFETCH(QString, message);
    FakeHistory history;
    history.acceptRange = accept;
    history.rangeStart = start;
    history.rangeEnd = end;
    history.stepIndex = stepIndex;
    QStringList messages;
    // Replaces the message box, so that no dialog waits for a click and the texts can be compared.
    GVSetMessageBoxHook([&](const QString& text, int) {
        messages << text;
        return 0;
    });
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,####"));
    shape.reportType = CHMIReportShape::Minute;
    shape.rangeStart = QDateTime(QDate(2024, 5, 10), QTime(0, 0));
    shape.rangeEnd = QDateTime(QDate(2024, 5, 10), QTime(1, 0));
    QVERIFY(shape.DoStartEdit(&host));
    // Creation builds the initial range without asking.
    QCOMPARE(history.shownStep, -1);
    // From 00:00 to 01:00 every 5 minutes, both ends included, is 13 rows below the header.
    QCOMPARE(shape.GetTable()->rowCount(), 1 + 13);
    shape.DoShow(0);
    // The hook refers to the local message list, so it is removed before the checks below, which
    // may return from the function.
    GVSetMessageBoxHook(GVMessageBoxHook());
    // The dialog was offered index 1, which stands for the current step of 5 minutes.
    QCOMPARE(history.shownStep, 1);
    QCOMPARE(shape.minuteStep, step);
    QCOMPARE(shape.rangeStart, storedStart);
    QCOMPARE(shape.rangeEnd, storedEnd);
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList(message));
}

void TestGVReportShape::minuteAcrossMidnight()
{
    FakeHistory history;
    GVReportRecord a = hourRec(23, 1.5);
    a.minute = 55;
    GVReportRecord b = hourRec(0, 2.25);
    b.minute = 5;
    GVReportRecord outside = hourRec(0, 9);
    outside.minute = 30;
    // The two days are stored under different query kinds, so the test passes only if the first
    // day is asked for as curve data and the second as minute data.
    history.data[FakeHistory::Key(GVReportHistory::CurveData, "T", 2024, 2, 29)] = { a };
    history.data[FakeHistory::Key(GVReportHistory::MinuteData, "T", 2024, 3, 1)] = { b, outside };
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("T,Flow,#.##"));
    shape.reportType = CHMIReportShape::Minute;
    shape.rangeStart = QDateTime(QDate(2024, 2, 29), QTime(23, 50));
    shape.rangeEnd = QDateTime(QDate(2024, 3, 1), QTime(0, 10));
    QVERIFY(shape.DoStartEdit(&host));
    QTableWidget* t = shape.GetTable();
    // The grid holds every minute from 23:50 to 00:10, 21 in all. The table shows every fifth one:
    // 23:50, 23:55, 00:00, 00:05 and 00:10.
    QCOMPARE(shape.minuteGrid.size(), 21);
    QCOMPARE(t->rowCount(), 1 + 5);
    QCOMPARE(cell(t, 0, 1), QStringLiteral("Flow"));
    QCOMPARE(cell(t, 1, 0), QStringLiteral("2024-02-29 23:50"));
    QCOMPARE(cell(t, 2, 1), QStringLiteral("1.50"));
    QCOMPARE(cell(t, 3, 0), QStringLiteral("2024-03-01 00:00"));
    // The 00:05 record belongs here. The one at 00:30 lies after the range and has no row.
    QCOMPARE(cell(t, 4, 1), QStringLiteral("2.25"));
    // 00:10 has no record: blank, not a 0 the history never held.
    QCOMPARE(cell(t, 5, 0), QStringLiteral("2024-03-01 00:10"));
    QCOMPARE(cell(t, 5, 1), QString());
    QVERIFY(history.queries.contains(FakeHistory::Key(GVReportHistory::MinuteData, "T", 2024, 3, 1)));
    QVERIFY(!history.queries.contains(FakeHistory::Key(GVReportHistory::MinuteData, "T", 2024, 2, 29)));
}

void TestGVReportShape::firstPaintSchedulesTable()
{
    FakeHistory history;
    QWidget host;
    host.resize(400, 400);
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral(",Flow,####"));
    shape.SetParentWnd(&host);
    QImage image = Canvas(300, 300);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    // Painting does not create the table on the spot. It appears later from the event loop, which
    // QTRY_VERIFY keeps running while it waits.
    QVERIFY(!shape.GetTable());
    QTRY_VERIFY(shape.GetTable());
    QCOMPARE(shape.GetTable()->parentWidget(), &host);
    // The test sets no rectangle, so this is the area the shape takes by default.
    QCOMPARE(shape.GetTable()->geometry(), QRect(0, 0, 251, 251));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage grab = shape.GetTable()->grab().toImage();
    // Header sections carry the grey gradient, cells are white.
    const QRgb header = grab.pixel(grab.width() / 2, 4);
    // The bounds leave room for differences in how the gradient is drawn, while a white header,
    // grey value 255, still fails.
    QVERIFY2(qGray(header) > 70 && qGray(header) < 110, qPrintable(QString::number(header, 16)));
}

void TestGVReportShape::narrowPlaceholder()
{
    CHMIReportShape shape;
    // At 30 by 30 the shape paints itself and no table is there afterwards.
    shape.NbcSetSnapRect(GVPRect(0, 0, 30, 30));
    QImage image = Canvas(60, 60);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    QVERIFY(!shape.GetTable());
    QCOMPARE(image.pixel(15, 0) & 0xFFFFFF, 0x000000u);
}

void TestGVReportShape::copyBuildsOwnTable()
{
    FakeHistory history;
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral(",Flow,####"));
    shape.reportType = CHMIReportShape::Annual;
    shape.showTotal = 1;
    QVERIFY(shape.DoStartEdit(&host));
    CHMIReportShape copy;
    // Assignment takes over the settings and columns but neither the widget nor the started state,
    // so two shapes never share one table.
    copy = shape;
    QCOMPARE(copy.reportType, int(CHMIReportShape::Annual));
    QCOMPARE(copy.columnRecords.size(), 1);
    QVERIFY(!copy.GetTable());
    QVERIFY(!copy.IsStarted());
    QVERIFY(copy.DoStartEdit(&host));
    QVERIFY(copy.GetTable() != shape.GetTable());
    // One header row, twelve months and the total row.
    QCOMPARE(copy.GetTable()->rowCount(), 14);
}

void TestGVReportShape::mediaPathRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << "a.gif" << true;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("dotdot") << "../a.gif" << false;
    // This path would lead back to an existing file, since the folder sub is created below. It is
    // refused for containing "..", not for being missing.
    QTest::newRow("dotdot inside") << "sub/../a.gif" << false;
    QTest::newRow("symbolic link out") << "link.gif" << false;
    QTest::newRow("missing") << "none.gif" << false;
}

void TestGVReportShape::mediaPathRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    MediaFolderFixture media;
    QFile f(media.GetMediaPath() + "a.gif");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QDir(media.GetMediaPath()).mkdir("sub");
    QFile out(media.Outside() + "outside.gif");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.close();
    // The link's target exists, so the refusal has to come from where the link leads.
    QVERIFY(QFile::link(media.Outside() + "outside.gif", media.GetMediaPath() + "link.gif"));
    CHMIMediaWidgetShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, name);
    QCOMPARE(!GVMediaShapeFile(shape).isEmpty(), allowed);
}

void TestGVReportShape::animatedPicture()
{
    MediaFolderFixture media;
    const QString path = media.GetMediaPath() + "anim.gif";
    const QString script = QStringLiteral(
        "import sys\nfrom PIL import Image\n"
        "f=[Image.new('RGB',(40,40),c) for c in ((255,0,0),(0,255,0),(0,0,255))]\n"
        "f[0].save(sys.argv[1],save_all=True,append_images=f[1:],duration=60,loop=0)\n");
    // Writes three solid frames in red, green and blue, 60 ms each, repeating forever. Needs
    // Python with the PIL module; a non-zero exit code fails the test here.
    QCOMPARE(QProcess::execute("/usr/bin/python3", { "-c", script, path }), 0);
    QWidget host;
    host.resize(300, 300);
    CHMIGifWidgetShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("anim.gif"));
    shape.SetParentWnd(&host);
    QImage image = Canvas(300, 300);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    // Unlike the report table, the label and its movie exist as soon as the first paint returns.
    auto* label = qobject_cast<QLabel*>(shape.GetCurControl());
    QVERIFY(label);
    QVERIFY(shape.GetMovie());
    QCOMPARE(shape.GetMovie()->state(), QMovie::Running);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSet<QRgb> colours;
    // Samples every 20 ms for at least 800 ms, over four rounds of the 180 ms animation, and stops
    // early once three colours have been seen. The mask removes the alpha byte.
    for (int i = 0; i < 40 && colours.size() < 3; ++i) {
        colours << (label->grab().toImage().pixel(5, label->height() / 2) & 0xFFFFFF);
        QTest::qWait(20);
    }
    QVERIFY(colours.contains(0xFF0000) && colours.contains(0x00FF00) && colours.contains(0x0000FF));
    shape.SetCurrentValue(2);
    shape.SetCurrentValue(0);
    QCOMPARE(shape.GetMovie()->state(), QMovie::NotRunning);
    shape.SetCurrentValue(2);
    QCOMPARE(shape.GetMovie()->state(), QMovie::Running);
    // SetSimpleValue does not control the movie: the 0 that stops it through SetCurrentValue
    // leaves it running here.
    shape.SetSimpleValue(0);
    QCOMPARE(shape.GetMovie()->state(), QMovie::Running);

    CHMIGifWidgetShape copy;
    copy = shape;
    // The copy starts without label or movie and makes its own at its first paint, while the
    // original keeps its label.
    QVERIFY(!copy.GetCurControl());
    QVERIFY(!copy.GetMovie());
    copy.SetParentWnd(&host);
    PaintOnShapePainter(image, [&](FXPainter& painter) { copy.Paint(painter, GVXPaintInfoRec()); });
    QVERIFY(copy.GetCurControl() && copy.GetCurControl() != label);
    QCOMPARE(shape.GetCurControl(), label);
}

void TestGVReportShape::mediaValueWithoutPlayer()
{
    CHMIMediaWidgetShape shape;
    // Without a player the value just becomes the shape's text, and a NaN must pass through as
    // well.
    shape.SetCurrentValue(std::nan(""));
    QCOMPARE(shape.GetCurrentText(), QStringLiteral("nan"));
    shape.SetCurrentValue(0.5);
    QCOMPARE(shape.GetCurrentText(), QStringLiteral("0.5"));
    QVERIFY(!shape.GetMediaPlayer());
}

void TestGVReportShape::videoPlays()
{
    GV_REQUIRE_PROGRAMS("the video shape playing a clip", "gst-launch-1.0");
    MediaFolderFixture media;
    const QString clip = media.GetMediaPath() + QStringLiteral("clip.avi");
    // 90 frames at 30 per second give a clip of three seconds.
    const int rc = QProcess::execute(QStringLiteral("gst-launch-1.0"),
                                     { "-q", "videotestsrc", "num-buffers=90", "!",
                                       "video/x-raw,width=64,height=48,framerate=30/1", "!", "jpegenc", "!", "avimux",
                                       "!", "filesink", "location=" + clip });
    GV_REQUIRE_PEER(rc == 0 && QFile::exists(clip), "the clip's encoders (gstreamer1.0-plugins-good)",
                    "the video shape playing a clip");
    QWidget host;
    host.resize(300, 300);
    CHMIMediaWidgetShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral("clip.avi"));
    shape.SetParentWnd(&host);
    host.show();
    QImage image = Canvas(300, 300);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    QMediaPlayer* player = shape.GetMediaPlayer();
    QVERIFY(player);
    QCOMPARE(player->volume(), 50);
    // Any of the three states shows that the clip was loaded. Which one is seen depends on timing,
    // so waiting for a single state could miss it.
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::BufferedMedia
                                 || player->mediaStatus() == QMediaPlayer::LoadedMedia
                                 || player->mediaStatus() == QMediaPlayer::EndOfMedia,
                             10000);
    QCOMPARE(player->state(), QMediaPlayer::PlayingState);
    // A playing state alone does not prove progress; a position above 0 does.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0, 10000);
    shape.SetCurrentValue(3);
    shape.SetCurrentValue(0);
    QCOMPARE(player->state(), QMediaPlayer::StoppedState);
    // After the 0 has stopped the player, a NaN starts it again.
    shape.SetCurrentValue(std::nan(""));
    QCOMPARE(player->state(), QMediaPlayer::PlayingState);
}

// Supplies main() with the application object that widgets need. It uses just the class
// declaration, so a test body may still follow it.
QTEST_MAIN(TestGVReportShape)
void TestGVReportShape::startDisabledThenDestroy()
{
    FakeHistory history;
    QWidget host;
    CHMIReportShape shape;
    setText(shape, P_ID_EXT_CHOICELIST, QStringLiteral(",Flow,####"));
    FANY off;
    off.nKind = 0;
    off.bVal = 1;
    // PutPropValue reports failure when it could not set the value; the property is then added to
    // the shape with that value.
    if (!shape.PutPropValue(P_ID_DISABLED, off))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(P_ID_DISABLED), off));

    // Without a parent the start is refused, and the shape must not count as started, so the next
    // call can still succeed.
    QCOMPARE(shape.DoStartEdit(nullptr), 0);
    QVERIFY(!shape.IsStarted());
    QCOMPARE(shape.DoStartEdit(&host), 1);
    QVERIFY(shape.IsStarted());
    // A QPointer turns null when its object is deleted, so it can be tested after DestroyWnd,
    // where a plain pointer would dangle.
    const QPointer<QTableWidget> table = shape.GetTable();
    QVERIFY(table);
    QCOMPARE(shape.GetCurControl(), static_cast<QWidget*>(table.data()));
    QCOMPARE(table->parentWidget(), &host);
    QVERIFY(!table->isEnabled());

    // With a control the caption text is dropped; without one it stays.
    shape.SetCurrentText(QStringLiteral("12"));
    shape.UpdateCompCaption();
    QCOMPARE(shape.GetCurrentText(), QString());

    shape.DestroyWnd(&host);
    // Checked without running the event loop in between: the table has to be deleted at once, not
    // through deleteLater().
    QVERIFY(!table);
    QVERIFY(!shape.GetTable());
    QVERIFY(!shape.GetCurControl());
    // Destroying the window removes the table but does not reset the started state.
    QVERIFY(shape.IsStarted());
    QVERIFY(host.findChildren<QTableWidget*>().isEmpty());
    shape.SetCurrentText(QStringLiteral("12"));
    shape.UpdateCompCaption();
    QCOMPARE(shape.GetCurrentText(), QStringLiteral("12"));
}

#include "tst_gvreportshape.moc"
