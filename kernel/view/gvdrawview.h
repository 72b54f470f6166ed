#pragma once

#include "kernel/view/gvbaseview.h"

// The most derived view: the runtime page widget and the designer's page
// editor drive it. The layers between it and the base view come later.
class CGVDrawView : public CGVBaseView
{
public:
    // Grid 30 x 30; grid and guide lines behind the shapes.
    CGVDrawView(CGVDataModel* model, QWidget* widget);
    // The same chain without a widget and without the grid defaults.
    explicit CGVDrawView(CGVDataModel* model);
    ~CGVDrawView() override;

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    virtual void onAccessibilityOptionsChanged() {}

private:
    quint32 m_nOptions = 0;
};
