// The edit view: grouping, ungrouping and conversion of the marked shapes.
#include "kernel/view/gveditview.h"

void CGVEditView::GroupMarked(const CGVDrawShape*) {}
void CGVEditView::GroupMarkedWithState(int, const QString&, const QString&) {}
void CGVEditView::UnGroupMarked() {}
void CGVEditView::ConvertMarkedToPathObj(int lineToArea) { ImpConvertTo(1, lineToArea); }
void CGVEditView::ConvertMarkedToPolyObj(int lineToArea) { ImpConvertTo(0, lineToArea); }
void CGVEditView::ImpConvertTo(int, int) {}
CGVDrawShape* CGVEditView::ImpConvertOneObj(CGVDrawShape*, int, int) { return nullptr; }
