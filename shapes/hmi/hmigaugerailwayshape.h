#pragma once

#include "shapes/hmi/gvhmiarcmask.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;
class QPointF;

class CHMIGaugeRailwayShapeGeoData : public CGVRectShapeGeoData
{
};

// Flow-rate gauge: shaded discs, a sector grown clockwise from twelve o'clock
// with the value, two marks and the value, title and unit as text.
class CHMIGaugeRailwayShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeRailwayShape, CHMIGaugeRailwayShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 175;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::OwnTitle;

    CHMIGaugeRailwayShape();
    ~CHMIGaugeRailwayShape() override;
    // The title shown while the caption is empty; the drawing shows GetTitleText().
    QString DefaultTitle() const { return title; }
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;

    void drawCircle(QPainter* p, int r, const QColor& top, const QColor& bottom) const;
    void drawPercent(QPainter* p) const;
    void drawLine(QPainter* p) const;
    void drawPointer(QPainter* p) const;
    void drawText(QPainter* p) const;
    static double twoPtDistance(const QPointF& a, const QPointF& b);
    // The centre text: 2 decimals below 10, 1 below 100, none otherwise.
    static QString valueText(double value);

    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    mutable double value = 0.0;
    QString title = QStringLiteral("FLOW RATE");
    QString unit = QStringLiteral("LPM");
    mutable QColor arcColor = QColor(80, 140, 241);
    mutable QColor textColor = QColor(250, 250, 250);

private:
    // The shares drawn lately, as the pixels they set.
    GVHmiArcMask m_arcs;
};
