#pragma once

#include "kernel/items/fany.h"

// Property values of one kind, for the tests.
inline FANY intV(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

inline FANY doubleV(double d)
{
    FANY v;
    v.nKind = 4;
    v.dVal = d;
    return v;
}

inline FANY colorV(quint32 c)
{
    FANY v;
    v.nKind = 5;
    v.crVal = c;
    return v;
}
