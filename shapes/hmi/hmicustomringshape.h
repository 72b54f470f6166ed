/*
 * Holds the data and declares the drawing steps of a widget shape built from an outer and an inner
 * list of coloured, labelled slices. DoDraw and the draw methods are const, yet slice outlines and
 * several colours are written during painting, so those members are mutable. The outer and inner
 * sides mirror each other: separate lists of slices, colours and source text, with matching set,
 * append, clear and draw methods. Both lists have the same type, so one private band helper and
 * one legend helper can take either of them.
 */
#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

class QPainter;
class QPoint;

// Adds nothing to the rectangle data; it gives the widget template a geometry type of this shape's
// own.
class CHMICustomRingShapeGeoData : public CGVRectShapeGeoData
{
};

// Two concentric rings of labelled percentages with a title and a legend.
class CHMICustomRingShape : public CGVHmiWidget<CGVRectShape, CHMICustomRingShape, CHMICustomRingShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 138;
    static constexpr const char* kBaseName = "customring";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::OwnTitle;

    // One slice: each unit of value is 3.6 degrees.
    struct RingData
    {
        qint32 raise = 0;
        // A value of 25 spans 90 degrees, and values that sum to 100 close the circle.
        qint32 value = 0;
        QColor color;
        QString text;
        // The slice outline as last drawn.
        QPainterPath path;
    };

    CHMICustomRingShape();
    ~CHMICustomRingShape() override;
    // The title shown while the caption is empty; the drawing shows GetTitleText().
    QString DefaultTitle() const { return m_strTitle; }

    void DoDraw(FXPainter& painter) const override;

    void setOutPieInfos(const QString& text);
    void setInPieInfos(const QString& text);
    void appendOutPie(const RingData& data);
    void appendInPie(const RingData& data);
    void clearOutPie();
    void clearInPie();
    void setOutPieColors(const QList<QColor>& colors);
    void setInPieColors(const QList<QColor>& colors);

    void drawBg(QPainter* painter) const;
    void drawOutCircle(QPainter* painter) const;
    void drawMidCircle(QPainter* painter) const;
    void drawInCircle(QPainter* painter) const;
    void drawOutPie(QPainter* painter, double scale, QPoint centre) const;
    void drawInPie(QPainter* painter, double scale, QPoint centre) const;
    void drawTitle(QPainter* painter) const;
    void drawLegendText(QPainter* painter, double scale) const;

    bool m_bShowTitle = true;
    qint32 m_nTitleHeight = 18;
    qint32 m_nTitleFontSize = 10;
    QString m_strTitle = QStringLiteral("Ring");
    bool m_bShowLegend = true;
    qint32 m_nLegendWidth = 50;
    qint32 m_nLegendFontSize = 8;
    qint32 m_nRaiseAlpha = 150;
    mutable QColor m_crBackground = QColor(52, 73, 94);
    mutable QColor m_crText = QColor(255, 255, 255);
    mutable QColor m_crRaisedText = QColor(241, 196, 15);
    QColor m_crTitleMark = QColor(0, 192, 133);
    mutable QColor m_crOutCircle = QColor(44, 62, 80);
    QColor m_crMidCircle = QColor(12, 28, 40);
    mutable QColor m_crInCircle = QColor(12, 28, 40);
    QString m_strOutInfos;
    QString m_strInInfos;
    QList<QColor> m_lstOutColors;
    QList<QColor> m_lstInColors;
    // Mutable because drawBand takes its slices by non-const reference while the methods that draw
    // them are const.
    mutable QList<RingData> m_lstOut;
    mutable QList<RingData> m_lstIn;

private:
    int halfSide() const;
    void drawDisc(QPainter* painter, int radius, const QColor& colour) const;
    // The slices come by non-const reference so that their path can be stored while they are
    // drawn; drawLegendColumn only reads its list.
    void drawBand(QPainter* painter, QList<RingData>& slices, double factor, double scale, QPoint centre) const;
    void drawLegendColumn(QPainter* painter, const QList<RingData>& slices, int x, double scale) const;
};
