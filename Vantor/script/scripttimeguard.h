#ifndef VANTOR_SCRIPT_SCRIPTTIMEGUARD_H
#define VANTOR_SCRIPT_SCRIPTTIMEGUARD_H

#include <QElapsedTimer>
#include <QTimer>

class QScriptEngine;

// Ends an engine's evaluation that outlives its time limit. The engine must
// process events while it evaluates, or the guard's timer never fires. The
// timer is nobody's child, so the owner's own timers stay the only ones
// found under it.
class ScriptTimeGuard
{
public:
    explicit ScriptTimeGuard(QScriptEngine *engine);
    ScriptTimeGuard(const ScriptTimeGuard &) = delete;
    ScriptTimeGuard &operator=(const ScriptTimeGuard &) = delete;

    // Starts watching an evaluation that may take ms milliseconds; forgets
    // that the last one expired.
    void Arm(int ms);
    // The evaluation ended; whether it expired stays readable until the next Arm.
    void Disarm();
    // Aborts the watched evaluation now, as if its time were up; nothing
    // happens unless armed and not yet expired.
    void Expire();

    bool IsArmed() const { return m_bArmed; }
    bool Expired() const { return m_bExpired; }
    // Milliseconds left of the watched evaluation; 0 when none runs.
    qint64 RemainingMs() const;

private:
    QScriptEngine *m_pEngine;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_nLimit = 0;
    bool m_bArmed = false;
    bool m_bExpired = false;
};

#endif
