#ifndef VANTOR_CORE_TIMERTASKHOST_H
#define VANTOR_CORE_TIMERTASKHOST_H

#include <QList>

class CGVParamObj;
class CWorkSpaceObj;
class QString;

// What the one-second task reads and drives in the program that runs it: the
// runtime's main window implements it and registers itself. The last four
// operations are the main window's own steps of a tick.
class CTimerTaskHost
{
public:
    virtual ~CTimerTaskHost();

    // The loaded project, or null: without one a tick does nothing.
    virtual CWorkSpaceObj *GetWorkSpace() const = 0;
    virtual double &CycleCounter() = 0;
    virtual int &SecondsCounter() = 0;
    // The cyclic tags, in the order they advance.
    virtual QList<CGVParamObj *> CyclicParams() const = 0;
    virtual QString CurrentPageText() const = 0;
    // The last event as "<source>: <message>".
    virtual QString LastEventText() const = 0;

    virtual bool ExeConditionExp(const QString &expression) = 0;
    virtual int DoAllConditions() = 0;
    // Station link tick.
    virtual void OnConnectTimer() = 0;
    // History recording tick.
    virtual void HandleData() = 0;

    static CTimerTaskHost *instance();
    static void setInstance(CTimerTaskHost *host);
};

#endif
