/*
 * Takes the runtime engine through loading, starting, stopping, unloading and a restart, using a
 * host double that records the calls made to it. Load turns the project's devices into drivers,
 * binds tags to them and to the global RealTimeDB, and gathers port names; after Start there is a
 * thread for each of those names. The serial ports named here do not exist, so no hardware is
 * needed. A slot has to give the host its project before Load and take it back at the end, because
 * the projects are locals of the slots while the host lives as long as the test object.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/modbusasciidevice.h"
#include "Vantor/drivers/modbusrtudevice.h"
#include "Vantor/drivers/portthread.h"
#include "Vantor/drivers/s7_200device.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"

#include "recordinghost.h"

#include <QtTest/QtTest>

namespace {
// The engine's view of a main window: a project it swaps between loads and
// a record of what the engine asked for.
class EngineHost : public LindrelTimeHost
{
public:
    // Not owned. It points at a project on a slot's stack and is null between the slots that use
    // one.
    CWorkSpaceObj *project = nullptr;
    QStringList calls;
    bool loadOk = true;

    // Calls are kept as plain text in one list, so a test can compare their order and arguments in
    // a single check.
    bool LoadMainData() override { calls << "LoadMainData"; return loadOk; }
    bool InitApp() override { calls << "InitApp"; return true; }
    CWorkSpaceObj *Project() const override { return project; }
    void runOnStartScripts() override { calls << "start scripts"; }
    void runOnPeriodScripts() override { calls << "period scripts"; }
    void stopRunOnPeriodScripts() override { calls << "stop period scripts"; }
    bool ExeConditionExp(const QString &list) override { calls << "expression " + list; return true; }
    void SetProjectPath(const QString &path) override { calls << "path " + path; }
    void openMultiPages(const QString &pages) override { calls << "pages " + pages; }
    void unLoadGraphPages() override { calls << "unload pages"; }
};

// The factory is a function without arguments, so it can reach the host only through this global.
// The host is a member of the test object and serves one engine after another, so whoever receives
// it must not delete it.
EngineHost *g_host = nullptr;
LindrelTimeHost *hostFactory() { return g_host; }

void addComDevice(CWorkSpaceObj &project, const QString &name, const QString &port)
{
    auto *def = new ComDevice;
    def->m_strName = name;
    // The port name is the first field, for example /dev/vantor-none-1|9600|8|1|N|0. Devices with
    // the same first field share one port.
    def->m_strPortSettings = QStringLiteral("%1|9600|8|1|N|0").arg(port);
    project.Devices().insert(def);
}

CGVParamObj *addRealTimeTag(CWorkSpaceObj &project, const QString &id, const QString &name,
                            const QString &device, const QString &type)
{
    auto *tag = new CGVParamObj;
    tag->m_nKind = CGVParamObj::KindRealTime;
    tag->m_strIDText = id;
    tag->m_strTagName = name;
    tag->m_strName = name;
    // The device name is field 4 of the connection text and the data type field 12. Without a
    // device the text stays null, which makes a tag that lives in memory alone.
    if (!device.isEmpty())
        tag->m_strIOConnect = QStringLiteral("0,0,0,%1,读写,1,100,AO,0,3,0,%2,1,0,0").arg(device, type);
    project.AddParam(tag);
    // The pointer is returned so that a test can check which of two tags with the same id was
    // kept.
    return tag;
}
}

// The runtime engine over a host double and serial ports that do not exist.
class tst_LindrelTime : public QObject
{
    Q_OBJECT
private:
    EngineHost m_host;
    RecordingHost m_runtime;
    // An existing directory, since Load refuses an empty or missing project path before it asks
    // the host for anything.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        g_host = &m_host;
        // Has to happen before the first engine is built; none of the engines below is given a
        // host directly.
        LindrelTimeHost::setFactory(&hostFactory);
    }
    void cleanupTestCase() { LindrelTimeHost::setFactory(nullptr); }
    void init()
    {
        m_host.calls.clear();
        // loadFailsWhenMainDataFails switches this off, so it is restored for the slots after it.
        m_host.loadOk = true;
        m_runtime.clear();
    }

    void driverTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("driver");
        QTest::newRow("rtu") << "ModbusRTU_1" << "" << "ModbusRTUDevice";
        QTest::newRow("ascii") << "MODBUSASCII_2" << "" << "ModbusASCIIDevice";
        QTest::newRow("tcp without suffix") << "modbustcp" << "" << "TCPIPModbusDevice";
        QTest::newRow("fx word") << "FXPROTOCOL_1" << "" << "MitsubishiDevice";
        // The word FX2N names no driver. The protocol text decides here, and its case does not
        // matter.
        QTest::newRow("designer fx") << "FX2N" << "FxProtocol" << "MitsubishiDevice";
        // This driver's own name has an underscore in it, so cutting at the first one leaves just
        // S7, and that has to be enough to find it.
        QTest::newRow("s7") << "S7_200_Line2" << "" << "S7_200Device";
        QTest::newRow("unknown") << "CAN301_TCP" << "" << "";
        QTest::newRow("word is before first underscore") << "X_MODBUSRTU" << "" << "";
    }
    void driverTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, protocol);
        QFETCH(QString, driver);
        // CreateVendor hands over ownership. For an unknown name the pointer is null, each
        // dynamic_cast of it gives null too, and got stays empty, as the row expects.
        std::unique_ptr<PollingDevice> made(LindrelTime::CreateVendor(name, protocol));
        QString got;
        if (dynamic_cast<ModbusRTUDevice *>(made.get()))
            got = "ModbusRTUDevice";
        else if (dynamic_cast<ModbusASCIIDevice *>(made.get()))
            got = "ModbusASCIIDevice";
        else if (dynamic_cast<TCPIPModbusDevice *>(made.get()))
            got = "TCPIPModbusDevice";
        else if (dynamic_cast<MitsubishiDevice *>(made.get()))
            got = "MitsubishiDevice";
        else if (dynamic_cast<S7_200Device *>(made.get()))
            got = "S7_200Device";
        QCOMPARE(got, driver);
    }

    void loadFailsWithoutProjectDirectory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << QStringLiteral("/no/such/dir");
    }
    void loadFailsWithoutProjectDirectory()
    {
        QFETCH(QString, path);
        LindrelTime engine(path);
        QVERIFY(!engine.Load(0));
        // An empty call list shows that the path is tested first, before the host is told to load.
        QVERIFY(m_host.calls.isEmpty());
    }

    void loadFailsWhenMainDataFails()
    {
        m_host.loadOk = false;
        LindrelTime engine(m_dir.path());
        QVERIFY(!engine.Load(0));
        // Loading ends at the first failure: InitApp must not follow.
        QCOMPARE(m_host.calls, QStringList{"LoadMainData"});
    }

    void loadBuildsDriversTagsAndPortThreads()
    {
        // Declared before the engine, so it is destroyed after it and the engine never outlives
        // the project it loaded.
        CWorkSpaceObj project;
        // Four devices give three drivers and two ports: A and C share the first port, and
        // CAN301_X has no driver, so its port must not turn up in the list.
        addComDevice(project, QStringLiteral("ModbusRTU_A"), QStringLiteral("/dev/vantor-none-1"));
        addComDevice(project, QStringLiteral("CAN301_X"), QStringLiteral("/dev/vantor-none-9"));
        addComDevice(project, QStringLiteral("ModbusRTU_B"), QStringLiteral("/dev/vantor-none-2"));
        addComDevice(project, QStringLiteral("ModbusASCII_C"), QStringLiteral("/dev/vantor-none-1"));
        // Tags 1 and 2 differ in type so that the buffer lengths can be told apart: 8 for Word16
        // and 256 for String.
        addRealTimeTag(project, "1", "short", "ModbusRTU_A", "Word16");
        addRealTimeTag(project, "2", "text", "ModbusRTU_B", "String");
        // Tag 3 names no device and tag 4 one without a driver. Both are still entered in the
        // real-time database, just with no vendor.
        addRealTimeTag(project, "3", "memory", QString(), QString());
        addRealTimeTag(project, "4", "can", "CAN301_X", "Word16");
        // Id 5 is used twice without any device, so the refusal of a duplicate is tested apart
        // from the driver; id 6 repeats it with one.
        CGVParamObj *first = addRealTimeTag(project, "5", "first", QString(), QString());
        addRealTimeTag(project, "5", "second", QString(), QString());
        // The same id twice on one driver: the driver keeps the first's
        // device tag, which must stay bound to a live tag.
        CGVParamObj *shortA = addRealTimeTag(project, "6", "shortA", "ModbusRTU_A", "Word16");
        addRealTimeTag(project, "6", "shortB", "ModbusRTU_A", "Word16");
        project.m_strStartExpression = QStringLiteral("a,1");
        project.m_strExitExpression = QStringLiteral("a,0");
        project.m_strStartPages = QStringLiteral("main.pvg|trend.pvg");
        m_host.project = &project;

        LindrelTime engine(m_dir.path());
        QVERIFY(engine.Load(0));
        QCOMPARE(engine.Vendors().size(), 3);
        QCOMPARE(engine.PortNames(), (QStringList{"/dev/vantor-none-1", "/dev/vantor-none-2"}));
        IVendor *a = engine.FindVendor(QStringLiteral("ModbusRTU_A"));
        IVendor *b = engine.FindVendor(QStringLiteral("ModbusRTU_B"));
        QVERIFY(a && b);
        QVERIFY(!engine.FindVendor(QStringLiteral("modbusrtu_a")));   // device names are exact
        QCOMPARE(a->FindIOTagByID(QStringLiteral("1"))->GetTagBufferLength(), 8);
        QCOMPARE(b->FindIOTagByID(QStringLiteral("2"))->GetTagBufferLength(), 256);
        QCOMPARE(RealTimeDB::rtdb.value(QStringLiteral("1"))->GetVendor(), a);
        QVERIFY(!RealTimeDB::rtdb.value(QStringLiteral("3"))->GetVendor());
        QVERIFY(!RealTimeDB::rtdb.value(QStringLiteral("4"))->GetVendor());
        QCOMPARE(RealTimeDB::rtdb.value(QStringLiteral("5"))->GetParamObj(), first);
        QCOMPARE(RealTimeDB::getIdByTagName(QStringLiteral("short")), QStringLiteral("1"));
        DBTagObject *live6 = RealTimeDB::rtdb.value(QStringLiteral("6"));
        // Compares addresses, not contents: database and driver must both lead to the same live
        // object, made from the tag that came first.
        QCOMPARE(live6->GetParamObj(), shortA);
        QCOMPARE(a->FindIOTagByID(QStringLiteral("6"))->GetDBTagObject(), live6);
        QCOMPARE(RealTimeDB::getIdByTagName(QStringLiteral("shortA")), QStringLiteral("6"));
        // A refused tag must leave nothing behind, so its name does not lead to the id it shares
        // with the first tag.
        QVERIFY(RealTimeDB::getIdByTagName(QStringLiteral("shortB")).isEmpty());
        QVERIFY(RealTimeDB::getIdByTagName(QStringLiteral("second")).isEmpty());
        // The filter keeps just the error events. Each refused tag is reported once, naming the
        // tag that already has the id.
        QCOMPARE(m_runtime.events().filter(QStringLiteral("Error|")),
                 (QStringList{"Error|Tag second is not loaded: its id 5 is already the id of tag first|1002",
                              "Error|Tag shortB is not loaded: its id 6 is already the id of tag shortA|1002"}));

        QVERIFY(engine.Start());
        QCOMPARE(engine.PortThreads().size(), 2);
        QCOMPARE(engine.PortThreads().at(0)->portName(), QStringLiteral("/dev/vantor-none-1"));
        // Skips the first two entries, which belong to loading. The order after them counts: the
        // start scripts run before the start expression, and the project path is set before the
        // pages are opened.
        QCOMPARE(m_host.calls.mid(2), (QStringList{"start scripts", "expression a,1", "period scripts",
                                                   "path " + m_dir.path(), "pages main.pvg|trend.pvg"}));
        m_host.calls.clear();
        engine.Stop();
        // Stop ends the threads but keeps their objects, so they can still be asked here; Unload
        // is what removes them.
        for (PortThread *t : engine.PortThreads())
            QVERIFY(!t->isRunning());
        QVERIFY(engine.Unload());
        QCOMPARE(m_host.calls, (QStringList{"stop period scripts", "expression a,0", "unload pages"}));
        QVERIFY(engine.Vendors().isEmpty());
        QVERIFY(engine.PortThreads().isEmpty());
        // The database is global, so tags left in it would be seen by the next slot.
        QVERIFY(RealTimeDB::rtdb.isEmpty());
        m_host.project = nullptr;
    }

    void restartEventReloadsWithPortNamesOfBothLoads()
    {
        CWorkSpaceObj first;
        addComDevice(first, QStringLiteral("ModbusRTU_A"), QStringLiteral("/dev/vantor-none-1"));
        addRealTimeTag(first, "1", "a", "ModbusRTU_A", "Word16");
        m_host.project = &first;
        LindrelTime engine(m_dir.path());
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        // QPointer turns null when the object is deleted, which lets the check after the restart
        // prove that the old thread is gone without touching freed memory.
        QPointer<PortThread> oldThread = engine.PortThreads().first();

        CWorkSpaceObj second;
        addComDevice(second, QStringLiteral("ModbusRTU_B"), QStringLiteral("/dev/vantor-none-2"));
        addRealTimeTag(second, "2", "b", "ModbusRTU_B", "Word16");
        // The project is swapped before the event is sent, because the reload asks the host for
        // whichever project it holds at that moment.
        m_host.project = &second;
        m_host.calls.clear();
        QEvent restart(QEvent::Type(LindrelTime::EventRestart));
        // sendEvent returns after the engine has handled the event, so the complete stop and
        // reload is over when the checks begin.
        QVERIFY(QCoreApplication::sendEvent(&engine, &restart));
        QVERIFY(!oldThread);
        QCOMPARE(m_host.calls.first(), QStringLiteral("stop period scripts"));
        // Unloading keeps the port names, so the list grows over a reload. That is why there are
        // two threads although the second project uses one port.
        QCOMPARE(engine.PortNames(), (QStringList{"/dev/vantor-none-1", "/dev/vantor-none-2"}));
        QCOMPARE(engine.PortThreads().size(), 2);
        QVERIFY(RealTimeDB::rtdb.contains(QStringLiteral("2")));
        QVERIFY(!RealTimeDB::rtdb.contains(QStringLiteral("1")));

        // The stop event both stops and unloads: threads and database are empty afterwards, with
        // no separate call to Unload.
        QEvent stop(QEvent::Type(LindrelTime::EventStop));
        QVERIFY(QCoreApplication::sendEvent(&engine, &stop));
        QVERIFY(engine.PortThreads().isEmpty());
        QVERIFY(RealTimeDB::rtdb.isEmpty());
        m_host.project = nullptr;
    }

    void addPortNameKeepsOne()
    {
        LindrelTime engine(m_dir.path());
        engine.AddPortName(QStringLiteral("COM1"));
        engine.AddPortName(QStringLiteral("COM2"));
        // Adding a name again changes neither the list nor the place of the first entry.
        engine.AddPortName(QStringLiteral("COM1"));
        QCOMPARE(engine.PortNames(), (QStringList{"COM1", "COM2"}));
    }

    void projectName_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{"a.txt"} << QString();
        // Sorted without regard to case the order is A.pdt, b.pdt, c.x.pdt. The last one wins, and
        // its name is cut at the first dot, leaving c and not c.x.
        QTest::newRow("last in name order ignoring case") << QStringList{"b.pdt", "A.pdt", "c.x.pdt"} << "c";
        QTest::newRow("suffix is case-sensitive") << QStringList{"a.PDT", "z.PDT"} << QString();
        QTest::newRow("directories count") << QStringList{"proj.pdt/"} << "proj";
    }
    void projectName()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &e : entries) {
            // A trailing slash in a row asks for a directory instead of a file; chopped(1) takes
            // the slash off again.
            if (e.endsWith('/')) {
                QVERIFY(QDir(dir.path()).mkdir(e.chopped(1)));
            } else {
                QFile f(dir.filePath(e));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(LindrelTime::getProjectName(dir.path()), expected);
        QCOMPARE(LindrelTime::getProjectName(dir.filePath("nothere")), QString());
    }

    void jsonFile()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("p.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"name\": \"x\"}");
        // Closing flushes the text to disk, so that the loader, which opens the file by name,
        // finds all of it.
        f.close();
        QCOMPARE(LindrelTime::LoadJsonObjectFromFile(0, f.fileName()).value("name").toString(), QStringLiteral("x"));
        // The same readable file yields an empty object when the first argument is 1, so that
        // argument decides before the content does. A missing file gives an empty object as well.
        QVERIFY(LindrelTime::LoadJsonObjectFromFile(1, f.fileName()).isEmpty());
        QVERIFY(LindrelTime::LoadJsonObjectFromFile(0, dir.filePath("none")).isEmpty());
    }
};

QTEST_MAIN(tst_LindrelTime)
#include "tst_lindreltime.moc"
