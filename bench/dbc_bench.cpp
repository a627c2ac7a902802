// DBC reading into CAN rows, against a plain memchr line scan of the same bytes.
//
// Inputs: a generated DBC of about 90 MB, and the largest *.dbc file found below the folder
// given by --dbc_dir=<folder> or the environment variable MORVALEN_CORPUS_DIR.
// Counters: bytes_per_second, x_memchr (reading time / line scan time), peak_MB (peak resident
// memory of the process so far), rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/gen/DbcGen.h"
#include "bench/gen/PeakMemory.h"
#include "formats/dbc/DbcReader.h"
#include "text/FileIo.h"

namespace {

using morvalen::CanRowIndex;
using morvalen::RowTable;
using Clock = std::chrono::steady_clock;

std::size_t CountLines(std::string_view bytes) {
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return lines + (p != end ? 1 : 0);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Best of several runs, so that a cold cache does not flatter the ratio.
double LineScanSeconds(std::string_view bytes) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(CountLines(bytes));
        best = std::min(best, Seconds(start, Clock::now()));
    }
    return best;
}

void ReportCounters(benchmark::State& state, std::size_t bytes, double readSeconds, double scanSeconds,
                    std::size_t rows) {
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    const double perIteration = readSeconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_memchr"] = perIteration / scanSeconds;
    state.counters["peak_MB"] = static_cast<double>(morvalen::bench::PeakResidentBytes()) / 1e6;
    state.counters["rows"] = static_cast<double>(rows);
}

// Rows are destroyed outside the measured time: freeing them is the list's cost, not the reader's.
void BM_LineScan(benchmark::State& state, const std::string* bytes) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CountLines(*bytes));
    state.SetBytesProcessed(static_cast<int64_t>(bytes->size()) * state.iterations());
}

void BM_ReadDbcBytes(benchmark::State& state, const std::string* bytes) {
    const double scan = LineScanSeconds(*bytes);
    double total = 0;
    std::size_t rowCount = 0;
    for (auto _ : state) {
        RowTable rows;
        CanRowIndex index;
        const Clock::time_point start = Clock::now();
        morvalen::ReadDbcBytes(*bytes, rows, index);
        const double seconds = Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        total += seconds;
        rowCount = rows.size();
    }
    ReportCounters(state, bytes->size(), total, scan, rowCount);
}

void BM_ReadDbcFile(benchmark::State& state, const std::string path) {
    std::string bytes;
    if (!morvalen::text::ReadWholeFile(path, bytes).ok()) {
        state.SkipWithError("cannot read the file");
        return;
    }
    const double scan = LineScanSeconds(bytes);
    const std::size_t size = bytes.size();
    bytes = std::string();  // the reader holds its own copy; keep the peak figure honest
    double total = 0;
    std::size_t rowCount = 0;
    for (auto _ : state) {
        RowTable rows;
        CanRowIndex index;
        const Clock::time_point start = Clock::now();
        morvalen::ReadDbcFile(path, rows, index);
        const double seconds = Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        total += seconds;
        rowCount = rows.size();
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
    benchmark::RegisterBenchmark("ReadDbcBytes/generated", BM_ReadDbcBytes, &generated)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // Write the generated text to a file as well, so the whole path from disk is measured.
    const std::filesystem::path generatedFile =
        std::filesystem::temp_directory_path() / "morvalen_dbc_bench.dbc";
    if (morvalen::text::WriteFileAtomically(generatedFile.string(), generated).ok())
        benchmark::RegisterBenchmark("ReadDbcFile/generated", BM_ReadDbcFile, generatedFile.string())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    const std::string largest = corpus.empty() ? std::string() : LargestDbcBelow(corpus);
    if (!largest.empty())
        benchmark::RegisterBenchmark("ReadDbcFile/largest_corpus_file", BM_ReadDbcFile, largest)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(generatedFile, ec);
    return 0;
}
