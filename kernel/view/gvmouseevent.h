#pragma once

#include "kernel/geometry/gvprect.h"

// A pointer event as the host widget fills it, in device pixels.
struct MouseEvent
{
    enum : quint16
    {
        LEFT = 1,
        MIDDLE = 2,
        RIGHT = 4,
        SHIFT = 0x1000,
        MOD1 = 0x2000,
        MOD2 = 0x4000
    };

    GVPPoint aPos;
    quint16 nMode = 0;
    quint16 nClicks = 0;
    // Buttons and modifiers.
    quint16 nCode = 0;

    bool IsLeft() const { return (nCode & LEFT) != 0; }
    bool IsMiddle() const { return (nCode & MIDDLE) != 0; }
    bool IsRight() const { return (nCode & RIGHT) != 0; }
    bool IsShift() const { return (nCode & SHIFT) != 0; }
    bool IsMod1() const { return (nCode & MOD1) != 0; }
    bool IsMod2() const { return (nCode & MOD2) != 0; }
};
