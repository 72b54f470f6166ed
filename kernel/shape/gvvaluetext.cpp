/*
 * Holds one provider pointer for all callers; a later registration replaces the earlier without
 * deleting it.
 */
#include "kernel/shape/gvvaluetext.h"

namespace {
GVValueTextProvider* s_pProvider = nullptr;
}

void GVValueTextProvider::Register(GVValueTextProvider* provider)
{
    s_pProvider = provider;
}

GVValueTextProvider* GVValueTextProvider::Get()
{
    return s_pProvider;
}
