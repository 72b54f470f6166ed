#ifndef VANTOR_SCRIPT_RUNSCRIPT_H
#define VANTOR_SCRIPT_RUNSCRIPT_H

#include <QObject>
#include <QRunnable>
#include <QString>

#include "Vantor/script/scripttimeguard.h"

class QScriptEngine;
class QTimer;

// The application's one script engine: the project's start, timer and exit
// scripts run here, each as the body of a function main() that is declared
// and then called.
class RunScript : public QObject
{
    Q_OBJECT

public:
    enum { DefaultTimeLimit = 5000, DefaultHeapLimit = 256 };

    // appPath plays no further part.
    explicit RunScript(const QString &appPath = QString(), QObject *parent = nullptr);
    ~RunScript() override;

    // Registers the native functions, the application object and the host's
    // variable hosts.
    static void addFuncToScriptEngine(QScriptEngine *engine);

    // False when the text was empty, failed to evaluate, threw or ran out of
    // time or memory; failures are reported as a "Run Script" event.
    // what names the script in the time-limit event.
    bool runcode(const QString &text, const QString &what = QStringLiteral("RunCode"));
    bool runOnStartScripts();
    bool runOnPeriodScripts();
    void stopRunOnPeriodScripts();
    bool runOnConditionScripts(const QString &tagId);
    bool loadScriptObjects();

    bool IsPeriodRunning() const { return m_bRunning; }
    bool IsEvaluating() const { return m_nDepth > 0; }

    // How long one evaluation may run, in milliseconds; waits inside the
    // script count too.
    void SetTimeLimit(int ms) { m_nTimeLimit = ms > 0 ? ms : int(DefaultTimeLimit); }
    int TimeLimit() const { return m_nTimeLimit; }
    // How many megabytes the panel's memory may grow during one evaluation
    // before it is ended.
    void SetHeapLimit(int mb);
    int HeapLimit() const { return m_nHeapLimit; }

    // The runner whose engine evaluates right now, or null.
    static RunScript *Active();
    // Milliseconds left before the running evaluation is ended.
    qint64 RemainingMs() const;
    // Ends the running evaluation as if its time were up.
    void Expire();
    bool Expired() const { return m_nDepth > 0 && m_guard.Expired(); }

    // A text handed over by a script of this engine (app.RunCode): it runs
    // inside the caller's evaluation and shares its time.
    bool runNested(const QString &text);

    QScriptEngine *Engine() const { return m_pEngine; }

public slots:
    void timeout();

private:
    void clear() {}
    bool Run(const QString &text, const QString &what);
    void Report(int line, const QString &message);

    QScriptEngine *m_pEngine;
    QTimer *m_pTimer = nullptr;
    ScriptTimeGuard m_guard;
    bool m_bRunning = false;
    int m_nTimeLimit = DefaultTimeLimit;
    int m_nHeapLimit = DefaultHeapLimit;
    int m_nDepth = 0;
    QString m_strWhat;
};

// Evaluates one text in a given engine when a thread pool runs it. Nothing in
// the runtime makes one.
class RunScriptTask : public QRunnable
{
public:
    RunScriptTask(QScriptEngine *engine, const QString &text);
    void run() override;

private:
    QScriptEngine *m_pEngine;
    QString m_strText;
};

#endif
