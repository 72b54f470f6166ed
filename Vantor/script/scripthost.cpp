/*
 * Gives CScriptHost defaults that do nothing and keeps the pointer to the current host, which
 * setInstance stores and instance() hands to the script code. That pointer may be null, so callers
 * must test it.
 */
#include "Vantor/script/scripthost.h"

#include <QDateTime>
#include <QString>

namespace
{
CScriptHost *g_scriptHost = nullptr;
}

CScriptHost::~CScriptHost()
{
    // A host that has already been replaced must not clear its successor.
    if (g_scriptHost == this)
        g_scriptHost = nullptr;
}

RunScript *CScriptHost::Script() const
{
    return nullptr;
}

void CScriptHost::WriteData(const QString &, double) {}

bool CScriptHost::GetExpressValue(const QString &, double &value)
{
    // Set even on failure, so the caller's variable is defined.
    value = 0;
    return false;
}

void CScriptHost::AddEvent(const QString &, const QDateTime &, int, const QString &) {}

void CScriptHost::AddWarning(const QString &, const QDateTime &, int, const QString &, double, double, int, int,
                             int, const QString &)
{
}

void CScriptHost::openGraphPage(const QString &) {}
void CScriptHost::closePage(const QString &) {}
void CScriptHost::switchGraphPage(const QString &) {}
void CScriptHost::returnGraphPage() {}
void CScriptHost::OpenFilePrev() {}
void CScriptHost::OpenFileNext() {}
void CScriptHost::UpdateAllScreens() {}

double CScriptHost::GetCycleCounter() const
{
    return 0;
}

void CScriptHost::SetCycleCounter(double) {}

int CScriptHost::GetSecondsCounter() const
{
    return 0;
}

bool CScriptHost::IsParamBound(const CGVParamObj *) const
{
    return false;
}

CScriptHost *CScriptHost::instance()
{
    return g_scriptHost;
}

void CScriptHost::setInstance(CScriptHost *host)
{
    // Only the pointer is kept: the previous host is not deleted, and null is accepted.
    g_scriptHost = host;
}
