#pragma once

#include "shapes/hmi/gvhmiarcmask.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIGaugeSimpleShapeGeoData : public CGVRectShapeGeoData
{
};

// Simple round gauge: value arc, scale, pointer, hub, value and a highlight.
class CHMIGaugeSimpleShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeSimpleShape, CHMIGaugeSimpleShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 134;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::OwnTitle;

    CHMIGaugeSimpleShape();
    ~CHMIGaugeSimpleShape() override;
    // The title shown while the caption is empty; the drawing shows GetTitleText().
    QString DefaultTitle() const { return title; }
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
    void drawTitle(QPainter* p) const;
    void drawOverlay(QPainter* p) const;

    // Refreshed from the shape's properties at every paint.
    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    qint32 majorSteps = 10;
    qint32 minorSteps = 10;
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    bool markVisible = false;
    double markValue = 80.0;
    QColor markColor = QColor(255, 107, 107);
    mutable QColor arcValueColor = QColor(100, 184, 255);
    mutable QColor arcBackColor = QColor(100, 100, 100);
    mutable QColor scaleColor = QColor(10, 10, 10);
    mutable QColor pointerColor = QColor(255, 107, 107);
    mutable QColor valueTextColor = QColor(250, 250, 250);
    mutable QColor titleColor = QColor(50, 50, 50);
    QString title;
    bool overlayVisible = true;
    mutable QColor overlayColor = QColor(255, 255, 255, 60);
    qint32 pointerStyle = 1;
    mutable double value = 0.0;

private:
    GVGauge::Dial dial() const;
    // The value arcs drawn lately, as the pixels they set.
    GVHmiArcMask m_arcs;
};
