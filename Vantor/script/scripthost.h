#ifndef VANTOR_SCRIPT_SCRIPTHOST_H
#define VANTOR_SCRIPT_SCRIPTHOST_H

#include <QList>

class CGVParamObj;
class CHMIVarHost;
class CWorkSpaceObj;
class QDateTime;
class QString;
class RunScript;

// What the script runner and the application object ask of the program that
// runs them: the runtime's main window implements it and registers itself.
// Events without a time of their own go through RuntimeHost. Everything past
// the first three has a do-nothing default, so small hosts stay small.
class CScriptHost
{
public:
    virtual ~CScriptHost();

    // The loaded project, or null: without one project scripts do nothing.
    virtual CWorkSpaceObj *GetWorkSpace() const = 0;
    // The variable hosts the application engine holds, in list order.
    virtual QList<CHMIVarHost *> GetVarHosts() const = 0;
    // The drag-mode flag that the runtime's drag-mode provider answers from.
    virtual void SetDragMode(bool on) = 0;

    // The application engine's runner, or null.
    virtual RunScript *Script() const;

    // The write road: tag database and device, or the server on a client.
    virtual void WriteData(const QString &name, double value);
    virtual bool GetExpressValue(const QString &text, double &value);
    virtual void AddEvent(const QString &name, const QDateTime &time, int code, const QString &text);
    virtual void AddWarning(const QString &name, const QDateTime &time, int type, const QString &text,
                            double current, double limit, int confirm, int group, int zone,
                            const QString &operatorName);

    // Pages.
    virtual void openGraphPage(const QString &name);
    virtual void closePage(const QString &name);
    virtual void switchGraphPage(const QString &id);
    virtual void returnGraphPage();
    virtual void OpenFilePrev();
    virtual void OpenFileNext();
    virtual void UpdateAllScreens();

    // The one-second task's counters.
    virtual double GetCycleCounter() const;
    virtual void SetCycleCounter(double value);
    virtual int GetSecondsCounter() const;

    // Whether anything beside the project holds the variable: the parser's
    // bindings, the tag database, a variable host. Such a variable must not
    // be destroyed while the project is loaded.
    virtual bool IsParamBound(const CGVParamObj *param) const;

    static CScriptHost *instance();
    static void setInstance(CScriptHost *host);
};

#endif
