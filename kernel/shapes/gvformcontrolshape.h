#pragma once

#include "kernel/shapes/gvrectshape.h"

// Stands for a form control this system does not host: a rectangle under
// its own type, so pages holding one load, draw and save.
class CGVFormControlShape : public CGVRectShape
{
public:
    // Neither argument is used.
    CGVFormControlShape(const QString& unusedName = QString(), int unused = 0);
    ~CGVFormControlShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;
};
