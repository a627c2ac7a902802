// morvalen-cli as a process, each run a process of its own, against references measured in the
// same run:
// - CliDumpDbcProcess: `morvalen-cli dump` of a generated DBC of about 90 MB (500 000 signals)
//   against a memchr line scan of the same bytes in this process (x_memchr, CPU time).
// - CliVersionProcess: `morvalen-cli --version`, the wall time of the best run.
// - CliDiffDbcProcess: `morvalen-cli diff` of that file and a copy with 1 % of its signals
//   changed, each run followed by a dump of the first file (x_dump: the diff's best CPU time over
//   the dump's).
// Counters: cpu_s, wall_s, peak_MB and the ratios named above.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/gen/ChildProcess.h"
#include "bench/gen/DbcGen.h"
#include "bench/gen/LineScan.h"
#include "bench/gen/ProcessBench.h"

namespace {

using morvalen::bench::ChildCost;
using morvalen::bench::ReportChildCost;
using morvalen::bench::ReportRatio;
using morvalen::bench::RunEachIteration;
using morvalen::bench::RunEachIterationBeside;
using morvalen::bench::TempFile;

constexpr double kMegabyte = 1e6;
constexpr int kIterations = 3;

// The generated DBC with the unit of every hundredth signal changed.
std::string WithOnePercentChanged(std::string bytes) {
    std::size_t signal = 0;
    for (std::size_t at = bytes.find("\n SG_ "); at != std::string::npos;
         at = bytes.find("\n SG_ ", at + 1)) {
        if (signal++ % 100 != 0)
            continue;
        const std::size_t unit = bytes.find("] \"", at);
        if (unit != std::string::npos)
            bytes.insert(unit + 3, "x");
    }
    return bytes;
}

void BM_CliDumpDbcProcess(benchmark::State& state) {
    const std::string bytes = morvalen::bench::GenerateDbc();
    const TempFile file("morvalen_cli_bench.dbc", bytes);
    if (!file.Written()) {
        state.SkipWithError("cannot write the generated DBC file");
        return;
    }
    const morvalen::bench::Times scan = morvalen::bench::LineScanTimes(bytes);
    ChildCost best;
    if (!RunEachIteration(state, MORVALEN_CLI_EXECUTABLE, {"dump", file.Path()}, best))
        return;
    ReportChildCost(state, best);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / kMegabyte;
    ReportRatio(state, "x_memchr", best.cpuSeconds, best.wallSeconds, scan.cpu, scan.wall);
}
BENCHMARK(BM_CliDumpDbcProcess)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

void BM_CliVersionProcess(benchmark::State& state) {
    ChildCost best;
    if (!RunEachIteration(state, MORVALEN_CLI_EXECUTABLE, {"--version"}, best))
        return;
    ReportChildCost(state, best);
}
BENCHMARK(BM_CliVersionProcess)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_CliDiffDbcProcess(benchmark::State& state) {
    const std::string bytes = morvalen::bench::GenerateDbc();
    const TempFile before("morvalen_cli_bench_before.dbc", bytes);
    const TempFile after("morvalen_cli_bench_after.dbc", WithOnePercentChanged(bytes));
    if (!before.Written() || !after.Written()) {
        state.SkipWithError("cannot write the generated DBC files");
        return;
    }
    ChildCost best;
    ChildCost dump;
    if (!RunEachIterationBeside(state, MORVALEN_CLI_EXECUTABLE, {"diff", before.Path(), after.Path()}, 1,
                                {"dump", before.Path()}, "the diff did not find the files different", best,
                                dump))
        return;
    ReportChildCost(state, best);
    state.counters["dump_cpu_s"] = dump.cpuSeconds;
    ReportRatio(state, "x_dump", best.cpuSeconds, best.wallSeconds, dump.cpuSeconds, dump.wallSeconds);
}
BENCHMARK(BM_CliDiffDbcProcess)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
