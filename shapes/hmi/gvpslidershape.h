#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

class QPainter;

class CGVPSliderShapeGeoData : public CGVRectShapeGeoData
{
};

// A horizontal rule with a knob the operator drags to set the value, which
// the page writes to the tag named by key 3. Lengths are shape-local: the
// origin is the snap rectangle's top-left corner.
class CGVPSliderShape : public CGVHmiWidget<CGVRectShape, CGVPSliderShape, CGVPSliderShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 185;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "slider";

    CGVPSliderShape();
    ~CGVPSliderShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The designer's style choice: the name as state, the index as style.
    void DoSubMenuChange(const int& index, const QString& name) override;

    // Style 0 by default: rule with ticks and a pointer knob.
    void DoAddCustProp() override;
    // The slider style (property 1114); 4 when it cannot be read.
    int GetCheckStyle() const;
    void SetCheckStyle(int style);

    // Stores the value, which the knob shows while the operator does not
    // hold it.
    void SetCurrentValue(const double& value) override;
    // A press on the knob takes it; moves drag it along the rule, the tip
    // showing the value at the slider's precision; the release hands that
    // value to the page, once, as the shape's new value.
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;

    // Lays out rule and knob for the next press, then draws.
    void DoDraw(FXPainter& painter) const override;
    // The knob at the shape's value, on the rule as last laid out.
    void placeKnob() const;
    void drawBg(QPainter* p) const;
    void drawRule(QPainter* p) const;
    void drawSlider(QPainter* p) const;
    void drawTip(QPainter* p) const;
    // Style 0's ticks and labels along a rule of the given length.
    void drawTicks(QPainter* p, double ruleLength) const;

    // Copies of the range taken at every paint; a drag uses these.
    mutable double m_dMinimum = 0.0;
    mutable double m_dMaximum = 100.0;
    qint32 m_nPrecision = 0;
    qint32 m_nLongStep = 10;
    qint32 m_nShortStep = 1;
    qint32 m_nSpace = 20;
    mutable QColor m_crBgStart = QColor(100, 100, 100);
    mutable QColor m_crBgEnd = QColor(60, 60, 60);
    mutable QColor m_crLine = QColor(255, 255, 255);
    mutable QColor m_crSliderTop = QColor(100, 184, 255);
    mutable QColor m_crSliderBottom = QColor(235, 235, 235);
    mutable QColor m_crTipBg = QColor(255, 255, 255);
    mutable QColor m_crTipText = QColor(50, 50, 50);
    bool m_bPressed = false;
    // Whether the held knob has moved since the press.
    bool m_bDragged = false;
    // The value the knob stands for: the tip's while held.
    mutable double m_dDragValue = 0.0;
    mutable double m_dLongTick = 0.0;
    mutable double m_dShortTick = 0.0;
    mutable double m_dPointerHeight = 0.0;
    mutable double m_dKnobHeight = 0.0;
    mutable double m_dKnobX = 20.0;
    mutable QRectF m_rcKnob;
    mutable QRectF m_rcTip;
    mutable double m_dRuleStart = 0.0;
    mutable double m_dRuleY = 0.0;
    mutable double m_dRuleEnd = 0.0;
};
