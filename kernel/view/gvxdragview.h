#pragma once

class GVBasePainter;

// What a shape reads of the view that runs its drag or create gesture.
// The views implement it; the kernel's shapes know views only through it.
// Settings other than the first three answer with the views' defaults
// unless a view overrides them.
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

    // 1 while a tool creates a shape.
    virtual int GetEditMode() const { return 0; }
    virtual unsigned GetCurrentObjInventor() const { return 100; }
    virtual unsigned short GetCurrentObjIdentifier() const { return 0; }
    // A new shape grows from its centre rather than from a corner.
    virtual int IsCreateFromCenter() const { return 0; }
    virtual int IsAngleSnapEnabled() const { return 0; }
    // Snap angle in 1/100 degree.
    virtual long GetSnapAngle() const { return 1500; }
    virtual int IsCreatePointByPoint() const { return 0; }
    virtual int IsAutoClosePolys() const { return 1; }
    // Pixels between the last and the first point that close a polygon.
    virtual unsigned short GetAutoCloseDistPix() const { return 5; }
    // Pixels a freehand stroke moves before it records a point.
    virtual unsigned short GetFreeHandMinDistPix() const { return 10; }
    virtual int IsEliminatePolyPoints() const { return 0; }
    // 1/100 degree.
    virtual long GetEliminatePolyPointLimitAngle() const { return 0; }

    // The settings a gesture uses when it runs without a view.
    static const GVXDragView& Defaults();

    // The view's painter, for turning pixel distances into logical units;
    // null for a view that draws nowhere.
    virtual const GVBasePainter* GetPainter() const { return nullptr; }
};

// The create view's command when a creation ends; 2 ends it unconditionally.
typedef int gvpCreateCmd;
