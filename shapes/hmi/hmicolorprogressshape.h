#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIColorProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Colour band progress bar: a rounded track, the value's bar over it and a
// box with the percentage at the right end.
class CHMIColorProgressShape : public CGVHmiWidget<CGVRectShape, CHMIColorProgressShape, CHMIColorProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 177;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "colorprogress";

    CHMIColorProgressShape();
    ~CHMIColorProgressShape() override;

    void DoDraw(FXPainter& painter) const override;

    void drawBar(QPainter* p) const;
    // The percentage in the box, from the values of the last paint.
    QString valueText() const;

    // Refreshed from the shape at every paint.
    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    mutable double value = 0.0;
    qint32 decimal = 0;
    qint32 space = 5;
    qint32 radius = 5;
    mutable QColor textColor = QColor(0, 0, 0);
    mutable QColor bgColor = QColor(250, 250, 250);
    mutable QColor barColor = QColor(100, 184, 255);
};
