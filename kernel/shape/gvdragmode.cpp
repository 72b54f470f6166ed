/*
 * Keeps one provider pointer for the whole process; the last one registered replaces any earlier
 * one.
 */
#include "kernel/shape/gvdragmode.h"

namespace {
GVDragModeProvider* s_pProvider = nullptr;
}

void GVDragModeProvider::Register(GVDragModeProvider* provider)
{
    s_pProvider = provider;
}

GVDragModeProvider* GVDragModeProvider::Get()
{
    return s_pProvider;
}

bool GVDragModeProvider::DragModeOn()
{
    return s_pProvider && s_pProvider->IsDragMode();
}
