#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMILightButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Round light button or lamp in one of three looks (property 1114); it
// lights green at a value of exactly 1.
class CHMILightButtonShape : public CGVHmiWidget<CGVRectShape, CHMILightButtonShape, CHMILightButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 140;
    static constexpr const char* kBaseName = "lightbutton";

    CHMILightButtonShape();
    ~CHMILightButtonShape() override;

    // The style (1114) as an integer custom property, 0 by default.
    void DoAddCustProp() override;
    // The style list "Style1@Style2@Style3", showing "Style1".
    void DoInit() override;
    void DoDraw(FXPainter& painter) const override;
    // Stores the chosen entry's text as the state and its index as the style.
    void DoSubMenuChange(const int& index, const QString& text) override;

    // Property 1114; 4 (draws nothing) when it cannot be read.
    int GetCheckStyle() const;
    void SetCheckStyle(int style);

    // The layers of style 0, around the painter's origin.
    void drawBorderOut(QPainter* painter) const;
    void drawBorderIn(QPainter* painter) const;
    void drawBg(QPainter* painter) const;
    void drawText(QPainter* painter) const;
    void drawOverlay(QPainter* painter) const;

    // The lamp's own caption; nothing sets it.
    QString m_strLampCaption;
    QColor m_crCaption = QColor(255, 255, 255);
    QColor m_crBorderOutTop = QColor(255, 255, 255);
    QColor m_crBorderOutBottom = QColor(166, 166, 166);
    QColor m_crBorderInTop = QColor(166, 166, 166);
    QColor m_crBorderInBottom = QColor(255, 255, 255);
    bool m_bShowOverlay = true;
    QColor m_crOverlay = QColor(255, 255, 255);

private:
    // min(W, H) / 2 of the snap rectangle.
    int halfSide() const;
    void drawFlat(QPainter* painter) const;
    void draw3D(QPainter* painter) const;
};
