// The list's filter over 1 000 000 CAN signal rows read from a generated DBC: building the
// folded copy (once per fill or sort), typing a text key by key (each key narrows the previous
// result), single keys after the first, and a fresh search for a text that hits rarely and one
// that hits almost every row.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/gen/DbcGen.h"
#include "formats/dbc/DbcReader.h"
#include "resources/Strings.h"
#include "views/list/CanFill.h"
#include "views/list/RowFilter.h"

namespace {

using morvalen::RowFilter;
using morvalen::ShownList;

const ShownList& MillionSignals() {
    static const ShownList shown = [] {
        morvalen::bench::DbcGenOptions options;
        options.messages = 100000;
        options.signalsPerMessage = 10;
        ShownList list;
        list.columns = morvalen::CanColumnSet(morvalen::Language::German, false);
        list.encoding = morvalen::kCanCellEncoding;
        morvalen::CanRowIndex index;
        morvalen::ReadDbcBytes(morvalen::bench::GenerateDbc(options), list.rows, index);
        return list;
    }();
    return shown;
}

// A filter over the million rows with its folded copy built.
RowFilter PreparedFilter() {
    RowFilter filter(MillionSignals());
    filter.Prepare();
    return filter;
}

void BM_FilterBuildFoldedCopy(benchmark::State& state) {
    const ShownList& shown = MillionSignals();
    for (auto _ : state) {
        RowFilter filter(shown);
        filter.Prepare();
        benchmark::DoNotOptimize(filter.Prepared());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shown.rows.size()));
}

// One iteration types the whole text, one key at a time, then clears it.
void BM_FilterTyping(benchmark::State& state, std::string text) {
    RowFilter filter = PreparedFilter();
    std::size_t shownRows = 0;
    for (auto _ : state) {
        for (std::size_t length = 1; length <= text.size(); ++length)
            filter.SetText(text.substr(0, length));
        shownRows = filter.ShownCount();
        filter.SetText("");
    }
    state.counters["keys"] = static_cast<double>(text.size());
    state.counters["shown"] = static_cast<double>(shownRows);
}

void BM_FilterFreshSearch(benchmark::State& state, std::string text) {
    RowFilter filter = PreparedFilter();
    std::size_t shownRows = 0;
    for (auto _ : state) {
        filter.SetText(text);
        shownRows = filter.ShownCount();
        filter.SetText("");
    }
    state.counters["shown"] = static_cast<double>(shownRows);
}

// One key typed after from: only the rows from showed are searched again.
void BM_FilterNarrowKey(benchmark::State& state, std::string from, std::string to) {
    RowFilter filter = PreparedFilter();
    std::size_t shownRows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        filter.SetText("");
        filter.SetText(from);
        state.ResumeTiming();
        filter.SetText(to);
        shownRows = filter.ShownCount();
    }
    state.counters["shown"] = static_cast<double>(shownRows);
}

}  // namespace

BENCHMARK(BM_FilterBuildFoldedCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterTyping, signal_name, std::string("sig_4711"))->Unit(benchmark::kMillisecond);
// Keys that keep every row, most of them, and a tenth of them.
BENCHMARK_CAPTURE(BM_FilterNarrowKey, all_kept, std::string("si"), std::string("sig"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterNarrowKey, most_kept, std::string("sig"), std::string("sig_"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterNarrowKey, tenth_kept, std::string("sig_"), std::string("sig_4"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterFreshSearch, one_letter, std::string("s"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterFreshSearch, rare_text, std::string("zqx"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
