#include "Vantor/script/myobj.h"

#include "Vantor/script/scripthost.h"

MYObj myAppHost;

MYObj::MYObj(QObject *parent) : QObject(parent)
{
    setObjectName(m_strName);
}

bool MYObj::event(QEvent *)
{
    return true;
}

void MYObj::StartDrag()
{
    if (CScriptHost *host = CScriptHost::instance())
        host->SetDragMode(true);
}

void MYObj::StopDrag()
{
    if (CScriptHost *host = CScriptHost::instance())
        host->SetDragMode(false);
}
