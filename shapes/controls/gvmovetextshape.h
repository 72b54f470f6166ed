#pragma once

#include "shapes/controls/gvvaluetextshape.h"

#include <QRect>

// A text that scrolls through its frame one step per repaint: style 0
// rightwards, style 1 leftwards.
class CGVMoveTextShape : public CGVValueTextTemplate<CGVMoveTextShape, 202, CGVMoveTextShapeGeoData>
{
public:
    CGVMoveTextShape();
    ~CGVMoveTextShape() override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void ReadData(QDataStream& s) override;

    // Steps when the interval has passed, then draws the shown text.
    void drawMovingText(QPainter* painter) const;
    // One step for a text of width tw and height th in a frame of w x h.
    void StepText(int tw, int th, int w, int h) const;

    mutable double m_dStepInterval = 0.5;
    mutable qint64 m_nLastStep = 0;
    mutable int m_nCharsPerStep = 1;
    mutable int m_nOffset = 0;
    mutable int m_nCharWidth = 0;
    mutable QString m_strShown;
    mutable QRect m_rcShown = QRect(QPoint(0, 0), QPoint(-1, -1));
};
