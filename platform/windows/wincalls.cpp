/*
 * Keeps one atomic counter per call kind, so threads can count without a lock; the total reads
 * them one by one and is no snapshot under concurrent calls.
 */
#include "platform/windows/wincalls.h"

#include <atomic>

namespace {

std::atomic<unsigned long> counts[GVWIN_CALL_KINDS];

} // namespace

void GvWinCount(GvWinCall call)
{
    if (call >= 0 && call < GVWIN_CALL_KINDS)
        ++counts[call];
}

unsigned long GvWinCallCount(GvWinCall call)
{
    return call >= 0 && call < GVWIN_CALL_KINDS ? counts[call].load() : 0;
}

unsigned long GvWinCallCount()
{
    unsigned long sum = 0;
    for (const auto &c : counts)
        sum += c.load();
    return sum;
}

void GvWinResetCallCounts()
{
    for (auto &c : counts)
        c = 0;
}
