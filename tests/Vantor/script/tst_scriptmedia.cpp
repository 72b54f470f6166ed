#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/rptscriptengine.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvreporthistory.h"
#include "shapes/controls/gvreportshape.h"
#include "shapehandles.h"
#include "tests/shapes/controls/shapetextkit.h"
#include "tests/shapes/hmi/hmipanelfixture.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMovie>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

#include <memory>

// Scripts drive a history report and an animated picture through their
// shape hosts, judged by what the report's table and the picture show.
class tst_ScriptMedia : public QObject
{
    Q_OBJECT

private slots:
    void reportStepsThroughDays_data();
    void reportStepsThroughDays();
    void animatedPicturePlaysPausesStops();

private:
    // Returns the script's value, so a test can read a result such as the current frame number;
    // m_engine must have been set by then.
    QScriptValue run(const QString &code) { return m_engine->evaluate(code); }
    // Replaced at the start of each test or data row, so shape hosts added earlier are not carried
    // into the next script.
    std::unique_ptr<RptScriptEngine> m_engine;
    TestShapeHandles m_handles;
};

namespace {

// Hourly values of one day per tag, as the history database would give them.
class DayHistory : public GVReportHistory
{
public:
    // Registers itself as the history source for as long as it lives. In the test it is declared
    // before the report, so it is destroyed after it and stays registered throughout the report's
    // life.
    DayHistory() { Register(this); }
    ~DayHistory() override { Register(nullptr); }
    // Returns the number of records written to out: one for an hourly query on "Flow" for a day
    // present in values, otherwise 0. Other queries, tags and days therefore look like missing
    // history.
    int Fetch(Query q, const QString &tag, int y, int m, int d, GVReportRecord *out, int capacity) override
    {
        if (q != HourData || capacity < 1 || tag != QLatin1String("Flow") || !values.contains(QDate(y, m, d)))
            return 0;
        // Reset first, so that only the hour and the value set below differ from a default record.
        out[0] = GVReportRecord();
        out[0].hour = 1;
        out[0].data = values.value(QDate(y, m, d));
        return 1;
    }
    bool SelectDate(QDateTime &) override { return false; }
    bool SelectRange(QDateTime &, QDateTime &, int &) override { return false; }
    QMap<QDate, double> values;
};

// Every cell text of the table's value column.
QStringList Column(QTableWidget *table, int column)
{
    QStringList texts;
    // A cell without an item gives an empty string, so the list has one entry per row and the
    // index stays the row number.
    for (int r = 0; r < table->rowCount(); ++r)
        texts << (table->item(r, column) ? table->item(r, column)->text() : QString());
    return texts;
}

} // namespace

void tst_ScriptMedia::reportStepsThroughDays_data()
{
    // The number is what the script passes to SetReportType; days is the shift expected from the
    // report's own date, except for command 2, which goes to today whatever that date was.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("days");
    QTest::newRow("back a week") << 0 << -7;
    QTest::newRow("back a day") << 1 << -1;
    QTest::newRow("today") << 2 << 0;
    QTest::newRow("forward a day") << 3 << 1;
    QTest::newRow("forward a week") << 4 << 7;
}

void tst_ScriptMedia::reportStepsThroughDays()
{
    QFETCH(int, command);
    QFETCH(int, days);
    m_engine.reset(new RptScriptEngine);
    DayHistory history;
    QWidget host;
    host.resize(400, 700);
    CHMIReportShape report;
    setText(report, P_ID_EXT_CHOICELIST, QStringLiteral("Flow,Flow,####.##"));
    QVERIFY(report.DoStartEdit(&host));
    host.show();
    const QDate today = QDate::currentDate();
    // Fixed dates make the steps predictable: from 5 March 2024 a week back is 27 February, across
    // a leap day. For "today" the report starts three days back, so that the jump has something to
    // change.
    const QDate start = command == 2 ? today.addDays(-3) : QDate(2024, 3, 5);
    const QDate shown = command == 2 ? today : start.addDays(days);
    // The two days hold different values, so the table's text tells which day is shown.
    history.values.insert(start, 11.25);
    history.values.insert(shown, 42.5);
    report.reportTime = QDateTime(start, QTime(12, 0));
    report.FreshHisData(report.reportTime);
    report.ShowGridData();
    QTableWidget *table = report.GetTable();
    QVERIFY(table);
    // Proves that the start day was on display before the script runs; otherwise its absence
    // afterwards would mean nothing. On failure the message lists the value column and then the
    // first column.
    QVERIFY2(Column(table, 1).contains(QStringLiteral("11.25")), qPrintable(Column(table, 1).join(QLatin1Char('|')) + QStringLiteral(" / ") + Column(table, 0).join(QLatin1Char('|'))));
    const QImage before = table->grab().toImage();

    m_handles.live = {&report};
    CHMIShapeCompHost reportHost;
    reportHost.SetShape(&m_handles, &report, QStringLiteral("Report"));
    m_engine->addObject(&reportHost);
    run(QStringLiteral("Report.SetReportType(%1)").arg(command));

    QCOMPARE(report.reportTime.date(), shown);
    QVERIFY(Column(table, 1).contains(QStringLiteral("42.50")));
    // The old day's value must be gone, so the new day replaces the rows instead of being added to
    // them.
    QVERIFY(!Column(table, 1).contains(QStringLiteral("11.25")));
    QVERIFY(table->grab().toImage() != before);
}

void tst_ScriptMedia::animatedPicturePlaysPausesStops()
{
    m_engine.reset(new RptScriptEngine);
    MediaFolderFixture media;
    const QString path = media.GetMediaPath() + QStringLiteral("anim.gif");
    // Makes three 40 by 40 frames in red, green and blue, 40 ms each and repeating without end, so
    // a full round takes 120 ms. The target path is handed over as an argument, not pasted into
    // the code.
    const QString script = QStringLiteral(
        "import sys\nfrom PIL import Image\n"
        "f=[Image.new('RGB',(40,40),c) for c in ((255,0,0),(0,255,0),(0,0,255))]\n"
        "f[0].save(sys.argv[1],save_all=True,append_images=f[1:],duration=40,loop=0)\n");
    // Any exit code other than 0 fails the test here, for example when the Python image library is
    // not installed.
    QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}), 0);
    QWidget host;
    host.resize(200, 200);
    CHMIGifWidgetShape anim;
    setText(anim, P_ID_EXT_CHOICELIST, QStringLiteral("anim.gif"));
    QVERIFY(anim.DoStartEdit(&host));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *label = qobject_cast<QLabel *>(anim.GetCurControl());
    QVERIFY(label && anim.GetMovie());

    m_handles.live = {&anim};
    CHMIShapeCompHost animHost;
    animHost.SetShape(&m_handles, &anim, QStringLiteral("Anim"));
    m_engine->addObject(&animHost);
    // Samples a single point near the left edge at half height and masks out the alpha byte, so
    // that only the colour is compared.
    const auto colour = [label] { return label->grab().toImage().pixel(5, label->height() / 2) & 0xFFFFFF; };
    // The colours shown over a few frame times.
    const auto watch = [&colour] {
        QSet<QRgb> seen;
        // Fifteen samples 20 ms apart cover about 300 ms, more than two rounds of the animation. A
        // running picture thus shows several colours and a halted one exactly one.
        for (int i = 0; i < 15; ++i) {
            seen << colour();
            QTest::qWait(20);
        }
        return seen;
    };

    // Stopping first gives Play a known starting state, whether or not the picture was already
    // running.
    run(QStringLiteral("Anim.Stop(); Anim.Play()"));
    QCOMPARE(anim.GetMovie()->state(), QMovie::Running);
    QVERIFY(watch().size() >= 2);

    run(QStringLiteral("Anim.Paused()"));
    QCOMPARE(anim.GetMovie()->state(), QMovie::Paused);
    // Taken before the watch below and compared after it, so the frame number must hold still as
    // well as the colour.
    const int frame = run(QStringLiteral("Anim.CurrentFrame()")).toInt32();
    QCOMPARE(watch().size(), 1);
    QCOMPARE(run(QStringLiteral("Anim.CurrentFrame()")).toInt32(), frame);

    // Play again resumes where it paused.
    run(QStringLiteral("Anim.Play()"));
    QCOMPARE(anim.GetMovie()->state(), QMovie::Running);
    QVERIFY(watch().size() >= 2);

    run(QStringLiteral("Anim.Stop()"));
    QCOMPARE(anim.GetMovie()->state(), QMovie::NotRunning);
    // Stopping does not resume or cycle the picture: a single colour remains for the whole watch.
    QCOMPARE(watch().size(), 1);
}

QTEST_MAIN(tst_ScriptMedia)
#include "tst_scriptmedia.moc"
