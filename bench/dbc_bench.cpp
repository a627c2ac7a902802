// DBC reading into CAN rows, against a plain memchr line scan of the same bytes.
//
// Inputs: a generated DBC of about 90 MB, a hostile one of 2 MB that names one signal in 30 000
// signal, comment and value-type lines each, and the largest *.dbc file found below the folder
// given by --dbc_dir=<folder> or the environment variable MORVALEN_CORPUS_DIR.
// Counters: bytes_per_second, x_memchr (reading CPU time / line scan CPU time; CPU time, since the
// machine may be shared), x_memchr_wall (the same in wall time), peak_MB (peak resident memory of
// the process so far), rows. The generated file is read with and without collecting problems
// (it has none), in turns.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/gen/DbcGen.h"
#include "bench/gen/LineScan.h"
#include "bench/gen/PeakMemory.h"
#include "formats/dbc/DbcReader.h"
#include "text/FileIo.h"

namespace {

using morvalen::CanRowIndex;
using morvalen::RowTable;
using morvalen::bench::CountLines;
using morvalen::bench::LineScanTimes;
using morvalen::bench::Measure;
using morvalen::bench::Times;

void ReportCounters(benchmark::State& state, std::size_t bytes, const Times& read, const Times& scan,
                    std::size_t rows) {
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    const double iterations = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_memchr"] = read.cpu / iterations / std::max(scan.cpu, 1e-6);
    state.counters["x_memchr_wall"] = read.wall / iterations / scan.wall;
    state.counters["peak_MB"] = static_cast<double>(morvalen::bench::PeakResidentBytes()) / 1e6;
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_LineScan(benchmark::State& state, const std::string* bytes) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLines(*bytes));
    state.SetBytesProcessed(static_cast<int64_t>(bytes->size()) * state.iterations());
}

// Rows are destroyed outside the measured time: freeing them is the list's cost, not the reader's.
void BM_ReadDbcBytes(benchmark::State& state, const std::string* bytes) {
    const Times scan = LineScanTimes(*bytes);
    Times total;
    std::size_t rowCount = 0;
    for (auto _ : state) {
        RowTable rows;
        CanRowIndex index;
        const Times times = Measure([&] { morvalen::ReadDbcBytes(*bytes, rows, index); });
        state.SetIterationTime(times.wall);
        total += times;
        rowCount = rows.size();
    }
    ReportCounters(state, bytes->size(), total, scan, rowCount);
}

// What a read looks for: nothing (the dump), the problems a list's fill collects (lines
// counted, the signals' places left to a check away from the fill), or every problem (--check).
enum class Looks { ForNothing, AsTheListFills, ForEverything };

void BM_ReadDbcFile(benchmark::State& state, const std::string path, Looks looks) {
    std::string bytes;
    if (!morvalen::text::ReadWholeFile(path, bytes).ok()) {
        state.SkipWithError("cannot read the file");
        return;
    }
    const Times scan = LineScanTimes(bytes);
    const std::size_t size = bytes.size();
    bytes = std::string();  // the reader holds its own copy; keep the peak figure honest
    Times total;
    std::size_t rowCount = 0;
    for (auto _ : state) {
        RowTable rows;
        CanRowIndex index;
        morvalen::ProblemList found;
        const Times times = Measure([&] {
            morvalen::ReadDbcFile(path, rows, index, looks == Looks::ForNothing ? nullptr : &found,
                                  looks == Looks::ForEverything ? morvalen::DbcChecks::All
                                                                : morvalen::DbcChecks::WithoutSignalLayout);
        });
        state.SetIterationTime(times.wall);
        total += times;
        rowCount = rows.size();
        if (!found.empty()) {
            state.SkipWithError("the file has problems: the figure would not be of a clean read");
            return;
        }
    }
    ReportCounters(state, size, total, scan, rowCount);
}

std::string LargestDbcBelow(const std::filesystem::path& folder) {
    std::string largest;
    std::uintmax_t largestSize = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".dbc")
            continue;
        const std::uintmax_t size = entry.file_size(ec);
        if (!ec && size > largestSize) {
            largestSize = size;
            largest = entry.path().string();
        }
    }
    return largest;
}

std::string CorpusFolder(int argc, char** argv) {
    constexpr std::string_view kFlag = "--dbc_dir=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(kFlag))
            return std::string(std::string_view(argv[i]).substr(kFlag.size()));
    const char* environment = std::getenv("MORVALEN_CORPUS_DIR");
    return environment ? environment : "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string corpus = CorpusFolder(argc, argv);
    benchmark::Initialize(&argc, argv);

    static const std::string generated = morvalen::bench::GenerateDbc();
    benchmark::RegisterBenchmark("LineScan/generated", BM_LineScan, &generated)
        ->Unit(benchmark::kMillisecond);
    // Several reads each, averaged: a single one is mostly the system's first touch of fresh
    // memory, which on a virtual machine varies by a factor of two from run to run.
    constexpr double kReadSeconds = 2;
    benchmark::RegisterBenchmark("ReadDbcBytes/generated", BM_ReadDbcBytes, &generated)
        ->UseManualTime()
        ->MinTime(kReadSeconds)
        ->Unit(benchmark::kMillisecond);

    static const std::string sameSignal = morvalen::bench::GenerateSameSignalDbc(30000);
    benchmark::RegisterBenchmark("ReadDbcBytes/same_signal_30000_times", BM_ReadDbcBytes, &sameSignal)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // Write the generated text to a file as well, so the whole path from disk is measured.
    const std::filesystem::path generatedFile =
        std::filesystem::temp_directory_path() / "morvalen_dbc_bench.dbc";
    if (morvalen::text::WriteFileAtomically(generatedFile.string(), generated).ok()) {
        // Read in turns, so that a machine slowing down or speeding up reaches all alike.
        const auto name = [](Looks looks) {
            switch (looks) {
                case Looks::ForNothing:
                    return "ReadDbcFile/generated";
                case Looks::AsTheListFills:
                    return "ReadDbcFile/generated_with_problems";
                case Looks::ForEverything:
                    break;
            }
            return "ReadDbcFile/generated_every_check";
        };
        for (const Looks looks : {Looks::ForNothing, Looks::AsTheListFills, Looks::ForEverything,
                                  Looks::ForNothing, Looks::AsTheListFills, Looks::ForEverything})
            benchmark::RegisterBenchmark(name(looks), BM_ReadDbcFile, generatedFile.string(), looks)
                ->UseManualTime()
                ->MinTime(kReadSeconds)
                ->Unit(benchmark::kMillisecond);
    }

    const std::string largest = corpus.empty() ? std::string() : LargestDbcBelow(corpus);
    if (!largest.empty())
        benchmark::RegisterBenchmark("ReadDbcFile/largest_corpus_file", BM_ReadDbcFile, largest,
                                     Looks::ForNothing)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(generatedFile, ec);
    return 0;
}
