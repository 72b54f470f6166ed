#include "demo/demoproject.h"

#include "kernel/items/conditionobj.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace {
// The demo user's password "operator", hashed once so the files stay the same.
const char *const kOperatorHash =
    "pbkdf2-sha256$100000$/3qSDDVfj8oYCkVN4a3Fsw==$AJ5s6GpT3y4dbTCSmSaBYh4CqPwsKAbi6Xso+2MB5sI=";

enum ValueType { Digital = 0, Text = 1, Integer = 2, Float = 3, Double = 4 };

CGVParamObj *addTag(CWorkSpaceObj &project, int id, const QString &name, int kind, int valueType,
                    const QString &description)
{
    auto *tag = new CGVParamObj;
    tag->m_nID = id;
    tag->m_strIDText = QString::number(id);
    tag->m_strTagName = name;
    tag->m_strName = name;
    tag->m_strDescription = description;
    tag->m_nKind = kind;
    tag->m_Value.nKind = valueType;
    tag->m_strSignalClass = valueType == Digital ? QStringLiteral("Digital") : QStringLiteral("Analog");
    project.AddParam(tag);
    return tag;
}

// The device binding: a holding register of the demo slave.
QString holdingRegister(int address, const QString &type)
{
    return QStringLiteral("0,0,0,MODBUSTCP_1,读写,1,9999,AO,0,%1,0,%2,1,0,0").arg(address).arg(type);
}

void addCondition(CWorkSpaceObj &project, const QString &expression, int type, const QString &action)
{
    auto *condition = new CConditionObj;
    condition->m_strExpression = expression;
    condition->m_nConditionType = type;
    condition->m_strAction = action;
    project.AddCondition(condition);
}
}

bool WriteDemoProject(const QString &folder, bool modbus)
{
    if (!QDir().mkpath(folder))
        return false;
    CWorkSpaceObj project;
    project.m_strProjectName = modbus ? QStringLiteral("Vantor demo (Modbus TCP)") : QStringLiteral("Vantor demo");
    project.m_strAuthor = QStringLiteral("Vantor");
    project.m_strCompany = QStringLiteral("Vantor");
    project.m_bFullScreen = true;
    project.m_bStayOnTop = false;
    project.m_nRefreshInterval = 500;
    project.m_nLoopCount = 50;
    project.m_strStartExpression = QStringLiteral("running,1#message,\"started\"");
    project.m_strTimerExpression = QStringLiteral("ticks,ticks+1");
    project.m_strExitExpression = QStringLiteral("running,0");
    // Once a second: the level swings around the setpoint (about a minute per
    // swing), the temperature follows the pump, and the level crossing its
    // high limit raises an alarm; falling back below it is an event.
    project.m_strTimerScript = QStringLiteral(
        "var t = app.GetRunTimeCount();\n"
        "var sp = app.GetDTag(\"Setpoint\");\n")
        + QLatin1String(modbus ? "var level = app.GetDTag(\"Level\");\n"
                               : "var level = Math.round((sp + 30 * Math.sin(t / 10)) * 10) / 10;\n"
                                 "app.SetDRTag(\"Level\", level);\n")
        + QStringLiteral(
        "var pump = app.GetDTag(\"Pump\") > 0 ? -8 : 8;\n"
        "var temperature = Math.round((50 + pump + 10 * Math.sin(t / 23)) * 10) / 10;\n"
        "app.SetDRTag(\"Temperature\", temperature);\n"
        "var thi = app.GetDTag(\"TemperatureHigh\");\n"
        "if (temperature > thi && app.GetDTag(\"hotAlarm\") < 1) {\n"
        "  app.SetDGTag(\"hotAlarm\", 1);\n"
        "  app.AddAlarm3(\"Temperature\", \"Temperature above \" + thi, 2);\n"
        "} else if (temperature < thi - 1 && app.GetDTag(\"hotAlarm\") > 0) {\n"
        "  app.SetDGTag(\"hotAlarm\", 0);\n"
        "  app.AddEvent2(\"Temperature\", \"Temperature back below \" + thi);\n"
        "}\n"
        "var hi = app.GetDTag(\"LevelHigh\");\n"
        "if (level > hi && app.GetDTag(\"highAlarm\") < 1) {\n"
        "  app.SetDGTag(\"highAlarm\", 1);\n"
        "  app.AddAlarm3(\"Level\", \"Level above \" + hi, 1);\n"
        "} else if (level < hi - 2 && app.GetDTag(\"highAlarm\") > 0) {\n"
        "  app.SetDGTag(\"highAlarm\", 0);\n"
        "  app.AddEvent2(\"Level\", \"Level back below \" + hi);\n"
        "}\n");

    CGVParamObj *level = addTag(project, 1, QStringLiteral("Level"), CGVParamObj::KindRealTime, Double,
                                QStringLiteral("Tank level"));
    CGVParamObj *pump = addTag(project, 2, QStringLiteral("Pump"), CGVParamObj::KindRealTime, Digital,
                               QStringLiteral("Pump running"));
    CGVParamObj *temperature = addTag(project, 3, QStringLiteral("Temperature"), CGVParamObj::KindRealTime, Double,
                                      QStringLiteral("Tank temperature"));
    CGVParamObj *setpoint = addTag(project, 4, QStringLiteral("Setpoint"), CGVParamObj::KindRealTime,
                                   modbus ? Integer : Double, QStringLiteral("Level setpoint"));
    CGVParamObj *limit = addTag(project, 5, QStringLiteral("LevelHigh"), CGVParamObj::KindRealTime, Double,
                                QStringLiteral("High level alarm limit"));
    CGVParamObj *temperatureLimit = addTag(project, 6, QStringLiteral("TemperatureHigh"), CGVParamObj::KindRealTime,
                                           Double, QStringLiteral("High temperature alarm limit"));
    setpoint->m_dInitValue = 60;
    limit->m_dInitValue = 85;
    temperatureLimit->m_dInitValue = 65;
    // Values the script and the operator set are kept in memory, not
    // simulated; level and temperature go to the history.
    for (CGVParamObj *tag : { level, pump, temperature, setpoint, limit, temperatureLimit })
        tag->m_strIOConnect = CGVParamObj::MemoryConnection();
    level->m_bSaveData = true;
    temperature->m_bSaveData = true;
    if (modbus) {
        level->m_strIOConnect = holdingRegister(0, QStringLiteral("Word16"));
        pump->m_strIOConnect = holdingRegister(1, QStringLiteral("Word16"));
        pump->m_Value.nKind = Integer;
        setpoint->m_strIOConnect = holdingRegister(2, QStringLiteral("Word16"));
    }
    addTag(project, 10, QStringLiteral("running"), CGVParamObj::KindGlobal, Digital, QStringLiteral("Runtime started"));
    addTag(project, 11, QStringLiteral("high"), CGVParamObj::KindGlobal, Digital, QStringLiteral("Level above 90"));
    addTag(project, 14, QStringLiteral("highAlarm"), CGVParamObj::KindGlobal, Digital,
           QStringLiteral("Level above its high limit"));
    addTag(project, 15, QStringLiteral("hotAlarm"), CGVParamObj::KindGlobal, Digital,
           QStringLiteral("Temperature above its high limit"));
    addTag(project, 12, QStringLiteral("ticks"), CGVParamObj::KindGlobal, Integer, QStringLiteral("Seconds since start"));
    addTag(project, 13, QStringLiteral("message"), CGVParamObj::KindGlobal, Text, QStringLiteral("Status text"));
    addTag(project, 30011, QStringLiteral("Year"), CGVParamObj::KindSystem, Integer, QStringLiteral("Year"));
    addTag(project, 30014, QStringLiteral("Dial"), CGVParamObj::KindSystem, Double, QStringLiteral("12-hour dial"));
    addTag(project, 30019, QStringLiteral("Loop"), CGVParamObj::KindSystem, Integer, QStringLiteral("Cycle counter"));
    addTag(project, 30023, QStringLiteral("Date"), CGVParamObj::KindSystem, Text, QStringLiteral("Date text"));
    addTag(project, 30024, QStringLiteral("Time"), CGVParamObj::KindSystem, Text, QStringLiteral("Time text"));

    addCondition(project, QStringLiteral("Level>90"), 0, QStringLiteral("high,1"));
    addCondition(project, QStringLiteral("Level>90"), 1, QStringLiteral("high,0"));

    auto *user = new CUserObj;
    user->m_nID = 1;
    user->m_strName = QStringLiteral("operator");
    user->m_strFullName = QStringLiteral("Demo operator");
    user->m_strDescription = QStringLiteral("Demo user, password operator");
    user->SetPassword(QString::fromLatin1(kOperatorHash));
    user->m_nLogon = 1;
    user->m_nExit = 1;
    project.AddUser(user);

    if (modbus) {
        auto *device = new NetDevice;
        device->m_nID = 1;
        device->m_strName = QStringLiteral("MODBUSTCP_1");
        device->m_strProtocol = QStringLiteral("ModbusTCP");
        device->m_nNumber8 = 10;
        device->m_strAddress = QStringLiteral("127.0.0.1");
        device->m_nPort = 5020;
        device->m_strPortSettings = QStringLiteral("127.0.0.1|5020|0|1000");
        project.Devices().insert(device);
    }

    const QString dir = QDir(folder).absolutePath();
    if (!project.SaveDocument(dir + QStringLiteral("/demo.dcp")))
        return false;
    QFile main(dir + QStringLiteral("/main.dat"));
    if (!main.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return main.write("demo.dcp\n") == 9;
}
