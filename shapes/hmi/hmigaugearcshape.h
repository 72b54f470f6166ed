/*
 * Declares a gauge whose settings are plain fields and whose per-paint values are mutable fields.
 * DoDraw fills the mutable ones from the shape's properties, then calls the draw methods, which
 * read them.
 */
#pragma once

#include "shapes/hmi/gvhmiarcmask.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIGaugeArcShapeGeoData : public CGVRectShapeGeoData
{
};

// Arc gauge: two thin outline arcs, scale, pointer, hub and a large value below it.
class CHMIGaugeArcShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeArcShape, CHMIGaugeArcShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 135;
    static constexpr const char* kBaseName = "arcgauge";

    CHMIGaugeArcShape();
    ~CHMIGaugeArcShape() override;
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;

    void drawArc(QPainter* p) const;
    void drawScale(QPainter* p) const;
    void drawPointerCircle(QPainter* p) const;
    void drawPointerIndicator(QPainter* p) const;
    void drawPointerIndicatorR(QPainter* p) const;
    void drawPointerTriangle(QPainter* p) const;
    void drawRoundCircle(QPainter* p) const;
    void drawCenterCircle(QPainter* p) const;
    void drawValue(QPainter* p) const;

    // Overwritten from the shape's properties at each paint, as are maxValue, value and the
    // colours, so a value assigned here directly lasts until the next DoDraw.
    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    qint32 precision = 0;
    qint32 majorSteps = 10;
    qint32 minorSteps = 10;
    // Degrees left open on each side of the bottom: 45 and 45 leave a sweep of 270.
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    mutable QColor arcColor = QColor(50, 50, 50);
    mutable QColor scaleColor = QColor(60, 60, 60);
    mutable QColor scaleTextColor = QColor(20, 20, 20);
    mutable QColor pointerColor = QColor(255, 107, 107);
    mutable QColor textColor = QColor(100, 184, 255);
    // 0 draws a dot, 1 a needle, 2 a needle line and 3 a tip; other values draw no pointer.
    qint32 pointerStyle = 1;
    mutable double value = 0.0;

private:
    GVGauge::Dial dial() const;
    // The value arcs drawn lately, as the pixels they set.
    GVHmiArcMask m_arcs;
};
