#include "Vantor/app/runtimeproviders.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include <atomic>

namespace {
std::atomic<bool> g_dragMode{false};
}

QString RuntimePageFolder::GetPvgPath() const
{
    MainWindow *window = theApp();
    return window ? window->GetPvgPath() : QStringLiteral("pagefiles/");
}

QString RuntimePageFolder::GetMediaPath() const
{
    MainWindow *window = theApp();
    return window ? window->GetMediaPath() : QString();
}

bool RuntimePageFolder::IsProjectLoaded() const
{
    MainWindow *window = theApp();
    return window && !window->DataFileName().isEmpty();
}

bool RuntimeDragMode::IsDragMode() const
{
    return g_dragMode.load();
}

void RuntimeDragMode::SetDragMode(bool on)
{
    g_dragMode.store(on);
}

int ProjectTagSource::tagCount() const
{
    CWorkSpaceObj *p = theProject();
    return p ? p->Params().size() : 0;
}

HMITagValue ProjectTagSource::tagAt(int index) const
{
    HMITagValue value;
    CWorkSpaceObj *p = theProject();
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
    value.m_live = &tag->m_dCurrentValue;
    return value;
}
