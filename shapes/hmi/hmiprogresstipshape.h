#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QPainter;
class QRect;

class CHMIProgressTipShapeGeoData : public CGVRectShapeGeoData
{
};

// Progress bar in the lower third with a tip box riding above the bar's end.
class CHMIProgressTipShape : public CGVHmiWidget<CGVRectShape, CHMIProgressTipShape, CHMIProgressTipShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 130;
    static constexpr const char* kBaseName = "progesstip";

    CHMIProgressTipShape();
    ~CHMIProgressTipShape() override;

    void DoDraw(FXPainter& painter) const override;

    void drawBg(QPainter* p, const QRect& r) const;
    void drawTip(QPainter* p, const QRect& r) const;
    void drawValue(QPainter* p, const QRect& r) const;
    // Where the value lies in the range, 0 at the minimum and 1 at the maximum.
    double fraction() const;
    // The percentage or the plain value the tip shows.
    QString tipText() const;

    bool showPercent = true;
    // Inset of the bar at both ends; the tip box is twice as wide.
    qint32 tipWidth = 30;
    qint32 radius = 5;
};
