// The whole program's dump, `morvalen --dump FILE > /dev/null`, each run a process of its own,
// against references measured in the same run:
// - DumpDbcProcess: a generated DBC of about 90 MB (500 000 signals) against a memchr line scan
//   of the same bytes in this process (the best CPU time of five).
// - DumpFibexProcess: a generated FIBEX file of about 50 MB (PDU layout), cluster 0, against a
//   process that parses the same file into a pugixml DOM (only where pugixml was found).
// Every iteration starts each process once; the counters give the best iteration's figures.
// Counters: cpu_s (user + system time of the child), x_memchr (cpu_s / line scan CPU time),
// x_memchr_wall, peak_MB (the child's peak resident memory), file_MB, peak_per_file;
// for FIBEX also pugixml_cpu_s, pugixml_wall_s, pugixml_peak_MB and x_pugixml (cpu_s /
// pugixml_cpu_s) with x_pugixml_wall.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/gen/ChildProcess.h"
#include "bench/gen/DbcGen.h"
#include "bench/gen/FibexGen.h"
#include "bench/gen/LineScan.h"
#include "bench/gen/ProcessBench.h"

namespace {

using morvalen::bench::Best;
using morvalen::bench::ChildCost;
using morvalen::bench::kNoRunYet;
using morvalen::bench::ReportRatio;
using morvalen::bench::RunChild;
using morvalen::bench::RunEachIteration;
using morvalen::bench::RunEachIterationBeside;
using morvalen::bench::TempFile;

constexpr double kMegabyte = 1e6;
constexpr int kIterations = 2;

void ReportChild(benchmark::State& state, const ChildCost& cost, std::size_t fileBytes) {
    morvalen::bench::ReportChildCost(state, cost);
    state.counters["file_MB"] = static_cast<double>(fileBytes) / kMegabyte;
    state.counters["peak_per_file"] = static_cast<double>(cost.peakBytes) / static_cast<double>(fileBytes);
}

void BM_DumpDbcProcess(benchmark::State& state) {
    const std::string bytes = morvalen::bench::GenerateDbc();
    const TempFile file("morvalen_dump_bench.dbc", bytes);
    if (!file.Written()) {
        state.SkipWithError("cannot write the generated DBC file");
        return;
    }
    const morvalen::bench::Times scan = morvalen::bench::LineScanTimes(bytes);
    ChildCost best;
    if (!RunEachIteration(state, MORVALEN_EXECUTABLE, {"--dump", file.Path()}, best))
        return;
    ReportChild(state, best, bytes.size());
    ReportRatio(state, "x_memchr", best.cpuSeconds, best.wallSeconds, scan.cpu, scan.wall);
}
BENCHMARK(BM_DumpDbcProcess)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

// --check of the same file, each run followed by a --dump of it (not timed), so that a machine
// slowing down or speeding up reaches both alike: x_dump is the check's best CPU time over the
// dump's.
void BM_CheckDbcProcess(benchmark::State& state) {
    const std::string bytes = morvalen::bench::GenerateDbc();
    const TempFile file("morvalen_check_bench.dbc", bytes);
    if (!file.Written()) {
        state.SkipWithError("cannot write the generated DBC file");
        return;
    }
    ChildCost best;
    ChildCost dump;
    if (!RunEachIterationBeside(state, MORVALEN_EXECUTABLE, {"--check", file.Path()}, 0,
                                {"--dump", file.Path()}, "the check failed or found problems", best, dump))
        return;
    ReportChild(state, best, bytes.size());
    state.counters["dump_cpu_s"] = dump.cpuSeconds;
    ReportRatio(state, "x_dump", best.cpuSeconds, best.wallSeconds, dump.cpuSeconds, dump.wallSeconds);
}
BENCHMARK(BM_CheckDbcProcess)->UseManualTime()->Iterations(2 * kIterations)->Unit(benchmark::kMillisecond);

void BM_DumpFibexProcess(benchmark::State& state) {
    const std::string bytes =
        morvalen::bench::GenerateFibex(morvalen::bench::FibexLayout::Pdus, 50 * 1024 * 1024);
    const TempFile file("morvalen_dump_bench.xml", bytes);
    if (!file.Written()) {
        state.SkipWithError("cannot write the generated FIBEX file");
        return;
    }
    ChildCost best;
    if (!RunEachIteration(state, MORVALEN_EXECUTABLE, {"--dump", file.Path(), "--cluster", "0"}, best))
        return;
    ReportChild(state, best, bytes.size());
#if defined(PUGIXML_PARSE_EXECUTABLE)
    // Outside the timed loop: the reference is reported beside the program, not added to it.
    ChildCost pugixml = kNoRunYet;
    for (int run = 0; run < kIterations; ++run)
        pugixml = Best(pugixml, RunChild(PUGIXML_PARSE_EXECUTABLE, {file.Path()}));
    if (pugixml.exitCode != 0) {
        state.SkipWithError("the pugixml parse failed");
        return;
    }
    state.counters["pugixml_cpu_s"] = pugixml.cpuSeconds;
    state.counters["pugixml_wall_s"] = pugixml.wallSeconds;
    state.counters["pugixml_peak_MB"] = static_cast<double>(pugixml.peakBytes) / kMegabyte;
    state.counters["x_pugixml"] = best.cpuSeconds / std::max(pugixml.cpuSeconds, 1e-6);
    state.counters["x_pugixml_wall"] = best.wallSeconds / std::max(pugixml.wallSeconds, 1e-6);
#endif
}
BENCHMARK(BM_DumpFibexProcess)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
