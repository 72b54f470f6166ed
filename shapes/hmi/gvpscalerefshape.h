#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVPScaleRefShapeGeoData : public CGVRectShapeGeoData
{
};

// An invisible frame whose rectangle is the track along which the runtime
// resizes another shape of the page, the linked shape, by a value.
class CGVPScaleRefShape : public CGVHmiWidget<CGVRectShape, CGVPScaleRefShape, CGVPScaleRefShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 184;
    static constexpr const char* kBaseName = "simpplegauge";

    CGVPScaleRefShape();
    ~CGVPScaleRefShape() override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;

    // The shape resized; not owned, null until the page links it.
    CGVDrawShape* m_pLinkShape = nullptr;
};
