// Sorting the list: 500 000 rows by a text column and by an integer column, in random order
// and already sorted (what a second click on the same header meets).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "views/list/RowSorter.h"

namespace {

using morvalen::RowTable;
using morvalen::SortKind;

constexpr int kRows = 500000;
constexpr int kTextColumn = 0;
constexpr int kIntegerColumn = 7;

// CAN-like rows: a signal name (some names repeat) and a start bit column with many duplicates.
RowTable MakeRows() {
    std::mt19937 random(20261216);
    RowTable rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        morvalen::ListRow row(12);
        row[kTextColumn] = "Sig_" + std::to_string(random() % (kRows * 4)) + "_Speed";
        row[2] = "comment of the signal";
        row[4] = std::to_string(random() % 2048);
        row[kIntegerColumn] = std::to_string(random() % 64);
        rows.push_back(std::move(row));
    }
    return rows;
}

const RowTable& RandomRows() {
    static const RowTable rows = MakeRows();
    return rows;
}

const RowTable& SortedRows(int column, SortKind kind) {
    static RowTable byText, byInteger;
    RowTable& rows = kind == SortKind::Text ? byText : byInteger;
    if (rows.empty()) {
        rows = RandomRows();
        morvalen::SortRows(rows, column, kind);
    }
    return rows;
}

void Sort(benchmark::State& state, const RowTable& input, int column, SortKind kind) {
    for (auto _ : state) {
        state.PauseTiming();
        RowTable rows = input;
        state.ResumeTiming();
        morvalen::SortRows(rows, column, kind);
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortTextRandom(benchmark::State& state) {
    Sort(state, RandomRows(), kTextColumn, SortKind::Text);
}
void BM_SortTextSorted(benchmark::State& state) {
    Sort(state, SortedRows(kTextColumn, SortKind::Text), kTextColumn, SortKind::Text);
}
void BM_SortIntegerRandom(benchmark::State& state) {
    Sort(state, RandomRows(), kIntegerColumn, SortKind::Integer);
}
void BM_SortIntegerSorted(benchmark::State& state) {
    Sort(state, SortedRows(kIntegerColumn, SortKind::Integer), kIntegerColumn, SortKind::Integer);
}

}  // namespace

BENCHMARK(BM_SortTextRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTextSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIntegerRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIntegerSorted)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
