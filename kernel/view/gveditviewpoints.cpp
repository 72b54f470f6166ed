// The edit view: deleting, ripping and shutting at the marked points.
#include "kernel/view/gveditview.h"

void CGVEditView::DeleteMarkedPoints() {}
void CGVEditView::RipUpAtMarkedPoints() {}
void CGVEditView::ShutMarkedObjects() {}
