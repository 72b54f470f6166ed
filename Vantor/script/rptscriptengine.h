#ifndef VANTOR_SCRIPT_RPTSCRIPTENGINE_H
#define VANTOR_SCRIPT_RPTSCRIPTENGINE_H

#include <QScriptEngine>

// A page's own script engine; the page widget (its parent) is "form".
class RptScriptEngine : public QScriptEngine
{
    Q_OBJECT

public:
    explicit RptScriptEngine(QObject *parent = nullptr);

    // Exposes a host object under its object name.
    void addObject(QObject *object);
    // Runs the text as a program starting at line 1 (file name and line are
    // not used); an uncaught exception is logged and shown, and the error
    // value returned.
    QScriptValue evaluate(const QString &program, const QString &fileName = QString(), int lineNumber = 1);
};

#endif
