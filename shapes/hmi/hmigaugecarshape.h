/*
 * Declares a layered gauge whose look is set by plain fields and whose range, value and most
 * colours are refreshed at each paint. DoDraw writes the mutable fields before it calls the draw
 * methods, and the styles choose between the pointer and pie variants.
 */
#pragma once

#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIGaugeCarShapeGeoData : public CGVRectShapeGeoData
{
};

// Car speedometer gauge: dark discs, a three-colour band, scale, pointer and hub.
class CHMIGaugeCarShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeCarShape, CHMIGaugeCarShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 132;
    static constexpr const char* kBaseName = "cargauge";

    CHMIGaugeCarShape();
    ~CHMIGaugeCarShape() override;
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;

    void drawOuterCircle(QPainter* p) const;
    void drawInnerCircle(QPainter* p) const;
    void drawColorPie(QPainter* p) const;
    void drawCoverCircle(QPainter* p) const;
    void drawScale(QPainter* p) const;
    void drawPointerCircle(QPainter* p) const;
    void drawPointerIndicator(QPainter* p) const;
    void drawPointerIndicatorR(QPainter* p) const;
    void drawPointerTriangle(QPainter* p) const;
    void drawRoundCircle(QPainter* p) const;
    void drawCenterCircle(QPainter* p) const;
    void drawValue(QPainter* p) const;
    void drawOverlay(QPainter* p) const;

    // Replaced from the shape's properties on each DoDraw, together with maxValue and value.
    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    mutable double value = 0.0;
    qint32 precision = 0;
    qint32 majorSteps = 10;
    qint32 minorSteps = 10;
    // Degrees left free on the left of the bottom, with endAngle on the right; 45 and 45 leave a
    // sweep of 270.
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    mutable QColor outerColor = QColor(80, 80, 80);
    mutable QColor innerColor = QColor(60, 60, 60);
    // The three pie colours and centerColor are not touched by painting, so what is set here
    // stays.
    QColor pieStartColor = QColor(24, 189, 155);
    QColor pieMiddleColor = QColor(218, 218, 0);
    QColor pieEndColor = QColor(255, 107, 107);
    mutable QColor coverColor = QColor(100, 100, 100);
    mutable QColor scaleColor = QColor(255, 255, 255);
    mutable QColor pointerColor = QColor(255, 107, 107);
    QColor centerColor = QColor(250, 250, 250);
    mutable QColor textColor = QColor(0, 0, 0);
    bool overlayVisible = true;
    mutable QColor overlayColor = QColor(255, 255, 255, 60);
    // In pixels, so the hub keeps its size when the shape is resized.
    qint32 hubRadius = 15;
    // 0 shows three fixed bands; 1 shows two colours that meet at the value, which means the band
    // is redrawn on each paint.
    qint32 pieStyle = 0;
    // 0 dot, 1 needle, 2 needle line, 3 tip; other values show no pointer.
    qint32 pointerStyle = 1;

private:
    GVGauge::Dial dial() const;
};
