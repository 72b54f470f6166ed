#include "kernel/view/gvpmarkview.h"

#include "kernel/model/gvdatamodel.h"

GVPMarkView::GVPMarkView(CGVDataModel* model, QWidget* widget)
    : CGVSnapView(model, widget)
{
}

GVPMarkView::~GVPMarkView() = default;

bool GVPMarkView::IsDesignMode() const
{
    const CGVDataModel* model = GetModel();
    return !model || model->IsDesignMode();
}
