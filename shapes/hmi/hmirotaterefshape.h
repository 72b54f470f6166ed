#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class CHMIRotateRefShapeGeoData : public CGVRectShapeGeoData
{
};

// Turns a linked shape by value or by its timer.
class CHMIRotateRefShape : public CGVHmiWidget<CGVRectShape, CHMIRotateRefShape, CHMIRotateRefShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 186;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIRotateRefShape();
    ~CHMIRotateRefShape() override;

    void AssignOwn(const CGVDrawShape& src);

    // Period of the rotation timer in milliseconds.
    qint32 m_nTimerPeriod = 400;
};
