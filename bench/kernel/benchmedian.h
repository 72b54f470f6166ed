#pragma once

// Median wall time in milliseconds of runs calls of f: one slow run (a cold
// cache, a busy machine) does not move it.
#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <vector>

template <typename F>
double BenchMedianMs(int runs, F f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
