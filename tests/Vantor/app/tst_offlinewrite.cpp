#include "../drivers/stationpeer.h"
#include "tests/Vantor/history/pysqlite.h"

#include "demo/demoproject.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "parser/hmitagsourcei.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include "tests/readypeer.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

// The operator sets the Modbus demo's setpoint on its input page while the
// device is away (its pymodbus slave, which logs every write, stopped): the
// lost write is told as an event and kept in the history, and the device
// that comes back gets no late write; the tag shows the device's value again.
class tst_OfflineWrite : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QProcess m_slave;
    QString m_log;
    int m_port = 0;
    QStringList m_messages;
    RuntimePageFolder m_pageFolder;
    RuntimeDragMode m_dragMode;
    ProjectTagSource m_tagSource;

    bool startSlave()
    {
        return StartPeerUntilReady(m_slave, QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral(GV_TEST_DATA_DIR "/entry_slave.py"), QStringLiteral("--port"),
                                    QString::number(m_port), QStringLiteral("--log"), m_log,
                                    QStringLiteral("--hr=0=42"), QStringLiteral("--hr=1=1"), QStringLiteral("--hr=2=75")});
    }
    void stopSlave()
    {
        m_slave.kill();
        m_slave.waitForFinished();
    }
    QStringList writes() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString project()
    {
        const QString dir = m_dir.filePath(QStringLiteral("project"));
        QDir().mkpath(dir);
        if (!WriteDemoProject(dir, true) || !WriteDemoPages(dir))
            return QString();
        CWorkSpaceObj demo;
        demo.OpenDocument(dir + QStringLiteral("/demo.dcp"));
        for (DeviceInfoObject *device : demo.Devices().list()) {
            if (auto *net = dynamic_cast<NetDevice *>(device)) {
                net->m_nPort = m_port;
                net->m_strPortSettings = QStringLiteral("127.0.0.1|%1|0|1000").arg(m_port);
            }
        }
        demo.m_bFullScreen = false;
        demo.SaveDocument(dir + QStringLiteral("/demo.dcp"));
        return dir;
    }
    static int eventCount(const QString &name, const QString &text, int code)
    {
        int n = 0;
        for (const tagEventData &e : theApp()->Events())
            n += e.name == name && e.text == text && e.code == code ? 1 : 0;
        return n;
    }
    static void press(QWidget *page, const QPoint &p)
    {
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, p);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        StationPorts::SetForTest(0, 0);
        GVInit();
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        VantorRegisterHmiHost();
        GVPageFolderProvider::Register(&m_pageFolder);
        GVDragModeProvider::Register(&m_dragMode);
        HMITagSourceI::setInstance(&m_tagSource);
        m_port = StationPeer::freePort();
        m_log = m_dir.filePath(QStringLiteral("writes.log"));
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages << text;
            return int(QMessageBox::Yes);
        });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    void cleanupTestCase()
    {
        InputMethodNumber::deleteInstance();
        InputMethodAlphabet::deleteInstance();
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        GVPageFolderProvider::Register(nullptr);
        GVDragModeProvider::Register(nullptr);
        HMITagSourceI::setInstance(nullptr);
        stopSlave();
    }

    void writeWhileTheDeviceIsAwayIsTold()
    {
        QVERIFY(startSlave());
        LindrelTime engine(project());
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        CGVParamObj *setpoint = theApp()->Project()->FindParamByName(QStringLiteral("Setpoint"));
        QVERIFY(setpoint);
        QTRY_COMPARE_WITH_TIMEOUT(setpoint->m_dCurrentValue, 75.0, 10000);

        const QString device = QStringLiteral("MODBUSTCP_1");
        stopSlave();
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(device, QStringLiteral("Device MODBUSTCP_1 does not answer"), 1002), 1,
                                  20000);

        // The operator opens the input page and types 55 into the setpoint box.
        GraphPage *main = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
        QVERIFY(main);
        press(main, QPoint(92 + 154 * 3, 562));
        GraphPage *page = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("input"));
        QVERIFY(page && page->isVisible());
        QApplication::setActiveWindow(page);
        auto *box = dynamic_cast<CGVPKelvraBaseShape *>(
            page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointEdit")));
        QVERIFY(box);
        const GVPPoint c = box->GetSnapRect().Center();
        press(page, QPoint(c.x, c.y));
        QVERIFY(box->GetCurControl());
        auto *line = qobject_cast<QLineEdit *>(box->GetCurControl()->GetWndPtr());
        QVERIFY(line);
        line->setFocus(Qt::MouseFocusReason);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, QStringLiteral("55"));
        m_messages.clear();
        QTest::keyClick(line, Qt::Key_Return);
        press(page, QPoint(600, 400));

        // The write the device never got is told, once, on the panel and as
        // an event, and stored; the tag shows the device's 75 again, and so
        // do the value text and the ruler.
        const QString lost = QStringLiteral("value 55 not written to tag Setpoint: the device did not take it");
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(device, lost, 1002), 1, 20000);
        QTRY_COMPARE(m_messages, QStringList{lost});
        QCOMPARE(setpoint->m_dCurrentValue, 75.0);
        CGVDrawShape *text = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointText"));
        CGVDrawShape *ruler = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointBar"));
        QVERIFY(text && ruler);
        page->UpdateParamData(page->GetCurPage());
        QCOMPARE(ruler->GetCurrentValue(), 75.0);
        QCOMPARE(text->GetCurrentValue(), 75.0);
        const QString file = m_dir.filePath(QStringLiteral("project/demo.db"));
        const QString table = QStringLiteral("EVENT") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QTRY_COMPARE_WITH_TIMEOUT(
            PySqlite::query(file, QStringLiteral("SELECT CONTENT, TAG FROM %1 WHERE TAG LIKE 'value 55 %'").arg(table)),
            (QList<QStringList>{{device, lost}}), 5000);

        // The device comes back: it keeps its own value, no late write
        // reaches it, and the tag shows that value again.
        QVERIFY(startSlave());
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(device, QStringLiteral("Device MODBUSTCP_1 answers again"), 1003), 1,
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(setpoint->m_dCurrentValue, 75.0, 10000);
        QTest::qWait(500);
        QCOMPARE(writes(), QStringList());
        QCOMPARE(eventCount(device, lost, 1002), 1);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_OfflineWrite)
#include "tst_offlinewrite.moc"
