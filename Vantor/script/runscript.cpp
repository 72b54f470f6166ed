#include "Vantor/script/runscript.h"

#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/myobj.h"
#include "Vantor/script/scripthost.h"

#include <QScriptEngine>
#include <QScriptValue>
#include <QTimer>

namespace
{
CWorkSpaceObj *Project()
{
    CScriptHost *host = CScriptHost::instance();
    return host ? host->GetWorkSpace() : nullptr;
}
}

RunScript::RunScript(const QString &, QObject *parent) : QObject(parent), m_pEngine(new QScriptEngine)
{
    addFuncToScriptEngine(m_pEngine);
}

RunScript::~RunScript()
{
    clear();
    delete m_pEngine;
    if (m_bRunning)
        delete m_pTimer;
    m_bRunning = false;
}

void RunScript::addFuncToScriptEngine(QScriptEngine *engine)
{
    QScriptValue global = engine->globalObject();
    global.setProperty(QStringLiteral("app"), engine->newQObject(&myAppHost, QScriptEngine::QtOwnership));
    CScriptHost *host = CScriptHost::instance();
    if (!host)
        return;
    for (CHMIVarHost *var : host->GetVarHosts())
        if (var)
            global.setProperty(var->m_strHostName, engine->newQObject(var, QScriptEngine::QtOwnership));
}

void RunScript::Report(int line, const QString &message)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(QStringLiteral("Run Script"),
                          QStringLiteral("script syntax evaluate error: %1 %2").arg(line).arg(message), 1002);
}

bool RunScript::runcode(const QString &text)
{
    const QString body = text.trimmed();
    if (body.isEmpty())
        return false;
    // Functions belong in the script header; a text naming one is refused.
    if (body.contains(QLatin1String("function")))
        return false;
    QString program = QStringLiteral("function main()") + QStringLiteral("{\r\n") + body + QStringLiteral("\r\n") +
                      QStringLiteral("}\r\n");
    if (CWorkSpaceObj *project = Project())
        if (!project->m_strScriptLib.isEmpty())
            program = project->m_strScriptLib + program;

    QScriptValue result = m_pEngine->evaluate(program);
    if (!result.isError()) {
        // The declaration alone would run nothing: the statements are main's body.
        result = m_pEngine->globalObject().property(QStringLiteral("main")).call();
        if (!result.isError() && !m_pEngine->hasUncaughtException())
            return true;
    }
    const int line = m_pEngine->hasUncaughtException() ? m_pEngine->uncaughtExceptionLineNumber()
                                                       : result.property(QStringLiteral("lineNumber")).toInt32();
    Report(line, result.toString());
    m_pEngine->clearExceptions();
    return false;
}

bool RunScript::runOnStartScripts()
{
    if (CWorkSpaceObj *project = Project()) {
        const QString script = project->m_strStartScript.trimmed();
        if (!script.isEmpty())
            runcode(script);
    }
    return true;
}

bool RunScript::runOnPeriodScripts()
{
    if (m_bRunning)
        return true;
    m_bRunning = true;
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &RunScript::timeout);
    }
    m_pTimer->start(1000);
    return true;
}

void RunScript::stopRunOnPeriodScripts()
{
    m_bRunning = false;
    if (m_pTimer)
        m_pTimer->stop();
}

void RunScript::timeout()
{
    if (CWorkSpaceObj *project = Project()) {
        const QString script = project->m_strTimerScript.trimmed();
        if (!script.isEmpty())
            runcode(script);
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
