#pragma once

#include "kernel/items/baseproperties.h"

// The bound rectangles of a shape before an attribute change; for a group,
// one per shape at every level, nested groups left out.
class GVBroadcastItemChange : public yplx::properties::ItemChangeBroadcaster
{
public:
    explicit GVBroadcastItemChange(const CGVDrawShape& shape) : ItemChangeBroadcaster(shape) {}
    int GetRectCount() const { return GetRectangleCount(); }
    const GVPRect& GetGVPRect(int i) const { return GetRectangle(i); }
};
