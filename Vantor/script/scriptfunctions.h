#ifndef VANTOR_SCRIPT_SCRIPTFUNCTIONS_H
#define VANTOR_SCRIPT_SCRIPTFUNCTIONS_H

#include <QStringList>

#include <functional>

class QScriptContext;
class QScriptEngine;
class CGVParamObj;
class QScriptValue;

// The application engine's native functions: tag values by name through the
// tag database, page switching, waits and the page-element functions.
void AddGlobalScriptFunctions(QScriptEngine *engine);
// The names AddGlobalScriptFunctions declares, for a check that runs a
// script without the runtime behind it.
QStringList GlobalScriptFunctionNames();

// The C library's '%.Ng' with a full stop, whatever the locale: Qt's own
// 'g' rounds halves away from zero (12.5 to 2 digits gives 13, not 12).
QString ScriptFormatG(double value, int precision);
// The text form of values written to tags: '%g', six significant digits.
QString ScriptNumberText(double value);
// Stores a number into a tag in the tag's own type (a text tag takes
// ScriptNumberText), keeping the previous value.
void StoreNumber(CGVParamObj *tag, double value);

QScriptValue GetSysValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue GetRealValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue SetSysValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue SetRealValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue AddAIValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue SubAIValue(QScriptContext *context, QScriptEngine *engine);
QScriptValue StateChange(QScriptContext *context, QScriptEngine *engine);
QScriptValue SwitchGraphPage(QScriptContext *context, QScriptEngine *engine);
QScriptValue ReturnGraphPage(QScriptContext *context, QScriptEngine *engine);
QScriptValue Sleep(QScriptContext *context, QScriptEngine *engine);
QScriptValue WaitForMillisec(QScriptContext *context, QScriptEngine *engine);
QScriptValue HideControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue ShowControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue EnableControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue DisableControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue MoveControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue BlinkControlElement(QScriptContext *context, QScriptEngine *engine);
QScriptValue StopBlinkControlElement(QScriptContext *context, QScriptEngine *engine);
// Sets the system clock from year, month, day, hour, minute and second in
// local time; registered in no engine, so no script reaches it. A build
// that registers it must let only a user with the right to set the time
// call it. The Windows form answers 1 when the clock took the time, else 0.
QScriptValue SetDateTime(QScriptContext *context, QScriptEngine *engine);

// Runs one program with its arguments and gives its exit code (-1 when it did
// not start or crashed). SetDateTime goes through it; tests put their own.
using ScriptCommandRunner = std::function<int(const QString &program, const QStringList &arguments)>;
void SetScriptCommandRunner(const ScriptCommandRunner &runner);

#endif
