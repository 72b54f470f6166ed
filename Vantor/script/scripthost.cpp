#include "Vantor/script/scripthost.h"

namespace
{
CScriptHost *g_scriptHost = nullptr;
}

CScriptHost::~CScriptHost()
{
    if (g_scriptHost == this)
        g_scriptHost = nullptr;
}

CScriptHost *CScriptHost::instance()
{
    return g_scriptHost;
}

void CScriptHost::setInstance(CScriptHost *host)
{
    g_scriptHost = host;
}
