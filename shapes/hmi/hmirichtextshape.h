#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIRichTextShapeGeoData : public CGVRectShapeGeoData
{
};

// Rich text: property 1100 drawn as HTML from the shape's top-left corner.
// Pictures the HTML names come from the media folder only.
class CHMIRichTextShape : public CGVHmiWidget<CGVRectShape, CHMIRichTextShape, CHMIRichTextShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 196;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "richtext";

    CHMIRichTextShape();
    ~CHMIRichTextShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
};
