#pragma once

// A runtime host for the history benchmarks: the application path is the
// scratch folder, events and condition scripts are dropped.
#include "Vantor/core/runtimehost.h"
#include "Vantor/history/dataunit.h"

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

// Record i of the benchmark's run: minute values of `tags` tags on one day,
// one minute after another.
inline CDataUnit *BenchMinuteRecord(int i, int tags)
{
    auto *u = new CDataUnit;
    const int minute = i / tags;
    u->m_strName = QString::asprintf("TAG%04d", i % tags);
    u->m_nType = CDataUnit::MinuteValue;
    u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
    u->m_nHour = minute / 60 % 24;
    u->m_nMinute = minute % 60;
    u->m_dValue = i * 0.5;
    return u;
}
