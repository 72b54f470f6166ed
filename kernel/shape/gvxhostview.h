#pragma once

class CGVDrawShape;
class QString;

// What a widget that shows shapes offers them. The runtime's page widget
// implements it beside QWidget; a shape finds it behind its host widget.
class GVXHostView
{
public:
    virtual ~GVXHostView() = default;

    virtual void OnDataChange(CGVDrawShape* shape) = 0;
    virtual void DoAllExpresses(CGVDrawShape* shape, const QString& expressions) = 0;
    // 0 while the shape blinks.
    virtual int DoBlinkShape(CGVDrawShape* shape, const QString& condition) = 0;
    virtual void DoCurrentValueChange(CGVDrawShape* shape, const double& value) = 0;
    virtual void DoEventDragSlider(CGVDrawShape* shape, const double& value) = 0;
    // A repeating timer of at least 200 ms; returns its id (0: none).
    virtual int RegisterTimerEvent(CGVDrawShape* shape, int periodMs) = 0;
    virtual void UnregisterTimerEvent(int timerId) = 0;
    virtual void Highlit(CGVDrawShape* shape) = 0;
    virtual void DoTimerEvent(const int& timerId) = 0;
    virtual void DoAfterTextEnter(CGVDrawShape* shape, QString& text) = 0;
    // The value a drag of the shape to value stands for in what the host
    // binds it to, so that the shape shows while dragged what its release
    // gives; value itself where nothing binds it.
    virtual double DraggedValue(const CGVDrawShape*, double value) { return value; }
};
