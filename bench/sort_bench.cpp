// Sorting the list: 1 000 000 rows by a text column and by an integer column, for keys in
// random order, ascending, descending, all equal, as an organ pipe (up, then down), descending
// in runs of 16 equal keys, and the random keys once sorted (what a clicked column meets when it
// is sorted anew), each ascending and descending (the ascending order reversed); and the
// reversal of a sorted list alone (the second click on the sort column).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "views/list/RowSorter.h"

namespace {

using morvalen::RowTable;
using morvalen::SortDirection;
using morvalen::SortKind;

constexpr int kRows = 1000000;
constexpr int kSlots = 8;
constexpr int kTextColumn = 0;
constexpr int kIntegerColumn = 1;

enum Pattern { kRandom, kAscending, kDescending, kAllEqual, kOrganPipe, kDescendingRuns, kSortedRandom };

int64_t KeyOf(Pattern pattern, int k, std::mt19937& random) {
    switch (pattern) {
        case kRandom:
        case kSortedRandom:
            return static_cast<int64_t>(random() % kRows);
        case kAscending:
            return k;
        case kDescending:
            return kRows - k;
        case kAllEqual:
            return 7;
        case kOrganPipe:
            return k < kRows / 2 ? k : kRows - k;
        case kDescendingRuns:
            return (kRows - k) / 16;
    }
    return 0;
}

// Rows whose text column is a signal-like name and whose integer column is the same key in
// decimal, so both orders agree.
RowTable MakeRows(Pattern pattern, int column, SortKind kind) {
    std::mt19937 random(20261216);
    RowTable rows;
    rows.reserve(kRows);
    char name[32];
    for (int k = 0; k < kRows; ++k) {
        const int64_t key = KeyOf(pattern, k, random);
        morvalen::ListRow row(kSlots);
        std::snprintf(name, sizeof name, "Signal_%07lld", static_cast<long long>(key));
        row[kTextColumn] = name;
        row[kIntegerColumn] = std::to_string(key);
        row[2] = "comment of the signal";
        rows.push_back(std::move(row));
    }
    if (pattern == kSortedRandom)
        morvalen::SortRows(rows, column, kind);
    return rows;
}

void BM_Sort(benchmark::State& state, Pattern pattern, int column, SortKind kind, SortDirection direction) {
    const RowTable input = MakeRows(pattern, column, kind);
    for (auto _ : state) {
        state.PauseTiming();
        RowTable rows = input;
        state.ResumeTiming();
        morvalen::SortRows(rows, column, kind, direction);
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        rows = RowTable();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Reverse(benchmark::State& state) {
    const RowTable input = MakeRows(kSortedRandom, kTextColumn, SortKind::Text);
    for (auto _ : state) {
        state.PauseTiming();
        RowTable rows = input;
        state.ResumeTiming();
        morvalen::ReverseRows(rows);
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        rows = RowTable();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const struct {
        const char* name;
        Pattern pattern;
    } patterns[] = {
        {"random", kRandom},
        {"ascending", kAscending},
        {"descending", kDescending},
        {"all_equal", kAllEqual},
        {"organ_pipe", kOrganPipe},
        {"descending_runs", kDescendingRuns},
        {"sorted_random", kSortedRandom},
    };
    for (const auto& [suffix, direction] :
         {std::pair("", SortDirection::Ascending), std::pair("Descending", SortDirection::Descending)}) {
        for (const auto& p : patterns) {
            benchmark::RegisterBenchmark((std::string("SortText") + suffix + "/" + p.name).c_str(), BM_Sort,
                                         p.pattern, kTextColumn, SortKind::Text, direction)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
            benchmark::RegisterBenchmark((std::string("SortInteger") + suffix + "/" + p.name).c_str(),
                                         BM_Sort, p.pattern, kIntegerColumn, SortKind::Integer, direction)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
        }
    }
    benchmark::RegisterBenchmark("Reverse/sorted", BM_Reverse)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
