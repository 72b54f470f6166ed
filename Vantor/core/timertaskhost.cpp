/*
 * Keeps one global pointer to the registered host, not owned and null until setInstance is called.
 */
#include "Vantor/core/timertaskhost.h"

namespace
{
CTimerTaskHost *g_timerTaskHost = nullptr;
}

CTimerTaskHost::~CTimerTaskHost()
{
    // Destroying an older host must not unregister a newer one.
    if (g_timerTaskHost == this)
        g_timerTaskHost = nullptr;
}

CTimerTaskHost *CTimerTaskHost::instance()
{
    return g_timerTaskHost;
}

void CTimerTaskHost::setInstance(CTimerTaskHost *host)
{
    g_timerTaskHost = host;
}
