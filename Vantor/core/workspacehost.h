#ifndef VANTOR_CORE_WORKSPACEHOST_H
#define VANTOR_CORE_WORKSPACEHOST_H

#include <QList>

class CGVParamObj;
class CDataUnit;

// What the project object needs of the program that runs it: the list of
// real-time tags it keeps for history and replication, and the queue that
// takes history records. The runtime's main window implements it.
class CWorkSpaceHost
{
public:
    virtual ~CWorkSpaceHost() = default;
    // Every tag of kind 0, in project order.
    virtual QList<CGVParamObj *> &GetHistoryParams() = 0;
    // Takes ownership of the records.
    virtual bool SaveAnalogData(const QList<CDataUnit *> &records) = 0;
};

#endif
