#include "Panelwright/panels/toolboxhost.h"

namespace {
ToolBoxHost *gHost = nullptr;
}

void ToolBoxHost::Register(ToolBoxHost *host)
{
    gHost = host;
}

ToolBoxHost *ToolBoxHost::Get()
{
    return gHost;
}
