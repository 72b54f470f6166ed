#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QList>
#include <QtGui/QColor>

class QPainter;
class QPoint;

class CHMICustomPieShapeGeoData : public CGVRectShapeGeoData
{
};

// Pie from a list of labelled values, "label,value|label,value|...".
class CHMICustomPieShape : public CGVHmiWidget<CGVRectShape, CHMICustomPieShape, CHMICustomPieShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 137;
    static constexpr const char* kBaseName = "custompie";

    CHMICustomPieShape();
    ~CHMICustomPieShape() override;

    void DoDraw(FXPainter& painter) const override;

    // Replaces labels and values from a list text; the same text again
    // changes nothing.
    void setInfos(const QString& text);
    void appendPie(const QString& label, double value, const QString& unused);
    // Empties labels, values and the remembered list text.
    void clearPie();
    void setDataPie(const QList<QString>& labels, const QList<double>& values);
    // The sum of the values, 1 when there are none or they sum to 0.
    double getSumValue() const;
    // The point at radius in the direction angle (degrees, anticlockwise
    // from three o'clock, y down), each coordinate truncated.
    QPoint getOffsetPoint(double angle, int radius) const;
    void drawPie(QPainter* painter) const;
    void loadPercent();
    void setHoleSize(double size);

    bool m_bExplodeAll = false;
    qint32 m_nExploded = -1;
    bool m_bShowPercent = false;
    double m_dHoleSize = 0.0;
    mutable QColor m_crText = QColor(255, 255, 255);
    mutable QColor m_crBorder = QColor(255, 0, 0);
    QList<QColor> m_lstColors;
    QList<QString> m_lstLabels;
    QList<double> m_lstValues;
    QString m_strInfos;
};
