#include "Vantor/script/scripttimeguard.h"

#include <QScriptEngine>

ScriptTimeGuard::ScriptTimeGuard(QScriptEngine *engine) : m_pEngine(engine)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Expire(); });
}

void ScriptTimeGuard::Arm(int ms)
{
    m_nLimit = ms;
    m_bArmed = true;
    m_bExpired = false;
    m_clock.start();
    m_timer.start(ms);
}

void ScriptTimeGuard::Disarm()
{
    m_timer.stop();
    m_bArmed = false;
}

void ScriptTimeGuard::Expire()
{
    if (!m_bArmed || m_bExpired)
        return;
    m_bExpired = true;
    if (m_pEngine)
        m_pEngine->abortEvaluation();
}

qint64 ScriptTimeGuard::RemainingMs() const
{
    if (!m_bArmed || m_bExpired)
        return 0;
    return qMax<qint64>(0, m_nLimit - m_clock.elapsed());
}
