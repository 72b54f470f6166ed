/*
 * Frees raw storage only: no destructor runs, and null is accepted.
 */
#include "kernel/geometry/gvdrawcontext.h"

void GVMemFree(void* p)
{
    ::operator delete(p);
}
