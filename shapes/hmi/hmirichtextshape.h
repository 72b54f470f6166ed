#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIRichTextShapeGeoData : public CGVRectShapeGeoData
{
};

// Rich (HTML) text.
class CHMIRichTextShape : public CGVHmiWidget<CGVRectShape, CHMIRichTextShape, CHMIRichTextShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 196;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIRichTextShape();
    ~CHMIRichTextShape() override;
};
