#pragma once

#include "shapes/hmi/gvhmilink.h"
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
    static constexpr const char* kDesignerBaseName = "scaleref";

    CGVPScaleRefShape();
    ~CGVPScaleRefShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The designer's resizing symbol: direction and origin; nothing at run time.
    void DoDraw(FXPainter& painter) const override;

    // The first key of the linked shape (property 1933).
    QString GetLinkPathShape() const;
    void SetLinkPathShape(const QString& name);
    // Scale type 1 (the width) and origin 0 (fixed top or left) by default.
    void DoAddCustProp() override;
    // Stores the value, lets the page resize the linked shape and hands the
    // value on to that shape.
    void SetCurrentValue(const double& value) override;

    void AssignOwn(const CGVDrawShape& src);

    // The shape resized; not owned. The page may set it too; it is cleared
    // when that shape goes away.
    CGVDrawShape* m_pLinkShape = nullptr;

private:
    GVHmiShapeLink m_link{ &m_pLinkShape };
};
