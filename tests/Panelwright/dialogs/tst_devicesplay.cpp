/*
 * Carries one value from a Modbus register through a project made in the designer's dialogs, into
 * the runtime program and back out to a second register. Register 100 of a freshly started slave
 * is set to 1234; the designer then adds a device and two tags, sets a timer script and saves. The
 * saved document is read back, and the runtime is launched on its folder. Success means register
 * 101 reads 1235 and the runtime's output has exit=0. The steps build on each other in this order,
 * and one port number links the slave, the device and the mbpoll calls.
 */
#include "dialogdriver.h"
#include "netdeviceanswer.h"
#include "tests/Panelwright/app/projectfixture.h"
#include "tests/Vantor/drivers/stationpeer.h"
#include "tests/modbuspeer.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>

// The road from a PLC register to a tag: the designer's dialogs make a
// Modbus TCP device and two tags on it, the designer saves, and the runtime
// program plays the project against a pymodbus slave.
class tst_DevicesPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // A new tag as the variable manager makes it, on register "AO" address.
    static bool addTag(MainWindow &w, const QString &name, const QString &address)
    {
        CGVTagEditDlg d(w.Project(), &w);
        // Both members are set before UpdateData so that the call sees them.
        d.m_bBatch = true;
        d.m_nValueType = 2;
        d.UpdateData();
        d.RemoveTab(1);
        d.RemoveTab(2);
        d.RemoveTab(2);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return false;
        DialogDriver::type(d, "editVariableName", name);
        DialogDriver::type(d, "editBatchNum", QStringLiteral("1"));
        auto *tabs = DialogDriver::child<QTabWidget>(d, "tabWidget");
        // Index 1 counts the pages left after the RemoveTab calls, so a change to those calls can
        // change which page comes up here.
        tabs->setCurrentIndex(1);
        DialogDriver::click(d, "chkIsIOConnect");
        // The checkbox must really have turned on before the device is chosen; the || chain then
        // makes the choices from left to right and gives up at the first one that fails.
        if (!DialogDriver::child<QCheckBox>(d, "chkIsIOConnect")->isChecked()
            || !DialogDriver::choose(d, "cboDeviceName", QStringLiteral("ModbusTCP"))
            || !DialogDriver::choose(d, "cboRegisterSection", QStringLiteral("AO"))
            || !DialogDriver::choose(d, "cboIODataType", QStringLiteral("Word16")))
            return false;
        DialogDriver::type(d, "editRegisterAddress", address);
        if (DialogDriver::ok(d) != QDialog::Accepted)
            return false;
        // An accepted dialog is not enough: the batch count of 1 typed above must have given
        // exactly one tag.
        return d.AddTags().size() == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }

    void designerDevicesRunInVantor()
    {
        GV_REQUIRE_PROGRAMS("the devices played against Modbus peers on an X display", "xvfb-run", "xdotool", "mbpoll");
        GV_REQUIRE_PEER(QFile::exists(QStringLiteral("/usr/bin/python3")), "/usr/bin/python3 (python3)",
                        "the devices played against Modbus peers on an X display");
        // The number is only known at run time, so it is passed to the slave as an argument and
        // later to the device dialog's answer.
        const int port = StationPeer::freePort();
        QVERIFY(port > 0);
        QProcess slave;
        QVERIFY(StartPeerUntilReady(slave, QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral(GV_TEST_DATA_DIR "/registerslave.py"), QString::number(port)},
                                    15000));
        // Presets the register that Level reads. The timer script writes only while Level is above
        // 0, so a later 1235 in register 101 shows that this 1234 was read and raised by one.
        QVERIFY(ModbusPeer::mbpoll({QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("127.0.0.1"),
                                    QStringLiteral("1234")},
                                   port)
                    .contains(QStringLiteral("Written 1 references")));

        // Declared outside the block because the path is needed after the designer window is
        // destroyed at the block's end.
        QString dcp;
        {
            MainWindow w;
            w.show();
            dcp = m_fx.newProject(w, QStringLiteral("Plant"));
            QVERIFY(w.IsProjectOpen());

            // The device manager from the project tree; a new TCP/IP device
            // pointing at the slave.
            m_fx.other = newNetDeviceAnswer(port);
            // Stays null if the tree has no such item, which the check after the loop catches
            // before the entry is opened.
            QTreeWidgetItem *entry = nullptr;
            for (QTreeWidgetItem *item : w.ProjectTree()->findItems(QStringLiteral("IO Device Manager"),
                                                                    Qt::MatchExactly | Qt::MatchRecursive))
                entry = item;
            QVERIFY(entry);
            w.OpenSubWindow(entry, 0);
            QVERIFY2(m_fx.shown.contains(QStringLiteral("CGVNewNetDlg")), qPrintable(m_fx.shown.join(',')));
            QCOMPARE(w.Project()->Devices().list().size(), 1);
            const DeviceInfoObject *device = w.Project()->Devices().list().at(0);
            QCOMPARE(device->m_strName, QStringLiteral("ModbusTCP"));
            QCOMPARE(device->m_strPortSettings, QStringLiteral("127.0.0.1|%1|0|0").arg(port));
            m_fx.other = nullptr;

            // Counted first so that the later check measures only the two added tags, whatever a
            // new project already holds.
            const int before = w.Project()->Params().size();
            QVERIFY(addTag(w, QStringLiteral("Level"), QStringLiteral("100")));
            QVERIFY(addTag(w, QStringLiteral("Out"), QStringLiteral("101")));
            QCOMPARE(w.Project()->Params().size(), before + 2);
            QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
            // The runtime's write: once a second, the live value plus one.
            w.Project()->m_strTimerScript =
                QStringLiteral("if (app.GetDTag(\"Level\") > 0) app.WriteVar(\"Out\", app.GetDTag(\"Level\") + 1);");
            ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        }
        const QString project = QFileInfo(dcp).absolutePath();
        {
            // A fresh workspace object loads the file, so these checks see what was saved and not
            // the designer's memory.
            CWorkSpaceObj saved;
            QVERIFY2(saved.OpenDocument(dcp), qPrintable(saved.LastError()));
            QCOMPARE(saved.Devices().list().size(), 1);
            const CGVParamObj *level = saved.FindParamByName(QStringLiteral("Level"));
            QVERIFY(level);
            QCOMPARE(level->m_strIOConnect, QString::fromUtf8("1,0,0,ModbusTCP,\u8bfb\u5199,1,,AO,,100,0,Word16,1,0,-1"));
        }

        QProcess runtime;
        // Keeps the runtime up after the logon while the slave is read.
        QProcessEnvironment keepUp;
        keepUp.insert(QStringLiteral("VANTOR_SESSION_CLIENT"), QStringLiteral("/bin/sleep"));
        keepUp.insert(QStringLiteral("VANTOR_SESSION_CLIENT_ARGS"), QStringLiteral("8"));
        m_fx.startRuntime(runtime, QStringLiteral(VANTOR_EXE),
                          {project, QStringLiteral("logon"), QString(), QStringLiteral("operator")}, keepUp);
        QVERIFY(runtime.waitForStarted());
        // Level holds the preset value, and the runtime's write of it plus
        // one reaches the slave.
        QTRY_VERIFY_WITH_TIMEOUT(
            ModbusPeer::mbpoll({QStringLiteral("-r"), QStringLiteral("101"), QStringLiteral("127.0.0.1")}, port)
                .contains(QStringLiteral("[101]: \t1235")),
            20000);
        // The register is polled while the runtime is still up; its exit and output are checked
        // only afterwards.
        QVERIFY(runtime.waitForFinished(60000));
        const QString output = QString::fromUtf8(runtime.readAll());
        QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));
        // Reached only when the checks above pass. On an early return the QProcess destructor
        // kills the slave instead.
        slave.kill();
        slave.waitForFinished();
    }
};

QTEST_MAIN(tst_DevicesPlay)
#include "tst_devicesplay.moc"
