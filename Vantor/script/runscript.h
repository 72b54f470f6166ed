#ifndef VANTOR_SCRIPT_RUNSCRIPT_H
#define VANTOR_SCRIPT_RUNSCRIPT_H

#include <QObject>

class QScriptEngine;
class QTimer;

// The application's one script engine: the project's start, timer and exit
// scripts run here, each as the body of a function main() that is declared
// and then called.
class RunScript : public QObject
{
    Q_OBJECT

public:
    // appPath plays no further part.
    explicit RunScript(const QString &appPath = QString(), QObject *parent = nullptr);
    ~RunScript() override;

    // Registers the application object and the host's variable hosts.
    static void addFuncToScriptEngine(QScriptEngine *engine);

    // False when the text was refused, failed to evaluate or threw; failures
    // are reported as a "Run Script" event.
    bool runcode(const QString &text);
    bool runOnStartScripts();
    bool runOnPeriodScripts();
    void stopRunOnPeriodScripts();
    bool runOnConditionScripts(const QString &tagId);
    bool loadScriptObjects();

    bool IsPeriodRunning() const { return m_bRunning; }

public slots:
    void timeout();

private:
    void clear() {}
    void Report(int line, const QString &message);

    QScriptEngine *m_pEngine;
    QTimer *m_pTimer = nullptr;
    bool m_bRunning = false;
};

#endif
