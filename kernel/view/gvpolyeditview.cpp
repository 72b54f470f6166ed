// The point-edit view: possibilities and commands on the marked points of
// path shapes.
#include "kernel/view/gvpolyeditview.h"

CGVPolyEditView::CGVPolyEditView(CGVDataModel* model, QWidget* widget)
    : CGVEditView(model, widget)
{
    ImpClearPolyPossibilities();
}

CGVPolyEditView::~CGVPolyEditView() = default;

void CGVPolyEditView::ImpClearPolyPossibilities()
{
    m_bSetMarkedPointsSmoothPossible = 0;
    m_bSetMarkedSegmentsKindPossible = 0;
    m_eMarkedPointsSmooth = 0;
    m_eMarkedSegmentsKind = 0;
}

GVPPathSmoothKind CGVPolyEditView::GetMarkedPointsSmooth() const
{
    ImpForcePossibilities();
    return GVPPathSmoothKind(m_eMarkedPointsSmooth);
}

GVPPathSegmentKind CGVPolyEditView::GetMarkedSegmentsKind() const
{
    ImpForcePossibilities();
    return GVPPathSegmentKind(m_eMarkedSegmentsKind);
}

void CGVPolyEditView::ImpCheckPolyPossibilities() { ImpClearPolyPossibilities(); }
bool CGVPolyEditView::IsRipUpAtMarkedPointsPossible() const { return false; }
bool CGVPolyEditView::IsOpenCloseMarkedObjectsPossible() const { return false; }
int CGVPolyEditView::GetMarkedObjectsClosedState() const { return 2; }
void CGVPolyEditView::DeleteMarkedPoints() {}
void CGVPolyEditView::RipUpAtMarkedPoints() {}
void CGVPolyEditView::CloseMarkedObjects(int, int, long) {}
void CGVPolyEditView::ShutMarkedObjects() { CloseMarkedObjects(0, 0, 0); }
void CGVPolyEditView::MoveMarkedPoints(const GVPSize&, int) {}
void CGVPolyEditView::ResizeMarkedPoints(const GVPPoint&, const YPLFraction&, const YPLFraction&, int) {}
void CGVPolyEditView::RotateMarkedPoints(const GVPPoint&, long, int) {}
void CGVPolyEditView::SetMarkedSegmentsKind(GVPPathSegmentKind) {}
void CGVPolyEditView::SetMarkedPointsSmooth(GVPPathSmoothKind) {}
void CGVPolyEditView::ImpTransformMarkedPoints(PointTransform, const void*) {}
void CGVPolyEditView::ImpSetMarkedPointsKind(int, int, const QString&) {}
