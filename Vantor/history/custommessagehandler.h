#ifndef VANTOR_HISTORY_CUSTOMMESSAGEHANDLER_H
#define VANTOR_HISTORY_CUSTOMMESSAGEHANDLER_H

#include <QtGlobal>

#include <functional>

class QDateTime;
class QMessageLogContext;
class QString;

// The runtime's process-wide message handler: appends one line per message
// to "<working directory>/<yyyy-MM-dd>.txt" and flushes it before returning,
// so a killed process keeps every line it logged. Safe on any thread and
// before the application object exists.
void customMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);

// The clock the handler stamps lines with; an empty function restores the
// system clock. Tests use it to cross midnight.
using LogClock = std::function<QDateTime()>;
void SetLogClock(const LogClock &clock);

#endif
