#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SessionMode.h"
#include "table/ColumnSet.h"
#include "table/ListRow.h"
#include "table/ShownList.h"
#include "text/FileStamp.h"
#include "views/list/FileProblems.h"
#include "views/list/FillRequest.h"
#include "views/list/ListViewState.h"
#include "views/list/QuicksortOrder.h"
#include "views/list/RowSorter.h"

namespace morvalen {

// A file that could not be read, to be shown to the user once.
struct FillProblem {
    std::string file;    // the file's path; empty when the reason names it
    std::string reason;  // UTF-8
};

// What a refill did.
struct FillOutcome {
    FillKind kind = FillKind::None;
    bool contentChanged = false;  // false: rows and columns are as they were
    bool titleChanged = false;    // false: the title stays (nothing selected, or a read error)
    std::string title;            // the new title, UTF-8 (paths as the catalogue holds them)
    std::optional<FillProblem> problem;
    // What reading each file shown gave as problems, rows named as the list shows them.
    std::vector<FileProblems> problems;
    // Where files wait for the checks of their signals' places: the order the fill's sort gave
    // (row k of the list was at fromReading[k] as the files were read; empty: not sorted).
    RowOrder fromReading;
    // For a list file read completely: the bytes it held and its stamp when they were read.
    std::shared_ptr<const std::string> listFileBytes;
    text::FileStamp listFileStamp;
};

// Whether a CAN or FIBEX fill ends by sorting; the dump keeps the reading order.
enum class FillOrder { SortedLikeTheList, ReadingOrder };
// Whether a fill gives the problems of its files; the dump reads without counting lines. A CAN
// fill leaves the checks of the signals' places to a check of the file that does not hold up the
// list (see FileProblems::signalLayoutPending).
enum class ProblemCollection { Collect, Skip };

// The refill on a selection change: runs the fill the request names (CAN, FIBEX, measurement
// point or sensor list) into shown, sorts CAN and FIBEX rows by the state's sort column and
// direction of their category (reset to column 0, ascending, when outside the new column set)
// unless told to keep the reading order, and gives the
// title. A file that cannot be opened gives no rows and no problem; a read error inside a CAN
// file leaves the CAN columns with no rows, keeps the title and reports the file.
FillOutcome FillList(const FillRequest& request, SessionMode mode, ListViewState& state, ShownList& shown,
                     FillOrder order = FillOrder::SortedLikeTheList,
                     ProblemCollection collection = ProblemCollection::Collect);

// Reads a list file's bytes whole, with the stamp the file had while they were read (a file
// rewritten during the read is read again).
text::FileResult ReadListFileBytes(const std::string& path, std::string& bytes, text::FileStamp& stamp);

// Replaces columns, header names, flags and rows of shown with those of a measurement point or
// sensor list file's bytes; the path is left as it is. Where problems is given, it gets what is
// wrong in the bytes, rows in file order.
void ShowListFileBytes(Category category, std::string_view bytes, SessionMode mode, ShownList& shown,
                       ProblemList* problems = nullptr);

// Sorts all rows by column with its sort kind in the direction and keeps both as the sort of
// the shown category. A column outside the set changes nothing. Returns the order applied (see
// SortRows).
RowOrder SortShownList(ShownList& shown, ListViewState& state, int column,
                       SortDirection direction = SortDirection::Ascending);

}  // namespace morvalen
