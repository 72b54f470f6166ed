#pragma once

#include "kernel/shapes/gvpathshape.h"

// An open polyline (kind 123) along which the runtime moves another shape of
// the page, the linked shape, in proportion to a value.
class CGVPMovePathShape : public CGVPathShape
{
public:
    CGVPMovePathShape();
    ~CGVPMovePathShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;

    // The shape moved along the path; not owned, null until the page links it.
    CGVDrawShape* m_pLinkShape = nullptr;
};
