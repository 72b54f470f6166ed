#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIGaugePanelShapeGeoData : public CGVRectShapeGeoData
{
};

// Panel meter: a thin ring, a kite pointer, the value with its unit and a caption.
class CHMIGaugePanelShape : public CGVHmiWidget<CGVRectShape, CHMIGaugePanelShape, CHMIGaugePanelShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 133;
    static constexpr const char* kBaseName = "gaugepanel";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::OwnTitle;

    CHMIGaugePanelShape();
    ~CHMIGaugePanelShape() override;
    // The title shown while the caption is empty; the drawing shows GetTitleText().
    QString DefaultTitle() const { return title; }
    using CGVHmiWidget::operator=;

    void DoDraw(FXPainter& painter) const override;

    void drawRing(QPainter* p) const;
    void drawScale(QPainter* p) const;
    void drawPointer(QPainter* p) const;
    void drawValue(QPainter* p) const;
    // The value line: the value with valuePrecision decimals, then the unit.
    QString valueText() const;

    mutable double minValue = 0.0;
    mutable double maxValue = 100.0;
    qint32 valuePrecision = 0;
    qint32 scalePrecision = 0;
    qint32 majorSteps = 10;
    qint32 minorSteps = 5;
    qint32 startAngle = 45;
    qint32 endAngle = 45;
    qint32 ringWidth = 10;
    QColor ringColor = QColor(54, 192, 254);
    mutable QColor scaleColor = QColor(34, 163, 169);
    mutable QColor pointerColor = QColor(34, 163, 169);
    mutable QColor textColor = QColor(50, 50, 50);
    QString unit = QStringLiteral("V");
    QString title = QStringLiteral("Volt");
    mutable double value = 0.0;
};
