#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class CWorkSpaceObj;
class DBTagObject;
class IVendor;
class PollingDevice;
class PortThread;
class QEvent;

// What the engine asks of the runtime's main window. The window implements
// it; the program registers how the window is made, so the core never
// includes it.
class LindrelTimeHost
{
public:
    virtual ~LindrelTimeHost();

    virtual bool LoadMainData() = 0;
    virtual bool InitApp() = 0;
    virtual CWorkSpaceObj *Project() const = 0;
    virtual void runOnStartScripts() = 0;
    virtual void runOnPeriodScripts() = 0;
    virtual void stopRunOnPeriodScripts() = 0;
    virtual bool ExeConditionExp(const QString &list) = 0;
    virtual void SetProjectPath(const QString &path) = 0;
    // Opens the "|"-separated start pages and shows the window.
    virtual void openMultiPages(const QString &pages) = 0;
    virtual void unLoadGraphPages() = 0;

    // The window, made on first use by the registered factory; null when
    // none is registered.
    static LindrelTimeHost *instance();
    static void setFactory(LindrelTimeHost *(*factory)());
};

// The runtime engine: loads a project into drivers, live tags and port
// threads, and starts, stops and restarts them.
class LindrelTime : public QObject
{
public:
    enum { EventStart = 1000, EventStop = 1001, EventRestart = 1002 };

    explicit LindrelTime(const QString &path, QObject *parent = nullptr);
    ~LindrelTime() override;

    bool Load(int format);
    bool Start();
    void Stop();
    bool Unload();

    bool event(QEvent *e) override;

    // Hands the tag id of a "VALUE_CHANGE <id>" notice to the condition
    // scripts; any other message is ignored. Called from port threads too.
    static void doMessage(const QString &message);

    IVendor *FindVendor(const QString &deviceName) const;
    void AddPortName(const QString &name);

    // The driver class for a device definition: chosen by the upper-cased
    // name up to its first "_", or by the protocol text for the designer's
    // FX devices. Null for any other word.
    static PollingDevice *CreateVendor(const QString &deviceName, const QString &protocol);

    static QString getProjectName(const QString &directory);
    static QJsonObject LoadJsonObjectFromFile(int format, const QString &path);

    const QStringList &PortNames() const { return m_portNames; }
    const QList<IVendor *> &Vendors() const { return m_vendors; }
    const QList<PortThread *> &PortThreads() const { return m_portThreads; }

    static QString m_sProjectPath;

private:
    // Logs and records a tag whose id an earlier tag already holds.
    static void RefuseDuplicate(const QString &id, const QString &name, const DBTagObject *holder);

    QStringList m_portNames;
    QList<IVendor *> m_vendors;
    QList<PortThread *> m_portThreads;
};

// Set by the entry once start-up has succeeded; null before.
extern LindrelTime *g_pLindrelTime;
