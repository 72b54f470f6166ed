#ifndef LAYOUTTRACE_H
#define LAYOUTTRACE_H

#include <QtCore/QLoggingCategory>

// Gesture trace of the screen-layout editor; off unless enabled by a
// logging rule ("panelwright.layout.trace.debug=true"), so it never reaches
// the daily log.
Q_DECLARE_LOGGING_CATEGORY(lcLayoutTrace)

#endif // LAYOUTTRACE_H
