#include "Vantor/script/scripttimeguard.h"

#include <QCoreApplication>
#include <QScriptEngine>
#include <QScriptEngineAgent>

#ifdef Q_OS_LINUX
#include <cstdio>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

namespace
{
// Reading the process's memory costs a system call; between two readings a
// script allocates at most what it can in this time plus one statement.
const qint64 kHeapCheckMs = 10;

// Milliseconds of a clock read before every statement. The coarse clock
// (a few milliseconds fine) costs a tenth of the precise one on a virtual
// machine, and limits are hundreds of milliseconds.
qint64 StatementClockMs()
{
#if defined(Q_OS_LINUX) && defined(CLOCK_MONOTONIC_COARSE)
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
}

// The engine calls positionChange before each statement it runs, whatever
// the statement costs; its own clock checks come only every so many loop
// passes, which for a slow pass (a large join, a collection over a growing
// heap) can be many seconds apart.
class ScriptGuardAgent : public QScriptEngineAgent
{
public:
    ScriptGuardAgent(QScriptEngine *engine, ScriptTimeGuard *guard) : QScriptEngineAgent(engine), m_pGuard(guard) {}

    void positionChange(qint64, int line, int) override
    {
        if (!m_pGuard)
            return;
        m_pGuard->m_nLine = line;
        m_pGuard->Poll();
    }

    void exceptionThrow(qint64, const QScriptValue &, bool hasHandler) override
    {
        if (m_pGuard && !hasHandler)
            m_pGuard->m_nUncaughtLine = m_pGuard->m_nLine;
    }

    ScriptTimeGuard *m_pGuard;
};

ScriptTimeGuard::ScriptTimeGuard(QScriptEngine *engine) : m_pEngine(engine)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Expire(); });
    if (engine) {
        // Code compiled from now on reports its statements.
        m_pAgent = new ScriptGuardAgent(engine, this);
        engine->setAgent(m_pAgent);
    }
}

ScriptTimeGuard::~ScriptTimeGuard()
{
    // An engine that outlives its guard keeps the agent, which then does nothing.
    if (m_pEngine && m_pAgent) {
        m_pAgent->m_pGuard = nullptr;
        if (m_pEngine->agent() == m_pAgent)
            m_pEngine->setAgent(nullptr);
    }
}

void ScriptTimeGuard::Arm(int ms)
{
    m_nLimit = ms;
    m_bArmed = true;
    m_eStop = NotStopped;
    m_nHeapBase = m_nHeapLimit > 0 ? ResidentBytes() : -1;
    m_nLastHeapCheck = 0;
    m_nLastEvents = 0;
    m_nLine = 0;
    m_nUncaughtLine = 0;
    m_clock.start();
    m_nStart = StatementClockMs();
    m_timer.start(ms);
}

void ScriptTimeGuard::Disarm()
{
    m_timer.stop();
    m_bArmed = false;
}

void ScriptTimeGuard::Expire()
{
    if (m_bArmed && m_eStop == NotStopped)
        StopNow(StoppedAtTimeLimit);
}

void ScriptTimeGuard::StopNow(Stop why)
{
    m_eStop = why;
    if (m_pEngine)
        m_pEngine->abortEvaluation();
}

void ScriptTimeGuard::Poll()
{
    if (!m_bArmed || !m_pEngine)
        return;
    if (m_eStop != NotStopped) {
        // The abort is an exception on its way out; a stack overflow met on
        // the way replaces it with one a catch takes, so it is raised again
        // once a catch has taken it. Compiled code runs on for up to the
        // engine's own check interval before it sees the exception; raising
        // it at each of those statements made an object each time, and the
        // collections that followed, over a heap a runaway had filled, kept
        // the script running for seconds.
        if (!m_pEngine->hasUncaughtException())
            m_pEngine->abortEvaluation();
        return;
    }
    const qint64 now = StatementClockMs() - m_nStart;
    if (now >= m_nLimit) {
        StopNow(StoppedAtTimeLimit);
        return;
    }
    if (m_nHeapBase >= 0 && now - m_nLastHeapCheck >= kHeapCheckMs) {
        m_nLastHeapCheck = now;
        const qint64 resident = ResidentBytes();
        if (resident >= 0 && resident - m_nHeapBase > m_nHeapLimit) {
            StopNow(StoppedAtHeapLimit);
            return;
        }
    }
    const int interval = m_pEngine->processEventsInterval();
    if (interval > 0 && now - m_nLastEvents >= interval) {
        m_nLastEvents = now;
        QCoreApplication::processEvents();
    }
}

qint64 ScriptTimeGuard::RemainingMs() const
{
    if (!m_bArmed || m_eStop != NotStopped)
        return 0;
    return qMax<qint64>(0, m_nLimit - m_clock.elapsed());
}

qint64 ScriptTimeGuard::ResidentBytes()
{
#ifdef Q_OS_LINUX
    // Kept open: each evaluation reads it at least once, and opening it
    // costs as much as a short timer script.
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    unsigned long size = 0, resident = 0;
    if (std::sscanf(text, "%lu %lu", &size, &resident) != 2)
        return -1;
    return qint64(resident) * sysconf(_SC_PAGESIZE);
#else
    return -1;
#endif
}
