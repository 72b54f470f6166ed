#pragma once

#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QVector>
#include <QtGui/QColor>

#include <functional>

class QPainter;
class QPointF;

class CHMIGaugeMiniShapeGeoData : public CGVRectShapeGeoData
{
};

// Small round gauge an operator sets by dragging its pointer.
class CHMIGaugeMiniShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeMiniShape, CHMIGaugeMiniShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 131;
    static constexpr const char* kBaseName = "minigauge";
    static constexpr GVHmiMouse kMouse = GVHmiMouse::GaugeBound;

    CHMIGaugeMiniShape();
    ~CHMIGaugeMiniShape() override;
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
    // past an end it gives that end, and it never crosses the line straight
    // below the centre to the other end.
    void setPressedValue(const QPointF& point, const GVPRect& rect);
    // Pressed and moved since: the pointer shows the dragged value.
    bool held() const;

    void drawScale(QPainter* p) const;
    void drawBgCircle(QPainter* p) const;
    void drawBgCircle(QPainter* p, const QColor& border, const QColor& dial) const;
    void drawCenterCircle(QPainter* p) const;
    void drawPointerLine(QPainter* p) const;
    void drawPointerIndicator(QPainter* p) const;
    void drawPointerIndicatorR(QPainter* p) const;
    void drawPointerTriangle(QPainter* p) const;
    void drawValue(QPainter* p) const;
    // Whether tick i shows lit.
    bool tickLit(int i, double valueAngle, double acc) const;
    // Per tick, whether the value lights it.
    QVector<bool> litTicks() const;
    // The ticks, each in the colour given for it.
    void drawScale(QPainter* p, const std::function<QColor(int)>& colourOf) const;

    mutable double minValue = -100.0;
    mutable double maxValue = 100.0;
    mutable double value = 0.0;
    qint32 precision = 1;
    qint32 tickCount = 20;
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    mutable QColor borderColor = QColor(0, 0, 0);
    mutable QColor dialColor = QColor(50, 50, 50);
    mutable QColor tickColor = QColor(0, 0, 0);
    mutable QColor activeColor = QColor(100, 184, 255);
    bool doubleSided = true;
    bool valueVisible = false;
    qint32 pointerStyle = 0;
    // The value the pointer was dragged to, and whether a move of the
    // present press gave one.
    double dragValue = 0.0;
    bool dragged = false;
    // The pointer's turn, followed from the press to the release.
    GVGauge::DragTurn turn;

private:
    QColor pointerColour() const;
    GVGauge::Dial dial() const;
};
