#pragma once

#include "kernel/view/gvdrawviewusermarker.h"

class CGVDrawShape;
class GVPRect;

// The create view's marker of a connector end's target: an animated frame
// round the target glue point (or the whole target shape) plus the target's
// standard glue points that a connector may take.
class ImpConnectMaker : public CGVDrawViewUserMarker
{
public:
    explicit ImpConnectMaker(CGVBaseView* view);
    ~ImpConnectMaker() override;

    void Draw(GVBasePainter* painter, int hiding, int keepColours) const override;

    void SetTargetObject(const CGVDrawShape* shape);
    const CGVDrawShape* GetTargetObject() const { return m_pTarget; }
    // Shown with exactly this frame and pixel distance.
    bool IsShownAt(const GVPRect& rect, quint16 pixelDistance) const;

private:
    const CGVDrawShape* m_pTarget = nullptr;
};
