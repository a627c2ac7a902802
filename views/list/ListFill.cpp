/*
 * Loads one list (CAN, FIBEX, or a measurement point or sensor list file) into a ShownList
 * according to a FillRequest, and reports the result in a FillOutcome. FillList picks the reader
 * by kind. Each reader first resets the shown list, then reads rows. CAN and FIBEX rows are then
 * sorted by the category's stored sort choice through SortAllRows; list files keep file order. For
 * list files, the bytes read and their stamp go back in the outcome so later edits can be written
 * against them. Column tips are set only when the content was replaced.
 */
#include "views/list/ListFill.h"

#include <memory>
#include <utility>

#include "lists/ListFile.h"
#include "lists/ListFill.h"
#include "lists/ListProblems.h"
#include "text/FileIo.h"
#include "views/list/CanFill.h"
#include "views/list/ColumnTips.h"
#include "views/list/FibexFill.h"
#include "views/list/RowSorter.h"

namespace morvalen {
namespace {

// The stored sort column is brought back into the new column set even when the reading order is
// kept, so a later header click or fill sees a valid column. With no columns there is nothing to
// sort or reset.
void SortAllRows(ShownList& shown, ListViewState& state, FillOrder order, FillOutcome& outcome) {
    if (shown.columns.empty())
        return;
    state.ResetSortColumnOutside(shown.category, static_cast<int>(shown.columns.size()));
    if (order == FillOrder::ReadingOrder)
        return;
    const SortChoice sort = state.Sort(shown.category);
    RowOrder sorted = SortByColumn(shown.rows, shown.columns, sort.column,
                                   sort.descending ? SortDirection::Descending : SortDirection::Ascending);
    // The problems are renumbered to the sorted rows. The order is kept in fromReading only while
    // some file still waits for its signal-layout checks, whose results name rows in reading
    // order.
    FollowOrder(outcome.problems, sorted);
    if (AnyPending(outcome.problems))
        outcome.fromReading = std::move(sorted);
}

// A file that cannot be opened stays silent; only a failure while reading is reported.
std::optional<FillProblem> ReadProblem(const text::FileResult& result, std::string file) {
    // A successful read also gives no problem; only the ReadError status becomes one.
    if (result.status != text::FileStatus::ReadError)
        return std::nullopt;
    return FillProblem{std::move(file), result.reason};
}

void ResetShown(ShownList& shown, Category category, ColumnSet columns, CellEncoding encoding) {
    shown.category = category;
    shown.columns = std::move(columns);
    shown.encoding = encoding;
    shown.headerNames.clear();
    shown.longVariant = false;
    shown.byteOrderMark = false;
    shown.rows.clear();
    shown.listPath.clear();
}

std::string FirstPath(const FillRequest& request) {
    return request.paths.empty() ? std::string() : request.paths.front();
}

void FillCan(const FillRequest& request, SessionMode mode, ListViewState& state, ShownList& shown,
             FillOrder order, ProblemCollection collection, FillOutcome& outcome) {
    ResetShown(shown, Category::Can, CanColumnSet(mode.language, request.allFiles), kCanCellEncoding);
    const text::FileResult result =
        ReadCanRows(request.paths, request.allFiles, shown.rows,
                    collection == ProblemCollection::Collect ? &outcome.problems : nullptr,
                    DbcChecks::WithoutSignalLayout);
    outcome.contentChanged = true;
    // With all files read, the file is left empty and the reason is the only name given.
    outcome.problem = ReadProblem(result, request.allFiles ? std::string() : FirstPath(request));
    if (outcome.problem) {
        // The rows read before the error are not shown, and the list is the rows.
        shown.rows.clear();
        // The problems are dropped too, so none of them points at a row that is no longer shown.
        outcome.problems.clear();
        outcome.titleChanged = false;
        return;
    }
    SortAllRows(shown, state, order, outcome);
}

void FillFibex(const FillRequest& request, SessionMode mode, ListViewState& state, ShownList& shown,
               FillOrder order, ProblemCollection collection, FillOutcome& outcome) {
    ResetShown(shown, Category::Fibex, FibexColumnSet(mode.language, request.allFiles), CellEncoding::Utf8);
    outcome.contentChanged = true;
    if (request.allFiles) {
        shown.encoding = CellEncoding::Utf8OrCp1252;  // each file's rows decode as the file is encoded
        ReadAllFibexRows(request.paths, shown.rows,
                         collection == ProblemCollection::Collect ? &outcome.problems : nullptr);
        SortAllRows(shown, state, order, outcome);
        return;
    }
    // With no file named, the FIBEX columns stay with no rows, and nothing is sorted.
    if (request.paths.empty())
        return;
    ProblemList* problems = nullptr;
    // The file's problem entry exists before the read, so problems found by a read that fails are
    // still kept under the file.
    if (collection == ProblemCollection::Collect)
        problems = &outcome.problems.emplace_back(FileProblems{request.paths.front(), {}}).problems;
    FibexFillResult result =
        ReadFibexRows(request.paths.front(), request.clusterIndex, mode.language, shown.rows, problems);
    // A single FIBEX file reports its own encoding, which replaces the UTF-8 set by ResetShown.
    shown.encoding = result.encoding;
    if (!result.problem.empty())
        outcome.problem = FillProblem{request.paths.front(), result.problem};
    // As for a CAN file: a read error keeps the title and shows no rows.
    if (result.readFailed)
        outcome.titleChanged = false;
    SortAllRows(shown, state, order, outcome);
}

// The measurement point and sensor fills: rows in file order, never sorted here.
void FillListFile(const FillRequest& request, SessionMode mode, Category category, ShownList& shown,
                  ProblemCollection collection, FillOutcome& outcome) {
    if (request.emptyCategory)
        return;  // an empty category leaves the list as it is
    outcome.contentChanged = true;
    // The columns stay empty until ShowListFileBytes derives them from the file's header.
    ResetShown(shown, category, ColumnSet(), CellEncoding::Cp1252);
    if (request.paths.empty())
        return;  // no file named: no columns and no rows
    const std::string& path = request.paths.front();
    // The bytes are held by a shared pointer so the outcome can hand the same buffer on without
    // copying it.
    auto bytes = std::make_shared<std::string>();
    const text::FileResult result = ReadListFileBytes(path, *bytes, outcome.listFileStamp);
    // Only a file read completely may be written back: a partial read would be saved as if it
    // were the whole list.
    if (!result.ok()) {
        // The list stays reset with no columns and no listPath, so nothing can be written back to
        // a file that was not read whole.
        outcome.problem = ReadProblem(result, path);
        return;
    }
    ProblemList* problems = nullptr;
    if (collection == ProblemCollection::Collect)
        problems = &outcome.problems.emplace_back(FileProblems{path, {}}).problems;
    ShowListFileBytes(category, *bytes, mode, shown, problems);
    // The path is set only here, after a complete read and parse, because ShowListFileBytes leaves
    // it untouched.
    shown.listPath = path;
    outcome.listFileBytes = std::move(bytes);
}

}  // namespace

FillOutcome FillList(const FillRequest& request, SessionMode mode, ListViewState& state, ShownList& shown,
                     FillOrder order, ProblemCollection collection) {
    FillOutcome outcome;
    outcome.kind = request.kind;
    if (outcome.kind == FillKind::None)
        return outcome;
    // Every real fill starts by changing the title; FillCan and FillFibex turn this off again on a
    // read error.
    outcome.titleChanged = true;
    outcome.title = request.title;
    switch (outcome.kind) {
        case FillKind::Can:
            FillCan(request, mode, state, shown, order, collection, outcome);
            break;
        case FillKind::Fibex:
            FillFibex(request, mode, state, shown, order, collection, outcome);
            break;
        case FillKind::Msl:
            FillListFile(request, mode, Category::Msl, shown, collection, outcome);
            break;
        case FillKind::Sensor:
            FillListFile(request, mode, Category::Sensor, shown, collection, outcome);
            break;
        case FillKind::None:
            break;
    }
    // Only a fill that replaced rows and columns gets new tips; an empty list-file category leaves
    // both the list and its tips alone.
    if (outcome.contentChanged)
        SetColumnTips(shown, mode.language);
    return outcome;
}

// A file rewritten while it is read gives bytes of neither version: read until the stamp before
// and after the read agree, a few times at most.
text::FileResult ReadListFileBytes(const std::string& path, std::string& bytes, text::FileStamp& stamp) {
    // For example, if the stamp before the first read differs from the one after it, the file is
    // read a second time. After three mismatches, the last bytes are returned with the stamp taken
    // before that last read. A failed read stops the loop at once.
    constexpr int kReadAttempts = 3;
    text::FileResult result;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        stamp = text::StampOf(path);
        result = text::ReadWholeFile(path, bytes);
        if (!result.ok() || text::StampOf(path) == stamp)
            break;
    }
    return result;
}

void ShowListFileBytes(Category category, std::string_view bytes, SessionMode mode, ShownList& shown,
                       ProblemList* problems) {
    ListHeader header;
    // The rows are cleared first because both parsers append to shown.rows.
    shown.rows.clear();
    if (problems != nullptr)
        ParseAndCheckListFile(bytes, category, mode.vaskrel4, mode.language, header, shown.rows, *problems);
    else
        ParseListFile(bytes, mode.vaskrel4, mode.language, header, shown.rows);
    // A measurement point view is built from the header alone, while a sensor view also looks at
    // the parsed rows.
    ListFileView view = category == Category::Msl ? MeasurementPointView(std::move(header))
                                                  : SensorView(std::move(header), shown.rows);
    shown.category = category;
    shown.encoding = CellEncoding::Cp1252;
    shown.columns = std::move(view.columns);
    shown.headerNames = std::move(view.headerNames);
    shown.longVariant = view.longVariant;
    shown.byteOrderMark = view.byteOrderMark;
    SetColumnTips(shown, mode.language);
}

RowOrder SortShownList(ShownList& shown, ListViewState& state, int column, SortDirection direction) {
    // An out-of-range column returns an empty order and leaves both the rows and the stored sort
    // unchanged.
    if (column < 0 || column >= static_cast<int>(shown.columns.size()))
        return {};
    state.SetSort(shown.category, SortChoice{column, direction == SortDirection::Descending});
    return SortByColumn(shown.rows, shown.columns, column, direction);
}

}  // namespace morvalen
