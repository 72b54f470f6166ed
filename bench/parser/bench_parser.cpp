// Compares the expression parser with muparser in one run, on the same
// expressions and variables:
//   compile+eval: the runtime's pattern, the text compiled at every call;
//   eval only:    compiled once, evaluated repeatedly.
// A ratio of 1 or more means at least as fast as muparser.

#include "bench/benchresult.h"
#include "parser/hmicalcparser.h"

#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Best of several runs of `calls` calls, in nanoseconds per call.
template <class F>
double timePerCall(long calls, F &&body)
{
    // Starts above any real timing, so the first run always replaces it.
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        body(calls);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // Keeps the fastest run, since interruptions by the system only add time. A run of 100000
        // calls that takes 20000000 ns counts as 200 ns per call.
        best = std::min(best, ns / double(calls));
    }
    return best;
}

// Each timed loop stores its sum here. A volatile write has to be carried out, so the optimiser
// can't drop the sum as unused.
volatile double g_sink;

} // namespace

int main()
{
    // Sized once and never grown: the parsers are given the addresses of its elements, and a
    // reallocation would leave muparser reading freed memory.
    std::vector<double> values(40);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        // Gives v0 = 0.5, v1 = 0.75 and so on up to v39 = 10.25.
        values[size_t(i)] = 0.5 + i * 0.25;
        names.push_back("v" + std::to_string(i));
    }
    double x = 1.25, y = 0.75, z = -2.5, a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;

    HMICalcParser ours;
    mu::Parser peer;
    const struct { const char *name; double *value; } vars[] = {
        {"x", &x}, {"y", &y}, {"z", &z}, {"a", &a}, {"b", &b}, {"c", &c}, {"d", &d}, {"e", &e}, {"f", &f}};
    for (const auto &v : vars) {
        ours.defineVar(v.name, v.value);
        peer.DefineVar(v.name, v.value);
    }
    for (int i = 0; i < 40; ++i) {
        ours.defineVar(names[size_t(i)].c_str(), &values[size_t(i)]);
        peer.DefineVar(names[size_t(i)], &values[size_t(i)]);
    }
    // Begins with the first name so that the text has no leading plus: v0+v1+...+v39.
    std::string sum40 = names[0];
    for (int i = 1; i < 40; ++i)
        sum40 += "+" + names[size_t(i)];

    const std::vector<std::pair<std::string, std::string>> expressions = {
        {"x*2+sin(y)", "x*2+sin(y)"},
        {"a+b*c-d/e+f", "a+b*c-d/e+f"},
        {"sqrt(x*x+y*y)", "sqrt(x*x+y*y)"},
        {"min(x,y)+max(y,z)", "min(x,y)+max(y,z)"},
        {"(x+1)*(x-1)/(y+2)", "(x+1)*(x-1)/(y+2)"},
        {"sum of 40 variables", sum40},
    };

    std::printf("%-22s %12s %12s %8s   %12s %12s %8s\n", "expression", "ours ns", "muparser ns", "ratio",
                "ours ns", "muparser ns", "ratio");
    std::printf("%-22s %34s   %34s\n", "", "--- compile + evaluate per call ---", "--------- evaluate only ---------");
    for (const auto &entry : expressions) {
        const std::string &text = entry.second;
        // Same result first, so both time the same work.
        ours.compile(text.c_str());
        peer.SetExpr(text);
        // The comparison is exact, so a difference in the last bit also warns. A warning doesn't
        // stop the timing.
        if (ours.evaluate() != peer.Eval())
            std::printf("warning: results differ for %s\n", entry.first.c_str());

        const long compileCalls = 100000;
        const double oursCompile = timePerCall(compileCalls, [&](long n) {
            double acc = 0;
            for (long i = 0; i < n; ++i)
                acc += ours.evaluate(text.c_str());
            g_sink = acc;
        });
        const double peerCompile = timePerCall(compileCalls, [&](long n) {
            double acc = 0;
            for (long i = 0; i < n; ++i) {
                // Setting the text makes muparser drop its compiled form, so the Eval below parses
                // again on every pass.
                peer.SetExpr(text);
                acc += peer.Eval();
            }
            g_sink = acc;
        });

        ours.compile(text.c_str());
        peer.SetExpr(text);
        // muparser parses at the first Eval after SetExpr. Doing that here keeps the parse out of
        // the timed loop.
        peer.Eval();
        const long evalCalls = 5000000;
        const double oursEval = timePerCall(evalCalls, [&](long n) {
            double acc = 0;
            for (long i = 0; i < n; ++i) {
                // Moves an input between calls. Both loops do this addition, so it costs each side
                // the same. Ten runs of 5000000 steps raise x by about 0.05 per expression, and
                // later expressions start from the raised value.
                x += 1e-9;
                acc += ours.evaluate();
            }
            g_sink = acc;
        });
        const double peerEval = timePerCall(evalCalls, [&](long n) {
            double acc = 0;
            for (long i = 0; i < n; ++i) {
                x += 1e-9;
                acc += peer.Eval();
            }
            g_sink = acc;
        });
        // The ratios divide muparser's time by ours: 100 ns against 200 ns prints 2.00.
        std::printf("%-22s %12.1f %12.1f %8.2f   %12.2f %12.2f %8.2f\n", entry.first.c_str(), oursCompile,
                    peerCompile, peerCompile / oursCompile, oursEval, peerEval, peerEval / oursEval);
        BenchResult((entry.first + ", compile + evaluate").c_str(), oursCompile, peerCompile, "ratio", 1, "ns");
        BenchResult((entry.first + ", evaluate").c_str(), oursEval, peerEval, "ratio", 1, "ns");
    }
    return 0;
}
