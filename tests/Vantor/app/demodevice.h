#pragma once

#include "demo/demoproject.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include "tests/modbuspeer.h"
#include "tests/readypeer.h"

#include <QtCore/QDir>

#include <functional>

// The demo's device as a test plays it: the project with its device on a
// port of the test's, the pymodbus slaves that answer for it (and the
// Modbus peers), and what the engine makes of them.
namespace DemoDevice {

using ModbusPeer::mbpoll;
using ModbusPeer::WriteLogSlave;

// The demo under folder (the Modbus variant when modbus, with its pages
// when pages), windowed, its network device on the loopback port; edit,
// when given, changes the project before it is saved. Empty on failure.
inline QString writeProject(const QString &folder, bool modbus, bool pages, int port,
                            const std::function<void(CWorkSpaceObj &)> &edit = {})
{
    QDir().mkpath(folder);
    if (!WriteDemoProject(folder, modbus) || (pages && !WriteDemoPages(folder)))
        return QString();
    CWorkSpaceObj project;
    project.OpenDocument(folder + QStringLiteral("/demo.dcp"));
    for (DeviceInfoObject *device : project.Devices().list()) {
        if (auto *net = dynamic_cast<NetDevice *>(device)) {
            net->m_nPort = port;
            net->m_strPortSettings = QStringLiteral("127.0.0.1|%1|0|1000").arg(port);
        }
    }
    project.m_bFullScreen = false;
    if (edit)
        edit(project);
    project.SaveDocument(folder + QStringLiteral("/demo.dcp"));
    return folder;
}

// The Modbus demo's own slave (its level, pump and setpoint preset), on
// the demo's port 5020 unless args name another.
inline bool startSlave(QProcess &slave, const QStringList &args = {})
{
    return StartPeerUntilReady(slave, QStringLiteral("/usr/bin/python3"),
                               QStringList{QStringLiteral(GV_SOURCE_DIR "/demo/modbus/slave.py")} + args);
}

// The running project's tag value; -1 without the tag or a project.
inline double tagValue(const QString &name)
{
    CGVParamObj *tag = theApp() && theApp()->Project() ? theApp()->Project()->FindParamByName(name) : nullptr;
    return tag ? tag->m_dCurrentValue : -1;
}

// How many of the runtime's events are of that source, text and code.
inline int eventCount(const QString &name, const QString &text, int code)
{
    int n = 0;
    for (const tagEventData &e : theApp()->Events())
        n += e.name == name && e.text == text && e.code == code ? 1 : 0;
    return n;
}

} // namespace DemoDevice
