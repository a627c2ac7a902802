// FIBEX reading against a plain memchr('<') scan of the same bytes.
//
// Inputs: generated FIBEX files of about 50 MB in both layouts (signal instances in frames, and
// PDUs placed by frames); 500 MB ones as well when MORVALEN_BENCH_LARGE is set. Ten generated
// files on disk for the cluster-name cache and the tree. Hostile inputs: one leaf of 1.6 MB of
// '&', 20 000 signals whose identifiers and codings repeat, a 40 MB tag of 10 million attributes.
// Counters: bytes_per_second, x_memchr (time / memchr scan time of the same bytes), peak_MB
// (of the whole process: run a benchmark alone with --benchmark_filter to see its own),
// rows (resolved rows of cluster 0), events (tokenizer events), first_build_ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/gen/FibexGen.h"
#include "bench/gen/LineScan.h"
#include "bench/gen/PeakMemory.h"
#include "formats/fibex/ClusterNameCache.h"
#include "formats/fibex/FibexReader.h"
#include "formats/fibex/XmlTokenizer.h"
#include "views/tree/TreeStructure.h"

namespace {

using morvalen::bench::FibexLayout;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMegabyte = 1024 * 1024;

std::size_t InputBytes(int64_t megabytes) {
    return static_cast<std::size_t>(megabytes) * kMegabyte;
}

const std::string& Input(FibexLayout layout, int64_t megabytes) {
    static std::map<std::pair<int, int64_t>, std::string> inputs;
    std::string& input = inputs[{static_cast<int>(layout), megabytes}];
    if (input.empty())
        input = morvalen::bench::GenerateFibex(layout, InputBytes(megabytes));
    return input;
}

std::size_t CountTags(std::string_view bytes) {
    return morvalen::bench::CountByte(bytes, '<');
}

// Best of five memchr scans, the yardstick for the reading times.
double MemchrSeconds(std::string_view bytes) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto from = Clock::now();
        benchmark::DoNotOptimize(CountTags(bytes));
        best = std::min(best, std::chrono::duration<double>(Clock::now() - from).count());
    }
    return best;
}

class EventCounter final : public morvalen::CXmlTokenizer {
  public:
    std::size_t events = 0;

  protected:
    void OnStartElement(std::string_view, std::string_view,
                        std::span<const morvalen::XmlAttribute>) override {
        ++events;
    }
    void OnCharacterData(std::string_view) override { ++events; }
    void OnEndElement(std::string_view, std::string_view) override { ++events; }
};

void Report(benchmark::State& state, std::string_view input, double seconds) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    state.counters["x_memchr"] = seconds / static_cast<double>(state.iterations()) / MemchrSeconds(input);
    state.counters["peak_MB"] = static_cast<double>(morvalen::bench::PeakResidentBytes()) / kMegabyte;
}

void BM_MemchrScan(benchmark::State& state) {
    const std::string& input = Input(static_cast<FibexLayout>(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountTags(input));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_Tokenize(benchmark::State& state) {
    const std::string& input = Input(static_cast<FibexLayout>(state.range(0)), state.range(1));
    double seconds = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        const auto from = Clock::now();
        EventCounter counter;
        counter.ParseBytes(input, "generated.xml");
        events = counter.events;
        seconds += std::chrono::duration<double>(Clock::now() - from).count();
    }
    Report(state, input, seconds);
    state.counters["events"] = static_cast<double>(events);
}

void BM_ParseAndResolve(benchmark::State& state) {
    const std::string& input = Input(static_cast<FibexLayout>(state.range(0)), state.range(1));
    double seconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto from = Clock::now();
        morvalen::CFibexReader reader;
        reader.Reset();
        reader.ParseBytes(input, "generated.xml");
        reader.ResolveSignals(0);
        rows = reader.SignalRows().size();
        seconds += std::chrono::duration<double>(Clock::now() - from).count();
    }
    Report(state, input, seconds);
    state.counters["rows"] = static_cast<double>(rows);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (int layout : {static_cast<int>(FibexLayout::Frames), static_cast<int>(FibexLayout::Pdus)}) {
        bench->Args({layout, 50});
        if (std::getenv("MORVALEN_BENCH_LARGE"))
            bench->Args({layout, 500});
    }
    bench->ArgNames({"layout", "MB"})->Unit(benchmark::kMillisecond);
}

// Entity decoding of one long leaf of '&' (each looks for its ';' only as far as an entity reaches).
void BM_AmpersandLeaf(benchmark::State& state) {
    const std::string input = morvalen::bench::GenerateAmpersandLeaf(1600 * 1000);
    for (auto _ : state) {
        EventCounter counter;
        counter.ParseBytes(input, "ampersands.xml");
        benchmark::DoNotOptimize(counter.events);
    }
}
BENCHMARK(BM_AmpersandLeaf)->Unit(benchmark::kMillisecond);

// The join when every signal, coding and instance shares its identifier.
void BM_ResolveRepeatedIdentifiers(benchmark::State& state) {
    const std::string input = morvalen::bench::GenerateRepeatedIdFibex(20000);
    std::size_t rows = 0;
    for (auto _ : state) {
        morvalen::CFibexReader reader;
        reader.Reset();
        reader.ParseBytes(input, "repeated.xml");
        reader.ResolveSignals(0);
        rows = reader.SignalRows().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ResolveRepeatedIdentifiers)->Unit(benchmark::kMillisecond);

// A tag of 10 million attributes: the reader keeps only the few it reads.
void BM_ManyAttributes(benchmark::State& state) {
    const std::string input = morvalen::bench::GenerateManyAttributes(10 * 1000 * 1000);
    for (auto _ : state) {
        morvalen::CFibexReader reader;
        reader.Reset();
        reader.ParseBytes(input, "attributes.xml");
        benchmark::DoNotOptimize(reader.Model().signals.size());
    }
    state.counters["input_MB"] = static_cast<double>(input.size()) / kMegabyte;
    state.counters["peak_MB"] = static_cast<double>(morvalen::bench::PeakResidentBytes()) / kMegabyte;
}
BENCHMARK(BM_ManyAttributes)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_MemchrScan)->Apply(Sizes);
BENCHMARK(BM_Tokenize)->Apply(Sizes);
BENCHMARK(BM_ParseAndResolve)->Apply(Sizes);

// Ten 50 MB files on disk, looked up once before timing: every timed lookup finds its key unchanged.
class CachedFiles {
  public:
    CachedFiles() : m_folder(std::filesystem::temp_directory_path() / "morvalen_fibex_bench") {
        std::filesystem::create_directories(m_folder);
        for (int i = 0; i < 10; ++i) {
            std::string name = std::to_string(i);
            name += ".xml";
            const std::string path = (m_folder / name).string();
            std::ofstream(path, std::ios::binary)
                << Input(i % 2 ? FibexLayout::Pdus : FibexLayout::Frames, 50);
            m_paths.push_back(path);
        }
    }
    ~CachedFiles() { std::filesystem::remove_all(m_folder); }
    const std::vector<std::string>& Paths() const { return m_paths; }

  private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_paths;
};

const CachedFiles& TenLargeFiles() {
    static const CachedFiles files;
    return files;
}

void BM_ClusterNameCacheSecondLookup(benchmark::State& state) {
    const CachedFiles& files = TenLargeFiles();
    morvalen::ClusterNameCache cache;
    const auto from = Clock::now();
    for (const std::string& path : files.Paths())
        benchmark::DoNotOptimize(cache.ClusterNames(path).nodes.size());
    state.counters["first_lookup_ms"] =
        std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    for (auto _ : state) {
        for (const std::string& path : files.Paths())
            benchmark::DoNotOptimize(cache.ClusterNames(path).nodes.size());
    }
}
BENCHMARK(BM_ClusterNameCacheSecondLookup)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The tree's rebuild on a file-list change over a catalogue of the ten files: the first build
// parses each file for its cluster names, every later one finds them in the cache.
void BM_TreeRebuildWithTenLargeFibexFiles(benchmark::State& state) {
    const CachedFiles& files = TenLargeFiles();
    morvalen::CBrenaDoc doc;
    doc.List(morvalen::Category::Fibex).files = files.Paths();
    morvalen::ClusterNameCache cache;
    const morvalen::ClusterLookup lookup = [&cache](const std::string& path) {
        return cache.ClusterNames(path);
    };
    const auto from = Clock::now();
    benchmark::DoNotOptimize(morvalen::BuildTree(doc, morvalen::Language::German, lookup).nodes.size());
    state.counters["first_build_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    for (auto _ : state)
        benchmark::DoNotOptimize(morvalen::BuildTree(doc, morvalen::Language::German, lookup).nodes.size());
}
BENCHMARK(BM_TreeRebuildWithTenLargeFibexFiles)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
