#pragma once

#include "kernel/shapes/gvrectshape.h"

// Stands for an embedded object this system does not host: a rectangle
// under its own type, so pages holding one load, draw and save.
class CGVOleShape : public CGVRectShape
{
public:
    // The argument is not used.
    explicit CGVOleShape(int unused = 0);
    ~CGVOleShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;
};
