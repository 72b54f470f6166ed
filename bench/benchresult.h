#pragma once

// One figure of a benchmark in the form scripts/bench.sh gathers into its
// table: a tab-separated line starting with RESULT. The aim is a ceiling on
// the figure ("max"), a floor on peer / figure ("ratio") or none ("none").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

inline void BenchResult(const char* name, double figure, double peer, const char* aimKind, double aim,
                        const char* unit = "ms")
{
    if (std::isnan(peer))
        std::printf("RESULT\t%s\t%.4g\t-\t%s\t%g\t%s\n", name, figure, aimKind, aim, unit);
    else
        std::printf("RESULT\t%s\t%.4g\t%.4g\t%s\t%g\t%s\n", name, figure, peer, aimKind, aim, unit);
    std::fflush(stdout);
}

inline void BenchResult(const char* name, double figure, const char* aimKind, double aim, const char* unit = "ms")
{
    BenchResult(name, figure, std::nan(""), aimKind, aim, unit);
}

// The middle of the timings (the upper one of two), 0 for none.
inline double BenchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
