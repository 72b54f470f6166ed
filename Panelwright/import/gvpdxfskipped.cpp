/*
 * Tallies entities by kind name up to a fixed number of names, and merges tallies through the same
 * counting step, so the limit holds there too.
 */
#include "gvpdxfskipped.h"

void CGVPDXFSkipped::Add(const QByteArray& kind, qint64 count)
{
    auto it = m_counts.find(kind);
    // Looking up the name first lets a known kind keep its own count when the table is full.
    if (it != m_counts.end())
        it.value() += count;
    else if (m_counts.size() < MaxKinds)
        m_counts.insert(kind, count);
    else
        m_others += count;
}

void CGVPDXFSkipped::Add(const CGVPDXFSkipped& other)
{
    for (auto it = other.m_counts.constBegin(); it != other.m_counts.constEnd(); ++it)
        Add(it.key(), it.value());
    m_others += other.m_others;
}
