// The edit view: merging, combining and dismantling outlines.
#include "kernel/view/gveditview.h"

#include "kernel/geometry/yplxpolypolygon.h"

void CGVEditView::MergeMarkedObjects(GVPMergeMode) {}
int CGVEditView::CombineMarkedObjects(int) { return 1; }
void CGVEditView::DismantleMarkedObjects(int) {}
void CGVEditView::ImpCopyAttributes(const CGVDrawShape*, CGVDrawShape*) const {}
YPLXPolyPolygon CGVEditView::ImpGetXPolyPoly(const CGVDrawShape*, int) { return YPLXPolyPolygon(); }
YPLXPolyPolygon CGVEditView::ImpGetXPolyPoly1(const CGVDrawShape*, int) { return YPLXPolyPolygon(); }
void CGVEditView::ImpCombineToSinglePoly(YPLXPolyPolygon&, long) {}
void CGVEditView::ImpDismantleOneObject(const CGVDrawShape*, GVPObjList&, unsigned long&, CGVPageView*, int) {}
