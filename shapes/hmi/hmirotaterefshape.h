#pragma once

#include "shapes/hmi/gvhmilink.h"
#include "shapes/hmi/gvhmiwidget.h"

class CHMIRotateRefShapeGeoData : public CGVRectShapeGeoData
{
};

// Turns a linked shape step by step on its own timer while its value's whole
// part is 1; the maximum gives the steps of a turn.
class CHMIRotateRefShape : public CGVHmiWidget<CGVRectShape, CHMIRotateRefShape, CHMIRotateRefShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 186;
    static constexpr const char* kBaseName = "simpplegauge";
    static constexpr const char* kDesignerBaseName = "rotateref";

    CHMIRotateRefShape();
    // Stops a running rotation timer.
    ~CHMIRotateRefShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The designer's pivot symbol; nothing at run time.
    void DoDraw(FXPainter& painter) const override;

    QString GetLinkPathShape() const;
    void SetLinkPathShape(const QString& name);
    // Not running and turning clockwise by default.
    void DoAddCustProp() override;
    // A whole part of 1 starts the rotation, 0 stops it; the value goes on
    // to the linked shape.
    void SetCurrentValue(const double& value) override;
    // (Re)starts the rotation timer with the current period.
    void DoStartTimer();
    void SetTimerSpeed(const int& ms);
    void OnTimer(int id) override;
    // One step of the turn.
    void DoAnimate() override;

    void AssignOwn(const CGVDrawShape& src);

    // The shape turned; not owned, cleared when that shape goes away.
    CGVDrawShape* m_pLinkShape = nullptr;
    // The step the next tick shows.
    qint32 m_nStep = -1;
    qint32 m_nTimerId = -1;
    // Period of the rotation timer in milliseconds.
    qint32 m_nTimerPeriod = 400;

private:
    void StopTimer();

    GVHmiShapeLink m_link{ &m_pLinkShape };
};
