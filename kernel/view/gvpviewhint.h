#pragma once

#include "kernel/model/gvhint.h"

// What a view tells its own listeners; id 1: the visible area changed.
class GVPViewHint : public CGVSimpleHint
{
public:
    explicit GVPViewHint(unsigned long id) : CGVSimpleHint(id) {}

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    // Also answers for the base hint, so receivers that look for base hints read the id.
    bool IsA(GVPHintType type) const override;
};
