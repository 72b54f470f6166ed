/*
 * Hands the tags of the current project to the expression parser by index. The project is fetched
 * through the getter on each call, so a replaced project is picked up at once; no getter or no
 * project reads as zero tags.
 */
#include "Vantor/core/workspacetagsource.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

WorkspaceTagSource::WorkspaceTagSource(ProjectGetter project)
    : m_project(project)
{
}

int WorkspaceTagSource::tagCount() const
{
    CWorkSpaceObj *p = m_project ? m_project() : nullptr;
    return p ? p->Params().size() : 0;
}

HMITagValue WorkspaceTagSource::tagAt(int index) const
{
    HMITagValue value;
    CWorkSpaceObj *p = m_project ? m_project() : nullptr;
    if (!p || index < 0 || index >= p->Params().size())
        return value;
    CGVParamObj *tag = p->Params().at(index);
    value.m_enabled = tag->m_nNumber58;
    value.m_valueType = tag->m_Value.nKind;
    value.m_digital = tag->m_Value.bVal ? 1 : 0;
    value.m_text = tag->m_Value.strVal;
    value.m_integer = tag->m_Value.nVal;
    value.m_float = tag->m_Value.fVal;
    value.m_double = tag->m_Value.dVal;
    // Points into the tag itself, so it may be used only while that tag exists.
    value.m_live = &tag->m_dCurrentValue;
    return value;
}
