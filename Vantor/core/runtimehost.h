#pragma once

#include <QList>

class QString;
class CGVParamObj;

// What the runtime core asks of the program that hosts it: the runtime's main
// window implements this and registers itself, so the core never includes it.
class RuntimeHost
{
public:
    virtual ~RuntimeHost();

    // Adds an event (source name, text, code) to the runtime's event log.
    virtual void AddNewEvent(const QString &name, const QString &text, int code) = 0;
    // A live tag's value changed; called on the thread that changed it,
    // which may be a port thread.
    virtual void runOnConditionScripts(const QString &tagId) = 0;

    // The application directory with a trailing "/"; by default the
    // executable's directory.
    virtual QString GetAppPath();
    // The device and memory tags (kind 0) in project order; none by default.
    virtual QList<CGVParamObj *> GetTagList();
    // A device stopped answering (its reads failed until it counts as off
    // line) or answers again; called on its port thread. Ignored by default.
    virtual void DeviceStatusChanged(const QString &device, bool online);
    // A device did not take the value written to the tag of that id; text
    // says so, naming the value, the tag and the device. Called on the
    // port thread; an event of the device by default.
    virtual void WriteNotTaken(const QString &device, const QString &tagId, double value, const QString &text);

    // The registered host, or null; a null host drops every call.
    static RuntimeHost *instance();
    static void setInstance(RuntimeHost *host);
};
