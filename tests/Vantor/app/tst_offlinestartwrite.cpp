#include "../drivers/stationpeer.h"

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

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

// The Modbus demo with its device on a port where nothing answers, from the
// start: the setpoint the operator types is told as lost, on the panel and
// as an event, and the page goes on showing the value it showed before,
// never the one the device did not take.
class tst_OfflineStartWrite : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    RuntimePageFolder m_pageFolder;
    RuntimeDragMode m_dragMode;
    ProjectTagSource m_tagSource;

    QString project(int port)
    {
        const QString dir = m_dir.filePath(QStringLiteral("project"));
        QDir().mkpath(dir);
        if (!WriteDemoProject(dir, true) || !WriteDemoPages(dir))
            return QString();
        CWorkSpaceObj demo;
        demo.OpenDocument(dir + QStringLiteral("/demo.dcp"));
        for (DeviceInfoObject *device : demo.Devices().list()) {
            if (auto *net = dynamic_cast<NetDevice *>(device)) {
                net->m_nPort = port;
                net->m_strPortSettings = QStringLiteral("127.0.0.1|%1|0|1000").arg(port);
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
    }

    void lostWriteLeavesThePageAsItWas()
    {
        LindrelTime engine(project(StationPeer::freePort()));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        const QString device = QStringLiteral("MODBUSTCP_1");
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(device, QStringLiteral("Device MODBUSTCP_1 does not answer"), 1002), 1,
                                  20000);
        CGVParamObj *setpoint = theApp()->Project()->FindParamByName(QStringLiteral("Setpoint"));
        QVERIFY(setpoint);

        // The operator opens the input page by its button.
        GraphPage *main = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
        QVERIFY(main);
        press(main, QPoint(92 + 154 * 3, 562));
        GraphPage *page = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("input"));
        QVERIFY(page && page->isVisible());
        QApplication::setActiveWindow(page);
        CGVDrawShape *text = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointText"));
        CGVDrawShape *ruler = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointBar"));
        QVERIFY(text && ruler);
        page->UpdateParamData(page->GetCurPage());
        const double before = setpoint->m_dCurrentValue;
        QCOMPARE(setpoint->m_dInitValue, before);
        QCOMPARE(ruler->GetCurrentValue(), before);
        const QImage shownBefore = page->grab().toImage();

        // 50 into the setpoint box, ended by Return.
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
        QTest::keyClicks(line, QStringLiteral("50"));
        m_messages.clear();
        QTest::keyClick(line, Qt::Key_Return);
        press(page, QPoint(600, 400));

        // Told once where the operator is, and as the device's event.
        const QString lost = QStringLiteral("value 50 not written to tag Setpoint: the device did not take it");
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(device, lost, 1002), 1, 20000);
        QTRY_COMPARE(m_messages, QStringList{lost});
        // The tag, "Setpoint now" and the ruler show what they showed before.
        QTRY_COMPARE(setpoint->m_dCurrentValue, before);
        page->UpdateParamData(page->GetCurPage());
        QCOMPARE(ruler->GetCurrentValue(), before);
        QCOMPARE(text->GetCurrentValue(), before);
        QCOMPARE(page->grab().toImage(), shownBefore);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_OfflineStartWrite)
#include "tst_offlinestartwrite.moc"
