// Edits of 200 000-line lists through the list session, each a whole transaction: the check of
// the file on disk, the change, the text built and written atomically, and the undo step kept.
// Undo and redo each write the file's earlier bytes and show them again. Target: under 100 ms
// per edit, undo or redo. Counters: rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/gen/ListGen.h"
#include "text/FileIo.h"
#include "views/list/ListSession.h"

namespace {

using morvalen::Category;
using morvalen::EditOutcome;
using morvalen::ListRow;
using morvalen::ListSession;
using morvalen::ListViewState;

constexpr std::size_t kLines = 200000;

const std::string& ListBytes(Category category) {
    static const std::string msl = morvalen::bench::GenerateMeasurementPointList(kLines, 20261216);
    static const std::string sensors = morvalen::bench::GenerateLongSensorList(kLines, 20261217);
    return category == Category::Msl ? msl : sensors;
}

// The generated list in the temporary folder, shown in a session; removed at the end.
class ShownBenchList {
  public:
    explicit ShownBenchList(Category category)
        : m_path((std::filesystem::temp_directory_path() /
                  (category == Category::Msl ? "morvalen-edit-bench.msl" : "morvalen-edit-bench.snl"))
                     .string()) {
        morvalen::text::WriteFileAtomically(m_path, ListBytes(category));
        m_session.Fill(morvalen::FillRequestForFile(category, m_path), m_state);
    }
    ~ShownBenchList() { std::remove(m_path.c_str()); }
    ListSession& Session() { return m_session; }

  private:
    std::string m_path;
    ListViewState m_state;
    ListSession m_session{morvalen::SessionMode()};
};

void Check(benchmark::State& state, const EditOutcome& outcome) {
    if (!outcome.Saved())
        state.SkipWithError("the edit was not saved");
}

Category CategoryOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Category::Msl : Category::Sensor;
}

void BM_EditRow(benchmark::State& state) {
    ShownBenchList list(CategoryOf(state));
    ListSession& session = list.Session();
    std::size_t n = 0;
    for (auto _ : state) {
        const std::size_t row = (n * 7919) % kLines;
        const ListRow before = session.Shown().rows.Row(row);
        ListRow after = before;
        after[1] = "edited " + std::to_string(n++);
        Check(state, session.EditRow(session.Generation(), row, before, after));
    }
    state.counters["rows"] = static_cast<double>(kLines);
}
BENCHMARK(BM_EditRow)->Arg(0)->Arg(1)->ArgName("sensor")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteRows(benchmark::State& state) {
    ShownBenchList list(CategoryOf(state));
    ListSession& session = list.Session();
    for (auto _ : state)
        Check(state, session.DeleteRows(session.Generation(), {100, 200, 300}));
    state.counters["rows"] = static_cast<double>(kLines);
}
BENCHMARK(BM_DeleteRows)->Arg(0)->Arg(1)->ArgName("sensor")->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration is an undo and a redo of a delete: the figure is for the two together.
void BM_UndoThenRedo(benchmark::State& state) {
    ShownBenchList list(CategoryOf(state));
    ListSession& session = list.Session();
    session.DeleteRows(session.Generation(), {100, 200, 300});
    for (auto _ : state) {
        Check(state, session.Undo());
        Check(state, session.Redo());
    }
    state.counters["rows"] = static_cast<double>(kLines);
}
BENCHMARK(BM_UndoThenRedo)->Arg(0)->Arg(1)->ArgName("sensor")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
