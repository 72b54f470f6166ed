#include "demo/demoproject.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/hmiopenlist.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/geometry/gvpagefolder.h"
#include "parser/hmitagsourcei.h"

#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "kernel/shape/gvvaluetext.h"
#include "kernel/model/gvpage.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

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
    QString copyDemo(const QString &from, const QString &name);
    void logOn();
    static void press(GraphPage *page, const QPoint &p);
    static QColor colourAt(GraphPage *page, const QPoint &p) { return page->grab().toImage().pixelColor(p); }
    static QString mbpoll(const QStringList &args);

    QTemporaryDir m_dir;
    RuntimePageFolder m_pageFolder;
    RuntimeDragMode m_dragMode;
    ProjectTagSource m_tagSource;
};

namespace {
// The pages in the order of the navigation bar, each button's centre, and
// spots on the overview and the input page.
const char *const kPageIds[] = { "main", "page2", "alarms", "input", "charts" };
QPoint navButton(int i) { return QPoint(92 + 154 * i, 562); }
const QPoint kPumpSwitch(330, 135);
const QPoint kPipe(250, 230);
const QPoint kSetpointEdit(400, 117);

// The live value the write button sets.
double liveValue(const QString &name)
{
    DBTagObject *live = RealTimeDB::rtdb.value(RealTimeDB::getIdByTagName(name));
    return live ? live->GetData().toDouble() : -1;
}

double tagValue(const QString &name)
{
    CGVParamObj *tag = theApp()->Project()->FindParamByName(name);
    return tag ? tag->m_dCurrentValue : -1;
}

double luminance(QRgb rgb)
{
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// How a number in box stands out: the contrast ratio between the box's most
// common colour and the strongest colour that covers a few pixels of it.
double textContrast(const QImage &image, const QRect &box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < 4)
            continue;
        const double a = luminance(background), b = luminance(it.key());
        best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    return best;
}
} // namespace

void tst_DemoPages::initTestCase()
{
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
    VantorRegisterHmiHost();
    GVPageFolderProvider::Register(&m_pageFolder);
    GVDragModeProvider::Register(&m_dragMode);
    HMITagSourceI::setInstance(&m_tagSource);
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
}

void tst_DemoPages::cleanupTestCase()
{
    delete theApp();
    LindrelTimeHost::setFactory(nullptr);
    GVSetMessageBoxHook({});
    GVPageFolderProvider::Register(nullptr);
    GVDragModeProvider::Register(nullptr);
    HMITagSourceI::setInstance(nullptr);
}

QString tst_DemoPages::copyDemo(const QString &from, const QString &name)
{
    const QString project = m_dir.filePath(name);
    QDir().mkpath(project + QStringLiteral("/pagefiles"));
    for (const QString &file : QStringList{"main.dat", "demo.dcp"} + DemoPageFiles())
        if (!QFile::copy(from + file, project + QLatin1Char('/') + file))
            return QString();
    return project;
}

void tst_DemoPages::logOn()
{
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboName"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editPass"));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("operator"));
        QTest::keyClicks(edit, QStringLiteral("operator"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QVERIFY(theApp()->UserLogon());
    QCOMPARE(theApp()->CurrentUser()->m_strName, QStringLiteral("operator"));
}

void tst_DemoPages::press(GraphPage *page, const QPoint &p)
{
    QTest::mousePress(page, Qt::LeftButton, {}, p);
    QTest::mouseRelease(page, Qt::LeftButton, {}, p);
}

QString tst_DemoPages::mbpoll(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("mbpoll"), QStringList{"-m", "tcp", "-p", "5020", "-a", "1", "-t", "4", "-0", "-1"} + args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void tst_DemoPages::operatorVisitsEveryPage()
{
    const QString project = copyDemo(QStringLiteral(GV_SOURCE_DIR "/demo/"), QStringLiteral("visit"));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    logOn();
    QVERIFY(engine.Start());
    GraphPageManager *pages = GraphPageManager::getInstance();
    GraphPage *current = pages->getGraphPageById(QStringLiteral("main"));
    QVERIFY(current);
    QTRY_VERIFY(current->isVisible());
    // Every page's buttons open the next page and hide the one before; the
    // current page's own button does nothing.
    const int count = int(std::size(kPageIds));
    for (int i = 1; i <= count; ++i) {
        const int to = i % count;
        press(current, navButton(to));
        GraphPage *shown = pages->getGraphPageById(QLatin1String(kPageIds[to]));
        QVERIFY2(shown, kPageIds[to]);
        QVERIFY(shown->isVisible());
        QVERIFY(!current->isVisible());
        // A page opened for the first time enters the open list.
        const QString file = QLatin1String(kPageIds[i < count ? to : count - 1]) + QStringLiteral(".pvg");
        QCOMPARE(theApp()->OpenList()->GetCurrentOpenFile().m_strName, file);
        press(shown, navButton(to));
        QVERIFY(shown->isVisible());
        QCOMPARE(theApp()->OpenList()->GetCurrentOpenFile().m_strName, file);
        current = shown;
    }
    engine.Stop();
    engine.Unload();
}

void tst_DemoPages::operatorDrivesTheDemo()
{
    const QString project = copyDemo(QStringLiteral(GV_SOURCE_DIR "/demo/"), QStringLiteral("local"));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    logOn();
    QVERIFY(engine.Start());

    GraphPageManager *pages = GraphPageManager::getInstance();
    GraphPage *main = pages->getGraphPageById(QStringLiteral("main"));
    QVERIFY(main);
    QTRY_VERIFY(main->isVisible());

    // The switch writes the pump; on the next tick the pipe turns green.
    QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 3000);
    press(main, kPumpSwitch);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x00B050), 3000);
    QTest::qWait(1200);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 1.0);
    press(main, kPumpSwitch);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 3000);

    // A setpoint typed on the touch keyboard reaches the tag and stays when
    // the overview opens again; the level swings around it.
    press(main, navButton(3));
    GraphPage *input = pages->getGraphPageById(QStringLiteral("input"));
    QVERIFY(input && input->isVisible());
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 60.0);
    QApplication::setActiveWindow(input);
    press(input, kSetpointEdit);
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
    press(input, QPoint(600, 400));
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 25.0);
    press(input, navButton(0));
    QVERIFY(main->isVisible());
    QCOMPARE(tagValue(QStringLiteral("Setpoint")), 25.0);
    QTRY_VERIFY_WITH_TIMEOUT(tagValue(QStringLiteral("Level")) <= 55.0, 3000);

    // With the high limit below the level the simulation raises an alarm;
    // confirmed and with confirmed alarms hidden, it leaves the list.
    theApp()->Project()->FindParamByName(QStringLiteral("LevelHigh"))->m_dCurrentValue = -100;
    press(main, navButton(2));
    GraphPage *alarms = pages->getGraphPageById(QStringLiteral("alarms"));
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
    RuntimeValueText valueText;
    GVValueTextProvider::Register(&valueText);
    const QString project = copyDemo(QStringLiteral(GV_SOURCE_DIR "/demo/"), QStringLiteral("numbers"));
    QVERIFY(!project.isEmpty());
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    logOn();
    QVERIFY(engine.Start());
    GraphPageManager *pages = GraphPageManager::getInstance();
    GraphPage *main = pages->getGraphPageById(QStringLiteral("main"));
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
            const double contrast = textContrast(shot, spot.box);
            if (contrast < 4.5)
                low += QStringLiteral("%1: contrast %2; ").arg(QLatin1String(spot.what)).arg(contrast);
        }
        return low.isEmpty();
    }()), qPrintable(low), 3000);

    press(main, navButton(3));
    GraphPage *input = pages->getGraphPageById(QStringLiteral("input"));
    QVERIFY(input && input->isVisible());
    const QImage inputShot = input->grab().toImage();
    for (const QRect &box : { QRect(330, 335, 140, 25), QRect(330, 395, 140, 25) })
        QVERIFY(textContrast(inputShot, box) >= 4.5);
    // The box opens its list where the operator taps it.
    press(input, QPoint(400, 257));
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = input->findChild<QComboBox *>()));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{ "55", "60", "65", "70" }));

    press(input, navButton(4));
    GraphPage *charts = pages->getGraphPageById(QStringLiteral("charts"));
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
    GVValueTextProvider::Register(nullptr);
}

void tst_DemoPages::writeButtonReachesTheModbusSlave()
{
    if (QStandardPaths::findExecutable(QStringLiteral("mbpoll")).isEmpty())
        QSKIP("mbpoll is not installed");
    QProcess slave;
    slave.setProcessChannelMode(QProcess::MergedChannels);
    slave.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_SOURCE_DIR "/demo/modbus/slave.py")});
    QVERIFY(slave.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += slave.readAll()).contains("ready") || slave.state() != QProcess::Running, 10000);
    QVERIFY2(slave.state() == QProcess::Running, said.constData());

    const QString project = copyDemo(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/"), QStringLiteral("modbus"));
    QVERIFY(!project.isEmpty());
    {
        LindrelTime engine(project);
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        GraphPage *main = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
        QVERIFY(main);
        QTRY_VERIFY(main->isVisible());
        // The slave starts with the pump on.
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 1.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x00B050), 5000);
        // Off: the value arrives on the slave, comes back as the tag, and on
        // the next tick the pipe turns grey; on: green again.
        press(main, kPumpSwitch);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[1]: \t0")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 0.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPipe), QColor(0x808080), 5000);
        press(main, kPumpSwitch);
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
