#include "../history/pixels.h"
#include "demodevice.h"
#include "demoruntime.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/hmiopenlist.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "tests/peerrequired.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTableView>

#include <memory>

using DemoDevice::mbpoll;
using DemoDevice::tagValue;

// The demo as an operator uses it: log on, visit every page by its button,
// switch the pump, enter a setpoint on the touch keyboard, and confirm an
// alarm the simulation raises.
class tst_DemoPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operatorVisitsEveryPage();
    void operatorDrivesTheDemo();
    void pagesShowTheDemosNumbers();
    void writeButtonReachesTheModbusSlave();

private:
    static QColor colourAt(GraphPage *page, const QPoint &p) { return page->grab().toImage().pixelColor(p); }

    QTemporaryDir m_dir;
    std::unique_ptr<DemoRuntime> m_runtime;
};

namespace {
// Spots on the overview and the input page.
const QPoint kPumpSwitch(330, 135);
const QPoint kPipe(250, 230);
const QPoint kSetpointEdit(400, 117);
} // namespace

void tst_DemoPages::initTestCase()
{
    m_runtime = std::make_unique<DemoRuntime>();
}

void tst_DemoPages::cleanupTestCase()
{
    m_runtime.reset();
}

void tst_DemoPages::operatorVisitsEveryPage()
{
    const QString project = DemoRuntime::CopyDemo(m_dir.filePath(QStringLiteral("visit")));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    QVERIFY(DemoRuntime::LogOn());
    QVERIFY(engine.Start());
    GraphPage *current = DemoRuntime::PageOf(DemoRuntime::Overview);
    QVERIFY(current);
    QTRY_VERIFY(current->isVisible());
    // Every page's buttons open the next page and hide the one before; the
    // current page's own button does nothing.
    const int count = DemoRuntime::Charts + 1;
    for (int i = 1; i <= count; ++i) {
        const auto to = DemoRuntime::Page(i % count);
        GraphPage *shown = DemoRuntime::Open(current, to);
        QVERIFY2(shown, qPrintable(DemoRuntime::PageId(to)));
        QVERIFY(shown->isVisible());
        QVERIFY(!current->isVisible());
        // A page opened for the first time enters the open list.
        const QString file = DemoRuntime::PageId(i < count ? to : DemoRuntime::Charts) + QStringLiteral(".pvg");
        QCOMPARE(theApp()->OpenList()->GetCurrentOpenFile().m_strName, file);
        DemoRuntime::Open(shown, to);
        QVERIFY(shown->isVisible());
        QCOMPARE(theApp()->OpenList()->GetCurrentOpenFile().m_strName, file);
        current = shown;
    }
    engine.Stop();
    engine.Unload();
}

void tst_DemoPages::operatorDrivesTheDemo()
{
    const QString project = DemoRuntime::CopyDemo(m_dir.filePath(QStringLiteral("local")));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    QVERIFY(DemoRuntime::LogOn());
    QVERIFY(engine.Start());

    GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
    QVERIFY(main);
    QTRY_VERIFY(main->isVisible());

    // The switch writes the pump; on the next tick the pipe turns green.
    QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 3000);
    DemoRuntime::Tap(main, kPumpSwitch);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x00B050), 3000);
    QTest::qWait(1200);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 1.0);
    DemoRuntime::Tap(main, kPumpSwitch);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 3000);

    // A setpoint typed on the touch keyboard reaches the tag and stays when
    // the overview opens again; the level swings around it.
    GraphPage *input = DemoRuntime::Open(main, DemoRuntime::Input);
    QVERIFY(input && input->isVisible());
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 60.0);
    QApplication::setActiveWindow(input);
    DemoRuntime::Tap(input, kSetpointEdit);
    InputMethodNumber *keys = InputMethodNumber::instance();
    QTRY_VERIFY(keys->isVisible());
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    edit->selectAll();
    for (const char *name : {"btn2", "btn5"}) {
        auto *key = keys->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(key, name);
        QTest::mouseClick(key, Qt::LeftButton);
        QApplication::setActiveWindow(input);
    }
    DemoRuntime::Tap(input, QPoint(600, 400));
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 25.0);
    DemoRuntime::Open(input, DemoRuntime::Overview);
    QVERIFY(main->isVisible());
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 25.0);
    QTRY_VERIFY_WITH_TIMEOUT(tagValue(QStringLiteral("Level")) <= 55.0, 3000);

    // With the high limit below the level the simulation raises an alarm;
    // confirmed and with confirmed alarms hidden, it leaves the list.
    theApp()->Project()->FindParamByName(QStringLiteral("LevelHigh"))->m_dCurrentValue = -100;
    GraphPage *alarms = DemoRuntime::Open(main, DemoRuntime::Alarms);
    QVERIFY(alarms && alarms->isVisible());
    // The list is made when the page first paints.
    alarms->grab();
    CHMIAlarmWidget *list = nullptr;
    QTRY_VERIFY((list = alarms->findChild<CHMIAlarmWidget *>()));
    QAbstractItemModel *rows = list->GetTableView()->model();
    QTRY_VERIFY_WITH_TIMEOUT(rows->rowCount() >= 1, 5000);
    QCOMPARE(rows->index(0, CHMIAlarmModel::ContentColumn).data().toString(), QStringLiteral("Level-Level above -100"));
    QTest::mouseClick(list->GetShowCheckBox(), Qt::LeftButton);
    QVERIFY(!list->GetShowCheckBox()->isChecked());
    QTableView *table = list->GetTableView();
    const QRect cell = table->visualRect(rows->index(0, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(rows->rowCount(), 0);
    QCOMPARE(theApp()->Alarms().at(0).nConfirm, 1);

    InputMethodNumber::deleteInstance();
    InputMethodAlphabet::deleteInstance();
    engine.Stop();
    engine.Unload();
}

// Every number on the overview and the input page stands out from what it
// is drawn on; the combo box offers its four limits; the charts show the
// tank's values, not the chart library's samples.
void tst_DemoPages::pagesShowTheDemosNumbers()
{
    const QString project = DemoRuntime::CopyDemo(m_dir.filePath(QStringLiteral("numbers")));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    QVERIFY(DemoRuntime::LogOn());
    QVERIFY(engine.Start());
    GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
    QVERIFY(main);
    QTRY_VERIFY(main->isVisible());
    QTest::qWait(1200);

    const struct {
        const char *what;
        QRect box;
    } overview[] = {
        { "tank", QRect(95, 190, 70, 20) },
        { "level gauge", QRect(520, 170, 30, 20) },
        { "level box", QRect(70, 305, 120, 25) },
        { "temperature box", QRect(390, 335, 60, 20) },
        { "thermometer bulb", QRect(315, 455, 50, 30) },
    };
    // The values come with the next redraw tick.
    QString low;
    QTRY_VERIFY2_WITH_TIMEOUT(([&] {
        const QImage shot = main->grab().toImage();
        low.clear();
        for (const auto &spot : overview) {
            const double contrast = Pixels::textContrast(shot, spot.box);
            if (contrast < 4.5)
                low += QStringLiteral("%1: contrast %2; ").arg(QLatin1String(spot.what)).arg(contrast);
        }
        return low.isEmpty();
    }()), qPrintable(low), 3000);

    GraphPage *input = DemoRuntime::Open(main, DemoRuntime::Input);
    QVERIFY(input && input->isVisible());
    const QImage inputShot = input->grab().toImage();
    for (const QRect &box : { QRect(330, 335, 140, 25), QRect(330, 395, 140, 25) })
        QVERIFY(Pixels::textContrast(inputShot, box) >= 4.5);
    // The box opens its list where the operator taps it.
    DemoRuntime::Tap(input, QPoint(400, 257));
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = input->findChild<QComboBox *>()));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{ "55", "60", "65", "70" }));

    GraphPage *charts = DemoRuntime::Open(input, DemoRuntime::Charts);
    QVERIFY(charts && charts->isVisible());
    auto *bars = static_cast<CHMIVertBarChartShape *>(charts->GetCurPage()->FindShapeWithKey1(QStringLiteral("BarChart")));
    auto *lines = static_cast<CHMILineChartShape *>(charts->GetCurPage()->FindShapeWithKey1(QStringLiteral("LineChart")));
    auto *pie = static_cast<CHMIPieChartShape *>(charts->GetCurPage()->FindShapeWithKey1(QStringLiteral("PieChart")));
    QVERIFY(bars && lines && pie);
    QCOMPARE(bars->getChart()->title(), QStringLiteral("Now and high limit"));
    auto *barSeries = qobject_cast<QtCharts::QAbstractBarSeries *>(bars->getChart()->series().value(0));
    QVERIFY(barSeries);
    QCOMPARE(barSeries->count(), 2);
    QCOMPARE(barSeries->barSets().at(1)->label(), QStringLiteral("High limit"));
    QCOMPARE(barSeries->barSets().at(1)->at(0), tagValue(QStringLiteral("LevelHigh")));
    QCOMPARE(barSeries->barSets().at(1)->at(1), tagValue(QStringLiteral("TemperatureHigh")));
    auto *categories = qobject_cast<QtCharts::QBarCategoryAxis *>(bars->getChart()->axes(Qt::Horizontal).value(0));
    QVERIFY(categories);
    QCOMPARE(categories->categories(), (QStringList{ QStringLiteral("Level %"), QString::fromUtf8("Temp. \u00b0C") }));
    // The page fills the charts each second from the live tags.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(barSeries->barSets().at(0)->at(0) - tagValue(QStringLiteral("Level"))) < 1e-9, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(lines->getChart()->series().size() == 2
                                 && qobject_cast<QtCharts::QXYSeries *>(lines->getChart()->series().at(0))->count() >= 2,
                             4000);
    QCOMPARE(lines->getChart()->series().at(0)->name(), QStringLiteral("Level %"));
    QCOMPARE(lines->getChart()->series().at(1)->name(), QString::fromUtf8("Temperature \u00b0C"));
    auto *ring = qobject_cast<QtCharts::QPieSeries *>(pie->getChart()->series().value(0));
    QVERIFY(ring);
    QCOMPARE(ring->count(), 2);
    QVERIFY(ring->slices().at(0)->label().startsWith(QStringLiteral("Water")));
    QCOMPARE(ring->sum(), 100.0);

    engine.Stop();
    engine.Unload();
}

void tst_DemoPages::writeButtonReachesTheModbusSlave()
{
    GV_REQUIRE_PROGRAMS("the write button against the Modbus slave", "mbpoll");
    QProcess slave;
    QVERIFY(DemoDevice::startSlave(slave));

    const QString project = DemoRuntime::CopyDemo(m_dir.filePath(QStringLiteral("modbus")),
                                                 QStringLiteral(GV_SOURCE_DIR "/demo/modbus/"));
    QVERIFY(!project.isEmpty());
    {
        LindrelTime engine(project);
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
        QVERIFY(main);
        QTRY_VERIFY(main->isVisible());
        // The slave starts with the pump on.
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 1.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x00B050), 5000);
        // Off: the value arrives on the slave, comes back as the tag, and on
        // the next tick the pipe turns grey; on: green again.
        DemoRuntime::Tap(main, kPumpSwitch);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[1]: \t0")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 0.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 5000);
        DemoRuntime::Tap(main, kPumpSwitch);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[1]: \t1")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 1.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x00B050), 5000);
        engine.Stop();
        engine.Unload();
    }
    slave.kill();
    slave.waitForFinished();
}

QTEST_MAIN(tst_DemoPages)
#include "tst_demopages.moc"
