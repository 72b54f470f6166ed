/*
 * Holds one process-wide pointer to the registered host, without owning it.
 */
#include "Panelwright/editor/editorhost.h"

namespace {
EditorHost *g_host = nullptr;
}

void EditorHost::Register(EditorHost *host)
{
    g_host = host;
}

EditorHost *EditorHost::Get()
{
    return g_host;
}
