// The list window over a generated DBC of 1 000 000 signals (100 000 messages of 10 signals),
// offscreen, the right-hand pane sized like a normal window (1200 x 800): the time from selecting
// the file (read, fill, sort by the stored column) until the list has painted, then for each
// column the time from its header click's sort until the list has painted again.
// Targets: fill + first paint under 1000 ms, the slowest sort under 1000 ms.
// Plain output, one figure a line beside its target.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/gen/DbcGen.h"
#include "bench/gen/PeakMemory.h"
#include "bench/ui/PaintCounter.h"
#include "tests/support/MapProfile.h"
#include "text/FileIo.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ViewCANList.h"

namespace {

using namespace morvalen;

constexpr double kTargetMs = 1000;
constexpr qint64 kPaintTimeoutMs = 120000;

using bench::PaintCounter;

// Handles events until the widget has painted again; false when it did not within the timeout.
bool WaitForPaint(const PaintCounter& counter) {
    const int before = counter.paints;
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == before) {
        if (waited.elapsed() > kPaintTimeoutMs)
            return false;
        QApplication::processEvents();
    }
    return true;
}

void PrintFigure(const std::string& what, double ms, double targetMs = 0) {
    if (targetMs > 0)
        std::printf("%-44s %8.0f ms   target < %.0f ms%s\n", what.c_str(), ms, targetMs,
                    ms < targetMs ? "" : "   MISSED");
    else
        std::printf("%-44s %8.0f ms\n", what.c_str(), ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::DbcGenOptions options;
    options.messages = 100000;
    options.signalsPerMessage = 10;
    const std::string dbc = bench::GenerateDbc(options);
    const std::string path =
        (std::filesystem::temp_directory_path() / "morvalen_list_window_bench.dbc").string();
    if (!text::WriteFileAtomically(path, dbc).ok()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    int status = 0;
    {
        CBrenaDoc doc;
        doc.List(Category::Can).files = {path};
        test::MapProfile profile;
        CListPane pane(doc, profile, SessionMode());
        CViewCANList& list = pane.List();
        PaintCounter counter;
        list.viewport()->installEventFilter(&counter);
        pane.resize(1200, 800);
        pane.show();
        WaitForPaint(counter);  // the empty window, before the file is chosen

        std::printf("list window, a %.0f MB DBC, 1200 x 800, platform %s\n",
                    static_cast<double>(dbc.size()) / 1e6, qPrintable(QApplication::platformName()));
        QElapsedTimer timer;
        timer.start();
        doc.SelectCanFile(0);
        const double fillMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const bool painted = WaitForPaint(counter);
        const double firstPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!painted) {
            std::fprintf(stderr, "the list did not paint after the fill\n");
            status = 1;
        }
        std::printf("rows shown: %d, columns: %d\n", list.TableRowCount(), list.model()->columnCount());
        PrintFigure("fill (read, fill, sort)", fillMs);
        PrintFigure("fill + first paint", firstPaintMs, kTargetMs);

        double worstMs = 0;
        std::string worstColumn;
        for (int column = 0; painted && column < list.model()->columnCount(); ++column) {
            const std::string name =
                list.model()->headerData(column, Qt::Horizontal).toString().toStdString();
            timer.restart();
            list.SortByColumn(column);
            if (!WaitForPaint(counter)) {
                std::fprintf(stderr, "the list did not paint after sorting by %s\n", name.c_str());
                status = 1;
                break;
            }
            const double sortMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            PrintFigure("sort by " + std::to_string(column) + " " + name + " + paint", sortMs);
            if (sortMs > worstMs) {
                worstMs = sortMs;
                worstColumn = name;
            }
        }
        PrintFigure("worst sort + paint (" + worstColumn + ")", worstMs, kTargetMs);
        std::printf("%-44s %8.0f MB\n", "peak memory of the process",
                    static_cast<double>(bench::PeakResidentBytes()) / 1e6);
    }
    std::filesystem::remove(path);
    return status;
}
