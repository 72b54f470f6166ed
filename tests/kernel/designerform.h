#pragma once

#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdrawshape.h"

// A test case that runs in the designer's form: initTestCase enters it,
// cleanupTestCase goes back to the runtime's form and frees the items the
// shapes shared.
inline void EnterDesignerForm()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

inline void LeaveDesignerForm()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDrawShape::FreeGlobalDrawObjectItemPool();
}
