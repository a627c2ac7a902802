// The list window over a generated DBC of 1 000 000 signals (100 000 messages of 10 signals),
// offscreen, the right-hand pane sized like a normal window (1200 x 800): the time from selecting
// the file (read, fill, sort by the stored column) until the list has painted, then for each
// column the time from its header click's sort until the list has painted again, both ways (a
// click, then a second click on the same column); the fill again sorted descending; "All" of the
// catalogue; keys typed into the filter box; Ctrl+A, Ctrl+C in slices with the longest time the
// window did not answer.
// Targets: fill + first paint under 1000 ms, the slowest sort either way under 1000 ms, "All"
// under 1500 ms, each filter key after the first under 50 ms, no pause of the window over 100 ms
// while copying.
// Plain output, one figure a line beside its target.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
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
#include "views/list/ui/TransferJob.h"
#include "views/list/ui/ViewCANList.h"

namespace {

using namespace morvalen;

constexpr double kTargetMs = 1000;
constexpr double kAllTargetMs = 1500;
constexpr double kFilterKeyTargetMs = 50;
constexpr double kPauseTargetMs = 100;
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

        // Each column clicked twice: the first click sorts it ascending (the sort column of the
        // fill turns descending), the second turns it the other way.
        double worstMs[2] = {0, 0};
        std::string worstColumn[2];
        for (int column = 0; painted && column < list.model()->columnCount(); ++column) {
            const std::string name =
                list.model()->headerData(column, Qt::Horizontal).toString().toStdString();
            for (int click = 0; click < 2; ++click) {
                timer.restart();
                list.SortByColumn(column);
                if (!WaitForPaint(counter)) {
                    std::fprintf(stderr, "the list did not paint after sorting by %s\n", name.c_str());
                    status = 1;
                    break;
                }
                const double sortMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                const bool descending = list.Session().SortedDescending();
                PrintFigure("sort by " + std::to_string(column) + " " + name +
                                (descending ? " desc" : " asc") + " + paint",
                            sortMs);
                if (sortMs > worstMs[descending]) {
                    worstMs[descending] = sortMs;
                    worstColumn[descending] = name;
                }
            }
        }
        PrintFigure("worst ascending sort + paint (" + worstColumn[0] + ")", worstMs[0], kTargetMs);
        PrintFigure("worst descending sort + paint (" + worstColumn[1] + ")", worstMs[1], kTargetMs);

        // The last column clicked twice is kept descending: the next fill sorts that way anew.
        timer.restart();
        doc.SelectCanFile(0);
        WaitForPaint(counter);
        PrintFigure("fill sorted descending + first paint", static_cast<double>(timer.nsecsElapsed()) / 1e6,
                    kTargetMs);
        list.SortByColumn(0);  // back to the name, ascending
        WaitForPaint(counter);

        timer.restart();
        doc.SelectCanFile(kAllFiles);
        WaitForPaint(counter);
        PrintFigure("\"All\" of the catalogue + first paint", static_cast<double>(timer.nsecsElapsed()) / 1e6,
                    kAllTargetMs);

        // Keys typed into the filter box, each until the list painted.
        QLineEdit& box = pane.FilterBox();
        box.setFocus();
        QApplication::processEvents();
        double worstKeyMs = 0;
        const QString typed = QStringLiteral("sig_47");
        for (int k = 0; k < typed.size(); ++k) {
            timer.restart();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed.mid(k, 1));
            QApplication::sendEvent(&box, &press);
            WaitForPaint(counter);
            const double keyMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            PrintFigure("filter key " + std::to_string(k + 1) + " '" + typed.mid(k, 1).toStdString() + "' (" +
                            std::to_string(list.ShownRowCount()) + " rows) + paint",
                        keyMs);
            if (k > 0)
                worstKeyMs = std::max(worstKeyMs, keyMs);
        }
        PrintFigure("worst filter key after the first + paint", worstKeyMs, kFilterKeyTargetMs);
        box.clear();
        WaitForPaint(counter);

        // Ctrl+A, Ctrl+C over every row: the text is built in slices; a timer every 5 ms sees how
        // long the window did not answer.
        list.setFocus();
        timer.restart();
        list.selectAll();
        PrintFigure("Ctrl+A (" + std::to_string(list.SelectedRows().size()) + " rows)",
                    static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QElapsedTimer sinceTick;
        double longestPauseMs = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestPauseMs = std::max(longestPauseMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        QApplication::clipboard()->clear();
        ticker.start();
        sinceTick.start();
        timer.restart();
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        QApplication::sendEvent(&list, &copy);
        const double startMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const QPointer<TransferJob> job = list.RunningTransfer();
        double longestSliceMs = 0;
        if (job)
            QObject::connect(job, &TransferJob::ended,
                             [&job, &longestSliceMs] { longestSliceMs = job->LongestSliceMs(); });
        while (job)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double copyMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        ticker.stop();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        const qsizetype bytes =
            copied != nullptr ? copied->data(QString::fromLatin1(kTransferMimeType)).size() : 0;
        PrintFigure("Ctrl+C until the copy starts", startMs, kPauseTargetMs);
        PrintFigure("Ctrl+C until the clipboard holds " + std::to_string(bytes / 1000000) + " MB", copyMs);
        PrintFigure("longest slice of the copy", longestSliceMs, kPauseTargetMs);
        PrintFigure("longest pause of the window while copying", longestPauseMs, kPauseTargetMs);
        std::printf("%-44s %8.0f MB\n", "peak memory of the process",
                    static_cast<double>(bench::PeakResidentBytes()) / 1e6);
    }
    std::filesystem::remove(path);
    return status;
}
