#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/view/gvdragstat.h"

class GVXDragView;
class YPLXPolygon;

// What one path creation keeps between mouse events: the construction
// forms (line, rectangle, arc) shown while another tool continues the path,
// and where freehand points start to be grouped into curves.
class ImpPathCreateUser : public GVPDragUserData
{
public:
    void ResetFormFlags();
    void CalcLine(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& tangent, const GVXDragView& view);
    void CalcRect(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& tangent, const GVXDragView& view);
    void CalcCircle(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& tangent, const GVXDragView& view);
    YPLXPolygon GetCirclePoly() const;
    YPLXPolygon GetFormPoly() const;

    GVPPoint m_ptCircleStart;
    GVPPoint m_ptCircleEnd;
    GVPPoint m_ptCircleCentre;
    GVPPoint m_ptLineStart;
    GVPPoint m_ptLineEnd;
    GVPPoint m_ptRect1;
    GVPPoint m_ptRect2;
    GVPPoint m_ptRect3;
    qint64 m_nCircleRadius = 0;
    qint64 m_nCircleStart = 0;
    qint64 m_nCircleSweep = 0;
    qint32 m_bCircleMode = 0;
    qint32 m_bAngleSnapped = 0;
    qint32 m_bLineMode = 0;
    qint32 m_bLine90 = 0;
    qint32 m_bRectMode = 0;
    qint32 m_bMixedCreate = 0;
    quint16 m_nBezierStart = 0;
    qint32 m_nStartKind = 0;
    qint32 m_nCurrentKind = 0;
};
