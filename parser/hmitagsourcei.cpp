/*
 * Holds one unowned pointer to the registered tag source; a destroyed source unregisters only
 * itself.
 */
#include "parser/hmitagsourcei.h"

namespace {
HMITagSourceI *g_source = nullptr;
}

HMITagSourceI::~HMITagSourceI()
{
    if (g_source == this)
        g_source = nullptr;
}

HMITagSourceI *HMITagSourceI::instance()
{
    return g_source;
}

void HMITagSourceI::setInstance(HMITagSourceI *source)
{
    g_source = source;
}
