#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QColor;

class CHMIAnimateTextShapeGeoData : public CGVRectShapeGeoData
{
};

// Animated text: the line of property 1100 the value picks, drawn in an
// 80 x 30 box centred on the shape.
class CHMIAnimateTextShape : public CGVHmiWidget<CGVRectShape, CHMIAnimateTextShape, CHMIAnimateTextShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 183;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "animatetext";

    CHMIAnimateTextShape();
    ~CHMIAnimateTextShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    // The line max(0, trunc(value)); empty past the last line.
    QString CurrentLine() const;

    // The font colour, or the marking colours while selected.
    static QColor TextPen(const CGVDrawShape& shape);
};
