#include "kernel/view/gvdrawview.h"

CGVDrawView::CGVDrawView(CGVDataModel* model, QWidget* widget)
    : CGVBaseView(model, widget)
{
    onAccessibilityOptionsChanged();
    SetGridFront(0);
    SetHlplFront(0);
    SetGridSize(GVPSize(30, 30));
}

CGVDrawView::CGVDrawView(CGVDataModel* model)
    : CGVBaseView(model, nullptr)
{
    onAccessibilityOptionsChanged();
}

CGVDrawView::~CGVDrawView() = default;

void* CGVDrawView::CreateType()
{
    return nullptr;
}

bool CGVDrawView::IsOf(GVPHintType type)
{
    return type == &CGVDrawView::CreateType;
}

GVPHintType CGVDrawView::Type() const
{
    return &CGVDrawView::CreateType;
}

bool CGVDrawView::IsA(GVPHintType type) const
{
    return IsOf(type) || CGVBaseView::IsA(type);
}

void CGVDrawView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (simple && simple->GetId() == 16384)
        onAccessibilityOptionsChanged();
    CGVBaseView::Notify(b, hint);
}
