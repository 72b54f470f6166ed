#pragma once

// Registers the runtime's side of the hosted shapes: rights, the alarm
// list widget and the event list, all through the main window. Called once
// at start-up, after the shapes are registered.
void VantorRegisterHmiHost();
