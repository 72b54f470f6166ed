#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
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

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// The demo as an operator uses it: log on, open the second page with its
// button, come back, and switch the pump with the write button.
class tst_DemoPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operatorDrivesTheDemo();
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
// Button centres and a spot of the pump lamp on the demo's main page.
const QPoint kPageButton(160, 510);
const QPoint kPumpOnButton(400, 510);
const QPoint kPumpOffButton(640, 510);
const QPoint kBackButton(160, 510);
const QPoint kPumpLamp(548, 266);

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
} // namespace

void tst_DemoPages::initTestCase()
{
    GVInit();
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
    for (const char *file : {"main.dat", "demo.dcp", "pagefiles/main.pvg", "pagefiles/page2.pvg"})
        if (!QFile::copy(from + QLatin1String(file), project + QLatin1Char('/') + QLatin1String(file)))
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

    // The page button opens the second page and the history records it.
    press(main, kPageButton);
    GraphPage *second = pages->getGraphPageById(QStringLiteral("page2"));
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QVERIFY(!main->isVisible());
    CHMIOpenList *history = theApp()->OpenList();
    QVERIFY(history);
    QCOMPARE(history->GetCurrentOpenFile().m_strName, QStringLiteral("page2.pvg"));

    // Back.
    press(second, kBackButton);
    QCOMPARE(theApp()->CurrentGraphPage(), main);
    QVERIFY(main->isVisible());
    QVERIFY(!second->isVisible());

    // The write buttons: the tag changes, and on the next tick the lamp.
    press(main, kPumpOnButton);
    QCOMPARE(liveValue(QStringLiteral("Pump")), 1.0);
    QCOMPARE(tagValue(QStringLiteral("Pump")), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPumpLamp), QColor(0x00B050), 3000);
    press(main, kPumpOffButton);
    QCOMPARE(liveValue(QStringLiteral("Pump")), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPumpLamp), QColor(0x808080), 3000);

    engine.Stop();
    engine.Unload();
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
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPumpLamp), QColor(0x00B050), 5000);
        // Off: the value arrives on the slave, comes back as the tag, and on
        // the next tick the lamp turns grey; on: green again.
        press(main, kPumpOffButton);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[1]: \t0")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 0.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPumpLamp), QColor(0x808080), 5000);
        press(main, kPumpOnButton);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[1]: \t1")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 1.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(main, kPumpLamp), QColor(0x00B050), 5000);
        engine.Stop();
        engine.Unload();
    }
    slave.kill();
    slave.waitForFinished();
}

QTEST_MAIN(tst_DemoPages)
#include "tst_demopages.moc"
