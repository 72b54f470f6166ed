#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtGui/QColor>

class QPainter;

class CHMIFrameShapeGeoData : public CGVRectShapeGeoData
{
};

// Titled frame: a rounded border with a filled title band.
class CHMIFrameShape : public CGVHmiWidget<CGVRectShape, CHMIFrameShape, CHMIFrameShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 139;
    static constexpr const char* kBaseName = "frame";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Label;

    CHMIFrameShape();
    ~CHMIFrameShape() override;
    // In-place text edits the title band.
    GVPRect GetEditTextRect() override;

    void DoDraw(FXPainter& painter) const override;
    void drawBorder(QPainter* painter) const;
    void drawTitle(QPainter* painter) const;

    qint32 m_nTitleHeight = 30;
    // The shape text at the last paint.
    mutable QString m_strTitle;
    // 0 left, 1 centred, 2 right.
    qint32 m_nTitleAlign = 1;
    mutable QColor m_crTitle = QColor(255, 255, 255);
    qint32 m_nBorderWidth = 3;
    qint32 m_nRadius = 5;
    mutable QColor m_crFrame = QColor(21, 156, 119);
};
