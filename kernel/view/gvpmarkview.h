#pragma once

#include "kernel/view/gvsnapview.h"

// The view layer that owns the selection. So far only the design-mode
// question that the runtime asks before it hands pointer input to shapes.
class GVPMarkView : public CGVSnapView
{
public:
    GVPMarkView(CGVDataModel* model, QWidget* widget);
    ~GVPMarkView() override;

    // The model's design-mode flag; a view without a model counts as
    // being designed, so nothing reaches shapes through it.
    bool IsDesignMode() const;
};
