/*
 * Runs scripts on a single QScriptEngine and turns failures into runtime events. Run wraps the
 * text with Program, arms the guard, and lets Evaluate declare and call main. It refuses to start
 * while m_nDepth is above zero, whereas runNested evaluates inside the running script and spends
 * the outer run's time. While Run works, g_active points at its runner, so native functions can
 * ask for the remaining time or end the run. RunScriptTask shares the wrapping and evaluating but
 * uses no guard.
 */
#include "Vantor/script/runscript.h"

#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/myobj.h"
#include "Vantor/script/scriptprogram.h"
#include "Vantor/script/scriptfunctions.h"
#include "Vantor/script/scripthost.h"

#include <QDebug>
#include <QScriptEngine>
#include <QScriptValue>
#include <QTimer>

namespace
{
RunScript *g_active = nullptr;

CWorkSpaceObj *Project()
{
    CScriptHost *host = CScriptHost::instance();
    return host ? host->GetWorkSpace() : nullptr;
}

// The library, then the text as the body of main(); line numbers of errors
// count both.
QString Program(const QString &body)
{
    CWorkSpaceObj *project = Project();
    return WrapScript(body, project ? project->m_strScriptLib : QString(), ScriptWrap::Application).text;
}

// Declares main, then calls it. Returns the error value, or an invalid value
// when main ran through.
QScriptValue Evaluate(QScriptEngine *engine, const QString &program)
{
    QScriptValue result = engine->evaluate(program);
    // The engine keeps its globals between runs, so a main from an earlier script may still exist.
    // Calling it after a failed declaration would run that old body.
    if (!result.isError() && !engine->hasUncaughtException())
        result = engine->evaluate(QStringLiteral("main();"));   // evaluate, not call: the watchdog sees it
    if (engine->hasUncaughtException())
        return engine->uncaughtException();
    // An Error object that main returns without throwing counts as a failure too. Callers test
    // isValid() on the answer, so success must be an invalid value.
    return result.isError() ? result : QScriptValue();
}

int ErrorLine(const QScriptValue &error)
{
    // A thrown value that is no Error, such as a plain string, has no lineNumber and gives 0.
    return error.property(QStringLiteral("lineNumber")).toInt32();
}
}

// m_pEngine is declared before m_guard in the class, so the engine exists when the guard receives
// its pointer. Keep that member order.
RunScript::RunScript(const QString &, QObject *parent)
    : QObject(parent), m_pEngine(new QScriptEngine), m_guard(m_pEngine)
{
    // The window keeps repainting while a script runs.
    m_pEngine->setProcessEventsInterval(100);
    // The member's default value alone does not reach the guard; this call passes it on.
    SetHeapLimit(DefaultHeapLimit);
    addFuncToScriptEngine(m_pEngine);
}

void RunScript::SetHeapLimit(int mb)
{
    m_nHeapLimit = mb > 0 ? mb : int(DefaultHeapLimit);
    // Widened to 64 bits before multiplying: 256 MB is 268435456 bytes, but 2048 MB would already
    // overflow an int.
    m_guard.SetHeapLimit(qint64(m_nHeapLimit) * 1024 * 1024);
}

RunScript::~RunScript()
{
    clear();
    // Otherwise Active() would hand out a dangling pointer.
    if (g_active == this)
        g_active = nullptr;
    delete m_pEngine;
    // The timer is a child of this object. Deleting it here takes it off the child list, so the
    // QObject destructor does not delete it again; a stopped timer is left to that destructor.
    if (m_bRunning)
        delete m_pTimer;
    m_bRunning = false;
}

void RunScript::addFuncToScriptEngine(QScriptEngine *engine)
{
    AddGlobalScriptFunctions(engine);
    QScriptValue global = engine->globalObject();
    // With QtOwnership the script engine's garbage collector never deletes the C++ object.
    global.setProperty(QStringLiteral("app"), engine->newQObject(&myAppHost, QScriptEngine::QtOwnership));
    CScriptHost *host = CScriptHost::instance();
    if (!host)
        return;
    // The variable hosts are read once per call, so the script host must be set and filled before
    // an engine is prepared.
    for (CHMIVarHost *var : host->GetVarHosts())
        if (var)
            global.setProperty(var->m_strHostName, engine->newQObject(var, QScriptEngine::QtOwnership));
}

RunScript *RunScript::Active()
{
    return g_active;
}

qint64 RunScript::RemainingMs() const
{
    return m_guard.RemainingMs();
}

void RunScript::Expire()
{
    m_guard.Expire();
}

void RunScript::Report(int line, const QString &message)
{
    // Without a runtime host nothing is recorded, and the caller's false is the only sign.
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(QStringLiteral("Run Script"),
                          QStringLiteral("script syntax evaluate error: %1 %2").arg(line).arg(message), 1002);
}

bool RunScript::runcode(const QString &text, const QString &what)
{
    return Run(text, what);
}

bool RunScript::Run(const QString &text, const QString &what)
{
    const QString body = text.trimmed();
    if (body.isEmpty())
        return false;
    if (m_nDepth > 0) {
        // Reached through the events processed while a script runs: the
        // engine never evaluates inside itself.
        qWarning().noquote() << QStringLiteral("Run Script: %1 skipped, %2 still runs").arg(what, m_strWhat);
        return false;
    }
    const QString program = Program(body);

    // Events processed during a script can start another runner's script. The outer runner is put
    // back afterwards, so Active() is right again for the rest of its run.
    RunScript *outer = g_active;
    g_active = this;
    m_nDepth = 1;
    m_strWhat = what;
    m_guard.Arm(m_nTimeLimit);

    const QScriptValue error = Evaluate(m_pEngine, program);

    m_guard.Disarm();
    m_nDepth = 0;
    g_active = outer;
    const bool expired = m_guard.Expired();
    // Tested before the script error, so a run ended by a limit is told as one event that names
    // the limit and not as an evaluate error as well.
    if (expired) {
        m_pEngine->clearExceptions();
        const QString text =
            m_guard.StoppedBy() == ScriptTimeGuard::StoppedAtHeapLimit
                ? QStringLiteral("script %1 stopped at the memory limit of %2 MB").arg(what).arg(m_nHeapLimit)
                : QStringLiteral("script %1 stopped at the time limit of %2 ms").arg(what).arg(m_nTimeLimit);
        // The event goes to the daily log as well; a second line there
        // would tell the same stop twice.
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(QStringLiteral("Run Script"), text, 1002);
        else
            qWarning().noquote() << QStringLiteral("Run Script: ") + text;
        return false;
    }
    if (error.isValid()) {
        Report(ErrorLine(error), error.toString());
        m_pEngine->clearExceptions();
        return false;
    }
    return true;
}

bool RunScript::runNested(const QString &text)
{
    // With nothing running there is no time to share, so the text becomes an ordinary run with its
    // own limit.
    if (!m_nDepth)
        return runcode(text);
    const QString body = text.trimmed();
    if (body.isEmpty() || m_guard.Expired())
        return false;
    // The guard is not armed again: after 3000 of 5000 ms the nested text has 2000 left. The
    // raised depth keeps IsEvaluating() true throughout.
    ++m_nDepth;
    const QScriptValue error = Evaluate(m_pEngine, Program(body));
    --m_nDepth;
    if (m_guard.Expired()) {
        // The abort ended the inner evaluation only; end the caller's too.
        m_pEngine->abortEvaluation();
        return false;
    }
    if (error.isValid()) {
        Report(ErrorLine(error), error.toString());
        // The calling script uses the same engine, so a pending exception must not stay behind in
        // it.
        m_pEngine->clearExceptions();
        return false;
    }
    return true;
}

bool RunScript::runOnStartScripts()
{
    if (CWorkSpaceObj *project = Project()) {
        const QString script = project->m_strStartScript.trimmed();
        if (!script.isEmpty())
            Run(script, QStringLiteral("start script"));
    }
    // True even when the script failed; the failure shows only as an event.
    return true;
}

bool RunScript::runOnPeriodScripts()
{
    if (m_bRunning)
        return true;
    m_bRunning = true;
    // The timer outlives a stop and is reused, so timeout is connected once and each tick runs the
    // script once.
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &RunScript::timeout);
    }
    m_pTimer->start(1000);
    return true;
}

void RunScript::stopRunOnPeriodScripts()
{
    // This stops further ticks only; a timer script that is already running goes on to its end.
    m_bRunning = false;
    if (m_pTimer)
        m_pTimer->stop();
}

void RunScript::timeout()
{
    // A tick that arrives while the last one still runs is dropped.
    if (m_nDepth > 0)
        return;
    if (CWorkSpaceObj *project = Project()) {
        // Read afresh on every tick, so a changed script takes effect on the next one.
        const QString script = project->m_strTimerScript.trimmed();
        if (!script.isEmpty())
            Run(script, QStringLiteral("timer script"));
    }
}

bool RunScript::runOnConditionScripts(const QString &)
{
    return true;
}

bool RunScript::loadScriptObjects()
{
    clear();
    return true;
}

RunScriptTask::RunScriptTask(QScriptEngine *engine, const QString &text) : m_pEngine(engine), m_strText(text) {}

void RunScriptTask::run()
{
    // The engine is held by plain pointer and must outlive the task.
    const QString body = m_strText.trimmed();
    if (!m_pEngine || body.isEmpty())
        return;
    const QScriptValue error = Evaluate(m_pEngine, Program(body));
    if (error.isValid()) {
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(QStringLiteral("Run Script"),
                              QStringLiteral("script syntax evaluate error: %1 %2").arg(ErrorLine(error)).arg(error.toString()),
                              1002);
        m_pEngine->clearExceptions();
    }
}
