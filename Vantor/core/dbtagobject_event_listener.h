#pragma once

#include "Vantor/core/runtimeevent.h"

// Runs a live tag's event functions for its events.
class DBTagObject_Event_Listener : public Listener
{
public:
    void performed(RuntimeEvent event) override;
};
