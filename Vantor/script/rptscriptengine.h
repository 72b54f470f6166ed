#ifndef VANTOR_SCRIPT_RPTSCRIPTENGINE_H
#define VANTOR_SCRIPT_RPTSCRIPTENGINE_H

#include <QScriptEngine>
#include <QSet>
#include <QStringList>

#include "Vantor/script/scripttimeguard.h"

// The page functions' number rules, also used by tests: a value that is
// not a number gives 0, values past the 32-bit range are clamped to it.
int ScriptRound(double value);
int ScriptFloor(double value);
int ScriptCeil(double value);
int ScriptFrac(double value);
// A numeric argument read through its text in the C locale; 0 when the
// text is no number.
double ScriptArgumentNumber(const QScriptValue &value);

// A page's own script engine; the page widget (its parent) is "form".
// Evaluations run under the application's time and memory limits and keep the window
// responsive; an uncaught exception shows its box once per script text.
class RptScriptEngine : public QScriptEngine
{
    Q_OBJECT

public:
    explicit RptScriptEngine(QObject *parent = nullptr);
    // The page engine's own functions (SUM, Replace, Round, ...), on any engine.
    static void AddPageFunctions(QScriptEngine *engine);
    // What the page widget offers scripts as "form" beside a widget's own
    // members, one "type name(arguments)" a row, signals led by "signal ".
    static const QStringList &FormMembers();
    ~RptScriptEngine() override;

    // Exposes a host object under its object name.
    void addObject(QObject *object);
    // Runs the text as a program starting at line 1 (file name and line are
    // not used); an uncaught exception is shown, and the error value
    // returned. Nothing is logged: the caller records a failure as an event.
    QScriptValue evaluate(const QString &program, const QString &fileName = QString(), int lineNumber = 1);
    // The line of the last evaluation's uncaught exception, 0 when it had none.
    int ErrorLine() const { return m_nErrorLine; }

    // True while an evaluation runs or its error box is open: the engine
    // must then outlive the call.
    bool IsBusy() const { return m_nDepth > 0 || m_bBoxOpen; }
    // The last top-level evaluation was ended at the time or memory limit.
    bool Expired() const { return m_guard.Expired(); }
    // It was ended because the panel's memory grew past the limit.
    bool StoppedAtHeapLimit() const { return m_guard.StoppedBy() == ScriptTimeGuard::StoppedAtHeapLimit; }
    // Milliseconds one top-level evaluation may take; the application
    // runner's limit when there is one.
    int TimeLimit() const;
    // Megabytes the panel's memory may grow during one top-level
    // evaluation; the application runner's limit when there is one.
    int HeapLimit() const;

private:
    ScriptTimeGuard m_guard;
    int m_nDepth = 0;
    int m_nErrorLine = 0;
    bool m_bBoxOpen = false;
    QSet<QString> m_shownTexts;
};

#endif
