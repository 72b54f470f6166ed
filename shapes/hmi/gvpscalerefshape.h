#pragma once

#include "kernel/shapes/gvrectshape.h"

// An invisible frame whose rectangle is the track along which the runtime
// resizes another shape of the page, the linked shape, by a value.
class CGVPScaleRefShape : public CGVRectShape
{
public:
    CGVPScaleRefShape();
    ~CGVPScaleRefShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;

    // The shape resized; not owned, null until the page links it.
    CGVDrawShape* m_pLinkShape = nullptr;
};
