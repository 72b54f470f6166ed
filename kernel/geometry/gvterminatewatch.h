#pragma once

#include <functional>

class QObject;

// SIGTERM ends a program the way its user would: an open modal dialog is
// cancelled first (one signal each), otherwise `close` runs on the GUI
// thread. The signal only writes a byte; the rest happens in the event loop.
void GVWatchTerminate(QObject* owner, std::function<void()> close);
