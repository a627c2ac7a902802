#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/gen/ChildProcess.h"

namespace morvalen::bench {

// Runs the program once per iteration, timing each by the child's wall time; the best figures
// in best, or false after reporting a child that failed.
inline bool RunEachIteration(benchmark::State& state, const std::string& program,
                             const std::vector<std::string>& args, ChildCost& best) {
    best = kNoRunYet;
    for (auto _ : state) {
        const ChildCost cost = RunChild(program, args);
        if (cost.exitCode != 0) {
            state.SkipWithError(("the child failed: " + program).c_str());
            return false;
        }
        state.SetIterationTime(cost.wallSeconds);
        best = Best(best, cost);
    }
    return true;
}

// The counters every process benchmark gives: CPU seconds, wall seconds and peak memory.
inline void ReportChildCost(benchmark::State& state, const ChildCost& cost) {
    constexpr double kMegabyte = 1e6;
    state.counters["cpu_s"] = cost.cpuSeconds;
    state.counters["wall_s"] = cost.wallSeconds;
    state.counters["peak_MB"] = static_cast<double>(cost.peakBytes) / kMegabyte;
}

}  // namespace morvalen::bench
