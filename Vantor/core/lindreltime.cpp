/*
 * Runs the engine's life cycle: Load builds drivers and live tags from the host's project, Start
 * gives each port a thread with its drivers, Stop halts periodic scripts and threads, and Unload
 * deletes drivers, live tags and threads. Start, stop and restart also arrive as events. Live tags
 * sit in the shared RealTimeDB, keyed by id, while drivers and threads are held by the engine
 * object. A port thread uses its drivers by pointer, so the threads are stopped before any driver
 * is deleted.
 */
#include "Vantor/core/lindreltime.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/dbtagobject_event_listener.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/iodatatag.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/modbusasciidevice.h"
#include "Vantor/drivers/modbusrtudevice.h"
#include "Vantor/drivers/portthread.h"
#include "Vantor/drivers/s7_200device.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>

#include <atomic>

LindrelTime *g_pLindrelTime = nullptr;
QString LindrelTime::m_sProjectPath = QStringLiteral("");

namespace {
std::atomic<LindrelTimeHost *(*)()> g_hostFactory{nullptr};

LindrelTimeHost *host()
{
    return LindrelTimeHost::instance();
}
}

LindrelTimeHost::~LindrelTimeHost() = default;

LindrelTimeHost *LindrelTimeHost::instance()
{
    // Read once into a local, so the null test and the call use the same pointer even if
    // setFactory runs in between.
    auto factory = g_hostFactory.load();
    return factory ? factory() : nullptr;
}

void LindrelTimeHost::setFactory(LindrelTimeHost *(*factory)())
{
    g_hostFactory.store(factory);
}

LindrelTime::LindrelTime(const QString &path, QObject *parent) : QObject(parent)
{
    m_sProjectPath = path;
}

LindrelTime::~LindrelTime()
{
    // Never leave a port thread polling a driver that is about to go.
    for (PortThread *thread : qAsConst(m_portThreads))
        thread->Stop();
    qDeleteAll(m_portThreads);
    qDeleteAll(m_vendors);
    if (g_pLindrelTime == this)
        g_pLindrelTime = nullptr;
}

PollingDevice *LindrelTime::CreateVendor(const QString &deviceName, const QString &protocol)
{
    // Only the part before the first "_" counts: "ModbusRTU_2" gives "MODBUSRTU", and "S7_200"
    // gives "S7".
    const QString word = deviceName.section(QLatin1Char('_'), 0, 0).toUpper();
    if (word == QLatin1String("MODBUSRTU"))
        return new ModbusRTUDevice;
    if (word == QLatin1String("MODBUSASCII"))
        return new ModbusASCIIDevice;
    if (word == QLatin1String("MODBUSTCP"))
        return new TCPIPModbusDevice;
    // The designer names its FX devices "FX2N" and keeps the protocol in
    // the protocol text.
    if (word == QLatin1String("FXPROTOCOL") || protocol.toUpper() == QLatin1String("FXPROTOCOL"))
        return new MitsubishiDevice;
    if (word == QLatin1String("S7"))
        return new S7_200Device;
    return nullptr;
}

bool LindrelTime::Load(int)
{
    if (m_sProjectPath.isEmpty() || !QFileInfo(m_sProjectPath).isDir()) {
        qWarning().noquote() << QStringLiteral("The project cannot start: there is no project folder %1").arg(m_sProjectPath);
        return false;
    }
    // This drops the pointers without deleting the drivers; Unload does the deleting, so it has to
    // run before a second Load.
    m_vendors.clear();
    LindrelTimeHost *window = host();
    // The order matters: InitApp is reached only when LoadMainData has succeeded, and the project
    // is asked for after both.
    if (!window || !window->LoadMainData() || !window->InitApp())
        return false;
    CWorkSpaceObj *project = window->Project();
    // A host without a project still counts as loaded, just with no drivers and no tags.
    if (!project)
        return true;

    for (DeviceInfoObject *def : project->Devices().list()) {
        qDebug().noquote() << QStringLiteral("Protocol is") << def->m_strProtocol.toUpper();
        PollingDevice *vendor = CreateVendor(def->m_strName, def->m_strProtocol);
        // A device of unknown kind is passed over and the load goes on; its tags later find no
        // driver.
        if (!vendor)
            continue;
        vendor->LoadData(def->m_strName);
        m_vendors.append(vendor);
    }
    for (IVendor *vendor : qAsConst(m_vendors))
        AddPortName(vendor->GetPortName());

    for (CGVParamObj *param : project->Params()) {
        if (param->m_nKind != CGVParamObj::KindRealTime)
            continue;
        auto *def = new IoDataTag;
        def->LoadData(param);
        // A damaged or hand-edited file can give two tags one id. The first
        // keeps it: its live tag may already sit in a driver's list, so it
        // is never replaced, and the second plays no part.
        if (DBTagObject *holder = RealTimeDB::rtdb.value(def->m_strID)) {
            RefuseDuplicate(def->m_strID, def->m_strName, holder);
            delete def;
            continue;
        }
        // The live tag is created read-write whatever the definition says; the configured
        // permission goes to the IOTag below.
        auto *live = new DBTagObject(def->m_strID, def->m_eDataType, PERMISSION_READWRITE,
                                     def->m_nLength, QVariant(), TAG_TYPE_IO, def);
        live->SetParamObj(param);
        RealTimeDB::rtdb.insert(def->m_strID, live);
        RealTimeDB::varNameMapId.insert(def->m_strName, def->m_strID);

        auto *io = new IOTag;
        io->SetTagID(def->m_strID);
        io->SetDeviceName(def->m_strDeviceName);
        io->SetPermissionType(def->m_ePermission);
        io->SetDeviceAddress(def->m_nDeviceAddress);
        io->SetRegisterArea(def->m_strRegisterArea);
        io->SetRegisterAddress(def->m_nRegisterAddress);
        io->SetDataType(def->m_eDeviceDataType);
        io->SetOffset(def->m_nOffset);
        // The casts cut the fraction toward zero: a maximum of 99.9 reaches the IOTag as 99, while
        // the definition keeps the full double.
        io->SetMaxValue(int(def->m_dMaxValue));
        io->SetMinValue(int(def->m_dMinValue));
        io->SetInitializeValue(int(def->m_dInitializeValue));
        io->SetScale(float(def->m_dScale));
        io->SetInFrameAddress(def->m_nInFrameAddress);
        // The buffer length never drops below 8: a tag length of 2 gives 8, one of 20 stays 20.
        io->SetTagBufferLength(qMax(def->m_nLength, 8));
        io->SetDBTagObject(live);
        // With a matching driver the IOTag goes into that driver's list. Without one nothing else
        // would hold it, so it is deleted, but the live tag stays in the database and can still be
        // found by its id.
        if (IVendor *vendor = FindVendor(def->m_strDeviceName)) {
            vendor->AddIOTagToDeviceTagList(io);
            live->SetVendor(vendor);
        } else {
            delete io;
        }
        live->addListener(new DBTagObject_Event_Listener);
    }
    return true;
}

bool LindrelTime::Start()
{
    // Drivers that share a port end up in the same thread. The threads are only built here; they
    // start further down.
    for (const QString &port : qAsConst(m_portNames)) {
        auto *thread = new PortThread(port);
        for (IVendor *vendor : qAsConst(m_vendors)) {
            if (vendor->GetPortName() == port)
                thread->AddVendor(vendor);
        }
        m_portThreads.append(thread);
    }
    LindrelTimeHost *window = host();
    CWorkSpaceObj *project = window ? window->Project() : nullptr;
    // Start scripts and the start expression run before any port thread is started, so what they
    // set is in place when polling begins.
    if (window) {
        window->runOnStartScripts();
        if (project)
            window->ExeConditionExp(project->m_strStartExpression);
    }
    for (PortThread *thread : qAsConst(m_portThreads))
        thread->Start();
    if (window) {
        window->runOnPeriodScripts();
        window->SetProjectPath(m_sProjectPath);
        window->openMultiPages(project ? project->m_strStartPages : QString());
    }
    return true;
}

void LindrelTime::Stop()
{
    if (LindrelTimeHost *window = host()) {
        // Periodic scripts end first. The exit expression then runs before this method stops the
        // port threads.
        window->stopRunOnPeriodScripts();
        if (CWorkSpaceObj *project = window->Project())
            window->ExeConditionExp(project->m_strExitExpression);
    }
    for (PortThread *thread : qAsConst(m_portThreads))
        thread->Stop();
}

bool LindrelTime::Unload()
{
    // Whatever path led here, no port thread may still use a driver.
    for (PortThread *thread : qAsConst(m_portThreads))
        thread->Stop();
    qDeleteAll(m_vendors);
    m_vendors.clear();
    // Deleting and clearing belong together: Load looks each id up in this map, and a leftover
    // entry would make it refuse the tag as a duplicate.
    qDeleteAll(RealTimeDB::rtdb);
    RealTimeDB::rtdb.clear();
    qDeleteAll(m_portThreads);
    m_portThreads.clear();
    if (LindrelTimeHost *window = host())
        window->unLoadGraphPages();
    return true;
}

bool LindrelTime::event(QEvent *e)
{
    // The event numbers begin at 1000, which is QEvent::User, so they stay clear of Qt's own
    // types; the cast allows comparing them with the plain enum.
    switch (int(e->type())) {
    case EventStart:
        Load(0);
        Start();
        qDebug() << "start runtime.";
        return true;
    case EventStop:
        qDebug() << "stop runtime.";
        Stop();
        Unload();
        return true;
    case EventRestart:
        qDebug() << "restart runtime.";
        // Unload has to sit between Stop and Load, because Load begins by forgetting the old
        // drivers.
        Stop();
        Unload();
        Load(0);
        Start();
        return true;
    default:
        return QObject::event(e);
    }
}

void LindrelTime::doMessage(const QString &message)
{
    if (!message.contains(QLatin1String("VALUE_CHANGE")))
        return;
    // "VALUE_CHANGE 17" becomes "17", the id the scripts are run for.
    QString id = message;
    id.remove(QStringLiteral("VALUE_CHANGE "));
    if (RuntimeHost *runtime = RuntimeHost::instance())
        runtime->runOnConditionScripts(id);
}

void LindrelTime::RefuseDuplicate(const QString &id, const QString &name, const DBTagObject *holder)
{
    const CGVParamObj *first = holder->GetParamObj();
    // The three-argument arg() fills all places in one pass, so a "%2" inside a tag name is left
    // as it is. Without a parameter object the holder is named by its id.
    const QString text = QStringLiteral("Tag %1 is not loaded: its id %2 is already the id of tag %3")
                             .arg(name, id, first ? first->m_strName : id);
    // The host's event goes to the daily log; without a host the warning
    // is the one record.
    if (RuntimeHost *runtime = RuntimeHost::instance())
        runtime->AddNewEvent(QStringLiteral("Error"), text, 1002);
    else
        qWarning().noquote() << text;
}

IVendor *LindrelTime::FindVendor(const QString &deviceName) const
{
    // The name must match exactly, including letter case; with two devices of one name the first
    // loaded wins.
    for (IVendor *vendor : m_vendors) {
        if (vendor->GetDeviceName() == deviceName)
            return vendor;
    }
    return nullptr;
}

void LindrelTime::AddPortName(const QString &name)
{
    // Two devices on one port give one entry, and so one thread in Start.
    if (!m_portNames.contains(name))
        m_portNames.append(name);
}

QString LindrelTime::getProjectName(const QString &directory)
{
    QDir dir(directory);
    if (!QFileInfo(directory).isDir())
        return QString();
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    QString name;
    for (const QFileInfo &entry : entries) {
        // The last match in case-blind name order wins: of "a.pdt" and "b.pdt" the result is "b".
        // Folders count too, and baseName() stops at the first dot, so "plant.v2.pdt" gives
        // "plant". No match gives a null string.
        if (entry.fileName().endsWith(QLatin1String("pdt")))
            name = entry.baseName();
    }
    return name;
}

QJsonObject LindrelTime::LoadJsonObjectFromFile(int format, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QByteArray bytes = file.readAll();
    // Format 0 is JSON text, any other value Qt's binary JSON. A file that cannot be opened or
    // parsed, or whose top level is an array, gives an empty object.
    const QJsonDocument doc = format == 0 ? QJsonDocument::fromJson(bytes)
                                          : QJsonDocument::fromBinaryData(bytes);
    return doc.isObject() ? doc.object() : QJsonObject();
}
