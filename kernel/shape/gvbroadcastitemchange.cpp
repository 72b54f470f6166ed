/*
 * Takes the bound rectangle of each change target, for repainting the old areas later.
 */
#include "kernel/shape/gvbroadcastitemchange.h"

#include "kernel/items/baseproperties.h"
#include "kernel/shape/gvdrawshape.h"

GVBroadcastItemChange::GVBroadcastItemChange(const CGVDrawShape& shape)
{
    for (CGVDrawShape* s : yplx::properties::ItemChangeTargets(shape))
        m_aRects.append(s->GetBoundRect());
}
