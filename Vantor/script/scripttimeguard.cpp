#include "Vantor/script/scripttimeguard.h"

#include <QElapsedTimer>
#include <QScriptEngine>
#include <QTimer>

ScriptTimeGuard::ScriptTimeGuard(QScriptEngine *engine)
    : m_pEngine(engine), m_pTimer(new QTimer), m_pClock(new QElapsedTimer)
{
    m_pTimer->setSingleShot(true);
    QObject::connect(m_pTimer, &QTimer::timeout, m_pTimer, [this] { Expire(); });
}

ScriptTimeGuard::~ScriptTimeGuard()
{
    delete m_pTimer;
    delete m_pClock;
}

void ScriptTimeGuard::Arm(int ms)
{
    m_nLimit = ms;
    m_bArmed = true;
    m_bExpired = false;
    m_pClock->start();
    m_pTimer->start(ms);
}

void ScriptTimeGuard::Disarm()
{
    m_pTimer->stop();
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
    return qMax<qint64>(0, m_nLimit - m_pClock->elapsed());
}
