#pragma once

#include "shapes/controls/gvvaluetextshape.h"

// The running clock: "hh:mm:ss", with the date and the day's name by style.
class CGVTimeTextShape : public CGVValueTextTemplate<CGVTimeTextShape, 201, CGVTimeTextShapeGeoData>
{
public:
    CGVTimeTextShape();
    ~CGVTimeTextShape() override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    // The clock's line for the style at the time given.
    QString ClockText(const QDateTime& now) const;
    void drawClock(QPainter* painter) const;
};
