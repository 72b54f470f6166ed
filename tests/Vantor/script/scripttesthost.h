/*
 * Implements CScriptHost and RuntimeHost over a project it holds by value, and writes most calls
 * down instead of carrying them out. A test fills the project with AddVar, makes the object
 * current with install(), runs script code and then reads calls, events and alarms. uninstall()
 * has to come before the object goes away, because the destructor deletes the variable hosts but
 * does not unregister it.
 */
#pragma once

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scripthost.h"

#include <QDateTime>
#include <QStringList>

// Plays the main window for the script tests: the project, its variable
// hosts, the runner, and a log of every call that would reach the window.
class ScriptTestHost : public CScriptHost, public RuntimeHost
{
public:
    CWorkSpaceObj project;
    // Set to false, it makes GetWorkSpace() return null as if no project were open; the project
    // itself is kept.
    bool loaded = true;
    bool drag = false;
    QList<CHMIVarHost *> hosts;
    QList<const CGVParamObj *> bound;
    RunScript *runner = nullptr;
    QStringList events;   // "source|text|code"
    QStringList calls;    // window calls, "name:argument"
    QList<QDateTime> eventTimes;
    struct Alarm
    {
        QString name, text;
        QDateTime time;
        int type, confirm;
    };
    QList<Alarm> alarms;
    double cycle = 0;
    int seconds = 0;

    // The destructor body runs before the members go, so the project still exists while the hosts
    // are deleted.
    ~ScriptTestHost() override { qDeleteAll(hosts); }

    CWorkSpaceObj *GetWorkSpace() const override { return loaded ? const_cast<CWorkSpaceObj *>(&project) : nullptr; }
    QList<CHMIVarHost *> GetVarHosts() const override { return hosts; }
    void SetDragMode(bool on) override { drag = on; }
    RunScript *Script() const override { return runner; }
    void AddNewEvent(const QString &name, const QString &text, int code) override
    {
        events << QStringLiteral("%1|%2|%3").arg(name, text).arg(code);
    }
    void runOnConditionScripts(const QString &) override {}
    QString GetAppPath() override { return appPath; }
    QString appPath = QStringLiteral("/app/");

    void WriteData(const QString &name, double value) override { calls << QStringLiteral("write:%1=%2").arg(name).arg(value); }
    // A fake evaluator with predictable results: 3 gives 6, text that is no number gives 0 and
    // succeeds, and the word bad gives 0 and fails.
    bool GetExpressValue(const QString &text, double &value) override
    {
        value = text == QLatin1String("bad") ? 0 : text.toDouble() * 2;
        return text != QLatin1String("bad");
    }
    void AddEvent(const QString &name, const QDateTime &time, int code, const QString &text) override
    {
        events << QStringLiteral("%1|%2|%3").arg(name, text).arg(code);
        // Filled here but not by AddNewEvent, so its indexes match those of events only while
        // AddNewEvent is not called.
        eventTimes << time;
    }
    void AddWarning(const QString &name, const QDateTime &time, int type, const QString &text, double, double,
                    int confirm, int, int, const QString &) override
    {
        alarms << Alarm{name, text, time, type, confirm};
    }
    void openGraphPage(const QString &name) override { calls << QStringLiteral("open:") + name; }
    void closePage(const QString &name) override { calls << QStringLiteral("close:") + name; }
    void switchGraphPage(const QString &id) override { calls << QStringLiteral("switch:") + id; }
    void returnGraphPage() override { calls << QStringLiteral("return:"); }
    void OpenFilePrev() override { calls << QStringLiteral("prev:"); }
    void OpenFileNext() override { calls << QStringLiteral("next:"); }
    void UpdateAllScreens() override { calls << QStringLiteral("update:"); }
    double GetCycleCounter() const override { return cycle; }
    void SetCycleCounter(double value) override { cycle = value; }
    int GetSecondsCounter() const override { return seconds; }
    bool IsParamBound(const CGVParamObj *param) const override { return bound.contains(param); }

    void install()
    {
        CScriptHost::setInstance(this);
        RuntimeHost::setInstance(this);
    }
    void uninstall()
    {
        // Each instance is cleared only if it is still this object, so a host installed later
        // stays in place.
        if (CScriptHost::instance() == this)
            CScriptHost::setInstance(nullptr);
        if (RuntimeHost::instance() == this)
            RuntimeHost::setInstance(nullptr);
    }

    // A project variable; global ones get a variable host like the window gives.
    CGVParamObj *AddVar(const QString &name, int valueKind, int kind = CGVParamObj::KindGlobal, int id = 0,
                        bool withHost = true)
    {
        auto *tag = new CGVParamObj;
        tag->m_strName = name;
        tag->m_nKind = kind;
        tag->m_nID = id;
        tag->m_Value.nKind = valueKind;
        project.AddParam(tag);
        // Variables of other kinds get no host, and withHost set to false gives a global one
        // without it. The new host belongs to this object through hosts.
        if (withHost && kind == CGVParamObj::KindGlobal) {
            auto *host = new CHMIVarHost;
            host->SetParam(tag, name);
            hosts << host;
        }
        return tag;
    }
};
