#pragma once

#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;
class QPointF;

class CHMIGaugeDialShapeGeoData : public CGVRectShapeGeoData
{
};

// Dial gauge with shaded rings and knob, set by dragging its pointer.
class CHMIGaugeDialShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeDialShape, CHMIGaugeDialShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 136;
    static constexpr const char* kBaseName = "dialgauge";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::GaugeSnap;

    CHMIGaugeDialShape();
    ~CHMIGaugeDialShape() override;
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;
    // A press takes the pointer; moves turn it, the value at the gauge's
    // decimals, without telling anyone; the release hands that value to the
    // base, once, which lets the page write it.
    void OnPressed();
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    // The value under point for the rectangle's centre, held as the dragged
    // value. While pressed the pointer is followed from the press: dragged
    // past an end it gives that end, and it never crosses the gap below the
    // scale to the other end.
    void setPressedValue(const QPointF& point, const GVPRect& rect);
    // Pressed and moved since: the pointer shows the dragged value.
    bool held() const;

    void drawScale(QPainter* p) const;
    void drawBorderCircle(QPainter* p) const;
    void drawBgCircle(QPainter* p) const;
    void drawPointerCircle(QPainter* p) const;
    void drawPointerIndicator(QPainter* p) const;
    void drawPointerIndicatorR(QPainter* p) const;
    void drawPointerTriangle(QPainter* p) const;
    void drawCenterCircle(QPainter* p) const;
    void drawValue(QPainter* p) const;

    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    mutable double value = 0.0;
    qint32 precision = 0;
    qint32 majorSteps = 10;
    qint32 minorSteps = 5;
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    mutable QColor darkColor = QColor(100, 100, 100);
    mutable QColor lightColor = QColor(250, 250, 250);
    mutable QColor textColor = QColor(0, 0, 0);
    bool valueVisible = true;
    qint32 pointerStyle = 3;
    // The value the pointer was dragged to, and whether a move of the
    // present press gave one.
    double dragValue = 0.0;
    bool dragged = false;
    // The pointer's turn, followed from the press to the release.
    GVGauge::DragTurn turn;

private:
    GVGauge::Dial dial() const;
    void shadedDisc(QPainter* p, int r, const QColor& top, const QColor& bottom) const;
};
