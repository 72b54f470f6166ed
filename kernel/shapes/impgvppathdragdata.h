#pragma once

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/view/gvdragstat.h"

#include <QtCore/QList>

class GVPHdl;

// What one point drag of a path keeps: the five points around the dragged
// one (with their outline indices), or for several marked points the moved
// copy of the outlines.
class ImpGVPPathDragData : public GVPDragUserData
{
public:
    ImpGVPPathDragData(const YPLXPolyPolygon& outlines, bool closed, const GVPHdl& hdl, bool multi);
    // Refills the window from the unchanged outline.
    void ResetPoly(const YPLXPolygon& outline);

    YPLXPolygon m_aWindow;
    qint32 m_bValid = 0;
    qint32 m_bClosed = 0;
    quint16 m_nPoly = 0;
    quint16 m_nPoint = 0;
    quint16 m_nPointCount = 0;
    quint16 m_nLastIndex = 0;
    qint32 m_bIsFirst = 0;
    qint32 m_bIsLast = 0;
    quint16 m_nPrev = 0;
    quint16 m_nNext = 0;
    qint32 m_bPrevIsFirst = 0;
    qint32 m_bNextIsLast = 0;
    quint16 m_nPrevPrev = 0;
    quint16 m_nNextNext = 0;
    qint32 m_bControl = 0;
    qint32 m_bControlBeforeBase = 0;
    qint32 m_bControlAfterBase = 0;
    qint32 m_bPrevIsControl = 0;
    qint32 m_bNextIsControl = 0;
    quint16 m_nPrevPrev0 = 0;
    quint16 m_nPrev0 = 0;
    quint16 m_nPoint0 = 0;
    quint16 m_nNext0 = 0;
    quint16 m_nNextNext0 = 0;
    qint32 m_bEliminate = 0;
    qint32 m_bMultiPoint = 0;
    const YPLXPolyPolygon* m_pOrig = nullptr;
    YPLXPolyPolygon m_aMoved;
    QList<const GVPHdl*> m_aHandles;
};

quint16 GetPrevPnt(quint16 i, quint16 last, bool closed);
quint16 GetNextPnt(quint16 i, quint16 last, bool closed);
