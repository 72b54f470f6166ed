#ifndef VANTOR_SCRIPT_SCRIPTTIMEGUARD_H
#define VANTOR_SCRIPT_SCRIPTTIMEGUARD_H

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QScriptEngine;
class ScriptGuardAgent;

// Ends an engine's evaluation that outlives its time limit or grows the
// process's memory past a bound. It watches every statement the engine runs
// (through an agent it installs), so a loop whose every pass is slow is
// stopped as promptly as a tight one, and it lets the window's events through
// while the script runs. Its timer covers loops that run no statement at all.
// The timer is nobody's child, so the owner's own timers stay the only ones
// found under it.
class ScriptTimeGuard
{
public:
    enum Stop { NotStopped, StoppedAtTimeLimit, StoppedAtHeapLimit };

    explicit ScriptTimeGuard(QScriptEngine *engine);
    ~ScriptTimeGuard();
    ScriptTimeGuard(const ScriptTimeGuard &) = delete;
    ScriptTimeGuard &operator=(const ScriptTimeGuard &) = delete;

    // Starts watching an evaluation that may take ms milliseconds; forgets
    // that the last one was stopped.
    void Arm(int ms);
    // The evaluation ended; whether it was stopped stays readable until the next Arm.
    void Disarm();
    // Aborts the watched evaluation now, as if its time were up; nothing
    // happens unless armed and not yet stopped.
    void Expire();

    // How many bytes the process may gain during one evaluation; 0 for no bound.
    void SetHeapLimit(qint64 bytes) { m_nHeapLimit = bytes > 0 ? bytes : 0; }
    qint64 HeapLimit() const { return m_nHeapLimit; }

    bool IsArmed() const { return m_bArmed; }
    // Stopped for either reason.
    bool Expired() const { return m_eStop != NotStopped; }
    Stop StoppedBy() const { return m_eStop; }
    // Milliseconds left of the watched evaluation; 0 when none runs.
    qint64 RemainingMs() const;

    // The engine's agent calls this before every statement.
    void Poll();

    // The line of the statement that raised the last exception no script
    // caught, or 0. An engine with an agent no longer keeps this line for a
    // thrown value that is not an error object.
    int UncaughtLine() const { return m_nUncaughtLine; }

    // The process's resident memory in bytes, or -1 where it cannot be read.
    static qint64 ResidentBytes();

private:
    friend class ScriptGuardAgent;
    void StopNow(Stop why);

    QPointer<QScriptEngine> m_pEngine;
    ScriptGuardAgent *m_pAgent = nullptr;   // the engine owns it
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_nLimit = 0;
    qint64 m_nHeapLimit = 0;
    qint64 m_nStart = 0;   // on the clock read at every statement
    qint64 m_nHeapBase = -1;
    qint64 m_nLastHeapCheck = 0;
    qint64 m_nLastEvents = 0;
    int m_nLine = 0;
    int m_nUncaughtLine = 0;
    bool m_bArmed = false;
    Stop m_eStop = NotStopped;
};

#endif
