#pragma once

// Whether the running program is in its drag mode, in which every shape
// shows a hide button. The runtime registers itself; without a provider
// the mode is off.
class GVDragModeProvider
{
public:
    virtual ~GVDragModeProvider() {}
    virtual bool IsDragMode() const = 0;

    // Not owned; null removes the provider.
    static void Register(GVDragModeProvider* provider);
    static GVDragModeProvider* Get();
    static bool DragModeOn();
};
