#pragma once

#include "platform/windows/wintypes.h"

// The Windows runtime form's record of a Sharememory: the mapping handle and
// the view's base address, both null when none is held.
struct SharememoryHandle
{
    HANDLE hMapping = nullptr;
    void *pView = nullptr;
};
