#include "views/list/ListFill.h"

#include <utility>

#include "lists/ListFill.h"
#include "views/list/CanFill.h"
#include "views/list/FibexFill.h"
#include "views/list/RowSorter.h"

namespace morvalen {
namespace {

void SortAllRows(ShownList& shown, ListViewState& state, FillOrder order) {
    if (shown.columns.empty())
        return;
    state.ResetSortColumnOutside(static_cast<int>(shown.columns.size()));
    if (order == FillOrder::ReadingOrder)
        return;
    const int column = state.SortColumn();
    SortRows(shown.rows, column, shown.columns[static_cast<std::size_t>(column)].sortKind);
}

std::string SelectedPath(const CBrenaDoc& doc, Category category) {
    const std::string* path = doc.SelectedFile(category);
    return path != nullptr ? *path : std::string();
}

// A file that cannot be opened stays silent; only a failure while reading is reported.
std::optional<FillProblem> ReadProblem(const text::FileResult& result, std::string file) {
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

void FillCan(const CBrenaDoc& doc, SessionMode mode, ListViewState& state, ShownList& shown, FillOrder order,
             FillOutcome& outcome) {
    ResetShown(shown, Category::Can, CanColumnSet(mode.language), kCanCellEncoding);
    const text::FileResult result = ReadCanRows(doc, shown.rows);
    outcome.contentChanged = true;
    outcome.problem = ReadProblem(result, SelectedPath(doc, Category::Can));
    if (outcome.problem) {
        // The rows read before the error are not shown, and the list is the rows.
        shown.rows.clear();
        outcome.titleChanged = false;
        return;
    }
    SortAllRows(shown, state, order);
}

void FillFibex(const CBrenaDoc& doc, SessionMode mode, ListViewState& state, ShownList& shown,
               FillOrder order, FillOutcome& outcome) {
    ResetShown(shown, Category::Fibex, FibexColumnSet(mode.language), CellEncoding::Utf8);
    FibexFillResult result = ReadFibexRows(doc, mode.language, shown.rows);
    shown.encoding = result.encoding;
    outcome.contentChanged = true;
    if (!result.problem.empty())
        outcome.problem = FillProblem{SelectedPath(doc, Category::Fibex), result.problem};
    // As for a CAN file: a read error keeps the title and shows no rows.
    if (result.readFailed)
        outcome.titleChanged = false;
    SortAllRows(shown, state, order);
}

// The measurement point and sensor fills: rows in file order, never sorted here.
void FillListFile(const CBrenaDoc& doc, SessionMode mode, Category category, ShownList& shown,
                  FillOutcome& outcome) {
    if (doc.List(category).files.empty())
        return;  // an empty category leaves the list as it is
    outcome.contentChanged = true;
    ResetShown(shown, category, ColumnSet(), CellEncoding::Cp1252);
    const std::string* path = doc.SelectedFile(category);
    if (path == nullptr)
        return;  // no file named: no columns and no rows
    ListFileView view;
    const text::FileResult result =
        category == Category::Msl
            ? ReadMeasurementPointRows(*path, mode.vaskrel4, view, shown.rows, mode.language)
            : ReadSensorRows(*path, mode.vaskrel4, mode.language, view, shown.rows);
    shown.columns = std::move(view.columns);
    shown.headerNames = std::move(view.headerNames);
    shown.longVariant = view.longVariant;
    shown.byteOrderMark = view.byteOrderMark;
    // Only a file read completely may be written back: a partial read would be saved as if it
    // were the whole list.
    if (result.ok())
        shown.listPath = *path;
    outcome.problem = ReadProblem(result, *path);
}

}  // namespace

FillOutcome FillList(const CBrenaDoc& doc, SessionMode mode, ListViewState& state, ShownList& shown,
                     FillOrder order) {
    FillOutcome outcome;
    outcome.kind = ChooseFill(doc);
    if (outcome.kind == FillKind::None)
        return outcome;
    outcome.titleChanged = true;
    outcome.title = ListTitle(doc, outcome.kind);
    switch (outcome.kind) {
        case FillKind::Can:
            FillCan(doc, mode, state, shown, order, outcome);
            break;
        case FillKind::Fibex:
            FillFibex(doc, mode, state, shown, order, outcome);
            break;
        case FillKind::Msl:
            FillListFile(doc, mode, Category::Msl, shown, outcome);
            break;
        case FillKind::Sensor:
            FillListFile(doc, mode, Category::Sensor, shown, outcome);
            break;
        case FillKind::None:
            break;
    }
    return outcome;
}

void SortShownList(ShownList& shown, ListViewState& state, int column) {
    if (column < 0 || column >= static_cast<int>(shown.columns.size()))
        return;
    state.SetSortColumn(column);
    SortRows(shown.rows, column, shown.columns[static_cast<std::size_t>(column)].sortKind);
}

}  // namespace morvalen
