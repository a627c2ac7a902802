#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Runs the program once per iteration and after each run, untimed, the same program with
// referenceArgs, so that a machine slowing down or speeding up reaches both alike. The best
// figures of each in best and reference, or false after reporting a timed run that did not exit
// with expectedExit (refusal says what that means).
inline bool RunEachIterationBeside(benchmark::State& state, const std::string& program,
                                   const std::vector<std::string>& args, int expectedExit,
                                   const std::vector<std::string>& referenceArgs, const char* refusal,
                                   ChildCost& best, ChildCost& reference) {
    best = kNoRunYet;
    reference = kNoRunYet;
    for (auto _ : state) {
        const ChildCost cost = RunChild(program, args);
        if (cost.exitCode != expectedExit) {
            state.SkipWithError(refusal);
            return false;
        }
        state.SetIterationTime(cost.wallSeconds);
        best = Best(best, cost);
        reference = Best(reference, RunChild(program, referenceArgs));
    }
    return true;
}

// The counters name (CPU time over the reference's CPU time) and name_wall (the same in wall
// time).
inline void ReportRatio(benchmark::State& state, const std::string& name, double cpu, double wall,
                        double referenceCpu, double referenceWall) {
    state.counters[name] = cpu / std::max(referenceCpu, 1e-6);
    state.counters[name + "_wall"] = wall / std::max(referenceWall, 1e-6);
}

// The counters every process benchmark gives: CPU seconds, wall seconds and peak memory.
inline void ReportChildCost(benchmark::State& state, const ChildCost& cost) {
    constexpr double kMegabyte = 1e6;
    state.counters["cpu_s"] = cost.cpuSeconds;
    state.counters["wall_s"] = cost.wallSeconds;
    state.counters["peak_MB"] = static_cast<double>(cost.peakBytes) / kMegabyte;
}

}  // namespace morvalen::bench
