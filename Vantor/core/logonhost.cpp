/*
 * Keeps the one registered logon host without owning it; a destroyed host clears its own
 * registration.
 */
#include "Vantor/core/logonhost.h"

namespace
{
CLogonHost *g_logonHost = nullptr;
}

CLogonHost::~CLogonHost()
{
    if (g_logonHost == this)
        g_logonHost = nullptr;
}

CLogonHost *CLogonHost::instance()
{
    return g_logonHost;
}

void CLogonHost::setInstance(CLogonHost *host)
{
    g_logonHost = host;
}
