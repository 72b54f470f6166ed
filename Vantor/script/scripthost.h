#ifndef VANTOR_SCRIPT_SCRIPTHOST_H
#define VANTOR_SCRIPT_SCRIPTHOST_H

#include <QList>

class CHMIVarHost;
class CWorkSpaceObj;

// What the script runner and the application object ask of the program that
// runs them: the runtime's main window implements it and registers itself.
// Events go through RuntimeHost.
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

    static CScriptHost *instance();
    static void setInstance(CScriptHost *host);
};

#endif
