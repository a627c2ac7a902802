// The detail pane, offscreen, sized like a pane under the list (1200 x 400):
// - drawing a message of 64 bytes and 200 signals (target under 16 ms, one frame);
// - stepping the current row through a list of 1 000 000 CAN signals (100 000 messages of 10) in an
//   order unrelated to the messages, as after a sort by name: the time per step includes the
//   message's lookup and the pane's paint (target under 30 ms, key repeat); the first step after
//   Invalidate, which indexes the list's messages, is measured on its own, and so is the index.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/gen/DbcGen.h"
#include "bench/ui/PaintCounter.h"
#include "tests/views/detail/SignalRows.h"
#include "text/FileIo.h"
#include "views/detail/MessageIndex.h"
#include "views/detail/ui/BitPicture.h"
#include "views/detail/ui/DetailPane.h"
#include "views/list/CanFill.h"

namespace {

using namespace morvalen;

constexpr int kPaneWidth = 1200;
constexpr int kPaneHeight = 400;

using bench::PaintCounter;

// A pane shown at the bench's size, its picture's paints counted.
struct ShownPane {
    DetailPane pane{Language::English};
    PaintCounter counter;

    ShownPane() {
        pane.Picture().installEventFilter(&counter);
        pane.resize(kPaneWidth, kPaneHeight);
        pane.show();
        QApplication::processEvents();
    }

    // What a move of the current row costs: the pane shows the row, then the event loop lays out
    // and paints what changed.
    void Step(const ShownList& shown, std::size_t row) {
        pane.ShowRow(shown, row);
        QApplication::processEvents();
    }

    void CountPaints(benchmark::State& state, int before) const {
        state.counters["picture paints per iteration"] =
            static_cast<double>(counter.paints - before) / static_cast<double>(state.iterations());
    }
};

// One CAN FD message of 64 bytes: a switch in byte 0 and 199 signals of 8 switch values, about 25
// a value laid one after the other from byte 1 on, 12 to 20 bits long; every third a Motorola
// signal of two whole bytes. Signals of one value share no bit; each bit is shared by up to 8
// signals of other values.
ShownList BigMessage() {
    constexpr const char* kValues = "0=Off; 1=On; 2=Error; 3=Not available";
    ShownList shown;
    shown.category = Category::Can;
    shown.encoding = kCanCellEncoding;
    shown.rows.AppendRow(
        test::CanSignalRow({.name = "Switch", .start = 0, .multiplexing = "M", .bytes = 64}));
    int next[8] = {8, 8, 8, 8, 8, 8, 8, 8};  // the first free bit of each switch value
    for (int i = 1; i < 200; ++i) {
        const int value = i % 8;
        const bool motorola = i % 3 == 0;
        // A Motorola signal of two whole bytes starts at a byte; its least significant bit lies in
        // the second byte, from where it runs up and on into the first.
        const int first = motorola ? (next[value] + 7) / 8 * 8 : next[value];
        const int length = motorola ? 16 : 12 + i % 9;
        next[value] = first + length;
        test::CanSignal signal{.name = std::string("Signal_").append(std::to_string(i)),
                               .start = motorola ? first + 8 : first,
                               .length = length,
                               .motorola = motorola,
                               .multiplexing = std::string("m").append(std::to_string(value)),
                               .bytes = 64,
                               .valueDescriptions = i % 5 == 0 ? kValues : ""};
        shown.rows.AppendRow(test::CanSignalRow(signal));
    }
    return shown;
}

void BM_PaintBigMessage(benchmark::State& state) {
    const ShownList shown = BigMessage();
    ShownPane shownPane;
    shownPane.Step(shown, 100);
    const int before = shownPane.counter.paints;
    for (auto _ : state)
        shownPane.pane.Picture().repaint();
    shownPane.CountPaints(state, before);
}
BENCHMARK(BM_PaintBigMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowAndPaintBigMessage(benchmark::State& state) {
    const ShownList shown = BigMessage();
    ShownPane shownPane;
    const int before = shownPane.counter.paints;
    std::size_t row = 0;
    for (auto _ : state) {
        shownPane.Step(shown, row);
        row = (row + 1) % shown.rows.size();
    }
    shownPane.CountPaints(state, before);
}
BENCHMARK(BM_ShowAndPaintBigMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The million-row list, read once from a generated DBC file through the CAN fill, its rows then
// put in a shuffled order.
const ShownList& MillionRows() {
    static const ShownList shown = [] {
        bench::DbcGenOptions options;
        options.messages = 100000;
        options.signalsPerMessage = 10;
        const std::string path =
            (std::filesystem::temp_directory_path() / "morvalen_detail_pane_bench.dbc").string();
        ShownList list;
        list.category = Category::Can;
        list.encoding = kCanCellEncoding;
        if (text::WriteFileAtomically(path, bench::GenerateDbc(options)).ok())
            ReadCanRows({path}, false, list.rows);
        std::filesystem::remove(path);
        std::vector<uint32_t> order(list.rows.size());
        std::iota(order.begin(), order.end(), 0u);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        list.rows.Reorder(order);
        std::fprintf(stderr, "list of %zu rows\n", list.rows.size());
        return list;
    }();
    return shown;
}

// False, and the benchmark skipped, when the list could not be made.
bool HaveMillionRows(benchmark::State& state) {
    if (!MillionRows().rows.empty())
        return true;
    state.SkipWithError("the generated DBC file could not be read");
    return false;
}

void BM_StepThroughMillionRows(benchmark::State& state) {
    if (!HaveMillionRows(state))
        return;
    const ShownList& shown = MillionRows();
    ShownPane shownPane;
    shownPane.Step(shown, 0);  // the index, built before the steps are timed
    const int before = shownPane.counter.paints;
    std::size_t row = 0;
    for (auto _ : state) {
        row = (row + 1) % shown.rows.size();
        shownPane.Step(shown, row);
    }
    shownPane.CountPaints(state, before);
}
BENCHMARK(BM_StepThroughMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IndexMillionRows(benchmark::State& state) {
    if (!HaveMillionRows(state))
        return;
    const ShownList& shown = MillionRows();
    MessageIndex index;
    for (auto _ : state) {
        index.Invalidate();
        benchmark::DoNotOptimize(index.MessageRows(shown, 0).size());
    }
}
BENCHMARK(BM_IndexMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_FirstStepAfterInvalidate(benchmark::State& state) {
    if (!HaveMillionRows(state))
        return;
    const ShownList& shown = MillionRows();
    ShownPane shownPane;
    const int before = shownPane.counter.paints;
    std::size_t row = 0;
    for (auto _ : state) {
        shownPane.pane.Invalidate();
        row = (row + 7919) % shown.rows.size();
        shownPane.Step(shown, row);
    }
    shownPane.CountPaints(state, before);
}
BENCHMARK(BM_FirstStepAfterInvalidate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every new size hint that it cannot pass it on; the figures
    // would drown in it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QStringLiteral("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
