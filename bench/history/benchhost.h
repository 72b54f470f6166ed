#pragma once

// A runtime host for the history benchmarks: the application path is the
// scratch folder, events and condition scripts are dropped.
#include "Vantor/core/runtimehost.h"

#include <QString>

class BenchHost : public RuntimeHost
{
public:
    explicit BenchHost(const QString &path) : m_path(path) { setInstance(this); }
    ~BenchHost() override { setInstance(nullptr); }
    void AddNewEvent(const QString &, const QString &, int) override {}
    void runOnConditionScripts(const QString &) override {}
    QString GetAppPath() override { return m_path; }

private:
    QString m_path;
};
