#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QPainter;
class QRect;
class QSize;

class CHMIThermometerShapeGeoData : public CGVRectShapeGeoData
{
};

// Thermometer: a tube with a bulb, a column rising with the value, the value
// in the bulb and a scale beside the tube.
class CHMIThermometerShape : public CGVHmiWidget<CGVRectShape, CHMIThermometerShape, CHMIThermometerShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 129;
    static constexpr const char* kBaseName = "thermometer";

    CHMIThermometerShape();
    ~CHMIThermometerShape() override;

    void DoDraw(FXPainter& painter) const override;
    // The smallest rectangle the drawing fits at its own size.
    static QSize LayoutSize();
    // Every step over the rectangle r, in the layout's units.
    void drawThermometer(QPainter* p, const QRect& r) const;

    void drawBg(QPainter* p, const QRect& r) const;
    void drawBarBg(QPainter* p, const QRect& r) const;
    void drawBar(QPainter* p, const QRect& r) const;
    // Side 0 left of the tube, 1 right.
    void drawRuler(QPainter* p, int side, const QRect& r) const;
    // The value text is part of drawBar.
    void drawValue(QPainter*, const QRect&) const {}
    // The value as the bulb shows it.
    QString valueText() const { return QString::number(GetCurrentValue(), 'g', 6); }

    // Constants of the class: set here, never stored.
    qint32 m_nLabelDecimals = 0;
    qint32 m_nMajorInterval = 20;
    qint32 m_nTickStep = 5;
    qint32 m_nTopMargin = 10;
    // 1 left, 2 right, 3 both, else none.
    qint32 m_nRulerSides = 1;
    qint32 m_nCenterOffset = 80;
    qint32 m_nBulbRadius = 40;
};
