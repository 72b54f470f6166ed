#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMILCDShapeGeoData : public CGVRectShapeGeoData
{
};

// One seven-segment digit on a gradient panel.
class CHMILCDShape : public CGVHmiWidget<CGVRectShape, CHMILCDShape, CHMILCDShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 180;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "lcd";

    CHMILCDShape();
    ~CHMILCDShape() override;

    void DoDraw(FXPainter& painter) const override;
    void drawBg(QPainter* painter) const;
    void drawNumber(QPainter* painter) const;

    // The current value truncated, set by every paint; outside 0-9 no
    // segment lights.
    mutable qint32 m_nNumber = 0;
    qint32 m_nMargin = 20;
    mutable QColor m_crBgTop = QColor(100, 100, 100);
    mutable QColor m_crBgBottom = QColor(60, 60, 60);
    mutable QColor m_crSegTop = QColor(100, 184, 255);
    mutable QColor m_crSegBottom = QColor(79, 148, 205);
};
