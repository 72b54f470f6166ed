#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIWaterProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Water-wave progress: a disc filled to the value's level under two drifting
// waves, with the percentage in the middle.
class CHMIWaterProgressShape : public CGVHmiWidget<CGVRectShape, CHMIWaterProgressShape, CHMIWaterProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 176;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "waterprogress";

    CHMIWaterProgressShape();
    ~CHMIWaterProgressShape() override;

    void DoDraw(FXPainter& painter) const override;

    void drawBg(QPainter* p) const;
    void drawProgress(QPainter* p) const;
    void drawValue(QPainter* p) const;
    // The percentage of the truncated value, range and minimum.
    QString valueText() const;

    // Refreshed from the shape at every paint, truncated.
    mutable qint32 maxValue = 100;
    mutable qint32 minValue = 0;
    mutable qint32 value = 0;
    double waterHeight = 0.02;
    double waterDensity = 2.0;
    mutable QColor bgColor = QColor(100, 100, 100);
    mutable QColor usedColor = QColor(100, 184, 255);
    mutable QColor textColor = QColor(250, 250, 250);
    // Phase of both waves, advanced at every paint.
    mutable double offset = 0.0;
};
