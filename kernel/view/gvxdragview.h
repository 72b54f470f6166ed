#pragma once

// What a shape reads of the view that runs its drag or create gesture.
// The views implement it; the kernel's shapes know views only through it.
class GVXDragView
{
public:
    virtual ~GVXDragView() = default;

    // Orthogonal constraint while dragging and creating.
    virtual int IsOrtho() const = 0;
    // Orthogonal corner drags follow the larger of the two scale factors.
    virtual int IsBigOrtho() const = 0;
    // The first point of a creation is the centre of the new shape.
    virtual int IsCreate1stPointAsCenter() const = 0;
};

// The create view's command when a creation ends; 2 ends it unconditionally.
typedef int gvpCreateCmd;
