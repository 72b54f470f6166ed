#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QPainter;
class QRect;

class CHMIProgressRingShapeGeoData : public CGVRectShapeGeoData
{
};

// Circular progress ring: a disc, a ring filled by the value's share of the
// range, an inner band and an inner disc with the value or its percentage.
class CHMIProgressRingShape : public CGVHmiWidget<CGVRectShape, CHMIProgressRingShape, CHMIProgressRingShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 127;
    static constexpr const char* kBaseName = "progressring";

    CHMIProgressRingShape();
    ~CHMIProgressRingShape() override;
    // Only the shape is assigned: the ring keeps its own look.
    CHMIProgressRingShape& operator=(const CHMIProgressRingShape& src)
    {
        CGVHmiWidget::operator=(src);
        return *this;
    }
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;

    void drawBg(QPainter* p, const QRect& r) const;
    void drawRing(QPainter* p, const QRect& r) const;
    void drawPadding(QPainter* p, const QRect& r) const;
    void drawCircle(QPainter* p, const QRect& r) const;
    void drawValue(QPainter* p, const QRect& r) const;
    // The text in the inner disc; empty for a percentage of an open range.
    QString valueText() const;

    // Not stored: a read ring starts from these again.
    qint32 precision = 0;
    bool clockwise = true;
    bool showPercent = true;
    // Whole degrees, Qt's way: 90 is twelve o'clock.
    qint32 startAngle = 90;
    qint32 ringPadding = 40;
    qint32 ringWidth = 40;
};
