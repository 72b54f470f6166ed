/*
 * Thins out refusals before they reach the host as events. Refuse keeps an entry for each station
 * and kind, logs the first refusal and counts those that follow; flush, called by the timer,
 * reports the counts and drops entries that stayed quiet for an interval. The timer runs only
 * while there are entries.
 */
#include "Vantor/drivers/refusallog.h"

#include "Vantor/core/runtimehost.h"

namespace
{
void logEvent(const QString &source, const QString &text, int code)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(source, text, code);
}
}

RefusalLog::RefusalLog(QObject *parent) : QObject(parent), m_timer(this)
{
    m_timer.setInterval(m_nIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RefusalLog::flush);
}

void RefusalLog::SetInterval(int ms)
{
    m_nIntervalMs = qMax(1, ms);
    m_timer.setInterval(m_nIntervalMs);
}

void RefusalLog::Refuse(const QString &station, const QString &kind, const QString &text, const QString &source,
                        int code)
{
    Entry &entry = m_entries[station + QLatin1Char('\n') + kind];
    // A new entry is known by its clock that never started. One with refusals already counted
    // waits for flush even when the interval is over, so that its count is still reported.
    if (!entry.since.isValid() || (entry.count == 0 && entry.since.elapsed() >= m_nIntervalMs)) {
        entry.station = station;
        entry.kind = kind;
        entry.source = source;
        entry.code = code;
        entry.since.start();
        logEvent(source, text, code);
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    ++entry.count;
    entry.last = text;
    if (!m_timer.isActive())
        m_timer.start();
}

void RefusalLog::flush()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry &entry = it.value();
        if (entry.count > 0) {
            // Of ten refusals in a row the first has its own line, so this one says "Refused 9
            // more".
            logEvent(entry.source,
                     QStringLiteral("Refused %1 more %2 from %3 in the last %4 s; the last: %5")
                         .arg(entry.count)
                         .arg(entry.kind, entry.station)
                         .arg(m_nIntervalMs / 1000.0)
                         .arg(entry.last),
                     entry.code);
            entry.count = 0;
            entry.last.clear();
            // The summary opens a new interval: a refusal soon after it is counted again, not
            // logged at once.
            entry.since.start();
            ++it;
        } else if (entry.since.elapsed() >= m_nIntervalMs) {
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_entries.isEmpty())
        m_timer.stop();
}
