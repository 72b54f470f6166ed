/*
 * Keeps the registered host in an atomic pointer, so any thread can look it up without a lock, and
 * supplies the default behaviour of the optional host operations.
 */
#include "Vantor/core/runtimehost.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>

namespace {
std::atomic<RuntimeHost *> g_host{nullptr};
}

RuntimeHost::~RuntimeHost()
{
    RuntimeHost *self = this;
    // Clears the pointer only while it still names this host; one registered later stays.
    g_host.compare_exchange_strong(self, nullptr);
}

RuntimeHost *RuntimeHost::instance()
{
    return g_host.load();
}

void RuntimeHost::setInstance(RuntimeHost *host)
{
    g_host.store(host);
}

QString RuntimeHost::GetAppPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QList<CGVParamObj *> RuntimeHost::GetTagList()
{
    return {};
}

void RuntimeHost::DeviceStatusChanged(const QString &, bool) {}

void RuntimeHost::WriteNotTaken(const QString &device, const QString &, double, const QString &text)
{
    AddNewEvent(device, text, 1002);
}
