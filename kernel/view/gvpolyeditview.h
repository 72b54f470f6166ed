#pragma once

#include "kernel/view/gveditview.h"

class CGVDrawShape;
class GVPMark;

// What a segment-kind request asks of the segments after the marked points.
enum GVPPathSegmentKind : qint32
{
    GVPPATHSEGMENT_DONTCARE = 0,
    GVPPATHSEGMENT_LINE = 1,
    GVPPATHSEGMENT_CURVE = 2,
    GVPPATHSEGMENT_TOGGLE = 3
};

// What a smoothing request makes of the marked points.
enum GVPPathSmoothKind : qint32
{
    GVPPATHSMOOTH_DONTCARE = 0,
    GVPPATHSMOOTH_ANGULAR = 1,
    GVPPATHSMOOTH_ASYMMETRIC = 2,
    GVPPATHSMOOTH_SYMMETRIC = 3
};

// The view layer that edits the marked points of path shapes: deleting,
// ripping open, opening and closing, transforming, and the kind of the
// marked points and of the segments after them. One undo step each.
class CGVPolyEditView : public CGVEditView
{
public:
    CGVPolyEditView(CGVDataModel* model, QWidget* widget);
    ~CGVPolyEditView() override;

    // ---- possibilities ----
    bool IsSetMarkedPointsSmoothPossible() const { ImpForcePossibilities(); return m_bSetMarkedPointsSmoothPossible; }
    bool IsSetMarkedSegmentsKindPossible() const { ImpForcePossibilities(); return m_bSetMarkedSegmentsKindPossible; }
    // 0 when mixed or not determined.
    GVPPathSmoothKind GetMarkedPointsSmooth() const;
    GVPPathSegmentKind GetMarkedSegmentsKind() const;
    bool IsRipUpAtMarkedPointsPossible() const;
    bool IsOpenCloseMarkedObjectsPossible() const;
    // 0 open and closed marked, 1 only open, 2 only closed or none.
    int GetMarkedObjectsClosedState() const;

    // ---- commands (these hide the edit view's ones of the same names) ----
    void DeleteMarkedPoints();
    void RipUpAtMarkedPoints();
    void CloseMarkedObjects(int toggle = 0, int open = 0, long openDistance = 0);
    void ShutMarkedObjects();
    // The copy flag is accepted for the drag methods and has no effect.
    void MoveMarkedPoints(const GVPSize& offset, int copy = 0);
    void ResizeMarkedPoints(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact, int copy = 0);
    void RotateMarkedPoints(const GVPPoint& ref, long angle, int copy = 0);
    void SetMarkedSegmentsKind(GVPPathSegmentKind kind);
    void SetMarkedPointsSmooth(GVPPathSmoothKind kind);

protected:
    void ImpCheckPolyPossibilities() override;
    void ImpClearPolyPossibilities();
    void ImpCopyMarkedPoints() {}
    // One point transform; the page-view offset is taken off before it and
    // put back after it. The glue-point layer shares these.
    using PointTransform = void (*)(GVPPoint& point, const void* data);
    struct ImpResizeArgs
    {
        GVPPoint ref;
        long xNum, xDen, yNum, yDen;
    };
    struct ImpRotateArgs
    {
        GVPPoint ref;
        double sn, cs;
    };
    // A factor with denominator 0 counts as its numerator over 1.
    static ImpResizeArgs ImpMakeResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact);
    static ImpRotateArgs ImpMakeRotate(const GVPPoint& ref, long angle);
    static void ImpMovePoint(GVPPoint& point, const void* offset);
    static void ImpResizePoint(GVPPoint& point, const void* args);
    static void ImpRotatePoint(GVPPoint& point, const void* args);
    void ImpTransformMarkedPoints(PointTransform transform, const void* data);
    // Segment kind (segment true) or smooth flag of the marked points.
    void ImpSetMarkedPointsKind(int segment, int value, const QString& comment);

    quint32 m_bSetMarkedPointsSmoothPossible : 1;
    quint32 m_bSetMarkedSegmentsKindPossible : 1;
    qint32 m_eMarkedPointsSmooth = 0;
    qint32 m_eMarkedSegmentsKind = 0;
};
