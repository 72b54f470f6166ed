/*
 * Reads and writes one project variable on behalf of scripts, through a pointer that SetParam must
 * set first. The host does not own the variable; with no pointer, reads give an empty string or
 * zero. Numbers are stored by the shared StoreNumber helper.
 */
#include "Vantor/script/hmivarhost.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/scriptfunctions.h"
#include "kernel/geometry/gvmessagebox.h"

CHMIVarHost::CHMIVarHost(QObject *parent) : QObject(parent) {}

CHMIVarHost::~CHMIVarHost() = default;

void CHMIVarHost::SetParam(CGVParamObj *param, const QString &hostName)
{
    m_pParam = param;
    m_strHostName = hostName;
    setObjectName(hostName);
}

void CHMIVarHost::ShowMsg(const QString &text)
{
    AfxMessageBox(text);
}

void CHMIVarHost::setName(const QString &name)
{
    // The host keeps its own name: scripts still reach it as before.
    if (m_pParam) {
        m_pParam->m_strName = name;
        if (CWorkSpaceObj *project = CWorkSpaceObj::Active())
            project->ParamRenamed();
    }
}

QString CHMIVarHost::getName() const
{
    return m_pParam ? m_pParam->m_strName : QString();
}

void CHMIVarHost::setText(const QString &text)
{
    if (m_pParam)
        m_pParam->m_Value.strVal = text;
}

QString CHMIVarHost::getText() const
{
    return m_pParam ? m_pParam->m_Value.strVal : QString();
}

void CHMIVarHost::setValue(double value)
{
    StoreNumber(m_pParam, value);
}

double CHMIVarHost::getValue() const
{
    if (!m_pParam)
        return 0;
    // A text variable is parsed on each read, so the text 12.5 gives 12.5 and abc gives 0. Other
    // kinds return the live value.
    if (m_pParam->m_Value.nKind == 1) {
        bool ok = false;
        const double v = m_pParam->m_Value.strVal.toDouble(&ok);   // C locale
        return ok ? v : 0;
    }
    return m_pParam->m_dCurrentValue;
}
