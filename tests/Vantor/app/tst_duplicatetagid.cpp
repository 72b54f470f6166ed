#include "Vantor/app/mainwindow.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "demodevice.h"
#include "logcapture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using DemoDevice::mbpoll;
using DemoDevice::tagValue;

// The Modbus demo with a hand-edited tag "Ghost" that repeats the id of
// "Level" and is bound to holding register 3, played by the engine against
// the demo's pymodbus slave: Ghost is refused with a log line and an event
// naming both, Level polls and writes on, and Ghost's register is never
// touched.
class tst_DuplicateTagId : public QObject
{
    Q_OBJECT
private:
    QProcess m_slave;
    QTemporaryDir m_dir;

    static QString registerText(int address)
    {
        return mbpoll({QStringLiteral("-r"), QString::number(address), QStringLiteral("127.0.0.1")});
    }

    static QStringList eventTexts()
    {
        QStringList texts;
        for (const tagEventData &event : theApp()->Events())
            texts << event.name + QStringLiteral(": ") + event.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(DemoDevice::startSlave(m_slave));

        const QString project = m_dir.filePath(QStringLiteral("project"));
        QDir().mkpath(project);
        QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/main.dat"), project + QStringLiteral("/main.dat")));
        CWorkSpaceObj demo;
        QVERIFY(demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/demo.dcp")));
        CGVParamObj *level = demo.FindParamByName(QStringLiteral("Level"));
        QVERIFY(level);
        auto *ghost = new CGVParamObj;
        ghost->m_nKind = CGVParamObj::KindRealTime;
        ghost->m_nID = level->m_nID;
        ghost->m_strIDText = level->m_strIDText;
        ghost->m_strName = ghost->m_strTagName = QStringLiteral("Ghost");
        ghost->m_Value.nKind = level->m_Value.nKind;
        ghost->m_strIOConnect = QString(level->m_strIOConnect).replace(QStringLiteral(",AO,0,0,0,"),
                                                                       QStringLiteral(",AO,0,3,0,"));
        QVERIFY(ghost->m_strIOConnect != level->m_strIOConnect);
        demo.AddParam(ghost);
        QVERIFY(demo.SaveDocument(project + QStringLiteral("/demo.dcp")));

        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    void cleanupTestCase()
    {
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        m_slave.kill();
        m_slave.waitForFinished();
    }

    void secondTagWithOneIdIsRefused()
    {
        LogCapture log;
        LindrelTime engine(m_dir.filePath(QStringLiteral("project")));
        QVERIFY(engine.Load(0));
        const QString refusal = QStringLiteral("Tag Ghost is not loaded: its id 1 is already the id of tag Level");
        // Logged once: as its event.
        QCOMPARE(LogCapture::matching(refusal), QStringList{QStringLiteral("Event 1002 Error: ") + refusal});
        QCOMPARE(eventTexts().filter(refusal), QStringList{QStringLiteral("Error: ") + refusal});
        QCOMPARE(RealTimeDB::rtdb.value(QStringLiteral("1"))->GetParamObj(),
                 theApp()->Project()->FindParamByName(QStringLiteral("Level")));
        QVERIFY(engine.Start());

        // Level polls its own register, before and after a change there.
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 42.0, 10000);
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("95")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 95.0, 10000);

        // A write to Ghost reaches no register; the writes after it, queued
        // on the same line, still do.
        theApp()->WriteData(QStringLiteral("Ghost"), 7);
        theApp()->WriteData(QStringLiteral("Level"), 61);
        theApp()->WriteData(QStringLiteral("Setpoint"), 123);
        QTRY_VERIFY_WITH_TIMEOUT(registerText(2).contains(QStringLiteral("[2]: \t123")), 10000);
        QVERIFY2(registerText(0).contains(QStringLiteral("[0]: \t61")), qPrintable(registerText(0)));
        QVERIFY2(registerText(3).contains(QStringLiteral("[3]: \t0")), qPrintable(registerText(3)));
        QCOMPARE(tagValue(QStringLiteral("Ghost")), 0.0);

        // A restart refuses it again and polls on.
        QEvent restart(QEvent::Type(LindrelTime::EventRestart));
        QVERIFY(QCoreApplication::sendEvent(&engine, &restart));
        QCOMPARE(LogCapture::matching(refusal).size(), 2);
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("12")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 12.0, 10000);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_DuplicateTagId)
#include "tst_duplicatetagid.moc"
