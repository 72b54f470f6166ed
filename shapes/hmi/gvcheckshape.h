#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CGVCheckShapeGeoData : public CGVRectShapeGeoData
{
};

// Switch or check box drawn in one of its check styles.
class CGVCheckShape : public CGVHmiWidget<CGVRectShape, CGVCheckShape, CGVCheckShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 100;
    static constexpr const char* kBaseName = "checkbox";
    // The switch offers what any rectangle offers, shear included.
    static constexpr bool kRectObjInfo = true;

    CGVCheckShape();
    ~CGVCheckShape() override;

    CGVCheckShape& operator=(const CGVCheckShape& src)
    {
        static_cast<CGVDrawShape&>(*this) = src;
        return *this;
    }
    void OnPressed() { m_bPtInside = 1; }
    void AssignOwn(const CGVDrawShape&) { m_bPtInside = 0; }

    // The switch's own pointer-inside flag, kept by its press, release and leave.
    qint32 m_bPtInside = 0;
};
