// The glue-point edit view: queries and commands on the marked glue points.
#include "kernel/view/gvglueeditview.h"

CGVGlueEditView::CGVGlueEditView(CGVDataModel* model, QWidget* widget)
    : CGVPolyEditView(model, widget)
{
}

CGVGlueEditView::~CGVGlueEditView() = default;

int CGVGlueEditView::IsMarkedGluePointsEscDir(quint16) const { return 0; }
void CGVGlueEditView::SetMarkedGluePointsEscDir(quint16, int) {}
int CGVGlueEditView::IsMarkedGluePointsPercent() const { return 1; }
void CGVGlueEditView::SetMarkedGluePointsPercent(int) {}
quint16 CGVGlueEditView::GetMarkedGluePointsAlign(int) const { return 0; }
void CGVGlueEditView::SetMarkedGluePointsAlign(int, quint16) {}
bool CGVGlueEditView::IsDeleteMarkedGluePointsPossible() const { return HasMarkedGluePoints(); }
void CGVGlueEditView::DeleteMarkedGluePoints() {}
void CGVGlueEditView::MoveMarkedGluePoints(const GVPSize&, int) {}
void CGVGlueEditView::ResizeMarkedGluePoints(const GVPPoint&, const YPLFraction&, const YPLFraction&, int) {}
void CGVGlueEditView::RotateMarkedGluePoints(const GVPPoint&, long, int) {}
void CGVGlueEditView::ImpDoMarkedGluePoints(GluePointOp, bool, const void*) {}
void CGVGlueEditView::ImpDoMarkedGluePoints(GluePointOp, const void*) const {}
void CGVGlueEditView::ImpCopyMarkedGluePoints() {}
void CGVGlueEditView::ImpTransformMarkedGluePoints(const QString&, int, int, void (*)(GVPPoint&, const void*),
                                                   const void*) {}
