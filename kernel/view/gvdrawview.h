#pragma once

#include "kernel/view/gvdragview.h"

class CGVDrawShape;
class CPoint;
class GVPPoint;

// The most derived view: the runtime page widget and the designer's page
// editor drive it. The layers between it and the base view come later.
class CGVDrawView : public CGVDragView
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

    // Runtime pointer road: presses pick a shape that becomes the current
    // shape; the other handlers forward to the current shape.
    CGVDrawShape* HitTest(const GVPPoint& point) const;
    virtual void OnLButtonDown(unsigned flags, const CPoint& point);
    virtual void OnRButtonDown(unsigned flags, const CPoint& point);
    virtual void OnLButtonUp(unsigned flags, const CPoint& point);
    virtual void OnRButtonUp(unsigned flags, const CPoint& point);
    virtual void OnRButtonDblClk(unsigned flags, const CPoint& point);
    virtual void OnMouseLeave(unsigned flags, const CPoint& point);
    virtual void OnMouseMove(unsigned flags, const CPoint& point);
    // A double click never reaches a shape through the view.
    virtual void OnLButtonDblClk(unsigned flags, const CPoint& point);
    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    // A hook for the host; the view itself changes nothing.
    virtual void OnSelectChange() {}
    // The marked shape when exactly one is marked.
    CGVDrawShape* GetSelectedCGVDrawShape() const;

private:
    CGVDrawShape* PickShape(const CPoint& point) const;

    quint32 m_nOptions = 0;
};
